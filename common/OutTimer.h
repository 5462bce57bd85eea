#pragma once
// TOutTimer: the small window timer that meter objects and the catalogue
// reader use to pace their protocols and check their answer deadlines. It
// owns a hidden window with one window timer (id 1) that exists exactly
// while Interval is not 0, Enabled is set and OnTimer is set.

#include "platform/MessageLoop.h"

#include <cstdint>
#include <functional>

class TOutTimer {
public:
  using TimerEvent = std::function<void(TOutTimer* sender)>;

  TOutTimer();
  ~TOutTimer();
  TOutTimer(const TOutTimer&) = delete;
  TOutTimer& operator=(const TOutTimer&) = delete;

  // Each setter may throw platform::Exception("Ошибка установки таймера")
  // when the system refuses the timer; the new value is kept regardless.
  // Stores the callback and re-arms, even when it is the same callback.
  void SetOnTimer(TimerEvent callback);
  // Re-arms only when the value changes.
  void SetEnabled(bool enabled);
  void SetInterval(std::uint32_t interval_ms);

  const TimerEvent& OnTimer() const { return on_timer_; }
  bool Enabled() const { return enabled_; }
  std::uint32_t Interval() const { return interval_; }
  platform::HWND Window() const { return window_; }

private:
  static constexpr platform::UINT kTimerId = 1;

  void UpdateTimer();
  platform::LRESULT WndProc(platform::UINT msg, platform::WPARAM wparam, platform::LPARAM lparam);

  TimerEvent on_timer_;
  std::uint32_t interval_ = 5;
  bool enabled_ = false;
  platform::HWND window_ = 0;
};
