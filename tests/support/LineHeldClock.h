#pragma once
// A scaled clock that stands still while bytes the simulator has written to
// the program's line are not read yet. The program's waits for the rest of a
// text (the modem's words after CONNECT, say) are a few seconds of ticks,
// which a scaled clock makes a few milliseconds of real time: on a busy
// machine the bytes could come after such a wait has ended. With this clock
// a wait ends on what arrived, not on how busy the machine is. A hold lasts
// a few seconds of real time at a stretch at most: bytes the program purges
// are never read.

#include "platform/Clock.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <mutex>

namespace testsupport {

class MeterSimulator;

class LineHeldClock : public platform::ScaledTickSource {
public:
  using Count = std::function<std::uint64_t()>;

  explicit LineHeldClock(std::uint32_t factor, platform::DWORD start = 1000, std::int64_t maxHoldMs = 2000);
  // From now on, holds while `written` (bytes sent to the program) runs
  // ahead of `read` (bytes it read), each counted from now; empty: no more
  // holds. Both are asked under the clock's lock, from any thread.
  void Watch(Count written, Count read);
  platform::DWORD Now() override;

private:
  bool InFlight() const;

  std::uint32_t factor_;
  std::int64_t maxHoldMs_;
  std::mutex mutex_;
  Count written_, read_;
  std::uint64_t writtenAtWatch_ = 0, readAtWatch_ = 0;
  std::uint64_t forgiven_ = 0;  // bytes never read, taken as gone
  std::int64_t lastMs_ = 0;
  std::int64_t heldMs_ = 0;     // real time the clock stood still
  std::int64_t stretchMs_ = 0;  // of it, since bytes were last all read
  platform::DWORD last_;        // the last time told
};

// `clock` held for the bytes `sim` writes to the program while this lives.
class LineWatch {
public:
  LineWatch(LineHeldClock& clock, const MeterSimulator& sim);
  ~LineWatch();
  LineWatch(const LineWatch&) = delete;
  LineWatch& operator=(const LineWatch&) = delete;

private:
  std::uint64_t Written();

  LineHeldClock& clock_;
  const MeterSimulator& sim_;
  qint64 seen_ = 0;             // transcript bytes looked at
  std::uint64_t written_ = 0;   // bytes to the program in them
  std::int64_t lastLookMs_ = -1;
};

}  // namespace testsupport
