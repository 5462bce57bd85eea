// The viewer's workbooks and printed reports: the statistics of the hourly
// and daily grids, the current values and the passport insert, the errors
// statement, and the Shift swap of the workbook buttons.

#include "meters/CurrentMeter.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "reports/ReportsForm.h"
#include "viewer/forms/SementsView.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// These captions are swapped by FormKeyDown and FormKeyUp as Shift goes down and up.
const QString kExcelCaption = QStringLiteral("В MS Excel");
const QString kPrintCaption = QStringLiteral("Печать");

// Gives the loaded meter's serial to the report fillers, or an empty text when no meter is loaded.
QString SerialText() { return CurrentMeter ? CurrentMeter->SerialText : QString(); }

}  // namespace

// Wires the workbook and print buttons and the print check boxes. The report hooks are attached
// inside WhenLoaded callbacks, not set on the reports directly.
void TSegViewFrm::WatchReports() {
  // Both statistics buttons start with the workbook icon, the same one FormKeyUp restores.
  HoursToExelBtn->setIcon(EXLBtn->icon());
  DailyToEXLBtn->setIcon(EXLBtn->icon());
  connect(HoursToExelBtn, &QPushButton::clicked, this, [this] { HoursToExelBtnClick(); });
  connect(DailyToEXLBtn, &QPushButton::clicked, this, [this] { DailyToEXLBtnClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(CurrPrintBtn, &QPushButton::clicked, this, [this] { CurrPrintBtnClick(); });
  connect(PrintMeterInfoCheckBox, &QCheckBox::clicked, this, [this] { PrintMeterInfoCheckBoxClick(); });
  connect(PrintMeterCurrentsCheckBox, &QCheckBox::clicked, this, [this] { PrintMeterCurrentsCheckBoxClick(); });
  connect(PrintPassportCheckBox, &QCheckBox::clicked, this, [this] { PrintPassportCheckBoxClick(); });

  ViewerReports.frxHourReport.WhenLoaded([this](platform::TfrxReport& r) {
    r.OnBeforePrint = [this](platform::TfrxComponent* s) { frxHourReportBeforePrint(s); };
  });
  ViewerReports.frxDailyReport.WhenLoaded([this](platform::TfrxReport& r) {
    r.OnBeforePrint = [this](platform::TfrxComponent* s) { frxDailyReportBeforePrint(s); };
  });
  ViewerReports.frxCurrentReport.WhenLoaded([this](platform::TfrxReport& r) {
    r.OnBeforePrint = [this](platform::TfrxComponent* s) { frxCurrentReportBeforePrint(s); };
  });
  ViewerReports.frxPassportReport.WhenLoaded([this](platform::TfrxReport& r) {
    r.OnBeforePrint = [this](platform::TfrxComponent* s) { frxPassportReportBeforePrint(s); };
    // Only the passport report also asks for values by name, and these come from PassportValue.
    r.OnGetValue = [this](const QString& name, QVariant& value) { frxPassportReportGetValue(name, value); };
  });

  // Key preview: the viewer and every child it was built with.
  installEventFilter(this);
  // findChildren searches recursively by default, so nested widgets get the filter too.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// ---- Shift swap ----

void TSegViewFrm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // A key pressed without Shift, other than Shift itself, only clears ShiftHeld and leaves the
  // captions as they are.
  if (!(modifiers & Qt::ShiftModifier) && key != Qt::Key_Shift) {
    ShiftHeld = false;
    return;
  }
  // StatisticsOutput reads ShiftHeld to choose a preview over a workbook.
  ShiftHeld = true;
  HoursToExelBtn->setText(kPrintCaption);
  HoursToExelBtn->setToolTip(QStringLiteral("Напечатать часовую статистику"));
  HoursToExelBtn->setIcon(PrintBtn->icon());
  DailyToEXLBtn->setText(kPrintCaption);
  DailyToEXLBtn->setToolTip(QStringLiteral("Напечатать суточную статистику"));
  DailyToEXLBtn->setIcon(PrintBtn->icon());
}

// Restores the workbook captions when Shift is released, and also when any key is released without
// Shift.
void TSegViewFrm::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  // The release of Shift itself may still carry its modifier.
  if ((modifiers & Qt::ShiftModifier) && key != Qt::Key_Shift) return;
  HoursToExelBtn->setText(kExcelCaption);
  HoursToExelBtn->setToolTip(QStringLiteral("Экспортировать часовую статистику в файл Microsoft Excel"));
  HoursToExelBtn->setIcon(EXLBtn->icon());
  DailyToEXLBtn->setText(kExcelCaption);
  DailyToEXLBtn->setToolTip(QStringLiteral("Экспортировать суточную статистику в файл Microsoft Excel"));
  DailyToEXLBtn->setIcon(EXLBtn->icon());
  ShiftHeld = false;
}

// ---- Statistics ----

void TSegViewFrm::HoursToExelBtnClick() { StatisticsOutput(ViewerReports.frxHourReport.get(), true); }

void TSegViewFrm::DailyToEXLBtnClick() { StatisticsOutput(ViewerReports.frxDailyReport.get(), false); }

// Shift at click time decides the output: held gives a print preview, otherwise the report is
// exported through ReportsFrm's workbook filter.
void TSegViewFrm::StatisticsOutput(platform::TfrxReport* report, bool hourly) {
  const bool preview = ShiftHeld;
  // The workbook goes through the statement holder's filter; without the
  // holder there is nothing to write it with.
  if (!preview && !ReportsFrm) return;
  // ReportsFrm is given the period text now shown above the grid to set the workbook file name
  // from.
  if (ReportsFrm) {
    ReportsFrm->frxXLSXExport1.ShowDialog = true;
    if (hourly)
      ReportsFrm->SetHourXlsxFileName(HourPeriodText->text());
    else
      ReportsFrm->SetDailyXlsxFileName(SutkiPeriodText->text());
  }
  // If preparing the report fails, nothing is shown or written.
  if (!report->PrepareReport()) return;
  if (preview)
    report->ShowPreparedReport();
  else
    report->Export(&ReportsFrm->frxXLSXExport1);
}

// On each before-print event, the report object is filled from the hourly grid and the meter
// serial.
void TSegViewFrm::frxHourReportBeforePrint(platform::TfrxComponent* sender) {
  FillStatisticsObject(sender, *HourGrid, SerialText());
}

void TSegViewFrm::frxDailyReportBeforePrint(platform::TfrxComponent* sender) {
  FillStatisticsObject(sender, *SutkiGrid, SerialText());
}

// ---- Errors statement ----

void TSegViewFrm::Button2Click() {
  // A grid with at most one row counts as empty, and the user is told so.
  if (ErrorsGrid->RowCount() <= 1) {
    platform::MessageBox(QStringLiteral("Таблица ошибок пуста!"), platform::ApplicationTitle(), platform::MB_OK);
    return;
  }
  if (!ReportsFrm || !CurrentMeter) return;
  // The report takes the selected rows and their From and To bounds. The rows are moved into it.
  ErrorsSelection selection = SelectedErrorRows(*ErrorsGrid);
  TFastErrorsReport report(selection.From, selection.To, std::move(selection.Rows), ReportsFrm->frxErrorsRpt,
                           &ReportsFrm->frxUserDailyDataSet);
  report.Preview();
}

// ---- Current values and passport ----

void TSegViewFrm::CurrPrintBtnClick() {
  // Info and currents share one report, and the passport is a second report. With both kinds
  // checked, the two previews open in turn.
  if (PrintMeterInfoCheckBox->isChecked() || PrintMeterCurrentsCheckBox->isChecked()) {
    if (ViewerReports.frxCurrentReport->PrepareReport()) ViewerReports.frxCurrentReport->ShowPreparedReport();
  }
  if (PrintPassportCheckBox->isChecked()) {
    if (ViewerReports.frxPassportReport->PrepareReport()) ViewerReports.frxPassportReport->ShowPreparedReport();
  }
}

// AfterPrintCheckClick works out all three box states from the current ones and the box that was
// clicked. The print button is enabled from the result and from whether a meter is loaded.
void TSegViewFrm::PrintCheckClicked(PrintCheck clicked) {
  const PrintChecks checks =
      AfterPrintCheckClick({PrintMeterInfoCheckBox->isChecked(), PrintMeterCurrentsCheckBox->isChecked(),
                            PrintPassportCheckBox->isChecked()},
                           clicked);
  PrintMeterInfoCheckBox->setChecked(checks.MeterInfo);
  PrintMeterCurrentsCheckBox->setChecked(checks.MeterCurrents);
  PrintPassportCheckBox->setChecked(checks.Passport);
  CurrPrintBtn->setEnabled(PrintEnabled(checks, CurrentMeter.get() != nullptr));
}

void TSegViewFrm::PrintMeterInfoCheckBoxClick() { PrintCheckClicked(PrintCheck::MeterInfo); }

void TSegViewFrm::PrintMeterCurrentsCheckBoxClick() { PrintCheckClicked(PrintCheck::MeterCurrents); }

void TSegViewFrm::PrintPassportCheckBoxClick() { PrintCheckClicked(PrintCheck::Passport); }

// Returns true for the list row that matches the currents header caption.
bool TSegViewFrm::CurrentsListViewCustomDrawItem(int gridRow) const {
  return IsCurrentsHeaderRow(*CurrentsList, gridRow, CurrentsHeaderCaption);
}

void TSegViewFrm::frxCurrentReportBeforePrint(platform::TfrxComponent* sender) {
  const CurrentReportChoice choice =
      ChooseCurrentItems(PrintMeterInfoCheckBox->isChecked(), PrintMeterCurrentsCheckBox->isChecked(),
                         CurrentsList->RowCount() - 1, CurrentsHeaderIndex, SerialText());
  FillCurrentObject(sender, *CurrentsList, choice);
  // This runs for every component: the items are filled on each call, but the file names are set
  // only when the sender is the page.
  if (ReportsFrm && CurrentMeter && sender->InheritsFrom(QStringLiteral("TfrxReportPage")))
    ReportsFrm->SetReportFileNames(ViewerReports.frxCurrentReport.get(), CurrentReportFileName(choice, *CurrentMeter));
}

void TSegViewFrm::frxPassportReportBeforePrint(platform::TfrxComponent* sender) {
  // Once per preparation: the page comes before its bands.
  if (!sender->InheritsFrom(QStringLiteral("TfrxReportPage"))) return;
  // Limits the passport's data set to a single record.
  ViewerReports.frxUserDataSet1.RangeEnd = platform::TfrxRangeEnd::reCount;
  ViewerReports.frxUserDataSet1.RangeEndCount = 1;
  if (ReportsFrm) ReportsFrm->SetPassportFileNames(ViewerReports.frxPassportReport.get());
}

void TSegViewFrm::frxPassportReportGetValue(const QString& varName, QVariant& value) {
  // Without a meter, the value is left as the report passed it in.
  if (CurrentMeter) PassportValue(*CurrentMeter, varName, value);
}
