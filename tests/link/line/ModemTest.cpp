// The modem layer: reply lines and result codes on their own, then commands,
// dialling, the carrier wait and the hang-up over a pseudo-terminal with the
// simulator at the other end.

#include "link/line/Modem.h"

#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/SerialTestHook.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using testsupport::Dialogs;
using testsupport::MeterSimulator;
using testsupport::PumpUntil;

namespace {

// Only converts Latin-1 text; every line break comes from the literal itself.
QString Crlf(const char* text) { return QString::fromLatin1(text); }

// Results 0 to 7 name the known words and 8 stands for an unknown line.
TEST(ModemReplies, LinesGiveTheirResultCodes) {
  struct Case {
    const char* line;
    std::uint32_t result;
  } cases[] = {
      {"OK\r\n", 0},
      {"ok\r\n", 0},  // compared in upper case
      {"CONNECT 9600\r\n", 1},
      {"RING\r\n", 2},
      {"NO CARRIER\r\n", 3},
      {"ERROR\r\n", 4},
      {"NO DIAL TONE\r\n", 5},
      {"BUSY\r\n", 6},
      {"NO ANSWER\r\n", 7},
      {" OK\r\n", 8},  // the word must start the line
      {"ATDT123\r\r\n", 8},  // the echo of a command
      {"ECT\r\n", 8},
      {"OK", 0},  // control characters and blanks after the word do not count
  };
  for (const Case& c : cases) {
    // 99 is no result code, so each case shows that the parse wrote a value of its own.
    ModemResult = 99;
    ParseModemReply(Crlf(c.line));
    EXPECT_EQ(ModemResult, c.result) << c.line;
  }
  // A line with no word leaves the previous result as it was, here 5.
  ModemResult = 5;
  ParseModemReply(Crlf("\r\n"));  // a bare line break changes nothing
  EXPECT_EQ(ModemResult, 5u);
}

// Each whole line keeps its own CR LF, and the text after the last line break stays behind in text
// for the next message.
TEST(ModemReplies, SplitKeepsWhatHasNoLineBreakYet) {
  struct Case {
    const char* text;
    QStringList lines;
    const char* rest;
  } cases[] = {
      {"\r\nCONNECT 9600\r\n", {"\r\n", "CONNECT 9600\r\n"}, ""},
      {"ATQ0\r\r\nOK\r\n", {"ATQ0\r\r\n", "OK\r\n"}, ""},
      {"CONN", {}, "CONN"},
      {"OK\r\nBU", {"OK\r\n"}, "BU"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    QString text = Crlf(c.text);
    // The stale entry shows that lines is replaced, not appended to.
    QStringList lines{QStringLiteral("stale")};
    SplitReplyLines(text, lines);
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(text, Crlf(c.rest)) << c.text;
  }
}

// A reply that comes in two port messages is parsed once it is whole.
TEST(ModemReplies, ReplyOverTwoMessagesIsJoined) {
  // TakeModemReply returns this message's own text and keeps the unfinished part in rest until a
  // line break completes it.
  QString rest;
  QStringList lines;
  ModemResult = kModemUnknown;
  const std::uint8_t first[] = {'C', 'O', 'N', 'N'};
  EXPECT_EQ(TakeModemReply(rest, first, sizeof first, lines), QStringLiteral("CONN"));
  EXPECT_EQ(ModemResult, kModemUnknown);
  const std::uint8_t second[] = {'E', 'C', 'T', '\r', '\n'};
  EXPECT_EQ(TakeModemReply(rest, second, sizeof second, lines), QStringLiteral("ECT\r\n"));
  EXPECT_EQ(lines, QStringList{QStringLiteral("CONNECT\r\n")});
  EXPECT_EQ(ModemResult, kModemConnect);
  EXPECT_TRUE(rest.isEmpty());
}

// 100 messages of 128 characters make 12800 with no line break, yet rest stays at 256 or less, and
// a later whole OK line is still parsed.
TEST(ModemReplies, TextWithoutLineBreaksCannotGrowWithoutEnd) {
  QString rest;
  QStringList lines;
  const QByteArray noise(128, 'x');
  for (int i = 0; i < 100; ++i)
    TakeModemReply(rest, reinterpret_cast<const std::uint8_t*>(noise.constData()), noise.size(), lines);
  EXPECT_LE(rest.size(), 256);
  const std::uint8_t ok[] = {'\r', '\n', 'O', 'K', '\r', '\n'};
  TakeModemReply(rest, ok, sizeof ok, lines);
  EXPECT_EQ(ModemResult, kModemOk);
}

// Codes 0 to 8 have texts, with 8 being the unknown-result text; 9 gives an empty string.
TEST(ModemReplies, ResultTexts) {
  EXPECT_EQ(ModemResultText(0), QStringLiteral("Операция выполнена успешно."));
  EXPECT_EQ(ModemResultText(6), QStringLiteral("Модем обнаружил сигнал \"Занято\" после набора номера."));
  EXPECT_EQ(ModemResultText(8), QStringLiteral("Неизвестный результат"));
  EXPECT_EQ(ModemResultText(9), QString());
}

// Adding 0 or 5 puts nothing into the set, and removing 9, which was never added, leaves the other
// members alone.
TEST(ModemStateSet, OnlyMembersOneToFourExist) {
  ModemState = 0;
  ModemStateAdd(kModemDialling);
  ModemStateAdd(kModemAbortAsked);
  ModemStateAdd(0);
  ModemStateAdd(5);
  EXPECT_TRUE(ModemStateHas(kModemDialling));
  EXPECT_TRUE(ModemStateHas(kModemAbortAsked));
  EXPECT_FALSE(ModemStateHas(kModemCommandSent));
  EXPECT_FALSE(ModemStateHas(0));
  EXPECT_FALSE(ModemStateHas(7));
  ModemStateRemove(kModemDialling);
  ModemStateRemove(9);
  EXPECT_FALSE(ModemStateHas(kModemDialling));
  EXPECT_TRUE(ModemStateHas(kModemAbortAsked));
  // ModemState is global, so it is cleared for the tests that follow.
  ModemState = 0;
}

// ---------------------------------------------------------------- on the port

// The program's clock runs this much faster, and so do the simulator's
// delays: the hang-up's 30 s take 0.6 s.
constexpr std::uint32_t kScale = 50;

// Runs every port test against a simulator, with the program's clock sped up by kScale and modem
// replies gathered the way the link windows gather them.
class ModemPortTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The dial rule is saved because LinkParams is global and the dial tests change it.
    serialtest::Reset();
    saved_rule_ = LinkParams.DialRule;
    SetPortTimeouts(500, 0, 0);
    // Installs the scaled clock, so GetTickCount and the timed waits in the tests run on it.
    scope_ = std::make_unique<ScopedTickSource>(&clock_);
  }
  void TearDown() override {
    // The port is closed while the scaled clock is still installed, and only then are the clock
    // and the dial rule put back.
    ClosePort();
    scope_.reset();
    LinkParams.DialRule = saved_rule_;
    serialtest::Reset();
  }

  // Gives the simulator the same time scale as the clock, then opens its port at 2400 with window_
  // as the receiver; the && leaves the port closed when the simulator fails to start.
  bool Start(const char* scenario, QStringList overrides = {}) {
    MeterSimulator::Options options;
    options.time_scale = kScale;
    options.overrides = overrides;
    sim_ = std::make_unique<MeterSimulator>(QString::fromLatin1(scenario), options);
    return sim_->Start() && StartPort(sim_->Port(), window_.Handle(), 2400);
  }

  // Waits up to 2000 ms for the simulator to receive count bytes and returns what it got.
  QByteArray Sent(int count) { return sim_->WaitReceived(count, 2000); }

  ScaledTickSource clock_{kScale};
  std::unique_ptr<ScopedTickSource> scope_;
  std::unique_ptr<MeterSimulator> sim_;
  // Modem text, as the link windows take it.
  QString rest_;
  QStringList lines_;
  // Declared after rest_ and lines_, so both exist before any message can reach the lambda;
  // TakeModemReply also sets ModemResult from whole lines.
  HiddenWindow window_{[this](UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg == WM_PORT_DATA)
      TakeModemReply(rest_, reinterpret_cast<const std::uint8_t*>(wparam), static_cast<std::size_t>(lparam), lines_);
    return 0;
  }};
  int saved_rule_ = 0;
};

// The command goes out in upper case with AT and CR around it; a leading "at" is not doubled, a
// lone "a" still gets AT in front, and an empty command sends a bare AT.
TEST_F(ModemPortTest, CommandsGetOneAtInFront) {
  ASSERT_TRUE(Start("none.scn"));
  struct Case {
    const char* command;
    const char* sent;
  } cases[] = {{"Q0", "ATQ0\r"}, {"atz", "ATZ\r"}, {"", "AT\r"}, {"a", "ATA\r"}, {"at&f1", "AT&F1\r"}};
  for (const Case& c : cases) {
    // Clearing the state and the received bytes makes each case stand alone, so kModemCommandSent
    // has to be set again by this command.
    ModemState = 0;
    ASSERT_TRUE(sim_->Clear());
    EXPECT_TRUE(ModemCommand(QString::fromLatin1(c.command)));
    EXPECT_EQ(Sent(int(qstrlen(c.sent))), QByteArray(c.sent)) << c.command;
    EXPECT_TRUE(ModemStateHas(kModemCommandSent));
  }
}

// Rule 1 dials with T and every other rule with P; letters in the number are sent in upper case.
TEST_F(ModemPortTest, DialCommandByTheDialRule) {
  ASSERT_TRUE(Start("none.scn"));
  struct Case {
    int rule;
    const char* number;
    const char* sent;
  } cases[] = {
      {1, "12345", "ATDT12345\r"},
      {0, "12345", "ATDP12345\r"},
      {5, "12345", "ATDP12345\r"},  // only 1 is tone dialling
      {1, "8 (495) 123-45-67,,w*#+!@p", "ATDT8 (495) 123-45-67,,W*#+!@P\r"},
  };
  for (const Case& c : cases) {
    ModemState = 0;
    LinkParams.DialRule = c.rule;
    ASSERT_TRUE(sim_->Clear());
    EXPECT_TRUE(ModemDial(QString::fromLatin1(c.number)));
    EXPECT_EQ(Sent(int(qstrlen(c.sent))), QByteArray(c.sent)) << c.number;
    EXPECT_TRUE(ModemStateHas(kModemDialling));
  }
}

TEST_F(ModemPortTest, DialIsRefusedWhileTheModemIsBusy) {
  ASSERT_TRUE(Start("none.scn"));
  // Any one of the three members is enough for the dial to be refused.
  for (int member : {kModemCommandSent, kModemDialling, kModemAbortAsked}) {
    ModemState = 0;
    ModemStateAdd(member);
    EXPECT_FALSE(ModemDial(QStringLiteral("12345"))) << member;
  }
  // Gives a wrongly sent command 50 ms to reach the simulator before checking that nothing came.
  testsupport::PumpFor(50);
  EXPECT_TRUE(sim_->Received().isEmpty());
}

// A number from the meter database that would carry modem commands of its
// own is refused, and nothing reaches the modem.
TEST_F(ModemPortTest, NumberWithOtherCharactersIsRefused) {
  ASSERT_TRUE(Start("none.scn"));
  // Each number holds a character outside the allowed set, such as a semicolon, a line break, a
  // letter or a non-Latin character.
  for (const char* number : {"123;H0", "123\rATZ", "123\r\n", "12a3", "1\xD0\x96"}) {
    ModemState = 0;
    const QString text = QString::fromUtf8(number);
    // The error dialog is scripted before the call, because ModemDial shows it itself and the
    // scripted dialogs answer only what was expected.
    Dialogs().Expect(QStringLiteral("Ошибка ввода"),
                     QStringLiteral("Недопустимый номер телефона \"") + text +
                         QStringLiteral("\".\nНомер может содержать только цифры, пробелы и символы *#,+-()WwPpTt!@"));
    EXPECT_FALSE(ModemDial(text)) << number;
    EXPECT_FALSE(ModemStateHas(kModemDialling));
  }
  testsupport::PumpFor(50);
  EXPECT_TRUE(sim_->Received().isEmpty());
}

// The modem answers the dial with BUSY; the wait ends 3 s after the reply.
TEST_F(ModemPortTest, CarrierWaitEndsThreeSecondsAfterAResultWord) {
  ASSERT_TRUE(Start("qx61-2-modem.scn"));
  // Puts the port into the modem's line mode before dialling, so the simulator's modem answers.
  SetModemLineMode();
  ModemState = 0;
  ModemResult = kModemUnknown;
  LinkParams.DialRule = 1;
  ASSERT_TRUE(ModemDial(QStringLiteral("8-495-123-45-67")));
  ASSERT_TRUE(PumpUntil([] { return ModemResult != kModemUnknown; }));
  // The wait is timed from the reply, so the time spent dialling does not count.
  const DWORD replied = GetTickCount();
  WaitForCarrier(30000);
  const DWORD waited = TicksBetween(replied, GetTickCount());
  EXPECT_EQ(ModemResult, kModemBusy);
  EXPECT_FALSE(ModemStateHas(kModemDialling));
  // On the scaled clock these bounds are the 3 s pause and some slack; the 30 s limit is far from
  // reached.
  EXPECT_GE(waited, 2900u);
  EXPECT_LT(waited, 6000u);
}

TEST_F(ModemPortTest, CarrierWaitEndsOnTheAbortRequest) {
  // The override keeps the modem silent, so only the abort can end the wait before its 30 s.
  ASSERT_TRUE(Start("qx61-2-modem.scn", {QStringLiteral("modem.dial=silent")}));
  ModemState = 0;
  ModemResult = kModemUnknown;
  ASSERT_TRUE(ModemDial(QStringLiteral("8-495-123-45-67")));
  HiddenWindow cancel([](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_APP + 1) AbortModemDial();
    return 0;
  });
  // The message is posted before the wait starts, so AbortModemDial can only run while
  // WaitForCarrier handles messages.
  PostMessage(cancel.Handle(), WM_APP + 1, 0, 0);
  const DWORD start = GetTickCount();
  WaitForCarrier(30000);
  EXPECT_LT(TicksBetween(start, GetTickCount()), 5000u);
  EXPECT_FALSE(ModemStateHas(kModemDialling));
  // The abort request stays in the state after the wait ends, while dialling is cleared.
  EXPECT_TRUE(ModemStateHas(kModemAbortAsked));
  EXPECT_FALSE(IsCarrierOn());
}

// Hang-up: with the carrier off only the purge and the pause; with a carrier
// that never drops four rounds of "+++", "+++", ATH0 (about 30.5 s).
TEST_F(ModemPortTest, HangUpRounds) {
  // Times are scaled milliseconds; with no carrier nothing is sent and only the pause counts, and
  // with a carrier that never drops all four rounds are sent.
  struct Case {
    bool carrier;
    int rounds;
    DWORD least_ms, most_ms;
  } cases[] = {{false, 0, 2500, 4000}, {true, 4, 30500, 33000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carrier);
    // Each case starts its own simulator and port; the ClosePort at the end lets the next case
    // open the port again.
    ASSERT_TRUE(Start("none.scn"));
    ASSERT_TRUE(sim_->SetLines(true, c.carrier));
    // The hang-up is started only once the port sees the carrier line the case set.
    ASSERT_TRUE(PumpUntil([&] { return IsCarrierOn() == c.carrier; }));
    ModemState = 0;
    // The abort request is set beforehand to show that a hang-up clears the whole state.
    ModemStateAdd(kModemAbortAsked);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(ModemHangUp());
    const DWORD took = TicksBetween(start, GetTickCount());
    EXPECT_GE(took, c.least_ms);
    EXPECT_LT(took, c.most_ms);
    EXPECT_EQ(ModemState, 0);
    QByteArray round = "++++++ATH0\r";
    // The simulator gets the escape twice and then ATH0 in each round; zero rounds means nothing
    // at all.
    EXPECT_EQ(sim_->Received(), round.repeated(c.rounds));
    ClosePort();
  }
}

// The simulated modem goes back to command mode on the escape and hangs up
// on ATH0: one round is enough.
TEST_F(ModemPortTest, HangUpOfAConnectedModemTakesOneRound) {
  ASSERT_TRUE(Start("qx61-2-modem.scn", {QStringLiteral("modem.dial=connect")}));
  SetModemLineMode();
  ModemState = 0;
  ASSERT_TRUE(ModemDial(QStringLiteral("8-495-123-45-67")));
  ASSERT_TRUE(PumpUntil([] { return IsCarrierOn(); }));
  // The state is cleared and the received bytes dropped, so only what the hang-up sends is
  // compared.
  ModemState = 0;
  ASSERT_TRUE(sim_->Clear());
  ModemHangUp();
  EXPECT_FALSE(IsCarrierOn());
  EXPECT_EQ(sim_->Received(), QByteArray("++++++ATH0\r"));
  EXPECT_EQ(ModemState, 0);
}

}  // namespace
