#pragma once
// TReadFrm: the modal window in which the user reads a meter. The meter page
// ("Из теплосчётчика QX-61 (счетчика жидкости RW58XX)") reads a meter over a
// direct line or a modem: the detector connects (CurrentDetector), the
// factory makes the meter object (MeterFactory, through this window as its
// MeterFactoryView), and the object reads, reporting through the callbacks
// installed here; at the end the viewer (SegViewFrm) shows the data as not
// saved and this window closes. The adapter page ("Из адаптера переноса
// PN7701/PN7801") lists the transfer adapter's catalogue (CatalogReader),
// reads one chosen entry into the viewer, or reads every entry and saves each
// into its meter's data folder, and erases the adapter's memory.
//
// What the window decides is plain code in link/ReadFormLogic.h; here the
// widgets and the sequence of the operations.
//
// The main window's side:
//   - creates it once with the parameters dialog's meter list, sets
//     ParamsCommand (its parameters command) and ReadAllErrorsSetting;
//   - before showing it modally: CancelReadCounterBtn off, and LastMeterNumber
//     from the setting RECENT_METER while MeterChoiceEmpty();
//   - RefreshMeterList after the parameters dialog changed the database;
//   - ChosenMeterNumber for RECENT_METER when the program ends;
//   - AddLogLine (StatusMemo) for the system's power broadcasts.
//
// While a reading runs the window cannot be closed: its buttons are off and
// the frame's close (Alt+F4 too) is refused.

#include "common/TextColor.h"
#include "link/line/Pn7701CatalogRecord.h"
#include "link/MeterFactory.h"
#include "link/ReadFormLogic.h"
#include "viewer/StringGridModel.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CatalogReader;
class QX61Normal;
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
class QX61base;
class TStringGridView;
namespace platform {
class TAnimate;
class TDateFromTo97;
}  // namespace platform

class TReadFrm : public QDialog, public MeterFactoryView {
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

  // ---- MeterFactoryView ----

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

  // ---- Operations and handlers of the meter page ----

  void FormCreate();
  void FormShow();
  void FormClose();
  void ShowStatusBtnClick();
  void FillMeterList(bool takeFromEditDialog);
  void ShowMeterParams(const QString& number);
  void UpdatePeriodControls();
  void ReadActionExecute();
  void ReadCurrentAndSettingsActionExecute();
  void ReadMeter(bool currentOnly);
  bool ConnectMeter(const tagCOUNTER_DESCR& record);
  void CancelReadCounterBtnClick();
  void ParamsActionExecute();
  void PageControlChange();
  void CloseBtnClick();
  void EnableMeterControls(bool enabled);
  void SaveReadingLog();

  // The meter object's and the catalogue reader's callbacks.
  void MeterProgressRange(int minimum, int maximum);
  void MeterMessageLine(const QString& text, TextColor colour, bool visible);
  void MeterStatusInfo(const QString& text, TextColor colour, bool visible);
  void MeterProgress(int position);
  void MeterLogLine(const QString& text);
  void MeterAnimateStop();
  void MeterAnimatePlay();
  void MeterReadFailed();
  void MeterReadDone();
  void EndMeterReading();
  void MeterTypeDetected(int model);
  void MeterParamsDetected(int dn1, float qmax1);

  // ---- Operations and handlers of the adapter page ----

  void ReadCatalogButtonClick();
  // `readAll`: a step of the read-all chain (the sender is ReadAdapAllBtn).
  void ReadAdapterBtnClick(bool readAll);
  void ReadAdapAllBtnClick();
  void ClearMemBtnClick();
  void CancelReadAdapterBtnClick();
  void CatalogGridClick();
  void AdapCheckClick();
  void ShowCatalogEntry(bool refreshChecks);
  void EnableAdapterControls(bool enabled);
  void ClearCatalogGrid();
  void AddCatalogRow(std::uint32_t serialNumber, const QX61::RECORD_INFO& entry);
  void CatalogReadStarted();
  void CatalogReadDone();
  void AdapterOperationFailed();
  void AdapterEntryReadDone();
  void AdapterMemoryCleared();
  void AdapterTypeDetected(int model);
  void AdapterParamsDetected(int dn1, float qmax1);

  // The entry of a catalogue row (1 ...); null outside the rows.
  const QX61::RECORD_INFO* CatalogEntry(int row) const;
  // Rows of the grid that hold an entry.
  int CatalogEntryCount() const { return static_cast<int>(catalog_entries_.size()); }
  bool CatalogueLoaded() const { return catalogue_loaded_; }
  bool ReadingAll() const { return reading_all_; }
  // The frame's close is allowed (the system menu's Close command).
  bool CloseAllowed() const { return close_allowed_; }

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
  // The start of a reading, a catalogue read or an erase: the log cleared
  // when asked, the status line in its normal colour, the progress at 0, the
  // page's controls off, the viewer told it holds no data (when asked), the
  // system kept awake, the animation running.
  void BeginOperation(bool meterPage, bool clearLog, bool dropViewerData);
  // An operation that could not start: everything back.
  void EndRefusedStart(bool meterPage);
  void SetCatalogGridHeader();
  // The database record of a number of the meter list; null when none.
  tagCOUNTER_DESCR* FindRecord(const QString& number) const;
  QString ProgramPort() const;
  QString ReadPortFor(const tagCOUNTER_DESCR& record) const;
  // The meter object's callbacks for a reading of this window.
  void InstallMeterCallbacks(QX61base& meter, bool adapter);
  void ShowRecordDetails(const tagCOUNTER_DESCR& record, QLabel* type, QLabel* dy, QLabel* gmax);
  void PickerChange(bool from);
  void StatisticsBoxClick(QCheckBox* box);
  int SelectedCatalogRow() const;
  void SelectCatalogRow(int row);
  // The end of a read-all run (the saved selection restored first when asked).
  void EndReadAll(bool restoreSelection);
  void ReadNextCatalogEntry();
  bool PrepareEraseMeterObject();
  void ReportNoMeterObject();
  // The meter object the factory has just made, given its database record
  // and this window's callbacks; null, reported, when it made none.
  QX61Normal* SetUpCreatedMeter(const tagCOUNTER_DESCR& record, bool adapter);
  void SaveAdapterEntry();
  void PostLineError(unsigned mask);
  void IsLineBtnClick();

  ReadFormMeterList& meters_;
  MeterFactory factory_;
  std::unique_ptr<CatalogReader> reader_;
  std::vector<QX61::RECORD_INFO> catalog_entries_;  // row r holds entry r - 1

  bool detecting_ = false;
  bool catalogue_loaded_ = false;
  bool reading_all_ = false;
  bool adapter_busy_ = false;
  bool close_allowed_ = true;
  TGridRect saved_selection_;
  int saved_top_row_ = 1;
  QString adapter_number_;  // the number of the entry being read
};

// The program's reading window; null until the program start creates it.
extern TReadFrm* ReadFrm;
