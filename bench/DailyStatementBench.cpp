// A daily statement pass over 2048 days of one QX61Normal meter with full
// stores: 2048 daily records, 2048 hourly records over the last 85 days,
// 16384 events spread over the archive; a processing-message handler that
// counts; an "Итого" row every 7 days. The same pass with the plain event
// walks, for comparison.

#include "tests/support/DailyStatementPass.h"
#include "tests/support/StatementArchive.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<QX61Normal> FullMeter(bool plain) {
  auto m = std::make_unique<QX61Normal>();
  m->Model = 2;
  m->SetDn(25);
  m->SetQmax(10.0f);
  m->SetRolloverLimits();
  testsupport::ArchiveShape shape;
  // Daily records from the day before the first: 2048 of them.
  shape.firstDay = 43000.0;  // 22 September 2017
  shape.days = 2047;
  shape.hourlyRecords = 2048;
  shape.events = 16384;
  shape.seed = 7;
  testsupport::FillArchive(*m, shape);
  m->PlainWalks = plain;
  return m;
}

void DailyPass(benchmark::State& state) {
  const bool plain = state.range(0) != 0;
  std::unique_ptr<QX61Normal> m = FullMeter(plain);
  long messages = 0;
  m->OnProcessingStage = [&messages](int, const QString&, const QString&) { ++messages; };
  testsupport::DailyPass pass;
  pass.from = m->DayRecords[0].DateTime;
  pass.to = m->DayRecords[m->DayCount.Value() - 1].DateTime;
  pass.blockDays = 7;
  for (auto _ : state) {
    messages = 0;
    testsupport::RunDailyPass(*m, pass);
    benchmark::DoNotOptimize(m->ReportTextBlock.QpotrLab);
  }
  state.counters["days"] = double(pass.to - pass.from + 1);
  state.counters["events"] = double(m->EventCount.Value());
  state.counters["messages"] = double(messages);
}

BENCHMARK(DailyPass)->ArgName("plain")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(DailyPass)->ArgName("plain")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
