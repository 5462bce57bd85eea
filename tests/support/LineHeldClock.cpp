#include "tests/support/LineHeldClock.h"

#include "platform/SerialTestHook.h"
#include "tests/support/MeterSimulator.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <utility>

namespace testsupport {

namespace {

std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The bytes of the transcript lines "<time> < 0D 0A 43 ..." (device to
// program) among `lines`.
std::uint64_t BytesToProgram(const QByteArray& lines) {
  std::uint64_t count = 0;
  for (const QByteArray& line : lines.split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() > 2 && fields[1] == "<") count += std::uint64_t(fields.size() - 2);
  }
  return count;
}

}  // namespace

LineHeldClock::LineHeldClock(std::uint32_t factor, platform::DWORD start, std::int64_t maxHoldMs)
    : ScaledTickSource(factor, start), factor_(factor == 0 ? 1 : factor), maxHoldMs_(maxHoldMs),
      lastMs_(SteadyMs()), last_(start) {}

void LineHeldClock::Watch(Count written, Count read) {
  std::lock_guard lock(mutex_);
  written_ = std::move(written);
  read_ = std::move(read);
  writtenAtWatch_ = written_ ? written_() : 0;
  readAtWatch_ = read_ ? read_() : 0;
  forgiven_ = 0;
  stretchMs_ = 0;
}

bool LineHeldClock::InFlight() const {
  return written_() - writtenAtWatch_ > read_() - readAtWatch_ + forgiven_;
}

platform::DWORD LineHeldClock::Now() {
  std::lock_guard lock(mutex_);
  const platform::DWORD scaled = ScaledTickSource::Now();
  const std::int64_t real = SteadyMs();
  const std::int64_t step = real - lastMs_;
  lastMs_ = real;
  if (written_ && step > 0) {
    if (!InFlight()) {
      stretchMs_ = 0;
    } else {
      heldMs_ += step;
      stretchMs_ += step;
      // Bytes the program purged are never read: take them as gone.
      if (stretchMs_ >= maxHoldMs_) {
        forgiven_ = (written_() - writtenAtWatch_) - (read_() - readAtWatch_);
        stretchMs_ = 0;
      }
    }
  }
  // Never back, whatever the threads' order of asking.
  const platform::DWORD now = scaled - static_cast<platform::DWORD>(heldMs_ * factor_);
  if (platform::TickAfter(now, last_)) last_ = now;
  return last_;
}

LineWatch::LineWatch(LineHeldClock& clock, const MeterSimulator& sim) : clock_(clock), sim_(sim) {
  clock_.Watch([this] { return Written(); }, [] { return platform::serialtest::BytesRead(); });
}

LineWatch::~LineWatch() { clock_.Watch({}, {}); }

std::uint64_t LineWatch::Written() {
  // The transcript is looked at once a millisecond at most: every thread
  // of the program asks the clock.
  const std::int64_t now = SteadyMs();
  if (now == lastLookMs_) return written_;
  lastLookMs_ = now;
  const QByteArray fresh = sim_.TranscriptFrom(seen_);
  // Whole lines only: the last one may still be on its way.
  const qsizetype end = fresh.lastIndexOf('\n') + 1;
  seen_ += end;
  written_ += BytesToProgram(fresh.left(end));
  return written_;
}

}  // namespace testsupport
