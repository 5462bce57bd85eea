/*
 * Paces callbacks with one window timer on a hidden window made at construction and freed at
 * destruction. Each setter stores its value and calls UpdateTimer, which kills the timer and arms
 * it again only while the interval, Enabled and OnTimer all allow it. WndProc turns each WM_TIMER
 * into a callback call and hands any exception to platform::HandleCurrentException, so it never
 * reaches the message loop.
 */
#include "common/OutTimer.h"

#include "platform/Application.h"
#include "platform/Exception.h"

TOutTimer::TOutTimer() {
  window_ = platform::AllocateHWnd(
      [this](platform::UINT msg, platform::WPARAM wparam, platform::LPARAM lparam) {
        return WndProc(msg, wparam, lparam);
      });
}

TOutTimer::~TOutTimer() {
  // With enabled_ false, UpdateTimer only kills the timer, so none is left running on a window
  // that is about to be freed.
  enabled_ = false;
  UpdateTimer();
  platform::DeallocateHWnd(window_);
}

void TOutTimer::SetOnTimer(TimerEvent callback) {
  on_timer_ = std::move(callback);
  UpdateTimer();
}

void TOutTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TOutTimer::SetInterval(std::uint32_t interval_ms) {
  if (interval_ms == interval_) return;
  interval_ = interval_ms;
  UpdateTimer();
}

void TOutTimer::UpdateTimer() {
  // Killing first makes every change restart the period from now.
  platform::KillTimer(window_, kTimerId);
  if (interval_ != 0 && enabled_ && on_timer_) {
    if (!platform::SetTimer(window_, kTimerId, interval_))
      throw platform::Exception(QStringLiteral("Ошибка установки таймера"));
  }
}

platform::LRESULT TOutTimer::WndProc(platform::UINT msg, platform::WPARAM, platform::LPARAM) {
  if (msg == platform::WM_TIMER) {
    if (on_timer_) {
      // A copy: the callback may replace itself while it runs.
      TimerEvent callback = on_timer_;
      try {
        callback(this);
      } catch (...) {
        platform::HandleCurrentException();
      }
    }
  }
  return 0;
}
