// The meter read-out against the simulator, on a direct line and through
// the modem: the detector connects, the factory makes the meter object of
// what it found, and the object takes the link over and reads; what it
// decoded is compared with the true values the simulator built the meter's
// memory from (--print-truth).

#include "meters/Qx61modif.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normal.h"

#include "link/MeterDetector.h"
#include "link/MeterFactory.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "link/line/Modem.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Dialogs.h"
#include "platform/MessageLoop.h"
#include "platform/SerialTestHook.h"
#include "tests/support/AdapterCatalogue.h"
#include "tests/support/ExpireUnanswered.h"
#include "tests/support/FakeMeterFactoryView.h"
#include "tests/support/LineHeldClock.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/ScriptedContinueQuestion.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimulatorTruth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace platform;
using testsupport::ContinueQuestion;
using testsupport::Dialogs;
using testsupport::MeterSimulator;
using testsupport::ExpectCurrentValues;
using testsupport::NearTruth;
using testsupport::SimulatorTruth;
using testsupport::TrueRecord;
using testsupport::TrueRecords;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The program's clock and the simulator's delays run this much faster: the
// pauses and the modem's waits pass quickly.
constexpr std::uint32_t kScale = 20;
// The answer and dial time-outs in ticks: no answer is late however busy the
// machine. A request the simulator leaves unanswered has its wait cut short
// (ExpireUnanswered); a recovery still drains the port for one time-out.
constexpr int kNeverLate = testsupport::kAnswerMarginMs * kScale;
// Real time a read is given before the test gives up on it.
constexpr int kReadLimitMs = 60000;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const char kPhone[] = "8-495-123-45-67";

// Bytes of a literal that may hold NULs.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
  return QByteArray(text, N - 1);
}

std::vector<std::string> Utf8(const QStringList& lines) {
  std::vector<std::string> v;
  for (const QString& line : lines) v.push_back(line.toStdString());
  return v;
}

TDateTime Day(const char* iso) {
  const QDate d = QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDate(d.year(), d.month(), d.day(), value)) << iso;
  return value;
}

// ---------------------------------------------------------------- the truth

struct Truth {
  std::vector<TrueRecord> hourly, daily, events;
  QJsonObject current;
};

std::optional<Truth> LoadTruth(const QString& scenario, const QStringList& overrides) {
  const QJsonObject json = SimulatorTruth(scenario, overrides);
  if (json.isEmpty()) return std::nullopt;
  return Truth{TrueRecords(json[QStringLiteral("hourly")]), TrueRecords(json[QStringLiteral("daily")]),
               TrueRecords(json[QStringLiteral("events")]), json[QStringLiteral("current")].toObject()};
}

// The records of the truth that a read of [from, to] keeps: the read may
// begin later than `from` (a search lands somewhere in the target's day),
// but never after `complete_from`.
std::vector<TrueRecord> Expected(const std::vector<TrueRecord>& truth, double from, double to) {
  std::vector<TrueRecord> kept;
  for (const TrueRecord& r : truth)
    if (r.days >= from - 1e-9 && r.days <= to + 1e-9) kept.push_back(r);
  return kept;
}

// Compares `count` read records (their date-time and values by `read`)
// with the tail of `expected` of the same length, which must hold every
// expected record from `complete_from` on.
template <typename ReadValues>
void CompareRecords(const char* archive, const std::vector<TrueRecord>& expected, std::uint32_t count,
                    double complete_from, const std::vector<const char*>& names, ReadValues read) {
  SCOPED_TRACE(archive);
  std::size_t must = 0;
  for (const TrueRecord& r : expected)
    if (r.days >= complete_from - 1e-9) ++must;
  ASSERT_GE(count, must) << "records missing";
  ASSERT_LE(count, expected.size()) << "records the truth does not have";
  const std::size_t offset = expected.size() - count;
  for (std::uint32_t i = 0; i < count; ++i) {
    const TrueRecord& t = expected[offset + i];
    const std::pair<double, std::vector<double>> got = read(i);
    ASSERT_TRUE(NearTruth(got.first, t.days)) << "record " << i << ": " << got.first << " != " << t.days;
    for (std::size_t v = 0; v < names.size(); ++v)
      ASSERT_TRUE(NearTruth(got.second[v], t.Value(names[v])))
          << "record " << i << " " << names[v] << ": " << got.second[v] << " != " << t.Value(names[v]);
  }
}

std::uint8_t EventCode(const TrueRecord& r) {
  const int code = int(r.Value("code"));
  const std::uint8_t bcd = std::uint8_t((code / 10) << 4 | code % 10);
  return r.values[QStringLiteral("end")].toBool() ? bcd | 0x80 : bcd;
}

// ---------------------------------------------------------------- the cases

enum class Outcome { Done, Failed, Cancelled };

// What happens to the read once a log line starts with `interrupt_at`.
enum class Interrupt { None, Cancel, ClosePort };

struct ReadCase {
  const char* label = "";
  const char* scenario = "";
  QStringList overrides = {};
  bool modem = false;
  std::uint32_t serial = 123456;  // the scenario's meter
  bool hourly = true, daily = true, events = true;
  const char* period_from = nullptr;  // "2021-08-01": the period filter on
  const char* period_to = nullptr;
  std::vector<int> continue_answers = {};  // the continue questions, in turn
  int max_tries = 5;
  Interrupt interrupt = Interrupt::None;
  const char* interrupt_at = nullptr;
  platform::DWORD clock_start = 1000;  // the tick count when the test begins
  const char* box_caption = nullptr;  // a message box the read shows
  const char* box_text = nullptr;
  Outcome outcome = Outcome::Done;
  std::vector<const char*> log_lines = {};  // in the log
  std::vector<const char*> absent = {};     // no log line holds these
  QByteArray first_requests = {};           // what the read sends first
};

ReadCase Case(const char* label, const char* scenario, QStringList overrides, bool modem = false) {
  ReadCase c;
  c.label = label;
  c.scenario = scenario;
  c.overrides = std::move(overrides);
  c.modem = modem;
  return c;
}

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class ReadoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    serialtest::Reset();
    LinkParams.AnswerTimeout = kNeverLate;
    LinkParams.MaxTryCount = 5;
    LinkParams.DialTimeout = kNeverLate;
    LinkParams.DialRule = 0;
    LinkParams.ReadComTimeout = 500;
    LinkParams.TimeoutMult = 0;
    LinkParams.TimeoutConst = 0;
    LinkParams.ModemInitString.clear();
    scope_ = std::make_unique<ScopedTickSource>(clock_.get());
    detector_ = std::make_unique<CMeterDetector>();
    ASSERT_TRUE(dir_.isValid());
    platform::SetProgramFolderOverride(dir_.path());  // the meter database the factory updates
  }

  void TearDown() override {
    if (HasFailure()) {
      // What went over the line and what the read logged, for the diagnosis.
      if (sim_) std::cerr << "transcript:\n" << sim_->Transcript().right(6000).toStdString();
      std::cerr << "log:\n" << log_.mid(std::max<qsizetype>(0, log_.size() - 60)).join(QLatin1Char('\n')).toStdString()
                << "\n";
    }
    meter_ = nullptr;
    EXPECT_TRUE(CurrentMeter.Clear());
    ClosePort();
    detector_.reset();
    watch_.reset();
    expire_.reset();
    sim_.reset();
    scope_.reset();
    platform::SetProgramFolderOverride(QString());
    serialtest::Reset();
  }

  // Starts the simulator, lets the detector connect, has the factory make
  // the meter object of what it found, and sets it up as the reading window
  // does: the database record's contract loads, the port, the phone, the
  // archives and the period.
  bool Connect(const ReadCase& c) {
    MeterSimulator::Options options;
    options.time_scale = kScale;
    options.overrides = c.overrides;
    sim_ = std::make_unique<MeterSimulator>(QString::fromLatin1(c.scenario), options);
    if (!sim_->Start()) return false;
    expire_ = std::make_unique<testsupport::ExpireUnanswered>(*clock_, *sim_, kNeverLate + 1);
    watch_ = std::make_unique<testsupport::LineWatch>(*clock_, *sim_);
    const QString phone = c.modem ? QString::fromLatin1(kPhone) : QString();
    serial_ = c.serial;
    // On a direct line the detector tries the other speed by itself.
    if (!detector_->Connect(sim_->Port(), c.modem ? 2400 : 4800, phone, c.modem, serial_)) {
      ADD_FAILURE() << "no connection: " << detector_->ErrorText.toStdString();
      return false;
    }
    // A meter the database knows only by its number; its record follows what
    // the meter reports.
    view_ = testsupport::FakeMeterFactoryView{};
    view_.number = platform::IntToStr(serial_);
    tagCOUNTER_DESCR record;
    record.AUTODETECTTYPE = 1;
    record.CONTYPE = c.modem ? 1 : 0;
    MeterFactory factory(view_, database_);
    if (!factory.CreateMeterObject(*detector_, record)) {
      ADD_FAILURE() << "no meter object: " << view_.log.join(QLatin1Char('|')).toStdString();
      return false;
    }
    meter_ = dynamic_cast<QX61Normal*>(CurrentMeter.get());
    if (!meter_) {
      ADD_FAILURE() << "not a meter that reads from the line: " << typeid(*CurrentMeter.get()).name();
      return false;
    }
    QX61Normal& m = *meter_;
    ApplyDescriptorToMeter(m, record);
    m.PortName = sim_->Port();
    m.ModemLink = c.modem;
    m.PhoneNumber = phone;
    m.ReadHourly = c.hourly;
    m.ReadDaily = c.daily;
    m.ReadEvents = c.events;
    if (c.period_from) {
      m.PeriodFilter = 1;
      m.PeriodFrom = Day(c.period_from);
      m.PeriodTo = Day(c.period_to);
    }
    m.OnLogLine = [this, &c](const QString& text) {
      log_ << text;
      if (c.interrupt_at && !interrupted_ && text.startsWith(QString::fromUtf8(c.interrupt_at))) {
        interrupted_ = true;
        // Posted: it happens while the read waits, as a click would.
        PostMessage(interrupter_.Handle(), WM_APP + static_cast<UINT>(c.interrupt), 0, 0);
      }
    };
    m.OnMessageLine = [this](const QString& text, TextColor, bool) {
      if (!text.isEmpty()) log_ << text;
    };
    m.OnReadDone = [this](QX61base*) { ++done_; };
    m.OnReadFailed = [this](QX61base*) { ++failed_; };
    sim_->Clear();  // from here on: what the meter object sends
    return true;
  }

  // Reads until the read has ended one way or the other.
  void Read() {
    ASSERT_TRUE(meter_->ReadCounter());
    ASSERT_TRUE(testsupport::PumpUntil([this] { return done_ + failed_ > 0 || cancelled_; }, kReadLimitMs));
    // Nothing more may come of it.
    testsupport::PumpFor(100);
  }

  std::unique_ptr<testsupport::LineHeldClock> clock_ = std::make_unique<testsupport::LineHeldClock>(kScale);
  std::unique_ptr<ScopedTickSource> scope_;
  std::unique_ptr<MeterSimulator> sim_;
  std::unique_ptr<testsupport::ExpireUnanswered> expire_;
  std::unique_ptr<testsupport::LineWatch> watch_;
  std::unique_ptr<CMeterDetector> detector_;
  QTemporaryDir dir_;
  MeterDatabase database_;
  testsupport::FakeMeterFactoryView view_;
  QX61Normal* meter_ = nullptr;  // CurrentMeter, made by the factory
  std::uint32_t serial_ = 0;
  QStringList log_;
  int done_ = 0, failed_ = 0;
  bool interrupted_ = false, cancelled_ = false;
  HiddenWindow interrupter_{[this](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_APP + static_cast<UINT>(Interrupt::Cancel) && meter_) {
      meter_->CancelRead();  // the reading window's cancel button
      cancelled_ = true;
    } else if (msg == WM_APP + static_cast<UINT>(Interrupt::ClosePort)) {
      ClosePort();  // the port goes away under the read
    }
    return 0;
  }};
  testsupport::SavedLinkSettings saved_settings_;
};

class Reads : public ReadoutTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(Reads, EndAsTheyShouldWithWhatTheMeterHolds) {
  const ReadCase& c = GetParam();
  if (c.clock_start != 1000) {
    scope_.reset();
    clock_ = std::make_unique<testsupport::LineHeldClock>(kScale, c.clock_start);
    scope_ = std::make_unique<ScopedTickSource>(clock_.get());
  }
  LinkParams.MaxTryCount = c.max_tries;
  for (int answer : c.continue_answers) ContinueQuestion().Expect(answer);
  if (c.box_text) Dialogs().Expect(QString::fromUtf8(c.box_caption), QString::fromUtf8(c.box_text));
  const std::optional<Truth> truth = LoadTruth(QString::fromLatin1(c.scenario), c.overrides);
  ASSERT_TRUE(truth);
  ASSERT_TRUE(Connect(c));
  Read();
  const QX61Normal& m = *meter_;

  // Every ending leaves the link closed and the object idle.
  EXPECT_FALSE(IsPortOpen());
  EXPECT_EQ(m.LinkMode, kLinkIdle);
  EXPECT_EQ(m.LinkState, kReadIdle);
  EXPECT_EQ(done_, c.outcome == Outcome::Done ? 1 : 0);
  EXPECT_EQ(failed_, c.outcome == Outcome::Failed ? 1 : 0);
  const std::vector<std::string> log = Utf8(log_);
  for (const char* line : c.log_lines) EXPECT_THAT(log, Contains(HasSubstr(line)));
  for (const char* text : c.absent) EXPECT_THAT(log, Not(Contains(HasSubstr(text))));
  if (!c.first_requests.isEmpty()) {
    EXPECT_TRUE(sim_->Received().startsWith(c.first_requests)) << sim_->Received().toHex(' ').toStdString();
  }
  for (const auto& asked : ContinueQuestion().Shown()) {
    EXPECT_EQ(asked.unanswered, c.max_tries);
    EXPECT_EQ(asked.timeout_ms, 10000);
  }

  if (c.outcome == Outcome::Cancelled) {
    EXPECT_EQ(m.Cancelled, 1);
    EXPECT_EQ(m.HourCount.Value() + m.DayCount.Value() + m.EventCount.Value(), 0u);
  }
  if (c.outcome != Outcome::Done) return;

  // The bytes of a whole read: the scan, the rings and the current values.
  EXPECT_EQ(m.ProgressPos, m.MemoryMap[EventSegment].ProgressEnd + 64);
  const bool filter = c.period_from != nullptr;
  const double from = filter ? Day(c.period_from) : -kInfinity;
  const double to = filter ? Day(c.period_to) : kInfinity;
  const auto* modif = dynamic_cast<const QX61Modif*>(meter_);
  const auto* mline = dynamic_cast<const QX61ModifM02*>(meter_);

  // Hourly: from the day before the period to the end of its last day; the
  // period's own hours all there.
  const std::vector<TrueRecord> hours = c.hourly ? Expected(truth->hourly, from - 1, to + 1) : std::vector<TrueRecord>{};
  // Daily: from the day before the period to its last day, all of them.
  const std::vector<TrueRecord> days = c.daily ? Expected(truth->daily, from - 1, to) : std::vector<TrueRecord>{};
  if (mline) {
    // The 'M' line keeps its records in stores of its own.
    const std::vector<const char*> names = {"m1", "m2",  "t1",   "t2",   "t3",   "heat", "work", "tmax", "tmin",
                                            "tdt", "p1", "p2", "p3", "q1", "q2", "extra", "m3", "worktotal"};
    // A daily record keeps the counter at +32 and the day's own time at +76.
    std::vector<const char*> dayNames = names;
    std::swap(dayNames[6], dayNames[17]);
    const auto values = [](const ModifM02ExtRecord& r) {
      return std::make_pair(r.DateTime, std::vector<double>{r.Pipe1, r.Pipe2, r.T1, r.T2, r.T3, r.Heat, r.Time32,
                                                            r.TmaxHours, r.TminHours, r.TdtHours, r.P1, r.P2, r.P3,
                                                            r.Q1, r.Q2, r.Extra, r.M3, r.Time76});
    };
    CompareRecords("hourly", hours, m.HourCount.Value(), from, names,
                   [&](int i) { return values(mline->HourMRecords[i]); });
    CompareRecords("daily", days, m.DayCount.Value(), from - 1, dayNames,
                   [&](int i) { return values(mline->DayMRecords[i]); });
  } else {
    CompareRecords("hourly", hours, m.HourCount.Value(), from, {"m1", "m2", "t1", "t2", "t3", "heat"}, [&](int i) {
      const HourRecord& h = m.HourRecords[i];
      return std::make_pair(h.DateTime, std::vector<double>{h.Pipe1, h.Pipe2, h.T1, h.T2, h.T3, h.Heat});
    });
    CompareRecords("daily", days, m.DayCount.Value(), from - 1, {"e", "m1", "m2", "t1", "t2", "t3", "p"}, [&](int i) {
      const DayRecord& d = m.DayRecords[i];
      return std::make_pair(d.DateTime, std::vector<double>{d.Heat, d.Pipe1, d.Pipe2, d.T1, d.T2, d.T3, d.Power});
    });
    if (modif) {
      const std::vector<const char*> ext = {"p1", "p2", "x1", "x2", "q1", "q2", "work", "ep"};
      const auto values = [](const ModifExtRecord& e) {
        return std::vector<double>{e.P1, e.P2, e.Pipe1, e.Pipe2, e.Channel1, e.Channel2, e.WorkTime, e.Ep};
      };
      CompareRecords("hourly extension", hours, m.HourCount.Value(), from, ext,
                     [&](int i) { return std::make_pair(m.HourRecords[i].DateTime, values(modif->HourExtRecords[i])); });
      CompareRecords("daily extension", days, m.DayCount.Value(), from - 1, ext,
                     [&](int i) { return std::make_pair(m.DayRecords[i].DateTime, values(modif->DayExtRecords[i])); });
    }
  }
  // Events are read whole, also with a period.
  const std::vector<TrueRecord> events = c.events ? truth->events : std::vector<TrueRecord>{};
  ASSERT_EQ(m.EventCount.Value(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_TRUE(NearTruth(m.EventLog[i].DateTime, events[i].days)) << "event " << i;
    EXPECT_EQ(m.EventLog[i].Code, EventCode(events[i])) << "event " << i;
  }

  // The current values, whatever was read besides.
  ExpectCurrentValues(m.Current, truth->current);
}

QString Fault(const char* rules) { return QStringLiteral("faults.rules=") + QString::fromLatin1(rules); }

// The scan's requests: the first block of banks 2 to 5, block 2 of banks 6
// and 7 (normal firmware).
const QByteArray kNormalScan = Bytes("\xA2\x00\xA3\x00\xA4\x00\xA5\x00\xA6\x02\xA7\x02");

// The normal meter with 700 hours: its first hourly bank full, 188 hours in
// the second.
const QString kSevenHundredHours = QStringLiteral("hourly.count=700");

std::vector<ReadCase> DirectCases() {
  std::vector<ReadCase> cases;
  {
    ReadCase c = Case("NormalFirmwareWhole", "qx61-2-normal-4800.scn", {kSevenHundredHours});
    c.log_lines = {"Первая запись часовой статистики: 20.07.2021", "Первая запись суточной статистики: 01.07.2021",
                   "Все текущие данные считаны!", "Подготовка окна отображения данных..."};
    c.first_requests = kNormalScan + Bytes("\xA2\x00\xA2\x01");
    cases.push_back(c);
  }
  {
    // Both rings wrapped, the older data in their second banks.
    ReadCase c = Case("OlderBankSecond",
               "qx61-2-normal-4800.scn",
               {kSevenHundredHours, QStringLiteral("hourly.first_bank=1"), QStringLiteral("daily.count=600"),
                QStringLiteral("daily.first_bank=1")});
    c.first_requests = kNormalScan + Bytes("\xA3\x00\xA3\x01");
    cases.push_back(c);
  }
  {
    // Only the scan and the current values. (The deactivation byte that
    // follows is not looked for: the port closes 40 ms after it is queued,
    // 2 ms on this clock, and a busy machine may not write it by then.)
    ReadCase c = Case("AllArchivesOff", "qx61-2-normal-4800.scn", {});
    c.hourly = c.daily = c.events = false;
    c.first_requests = kNormalScan + Bytes("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F");
    cases.push_back(c);
  }
  {
    // No hourly records and no events: those rings are not read.
    ReadCase c = Case("EmptyBanks", "qx61-2-normal-4800.scn", {QStringLiteral("hourly.count=0"), QStringLiteral("events.rows=")});
    c.first_requests = kNormalScan + Bytes("\xA4\x00");
    c.absent = {"Первая запись часовой статистики", "Считываем часовую статистику...", "Считываем статистику ошибок..."};
    cases.push_back(c);
  }
  {
    // The period starts before the oldest records: no search, both rings
    // read from their start and filtered.
    ReadCase c = Case("PeriodBeforeTheOldestRecord", "qx61-2-normal-4800.scn", {kSevenHundredHours});
    c.period_from = "2021-06-01";
    c.period_to = "2021-07-22";
    c.absent = {"Ищем начальную"};
    c.first_requests = kNormalScan + Bytes("\xA2\x00\xA2\x01");
    cases.push_back(c);
  }
  {
    // The searches of both rings, the hourly one in a ring whose older
    // bank is the second.
    ReadCase c = Case("PeriodFoundBySearch",
               "qx61-2-normal-4800.scn",
               {kSevenHundredHours, QStringLiteral("hourly.first_bank=1"), QStringLiteral("daily.count=60")});
    c.period_from = "2021-08-01";
    c.period_to = "2021-08-05";
    c.log_lines = {"Ищем начальную дату часовой статистики...", "Ищем начальную даты суточной статистики..."};
    c.absent = {"не найдена"};
    cases.push_back(c);
  }
  {
    // A day every other day: the day before the period lies between two
    // blocks of the daily ring.
    ReadCase c = Case("SearchTargetBetweenBlocks",
               "qx61-2-normal-4800.scn",
               {QStringLiteral("daily.step_minutes=2880"), QStringLiteral("daily.count=200")});
    c.hourly = false;
    c.period_from = "2021-09-27";
    c.period_to = "2021-10-31";
    c.log_lines = {"Начальная дата суточной статистики не найдена. Читаем с ближайшей найденной..."};
    cases.push_back(c);
  }
  {
    ReadCase c = Case("PeriodBeforeAllData", "qx61-2-normal-4800.scn", {kSevenHundredHours});
    c.period_from = "2020-01-01";
    c.period_to = "2020-02-01";
    c.box_caption = "Информация";
    c.box_text = "Данные памяти прибора находятся вне заданного периода считывания";
    c.outcome = Outcome::Failed;
    cases.push_back(c);
  }
  {
    // One block unanswered: the meter is activated again and the block asked
    // for once more (the detector's three blocks count first).
    ReadCase c = Case("TimeoutRecovered", "qx61-2-normal-4800.scn", {kSevenHundredHours, Fault("silence on=block nth=20")});
    c.log_lines = {"Истек период ожидания ответа на запрос. Прибор не отвечает",
                   "Повторно выполняем запрос активизации прибора 123456...",
                   "Получена квитанция прибора на активизацию 0x10"};
    cases.push_back(c);
  }
  {
    // From the 20th block on the meter is silent, to re-activations too:
    // once the tries are used up the user is asked, goes on once (the port
    // is reopened), and stops at the next question. One try: each recovery
    // drains the port for a whole answer time-out.
    ReadCase c = Case("TimeoutsUpToTheContinueQuestion",
               "qx61-2-normal-4800.scn",
               {kSevenHundredHours, Fault("silence on=block nth=20 count=0\nsilence on=activation nth=2 count=0")});
    c.max_tries = 1;
    c.continue_answers = {kContinueYes, kContinueNo};
    c.outcome = Outcome::Failed;
    c.log_lines = {"Повторно открываем порт", "Порт открыт!", "Операция считывания прервана"};
    cases.push_back(c);
  }
  {
    // An overrun error in the middle of the hourly ring: the port reopened,
    // the meter activated, the pending block read again.
    ReadCase c = Case("LineErrorMidRead",
               "qx61-2-normal-4800.scn",
               {kSevenHundredHours, Fault("line-error on=block nth=40 mask=0x02")});
    c.log_lines = {"Ошибка переполнения при чтении из порта.", "Повторно открываем порт",
                   "Выполняем запрос активизации прибора 123456...", "Получена квитанция прибора на активизацию 0x10"};
    cases.push_back(c);
  }
  {
    // Two bytes too many after a block, alone on the line before the next
    // block comes: that block overruns.
    ReadCase c = Case("BlockOver128BytesOnADirectLine",
               "qx61-2-normal-4800.scn",
               {Fault("extra on=block nth=15 bytes=2\ndelay on=block nth=16 ms=2000")});
    c.box_caption = "Ошибка протокола";
    c.box_text = "Нарушение протокола обмена.\nПрибор передал блок размером более 128 байт";
    c.outcome = Outcome::Failed;
    c.log_lines = {"Нарушение протокола обмена. Прибор передал блок размером более 128 байт"};
    cases.push_back(c);
  }
  {
    // The scan's last block unanswered: the scan starts again and comes to
    // its end, the hourly ring still read from its older (second) bank.
    ReadCase c = Case("TimeoutInTheScan", "qx61-2-normal-4800.scn",
                      {kSevenHundredHours, QStringLiteral("hourly.first_bank=1"), Fault("silence on=block nth=9")});
    c.log_lines = {"Истек период ожидания ответа на запрос. Прибор не отвечает",
                   "Первая запись часовой статистики: 20.07.2021"};
    cases.push_back(c);
  }
  {
    // A full hourly ring and a period after all of it: the search ends at
    // the ring's end block, and the hourly read stops there instead of
    // running on into the daily and event banks.
    ReadCase c = Case("SearchEndsAtTheRingsEnd", "qx61-2-normal-4800.scn", {QStringLiteral("hourly.count=1024")});
    c.period_from = "2021-10-01";
    c.period_to = "2021-10-05";
    c.log_lines = {"Начальная дата часовой статистики не найдена. Читаем с ближайшей найденной..."};
    cases.push_back(c);
  }
  {
    // The last current-value part comes with four bytes too many: they are
    // dropped, not stored past the 64-byte block.
    ReadCase c = Case("CurrentPartWithExtraBytes", "qx61-2-normal-4800.scn", {Fault("extra on=current nth=16 bytes=4")});
    c.log_lines = {"Лишние байты в ответе на запрос текущих параметров: 4"};
    cases.push_back(c);
  }
  {
    // The tick count wraps in the middle of the read: no deadline misfires.
    ReadCase c = Case("TickCountWrapsDuringTheRead", "qx61-2-normal-4800.scn", {kSevenHundredHours});
    c.clock_start = 0xFFFFFFFFu - 20000;
    c.absent = {"Истек период ожидания"};
    cases.push_back(c);
  }
  {
    // Modified firmware: the three-byte requests; the hourly ring has
    // wrapped, its older hours in the second bank.
    ReadCase c = Case("ModifiedFirmwareWhole", "qx61-1-modified-2400.scn", {});
    c.serial = 4711;
    c.first_requests = Bytes("\xB7\x50\x00\xB7\x58\x00\xB7\x60\x00\xB7\x68\x00\xB7\x70\x00\xB7\x78\x00"
                             "\xB7\x58\x00\xB7\x58\x01");
    cases.push_back(c);
  }
  {
    ReadCase c = Case("ModifiedFirmwarePeriod", "qx61-1-modified-2400.scn", {});
    c.serial = 4711;
    c.period_from = "2022-01-20";
    c.period_to = "2022-01-25";
    c.log_lines = {"Начало данных найдено. Номер блока:"};
    cases.push_back(c);
  }
  {
    // The modified firmware of the 'M' line: its own records and stores.
    ReadCase c = Case("MLineModifiedFirmware", "qx61-3a-modified-m.scn", {});
    c.serial = 999999;
    cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Direct, Reads, ::testing::ValuesIn(DirectCases()),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

// The direct meter behind the simulated modem, whose dials go as `dial`
// says, with further settings.
QStringList BehindModem(const char* dial, const QStringList& more = {}) {
  return MeterSimulator::BehindModem() + QStringList{QStringLiteral("modem.dial=") + QString::fromLatin1(dial)} +
         more;
}

std::vector<ReadCase> ModemCases() {
  std::vector<ReadCase> cases;
  {
    ReadCase c = Case("ThroughTheModem", "qx61-2-normal-4800.scn", BehindModem("connect"), true);
    c.log_lines = {"Разрываем связь..."};
    cases.push_back(c);
  }
  {
    // The modem line resynchronises: the meter is activated again and the
    // block asked for once its answer has come.
    ReadCase c = Case("BlockOver128BytesOnAModem", "qx61-2-normal-4800.scn",
                      BehindModem("connect", {Fault("extra on=block nth=11 bytes=2\ndelay on=block nth=12 ms=2000")}),
                      true);
    c.log_lines = {"Read hour stat-ошибка протокола. Восстанавливаем чтение",
                   "Получена квитанция прибора на активизацию 0x10"};
    cases.push_back(c);
  }
  {
    // The line drops; the first redial finds the line busy, the second
    // gets through.
    ReadCase c = Case("LineDropRedialled",
               "qx61-2-normal-4800.scn",
               BehindModem("connect busy connect", {Fault("drop on=block nth=11")}),
               true);
    c.log_lines = {"Прибор не отвечает:связь с удаленным модемом разорвана", "Звоним по номеру 8-495-123-45-67",
                   "Модем обнаружил сигнал \"Занято\" после набора номера. Звоним еще раз...", "Связь восстановлена"};
    cases.push_back(c);
  }
  {
    ReadCase c = Case("CancelDuringARedial",
               "qx61-2-normal-4800.scn",
               BehindModem("connect silent", {Fault("drop on=block nth=11")}),
               true);
    c.interrupt = Interrupt::Cancel;
    c.interrupt_at = "Истекло время на установку связи. Звоним еще раз...";
    c.outcome = Outcome::Cancelled;
    c.log_lines = {"Операция считывания отменена"};
    c.absent = {"Не удалось восстановить связь!"};
    cases.push_back(c);
  }
  {
    // The port closes while the modem redials: the redial gives up and says so.
    ReadCase c = Case("PortClosedDuringARedial", "qx61-2-normal-4800.scn",
                      BehindModem("connect silent", {Fault("drop on=block nth=11")}), true);
    c.interrupt = Interrupt::ClosePort;
    c.interrupt_at = "Звоним по номеру";
    c.outcome = Outcome::Failed;
    c.log_lines = {"Не удалось восстановить связь!"};
    cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Modem, Reads, ::testing::ValuesIn(ModemCases()),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- one meter, three routes

// The archives of a read as a data file keeps them.
struct StoredRecords {
  QByteArray hourly, daily, events;
};

template <typename Record, std::size_t N>
QByteArray StoreBytes(const std::array<Record, N>& store, std::uint32_t count) {
  QByteArray bytes(static_cast<qsizetype>(count * Record::kSize), '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::uint32_t i = 0; i < count; ++i) store[i].WriteTo(std::span(out + i * Record::kSize, Record::kSize));
  return bytes;
}

StoredRecords RecordsOf(const QX61Normal& m) {
  return {StoreBytes(m.HourRecords, m.HourCount.Value()), StoreBytes(m.DayRecords, m.DayCount.Value()),
          StoreBytes(m.EventLog, m.EventCount.Value())};
}

// The direct meter's scenario read directly, through the modem and from the
// transfer adapter that collected it: each route gives the same records.
TEST_F(ReadoutTest, OneMeterGivesTheSameRecordsByEachRoute) {
  const char* const meter = "qx61-2-normal-4800.scn";
  const std::optional<Truth> truth = LoadTruth(QString::fromLatin1(meter), {});
  ASSERT_TRUE(truth);
  std::vector<std::pair<std::string, StoredRecords>> routes;
  for (const ReadCase& c : {Case("direct", meter, {}), Case("modem", meter, BehindModem("connect"), true)}) {
    done_ = failed_ = 0;
    ASSERT_TRUE(Connect(c));
    Read();
    ASSERT_EQ(done_, 1) << c.label;
    routes.emplace_back(c.label, RecordsOf(*meter_));
    watch_.reset();
    expire_.reset();
    sim_.reset();
  }

  // The adapter at the program's own pace: its version wait is 1 s.
  scope_.reset();
  clock_ = std::make_unique<testsupport::LineHeldClock>(1);
  scope_ = std::make_unique<ScopedTickSource>(clock_.get());
  MeterSimulator::Options options;
  options.overrides = MeterSimulator::InAdapter(0x2D);
  sim_ = std::make_unique<MeterSimulator>(QString::fromLatin1(meter), options);
  ASSERT_TRUE(sim_->Start());
  std::vector<QX61::RECORD_INFO> entries = testsupport::ReadAdapterCatalogue(sim_->Port());
  ASSERT_EQ(entries.size(), 1u);
  tagCOUNTER_DESCR record;
  record.AUTODETECTTYPE = 1;
  view_ = testsupport::FakeMeterFactoryView{};
  MeterFactory factory(view_, database_);
  ASSERT_TRUE(factory.CreateAdapterMeterObject(record, entries[0]));
  meter_ = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  ASSERT_NE(meter_, nullptr);
  done_ = failed_ = 0;
  meter_->OnReadDone = [this](QX61base*) { ++done_; };
  meter_->OnReadFailed = [this](QX61base*) { ++failed_; };
  meter_->SetSerialNumber(static_cast<std::int32_t>(entries[0].SerialNumber));
  meter_->PortName = sim_->Port();
  ASSERT_TRUE(meter_->ReadAdapter());
  ASSERT_TRUE(testsupport::PumpUntil([this] { return done_ + failed_ > 0; }, kReadLimitMs));
  ASSERT_EQ(done_, 1);
  routes.emplace_back("adapter", RecordsOf(*meter_));

  const StoredRecords& direct = routes.front().second;
  EXPECT_EQ(direct.hourly.size(), static_cast<qsizetype>(truth->hourly.size() * HourRecord::kSize));
  EXPECT_EQ(direct.daily.size(), static_cast<qsizetype>(truth->daily.size() * DayRecord::kSize));
  EXPECT_EQ(direct.events.size(), static_cast<qsizetype>(truth->events.size() * EventRecord::kSize));
  for (const auto& [route, records] : routes) {
    SCOPED_TRACE(route);
    EXPECT_EQ(records.hourly.toHex().toStdString(), direct.hourly.toHex().toStdString());
    EXPECT_EQ(records.daily.toHex().toStdString(), direct.daily.toHex().toStdString());
    EXPECT_EQ(records.events.toHex().toStdString(), direct.events.toHex().toStdString());
  }
}

// A recovery whose activation cannot be queued (here: the port is gone)
// ends the read as failed instead of waiting for an answer that cannot
// come.
TEST_F(ReadoutTest, RecoveryWhoseActivationCannotGoOutFails) {
  LinkParams.AnswerTimeout = 6000;  // the drain before the activation lasts as long; nothing answers here
  QX61Normal m;
  m.SetSerialNumber(123456);
  m.OnLogLine = [this](const QString& text) { log_ << text; };
  m.OnReadFailed = [this](QX61base*) { ++failed_; };
  m.LinkMode = kLinkMeterRead;
  m.LinkState = kReadHourly;
  // The deactivation byte and the activation frame both meet the closed port.
  for (int i = 0; i < 2; ++i)
    Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Попытка записи в закрытый порт"));
  EXPECT_FALSE(m.RetryAfterTimeout());
  EXPECT_EQ(failed_, 1);
  EXPECT_EQ(m.LinkMode, kLinkIdle);
  EXPECT_EQ(m.LinkState, kReadIdle);
  EXPECT_FALSE(m.TimeoutTimer->Enabled());
  EXPECT_TRUE(log_.contains(QStringLiteral("Ошибка передачи команды активизации прибора")));
}

}  // namespace
