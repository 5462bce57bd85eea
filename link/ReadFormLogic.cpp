/*
 * Pure decision functions behind the reading window, with no state of their own: each takes widget
 * values or a catalogue entry and returns what the window applies. The meter page uses
 * ChooseStatistics, ChoosePeriod, ReadPortName, ChooseLastMeterNumber, MeterListIndex and
 * KeptToDate. The adapter page uses the grid texts, CatalogEntryViewFor and AdapterErrorsEnabled.
 * EnablingFor maps the current ReadFormState, plus the selected entry's view, to every control's
 * enabled or visible state. The path helpers build the reading log and adapter data file names
 * from a timestamp.
 */
#include "link/ReadFormLogic.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "link/Pn7701Catalog.h"
#include "platform/Format.h"

namespace {

// Status byte bit 0x10: the meter counts (clear: stop mode).
constexpr std::uint8_t kCountingBit = 0x10;
const QString kStopModeText = QStringLiteral("Прибор находится в режиме <СТОП>!!!");

}  // namespace

StatisticsChoice ChooseStatistics(bool currentOnly, const StatisticsBoxes& boxes, bool moscowNotMte) {
  StatisticsChoice choice;
  // A current-values read returns the default choice, so every statistics flag stays false
  // whatever the boxes hold.
  if (currentOnly) return choice;
  choice.Hourly = boxes.Hour;
  choice.Daily = boxes.Daily;
  choice.Events = boxes.Errors;
  // Example: a modem meter (ErrorsVisible) that is not a Moscow non-MTE one, with Errors
  // unchecked, still gets Events true. ErrorsForced then tells the window to re-check the box and
  // log why.
  if (boxes.ErrorsVisible && !moscowNotMte) {
    choice.ErrorsForced = true;
    choice.Events = true;
  }
  return choice;
}

ReadPeriod ChoosePeriod(bool allChecked, platform::TDateTime from, platform::TDateTime to) {
  // "Всё" yields Filter 0 and zero dates, ignoring the picker; otherwise Filter 1 carries the
  // picker's dates.
  if (allChecked) return {};
  return {1, from, to};
}

QString ReadPortName(const QString& programPort, std::uint8_t readPort) {
  if (readPort > 0) return QStringLiteral("COM") + platform::IntToStr(readPort);
  return programPort;
}

QString ChooseLastMeterNumber(const QString& last, bool takeFromDialog, const QString& dialogNumber,
                              const QString& chosen, const QString& lastAdded) {
  QString number = last;
  if (takeFromDialog) number = dialogNumber;
  // Order sets priority. For last "100", dialog "200" (taken), chosen empty and lastAdded "300",
  // the result is "300"; with lastAdded empty it is "200".
  if (!chosen.isEmpty()) number = chosen;
  if (!lastAdded.isEmpty()) number = lastAdded;
  return number;
}

int MeterListIndex(const QStringList& numbers, const QString& number) {
  if (numbers.isEmpty()) return -1;
  const int index = static_cast<int>(numbers.indexOf(number));
  // An unknown number falls back to index 0, so a non-empty list always has a selection.
  return index < 0 ? 0 : index;
}

// A to-date earlier than the from-date is replaced by the from-date, so the picker never holds to
// < from.
platform::TDateTime KeptToDate(platform::TDateTime from, platform::TDateTime to) { return to < from ? from : to; }

bool IsQX57Entry(const QX61::RECORD_INFO& entry) { return IsQX57TypeId(entry.TypeId); }

QString StatisticsCellText(bool present, platform::TDateTime firstDate) {
  if (!present) return QStringLiteral("Нет");
  if (firstDate == NullDate) return QStringLiteral("?????");
  return platform::FormatDateTime(QStringLiteral("dd-mm-yyyy"), firstDate);
}

std::array<QString, kCatalogColumns> CatalogRowTexts(int row, const QX61::RECORD_INFO& entry) {
  // QX57 serials are padded to eight digits, others to six; the status byte is shown as two hex
  // digits.
  return {platform::IntToStr(row),
          platform::IntToStrPadded(entry.SerialNumber, IsQX57Entry(entry) ? 8 : 6),
          QStringLiteral("0x") + platform::IntToHex(entry.StatusByte, 2),
          platform::FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn:ss"), entry.ReadTime),
          StatisticsCellText(entry.HourPresent != 0, entry.HourFirstDate),
          StatisticsCellText(entry.DayPresent != 0, entry.DayFirstDate),
          StatisticsCellText(entry.EventPresent != 0, entry.EventFirstDate)};
}

std::array<QString, kCatalogColumns> CatalogCaptions() {
  return {QStringLiteral("N"),        QStringLiteral("Прибор"),   QStringLiteral("Статус"),
          QStringLiteral("Дата считывания"), QStringLiteral("Часовая"), QStringLiteral("Суточная"),
          QStringLiteral("Ошибки")};
}

CatalogEntryView CatalogEntryViewFor(const QX61::RECORD_INFO& entry) {
  CatalogEntryView view;
  const bool qx57 = IsQX57Entry(entry);
  view.ReadAction = !qx57;
  // The stop warning appears only for non-QX57 entries whose status byte lacks 0x10. Hourly is
  // disabled for QX57 even when present, while daily follows presence alone.
  if (!qx57 && (entry.StatusByte & kCountingBit) == 0) view.StopWarning = kStopModeText;
  view.HourEnabled = entry.HourPresent != 0 && !qx57;
  view.SutkiEnabled = entry.DayPresent != 0;
  return view;
}

ReadFormEnabling EnablingFor(ReadFormState state, const ReadFormSituation& situation) {
  ReadFormEnabling e;
  const bool idle = state == ReadFormState::Idle;
  e.MeterControls = idle;
  e.PeriodPicker = idle && situation.FromToChecked;
  e.MeterCancel = state == ReadFormState::ReadingMeter && situation.CancelAvailable;
  // Each page's operations keep the other page out of reach, their own page
  // in sight.
  e.AdapterTab = state != ReadFormState::ReadingMeter;
  e.AdapterControls = idle;
  e.AdapterCancel = state == ReadFormState::ReadingCatalogue || state == ReadFormState::ReadingEntries ||
                    state == ReadFormState::Erasing;
  e.MeterTab = idle || state == ReadFormState::ReadingMeter;
  // Entry-dependent buttons need Idle and a selected row; the && short-circuit keeps Entry from
  // being dereferenced when empty.
  const bool entry = idle && situation.Entry.has_value();
  e.ReadEntry = entry && situation.Entry->ReadAction;
  e.ReadAll = idle && situation.HasEntryRows;
  e.AdapHour = entry && situation.Entry->HourEnabled;
  e.AdapSutki = entry && situation.Entry->SutkiEnabled;
  e.Close = idle;
  return e;
}

bool AdapterErrorsEnabled(bool hourChecked, bool hourEnabled, bool sutkiChecked, bool sutkiEnabled,
                          bool hasEvents) {
  return !hourChecked && !sutkiChecked && sutkiEnabled && hourEnabled && hasEvents;
}

QString ReadingLogFolder(const QString& programFolder, platform::TDateTime now) {
  // Log folder and file name take the same `now`, so each log lands in the folder of its own day.
  return programFolder + QLatin1Char('/') + platform::FormatDateTime(QStringLiteral("dd-mm-yyyy"), now);
}

QString ReadingLogPath(const QString& programFolder, platform::TDateTime now) {
  return ReadingLogFolder(programFolder, now) + QLatin1Char('/') +
         platform::FormatDateTime(QStringLiteral("hhnnss"), now) + QStringLiteral(".txt");
}

QString AdapterDataFilePath(const QString& serialText, platform::TDateTime meterClock) {
  return DataFolder(serialText) + TimestampFileName(meterClock, QStringLiteral(".QXR"));
}
