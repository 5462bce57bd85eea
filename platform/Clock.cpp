/*
 * Serves a 32-bit tick count from an installable source, falling back to the steady clock.
 * Release/acquire on the atomic pointer lets readers see a source fully built before it was
 * installed. Changing or moving a source wakes message waits so they re-read the time.
 */
#include "platform/Clock.h"

#include "platform/MessageLoop.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<TickSource*> g_source{nullptr};

}  // namespace

DWORD GetTickCount() {
  if (TickSource* source = g_source.load(std::memory_order_acquire)) return source->Now();
  // The 64-bit millisecond count is cut to 32 bits, so it wraps like the system's.
  return static_cast<DWORD>(SteadyMs());
}

std::int64_t RealDelayMs(DWORD ticks) {
  if (TickSource* source = g_source.load(std::memory_order_acquire)) return source->RealDelayMs(ticks);
  return ticks;
}

void SetTickSource(TickSource* source) {
  g_source.store(source, std::memory_order_release);
  WakeMessageLoop();
}

DWORD ManualTickSource::Now() {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualTickSource::Set(DWORD now) {
  {
    std::lock_guard lock(mutex_);
    now_ = now;
  }
  WakeMessageLoop();
}

void ManualTickSource::Advance(DWORD ms) {
  {
    std::lock_guard lock(mutex_);
    now_ += ms;
  }
  WakeMessageLoop();
}

ScaledTickSource::ScaledTickSource(std::uint32_t factor, DWORD start)
    : factor_(factor == 0 ? 1 : factor), start_(start), origin_ms_(SteadyMs()) {}

DWORD ScaledTickSource::Now() {
  // With factor 10 and start 1000, 250 real ms after construction this gives 3500.
  return start_ + static_cast<DWORD>((SteadyMs() - origin_ms_) * factor_);
}

void ScaledTickSource::Advance(DWORD ms) {
  start_ += ms;
  WakeMessageLoop();
}

std::int64_t ScaledTickSource::RealDelayMs(DWORD ticks) {
  // Rounds up so a wait never ends early: 25 ticks at factor 10 give 3 real ms.
  return (static_cast<std::int64_t>(ticks) + factor_ - 1) / factor_;
}

}  // namespace platform
