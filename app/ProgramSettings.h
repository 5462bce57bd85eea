#pragma once
// The program settings: section "PARAMS" of the INI file beside the program.
// The link time-outs, retries and modem settings are the program's
// LinkParams (link/line/LinkSettings.h); the main window's own options are a
// plain struct it keeps as a member. The
// main window's geometry and the statement windows' positions are passed in
// and out as plain values, and the few things a load or save does to windows
// go through callbacks, so no widget is needed here.

#include "link/line/LinkSettings.h"
#include "platform/IniFile.h"

#include <QString>

#include <functional>
#include <optional>

// The main window's settings members.
struct MainWindowSettings {
  QString ComPortName = QStringLiteral("COM1");
  bool ButtonsCaptions = true;
  bool ButtonsListStyle = true;
  int DailyItog = 0;           // daily statement's totals mode, 0 or 1
  int ReadAllErrors = 0;       // copied into each meter object before a reading
  int PrintClassicReport = 1;  // classic report templates and plain captions
};

// A window's outer rectangle in screen pixels.
struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Values of WINDOW_STATE.
constexpr int kWindowNormal = 0;
constexpr int kWindowMinimized = 1;
constexpr int kWindowMaximized = 2;

struct WindowPlacement {
  int state = kWindowNormal;
  WindowRect bounds;
};

// What a load or save does to the main window; each call is skipped when not set.
struct SettingsWindowHooks {
  std::function<void()> SetNumberDateFormats;
  // Set the tool-bar options (ApplyButtonsCaptions, ApplyButtonsListStyle).
  std::function<void(bool)> ApplyButtonsCaptions;
  std::function<void(bool)> ApplyButtonsListStyle;
  // Brings a minimised main window back to normal before its state is written.
  std::function<void()> ShowNormal;
};

// The windows' side of SaveSettings.
struct SavedWindows {
  WindowPlacement main_window;
  std::optional<WindowRect> hourly_report;  // present when the window exists
  std::optional<WindowRect> daily_report;
  std::optional<QString> recent_meter;      // the reading window's meter box, when it exists
};

// The program's INI file: the program folder + the executable's base name + ".ini".
QString ProgramIniFileName();

// Reads section "PARAMS" into LinkParams and `settings`. `placement`
// holds the main window's current state and bounds and gets the stored ones;
// `desktop` is the virtual desktop (all monitors). Nothing happens without an
// INI object. A file that is there but cannot be read is reported, and the
// defaults are taken.
void LoadSettings(const platform::IniFile* ini, MainWindowSettings& settings, WindowPlacement& placement,
                  const WindowRect& desktop, const SettingsWindowHooks& hooks = {});

// Writes section "PARAMS"; keys at their default values are deleted where the
// file keeps only changes. Throws platform::Exception when the file cannot be
// written.
void SaveSettings(platform::IniFile* ini, const MainWindowSettings& settings, const SavedWindows& windows,
                  const SettingsWindowHooks& hooks = {});

// Places the statement windows that exist (left and top change) against the
// main window's bounds and the stored positions.
void RestoreReportPositions(const platform::IniFile* ini, const WindowRect& main_window, const WindowRect& desktop,
                            std::optional<WindowRect>& hourly_report, std::optional<WindowRect>& daily_report);

// RECENT_METER: the meter last chosen for reading; empty without an INI object.
QString ReadRecentMeter(const platform::IniFile* ini);

// ZELT_SEAL_CONSTANT: the constant the statement export mixes into its seal
// (18 Latin letters and digits, agreed with the heat-supply utility); the
// built-in one without an INI object or when the key is missing or empty.
// The program never writes, logs or shows it.
QString ReadZeltSealConstant(const platform::IniFile* ini);
