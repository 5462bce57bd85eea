/*
 * Builds and runs the daily statement window. The constructor creates the toolbar actions and
 * buttons, the period group with its date picker and the option panels, then registers the window
 * as DailyReportWindow. ShowForMeter and ApplyActions fit the panels and the enabled actions to
 * CurrentMeter. The picker's callbacks clamp the period, hand it to the statement viewer and
 * rewrite the caption, which also stores the start date's heating-season values in the meter.
 * Every output action goes through RunOutput, which checks the meter and the period before
 * BuildOutput picks the classic or the default report from the settings.
 */
#include "reports/forms/DailyReportForm.h"

#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "platform/Application.h"
#include "platform/Format.h"
#include "platform/forms/DateFromTo97.h"
#include "platform/forms/DialogOwner.h"
#include "platform/forms/StandardIcon.h"
#include "reports/DailyParamsLogic.h"
#include "reports/StatementPeers.h"
#include "reports/StatementSettings.h"
#include "reports/forms/DailyParams.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using platform::TDateTime;

// Nothing in this file assigns it; the constructor registers the window through DailyReportWindow
// instead.
TDailyReportFrm* DailyReportFrm = nullptr;

namespace {

// The application's title while the statement goes to the utility: the
// export's boxes carry it as their caption.
class TitleWhileZeltExport {
public:
  // The current title is saved before it is replaced, so the destructor can put it back however
  // the export's scope is left.
  TitleWhileZeltExport() : title_(platform::ApplicationTitle()) {
    platform::SetApplicationTitle(QStringLiteral("Передача ведомости..."));
  }
  ~TitleWhileZeltExport() { platform::SetApplicationTitle(title_); }
  // Copying is deleted so that only one object restores the saved title.
  TitleWhileZeltExport(const TitleWhileZeltExport&) = delete;
  TitleWhileZeltExport& operator=(const TitleWhileZeltExport&) = delete;

private:
  QString title_;
};

}  // namespace

TDailyReportFrm::TDailyReportFrm(QWidget* parent)
    : TStatementForm(parent, QStringLiteral("Среднесуточная ведомость")) {
  setWindowIcon(platform::StandardIcon(QStyle::SP_FileDialogDetailedView));
  // Each action's handler forwards to one method of this class: the output ones all reach
  // RunOutput, the parameters one opens the dialog and the exit one closes the window.
  PrintAction = AddAction(QStringLiteral("Пе&чать..."), QStringLiteral("Напечатать ведомость"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintActionExecute(); });
  PreviewAction = AddAction(QStringLiteral("Про&смотр..."), QStringLiteral("Показать окно предварительного"),
                            QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PreviewActionExecute(); });
  ToWordAction = AddAction(QStringLiteral("В MS &Word..."), QStringLiteral("Отправить ведомость в программу MS Word"),
                           QKeySequence(Qt::CTRL | Qt::Key_W), [this] { ToWordActionExecute(); });
  ToExelAction = AddAction(QStringLiteral("В MS &Excel..."),
                           QStringLiteral("Отправить ведомость в программу MS Excel"),
                           QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ToExelActionExecute(); });
  ParamsAction = AddAction(QStringLiteral("&Параметры"),
                           QStringLiteral("Опеределить параметры расчёта потреблённого тепла"),
                           QKeySequence(Qt::ALT | Qt::Key_Return), [this] { ParamsActionExecute(); });
  ExitAction = AddAction(QStringLiteral("Вы&ход"), QStringLiteral("Закрыть окно"), QKeySequence(Qt::ALT | Qt::Key_F4),
                         [this] { ExitBtnClick(); });
  ZELTHTMLAction = AddAction(QStringLiteral("В HTML..."), QStringLiteral("Экспорт в формат файла ЗЕЛТ HTML (XML)"),
                             QKeySequence(), [this] { ZELTHTMLActionExecute(); });
  PrintAction->setIcon(ToolIcon(QStyle::SP_DialogSaveButton));
  PreviewAction->setIcon(ToolIcon(QStyle::SP_FileDialogContentsView));
  ToWordAction->setIcon(ToolIcon(QStyle::SP_FileIcon));
  ToExelAction->setIcon(ToolIcon(QStyle::SP_FileDialogListView));
  ZELTHTMLAction->setIcon(ToolIcon(QStyle::SP_DriveNetIcon));
  ParamsAction->setIcon(ToolIcon(QStyle::SP_FileDialogInfoView));
  ExitAction->setIcon(ToolIcon(QStyle::SP_DialogCloseButton));

  // Every tool button is 81 wide; the Word button also carries ExportWordPopupMenu, which
  // ApplyActions enables and disables together with the outputs.
  PrintBtn = AddToolButton(PrintAction, 81);
  PreviewBtn = AddToolButton(PreviewAction, 81);
  ToWordBtn = AddToolButton(ToWordAction, 81, ExportWordPopupMenu);
  ToExelBtn = AddToolButton(ToExelAction, 81);
  XMLExportToolBtn = AddToolButton(ZELTHTMLAction, 81);
  XMLExportToolBtn->setToolTip(QStringLiteral("Экспорт в формат ведомости ЗЕЛТ HTML"));
  ToolButton1 = AddToolButton(ParamsAction, 81, nullptr, QStringLiteral("&Параметры..."));
  ToolBar1->addSeparator();
  // The exit button is built by hand with a fixed 81 by 52 size and the exit action's icon, and
  // its click calls ExitBtnClick directly.
  ExitBtn = new QToolButton(ToolBar1);
  ExitBtn->setText(QStringLiteral("&Закрыть"));
  ExitBtn->setToolTip(QStringLiteral("Закрыть окно"));
  ExitBtn->setIcon(ExitAction->icon());
  ExitBtn->setIconSize(ToolBar1->iconSize());
  ExitBtn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ExitBtn->setFixedSize(81, 52);
  connect(ExitBtn, &QToolButton::clicked, this, [this] { ExitBtnClick(); });
  ToolBar1->addWidget(ExitBtn);

  // The period group stacks the date picker, the bold period caption and an 8-pixel spacer frame,
  // and takes stretch 1 in the window's layout.
  GroupBox2 = new QGroupBox(QStringLiteral("Период ведомости"), this);
  DateFromTo = new platform::TDateFromTo97(GroupBox2);
  FromToDateLab = new QLabel(GroupBox2);
  FromToDateLab->setAlignment(Qt::AlignCenter);
  FromToDateLab->setMinimumHeight(15);
  QFont bold = FromToDateLab->font();
  bold.setBold(true);
  FromToDateLab->setFont(bold);
  Panel1 = new QFrame(GroupBox2);
  Panel1->setFixedHeight(8);
  auto* periodLayout = new QVBoxLayout(GroupBox2);
  periodLayout->addWidget(DateFromTo);
  periodLayout->addWidget(FromToDateLab);
  periodLayout->addWidget(Panel1);
  layout_->addWidget(GroupBox2, 1);
  // A mouse press on the group, the caption or the spacer reaches eventFilter, which moves focus
  // to the start date field.
  for (QWidget* w : {static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(FromToDateLab),
                     static_cast<QWidget*>(Panel1)})
    w->installEventFilter(this);
  // The picker's callbacks take a new date into the period and the viewer; the textEdited
  // connections only preview the caption while a date is typed.
  DateFromTo->OnPanelClick = [this] { GroupBox2Click(); };
  DateFromTo->OnFromDateChange = [this] { DateFromToFromDateUpdate(); };
  DateFromTo->OnToDateChange = [this] { DateFromToToDateUpdate(); };
  connect(DateFromTo->FromEdit, &QLineEdit::textEdited, this, [this] { ShowTypedPeriod(true); });
  connect(DateFromTo->ToEdit, &QLineEdit::textEdited, this, [this] { ShowTypedPeriod(false); });

  // Four option panels of check boxes; FitPanels later receives ChooseStatementPanels' choice of
  // panels for the meter.
  AddWMnoModifParamsBox = AddPanel();
  BlankWMT1CheckBox = AddCheck(AddWMnoModifParamsBox, QStringLiteral("Печатать прочерки в колонке температуры t1"));
  BlankWMT2CheckBox = AddCheck(AddWMnoModifParamsBox, QStringLiteral("Печатать прочерки в колонке температуры t2"));
  AddWMModifParamsBox = AddPanel();
  BlankWMP1P2CheckBox = AddCheck(AddWMModifParamsBox, QStringLiteral("Печатать прочерки в колонках p1 и p2"));
  AddParamsBox = AddPanel();
  ShowEpCheckBox = AddCheck(AddParamsBox,
                            QStringLiteral("Печатать колонку количества тепловой энергии на на подпитку"));
  BlankT3CheckBox = AddCheck(AddParamsBox, QStringLiteral("Печатать прочерки в колонке температуры t3"));
  // Only the t3 dashes box starts checked; every other box starts unchecked.
  BlankT3CheckBox->setChecked(true);
  AddNoMoscowQX43_2ParamsBox = AddPanel();
  ShowInTonnCheckBox = AddCheck(AddNoMoscowQX43_2ParamsBox,
                                QStringLiteral("Печатать колонки расхода теплоносителя в тоннах"));
  // Heights are stored after every panel exists; FitPanels({}) and ApplyActions(nullptr) then
  // leave the window in its no-meter state until ShowForMeter.
  StoreHeights(GroupBox2);
  AddRtfItem([this] { ToRtfItemClick(); });
  FitPanels({});
  ApplyActions(nullptr);

  // The destructor clears this pointer only while it still points at this window, so a newer
  // registration is kept.
  DailyReportWindow = this;
}

TDailyReportFrm::~TDailyReportFrm() {
  if (DailyReportWindow == this) DailyReportWindow = nullptr;
}

void TDailyReportFrm::ShowForMeter() {
  // The callback is kept in ActivateViewerPage and also run at once, so the viewer turns to the
  // daily sheet as the window appears.
  ActivateViewerPage = [] {
    if (StatementViewer* viewer = CurrentStatementViewer()) viewer->ActivateDailySheet();
  };
  ActivateViewerPage();
  const QX61base* meter = CurrentMeter.get();
  FitPanels(ChooseStatementPanels(meter));
  ApplyActions(meter);
  show();
  raise();
  activateWindow();
}

void TDailyReportFrm::ApplyActions(const QX61base* meter) {
  // Without a meter nothing can be output: the statement needs its data.
  const DailyActionStates states = ChooseDailyActions(meter);
  for (QAction* a : {PrintAction, PreviewAction, ToWordAction, ToExelAction}) a->setEnabled(states.Outputs);
  ExportWordPopupMenu->setEnabled(states.Outputs);
  // Params and Zelt are optional: when ChooseDailyActions leaves one empty, that action keeps its
  // previous enabled state.
  if (states.Params) ParamsAction->setEnabled(*states.Params);
  if (states.Zelt) ZELTHTMLAction->setEnabled(*states.Zelt);
}

void TDailyReportFrm::SetPeriod(TDateTime from, TDateTime to) {
  const QX61base* meter = CurrentMeter.get();
  // The clamp limits come from the meter's daily records; without a meter both are 0.
  MinDate = meter ? meter->FirstDailyDate() : 0;
  MaxDate = meter ? meter->LastDailyDate() : 0;
  // Each picker date is written only when it differs from the one passed in.
  if (DateFromTo->FromDate() != from) DateFromTo->SetFromDate(from);
  if (DateFromTo->ToDate() != to) DateFromTo->SetToDate(to);
  // The caption is rewritten even when neither date changed, which also reapplies the start date's
  // heating season to the meter.
  UpdatePeriodCaption(DateFromTo->FromDate(), DateFromTo->ToDate());
}

TDateTime TDailyReportFrm::PeriodStart() const { return DateFromTo->FromDate(); }

TDateTime TDailyReportFrm::PeriodEnd() const { return DateFromTo->ToDate(); }

void TDailyReportFrm::UpdatePeriodCaption(TDateTime from, TDateTime to) {
  FromToDateLab->setText(PeriodCaption(from, to));
  if (QX61base* meter = CurrentMeter.get()) {
    // Only the start date decides: a period crossing a season boundary gets the start's OtopSezon
    // and TholWater for all its days.
    const HeatingSeason season = HeatingSeasonOf(from);
    meter->OtopSezon = season.OtopSezon;
    meter->TholWater = season.TholWater;
  }
}

void TDailyReportFrm::DateFromToFromDateUpdate() {
  // A new start may move the end as well, so PeriodOfTypedStart returns both dates and both are
  // applied.
  const DailyPeriod period = PeriodOfTypedStart(DateFromTo->FromDate(), DateFromTo->ToDate(), MinDate, MaxDate);
  TDateTime date = period.From;
  // Before the viewer hears of the start: it takes the end from the picker.
  DateFromTo->SetToDate(period.To);
  if (StatementViewer* viewer = CurrentStatementViewer()) {
    viewer->SutkiFromUpdateDate(date);
    // SelectSutkiRange takes the end first and the start second.
    viewer->SelectSutkiRange(DateFromTo->ToDate(), date);
  }
  // The picker's start is written only after the viewer has been handed it, and the caption uses
  // the new pair.
  DateFromTo->SetFromDate(date);
  UpdatePeriodCaption(date, DateFromTo->ToDate());
}

void TDailyReportFrm::DateFromToToDateUpdate() {
  // The end is clamped against the current start and the date limits; unlike a new start, it never
  // moves the other bound.
  TDateTime date = ClampPeriodEnd(DateFromTo->ToDate(), DateFromTo->FromDate(), MinDate, MaxDate);
  if (StatementViewer* viewer = CurrentStatementViewer()) {
    viewer->SutkiToUpdateDate(date);
    viewer->SelectSutkiRange(date, DateFromTo->FromDate());
  }
  DateFromTo->SetToDate(date);
  UpdatePeriodCaption(DateFromTo->FromDate(), date);
}

void TDailyReportFrm::ShowTypedPeriod(bool start) {
  TDateTime typed = 0;
  // Text that does not parse as a date leaves the caption as it was.
  if (!platform::TryStrToDate((start ? DateFromTo->FromEdit : DateFromTo->ToEdit)->text(), typed)) return;
  // Works on a copy of the picker's period, so neither the picker nor the viewer changes; the same
  // functions as the committed path give the caption Enter would produce.
  DailyPeriod period{DateFromTo->FromDate(), DateFromTo->ToDate()};
  if (start)
    period = PeriodOfTypedStart(typed, period.To, MinDate, MaxDate);
  else
    period.To = ClampPeriodEnd(typed, period.From, MinDate, MaxDate);
  FromToDateLab->setText(PeriodCaption(period.From, period.To));
}

bool TDailyReportFrm::CheckPeriod() { return CheckStatementPeriod(DateFromTo->FromDate(), DateFromTo->ToDate()); }

void TDailyReportFrm::BuildOutput(const DailyOutputRequest& request) {
  // Dereferences CurrentMeter, so it is called only from RunOutput after HaveCurrentMeter;
  // CaptionForm is 1 for the default report and 0 for the classic one, and both get the settings'
  // DailyItog.
  const StatementSettings settings = CurrentStatementSettings();
  if (settings.PrintClassicReport == 0) {
    CurrentMeter->CaptionForm = 1;
    Output.BuildReport(request, Options(), settings.DailyItog);
  } else {
    CurrentMeter->CaptionForm = 0;
    Output.BuildClassicReport(request, Options(), settings.DailyItog);
  }
}

void TDailyReportFrm::RunOutput(Step step) {
  // The actions are disabled without a meter; the meter may have gone since.
  if (!HaveCurrentMeter() || !CheckPeriod()) return;
  StatementViewer* viewer = CurrentStatementViewer();
  // The viewer is looked up once; with no viewer the sheet step is skipped and the output still
  // runs.
  const auto sheet = [viewer] {
    if (viewer) viewer->ShowDailySheet();
  };
  DailyOutputRequest request{DateFromTo->FromDate(), DateFromTo->ToDate()};
  switch (step) {
    case Step::Print:
      sheet();
      // Default printing goes through BuildOutput with no printer check; classic printing first
      // asks HasPrinter and, without one, shows the no-printer box and builds nothing.
      if (CurrentStatementSettings().PrintClassicReport == 0) {
        BuildOutput(request);
      } else {
        CurrentMeter->CaptionForm = 0;
        if (HasPrinter())
          Output.BuildClassicReport(request, Options(), CurrentStatementSettings().DailyItog);
        else
          ShowNoPrinterBox();
      }
      return;
    case Step::Preview:
      sheet();
      // Preview builds whichever report the settings choose, with no printer check.
      request.Preview = true;
      BuildOutput(request);
      return;
    case Step::Docx:
    case Step::Rtf:
    case Step::Excel:
      // Docx gives kExportDocx, Rtf gives kExportRtf, and Excel gives kNoExport with ToExcel true,
      // so Excel is told apart from printing only by that flag.
      request.ExportKind = step == Step::Docx ? kExportDocx : step == Step::Rtf ? kExportRtf : kNoExport;
      request.ToExcel = step == Step::Excel;
      WithHint(QStringLiteral("Экспорт ведомости..."), [&] {
        CurrentMeter->ReportVolumeColumns = VolumeColumnsWanted(Options());
        sheet();
        BuildOutput(request);
      });
      return;
    case Step::Zelt:
      request.ToZelt = true;
      WithHint(QStringLiteral("Передача ведомости..."), [&] {
        // The title object lives until the lambda ends, so the old title comes back once the build
        // returns.
        const TitleWhileZeltExport title;
        CurrentMeter->ReportVolumeColumns = VolumeColumnsWanted(Options());
        // Without a makeup panel the makeup heat column is always requested; with the panel, the
        // ShowEp check box decides.
        if (ZeltExportWindow* zelt = CurrentZeltExportWindow())
          zelt->SetShowMakeupHeat(Panels().Makeup ? ShowEpCheckBox->isChecked() : true);
        sheet();
        BuildOutput(request);
      });
      return;
  }
}

void TDailyReportFrm::PrintActionExecute() { RunOutput(Step::Print); }
void TDailyReportFrm::PreviewActionExecute() { RunOutput(Step::Preview); }
void TDailyReportFrm::ToWordActionExecute() { RunOutput(Step::Docx); }
void TDailyReportFrm::ToRtfItemClick() { RunOutput(Step::Rtf); }
void TDailyReportFrm::ToExelActionExecute() { RunOutput(Step::Excel); }
void TDailyReportFrm::ZELTHTMLActionExecute() { RunOutput(Step::Zelt); }

void TDailyReportFrm::ParamsActionExecute() {
  QX61base* meter = CurrentMeter.get();
  // Nothing happens without a meter or before the dialog exists.
  if (!meter || !DailyParamsFrm) return;
  // The dialog is filled from the meter and its formula labels are set before it is shown modally.
  DailyParamsFrm->LoadFromMeter();
  DailyParamsFrm->UpdateFormulaPanels();
  platform::ExecOwned(*DailyParamsFrm);
  // The dialog closes only on valid numbers.
  float value = 0;
  // The values are copied back whatever result the dialog closes with; text that ReadParamValue
  // rejects leaves the meter's value as it was, and one variable serves both fields.
  if (ReadParamValue(DailyParamsFrm->TholWaterEdit->text(), value)) meter->TholWater = value;
  if (ReadParamValue(DailyParamsFrm->AirTEdit->text(), value)) meter->AirT = value;
  // The two switches are copied without any check.
  meter->OtopSezon = DailyParamsFrm->OtopSezonCheck->isChecked();
  meter->NotWork15 = DailyParamsFrm->TNotWork15->isChecked();
}

void TDailyReportFrm::ExitBtnClick() { close(); }

void TDailyReportFrm::GroupBox2Click() { DateFromTo->FromEdit->setFocus(); }

bool TDailyReportFrm::eventFilter(QObject* watched, QEvent* event) {
  // Any mouse press on a watched widget moves focus to the start field; the event still goes to
  // TStatementForm::eventFilter, whose result is returned.
  if (event->type() == QEvent::MouseButtonPress) GroupBox2Click();
  return TStatementForm::eventFilter(watched, event);
}
