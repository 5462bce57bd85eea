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
#include "viewer/StringGridModel.h"

#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TStringGridView;

class TSegViewFrm : public QWidget, public ProcessingMessagesView {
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
  QPushButton* CurrPrintBtn;
  QCheckBox* PrintMeterInfoCheckBox;
  QCheckBox* PrintMeterCurrentsCheckBox;
  QCheckBox* PrintPassportCheckBox;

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

private:
  void FormCreate();
  void BuildParamsSheet();
  void BuildHourSheet();
  void BuildSutkiSheet();
  void BuildErrorsSheet();
  void BuildMessagesSheet();
  // The right-hand caption panels of the two archive pages stay at the
  // right edge.
  void PlaceArchivePanels();
  int MeasureText(const QString& text) const;
  // The messages tab shown exactly while there are messages.
  void ShowMessagesTab(bool visible);
  void NotifyMessageCount();
  void Hint(const QString& text);
  void SetupDataDialogs();
};

// The program's viewer; null until the program start creates it.
extern TSegViewFrm* SegViewFrm;
