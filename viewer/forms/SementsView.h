#pragma once
// TSegViewFrm: the data viewer. A borderless child that fills its parent's
// client area and shows the data set of CurrentMeter on five pages: the
// meter's settings and current values, the hourly and the daily archive,
// the event log ("Статистика ошибок ") and the processing messages (a tab
// shown only while messages exist). It keeps no data of its own beyond the
// texts on show; ShowMeterData refreshes every page but the messages from
// CurrentMeter.
//
// The four grids are TStringGridModel models (HourGrid, SutkiGrid,
// ErrorsGrid, MessagesGrid: Cells, RowCount, Selection, TopRow, ...) under
// TStringGridView views (HourGridView, ...); what the viewer decides lives
// in plain code beside it: the grid layouts (GridLayouts.h), the period
// selection (GridSelection.h), the log grids (LogGrids.h) and the
// current-values page (ParamsPage.h).
//
// Bodies by topic:
//   SementsView.cpp         construction and the pages' widgets
//   SementsView_show.cpp    ShowMeterData, periods, errors and messages
//   SementsView_liquid.cpp  the liquid meters' view
//   SementsView_reports.cpp the workbooks, printed reports and the Shift
//                           swap of the workbook buttons
//   SementsView_navigation.cpp  the grids' mouse, key and wheel handlers,
//                           the statement windows' date operations, the
//                           panels' places, deleting an error row
//   SementsView_load.cpp    opening and loading data files, the comparison
//                           with the meter database, the close question
//   SementsView_save.cpp    saving with the dialog
//   SementsView_files.cpp   writing a data file (SaveData)
//
// The main window's share of a fill goes through hooks it sets: an unset
// hook is skipped.

#include "platform/DateTime.h"
#include "platform/FileDialogs.h"
#include "reports/StatementPeers.h"
#include "viewer/ParamsPage.h"
#include "viewer/StringGridModel.h"
#include "viewer/ViewerReports.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TStringGridView;
struct HourDayChoice;

class TSegViewFrm : public QWidget, public ProcessingMessagesView, public StatementViewer {
  Q_OBJECT

public:
  explicit TSegViewFrm(QWidget* parent);
  ~TSegViewFrm() override;

  // ---- State other windows set and test ----

  // 1 while the data on show are saved in a file or need no saving.
  int DataSaved = 1;
  // The viewer holds a data set.
  bool HasData = false;
  bool ShiftHeld = false;
  // The list row that heads the current values, and its caption.
  int CurrentsHeaderIndex = 0;
  QString CurrentsHeaderCaption;

  // ---- Hooks of the main window ----

  // Its data actions, at the end of each fill (not while the program quits).
  std::function<void()> UpdateDataActions;
  // Its status bar, whenever the number of processing messages changes.
  std::function<void()> MessageCountChanged;
  // Its hint line (the progress of a file's load; empty clears it).
  std::function<void(const QString& text)> ShowHint;
  // A file the save dialog saved the data into, whichever command asked.
  std::function<void(const QString& path)> DataFileSaved;

  // ---- Data files ----

  // The open and save dialogs. The main window sets their folders (command
  // line, recent files) and reads the name chosen from `fileName` after a
  // successful open or save.
  platform::FileDialogRequest OpenDataDialog;
  platform::FileDialogRequest SaveDataDialog;

  // The open command: offers to save unsaved data first, then the dialog,
  // the load, the viewer shown and the comparison with the meter database.
  // False when cancelled or failed (reported).
  bool OpenDataWithDialog();
  // Loads the file and makes its meter current, shown and synced with the
  // meter database. A failure is reported and changes nothing: the current
  // meter, the pages, DataSaved and HasData stay as they were.
  bool LoadDataFile(const QString& fileName);
  // The save dialog, proposing the meter's data folder and a name from the
  // meter's own clock, then SaveData; true sets DataSaved.
  bool SaveDataWithDialog();
  // The differences between CurrentMeter and its database record, listed
  // and offered to take over (the meter's DN and Qmax go into the record).
  void CompareWithMeterDatabase();
  // The main window's caption names the current meter.
  void ShowMeterInTitle();
  // Whether the viewer may close; asks about unsaved data (No: not asked
  // again).
  void FormCloseQuery(bool& canClose);

  // ---- Operations ----

  // Writes CurrentMeter into `fileName` through a data-file handle: the
  // file named takes the new content only once it is complete, so a failed
  // save leaves an existing file whole. False, reported, when the file
  // cannot be made or written (or there is no meter).
  bool SaveData(const QString& fileName);

  // Fills every page but the messages from CurrentMeter, under a busy hold
  // on it; without a meter nothing happens. Neither shows the viewer nor
  // changes DataSaved or HasData.
  void ShowMeterData();

  // The grid's rows of the period, end first (GridSelection.h).
  void SelectGridDateRange(TStringGridModel* grid, platform::TDateTime end, platform::TDateTime start);
  void SelectHourRange(platform::TDateTime end, platform::TDateTime start);
  void SelectSutkiRange(platform::TDateTime end, platform::TDateTime start);
  // The hourly caption shows the day and the hourly statement window takes it.
  void SetHourDateText(platform::TDateTime day);
  // The daily caption shows "start - end" and the daily statement window
  // takes the period, start first.
  void SetDailyPeriodText(platform::TDateTime end, platform::TDateTime start);

  // The meters' processing stages 1 to 4 become message rows; any other
  // stage is ignored. Install as the meter's OnProcessingStage.
  void ProcessingStageCallback(int stage, const QString& message, const QString& note);
  void AddProcessingMessage(const QString& operation, const QString& message, const QString& note);
  // Also what the statement outputs ask of the viewer (StatementPeers.h).
  void ClearProcessingMessages() override;
  int ProcessingMessageCount() const;

  // The errors page from CurrentMeter; DelErrorItem only with records.
  void FillErrorsGrid();
  // The liquid meters' list rows, panel and grids.
  void ShowLiquidMeterData();
  // Panel1 and RWDevicesPanel 10 pixels right of the list, centred.
  void PlaceParamsPanels();

  // ---- Navigation: the statement windows' side (StatementViewer) ----

  bool ShowDailySheet() override;
  bool ShowHourSheet() override;
  void ActivateDailySheet() override;
  void ActivateHourSheet() override;
  // Start or end of the daily window's period, limited to the daily archive
  // (the start tested against the first day first, the end against the
  // last), then the caption and the window's period.
  void SutkiFromUpdateDate(platform::TDateTime& date) override;
  void SutkiToUpdateDate(platform::TDateTime& date) override;
  // The hourly window's day, limited to the hourly archive: its rows
  // selected and scrolled to, the caption and the window's day.
  void HoursFromUpdateDate(platform::TDateTime& date) override;
  // The day limited to CurrentMeter's first and last hourly dates.
  void ClampHourDate(platform::TDateTime& date) const;

  // ---- Navigation: the grids' handlers ----

  // The day of the selection's first row selected and handed on; false
  // (nothing done) without a data row or on a row that is no date.
  bool SelectHourDayOfSelection();
  // The period from the selection's first to its last row's date.
  bool SelectDailyRangeOfSelection();
  void HourGridMouseUp(Qt::MouseButton button);
  // Acts on release; Page Up, Left and Up without Shift or Ctrl step to the
  // previous day once the statement's day is selected.
  void HourGridKeyUp(int key, Qt::KeyboardModifiers modifiers);
  // Both handle every wheel turn (the grid does not scroll by itself).
  bool HourGridMouseWheelDown();
  bool HourGridMouseWheelUp();
  // A day the keys or the wheel stepped to: its rows selected, scrolled to
  // the top when `toTop`, and set through the caption, so that it and the
  // hourly window show the new day. Nothing for a choice that is not valid.
  void TakeHourDayChoice(const HourDayChoice& choice, bool toTop);
  void SutkiGridMouseUp(Qt::MouseButton button);
  void SutkiGridKeyUp();
  // True (handled) when Shift or the left button widened the selection;
  // false lets the grid scroll.
  bool SutkiGridMouseWheelDown(bool shift, bool leftButton);
  bool SutkiGridMouseWheelUp();
  void Panel2Click();
  void Panel4Click();
  void FormResize();
  void PageControlChange();
  // Deletes the errors page's selected error-start row, after the
  // questions.
  void DelErrorItemClick();

  // ---- Reports ----

  // frxHourReport, frxDailyReport, frxCurrentReport, frxPassportReport and
  // the passport's frxUserDataSet1, with the events below installed.
  TViewerReports ViewerReports;
  // The statistics as a workbook through TReportsFrm's XLSX filter and its
  // dialog, or (Shift held) in the preview.
  void HoursToExelBtnClick();
  void DailyToEXLBtnClick();
  // The errors statement of the selected rows.
  void Button2Click();
  // The current-values report and/or the passport insert in the preview.
  void CurrPrintBtnClick();
  void PrintMeterInfoCheckBoxClick();
  void PrintMeterCurrentsCheckBoxClick();
  void PrintPassportCheckBoxClick();
  // The viewer sees the key events of all its children: Shift turns the
  // workbook buttons into print buttons while it is held.
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
  // Whether a row of the current-values list is drawn as a section header.
  bool CurrentsListViewCustomDrawItem(int gridRow) const;
  void frxHourReportBeforePrint(platform::TfrxComponent* sender);
  void frxDailyReportBeforePrint(platform::TfrxComponent* sender);
  void frxCurrentReportBeforePrint(platform::TfrxComponent* sender);
  void frxPassportReportBeforePrint(platform::TfrxComponent* sender);
  void frxPassportReportGetValue(const QString& varName, QVariant& value);

  // ---- Pages and their widgets (names of the form layout) ----

  QTabWidget* PageControl;
  QWidget* ParamsSheet;
  QWidget* HourSheet;
  QWidget* SutkiSheet;
  QWidget* ErrorsSheet;
  QWidget* MessagesSheet;

  // Current values: the list (caption row: "Параметр", "Значение",
  // "Единица измерений"; item i is grid row i + 1) and the two panels.
  TStringGridModel* CurrentsList;
  TStringGridView* CurrentsListView;
  QFrame* Panel1;
  QFrame* RWDevicesPanel;
  QLabel *ECaptionLab, *EUnitsLab, *EText;
  QLabel *PCaptionLab, *PUnitsLab, *PText;
  QLabel *Q1CaptLab, *Q1UnitsLab, *Q1Text;
  QLabel *Q2CaptLab, *Q2UnitsLab, *Q2Text;
  QLabel *VolumeFirstLab, *VolFirstUnits, *V1Text;
  QLabel *VolumeSecondLab, *VolSecondUnits, *V2Text;
  QLabel *T1CaptLab, *T1UnitsLab, *T1Text;
  QLabel *T2CaptLab, *T2UnitsLab, *T2Text;
  QLabel *dTLabelCaption, *dTUnitsLab, *DTText;
  QLabel *T3LabelCaption, *T3UnitsLab, *T3Text;
  QLabel *Label3, *Label4, *CountText;
  QLabel *P1CaptLab, *P1UnitsLab, *P1Text;
  QLabel *P2CaptLab, *P2UnitsLab, *P2Text;
  QLabel *PodpitkaLab, *PodpitkaUnitsLab, *M3Text;
  QLabel *TypeText, *AbonentText, *DYText, *GmaxText, *GminText;
  QLabel *DateText, *TimeText, *VersionText, *StatusByteText;
  QLabel *TprogCaptLab, *TprogStaticText, *T3ProgUnitsLab;
  // The liquid meters' panel (RWDevicesPanel): fixed captions, the pressure
  // rows' captions and units by firmware, and the values.
  QLabel *WMVolume1Caption, *WMVolume2Caption, *WMRasxod1Caption, *WMRasxod2Caption;
  QLabel *WMT1Lab, *WMT2Lab, *WMT3Lab;
  QLabel *WMP1CaptionLab, *WMP2CaptionLab, *WMP1UnitsLab, *WMP2UnitsLab;
  QLabel *WMTypeText, *WMConfigText, *WMDY1Lab, *WMGmaxText, *WMGminText, *WMAbonentText;
  QLabel *WMDateText, *WMTimeText, *WMCountText;
  QLabel *WMV1Text, *WMV2Text, *WMQ1Text, *WMQ2Text, *WMT1Text, *WMT2Text, *WMT3Text, *WMP1Text, *WMP2Text;
  QPushButton* CurrPrintBtn;
  QCheckBox* PrintMeterInfoCheckBox;
  QCheckBox* PrintMeterCurrentsCheckBox;
  QCheckBox* PrintPassportCheckBox;
  // Hidden: the print and the workbook pictures the Shift swap copies.
  QPushButton* PrintBtn;
  QPushButton* EXLBtn;

  // Hourly archive.
  QWidget* Panel2;
  QLabel *Label39, *HourPeriodText;
  QWidget* Panel6;
  QLabel *Label36, *HourDateText;
  QPushButton* HoursToExelBtn;
  TStringGridModel* HourGrid;
  TStringGridView* HourGridView;

  // Daily archive.
  QWidget* Panel4;
  QLabel *Label40, *SutkiPeriodText;
  QWidget* Panel7;
  QLabel *Label37, *SutkiFromToText;
  QPushButton* DailyToEXLBtn;
  TStringGridModel* SutkiGrid;
  TStringGridView* SutkiGridView;

  // Event log.
  QWidget* Panel5;
  QPushButton* Button2;
  TStringGridModel* ErrorsGrid;
  TStringGridView* ErrorsGridView;
  QMenu* DelErrorMenu;
  QAction* DelErrorItem;

  // Processing messages.
  TStringGridModel* MessagesGrid;
  TStringGridView* MessagesGridView;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void FormCreate();
  void BuildParamsSheet();
  void BuildLiquidPanel();
  // The list's items (grid rows from 1) and the index of the current values'
  // header among them.
  void ShowListRows(const std::vector<ParamsListRow>& rows, int headerIndex);
  void BuildHourSheet();
  void BuildSutkiSheet();
  void BuildErrorsSheet();
  void BuildMessagesSheet();
  // The list over the sheet's height, the panels, the print button and its
  // check boxes beside it.
  void FitListColumns();
  void LayoutParamsSheet();
  // The right-hand caption panels of the two archive pages stay at the
  // right edge.
  void PlaceArchivePanels();
  int MeasureText(const QString& text) const;
  // The messages tab shown exactly while there are messages.
  void ShowMessagesTab(bool visible);
  void NotifyMessageCount();
  void Hint(const QString& text);
  void SetupDataDialogs();
  // The buttons, check boxes and report events of the reports; every
  // child's key events to the viewer.
  void WatchReports();
  void StatisticsOutput(platform::TfrxReport* report, bool hourly);
  void PrintCheckClicked(PrintCheck clicked);
  // The grid and panel events that the navigation handlers take.
  void WatchNavigation();
  bool NavigationEvent(QObject* watched, QEvent* event);
  // The hourly statement's day: the window's, else the viewer's own.
  platform::TDateTime ReportDay() const;

  // The day and period last handed on, standing in for the windows' own
  // while they do not exist.
  platform::TDateTime hourDay_ = 0;
  platform::TDateTime sutkiFrom_ = 0;
  platform::TDateTime sutkiTo_ = 0;
};

// The program's viewer; null until the program start creates it.
extern TSegViewFrm* SegViewFrm;
