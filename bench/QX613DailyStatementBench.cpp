// A daily statement pass on a QX-61/3 meter (closed system, two channels)
// with full stores: 2048 daily and 2048 hourly 'M' records, 16384 events;
// a processing-message handler that counts; an "Итого" row every 7 days.
// Periods of 45 days (the statement window's longest) and of all 2048.

#include "meters/lines/QX613Close.h"
#include "tests/support/DailyStatementPass.h"
#include "tests/support/StatementArchive.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The random archive of the statement tests, turned into 'M' records with
// rising integrators.
std::unique_ptr<QX613Close> FullMeter() {
  auto m = std::make_unique<QX613Close>();
  m->Model = 4;
  m->StatusByte = 0x00;
  m->Version = 4;
  m->SetDn(25);
  m->SetQmax(10.0f);
  m->SetRolloverLimits();
  testsupport::ArchiveShape shape;
  shape.firstDay = 43000.0;
  shape.days = 2047;
  shape.hourlyRecords = 2048;
  shape.events = 16384;
  shape.seed = 7;
  testsupport::FillArchive(*m, shape);

  float pipe1 = 100.0f, pipe2 = 50.0f, heat = 10.0f, counter = 1000.0f;
  for (std::uint32_t i = 0; i < m->DayCount.Value(); ++i) {
    const DayRecord& d = m->DayRecords[i];
    pipe1 += d.Pipe1 * 20.0f;
    pipe2 += d.Pipe2 * 20.0f;
    heat += 0.5f;
    counter += 23.0f;
    ModifM02ExtRecord& r = m->DayMRecords[i];
    r = ModifM02ExtRecord{};
    r.DateTime = d.DateTime;
    r.Pipe1 = pipe1;
    r.Pipe2 = pipe2;
    r.T1 = d.T1;
    r.T2 = d.T2;
    r.Heat = heat;
    r.DayCounter() = counter;
    r.DayWork() = 23.0f;
    r.TmaxHours = 0.5f;
  }
  pipe1 = 100.0f;
  pipe2 = 50.0f;
  heat = 10.0f;
  counter = 1000.0f;
  for (std::uint32_t i = 0; i < m->HourCount.Value(); ++i) {
    const HourRecord& h = m->HourRecords[i];
    pipe1 += h.Pipe1;
    pipe2 += h.Pipe2;
    heat += 0.02f;
    counter += 0.9f;
    ModifM02ExtRecord& r = m->HourMRecords[i];
    r = ModifM02ExtRecord{};
    r.DateTime = h.DateTime;
    r.Pipe1 = pipe1;
    r.Pipe2 = pipe2;
    r.T1 = h.T1;
    r.T2 = h.T2;
    r.Heat = heat;
    r.HourWork() = 0.9f;
    r.HourCounter() = counter;
  }
  return m;
}

void QX613DailyPass(benchmark::State& state) {
  const int days = int(state.range(0));
  std::unique_ptr<QX613Close> m = FullMeter();
  long messages = 0;
  m->OnProcessingStage = [&messages](int, const QString&, const QString&) { ++messages; };
  testsupport::DailyPass pass;
  pass.to = m->DayMRecords[m->DayCount.Value() - 1].DateTime;
  pass.from = pass.to - (days - 1);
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

BENCHMARK(QX613DailyPass)->ArgName("days")->Arg(45)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
