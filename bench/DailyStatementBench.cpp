// A 31-day daily statement of a QX-61/2 meter whose archives are full for
// the period (every hour and day, and error periods in the event log),
// prepared by the daily statement builder on the current daily template
// and written as PDF: the path of the daily window's exports, statement
// computation included.

#include "bench/DailyStatementSample.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61normal.h"
#include "platform/report/PreparedPages.h"
#include "reports/FastDailyReport.h"
#include "reports/ReportsForm.h"

#include <QTemporaryDir>

namespace {

using platform::TDateTime;

constexpr int kDays = 31;

TDateTime Date(int year, int month, int day) {
  TDateTime d = 0;
  platform::TryEncodeDate(year, month, day, d);
  return d;
}

// Hourly and daily records from the day before the period to its end, with
// values that vary by the hour, and an error period every third day.
std::unique_ptr<QX61Normal> FullMeter(TDateTime first) {
  auto m = std::make_unique<QX61Normal>();
  m->Model = 2;
  m->SetSerialNumber(4711);
  m->SetDn(50);
  m->SetQmax(36.0f);
  m->SetRolloverLimits();
  float heatReading = 1200.0f;  // MWh
  for (int day = -1; day < kDays; ++day) {
    const TDateTime date = first + day;
    float dayHeat = 0.0f;
    for (int hour = 1; hour <= 24; ++hour) {
      const float power = 40.0f + float((day * 7 + hour) % 13);  // kW
      dayHeat += power / 1000.0f;
      if (!m->HourCount.Add()) break;
      m->HourRecords[m->HourCount.Value() - 1] =
          HourRecord{date + hour / 24.0, 2.0f + hour * 0.01f, 80.0f - hour * 0.1f, 50.0f + hour * 0.05f, power,
                     1.9f + hour * 0.01f, 0.0f};
    }
    heatReading += dayHeat;
    if (!m->DayCount.Add()) break;
    m->DayRecords[m->DayCount.Value() - 1] = DayRecord{date, heatReading, 2.1f, 79.0f, 51.0f, 0.0f, 2.0f, 0.0f};
    if (day >= 0 && day % 3 == 0) {
      // Error 3 from 10:00 to 12:30.
      (void)m->AddEvent({date + 10.0 / 24.0, 0x03});
      (void)m->AddEvent({date + 12.5 / 24.0, 0x03 | EventRecord::kEndMark});
    }
  }
  return m;
}

void BM_DailyStatementToPdf(benchmark::State& state) {
  TReportsFrm holder;
  const TDateTime first = Date(2021, 3, 1);
  std::unique_ptr<QX61base> meter = FullMeter(first);
  meter->CaptionForm = 1;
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
