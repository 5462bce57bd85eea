/*
 * Tests loading and saving the program settings against a settings file in a temporary folder. The
 * link parameters live in the global LinkParams, so the fixture takes a copy when built and puts
 * it back when destroyed. Scramble sets every variable to a value no read rule gives, so a key the
 * load skips shows up as a mismatch. Each test writes the file text first, opens an IniFile on it,
 * and passes a fixed two-monitor desktop, so positions are checked against known bounds. Hook
 * objects record which window callbacks run, and in what order.
 */
#include "app/ProgramSettings.h"

#include "platform/AppPaths.h"
#include "platform/Exception.h"
#include "platform/SystemError.h"
#include "tests/support/ObeyFilePermissions.h"
#include "tests/support/ScriptedDialogs.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

using platform::IniFile;

namespace {

const QString kParams = QStringLiteral("PARAMS");
// Read as left, top, width and height: x runs from -1920 to 1920 and y from 0 to 1080.
const WindowRect kDesktop{-1920, 0, 3840, 1080};  // a second monitor left of the first

// A by-value copy of the global link parameters, so tests can change the global and restore it
// afterwards.
struct LinkVariables {
  int answer, tries, read_com, mult, cnst, read_com_adap, mult_adap, cnst_adap, dial_timeout, dial_rule;
  QString modem;

  static LinkVariables Current() {
    return {LinkParams.AnswerTimeout,      LinkParams.MaxTryCount,     LinkParams.ReadComTimeout,   LinkParams.TimeoutMult, LinkParams.TimeoutConst,
            LinkParams.ReadComTimeoutAdap, LinkParams.TimeoutMultAdap, LinkParams.TimeoutConstAdap, LinkParams.DialTimeout, LinkParams.DialRule,
            LinkParams.ModemInitString};
  }
  void Restore() const {
    LinkParams.AnswerTimeout = answer;
    LinkParams.MaxTryCount = tries;
    LinkParams.ReadComTimeout = read_com;
    LinkParams.TimeoutMult = mult;
    LinkParams.TimeoutConst = cnst;
    LinkParams.ReadComTimeoutAdap = read_com_adap;
    LinkParams.TimeoutMultAdap = mult_adap;
    LinkParams.TimeoutConstAdap = cnst_adap;
    LinkParams.DialTimeout = dial_timeout;
    LinkParams.DialRule = dial_rule;
    LinkParams.ModemInitString = modem;
  }
};

class ProgramSettingsTest : public ::testing::Test {
protected:
  // saved_ was filled when the fixture was built, so whatever a test writes to LinkParams does not
  // reach later tests.
  ~ProgramSettingsTest() override { saved_.Restore(); }

  // Each fixture has its own temporary folder, so the file is absent until a test writes it.
  QString Path() const { return dir_.filePath(QStringLiteral("KelvorM.ini")); }

  void WriteFile(const std::string& text) const {
    QFile file(Path());
    // Truncate lets each case replace the previous case's text entirely.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  // Gives every variable a value no rule produces, so a load that skips one shows.
  static void Scramble(MainWindowSettings& settings) {
    LinkVariables{-99, -99, -99, -99, -99, -99, -99, -99, -99, -99, QStringLiteral("junk")}.Restore();
    // MainWindowSettings in field order: port name, the two button flags, then DailyItog,
    // ReadAllErrors and PrintClassicReport.
    settings = {QStringLiteral("junk"), false, false, -99, -99, -99};
  }

  void Load(MainWindowSettings& settings, WindowPlacement& placement) const {
    const IniFile ini(Path());
    // No hooks are passed here, so no window callback runs.
    LoadSettings(&ini, settings, placement, kDesktop);
  }

  QTemporaryDir dir_;
  LinkVariables saved_ = LinkVariables::Current();
};

// The rules of reading, one key at a time.
TEST_F(ProgramSettingsTest, ReadRules) {
  using Get = std::function<int(const MainWindowSettings&)>;
  // Each getter reads one variable, either from LinkParams or from the settings struct, so a
  // single table covers both.
  const Get dial_timeout = [](const MainWindowSettings&) { return LinkParams.DialTimeout; };
  const Get dial_rule = [](const MainWindowSettings&) { return LinkParams.DialRule; };
  const Get answer = [](const MainWindowSettings&) { return LinkParams.AnswerTimeout; };
  const Get tries = [](const MainWindowSettings&) { return LinkParams.MaxTryCount; };
  const Get read_com = [](const MainWindowSettings&) { return LinkParams.ReadComTimeout; };
  const Get read_com_adap = [](const MainWindowSettings&) { return LinkParams.ReadComTimeoutAdap; };
  const Get mult = [](const MainWindowSettings&) { return LinkParams.TimeoutMult; };
  const Get cnst_adap = [](const MainWindowSettings&) { return LinkParams.TimeoutConstAdap; };
  const Get daily = [](const MainWindowSettings& s) { return s.DailyItog; };
  const Get all_errors = [](const MainWindowSettings& s) { return s.ReadAllErrors; };
  const Get classic = [](const MainWindowSettings& s) { return s.PrintClassicReport; };
  const Get captions = [](const MainWindowSettings& s) { return int(s.ButtonsCaptions); };
  const Get list_style = [](const MainWindowSettings& s) { return int(s.ButtonsListStyle); };

  struct Case {
    const char* lines;  // of section PARAMS
    Get get;
    int expected;
  };
  const Case cases[] = {
      {"", dial_timeout, 30000},
      {"DIAL_TIMEOUT=99", dial_timeout, 99000},
      {"DIAL_TIMEOUT=100", dial_timeout, 30000},
      {"DIAL_TIMEOUT=0", dial_timeout, 0},
      {"DIAL_TIMEOUT=-1", dial_timeout, 30000},
      {"DIAL_TIMEOUT=4294968", dial_timeout, 30000},  // 4294968000 wraps to 704 in 32 bits
      {"DIAL_TIMEOUT=2147483647", dial_timeout, 30000},
      {"DIAL_TIMEOUT=sixty", dial_timeout, 30000},
      {"DIAL_RULE=5", dial_rule, 1},
      {"DIAL_RULE=-2", dial_rule, 0},
      {"DIAL_RULE=1", dial_rule, 1},
      {"", answer, 6000},
      {"ANSWERTIMEOUT=500", answer, 1000},
      {"ANSWERTIMEOUT=1500", answer, 1500},
      {"ANSWERTIMEOUT=slow", answer, 6000},
      {"", tries, 5},
      {"MAXTRYCOUNT=-3", tries, 1},
      {"MAXTRYCOUNT=0", tries, 0},
      {"MAXTRYCOUNT=9", tries, 9},
      {"", read_com, 500},
      {"READCOMTIMEOUT=0", read_com, 500},
      {"READCOMTIMEOUT=-1", read_com, -1},
      {"READCOMTIMEOUT=20", read_com, 20},
      {"", read_com_adap, 1},
      {"READCOMTIMEOUT_ADAP=0", read_com_adap, 1},
      {"READCOMTIMEOUT_ADAP=3", read_com_adap, 3},
      {"TIMEOUTMULT=7", mult, 7},
      {"", mult, 0},
      {"TIMEOUTCONST_ADAP=-4", cnst_adap, -4},
      {"", daily, 0},
      {"DAILYITOG=1", daily, 1},
      {"DAILYITOG=2", daily, 0},
      {"DAILYITOG=-1", daily, 0},
      {"READ_ALL_ERRORS=3", all_errors, 3},
      {"", all_errors, 0},
      {"", classic, 1},
      {"PRINT_CLASSIC_REPORT=0", classic, 0},
      {"", captions, 1},
      {"BUTTONSCAPTIONS=0", captions, 0},
      {"BUTTONSCAPTIONS=7", captions, 1},
      {"BUTTONSLISTSTYLE=0", list_style, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // Each case writes only its own lines under PARAMS, with CRLF line ends, then scrambles and
    // loads.
    WriteFile(std::string("[PARAMS]\r\n") + c.lines + "\r\n");
    MainWindowSettings settings;
    WindowPlacement placement;
    Scramble(settings);
    Load(settings, placement);
    // Traced rules: DIAL_TIMEOUT is in seconds and becomes milliseconds (99 gives 99000). Values
    // of 100 and up, negatives and non-numbers give 30000, while 0 stays 0. ANSWERTIMEOUT is
    // raised to at least 1000. A negative MAXTRYCOUNT becomes 1. READCOMTIMEOUT 0 becomes 500, but
    // -1 is kept. DAILYITOG outside 0..1 becomes 0. Any nonzero BUTTONSCAPTIONS is on.
    EXPECT_EQ(c.get(settings), c.expected);
  }
}

TEST_F(ProgramSettingsTest, PortAndModemTexts) {
  struct Case {
    const char* lines;
    QString port;
    QString modem;
  };
  const Case cases[] = {
      {"", QStringLiteral("COM1"), QString()},
      {"RS232PORT=", QStringLiteral("COM2"), QString()},
      {"rs232port=COM7\r\nmodem_init=AT&F;E0", QStringLiteral("COM7"), QStringLiteral("AT&F;E0")},
      {"RS232PORT=/dev/ttyUSB0", QStringLiteral("/dev/ttyUSB0"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // Key names match in any case. An empty RS232PORT gives COM2 while a missing one gives COM1. A
    // device path is kept as written, and the modem string keeps its "&" and ";".
    WriteFile(std::string("[PARAMS]\r\n") + c.lines + "\r\n");
    MainWindowSettings settings;
    WindowPlacement placement;
    Scramble(settings);
    Load(settings, placement);
    EXPECT_EQ(settings.ComPortName, c.port);
    EXPECT_EQ(LinkParams.ModemInitString, c.modem);
  }
}

TEST_F(ProgramSettingsTest, MainWindowPlacement) {
  const WindowRect current{10, 20, 902, 603};
  struct Case {
    const char* lines;
    int state;
    WindowRect bounds;
  };
  const Case cases[] = {
      {"LEFT=100\r\nTOP=50", kWindowMaximized, current},  // maximised: position keys not read
      {"WINDOW_STATE=1\r\nLEFT=100\r\nTOP=50\r\nWIDTH=800\r\nHEIGHT=600", kWindowNormal, {100, 50, 800, 600}},
      {"WINDOW_STATE=0", kWindowNormal, {0, 0, 902, 603}},
      {"WINDOW_STATE=0\r\nLEFT=-1900\r\nTOP=-5", kWindowNormal, {-1900, 0, 902, 603}},
      {"WINDOW_STATE=0\r\nLEFT=-2000\r\nWIDTH=5000\r\nHEIGHT=2000", kWindowNormal, {0, 0, 3840, 1080}},
      {"WINDOW_STATE=7\r\nLEFT=100", kWindowMaximized, current},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteFile(std::string("[PARAMS]\r\n") + c.lines + "\r\n");
    MainWindowSettings settings;
    WindowPlacement placement{kWindowNormal, current};
    // Placement starts normal at current. When the stored state is missing or 7, the result is
    // maximised and the bounds stay as they were. Both 0 and 1 read the position keys: missing
    // LEFT and TOP give 0, and missing WIDTH and HEIGHT keep the current size. TOP=-5 becomes 0
    // while LEFT=-1900 stays. LEFT=-2000 with a 5000 by 2000 window gives 0, 0, 3840, 1080.
    Load(settings, placement);
    EXPECT_EQ(placement.state, c.state);
    EXPECT_EQ(placement.bounds.left, c.bounds.left);
    EXPECT_EQ(placement.bounds.top, c.bounds.top);
    EXPECT_EQ(placement.bounds.width, c.bounds.width);
    EXPECT_EQ(placement.bounds.height, c.bounds.height);
  }
}

TEST_F(ProgramSettingsTest, LoadAppliesTheToolBarOptionsAfterFixingTheFormats) {
  WriteFile("[PARAMS]\nBUTTONSCAPTIONS=0\nBUTTONSLISTSTYLE=1\n");
  std::vector<std::string> calls;
  SettingsWindowHooks hooks;
  hooks.SetNumberDateFormats = [&] { calls.push_back("formats"); };
  hooks.ApplyButtonsCaptions = [&](bool on) { calls.push_back(on ? "captions on" : "captions off"); };
  hooks.ApplyButtonsListStyle = [&](bool on) { calls.push_back(on ? "list on" : "list off"); };
  const IniFile ini(Path());
  MainWindowSettings settings;
  WindowPlacement placement;
  // Formats are set first, then captions, then list style. Each gets its loaded flag, so
  // BUTTONSCAPTIONS=0 arrives as off.
  LoadSettings(&ini, settings, placement, kDesktop, hooks);
  EXPECT_EQ(calls, (std::vector<std::string>{"formats", "captions off", "list on"}));
}

TEST_F(ProgramSettingsTest, DefaultValuedKeysAreDeletedAndReadBackFromTheDefaults) {
  WriteFile(
      "[PARAMS]\r\nDIAL_RULE=1\r\nDIAL_TIMEOUT=45\r\nMODEM_INIT=ATZ\r\nREAD_ALL_ERRORS=1\r\n"
      "READCOMTIMEOUT=700\r\n"
      "[CUSTOMERS]\r\nCOUNT=0\r\n");
  MainWindowSettings settings;
  WindowPlacement placement;
  Load(settings, placement);
  ASSERT_EQ(LinkParams.DialTimeout, 45000);
  // Four values are put back to their defaults after loading 45 seconds, rule 1, ATZ and 1.
  LinkParams.DialRule = 0;
  LinkParams.DialTimeout = 30000;
  LinkParams.ModemInitString.clear();
  settings.ReadAllErrors = 0;

  IniFile ini(Path());
  // The last three fields are the hourly window, the daily window and the recent meter. Empty ones
  // write no keys.
  SaveSettings(&ini, settings, {{kWindowMaximized, {1, 2, 3, 4}}, {}, {}, {}});
  // The four default-valued keys are deleted rather than written, while READCOMTIMEOUT 700 stays.
  // The other section is left in place.
  EXPECT_EQ(ini.ReadSection(kParams),
            (QStringList{"READCOMTIMEOUT", "RS232PORT", "PRINT_CLASSIC_REPORT", "DAILYITOG", "BUTTONSCAPTIONS",
                         "BUTTONSLISTSTYLE", "LEFT", "TOP", "WIDTH", "HEIGHT", "WINDOW_STATE", "ANSWERTIMEOUT",
                         "MAXTRYCOUNT"}));
  EXPECT_EQ(ini.ReadString(kParams, QStringLiteral("READCOMTIMEOUT"), QString()), QStringLiteral("700"));
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("CUSTOMERS")));

  MainWindowSettings reread;
  Scramble(reread);
  // Reloading from the missing keys yields the same defaults, so deleting them loses nothing.
  Load(reread, placement);
  EXPECT_EQ(LinkParams.DialRule, 0);
  EXPECT_EQ(LinkParams.DialTimeout, 30000);
  EXPECT_EQ(LinkParams.ModemInitString, QString());
  EXPECT_EQ(reread.ReadAllErrors, 0);
}

TEST_F(ProgramSettingsTest, ChangedSettingsSurviveARestart) {
  // ReadAllErrors 5 is stored and read back as 1.
  MainWindowSettings settings{QStringLiteral("COM4"), false, true, 1, 5, 0};
  LinkParams.DialRule = 1;
  LinkParams.DialTimeout = 45000;
  LinkParams.ModemInitString = QStringLiteral("AT&F0 E0, \"S0=0\"");
  LinkParams.AnswerTimeout = 8000;
  LinkParams.MaxTryCount = 0;
  // The hourly left of -300 lies inside the desktop, so it comes back unchanged.
  std::optional<WindowRect> hourly = WindowRect{-300, 40, 500, 400};
  std::optional<WindowRect> daily = WindowRect{70, 80, 500, 400};
  {
    IniFile ini(Path());
    // The block ends this IniFile before another one is opened on the same path for reading.
    SaveSettings(&ini, settings, {{kWindowNormal, {15, 25, 1000, 700}}, hourly, daily, QStringLiteral("001234")});
  }

  MainWindowSettings reread;
  WindowPlacement placement;
  Scramble(reread);
  const IniFile ini(Path());
  LoadSettings(&ini, reread, placement, kDesktop);
  EXPECT_EQ(reread.ComPortName, QStringLiteral("COM4"));
  EXPECT_FALSE(reread.ButtonsCaptions);
  EXPECT_TRUE(reread.ButtonsListStyle);
  EXPECT_EQ(reread.DailyItog, 1);
  EXPECT_EQ(reread.ReadAllErrors, 1);  // stored as 1
  EXPECT_EQ(reread.PrintClassicReport, 0);
  EXPECT_EQ(LinkParams.DialRule, 1);
  EXPECT_EQ(LinkParams.DialTimeout, 45000);
  EXPECT_EQ(LinkParams.ModemInitString, QStringLiteral("AT&F0 E0, \"S0=0\""));
  EXPECT_EQ(LinkParams.AnswerTimeout, 8000);
  EXPECT_EQ(LinkParams.MaxTryCount, 0);
  EXPECT_EQ(LinkParams.ReadComTimeout, 500);
  EXPECT_EQ(placement.state, kWindowNormal);
  EXPECT_EQ(placement.bounds.left, 15);
  EXPECT_EQ(placement.bounds.top, 25);
  EXPECT_EQ(placement.bounds.width, 1000);
  EXPECT_EQ(placement.bounds.height, 700);
  EXPECT_EQ(ReadRecentMeter(&ini), QStringLiteral("001234"));

  // Both windows are moved to 0, 0 first, so the stored positions are seen to be applied.
  hourly = daily = WindowRect{0, 0, 500, 400};
  RestoreReportPositions(&ini, placement.bounds, kDesktop, hourly, daily);
  EXPECT_EQ(hourly->left, -300);
  EXPECT_EQ(hourly->top, 40);
  EXPECT_EQ(daily->left, 70);
  EXPECT_EQ(daily->top, 80);
}

TEST_F(ProgramSettingsTest, AMinimisedWindowIsSetNormalBeforeItsStateIsWritten) {
  int show_normal_calls = 0;
  SettingsWindowHooks hooks;
  hooks.ShowNormal = [&] { ++show_normal_calls; };
  IniFile ini(Path());
  // Written beforehand to show the save leaves this key alone when no hourly window is passed.
  ini.WriteInteger(kParams, QStringLiteral("HOURRPT_LEFT"), 123);
  // A minimised window calls ShowNormal once, and its state is then stored as normal.
  SaveSettings(&ini, MainWindowSettings{}, {{kWindowMinimized, {5, 6, 700, 500}}, {}, {}, {}}, hooks);
  EXPECT_EQ(show_normal_calls, 1);
  EXPECT_EQ(ini.ReadInteger(kParams, QStringLiteral("WINDOW_STATE"), -1), kWindowNormal);
  // Windows that do not exist leave their keys alone.
  EXPECT_EQ(ini.ReadInteger(kParams, QStringLiteral("HOURRPT_LEFT"), -1), 123);
  EXPECT_FALSE(ini.ValueExists(kParams, QStringLiteral("DAILYRPT_LEFT")));
  EXPECT_FALSE(ini.ValueExists(kParams, QStringLiteral("RECENT_METER")));
}

TEST_F(ProgramSettingsTest, StatementWindowPositions) {
  const WindowRect main_window{-1001, 100, 902, 603};
  struct Case {
    const char* lines;
    WindowRect hourly;  // left and top expected
    WindowRect daily;
  };
  // Default: ((-1001 + 902 - 500) / 2, (100 + 603 - 400) / 2) = (-299, 151), truncated toward zero.
  const Case cases[] = {
      {"", {-299, 151}, {-299, 151}},
      {"HOURRPT_LEFT=-2500\r\nHOURRPT_TOP=-1\r\nDAILYRPT_LEFT=-1500\r\nDAILYRPT_TOP=300",
       {0, 0}, {-1500, 300}},
      {"HOURRPT_TOP=junk", {-299, 151}, {-299, 151}},
  };
  // Worked through: HOURRPT_LEFT=-2500 lies off the desktop and resets the hourly window to 0, 0,
  // while DAILYRPT_LEFT=-1500 lies on it and is kept. An unreadable HOURRPT_TOP gives the centred
  // default for both windows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteFile(std::string("[PARAMS]\r\n") + c.lines + "\r\n");
    const IniFile ini(Path());
    std::optional<WindowRect> hourly = WindowRect{1, 1, 500, 400};
    std::optional<WindowRect> daily = WindowRect{1, 1, 500, 400};
    RestoreReportPositions(&ini, main_window, kDesktop, hourly, daily);
    EXPECT_EQ(hourly->left, c.hourly.left);
    EXPECT_EQ(hourly->top, c.hourly.top);
    EXPECT_EQ(daily->left, c.daily.left);
    EXPECT_EQ(daily->top, c.daily.top);
    // Only the position changes; the size passed in stays.
    EXPECT_EQ(hourly->width, 500);
  }

  const IniFile ini(Path());
  std::optional<WindowRect> absent;
  std::optional<WindowRect> daily = WindowRect{1, 1, 500, 400};
  // A window that does not exist stays absent, and only the present one is placed.
  RestoreReportPositions(&ini, main_window, kDesktop, absent, daily);
  EXPECT_FALSE(absent.has_value());
}

TEST_F(ProgramSettingsTest, WithoutAnIniObjectNothingHappens) {
  MainWindowSettings settings;
  Scramble(settings);
  WindowPlacement placement{kWindowNormal, {1, 2, 3, 4}};
  bool hook_called = false;
  SettingsWindowHooks hooks;
  hooks.SetNumberDateFormats = [&] { hook_called = true; };
  // With a null IniFile every call returns without touching its arguments, calling a hook or
  // creating the file.
  LoadSettings(nullptr, settings, placement, kDesktop, hooks);
  SaveSettings(nullptr, settings, {}, hooks);
  std::optional<WindowRect> hourly = WindowRect{1, 2, 3, 4};
  std::optional<WindowRect> daily;
  RestoreReportPositions(nullptr, {}, kDesktop, hourly, daily);
  EXPECT_FALSE(hook_called);
  EXPECT_EQ(LinkParams.AnswerTimeout, -99);
  EXPECT_EQ(settings.ComPortName, QStringLiteral("junk"));
  EXPECT_EQ(hourly->left, 1);
  EXPECT_EQ(ReadRecentMeter(nullptr), QString());
  EXPECT_FALSE(QFile::exists(Path()));
}

// A settings file that is there but cannot be read is told when the
// settings load, which then take the defaults; the save leaves the file as
// it is (and throws, as a failed write does).
TEST_F(ProgramSettingsTest, AFileThatCannotBeReadIsToldAndLeftAsItIs) {
  // The text as UTF-32 little-endian: the byte-order mark, then each ASCII byte followed by three
  // zero bytes.
  QByteArray utf32 = QByteArray("\xFF\xFE\0\0", 4);
  for (const char c : std::string("[PARAMS]\r\nRS232PORT=COM7\r\n")) utf32 += c + QByteArray(3, '\0');
  const struct {
    const char* what;
    int code;
    QFile::Permissions permissions;
  } cases[] = {
      {"UTF-32 text", EILSEQ, QFile::ReadOwner | QFile::WriteOwner},
      {"no permission to read", EACCES, QFile::WriteOwner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(utf32.toStdString());
    ASSERT_TRUE(QFile::setPermissions(Path(), c.permissions));
    testsupport::ObeyFilePermissions obey;
    IniFile ini(Path());
    // The message carries the path, the error code (EILSEQ for the encoding, EACCES for the
    // missing read permission) and the system's text for that code.
    testsupport::Dialogs().Expect(QStringLiteral("Ошибка"),
                                  QStringLiteral("Не удалось прочитать файл настроек ") + Path() +
                                      QStringLiteral(".\nИспользуются настройки по умолчанию.\nКод ошибки:\t") +
                                      QString::number(c.code) + QStringLiteral("\nОписание:\t") +
                                      platform::SystemErrorText(c.code));
    MainWindowSettings settings;
    Scramble(settings);
    WindowPlacement placement;
    LoadSettings(&ini, settings, placement, kDesktop);
    testsupport::Dialogs().VerifyAndClear();
    // The unreadable content is replaced by defaults, so the port is COM1 and not COM7.
    EXPECT_EQ(settings.ComPortName, QStringLiteral("COM1"));
    // The save throws, and the bytes read back must still equal the original file.
    EXPECT_THROW(SaveSettings(&ini, settings, {}), platform::Exception);
    // Read permission is restored so the content can be compared and the temporary folder removed.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), utf32);
  }
}

TEST_F(ProgramSettingsTest, TheSealConstantIsReadOrBuiltIn) {
  const QString builtIn = ReadZeltSealConstant(nullptr);
  // The built-in constant is eighteen letters or digits.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{18}$")).match(builtIn).hasMatch()) << builtIn.toStdString();
  const struct {
    std::string file;
    QString expected;
  } cases[] = {
      {"[PARAMS]\r\nANSWERTIMEOUT=6000\r\n", builtIn},
      {"[PARAMS]\r\nZELT_SEAL_CONSTANT=ABCDEFGHIJ01234567\r\n", QStringLiteral("ABCDEFGHIJ01234567")},
      {"[params]\r\nzelt_seal_constant = QWERTY\r\n", QStringLiteral("QWERTY")},
      {"[PARAMS]\r\nZELT_SEAL_CONSTANT=\r\n", builtIn},
      {"[OTHER]\r\nZELT_SEAL_CONSTANT=ABCDEFGHIJ01234567\r\n", builtIn},
  };
  for (const auto& c : cases) {
    WriteFile(c.file);
    const IniFile ini(Path());
    // Section and key names match in any case, and spaces around "=" are dropped. An empty value,
    // or the key in another section, gives the built-in constant.
    EXPECT_EQ(ReadZeltSealConstant(&ini), c.expected) << c.file;
  }

  // Saving the settings keeps the constant the user set.
  WriteFile("[PARAMS]\r\nZELT_SEAL_CONSTANT=ABCDEFGHIJ01234567\r\n");
  IniFile ini(Path());
  // A save of default settings must not replace the constant stored in the file.
  SaveSettings(&ini, MainWindowSettings{}, {});
  EXPECT_EQ(ReadZeltSealConstant(&ini), QStringLiteral("ABCDEFGHIJ01234567"));
}

TEST_F(ProgramSettingsTest, TheIniFileIsNamedAfterTheProgramInItsFolder) {
  // The name is the overridden folder plus test_app.ini. The override is set to an empty string
  // after the check, so it does not outlast this test.
  platform::SetProgramFolderOverride(dir_.path());
  EXPECT_EQ(ProgramIniFileName(), dir_.path() + QStringLiteral("/test_app.ini"));
  platform::SetProgramFolderOverride(QString());
}

}  // namespace
