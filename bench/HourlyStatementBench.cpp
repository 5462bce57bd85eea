// The hourly statement of one day, as its builder asks for it (the day's
// statistics, the summary, the operating-time texts, then the 24 rows'
// texts), on a QX61Normal meter whose archive is a year long (366 daily
// records, 2048 hourly records over its last 85 days, 16384 events over
// the year) or cut to its last half or quarter: the statement day, near
// the end, and its hours are the same in every cut, only the history before
// it is shorter. "changed": the event log is edited before each statement
// (its last record taken off and put back), so nothing learnt from the log
// by an earlier statement serves it.

#include "tests/support/StatementArchive.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr TDateTime kFirstDay = 45000.0;  // 15 March 2023
constexpr int kDays = 365;

// The archive from its newest `percent` per cent of the year on.
std::unique_ptr<QX61Normal> CutMeter(int percent) {
  auto m = std::make_unique<QX61Normal>();
  m->Model = 2;
  m->SetDn(25);
  m->SetQmax(10.0f);
  m->SetRolloverLimits();
  testsupport::ArchiveShape shape;
  shape.firstDay = kFirstDay;
  shape.days = kDays;
  shape.hourlyRecords = 2048;
  shape.events = 16384;
  shape.seed = 7;
  testsupport::FillArchive(*m, shape);

  const TDateTime from = kFirstDay + kDays - kDays * percent / 100;
  const auto keepFrom = [from](auto& records, RecordCount& count) {
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count.Value(); ++i)
      if (records[i].DateTime >= from) records[kept++] = records[i];
    count = kept;
  };
  keepFrom(m->DayRecords, m->DayCount);
  keepFrom(m->HourRecords, m->HourCount);
  keepFrom(m->EventLog, m->EventCount);
  m->EventLogChanged();
  return m;
}

void HourlyStatement(benchmark::State& state) {
  const int percent = int(state.range(0));
  const bool changed = state.range(1) != 0;
  std::unique_ptr<QX61Normal> m = CutMeter(percent);
  long messages = 0;
  m->OnProcessingStage = [&messages](int, const QString&, const QString&) { ++messages; };
  const TDateTime day = kFirstDay + kDays - 3;
  for (auto _ : state) {
    if (changed) {
      const EventRecord last = m->EventLog[m->EventCount.Value() - 1];
      m->DeleteEvent(int(m->EventCount.Value()) - 1);
      (void)m->AddEvent(last);
    }
    messages = 0;
    m->ReportInProgress = true;
    m->BuildHourStatistics(day);
    m->FormatHourSummary();
    m->BuildDayWorkTimeSummary(day);
    for (int row = 0; row < 24; ++row) {
      m->FormatHourRow(row);
      benchmark::DoNotOptimize(m->ReportTextBlock.QLab);
    }
  }
  state.counters["events"] = double(m->EventCount.Value());
  state.counters["messages"] = double(messages);
}

BENCHMARK(HourlyStatement)
    ->ArgNames({"percent", "changed"})
    ->ArgsProduct({{25, 50, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
