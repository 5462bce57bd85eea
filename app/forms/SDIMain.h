#pragma once
// TSDIAppForm: the main window. Its menu and tool bar start readings, load
// and save data files through the viewer, open the statement windows, the
// parameters dialog and the About box; it keeps the program settings and the
// recent-file list. What it decides is plain code (app/MainWindowLogic.h,
// app/RecentFiles.h); the window implements the peers those operations use.
//
// The other forms are reached through their global pointers (null ones are
// skipped); the statement windows only through reports/StatementWindows.h.

#include "app/MainWindowLogic.h"
#include "app/ProgramSettings.h"
#include "app/RecentFiles.h"
#include "platform/FileDialogs.h"
#include "platform/IniFile.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSessionManager;
class QToolBar;
class QToolButton;

class TSDIAppForm : public QMainWindow, public MainWindowPeers {
  Q_OBJECT

public:
  explicit TSDIAppForm(QWidget* parent = nullptr);
  ~TSDIAppForm() override;

  // The widget the viewer fills (the viewer's parent).
  QWidget* ClientArea() const { return client_; }
  // Sets the hooks of the viewer and the reading window; once all forms exist.
  void AttachForms();
  // Shows the window in the state the settings hold.
  void ShowAsPlaced();

  // ---- Settings (app/ProgramSettings.h) ----
  MainWindowSettings Settings;
  std::unique_ptr<platform::IniFile> IniFile;
  // RECENT_METER as this run read it: kept while the reading window has
  // chosen no meter.
  QString RecentMeterAtStart;
  bool Destroying = false;
  // The command line's arguments after the program's name.
  QStringList StartupArguments;

  void LoadSettings();
  void SaveSettings();
  void RestoreReportPositions();
  void ApplyButtonsCaptions(bool show);
  void ApplyButtonsListStyle(bool list);

  // ---- Recent files ----
  RecentFileList Recent;
  void LoadRecentFiles();
  void SaveRecentFiles();
  void AddRecentFile(const QString& path) override;
  void OpenRecentFileActionExecute(const QString& path);

  // ---- Commands ----
  void ReadSegmentsActionExecute();
  void OpenSegmentsActionExecute();
  void SaveSegmentsActionExecute();
  void PerHourReportExecute();
  void PerSutkiReportExecute();
  void FromQRPActionExecute();
  void ProgParamsActionExecute();
  void HelpAboutExecute();
  void UpdateDataActions() override;
  void RepaintStatusBar();
  // The caption names the meter only while the viewer shows its data.
  void ShowDataInTitle();

  // ---- The desktop session ----
  int WMQueryEndSession();
  long WMPowerBroadcast(int event);
  int WMSettingChange();
  // Refuses a log-off while the port is open, where the desktop lets it.
  void CommitDataRequest(QSessionManager& manager);

  // ---- Widgets ----
  QAction* ReadSegmentsAction;
  QAction* OpenSegmentsAction;
  QAction* RecentAction;
  QAction* SaveSegmentsAction;
  QAction* Exit;
  QAction* PerHourReport;
  QAction* PerSutkiReport;
  QAction* FromQRPAction;
  QAction* ProgParamsAction;
  QAction* HelpAbout;
  QMenu* DataMenu;
  QMenu* ReportsMenu;
  QMenu* SetupMenu;
  QMenu* RecentMenu;         // the sub-menu of RecentAction
  QMenu* RecentToolbarMenu;  // the drop-down of "Из файла"
  QToolBar* ActionToolBar;
  QToolButton* OpenToolButton;
  QLabel* StatusPanel0;  // hints
  QLabel* StatusPanel1;  // the messages' icon
  QLabel* StatusPanel2;  // the messages' count
  platform::FileDialogRequest OpenQRPDlg;

  // ---- MainWindowPeers ----
  bool MeterListEmpty() override;
  void LoadMeterDatabase() override;
  bool ViewerVisible() override;
  int DataSaved() override;
  void SetDataSaved(int saved) override;
  bool HasData() override;
  bool SaveDataWithDialog() override;
  bool LoadDataFile(const QString& path) override;
  void ShowViewer() override;
  void CloseViewer() override;
  void CompareWithMeterDatabase() override;
  void SetDataDialogsFolder(const QString& folder) override;
  void CloseStatementWindows() override;
  void RunReadingWindow() override;
  bool FileExists(const QString& path) override;

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void FormShow();
  void FormClose();
  void SyncRecentMenus();
  void ShowHint(const QString& text);

  QWidget* client_;
  WindowPlacement placement_;
  bool shown_ = false;
  bool attached_ = false;  // the statement settings and the hint line are ours
};

// The program's main window; null until the program start creates it.
extern TSDIAppForm* SDIAppForm;
