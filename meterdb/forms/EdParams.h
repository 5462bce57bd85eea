#pragma once
// TParamsFrm: the program's parameters dialog, "Общие" (the settings) and
// "Приборы" (the meter list). It owns the program's one MeterDatabase, whose
// list outlives every showing: the reading window (which hands it to
// MeterFactory), the data-file loader and the viewer use it while the dialog
// is hidden. The list's commands change it in memory only; the main window
// writes it with SaveMeterDatabase after the dialog was confirmed. Leaving
// with "Вы&ход" (or closing the window) takes back every change made to
// the list since the dialog was shown: deletions, additions and edits.
//
// The main window's parameters command copies the settings in
// (SetGeneralParams), shows the dialog modally and, on OK, takes them back
// (GeneralParams); OK is refused while a whole-number field holds no number.
//
// Created once at start: a "COUNTERS" list in the INI file is converted into
// the meter database then, when "QXMeters.db" does not exist yet.

#include "meterdb/EdParamsLogic.h"
#include "meterdb/MeterDatabase.h"
#include "platform/IniFile.h"

#include <QDialog>

#include <memory>
#include <optional>

class MeterListModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTabWidget;
class TAddEditCounterFrm;
class TDBProgressFrm;

class TParamsFrm : public QDialog {
  Q_OBJECT

public:
  // `counter_dialog` and `progress` are the program's meter dialog and
  // progress window; `ini_file_name` is the program's INI file.
  TParamsFrm(TAddEditCounterFrm& counter_dialog, TDBProgressFrm& progress, const QString& ini_file_name,
             QWidget* parent = nullptr);
  ~TParamsFrm() override;

  // The "Общие" page.
  void SetGeneralParams(const GeneralParams& params);
  GeneralParams GetGeneralParams() const;

  // The database, through the dialog so that its page follows the list.
  void LoadMeterDatabase();
  void SaveMeterDatabase();
  void SaveMeterToDatabase(const QString& number, const tagCOUNTER_DESCR& record);

  // Event handlers and operations.
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void CountersListBoxClick();
  // Also called by the adapter reading for a meter missing from the list,
  // after it put the number into the meter dialog, chose the model there and
  // set ClearNumberOnAdd to false.
  void AddBtnClick();
  void EditBtnClick();
  void DeleteBtnClick();
  void UseButtonsCaptionsBoxClick();
  void AnswerTimeOutEdExit();
  void ShowSelectedMeter();
  void UpdateMeterButtons();
  void FreeMeterRecords();
  // Fills the list from the INI file's older list.
  void ConvertIniMeterList();
  // The selected entry, -1 when none.
  int SelectedIndex() const;
  void SelectIndex(int index);

  // The dialog's own object on the program's INI file.
  std::unique_ptr<platform::IniFile> IniFile;
  // The meter database and its list (CountersListBox shows it).
  MeterDatabase Database;
  // False between the adapter reading's preparation and its AddBtnClick: the
  // add command keeps the number the caller put into the meter dialog.
  bool ClearNumberOnAdd = true;

  QTabWidget* PageControl;
  // "Общие".
  QComboBox* RS232Box;
  QLineEdit* AnswerTimeOutEd;
  QLineEdit* RepeatQueriesEd;
  QButtonGroup* PulsToneGroup;  // 0 "Импульсный", 1 "Тоновый"
  QLineEdit* DialTimeOutEd;
  QLineEdit* InitModemStrEd;
  QCheckBox* UseButtonsCaptionsBox;
  QCheckBox* ListStyleCheckBox;
  QButtonGroup* SutkiItogGroup;  // 0 "Каждые семь дней", 1 "За неделю"
  QCheckBox* ReadFullerrorsStatBox;
  QCheckBox* PrintClassicReportCheckBox;
  QCheckBox* PowerCheckBox;  // never shown
  // "Приборы".
  QListView* CountersListBox;
  QLabel* TypeText;
  QLabel* AbonentText;
  QLineEdit* InfoEdit;
  QLabel* DYText;
  QLabel* GmaxText;
  QLabel* ModifLab;
  QLabel* BoundRateLab;
  QLabel* ConnectTypeLab;
  QLabel* ReadPortLab;
  QLabel* CounterCount;
  QPushButton* AddBtn;
  QPushButton* EditBtn;
  QPushButton* DeleteBtn;
  QPushButton* OKBtn;
  QPushButton* ExitBtn;

public slots:
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void RefreshList();
  void SetCounterCount(int count);
  void SetPortChoice(const QString& port);
  // OK's check of the whole-number fields; false after the box.
  bool GeneralFieldsAreNumbers();

  TAddEditCounterFrm& counter_dialog_;
  TDBProgressFrm& progress_;
  // The list as the dialog showed it, for "Вы&ход" to go back to.
  std::optional<MeterList> list_as_shown_;
  QString ini_file_name_;
  MeterListModel* list_model_;
};

// The program's instance; null until the program start creates it.
extern TParamsFrm* ParamsFrm;
