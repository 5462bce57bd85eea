#pragma once
// TReadFrm: the modal window in which the user reads a meter. The meter page
// ("Из теплосчётчика QX-61 (счетчика жидкости RW58XX)") reads a meter over a
// direct line or a modem; the adapter page ("Из адаптера переноса
// PN7701/PN7801") lists the transfer adapter's catalogue, reads one chosen
// entry into the viewer, or reads every entry and saves each into its
// meter's data folder, and erases the adapter's memory.
//
// The sequences and the state they keep are plain code, ReadFormSequence
// (link/ReadFormSequence.h), which the window drives and serves as its
// ReadFormView; the other decisions are link/ReadFormLogic.h. The window's
// enabling, its closing and Escape follow the sequence's state: while an
// operation runs only its cancel is on, and the window cannot be closed by
// its buttons, its frame, Alt+F4 or Escape.
//
// The main window's side:
//   - creates it once with the parameters dialog's meter list, sets
//     ParamsCommand (its parameters command), ProgramPort and
//     ReadAllErrorsSetting (its settings);
//   - before showing it modally: LastMeterNumber from the setting
//     RECENT_METER while MeterChoiceEmpty();
//   - RefreshMeterList after the parameters dialog changed the database;
//   - ChosenMeterNumber for RECENT_METER when the program ends;
//   - AddLogLine (StatusMemo) for the system's power broadcasts.

#include "common/TextColor.h"
#include "link/line/Pn7701CatalogRecord.h"
#include "link/ReadFormLogic.h"
#include "link/ReadFormSequence.h"
#include "viewer/StringGridModel.h"

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TStringGridView;
namespace platform {
class TAnimate;
class TDateFromTo97;
}  // namespace platform

class TReadFrm : public QDialog, public ReadFormView {
  Q_OBJECT

public:
  // `meters`: the parameters dialog's meter list and meter dialog, borrowed
  // for the window's lifetime.
  explicit TReadFrm(ReadFormMeterList& meters, QWidget* parent = nullptr);
  // Destroys the meter object, the catalogue reader and the detector.
  ~TReadFrm() override;

  // ---- The main window's side ----

  // The main window's parameters command; unset: the command does nothing.
  std::function<void()> ParamsCommand;
  // The program's port (the setting RS232PORT); unset: none.
  std::function<QString()> ProgramPort;
  // The setting READ_ALL_ERRORS each meter object takes; unset: 0.
  std::function<int()> ReadAllErrorsSetting;
  // The meter number to preselect (see FillMeterList).
  QString LastMeterNumber;
  bool MeterChoiceEmpty() const;
  QString ChosenMeterNumber() const;
  // After the parameters dialog changed the database: the meter page's list
  // and details, or the adapter page's entry display.
  void RefreshMeterList();
  // The clip of the busy animation ("ReadCOM.avi" beside the program, set at
  // creation); a missing file leaves the animation off.
  void SetAnimationFile(const QString& path);

  // ---- ReadFormView ----

  void SetCounterModifText(const QString& text) override;
  void SetTypeText(const QString& text) override;
  void SetDyText(const QString& text) override;
  void SetGmaxText(const QString& text) override;
  void SetBoundRateText(const QString& text) override;
  void SetStopWarningText(const QString& text) override;
  void AddLogLine(const QString& line) override;
  void BeepExclamation() override;
  QString MeterNumberText() const override;
  bool AdapterHourChecked() const override;
  bool AdapterDayChecked() const override;
  void ShowCatalogEntry() override;
  StatisticsBoxes Statistics() const override;
  ReadPeriod Period() const override;
  bool SaveLogChecked() const override;
  QString LogText() const override;
  void StateChanged() override;
  void ClearLog() override;
  void ShowMessageLine(const QString& text, TextColor colour, bool visible) override;
  void ResetMessageLine() override;
  void HideMessageLine() override;
  void ShowStatusInfo(const QString& text, TextColor colour, bool visible) override;
  void ClearStatusInfo() override;
  void SetProgressRange(int minimum, int maximum) override;
  void SetProgress(int position) override;
  void PlayAnimation() override;
  void StopAnimation() override;
  void BeepDefault() override;
  void CheckErrorsBox() override;
  void RefillMeterList() override;
  void SetAdapterTypeText(const QString& text) override;
  void SetAdapterDyText(const QString& text) override;
  void SetAdapterGmaxText(const QString& text) override;
  void CloseWindow() override;
  void ClearCatalogRows() override;
  void AppendCatalogRow(const std::array<QString, kCatalogColumns>& texts) override;
  int SelectedCatalogRow() const override;
  void SelectCatalogRow(int row) override;
  void ShowSelectedEntry(bool refreshChecks) override;
  void KeepCatalogSelection() override;
  void RestoreCatalogSelection() override;
  void SetViewerHasData(bool hasData) override;
  void ShowReadData(bool currentValuesOnly) override;
  void ShowViewer() override;
  bool SaveViewerData(const QString& path) override;
  void MarkViewerSaved() override;
  void ProcessingStage(int stage, const QString& message, const QString& hint) override;

  // ---- Operations and handlers ----

  void FormCreate();
  void FormShow();
  void FormClose();
  void ShowStatusBtnClick();
  void FillMeterList(bool takeFromEditDialog);
  void ShowMeterParams(const QString& number);
  void UpdatePeriodControls();
  void ReadActionExecute();
  void ParamsActionExecute();
  void PageControlChange();
  void CloseBtnClick();
  void ClearMemBtnClick();
  void AdapCheckClick();

  // What the window is doing.
  ReadFormState State() const { return sequence_.State(); }
  // The entry of a catalogue row (1 ...); null outside the rows.
  const QX61::RECORD_INFO* CatalogEntry(int row) const { return sequence_.CatalogEntry(row); }
  // Rows of the grid that hold an entry.
  int CatalogEntryCount() const { return sequence_.CatalogEntryCount(); }
  bool CatalogueLoaded() const { return sequence_.CatalogueLoaded(); }
  bool ReadingAll() const { return sequence_.ReadingAll(); }
  // The frame's close, Escape and the close buttons are allowed.
  bool CloseAllowed() const { return State() == ReadFormState::Idle; }

  // ---- Widgets (the names the window carries) ----

  QTabWidget* PageControl;
  QWidget* MeterSheet;
  QWidget* AdapterSheet;

  // Meter page.
  QToolButton* ReadBtn;  // its menu holds ReadCurrentAndSettingsAction
  QToolButton* CancelReadCounterBtn;
  QToolButton* SetupBtn;
  QToolButton* CloseBtn;
  QComboBox* CountersBox;
  QLabel* TypeText;
  QLabel* DYText;
  QLabel* GmaxText;
  QLabel* BoundRateLab;
  QLabel* AbonentText;
  QLineEdit* InfoEdit;
  QLabel* CounterModifLab;
  QLabel* CounterStopWarningLab;
  QLabel* ConnectViaModemLab;
  QGroupBox* PeriodGroup;
  QRadioButton* ReadAllBtn;
  QRadioButton* ReadCurrMounthBtn;
  QRadioButton* ReadPrevMounthBtn;
  QRadioButton* ReadFromToBtn;
  platform::TDateFromTo97* FromToDate;
  QCheckBox* ReadHourStatBox;
  QCheckBox* ReadDailyStatBox;  // hidden
  QCheckBox* ReadErrorsStatBox;
  // Hidden link-test buttons.
  QPushButton* CE_FRAMEBtn;
  QPushButton* CE_OVERRUNBtn;
  QPushButton* CE_RXPARITYBtn;
  QPushButton* IsLineBtn;

  // Adapter page.
  QToolButton* ReadCatalogBtn;
  QToolButton* ReadAdapterBtn;
  QToolButton* ReadAdapAllBtn;
  QToolButton* ClearMemBtn;
  QToolButton* CancelReadAdapterBtn;
  QToolButton* SetupAdapBtn;
  QToolButton* CloseAdapBtn;
  TStringGridModel* CatalogGrid;
  TStringGridView* CatalogGridView;
  QCheckBox* AdapHourCheck;
  QCheckBox* AdapSutkiCheck;   // hidden
  QCheckBox* AdapErrorsCheck;  // hidden
  QLabel* AdapNumberText;
  QLabel* AdapTypeText;
  QLabel* AdapDyText;
  QLabel* AdapGmaxText;
  QLabel* AdapAbonentText;
  QLineEdit* AdapInfoEdit;
  QLabel* AdapCounterModifLab;
  QLabel* AdapCounterStopWarningLab;

  // Information panel and the reading log.
  QWidget* InfoPanel;
  platform::TAnimate* Animate;
  QLabel* StatusLab;
  QLabel* StatusInfoLab;
  QProgressBar* ReadProgressBar;
  QPushButton* ShowStatusBtn;
  QCheckBox* SaveLogCheckBox;
  QGroupBox* StatusBox;
  QPlainTextEdit* StatusMemo;

  // Actions and their shortcuts.
  QAction* ReadAction;
  QAction* ReadCurrentAndSettingsAction;
  QAction* CancelReadMeterAction;  // both pages' "&Отмена" (Ctrl+O)
  QAction* ParamsAction;
  QAction* ReadAllAction;
  QAction* ClearAction;
  QAction* ReadCatalogAction;
  QAction* CloseAction;

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

private:
  void BuildMeterSheet();
  void BuildAdapterSheet();
  void BuildInfoPanel();
  void BuildActions();
  // The enabled states of both pages for the sequence's state.
  void ApplyEnabling();
  void SetCatalogGridHeader();
  void ShowRecordDetails(const tagCOUNTER_DESCR& record, QLabel* type, QLabel* dy, QLabel* gmax);
  void PickerChange();
  void StatisticsBoxClick(QCheckBox* box);

  ReadFormMeterList& meters_;
  ReadFormSequence sequence_;
  bool status_shown_ = false;
  TGridRect saved_selection_;
  int saved_top_row_ = 1;
};

// The program's reading window; null until the program start creates it.
extern TReadFrm* ReadFrm;
