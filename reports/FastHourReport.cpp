/*
 * Fills the hourly statement for one day. BeginDoc has the meter build the day's statistics,
 * summary texts and operating-time summary before any row is read. GetValue answers per row:
 * HourLab makes the meter format that hour for the names read after it, and other names go to the
 * shared answers, then to the hour's field rules.
 */
#include "reports/FastHourReport.h"

#include "common/Uses.h"
#include "platform/Format.h"

const TStatementBuilder::FieldRules& TFastHourReport::HourFields() {
  using T = ReportTexts;
  // The hour rules are added to the shared ones. Here TimeLab reads the hour's operating hours and
  // TimeMinutLab its minutes.
  static const FieldRules rules = SharedFieldRules({
      {u"ItDMLab", {&T::ItDMLab}},
      {u"TimeLab", {&T::HourTimeLab}},   // operating hours of the hour
      {u"TimeMinutLab", {&T::TimeLab}},  // and its operating minutes
      {u"TimeErrLab", {&T::TimeErrLab}},
  });
  return rules;
}

TFastHourReport::TFastHourReport(platform::TDateTime reportDate, platform::TfrxReport* report,
                                 platform::TfrxUserDataSet* dataSet)
    : TStatementBuilder(report, dataSet), reportDate_(reportDate) {
  report->OnGetValue = [this](const QString& name, QVariant& value) { GetValue(name, value); };
  report->OnBeforePrint = [this](platform::TfrxComponent* sender) { BeforePrint(sender); };
  report->OnBeginDoc = [this](platform::TfrxComponent*) { BeginDoc(); };
  SetTitle();
  if (QX61base* m = Meter()) m->ReportInProgress = true;
}

TFastHourReport::~TFastHourReport() = default;

bool TFastHourReport::Print() { return PrintRows(kHourRows); }

void TFastHourReport::Preview() { PreviewRows(kHourRows); }

bool TFastHourReport::Export(platform::TfrxCustomExportFilter* filter) { return ExportRows(filter, kHourRows); }

void TFastHourReport::BeginDoc() {
  QX61base* m = Meter();
  if (!m) return;
  m->ReportInProgress = true;
  // This runs at each preparation, so a print after a preview rebuilds the day from the meter
  // again.
  m->BuildHourStatistics(reportDate_);
  m->FormatHourSummary();
  m->BuildDayWorkTimeSummary(reportDate_);
}

void TFastHourReport::GetValue(const QString& name, QVariant& value) {
  value = NoValueText;
  if (name == QLatin1String("HourReportTitle")) {
    value = Title();
  } else if (name == QLatin1String("PeriodLab") || name == QLatin1String("Date2Lab")) {
    value = platform::DateToStr(reportDate_);
  } else if (name == QLatin1String("Date1Lab")) {
    // TDateTime counts in days, so subtracting 1 gives the previous day.
    value = platform::DateToStr(reportDate_ - 1);
  } else if (name == QLatin1String("HourLab")) {
    const int row = DataSet()->RecNo();
    // RecNo is 0-based, so the 24 rows print hours 1 to 24.
    value = row + 1;
    // The row's other names read the texts of this hour.
    if (QX61base* m = Meter()) m->FormatHourRow(row);
  } else if (!Meter() || AnswerSharedValue(name, value)) {
    return;
  } else if (const auto rule = HourFields().constFind(name); rule != HourFields().constEnd()) {
    // With BlankT3 set, the two t3 names keep NoValueText instead of the meter's text.
    const bool blank = BlankT3 && (name == QLatin1String("T3Lab") || name == QLatin1String("ItT3Lab"));
    if (!blank) value = FieldText(*rule);
  }
}

void TFastHourReport::BeforePrint(platform::TfrxComponent* sender) {
  QX61base* m = Meter();
  if (!m || SetSharedCaption(sender, m->CaptionForm == 0)) return;
  auto* memo = dynamic_cast<platform::TfrxMemoView*>(sender);
  if (!memo) return;
  const QString& name = memo->Name();
  if (name == QLatin1String("Memo24_1")) {
    memo->SetText(m->GetHourPeriodCaption());
  } else if (name == QLatin1String("Memo24_2")) {
    memo->SetText(m->GetHourPeriodText());
  } else if (name == QLatin1String("MassPerHourCaptMemo")) {
    memo->SetText(m->GetMassPerHourCaption());
  }
}
