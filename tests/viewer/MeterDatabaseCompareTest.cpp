// A loaded data file against the meter database: what the load writes into
// the meter's record, and the comparison that offers the record's settings,
// each through the viewer with the program's parameters dialog and a real
// database file, read again afterwards to see what reached it.

#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/DBProgress.h"
#include "meterdb/forms/EdParams.h"
#include "meterdb/MeterDatabase.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/viewer/CaseNames.h"
#include "tests/viewer/ViewerFilesFixture.h"
#include "viewer/MeterDatabaseSync.h"

#include <QLabel>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

using testsupport::Dialogs;
using testsupport::FileDialogs;

// Tests the viewer against the meter database. Loading a data file may rewrite the meter's record
// in QXMeters.db. CompareWithMeterDatabase asks one question listing the settings that differ, and
// on Yes copies the record's settings into the current meter. The fixture makes a TParamsFrm over
// an ini file in the test folder and points the global ParamsFrm at it until TearDown. Store
// writes a record and empties the program's list so the next load reads the file, Stored reads the
// file back with a fresh MeterDatabase, and Listed gives the record in the program's list.
const QString kNumber = QStringLiteral("123456");  // the sample meters' number
const QString kQuery = QStringLiteral("Запрос");
// A question's text is kHead, then one line per difference, then kTail.
const QString kHead = QStringLiteral(
    "Параметры теплосчётчика, данные которого загружены не совпадают с параметрами в базе данных:\n");
const QString kTail = QStringLiteral("Использовать параметры из базы данных?\n");
const QString kSubscriberLine = QStringLiteral("-Номер абонента.\n");
const QString kAddressLine = QStringLiteral("-Адрес абонента.\n");
const QString kLoadsLine = QStringLiteral("-Параметры расчета потребленного тепла.\n");
const QString kSystemLine = QStringLiteral("-Тип теплосистемы (Зависимая\\Независимая).\n");
const QString kChannel3Line = QStringLiteral("-Признак отключения 3-го канала.\n");
const QString kChannel2Line = QStringLiteral("-Признак отключения 2-го канала.\n");

// The record that agrees with a sample meter's file in everything the load
// and the comparison look at (tests/meters/SampleMeters.h).
tagCOUNTER_DESCR AgreedRecord(std::int32_t model, std::int32_t modified) {
  // Fields not set here keep a new record's defaults.
  tagCOUNTER_DESCR r;
  r.TYPE = model;
  r.MODIF = modified;
  r.DY = 50;
  r.Gmax = 30.5f;
  r.ABONENT = QStringLiteral("Абонент №7");
  r.BOUNDRATE = 4800;
  r.Qtv = 0.5f;
  r.Gut = 1.5f;
  r.Qotop = 2.5f;
  r.Qvent = 3.5f;
  r.Qgvs = 4.5f;
  r.ZAVIS_SYSTEM = 1;
  r.CHAN3OFF = 0;
  r.CHAN2OFF = 1;
  r.PHONE = QStringLiteral("84951234567");
  return r;
}

// Byte for byte as stored (a NaN equals itself), and the same lines.
bool SameRecord(const tagCOUNTER_DESCR& a, const tagCOUNTER_DESCR& b) {
  // Comparing the encoded bytes makes a NaN Gmax equal to itself, where == on floats would not.
  return EncodeCounterDescr(a) == EncodeCounterDescr(b) && a.INFOLINES == b.INFOLINES;
}

class MeterDatabaseCompare : public viewertest::ViewerFilesTest {
protected:
  void SetUp() override {
    // Path and view_ belong to the base fixture, so its SetUp runs first.
    ViewerFilesTest::SetUp();
    params_ = std::make_unique<TParamsFrm>(counter_, progress_, Path(QStringLiteral("KelvorM.ini")));
    ParamsFrm = params_.get();
  }
  void TearDown() override {
    // The global is cleared before the fixture and its params_ object go away, so it does not
    // point at a destroyed form.
    ParamsFrm = nullptr;
    ViewerFilesTest::TearDown();
  }

  // The record in the file, the program's list emptied so that the next
  // load reads it.
  void Store(const tagCOUNTER_DESCR& record, const QString& number = kNumber) {
    MeterDatabase db;
    db.SaveMeterToDatabase(number, record);
    // Without this the next load would use the list already in memory instead of the file.
    params_->Database.Meters.Clear();
  }
  // The record as the next program start reads it.
  static tagCOUNTER_DESCR Stored() {
    MeterDatabase db;
    db.LoadMeterDatabase();
    const int index = db.Meters.IndexOf(kNumber);
    EXPECT_GE(index, 0);
    // A missing record has already failed the test, and a default record is returned so the caller
    // still gets a value.
    return index >= 0 && db.Meters.Record(index) ? *db.Meters.Record(index) : tagCOUNTER_DESCR{};
  }
  // The record must be listed, since the result of FindMeterRecord is dereferenced unchecked.
  tagCOUNTER_DESCR& Listed() { return *FindMeterRecord(params_->Database.Meters, kNumber); }

  bool Open(const QString& path) {
    // The scripted file dialog returns path, and OpenDataWithDialog then loads it.
    FileDialogs().ExpectAccept(path);
    return view_->OpenDataWithDialog();
  }

  TAddEditCounterFrm counter_;
  TDBProgressFrm progress_;
  std::unique_ptr<TParamsFrm> params_;
};

// ---------------------------------------------------------------- the load's sync

TEST_F(MeterDatabaseCompare, ALoadWritesTheMetersTypeAndParametersIntoItsRecord) {
  const QString path = SampleFile("modif", QStringLiteral("a.QXR"));  // model 3, modified
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::function<void(tagCOUNTER_DESCR&)> change;
    bool written;
  } cases[] = {
      {"agreed", [](auto&) {}, false},
      {"type", [](auto& r) { r.TYPE = 1; }, true},
      {"modified flag", [](auto& r) { r.MODIF = 0; }, true},
      {"DN", [](auto& r) { r.DY = 40; }, true},
      {"Qmax", [](auto& r) { r.Gmax = 16.0f; }, true},
      {"Qmax not a number", [nan](auto& r) { r.Gmax = nan; }, true},
      // The file has no reading speed: the stored one stays.
      {"reading speed", [](auto& r) { r.BOUNDRATE = 9600; }, false},
  };
  // Each case changes one field of the agreed record, stores it and loads the file. When nothing
  // is written, the database file must match its earlier bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tagCOUNTER_DESCR record = AgreedRecord(3, 1);
    c.change(record);
    Store(record);
    const QByteArray before = datafileio::ReadAll(Path(QStringLiteral("QXMeters.db")));

    ASSERT_TRUE(view_->LoadDataFile(path));
    if (!c.written) {
      EXPECT_EQ(datafileio::ReadAll(Path(QStringLiteral("QXMeters.db"))), before);
      continue;
    }
    // The record takes the file's type, modified flag, DN and Qmax, and keeps the rest. A stored
    // Qmax that is NaN is replaced by 30.5.
    tagCOUNTER_DESCR expected = record;
    expected.TYPE = 3;
    expected.MODIF = 1;
    expected.DY = 50;
    expected.Gmax = 30.5f;
    EXPECT_TRUE(SameRecord(Stored(), expected));
    EXPECT_TRUE(SameRecord(Listed(), expected));
  }
}

TEST_F(MeterDatabaseCompare, AnOlderFormatFileWritesNothingAndTheComparisonTouchesTheListOnly) {
  // Kind 1, model 2, number 123456, DN 80, Qmax 45.5, no subscriber, no records.
  QByteArray bytes(44 + 64, '\0');
  bytes.replace(0, 3, "QXR");
  bytes[3] = 1;
  bytes[4] = 2;
  const std::uint32_t serial = 123456;
  // The serial is written low byte first into bytes 8 to 11.
  for (int i = 0; i < 4; ++i) bytes[8 + i] = char((serial >> (8 * i)) & 0xFF);
  bytes[12] = 80;
  const float qmax = 45.5f;
  std::uint32_t qmaxBits;
  std::memcpy(&qmaxBits, &qmax, 4);
  // The float's bits are written the same way into bytes 16 to 19.
  for (int i = 0; i < 4; ++i) bytes[16 + i] = char((qmaxBits >> (8 * i)) & 0xFF);
  const QString path = WriteFile(QStringLiteral("older.QXR"), bytes);

  // What such a meter holds: the defaults of a new object.
  tagCOUNTER_DESCR record;
  record.TYPE = 2;
  record.DY = 40;
  record.Gmax = 16.0f;
  Store(record);
  const QByteArray before = datafileio::ReadAll(Path(QStringLiteral("QXMeters.db")));

  // The database file stays byte for byte as stored, yet the list takes the file's DN 80 and Qmax
  // 45.5, and DataSaved stays 1.
  ASSERT_TRUE(Open(path));  // nothing differs: no question
  EXPECT_EQ(datafileio::ReadAll(Path(QStringLiteral("QXMeters.db"))), before);
  EXPECT_EQ(Listed().DY, 80);
  EXPECT_EQ(Listed().Gmax, 45.5f);
  EXPECT_EQ(view_->DataSaved, 1);
}

// ---------------------------------------------------------------- the comparison

struct Comparison {
  const char* what;
  const char* family;  // sample file
  std::int32_t model, modified;
  std::function<void(tagCOUNTER_DESCR&)> stored;         // the record before the load
  std::function<void(tagCOUNTER_DESCR&)> changedAfter;  // the list after the load, before comparing
  // The answer is used only when lines is not empty.
  QString lines;                                        // the question's lines; empty: no question
  int answer;
  // What the meter holds afterwards.
  QString subscriber, address;
  float qvent;
  std::uint32_t dependent, channel3Off, channel2Off;
  // 1 where the meter stayed unchanged (no question, or No) and 0 after a Yes changed it.
  int dataSaved;
};

// Leaves a record as it is, for cases with nothing to change.
const auto kNone = [](tagCOUNTER_DESCR&) {};

// The sample meter: subscriber "Абонент №7", loads 0.5 1.5 2.5 3.5 4.5,
// dependent system 1, channel 3 on (0), channel 2 off (1); the QX-61/3
// sample ("modifm02") is model 4.
const Comparison kComparisons[] = {
    {"equal", "normal", 2, 0, kNone, kNone, QString(), 0, "Абонент №7", "  ", 3.5f, 1, 0, 1, 1},
    {"subscriber, Yes", "normal", 2, 0, [](auto& r) { r.ABONENT = QStringLiteral("Новый"); }, kNone,
     kSubscriberLine, platform::IDYES, "Новый", "  ", 3.5f, 1, 0, 1, 0},
    {"subscriber, No", "normal", 2, 0, [](auto& r) { r.ABONENT = QStringLiteral("Новый"); }, kNone,
     kSubscriberLine, platform::IDNO, "Абонент №7", "  ", 3.5f, 1, 0, 1, 1},
    {"address changed in the list after the load", "normal", 2, 0, kNone,
     [](auto& r) { r.INFOLINES = QStringList{QStringLiteral("ул. Садовая, 3")}; }, kAddressLine, platform::IDYES,
     "Абонент №7", "ул. Садовая, 3", 3.5f, 1, 0, 1, 0},
    {"first info line emptied after the load", "normal", 2, 0,
     [](auto& r) { r.INFOLINES = QStringList{QStringLiteral("ул. Садовая, 3")}; },
     [](auto& r) { r.INFOLINES = QStringList{QString(), QStringLiteral("вторая")}; }, kAddressLine,
     platform::IDYES, "Абонент №7", "  ", 3.5f, 1, 0, 1, 0},
    {"one contract load", "normal", 2, 0, [](auto& r) { r.Qvent = 7.25f; }, kNone, kLoadsLine, platform::IDYES,
     "Абонент №7", "  ", 7.25f, 1, 0, 1, 0},
    {"a contract load not a number", "normal", 2, 0,
     [](auto& r) { r.Qtv = std::numeric_limits<float>::quiet_NaN(); }, kNone, kLoadsLine, platform::IDNO,
     "Абонент №7", "  ", 3.5f, 1, 0, 1, 1},
    {"heating system", "normal", 2, 0, [](auto& r) { r.ZAVIS_SYSTEM = 0; }, kNone, kSystemLine, platform::IDYES,
     "Абонент №7", "  ", 3.5f, 0, 0, 1, 0},
    {"channel flags of another type are no difference", "normal", 2, 0,
     [](auto& r) {
       // For model 2, channel flags that differ raise no question on their own.
       r.CHAN3OFF = 1;
       r.CHAN2OFF = 0;
     },
     kNone, QString(), 0, "Абонент №7", "  ", 3.5f, 1, 0, 1,
     1},
    {"another type: a Yes still takes both channel flags", "normal", 2, 0,
     [](auto& r) {
       // Here the subscriber raises the question, and the Yes then copies both channel flags, 1
       // and 0, as well.
       r.CHAN3OFF = 1;
       r.CHAN2OFF = 0;
       r.ABONENT = QStringLiteral("Новый");
     },
     kNone, kSubscriberLine, platform::IDYES, "Новый", "  ", 3.5f, 1, 1, 0, 0},
    {"QX-61/3, channel 2 alone", "modifm02", 4, 1, [](auto& r) { r.CHAN2OFF = 0; }, kNone, kChannel2Line,
     platform::IDYES, "Абонент №7", "  ", 3.5f, 1, 0, 0, 0},
    {"QX-61/3, every difference in order", "modifm02", 4, 1,
     [](auto& r) {
       // Every setting differs, and the question lists them in this order: subscriber, address,
       // loads, system, channel 3, channel 2.
       r.ABONENT = QStringLiteral("Новый");
       r.Qgvs = 9.0f;
       r.ZAVIS_SYSTEM = 0;
       r.CHAN3OFF = 1;
       r.CHAN2OFF = 0;
     },
     [](auto& r) { r.INFOLINES = QStringList{QStringLiteral("пр. Мира, 5")}; },
     kSubscriberLine + kAddressLine + kLoadsLine + kSystemLine + kChannel3Line + kChannel2Line, platform::IDYES,
     "Новый", "пр. Мира, 5", 3.5f, 0, 1, 0, 0},
};

// Combines the fixture with the Comparison parameter.
class MeterDatabaseComparison : public MeterDatabaseCompare,
                                public ::testing::WithParamInterface<Comparison> {};

TEST_P(MeterDatabaseComparison, ListsTheDifferencesAndTakesTheRecordOnYes) {
  const Comparison& c = GetParam();
  tagCOUNTER_DESCR record = AgreedRecord(c.model, c.modified);
  c.stored(record);
  Store(record);
  ASSERT_TRUE(view_->LoadDataFile(SampleFile(c.family, QStringLiteral("a.QXR"))));
  // Edits the program's list after the load, so the comparison sees a difference the file never
  // had, such as the address.
  c.changedAfter(Listed());

  // No question is expected when lines is empty.
  if (!c.lines.isEmpty()) Dialogs().Expect(kQuery, kHead + c.lines + kTail, c.answer);
  view_->CompareWithMeterDatabase();
  Dialogs().VerifyAndClear();

  EXPECT_EQ(CurrentMeter->SubscriberNumber, c.subscriber);
  EXPECT_EQ(view_->AbonentText->text(), c.subscriber);
  EXPECT_EQ(CurrentMeter->Address, c.address);
  // Index 3 is the fourth contract load, Qvent, which is 3.5 in the agreed record.
  EXPECT_EQ(CurrentMeter->ContractLoads[3], c.qvent);
  EXPECT_EQ(CurrentMeter->DependentSystem, c.dependent);
  EXPECT_EQ(CurrentMeter->Channel3Off, c.channel3Off);
  EXPECT_EQ(CurrentMeter->Channel2Off, c.channel2Off);
  EXPECT_EQ(view_->DataSaved, c.dataSaved);
  // A Yes changes the meter, never the database.
  EXPECT_TRUE(SameRecord(Stored(), record));
}

INSTANTIATE_TEST_SUITE_P(Records, MeterDatabaseComparison, ::testing::ValuesIn(kComparisons), viewertest::CaseName());

TEST_F(MeterDatabaseCompare, AfterYesClosingTheViewerAsksToSave) {
  tagCOUNTER_DESCR record = AgreedRecord(2, 0);
  record.ABONENT = QStringLiteral("Новый");
  Store(record);
  Dialogs().Expect(kQuery, kHead + kSubscriberLine + kTail, platform::IDYES);
  ASSERT_TRUE(Open(SampleFile("normal", QStringLiteral("a.QXR"))));
  // The Yes changed the meter, so its data counts as unsaved.
  EXPECT_EQ(view_->DataSaved, 0);

  Dialogs().Expect(kQuery, QStringLiteral("Данные прибора не сохранены.\nСохранить их в файле?"), platform::IDNO);
  // The No declines to save, and the close still goes ahead.
  EXPECT_TRUE(view_->close());
}

TEST_F(MeterDatabaseCompare, AMeterMissingFromTheDatabaseIsNotCompared) {
  tagCOUNTER_DESCR other = AgreedRecord(2, 0);
  other.ABONENT = QStringLiteral("Другой");
  Store(other, QStringLiteral("654321"));
  ASSERT_TRUE(Open(SampleFile("normal", QStringLiteral("a.QXR"))));  // no question
  // The load read the file into the list, which then holds only the other meter, so nothing was
  // compared and no question was asked.
  EXPECT_EQ(params_->Database.Meters.Count(), 1) << "the empty list was loaded";
  EXPECT_EQ(view_->DataSaved, 1);
}

}  // namespace
