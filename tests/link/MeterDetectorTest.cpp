// The meter detector against the simulator: detections on a direct line and
// through the modem, what it finds and logs, and each way it can fail.

#include "link/MeterDetector.h"

#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "link/line/Modem.h"
#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/SerialTestHook.h"
#include "platform/SystemError.h"
#include "tests/support/ExpireUnanswered.h"
#include "tests/support/LineHeldClock.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/ScriptedDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <array>
#include <memory>
#include <ostream>
#include <vector>

using namespace platform;
using testsupport::Dialogs;
using testsupport::MeterSimulator;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The program's clock runs this much faster, and so do the simulator's own
// delays: the pauses and the modem's command waits pass quickly.
constexpr std::uint32_t kScale = 20;
// The answer and dial time-outs in ticks: no answer is late however busy the
// machine. A request the simulator leaves unanswered has its wait cut short
// (ExpireUnanswered).
constexpr int kNeverLate = testsupport::kAnswerMarginMs * kScale;

// The detector's ErrorText when a request goes unanswered. Three kinds of case compare against it:
// the direct no-meter case, the blocks that are too slow, and the meter behind the modem that
// stays silent. The literal is UTF-8, so the tests convert it with QString::fromUtf8 before
// comparing.
const char kNoAnswer[] = "Истек период ожидания ответа на запрос.\nПрибор не отвечает.";

// Converts log or status lines to std::string (QString::toStdString gives UTF-8) so gmock matchers
// such as IsSupersetOf, Contains and StartsWith can compare them with the narrow literals in the
// tables.
std::vector<std::string> Utf8(const QStringList& lines) {
  std::vector<std::string> v;
  for (const QString& line : lines) v.push_back(line.toStdString());
  return v;
}

// The table side of the same comparison: each C string becomes a std::string, so both operands of
// a matcher have one element type.
std::vector<std::string> Utf8(const std::vector<const char*>& lines) { return {lines.begin(), lines.end()}; }

// Bytes of a literal that may hold NULs.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
  // N counts the literal's terminating NUL, so N - 1 keeps every byte including embedded \x00
  // ones. For example, "\xA0\x00" has N = 3 and gives two bytes. A QByteArray built from the
  // pointer alone would stop at the first NUL.
  return QByteArray(text, N - 1);
}

// Each test gets link settings set here, the scaled line-held clock as the program's tick source,
// and a detector whose log, status, info and busy callbacks are recorded into the fields below for
// the tests to inspect.
class DetectorTest : public ::testing::Test {
protected:
  // Reset comes first so port state left by another test does not reach this one. saved_settings_
  // is a member, so it is constructed before these writes to the global LinkParams.
  void SetUp() override {
    serialtest::Reset();
    // Both waits are far longer than any real delay. A request only ends early when
    // ExpireUnanswered cuts its wait after the simulator leaves it unanswered.
    LinkParams.AnswerTimeout = kNeverLate;
    LinkParams.DialTimeout = kNeverLate;
    LinkParams.DialRule = 0;
    LinkParams.ReadComTimeout = 500;
    LinkParams.TimeoutMult = 0;
    LinkParams.TimeoutConst = 0;
    // Left empty so that only the modem tests that set an init string send one.
    LinkParams.ModemInitString.clear();
    // Installs clock_ as the tick source for the whole test. TearDown resets it near the end,
    // after everything that reads the clock is gone.
    scope_ = std::make_unique<ScopedTickSource>(&clock_);
    detector_ = std::make_unique<CMeterDetector>();
    // log_ keeps every log line. statuses_ keeps only visible, non-empty statuses. info_ keeps
    // every info text, including empty ones, which the direct detection test expects at the end of
    // its sequence.
    detector_->OnLogLine = [this](const QString& text) { log_ << text; };
    detector_->OnStatus = [this](const QString& text, TextColor, bool visible) {
      if (visible && !text.isEmpty()) statuses_ << text;
    };
    detector_->OnStatusInfo = [this](const QString& text, TextColor, bool) { info_ << text; };
    // Every busy change is recorded in order. When abort_dial_ is set, the start of the busy
    // period posts WM_APP + 1 to the hidden cancel window. Because the message is posted, not
    // sent, AbortModemDial runs when the loop is next pumped during the dial, not before it
    // starts.
    detector_->OnBusy = [this](bool busy) {
      busy_.push_back(busy);
      // The cancel button, pressed while the dial runs.
      if (busy && abort_dial_) PostMessage(cancel_.Handle(), WM_APP + 1, 0, 0);
    };
  }

  // Order matters: the port is closed and the detector dropped first, then watch_ and expire_,
  // which hold references to clock_ and the simulator, before sim_ itself. The tick-source scope
  // and the serial hook go last.
  void TearDown() override {
    ClosePort();
    detector_.reset();
    watch_.reset();
    expire_.reset();
    sim_.reset();
    scope_.reset();
    serialtest::Reset();
  }

  // watch_ and expire_ are dropped before sim_ is replaced because they refer to the old
  // simulator; one test starts two scenarios in a row. If Start fails, the function returns false
  // and leaves them unset.
  bool StartSimulator(const char* scenario, const QStringList& overrides = {}) {
    MeterSimulator::Options options;
    options.time_scale = kScale;
    options.overrides = overrides;
    watch_.reset();
    expire_.reset();
    sim_ = std::make_unique<MeterSimulator>(QString::fromLatin1(scenario), options);
    if (!sim_->Start()) return false;
    expire_ = std::make_unique<testsupport::ExpireUnanswered>(clock_, *sim_, kNeverLate + 1);
    watch_ = std::make_unique<testsupport::LineWatch>(clock_, *sim_);
    return true;
  }

  // Direct line: no phone number and no modem, at the starting speed the case gives.
  bool ConnectDirect(DWORD baud, std::uint32_t serial) {
    return detector_->Connect(sim_->Port(), baud, QString(), false, serial);
  }
  // A modem connection always starts at 2400, which is why the modem tests expect BaudRate 2400.
  bool ConnectModem(const QString& phone, std::uint32_t serial) {
    return detector_->Connect(sim_->Port(), 2400, phone, true, serial);
  }

  // A raw copy of bytes 240 to 249 of the detector's Config, NULs included, for comparison with
  // the expected version area.
  QByteArray VersionArea() const {
    return QByteArray(reinterpret_cast<const char*>(&detector_->Config.Bytes[240]), 10);
  }

  // Constructed with the scale only. Time stands still while bytes sent to the program are unread,
  // so the program's waits end on what has arrived.
  testsupport::LineHeldClock clock_{kScale};
  std::unique_ptr<ScopedTickSource> scope_;
  std::unique_ptr<MeterSimulator> sim_;
  std::unique_ptr<testsupport::ExpireUnanswered> expire_;
  std::unique_ptr<testsupport::LineWatch> watch_;
  std::unique_ptr<CMeterDetector> detector_;
  QStringList log_, statuses_, info_;
  std::vector<bool> busy_;
  // Set by a test before Connect; read by the OnBusy callback above.
  bool abort_dial_ = false;
  // The cancel button's window: WM_APP + 1 aborts the modem dial. Every message, that one
  // included, is answered with 0.
  HiddenWindow cancel_{[](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_APP + 1) AbortModemDial();
    return 0;
  }};
  testsupport::SavedLinkSettings saved_settings_;
};

// ---------------------------------------------------------------- findings

struct Findings {
  // The detector's expected outputs, in the order the tables' aggregate initialisers fill them.
  // For example, kQx612 reads: 4800 baud, model 2, not modified, version 5, region 0, no third
  // channel, its version text, DN 25, 25, 0, Qmax 5, 5, 0, Qmin percents 4, 4.
  DWORD baud;
  std::uint32_t model, modified;
  std::int32_t version;
  std::uint32_t region, channel3;
  const char* version_text;  // empty when the meter has no valid one
  std::uint32_t dn1, dn2, dn3;
  float qmax1, qmax2, qmax3;
  std::int32_t qmin1, qmin2;
};

// One detection case: the scenario and its overrides, the speed and serial Connect is called with,
// the expected findings, the log lines that must appear, and the prefixes no log line may start
// with.
struct Detection {
  const char* label;
  const char* scenario;
  QStringList overrides;
  DWORD start_baud;
  std::uint32_t serial;
  Findings found;
  std::vector<const char*> lines;   // in the log
  std::vector<const char*> absent;  // no log line starts with these
};

// gtest prints a case through this overload, so a failure names the case's label instead of
// dumping the struct.
void PrintTo(const Detection& c, std::ostream* os) { *os << c.label; }

class Detections : public DetectorTest, public ::testing::WithParamInterface<Detection> {};

// Every case must connect, leave the port open, set no error and stop in kBlocksAwaited; each
// detector field is then compared with the case's findings.
TEST_P(Detections, FindWhatTheMeterIs) {
  const Detection& c = GetParam();
  ASSERT_TRUE(StartSimulator(c.scenario, c.overrides));
  ASSERT_TRUE(ConnectDirect(c.start_baud, c.serial)) << detector_->ErrorText.toStdString();
  EXPECT_TRUE(IsPortOpen());  // for the meter object
  EXPECT_TRUE(detector_->ErrorText.isEmpty());
  // kBlocksAwaited is the state the detector is expected to end in after every successful case.
  EXPECT_EQ(detector_->DetectState, CMeterDetector::kBlocksAwaited);

  const Findings& f = c.found;
  const CMeterDetector& d = *detector_;
  EXPECT_EQ(d.BaudRate, f.baud);
  EXPECT_EQ(d.Model, f.model);
  EXPECT_EQ(d.Modified, f.modified);
  EXPECT_EQ(d.Version, f.version);
  EXPECT_EQ(d.RegionCode, f.region);
  EXPECT_EQ(d.HasChannel3, f.channel3);
  EXPECT_EQ(d.VersionText, QString::fromLatin1(f.version_text));
  EXPECT_EQ(d.Dn1, f.dn1);
  EXPECT_EQ(d.Dn2, f.dn2);
  EXPECT_EQ(d.Dn3, f.dn3);
  EXPECT_FLOAT_EQ(d.Qmax1, f.qmax1);
  EXPECT_FLOAT_EQ(d.Qmax2, f.qmax2);
  EXPECT_FLOAT_EQ(d.Qmax3, f.qmax3);
  EXPECT_EQ(d.Qmin1Percent, f.qmin1);
  EXPECT_EQ(d.Qmin2Percent, f.qmin2);
  // Bytes 240-249 hold the meter's version area when its text is valid,
  // and nothing else.
  const QByteArray area = *f.version_text ? QByteArray(1, '\0') + QByteArray(f.version_text) : QByteArray(10, '\0');
  // A valid text is one NUL followed by its bytes. " 2 0   05" has 9 characters, so 1 + 9 = 10
  // bytes and the whole area. An empty version_text expects ten NULs.
  EXPECT_EQ(VersionArea(), area);

  const std::vector<std::string> log = Utf8(log_);
  // IsSupersetOf ignores order and extra lines: each listed line must occur somewhere in the log.
  // Each absent prefix must start no line at all.
  EXPECT_THAT(log, IsSupersetOf(Utf8(c.lines)));
  for (const char* prefix : c.absent) EXPECT_THAT(log, Not(Contains(StartsWith(prefix))));
}

// In this row and the next, the logged Qmin is Qmax × Qmin percent / 100. Here that is 5.00 × 4 %
// = 0.200; in kQx611Modified it is 1.25 × 2 % = 0.025.
const Findings kQx612{4800, 2, 0, 5, 0, 0, " 2 0   05", 25, 25, 0, 5, 5, 0, 4, 4};
const Findings kQx611Modified{2400, 1, 1, 3, 0, 0, " 1 1   03", 15, 0, 0, 1.25f, 0, 0, 2, 0};
// Shared by the two cases that find the modified QX-61/1 at 2400. One of them also requires that
// no line about a second channel appears.
const std::vector<const char*> kQx611Lines = {
    "Обнаружен прибор QX-61/1 (Модифицированный) !",
    "Параметры первого трубопровода: Ду= 15 мм, Qmax= 1.25 м³/ч, Qmin=0.025 м³/ч"};

// Findings of the QX-61/2 scenario with another version text and status.
Findings Qx612With(std::uint32_t model, std::uint32_t modified, std::int32_t version, std::uint32_t region,
                   const char* text) {
  // Starts from the QX-61/2 findings and replaces only the fields the version text and status
  // decide. A model of 1 has one channel, so channel 2's DN, Qmax and Qmin become 0. Channel 3's
  // values are left as kQx612 has them.
  Findings f = kQx612;
  f.model = model;
  f.modified = modified;
  f.version = version;
  f.region = region;
  f.version_text = text;
  if (model == 1) {  // one channel
    f.dn2 = 0;
    f.qmax2 = 0;
    f.qmin2 = 0;
  }
  return f;
}

// The quotes keep the leading and inner blanks of the version text, which the version cases depend
// on.
QString Version(const char* text) { return QStringLiteral("meter.version=\"%1\"").arg(QString::fromLatin1(text)); }
// A version text that names another firmware than the scenario's, with that
// firmware (the simulator refuses a meter whose text contradicts its records).
QStringList Version(const char* text, const char* firmware) {
  // Names the firmware next to the text. For firmware names ending in "-m", the daily columns are
  // also replaced with the seven names given here.
  QStringList overrides{Version(text), QStringLiteral("meter.firmware=") + QString::fromLatin1(firmware)};
  // The 'M' records keep no "e" and "p": the daily rows' seven values under their names.
  if (QByteArray(firmware).endsWith("-m")) overrides << QStringLiteral("daily.columns=heat m1 m2 t1 t2 t3 worktotal");
  return overrides;
}

// The name generator makes each test's name its label. Starting-speed cases: 2400 finds the meter
// at 4800, while 4800 and 9600 both end at 2400. The version-text cases vary one character
// position at a time and check model, modification, version and region. The last case checks that
// negative DN and flow codes fall back to the first-channel values of the zero codes.
INSTANTIATE_TEST_SUITE_P(
    Detector, Detections,
    ::testing::Values(
        Detection{"SilentAt2400FoundAt4800",
                  "qx61-2-normal-4800.scn",
                  {},
                  2400,
                  123456,
                  kQx612,
                  {"Пытаемся соединиться на другой скорости ...", "Получен байт статуса прибора 0x10",
                   "Служебный байт статуса 0x01", "Внутренняя версия программы прибора:  2 0   05",
                   "Обнаружен прибор QX-61/2!",
                   "Параметры первого трубопровода: Ду= 25 мм, Qmax= 5.00 м³/ч, Qmin=0.200 м³/ч",
                   "Параметры второго трубопровода: Ду= 25 мм, Qmax= 5.00 м³/ч, Qmin=0.200 м³/ч"},
                  {"Параметры третьего", "Прибор измеряет массу"}},
        // A block that comes as 100 + 28 bytes is taken once, whole.
        Detection{"BlockInTwoParts", "qx61-2-normal-4800.scn",
                  {QStringLiteral("faults.rules=split on=block nth=1 at=100 gap_ms=2000")}, 4800, 123456, kQx612,
                  {"Служебный байт статуса 0x01", "Обнаружен прибор QX-61/2!"}, {}},
        Detection{"SilentAt4800FoundAt2400", "qx61-1-modified-2400.scn", {}, 4800, 4711, kQx611Modified,
                  kQx611Lines, {"Параметры второго"}},
        Detection{"OtherSpeedsAreRetriedAt2400", "qx61-1-modified-2400.scn", {}, 9600, 4711, kQx611Modified,
                  kQx611Lines, {}},
        Detection{"Qx613AClosedSystemWithMakeUp",
                  "qx61-3a-modified-m.scn",
                  {},
                  4800,
                  999999,
                  {4800, 4, 1, 4, 0, 1, " 451   04", 40, 40, 20, 10, 10, 2.5f, 0, 0},
                  {"Обнаружен прибор QX-61/3A", "Закрытая теплосистема", "Режим \"Подпитка\"",
                   "T программированное: Tпрог=  8°C; Минимальная разность температур: dTmin= 3.0°C",
                   "Параметры первого трубопровода: Ду= 40 мм, Qmax=10.00 м³/ч, Qmin=0.060 м³/ч",
                   "Верхний предел нормированного расхода: 40.00 м³/ч",
                   "Параметры второго трубопровода: Ду= 40 мм, Qmax=10.00 м³/ч, Qmin=0.060 м³/ч",
                   "Параметры третьего трубопровода: Ду= 20 мм, Q3max=2.500 м³/ч",
                   "Прибор измеряет массу (объем) теплоносителя в 3-м трубопроводе",
                   "Первичный преобразователь расхода на прямом трубопроводе",
                   "Нет расчёта массы G3 по температуре (Т3) (G3(T3) не изм)",
                   "Расчёт массы G3 по температуре (Т2) (G3(T2) изм)", "Расчёт массы G2 по температуре (Т2)"},
                  {"Открытая теплосистема"}},
        // A dTmin below 0 (FF 38) is read signed.
        Detection{"Qx613ANegativeDTmin",
                  "qx61-3a-modified-m.scn",
                  {QStringLiteral("config.dtmin=-2.00")},
                  4800,
                  999999,
                  {4800, 4, 1, 4, 0, 1, " 451   04", 40, 40, 20, 10, 10, 2.5f, 0, 0},
                  {"T программированное: Tпрог=  8°C; Минимальная разность температур: dTmin=-2.0°C"},
                  {}},
        Detection{"Qx613OpenSystemAsSourceWithRInC8",
                  "qx61-3-open-channel3.scn",
                  {},
                  4800,
                  610300,
                  {4800, 4, 1, 7, 0, 1, " 461   R3", 50, 50, 32, 10, 10, 12.5f, 3, 3},
                  {"Обнаружен прибор QX-61/3", "Открытая теплосистема", "Режим \"Источник\"",
                   "T программированное: Tпрог= 12°C; Минимальная разность температур: dTmin= 2.5°C",
                   "Параметры первого трубопровода: Ду= 50 мм, Qmax=10.00 м³/ч, Qmin=0.300 м³/ч",
                   "Параметры третьего трубопровода: Ду= 32 мм, Q3max=12.500 м³/ч",
                   "Первичный преобразователь расхода на обратном трубопроводе",
                   "Нет расчёта массы G3 по температуре (Т3) (G3(T3) не изм)",
                   "Нет расчёта массы G3 по температуре (Т2) (G3(T2) не изм)", "Расчёт массы G2 по температуре (Т3)"},
                  {"Верхний предел"}},
        // DN index 11 is DN 6 and takes the Qmax row of DN 400; flow code 12 is cut to 10.
        Detection{"LiquidMeterWithModifiedFirmware",
                  "rw5802-modified-2400.scn",
                  {},
                  2400,
                  58020,
                  {2400, 6, 1, 2, 0, 0, " 6 3   02", 15, 6, 0, 6, 4000, 0, 2, 5},
                  {"Обнаружен прибор RW5802 (Модифицированный) !",
                   "Параметры первого трубопровода: Ду= 15 мм, Qmax= 6.00 м³/ч, Qmin=0.120 м³/ч",
                   "Параметры второго трубопровода: Ду=  6 мм, Qmax=4000.00 м³/ч, Qmin=200.000 м³/ч"},
                  {}},
        Detection{"NoVersionTextModelFromTheStatusByte",
                  "qx61-1-no-version.scn",
                  {},
                  2400,
                  1001,
                  {2400, 1, 0, 0, 0, 0, "", 10, 0, 0, 0.25f, 0, 0, 4, 0},
                  {"Параметры первого трубопровода: Ду= 10 мм, Qmax= 0.25 м³/ч, Qmin=0.010 м³/ч"},
                  {"Внутренняя версия", "Обнаружен прибор"}},
        Detection{"MteRegionLine", "qx61-2-normal-4800.scn", Version("MTE1   12", "modified"), 4800, 123456,
                  Qx612With(2, 1, 7, 'M', "MTE1   12"), {"Обнаружен прибор QX-61/2 (Модифицированный) !"}, {}},
        Detection{"RegionLineWithRInC8", "qx61-2-normal-4800.scn", Version("M2 0   R5", "normal-m"), 4800, 123456,
                  Qx612With(2, 0, 7, 'M', "M2 0   R5"), {}, {}},
        Detection{"NonDigitC8TakesC9", "qx61-2-normal-4800.scn", {Version(" 3 0    4")}, 4800, 123456,
                  Qx612With(3, 0, 4, 0, " 3 0    4"), {"Обнаружен прибор QX-61/2M!"}, {}},
        Detection{"DigitC8WithoutDigitC9IsVersion0", "qx61-2-normal-4800.scn", Version(" 2 1   3x", "modified"), 4800,
                  123456, Qx612With(2, 1, 0, 0, " 2 1   3x"), {}, {}},
        Detection{"FirstCharacterNeitherBlankNorM", "qx61-2-normal-4800.scn", {Version("X2 0   05")}, 4800, 123456,
                  Qx612With(1, 0, 0, 0, ""), {}, {"Внутренняя версия", "Обнаружен прибор"}},
        Detection{"NoBlankInC5", "qx61-2-normal-4800.scn", {Version(" 2 0x  05")}, 4800, 123456,
                  Qx612With(1, 0, 0, 0, ""), {}, {"Внутренняя версия"}},
        Detection{"UnknownModelCharacterTakesTheStatusByte",
                  "qx61-2-normal-4800.scn",
                  {Version(" 9 0   05"), QStringLiteral("meter.status=0x0C")},
                  4800,
                  123456,
                  Qx612With(3, 0, 5, 0, " 9 0   05"),
                  {"Получен байт статуса прибора 0x0C", "Обнаружен прибор QX-61/2M!"},
                  {}},
        Detection{"QX611WithAThirdChannel",
                  "qx61-2-normal-4800.scn",
                  {Version(" 41    04"), QStringLiteral("config.qmax3=1.6")},
                  4800,
                  123456,
                  {4800, 1, 0, 4, 0, 1, " 41    04", 25, 0, 20, 5, 0, 1.6f, 4, 0},
                  {"Обнаружен прибор QX-61/1!", "Параметры третьего трубопровода: Ду= 20 мм, Q3max=1.600 м³/ч",
                   "Прибор измеряет массу (объем) теплоносителя в 3-м трубопроводе",
                   "Первичный преобразователь расхода на прямом трубопроводе",
                   "Температура в третьем трубопроводе (Т3) НЕ измеряется", "Теплосчётчик в режиме ПОТРЕБИТЕЛЬ",
                   "Расчёт массы в 3-м трубопроводе по температуре T2"},
                  {"Параметры второго", "Открытая", "Закрытая"}},
        // Negative DN index and flow code count as 0.
        Detection{"NegativeCodesCountAsZero",
                  "qx61-2-normal-4800.scn",
                  {QStringLiteral("config.dn_index1=-3"), QStringLiteral("config.flow_code1=-1")},
                  4800,
                  123456,
                  {4800, 2, 0, 5, 0, 0, " 2 0   05", 10, 25, 0, 0.25f, 5, 0, 4, 4},
                  {"Параметры первого трубопровода: Ду= 10 мм, Qmax= 0.25 м³/ч, Qmin=0.010 м³/ч"},
                  {}}),
    [](const ::testing::TestParamInfo<Detection>& info) { return std::string(info.param.label); });

// One full successful direct detection at 4800, checked step by step: the bytes sent to the meter,
// the info texts, and the statuses about opening the port and activating serial 123456.
TEST_F(DetectorTest, FindingsAndStepsOfADirectDetection) {
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn"));
  ASSERT_TRUE(ConnectDirect(4800, 123456));
  EXPECT_FALSE(detector_->IsLiquidMeter());
  EXPECT_FALSE(detector_->HasMteVersion());
  EXPECT_EQ(detector_->StatusByte, 0x10);
  EXPECT_EQ(detector_->Config.Bytes[36], 2);  // DN index of channel 1, from block 0
  EXPECT_EQ(detector_->Config.Bytes[37], 5);
  // Activation, then blocks 0, 1 and 2 of bank 0, each asked for once the
  // one before has come.
  EXPECT_EQ(sim_->Received(), Bytes("\xC7\x44\x40\xA0\x00\xA0\x01\xA0\x02"));
  // An exact sequence: the first block's text appears twice, and the empty text that ends it is
  // kept because OnStatusInfo, unlike OnStatus, does not filter empty text.
  EXPECT_EQ(info_, (QStringList{"Блок 1 из 3", "Блок 1 из 3", "Блок 2 из 3", "Блок 3 из 3", ""}));
  EXPECT_THAT(Utf8(statuses_), Contains(StartsWith("Открываем порт " + sim_->Port().toStdString() +
                                                   " на скорости 4800...")));
  EXPECT_THAT(Utf8(statuses_), Contains("Выполняем запрос активизации прибора 123456..."));
}

// The version area is cleared for each connection: an older meter without
// one does not inherit the last meter's.
TEST_F(DetectorTest, NoVersionOfAnEarlierMeterStays) {
  ASSERT_TRUE(StartSimulator("qx61-3a-modified-m.scn"));
  ASSERT_TRUE(ConnectDirect(4800, 999999));
  ASSERT_EQ(detector_->Version, 4);
  // The first detection leaves the port open, so it is closed before the second scenario's
  // simulator replaces the first.
  ClosePort();
  ASSERT_TRUE(StartSimulator("qx61-1-no-version.scn"));
  ASSERT_TRUE(ConnectDirect(2400, 1001));
  EXPECT_EQ(detector_->Model, 1u);
  EXPECT_EQ(detector_->Version, 0);
  EXPECT_EQ(detector_->HasChannel3, 0u);
  EXPECT_TRUE(detector_->VersionText.isEmpty());
  // The 3A meter's version area must not survive into the second detection.
  EXPECT_EQ(VersionArea(), QByteArray(10, '\0'));
  // The check runs on the second meter's Config, the one just read.
  EXPECT_FALSE(detector_->IsModel3A(detector_->Config));
}

// ---------------------------------------------------------------- failures

struct DirectFailure {
  // One failed direct connection: the overrides that make it fail, the serial used, the exact
  // ErrorText expected, and a log line that must also appear.
  const char* label;
  QStringList overrides;
  std::uint32_t serial;
  const char* error_text;
  const char* log_line;  // also in the log, or null
};

void PrintTo(const DirectFailure& c, std::ostream* os) { *os << c.label; }

class DirectFailures : public DetectorTest, public ::testing::WithParamInterface<DirectFailure> {};

// Every direct failure must return false, set exactly its text with ErrorCode 0, close the port,
// return the detector to kIdle, and make the port-closed text the last log line.
TEST_P(DirectFailures, EndWithTheirTextAndThePortClosed) {
  const DirectFailure& c = GetParam();
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn", c.overrides));
  EXPECT_FALSE(ConnectDirect(4800, c.serial));
  EXPECT_EQ(detector_->ErrorText, QString::fromUtf8(c.error_text));
  // The program's own texts: the owner shows them without a system code.
  EXPECT_EQ(detector_->ErrorCode, 0u);
  EXPECT_FALSE(IsPortOpen());
  EXPECT_EQ(detector_->DetectState, CMeterDetector::kIdle);
  if (c.log_line) {
    EXPECT_THAT(Utf8(log_), Contains(std::string(c.log_line)));
  }
  EXPECT_EQ(log_.last(), QStringLiteral("Порт закрыт!"));
}

// Prefixes a single fault rule; several rules can share one string when separated by a newline, as
// one case below does.
QString Fault(const char* rule) { return QStringLiteral("faults.rules=") + QString::fromLatin1(rule); }

// With kNeverLate written as T, the last case delays each block by 2T/5. Each block is in time on
// its own, but three come after 6T/5 in total, which is more than one time-out, so the detection
// fails with kNoAnswer.
INSTANTIATE_TEST_SUITE_P(
    Detector, DirectFailures,
    ::testing::Values(
        DirectFailure{"NoMeterAtEitherSpeed", {}, 42, kNoAnswer, nullptr},
        DirectFailure{"TwoBytesForTheActivation",
                      {Fault("extra on=activation bytes=1")},
                      123456,
                      "В ответ на запрос активизации получено более одного байта.",
                      "В ответ на запрос активизации получено более одного байта."},
        // Block 0 with two bytes too many, in two parts of 100 and 30.
        DirectFailure{"BlockOfMoreThan128Bytes",
                      {Fault("extra on=block nth=1 bytes=2\nsplit on=block nth=1 at=100 gap_ms=2000")},
                      123456,
                      "Нарушение протокола обмена. Прибор передал блок размером более 128 байт",
                      "Нарушение протокола обмена. Прибор передал блок размером более 128 байт"},
        DirectFailure{"FramingError", {Fault("line-error on=block mask=0x08")}, 123456, "Ошибка синхронизации порта",
                      nullptr},
        DirectFailure{"OverrunError",
                      {Fault("line-error on=block mask=0x0A")},  // framing wins over overrun
                      123456,
                      "Ошибка синхронизации порта",
                      nullptr},
        DirectFailure{"OverrunAlone",
                      {Fault("line-error on=block mask=0x06")},  // overrun wins over parity
                      123456,
                      "Ошибка переполнения при чтении из порта. Был принят новый байт, а предыдущий ещё не считан "
                      "программой.",
                      nullptr},
        DirectFailure{"ParityError", {Fault("line-error on=block mask=0x04")}, 123456, "Ошибка четности порта",
                      nullptr},
        DirectFailure{"UnknownLineError", {Fault("line-error on=block mask=0x10")}, 123456,
                      "Принята неизвестная ошибка чтения из порта 00000010", nullptr},
        // Each block 2/5 of a time-out late: each one in time, all three
        // not within one time-out.
        DirectFailure{"BlocksMustAllComeWithinOneTimeout",
                      {QStringLiteral("faults.rules=delay on=block count=3 ms=%1").arg(kNeverLate * 2 / 5)},
                      123456,
                      kNoAnswer,
                      nullptr}),
    [](const ::testing::TestParamInfo<DirectFailure>& info) { return std::string(info.param.label); });

// Serial 42 gets no answer. Starting at 2400, the detector tries 4800 exactly once and is left
// reporting that speed, with the retry line logged once.
TEST_F(DetectorTest, NoMeterTriesTheOtherSpeedOnce) {
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn"));
  EXPECT_FALSE(ConnectDirect(2400, 42));
  EXPECT_EQ(detector_->BaudRate, 4800u);
  // Activation, the deactivation before the reopening, the activation again
  // and the deactivation at the end.
  EXPECT_EQ(sim_->Received(), Bytes("\xC0\x00\x2A\xFF\xC0\x00\x2A\xFF"));
  EXPECT_EQ(log_.count(QStringLiteral("Пытаемся соединиться на другой скорости ...")), 1);
}

// The port layer shows its own error box with the system code and text for ENOENT.
// Dialogs().Expect registers that box in advance, and the detector leaves ErrorText empty and only
// logs the failure.
TEST_F(DetectorTest, PortThatCannotBeOpened) {
  const QString name = QStringLiteral("/dev/no-such-port");
  Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Не удается открыть порт ") + name +
                                                QStringLiteral(".\nКод ошибки:\t") + QString::number(ENOENT) +
                                                QStringLiteral("\nОписание:\t") + SystemErrorText(ENOENT));
  EXPECT_FALSE(detector_->Connect(name, 2400, QString(), false, 1));
  EXPECT_TRUE(detector_->ErrorText.isEmpty());  // the port layer has said it
  EXPECT_EQ(log_.last(), QStringLiteral("Не удалось открыть порт ") + name);
}

// ---------------------------------------------------------------- modem

const char kPhone[] = "8-495-123-45-67";

// The direct meter behind the simulated modem, whose dials go as `dial` says.
QStringList BehindModem(const char* dial) {
  // The standard modem overrides, with the dial's outcome set by `dial`, for example connect, busy
  // or silent.
  return MeterSimulator::BehindModem() + QStringList{QStringLiteral("modem.dial=") + QString::fromLatin1(dial)};
}

// With the init string "&F" and DialRule 0, the modem is set up, dials and connects. The meter is
// then detected at 2400, busy goes on and off once, and DTR and RTS stay raised.
TEST_F(DetectorTest, ThroughTheModem) {
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn", BehindModem("connect")));
  LinkParams.ModemInitString = QStringLiteral("&F");
  ASSERT_TRUE(ConnectModem(QString::fromLatin1(kPhone), 123456)) << detector_->ErrorText.toStdString();
  EXPECT_TRUE(IsPortOpen());
  EXPECT_TRUE(IsCarrierOn());
  EXPECT_EQ(detector_->Model, 2u);
  EXPECT_EQ(detector_->Version, 5);
  EXPECT_EQ(detector_->BaudRate, 2400u);
  EXPECT_EQ(busy_, (std::vector<bool>{true, false}));
  // Set-up commands, the pulse dial, the deactivation once connected, then
  // the meter's activation and blocks.
  EXPECT_EQ(sim_->Received(), Bytes("AT&F\rATQ0\rATX4\rATV1\rATE1\rATDP8-495-123-45-67\r"
                                    "\xFF\xC7\x44\x40\xA0\x00\xA0\x01\xA0\x02"));
  EXPECT_THAT(Utf8(log_), IsSupersetOf(Utf8(std::vector<const char*>{"Посылаем команду &F", "Посылаем команду Q0", "Посылаем команду X4",
                                              "Посылаем команду V1", "Посылаем команду E1",
                                              "Звоним по номеру 8-495-123-45-67...", "Обнаружен прибор QX-61/2!"})));
  // The modem's reply text varies, so only the prefix of its log line is checked.
  EXPECT_THAT(Utf8(log_), Contains(StartsWith("Ответ модема: ")));
  EXPECT_TRUE(serialtest::Dtr());
  EXPECT_TRUE(serialtest::Rts());
}

// Through a modem the activation goes twice at most, at the same speed;
// the failure hangs the modem up.
TEST_F(DetectorTest, MeterBehindTheModemDoesNotAnswer) {
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn", BehindModem("connect")));
  EXPECT_FALSE(ConnectModem(QString::fromLatin1(kPhone), 42));
  EXPECT_EQ(detector_->ErrorText, QString::fromUtf8(kNoAnswer));
  EXPECT_EQ(detector_->BaudRate, 2400u);
  EXPECT_EQ(log_.count(QStringLiteral("Повторно посылаем запрос активации")), 1);
  // The activation sequence occurs twice in what the simulator received: the first request and the
  // one retry.
  EXPECT_EQ(sim_->Received().count(Bytes("\xC0\x00\x2A")), 2);
  // The received bytes end with the escape to command mode followed by the hang-up command.
  EXPECT_TRUE(sim_->Received().endsWith("++++++ATH0\r"));
  EXPECT_THAT(Utf8(log_), Contains("Разрываем связь..."));
  EXPECT_FALSE(IsPortOpen());
}

// One failed modem connection: the modem overrides, the init string, the number, whether the
// cancel button is pressed, how many dial commands reach the modem, the expected ErrorText, and a
// log line that must also appear.
struct ModemFailure {
  const char* label;
  QStringList overrides;
  const char* init;   // the user's initialisation string
  const char* phone;
  bool abort;         // the cancel button while dialling
  int dials;          // dial commands that reached the modem
  const char* error_text;
  const char* log_line;  // also in the log, or null
};

void PrintTo(const ModemFailure& c, std::ostream* os) { *os << c.label; }

class ModemFailures : public DetectorTest, public ::testing::WithParamInterface<ModemFailure> {};

TEST_P(ModemFailures, EndWithTheirTextAndThePortClosed) {
  const ModemFailure& c = GetParam();
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn", MeterSimulator::BehindModem() + c.overrides));
  LinkParams.ModemInitString = QString::fromLatin1(c.init);
  abort_dial_ = c.abort;
  const QString phone = QString::fromLatin1(c.phone);
  // A number the detector refuses lets any message box appear. Every box that is shown must have
  // the input-error caption.
  if (!IsDialNumber(phone)) Dialogs().ExpectAny();
  EXPECT_FALSE(ConnectModem(phone, 123456));
  for (const MessageBoxRequest& box : Dialogs().Shown()) EXPECT_EQ(box.caption, QStringLiteral("Ошибка ввода"));
  EXPECT_EQ(detector_->ErrorText, QString::fromUtf8(c.error_text));
  EXPECT_EQ(detector_->ErrorCode, 0u);
  EXPECT_FALSE(IsPortOpen());
  // After any modem failure, DTR is dropped along with the closed port.
  EXPECT_FALSE(serialtest::Dtr());
  // Some failures may come before OnBusy ever fires. When it did fire, the last recorded state
  // must be not busy.
  if (!busy_.empty()) {
    EXPECT_FALSE(busy_.back());
  }
  if (c.log_line) {
    EXPECT_THAT(Utf8(log_), Contains(std::string(c.log_line)));
  }
  // Counts "ATD" in the received bytes, which also matches the pulse dial "ATDP". For example, a
  // busy line gives 1 and a missing DSR gives 0.
  EXPECT_EQ(sim_->Received().count("ATD"), c.dials);
}

// ErrorText expected when the modem reports a connection but Carrier Detect stays off; its lines
// are joined with \r\n.
const char kCarrierDetectMissing[] =
    "Установлена связь.\r\nПосле установки связи сигнал наличия несущей (Carrier Detect) не обнаружен!\r\n"
    "Проверьте поддерживает ли модем этот сигнал.\r\nЕсли поддерживает, проверьте подключена ли линия DCD.";

// Two cases expect an empty ErrorText. The aborted dial is identified only by its log line. The
// number containing a semicolon expects no dial command to reach the modem at all.
INSTANTIATE_TEST_SUITE_P(
    Detector, ModemFailures,
    ::testing::Values(
        ModemFailure{"NoDsr",
                     {QStringLiteral("modem.dsr=off")},
                     "",
                     kPhone,
                     false, 0,
                     "Отсутствует признак подключения модема.\nУбедитесь, что модем включён и подключён  к СОМ-порту.",
                     "Отсутствует признак подключения модема."},
        ModemFailure{"InitStringAnsweredWithError", {}, "J", kPhone, false, 0,
                     "Ошибка выполнения командной строки, переданной модему.", "Посылаем команду J"},
        ModemFailure{"Busy", {QStringLiteral("modem.dial=busy")}, "", kPhone, false, 1,
                     "Модем обнаружил сигнал \"Занято\" после набора номера.", nullptr},
        // The result word comes in two messages and is still understood.
        ModemFailure{"BusyInTwoParts",
                     {QStringLiteral("modem.dial=busy"), QStringLiteral("modem.reply_split_at=4"),
                      QStringLiteral("modem.reply_gap_ms=2000")},
                     "",
                     kPhone,
                     false, 1,
                     "Модем обнаружил сигнал \"Занято\" после набора номера.",
                     nullptr},
        ModemFailure{"NoCarrier", {QStringLiteral("modem.dial=no-carrier")}, "", kPhone, false, 1,
                     "Модем потерял несущую частоту или не получил ответ от удаленного модема.", nullptr},
        ModemFailure{"NoDialTone", {QStringLiteral("modem.dial=no-dial-tone")}, "", kPhone, false, 1,
                     "Отсутствует сигнал станции при снятии трубки (нет гудка).\r\nПроверьте подключен ли модем к "
                     "телефонной линии.",
                     nullptr},
        ModemFailure{"NoResultWithinTheDialTimeout", {QStringLiteral("modem.dial=silent")}, "", kPhone, false, 1,
                     "Истекло время на установку связи", "Истекло время на установку связи"},
        ModemFailure{"ConnectWithoutCarrierDetect",
                     {QStringLiteral("modem.dial=connect"), QStringLiteral("modem.carrier_detect=off")},
                     "",
                     kPhone,
                     false, 1,
                     kCarrierDetectMissing,
                     nullptr},
        ModemFailure{"DialAborted", {QStringLiteral("modem.dial=silent")}, "", kPhone, true, 1, "",
                     "Операция дозвона прервана"},
        ModemFailure{"NumberThatWouldCarryACommand", {}, "", "8-495;ATZ", false, 0, "", nullptr}),
    [](const ::testing::TestParamInfo<ModemFailure>& info) { return std::string(info.param.label); });

// Unlike the silent meter after a connection, which is hung up with the escape sequence first, a
// dial cancelled while it runs is followed directly by ATH0.
TEST_F(DetectorTest, AbortedDialHangsUpWithAth0) {
  ASSERT_TRUE(StartSimulator("qx61-2-normal-4800.scn", BehindModem("silent")));
  abort_dial_ = true;
  EXPECT_FALSE(ConnectModem(QString::fromLatin1(kPhone), 123456));
  const QByteArray sent = sim_->Received();
  EXPECT_TRUE(sent.endsWith("ATDP8-495-123-45-67\rATH0\r")) << sent.toStdString();
  EXPECT_THAT(Utf8(log_), Contains("Посылаем команду ATH0"));
}

}  // namespace

namespace {

// The detector's window lets a log-off go on; refusing it is the main
// window's business.
TEST(DetectorWindow, AnswersTheSessionEndQueryWithOne) {
  CMeterDetector detector;
  // 0x0011 is Win32's WM_QUERYENDSESSION. A nonzero reply lets the session end, so the detector's
  // window is expected to answer 1.
  constexpr platform::UINT kQueryEndSession = 0x0011;
  EXPECT_EQ(platform::SendMessage(detector.Window.Handle(), kQueryEndSession, 0, 0), 1);
}

}  // namespace
