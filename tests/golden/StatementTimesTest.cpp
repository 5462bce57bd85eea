// The times of every meter class's statements over archives whose hours
// end or start within a day, lie beyond the archive, or carry flow errors
// that overlap: the summary's line "Tотч.пер = Tраб + Tmin + Tmax + ..."
// adds up to the day's hours within the archive (a day the daily archive
// holds is a whole day) with no time below 0, the day row adds up to the
// same hours, and where a day's hours are all there or none, the hourly
// statement operates what the daily row does.

#include "platform/DateTime.h"
#include "platform/Format.h"
#include "tests/golden/GoldenMeters.h"
#include "tests/golden/StatementDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace golden;

namespace {

double Number(const QString& text) {
  double value = NAN;
  // "22.00,час" and "1320.000 = 22.000 час." give their first number.
  const QString first = text.section(u',', 0, 0).section(u'=', 0, 0).trimmed();
  return platform::TryStrToFloat(first, value) ? value : NAN;
}

const DumpRow* DayRow(const StatementSet& s, TDateTime day) {
  for (const DumpRow& row : s.daily.rows)
    if (row.label == platform::DateToStr(day)) return &row;
  return nullptr;
}

// A summary's line: its terms, as the templates add them.
std::vector<QString> LineTerms(const Fields& summary, const Answers& answers) {
  std::vector<QString> terms = {FieldText(summary, "TrabLab"), FieldText(summary, "TminLab"),
                                FieldText(summary, "TmaxLab"), answers.t4};
  if (!answers.showT5) terms.push_back(answers.t5);
  return terms;
}

struct Case {
  const char* label;
  Scenario scenario;
  int day;        // offset of the day looked at, its hourly statement the first
  double hours;   // of the day within the archive
  bool agree;     // the hourly statement operates what the daily row does
};

Scenario Days(const char* name, int days, int hourlyDay) {
  return {.name = QString::fromLatin1(name), .year = 2023, .month = 2, .dayOfMonth = 5, .days = days,
          .hourlyDays = {hourlyDay}, .captionForm = 1};
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  {
    // A full hourly ring begins at 14:00, within the daily archive.
    Scenario s = Days("ring-starts", 3, 0);
    for (int d : {-2, -1})
      for (const When& w : WholeDay(d)) s.missingHours.push_back(w);
    for (int h = 1; h <= 14; ++h) s.missingHours.push_back({0, h});
    cases.push_back({"the hourly ring starts mid-day", s, 0, 24.0, true});
  }
  {
    // The hours end at 14:00 beside the day's daily record; a flow error
    // runs on after them.
    Scenario s = Days("ring-ends", 3, 2);
    for (int h = 15; h <= 24; ++h) s.missingHours.push_back({2, h});
    for (const When& w : WholeDay(3)) s.missingHours.push_back(w);
    s.missingDays = {3};
    s.events = {{{2, 15, 30}, 13, false}, {{2, 18, 0}, 13, true}};
    cases.push_back({"the hours end mid-day beside the day's record", s, 2, 24.0, false});
  }
  {
    // The archive ends at 04:00, errors running on until 20:00.
    Scenario s = Days("errors-after-end", 2, 1);
    s.archiveEnd = When{1, 4};
    for (int code : {12, 13, 16, 17}) {
      s.events.push_back({{1, 2, 0}, code, false});
      s.events.push_back({{1, 20, 0}, code, true});
    }
    cases.push_back({"flow errors after the archive's end", s, 1, 4.0, false});
  }
  {
    Scenario s = Days("after-archive", 2, 1);
    s.archiveEnd = When{0, 24};
    cases.push_back({"a day after the whole archive", s, 1, 0.0, true});
  }
  {
    // No hourly record on the day, the mains off 02:00-04:00.
    Scenario s = Days("no-hours", 3, 1);
    for (int d : {1, 2})
      for (const When& w : WholeDay(d)) s.missingHours.push_back(w);
    s.events = {{{1, 2, 0}, 1, false}, {{1, 4, 0}, 1, true}};
    cases.push_back({"a day without hourly records", s, 1, 24.0, true});
  }
  {
    // Above Qmax 10:00-11:30 and below Qmin 10:30-12:00 (either firmware's
    // code): an hour of both counts once.
    Scenario s = Days("overlap", 3, 1);
    s.events = {{{1, 10, 0}, 11, false}, {{1, 10, 30}, 12, false}, {{1, 10, 30}, 13, false},
                {{1, 11, 30}, 11, true}, {{1, 12, 0}, 12, true}, {{1, 12, 0}, 13, true}};
    cases.push_back({"overlapping flow errors", s, 1, 24.0, true});
  }
  return cases;
}

}  // namespace

TEST(StatementTimes, TheDaysHoursAddUpWithinTheArchive) {
  for (const Case& c : Cases()) {
    for (const MeterSpec& spec : MeterClasses()) {
      SCOPED_TRACE(spec.name.toStdString() + ": " + c.label);
      FixtureMeter f = MakeFixtureMeter(spec, c.scenario);
      ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
      const TDateTime day = f.run.from + c.day;
      const StatementSet s = CollectStatements(std::move(f.meter), f.run);
      ASSERT_FALSE(s.hourly.empty());
      const HourlyDump& h = s.hourly.front();
      if (!h.periodText.isEmpty()) {
        EXPECT_EQ(Number(QString(h.periodText).remove(u'=')), c.hours) << h.periodText.toStdString();
        double line = 0.0;
        for (const QString& term : LineTerms(h.summary, h.answers)) {
          EXPECT_GE(Number(term), -0.0005) << term.toStdString();
          line += Number(term);
        }
        EXPECT_NEAR(line, c.hours, 0.0015);
      }
      const DumpRow* row = DayRow(s, day);
      ASSERT_NE(row, nullptr);
      const double rowTime = Number(FieldText(row->fields, "TimeLab"));
      // The liquid meters' rows show no time not operating.
      if (!spec.className.startsWith(QStringLiteral("RW58"))) {
        EXPECT_NEAR(rowTime + Number(FieldText(row->fields, "TimeErrLab")), c.hours, 0.011);
      }
      if (c.agree) {
        EXPECT_NEAR(Number(FieldText(h.totals, "ItTimeLab")), rowTime, 0.011);
        EXPECT_NEAR(Number(FieldText(h.summary, "TrabLab")), rowTime, 0.011);
      }
    }
  }
}

// A period that runs 12 days past the archive's end: those days have no
// hours, and the footer, the summary's line and the period's hours all
// count the 48 within it (2 h of them without power).
TEST(StatementTimes, APeriodPastTheArchivesEndCountsTheHoursWithinIt) {
  Scenario s = Days("past-the-end", 14, 1);
  s.archiveEnd = When{1, 24};
  s.events = {{{1, 2, 0}, 1, false}, {{1, 4, 0}, 1, true}};
  for (const MeterSpec& spec : MeterClasses()) {
    SCOPED_TRACE(spec.name.toStdString());
    FixtureMeter f = MakeFixtureMeter(spec, s);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    const StatementSet set = CollectStatements(std::move(f.meter), f.run);
    const DailyDump& d = set.daily;
    const double worked = Number(FieldText(d.footer, "ItTimeLab"));
    if (!spec.className.startsWith(QStringLiteral("RW58"))) {
      EXPECT_NEAR(worked + Number(FieldText(d.footer, "ItTimeErrLab")), 48.0, 0.0015);
    }
    EXPECT_NEAR(worked, 46.0, 0.0015);
    double line = 0.0;
    for (const QString& term : LineTerms(d.summary, d.answers)) line += Number(term);
    EXPECT_NEAR(line, 48.0, 0.0015);
    if (!d.allHours.isEmpty()) {
      EXPECT_EQ(d.allHours.toStdString(), "48 =");
    }
  }
}

// A day the hourly ring starts in (14:00) is as whole a day as one it
// covers: its row's heat and masses (volumes) are the same either way.
TEST(StatementTimes, ADayTheRingStartsInHasItsWholeAmounts) {
  const Scenario whole = Days("ring-covers", 3, 0);
  Scenario starts = whole;
  starts.name = QStringLiteral("ring-starts");
  for (int d : {-2, -1})
    for (const When& w : WholeDay(d)) starts.missingHours.push_back(w);
  for (int h = 1; h <= 14; ++h) starts.missingHours.push_back({0, h});
  for (const MeterSpec& spec : MeterClasses()) {
    SCOPED_TRACE(spec.name.toStdString());
    const auto row = [&](const Scenario& s) {
      FixtureMeter f = MakeFixtureMeter(spec, s);
      EXPECT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
      const TDateTime day = f.run.from;
      const StatementSet set = CollectStatements(std::move(f.meter), f.run);
      const DumpRow* r = DayRow(set, day);
      return r ? r->fields : Fields{};
    };
    const Fields expected = row(whole), shown = row(starts);
    ASSERT_FALSE(expected.empty());
    for (const char* field : {"QLab", "M1Lab", "M2Lab", "V1Lab", "V2Lab"})
      EXPECT_EQ(FieldText(shown, field).toStdString(), FieldText(expected, field).toStdString())
          << field;
  }
}
