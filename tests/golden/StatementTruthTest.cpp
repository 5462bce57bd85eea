// The rule "truth" on a small archive whose truth is known: an 'M'-line
// meter's day of 47.721 t (M1), 45.335 t (M2) and 1.035 Gcal, its hours
// alike, with the figures the statements print for it set by hand; and the
// truth the fixture hands the check, against the archive it wrote.

#include "tests/golden/GoldenMeters.h"
#include "tests/golden/InvariantTables.h"
#include "tests/golden/StatementInvariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace golden;

namespace {

constexpr TDateTime kDay = 45301.0;  // 10.01.2024
constexpr double kM1 = 47.721, kM2 = 45.335, kHeat = 1.035;

struct Archive {
  bool recordBefore = true;  // the daily record of 09.01.2024
  bool record = true;        // ... of 10.01.2024
  std::vector<int> missingHours = {};  // hours of 10.01.2024 (1..24) without their record
  int dippedHour = 0;        // the hour of 10.01.2024 whose record's masses read 5 kg below the hour before's
  int restartHour = 0;       // the hour of 10.01.2024 every counter started again in
  int pipe1RestartHour = 0;  // ... the first pipe's integrator alone started again in
  // The hour of 10.01.2024 the mains went off a minute into, for the rest
  // of the day: no record written from then, nothing counted after it.
  int offFrom = 0;
  int reversedHour = 0;  // the hour of 10.01.2024 whose first pipe's flow went back 1 t
};

std::shared_ptr<const ArchiveTruth> TruthOf(const Archive& a) {
  auto truth = std::make_shared<ArchiveTruth>();
  for (int day = 0; day < 2; ++day)
    for (int i = 1; i <= 24; ++i) {
      TrueHour h;
      h.end = kDay - 1 + day + i / 24.0;
      h.amounts.m1 = kM1 / 24;
      h.amounts.m2 = kM2 / 24;
      h.amounts.heat = kHeat / 24;
      h.amounts.work = 1.0;
      h.t1 = 70.0;
      h.t2 = 45.0;
      h.record = day == 0 || std::find(a.missingHours.begin(), a.missingHours.end(), i) == a.missingHours.end();
      h.restart = day == 1 && i == a.restartHour;
      if (day == 1 && i == a.dippedHour) {
        h.record = false;
        h.dipped = true;
        h.belowMeter.m1 = h.amounts.m1 + 0.005;
        h.belowMeter.m2 = h.amounts.m2 + 0.005;
      }
      if (day == 1 && i == a.reversedHour) h.amounts.m1 = -1.0;
      h.quiet = true;
      if (day == 1 && a.offFrom > 0 && i >= a.offFrom) {
        const double share = i == a.offFrom ? 1.0 / 60.0 : 0.0;
        h.amounts.m1 *= share;
        h.amounts.m2 *= share;
        h.amounts.heat *= share;
        h.amounts.work = share;
        h.record = false;
        h.quiet = false;
      }
      truth->hours.push_back(h);
    }
  for (int day = 0; day < 2; ++day) {
    TrueDay d;
    d.date = kDay - 1 + day;
    d.quiet = true;
    for (int i = 1; i <= 24; ++i) {
      const TrueHour& h = truth->hours[std::size_t(day * 24 + i - 1)];
      d.amounts += h.amounts;
      if (day == 0 || i >= a.restartHour) d.sinceRestart += h.amounts;
      d.quiet = d.quiet && h.quiet;
    }
    d.t1 = 70.0;
    d.t2 = 45.0;
    d.record = day == 0 ? a.recordBefore : a.record;
    d.recordBefore = day == 1 && a.recordBefore;
    d.restart = day == 1 && a.restartHour > 0;
    d.sinceOwnRestart = d.sinceRestart;
    if (day == 1 && a.pipe1RestartHour > 0) {
      d.restartedAlone = {Quantity::M1, Quantity::V1};
      d.sinceOwnRestart.m1 = kM1 * (25 - a.pipe1RestartHour) / 24.0;
    }
    truth->days.push_back(d);
  }
  return truth;
}

MeterFacts FactsOf(const Archive& a) {
  MeterFacts f;
  f.className = QStringLiteral("QX61ModifM02");
  f.hourlyFields = {QStringLiteral("QLab"), QStringLiteral("M1Lab"), QStringLiteral("M2Lab")};
  f.dailyFields = {QStringLiteral("QLab"), QStringLiteral("M1Lab"), QStringLiteral("M2Lab"), QStringLiteral("V1Lab"),
                   QStringLiteral("ItM1Lab")};
  f.truth = TruthOf(a);
  return f;
}

// The day row (and its protocol record) with these figures, the hours
// each printing a 24th of the day but `hour`, which prints `hourM1`.
StatementSet Printed(const char* q, const char* m1, const char* m2, int hour = 0, const char* hourM1 = "",
                     const char* footerM1 = "") {
  StatementSet s;
  s.daily.footer = {{QStringLiteral("ItM1Lab"), QString::fromUtf8(footerM1)}};
  s.daily.rows = {{QStringLiteral("10.01.2024"),
                   {{QStringLiteral("QLab"), QString::fromUtf8(q)},
                    {QStringLiteral("M1Lab"), QString::fromUtf8(m1)},
                    {QStringLiteral("M2Lab"), QString::fromUtf8(m2)}},
                   {}}};
  s.zelt.records = {{QStringLiteral("1"),
                     {{QStringLiteral("Time"), QStringLiteral("10.01.2024")},
                      {QStringLiteral("Q"), QString::fromUtf8(q)},
                      {QStringLiteral("G1"), QString::fromUtf8(m1)},
                      {QStringLiteral("G2"), QString::fromUtf8(m2)}},
                     {}}};
  HourlyDump h;
  h.day = kDay;
  for (int i = 1; i <= 24; ++i)
    h.hours.push_back({QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                       {{QStringLiteral("QLab"), QStringLiteral("0.043")},
                        {QStringLiteral("M1Lab"), i == hour ? QString::fromUtf8(hourM1) : QStringLiteral("1.99")},
                        {QStringLiteral("M2Lab"), QStringLiteral("1.89")}},
                       {}});
  s.hourly.push_back(h);
  return s;
}

// ... and the day row's V1 (the volume of its M1).
StatementSet PrintedV1(const char* q, const char* m1, const char* m2, const char* v1) {
  StatementSet s = Printed(q, m1, m2);
  s.daily.rows.front().fields.push_back({QStringLiteral("V1Lab"), QString::fromUtf8(v1)});
  return s;
}

// ... and hour `hour`'s heat printed `hourQ`.
StatementSet PrintedHourQ(const char* m1, int hour, const char* hourQ) {
  StatementSet s = Printed("1.035", m1, "45.34", hour, "0");
  for (DumpRow& row : s.hourly.front().hours)
    if (row.label.toInt() == hour)
      for (auto& field : row.fields)
        if (field.first == QStringLiteral("QLab")) field.second = QString::fromUtf8(hourQ);
  return s;
}

struct Case {
  const char* name;
  Archive archive;
  StatementSet printed;
  // The breaks expected, as "<place> <field>", and the excuses they carry.
  std::multiset<std::string> breaks;
  unsigned excuses = 0;
};

std::string Named(const Break& b) { return (PlaceName(b.place) + u' ' + b.field).toStdString(); }

TEST(StatementTruth, HoldsEveryAmountToWhatTheMeterCounted) {
  const Case cases[] = {
      {"the truth, in the day row, its record, its hours and the footer",
       {},
       Printed("1.035", "47.72", "45.34", 0, "", "47.7"),
       {}},
      {"a footer of the whole counter", {}, Printed("1.035", "47.72", "45.34", 0, "", "4359.7"), {"footer ItM1Lab"}},
      {"not determined where neither the daily records nor all hours give the day",
       {.recordBefore = false, .missingHours = {7}},
       Printed("0", "0", "0", 7, "0"),
       {}},
      // A blank hour read as a reading: the next hour takes the whole counter.
      {"an hour of the whole counter, and a day of it",
       {},
       Printed("1.035", "4359.71", "45.34", 8, "4315.42"),
       {"day M1Lab", "record G1", "hour M1Lab"}},
      // An hour a few kilograms down empties the row though both daily
      // records give 48.294 t.
      {"\"0\" where both daily records hold the day",
       {.missingHours = {7}},
       Printed("1.035", "0", "0", 7, "0"),
       {"day M1Lab", "day M2Lab", "record G1", "record G2"}},
      {"\"0\" where every hour holds the day, without its daily record",
       {.record = false},
       Printed("0", "0", "0"),
       {"day QLab", "day M1Lab", "day M2Lab", "record Q", "record G1", "record G2"}},
      {"a measured zero where the records do not hold the day",
       {.recordBefore = false, .missingHours = {7}},
       Printed("0.000", "0.00", "0.00"),
       {"day QLab", "day M1Lab", "day M2Lab", "record Q", "record G1", "record G2"}},
      {"a number the records do not hold",
       {.recordBefore = false, .missingHours = {7}},
       Printed("0.990", "45.73", "43.45"),
       {"day QLab", "day M1Lab", "day M2Lab", "record Q", "record G1", "record G2"}},
      // An hour after one without its record, from the latest earlier
      // record: the two hours' 3.98 t is that rule's figure, 5.00 none.
      {"the hour after a gap takes the two hours",
       {.missingHours = {7}},
       Printed("1.035", "47.72", "45.34", 8, "3.98"),
       {"hour M1Lab"},
       kHourSinceLatestRecord},
      {"the hour after a gap off its two hours",
       {.missingHours = {7}},
       Printed("1.035", "47.72", "45.34", 8, "5.00"),
       {"hour M1Lab"}},
      // A record 5 kg below the hour before's holds neither its hour nor
      // the next: the next from it is the two hours and the dip (3.982 t).
      {"the hour of a dipped record not determined",
       {.dippedHour = 7},
       Printed("1.035", "47.72", "45.34", 7, "0"),
       {}},
      {"the hour after a dipped record takes the two hours and the dip",
       {.dippedHour = 7},
       Printed("1.035", "47.72", "45.34", 8, "3.982"),
       {"hour M1Lab"},
       kHourAfterRecordBelow},
      {"the hour after a dipped record off the two hours and the dip",
       {.dippedHour = 7},
       Printed("1.035", "47.72", "45.34", 8, "4.100"),
       {"hour M1Lab"}},
      // A restart at 18:00 and a missing hour: the readings since then,
      // seven hours of the day, are the rule's figure.
      {"a restart day short of its hours takes the readings since the restart",
       {.missingHours = {3}, .restartHour = 18},
       Printed("0.302", "13.92", "13.22"),
       {"day QLab", "day M1Lab", "day M2Lab", "record Q", "record G1", "record G2"},
       kResetDayShortOfItsHours},
      // ... and the volume of that mass at the day's 70 °C (13.92 t is
      // 14.23 m³); the whole day's 48.81 m³ less an hour is no rule's.
      {"a restart day short of its hours takes the volume since the restart",
       {.missingHours = {3}, .restartHour = 18},
       PrintedV1("0.302", "13.92", "13.22", "14.23"),
       {"day QLab", "day M1Lab", "day M2Lab", "day V1Lab", "record Q", "record G1", "record G2"},
       kResetDayShortOfItsHours},
      {"a restart day short of its hours, another volume",
       {.missingHours = {3}, .restartHour = 18},
       PrintedV1("0", "0", "0", "46.78"),
       {"day V1Lab"}},
      // The first pipe's integrator alone started again at 18:00: its
      // reading since then (13.92 t) is the rule's figure, as after every
      // counter's restart; the others ran on, their day's amounts.
      {"one integrator restarted alone takes its reading since then",
       {.pipe1RestartHour = 18},
       Printed("1.035", "13.92", "45.34"),
       {"day M1Lab", "record G1"},
       kDayTakesReadingAfterReset},
      {"one integrator restarted alone, another number for it",
       {.pipe1RestartHour = 18},
       Printed("1.035", "4359.71", "45.34"),
       {"day M1Lab", "record G1"}},
      {"beside one integrator restarted alone, another's since then",
       {.pipe1RestartHour = 18},
       Printed("1.035", "47.72", "13.22"),
       {"day M2Lab", "record G2"}},
      // The mains off from 05:01, the counters started again at 12:00
      // while off: the five hours' records (9.94 t) and the readings since
      // the restart (0) are what the records hold; only the minute before
      // the stop (the 9.98 t of the truth) is in none.
      {"a restart while off takes the hours its records hold",
       {.restartHour = 13, .offFrom = 6},
       Printed("0.216", "9.94", "9.44"),
       {}},
      {"a restart while off short of an hour its record holds",
       {.restartHour = 13, .offFrom = 6},
       Printed("0.173", "7.95", "7.56"),
       {"day QLab", "day M1Lab", "day M2Lab", "record Q", "record G1", "record G2"}},
      // An hour without its record while the meter ran (and the one after
      // it, a difference from it): the records do not hold the day.
      {"a restart day without an hour that counted, from the hours its records hold",
       {.missingHours = {3}, .restartHour = 18},
       Printed("0.949", "43.74", "41.56"),
       {"day QLab", "day M1Lab", "day M2Lab", "record Q", "record G1", "record G2"}},
      // The meter's heat counts on the supply flow: beside a flow it
      // recorded going back, the hour's heat is in no record.
      {"an hour's heat beside a supply flow gone back not determined",
       {.reversedHour = 7},
       PrintedHourQ("44.73", 7, "0"),
       {}},
      {"an hour's heat beside a supply flow gone back, another number",
       {.reversedHour = 7},
       PrintedHourQ("44.73", 7, "0.080"),
       {"hour QLab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Break> found;
    FindTruthBreaks(c.printed, FactsOf(c.archive), found);
    std::multiset<std::string> names;
    for (const Break& b : found) {
      names.insert(Named(b));
      EXPECT_EQ(b.rule, QStringLiteral("truth"));
      EXPECT_EQ(b.excuses & c.excuses, c.excuses) << b.Text().toStdString();
      if (c.excuses == 0) {
        EXPECT_EQ(b.excuses, 0u) << b.Text().toStdString();
      }
    }
    EXPECT_EQ(names, c.breaks);
  }
}

// The rule's exceptions name what they excuse: the hour after a gap and the
// restart day short of its hours pass as the rule's figure only.
TEST(StatementTruth, ExceptionsTakeOnlyTheirRulesFigure) {
  const QString golden = QStringLiteral("QX61ModifM02-seed-1");
  Break hour{QStringLiteral("truth"), QStringLiteral("hourly 10.01.2024"), Place::Hour, QStringLiteral("08"),
             QStringLiteral("M1Lab"), QStringLiteral("3.98"), QStringLiteral("1.99")};
  EXPECT_FALSE(ListingOf(QStringLiteral("QX61ModifM02"), golden, hour).Listed());
  hour.excuses = kHourSinceLatestRecord;
  EXPECT_GE(ListingOf(QStringLiteral("QX61ModifM02"), golden, hour).exception, 0);
  Break day{QStringLiteral("truth"), QStringLiteral("daily"), Place::Day, QStringLiteral("10.01.2024"),
            QStringLiteral("M1Lab"), QStringLiteral("13.92"), QStringLiteral("47.721")};
  day.excuses = kDayTakesReadingAfterReset;  // with all its hours the 'M' line's row is the whole day's
  EXPECT_FALSE(ListingOf(QStringLiteral("QX61ModifM02"), golden, day).Listed());
  day.excuses |= kResetDayShortOfItsHours;
  EXPECT_GE(ListingOf(QStringLiteral("QX61ModifM02"), golden, day).exception, 0);
  // A record's own amounts read doubled: excused in no class, the hourly
  // statement tells such a record by its day's readings.
  Break own{QStringLiteral("truth"), QStringLiteral("hourly 10.01.2024"), Place::Hour, QStringLiteral("11"),
            QStringLiteral("QLab"), QStringLiteral("0.138"), QStringLiteral("0.069")};
  own.excuses = kHourRecordsOwnAmounts;
  EXPECT_FALSE(ListingOf(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-seed-1"), own).Listed());
  EXPECT_FALSE(ListingOf(QStringLiteral("QX61ModifM02"), golden, own).Listed());
  // The hour after a record read low: where hours are differences of
  // readings, the modified firmware's too; never where they are records'
  // own amounts.
  Break afterBelow{QStringLiteral("truth"), QStringLiteral("hourly 10.01.2024"), Place::Hour, QStringLiteral("08"),
                   QStringLiteral("M1Lab"), QStringLiteral("3.982"), QStringLiteral("1.99")};
  afterBelow.excuses = kHourAfterRecordBelow;
  EXPECT_GE(ListingOf(QStringLiteral("QX61ModifM02"), golden, afterBelow).exception, 0);
  EXPECT_GE(ListingOf(QStringLiteral("QX61Modif"), QStringLiteral("QX61Modif-seed-1"), afterBelow).exception, 0);
  EXPECT_FALSE(ListingOf(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-seed-1"), afterBelow).Listed());
}

// The fixture's truth is the archive it wrote: the day's amounts are the
// differences of its daily readings, a missing record and a restart are
// where the scenario put them, and hours after the reading count nothing.
TEST(StatementTruth, FixtureHandsTheArchivesTruth) {
  const Scenario scenario{.name = QStringLiteral("truth"), .year = 2024, .month = 1, .dayOfMonth = 10, .days = 3,
                          .missingHours = {{1, 7}}, .missingDays = {1}, .archiveEnd = When{2, 12},
                          .resetAt = When{0, 18}, .dippedHours = {{1, 9}}};
  FixtureMeter fixture = MakeFixtureMeter(MeterNamed(QStringLiteral("QX61ModifM02")), scenario);
  ASSERT_TRUE(fixture.meter) << fixture.problem.toStdString();
  ASSERT_TRUE(fixture.truth);
  const ArchiveTruth& t = *fixture.truth;
  const TrueDay* first = t.Day(kDay);
  const TrueDay* second = t.Day(kDay + 1);
  const TrueDay* last = t.Day(kDay + 2);
  ASSERT_TRUE(first && second && last);
  EXPECT_TRUE(first->record && first->recordBefore && first->restart);
  EXPECT_FALSE(second->record);
  EXPECT_TRUE(second->recordBefore);
  EXPECT_FALSE(second->restart);
  // A day without a restart is its 24 hours; the restart's since 17:00.
  double m1 = 0.0, since = 0.0;
  for (int i = 1; i <= 24; ++i) {
    const TrueHour* h = t.HourEnding(kDay + i / 24.0);
    ASSERT_TRUE(h);
    m1 += h->amounts.m1;
    if (i >= 18) since += h->amounts.m1;
    EXPECT_EQ(h->restart, i == 18);
  }
  EXPECT_NEAR(first->amounts.m1, m1, 1e-9);
  EXPECT_NEAR(first->sinceRestart.m1, since, 1e-9);
  EXPECT_GT(first->amounts.m1, 40.0);
  EXPECT_FALSE(t.HourEnding(kDay + 1 + 7 / 24.0)->record);
  EXPECT_TRUE(t.HourEnding(kDay + 1 + 8 / 24.0)->record);
  // A record whose masses read 5 kg below the hour before's holds none of
  // its own, and stands its hour and the dip below the meter.
  const TrueHour* dipped = t.HourEnding(kDay + 1 + 9 / 24.0);
  EXPECT_FALSE(dipped->record);
  EXPECT_TRUE(dipped->dipped);
  EXPECT_NEAR(dipped->belowMeter.m1, dipped->amounts.m1 + 0.005, 1e-3);
  EXPECT_EQ(dipped->belowMeter.heat, 0.0);
  EXPECT_FALSE(t.HourEnding(kDay + 1 + 10 / 24.0)->dipped);
  // Read at 12:00 of the last day: its afternoon counts nothing.
  double morning = 0.0;
  for (int i = 1; i <= 12; ++i) morning += t.HourEnding(kDay + 2 + i / 24.0)->amounts.m1;
  EXPECT_GT(morning, 20.0);
  EXPECT_EQ(t.HourEnding(kDay + 2 + 13 / 24.0)->amounts.m1, 0.0);
  EXPECT_NEAR(last->amounts.m1, morning, 1e-9);
}

}  // namespace
