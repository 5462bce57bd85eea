// Loading and saving a data file of the largest class at its largest:
// QX61ModifM02 with 2,048 hourly and 2,048 daily 84-byte records and
// 16,384 events: 541,140 bytes with the header, the configuration block and
// the current values (file_bytes reports the file's own size). The save
// includes making the file durable and renaming it into place. The files go
// to a temporary folder, or to the folder named by KELVOR_BENCH_DIR (to
// measure a particular disk).
// Run by hand: build/bench/bench_DataFileBench

#include "bench/BenchFiles.h"
#include "tests/meters/DataFileIo.h"
#include "tests/meters/SampleMeters.h"


#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {


QString BenchFolder() { return benchsample::BenchFolder(QStringLiteral("qxr-bench-XXXXXX")); }

std::unique_ptr<QX61Normal> FullMeter() {
  return samples::SampleMeter(*samples::FindFamily("modifm02"), QX61base::MaxHourRecords,
                              QX61base::MaxDayRecords, QX61base::MaxEventRecords);
}

void BM_SaveFullFile(benchmark::State& state) {
  auto meter = FullMeter();
  const QString path = BenchFolder() + "/save.QXR";
  for (auto _ : state) {
    if (!datafileio::Save(*meter, path)) state.SkipWithError("save failed");
  }
  const auto size = datafileio::ReadAll(path).size();
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveFullFile)->Unit(benchmark::kMillisecond);

void BM_LoadFullFile(benchmark::State& state) {
  const QString path = BenchFolder() + "/load.QXR";
  if (!datafileio::Save(*FullMeter(), path)) state.SkipWithError("save failed");
  auto meter = samples::FindFamily("modifm02")->make();
  for (auto _ : state) {
    if (!datafileio::Load(*meter, path)) state.SkipWithError("load failed");
  }
  if (meter->EventCount != QX61base::MaxEventRecords) state.SkipWithError("not all read");
  const auto size = datafileio::ReadAll(path).size();
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_LoadFullFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsample::RunCountingDialogs(argc, argv); }
