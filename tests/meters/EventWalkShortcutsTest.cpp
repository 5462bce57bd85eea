// The event walks' short cuts (the replay up to midnight carried from one
// day of a pass to the next, the window walk started by a binary search)
// give exactly what the plain walks give, on random archives and when the
// log changes in the middle of a pass.

#include "meters/ReportTexts.h"

#include "tests/meters/StatementFixture.h"
#include "tests/support/DailyStatementPass.h"
#include "tests/support/StatementArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace statementtest;

std::string Describe(const HOURINFO& r) {
  std::ostringstream out;
  out << std::hexfloat << r.NoRecord << r.TimeCounted << r.M1Valid << r.M2Valid << r.V1Valid
      << r.V2Valid << r.T1Valid << r.T2Valid << r.HeatValid << ' ' << r.Heat << ' ' << r.M1 << ' '
      << r.M2 << ' ' << r.V1 << ' ' << r.V2 << ' ' << r.PlusDM << ' ' << r.MinusDM << ' ' << r.DM
      << ' ' << r.PlusDV << ' ' << r.MinusDV << ' ' << r.DV << ' ' << r.T1 << ' ' << r.T2 << ' '
      << r.DT << ' ' << r.ErrorSeconds << ' ' << r.ErrorHours << ' '
      << r.ErrorCodes.toStdString();
  return out.str();
}

// Everything a day of a pass leaves in the meter: texts, rows, hour totals,
// the error totals of the last hour.
std::string Snapshot(const QX61Normal& m) {
  std::ostringstream out;
  out << std::hexfloat;
  for (const ReportTextField& f : ReportTextFields())
    out << f.Name << '=' << (m.ReportTextBlock.*f.Field).toStdString() << '\n';
  for (const HOURINFO& h : m.HourInfo) out << Describe(h) << '\n';
  out << Describe(m.DayRow) << '\n' << Describe(m.TotalsRow) << '\n' << Describe(m.FooterRow) << '\n';
  out << m.TmaxHours << ' ' << m.TminHours << ' ' << m.NoWorkHours << ' ' << m.TdtHours << ' '
      << m.DayTmaxHours << ' ' << m.DayTminHours << ' ' << m.DayNoWorkHours << ' '
      << m.DayTdtHours << ' ' << m.Trab1Hours << ' ' << m.Trab2Hours << ' ' << m.FilledHourCount
      << '\n';
  for (const ErrorTotal& e : m.ErrorTotals)
    out << e.State << ' ' << e.Start << ' ' << e.End << ' ' << e.Seconds << '\n';
  return out.str();
}

struct PassRun {
  std::vector<std::string> states;  // after every row and every summary step
  std::vector<std::string> messages;
};

// The daily pass over the archive, `before` called first and `midway`
// after day `at`.
PassRun RunPass(bool plain, const testsupport::ArchiveShape& shape, bool volumeForm, int at = -1,
                const std::function<void(QX61Normal&)>& midway = nullptr,
                const std::function<void(QX61Normal&)>& before = nullptr) {
  Meter m;
  testsupport::FillArchive(*m.meter, shape);
  if (before) before(*m.meter);
  m->PlainWalks = plain;
  m->ReportVolumeColumns = volumeForm;
  PassRun run;
  int day = 0;
  testsupport::DailyPass pass;
  pass.from = shape.firstDay;
  pass.to = shape.firstDay + shape.days - 1;
  pass.onDay = [&](TDateTime, const ReportTexts&) {
    run.states.push_back(Snapshot(*m.meter));
    if (day++ == at && midway) midway(*m.meter);
  };
  pass.onTotals = pass.onFooter = pass.onSummary = [&](const ReportTexts&) {
    run.states.push_back(Snapshot(*m.meter));
  };
  testsupport::RunDailyPass(*m.meter, pass);
  run.states.push_back(Snapshot(*m.meter));
  for (const Posted& p : m.posted)
    run.messages.push_back(std::to_string(p.stage) + ' ' + p.text.toStdString());
  return run;
}

void ExpectSame(const PassRun& fast, const PassRun& plain, const std::string& label) {
  ASSERT_EQ(fast.states.size(), plain.states.size()) << label;
  for (std::size_t i = 0; i < fast.states.size(); ++i)
    ASSERT_EQ(fast.states[i], plain.states[i]) << label << ", step " << i;
  EXPECT_EQ(fast.messages, plain.messages) << label;
}

testsupport::ArchiveShape Shape(std::uint32_t seed) {
  testsupport::ArchiveShape shape;
  shape.firstDay = Day1();
  shape.days = 40;
  shape.hourlyRecords = 24 * 25;
  shape.hourGaps = 0.1;
  shape.events = 1500;
  shape.seed = seed;
  return shape;
}

TEST(EventWalkShortcuts, SameAsThePlainWalks) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    for (const bool volumeForm : {false, true}) {
      const std::string label =
          "seed " + std::to_string(seed) + (volumeForm ? ", volumes" : ", masses");
      const PassRun fast = RunPass(false, Shape(seed), volumeForm);
      ExpectSame(fast, RunPass(true, Shape(seed), volumeForm), label);
      EXPECT_GT(fast.messages.size(), 0u) << label;
    }
  }
}

TEST(EventWalkShortcuts, LogChangedDuringAPass) {
  struct Case {
    const char* label;
    std::function<void(QX61Normal&)> change;
  };
  const Case cases[] = {
      {"an early event deleted", [](QX61Normal& m) { m.DeleteEvent(3); }},
      {"an early event deleted, one added at the end",
       [](QX61Normal& m) {
         m.DeleteEvent(10);
         (void)m.AddEvent({m.EventLog[m.EventCount.Value() - 1].DateTime + 1.0, 0x11});
       }},
      {"the log emptied", [](QX61Normal& m) { m.EventCount = 0; }},
  };
  for (const Case& c : cases) {
    ExpectSame(RunPass(false, Shape(5), false, 12, c.change),
               RunPass(true, Shape(5), false, 12, c.change), c.label);
  }
}

// A store out of date order (a data file is loaded as it was written):
// the binary searches would miss records, so the plain walks run.
TEST(EventWalkShortcuts, StoresOutOfOrder) {
  struct Case {
    const char* label;
    std::function<void(QX61Normal&)> disorder;
  };
  const Case cases[] = {
      {"two events swapped", [](QX61Normal& m) { std::swap(m.EventLog[100], m.EventLog[900]); }},
      {"two hourly records swapped",
       [](QX61Normal& m) { std::swap(m.HourRecords[10], m.HourRecords[300]); }},
      {"an event without a date-time",
       [](QX61Normal& m) { m.EventLog[700].DateTime = std::numeric_limits<double>::quiet_NaN(); }},
  };
  for (const Case& c : cases)
    ExpectSame(RunPass(false, Shape(7), false, -1, nullptr, c.disorder),
               RunPass(true, Shape(7), false, -1, nullptr, c.disorder), c.label);
}

// Days out of order within one pass: the carried replay must not run
// backwards.
TEST(EventWalkShortcuts, DaysOutOfOrder) {
  std::vector<std::string> states[2];
  for (const bool plain : {false, true}) {
    Meter m;
    testsupport::FillArchive(*m.meter, Shape(6));
    m->PlainWalks = plain;
    m->ClearTotals();
    for (const int day : {10, 20, 15, 15, 3, 39, 38}) {
      m->BuildDayRow(Day1() + day);
      states[plain].push_back(Snapshot(*m.meter));
    }
  }
  EXPECT_EQ(states[0], states[1]);
}

}  // namespace
