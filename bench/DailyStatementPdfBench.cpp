// A 31-day daily statement of a QX-61/2 meter whose archives are full for
// the period (every hour and day, and 400 event records of error periods),
// prepared by the daily statement builder on the current daily template
// and written as PDF: the path of the daily window's exports, statement
// computation included.

#include "bench/OffscreenMain.h"
#include "common/MeterModel.h"
#include "meters/CurrentMeter.h"
#include "platform/report/PreparedPages.h"
#include "reports/FastDailyReport.h"
#include "reports/ReportsForm.h"
#include "tests/support/StatementArchive.h"

#include <QTemporaryDir>

namespace {

using platform::TDateTime;

constexpr int kDays = 31;

TDateTime Date(int year, int month, int day) {
  TDateTime d = 0;
  platform::TryEncodeDate(year, month, day, d);
  return d;
}

void BM_DailyStatementToPdf(benchmark::State& state) {
  TReportsFrm holder;
  const TDateTime first = Date(2021, 3, 1);
  auto normal = std::make_unique<QX61Normal>();
  normal->Model = kModelQX61_2;
  normal->SetSerialNumber(4711);
  normal->SetDn(50);
  normal->SetQmax(36.0f);
  normal->SetRolloverLimits();
  testsupport::ArchiveShape shape;
  shape.firstDay = first;
  shape.days = kDays;
  shape.hourlyRecords = (kDays + 1) * 24;  // the day before the period too
  shape.events = 400;
  shape.seed = 31;
  testsupport::FillArchive(*normal, shape);
  normal->CaptionForm = 1;
  std::unique_ptr<QX61base> meter = std::move(normal);
  if (!CurrentMeter.Replace(meter)) {
    state.SkipWithError("the current meter is busy");
    return;
  }
  QTemporaryDir dir;
  holder.frxPDFExport.FileName = dir.filePath(QStringLiteral("daily.pdf"));
  holder.frxPDFExport.OverwritePrompt = false;
  int pages = 0;
  for (auto _ : state) {
    TFastDailyReport builder(first, first + (kDays - 1), holder.frxDailyRpt, &holder.frxUserDailyDataSet, 1);
    if (!builder.Export(&holder.frxPDFExport)) state.SkipWithError("the export failed");
    pages = holder.frxDailyRpt->PreparedPages().Count();
  }
  state.counters["pages"] = pages;
  (void)CurrentMeter.Clear();
}
BENCHMARK(BM_DailyStatementToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsample::RunBenchmarks(argc, argv); }
