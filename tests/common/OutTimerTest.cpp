/*
 * Exercises TOutTimer, which owns a window and calls its callback with itself as sender while it
 * is enabled, has a nonzero interval and has a callback. The tests drive the message loop with
 * SleepDispatching, count armings with SetTimerCallsForTests, force failures with
 * FailNextSetTimersForTests and script the error dialog shown when a callback throws.
 */
#include "common/OutTimer.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace platform;

namespace {

// Pumps messages in 10 ms slices until done holds, giving up after five seconds; being an ASSERT
// in a helper, a timeout ends only this helper and the test resumes after the call.
void PumpUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "condition not reached";
    SleepDispatching(10, done);
  }
}

// Counts ticks; its callback is one fixed function so setting it twice sets
// "the same" callback.
struct Counter {
  int ticks = 0;
  TOutTimer* last_sender = nullptr;
  TOutTimer::TimerEvent Callback() {
    return [this](TOutTimer* sender) {
      ++ticks;
      last_sender = sender;
    };
  }
};

TEST(OutTimer, StartsStoppedWithItsDefaults) {
  TOutTimer timer;
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 5u);
  EXPECT_FALSE(timer.OnTimer());
  EXPECT_TRUE(IsWindow(timer.Window()));
}

TEST(OutTimer, RunsOnlyWithIntervalEnabledAndCallback) {
  Counter c;
  TOutTimer timer;
  timer.SetEnabled(true);  // no callback yet: nothing runs
  SleepDispatching(30);
  EXPECT_EQ(c.ticks, 0);

  timer.SetOnTimer(c.Callback());
  PumpUntil([&] { return c.ticks >= 2; });
  EXPECT_EQ(c.last_sender, &timer);

  timer.SetInterval(0);  // stops even while enabled
  int seen = c.ticks;
  SleepDispatching(30);
  EXPECT_EQ(c.ticks, seen);

  timer.SetInterval(5);
  PumpUntil([&] { return c.ticks > seen; });

  timer.SetEnabled(false);
  seen = c.ticks;
  SleepDispatching(30);
  EXPECT_EQ(c.ticks, seen);
}

// Setting the enabled flag or interval to its current value leaves the timer alone, while a
// different interval rearms it, and so does a callback even from the same Counter.
TEST(OutTimer, OnlyRealChangesRestartThePeriod) {
  Counter c;
  TOutTimer timer;
  timer.SetOnTimer(c.Callback());
  timer.SetEnabled(true);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool restarts;
  } steps[] = {
      {"same enabled flag", [&] { timer.SetEnabled(true); }, false},
      {"same interval", [&] { timer.SetInterval(5); }, false},
      {"other interval", [&] { timer.SetInterval(7); }, true},
      {"same callback again", [&] { timer.SetOnTimer(c.Callback()); }, true},
  };
  for (const Step& step : steps) {
    const int before = SetTimerCallsForTests();
    step.change();
    EXPECT_EQ(SetTimerCallsForTests() != before, step.restarts) << step.what;
  }
}

TEST(OutTimer, AnExceptionInTheCallbackIsShownAndTicksGoOn) {
  // The dialog shows the exception's message with a full stop added, and the ticks after the
  // throwing one still arrive.
  testsupport::Dialogs().Expect(ApplicationTitle(), QStringLiteral("Ошибка в обработчике."));
  int ticks = 0;
  TOutTimer timer;
  timer.SetOnTimer([&](TOutTimer*) {
    if (++ticks == 1) throw Exception(QStringLiteral("Ошибка в обработчике"));
  });
  timer.SetEnabled(true);
  PumpUntil([&] { return ticks >= 3; });
}

TEST(OutTimer, NoTickArrivesAfterDestruction) {
  int ticks = 0;
  auto timer = std::make_unique<TOutTimer>();
  timer->SetOnTimer([&](TOutTimer*) { ++ticks; });
  timer->SetEnabled(true);
  PumpUntil([&] { return ticks > 0; });
  const HWND window = timer->Window();
  timer.reset();
  const int seen = ticks;
  SleepDispatching(40);
  EXPECT_EQ(ticks, seen);
  // Destroying the timer destroys its window as well, and no tick reaches the captured counter
  // afterwards.
  EXPECT_FALSE(IsWindow(window));
}

TEST(OutTimer, ARefusedTimerRaisesItsExceptionAndKeepsTheValues) {
  Counter c;
  TOutTimer timer;
  timer.SetOnTimer(c.Callback());
  FailNextSetTimersForTests(1);
  try {
    timer.SetEnabled(true);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Ошибка установки таймера"));
  }
  // The failed arming throws yet leaves Enabled true; nothing ticks until a real change, here the
  // interval going from 5 to 6, arms the timer.
  EXPECT_TRUE(timer.Enabled());
  SleepDispatching(30);
  EXPECT_EQ(c.ticks, 0);  // no timer runs
  timer.SetInterval(6);   // the next change arms it
  PumpUntil([&] { return c.ticks > 0; });
}

TEST(OutTimer, TheCallbackMayReplaceItself) {
  int first = 0, second = 0;
  TOutTimer timer;
  timer.SetOnTimer([&](TOutTimer* t) {
    ++first;
    t->SetOnTimer([&](TOutTimer*) { ++second; });
  });
  timer.SetEnabled(true);
  PumpUntil([&] { return second > 0; });
  // The replacement takes effect from the next tick, so the first callback runs exactly once.
  EXPECT_EQ(first, 1);
}

}  // namespace
