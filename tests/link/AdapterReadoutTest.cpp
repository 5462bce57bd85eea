// A stored meter's data read from the simulated transfer adapter into the
// object the factory makes for its catalogue entry, compared with the values
// the simulator built the adapter's memory from (--print-truth); the
// adapter's faults during that read; and the erase of the adapter's memory.

#include "meters/Qx61modif.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normal.h"
#include "meters/lines/QX613Close.h"

#include "link/MeterFactory.h"
#include "link/Pn7701Catalog.h"
#include "link/line/AdapterProtocol.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SerialTestHook.h"
#include "tests/support/AdapterCatalogue.h"
#include "tests/support/FakeMeterFactoryView.h"
#include "tests/support/LateAnswer.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimulatorTruth.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <typeinfo>
#include <vector>

using testsupport::Dialogs;
using testsupport::MeterSimulator;
using testsupport::ExpectCurrentValues;
using testsupport::NearTruth;
using testsupport::SimulatorTruth;
using testsupport::TrueRecord;
using testsupport::TrueRecords;
using testsupport::PumpFor;
using testsupport::PumpUntil;

namespace {

// The program's clock runs at its own pace: its waits here are ended by the
// adapter's answers (the version, the answer time-out), and a faster clock
// would make them race the simulator on a busy machine. The waits meant to
// run out are a kind-1 adapter's 1 s for a version, and silences, for which
// the tests move a manual clock themselves.

const QString kSumErrorLog = QStringLiteral("Ошибка контрольной суммы. Повторяем запрос.");


// Everything the meter object tells its owner.
struct Owner {
  QStringList log;
  QStringList status;
  std::vector<int> progress;
  std::vector<std::pair<int, int>> ranges;
  int done = 0;
  int failed = 0;
  int redLines = 0;
  int paramsDetected = 0;

  void Attach(QX61base& meter) {
    meter.OnLogLine = [this](const QString& text) { log << text; };
    meter.OnMessageLine = [this](const QString&, TextColor colour, bool) { redLines += colour == clRed; };
    meter.OnStatusInfo = [this](const QString& text, TextColor, bool) { status << text; };
    meter.OnProgress = [this](int position) { progress.push_back(position); };
    meter.OnProgressRange = [this](int minimum, int maximum) { ranges.emplace_back(minimum, maximum); };
    meter.OnReadDone = [this](QX61base*) { ++done; };
    meter.OnReadFailed = [this](QX61base*) { ++failed; };
    meter.OnMeterParamsDetected = [this](int, int, int, float, float) { ++paramsDetected; };
  }
  bool Ended() const { return done + failed > 0; }
  int LogCount(const QString& line) const { return static_cast<int>(log.count(line)); }
};

// ---------------------------------------------------------------- the truth


// The adapter holds whole archives: every record, in order.
template <typename Get>
void ExpectRecords(const char* archive, const std::vector<TrueRecord>& truth, std::uint32_t count,
                   const std::vector<const char*>& names, Get get) {
  SCOPED_TRACE(archive);
  ASSERT_EQ(count, truth.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto [stamp, values] = get(i);
    EXPECT_TRUE(NearTruth(stamp, truth[i].days)) << "record " << i << ": " << stamp << " != " << truth[i].days;
    for (std::size_t v = 0; v < names.size(); ++v)
      EXPECT_TRUE(NearTruth(values[v], truth[i].Value(names[v])))
          << "record " << i << " " << names[v] << ": " << values[v] << " != " << truth[i].Value(names[v]);
  }
}

using Values = std::pair<double, std::vector<double>>;

Values NormalHour(const HourRecord& h) { return {h.DateTime, {h.Pipe1, h.Pipe2, h.T1, h.T2, h.T3, h.Heat}}; }
Values NormalDay(const DayRecord& d) { return {d.DateTime, {d.Heat, d.Pipe1, d.Pipe2, d.T1, d.T2, d.T3, d.Power}}; }
Values Extension(double stamp, const ModifExtRecord& e) {
  return {stamp, {e.P1, e.P2, e.Pipe1, e.Pipe2, e.Channel1, e.Channel2, e.WorkTime, e.Ep}};
}
Values MLine(const ModifM02ExtRecord& r) {
  return {r.DateTime, {r.Pipe1, r.Pipe2, r.T1, r.T2, r.T3, r.Heat, r.Time32, r.TmaxHours, r.TminHours, r.TdtHours,
                       r.P1, r.P2, r.P3, r.Q1, r.Q2, r.Extra, r.M3, r.Time76}};
}
const std::vector<const char*> kNormalHourNames = {"m1", "m2", "t1", "t2", "t3", "heat"};
const std::vector<const char*> kNormalDayNames = {"e", "m1", "m2", "t1", "t2", "t3", "p"};
const std::vector<const char*> kExtensionNames = {"p1", "p2", "x1", "x2", "q1", "q2", "work", "ep"};
const std::vector<const char*> kMLineNames = {"m1",  "m2", "t1", "t2", "t3", "heat",  "work", "tmax", "tmin",
                                              "tdt", "p1", "p2", "p3", "q1", "q2", "extra", "m3", "worktotal"};
// A daily record keeps the counter at +32 and the day's own time at +76.
const std::vector<const char*> kMLineDayNames = {"m1",  "m2", "t1", "t2", "t3", "heat",  "worktotal", "tmax", "tmin",
                                                 "tdt", "p1", "p2", "p3", "q1", "q2", "extra", "m3", "work"};

// Every archive and the current values of `m` against a stored meter's truth.
void ExpectStoredMeter(const QX61Normal& m, const QJsonObject& meter) {
  const std::vector<TrueRecord> hours = TrueRecords(meter[QStringLiteral("hourly")]);
  const std::vector<TrueRecord> days = TrueRecords(meter[QStringLiteral("daily")]);
  const std::vector<TrueRecord> events = TrueRecords(meter[QStringLiteral("events")]);
  if (const auto* mline = dynamic_cast<const QX61ModifM02*>(&m)) {
    ExpectRecords("hourly", hours, m.HourCount.Value(), kMLineNames, [&](int i) { return MLine(mline->HourMRecords[i]); });
    ExpectRecords("daily", days, m.DayCount.Value(), kMLineDayNames, [&](int i) { return MLine(mline->DayMRecords[i]); });
  } else {
    ExpectRecords("hourly", hours, m.HourCount.Value(), kNormalHourNames, [&](int i) { return NormalHour(m.HourRecords[i]); });
    ExpectRecords("daily", days, m.DayCount.Value(), kNormalDayNames, [&](int i) { return NormalDay(m.DayRecords[i]); });
    if (const auto* modif = dynamic_cast<const QX61Modif*>(&m)) {
      ExpectRecords("hourly extension", hours, m.HourCount.Value(), kExtensionNames,
                    [&](int i) { return Extension(m.HourRecords[i].DateTime, modif->HourExtRecords[i]); });
      ExpectRecords("daily extension", days, m.DayCount.Value(), kExtensionNames,
                    [&](int i) { return Extension(m.DayRecords[i].DateTime, modif->DayExtRecords[i]); });
    }
  }
  ASSERT_EQ(m.EventCount.Value(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const int code = int(events[i].Value("code"));
    const std::uint8_t bcd = std::uint8_t((code / 10) << 4 | code % 10);
    const bool end = events[i].values[QStringLiteral("end")].toBool();
    EXPECT_TRUE(NearTruth(m.EventLog[i].DateTime, events[i].days)) << "event " << i;
    EXPECT_EQ(m.EventLog[i].Code, end ? bcd | 0x80u : bcd) << "event " << i;
  }

  ExpectCurrentValues(m.Current, meter[QStringLiteral("current")].toObject());
}

// Line bytes of a memory read of `size` data bytes: 3 a frame, the end byte not counted.
std::uint32_t LineBytes(std::uint32_t size) { return size + 3 * ((size + 127) / 128); }

QString Fault(const char* rule) { return QStringLiteral("faults.rules=") + QString::fromLatin1(rule); }

// ---------------------------------------------------------------- fixture

class AdapterReadoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::serialtest::Reset();
    LinkParams.AnswerTimeout = 6000;
    ASSERT_TRUE(dir_.isValid());
    platform::SetProgramFolderOverride(dir_.path());
  }

  void TearDown() override {
    if (HasFailure()) {
      if (sim_) std::cerr << "transcript:\n" << sim_->Transcript().right(4000).toStdString();
      std::cerr << "log:\n" << owner_.log.mid(std::max<qsizetype>(0, owner_.log.size() - 40)).join('\n').toStdString()
                << "\n";
    }
    EXPECT_TRUE(CurrentMeter.Clear());
    ClosePort();
    sim_.reset();
    clock_scope_.reset();
    clock_.reset();
    platform::SetProgramFolderOverride(QString());
    platform::serialtest::Reset();
  }

  void UseClock(std::unique_ptr<platform::TickSource> clock) {
    clock_scope_.reset();
    clock_ = std::move(clock);
    clock_scope_ = std::make_unique<platform::ScopedTickSource>(clock_.get());
  }

  QJsonObject Truth(const char* scenario, const QStringList& overrides) {
    return SimulatorTruth(QString::fromLatin1(scenario), overrides);
  }

  bool StartAdapter(const char* scenario, const QStringList& overrides) {
    MeterSimulator::Options options;
    options.overrides = overrides;
    sim_ = std::make_unique<MeterSimulator>(QString::fromLatin1(scenario), options);
    return sim_->Start();
  }

  std::vector<QX61::RECORD_INFO> Catalogue() { return testsupport::ReadAdapterCatalogue(sim_->Port()); }

  // The catalogue entry of `serial`, read from a simulator without faults.
  QX61::RECORD_INFO Entry(const char* scenario, const QStringList& overrides, std::uint32_t serial) {
    QX61::RECORD_INFO found;
    if (!StartAdapter(scenario, overrides)) return found;
    for (const QX61::RECORD_INFO& e : Catalogue())
      if (e.SerialNumber == serial) found = e;
    EXPECT_EQ(found.SerialNumber, serial) << "not in the catalogue";
    sim_.reset();
    return found;
  }

  // The object the adapter page has the factory make for `entry`, set up
  // as the page sets it.
  QX61Normal* Make(QX61::RECORD_INFO entry) {
    tagCOUNTER_DESCR record;  // agrees with the entry: nothing to update
    record.TYPE = static_cast<std::int32_t>(entry.Model);
    record.MODIF = static_cast<std::int32_t>(entry.Modified);
    record.DY = static_cast<std::int32_t>(entry.Dn1);
    record.Gmax = entry.Qmax1;
    MeterFactory factory(view_, database_);
    if (!factory.CreateAdapterMeterObject(record, entry)) {
      ADD_FAILURE() << "no object for the entry";
      return nullptr;
    }
    auto* meter = dynamic_cast<QX61Normal*>(CurrentMeter.get());
    if (!meter) return nullptr;
    owner_.Attach(*meter);
    meter->SetSerialNumber(static_cast<std::int32_t>(entry.SerialNumber));
    meter->ModemLink = false;
    meter->PortName = sim_ ? sim_->Port() : QStringLiteral("/nonexistent/port");
    return meter;
  }

  // Reads to the end; the simulator must run.
  void Read(QX61Normal& meter) {
    sim_->Clear();
    ASSERT_TRUE(meter.ReadAdapter());
    ASSERT_TRUE(PumpUntil([&] { return owner_.Ended(); }));
    PumpFor(50);  // nothing more may come of it
  }

  void ExpectIdle(const QX61Normal& m) {
    EXPECT_FALSE(IsPortOpen());
    EXPECT_EQ(m.LinkMode, kLinkIdle);
    EXPECT_EQ(m.LinkState, kReadIdle);
    EXPECT_EQ(m.ReplyDeadline, 0u);
    EXPECT_FALSE(m.TimeoutTimer->Enabled());
    EXPECT_FALSE(m.WaitTimer->Enabled());
    EXPECT_EQ(m.ImageBuffer, nullptr);
  }

  testsupport::SavedLinkSettings saved_settings_;
  QTemporaryDir dir_;
  std::unique_ptr<platform::TickSource> clock_;
  std::unique_ptr<platform::ScopedTickSource> clock_scope_;
  std::unique_ptr<MeterSimulator> sim_;
  testsupport::FakeMeterFactoryView view_;
  MeterDatabase database_;
  Owner owner_;
};

// ---------------------------------------------------------------- one meter of each kind

struct StoredMeterCase {
  const char* label;
  const char* scenario;
  QStringList overrides;
  std::uint32_t serial;
  const std::type_info& cls;  // what the factory makes of the entry
  bool hourChecked = true;
};

TEST_F(AdapterReadoutTest, StoredMetersAreReadWithTheirRecordsConfigurationAndCurrentValues) {
  // No hourly patch garbles kind 1's records.
  const QString noPatch = QStringLiteral("a:entry.hourly_patch=");
  const StoredMeterCase cases[] = {
      {"kind 1: hourly and events, the hourly descriptor without a date", "adapter-pn7701-1.scn", {noPatch}, 200101,
       typeid(QX61Normal)},
      {"kind 1: hourly statistics not chosen", "adapter-pn7701-1.scn", {noPatch}, 200101, typeid(QX61Normal), false},
      {"kind 1: only the parameters, their block across a segment boundary", "adapter-pn7701-1.scn", {}, 31,
       typeid(QX61Normal)},
      {"kind 2: modified firmware with every statistics area", "adapter-pn7701-2.scn",
       {}, 123456, typeid(QX61Modif07)},
      {"kind 3: QX-61/3 of the 'M' records with a third channel", "adapter-pn7801-3.scn",
       {}, 333333,
       typeid(QX613Close)},
  };
  for (const StoredMeterCase& c : cases) {
    SCOPED_TRACE(c.label);
    owner_ = Owner{};
    view_.hourChecked = c.hourChecked;
    const QJsonObject truth = Truth(c.scenario, c.overrides);
    QJsonObject stored;
    for (const QJsonValue& e : truth[QStringLiteral("entries")].toArray())
      if (e[QStringLiteral("serial")].toInteger() == c.serial) stored = e.toObject();
    ASSERT_FALSE(stored.isEmpty());
    const QX61::RECORD_INFO entry = Entry(c.scenario, c.overrides, c.serial);
    ASSERT_TRUE(StartAdapter(c.scenario, c.overrides));
    QX61Normal* m = Make(entry);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(typeid(*m), c.cls);
    Read(*m);

    EXPECT_EQ(owner_.done, 1);
    EXPECT_EQ(owner_.failed, 0);
    ExpectIdle(*m);
    EXPECT_EQ(m->DataSource, entry.DataSource);
    EXPECT_EQ(m->CatalogRecord.SerialNumber, c.serial);

    // The configuration block and the raw current values as the adapter keeps them.
    const QByteArray param = QByteArray::fromHex(stored[QStringLiteral("param_hex")].toString().toLatin1());
    ASSERT_GE(param.size(), 320);
    EXPECT_EQ(std::memcmp(m->Config.Bytes.data(), param.constData(), ConfigBlock::kSize), 0);
    EXPECT_EQ(std::memcmp(m->RawCurrent.Bytes.data(), param.constData() + 256, RawCurrentBlock::kSize), 0);
    // The pipe parameters decoded from the image agree with the catalogue
    // reader's decoding of the same block: nothing to report.
    EXPECT_EQ(m->Dn1, entry.Dn1);
    EXPECT_EQ(m->Qmax1, entry.Qmax1);
    EXPECT_EQ(m->Qmin1Percent, static_cast<std::int32_t>(entry.Qmin1Percent));
    EXPECT_EQ(owner_.paramsDetected, 0);

    QJsonObject meter = stored[QStringLiteral("meter")].toObject();
    if (!c.hourChecked) meter[QStringLiteral("hourly")] = QJsonArray();
    ExpectStoredMeter(*m, meter);

    // One memory read per segment, each answered in full: the progress
    // ends at the bytes that came over the line.
    const QJsonObject areas = stored[QStringLiteral("areas")].toObject();
    std::uint32_t lineBytes = LineBytes(static_cast<std::uint32_t>(param.size()));
    int reads = 1;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      if (it.key() == QStringLiteral("hourly") && !c.hourChecked) continue;
      lineBytes += LineBytes(static_cast<std::uint32_t>(it.value()[QStringLiteral("hex")].toString().size() / 2));
      ++reads;
    }
    EXPECT_EQ(m->ProgressPos, lineBytes);
    EXPECT_EQ(static_cast<int>(sim_->Received().count('\xDA')), reads);
    EXPECT_EQ(owner_.LogCount(QStringLiteral("Автоматические данные считаны!")), 1);
    EXPECT_EQ(owner_.LogCount(QStringLiteral("Часовая статистика считана!")),
              c.hourChecked && areas.contains(QStringLiteral("hourly")) ? 1 : 0);
    EXPECT_EQ(owner_.LogCount(QStringLiteral("Cтатистика ошибок считана!")), areas.contains(QStringLiteral("events")));
    EXPECT_EQ(owner_.status.last(), QString());  // the block counter emptied at the end
    sim_.reset();
    EXPECT_TRUE(CurrentMeter.Clear());
  }
}

TEST_F(AdapterReadoutTest, KindOneRequestsAreInTheOneSegmentForm) {
  const QStringList overrides = {QStringLiteral("a:entry.hourly_patch=")};
  const QJsonObject truth = Truth("adapter-pn7701-1.scn", overrides);
  const QJsonObject b = truth[QStringLiteral("entries")].toArray()[1].toObject();
  const QJsonObject place = b[QStringLiteral("param")].toObject();
  ASSERT_EQ(place[QStringLiteral("segment")].toInt(), 0x11);
  const QX61::RECORD_INFO entry = Entry("adapter-pn7701-1.scn", overrides, 31);
  ASSERT_TRUE(StartAdapter("adapter-pn7701-1.scn", overrides));
  QX61Normal* m = Make(entry);
  ASSERT_NE(m, nullptr);
  Read(*m);
  EXPECT_EQ(owner_.done, 1);
  // The block ends before it starts: it runs on into segment 0x12.
  const std::uint16_t end = static_cast<std::uint16_t>(place[QStringLiteral("end")].toInt());
  QByteArray expected = QByteArray::fromHex("DA00FF11");
  expected += char(end & 0xFF);
  expected += char(end >> 8);
  expected += char(0x12);
  EXPECT_TRUE(sim_->Received().startsWith(expected)) << sim_->Received().toHex().toStdString();
}

// ---------------------------------------------------------------- faults on the line

struct FaultCase {
  const char* rule;
  bool succeeds;
  int repeats;          // frames asked for again
  const char* caption;  // of the box of a failed read; null: none
  const QString* box;
  const char* logged;  // a line the log must hold
};

TEST_F(AdapterReadoutTest, AdapterFaultsDuringTheRead) {
  const QString sizeBox = QStringLiteral("Нарушение протокола обмена.\nНеверный размер полученного блока");
  const QString ackBox = QStringLiteral("Нарушение протокола обмена.\nНеверное значение байта подтверждения");
  const QString silentBox = kAdapterSilentBox;
  const FaultCase cases[] = {
      {"bad-sum on=frame nth=2", true, 1, nullptr, nullptr, nullptr},
      {"bad-sum on=frame nth=4 count=3", true, 3, nullptr, nullptr, nullptr},
      {"early-end on=frame nth=1", true, 1, nullptr, nullptr, nullptr},
      {"double on=ack nth=2", false, 0, "Ошибка протокола", &sizeBox,
       "Нарушение протокола обмена. Неверный размер полученного блока"},
      {"corrupt on=ack at=0 xor=0x02", false, 0, "Ошибка протокола", &ackBox, "Неверное значение байта подтверждения"},
      {"corrupt on=frame nth=3 at=0 xor=0x02", false, 0, "Ошибка протокола", &ackBox,
       "Неверное значение байта подтверждения"},
      // More than a frame may hold is never stored.
      {"extra on=frame nth=1 bytes=2", false, 0, "Ошибка протокола", &sizeBox,
       "Нарушение протокола обмена. Неверный размер полученного блока"},
      {"silence on=frame nth=2", false, 0, "Сообщение", &silentBox, "Адаптер не отвечает"},
      {"silence on=ack nth=3", false, 0, "Сообщение", &silentBox, "Адаптер не отвечает"},
      // The read ends with the error's text, no box.
      {"line-error on=frame nth=2 mask=0x08", false, 0, nullptr, nullptr, "Ошибка синхронизации порта"},
  };
  const QX61::RECORD_INFO entry = Entry("adapter-pn7701-2.scn", {}, 123456);
  const QJsonObject truth = Truth("adapter-pn7701-2.scn", {});
  const QJsonObject stored = truth[QStringLiteral("entries")].toArray()[0].toObject();
  std::uint32_t cleanLineBytes = LineBytes(static_cast<std::uint32_t>(stored[QStringLiteral("param_hex")].toString().size() / 2));
  for (const QJsonValue& area : stored[QStringLiteral("areas")].toObject())
    cleanLineBytes += LineBytes(static_cast<std::uint32_t>(area[QStringLiteral("hex")].toString().size() / 2));

  // On a clock that only the test moves, with reads that hand over at once
  // what has come (a manual clock never ends an interval time-out): an
  // answer that comes is never late, and a silence runs out when the test
  // moves the clock past the answer time-out.
  LinkParams.ReadComTimeoutAdap = -1;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.rule);
    owner_ = Owner{};
    auto manual = std::make_unique<platform::ManualTickSource>();
    platform::ManualTickSource& clock = *manual;
    UseClock(std::move(manual));
    ASSERT_TRUE(StartAdapter("adapter-pn7701-2.scn", {Fault(c.rule)}));
    QX61Normal* m = Make(entry);
    ASSERT_NE(m, nullptr);
    if (c.box) Dialogs().Expect(QString::fromUtf8(c.caption), *c.box);
    sim_->Clear();
    ASSERT_TRUE(m->ReadAdapter());
    ASSERT_TRUE(
        PumpUntil([&] { return owner_.Ended() || sim_->Transcript().contains(QStringLiteral("fault: silence")); }));
    if (!owner_.Ended()) {
      clock.Advance(static_cast<platform::DWORD>(LinkParams.AnswerTimeout) + 1);
      ASSERT_TRUE(PumpUntil([&] { return owner_.Ended(); }));
    }
    PumpFor(50);  // nothing more may come of it
    Dialogs().VerifyAndClear();
    EXPECT_EQ(owner_.done, c.succeeds ? 1 : 0);
    EXPECT_EQ(owner_.failed, c.succeeds ? 0 : 1);
    ExpectIdle(*m);
    EXPECT_EQ(owner_.LogCount(kSumErrorLog), c.repeats);
    EXPECT_EQ(owner_.redLines, c.repeats);
    if (c.logged) {
      EXPECT_EQ(owner_.LogCount(QString::fromUtf8(c.logged)), 1);
    }
    if (c.succeeds) {
      // Rejected frames are not counted.
      EXPECT_EQ(m->ProgressPos, cleanLineBytes);
      ExpectStoredMeter(*m, stored[QStringLiteral("meter")].toObject());
    }
    sim_.reset();
    EXPECT_TRUE(CurrentMeter.Clear());
  }
}

TEST_F(AdapterReadoutTest, FrameThatAlwaysComesWrongIsAskedForUntilCancelled) {
  const QX61::RECORD_INFO entry = Entry("adapter-pn7701-2.scn", {}, 123456);
  ASSERT_TRUE(StartAdapter("adapter-pn7701-2.scn", {Fault("bad-sum on=frame nth=2 count=0")}));
  QX61Normal* m = Make(entry);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->ReadAdapter());
  // Far past the answer time-out: each repeat brings an answer.
  ASSERT_TRUE(PumpUntil([&] { return owner_.LogCount(kSumErrorLog) >= 30; }));
  EXPECT_EQ(owner_.failed, 0);
  EXPECT_EQ(m->ProgressPos, 131u);  // the first frame only
  m->CancelRead();
  EXPECT_EQ(owner_.LogCount(QStringLiteral("Операция считывания отменена")), 1);
  ExpectIdle(*m);
  // The adapter got no meter's deactivation byte.
  EXPECT_FALSE(sim_->Received().endsWith('\xFF'));
  PumpFor(100);
  EXPECT_EQ(owner_.done + owner_.failed, 0);
}

TEST_F(AdapterReadoutTest, AnswerDeadlineAcrossTheClocksWrap) {
  const QX61::RECORD_INFO entry = Entry("adapter-pn7701-2.scn", {}, 123456);
  // Reads that return what is there at once: a manual clock never ends an
  // interval time-out.
  LinkParams.ReadComTimeoutAdap = -1;
  for (platform::DWORD start : {0xFFFFFF00u, 0u - 6000u}) {
    SCOPED_TRACE(start);
    owner_ = Owner{};
    auto manual = std::make_unique<platform::ManualTickSource>(start);
    platform::ManualTickSource& clock = *manual;
    UseClock(std::move(manual));
    ASSERT_TRUE(StartAdapter("adapter-pn7701-2.scn", {Fault("silence on=ack")}));
    QX61Normal* m = Make(entry);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->ReadAdapter());
    EXPECT_NE(m->ReplyDeadline, 0u);
    clock.Advance(5999);
    PumpFor(60);
    EXPECT_EQ(owner_.failed, 0);
    Dialogs().Expect(QStringLiteral("Сообщение"), kAdapterSilentBox);
    clock.Advance(3);  // a deadline falling on 0 is kept as 1
    ASSERT_TRUE(PumpUntil([&] { return owner_.failed == 1; }));
    Dialogs().VerifyAndClear();
    EXPECT_EQ(owner_.LogCount(kAdapterSilentLog), 1);
    ExpectIdle(*m);
    sim_.reset();
    EXPECT_TRUE(CurrentMeter.Clear());
  }
}

// ---------------------------------------------------------------- entries that cannot be read

TEST_F(AdapterReadoutTest, EntriesWhoseAreasCannotBeRightAreRefusedBeforeTheLine) {
  // A kind-2 entry whose areas all hold: parameters 320 bytes, the hourly
  // statistics across a segment boundary.
  QX61::RECORD_INFO good;
  good.SerialNumber = 123456;
  good.Model = 2;
  good.DataSource = kAdapterKindPn7701;
  good.ParamSegment = good.ParamEndSegment = 0x10;
  good.ParamStart = 0x0004;
  good.ParamEnd = 0x0144;
  good.HourPresent = 1;
  good.HourSegment = 0x10;
  good.HourStart = 0xFF00;
  good.HourEndSegment = 0x11;
  good.HourEnd = 0x0104;

  const struct {
    const char* what;
    void (*change)(QX61::RECORD_INFO&);
    const char* logged;
  } cases[] = {
      {"parameter block shorter than configuration and current values",
       [](QX61::RECORD_INFO& e) { e.ParamEnd = 0x0143; },
       "Недопустимая область параметров прибора в каталоге адаптера: 123456\nStart 10:4 End 10:143"},
      {"parameter block longer than any the adapter keeps", [](QX61::RECORD_INFO& e) { e.ParamEnd = 0x0400; },
       "Недопустимая область параметров прибора в каталоге адаптера: 123456\nStart 10:4 End 10:400"},
      {"hourly end before its start", [](QX61::RECORD_INFO& e) { e.HourEndSegment = 0x0F; },
       "Недопустимая область часовой статистики в каталоге адаптера: 123456\nStart 10:FF00 End F:104"},
      {"daily statistics larger than any archive",
       [](QX61::RECORD_INFO& e) {
         e.DayPresent = 1;
         e.DaySegment = 0x12;
         e.DayEndSegment = 0x15;
         e.DayStart = e.DayEnd = 0x0100;
       },
       "Недопустимая область суточной статистики в каталоге адаптера: 123456\nStart 12:100 End 15:100"},
      {"kind 1: events running past the last segment",
       [](QX61::RECORD_INFO& e) {
         e.DataSource = kAdapterKindNoVersion;
         e.HourPresent = 0;
         e.EventPresent = 1;
         e.EventSegment = 0xFF;
         e.EventStart = 0xFF00;
         e.EventEnd = 0x0100;
       },
       "Недопустимая область статистики ошибок в каталоге адаптера: 123456\nStart FF:FF00 End 0:100"},
      {"an entry of no adapter kind", [](QX61::RECORD_INFO& e) { e.DataSource = 0; },
       "Недопустимая область параметров прибора в каталоге адаптера: 123456\nStart 10:4 End 10:144"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner_ = Owner{};
    QX61Normal m;
    owner_.Attach(m);
    QX61::RECORD_INFO entry = good;
    c.change(entry);
    m.SetParamsFromCatalog(entry);
    m.PortName = QStringLiteral("/nonexistent/port");  // never opened
    Dialogs().Expect(QStringLiteral("Сбой чтения"), QStringLiteral("Получены сбойные данные"));
    EXPECT_FALSE(m.ReadAdapter());
    Dialogs().VerifyAndClear();
    EXPECT_EQ(owner_.LogCount(QString::fromUtf8(c.logged)), 1) << owner_.log.join('|').toStdString();
    EXPECT_EQ(owner_.done + owner_.failed, 0);
    ExpectIdle(m);
  }
}

// ---------------------------------------------------------------- pipe parameters of the block

TEST_F(AdapterReadoutTest, PipeParametersOfTheBlock) {
  // DN index 2 (25 mm), flow code 5 (5 m³/h), 4 % on both pipes.
  ConfigBlock config;
  for (std::size_t channel : {ConfigBlock::kChannel1Offset, ConfigBlock::kChannel2Offset}) {
    config.Bytes[channel] = 2;
    config.Bytes[channel + 1] = 5;
    config.Bytes[channel + 2] = 4;
  }
  const auto held = [](QX61Normal& m, std::uint32_t model) {
    m.Model = model;
    m.Dn1 = 25;
    m.Qmax1 = 5.0f;
    m.Qmin1Percent = 4;
    m.Dn2 = 40;  // the second pipe's DN is not compared
    m.Qmax2 = 5.0f;
    m.Qmin2Percent = 4;
  };
  {
    SCOPED_TRACE("the same pipes");
    QX61Normal m;
    owner_ = Owner{};
    owner_.Attach(m);
    held(m, 2);
    m.DeviceParamsText(config);
    EXPECT_EQ(owner_.paramsDetected, 0);
    EXPECT_EQ(m.Dn2, 25u);
    EXPECT_EQ(owner_.log, QStringList({"Параметры первого трубопровода: Ду= 25 мм, Qmax= 5.00 м3/ч, Qmin=0.200",
                                       "Параметры второго трубопровода: Ду= 25 мм, Qmax= 5.00 м3/ч, Qmin=0.200"}));
  }
  {
    SCOPED_TRACE("another percentage on the second pipe");
    QX61Normal m;
    owner_ = Owner{};
    std::vector<std::tuple<int, int, int, float, float>> raised;
    owner_.Attach(m);
    m.OnMeterParamsDetected = [&](int dn1, int p1, int p2, float q2, float q1) { raised.emplace_back(dn1, p1, p2, q2, q1); };
    held(m, 2);
    m.Qmin2Percent = 3;
    m.DeviceParamsText(config);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_tuple(25, 4, 4, 5.0f, 5.0f));
    EXPECT_EQ(m.Qmin2Percent, 4);
  }
  {
    SCOPED_TRACE("a one-pipe meter with other pipe codes");
    QX61Normal m;
    owner_ = Owner{};
    owner_.Attach(m);
    held(m, 1);
    config.Bytes[ConfigBlock::kChannel1Offset] = 3;  // 40 mm
    m.DeviceParamsText(config);
    EXPECT_EQ(owner_.paramsDetected, 1);
    EXPECT_EQ(m.Dn1, 40u);
    EXPECT_EQ(m.Dn2, 0u);
    EXPECT_EQ(m.Qmax2, 0.0f);
    EXPECT_EQ(owner_.log.size(), 1);
  }
  // dTmin is read signed, as the viewer shows it.
  const struct {
    std::uint8_t high, low;
    const char* logged;
  } dTmins[] = {
      {0x01, 0x2C, "dTmin= 3.0°C"},  // 3.00 °C
      {0xFF, 0x38, "dTmin=-2.0°C"},  // -2.00 °C
  };
  for (const auto& dTmin : dTmins) {
    SCOPED_TRACE(std::string("QX-61/3 in a closed system with a third pipe, ") + dTmin.logged);
    QX61Normal m;
    owner_ = Owner{};
    owner_.Attach(m);
    held(m, 4);
    m.HasChannel3 = 1;
    m.ColdWaterTemp = 8;
    m.StatusByte = 0x12;  // closed, water, G3 by T3
    config.Bytes[ConfigBlock::kDn3Offset] = 32;
    config.Bytes[ConfigBlock::kDTminOffset] = dTmin.high;
    config.Bytes[ConfigBlock::kDTminOffset + 1] = dTmin.low;
    m.DeviceParamsText(config);
    EXPECT_EQ(m.Dn3, 32u);
    const QStringList tail = owner_.log.mid(2);
    EXPECT_EQ(tail, QStringList({"Параметры третьего трубопровода: Ду= 32 мм, Q1max= 0.00 м3/ч",
                                 "Тип прибора QX-61/3", "Закрытая теплосистема", "Режим \"Вода\"",
                                 QStringLiteral("T3 программированное: Tпрог=  8°C; Минимальная разность температур: ") +
                                     QString::fromUtf8(dTmin.logged),
                                 "Расчёт массы G3 по температуре (Т3) (G3(T3) изм)",
                                 "Нет расчёта массы G3 по температуре (Т2) (G3(T2) не изм)",
                                 "Расчёт массы G2 по температуре (Т2)"}));
  }
}

// ---------------------------------------------------------------- the erase

struct EraseCase {
  const char* label;
  const char* scenario;
  QStringList overrides;
  bool starts;
  const char* sent;     // hex of all the erase sends
  const char* version;  // the version text logged; null: none
  std::vector<QString> logged;
  const char* box = nullptr;  // the box of a refused erase (caption "Сообщение")
  // The version wait runs out once the port's reader has taken bytes of the
  // answer: the answer came just too late and waits on its way.
  bool versionAfterWait = false;
};

TEST_F(AdapterReadoutTest, EraseOfEachKind) {
  // The adapters pad their texts with blanks (to 31 and 29 bytes); the log
  // leaves the padding out.
  const char* pn7701 = "PN7701 v2.07 28.10.2008";
  const char* pn7801 = "PN7801 1.12";
  const EraseCase cases[] = {
      {"kind 1: no version answer, no answer to the erase", "adapter-pn7701-1.scn", {}, true, "ADEF", nullptr, {}},
      {"kind 2", "adapter-pn7701-2.scn", {}, true, "ADEF", pn7701, {}},
      {"kind 3: the permission, then the erase started", "adapter-pn7801-3.scn", {}, true, "AD74EF", pn7801,
       {QStringLiteral("Адаптер разрешил стирание памяти."), QStringLiteral("Адаптер запустил процесс стирания памяти.")}},
      {"kind 3: an answer of no known meaning goes on", "adapter-pn7801-3.scn", {QStringLiteral("adapter.erase=0x42")},
       true, "AD74EF", pn7801, {QStringLiteral("Неизвестный ответ адаптера переноса : 0x42")}},
      {"kind 3: no word that the erase started", "adapter-pn7801-3.scn", {QStringLiteral("adapter.erase_answer=no")},
       true, "AD74EF", pn7801, {QStringLiteral("Адаптер разрешил стирание памяти.")}},
      {"a version answer of 30 bytes never completes: kind 1", "adapter-pn7801-3.scn",
       {QStringLiteral("adapter.version_length=30")}, true, "ADEF", nullptr, {}},
      {"kind 3: erase refused", "adapter-pn7801-3.scn", {QStringLiteral("adapter.erase=refused")}, false, "AD74", pn7801,
       {QStringLiteral("Стирание памяти недоступно (например, низкое напряжение батареи.")},
       "Стирание памяти недоступно (например, низкое напряжение батареи."},
      {"kind 3: no answer to the permission", "adapter-pn7801-3.scn", {QStringLiteral("adapter.erase=silent")}, false,
       "AD74", pn7801, {QStringLiteral("Адаптер не отвечает на запрос стирания памяти")},
       "Истек период ожидания ответа на запрос стирания памяти.\nАдаптер не отвечает."},
      {"kind 3: a version answer after its wait still asks the permission", "adapter-pn7801-3.scn", {}, true,
       "AD74EF", pn7801, {QStringLiteral("Адаптер разрешил стирание памяти.")}, nullptr, true},
  };
  for (const EraseCase& c : cases) {
    SCOPED_TRACE(c.label);
    owner_ = Owner{};
    ASSERT_TRUE(StartAdapter(c.scenario, c.overrides));
    // The window's own object for the erase.
    QX61Normal m;
    owner_.Attach(m);
    m.PortName = sim_->Port();
    if (c.versionAfterWait) {
      m.WaitForAdapterVersion = [](bool& answered) {
        testsupport::HoldUntilPortReads();
        answered = false;
        return true;
      };
    }
    if (c.box) Dialogs().Expect(QStringLiteral("Сообщение"), QString::fromUtf8(c.box));
    EXPECT_EQ(m.ClearAdapterMemory(), c.starts);
    Dialogs().VerifyAndClear();
    for (const QString& line : c.logged) EXPECT_EQ(owner_.LogCount(line), 1) << line.toStdString();
    const QString versionPrefix = QStringLiteral("Версия программы адаптера: ");
    if (c.version) {
      EXPECT_EQ(owner_.LogCount(versionPrefix + '"' + QString::fromLatin1(c.version) + '"'), 1);
    } else {
      EXPECT_EQ(owner_.log.filter(versionPrefix).size(), 0);
    }
    if (!c.starts) {
      EXPECT_EQ(sim_->WaitReceived(int(std::strlen(c.sent) / 2)).toHex().toUpper(), QByteArray(c.sent));
      ExpectIdle(m);  // the port is not kept
      EXPECT_EQ(owner_.done + owner_.failed, 0);
      sim_.reset();
      continue;
    }
    EXPECT_TRUE(IsPortOpen());
    EXPECT_EQ(m.LinkMode, kLinkAdapterErase);
    EXPECT_TRUE(m.WaitTimer->Enabled());
    // Everything sent has reached the adapter before the seconds pass.
    EXPECT_EQ(sim_->WaitReceived(int(std::strlen(c.sent) / 2)).toHex().toUpper(), QByteArray(c.sent));
    EXPECT_EQ(m.WaitTimer->Interval(), 1000u);
    ASSERT_FALSE(owner_.ranges.empty());
    EXPECT_EQ(owner_.ranges.back(), std::make_pair(0, 3));
    // The seconds as the window timer counts them (a real tick may come
    // between, when the machine is slow).
    for (int tick = 0; tick < 5 && owner_.done == 0; ++tick) m.WaitTimer->OnTimer()(m.WaitTimer.get());
    EXPECT_EQ(owner_.done, 1);
    EXPECT_EQ(owner_.progress, std::vector<int>({1, 2, 3}));
    ExpectIdle(m);
    m.WaitTimer->OnTimer()(m.WaitTimer.get());  // a late tick reports nothing
    EXPECT_EQ(owner_.done, 1);
    EXPECT_EQ(owner_.failed, 0);

    // The adapter's memory is empty now.
    EXPECT_TRUE(Catalogue().empty());
    sim_.reset();
  }
}

TEST_F(AdapterReadoutTest, LineErrorWhileTheEraseAsksForTheVersionRefusesTheErase) {
  // At the clock's own pace: the version wait ends by the line error, not by its 1 s.
  UseClock(std::make_unique<platform::ScaledTickSource>(1));
  ASSERT_TRUE(StartAdapter("adapter-pn7701-1.scn", {}));
  QX61Normal m;
  owner_.Attach(m);
  m.OnLogLine = [&](const QString& text) {
    owner_.log << text;
    if (text == QStringLiteral("Запрашиваем тип адаптера переноса данных...")) {
      EXPECT_TRUE(sim_->LineError(0x04));
    }
  };
  m.PortName = sim_->Port();
  EXPECT_FALSE(m.ClearAdapterMemory());
  EXPECT_EQ(owner_.LogCount(QStringLiteral("Ошибка четности порта")), 1);
  // The false result is the whole report.
  EXPECT_EQ(owner_.done + owner_.failed, 0);
  ExpectIdle(m);
  PumpFor(50);
  EXPECT_FALSE(sim_->Received().contains('\xEF'));  // no erase command
}

TEST_F(AdapterReadoutTest, EraseCancelledWhileWaitedOutReportsNoEnd) {
  ASSERT_TRUE(StartAdapter("adapter-pn7701-2.scn", {}));
  QX61Normal m;
  owner_.Attach(m);
  m.PortName = sim_->Port();
  ASSERT_TRUE(m.ClearAdapterMemory());
  m.CancelRead();
  ExpectIdle(m);
  m.EraseTick();
  m.EraseTick();
  m.EraseTick();
  EXPECT_EQ(owner_.done + owner_.failed, 0);
}

}  // namespace
