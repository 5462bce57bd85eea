// The exchange sort of a finished read-out, on the largest stores a meter
// fills: 16,384 events and 2,048 hourly records arriving in reverse order.
// Run by hand: build/bench/bench_ExchangeSortBench

#include "meters/Qx61normal.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void ReverseEvents(QX61Normal& m, int count) {
  m.EventCount = 0;
  for (int k = 0; k < count; ++k)
    if (!m.AddEvent({45000.0 - k / 1440.0, std::uint32_t(k & 0x7F)})) return;
}

void ReverseHours(QX61Normal& m, int count) {
  m.HourCount = count;
  for (int k = 0; k < count; ++k) m.HourRecords[k].DateTime = 45000.0 - k / 24.0;
}

void BM_SortReversedEvents(benchmark::State& state) {
  auto m = std::make_unique<QX61Normal>();
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ReverseEvents(*m, count);
    state.ResumeTiming();
    m->ExchangeSort(
        count - 1, [&](int i, int j) { return m->CompareError(i, j); },
        [&](int i, int j) { m->SwapError(i, j); });
  }
  if (m->CompareError(0, count - 1) > 0) state.SkipWithError("not sorted");
}
BENCHMARK(BM_SortReversedEvents)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_SortReversedHours(benchmark::State& state) {
  auto m = std::make_unique<QX61Normal>();
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ReverseHours(*m, count);
    state.ResumeTiming();
    m->ExchangeSort(
        count - 1, [&](int i, int j) { return m->CompareHour(i, j); },
        [&](int i, int j) { m->SwapHour(i, j); });
  }
  if (m->CompareHour(0, count - 1) > 0) state.SkipWithError("not sorted");
}
BENCHMARK(BM_SortReversedHours)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The sort dispatches messages, and the meter object owns hidden windows.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
