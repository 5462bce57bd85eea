#pragma once
// The system tick count (milliseconds, 32 bits, wrapping after 49.7 days as
// Windows' does) and wrap-safe deadline arithmetic. The source of ticks can be
// replaced so that tests run time-outs of seconds in milliseconds.

#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace platform {

class TickSource {
public:
  virtual ~TickSource() = default;
  virtual DWORD Now() = 0;
  // Real milliseconds until `ticks` more ticks have passed, or -1 when the
  // source only moves when a test advances it.
  virtual std::int64_t RealDelayMs(DWORD ticks) { return ticks; }
};

// GetTickCount of the installed source.
DWORD GetTickCount();

// Installs a source for the whole process (null: back to the system's).
// Install before threads that read the clock start.
void SetTickSource(TickSource* source);

// Real milliseconds until `ticks` ticks of the installed source have passed,
// or -1 when only a test moves the source.
std::int64_t RealDelayMs(DWORD ticks);

// Milliseconds from `earlier` to `later`, correct across one wrap.
inline DWORD TicksBetween(DWORD earlier, DWORD later) { return later - earlier; }

// True when `a` lies after `b` on the wrapping clock (within 24.8 days).
inline bool TickAfter(DWORD a, DWORD b) { return static_cast<std::int32_t>(a - b) > 0; }

// A deadline `timeout` ms after `now`; never 0, because 0 means "no deadline".
inline DWORD MakeDeadline(DWORD now, DWORD timeout) {
  DWORD deadline = now + timeout;
  return deadline == 0 ? 1 : deadline;
}

// True when a deadline is set and `now` is past it.
inline bool DeadlinePassed(DWORD now, DWORD deadline) {
  return deadline != 0 && TickAfter(now, deadline);
}

// A clock that moves only when told to. Advancing wakes every message-dispatching
// wait so that it sees the new time.
class ManualTickSource : public TickSource {
public:
  explicit ManualTickSource(DWORD start = 1000) : now_(start) {}
  DWORD Now() override;
  std::int64_t RealDelayMs(DWORD) override { return -1; }
  void Set(DWORD now);
  void Advance(DWORD ms);

private:
  std::mutex mutex_;
  DWORD now_;
};

// The system clock running `factor` times faster, optionally offset (to put
// a wrap of the 32-bit count into a test's reach).
class ScaledTickSource : public TickSource {
public:
  explicit ScaledTickSource(std::uint32_t factor, DWORD start = 1000);
  DWORD Now() override;
  std::int64_t RealDelayMs(DWORD ticks) override;
  // Moves the clock on by `ms` at once (a test that knows a wait is in
  // vain); wakes every message-dispatching wait so that it sees the new time.
  void Advance(DWORD ms);

private:
  std::uint32_t factor_;
  std::atomic<DWORD> start_;
  std::int64_t origin_ms_;
};

// Installs a source for the lifetime of the object (tests).
class ScopedTickSource {
public:
  explicit ScopedTickSource(TickSource* source) { SetTickSource(source); }
  ~ScopedTickSource() { SetTickSource(nullptr); }
  ScopedTickSource(const ScopedTickSource&) = delete;
  ScopedTickSource& operator=(const ScopedTickSource&) = delete;
};

}  // namespace platform
