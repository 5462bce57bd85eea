/*
 * Builds and runs the hourly statement window for one day of CurrentMeter. The constructor creates
 * the print, preview, Word and exit actions, the date group and four option panels, and registers
 * the window as HourReportWindow. A committed date goes through ReportDateUpdateDate, which clamps
 * it, rewrites the caption and passes it to the viewer. While a date is typed, ShowTypedDate only
 * previews the caption, and Enter in the field commits through eventFilter. Every output goes
 * through RunOutput, which checks the meter and the day, then builds the classic or the default
 * report according to the settings.
 */
#include "reports/forms/HourReportForm.h"

#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "platform/Format.h"
#include "platform/forms/DateEdit97.h"
#include "platform/forms/StandardIcon.h"
#include "reports/StatementPeers.h"
#include "reports/StatementSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using platform::TDateTime;

// Nothing in this file assigns it; the constructor registers the window as HourReportWindow
// instead.
THourReportFrm* HourReportFrm = nullptr;

THourReportFrm::THourReportFrm(QWidget* parent) : TStatementForm(parent, QStringLiteral("Среднечасовая ведомость")) {
  setWindowIcon(platform::StandardIcon(QStyle::SP_FileDialogListView));
  PrintAction = AddAction(QStringLiteral("Пе&чать..."), QStringLiteral("Напечатать ведомость"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintBtnClick(); });
  PreviewAction = AddAction(QStringLiteral("Про&смотр..."),
                            QStringLiteral("Показать окно предварительного просмотра ведомости"),
                            QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PreviewBtnClick(); });
  ToWordAction = AddAction(QStringLiteral("В MS &Word..."), QStringLiteral("Отправить ведомость в программу MS Word"),
                           QKeySequence(Qt::CTRL | Qt::Key_W), [this] { ToWordBtnClick(); });
  CloseAction = AddAction(QStringLiteral("Вы&ход"), QStringLiteral("Закрыть окно"), QKeySequence(Qt::ALT | Qt::Key_F4),
                          [this] { ExitBtnClick(); });
  PrintAction->setIcon(ToolIcon(QStyle::SP_DialogSaveButton));
  PreviewAction->setIcon(ToolIcon(QStyle::SP_FileDialogContentsView));
  ToWordAction->setIcon(ToolIcon(QStyle::SP_FileIcon));
  CloseAction->setIcon(ToolIcon(QStyle::SP_DialogCloseButton));

  // Every button is 77 wide, and the exit button is built from the close action like the others.
  PrintBtn = AddToolButton(PrintAction, 77, nullptr, QStringLiteral("&Печать..."));
  PreviewBtn = AddToolButton(PreviewAction, 77);
  ToWordBtn = AddToolButton(ToWordAction, 77, ExportWordPopupMenu);
  ToolBar1->addSeparator();
  ExitBtn = AddToolButton(CloseAction, 77, nullptr, QStringLiteral("&Закрыть"));

  // The date group stacks the centred date edit, a stretch, the long-date caption and a 7-pixel
  // spacer.
  DateBox = new QGroupBox(QStringLiteral("Дата ведомости"), this);
  ReportDateEdit = new platform::TDateEdit97(DateBox);
  DateLab = new QLabel(DateBox);
  DateLab->setAlignment(Qt::AlignCenter);
  Panel1 = new QFrame(DateBox);
  Panel1->setFixedHeight(7);
  auto* dateLayout = new QVBoxLayout(DateBox);
  dateLayout->addWidget(ReportDateEdit, 0, Qt::AlignHCenter);
  dateLayout->addStretch(1);
  dateLayout->addWidget(DateLab);
  dateLayout->addWidget(Panel1);
  layout_->addWidget(DateBox, 1);
  // The date comes by reference, so ReportDateUpdateDate can hand back the clamped day in place of
  // the entered one.
  ReportDateEdit->OnUpdateDate = [this](TDateTime& date) { ReportDateUpdateDate(date); };
  // The edit is filtered for Enter; the widgets in the loop below are filtered for mouse presses.
  ReportDateEdit->Edit->installEventFilter(this);
  connect(ReportDateEdit->Edit, &QLineEdit::textEdited, this, [this] { ShowTypedDate(); });

  AddParamsBox = AddPanel();
  ShowEpCheckBox = AddCheck(AddParamsBox, QStringLiteral("Печатать колонку количества тепловой энергии на подпитку"));
  BlankT3CheckBox = AddCheck(AddParamsBox, QStringLiteral("Печатать прочерки в колонке температуры T3"));
  BlankT3CheckBox->setChecked(true);
  AddWMnoModifParamsBox = AddPanel();
  BlankWMP1P2CheckBox = AddCheck(AddWMnoModifParamsBox, QStringLiteral("Печатать прочерки в колонках p1 и p2"));
  BlankWMT1CheckBox = AddCheck(AddWMnoModifParamsBox, QStringLiteral("Печатать прочерки в колонке температуры t1"));
  BlankWMT2CheckBox = AddCheck(AddWMnoModifParamsBox, QStringLiteral("Печатать прочерки в колонке температуры t2"));
  AddWMModifParamsBox = AddPanel();
  BlankWMmodifP1P2CheckBox = AddCheck(AddWMModifParamsBox, QStringLiteral("Печатать прочерки в колонках p1 и p2"));
  AddNoMoscowQX43_2ParamsBox = AddPanel();
  ShowInTonnCheckBox = AddCheck(AddNoMoscowQX43_2ParamsBox,
                                QStringLiteral("Печатать колонки расхода теплоносителя в тоннах"));
  // The option panels are filtered too, so a click in any of them takes focus away from the date
  // field.
  for (QWidget* w : {static_cast<QWidget*>(DateBox), static_cast<QWidget*>(DateLab), static_cast<QWidget*>(Panel1),
                     static_cast<QWidget*>(AddParamsBox), static_cast<QWidget*>(AddWMnoModifParamsBox),
                     static_cast<QWidget*>(AddWMModifParamsBox), static_cast<QWidget*>(AddNoMoscowQX43_2ParamsBox)})
    w->installEventFilter(this);
  StoreHeights(DateBox);
  AddRtfItem([this] { ToRtfItemClick(); });
  FitPanels({});
  // Starts in the no-meter state, with the outputs disabled until ShowForMeter.
  ApplyActions(nullptr);

  // The destructor clears this pointer only while it still points at this window.
  HourReportWindow = this;
}

THourReportFrm::~THourReportFrm() {
  if (HourReportWindow == this) HourReportWindow = nullptr;
}

void THourReportFrm::ApplyActions(const QX61base* meter) {
  // Without a meter nothing can be output: the statement needs its data.
  for (QAction* a : {PrintAction, PreviewAction, ToWordAction}) a->setEnabled(meter != nullptr);
  ExportWordPopupMenu->setEnabled(meter != nullptr);
}

void THourReportFrm::ShowForMeter() {
  // Kept in ActivateViewerPage but not run here, unlike in the daily window.
  ActivateViewerPage = [] {
    if (StatementViewer* viewer = CurrentStatementViewer()) viewer->ActivateHourSheet();
  };
  QX61base* meter = CurrentMeter.get();
  // The caption style is set when the window is shown as well: 0 for classic printing, 1
  // otherwise, as BuildOutput sets it.
  if (meter) meter->CaptionForm = CurrentStatementSettings().PrintClassicReport != 0 ? 0 : 1;
  FitPanels(ChooseStatementPanels(meter));
  ApplyActions(meter);
  show();
  raise();
  activateWindow();
}

void THourReportFrm::SetDate(TDateTime day) {
  const QX61base* meter = CurrentMeter.get();
  // The limits come from the meter's hourly records; without a meter both are 0.
  MinDate = meter ? meter->FirstHourDate() : 0;
  MaxDate = meter ? meter->LastHourDate() : 0;
  if (ReportDateEdit->Date() != day) ReportDateEdit->SetDate(day);
  UpdateDateCaption(ReportDateEdit->Date());
}

TDateTime THourReportFrm::ReportDate() const { return ReportDateEdit->Date(); }

void THourReportFrm::UpdateDateCaption(TDateTime day) { DateLab->setText(LongDateText(day)); }

void THourReportFrm::ReportDateUpdateDate(TDateTime& date) {
  // ClampReportDay uses the hourly limits, and the clamped day is written back through the
  // reference before the caption and the viewer get it.
  date = ClampReportDay(date, MinDate, MaxDate);
  UpdateDateCaption(date);
  if (StatementViewer* viewer = CurrentStatementViewer()) viewer->HoursFromUpdateDate(date);
}

void THourReportFrm::ShowTypedDate() {
  // The day Enter would take; a text that is no date keeps the field's day.
  TDateTime typed = 0;
  const bool isDate = platform::TryStrToDate(ReportDateEdit->Edit->text(), typed);
  DateLab->setText(LongDateText(isDate ? ClampReportDay(typed, MinDate, MaxDate) : ReportDateEdit->Date()));
}

bool THourReportFrm::CheckDate() { return CheckStatementDay(ReportDateEdit->Date(), MinDate, MaxDate); }

void THourReportFrm::BuildOutput(const HourOutputRequest& request) {
  // Dereferences CurrentMeter, so only RunOutput calls it, after HaveCurrentMeter.
  if (CurrentStatementSettings().PrintClassicReport == 0) {
    CurrentMeter->CaptionForm = 1;
    Output.BuildReport(request, Options());
  } else {
    CurrentMeter->CaptionForm = 0;
    Output.BuildClassicReport(request, Options());
  }
}

void THourReportFrm::RunOutput(bool preview, int exportKind) {
  // The actions are disabled without a meter; the meter may have gone since.
  if (!HaveCurrentMeter() || !CheckDate()) return;
  // The viewer turns to the hour sheet before any kind of output; without a viewer the output
  // still runs.
  if (StatementViewer* viewer = CurrentStatementViewer()) viewer->ShowHourSheet();
  const HourOutputRequest request{ReportDateEdit->Date(), preview, exportKind};
  // Exports, preview and default printing all go through BuildOutput, and exports also set the
  // volume columns under a hint; for example, Print with classic settings takes the last branch.
  if (exportKind != kNoExport) {
    WithHint(QStringLiteral("Экспорт ведомости..."), [&] {
      CurrentMeter->ReportVolumeColumns = VolumeColumnsWanted(Options());
      BuildOutput(request);
    });
  } else if (preview || CurrentStatementSettings().PrintClassicReport == 0) {
    BuildOutput(request);
  } else {
    // Only the classic printing asks for a printer first.
    CurrentMeter->CaptionForm = 0;
    if (HasPrinter())
      Output.BuildClassicReport(request, Options());
    else
      ShowNoPrinterBox();
  }
}

// Word and RTF differ only in the export kind, and neither is a preview.
void THourReportFrm::PrintBtnClick() { RunOutput(false, kNoExport); }
void THourReportFrm::PreviewBtnClick() { RunOutput(true, kNoExport); }
void THourReportFrm::ToWordBtnClick() { RunOutput(false, kExportDocx); }
void THourReportFrm::ToRtfItemClick() { RunOutput(false, kExportRtf); }
void THourReportFrm::ExitBtnClick() { close(); }

// Focus moves to the toolbar, so the date field loses it.
void THourReportFrm::DateBoxClick() { ToolBar1->setFocus(); }

bool THourReportFrm::eventFilter(QObject* watched, QEvent* event) {
  // For the date field only Enter is handled; mouse presses there are not redirected.
  if (watched == ReportDateEdit->Edit) {
    // Enter leaves the field, which takes the typed date; nothing is printed.
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ReportDateEdit->Commit();
        DateBoxClick();
        // Returning true consumes the key, so neither the edit nor TStatementForm's filter sees
        // it.
        return true;
      }
    }
  } else if (event->type() == QEvent::MouseButtonPress) {
    // A press on the group, the caption, the spacer or a panel moves focus to the toolbar, and the
    // press still goes to the base filter.
    DateBoxClick();
  }
  return TStatementForm::eventFilter(watched, event);
}
