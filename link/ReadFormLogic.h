#pragma once
// What the reading window (TReadFrm, link/ReadForm.h) decides, as plain
// code: the statistics and the period a read asks for, the port it uses, the
// meter preselected in the number box, what it is doing (ReadFormState) and
// the enabled states of both pages that follow from it, the catalogue grid's
// texts and the entry display's switches, and where the reading log and the
// adapter's data files go. The window only copies these into its widgets;
// its sequences are ReadFormSequence (link/ReadFormSequence.h).

#include "link/line/Pn7701CatalogRecord.h"
#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class MeterDatabase;

// What the reading window needs of the parameters dialog and its meter
// dialog: the meter list and the meter dialog's number texts, and the adding
// of a meter the adapter brought but the list lacks.
class ReadFormMeterList {
public:
  virtual ~ReadFormMeterList() = default;
  // The meter database and its list (the parameters dialog's).
  virtual MeterDatabase& Database() = 0;
  // The meter dialog's number field and the meter it added last (empty: none).
  virtual QString EditNumberText() const = 0;
  virtual QString LastAddedNumber() const = 0;
  // The meter dialog prepared with `number` (shown read-only) and `model`, its
  // data-folder box enabled only when `catalogueBox`; the parameters
  // dialog's add command run and the database written.
  virtual void AddMeter(const QString& number, int model, bool catalogueBox) = 0;
};

// ---------------------------------------------------------------- meter page

// The statistics check boxes of the meter page.
struct StatisticsBoxes {
  bool Hour = true;
  bool Daily = true;
  bool Errors = false;
  bool ErrorsVisible = false;  // a meter read by modem
};

// What the meter object is told to read.
struct StatisticsChoice {
  bool Hourly = false;
  bool Daily = false;
  bool Events = false;
  // The errors are read whatever the box holds (a modem meter not of the
  // Moscow line, or of its MTE firmware): the box is checked again and the
  // log says why.
  bool ErrorsForced = false;
};

// A full read takes the boxes; only a modem meter of the Moscow line whose
// firmware is not MTE may leave its errors out. A read of the current values
// and settings reads no statistics.
StatisticsChoice ChooseStatistics(bool currentOnly, const StatisticsBoxes& boxes, bool moscowNotMte);
inline const QString ErrorsForcedLogLine =
    QStringLiteral("Для немосковских версий внутренних программ чтение статистики ошибок обязательно!");

// The period the meter object is told (PeriodFilter, PeriodFrom, PeriodTo):
// none while "Всё" is checked, whatever the picker holds.
struct ReadPeriod {
  std::uint8_t Filter = 0;
  platform::TDateTime From = 0;
  platform::TDateTime To = 0;
};
ReadPeriod ChoosePeriod(bool allChecked, platform::TDateTime from, platform::TDateTime to);

// The program's port, or "COM" + the meter's own port number when the
// database record names one (above 0).
QString ReadPortName(const QString& programPort, std::uint8_t readPort);

// The number the number box preselects, in three steps, each later one
// overriding: the meter dialog's number (when asked), the number chosen in
// the box (when one is), the meter last added (when there is one).
QString ChooseLastMeterNumber(const QString& last, bool takeFromDialog, const QString& dialogNumber,
                              const QString& chosen, const QString& lastAdded);
// Where `number` stands in `numbers`; the first entry when it is not there,
// -1 for an empty list.
int MeterListIndex(const QStringList& numbers, const QString& number);

// The period picker keeps from <= to by its to-date: a from-date after the
// to-date moves the to-date along to it, a to-date before the from-date
// becomes the from-date. The to-date after either change.
platform::TDateTime KeptToDate(platform::TDateTime from, platform::TDateTime to);

inline const QString StatisticsRefusedText = QStringLiteral(
    "Для получения отчетных ведомостей должено быть задано считывание хотя бы\n"
    "одного вида статистики- часовой или суточной.");

// ---------------------------------------------------------------- adapter page

// Meters of the sibling series QX57: listed, never read.
bool IsQX57Entry(const QX61::RECORD_INFO& entry);

// "Нет" without statistics of that kind, "?????" for a null first date,
// else the first date as "dd-mm-yyyy".
QString StatisticsCellText(bool present, platform::TDateTime firstDate);

// The seven cells of a catalogue row: row number, serial (six digits, eight
// for QX57), status byte, reading time, and the three statistics.
constexpr int kCatalogColumns = 7;
std::array<QString, kCatalogColumns> CatalogRowTexts(int row, const QX61::RECORD_INFO& entry);
std::array<QString, kCatalogColumns> CatalogCaptions();

// The entry display's switches for a chosen entry (ShowCatalogEntry).
struct CatalogEntryView {
  bool ReadAction = false;
  QString StopWarning;  // AdapCounterStopWarningLab
  bool HourEnabled = false;
  bool SutkiEnabled = false;
};
CatalogEntryView CatalogEntryViewFor(const QX61::RECORD_INFO& entry);

// ---------------------------------------------------------------- state

// What the window is doing. Every operation starts from Idle and ends there.
enum class ReadFormState {
  Idle,
  ReadingMeter,      // a detection and read-out on the meter page
  ReadingCatalogue,  // the adapter's catalogue into the grid
  ReadingEntries,    // one catalogue entry, or every entry in turn
  Erasing,           // the adapter's memory
};

// What the enabled states look at besides the state.
struct ReadFormSituation {
  // Reading a meter: the detector waits for something it can abort (a
  // dial), or the read-out runs.
  bool CancelAvailable = false;
  bool FromToChecked = false;  // "С ... ПО ..."
  bool HasEntryRows = false;
  // The selected catalogue row's entry, when a row is selected.
  std::optional<CatalogEntryView> Entry;
};

// The enabled states of both pages.
struct ReadFormEnabling {
  // Meter page: ReadBtn and the read actions, CountersBox, the period
  // buttons, the statistics boxes, SetupBtn.
  bool MeterControls = false;
  bool PeriodPicker = false;
  bool MeterCancel = false;
  bool AdapterTab = false;  // enabled: off while a meter is read
  // Adapter page: ReadCatalogBtn, the grid, ClearMemBtn, SetupAdapBtn.
  bool AdapterControls = false;
  bool AdapterCancel = false;
  bool MeterTab = false;  // visible: hidden while the adapter is at work
  bool ReadEntry = false;  // ReadAdapterBtn
  bool ReadAll = false;    // ReadAdapAllBtn, Ctrl+A
  bool AdapHour = false;
  bool AdapSutki = false;
  // Both pages: the close buttons, the frame's close and Escape.
  bool Close = false;

  bool operator==(const ReadFormEnabling&) const = default;
};
// Nothing but the running operation's cancel is on while an operation runs:
// the window cannot be closed, no other operation can start.
ReadFormEnabling EnablingFor(ReadFormState state, const ReadFormSituation& situation);

// The hidden errors box (AdapCheckClick): enabled only when both statistics
// boxes are clear, the daily one enabled, the hourly one enabled and the
// entry has event statistics.
bool AdapterErrorsEnabled(bool hourChecked, bool hourEnabled, bool sutkiChecked, bool sutkiEnabled,
                          bool hasEvents);

// ---------------------------------------------------------------- files

// The reading log: "hhnnss.txt" in the folder "dd-mm-yyyy" (both of `now`) of
// `programFolder`.
QString ReadingLogFolder(const QString& programFolder, platform::TDateTime now);
QString ReadingLogPath(const QString& programFolder, platform::TDateTime now);

// A read-all run's file of one meter: named by the meter's own clock, in
// the meter's data folder.
QString AdapterDataFilePath(const QString& serialText, platform::TDateTime meterClock);
