// The reading window's decisions without a window: what a read asks of the
// meter object, the meter preselected, the catalogue grid's texts, the entry
// display's switches and the places of the log and the adapter's files.

#include "link/ReadFormLogic.h"

#include "common/MeterEncodings.h"
#include "platform/AppPaths.h"
#include "platform/DateTime.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

namespace {

using platform::TDateTime;

// Encodes the date and the time of day separately and adds them, since a TDateTime counts whole
// days plus a fraction for the time. A part that fails to encode is reported as a test failure and
// adds zero. For example, At(2021, 7, 21, 10, 0, 45) is the day 21 July 2021 plus 10:00:45 as a
// fraction of a day.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TDateTime date = 0;
  TDateTime time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  EXPECT_TRUE(platform::TryEncodeTime(hour, minute, second, 0, time));
  return date + time;
}

// In this table the last two inputs decide the errors box. Its third box is taken as the errors
// box and its fourth as the modem flag. With the modem flag set and not the Moscow non-MTE line,
// errors are read and ErrorsForced is set, whatever the errors box holds. On that line the box is
// honoured and nothing is forced. With currentOnly set, every flag comes back false.
TEST(ReadFormLogic, StatisticsTheMeterObjectIsTold) {
  // StatisticsBoxes and StatisticsChoice are brace-initialised by position, so each case depends
  // on the order of their fields.
  const struct {
    const char* what;
    bool currentOnly;
    StatisticsBoxes boxes;
    bool moscowNotMte;
    StatisticsChoice expected;
  } cases[] = {
      {"current values only", true, {true, true, true, true}, false, {false, false, false, false}},
      {"direct line: the hidden errors box as ShowMeterParams left it", false, {true, true, true, false}, false,
       {true, true, true, false}},
      {"hourly cleared, daily kept", false, {false, true, true, false}, false, {false, true, true, false}},
      {"modem, errors cleared, not the Moscow line: read anyway", false, {true, true, false, true}, false,
       {true, true, true, true}},
      {"modem, errors cleared, Moscow line not MTE: honoured", false, {true, true, false, true}, true,
       {true, true, false, false}},
      // The errors are read regardless, and the log says so, whatever the box held.
      {"modem, errors checked, not the Moscow line", false, {true, true, true, true}, false, {true, true, true, true}},
      {"modem, errors checked, Moscow line not MTE", false, {true, true, true, true}, true, {true, true, true, false}},
  };
  // Compares the four flags one by one, so a failure names the flag that differs; the trace names
  // the case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StatisticsChoice got = ChooseStatistics(c.currentOnly, c.boxes, c.moscowNotMte);
    EXPECT_EQ(got.Hourly, c.expected.Hourly);
    EXPECT_EQ(got.Daily, c.expected.Daily);
    EXPECT_EQ(got.Events, c.expected.Events);
    EXPECT_EQ(got.ErrorsForced, c.expected.ErrorsForced);
  }
}

// With "all" only Filter is checked, because the dates do not matter. A range gives Filter 1 and
// passes both dates through unchanged.
TEST(ReadFormLogic, PeriodOnlyOutsideAll) {
  const TDateTime from = At(2021, 7, 1);
  const TDateTime to = At(2021, 7, 31);
  const ReadPeriod all = ChoosePeriod(true, from, to);
  EXPECT_EQ(all.Filter, 0);
  const ReadPeriod range = ChoosePeriod(false, from, to);
  EXPECT_EQ(range.Filter, 1);
  EXPECT_EQ(range.From, from);
  EXPECT_EQ(range.To, to);
}

// A record port of 0 keeps the program's port name. Any other number replaces it with "COM" plus
// that number, even when the program's port is a device path: 3 gives COM3 and 12 gives COM12.
TEST(ReadFormLogic, PortOfTheRecordOrTheProgram) {
  EXPECT_EQ(ReadPortName(QStringLiteral("COM1"), 0), QStringLiteral("COM1"));
  EXPECT_EQ(ReadPortName(QStringLiteral("/dev/ttyUSB0"), 3), QStringLiteral("COM3"));
  EXPECT_EQ(ReadPortName(QStringLiteral("COM2"), 12), QStringLiteral("COM12"));
}

// The cases set the priority: the number added last, then the number chosen, then the dialog's
// number (only when take is set), then the last number. An empty string counts as nothing.
TEST(ReadFormLogic, PreselectedNumberInThreeSteps) {
  const struct {
    const char* what;
    bool take;
    const char* dialog;
    const char* chosen;
    const char* added;
    const char* expected;
  } cases[] = {
      {"nothing new: the last number stays", false, "111111", "", "", "000100"},
      {"the meter dialog's number when asked", true, "111111", "", "", "111111"},
      {"the choice overrides the dialog", true, "111111", "222222", "", "222222"},
      {"the meter added last overrides all", true, "111111", "222222", "333333", "333333"},
      {"the dialog's number only when asked", false, "111111", "222222", "", "222222"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChooseLastMeterNumber(QStringLiteral("000100"), c.take, QString::fromLatin1(c.dialog),
                                    QString::fromLatin1(c.chosen), QString::fromLatin1(c.added)),
              QString::fromLatin1(c.expected));
  }
  // A number the list lacks falls back to index 0, the first entry; only an empty list gives -1.
  const QStringList numbers = {QStringLiteral("000100"), QStringLiteral("123456")};
  EXPECT_EQ(MeterListIndex(numbers, QStringLiteral("123456")), 1);
  EXPECT_EQ(MeterListIndex(numbers, QStringLiteral("999999")), 0);
  EXPECT_EQ(MeterListIndex({}, QStringLiteral("123456")), -1);
}

// KeptToDate(from, to) keeps `to` unless `from` lies after it, and then returns `from`. For
// example, KeptToDate(early, early - 3) gives early.
TEST(ReadFormLogic, PickerKeepsFromBeforeTo) {
  const TDateTime early = At(2021, 7, 1);
  const TDateTime late = At(2021, 7, 31);
  EXPECT_EQ(KeptToDate(late + 3, late), late + 3);  // a from-date after it moves it along
  EXPECT_EQ(KeptToDate(early, early - 3), early);
  EXPECT_EQ(KeptToDate(early, late), late);
}

// The enabled states of both pages, per state: while an operation runs
// only its cancel is on and the window cannot be closed.
TEST(ReadFormLogic, EnablingFollowsTheState) {
  using S = ReadFormState;
  // An entry that can be read, with both statistics available; the QX57 entry below has only its
  // daily box.
  CatalogEntryView readable;
  readable.ReadAction = true;
  readable.HourEnabled = true;
  readable.SutkiEnabled = true;
  CatalogEntryView qx57;  // listed, never read; its daily statistics shown
  qx57.SutkiEnabled = true;
  // Builds the situation for one case from the cancel, period-range and rows flags and the chosen
  // entry, if any.
  const auto with = [](bool cancel, bool fromTo, bool rows, std::optional<CatalogEntryView> entry) {
    ReadFormSituation s;
    s.CancelAvailable = cancel;
    s.FromToChecked = fromTo;
    s.HasEntryRows = rows;
    s.Entry = entry;
    return s;
  };
  // No cancel, no range, no rows and no entry; `everything` sets all four.
  const ReadFormSituation nothing = with(false, false, false, std::nullopt);
  const ReadFormSituation everything = with(true, true, true, readable);
  // Columns: meter page controls, period picker, meter cancel, adapter tab,
  // adapter page controls, adapter cancel, meter tab, read entry, read all,
  // hourly box, daily box, close.
  const struct {
    // ReadFormEnabling is brace-initialised from twelve 1/0 values in the column order listed
    // above, so each case depends on its field order.
    const char* what;
    S state;
    ReadFormSituation situation;
    ReadFormEnabling expected;
  } cases[] = {
      {"idle, no catalogue", S::Idle, nothing, {1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1}},
      {"idle, \"С ... ПО ...\"", S::Idle, with(false, true, false, std::nullopt), {1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1}},
      {"idle, an entry chosen", S::Idle, with(false, false, true, readable), {1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1}},
      {"idle, rows but none chosen", S::Idle, with(false, false, true, std::nullopt), {1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1}},
      {"idle, a QX57 entry chosen", S::Idle, with(false, false, true, qx57), {1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1}},
      {"reading a meter, detecting", S::ReadingMeter, with(false, true, true, readable), {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"reading a meter, cancel available", S::ReadingMeter, everything, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"reading the catalogue, rows come", S::ReadingCatalogue, everything, {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"reading entries", S::ReadingEntries, everything, {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"erasing", S::Erasing, everything, {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
  };
  // Collects both sides into vectors, so a mismatch prints all twelve switches at once. The table
  // shows that only Idle allows closing, that the meter cancel needs CancelAvailable, and that
  // adapter work leaves on only the adapter tab and its cancel.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadFormEnabling e = EnablingFor(c.state, c.situation);
    const bool got[] = {e.MeterControls, e.PeriodPicker, e.MeterCancel, e.AdapterTab, e.AdapterControls,
                        e.AdapterCancel, e.MeterTab,     e.ReadEntry,   e.ReadAll,    e.AdapHour,
                        e.AdapSutki,     e.Close};
    const ReadFormEnabling& x = c.expected;
    const bool want[] = {x.MeterControls, x.PeriodPicker, x.MeterCancel, x.AdapterTab, x.AdapterControls,
                         x.AdapterCancel, x.MeterTab,     x.ReadEntry,   x.ReadAll,    x.AdapHour,
                         x.AdapSutki,     x.Close};
    EXPECT_EQ(std::vector<bool>(std::begin(got), std::end(got)), std::vector<bool>(std::begin(want), std::end(want)));
  }
}

TEST(ReadFormLogic, CatalogueRowTexts) {
  QX61::RECORD_INFO normal;
  normal.SerialNumber = 31;
  normal.StatusByte = 0x1D;
  normal.ReadTime = At(2021, 7, 21, 10, 0, 45);
  normal.HourPresent = 1;
  normal.HourFirstDate = NullDate;
  normal.EventPresent = 1;
  normal.EventFirstDate = At(2021, 7, 5);
  const std::array<QString, kCatalogColumns> row = CatalogRowTexts(2, normal);
  const std::array<QString, kCatalogColumns> expected = {
      QStringLiteral("2"), QStringLiteral("000031"), QStringLiteral("0x1D"), QStringLiteral("21-07-2021 10:00:45"),
      QStringLiteral("?????"), QStringLiteral("Нет"), QStringLiteral("05-07-2021")};
  EXPECT_EQ(row, expected);

  // With TypeId 0xE5 the serial 1234567 is padded to eight digits, not six as in the row above.
  QX61::RECORD_INFO qx57;
  qx57.SerialNumber = 1234567;
  qx57.TypeId = 0xE5;
  qx57.StatusByte = 0x02;
  EXPECT_EQ(CatalogRowTexts(1, qx57)[1], QStringLiteral("01234567"));
  EXPECT_EQ(CatalogRowTexts(1, qx57)[2], QStringLiteral("0x02"));
}

// The cases show that bit 0x10 of the status is the counting bit: 0x12 and 0x10 give no warning
// and 0x02 gives the stop warning. A 0xE5 entry is never read, shows no warning and has no hourly
// box whatever its flags. The daily box follows DayPresent.
TEST(ReadFormLogic, EntryDisplaySwitches) {
  const struct {
    const char* what;
    std::uint32_t typeId;
    std::uint8_t status;
    std::uint8_t hour, day;
    CatalogEntryView expected;
  } cases[] = {
      {"a counting meter with both statistics", 0x2D, 0x12, 1, 1, {true, QString(), true, true}},
      {"a stopped meter", 0x2D, 0x02, 1, 0, {true, QStringLiteral("Прибор находится в режиме <СТОП>!!!"), true, false}},
      {"no hourly statistics", 0x2D, 0x10, 0, 1, {true, QString(), false, true}},
      {"a QX57 entry: listed, never read", 0xE5, 0x02, 1, 1, {false, QString(), false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QX61::RECORD_INFO entry;
    entry.TypeId = c.typeId;
    entry.StatusByte = c.status;
    entry.HourPresent = c.hour;
    entry.DayPresent = c.day;
    const CatalogEntryView got = CatalogEntryViewFor(entry);
    EXPECT_EQ(got.ReadAction, c.expected.ReadAction);
    EXPECT_EQ(got.StopWarning, c.expected.StopWarning);
    EXPECT_EQ(got.HourEnabled, c.expected.HourEnabled);
    EXPECT_EQ(got.SutkiEnabled, c.expected.SutkiEnabled);
  }
}

// Only the first case gives true: both statistics boxes unchecked but enabled, with events
// present. Every other case changes exactly one of those five inputs.
TEST(ReadFormLogic, HiddenErrorsBox) {
  const struct {
    bool hourChecked, hourEnabled, sutkiChecked, sutkiEnabled, events, expected;
  } cases[] = {
      {false, true, false, true, true, true},   {true, true, false, true, true, false},
      {false, true, true, true, true, false},   {false, false, false, true, true, false},
      {false, true, false, false, true, false}, {false, true, false, true, false, false},
  };
  // On failure, streams the five inputs so the failing case can be identified.
  for (const auto& c : cases)
    EXPECT_EQ(AdapterErrorsEnabled(c.hourChecked, c.hourEnabled, c.sutkiChecked, c.sutkiEnabled, c.events),
              c.expected)
        << c.hourChecked << c.hourEnabled << c.sutkiChecked << c.sutkiEnabled << c.events;
}

// The reading log goes into a dd-mm-yyyy folder under the given root, in a file named hhmmss.txt.
TEST(ReadFormLogic, PlacesOfTheLogAndTheAdaptersFiles) {
  const TDateTime now = At(2021, 8, 3, 9, 5, 7);
  EXPECT_EQ(ReadingLogPath(QStringLiteral("/opt/kelvor"), now), QStringLiteral("/opt/kelvor/03-08-2021/090507.txt"));

  // The program-folder override points at a temporary directory, so the adapter path is built
  // there. It is cleared at the end so later tests get the normal folder.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  platform::SetProgramFolderOverride(dir.path());
  // An adapter file is named ddmmyy_hhmmss.QXR from this clock: 27 July 2021 14:30:05 gives
  // 270721_143005.QXR.
  const TDateTime clock = At(2021, 7, 27, 14, 30, 5);
  // Without its data folder the file would land in the program's folder.
  EXPECT_EQ(AdapterDataFilePath(QStringLiteral("123456"), clock), dir.path() + QStringLiteral("/270721_143005.QXR"));
  // Once a folder named after the meter number exists, the same call puts the file inside it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("123456")));
  EXPECT_EQ(AdapterDataFilePath(QStringLiteral("123456"), clock),
            dir.path() + QStringLiteral("/123456/270721_143005.QXR"));
  platform::SetProgramFolderOverride(QString());
}

}  // namespace
