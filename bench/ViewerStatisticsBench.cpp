// The viewer's hourly statistics of a full archive (2,048 records, 22
// columns) prepared from the grid and written as a workbook, as its
// "В MS Excel" button does.
// Run by hand: build/bench/bench_ViewerStatisticsBench

#include "bench/OffscreenMain.h"
#include "platform/report/ExportFilters.h"
#include "viewer/ViewerReports.h"

#include <QTemporaryDir>

namespace {

constexpr int kRecords = 2048;
constexpr int kColumns = 22;

// Grid texts as the hourly grid holds them: number, date, time, values.
void FillGrid(TStringGridModel& grid) {
  grid.Reshape(kColumns, kRecords + 1, 1);
  for (int c = 0; c < kColumns; ++c) grid.SetCells(c, 0, QStringLiteral("Кол%1(м³/ч)").arg(c));
  for (int r = 1; r <= kRecords; ++r) {
    grid.SetCells(0, r, QString::number(r));
    grid.SetCells(1, r, QStringLiteral("%1.%2.2024").arg(1 + (r / 24) % 28, 2, 10, QLatin1Char('0')).arg(1 + r / 672, 2, 10, QLatin1Char('0')));
    grid.SetCells(2, r, QStringLiteral("%1-00-00").arg(r % 24, 2, 10, QLatin1Char('0')));
    for (int c = 3; c < kColumns; ++c) grid.SetCells(c, r, QString::number(r * 0.37 + c, 'f', 3));
  }
}

void BM_HourStatisticsToXlsx(benchmark::State& state) {
  TViewerReports reports;
  TStringGridModel grid;
  FillGrid(grid);
  platform::TfrxReport& report = *reports.frxHourReport;
  report.OnBeforePrint = [&grid](platform::TfrxComponent* sender) {
    FillStatisticsObject(sender, grid, QStringLiteral("004321"));
  };
  QTemporaryDir dir;
  platform::TfrxXLSXExport xlsx;
  xlsx.ShowDialog = false;
  xlsx.FileName = dir.filePath(QStringLiteral("hours.xlsx"));
  for (auto _ : state) {
    if (!report.PrepareReport() || !report.Export(&xlsx)) {
      state.SkipWithError("the statistics were not written");
      return;
    }
  }
  state.counters["pages"] = report.PreparedPages().Count();
}
BENCHMARK(BM_HourStatisticsToXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsample::RunBenchmarks(argc, argv); }
