// The catalogue reader over a pseudo-terminal against the simulated
// transfer adapter of each kind, with the adapter's faults.

#include "link/Pn7701Catalog.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "link/line/MeterCodeTables.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/SerialTestHook.h"
#include "platform/SystemError.h"
#include "tests/support/LateAnswer.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimulatorTruth.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using testsupport::Dialogs;
using testsupport::MeterSimulator;
using testsupport::SimulatorTruth;
using testsupport::PumpFor;
using testsupport::PumpUntil;

namespace {

const QString kProtocolCaption = QStringLiteral("Ошибка протокола");
const QString kSizeErrorBox = QStringLiteral("Нарушение протокола обмена.\nНеверный размер полученного блока");
const QString kAckErrorBox = QStringLiteral("Нарушение протокола обмена.\nНеверное значение байта подтверждения");
const QString kCorruptBox = QStringLiteral("Получены сбойные данные");
const QString kCorruptCaption = QStringLiteral("Сбой чтения");

// Everything the reader tells its owner.
struct Owner {
  QStringList log;
  QStringList status;
  std::vector<std::pair<int, int>> ranges;
  std::vector<QX61::RECORD_INFO> entries;
  int failed = 0;
  int done = 0;
  int started = 0;
  int redLines = 0;

  void Attach(CatalogReader& reader) {
    reader.OnLogLine = [this](const QString& text) { log << text; };
    reader.OnStatusInfo = [this](const QString& text, TextColor, bool) { status << text; };
    reader.OnMessageLine = [this](const QString&, TextColor colour, bool) { redLines += colour == clRed; };
    reader.OnProgressRange = [this](int minimum, int maximum) { ranges.emplace_back(minimum, maximum); };
    reader.OnEntry = [this](std::uint32_t serial, const QX61::RECORD_INFO& record) {
      EXPECT_EQ(serial, record.SerialNumber);
      entries.push_back(record);
    };
    reader.OnFailed = [this] { ++failed; };
    reader.OnCatalogDone = [this] { ++done; };
    reader.OnCatalogStart = [this] { ++started; };
  }
  bool Ended() const { return failed + done > 0; }
  int LogCount(const QString& line) const { return static_cast<int>(log.count(line)); }
};

// A text change of a shipped scenario.
struct Edit {
  const char* from;
  const char* to;
};

TDateTime At(int year, int month, int day) {
  TDateTime date = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  return date;
}

int CountByte(const QByteArray& bytes, char b) { return static_cast<int>(bytes.count(b)); }

class CatalogReaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::serialtest::Reset();
    LinkParams.AnswerTimeout = 6000;
  }
  void TearDown() override {
    reader_.reset();
    ClosePort();
    sim_.reset();
    clock_scope_.reset();
    clock_.reset();
    platform::serialtest::Reset();
  }

  // The program's clock runs at its own pace unless a test installs another:
  // the reader's waits (1 s for a version, 6 s for an answer) are ended by
  // the simulator's answers, which a faster clock would make them race on a
  // busy machine. Only a kind-1 adapter's version wait runs out.
  platform::ManualTickSource& UseManualClock(platform::DWORD start) {
    clock_scope_.reset();  // its end would uninstall the new clock
    auto manual = std::make_unique<platform::ManualTickSource>(start);
    platform::ManualTickSource& ref = *manual;
    clock_ = std::move(manual);
    clock_scope_ = std::make_unique<platform::ScopedTickSource>(clock_.get());
    return ref;
  }

  // A shipped scenario with text edits and fault rules, written to a file.
  QString Scenario(const char* name, std::vector<Edit> edits = {}, QStringList faults = {}) {
    QFile in(QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/scenarios/") + QString::fromLatin1(name));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    for (const Edit& e : edits) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(e.from))) << e.from;
      text.replace(QString::fromUtf8(e.from), QString::fromUtf8(e.to));
    }
    if (!faults.isEmpty()) text += QStringLiteral("\n[faults]\nrules =\n    ") + faults.join(QStringLiteral("\n    ")) + '\n';
    const QString path = dir_.filePath(QStringLiteral("scenario%1.scn").arg(++scenarios_));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    return path;
  }

  // What the simulator says the adapter holds.
  QJsonObject Truth(const QString& scenario) { return SimulatorTruth(scenario); }

  bool StartAdapter(const QString& scenario) {
    sim_ = std::make_unique<MeterSimulator>(scenario);
    if (!sim_->Start()) return false;
    reader_ = std::make_unique<CatalogReader>();
    owner_.Attach(*reader_);
    reader_->PortName = sim_->Port();
    return true;
  }

  // Opens and reads to the end; false when the read did not end in time.
  bool Read() {
    if (!reader_->Open()) return false;
    return PumpUntil([&] { return owner_.Ended(); });
  }

  void ExpectIdle() {
    EXPECT_EQ(reader_->CurrentState(), CatalogReader::State::Idle);
    EXPECT_EQ(reader_->Deadline(), 0u);
    EXPECT_FALSE(IsPortOpen());
  }

  testsupport::SavedLinkSettings saved_settings_;
  QTemporaryDir dir_;
  int scenarios_ = 0;
  std::unique_ptr<platform::TickSource> clock_;
  std::unique_ptr<platform::ScopedTickSource> clock_scope_;
  std::unique_ptr<MeterSimulator> sim_;
  std::unique_ptr<CatalogReader> reader_;
  Owner owner_;
};

// ---------------------------------------------------------------- catalogues of the three kinds

// What decoding the parameter block must give, where the catalogue does not tell.
struct Decoded {
  std::uint32_t serial, model, modified, region, version, channel3;
  int dnIndex1, flowCode1, percent1;
  std::optional<TDateTime> hourFirstDate = std::nullopt;  // from the window
  std::optional<std::uint16_t> paramEnd = std::nullopt;   // repaired
};

void ExpectArea(const QJsonObject& areas, const char* name, std::uint8_t present, TDateTime firstDate,
                std::uint16_t start, std::uint16_t end, std::uint8_t segment, std::uint8_t endSegment,
                std::optional<TDateTime> fromWindow) {
  SCOPED_TRACE(name);
  const QJsonValue area = areas.value(QString::fromLatin1(name));
  if (area.isUndefined()) {
    EXPECT_EQ(present, 0);
    return;
  }
  const QJsonObject a = area.toObject();
  EXPECT_EQ(present, 1);
  EXPECT_EQ(start, a.value(QStringLiteral("start")).toInt());
  EXPECT_EQ(end, a.value(QStringLiteral("end")).toInt());
  EXPECT_EQ(segment, a.value(QStringLiteral("segment")).toInt());
  EXPECT_EQ(endSegment, a.value(QStringLiteral("end_segment")).toInt());
  if (a.value(QStringLiteral("first_date")).isNull()) {
    EXPECT_NEAR(firstDate, fromWindow.value_or(NullDate), 1e-9);
  } else {
    EXPECT_NEAR(firstDate, a.value(QStringLiteral("first_date")).toDouble(), 1e-9);
  }
}

struct KindCase {
  const char* scenario;
  std::uint32_t kind;
  std::vector<Decoded> decoded;
  std::vector<QString> logged;
};

TEST_F(CatalogReaderTest, EachKindsCatalogueGivesTheStoredMeters) {
  const KindCase cases[] = {
      {"adapter-pn7701-1.scn", 1,
       {{200101, 1, 0, 0, 4, 0, 1, 3, 5, At(2021, 7, 15)},
        {31, static_cast<std::uint32_t>(ModelClassFromCode(0x1D)), 0, 0, 0, 0, 4, 2, 3}},
       {QStringLiteral("Внутренняя версия программы прибора 200101:  1 0   04")}},
      {"adapter-pn7701-2.scn", 2,
       {{123456, 2, 1, 0, 5, 0, 2, 5, 4},
        {654321, 4, 1, 0, 3, 1, 3, 4, 0, std::nullopt, std::uint16_t{916 + 328}}},
       {QStringLiteral("Идентификатор типа прибора 123456: 0x2D"),
        QStringLiteral("Внутренняя версия программы прибора 123456:  2 1   05"),
        QStringLiteral("Идентификатор типа прибора 654321: 0x6F"),
        QStringLiteral("Сбойный элемент автомат. данных. Требуется очистка памяти прибора!!. 654321\nStart 10:394 End 10:538")}},
      {"adapter-pn7801-3.scn", 3,
       {{111111, 2, 1, 0, 5, 0, 2, 5, 4},
        {222222, 5, 1, 0, 2, 0, 1, 1, 2},
        {333333, 4, 1, 0, 4, 1, 3, 4, 0},
        {12345678, 100, 0, 0, 0, 0, 0, 0, 0}},
       {QStringLiteral("Идентификатор типа прибора 12345678: 0xE5")}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.scenario);
    owner_ = Owner{};
    const QString scenario = Scenario(c.scenario);
    const QJsonObject truth = Truth(scenario);
    ASSERT_TRUE(StartAdapter(scenario));
    ASSERT_TRUE(Read());
    EXPECT_EQ(owner_.done, 1);
    EXPECT_EQ(owner_.failed, 0);
    EXPECT_EQ(owner_.started, 1);
    EXPECT_EQ(reader_->AdapterKind(), c.kind);
    if (c.kind != 1) {
      // The text without the blanks the adapter pads it with.
      EXPECT_EQ(owner_.LogCount(QStringLiteral("Версия программы адаптера: \"") +
                                truth.value(QStringLiteral("version")).toString().trimmed() + '"'),
                1);
    }
    for (const QString& line : c.logged) EXPECT_EQ(owner_.LogCount(line), 1) << line.toStdString();
    ExpectIdle();

    const QJsonArray entries = truth.value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(owner_.entries.size(), static_cast<std::size_t>(entries.size()));
    for (std::size_t i = 0; i < owner_.entries.size(); ++i) {
      const QX61::RECORD_INFO& r = owner_.entries[i];
      const QJsonObject t = entries[static_cast<int>(i)].toObject();
      const Decoded& d = c.decoded[i];
      SCOPED_TRACE(r.SerialNumber);
      EXPECT_EQ(r.SerialNumber, static_cast<std::uint32_t>(t.value(QStringLiteral("serial")).toInteger()));
      EXPECT_EQ(r.SerialNumber, d.serial);
      EXPECT_EQ(r.StatusByte, t.value(QStringLiteral("status")).toInt());
      EXPECT_EQ(r.TypeId, static_cast<std::uint32_t>(t.value(QStringLiteral("type_id")).toInt()));
      EXPECT_EQ(r.DataSource, c.kind);
      EXPECT_NEAR(r.ReadTime, t.value(QStringLiteral("read_time")).toDouble(), 1e-9);
      const QJsonObject param = t.value(QStringLiteral("param")).toObject();
      EXPECT_EQ(r.ParamStart, param.value(QStringLiteral("start")).toInt());
      EXPECT_EQ(r.ParamEnd, d.paramEnd.value_or(static_cast<std::uint16_t>(param.value(QStringLiteral("end")).toInt())));
      EXPECT_EQ(r.ParamSegment, param.value(QStringLiteral("segment")).toInt());
      EXPECT_EQ(r.ParamEndSegment, param.value(QStringLiteral("end_segment")).toInt());
      const QJsonObject areas = t.value(QStringLiteral("areas")).toObject();
      ExpectArea(areas, "hourly", r.HourPresent, r.HourFirstDate, r.HourStart, r.HourEnd, r.HourSegment,
                 r.HourEndSegment, d.hourFirstDate);
      ExpectArea(areas, "daily", r.DayPresent, r.DayFirstDate, r.DayStart, r.DayEnd, r.DaySegment,
                 r.DayEndSegment, std::nullopt);
      ExpectArea(areas, "events", r.EventPresent, r.EventFirstDate, r.EventStart, r.EventEnd, r.EventSegment,
                 r.EventEndSegment, std::nullopt);

      EXPECT_EQ(r.Model, d.model);
      EXPECT_EQ(r.Modified, d.modified);
      EXPECT_EQ(r.RegionCode, d.region);
      EXPECT_EQ(r.Version, d.version);
      EXPECT_EQ(r.HasChannel3, d.channel3);
      const QByteArray param_bytes = QByteArray::fromHex(t.value(QStringLiteral("param_hex")).toString().toLatin1());
      if (d.model == 100) {
        EXPECT_EQ(r.Config, ConfigBlock{});  // a QX57 block is read, not decoded
      } else {
        EXPECT_EQ(std::memcmp(r.Config.Bytes.data(), param_bytes.constData(), ConfigBlock::kSize), 0);
        EXPECT_EQ(r.Dn1, static_cast<std::uint32_t>(DnByIndex(d.dnIndex1)));
        EXPECT_EQ(r.Qmax1, QmaxByCode(d.flowCode1, d.dnIndex1));
        EXPECT_EQ(r.Qmin1Percent, static_cast<std::uint32_t>(d.percent1));
      }
    }
    sim_.reset();
  }
}

TEST_F(CatalogReaderTest, ThreeHundredByteCatalogueOnTheLine) {
  ASSERT_TRUE(StartAdapter(Scenario("adapter-pn7801-3.scn")));
  ASSERT_TRUE(Read());
  EXPECT_EQ(owner_.done, 1);
  // Version, size, memory read, the catalogue's range, 0x0B after each of
  // its three frames; the lone end byte is answered by the first entry's 0xDA.
  const QByteArray sent = sim_->Received();
  EXPECT_TRUE(sent.startsWith(QByteArray::fromHex("ADCADA00001E2C011E0B0B0BDA"))) << sent.toHex().toStdString();
  ASSERT_FALSE(owner_.ranges.empty());
  EXPECT_EQ(owner_.ranges.front(), std::make_pair(0, 309));
  EXPECT_TRUE(owner_.status.contains(QStringLiteral("Байт 131 из 309")));
  EXPECT_TRUE(owner_.status.contains(QStringLiteral("Байт 309 из 309")));
  EXPECT_EQ(owner_.LogCount(QStringLiteral("Каталог прочитан!")), 1);
  EXPECT_EQ(owner_.entries.size(), 4u);
}

// ---------------------------------------------------------------- faults

struct FaultCase {
  const char* rule;
  bool succeeds;
  const char* caption;  // of the box, when it fails
  const QString* box;   // null: any box with that caption
  int repeats;          // 0xEB the reader sends
};

TEST_F(CatalogReaderTest, AdapterFaults) {
  const QString silent = kAdapterSilentBox;
  const FaultCase cases[] = {
      {"bad-sum on=frame nth=1", true, nullptr, nullptr, 1},
      {"bad-sum on=frame nth=2 count=3", true, nullptr, nullptr, 3},
      {"early-end on=frame nth=1", true, nullptr, nullptr, 1},
      {"line-error on=frame nth=2 mask=0x08", true, nullptr, nullptr, 0},
      {"double on=ack", false, "Ошибка протокола", &kSizeErrorBox, 0},
      {"corrupt on=ack nth=2 at=0 xor=0x10", false, "Ошибка протокола", &kAckErrorBox, 0},
      {"corrupt on=size at=2", false, "Сбой чтения", &kCorruptBox, 0},
      {"corrupt on=size at=0 xor=0x02", false, "Ошибка протокола", &kAckErrorBox, 0},
      // An answer that arrives in two reads is gathered.
      {"split on=size at=2 gap_ms=30", true, nullptr, nullptr, 0},
      {"extra on=size bytes=1", false, "Ошибка протокола", &kSizeErrorBox, 0},
      {"corrupt on=frame nth=1 at=0 xor=0x02", false, "Ошибка протокола", &kAckErrorBox, 0},
      {"extra on=frame nth=1 bytes=2", false, "Ошибка протокола", nullptr, 0},
      {"silence on=size", false, "Сообщение", &silent, 0},
      {"silence on=frame nth=2", false, "Сообщение", &silent, 0},
  };
  // On a clock that only the test moves, with reads that hand over at once
  // what has come (a manual clock never ends an interval time-out): an
  // answer that comes is never late, and a silence runs out when the test
  // moves the clock past the answer time-out.
  LinkParams.ReadComTimeoutAdap = -1;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.rule);
    owner_ = Owner{};
    platform::ManualTickSource& clock = UseManualClock(1000);
    ASSERT_TRUE(StartAdapter(Scenario("adapter-pn7701-2.scn", {}, {QString::fromLatin1(c.rule)})));
    if (!c.succeeds) {
      if (c.box)
        Dialogs().Expect(QString::fromUtf8(c.caption), *c.box);
      else
        Dialogs().ExpectAny();
    }
    ASSERT_TRUE(reader_->Open());  // the version answer ends its wait
    ASSERT_TRUE(PumpUntil(
        [&] { return owner_.Ended() || sim_->Transcript().contains(QStringLiteral("fault: silence")); }));
    if (!owner_.Ended()) {
      clock.Advance(static_cast<platform::DWORD>(LinkParams.AnswerTimeout) + 1);
      ASSERT_TRUE(PumpUntil([&] { return owner_.Ended(); }));
    }
    if (!c.succeeds && !c.box) {
      ASSERT_FALSE(Dialogs().Shown().empty());
      EXPECT_EQ(Dialogs().Shown().back().caption, QString::fromUtf8(c.caption));
    }
    Dialogs().VerifyAndClear();
    EXPECT_EQ(owner_.done, c.succeeds ? 1 : 0);
    EXPECT_EQ(owner_.failed, c.succeeds ? 0 : 1);
    if (c.succeeds) {
      EXPECT_EQ(owner_.entries.size(), 2u);
    }
    const QByteArray sent = sim_->Received();
    // 0xEB also stands in a range request's bytes: count the log lines too.
    EXPECT_EQ(owner_.LogCount(kAdapterSumErrorLog), c.repeats);
    EXPECT_GE(CountByte(sent, '\xEB'), c.repeats);
    EXPECT_EQ(owner_.redLines, c.repeats);
    if (c.box == &silent) {
      EXPECT_EQ(owner_.LogCount(kAdapterSilentLog), 1);
    }
    if (QByteArray(c.rule).startsWith("line-error")) {
      EXPECT_EQ(owner_.LogCount(QStringLiteral("Ошибка синхронизации порта")), 1);
    }
    ExpectIdle();
    sim_.reset();
  }
}

TEST_F(CatalogReaderTest, FrameThatAlwaysComesWrongIsAskedForUntilCancelled) {
  ASSERT_TRUE(StartAdapter(Scenario("adapter-pn7701-2.scn", {}, {QStringLiteral("bad-sum on=frame count=0")})));
  ASSERT_TRUE(reader_->Open());
  // Long past the answer time-out: each repeat brings an answer.
  ASSERT_TRUE(PumpUntil([&] { return owner_.LogCount(kAdapterSumErrorLog) >= 30; }));
  EXPECT_EQ(owner_.failed, 0);
  EXPECT_EQ(owner_.status.last(), QString());  // rejected frames never count
  reader_->Cancel();
  EXPECT_EQ(owner_.LogCount(QStringLiteral("Операция отменена")), 1);
  ExpectIdle();
  PumpFor(50);
  EXPECT_EQ(owner_.failed, 0);
  EXPECT_EQ(owner_.done, 0);
}

TEST_F(CatalogReaderTest, DamagedCataloguesAndEntries) {
  const struct {
    const char* what;
    const char* scenario;
    std::vector<Edit> edits;
    bool succeeds;
    std::size_t entries;
    std::vector<QString> logged;
  } cases[] = {
      {"catalogue cut inside the second entry", "adapter-pn7701-2.scn", {{"meters = a b", "meters = a b\ncatalogue_cut = 60"}},
       false, 1, {QStringLiteral("Каталог адаптера повреждён: элемент в позиции 53 не помещается в каталог из 60 байт")}},
      {"catalogue ending right after an entry", "adapter-pn7701-2.scn",
       {{"meters = a b", "meters = a b\ncatalogue_cut = 53"}}, true, 1, {}},
      {"catalogue cut after an entry's descriptors", "adapter-pn7701-2.scn", {{"meters = a b", "meters = a b\ncatalogue_cut = 52"}},
       false, 0, {QStringLiteral("Каталог адаптера повреждён: элемент в позиции 52 не помещается в каталог из 52 байт")}},
      {"kind 2: end segment below the start, then too long", "adapter-pn7701-2.scn",
       {{"[b:entry]", "[b:entry]\nparam_end = 0F:0500"}}, true, 2,
       {QStringLiteral("Сегмент конца автомат. данных меньше сегмента начала. Требуется очистка памяти прибора!!. "
                       "654321\nStart 10:394 End F:500"),
        QStringLiteral("Сбойный элемент автомат. данных. Требуется очистка памяти прибора!!. 654321\nStart 10:394 End 10:500")}},
      // An entry whose parameter block cannot be read is left out with its
      // descriptors; the catalogue's other meters are listed.
      {"kind 2: end before the start", "adapter-pn7701-2.scn", {{"[b:entry]", "[b:entry]\nparam_end = 10:0100"}}, true, 1,
       {QStringLiteral("Пропущен элемент каталога в позиции 53: недопустимая область параметров прибора 654321\n"
                       "Start 10:394 End 10:100")}},
      {"kind 2: the first entry's block too short", "adapter-pn7701-2.scn",
       {{"[a:entry]", "[a:entry]\nparam_end = 10:0143"}}, true, 1,
       {QStringLiteral("Пропущен элемент каталога в позиции 0: недопустимая область параметров прибора 123456\n"
                       "Start 10:4 End 10:143")}},
      {"kind 1: block past the reader's buffer", "adapter-pn7701-1.scn", {{"[b:entry]", "[b:entry]\nparam_end = 12:0300"}},
       true, 1,
       {QStringLiteral("Пропущен элемент каталога в позиции 38: недопустимая область параметров прибора 31\n"
                       "Start 11:FF00 End 0:300")}},
      {"kind 2: a 0xBB descriptor ends the catalogue", "adapter-pn7701-2.scn",
       {{"[a:entry]", "[a:entry]\nextra_descriptors = bb"}}, true, 0, {}},
      {"an empty adapter", "adapter-pn7701-2.scn", {{"meters = a b", "meters ="}}, true, 0,
       {QStringLiteral("Каталог прочитан!")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner_ = Owner{};
    ASSERT_TRUE(StartAdapter(Scenario(c.scenario, c.edits)));
    if (!c.succeeds) Dialogs().Expect(kCorruptCaption, kCorruptBox);
    ASSERT_TRUE(Read());
    Dialogs().VerifyAndClear();
    EXPECT_EQ(owner_.done, c.succeeds ? 1 : 0);
    EXPECT_EQ(owner_.failed, c.succeeds ? 0 : 1);
    EXPECT_EQ(owner_.entries.size(), c.entries);  // what came before the damage stays handed over
    for (const QString& line : c.logged) EXPECT_EQ(owner_.LogCount(line), 1) << line.toStdString();
    ExpectIdle();
    sim_.reset();
  }
}

TEST_F(CatalogReaderTest, RepairedParameterRangeIsKeptInTheEntry) {
  ASSERT_TRUE(StartAdapter(Scenario("adapter-pn7701-2.scn", {{"[b:entry]", "[b:entry]\nparam_end = 0F:0500"}})));
  ASSERT_TRUE(Read());
  ASSERT_EQ(owner_.entries.size(), 2u);
  const QX61::RECORD_INFO& b = owner_.entries[1];
  EXPECT_EQ(b.ParamSegment, 0x10);
  EXPECT_EQ(b.ParamEndSegment, 0x10);
  EXPECT_EQ(b.ParamStart, 0x394);
  EXPECT_EQ(b.ParamEnd, 0x394 + 328);
  EXPECT_EQ(b.Model, 4u);  // the first 328 bytes were read and decoded
  // The request asked for exactly those bytes.
  EXPECT_TRUE(sim_->Received().contains(QByteArray::fromHex("940310DC0410")));
}

TEST_F(CatalogReaderTest, WindowCrossingASegmentAsksForFivePastTheBoundary) {
  ASSERT_TRUE(StartAdapter(
      Scenario("adapter-pn7701-2.scn", {{"[a:entry]", "[a:entry]\nhourly_at = 03:FFC0\nhourly_date = none"}})));
  // The adapter sends the 129 bytes the request names; one more than the
  // window holds is refused, never stored.
  Dialogs().Expect(kProtocolCaption, kSizeErrorBox);
  ASSERT_TRUE(Read());
  EXPECT_TRUE(sim_->Received().contains(QByteArray::fromHex("DAC0FF03450004")));
  EXPECT_EQ(owner_.failed, 1);
  ExpectIdle();
}

// ---------------------------------------------------------------- a version answer that comes late

// The version wait runs out once the port's reader has taken bytes of the
// answer: the answer came just too late and waits on its way.
bool RunOutOnceAnswerIsRead(platform::Waitable&, platform::DWORD) {
  testsupport::HoldUntilPortReads();
  return false;
}

TEST_F(CatalogReaderTest, VersionAnswerAfterItsWaitIsTakenAndTheCatalogueRead) {
  struct Case {
    const char* what;
    const char* scenario;
    QStringList faults;  // of the simulated adapter
    bool runOutOnceRead;
    std::uint32_t kind;
  } cases[] = {
      {"waiting in the port when the wait runs out", "adapter-pn7701-2.scn", {}, true, 2},
      {"held back until the size request, 31 bytes", "adapter-pn7701-2.scn", {"hold on=version"}, false, 2},
      {"held back until the size request, 29 bytes", "adapter-pn7801-3.scn", {"hold on=version"}, false, 3},
      {"held back, the size answer split after its second byte", "adapter-pn7801-3.scn",
       {"hold on=version", "split on=size at=2 gap_ms=30"}, false, 3},
      {"no version answer at all", "adapter-pn7701-1.scn", {}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner_ = Owner{};
    const QString scenario = Scenario(c.scenario, {}, c.faults);
    const QJsonObject truth = Truth(scenario);
    ASSERT_TRUE(StartAdapter(scenario));
    if (c.runOutOnceRead) reader_->VersionWait = RunOutOnceAnswerIsRead;
    const QString version = QStringLiteral("Версия программы адаптера: \"") +
                            truth.value(QStringLiteral("version")).toString().trimmed() + '"';
    ASSERT_TRUE(reader_->Open());
    // An answer waiting when the wait ran out is taken before the size is
    // asked for; one held back comes with the size answer.
    EXPECT_EQ(owner_.LogCount(version), c.runOutOnceRead ? 1 : 0);
    ASSERT_TRUE(PumpUntil([&] { return owner_.Ended(); }));
    EXPECT_EQ(owner_.done, 1);
    EXPECT_EQ(owner_.failed, 0);
    EXPECT_EQ(reader_->AdapterKind(), c.kind);
    EXPECT_EQ(owner_.LogCount(version), c.kind == 1 ? 0 : 1);
    EXPECT_EQ(owner_.entries.size(), static_cast<std::size_t>(truth.value(QStringLiteral("entries")).toArray().size()));
    for (const QX61::RECORD_INFO& r : owner_.entries) EXPECT_EQ(r.DataSource, c.kind);
    ExpectIdle();
    sim_.reset();
  }
}

// ---------------------------------------------------------------- time-outs and line errors

TEST_F(CatalogReaderTest, AnswerDeadlineAcrossTheClocksWrap) {
  // Reads that return what is there at once: a manual clock never ends an
  // interval time-out.
  LinkParams.ReadComTimeoutAdap = -1;
  // Deadlines past the wrap, and one that falls exactly on 0.
  for (platform::DWORD start : {0xFFFFFF00u, 0u - 6000u}) {
    SCOPED_TRACE(start);
    owner_ = Owner{};
    platform::ManualTickSource& clock = UseManualClock(start);
    ASSERT_TRUE(StartAdapter(Scenario("adapter-pn7701-2.scn", {}, {QStringLiteral("silence on=size")})));
    ASSERT_TRUE(reader_->Open());  // the version answer ends its wait
    EXPECT_NE(reader_->Deadline(), 0u);
    PumpFor(60);
    EXPECT_EQ(owner_.failed, 0);
    // A line error stops nothing: the time-out still ends the read.
    ASSERT_TRUE(sim_->LineError(0x04));
    ASSERT_TRUE(PumpUntil([&] { return owner_.LogCount(QStringLiteral("Ошибка четности порта")) == 1; }));
    clock.Advance(5999);
    PumpFor(60);
    EXPECT_EQ(owner_.failed, 0);
    Dialogs().Expect(QStringLiteral("Сообщение"), kAdapterSilentBox);
    clock.Advance(3);  // a deadline of 0 is kept as 1
    ASSERT_TRUE(PumpUntil([&] { return owner_.failed == 1; }));
    Dialogs().VerifyAndClear();
    EXPECT_EQ(owner_.LogCount(kAdapterSilentLog), 1);
    ExpectIdle();
    reader_.reset();
    sim_.reset();
    clock_scope_.reset();
    clock_.reset();
  }
}

TEST_F(CatalogReaderTest, FailedWriteEndsTheRead) {
  ASSERT_TRUE(StartAdapter(Scenario("adapter-pn7701-2.scn")));
  platform::serialtest::FailNext(platform::serialtest::Step::Write, EIO);
  Dialogs().Expect(QStringLiteral("Ошибка"), kPortWriteErrorText + QStringLiteral("\nКод ошибки:\t") +
                                                 QString::number(EIO) + QStringLiteral("\nОписание:\t") +
                                                 platform::SystemErrorText(EIO));
  EXPECT_FALSE(reader_->Open());
  EXPECT_EQ(owner_.failed, 1);
  ExpectIdle();
}

}  // namespace
