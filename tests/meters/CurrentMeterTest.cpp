#include "meters/CurrentMeter.h"

#include "platform/MessageLoop.h"
#include "tests/meters/BareMeter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CurrentMeterTest : public ::testing::Test {
protected:
  void TearDown() override { ASSERT_TRUE(CurrentMeter.Clear()); }
};

TEST_F(CurrentMeterTest, ReplacementInstallsTheNewObjectAndDeletesTheOld) {
  int firstGone = 0;
  int secondGone = 0;
  std::unique_ptr<QX61base> first = std::make_unique<BareMeter>(&firstGone);
  QX61base* firstRaw = first.get();
  ASSERT_TRUE(CurrentMeter.Replace(first));
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(CurrentMeter.get(), firstRaw);

  std::unique_ptr<QX61base> second = std::make_unique<BareMeter>(&secondGone);
  QX61base* secondRaw = second.get();
  ASSERT_TRUE(CurrentMeter.Replace(second));
  EXPECT_EQ(firstGone, 1);
  EXPECT_EQ(secondGone, 0);
  EXPECT_EQ(CurrentMeter.get(), secondRaw);

  ASSERT_TRUE(CurrentMeter.Clear());
  EXPECT_EQ(secondGone, 1);
  EXPECT_TRUE(CurrentMeter == nullptr);
}

TEST_F(CurrentMeterTest, ReplacementIsRefusedWhilePassesHoldTheMeter) {
  int oldGone = 0;
  std::unique_ptr<QX61base> old = std::make_unique<BareMeter>(&oldGone);
  QX61base* oldRaw = old.get();
  ASSERT_TRUE(CurrentMeter.Replace(old));

  std::unique_ptr<QX61base> fresh = std::make_unique<BareMeter>();
  QX61base* freshRaw = fresh.get();
  {
    MeterBusyHold pass(CurrentMeter.get());
    {
      MeterBusyHold sortInsideThePass(CurrentMeter.get());
      EXPECT_FALSE(CurrentMeter.Replace(fresh));
    }
    // The inner hold ended; the outer one still protects the object.
    EXPECT_TRUE(CurrentMeter.IsBusy());
    EXPECT_FALSE(CurrentMeter.Replace(fresh));
    EXPECT_FALSE(CurrentMeter.Clear());
    EXPECT_EQ(fresh.get(), freshRaw);  // still the caller's
    EXPECT_EQ(CurrentMeter.get(), oldRaw);
    EXPECT_EQ(oldGone, 0);
  }
  EXPECT_FALSE(CurrentMeter.IsBusy());
  ASSERT_TRUE(CurrentMeter.Replace(fresh));
  EXPECT_EQ(oldGone, 1);
  EXPECT_EQ(CurrentMeter.get(), freshRaw);
}

TEST_F(CurrentMeterTest, AHoldOnAnotherObjectDoesNotBlockTheCurrentOne) {
  // A loader works on its new object before installing it; that work must
  // not keep the current one from being replaced by it.
  std::unique_ptr<QX61base> current = std::make_unique<BareMeter>();
  ASSERT_TRUE(CurrentMeter.Replace(current));
  std::unique_ptr<QX61base> loaded = std::make_unique<BareMeter>();
  MeterBusyHold sorting(loaded.get());
  QX61base* loadedRaw = loaded.get();
  EXPECT_TRUE(CurrentMeter.Replace(loaded));
  EXPECT_EQ(CurrentMeter.get(), loadedRaw);
  EXPECT_TRUE(CurrentMeter.IsBusy());  // the installed object is still being sorted
}

TEST_F(CurrentMeterTest, AReplacementArrivingDuringAPumpingPassIsRefused) {
  // The situation the guard exists for: a pass lets the message loop run,
  // and a posted message (a reading finishing, a file being opened) asks for
  // a new meter in the middle of it.
  int oldGone = 0;
  std::unique_ptr<QX61base> old = std::make_unique<BareMeter>(&oldGone);
  ASSERT_TRUE(CurrentMeter.Replace(old));

  std::unique_ptr<QX61base> incoming = std::make_unique<BareMeter>();
  int attempts = 0;
  bool accepted = true;
  platform::HiddenWindow window([&](platform::UINT msg, platform::WPARAM, platform::LPARAM) {
    if (msg == platform::WM_APP) {
      ++attempts;
      accepted = CurrentMeter.Replace(incoming);
    }
    return platform::LRESULT{0};
  });

  const QX61base* seenByThePass = CurrentMeter.get();
  {
    MeterBusyHold pass(CurrentMeter.get());
    ASSERT_TRUE(platform::PostMessage(window.Handle(), platform::WM_APP, 0, 0));
    platform::ProcessMessages();  // as the pass does after each row or swap
    // The pass goes on with the object it started with.
    EXPECT_EQ(CurrentMeter.get(), seenByThePass);
    EXPECT_EQ(oldGone, 0);
  }
  EXPECT_EQ(attempts, 1);
  EXPECT_FALSE(accepted);
  EXPECT_NE(incoming, nullptr);
}

}  // namespace
