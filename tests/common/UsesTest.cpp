/*
 * Checks the helpers from common/Uses.h against fixed expected results. Error and information
 * boxes go through scripted dialogs that expect each title and text. Keep-awake requests go to a
 * fake backend that counts acquisitions and releases. Calendar arithmetic runs on TDateTime values
 * built by At, and data folder lookup runs under an overridden program folder. File names and the
 * report footer use an overridden clock, and waits must keep dispatching messages; meter model
 * classes and water property formulas are checked too. Clock, program folder, keep-awake backend
 * and program name overrides are reset before each test ends, so later tests see the defaults.
 */
#include "common/Uses.h"

#include "BuildInfo.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/KeepAwake.h"
#include "platform/MessageLoop.h"
#include "platform/SystemError.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// The expected text is the caller's message, then the code as a number and the platform's
// description, each after a tab. ENOENT is passed and the number 2 is written out, so the box
// shows the numeric value of the code.
TEST(ErrorBoxes, SystemErrorShowsCodeAndText) {
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"),
                                QStringLiteral("Не удается открыть порт COM1.\nКод ошибки:\t2\nОписание:\t") +
                                    platform::SystemErrorText(ENOENT));
  ShowErrorBox(QStringLiteral("Не удается открыть порт COM1."), ENOENT);
}

// With no code passed, ShowErrorBox uses the last error, so SetLastError must run before the call;
// EACCES then appears as 13.
TEST(ErrorBoxes, CodeZeroTakesTheLastError) {
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"),
                                QStringLiteral("x\nКод ошибки:\t13\nОписание:\t") + platform::SystemErrorText(EACCES));
  platform::SetLastError(EACCES);
  ShowErrorBox(QStringLiteral("x"));
}

// A last error of 0 counts as a short read and gives a message about the file length with no code.
// A nonzero last error gives the code-and-description form instead. Only the first box is checked
// for the system-modal flag.
TEST(ErrorBoxes, FileReadErrorTellsAShortReadFromAFailedOne) {
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"),
                                QStringLiteral("Не удалось прочитать полный объём данных из файла a.QXR.\n"
                                               "Возможно, длина файла меньше необходимой."));
  platform::SetLastError(0);
  ShowFileReadError(QStringLiteral("a.QXR"));
  // Masking the flags ignores any other style bits the box carries.
  EXPECT_EQ(testsupport::Dialogs().Shown().back().flags & platform::MB_SYSTEMMODAL, platform::MB_SYSTEMMODAL);

  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Ошибка чтения файла b.QXR\nКод ошибки:\t5\nОписание:\t") +
                                                             platform::SystemErrorText(EIO));
  platform::SetLastError(EIO);
  ShowFileReadError(QStringLiteral("b.QXR"));
}

TEST(ErrorBoxes, NoPrinter) {
  testsupport::Dialogs().Expect(QStringLiteral("Информация"),
                                QStringLiteral("В системе не определен принтер по умолчанию.\n"
                                               "Печать и выбор принтера невозможны"));
  ShowNoPrinterBox();
  // The box must use the information icon, not the error one the other boxes use.
  EXPECT_EQ(testsupport::Dialogs().Shown().back().Icon(), platform::MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- keep-awake

// Records what the requests ask of the system.
class FakeInhibitor : public platform::KeepAwakeBackend {
public:
  // Counts every attempt and holds the inhibitor unless refuse is set, so tests can see how often
  // the shared state asked the backend and whether a refusal is retried.
  bool Acquire() override {
    ++acquired;
    held = !refuse;
    return held;
  }
  void Release() override {
    ++released;
    held = false;
  }
  // Atomic because requests made on worker threads can reach the backend from those threads.
  std::atomic<int> acquired{0};
  std::atomic<int> released{0};
  std::atomic<bool> held{false};
  bool refuse = false;
};

class KeepAwake : public ::testing::Test {
protected:
  // Each test starts with this fake installed as the backend.
  void SetUp() override { platform::SetKeepAwakeBackend(&fake_); }
  // This thread's request is dropped while the fake is still installed, so it is released there
  // and no later test starts with a held inhibitor.
  void TearDown() override {
    KeepAwakeOff();
    platform::SetKeepAwakeBackend(nullptr);
  }
  FakeInhibitor fake_;
};

TEST_F(KeepAwake, OneInhibitorWhileAnyThreadAsks) {
  EXPECT_FALSE(platform::KeepAwakeActive());
  KeepAwakeOn();
  KeepAwakeOn();  // one request per thread, however often asked
  EXPECT_TRUE(fake_.held);
  std::thread worker([this] {
    KeepAwakeOn();
    EXPECT_TRUE(platform::KeepAwakeActive());
  });
  worker.join();
  // The worker's request found the inhibitor already held, so the backend was asked once for three
  // requests from two threads.
  EXPECT_EQ(fake_.acquired, 1);
  EXPECT_TRUE(platform::KeepAwakeActive());
  KeepAwakeOff();
  EXPECT_FALSE(platform::KeepAwakeActive());  // the worker's request ended with it
  EXPECT_FALSE(fake_.held);
  EXPECT_EQ(fake_.released, 1);
}

// The worker spins until told to finish, so the inhibitor is checked while the worker is the only
// requester. Joining ends the thread, and its request ends with it.
TEST_F(KeepAwake, AWorkersRequestEndsWithItsThread) {
  std::atomic<bool> asked{false};
  std::atomic<bool> finish{false};
  std::thread worker([&] {
    KeepAwakeOn();
    asked = true;
    while (!finish) std::this_thread::yield();
  });
  while (!asked) std::this_thread::yield();
  EXPECT_TRUE(fake_.held);
  finish = true;
  worker.join();
  EXPECT_FALSE(fake_.held);
  EXPECT_FALSE(platform::KeepAwakeActive());
}

// A refused acquire leaves nothing held. The next request, from another thread, asks the backend
// again, which makes two acquisitions.
TEST_F(KeepAwake, ARefusalIsRetriedOnTheNextRequest) {
  fake_.refuse = true;
  KeepAwakeOn();
  EXPECT_FALSE(fake_.held);
  fake_.refuse = false;
  std::thread worker([] { KeepAwakeOn(); });
  worker.join();
  EXPECT_TRUE(fake_.held);
  EXPECT_EQ(fake_.acquired, 2);
}

// Installing another backend while a request is active releases the inhibitor on the old backend
// and takes it on the new one; switching back does the same in reverse.
TEST_F(KeepAwake, SwitchingTheBackendMovesAHeldInhibitor) {
  KeepAwakeOn();
  FakeInhibitor other;
  platform::SetKeepAwakeBackend(&other);
  EXPECT_FALSE(fake_.held);
  EXPECT_TRUE(other.held);
  platform::SetKeepAwakeBackend(&fake_);
  EXPECT_FALSE(other.held);
  EXPECT_TRUE(fake_.held);
}

// ---------------------------------------------------------------- calendar

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  // The date part and the time-of-day fraction are added. A component out of range fails the
  // calling test through EXPECT_TRUE.
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(y, mo, d, date));
  EXPECT_TRUE(platform::TryEncodeTime(h, mi, s, ms, time));
  return date + time;
}

// 1900 is divisible by 100 but not by 400, so its February has 28 days. 2000 is divisible by 400,
// so 29. 2100 is not a leap year for the same reason as 1900.
TEST(Calendar, MonthLengths) {
  struct Case {
    int month, year, days;
  } cases[] = {{1, 2021, 31}, {2, 2021, 28}, {2, 2024, 29}, {2, 1900, 28}, {2, 2000, 29},
               {4, 2021, 30}, {12, 2021, 31}, {9, 2024, 30}};
  for (const Case& c : cases) EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2100));
}

// Each case sets "now" through the clock override. Both ranges run from midnight on the first of
// the month to midnight on its last day, since the expected bounds carry no time. The cases cover
// a year boundary, a month's first second, its last second and a leap February.
TEST(Calendar, MonthRangesAroundToday) {
  struct Case {
    TDateTime today;
    TDateTime current_first, current_last, previous_first, previous_last;
  } cases[] = {
      {At(2021, 1, 15, 13, 45), At(2021, 1, 1), At(2021, 1, 31), At(2020, 12, 1), At(2020, 12, 31)},
      {At(2024, 3, 1, 0, 0, 1), At(2024, 3, 1), At(2024, 3, 31), At(2024, 2, 1), At(2024, 2, 29)},
      {At(2023, 3, 31, 23, 59, 59), At(2023, 3, 1), At(2023, 3, 31), At(2023, 2, 1), At(2023, 2, 28)},
      {At(2024, 2, 29, 12), At(2024, 2, 1), At(2024, 2, 29), At(2024, 1, 1), At(2024, 1, 31)},
  };
  for (const Case& c : cases) {
    platform::SetNowOverride(&c.today);
    // Both outputs start at -1, a value no case expects, so an output the call leaves untouched
    // fails the check.
    TDateTime first = -1, last = -1;
    CurrentMonthRange(first, last);
    EXPECT_EQ(first, c.current_first) << platform::DateTimeToStr(c.today).toStdString();
    EXPECT_EQ(last, c.current_last) << platform::DateTimeToStr(c.today).toStdString();
    PreviousMonthRange(first, last);
    EXPECT_EQ(first, c.previous_first) << platform::DateTimeToStr(c.today).toStdString();
    EXPECT_EQ(last, c.previous_last) << platform::DateTimeToStr(c.today).toStdString();
  }
  // The override points into the cases array, which goes away after the test, so the real clock is
  // restored here.
  platform::SetNowOverride(nullptr);
}

TEST(Calendar, SecondsBetween) {
  struct Case {
    TDateTime earlier, later;
    std::int64_t seconds;
  } cases[] = {
      {At(2021, 1, 1, 23, 59, 30), At(2021, 1, 2, 0, 0, 45), 75},
      {At(2021, 1, 1, 12), At(2021, 1, 1, 12, 0, 0, 999), 0},  // milliseconds dropped
      {At(2021, 2, 27), At(2021, 3, 1, 1, 2, 3), 2 * 86400 + 3723},
      {At(2020, 2, 28, 0, 0, 0), At(2020, 2, 28) + 0.9999999999, 86400},  // rounds to a whole day
      {At(2021, 1, 1, 10), At(2021, 1, 1, 10), 0},
  };
  // Differences are whole seconds. 23:59:30 to 00:00:45 next day is 30 + 45 = 75. Feb 27 to Mar 1
  // 01:02:03 is 2 days plus 3723 s. A 999 ms gap gives 0, yet 0.9999999999 day, about 9
  // microseconds short, gives 86400.
  for (const Case& c : cases) EXPECT_EQ(SecondsBetween(c.earlier, c.later), c.seconds);
}

// ---------------------------------------------------------------- data folders

class DataFolders : public ::testing::Test {
protected:
  // Every test gets its own temporary directory, which DataFolder and EnsureDataFolder then treat
  // as the program folder.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    platform::SetProgramFolderOverride(dir_.path());
  }
  void TearDown() override { platform::SetProgramFolderOverride(QString()); }
  // Paths returned by DataFolder end in a separator, so the root is compared with one too.
  QString Root() const { return dir_.path() + QLatin1Char('/'); }

  QTemporaryDir dir_;
};

// A meter folder is used only when it exists; otherwise the lookup returns the program folder.
TEST_F(DataFolders, AnExistingMeterFolderOrTheProgramFolder) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("012345")));
  EXPECT_EQ(DataFolder(QStringLiteral("012345")), Root() + QStringLiteral("012345/"));
  EXPECT_EQ(DataFolder(QStringLiteral("654321")), Root());  // missing
  // Names that are not a meter number never become part of the path.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
  // Each of these falls back to the root even where a matching path exists ("sub" and ".."):
  // empty, letters, parent references, a separator, a space and non-ASCII digits.
  for (const char* name : {"", "sub", "..", "../012345", "0123/45", "12 34", "١٢٣"}) {
    EXPECT_EQ(DataFolder(QString::fromUtf8(name)), Root()) << name;
  }
}

// The folder is created when missing, true is returned again when it already exists, and
// DataFolder selects it afterwards.
TEST_F(DataFolders, EnsureCreatesOneLevel) {
  EXPECT_TRUE(EnsureDataFolder(QStringLiteral("123456")));
  EXPECT_TRUE(QFileInfo(Root() + QStringLiteral("123456")).isDir());
  EXPECT_TRUE(EnsureDataFolder(QStringLiteral("123456")));  // already there
  EXPECT_EQ(DataFolder(QStringLiteral("123456")), Root() + QStringLiteral("123456/"));
}

// Every refusal shows the same box. A name that is not a meter number creates nothing outside the
// folder. A plain file of that name blocks the folder. A missing program folder is not created
// along the way.
TEST_F(DataFolders, EnsureRefusesWithTheMessage) {
  const QString message = QStringLiteral("Не удалось создать каталог для файлов данных теплосчетчика.");
  // A name that is no meter number.
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), message);
  EXPECT_FALSE(EnsureDataFolder(QStringLiteral("../evil")));
  EXPECT_FALSE(QFileInfo(dir_.path() + QStringLiteral("/../evil")).exists());
  // A file is in the way.
  QFile blocker(Root() + QStringLiteral("777"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), message);
  EXPECT_FALSE(EnsureDataFolder(QStringLiteral("777")));
  // The program folder itself is missing: only one level is made.
  platform::SetProgramFolderOverride(Root() + QStringLiteral("missing"));
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), message);
  EXPECT_FALSE(EnsureDataFolder(QStringLiteral("123456")));
  EXPECT_FALSE(QFileInfo(Root() + QStringLiteral("missing")).exists());
}

// ---------------------------------------------------------------- names and footer

TEST(FileNamesAndFooter, TimestampName) {
  // Day, month, two-digit year, underscore, hours, minutes, seconds, each zero-padded, then the
  // extension as given; an empty extension adds nothing.
  EXPECT_EQ(TimestampFileName(At(2021, 7, 27, 14, 30, 5), QStringLiteral(".QXR")), QStringLiteral("270721_143005.QXR"));
  EXPECT_EQ(TimestampFileName(At(2009, 1, 5, 9, 3, 7), QString()), QStringLiteral("050109_090307"));
}

// The footer starts with the print time from the overridden clock, the program name and the
// build's version text. Passing false appends the legend of error codes.
TEST(FileNamesAndFooter, ReportFooter) {
  const TDateTime now = At(2021, 7, 27, 14, 30, 5);
  platform::SetNowOverride(&now);
  ProgramName = QStringLiteral("KelvorM");
  const QString start = QStringLiteral("Печать 27.07.2021 14:30:05 KelvorM версия: ") +
                        QStringLiteral(KELVOR_VERSION_TEXT) + QStringLiteral("(" KELVOR_INTERNAL_NAME ")");
  EXPECT_EQ(ReportFooterText(true), start);
  EXPECT_EQ(ReportFooterText(false),
            start + QStringLiteral("; Коды ошибок: 1- Q1<Q1min; 2- Q1>Q1max; 3- dT<dTmin; 4- остальные ошибки"));
  // The build caption opens with a parenthesis, and the version caption has four dot-separated
  // parts.
  EXPECT_TRUE(BuildCaption().startsWith(QLatin1Char('(')));
  EXPECT_EQ(VersionCaption().split(QLatin1Char('.')).size(), 4);
  // ProgramName and the clock override are global, so both are reset for later tests.
  ProgramName.clear();
  platform::SetNowOverride(nullptr);
}

// ---------------------------------------------------------------- waiting

constexpr platform::UINT kPoke = platform::WM_APP + 40;

TEST(WaitWithMessages, SignalledFromAnotherThread) {
  platform::Event done(true);
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    done.Set();
  });
  // The wait returns true once another thread signals the event within the timeout.
  EXPECT_TRUE(WaitWithMessages(done, 5000));
  worker.join();
}

TEST(WaitWithMessages, AnAutoResetSignalIsTaken) {
  platform::Event ready(false, true);
  // A zero timeout still reports an event already signalled, and the wait consumes the auto-reset
  // signal.
  EXPECT_TRUE(WaitWithMessages(ready, 0));
  EXPECT_FALSE(ready.IsSet());
}

TEST(WaitWithMessages, TimesOutAndKeepsDispatching) {
  platform::ScaledTickSource fast(100);  // 3000 ticks pass in about 30 ms
  platform::ScopedTickSource scoped(&fast);
  int poked = 0;
  // The hidden window counts the posted message, which shows messages are dispatched during the
  // wait.
  platform::HiddenWindow window([&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
    if (msg == kPoke) ++poked;
    return 0;
  });
  ASSERT_TRUE(platform::PostMessage(window.Handle(), kPoke, 0, 0));
  platform::Event never(true);
  // The timeout runs on the scaled tick source, so the test checks elapsed ticks rather than wall
  // time.
  const platform::DWORD start = platform::GetTickCount();
  EXPECT_FALSE(WaitWithMessages(never, 3000));
  EXPECT_GE(platform::TicksBetween(start, platform::GetTickCount()), 3000u);
  EXPECT_EQ(poked, 1);  // the window stayed responsive during the wait
}

// A quit request dispatched during the wait ends it with false and stays pending. A second wait
// with no timeout therefore also returns false instead of blocking.
TEST(WaitWithMessages, AQuitRequestEndsTheWaitAndStays) {
  platform::HiddenWindow window([&](platform::UINT msg, platform::WPARAM, platform::LPARAM) -> platform::LRESULT {
    if (msg == kPoke) platform::RequestQuit();
    return 0;
  });
  ASSERT_TRUE(platform::PostMessage(window.Handle(), kPoke, 0, 0));
  platform::Event never(true);
  EXPECT_FALSE(WaitWithMessages(never, platform::INFINITE));
  EXPECT_TRUE(platform::QuitRequested());  // left for the main loop
  EXPECT_FALSE(WaitWithMessages(never, platform::INFINITE));
}

// ---------------------------------------------------------------- meter codes

TEST(ModelClass, FromDeviceCode) {
  // By this table, codes 0 and 128 give class 5; 12, 15, 28 and 31 give 3; and 8, 11, 24, 27, 7,
  // 16, 23, 32, 64, 255 and -1 give 1.
  struct Case {
    int code, model;
  } cases[] = {{0, 5},  {128, 5}, {8, 1},  {11, 1},  {24, 1},  {27, 1},  {12, 3},  {15, 3},
               {28, 3}, {31, 3},  {7, 1},  {16, 1},  {23, 1},  {32, 1},  {64, 1},  {255, 1}, {-1, 1}};
  for (const Case& c : cases) EXPECT_EQ(ModelClassFromCode(c.code), c.model) << c.code;
}

// ---------------------------------------------------------------- water

TEST(Water, SpecificVolumeCheckValues) {
  struct Case {
    float pressure, temperature;
    double volume;
  } cases[] = {{900000, 70, 0.00102245}, {500000, 50, 0.00101190}, {900000, 20, 0.00100132}};
  // Each result must match its check value within 5e-9.
  for (const Case& c : cases) {
    EXPECT_NEAR(WaterSpecificVolume(c.pressure, c.temperature), c.volume, 5e-9) << c.pressure << " " << c.temperature;
  }
  // A temperature outside the formulation's range gives NaN rather than a number.
  EXPECT_TRUE(std::isnan(WaterSpecificVolume(900000, 400)));  // beyond the formulation
}

TEST(Water, TemperatureFromMassAndVolume) {
  struct Case {
    float mass, volume, temperature;
  } cases[] = {
      {10, 10, 11.80001f},      // the first step whose volume reaches the target
      {10, 10.2245f, 70.09951f},
      {10, 11.5f, 0},           // beyond 170 °C
      {0, 10, 0},               // no mass
      {1e-10f, 1e35f, 0},       // the target overflows a single
  };
  // The temperature is searched step by step until the volume of the given mass reaches the
  // target, so results land on a step. No mass, a target beyond 170 °C, or a target overflowing a
  // float gives 0.
  for (const Case& c : cases) {
    EXPECT_NEAR(TemperatureFromMassVolume(900000, c.mass, c.volume), c.temperature, 5e-6) << c.mass << " " << c.volume;
  }
  // Low targets stop at the first value tried.
  EXPECT_EQ(TemperatureFromMassVolume(900000, 10, 1), 5.0f);
}

// A negative exponent gives the reciprocal and exponent 0 gives 1. All these powers are exact in
// long double, so equality is checked.
TEST(Water, IntPower) {
  EXPECT_EQ(IntPower(2.0L, 10), 1024.0L);
  EXPECT_EQ(IntPower(2.0L, -2), 0.25L);
  EXPECT_EQ(IntPower(7.5L, 0), 1.0L);
  EXPECT_EQ(IntPower(-3.0L, 3), -27.0L);
}

}  // namespace
