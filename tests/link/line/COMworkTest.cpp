// The serial port and its threads, end to end over a pseudo-terminal with
// the simulator at the other end.

#include "link/line/COMwork.h"

#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/SerialPort.h"
#include "platform/SerialTestHook.h"
#include "platform/SystemError.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace platform;
using testsupport::Dialogs;
using testsupport::MeterSimulator;
using testsupport::PumpFor;
using testsupport::PumpUntil;

namespace {

// A notify window that records every port message.
struct PortEvents {
  struct Seen {
    UINT msg;
    WPARAM wparam;
    QByteArray data;
  };
  std::vector<Seen> seen;
  std::function<void()> on_data;
  HiddenWindow window{[this](UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg < WM_PORT_FIRST || msg > WM_PORT_LAST) return 0;
    Seen s{msg, wparam, {}};
    if (msg == WM_PORT_DATA) s.data = QByteArray(reinterpret_cast<const char*>(wparam), static_cast<int>(lparam));
    seen.push_back(s);
    if (msg == WM_PORT_DATA && on_data) on_data();
    return 0;
  }};

  HWND Handle() const { return window.Handle(); }
  int Count(UINT msg) const {
    int n = 0;
    for (const Seen& s : seen) n += s.msg == msg;
    return n;
  }
  std::vector<WPARAM> Values(UINT msg) const {
    std::vector<WPARAM> v;
    for (const Seen& s : seen)
      if (s.msg == msg) v.push_back(s.wparam);
    return v;
  }
  std::vector<int> DataSizes() const {
    std::vector<int> v;
    for (const Seen& s : seen)
      if (s.msg == WM_PORT_DATA) v.push_back(s.data.size());
    return v;
  }
  QByteArray Data() const {
    QByteArray all;
    for (const Seen& s : seen)
      if (s.msg == WM_PORT_DATA) all += s.data;
    return all;
  }
};

QByteArray Pattern(int size, int seed = 0) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
  return bytes;
}

QString SystemBox(const QString& message, int code) {
  return message + QStringLiteral("\nКод ошибки:\t") + QString::number(code) + QStringLiteral("\nОписание:\t") +
         SystemErrorText(code);
}

class PortTest : public ::testing::Test {
protected:
  void SetUp() override {
    serialtest::Reset();
    SetPortTimeouts(500, 0, 0);
  }
  void TearDown() override {
    ClosePort();
    clock_scope_.reset();
    clock_.reset();
    serialtest::Reset();
    SetPortTimeouts(500, 0, 0);
  }

  // Another clock for the test; installed before the port starts, removed
  // after it has closed.
  void UseClock(std::unique_ptr<TickSource> clock) {
    clock_ = std::move(clock);
    clock_scope_ = std::make_unique<ScopedTickSource>(clock_.get());
  }
  // A clock that moves only when the test says.
  ManualTickSource& UseManualClock() {
    auto manual = std::make_unique<ManualTickSource>(100000);
    ManualTickSource& ref = *manual;
    UseClock(std::move(manual));
    return ref;
  }

  bool StartSimulator(const char* scenario = "none.scn") {
    sim_ = std::make_unique<MeterSimulator>(QString::fromLatin1(scenario));
    return sim_->Start();
  }

  bool Start(DWORD baud = 2400) { return StartPort(sim_->Port(), events_.Handle(), baud); }

  // Sends bytes to the program and waits until its reader has taken them.
  void Feed(const QByteArray& bytes) {
    const std::uint64_t before = serialtest::BytesRead();
    ASSERT_TRUE(sim_->Send(bytes));
    ASSERT_TRUE(PumpUntil([&] { return serialtest::BytesRead() >= before + bytes.size(); }));
  }

  std::unique_ptr<TickSource> clock_;
  std::unique_ptr<ScopedTickSource> clock_scope_;
  std::unique_ptr<MeterSimulator> sim_;
  PortEvents events_;
};

TEST_F(PortTest, OpensAtEachRateTheLinkUses) {
  ASSERT_TRUE(StartSimulator());
  for (DWORD baud : {2400u, 4800u, 28800u}) {
    SCOPED_TRACE(baud);
    ASSERT_TRUE(Start(baud));
    EXPECT_TRUE(IsPortOpen());
    EXPECT_EQ(sim_->Line(), QStringLiteral("baud=%1").arg(baud));
    ClosePort();
    EXPECT_FALSE(IsPortOpen());
  }
  ClosePort();  // closed already: nothing happens
}

TEST_F(PortTest, MeterAnswersOnlyAtItsOwnSpeed) {
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn"));
  const std::uint8_t activation[] = {0xC7, 0x44, 0x40};  // meter 123456
  ASSERT_TRUE(Start(2400));
  ASSERT_TRUE(WritePort(activation, sizeof activation));
  ASSERT_EQ(sim_->WaitReceived(3, 2000).size(), 3);
  PumpFor(100);
  EXPECT_EQ(events_.Count(WM_PORT_DATA), 0);

  ASSERT_TRUE(Start(4800));
  ASSERT_TRUE(WritePort(activation, sizeof activation));
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_DATA) == 1; }));
  EXPECT_EQ(events_.Data(), QByteArray("\x10", 1));  // the status byte
}

TEST_F(PortTest, BurstOf200BytesArrivesAs128And72) {
  ASSERT_TRUE(StartSimulator());
  SetPortTimeouts(50, 0, 0);
  ASSERT_TRUE(Start());
  const QByteArray burst = Pattern(200);
  ASSERT_TRUE(sim_->Send(burst));
  ASSERT_TRUE(PumpUntil([&] { return events_.Data().size() == 200; }));
  EXPECT_EQ(events_.DataSizes(), (std::vector<int>{128, 72}));
  EXPECT_EQ(events_.Data(), burst);
}

// Steps of a read time-out case: bytes arrive, the clock moves, and the data
// messages seen so far are checked.
struct TimeoutStep {
  int send;        // bytes the simulator sends
  DWORD advance;   // then the clock moves this far
  std::vector<int> sizes;  // data messages seen after the step
};

struct TimeoutCase {
  const char* name;
  DWORD interval, multiplier, constant;
  std::vector<TimeoutStep> steps;
};
void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.name; }

class ReadTimeouts : public PortTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ReadTimeouts, EndReadsAsWindowsDoes) {
  const TimeoutCase& c = GetParam();
  ManualTickSource& clock = UseManualClock();
  ASSERT_TRUE(StartSimulator());
  SetPortTimeouts(c.interval, c.multiplier, c.constant);
  ASSERT_TRUE(Start());
  int step = 0;
  for (const TimeoutStep& s : c.steps) {
    SCOPED_TRACE(step++);
    if (s.send) Feed(Pattern(s.send, step));
    clock.Advance(s.advance);
    if (s.sizes.size() > events_.DataSizes().size())
      PumpUntil([&] { return events_.DataSizes().size() == s.sizes.size(); });
    else
      PumpFor(40);  // time for a wrong completion to show
    EXPECT_EQ(events_.DataSizes(), s.sizes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Port, ReadTimeouts,
    ::testing::Values(
        // Only the interval: the read ends more than 500 ms after the last byte.
        TimeoutCase{"Interval", 500, 0, 0, {{3, 499, {}}, {0, 2, {3}}}},
        // The interval restarts with every byte.
        TimeoutCase{"IntervalRestarts", 100, 0, 0, {{1, 60, {}}, {1, 60, {}}, {0, 41, {2}}}},
        // Without bytes the interval never starts: the read does not end.
        TimeoutCase{"SilenceNeverEnds", 500, 0, 0, {{0, 100000, {}}, {2, 501, {2}}}},
        // 128 bytes end a read at once.
        TimeoutCase{"FullBlock", 500, 0, 0, {{128, 0, {128}}}},
        // Total: 10 x 128 + 100 = 1380 ms from the start of the read.
        TimeoutCase{"Total", 0, 10, 100, {{1, 1379, {}}, {0, 1, {1}}}},
        // Interval and total together: whichever comes first.
        TimeoutCase{"IntervalBeforeTotal", 200, 0, 1000, {{2, 150, {}}, {0, 51, {2}}}},
        TimeoutCase{"TotalBeforeInterval", 200, 0, 300, {{2, 150, {}}, {1, 150, {3}}}},
        // MAXDWORD interval with no totals: whatever is there, at once.
        TimeoutCase{"AtOnce", 0xFFFFFFFFu, 0, 0, {{5, 0, {5}}, {0, 100000, {5}}, {2, 0, {5, 2}}}},
        // MAXDWORD interval and multiplier with a constant: the first bytes,
        // or nothing after the constant.
        TimeoutCase{"FirstByte", 0xFFFFFFFFu, 0xFFFFFFFFu, 300, {{4, 0, {4}}, {0, 301, {4}}, {1, 0, {4, 1}}}}),
    [](const ::testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

// A meter's short answers (4 bytes of current values, its status byte) are
// handed on as soon as they are complete, not when the interval ends; a
// shorter one still waits for the interval.
TEST_F(PortTest, AnswerOfTheAwaitedLengthIsHandedOnAtOnce) {
  ManualTickSource& clock = UseManualClock();
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(Start());
  SetPortReadLength(4);
  Feed(Pattern(4));
  ASSERT_TRUE(PumpUntil([&] { return events_.DataSizes().size() == 1; }));
  Feed(Pattern(3));
  PumpFor(40);
  EXPECT_EQ(events_.DataSizes(), std::vector<int>{4});
  clock.Advance(501);
  ASSERT_TRUE(PumpUntil([&] { return events_.DataSizes().size() == 2; }));
  EXPECT_EQ(events_.DataSizes(), (std::vector<int>{4, 3}));

  // A new opening awaits whole blocks again.
  ClosePort();
  events_.seen.clear();
  ASSERT_TRUE(Start());
  Feed(Pattern(4));
  PumpFor(40);
  EXPECT_TRUE(events_.DataSizes().empty());
  clock.Advance(501);
  ASSERT_TRUE(PumpUntil([&] { return events_.DataSizes().size() == 1; }));
}

TEST_F(PortTest, PurgeAbortsThePendingReadAndReadingGoesOn) {
  ManualTickSource& clock = UseManualClock();
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(Start());
  Feed(Pattern(5));
  PurgePort(true, true);
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_READ_ERROR) == 1; }));
  EXPECT_EQ(events_.Values(WM_PORT_READ_ERROR), (std::vector<WPARAM>{995}));
  clock.Advance(1000);
  PumpFor(40);
  EXPECT_EQ(events_.Count(WM_PORT_DATA), 0);  // the purged bytes are gone

  const QByteArray fresh = Pattern(3, 9);
  Feed(fresh);
  clock.Advance(501);
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_DATA) == 1; }));
  EXPECT_EQ(events_.Data(), fresh);
}

TEST_F(PortTest, WritesAWholeBufferOf65535Bytes) {
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(Start());
  const QByteArray buffer = Pattern(65535, 3);
  ASSERT_TRUE(WritePort(reinterpret_cast<const std::uint8_t*>(buffer.constData()), 65535));
  EXPECT_EQ(sim_->WaitReceived(65535, 10000), buffer);
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_WRITE_DONE) == 1; }));
  EXPECT_EQ(events_.Values(WM_PORT_WRITE_DONE), (std::vector<WPARAM>{65535}));
  WPARAM written = 0;
  for (WPARAM n : events_.Values(WM_PORT_WRITTEN)) written += n;
  EXPECT_EQ(written, 65535u);
  EXPECT_EQ(events_.Count(WM_PORT_WRITE_ERROR), 0);
}

TEST_F(PortTest, RefusedWrites) {
  const std::uint8_t byte = 0xFF;
  Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Попытка записи в закрытый порт"));
  EXPECT_FALSE(WritePort(&byte, 1));
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(OpenPort(sim_->Port(), 2400));  // open, but without threads
  Dialogs().Expect(QStringLiteral("Ошибка"),
                   QStringLiteral("Попытка записи в закрытый порт. Поток записи в порт уже закрыт!"));
  EXPECT_FALSE(WritePort(&byte, 1));
  ASSERT_TRUE(Start());
  EXPECT_FALSE(WritePort(&byte, 0));  // silently
  EXPECT_TRUE(sim_->Received().isEmpty());
}

TEST_F(PortTest, WriterWhoseWaitFailsReportsOnceAndEnds) {
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(Start());
  // The driver takes nothing, then the wait for room fails.
  serialtest::FailNext(serialtest::Step::Write, EAGAIN);
  serialtest::FailNext(serialtest::Step::WaitWritable, EIO);
  const QByteArray bytes = Pattern(10);
  ASSERT_TRUE(WritePort(reinterpret_cast<const std::uint8_t*>(bytes.constData()), 10));
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_WRITE_ERROR) == 1; }));
  PumpFor(50);
  EXPECT_EQ(events_.Values(WM_PORT_WRITE_ERROR), (std::vector<WPARAM>{EIO}));
  EXPECT_EQ(events_.Count(WM_PORT_WRITE_DONE), 0);
  EXPECT_TRUE(sim_->Received().isEmpty());  // not written again behind the failure
  // The writer has ended: later writes cannot be handed over.
  Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Не удалось передать сообщения в поток записи в порт."));
  EXPECT_FALSE(WritePort(reinterpret_cast<const std::uint8_t*>(bytes.constData()), 10));
  EXPECT_TRUE(IsPortOpen());
}

TEST_F(PortTest, ReadErrorEndsTheReaderAndLeavesThePortOpen) {
  ASSERT_TRUE(StartSimulator());
  SetPortTimeouts(20, 0, 0);
  ASSERT_TRUE(Start());
  serialtest::FailNext(serialtest::Step::Read, EIO);
  ASSERT_TRUE(sim_->Send(Pattern(4)));
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_READ_ERROR) == 1; }));
  EXPECT_EQ(events_.Values(WM_PORT_READ_ERROR), (std::vector<WPARAM>{EIO}));
  ASSERT_TRUE(sim_->Send(Pattern(4)));
  PumpFor(100);
  EXPECT_EQ(events_.Count(WM_PORT_DATA), 0);
  EXPECT_TRUE(IsPortOpen());
}

// Closing the port while the reader waits for the GUI thread to take its
// data, from inside the data handler or with the data still queued.
TEST_F(PortTest, CloseWhileDataFlowsNeverDeadlocks) {
  ASSERT_TRUE(StartSimulator());
  SetPortTimeouts(5, 0, 0);

  // Inside the handler, which neither returned nor replied.
  ASSERT_TRUE(Start());
  events_.on_data = [&] {
    if (IsPortOpen()) ClosePort();
  };
  ASSERT_TRUE(sim_->Send(Pattern(4096)));
  ASSERT_TRUE(PumpUntil([&] { return !IsPortOpen(); }));
  EXPECT_EQ(events_.Count(WM_PORT_DATA), 1);
  EXPECT_EQ(events_.Data(), Pattern(4096).left(128));

  // From the GUI thread while the hand-off waits in the queue.
  events_.on_data = nullptr;
  events_.seen.clear();
  ASSERT_TRUE(Start());
  const std::uint64_t before = serialtest::BytesRead();
  ASSERT_TRUE(sim_->Send(Pattern(4096)));
  // No pumping: the reader's first 128 bytes wait for the GUI thread.
  while (serialtest::BytesRead() < before + 128) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ClosePort();
  EXPECT_FALSE(IsPortOpen());
  PumpFor(20);
  EXPECT_EQ(events_.Count(WM_PORT_DATA), 0);  // the hand-off was withdrawn
  EXPECT_EQ(QueuedMessageCount(events_.Handle()), 0);
}

TEST_F(PortTest, StartingAnOpenPortBindsNewThreadsToTheNewWindow) {
  ASSERT_TRUE(StartSimulator());
  SetPortTimeouts(20, 0, 0);
  ASSERT_TRUE(Start());
  PortEvents other;
  ASSERT_TRUE(StartPort(sim_->Port(), other.Handle(), 2400));
  ASSERT_TRUE(sim_->Send(Pattern(6)));
  ASSERT_TRUE(PumpUntil([&] { return other.Count(WM_PORT_DATA) == 1; }));
  EXPECT_EQ(events_.Count(WM_PORT_DATA), 0);

  SetPortNotifyWindow(events_.Handle());
  ASSERT_TRUE(sim_->Send(Pattern(7)));
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_DATA) == 1; }));
  EXPECT_EQ(events_.Data(), Pattern(7));
}

TEST_F(PortTest, LineErrorsReachTheNotifyWindow) {
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(Start());
  serialtest::InjectLineErrors(CE_FRAME);
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_COMM_ERROR) == 1; }));
  serialtest::InjectLineErrors(CE_RXPARITY | CE_FRAME);
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_COMM_ERROR) == 2; }));
  // From the simulator, through its socket.
  ASSERT_TRUE(sim_->LineError(CE_OVERRUN));
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_COMM_ERROR) == 3; }));
  PumpFor(30);
  EXPECT_EQ(events_.Values(WM_PORT_COMM_ERROR), (std::vector<WPARAM>{8, 12, 2}));
}

TEST_F(PortTest, ModemLinesComeFromTheSimulator) {
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(Start());
  EXPECT_FALSE(IsDsrOn());
  EXPECT_FALSE(IsCarrierOn());
  ASSERT_TRUE(sim_->SetLines(true, false));
  EXPECT_TRUE(PumpUntil([] { return IsDsrOn(); }));
  EXPECT_FALSE(IsCarrierOn());
  ASSERT_TRUE(sim_->SetLines(true, true));
  EXPECT_TRUE(PumpUntil([] { return IsCarrierOn(); }));

  EXPECT_FALSE(serialtest::Dtr());
  SetModemLineMode();
  EXPECT_TRUE(serialtest::Dtr());
  EXPECT_TRUE(serialtest::Rts());
  ClearDtr();
  EXPECT_FALSE(serialtest::Dtr());
  SetDtr();
  EXPECT_TRUE(serialtest::Dtr());
  ClosePort();
  EXPECT_FALSE(IsDsrOn());  // closed: no lines
  EXPECT_TRUE(PumpUntil([&] { return sim_->Transcript().contains(QStringLiteral("program: DTR 1")); }));
}

// The modem lines follow the simulated modem: DSR while it is on, DCD while
// it is connected, and dropping DTR hangs it up.
TEST_F(PortTest, SimulatedModemDialsConnectsAndHangsUpOnDtr) {
  MeterSimulator::Options fast;
  fast.time_scale = 20;  // dial 15 ms, guard times 50 ms
  sim_ = std::make_unique<MeterSimulator>(QStringLiteral("qx61-2-modem.scn"), fast);
  ASSERT_TRUE(sim_->Start());
  SetPortTimeouts(20, 0, 0);
  ASSERT_TRUE(Start());
  SetModemLineMode();
  EXPECT_TRUE(IsDsrOn());
  EXPECT_FALSE(IsCarrierOn());
  const auto say = [&](const QByteArray& text, const QByteArray& until) {
    events_.seen.clear();
    EXPECT_TRUE(WritePort(reinterpret_cast<const std::uint8_t*>(text.constData()), text.size()));
    EXPECT_TRUE(PumpUntil([&] { return events_.Data().contains(until); })) << events_.Data().toStdString();
  };
  say("ATDT84951234567\r", "BUSY\r\n");
  EXPECT_EQ(events_.Data(), QByteArray("ATDT84951234567\r\r\nBUSY\r\n"));
  say("ATDT84951234567\r", "CONNECT 9600\r\n");
  EXPECT_TRUE(PumpUntil([] { return IsCarrierOn(); }));
  say("\xC7\x44\x40", "\x10");  // the meter behind the modem answers its activation
  ClearDtr();
  EXPECT_TRUE(PumpUntil([] { return !IsCarrierOn(); }));
  EXPECT_TRUE(IsDsrOn());
  // Both directions are in the transcript, one timestamped line each.
  const QString transcript = sim_->Transcript();
  EXPECT_TRUE(transcript.contains(QRegularExpression(QStringLiteral("\\n +[0-9]+\\.[0-9]{6} > C7 44 40\\n"))));
  EXPECT_TRUE(transcript.contains(QRegularExpression(QStringLiteral("\\n +[0-9]+\\.[0-9]{6} < 10\\n"))));
}

TEST_F(PortTest, SimulatorPacesBytesAtTheLineRate) {
  MeterSimulator::Options paced;
  paced.pacing = true;
  sim_ = std::make_unique<MeterSimulator>(QStringLiteral("none.scn"), paced);
  ASSERT_TRUE(sim_->Start());
  ASSERT_TRUE(Start(28800));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(sim_->Send(Pattern(128)));
  ASSERT_TRUE(PumpUntil([&] { return events_.Count(WM_PORT_DATA) == 1; }));
  // 128 characters of 11 bits at 28800 baud take 48.9 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
  EXPECT_EQ(events_.Data(), Pattern(128));
}

// Each opening step that fails shows its text with the system's code and
// leaves the port closed.
struct StepCase {
  const char* label;
  serialtest::Step step;
  const char* text;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }

class FailedOpeningStep : public PortTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FailedOpeningStep, ShowsItsTextAndLeavesThePortClosed) {
  ASSERT_TRUE(StartSimulator());
  serialtest::FailNext(GetParam().step, EIO);
  const QString name = sim_->Port();
  Dialogs().Expect(QStringLiteral("Ошибка"), SystemBox(QString::fromUtf8(GetParam().text) + name + ".", EIO));
  EXPECT_FALSE(StartPort(name, events_.Handle(), 2400));
  EXPECT_FALSE(IsPortOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Port, FailedOpeningStep,
    ::testing::Values(StepCase{"Open", serialtest::Step::Open, "Не удается открыть порт "},
                      StepCase{"GetSettings", serialtest::Step::GetSettings, "Не удалось получить параметры работы порта "},
                      StepCase{"GetTimeouts", serialtest::Step::GetTimeouts, "Не удалось получить временные параметры работы порта "},
                      StepCase{"SetTimeouts", serialtest::Step::SetTimeouts,
                               "Не удалось установить временные параметры работы порта "},
                      StepCase{"SetSettings", serialtest::Step::SetSettings, "Не удалось установить параметры работы порта "},
                      StepCase{"SetQueueSizes", serialtest::Step::SetQueueSizes,
                               "Не удалось установить размеры буфера на приём и передаче через порт "}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.label); });

TEST_F(PortTest, RateTheDriverRefusesFailsTheOpening) {
  ASSERT_TRUE(StartSimulator());
  const QString name = sim_->Port();
  Dialogs().Expect(QStringLiteral("Ошибка"),
                   SystemBox(QStringLiteral("Не удалось установить параметры работы порта ") + name + ".", EINVAL));
  EXPECT_FALSE(OpenPort(name, 0));
  EXPECT_FALSE(IsPortOpen());
}

TEST_F(PortTest, PortHeldByAnotherProgramCannotBeOpened) {
  ASSERT_TRUE(StartSimulator());
  const QString name = sim_->Port();
  const int other = ::open(name.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  Dialogs().Expect(QStringLiteral("Ошибка"), SystemBox(QStringLiteral("Не удается открыть порт ") + name + ".", EBUSY));
  EXPECT_FALSE(OpenPort(name, 2400));
  ::close(other);
  EXPECT_TRUE(OpenPort(name, 2400));
}

TEST_F(PortTest, ReaderWhoseSetUpFailsClosesThePort) {
  ASSERT_TRUE(StartSimulator());
  serialtest::FailNext(serialtest::Step::LineErrorQuery, EIO);
  Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Ошибка потока чтения из порта."));
  EXPECT_FALSE(Start());
  EXPECT_FALSE(IsPortOpen());
}

// Names other than COMn and character devices under /dev/ are refused
// before any device is touched, or once the device turns out not to be a tty.
const char kPortRule[] =
    " Порт задаётся именем COMn (n от 1, это устройство /dev/ttyS<n-1>) "
    "или полным путём к символьному устройству в каталоге /dev/.";

struct RefusalCase {
  const char* label;
  const char* name;
  const char* text;  // the box's message before the system's code
  int code;
};

class RefusedPort : public PortTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedPort, ShowsWhy) {
  const RefusalCase& c = GetParam();
  QString text = QString::fromUtf8(c.text);
  if (text.contains('\n')) text += QString::fromUtf8(kPortRule);
  Dialogs().Expect(QStringLiteral("Ошибка"), SystemBox(text, c.code));
  EXPECT_FALSE(OpenPort(QString::fromUtf8(c.name), 2400));
  EXPECT_FALSE(IsPortOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Port, RefusedPort,
    ::testing::Values(
        RefusalCase{"BareDeviceName", "ttyS0", "Не удается открыть порт ttyS0.\nНедопустимое имя порта \"ttyS0\".", EINVAL},
        RefusalCase{"PathOutsideDev", "/tmp/port", "Не удается открыть порт /tmp/port.\nНедопустимое имя порта \"/tmp/port\".",
                    EINVAL},
        RefusalCase{"NotACharacterDevice", "/dev/pts", "Не удается открыть порт /dev/pts.\n/dev/pts не является символьным устройством.",
                    ENODEV},
        RefusalCase{"NoSuchDevice", "/dev/no-such-port", "Не удается открыть порт /dev/no-such-port.", ENOENT},
        RefusalCase{"NotATty", "/dev/null", "Не удалось получить параметры работы порта /dev/null.", ENOTTY}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

TEST_F(PortTest, WaitPumpingEndsWhenAHandlerClosesThePort) {
  ASSERT_TRUE(StartSimulator());
  ASSERT_TRUE(Start());
  HiddenWindow closer([](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_APP + 1) ClosePort();
    return 0;
  });
  PostMessage(closer.Handle(), WM_APP + 1, 0, 0);
  WaitPumping(0);  // no time limit: only the closing ends it
  EXPECT_FALSE(IsPortOpen());
}

TEST_F(PortTest, WaitPumpingDispatchesForTheGivenTime) {
  UseClock(std::make_unique<ScaledTickSource>(100));
  ASSERT_TRUE(StartSimulator());
  SetPortTimeouts(10, 0, 0);
  ASSERT_TRUE(Start());
  const std::uint64_t before = serialtest::BytesRead();
  ASSERT_TRUE(sim_->Send(Pattern(3)));
  while (serialtest::BytesRead() < before + 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const DWORD start = GetTickCount();
  WaitPumping(3000);  // 30 ms of real time
  EXPECT_GE(TicksBetween(start, GetTickCount()), 3000u);
  EXPECT_EQ(events_.Count(WM_PORT_DATA), 1);  // the data were handled meanwhile
}

}  // namespace
