// QX61Normal's archive access: construction, gap filling, first and last
// dates, the search, the field texts and their columns, and the sort of the
// stores.

#include "meters/Qx61normal.h"

#include "common/Uses.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Fills QX61Normal's hourly, daily and event stores in memory, without a device, through the
// counters' Add and direct field writes, then checks the store operations that read them. The
// tests cover what construction sets up (link window, timers, memory map) and whether the image
// buffer is allocated, zeroed and released. They also cover how daily gaps are filled, how first
// and last dates and searches by exact stamp behave, and how field texts are formatted and hidden
// by model, firmware flag and status byte. Sorting runs ExchangeSort with the class's Compare and
// Swap methods as callbacks.
TDateTime Stamp(int year, int month, int day, int hour = 0, int minute = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  EXPECT_TRUE(platform::TryEncodeTime(hour, minute, 0, 0, time));
  return date + time;
}

std::unique_ptr<QX61Normal> NewMeter() { return std::make_unique<QX61Normal>(); }

void AddHours(QX61Normal& m, const std::vector<TDateTime>& stamps) {
  for (TDateTime t : stamps) {
    // The count before Add is the new record's index. If Add fails on a full store, ASSERT_TRUE
    // returns from this helper only, and the test body continues.
    const std::uint32_t k = m.HourCount.Value();
    ASSERT_TRUE(m.HourCount.Add());
    m.HourRecords[k].DateTime = t;
    // Temperatures, as every record the meter writes while running holds:
    // one that reads 0 throughout lost its readings.
    m.HourRecords[k].T1 = 70.0f;
    m.HourRecords[k].T2 = 45.0f;
  }
}

void AddDays(QX61Normal& m, const std::vector<float>& heat) {
  for (float e : heat) {
    const std::uint32_t k = m.DayCount.Value();
    ASSERT_TRUE(m.DayCount.Add());
    // Consecutive day numbers 44000, 44001, ... so the daily stamps rise with the index.
    m.DayRecords[k].DateTime = 44000 + k;
    m.DayRecords[k].Heat = e;
  }
}

TEST(QX61Normal, ConstructionSetsUpTheLinkWindowTimersAndMemoryMap) {
  // Overrides OnTimeout only to count its calls, so the test can prove the time-out timer's
  // handler dispatches through the virtual method.
  struct Probe : QX61Normal {
    int timeouts = 0;
    void OnTimeout(TOutTimer*) override { ++timeouts; }
  };
  auto m = std::make_unique<Probe>();
  EXPECT_TRUE(platform::IsWindow(m->LinkWindow));
  EXPECT_EQ(m->FormatVersion, 1u);
  EXPECT_EQ(m->Modified, 0u);
  EXPECT_EQ(m->EventFirstBlock, 2);
  EXPECT_EQ(m->MemoryMap[HourSegment].BlockTotal, 256u);
  EXPECT_EQ(m->MemoryMap[EventSegment].ProgressEnd, 0x18100u);
  EXPECT_FALSE(m->ImageBuffer);
  ASSERT_TRUE(m->ModemReplyLines);
  ASSERT_TRUE(m->WaitTimer);
  EXPECT_FALSE(m->WaitTimer->Enabled());
  // The wait timer is created disabled but already has a handler attached.
  EXPECT_TRUE(m->WaitTimer->OnTimer());
  // The answer timer reaches the class's own time-out handler.
  ASSERT_TRUE(m->TimeoutTimer->OnTimer());
  m->TimeoutTimer->OnTimer()(m->TimeoutTimer.get());
  EXPECT_EQ(m->timeouts, 1);
  EXPECT_TRUE(m->ReservedFlag());

  // The handle is copied before reset destroys the meter. IsWindow turning false proves the
  // destructor destroys the link window.
  const platform::HWND link = m->LinkWindow;
  m.reset();
  EXPECT_FALSE(platform::IsWindow(link));
}

TEST(QX61Normal, ImageIsAllocatedZeroedAndFreedByResetData) {
  auto m = NewMeter();
  // All 300 bytes start zeroed (the last one is checked) and the fill is 0. ResetData frees the
  // buffer and zeroes both the size and the fill.
  ASSERT_TRUE(m->AllocateImage(300));
  EXPECT_EQ(m->ImageSize, 300u);
  EXPECT_EQ(m->ImageFill, 0u);
  EXPECT_EQ(m->ImageBuffer[299], 0);
  m->ImageFill = 300;
  m->ResetData();
  EXPECT_FALSE(m->ImageBuffer);
  EXPECT_EQ(m->ImageSize + m->ImageFill, 0u);
}

TEST(QX61Normal, FillDailyGaps) {
  const float nan = std::nanf("");
  struct Case {
    std::vector<float> before, after;
  };
  // Each zero Heat after the first record takes the value of the record before it, working
  // forward. So {5, 0, 0, 7, 0} becomes {5, 5, 5, 7, 7}, and leading zeros stay because the first
  // record has no predecessor.
  const Case cases[] = {
      {{5, 0, 0, 7, 0}, {5, 5, 5, 7, 7}},
      {{0, 0, 3}, {0, 0, 3}},  // the first record is never changed
      {{0, 4, 0}, {0, 4, 4}},
      {{2, nan, 0}, {2, nan, nan}},  // not a number counts as a reading
      {{}, {}},
  };
  for (const Case& c : cases) {
    auto m = NewMeter();
    AddDays(*m, c.before);
    m->FillDailyGaps();
    for (std::size_t k = 0; k < c.after.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "case of " << c.before.size() << ", record " << k);
      if (std::isnan(c.after[k]))
        EXPECT_TRUE(std::isnan(m->DayRecords[k].Heat));
      else
        EXPECT_EQ(m->DayRecords[k].Heat, c.after[k]);
    }
  }
}

TEST(QX61Normal, FirstAndLastHourDates) {
  struct Case {
    const char* legend;
    std::vector<TDateTime> stamps;
    TDateTime first, last;
  };
  // Both dates drop the time of day, so 14:30 gives midnight, and an empty store gives 0 for both.
  const Case cases[] = {
      {"empty store", {}, 0, 0},
      {"one record", {Stamp(2021, 3, 10, 14, 30)}, Stamp(2021, 3, 10), Stamp(2021, 3, 10)},
      {"in order", {Stamp(2021, 3, 10, 1), Stamp(2021, 3, 12, 0)}, Stamp(2021, 3, 10),
       Stamp(2021, 3, 12)},
      // The last record lies before the first: the walk back stops at the
      // latest one from the first one's day on.
      {"last before first", {Stamp(2021, 3, 10, 5), Stamp(2021, 3, 11, 5), Stamp(2021, 3, 9, 5)},
       Stamp(2021, 3, 10), Stamp(2021, 3, 11)},
      {"all later ones before the first",
       {Stamp(2021, 3, 10, 5), Stamp(2021, 3, 8, 5), Stamp(2021, 3, 9, 5)}, Stamp(2021, 3, 10),
       Stamp(2021, 3, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    auto m = NewMeter();
    AddHours(*m, c.stamps);
    EXPECT_EQ(m->FirstHourDate(), c.first);
    EXPECT_EQ(m->LastHourDate(), c.last);
  }
}

TEST(QX61Normal, FirstAndLastDailyDates) {
  auto m = NewMeter();
  // Empty store gives 0. Otherwise the result is the first and the last record's stamp, 44000 and
  // 44002 here.
  EXPECT_EQ(m->FirstDailyDate(), 0);
  EXPECT_EQ(m->LastDailyDate(), 0);
  AddDays(*m, {1, 2, 3});
  EXPECT_EQ(m->FirstDailyDate(), 44000);
  EXPECT_EQ(m->LastDailyDate(), 44002);
}

TEST(QX61Normal, FindRecordsByExactDateTime) {
  auto m = NewMeter();
  const TDateTime ten = Stamp(2021, 3, 10, 10);
  AddHours(*m, {Stamp(2021, 3, 10, 9), ten, Stamp(2021, 3, 10, 11), ten});
  AddDays(*m, {1, 2, 3});

  struct Case {
    const char* legend;
    int index;
    TDateTime stamp;
    int found;  // -1: none
  };
  // The search starts at the index, with a negative index starting at the first record. Only an
  // exactly equal stamp matches, so one second later finds nothing. A hit writes the found
  // position back into index, and a miss leaves index unchanged.
  const Case cases[] = {
      {"from the start", 0, ten, 1},
      {"at or after the index", 2, ten, 3},
      {"nothing after the index", 4, ten, -1},
      {"past the end", 2048, ten, -1},
      {"no such stamp", 0, ten + 1.0 / 86400, -1},
      {"negative index starts at the first record", -5, ten, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    int index = c.index;
    HourRecord* r = m->FindHourRecord(index, c.stamp);
    if (c.found < 0) {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(index, c.index);
    } else {
      EXPECT_EQ(r, &m->HourRecords[c.found]);
      EXPECT_EQ(index, c.found);
    }
  }

  int index = 1;
  // Daily search follows the same rule: from index 1 it finds 44002 at 2, and from index 3 it
  // finds nothing.
  EXPECT_EQ(m->FindDailyRecord(index, 44002), &m->DayRecords[2]);
  EXPECT_EQ(index, 2);
  index = 3;
  EXPECT_EQ(m->FindDailyRecord(index, 44002), nullptr);
  EXPECT_EQ(index, 3);
}

TEST(QX61Normal, FieldTextsFormatTheirValue) {
  auto m = NewMeter();
  m->Model = kModelQX61_2;
  HourRecord& h = m->HourRecords[0];
  h.DateTime = Stamp(2021, 7, 27, 14, 30) + 5.0 / 86400;
  h.Pipe1 = 1.23456f;
  h.Pipe2 = 2.5f;
  h.T1 = 70.25f;
  h.T2 = 40.04f;
  h.T3 = -5.0f;
  h.Heat = 10.0f;
  DayRecord& d = m->DayRecords[0];
  d.DateTime = Stamp(2021, 7, 27);
  d.Heat = 100.0f;
  d.Pipe1 = 12.0f;
  d.Pipe2 = 11.5f;
  d.T1 = 80.0f;
  d.T2 = 60.06f;
  d.T3 = 5.0f;
  d.Power = 1.0f;

  struct Case {
    QString (QX61Normal::*text)(int) const;
    const char* expected;
  };
  // Flows have 3 decimals and temperatures 1. Worked conversions: hour power 10 × 0.8598456 =
  // 8.598 gives "8.60", day heat 100 × 0.8598456 = 85.98456 shows 5 decimals, and day power 1
  // gives "0.86". The time text keeps the 5 seconds.
  const Case cases[] = {
      {&QX61Normal::GetHourDateText, "27.07.2021"},
      {&QX61Normal::GetHourTimeText, "14:30:05"},
      {&QX61Normal::GetHourQ1Text, "1.235"},
      {&QX61Normal::GetHourQ2Text, "2.500"},
      {&QX61Normal::GetHourT1Text, "70.3"},
      {&QX61Normal::GetHourT2Text, "40.0"},
      {&QX61Normal::GetHourT3Text, "-5.0"},
      {&QX61Normal::GetHourPowerText, "8.60"},  // kWh as Mcal
      {&QX61Normal::GetDayDateText, "27.07.2021"},
      {&QX61Normal::GetDayHeatText, "85.98456"},  // MWh as Gcal
      {&QX61Normal::GetDayQ1Text, "12.000"},
      {&QX61Normal::GetDayQ2Text, "11.500"},
      {&QX61Normal::GetDayT1Text, "80.0"},
      {&QX61Normal::GetDayT2Text, "60.1"},
      {&QX61Normal::GetDayT3Text, "5.0"},
      {&QX61Normal::GetDayPowerText, "0.86"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ((m.get()->*c.text)(0), QString::fromUtf8(c.expected));
  }

  // A liquid meter shows the same positions unscaled.
  m->Model = kModelRW5801;
  // Under the liquid model the hourly P1 and P2 texts show Heat (10) and T3 (-5). The daily value,
  // P1 and P2 texts show Heat (100), Power (1) and T3 (5).
  EXPECT_EQ(m->GetHourP1Text(0), "10.000");
  EXPECT_EQ(m->GetHourP2Text(0), "-5.000");
  EXPECT_EQ(m->GetDayValueText(0), "100.000");
  EXPECT_EQ(m->GetDayP1Text(0), "1.000");
  EXPECT_EQ(m->GetDayP2Text(0), "5.000");
}

TEST(QX61Normal, FieldTextColumnsByModelFirmwareAndStatus) {
  // Columns, in this order: hourly Q2, T1, T2, T3, P1, P2; daily Q2, T1,
  // T2, T3, value, P1, P2. 1: shown, 0: "----". The columns shown always
  // (dates, Q1, power, heat) are left out.
  struct Case {
    std::uint32_t model, modified;
    std::uint8_t status;
    const char* hourly;
    const char* daily;
  };
  const Case cases[] = {
      {1, 0, 0x00, "011000", "0110000"},
      {2, 0, 0x00, "111100", "1111000"},
      {3, 0, 0x00, "111000", "1110000"},
      {3, 0, 0x02, "111100", "1111000"},
      {4, 0, 0x00, "111100", "1110000"},  // the hourly t3 only
      {4, 1, 0x02, "110100", "1100000"},
      {4, 1, 0x40, "111100", "1110000"},
      {5, 0, 0x00, "011011", "0110111"},
      {5, 1, 0x42, "000100", "0001111"},
      {5, 1, 0x01, "011000", "0110111"},
      {6, 0, 0x00, "110011", "1100111"},
      {6, 1, 0x00, "110100", "1101111"},
      {0, 0, 0x00, "010000", "0100000"},
  };
  // One meter is reused across cases, and only Model, Modified and StatusByte change between them.
  // Model 3, for example, gains both its T3 columns when the status is 0x02.
  auto m = NewMeter();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << ", modified " << c.modified
                                    << ", status " << int(c.status));
    m->Model = c.model;
    m->Modified = c.modified;
    m->StatusByte = c.status;
    const QString hourly[] = {m->GetHourQ2Text(0), m->GetHourT1Text(0), m->GetHourT2Text(0),
                              m->GetHourT3Text(0), m->GetHourP1Text(0), m->GetHourP2Text(0)};
    const QString daily[] = {m->GetDayQ2Text(0),    m->GetDayT1Text(0), m->GetDayT2Text(0),
                             m->GetDayT3Text(0),    m->GetDayValueText(0), m->GetDayP1Text(0),
                             m->GetDayP2Text(0)};
    QString shownHourly, shownDaily;
    // '0' marks a text equal to NoValueText; any other text counts as shown.
    for (const QString& t : hourly) shownHourly += t == NoValueText ? '0' : '1';
    for (const QString& t : daily) shownDaily += t == NoValueText ? '0' : '1';
    EXPECT_EQ(shownHourly, c.hourly);
    EXPECT_EQ(shownDaily, c.daily);
    EXPECT_NE(m->GetHourQ1Text(0), NoValueText);
    EXPECT_NE(m->GetDayHeatText(0), NoValueText);
  }
}

TEST(QX61Normal, FieldTextsOutsideTheStoreShowNoValue) {
  auto m = NewMeter();
  m->Model = kModelQX61_2;
  // Indexes below zero or at 2048 and above give NoValueText, whatever the text.
  for (int i : {-1, 2048, 1 << 30}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m->GetHourDateText(i), NoValueText);
    EXPECT_EQ(m->GetHourQ1Text(i), NoValueText);
    EXPECT_EQ(m->GetHourT3Text(i), NoValueText);
    EXPECT_EQ(m->GetDayDateText(i), NoValueText);
    EXPECT_EQ(m->GetDayHeatText(i), NoValueText);
    EXPECT_EQ(m->GetDayP2Text(i), NoValueText);
  }
  // Inside the capacity but past the count: what the store holds there.
  EXPECT_EQ(m->GetHourQ1Text(2047), "0.000");
}

// ---- Sorting the stores ----

TEST(QX61Normal, SortOrdersEachStoreByDateTime) {
  auto m = NewMeter();
  AddHours(*m, {Stamp(2021, 3, 10, 3), Stamp(2021, 3, 10, 1), Stamp(2021, 3, 10, 2)});
  // The first argument is the last index of the store. The callbacks compare and swap by index, so
  // the same sort serves every store.
  m->ExchangeSort(
      2, [&](int i, int j) { return m->CompareHour(i, j); },
      [&](int i, int j) { m->SwapHour(i, j); });
  EXPECT_EQ(m->HourRecords[0].DateTime, Stamp(2021, 3, 10, 1));
  EXPECT_EQ(m->HourRecords[2].DateTime, Stamp(2021, 3, 10, 3));

  AddDays(*m, {1, 2, 3, 4});
  // Stamps 44010 down to 44007. After sorting, the Heat values arrive in reverse as well, which
  // proves whole records move and not only the stamps.
  for (int k = 0; k < 4; ++k) m->DayRecords[k].DateTime = 44010 - k;
  m->ExchangeSort(
      3, [&](int i, int j) { return m->CompareDaily(i, j); },
      [&](int i, int j) { m->SwapDaily(i, j); });
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m->DayRecords[k].DateTime, 44007 + k);
    EXPECT_EQ(m->DayRecords[k].Heat, float(4 - k));  // whole records move
  }
}

TEST(QX61Normal, SortKeepsTheExchangeSortsOrderOfEqualDateTimes) {
  // A at 2, B and C both at 1. The pass for place 0 compares A with C
  // first and swaps them; B and C are equal and never exchanged, so C ends
  // before B although it came after it.
  auto m = NewMeter();
  const std::pair<TDateTime, std::uint32_t> log[] = {{2.0, 0x0A}, {1.0, 0x0B}, {1.0, 0x0C}};
  // The event codes only identify each record, so the final order can be read back from them.
  for (const auto& [t, code] : log) ASSERT_TRUE(m->AddEvent({t, code}));
  m->ExchangeSort(
      2, [&](int i, int j) { return m->CompareError(i, j); },
      [&](int i, int j) { m->SwapError(i, j); });
  EXPECT_EQ(m->EventLog[0].Code, 0x0Cu);
  EXPECT_EQ(m->EventLog[1].Code, 0x0Bu);
  EXPECT_EQ(m->EventLog[2].Code, 0x0Au);
}

TEST(QX61Normal, CompareIsMinusOneWhenEitherIsNotANumber) {
  // So such a record is never moved by the sort.
  auto m = NewMeter();
  AddHours(*m, {std::nan(""), 5.0, 5.0, 6.0});
  // -1 holds even when a NaN record is compared with itself. Equal stamps give 0, and a later
  // first stamp gives 1.
  EXPECT_EQ(m->CompareHour(0, 1), -1);
  EXPECT_EQ(m->CompareHour(1, 0), -1);
  EXPECT_EQ(m->CompareHour(0, 0), -1);
  EXPECT_EQ(m->CompareHour(1, 2), 0);
  EXPECT_EQ(m->CompareHour(3, 1), 1);
}

}  // namespace
