#pragma once
// What the main window (TSDIAppForm) decides, without a window: the enabled
// states of its data commands, the guards of its reading, recent-file and
// close commands with their save questions, the start-up file, the
// parameters command's copy of the settings, the prepared-report command and
// its answers to the desktop session's queries. The window implements
// MainWindowPeers; tests drive the same operations with a double.

#include "app/ProgramSettings.h"
#include "meterdb/EdParamsLogic.h"

#include <QString>
#include <QStringList>

#include <optional>

// ---- Data commands ------------------------------------------------------------

struct DataActionInputs {
  bool Terminating = false;     // the application is ending
  bool WindowDisabled = false;  // the main window is disabled
  bool Destroying = false;      // TSDIAppForm::Destroying
  bool ViewerVisible = false;
  bool ViewerEnabled = false;
  int HourRows = 0;   // rows of the viewer's hourly grid, captions included
  int DailyRows = 0;  // the same of its daily grid
  bool HourWindowExists = false;
  bool DailyWindowExists = false;
};

struct DataActionStates {
  bool Save = false;
  bool HourReport = false;
  bool DailyReport = false;

  bool operator==(const DataActionStates&) const = default;
};

// None while nothing may change (terminating, disabled or being destroyed).
// The statement commands stay off while their windows do not exist.
std::optional<DataActionStates> DataActionStatesFor(const DataActionInputs& in);

// ---- Commands and their guards -----------------------------------------------

// The windows and services the commands work with.
class MainWindowPeers {
public:
  virtual ~MainWindowPeers() = default;
  // The parameters dialog's meter list, and loading it from the database.
  virtual bool MeterListEmpty() = 0;
  virtual void LoadMeterDatabase() = 0;
  // The viewer and its state.
  virtual bool ViewerVisible() = 0;
  virtual int DataSaved() = 0;
  virtual void SetDataSaved(int saved) = 0;
  virtual bool HasData() = 0;
  // TSegViewFrm::SaveDataWithDialog: true when saved.
  virtual bool SaveDataWithDialog() = 0;
  virtual bool LoadDataFile(const QString& path) = 0;
  virtual void ShowViewer() = 0;
  virtual void CloseViewer() = 0;
  virtual void CompareWithMeterDatabase() = 0;
  // The viewer's open and save dialogs start in `folder`.
  virtual void SetDataDialogsFolder(const QString& folder) = 0;
  // Both statement windows closed (skipped while they do not exist).
  virtual void CloseStatementWindows() = 0;
  // The reading window prepared and shown modally, then the main window's
  // refresh after it.
  virtual void RunReadingWindow() = 0;
  virtual bool FileExists(const QString& path) = 0;
  virtual void AddRecentFile(const QString& path) = 0;
  virtual void UpdateDataActions() = 0;
};

inline const QString kEmptyMeterListText =
    QStringLiteral("Список приборов пуст.\n") +
    QStringLiteral("Создайте список приборов (Настройка-Параметры программы-Приборы). ");
inline const QString kReadSaveQuestion = QStringLiteral("Параметры работы прибора не сохранены.\nСохранить их в файле?");
inline const QString kCloseSaveQuestion =
    QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?");
// The open command's question (the viewer's own, asked before a load).
inline const QString kOpenSaveQuestion = QStringLiteral("Данные теплосчётчика не сохранены.\nСохранить их в файле?");
inline const QString kFileNotFoundText = QStringLiteral("Файл не найден: ");

// The reading command. False when it stopped before the reading window: an
// empty meter list (reported), Cancel on the save question, or a save that
// was cancelled or failed. The viewer and the statement windows are closed
// before every reading, so that nothing keeps showing a meter the reading
// replaces.
bool ReadSegments(MainWindowPeers& peers);

// FormCloseQuery: whether the main window may close. Yes on the save question
// closes only after a successful save.
bool MainWindowMayClose(MainWindowPeers& peers);

// A recent entry chosen. The unsaved data are offered for saving first, as
// the open command does (a cancelled or failed save stops it). A missing file
// is reported and changes nothing. True when the file was loaded.
bool OpenRecentFile(MainWindowPeers& peers, const QString& path);

// The data file named on the command line (the first argument).
void OpenStartupFile(MainWindowPeers& peers, const QString& path, const QString& programFolder);

// ---- Parameters command --------------------------------------------------------

// What the parameters dialog's "Общие" page shows of the settings, and taking
// its values back (into `settings` and LinkParams).
GeneralParams GeneralParamsFromSettings(const MainWindowSettings& settings);
void TakeGeneralParams(const GeneralParams& params, MainWindowSettings& settings);
// The meter object's caption form for the setting: plain captions (0) for
// the classic templates.
int CaptionFormFor(const MainWindowSettings& settings);

// ---- Prepared reports ------------------------------------------------------------

enum class PreparedReportOutcome { Ignored, Refused, Shown };
// FromQRPActionExecute after the dialog: a ".fp3" file (any letter case) is
// read and previewed through the report service; a file the engine cannot
// read is reported ("Ошибка") and not shown; any other name is ignored.
PreparedReportOutcome ShowPreparedReportFile(const QString& path);

// ---- The desktop session ------------------------------------------------------------

// The deny answer to a suspend query.
constexpr long kBroadcastQueryDeny = 0x424D5144;
constexpr int kPowerQuerySuspend = 0;
constexpr int kPowerStatusChange = 10;

// WMQueryEndSession: 0 (refuse the log-off) while the port is open, else 1.
int QueryEndSessionAnswer(bool portOpen);

struct PowerBroadcastAnswer {
  long Answer = 0;
  QStringList LogLines;  // for the reading window's log
};
// WMPowerBroadcast.
PowerBroadcastAnswer PowerBroadcastAnswerFor(int event, bool portOpen);

// WMSettingChange: the program's number and date formats set again; 1.
int SettingChangeAnswer();
