// Filling the viewer from CurrentMeter, its period captions and selections,
// and the errors and processing-messages pages.

#include "meters/CurrentMeter.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"
#include "reports/StatementWindows.h"
#include "viewer/GridLayouts.h"
#include "viewer/GridSelection.h"
#include "viewer/LogGrids.h"
#include "viewer/ParamsPage.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <climits>

namespace {

QString PeriodText(platform::TDateTime first, platform::TDateTime last) {
  return platform::DateToStr(first) + QLatin1Char('-') + platform::DateToStr(last);
}

}  // namespace

// Returns with nothing changed when there is no meter. A liquid meter is shown through
// ShowLiquidMeterData on RWDevicesPanel; any other meter fills Panel1's labels, the currents list
// and both archive grids. Both kinds then get the errors grid, the hour and daily periods and the
// button states.
void TSegViewFrm::ShowMeterData() {
  QX61base* meter = CurrentMeter.get();
  if (!meter) return;
  // The fill runs in one pass; the hold keeps the meter from being replaced
  // by anything the callbacks below may start.
  MeterBusyHold hold(meter);

  // Cuts the currents list down to its caption row before either branch runs; the non-liquid
  // branch sizes it again in ShowListRows.
  CurrentsList->SetRowCount(1);
  if (meter->IsLiquidMeter()) {
    ShowLiquidMeterData();
    Panel1->hide();
    RWDevicesPanel->show();
  } else {
    Panel1->show();
    RWDevicesPanel->hide();
    const ParamsPageTexts page = BuildParamsPage(*meter, CurrentsHeaderCaption);
    // Each row is the caption, units and value label of one parameter, in the index order of
    // page.Labels and page.Values, so this table must keep kPanelParamCount rows in that same
    // order.
    const std::array<std::array<QLabel*, 3>, kPanelParamCount> panel = {{
        {ECaptionLab, EUnitsLab, EText},
        {PCaptionLab, PUnitsLab, PText},
        {Q1CaptLab, Q1UnitsLab, Q1Text},
        {Q2CaptLab, Q2UnitsLab, Q2Text},
        {VolumeFirstLab, VolFirstUnits, V1Text},
        {VolumeSecondLab, VolSecondUnits, V2Text},
        {T1CaptLab, T1UnitsLab, T1Text},
        {T2CaptLab, T2UnitsLab, T2Text},
        {dTLabelCaption, dTUnitsLab, DTText},
        {T3LabelCaption, T3UnitsLab, T3Text},
        {P1CaptLab, P1UnitsLab, P1Text},
        {P2CaptLab, P2UnitsLab, P2Text},
        {PodpitkaLab, PodpitkaUnitsLab, M3Text},
    }};
    for (std::size_t p = 0; p < kPanelParamCount; ++p) {
      panel[p][0]->setText(page.Labels[p].Caption);
      panel[p][1]->setText(page.Labels[p].Units);
      panel[p][2]->setText(page.Values[p]);
    }
    TypeText->setText(page.Type);
    VersionText->setText(page.Version);
    StatusByteText->setText(page.StatusByte);
    DYText->setText(page.Dn);
    GmaxText->setText(page.Qmax);
    GminText->setText(page.Qmin);
    AbonentText->setText(page.Abonent);
    TprogStaticText->setText(page.ColdWaterTemp);
    // The cold water temperature caption, units and value are shown or hidden together.
    for (QLabel* control : {TprogCaptLab, T3ProgUnitsLab, TprogStaticText}) control->setVisible(page.ColdWaterShown);
    DateText->setText(page.Date);
    TimeText->setText(page.Time);
    CountText->setText(page.OperatingHours);
    // Panel1 is resized to its new texts before PlaceParamsPanels, so the placement works from the
    // current size.
    Panel1->adjustSize();
    PlaceParamsPanels();

    ShowListRows(page.ListRows, page.CurrentsHeaderIndex);

    FillArchiveGrids(*HourGrid, *SutkiGrid, *meter, [this](const QString& text) { return MeasureText(text); });
  }
  FillErrorsGrid();

  // With no hours, the period and date labels are cleared, so no text from the previous meter
  // stays. Otherwise the first hour's day becomes a one-day selection, and the grid scrolls so
  // that the selection's top row is at the top.
  if (meter->HourCount > 0) {
    const platform::TDateTime first = meter->FirstHourDate();
    HourPeriodText->setText(PeriodText(first, meter->LastHourDate()));
    SetHourDateText(first);
    // The range takes its end first and its start second; passing the same date twice selects one
    // day.
    SelectHourRange(first, first);
    HourGrid->SetTopRow(HourGrid->Selection().Top);
  } else {
    HourPeriodText->clear();
    HourDateText->clear();
  }

  if (meter->DayCount > 0) {
    const platform::TDateTime first = meter->FirstDailyDate();
    SutkiPeriodText->setText(PeriodText(first, meter->LastDailyDate()));
    SelectSutkiRange(first, first);
    // SetDailyPeriodText also takes (end, start), the same order as SelectSutkiRange.
    SetDailyPeriodText(first, first);
    SutkiGrid->SetTopRow(SutkiGrid->Selection().Top);
  } else {
    SutkiPeriodText->clear();
    SutkiFromToText->clear();
  }
  // Both labels are resized after being set or cleared, before FormResize lays out the form.
  HourPeriodText->adjustSize();
  SutkiPeriodText->adjustSize();
  FormResize();

  // UpdateDataActions is skipped once a quit has been requested, and also when it is unset.
  if (!platform::QuitRequested() && UpdateDataActions) UpdateDataActions();

  // Export is enabled only when the grid has rows beyond its first one.
  HoursToExelBtn->setEnabled(HourGrid->RowCount() > 1);
  DailyToEXLBtn->setEnabled(SutkiGrid->RowCount() > 1);
  // All three print boxes are enabled, but the print button is enabled only while at least one of
  // them is ticked.
  const std::array<QCheckBox*, 3> boxes = {PrintMeterInfoCheckBox, PrintMeterCurrentsCheckBox, PrintPassportCheckBox};
  bool anyTicked = false;
  for (QCheckBox* box : boxes) {
    box->setEnabled(true);
    anyTicked = anyTicked || box->isChecked();
  }
  CurrPrintBtn->setEnabled(anyTicked);
}

// Row 0 stays the caption row, and rows[i] goes to row i+1 as caption, value and unit in columns 0
// to 2; for example, three rows give a row count of 4. The FillScope is held for the whole fill.
void TSegViewFrm::ShowListRows(const std::vector<ParamsListRow>& rows, int headerIndex) {
  TStringGridModel::FillScope fill(*CurrentsList);
  CurrentsList->SetRowCount(int(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = int(i) + 1;
    CurrentsList->SetCells(0, row, rows[i].Caption);
    CurrentsList->SetCells(1, row, rows[i].Value);
    CurrentsList->SetCells(2, row, rows[i].Unit);
  }
  CurrentsHeaderIndex = headerIndex;
  // Each meter names its values its own way: the columns take their texts'
  // width, and the list its columns'.
  FitListColumns();
  LayoutParamsSheet();
}

// ---- Periods ----

void TSegViewFrm::SelectGridDateRange(TStringGridModel* grid, platform::TDateTime end, platform::TDateTime start) {
  // Forwards to the free function of the same name; a null grid does nothing.
  if (grid) ::SelectGridDateRange(*grid, end, start);
}

void TSegViewFrm::SelectHourRange(platform::TDateTime end, platform::TDateTime start) {
  SelectGridDateRange(HourGrid, end, start);
}

void TSegViewFrm::SelectSutkiRange(platform::TDateTime end, platform::TDateTime start) {
  SelectGridDateRange(SutkiGrid, end, start);
}

// The day is kept in hourDay_, and an open hour report window is moved to it.
void TSegViewFrm::SetHourDateText(platform::TDateTime day) {
  hourDay_ = day;
  HourDateText->setText(platform::DateToStr(day));
  if (HourReportWindow) HourReportWindow->SetDate(day);
}

// The arguments come as (end, start), but the label shows the start first, for example "<start> -
// <end>".
void TSegViewFrm::SetDailyPeriodText(platform::TDateTime end, platform::TDateTime start) {
  sutkiFrom_ = start;
  sutkiTo_ = end;
  SutkiFromToText->setText(platform::DateToStr(start) + QStringLiteral(" - ") + platform::DateToStr(end));
  if (DailyReportWindow) DailyReportWindow->SetPeriod(start, end);
}

// ---- Errors ----

void TSegViewFrm::FillErrorsGrid() {
  // Does nothing without a meter. Deleting an error is enabled only when the meter has events.
  const QX61base* meter = CurrentMeter.get();
  if (!meter) return;
  ::FillErrorsGrid(*ErrorsGrid, *meter);
  DelErrorItem->setEnabled(meter->EventCount > 0);
}

// ---- Processing messages ----

void TSegViewFrm::ProcessingStageCallback(int stage, const QString& message, const QString& note) {
  // A stage for which ProcessingStageText gives an empty text adds no message.
  const QString operation = ProcessingStageText(stage);
  if (!operation.isEmpty()) AddProcessingMessage(operation, message, note);
}

// The messages tab is shown before the row is added. The callback gives the wrapped height of a
// text at a given width, using the grid view's font and the same wrap flags the delegate draws
// with. The INT_MAX / 2 height bound lets the text take any height without overflowing the
// rectangle.
void TSegViewFrm::AddProcessingMessage(const QString& operation, const QString& message, const QString& note) {
  ShowMessagesTab(true);
  const QFontMetrics metrics(MessagesGridView->font());
  ::AppendProcessingMessage(*MessagesGrid, operation, message, note, [&metrics](const QString& text, int width) {
    const int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
    return metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), flags, text).height();
  });
  NotifyMessageCount();
}

// Clearing also hides the messages tab, and listeners are told the new count.
void TSegViewFrm::ClearProcessingMessages() {
  ::ClearProcessingMessages(*MessagesGrid);
  ShowMessagesTab(false);
  NotifyMessageCount();
}

int TSegViewFrm::ProcessingMessageCount() const { return ::ProcessingMessageCount(*MessagesGrid); }

void TSegViewFrm::NotifyMessageCount() {
  if (MessageCountChanged) MessageCountChanged();
}
