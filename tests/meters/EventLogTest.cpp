// The event log of the root meter class: the texts of one record, deleting
// a record, and the exchange sort's message dispatching and guards.

#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61normal.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"
#include "tests/meters/BareMeter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The degree sign and a Cyrillic С.
#define DEG_C "\u00B0\u0421"

std::unique_ptr<BareMeter> NewMeter() { return std::make_unique<BareMeter>(); }

TEST(EventLog, TextsOfOneRecord) {
  auto m = NewMeter();
  m->Model = kModelQX61_2;
  m->Modified = 1;
  TDateTime date = 0, time = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2021, 7, 27, date));
  ASSERT_TRUE(platform::TryEncodeTime(14, 30, 5, 0, time));
  ASSERT_TRUE(m->AddEvent({date + time, 0x95}));  // the end of event 15
  ASSERT_TRUE(m->AddEvent({date, 0x01}));

  EXPECT_EQ(m->GetEventDateText(0), "27.07.2021");
  EXPECT_EQ(m->GetEventTimeText(0), "14:30:05");
  EXPECT_EQ(m->GetEventCodeText(0), "15");
  EXPECT_EQ(m->GetEventEdgeText(0), "Кон");
  EXPECT_EQ(m->GetEventDescription(0), QString::fromUtf8("T1<0" DEG_C));
  EXPECT_EQ(m->GetEventCodeText(1), "1");
  EXPECT_EQ(m->GetEventEdgeText(1), "Нач");
  EXPECT_EQ(m->GetEventTextBcd(0x37), QString::fromUtf8("\u04403 > \u04403max"));

  for (int i : {-1, 16384}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m->GetEventDateText(i), NoValueText);
    EXPECT_EQ(m->GetEventTimeText(i), NoValueText);
    EXPECT_EQ(m->GetEventEdgeText(i), NoValueText);
    EXPECT_EQ(m->GetEventDescription(i), NoValueText);
    EXPECT_EQ(m->GetEventCodeText(i), NoValueText);
  }
}

TEST(EventLog, TextsAskTheMeterClassForStatusBit5) {
  struct WithBit5 : BareMeter {
    bool HasConfigBit5() const override { return true; }
  };
  WithBit5 m;
  m.Model = kModelQX61_3;
  m.Modified = 1;
  m.HasChannel3 = 1;
  EXPECT_EQ(m.GetEventText(27), QString::fromUtf8("T3 <=0" DEG_C));
  m.RegionCode = 'M';
  m.Model = kModelQX61_1;
  m.Modified = 0;
  EXPECT_EQ(m.GetEventText(16), "dT<dTmin");
  m.RegionCode = 0;
  EXPECT_EQ(m.GetEventText(16), QString::fromUtf8("dT > 140" DEG_C));
}

TEST(EventLog, DeleteEvent) {
  struct Case {
    const char* legend;
    int index;
    std::vector<std::uint32_t> left;
  };
  const Case cases[] = {
      {"first of three", 0, {2, 3}},
      {"middle", 1, {1, 3}},
      {"last only shortens", 2, {1, 2}},
      {"index equal to the count", 3, {1, 2, 3}},
      {"negative index", -1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    auto m = NewMeter();
    for (std::uint32_t code : {1u, 2u, 3u}) ASSERT_TRUE(m->AddEvent({double(code), code}));
    m->DeleteEvent(c.index);
    ASSERT_EQ(m->EventCount, std::int64_t(c.left.size()));
    for (std::size_t k = 0; k < c.left.size(); ++k) EXPECT_EQ(m->EventLog[k].Code, c.left[k]);
  }
}

TEST(EventLog, DeletingFromAFullLogKeepsItsLastRecord) {
  auto m = NewMeter();
  m->EventCount = 16384;
  m->EventLog[16383].Code = 0x42;
  m->DeleteEvent(0);
  EXPECT_EQ(m->EventCount, 16383);
  EXPECT_EQ(m->EventLog[16382].Code, 0x42u);
}

// ---- The exchange sort ----

TEST(ExchangeSort, ReversedLogEndsAscendingAndShortStoresAreLeftAlone) {
  auto m = std::make_unique<QX61Normal>();
  for (int k = 0; k < 50; ++k) ASSERT_TRUE(m->AddEvent({double(100 - k), std::uint32_t(k)}));
  m->ExchangeSort(
      49, [&](int i, int j) { return m->CompareError(i, j); },
      [&](int i, int j) { m->SwapError(i, j); });
  for (int k = 0; k < 50; ++k) EXPECT_EQ(m->EventLog[k].DateTime, 51 + k);

  for (int last : {0, -1}) {
    int calls = 0;
    m->ExchangeSort(
        last, [&](int, int) { return ++calls, 1; }, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
  }
}

// A manual clock, and a hidden window that notes after how many swaps the
// sort let it run. One message waits when the sort starts.
class SortDispatch : public testing::Test {
protected:
  void SetUp() override { platform::PostMessage(window_.Handle(), kProbe, 0, 0); }
  void TearDown() override { platform::RemoveMessages(window_.Handle(), kProbe, kProbe); }

  static constexpr platform::UINT kProbe = 0x8001;
  platform::ManualTickSource clock;
  platform::ScopedTickSource useClock{&clock};
  int swaps = 0;
  std::vector<int> handledAt;
  std::function<void()> onMessage;

private:
  platform::HiddenWindow window_{[this](platform::UINT, platform::WPARAM, platform::LPARAM) {
    handledAt.push_back(swaps);
    if (onMessage) onMessage();
    // Ask again (a bounded number of times, so that a loop that dispatches
    // until the queue is empty shows up as a wrong list, not a hang).
    if (handledAt.size() < 10) platform::PostMessage(window_.Handle(), kProbe, 0, 0);
    return platform::LRESULT(0);
  }};
};

TEST_F(SortDispatch, AtMostEveryTwentyMilliseconds) {
  BareMeter m;
  // Every compare asks for a swap (21 of them over 7 records); each swap
  // takes 5 ms of the clock.
  m.ExchangeSort(
      6, [](int, int) { return 1; },
      [&](int, int) {
        ++swaps;
        clock.Advance(5);
      });
  EXPECT_EQ(swaps, 21);
  EXPECT_EQ(handledAt, (std::vector<int>{4, 8, 12, 16, 20}));
}

TEST_F(SortDispatch, NeverWithoutSwapsOrBeforeTheInterval) {
  BareMeter m;
  // Time passes in the compares, but without a swap nothing is dispatched.
  m.ExchangeSort(
      30, [&](int, int) { return clock.Advance(5), 0; }, [&](int, int) { ++swaps; });
  // Swaps without the clock moving: nothing either.
  m.ExchangeSort(
      30, [](int, int) { return 1; }, [&](int, int) { ++swaps; });
  EXPECT_GT(swaps, 0);
  EXPECT_TRUE(handledAt.empty());
}

TEST_F(SortDispatch, StoresAndTheCurrentMeterAreLockedMeanwhile) {
  std::unique_ptr<QX61base> owned = std::make_unique<QX61Normal>();
  auto* m = static_cast<QX61Normal*>(owned.get());
  ASSERT_TRUE(CurrentMeter.Replace(owned));
  struct ClearAtEnd {
    ~ClearAtEnd() { EXPECT_TRUE(CurrentMeter.Clear()); }
  } clearAtEnd;
  for (int k = 0; k < 10; ++k) ASSERT_TRUE(m->AddEvent({double(10 - k), std::uint32_t(k + 1)}));
  m->DayCount = 2;
  m->DayRecords[0].Heat = 5.0f;
  m->DayRecords[1].Heat = 0.0f;

  int checks = 0;
  onMessage = [&] {
    if (checks++ > 0) return;
    EXPECT_TRUE(m->IsSorting());
    std::unique_ptr<QX61base> other = std::make_unique<BareMeter>();
    EXPECT_FALSE(CurrentMeter.Replace(other));
    EXPECT_TRUE(other);  // still ours
    m->DeleteEvent(0);
    m->ResetData();
    m->FillDailyGaps();
    const std::uint8_t block[128] = {0x01, 0x27, 0x07, 0x21, 0x00, 0x10, 0x00, 0x00};
    bool done = false;
    m->DecodeErrorBlock(block, done);
    EXPECT_EQ(m->EventCount, 10);
  };
  m->ExchangeSort(
      9, [&](int i, int j) { return m->CompareError(i, j); },
      [&](int i, int j) {
        ++swaps;
        clock.Advance(25);
        m->SwapError(i, j);
      });

  EXPECT_GT(checks, 0);
  EXPECT_FALSE(m->IsSorting());
  EXPECT_FALSE(m->IsBusy());
  EXPECT_EQ(m->DayRecords[1].Heat, 0.0f);
  ASSERT_EQ(m->EventCount, 10);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(m->EventLog[k].DateTime, k + 1);
}

}  // namespace
