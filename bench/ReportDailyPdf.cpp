// Preparing a 31-day daily statement on the shipped daily template and
// writing it as PDF: the path every statement export takes.

#include "platform/report/ExportFilters.h"
#include "platform/report/ReportObjects.h"
#include "platform/report/TemplateLoader.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

void Answer(TfrxReport& report, TfrxUserDataSet& days) {
  report.OnNewGetValue = [&days](TfrxComponent*, const QString& name, QVariant& value) {
    if (name == QLatin1String("DateLab")) {
      value = QStringLiteral("%1.01.2024").arg(days.RecNo() + 1, 2, 10, QLatin1Char('0'));
    } else if (name == QLatin1String("DailyReportTitle")) {
      value = QStringLiteral("ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ");
    } else {
      value = QString::number(100.0 + days.RecNo() * 1.375 + name.size(), 'f', 3);
    }
  };
}

// The daily template over 31 days.
struct Daily {
  Daily() : report(LoadReportTemplate(QStringLiteral(":/reports/current/frxDailyRpt.json"))) {
    days.RangeEndCount = 31;
    report->AddDataSet(&days);
    Answer(*report, days);
  }
  std::unique_ptr<TfrxReport> report;
  TfrxUserDataSet days{QStringLiteral("frxUserDailyDataSet")};
};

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

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
