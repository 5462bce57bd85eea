// The liquid meters' decoders and texts on blocks built from known bytes:
// where each value of a record goes, which records are kept, the current
// values block of both firmwares, and the texts of the data viewer and the
// statements.

#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"

#include "common/MeterEncodings.h"
#include "platform/DateTime.h"
#include "tests/meters/DeviceBlocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace devblocks;

// Further meter floats, so that every value of a record is distinct.
constexpr Group kF4 = {0x83, 0x00, 0x00, 0x00};       // 4.0
constexpr Group kF5 = {0x83, 0x20, 0x00, 0x00};       // 5.0
constexpr Group kF6 = {0x83, 0x40, 0x00, 0x00};       // 6.0
constexpr Group kF7 = {0x83, 0x60, 0x00, 0x00};       // 7.0
constexpr Group kF8 = {0x84, 0x00, 0x00, 0x00};       // 8.0
constexpr Group kF12 = {0x84, 0x40, 0x00, 0x00};      // 12.0
constexpr Group kF1234_5 = {0x8B, 0x1A, 0x50, 0x00};  // 1234.5

// An invalid date or time fails the EXPECT but the function still returns. The stamp then carries
// whatever the failed encode left in date or time, and the mismatch shows in the caller's
// comparison.
TDateTime Stamp(int year, int month, int day, int hour = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  EXPECT_TRUE(platform::TryEncodeTime(hour, 0, 0, 0, time));
  return date + time;
}

// Hourly records of 5 March 2024 at hh:00; daily ones of dd.03.2024.
Bytes NormalHour(std::uint8_t hourBcd) {
  // The six floats are 1 to 6 in record order, so the test can trace each back to its field. Hour
  // BCD 0x10 gives 10:00, as checked against Stamp(2024, 3, 5, 10).
  return HourRecordBytes(Date(0x05, 0x03, 0x24), Time(hourBcd, 0x00, 0x00),
                         {kF1, kF2, kF3, kF4, kF5, kF6});
}
Bytes NormalDay(std::uint8_t dayBcd) {
  return DayRecordBytes(Date(dayBcd, 0x03, 0x24), {kF1, kF2, kF3, kF4, kF5, kF6, kF7});
}
Bytes ModifRecord(const Group& date, const Group& time) {
  // The record is 64 bytes: the date at 0, the time at 4, then fourteen floats at 8 to 60 in steps
  // of 4. The last float ends at byte 64.
  return RecordOf(64, {At(0, date), At(4, time), At(8, kF1), At(12, kF2), At(16, kF3),
                       At(20, kF4), At(24, kF5), At(28, kF6), At(32, kF7), At(36, kF8),
                       At(40, kF10), At(44, kF12), At(48, kF40), At(52, kF50),
                       At(56, kF1234_5), At(60, kFMinus5)});
}
Bytes ModifHour(std::uint8_t hourBcd) {
  return ModifRecord(Date(0x05, 0x03, 0x24), Time(hourBcd, 0x00, 0x00));
}
Bytes ModifDay(std::uint8_t dayBcd) {
  return ModifRecord(Date(dayBcd, 0x03, 0x24), Group{0, 0, 0, 0});
}

TEST(RW58Decode, NormalHourlyRecordPutsThePressuresInTheirOwnFields) {
  auto m = std::make_unique<RW58Normal>();
  bool done = false;
  // End and start are 0 and the filter is off, so the record is kept whatever its date.
  m->DecodeHourBlock(Block({NormalHour(0x10)}), done, 0, 0, false);
  ASSERT_EQ(m->HourCount, 1);
  const HourRecord& h = m->HourRecords[0];
  EXPECT_EQ(h.DateTime, Stamp(2024, 3, 5, 10));
  EXPECT_EQ(h.Pipe1, 1.0f);  // Q1
  EXPECT_EQ(h.Pipe2, 2.0f);  // Q2
  EXPECT_EQ(h.T1, 3.0f);
  EXPECT_EQ(h.T2, 4.0f);
  EXPECT_EQ(h.Heat, 5.0f);  // p1
  EXPECT_EQ(h.T3, 6.0f);    // p2
}

TEST(RW58Decode, NormalDailyRecordPutsTheVolumeIntegratorsInTheirOwnFields) {
  auto m = std::make_unique<RW58Normal>();
  bool done = false;
  m->DecodeDailyBlock(Block({NormalDay(0x07)}), done, 0, 0, false);
  ASSERT_EQ(m->DayCount, 1);
  const DayRecord& d = m->DayRecords[0];
  EXPECT_EQ(d.DateTime, Stamp(2024, 3, 7));
  EXPECT_EQ(d.Heat, 1.0f);   // operating-time integrator
  EXPECT_EQ(d.Pipe1, 2.0f);  // Q1
  EXPECT_EQ(d.Pipe2, 3.0f);  // Q2
  EXPECT_EQ(d.T1, 4.0f);
  EXPECT_EQ(d.T2, 5.0f);
  EXPECT_EQ(d.Power, 6.0f);  // V1
  EXPECT_EQ(d.T3, 7.0f);     // V2
}

// The hourly and daily decoders are run on one meter, so the test also checks that the two stores
// do not overwrite each other.
TEST(RW58Decode, ModifiedRecordsKeepTheSecondHalfUnscaled) {
  auto m = std::make_unique<RW58Modif>();
  bool done = false;
  m->DecodeHourBlock(Block({ModifHour(0x10)}), done, 0, 0, false);
  m->DecodeDailyBlock(Block({ModifDay(0x07)}), done, 0, 0, false);
  ASSERT_EQ(m->HourCount, 1);
  ASSERT_EQ(m->DayCount, 1);
  const HourRecord& h = m->HourRecords[0];
  EXPECT_EQ(h.DateTime, Stamp(2024, 3, 5, 10));
  // T1, T2 and T3 come from offsets 16, 20 and 24. The floats at 8, 12 and 28 are not checked
  // here.
  EXPECT_EQ(h.T1, 3.0f);
  EXPECT_EQ(h.T2, 4.0f);
  EXPECT_EQ(h.T3, 5.0f);
  const DayRecord& d = m->DayRecords[0];
  EXPECT_EQ(d.T1, 3.0f);
  EXPECT_EQ(d.T2, 4.0f);
  EXPECT_EQ(d.T3, 5.0f);
  // Both ext stores must take the same offsets. P1 and P2 come from 32 and 36, V1 and V2 from 40
  // and 44, M1 and M2 from 48 and 52, WorkTime from 56 and Ep from 60.
  for (const ModifExtRecord* e : {&m->HourExtRecords[0], &m->DayExtRecords[0]}) {
    EXPECT_EQ(e->P1, 7.0f);
    EXPECT_EQ(e->P2, 8.0f);
    EXPECT_EQ(e->Pipe1, 10.0f);  // V1
    EXPECT_EQ(e->Pipe2, 12.0f);  // V2
    EXPECT_EQ(e->Channel1, 40.0f);  // M1
    EXPECT_EQ(e->Channel2, 50.0f);  // M2
    EXPECT_EQ(e->WorkTime, 1234.5f);
    EXPECT_EQ(e->Ep, -5.0f);
  }
}

// The block walk of both classes, hourly and daily.
struct WalkCase {
  const char* name;
  std::function<std::unique_ptr<QX61Normal>()> make;
  bool daily;
  std::function<Bytes(std::uint8_t)> record;  // by day or hour (BCD)
  // This is how many records the test puts into one block for that class.
  std::size_t perBlock;
};

const WalkCase kWalks[] = {
    {"normal hourly", [] { return std::make_unique<RW58Normal>(); }, false, NormalHour, 4},
    {"normal daily", [] { return std::make_unique<RW58Normal>(); }, true, NormalDay, 4},
    {"modified hourly", [] { return std::make_unique<RW58Modif>(); }, false, ModifHour, 2},
    {"modified daily", [] { return std::make_unique<RW58Modif>(); }, true, ModifDay, 2},
};

// Calls the hourly or daily decoder of the case with the same arguments, so the walk test body
// stays the same for all four cases.
void Decode(QX61Normal& m, const WalkCase& c, const Bytes& block, bool& done, TDateTime end,
            TDateTime start, bool filter) {
  if (c.daily)
    m.DecodeDailyBlock(block, done, end, start, filter);
  else
    m.DecodeHourBlock(block, done, end, start, filter);
}

// Both counts are widened to int64, so they compare with the expected values in one way.
std::int64_t Count(const QX61Normal& m, const WalkCase& c) {
  return c.daily ? std::int64_t{m.DayCount} : std::int64_t{m.HourCount};
}

// n is a day of March 2024 for daily cases, or an hour of 5 March for hourly ones. This matches
// record(bcd), because BCD 0x01 to 0x04 read as 1 to 4.
TDateTime Moment(const WalkCase& c, int n) {
  return c.daily ? Stamp(2024, 3, n) : Stamp(2024, 3, 5, n);
}

TEST(RW58Decode, BlockWalk) {
  for (const WalkCase& c : kWalks) {
    SCOPED_TRACE(c.name);
    const std::uint8_t bcd[] = {0x01, 0x02, 0x03, 0x04};
    std::vector<Bytes> full;
    for (std::size_t i = 0; i < c.perBlock; ++i) full.push_back(c.record(bcd[i]));

    // An empty first record ends the archive.
    auto empty = c.make();
    bool done = false;
    // A block with no records counts as an empty first record.
    Decode(*empty, c, Block({}), done, 0, 0, false);
    EXPECT_TRUE(done);
    EXPECT_EQ(Count(*empty, c), 0);

    // A full block inside the period: all kept, more may follow.
    auto inside = c.make();
    // done starts true so that the expectation below proves Decode clears it.
    done = true;
    // The period runs from moment 1 to moment 20 and so covers records 1 to 4.
    Decode(*inside, c, Block(full), done, Moment(c, 20), Moment(c, 1), true);
    EXPECT_FALSE(done);
    EXPECT_EQ(Count(*inside, c), std::int64_t(c.perBlock));

    // A record before the start is skipped and the walk goes on; one at the
    // period's end is kept and ends the walk.
    auto ending = c.make();
    // Start and end are both moment 2. Record 1 is skipped, record 2 is kept and ends the walk, so
    // records 3 and 4 are never reached.
    Decode(*ending, c, Block(full), done, Moment(c, 2), Moment(c, 2), true);
    EXPECT_TRUE(done);
    ASSERT_EQ(Count(*ending, c), 1);
    EXPECT_EQ(c.daily ? ending->DayRecords[0].DateTime : ending->HourRecords[0].DateTime,
              Moment(c, 2));
  }
}

TEST(RW58Decode, UndatedRecordsAreKeptWithTheSentinelOnlyByTheNormalFirmwareUnfiltered) {
  // Hour byte 0xFF makes the time unreadable. Only the normal firmware without the filter keeps
  // such a record, stamped with its date plus NullTime. The modified firmware drops it even
  // unfiltered.
  const Bytes normalNoHour = HourRecordBytes(Date(0x05, 0x03, 0x24), Time(0xFF, 0x00, 0x00),
                                             {kF1, kF2, kF3, kF4, kF5, kF6});
  const Bytes modifNoHour = ModifRecord(Date(0x05, 0x03, 0x24), Time(0xFF, 0x00, 0x00));
  struct Case {
    const char* name;
    std::unique_ptr<QX61Normal> meter;
    Bytes record;
    bool filter;
    std::int64_t kept;
  };
  Case cases[] = {
      {"normal, no filter", std::make_unique<RW58Normal>(), normalNoHour, false, 1},
      {"normal, filter", std::make_unique<RW58Normal>(), normalNoHour, true, 0},
      {"modified, no filter", std::make_unique<RW58Modif>(), modifNoHour, false, 0},
      {"modified, filter", std::make_unique<RW58Modif>(), modifNoHour, true, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool done = false;
    c.meter->DecodeHourBlock(Block({c.record}), done, Stamp(2030, 1, 1), Stamp(2000, 1, 1),
                             c.filter);
    ASSERT_EQ(c.meter->HourCount, c.kept);
    if (c.kept) {
      EXPECT_EQ(c.meter->HourRecords[0].DateTime, Stamp(2024, 3, 5) + NullTime);
    }
  }
}

TEST(RW58Decode, UndatedDailyRecordsAreLoggedAsDeviceDatesByBothFirmwares) {
  // 31 February 2024 is no real date. Both firmwares log the same line once, but only the normal
  // one keeps the record.
  const Bytes normalBad = DayRecordBytes(Date(0x31, 0x02, 0x24), {kF1, kF1, kF1, kF1, kF1, kF1, kF1});
  const Bytes modifBad = ModifRecord(Date(0x31, 0x02, 0x24), Group{0, 0, 0, 0});
  struct Case {
    const char* name;
    std::unique_ptr<QX61Normal> meter;
    Bytes record;
    std::int64_t kept;
  };
  Case cases[] = {
      {"normal", std::make_unique<RW58Normal>(), normalBad, 1},
      {"modified", std::make_unique<RW58Modif>(), modifBad, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList log;
    c.meter->OnLogLine = [&](const QString& line) { log << line; };
    bool done = false;
    c.meter->DecodeDailyBlock(Block({c.record}), done, 0, 0, false);
    EXPECT_EQ(c.meter->DayCount, c.kept);
    EXPECT_EQ(log, QStringList(QStringLiteral("Из прибора считана дата неверного формата.")));
  }
}

TEST(RW58Decode, AFullStoreEndsTheReadWithALogLine) {
  for (const WalkCase& c : kWalks) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    int lines = 0;
    m->OnLogLine = [&](const QString&) { ++lines; };
    RecordCount& count = c.daily ? m->DayCount : m->HourCount;
    // This leaves one free slot. The first record fills the store, and the walk then ends with a
    // single log line instead of storing the second record.
    count = std::int64_t{count.Capacity()} - 1;
    bool done = false;
    Decode(*m, c, Block({c.record(0x01), c.record(0x02)}), done, 0, 0, false);
    EXPECT_TRUE(done);
    EXPECT_TRUE(count.IsFull());
    EXPECT_EQ(lines, 1);
  }
}

// The raw current-values block: every value distinct, the clock at 40/44.
RawCurrentBlock RawCurrentOf() {
  // Floats sit at 0 to 36 and 48 to 60, with the time at 40 and the date at 44. Each float has a
  // distinct value, so every field of Current can be traced to its offset.
  Bytes b = RecordOf(64, {At(0, kF1), At(4, kF2), At(8, kF3), At(12, kF4), At(16, kF5),
                          At(20, kF6), At(24, kF7), At(28, kF8), At(32, kF10), At(36, kF12),
                          At(40, Time(0x13, 0x45, 0x30)), At(44, Date(0x05, 0x03, 0x24)),
                          At(48, kF1234_5), At(52, kF40), At(56, kF50), At(60, kF70_5)});
  RawCurrentBlock raw;
  std::copy(b.begin(), b.end(), raw.Bytes.begin());
  return raw;
}

TEST(RW58Decode, CurrentValuesOfBothFirmwares) {
  struct Case {
    const char* name;
    std::unique_ptr<QX61base> meter;
    float t3, p1, p2;
  };
  Case cases[] = {
      {"normal", std::make_unique<RW58Normal>(), 0.0f, 5.0f, 6.0f},
      {"modified", std::make_unique<RW58Modif>(), 5.0f, 50.0f, 70.5f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    QX61base& m = *c.meter;
    // The earlier reading proves that DecodeCurrent resets DT, P, E and M3 to 0 rather than
    // leaving them as they were.
    m.Current.DT = m.Current.P = m.Current.E = m.Current.M3 = 99.0f;  // an earlier reading
    m.RawCurrent = RawCurrentOf();
    m.DecodeCurrent();
    TDateTime time = 0;
    ASSERT_TRUE(platform::TryEncodeTime(13, 45, 30, 0, time));
    EXPECT_EQ(m.Current.Clock, Stamp(2024, 3, 5) + time);
    // Both firmwares read Q1 and Q2 from offsets 0 and 4, T1 and T2 from 8 and 12, V1 and V2 from
    // 32 and 36, and WorkTime from 48.
    EXPECT_EQ(m.Current.Q1, 1.0f);
    EXPECT_EQ(m.Current.Q2, 2.0f);
    EXPECT_EQ(m.Current.T1, 3.0f);
    EXPECT_EQ(m.Current.T2, 4.0f);
    EXPECT_EQ(m.Current.V1, 10.0f);
    EXPECT_EQ(m.Current.V2, 12.0f);
    EXPECT_EQ(m.Current.WorkTime, 1234.5f);
    // For the normal firmware T3 is 0, with p1 from offset 16 and p2 from offset 20. For the
    // modified firmware T3 is from offset 16, with p1 from 56 and p2 from 60.
    EXPECT_EQ(m.Current.T3, c.t3);
    EXPECT_EQ(m.Current.P1, c.p1);
    EXPECT_EQ(m.Current.P2, c.p2);
    EXPECT_EQ(m.Current.DT, 0.0f);
    EXPECT_EQ(m.Current.P, 0.0f);
    EXPECT_EQ(m.Current.E, 0.0f);
    EXPECT_EQ(m.Current.M3, 0.0f);
    // The operating hours are printed with five decimals.
    EXPECT_EQ(m.GetOperatingHoursText(), QStringLiteral("1234.50000"));
  }
}

TEST(RW58Texts, ErrorCodesWithTimeAreListedUpTo28) {
  struct Case {
    std::vector<int> codes;
    const char* text;
  };
  // Codes with recorded time are listed in ascending order and comma-separated. Input {28, 1}
  // gives "1,28", code 30 is left out, and no codes give an empty text.
  const Case cases[] = {{{3, 12, 30}, "3,12"}, {{}, ""}, {{28, 1}, "1,28"}};
  for (const Case& c : cases) {
    const std::function<std::unique_ptr<QX61Normal>()> makers[] = {
        [] { return std::make_unique<RW58Normal>(); },
        [] { return std::make_unique<RW58Modif>(); }};
    for (const auto& make : makers) {
      auto m = make();
      for (int code : c.codes) m->ErrorTotals[code].Seconds = 60.0f;
      // Code 0's time is not listed; the call returns it through the seconds argument.
      m->ErrorTotals[0].Seconds = 90.0f;
      QString text = QStringLiteral("earlier");
      float seconds = 0.0f;
      m->GetErrorCategoriesText(text, seconds);
      EXPECT_EQ(text, QLatin1String(c.text));
      EXPECT_EQ(seconds, 90.0f);
    }
  }
}

TEST(RW58Texts, NormalCaptionsAreTheSameInBothForms) {
  auto m = std::make_unique<RW58Normal>();
  // Both caption forms must give the same texts. Each two-line caption breaks with "\r\n".
  for (std::uint32_t form : {0u, 1u}) {
    m->CaptionForm = form;
    EXPECT_EQ(m->GetMCaption(), QStringLiteral("Расход жидкости,\r\nQ, м3/ч"));
    EXPECT_EQ(m->GetM1Caption(), QStringLiteral("1-й трубопр.\r\nQ1"));
    EXPECT_EQ(m->GetM2Caption(), QStringLiteral("2-й трубопр.\r\nQ2"));
    EXPECT_EQ(m->GetM1ItogiText(), QStringLiteral("  Объем жидкости в 1-м трубопроводе, м3"));
    EXPECT_EQ(m->GetM2ItogiText(), QStringLiteral("  Объем жидкости во 2-м трубопроводе, м3"));
  }
}

}  // namespace
