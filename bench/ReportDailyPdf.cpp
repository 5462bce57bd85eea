// Preparing a 31-day daily statement on the shipped daily template and
// writing it as PDF: the path every statement export takes.

#include "bench/DailyStatementSample.h"
#include "platform/report/ExportFilters.h"

#include <QTemporaryDir>

namespace {

using namespace platform;

using benchsample::Daily;

void BM_PrepareDailyStatement(benchmark::State& state) {
  Daily daily;
  TfrxReport* report = daily.report.get();
  for (auto _ : state) benchmark::DoNotOptimize(report->PrepareReport());
  state.counters["pages"] = report->PreparedPages().Count();
}
BENCHMARK(BM_PrepareDailyStatement)->Unit(benchmark::kMillisecond);

void BM_PrepareAndWriteDailyPdf(benchmark::State& state) {
  Daily daily;
  TfrxReport* report = daily.report.get();
  QTemporaryDir dir;
  TfrxPDFExport pdf;
  pdf.ShowDialog = false;
  pdf.FileName = dir.filePath(QStringLiteral("daily.pdf"));
  for (auto _ : state) {
    report->PrepareReport();
    benchmark::DoNotOptimize(report->Export(&pdf));
  }
}
BENCHMARK(BM_PrepareAndWriteDailyPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsample::RunBenchmarks(argc, argv); }
