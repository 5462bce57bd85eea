/*
 * Reads and writes section PARAMS of the program's INI file, splitting the values between the main
 * window's settings struct and the global LinkParams. LoadSettings takes defaults for missing
 * keys, then clamps or replaces out-of-range values against fixed limits and the desktop
 * rectangle. SaveSettings writes most keys back but deletes the optional ones that hold their
 * defaults, so the file keeps only changes for those. Effects on windows go through optional
 * hooks. The statement windows' positions are restored in a separate call, and the recent meter
 * and the seal constant have their own readers.
 */
#include "app/ProgramSettings.h"

#include "common/Uses.h"
#include "platform/AppPaths.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Every key in this file lives in this one section.
const QString kSection = QStringLiteral("PARAMS");

// The seal constant when the INI file names none.
const QString kDefaultZeltSealConstant = QStringLiteral("K4RW7TZQ2M9XV1LP8N");

constexpr int kDefaultDialTimeoutSeconds = 30;
// LinkParams holds the dial time-out in milliseconds while the file stores seconds: 30 s gives
// 30000 ms.
constexpr int kDefaultDialTimeout = kDefaultDialTimeoutSeconds * 1000;
// The largest accepted dial time-out in milliseconds. DialTimeoutFromSeconds replaces anything
// above it, and any negative value, with the default.
constexpr int kMaxDialTimeout = 99000;

// DIAL_TIMEOUT is kept in seconds. The product is taken in 64 bits: in 32 a
// stored 4294968 wraps to 704 ms and would pass the range check.
int DialTimeoutFromSeconds(int seconds) {
  const std::int64_t ms = static_cast<std::int64_t>(seconds) * 1000;
  // For example, 45 gives 45000. A stored 100 gives 100000, which is over the limit, and -1 gives
  // -1000; both become 30000.
  return (ms < 0 || ms > kMaxDialTimeout) ? kDefaultDialTimeout : static_cast<int>(ms);
}

// Saturates a 64-bit value at the int limits instead of letting it wrap.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// A statement window's stored position; by default it is centred on the main
// window's corner-to-corner midpoint (the divisions truncate toward zero).
void RestoreReportPosition(const platform::IniFile& ini, const QString& left_key, const QString& top_key,
                           const WindowRect& main_window, const WindowRect& desktop,
                           std::optional<WindowRect>& report) {
  // A window that does not exist (an empty optional) is left alone.
  if (!report) return;
  // Trace: main window left 100 and width 800 with a report width of 400 gives (100 + 800 - 400) /
  // 2 = 250. The sum is taken in 64 bits so that large coordinates cannot overflow before
  // ClampToInt.
  const int default_left = ClampToInt(
      (static_cast<std::int64_t>(main_window.left) + main_window.width - report->width) / 2);
  const int default_top = ClampToInt(
      (static_cast<std::int64_t>(main_window.top) + main_window.height - report->height) / 2);
  report->left = ini.ReadInteger(kSection, left_key, default_left);
  // A stored position left of the desktop moves to 0, not to desktop.left. Only the left and top
  // edges are checked.
  if (report->left < desktop.left) report->left = 0;
  report->top = ini.ReadInteger(kSection, top_key, default_top);
  if (report->top < desktop.top) report->top = 0;
}

}  // namespace

QString ProgramIniFileName() {
  // For example, program folder /opt/prog with executable prog gives /opt/prog/prog.ini.
  return platform::ProgramFolder() + u'/' + platform::ExecutableBaseName() + QStringLiteral(".ini");
}

void LoadSettings(const platform::IniFile* ini, MainWindowSettings& settings, WindowPlacement& placement,
                  const WindowRect& desktop, const SettingsWindowHooks& hooks) {
  // Without an INI object nothing is read, not even the format hook runs, and the placement keeps
  // its current values.
  if (!ini) return;
  if (hooks.SetNumberDateFormats) hooks.SetNumberDateFormats();
  // The defaults stand in for what the file holds; writes leave it as it is.
  if (const int error = ini->ReadError(); error != 0)
    ShowErrorBox(QStringLiteral("Не удалось прочитать файл настроек ") + ini->FileName() +
                     QStringLiteral(".\nИспользуются настройки по умолчанию."),
                 error);

  settings.ComPortName = ini->ReadString(kSection, QStringLiteral("RS232PORT"), QStringLiteral("COM1"));
  // A missing key gives COM1, but a key that is present with an empty value gives COM2.
  if (settings.ComPortName.isEmpty()) settings.ComPortName = QStringLiteral("COM2");
  settings.ButtonsCaptions = ini->ReadBool(kSection, QStringLiteral("BUTTONSCAPTIONS"), true);
  // Each tool-bar option is applied as soon as it is read.
  if (hooks.ApplyButtonsCaptions) hooks.ApplyButtonsCaptions(settings.ButtonsCaptions);
  settings.ButtonsListStyle = ini->ReadBool(kSection, QStringLiteral("BUTTONSLISTSTYLE"), true);
  if (hooks.ApplyButtonsListStyle) hooks.ApplyButtonsListStyle(settings.ButtonsListStyle);
  // DIAL_RULE is forced to 0 or 1: 5 becomes 1 and -3 becomes 0.
  LinkParams.DialRule = std::clamp(ini->ReadInteger(kSection, QStringLiteral("DIAL_RULE"), 0), 0, 1);
  LinkParams.DialTimeout = DialTimeoutFromSeconds(
      ini->ReadInteger(kSection, QStringLiteral("DIAL_TIMEOUT"), kDefaultDialTimeoutSeconds));
  LinkParams.ModemInitString = ini->ReadString(kSection, QStringLiteral("MODEM_INIT"), QString());
  // These two stay ints; where this code converts them, any nonzero value counts as on.
  settings.ReadAllErrors = ini->ReadInteger(kSection, QStringLiteral("READ_ALL_ERRORS"), 0);
  settings.PrintClassicReport = ini->ReadInteger(kSection, QStringLiteral("PRINT_CLASSIC_REPORT"), 1);

  // A minimised start opens normal. A number that is no window state at all
  // reads as the default, as unreadable text does.
  int state = ini->ReadInteger(kSection, QStringLiteral("WINDOW_STATE"), kWindowMaximized);
  if (state == kWindowMinimized) state = kWindowNormal;
  if (state != kWindowNormal && state != kWindowMaximized) state = kWindowMaximized;
  placement.state = state;
  // A maximised window keeps its bounds; only a normal one reads the stored rectangle.
  if (state != kWindowMaximized) {
    WindowRect& r = placement.bounds;
    r.left = ini->ReadInteger(kSection, QStringLiteral("LEFT"), 0);
    // As with the statement windows, a left or top edge off the desktop becomes 0.
    if (r.left < desktop.left) r.left = 0;
    r.top = ini->ReadInteger(kSection, QStringLiteral("TOP"), 0);
    if (r.top < desktop.top) r.top = 0;
    // The current size serves as the default. A stored size larger than the desktop is cut to it:
    // WIDTH 3000 on a 1920-wide desktop becomes 1920.
    r.width = ini->ReadInteger(kSection, QStringLiteral("WIDTH"), r.width);
    if (desktop.width < r.width) r.width = desktop.width;
    r.height = ini->ReadInteger(kSection, QStringLiteral("HEIGHT"), r.height);
    if (desktop.height < r.height) r.height = desktop.height;
  }

  LinkParams.ReadComTimeout = ini->ReadInteger(kSection, QStringLiteral("READCOMTIMEOUT"), 500);
  // Zero falls back to 500, but a negative value is kept.
  if (LinkParams.ReadComTimeout == 0) LinkParams.ReadComTimeout = 500;
  LinkParams.TimeoutMult = ini->ReadInteger(kSection, QStringLiteral("TIMEOUTMULT"), 0);
  LinkParams.TimeoutConst = ini->ReadInteger(kSection, QStringLiteral("TIMEOUTCONST"), 0);
  // ANSWERTIMEOUT is raised to at least 1000, so a stored 200 reads as 1000.
  LinkParams.AnswerTimeout = std::max(ini->ReadInteger(kSection, QStringLiteral("ANSWERTIMEOUT"), 6000), 1000);
  LinkParams.MaxTryCount = ini->ReadInteger(kSection, QStringLiteral("MAXTRYCOUNT"), 5);
  // A negative retry count becomes 1, while 0 is kept.
  if (LinkParams.MaxTryCount < 0) LinkParams.MaxTryCount = 1;
  LinkParams.ReadComTimeoutAdap = ini->ReadInteger(kSection, QStringLiteral("READCOMTIMEOUT_ADAP"), 1);
  // Zero becomes 1 here as well.
  if (LinkParams.ReadComTimeoutAdap == 0) LinkParams.ReadComTimeoutAdap = 1;
  LinkParams.TimeoutMultAdap = ini->ReadInteger(kSection, QStringLiteral("TIMEOUTMULT_ADAP"), 0);
  LinkParams.TimeoutConstAdap = ini->ReadInteger(kSection, QStringLiteral("TIMEOUTCONST_ADAP"), 0);
  settings.DailyItog = ini->ReadInteger(kSection, QStringLiteral("DAILYITOG"), 0);
  // Any value other than 0 or 1 resets DailyItog to 0.
  if (settings.DailyItog != 0 && settings.DailyItog != 1) settings.DailyItog = 0;
}

void SaveSettings(platform::IniFile* ini, const MainWindowSettings& settings, const SavedWindows& windows,
                  const SettingsWindowHooks& hooks) {
  // As with loading, nothing happens without an INI object.
  if (!ini) return;
  if (hooks.SetNumberDateFormats) hooks.SetNumberDateFormats();

  // The dial and error-statistics keys stand in the file only while they
  // differ from their defaults.
  ini->WriteString(kSection, QStringLiteral("RS232PORT"), settings.ComPortName);
  // DIAL_RULE is only ever written as 1. For 0 the key is deleted, and LoadSettings reads it back
  // as 0.
  if (LinkParams.DialRule == 1) {
    ini->WriteInteger(kSection, QStringLiteral("DIAL_RULE"), 1);
  } else {
    ini->DeleteKey(kSection, QStringLiteral("DIAL_RULE"));
  }
  // The time-out is written in whole seconds, truncating: 45500 ms is written as 45 and reads back
  // as 45000.
  if (LinkParams.DialTimeout == kDefaultDialTimeout) {
    ini->DeleteKey(kSection, QStringLiteral("DIAL_TIMEOUT"));
  } else {
    ini->WriteInteger(kSection, QStringLiteral("DIAL_TIMEOUT"), LinkParams.DialTimeout / 1000);
  }
  if (!LinkParams.ModemInitString.isEmpty()) {
    ini->WriteString(kSection, QStringLiteral("MODEM_INIT"), LinkParams.ModemInitString);
  } else {
    ini->DeleteKey(kSection, QStringLiteral("MODEM_INIT"));
  }
  if (settings.ReadAllErrors != 0) {
    ini->WriteInteger(kSection, QStringLiteral("READ_ALL_ERRORS"), 1);
  } else {
    ini->DeleteKey(kSection, QStringLiteral("READ_ALL_ERRORS"));
  }
  // PRINT_CLASSIC_REPORT is normalised to 0 or 1, while DAILYITOG is written as held.
  ini->WriteInteger(kSection, QStringLiteral("PRINT_CLASSIC_REPORT"), settings.PrintClassicReport != 0 ? 1 : 0);
  ini->WriteInteger(kSection, QStringLiteral("DAILYITOG"), settings.DailyItog);
  ini->WriteBool(kSection, QStringLiteral("BUTTONSCAPTIONS"), settings.ButtonsCaptions);
  ini->WriteBool(kSection, QStringLiteral("BUTTONSLISTSTYLE"), settings.ButtonsListStyle);

  // The main window's bounds are written whatever its state, though LoadSettings reads them back
  // only for a normal window.
  const WindowRect& r = windows.main_window.bounds;
  ini->WriteInteger(kSection, QStringLiteral("LEFT"), r.left);
  ini->WriteInteger(kSection, QStringLiteral("TOP"), r.top);
  ini->WriteInteger(kSection, QStringLiteral("WIDTH"), r.width);
  ini->WriteInteger(kSection, QStringLiteral("HEIGHT"), r.height);
  int state = windows.main_window.state;
  // A minimised window is shown normal through the hook and its state written as normal, matching
  // the load, which never restores a minimised state.
  if (state == kWindowMinimized) {
    if (hooks.ShowNormal) hooks.ShowNormal();
    state = kWindowNormal;
  }
  ini->WriteInteger(kSection, QStringLiteral("WINDOW_STATE"), state);

  // Statement positions are written only when their windows exist; otherwise the values already in
  // the file stay.
  if (windows.hourly_report) {
    ini->WriteInteger(kSection, QStringLiteral("HOURRPT_LEFT"), windows.hourly_report->left);
    ini->WriteInteger(kSection, QStringLiteral("HOURRPT_TOP"), windows.hourly_report->top);
  }
  if (windows.daily_report) {
    ini->WriteInteger(kSection, QStringLiteral("DAILYRPT_LEFT"), windows.daily_report->left);
    ini->WriteInteger(kSection, QStringLiteral("DAILYRPT_TOP"), windows.daily_report->top);
  }
  // Of the link time-outs, only the answer time-out and the retry count are written here; the port
  // and adapter time-outs that LoadSettings reads are not.
  ini->WriteInteger(kSection, QStringLiteral("ANSWERTIMEOUT"), LinkParams.AnswerTimeout);
  ini->WriteInteger(kSection, QStringLiteral("MAXTRYCOUNT"), LinkParams.MaxTryCount);
  // The recent meter is written only while the reading window's meter box exists.
  if (windows.recent_meter) ini->WriteString(kSection, QStringLiteral("RECENT_METER"), *windows.recent_meter);
}

void RestoreReportPositions(const platform::IniFile* ini, const WindowRect& main_window, const WindowRect& desktop,
                            std::optional<WindowRect>& hourly_report, std::optional<WindowRect>& daily_report) {
  if (!ini) return;
  // Each statement window is placed on its own against the same main window and desktop.
  RestoreReportPosition(*ini, QStringLiteral("HOURRPT_LEFT"), QStringLiteral("HOURRPT_TOP"), main_window, desktop,
                        hourly_report);
  RestoreReportPosition(*ini, QStringLiteral("DAILYRPT_LEFT"), QStringLiteral("DAILYRPT_TOP"), main_window, desktop,
                        daily_report);
}

QString ReadRecentMeter(const platform::IniFile* ini) {
  // A missing key and a missing INI object both give an empty string.
  return ini ? ini->ReadString(kSection, QStringLiteral("RECENT_METER"), QString()) : QString();
}

QString ReadZeltSealConstant(const platform::IniFile* ini) {
  const QString value = ini ? ini->ReadString(kSection, QStringLiteral("ZELT_SEAL_CONSTANT"), QString()) : QString();
  // An empty value falls back to the built-in constant, just as a missing key does.
  return value.isEmpty() ? kDefaultZeltSealConstant : value;
}
