// The fixture meters write archives a meter following its rules could
// write: what the event log says and what the counters ran agree.

#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/EventRecord.h"
#include "tests/golden/GoldenMeters.h"
#include "tests/golden/SeededArchives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace golden;

namespace {

const MeterSpec& Spec(const char* name) { return MeterNamed(QString::fromLatin1(name)); }

int EventCode(const EventRecord& e) { return int((e.Code & 0x70) >> 4) * 10 + int(e.Code & 0x0F); }

// Flow above Qmax from the first day's 01:10 to the third day's 15:37; on
// the second day the mains code ends it, as the statements read the log:
// the work mode left from 02:38 to 18:03, or the mains' return at 18:03
// whose start the log lost (the hour's start on). The meter logs no end of
// the flow error then; still there when the mains comes back, it is logged
// again at 18:03 and ended at 15:37. Its operating-time counter stands
// while the log has the flow error, and runs again after its end.
TEST(FixtureArchive, TheMainsEndsTheErrorsOpenThen) {
  const std::vector<EventSpec> mains[] = {
      {{{1, 2, 38}, 2, false}, {{1, 18, 3}, 2, true}},
      {{{1, 18, 3}, 1, true}},
  };
  for (const std::vector<EventSpec>& events : mains) {
    Scenario s;
    s.name = QStringLiteral("mains-ends-errors");
    s.year = 2021, s.month = 10, s.dayOfMonth = 5, s.days = 3;
    s.events = {{{0, 1, 10}, 11, false}, {{2, 15, 37}, 11, true}};
    s.events.insert(s.events.end(), events.begin(), events.end());
    FixtureMeter f = MakeFixtureMeter(Spec("QX61Modif"), s);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    auto& m = dynamic_cast<QX61Modif&>(*f.meter);
    const TDateTime day = f.run.from + 1.0;
    const TDateTime back = day + (18.0 + 3.0 / 60.0) / 24.0;
    std::vector<TDateTime> starts11, ends11;
    for (std::uint32_t k = 0; k < m.EventCount.Value(); ++k) {
      if (EventCode(m.EventLog[k]) != 11) continue;
      ((m.EventLog[k].Code & EventRecord::kEndMark) ? ends11 : starts11).push_back(m.EventLog[k].DateTime);
    }
    ASSERT_EQ(starts11.size(), 2u);
    EXPECT_NEAR(starts11[1], back, 1e-6);
    ASSERT_EQ(ends11.size(), 1u);
    EXPECT_GT(ends11[0], back);
    // The second day's hour 19-20 the flow error stands the counter; the
    // third day's hour 16-17, after its end, runs it.
    int index = 0;
    const HourRecord* at19 = m.FindHourRecord(index, day + 19.0 / 24.0);
    const HourRecord* at20 = m.FindHourRecord(index, day + 20.0 / 24.0);
    const HourRecord* at16 = m.FindHourRecord(index, day + 1.0 + 16.0 / 24.0);
    const HourRecord* at17 = m.FindHourRecord(index, day + 1.0 + 17.0 / 24.0);
    ASSERT_TRUE(at19 && at20 && at16 && at17);
    EXPECT_NEAR(m.ExtOf(at20)->WorkTime - m.ExtOf(at19)->WorkTime, 0.0f, 1.0f);
    EXPECT_NEAR(m.ExtOf(at17)->WorkTime - m.ExtOf(at16)->WorkTime, 3600.0f, 1.0f);
  }
}

// The clock set back an hour on the second day: the meter's day by its
// clock runs 25 hours, and its own record of the day holds them, as the
// hourly records it stamped with that day add up.
TEST(FixtureArchive, ADayOwnRecordHoldsTheHoursTheMeterStampedWithIt) {
  Scenario s;
  s.name = QStringLiteral("clock-step");
  s.year = 2021, s.month = 3, s.dayOfMonth = 8, s.days = 3;
  s.clockStepBack = When{1, 10};
  FixtureMeter f = MakeFixtureMeter(Spec("QX61Modif06"), s);
  ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  auto& m = dynamic_cast<QX61Modif06&>(*f.meter);
  for (int offset : {1, 2}) {
    const TDateTime day = f.run.from + offset;
    double hours = 0.0;
    int records = 0;
    for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k)
      if (std::floor(m.HourRecords[k].DateTime) == day) {
        hours += m.HourExtRecords[k].Channel1;
        ++records;
      }
    int index = 0;
    const DayRecord* record = m.FindDailyRecord(index, day);
    ASSERT_TRUE(record);
    EXPECT_EQ(records, offset == 1 ? 25 : 24);
    EXPECT_NEAR(m.ExtOf(record)->Channel1, hours, 0.01) << offset;
  }
}

// A meter without mains writes nothing: the hour it was switched off in
// loses its time from the day's own record (10:30-12:30: the hours ending
// 11:00 and 12:00). An hourly record lost otherwise (05:00) loses none.
TEST(FixtureArchive, ADayOwnTimeLosesOnlyTheHoursWithoutMains) {
  Scenario s;
  s.name = QStringLiteral("records-while-off");
  s.year = 2021, s.month = 8, s.dayOfMonth = 10, s.days = 2;
  s.noRecordsWhileOff = true;
  s.missingHours = {{0, 5}};
  s.events = {{{0, 10, 30}, 1, false}, {{0, 12, 30}, 1, true}};
  FixtureMeter f = MakeFixtureMeter(Spec("QX61Modif06"), s);
  ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  auto& m = dynamic_cast<QX61Modif06&>(*f.meter);
  int index = 0;
  const DayRecord* record = m.FindDailyRecord(index, f.run.from);
  ASSERT_TRUE(record);
  // 24 h less the 2 h without mains, less the 10:00-10:30 the hour ending
  // 11:00 worked.
  EXPECT_NEAR(m.ExtOf(record)->WorkTime, 21.5f, 1e-4);
}

// dT below dTmin whose start the log lost, out of the work mode from 07:00
// to 17:14 of the second day: the meter keeps no flow-error timer then, so
// no end of it falls within those hours (11:49); one after 17:14 within
// that hour (17:40) was logged again at 17:14, where the mains came back,
// not read from 17:00 into the hours the meter counted nothing.
TEST(FixtureArchive, AFlowErrorsEndWhoseStartTheLogLostFallsOutsideTheStops) {
  Scenario s;
  s.name = QStringLiteral("lost-starts");
  s.year = 2021, s.month = 2, s.dayOfMonth = 15, s.days = 3;
  s.events = {{{1, 7, 0}, 2, false}, {{1, 17, 14}, 2, true}, {{1, 11, 49}, 16, true}, {{1, 17, 40}, 16, true}};
  FixtureMeter f = MakeFixtureMeter(Spec("QX61Modif"), s);
  ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  auto& m = dynamic_cast<QX61Modif&>(*f.meter);
  const TDateTime day = f.run.from + 1.0;
  std::vector<std::pair<TDateTime, bool>> dt;  // (stamp, end)
  for (std::uint32_t k = 0; k < m.EventCount.Value(); ++k)
    if (EventCode(m.EventLog[k]) == 16)
      dt.emplace_back(m.EventLog[k].DateTime, (m.EventLog[k].Code & EventRecord::kEndMark) != 0);
  ASSERT_EQ(dt.size(), 2u);
  EXPECT_NEAR(dt[0].first, day + (17.0 + 14.0 / 60.0) / 24.0, 1e-6);
  EXPECT_FALSE(dt[0].second);
  EXPECT_NEAR(dt[1].first, day + (17.0 + 40.0 / 60.0) / 24.0, 1e-6);
  EXPECT_TRUE(dt[1].second);
}

}  // namespace

// A roll-over the seeded scenario places in an hour the counters stand in
// (the mains off for good, a flow error they stop for) passes the limit in
// the next hour each counter runs, or nowhere: no reading lands on the
// limit, neither standing at it nor dropped to 0.000 from it, and a reading
// that falls shows what the counter ran past the limit.
TEST(FixtureArchive, ACounterStandingInTheRolloverHourDoesNotLandOnItsLimit) {
  struct Case {
    std::uint64_t seed;
    const char* shape;
  };
  const Case cases[] = {
      {77181, "the mains off for good before the roll-over hour: no roll-over"},
      {46705, "the masses stand all day, the roll-over hour in it, and run the next"},
      {27325, "some counters run in the roll-over hour, the others never again"},
  };
  constexpr float kWorkSecondsLimit = float(99999.99 * 3600.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed-" << c.seed << ": " << c.shape);
    const MeterSpec& spec = Spec("QX61Modif");
    Scenario s = SeededScenario(c.seed, spec);
    ASSERT_TRUE(s.rolloverAt.has_value());
    // Nothing else takes a reading down: records gone wrong and a lone
    // restart the seed may have besides are left out.
    s.blankHours.clear();
    s.blankDays.clear();
    s.doubledHours.clear();
    s.doubledDays.clear();
    s.dippedHours.clear();
    s.resetsAlone.clear();
    s.negativeHeat.clear();
    ASSERT_TRUE(!s.resetAt && s.moreResets.empty() && s.negativeFlow1.empty() && s.negativeFlow2.empty());
    FixtureMeter f = MakeFixtureMeter(spec, s);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    auto& m = dynamic_cast<QX61Modif&>(*f.meter);
    const auto check = [&](const char* store, const ModifExtRecord* records, std::uint32_t count) {
      const auto fields = [](const ModifExtRecord& e) {
        return std::vector<float>{e.Pipe1, e.Pipe2, e.Channel1, e.Channel2, e.WorkTime};
      };
      const ModifExtRecord* before = nullptr;
      for (std::uint32_t k = 0; k < count; ++k) {
        const ModifExtRecord& e = records[k];
        if (std::isnan(e.WorkTime)) continue;
        const std::vector<float> now = fields(e);
        for (std::size_t i = 0; i < now.size(); ++i) {
          const float limit = i == 4 ? kWorkSecondsLimit : m.VolumeLimit;
          EXPECT_LT(now[i], limit) << store << " record " << k << ", reading " << i;
          if (before && now[i] < fields(*before)[i]) {
            EXPECT_GT(now[i], 0.0f) << store << " record " << k << ", reading " << i << " fell from "
                                    << fields(*before)[i] << " to 0";
          }
        }
        before = &e;
      }
    };
    check("hourly", m.HourExtRecords.data(), m.HourCount.Value());
    check("daily", m.DayExtRecords.data(), m.DayCount.Value());
  }
}
