// The hourly statement of a day starts its event walk from the open states
// kept for a record before the day, not from the first event. For every
// meter class, over the fixture archive with error periods across midnight
// and a log dense enough to pass several kept records, the hourly
// statements of many days (before the log, on days without events, after
// the log), asked backwards and then forwards on one meter, read exactly as
// with the walk from the first event; also when the log is out of order,
// holds undated records, or changes between two statements.

#include "meters/Qx61normal.h"
#include "meters/ReportTexts.h"
#include "tests/golden/GoldenMeters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace golden;

namespace {

// 2100 records from 20 days before the period to the day after it, none
// on the 10th to 6th day before it; many on the hour (midnight included) or
// in the minutes before midnight; fault codes of every firmware and a few
// mains records, starts and ends at random.
void AddDenseLog(QX61base& m, TDateTime first, int days) {
  std::mt19937 rnd(11);
  const auto uniform = [&rnd](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rnd);
  };
  std::vector<EventRecord> log(m.EventLog.begin(), m.EventLog.begin() + m.EventCount.Value());
  while (log.size() < 2100) {
    const int day = uniform(-20, days);
    if (day >= -10 && day <= -6) continue;
    int second = uniform(0, 86399);
    switch (uniform(0, 3)) {
      case 0: second -= second % 3600; break;
      case 1: second = 86400 - uniform(1, 600); break;
      default: break;
    }
    // Mains records are few: each of their ends closes every open period.
    static const int kFaults[] = {3, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27};
    static const int kMains[] = {0, 1, 2, 5, 7, 9, 40};
    const int code = uniform(0, 39) == 0 ? kMains[uniform(0, int(std::size(kMains)) - 1)]
                                         : kFaults[uniform(0, int(std::size(kFaults)) - 1)];
    const std::uint32_t bcd = std::uint32_t(((code / 10) << 4) | (code % 10));
    log.push_back({first + day + second / platform::kSecondsPerDay,
                   bcd | (uniform(0, 1) ? EventRecord::kEndMark : 0u)});
  }
  std::stable_sort(log.begin(), log.end(),
                   [](const EventRecord& a, const EventRecord& b) { return a.DateTime < b.DateTime; });
  m.EventCount = 0;
  m.EventLogChanged();
  for (const EventRecord& e : log) ASSERT_TRUE(m.AddEvent(e));
}

// Everything the builder reads after each call, and the messages posted.
std::string Texts(const ReportTexts& t) {
  std::string out;
  for (const ReportTextField& f : ReportTextFields())
    out += f.Name + std::string("=") + (t.*f.Field).toStdString() + '\n';
  return out;
}

std::vector<std::string> HourlyStatement(QX61base& m, TDateTime day, std::vector<std::string>& posted) {
  std::vector<std::string> steps;
  posted.clear();
  m.ReportInProgress = true;
  m.BuildHourStatistics(day);
  m.FormatHourSummary();
  steps.push_back(Texts(m.ReportTextBlock));
  m.BuildDayWorkTimeSummary(day);
  steps.push_back(Texts(m.ReportTextBlock));
  for (int row = 0; row < 24; ++row) {
    m.FormatHourRow(row);
    steps.push_back(Texts(m.ReportTextBlock));
  }
  steps.insert(steps.end(), posted.begin(), posted.end());
  return steps;
}

struct LogCase {
  const char* label;
  std::function<void(QX61Normal&)> before;  // before the first statement
  std::function<void(QX61Normal&)> midway;  // between the backward and the forward days
};

// The statements of the days, backwards and then forwards, each step's
// texts with the day.
std::vector<std::string> Statements(const MeterSpec& spec, const LogCase& c, bool plain) {
  const Scenario& scenario = ScenarioNamed(QStringLiteral("errors"));
  FixtureMeter fixture = MakeFixtureMeter(spec, scenario);
  EXPECT_TRUE(fixture.problem.isEmpty()) << fixture.problem.toStdString();
  auto* m = dynamic_cast<QX61Normal*>(fixture.meter.get());
  if (!m) {
    ADD_FAILURE() << "not a QX61Normal";
    return {};
  }
  const TDateTime first = fixture.run.from;
  AddDenseLog(*m, first, scenario.days);
  if (c.before) c.before(*m);
  m->PlainWalks = plain;
  std::vector<std::string> posted;
  m->OnProcessingStage = [&posted](int stage, const QString& text, const QString&) {
    posted.push_back(std::to_string(stage) + ' ' + text.toStdString());
  };

  std::vector<int> days;
  for (int d = scenario.days + 2; d >= -23; --d) days.push_back(d);
  const std::size_t backwards = days.size();
  for (int d = -23; d <= scenario.days + 2; d += 3) days.push_back(d);

  std::vector<std::string> out;
  for (std::size_t k = 0; k < days.size(); ++k) {
    if (k == backwards && c.midway) c.midway(*m);
    for (std::string& step : HourlyStatement(*m, first + days[k], posted))
      out.push_back("day " + std::to_string(days[k]) + ": " + step);
  }
  return out;
}

TEST(HourlyStatementReplay, SameAsTheWalkFromTheFirstEvent) {
  const LogCase cases[] = {
      {"in time order", nullptr, nullptr},
      {"out of order, put back in order midway",
       [](QX61Normal& m) {
         std::swap(m.EventLog[40], m.EventLog[1500]);
         m.EventLogChanged();
       },
       [](QX61Normal& m) { m.SwapError(40, 1500); }},
      {"undated records",
       [](QX61Normal& m) {
         m.EventLog[300].DateTime = std::numeric_limits<double>::quiet_NaN();
         m.EventLog[1000].DateTime = 32874.0;  // 1990, as the decoders date a bad record
         m.EventLogChanged();
       },
       nullptr},
      {"records added and taken off midway", nullptr,
       [](QX61Normal& m) {
         m.DeleteEvent(100);
         m.DeleteEvent(1200);
         (void)m.AddEvent({m.EventLog[0].DateTime - 1.0, 0x11});
       }},
  };
  for (const MeterSpec& spec : MeterClasses()) {
    for (const LogCase& c : cases) {
      SCOPED_TRACE(spec.name.toStdString() + ", " + c.label);
      const std::vector<std::string> fast = Statements(spec, c, false);
      const std::vector<std::string> plain = Statements(spec, c, true);
      ASSERT_EQ(fast.size(), plain.size());
      for (std::size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], plain[i]) << "step " << i;
    }
  }
}

}  // namespace
