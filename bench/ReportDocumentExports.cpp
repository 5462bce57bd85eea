// Writing a prepared 31-day daily statement to each document format, as
// the statement windows' exports do after preparing it.
// Run by hand: build/bench/bench_ReportDocumentExports

#include "bench/DailyStatementSample.h"
#include "platform/report/ExportFilters.h"

#include <QTemporaryDir>

namespace {

using namespace platform;

// Prepares the statement once, outside the timed loop, so each iteration times only the export of
// the same prepared pages; a failed prepare or export skips the benchmark with an error rather
// than reporting a time.
template <class Filter>
void WriteDaily(benchmark::State& state, const char* name) {
  benchsample::Daily daily;
  if (!daily.report->PrepareReport()) {
    state.SkipWithError("the daily statement was not prepared");
    return;
  }
  // The temporary folder holds the output file and is removed when the function returns.
  QTemporaryDir dir;
  Filter filter;
  filter.ShowDialog = false;
  filter.FileName = dir.filePath(QString::fromLatin1(name));
  // Every iteration writes to the same file name in that folder.
  for (auto _ : state) {
    if (!daily.report->Export(&filter)) {
      state.SkipWithError("the file was not written");
      return;
    }
  }
  // Counted after the loop, from the pages prepared once before it.
  state.counters["pages"] = daily.report->PreparedPages().Count();
}
void BM_WriteDailyXlsx(benchmark::State& state) { WriteDaily<TfrxXLSXExport>(state, "daily.xlsx"); }
void BM_WriteDailyDocx(benchmark::State& state) { WriteDaily<TfrxDOCXExport>(state, "daily.docx"); }
void BM_WriteDailyOds(benchmark::State& state) { WriteDaily<TfrxODSExport>(state, "daily.ods"); }
void BM_WriteDailyRtf(benchmark::State& state) { WriteDaily<TfrxRTFExport>(state, "daily.rtf"); }
// For comparison: the engine's own PDF.
void BM_WriteDailyPdf(benchmark::State& state) { WriteDaily<TfrxPDFExport>(state, "daily.pdf"); }
BENCHMARK(BM_WriteDailyXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDailyDocx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDailyOds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDailyRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDailyPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// RunBenchmarks uses the offscreen platform unless QT_QPA_PLATFORM is already set, so no screen is
// needed.
int main(int argc, char** argv) { return benchsample::RunBenchmarks(argc, argv); }
