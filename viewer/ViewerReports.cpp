/*
 * Supplies the viewer's reports: each report member gets a loader that reads its JSON template
 * from the resources. During printing, callbacks receive report components. The Fill functions
 * recognise a memo by class and name, or a cross view by class, and write texts or grid cells into
 * it. ChooseCurrentItems picks the slice of the current-values list to print, and PassportValue
 * answers the passport template's variables from the meter. The remaining helpers keep the print
 * checkboxes consistent and turn the errors grid's selection into rows and a date range.
 */
#include "viewer/ViewerReports.h"

#include "meters/QX61base.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/report/TemplateLoader.h"

#include <algorithm>

namespace {

// A failed load throws with the loader's error text, so a caller never receives a null report.
std::unique_ptr<platform::TfrxReport> LoadViewerTemplate(const QString& name) {
  QString error;
  std::unique_ptr<platform::TfrxReport> report =
      platform::LoadReportTemplate(QStringLiteral(":/reports/viewer/%1.json").arg(name), &error);
  if (!report) throw platform::Exception(QStringLiteral("SegViewFrm: %1").arg(error));
  return report;
}

// Cross row 0 always takes grid row 0 (the captions), then firstRow..lastRow follow as cross rows
// 1 onward; firstRow 5 and lastRow 7 fill cross rows 1 to 3. If lastRow is below firstRow, only
// the captions are written.
void FillCross(platform::TfrxComponent* sender, const TStringGridModel& grid, int firstRow, int lastRow) {
  auto* cross = static_cast<platform::TfrxCrossView*>(sender);
  int row = 0;
  cross->ClearCells();
  for (int c = 0; c < grid.ColCount(); ++c) cross->AddValue(row, c, grid.Cells(c, 0));
  for (int r = firstRow; r <= lastRow; ++r) {
    ++row;
    for (int c = 0; c < grid.ColCount(); ++c) cross->AddValue(row, c, grid.Cells(c, r));
  }
}

bool IsCross(const platform::TfrxComponent* sender) {
  return sender->InheritsFrom(QStringLiteral("TfrxCrossView"));
}

bool IsMemo(const platform::TfrxComponent* sender, const char* name) {
  return sender->InheritsFrom(QStringLiteral("TfrxMemoView")) && sender->Name() == QLatin1String(name);
}

}  // namespace

TViewerReports::TViewerReports()
    : frxHourReport([] { return LoadViewerTemplate(QStringLiteral("frxHourReport")); }),
      frxDailyReport([] { return LoadViewerTemplate(QStringLiteral("frxDailyReport")); }),
      frxCurrentReport([] { return LoadViewerTemplate(QStringLiteral("frxCurrentReport")); }) {
  // The user dataset ends after a count of one, so the master band it drives prints exactly once.
  frxUserDataSet1.RangeEnd = platform::TfrxRangeEnd::reCount;
  frxUserDataSet1.RangeEndCount = 1;
  // The passport loader attaches the user dataset to the MasterData1 band and registers it with
  // the report; a template without that band throws.
  frxPassportReport.SetLoader([this] {
    std::unique_ptr<platform::TfrxReport> report = LoadViewerTemplate(QStringLiteral("frxPassportReport"));
    auto* master = dynamic_cast<platform::TfrxMasterData*>(report->FindObject(QStringLiteral("MasterData1")));
    if (!master) throw platform::Exception(QStringLiteral("SegViewFrm: frxPassportReport has no MasterData1 band"));
    master->DataSet = &frxUserDataSet1;
    report->AddDataSet(&frxUserDataSet1);
    return report;
  });
}

TViewerReports::~TViewerReports() = default;

// The statistics report takes every grid row below the caption row.
void FillStatisticsObject(platform::TfrxComponent* sender, const TStringGridModel& grid, const QString& serialText) {
  if (IsMemo(sender, "NumberLab"))
    static_cast<platform::TfrxMemoView*>(sender)->SetText(QStringLiteral("Прибор ") + serialText);
  else if (IsCross(sender))
    FillCross(sender, grid, 1, grid.RowCount() - 1);
}

// First and Last index the list's items, not grid rows. With headerIndex 20 and itemCount 37: both
// flags give 0..36; meter info alone gives 1..19, skipping the section caption and the currents
// head; current values alone give 21..36. With neither flag set, the choice stays
// default-constructed.
CurrentReportChoice ChooseCurrentItems(bool meterInfo, bool currentValues, int itemCount, int headerIndex,
                                       const QString& serialText) {
  CurrentReportChoice choice;
  if (meterInfo && currentValues) {
    choice = {0, itemCount - 1, QStringLiteral("Показания прибора")};
  } else if (meterInfo) {
    choice = {1, headerIndex - 1, QStringLiteral("Информация о приборе")};
  } else if (currentValues) {
    choice = {headerIndex + 1, itemCount - 1, QStringLiteral("Текущие параметры прибора ") + serialText};
  }
  return choice;
}

void FillCurrentObject(platform::TfrxComponent* sender, const TStringGridModel& list,
                       const CurrentReportChoice& choice) {
  if (IsMemo(sender, "CurrentTitle"))
    static_cast<platform::TfrxMemoView*>(sender)->SetText(choice.Title);
  else if (IsCross(sender))
    FillCross(sender, list, choice.First + 1, choice.Last + 1);
}

QString CurrentReportFileName(const CurrentReportChoice& choice, const QX61base& meter) {
  return choice.Title + QLatin1Char(' ') + meter.SerialText + QStringLiteral(" за ") + meter.GetClockDateText();
}

bool PassportValue(const QX61base& meter, const QString& varName, QVariant& value) {
  // Variable names are matched without regard to case.
  const auto is = [&varName](const char* name) { return varName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  if (is("ReportTitleMemo"))
    value = meter.IsLiquidMeter() ? QStringLiteral("Вклыдыш к паспорту счётчика жидкости")
                                  : QStringLiteral("Вклыдыш к паспорту теплосчётчика");
  else if (is("TypeLab"))
    value = meter.GetModelName();
  else if (is("NumberLab1"))
    value = meter.SerialText;
  else if (is("DY1Lab"))
    value = int(meter.Dn1);
  else if (is("StrVerLab"))
    value = meter.GetVersionText();
  else if (is("K1"))
    value = meter.GetK1Text();
  else if (is("K2"))
    value = meter.GetK2Text();
  else if (is("K3"))
    value = meter.GetK3Text();
  else if (is("K4"))
    value = meter.GetK4Text();
  else if (is("Kt"))
    value = meter.GetKtText();
  else
    return false;
  // True only when a value was set; for an unknown name, false is returned and value is left
  // untouched.
  return true;
}

bool IsCurrentsHeaderRow(const TStringGridModel& list, int gridRow, const QString& headerCaption) {
  // Grid row 1, the first list item, always counts as a section head; later rows count only when
  // column 0 equals the currents caption.
  return gridRow == 1 || (gridRow > 1 && list.Cells(0, gridRow) == headerCaption);
}

// The passport excludes the other two checks: ticking meter info or current values clears the
// passport, and ticking the passport clears both. Unticking a box changes nothing else.
PrintChecks AfterPrintCheckClick(PrintChecks checks, PrintCheck clicked) {
  switch (clicked) {
    case PrintCheck::MeterInfo:
      if (checks.MeterInfo) checks.Passport = false;
      break;
    case PrintCheck::MeterCurrents:
      if (checks.MeterCurrents) checks.Passport = false;
      break;
    case PrintCheck::Passport:
      if (checks.Passport) checks.MeterInfo = checks.MeterCurrents = false;
      break;
  }
  return checks;
}

bool PrintEnabled(const PrintChecks& checks, bool hasMeter) {
  return hasMeter && (checks.MeterInfo || checks.MeterCurrents || checks.Passport);
}

ErrorsSelection SelectedErrorRows(const TStringGridModel& errors) {
  ErrorsSelection selection;
  const TGridRect s = errors.Selection();
  // The selection is clipped to the scrollable rows, and columns 1 to 4 of each row are copied.
  const int first = std::max(s.Top, errors.FixedRows());
  const int last = std::min(s.Bottom, errors.RowCount() - 1);
  for (int r = first; r <= last; ++r)
    selection.Rows.push_back({errors.Cells(1, r), errors.Cells(2, r), errors.Cells(3, r), errors.Cells(4, r)});
  platform::TDateTime from = 0, to = 0;
  // A date range is set only when the top of the selection is a scrollable row and column 2 of
  // both the top and bottom rows parses as a date; otherwise From and To keep their default
  // values.
  if (s.Top >= errors.FixedRows() && s.Top >= 1 && platform::TryStrToDate(errors.Cells(2, s.Top), from) &&
      platform::TryStrToDate(errors.Cells(2, s.Bottom), to)) {
    selection.From = from;
    selection.To = to;
  }
  return selection;
}
