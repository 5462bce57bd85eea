// The link tests' clock: time stands still while bytes sent to the program
// are not read, so a wait of the program's ends on what arrived.

#include "platform/Clock.h"
#include "platform/Sleep.h"
#include "tests/support/LineHeldClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

namespace {

using testsupport::LineHeldClock;

constexpr std::uint32_t kScale = 20;

// Real time passes: long enough for the scaled clock to move on.
void LetTimePass(LineHeldClock& clock) {
  const platform::DWORD before = clock.ScaledTickSource::Now();
  while (clock.ScaledTickSource::Now() == before) platform::Sleep(5);
}

TEST(LineHeldClock, StandsStillWhileBytesAreOnTheirWayAndMovesOnOnceRead) {
  LineHeldClock clock(kScale, 1000, /*maxHoldMs=*/600000);
  std::atomic<std::uint64_t> written = 0, read = 0;
  clock.Watch([&] { return written.load(); }, [&] { return read.load(); });

  // Nothing on its way: the clock runs.
  platform::DWORD t = clock.Now();
  LetTimePass(clock);
  EXPECT_TRUE(platform::TickAfter(clock.Now(), t));

  // Three bytes written, two read: it stands.
  written = 3;
  read = 2;
  t = clock.Now();
  LetTimePass(clock);
  EXPECT_EQ(clock.Now(), t);

  // All read: it runs again, from where it stood.
  read = 3;
  clock.Now();
  LetTimePass(clock);
  const platform::DWORD later = clock.Now();
  EXPECT_TRUE(platform::TickAfter(later, t));

  // No watch: no hold.
  clock.Watch({}, {});
  written = 10;
  LetTimePass(clock);
  EXPECT_TRUE(platform::TickAfter(clock.Now(), later));
}

TEST(LineHeldClock, BytesNeverReadHoldItOnlyForAWhile) {
  LineHeldClock clock(kScale, 1000, /*maxHoldMs=*/1);
  std::atomic<std::uint64_t> written = 0, read = 0;
  clock.Watch([&] { return written.load(); }, [&] { return read.load(); });
  written = 5;  // purged by the program: never read
  const platform::DWORD t = clock.Now();
  LetTimePass(clock);
  clock.Now();  // the hold runs out and the bytes are taken as gone
  LetTimePass(clock);
  EXPECT_TRUE(platform::TickAfter(clock.Now(), t));
}

}  // namespace
