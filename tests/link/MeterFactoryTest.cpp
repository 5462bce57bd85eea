// The meter factory: which class a detection or an adapter catalogue entry
// gets, how the object and the database record are filled, and what a
// refused or failed creation leaves behind.

#include "link/MeterFactory.h"

#include "common/Uses.h"
#include "link/MeterDetector.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/Qx61normal.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Close411_a4.h"
#include "meters/lines/QX613Open.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "platform/AppPaths.h"
#include "tests/meterdb/ExampleMeter.h"
#include "tests/meters/BareMeter.h"
#include "tests/support/FakeMeterFactoryView.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

namespace {

// Tests of MeterFactory that run against a real database file: the fixture points the program
// folder at a temporary directory, stores one record that agrees with a prepared detector, and
// then calls CreateMeterObject or CreateAdapterMeterObject. Each test checks the global
// CurrentMeter's dynamic type and fields, the fake view's labels, log and beeps, the in-memory
// record, and the record a fresh MeterDatabase reloads from the file. Any dialog a call raises
// must be announced with Dialogs().Expect before the call. Parameter tables cover the class
// choice, the parameter rewrite and the refusals, and TearDown clears CurrentMeter so that no
// meter carries over into the next test.
const QString kNumber = QStringLiteral("012345");
// Expected as the log's only entry when a creation rewrites the record's TYPE from the detected or
// entry model.
const QString kTypeLine = QStringLiteral("Автоматическое обновление типа прибора в базе данных");
// Expected in the log when Dn, Qmax or, on the detector route, the speed differs from the record.
const QString kParamsLine = QStringLiteral("Автоматическое обновление параметров прибора в базе данных");
// The stopped-meter text goes both into the CounterStopWarningLab label and into the log.
const QString kStopText = QStringLiteral("Прибор находится в режиме <СТОП>!!!");

// The reading window, its number box holding the meter's number.
struct FakeView : testsupport::FakeMeterFactoryView {
  // Each test starts with the number box showing the stored meter's number. Tests that loop reset
  // the whole view with FakeView{}, which also empties its log, labels and beep count.
  FakeView() { number = kNumber; }
};

// The version text c1..c9 into configuration bytes 241-249.
void SetVersionText(ConfigBlock& config, const char* text) {
  // Copies no more than kVersionTextLength characters and stops at the string's end, so the bytes
  // after a shorter text keep their old values. An empty text changes nothing, and the adapter
  // rows with "" rely on this. A nine-character text such as " 4 1 0104" fills bytes 241 through
  // 249.
  const std::size_t n = std::min<std::size_t>(std::strlen(text), ConfigBlock::kVersionTextLength);
  for (std::size_t i = 0; i < n; ++i) config.Bytes[241 + i] = static_cast<std::uint8_t>(text[i]);
}

// A meter the database and the detector agree on, so that nothing is
// rewritten unless a test changes one side.
tagCOUNTER_DESCR AgreedRecord() {
  // Each value matches a detector field set in SetUp: TYPE 4 matches Model 4, MODIF 1 matches
  // Modified 1, DY 50 matches Dn1, Gmax 25 matches Qmax1, and BOUNDRATE 4800 matches BaudRate. An
  // unchanged SetUp therefore leads to no rewrite and no log line.
  tagCOUNTER_DESCR r;
  r.TYPE = 4;
  r.MODIF = 1;
  r.DY = 50;
  r.Gmax = 25.0f;
  r.BOUNDRATE = 4800;
  r.ABONENT = QStringLiteral("77/1405");
  // With 1 the detected model may overwrite TYPE. TypeKeptWhenTheRecordDoesNotFollowTheMeter shows
  // that with 0 it may not.
  r.AUTODETECTTYPE = 1;
  return r;
}

// A fixture shared by every TEST_F and by all three parameterised suites. The factory works on
// view_, db_ and the one stored record.
class MeterFactoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Must come before SaveMeterDatabase so that the file is written into the temporary directory,
    // and before any reload done by StoredRecord.
    platform::SetProgramFolderOverride(dir_.path());
    // The record goes in at index 0. Record() depends on that, because it is the database's only
    // entry.
    db_.Meters.Add(kNumber, std::make_unique<tagCOUNTER_DESCR>(AgreedRecord()));
    db_.SaveMeterDatabase();
    ASSERT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("QXMeters.db"))));

    // Every value agrees with AgreedRecord. The extra fields (Dn2, Dn3, Qmax2, Qmax3, Qmin
    // percentages, cold water temperature) are set only so that
    // DetectedTypeUpdatesTheRecordAndTheDatabase can see them copied into the meter.
    detector_.Model = 4;
    detector_.Modified = 1;
    detector_.Version = 4;
    detector_.StatusByte = 0x10;
    detector_.BaudRate = 4800;
    detector_.Dn1 = 50;
    detector_.Dn2 = 40;
    detector_.Dn3 = 32;
    detector_.Qmax1 = 25.0f;
    detector_.Qmax2 = 16.0f;
    detector_.Qmax3 = 6.3f;
    detector_.Qmin1Percent = 2;
    detector_.Qmin2Percent = 3;
    detector_.ColdWaterTemp = 12;
    // Each byte holds the low eight bits of its own index, so the comparison of the meter's Config
    // with the detector's catches any byte that was left out or shifted.
    for (std::size_t i = 0; i < ConfigBlock::kSize; ++i) detector_.Config.Bytes[i] = static_cast<std::uint8_t>(i);
    // The version text then overwrites bytes 241 through 249.
    SetVersionText(detector_.Config, " 4 1 0104");
  }

  void TearDown() override {
    // CurrentMeter is a global that outlives the fixture. Clear must succeed here or the next test
    // would start with this test's meter.
    EXPECT_TRUE(CurrentMeter.Clear());
    // An empty string ends the override set in SetUp.
    platform::SetProgramFolderOverride(QString());
  }

  // Returns a reference into db_, so the factory's changes to the record are visible here without
  // a reload.
  tagCOUNTER_DESCR& Record() { return *db_.Meters.Record(0); }

  // The meter's record as the next program start reads it from the file.
  tagCOUNTER_DESCR StoredRecord() const {
    // A separate database loads the file afresh, which shows what was actually saved and not just
    // what is in memory.
    MeterDatabase reloaded;
    reloaded.LoadMeterDatabase();
    const int index = reloaded.Meters.IndexOf(kNumber);
    EXPECT_GE(index, 0);
    // When the number is missing, a default record is returned so that the comparisons fail rather
    // than dereference a bad index.
    return index >= 0 ? *reloaded.Meters.Record(index) : tagCOUNTER_DESCR{};
  }

  // The detector route. The factory reads the number from the view's number box and writes into
  // the stored record.
  bool Create() { return factory_.CreateMeterObject(detector_, Record()); }
  // The adapter route. The entry's DataSource chooses how the entry is read, and the factory may
  // write back into entry_.
  bool CreateFromEntry() { return factory_.CreateAdapterMeterObject(Record(), entry_); }

  QTemporaryDir dir_;
  MeterDatabase db_;
  FakeView view_;
  // Declared after view_ and db_, so both are already constructed when the factory is given
  // references to them.
  MeterFactory factory_{view_, db_};
  CMeterDetector detector_;
  QX61::RECORD_INFO entry_;
};

// ---------------------------------------------------------------- class choice

enum class Route {
  Detector,
  Adapter1,  // an adapter without version answer
  Adapter2,
  Adapter3,
};

// One row of the class-choice table. The inputs go either to the detector or to the entry,
// depending on route. recordModif and recordMoscow go into the stored record. expected is compared
// with the exact dynamic type of the meter that was created.
struct ChoiceCase {
  const char* name;
  Route route;
  std::uint32_t modified;
  std::uint32_t model;
  char region;  // 'M' or 0
  std::uint32_t channel3;
  std::int32_t version;
  std::uint8_t status;
  const char* versionText;  // c1..c9, configuration bytes 241-249
  std::int32_t recordModif;
  std::uint8_t recordMoscow;
  const std::type_info* expected;
  bool volumeCaptions;
};

// Makes gtest print a row by its name rather than as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class MeterClassChoice : public MeterFactoryTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MeterClassChoice, FirstFittingRowDecides) {
  const ChoiceCase& c = GetParam();
  tagCOUNTER_DESCR& record = Record();
  // With 0 the record's TYPE is not rewritten, so no row also exercises the type-update path.
  record.AUTODETECTTYPE = 0;
  record.MODIF = c.recordModif;
  record.MOSKOWVER = c.recordMoscow;
  bool created = false;
  if (c.route == Route::Detector) {
    detector_.Modified = c.modified;
    detector_.Model = c.model;
    detector_.RegionCode = static_cast<std::uint8_t>(c.region);
    detector_.HasChannel3 = c.channel3;
    detector_.Version = c.version;
    detector_.StatusByte = c.status;
    SetVersionText(detector_.Config, c.versionText);
    created = Create();
  } else {
    // Maps Adapter1 to 1, Adapter2 to 2 and Adapter3 to 3.
    entry_.DataSource = c.route == Route::Adapter1 ? 1 : c.route == Route::Adapter2 ? 2 : 3;
    // 12345 is the number "012345" as ParseMeterNumber reads it, so the entry finds the stored
    // record.
    entry_.SerialNumber = 12345;
    entry_.Modified = c.modified;
    entry_.Model = c.model;
    entry_.RegionCode = static_cast<std::uint8_t>(c.region);
    entry_.HasChannel3 = c.channel3;
    entry_.Version = static_cast<std::uint32_t>(c.version);
    entry_.StatusByte = c.status;
    // Dn1 and Qmax1 agree with the record's DY and Gmax, so no row causes a parameter rewrite.
    entry_.Dn1 = 50;
    entry_.Qmax1 = 25.0f;
    SetVersionText(entry_.Config, c.versionText);
    created = CreateFromEntry();
  }
  ASSERT_TRUE(created);
  ASSERT_NE(CurrentMeter.get(), nullptr);
  const QX61base& meter = *CurrentMeter;
  // typeid on a reference to a polymorphic base yields the most-derived type, so a subclass of the
  // expected class fails this check. The message prints the name of the type that was actually
  // made.
  EXPECT_TRUE(typeid(meter) == *c.expected) << "made " << typeid(meter).name();
  EXPECT_EQ(meter.VolumeCaptions, c.volumeCaptions);
}

// Status 0x10: counting, closed; 0x14 open; 0x54 open with scheme code 0x44.
INSTANTIATE_TEST_SUITE_P(
    Rows, MeterClassChoice,
    ::testing::Values(
        // Normal firmware: the liquid meters before the region line.
        ChoiceCase{"Normal_RW5801InMLine", Route::Detector, 0, 5, 'M', 0, 1, 0x10, " 5 3 0101", 0, 0,
                   &typeid(RW58Normal), false},
        ChoiceCase{"Normal_MLine", Route::Detector, 0, 2, 'M', 0, 1, 0x10, "M2 0 0101", 0, 0,
                   &typeid(QX61NormalM02), false},
        ChoiceCase{"Normal_QX613", Route::Detector, 0, 4, 0, 1, 4, 0x14, " 4 0 0104", 0, 0, &typeid(QX61Normal),
                   false},
        // Model 4 by the open-system bit, before the liquid and region tests;
        // the variant flag follows.
        ChoiceCase{"Model4_OpenVolumes", Route::Detector, 1, 4, 0, 1, 4, 0x54, " 45 10104", 1, 0,
                   &typeid(QX613Open), true},
        ChoiceCase{"Model4_OpenMasses", Route::Detector, 1, 4, 0, 1, 4, 0x54, " 4  10104", 1, 0,
                   &typeid(QX613Open), false},
        ChoiceCase{"Model4_Closed", Route::Detector, 1, 4, 0, 1, 4, 0x10, " 4 1 0104", 1, 0,
                   &typeid(QX613Close), false},
        ChoiceCase{"Model4_ClosedInMLineWithChannel3", Route::Detector, 1, 4, 'M', 1, 4, 0x10, "M4 1 0104", 1, 0,
                   &typeid(QX613Close), false},
        ChoiceCase{"Modified_RW5802InMLine", Route::Detector, 1, 6, 'M', 1, 7, 0x10, "M6 3 0107", 1, 0,
                   &typeid(RW58Modif), false},
        // The 411 rule: 'M' line with a third channel, by model and the
        // modification digits c8 c9.
        ChoiceCase{"M411_Model3AnyDigits", Route::Detector, 1, 3, 'M', 1, 12, 0x10, "M3 1 0412", 1, 0,
                   &typeid(QX61ModifM401_00), false},
        ChoiceCase{"M411_03", Route::Detector, 1, 2, 'M', 1, 3, 0x10, "M2 1 0403", 1, 0,
                   &typeid(QX61ModifM401_00), false},
        ChoiceCase{"M411_04", Route::Detector, 1, 2, 'M', 1, 4, 0x10, "M2 1 0404", 1, 0,
                   &typeid(QX613Close411_04), false},
        ChoiceCase{"M411_12", Route::Detector, 1, 2, 'M', 1, 12, 0x10, "M2 1 0412", 1, 0,
                   &typeid(QX613Close411_04), false},
        ChoiceCase{"M411_a4", Route::Detector, 1, 2, 'M', 1, 4, 0x10, "M2 1 04a4", 1, 0,
                   &typeid(QX613Close411_a4), false},
        ChoiceCase{"M411_Blank4", Route::Detector, 1, 2, 'M', 1, 4, 0x10, "M2 1 04 4", 1, 0,
                   &typeid(QX613Close411_a4), false},
        // 'M' line without third channel: MTE firmware or not.
        ChoiceCase{"MLine_MTE", Route::Detector, 1, 2, 'M', 0, 7, 0x10, "MTE 10107", 1, 0,
                   &typeid(QX61Modif07), false},
        ChoiceCase{"MLine_XTEIsNoMTE", Route::Detector, 1, 2, 'M', 0, 7, 0x10, "XTE 10107", 1, 0,
                   &typeid(QX61ModifM02), false},
        ChoiceCase{"MLine_Plain", Route::Detector, 1, 2, 'M', 0, 2, 0x10, "M2 1 0102", 1, 0,
                   &typeid(QX61ModifM02), false},
        // Outside the 'M' line by the version number.
        ChoiceCase{"Version3", Route::Detector, 1, 2, 0, 0, 3, 0x10, " 2 1 0103", 1, 0, &typeid(QX61Modif), false},
        ChoiceCase{"Version6", Route::Detector, 1, 2, 0, 0, 6, 0x10, " 2 1 0106", 1, 0, &typeid(QX61Modif06),
                   false},
        ChoiceCase{"Version7", Route::Detector, 1, 2, 0, 0, 7, 0x10, " 2 1 0107", 1, 0, &typeid(QX61Modif07),
                   false},
        ChoiceCase{"Version5", Route::Detector, 1, 2, 0, 0, 5, 0x10, " 2 1 0105", 1, 0, &typeid(QX61Modif07),
                   false},
        ChoiceCase{"Version4", Route::Detector, 1, 2, 0, 0, 4, 0x10, " 2 1 0104", 1, 0, &typeid(QX61Modif07),
                   false},
        // Adapters with version answer: the same table on the entry; the MTE
        // test skips byte 241.
        ChoiceCase{"Adapter2_MLineXTE", Route::Adapter2, 1, 2, 'M', 0, 7, 0x10, "XTE 10107", 1, 1,
                   &typeid(QX61Modif07), false},
        ChoiceCase{"Adapter3_MLinePlain", Route::Adapter3, 1, 2, 'M', 0, 2, 0x10, "M2 1 0102", 1, 1,
                   &typeid(QX61ModifM02), false},
        ChoiceCase{"Adapter3_Model4OpenVolumes", Route::Adapter3, 1, 4, 0, 1, 4, 0x54, " 45 10104", 1, 0,
                   &typeid(QX613Open), true},
        ChoiceCase{"Adapter2_M411_04", Route::Adapter2, 1, 2, 'M', 1, 4, 0x10, "M2 1 0404", 1, 1,
                   &typeid(QX613Close411_04), false},
        ChoiceCase{"Adapter2_RW5802", Route::Adapter2, 1, 6, 0, 0, 7, 0x10, " 6 3 0107", 1, 0, &typeid(RW58Modif),
                   false},
        ChoiceCase{"Adapter3_RW5801Normal", Route::Adapter3, 0, 5, 0, 0, 1, 0x10, " 5 0 0101", 0, 0,
                   &typeid(RW58Normal), false},
        // Adapter without version answer: region, database, modified flag.
        ChoiceCase{"Adapter1_MLine", Route::Adapter1, 0, 2, 'M', 0, 1, 0x10, "", 0, 1, &typeid(QX61NormalM02),
                   false},
        ChoiceCase{"Adapter1_MoscowInDatabase", Route::Adapter1, 1, 2, 0, 0, 7, 0x10, "", 1, 1,
                   &typeid(QX61NormalM02), false},
        ChoiceCase{"Adapter1_Modified", Route::Adapter1, 1, 4, 0, 1, 4, 0x14, "", 1, 0, &typeid(Pn7701Modif),
                   false},
        ChoiceCase{"Adapter1_ModifiedInDatabase", Route::Adapter1, 0, 2, 0, 0, 1, 0x10, "", 1, 0,
                   &typeid(Pn7701Modif), false},
        ChoiceCase{"Adapter1_Normal", Route::Adapter1, 0, 2, 0, 0, 1, 0x10, "", 0, 0, &typeid(QX61Normal),
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- filling after a detection

TEST_F(MeterFactoryTest, DetectedTypeUpdatesTheRecordAndTheDatabase) {
  // TYPE 2 is saved to the file so that the later reload shows the factory wrote back 4, the
  // detected model. The preset "QX-61/2" label shows the label is overwritten.
  tagCOUNTER_DESCR& record = Record();
  record.TYPE = 2;  // the meter says QX-61/3
  db_.SaveMeterToDatabase(kNumber, record);
  view_.labels["TypeText"] = QStringLiteral("QX-61/2");

  ASSERT_TRUE(Create());

  EXPECT_EQ(view_.log, QStringList{kTypeLine});
  EXPECT_EQ(view_.labels.value("TypeText"), QStringLiteral("QX-61/3"));
  // Set because the detector reports Modified 1.
  EXPECT_EQ(view_.labels.value("CounterModifLab"), QStringLiteral("Модифицированный прибор"));
  // Cleared because status 0x10 is not a stopped meter.
  EXPECT_EQ(view_.labels.value("CounterStopWarningLab"), QString());
  EXPECT_EQ(record.TYPE, 4);
  tagCOUNTER_DESCR expected = AgreedRecord();
  EXPECT_EQ(StoredRecord(), expected);

  // The object is filled from the detector, the record and the number box.
  const QX61base& meter = *CurrentMeter;
  EXPECT_TRUE(typeid(meter) == typeid(QX613Close));
  EXPECT_EQ(meter.Model, 4u);
  EXPECT_EQ(meter.DataSource, 0u);
  EXPECT_EQ(meter.BaudRate, 4800u);
  EXPECT_EQ(meter.Dn1, 50u);
  EXPECT_EQ(meter.Dn2, 40u);
  EXPECT_EQ(meter.Dn3, 32u);
  EXPECT_EQ(meter.Qmax1, 25.0f);
  EXPECT_EQ(meter.Qmax2, 16.0f);
  EXPECT_EQ(meter.Qmax3, 6.3f);
  EXPECT_EQ(meter.Qmin1Percent, 2);
  EXPECT_EQ(meter.Qmin2Percent, 3);
  EXPECT_EQ(meter.Version, 4);
  EXPECT_EQ(meter.RegionCode, 0u);
  // SetUp never sets HasChannel3 on the detector, so this is the detector's default value.
  EXPECT_EQ(meter.HasChannel3, 0u);  // the detector's, not the line's default
  // Parsed from the number box "012345". SerialText keeps the box's text, leading zero included.
  EXPECT_EQ(meter.SerialNumber, 12345);
  EXPECT_EQ(meter.SerialText, kNumber);
  EXPECT_EQ(meter.SubscriberNumber, QStringLiteral("77/1405"));
  EXPECT_EQ(meter.StatusByte, 0x10);
  EXPECT_EQ(meter.ColdWaterTemp, 12u);
  EXPECT_EQ(meter.Config, detector_.Config);
  // SetDn and SetQmax keep the roll-over limits in step.
  EXPECT_EQ(meter.HeatLimit, 99999.99f);
}

// The record keeps TYPE 2 because AUTODETECTTYPE is 0. The class still follows the detector's
// model 4, while the object's Model comes from the record.
TEST_F(MeterFactoryTest, TypeKeptWhenTheRecordDoesNotFollowTheMeter) {
  tagCOUNTER_DESCR& record = Record();
  record.TYPE = 2;
  record.AUTODETECTTYPE = 0;
  db_.SaveMeterToDatabase(kNumber, record);

  ASSERT_TRUE(Create());

  EXPECT_TRUE(view_.log.isEmpty());
  EXPECT_FALSE(view_.labels.contains("TypeText"));
  EXPECT_EQ(record.TYPE, 2);
  EXPECT_EQ(StoredRecord().TYPE, 2);
  // The class follows the detected model, the object's model the record.
  EXPECT_TRUE(typeid(*CurrentMeter) == typeid(QX613Close));
  EXPECT_EQ(CurrentMeter->Model, 2u);
}

// One field, or none, in each row differs from AgreedRecord, and every row expects the agreed
// values back afterwards. paramsLine says whether the parameter line is logged.
struct ParamsCase {
  const char* name;
  std::int32_t dy;
  float gmax;
  std::int32_t baud;
  std::int32_t modif;
  bool paramsLine;
};

void PrintTo(const ParamsCase& c, std::ostream* os) { *os << c.name; }

class DetectedParameters : public MeterFactoryTest, public ::testing::WithParamInterface<ParamsCase> {};

// The agreed detector values always win: after Create both the in-memory record and the file equal
// AgreedRecord, however the case changed them.
TEST_P(DetectedParameters, RewriteSpeedDnAndQmaxTogether) {
  const ParamsCase& c = GetParam();
  tagCOUNTER_DESCR& record = Record();
  record.DY = c.dy;
  record.Gmax = c.gmax;
  record.BOUNDRATE = c.baud;
  record.MODIF = c.modif;
  // What the file holds before the reading.
  db_.SaveMeterToDatabase(kNumber, record);

  ASSERT_TRUE(Create());

  // Speed, Dn or Qmax differing gives one log line. A MODIF difference alone is corrected
  // silently.
  EXPECT_EQ(view_.log, c.paramsLine ? QStringList{kParamsLine} : QStringList{});
  if (c.paramsLine) {
    EXPECT_EQ(view_.labels.value("DYText"), QStringLiteral("50"));
    // Gmax is shown with three decimals, so 25 appears as "25.000".
    EXPECT_EQ(view_.labels.value("GmaxText"), QStringLiteral("25.000"));
    EXPECT_EQ(view_.labels.value("BoundRateLab"), QStringLiteral("4800"));
  } else {
    EXPECT_FALSE(view_.labels.contains("DYText"));
  }
  EXPECT_EQ(record, AgreedRecord());
  EXPECT_EQ(StoredRecord(), AgreedRecord());
}

// In QmaxNaN the stored Gmax never equals 25.0, because NaN compares unequal to everything, so it
// is rewritten and the line is logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectedParameters,
    ::testing::Values(ParamsCase{"Agreed", 50, 25.0f, 4800, 1, false},
                      ParamsCase{"SpeedOnly", 50, 25.0f, 2400, 1, true},
                      ParamsCase{"DnOnly", 40, 25.0f, 4800, 1, true},
                      ParamsCase{"QmaxOnly", 50, 16.0f, 4800, 1, true},
                      ParamsCase{"QmaxNaN", 50, std::numeric_limits<float>::quiet_NaN(), 4800, 1, true},
                      // The modified flag is written without a log line.
                      ParamsCase{"ModifiedFlagOnly", 50, 25.0f, 4800, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Status 0x00 gives the stop text in the label and the log and one beep. Status 0x10 empties the
// label, logs nothing and does not beep. In both cases the meter is still made.
TEST_F(MeterFactoryTest, StoppedMeterIsWarnedAboutAndStillMade) {
  for (const std::uint8_t status : {std::uint8_t{0x00}, std::uint8_t{0x10}}) {
    SCOPED_TRACE(status);
    // Resets labels, log and beeps between iterations. The label preset to "old" then shows that
    // the running case clears it.
    view_ = FakeView{};
    view_.labels["CounterStopWarningLab"] = QStringLiteral("old");
    detector_.StatusByte = status;
    ASSERT_TRUE(Create());
    ASSERT_NE(CurrentMeter.get(), nullptr);
    const bool stopped = status == 0x00;
    EXPECT_EQ(view_.labels.value("CounterStopWarningLab"), stopped ? kStopText : QString());
    EXPECT_EQ(view_.log, stopped ? QStringList{kStopText} : QStringList{});
    EXPECT_EQ(view_.beeps, stopped ? 1 : 0);
  }
}

// ---------------------------------------------------------------- refusals

TEST_F(MeterFactoryTest, BusyMeterIsKeptAndBothRoutesSaySo) {
  // gone must stay 0 while the meter is kept. AdapterEntryWithoutObject shows it becomes 1 once a
  // replaced meter has gone.
  int gone = 0;
  std::unique_ptr<QX61base> old = std::make_unique<BareMeter>(&gone);
  // The raw pointer is kept so that the test can check afterwards that the very same object is
  // still current.
  QX61base* oldRaw = old.get();
  ASSERT_TRUE(CurrentMeter.Replace(old));
  const QString busy = QStringLiteral(
      "Данные текущего прибора ещё обрабатываются.\nПовторите считывание после окончания обработки.");
  {
    // While pass is in scope the current meter counts as busy, and both routes refuse with the
    // busy dialog. The scope ends before the checks below.
    MeterBusyHold pass(oldRaw);
    testsupport::Dialogs().Expect(ReadingCaption, busy);
    EXPECT_FALSE(Create());
    // The adapter route needs a data source. 1 is the one without a version answer.
    entry_.DataSource = 1;
    testsupport::Dialogs().Expect(ReadingCaption, busy);
    EXPECT_FALSE(CreateFromEntry());
  }
  EXPECT_EQ(CurrentMeter.get(), oldRaw);
  EXPECT_EQ(gone, 0);
  // Each refusal logs the busy text once, sets no label and leaves the record untouched.
  EXPECT_EQ(view_.log, (QStringList{busy, busy}));
  EXPECT_TRUE(view_.labels.isEmpty());
  EXPECT_EQ(Record(), AgreedRecord());
}

// Each text is refused: empty, containing a letter, signed, with a leading space, or one past the
// largest 32-bit signed value.
TEST_F(MeterFactoryTest, MeterNumberThatIsNoNumberIsAnInputError) {
  for (const char* text : {"", "12a45", "-12345", " 12345", "2147483648"}) {
    SCOPED_TRACE(text);
    // A fresh previous meter for each text, so the null check below proves it was dropped in that
    // iteration.
    std::unique_ptr<QX61base> previous = std::make_unique<BareMeter>();
    ASSERT_TRUE(CurrentMeter.Replace(previous));
    view_ = FakeView{};
    view_.number = QString::fromLatin1(text);
    // Differs from the record's 4800, so any rewrite of the record would show. An unchanged record
    // proves the refusal came before any parameter comparison.
    detector_.BaudRate = 9600;  // would rewrite the record
    testsupport::Dialogs().Expect(QStringLiteral("Ошибка ввода"),
                                  QStringLiteral("Неверный номер прибора: \"") + view_.number +
                                      QStringLiteral("\".\nНомер прибора должен состоять только из цифр."));
    EXPECT_FALSE(Create());
    // The previous object is gone as in every path; nothing else happened.
    EXPECT_EQ(CurrentMeter.get(), nullptr);
    EXPECT_TRUE(view_.labels.isEmpty());
    EXPECT_EQ(Record(), AgreedRecord());
    EXPECT_EQ(StoredRecord(), AgreedRecord());
  }
}

// Leading zeros are accepted and the largest 32-bit signed value parses. Overflowing or non-ASCII
// digits are refused, and a refused parse leaves the output as the last successful one left it.
TEST(MeterNumber, DecimalDigitsWithinTheSerial) {
  std::int32_t number = -1;
  EXPECT_TRUE(ParseMeterNumber(QStringLiteral("012345"), number));
  EXPECT_EQ(number, 12345);
  EXPECT_TRUE(ParseMeterNumber(QStringLiteral("2147483647"), number));
  EXPECT_EQ(number, 2147483647);
  EXPECT_FALSE(ParseMeterNumber(QStringLiteral("99999999999999999999"), number));
  EXPECT_FALSE(ParseMeterNumber(QStringLiteral("1\u0661"), number));  // an Arabic-Indic digit
  EXPECT_EQ(number, 2147483647);
}

// One way an adapter entry can lead to no object. logged says whether the dialog text also goes
// into the log.
struct NoObjectCase {
  const char* name;
  std::uint32_t model;
  std::uint32_t modified;
  const char* caption;
  const char* text;
  bool logged;
};

void PrintTo(const NoObjectCase& c, std::ostream* os) { *os << c.name; }

class AdapterEntryWithoutObject : public MeterFactoryTest, public ::testing::WithParamInterface<NoObjectCase> {};

// The previous meter is destroyed before the report, so a refused entry leaves CurrentMeter empty.
// The entry is not shown and the record is not changed.
TEST_P(AdapterEntryWithoutObject, IsReportedAfterThePreviousMeterWent) {
  const NoObjectCase& c = GetParam();
  int gone = 0;
  std::unique_ptr<QX61base> previous = std::make_unique<BareMeter>(&gone);
  ASSERT_TRUE(CurrentMeter.Replace(previous));
  entry_.DataSource = 1;
  entry_.SerialNumber = 12345;
  entry_.Model = c.model;
  entry_.Modified = c.modified;
  // The caption and text are stored as UTF-8 and converted with fromUtf8, so the Cyrillic comes
  // through intact.
  testsupport::Dialogs().Expect(QString::fromUtf8(c.caption), QString::fromUtf8(c.text));

  EXPECT_FALSE(CreateFromEntry());

  EXPECT_EQ(gone, 1);
  EXPECT_EQ(CurrentMeter.get(), nullptr);
  EXPECT_EQ(view_.log, c.logged ? QStringList{QString::fromUtf8(c.text)} : QStringList{});
  EXPECT_EQ(view_.entryShown, 0);
  EXPECT_EQ(Record(), AgreedRecord());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdapterEntryWithoutObject,
    ::testing::Values(
        // The 'c' before "версией" is Latin.
        NoObjectCase{"LiquidMeterOfAdapterWithoutVersion", 5, 0, "Ошибка",
                     "Считывание данных водосчетчиков из адаптеров переноса PN7701\n"
                     "c версией внутренней программы меньше 07 не поддерживается",
                     false},
        NoObjectCase{"UnknownModifiedFlag", 2, 2, "Считывание данных теплосчётчика",
                     "Мало памяти или неизвестная версия внутренней программы прибора!!!", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- filling for an adapter entry

TEST_F(MeterFactoryTest, UnmodifiedEntryOfAModifiedMeterIsPassedOnAsModified) {
  // The record says modified (MODIF 1, from AgreedRecord) and the entry says 0. The factory then
  // makes a Pn7701Modif and sets the entry's flag to 1. The entry's model 2 replaces TYPE 3 and
  // logs the type line, while the record's 9600 speed survives because adapter data is not
  // compared on speed.
  tagCOUNTER_DESCR& record = Record();
  record.TYPE = 3;
  record.BOUNDRATE = 9600;  // not compared for adapter data
  entry_.DataSource = 1;
  entry_.SerialNumber = 12345;
  entry_.Model = 2;
  entry_.Modified = 0;
  entry_.Dn1 = 50;
  entry_.Qmax1 = 25.0f;

  ASSERT_TRUE(CreateFromEntry());

  EXPECT_TRUE(typeid(*CurrentMeter) == typeid(Pn7701Modif));
  EXPECT_EQ(entry_.Modified, 1u);
  EXPECT_EQ(record.MODIF, 1);
  EXPECT_EQ(view_.log, QStringList{kTypeLine});
  EXPECT_EQ(view_.labels.value("TypeText"), QStringLiteral("QX-61/2"));
  EXPECT_EQ(view_.entryShown, 1);
  tagCOUNTER_DESCR expected = AgreedRecord();
  expected.TYPE = 2;
  expected.BOUNDRATE = 9600;
  EXPECT_EQ(record, expected);
  EXPECT_EQ(StoredRecord(), expected);
  EXPECT_EQ(CurrentMeter->Model, 2u);
  EXPECT_EQ(CurrentMeter->SubscriberNumber, QStringLiteral("77/1405"));
  EXPECT_EQ(CurrentMeter->DataSource, 1u);
}

// Either side marking the Moscow line marks both. When only the record has it, the entry gets
// region 'M' and its Version becomes 1 instead of 5. In both cases the record and the file end
// with MOSKOWVER 1, and a QX61NormalM02 is made.
TEST_F(MeterFactoryTest, MoscowLineIsSharedBetweenEntryAndRecord) {
  struct Case {
    const char* name;
    char entryRegion;
    std::uint8_t recordMoscow;
  };
  for (const Case& c : {Case{"EntryMarksRecord", 'M', 0}, Case{"RecordMarksEntry", 0, 1}}) {
    SCOPED_TRACE(c.name);
    Record().MOSKOWVER = c.recordMoscow;
    // MODIF 0 and TYPE 2 match an unmodified model-2 entry, so neither the modified path nor the
    // type update interferes.
    Record().MODIF = 0;
    Record().TYPE = 2;
    db_.SaveMeterToDatabase(kNumber, Record());
    // The factory writes into entry_, so each iteration starts again from a default entry.
    entry_ = QX61::RECORD_INFO{};
    entry_.DataSource = 1;
    entry_.SerialNumber = 12345;
    entry_.Model = 2;
    entry_.Version = 5;
    entry_.RegionCode = static_cast<std::uint8_t>(c.entryRegion);
    entry_.Dn1 = 50;
    entry_.Qmax1 = 25.0f;

    ASSERT_TRUE(CreateFromEntry());

    EXPECT_TRUE(typeid(*CurrentMeter) == typeid(QX61NormalM02));
    EXPECT_EQ(entry_.RegionCode, std::uint32_t{'M'});
    EXPECT_EQ(entry_.Version, c.recordMoscow ? 1u : 5u);
    EXPECT_EQ(Record().MOSKOWVER, 1);
    EXPECT_EQ(StoredRecord().MOSKOWVER, 1);
  }
}

// The record is found by the entry's serial number 12345, not by the box's 999999. Dn 80 and Qmax
// 63 are written and shown, but no speed label appears and the stored speed stays 4800.
TEST_F(MeterFactoryTest, EntryParametersUpdateTheRecordUnderTheEntrysNumber) {
  // The database knows the meter under a number the number box does not show.
  view_.number = QStringLiteral("999999");
  // Keeps the record from turning an unmodified entry into a modified one, as in
  // UnmodifiedEntryOfAModifiedMeterIsPassedOnAsModified.
  Record().MODIF = 0;
  entry_.DataSource = 1;
  entry_.SerialNumber = 12345;
  entry_.Model = 4;
  entry_.Dn1 = 80;
  entry_.Qmax1 = 63.0f;

  ASSERT_TRUE(CreateFromEntry());

  EXPECT_EQ(view_.log, QStringList{kParamsLine});
  EXPECT_EQ(view_.labels.value("DYText"), QStringLiteral("80"));
  EXPECT_EQ(view_.labels.value("GmaxText"), QStringLiteral("63.000"));
  EXPECT_FALSE(view_.labels.contains("BoundRateLab"));
  const tagCOUNTER_DESCR stored = StoredRecord();
  EXPECT_EQ(stored.DY, 80);
  EXPECT_EQ(stored.Gmax, 63.0f);
  EXPECT_EQ(stored.BOUNDRATE, 4800);
}

// ---------------------------------------------------------------- the record's settings

TEST(ApplyDescriptor, CopiesContractLoadsInOrderAndTheSystemFlags) {
  // The five loads are copied in the order Qtv, Gut, Qotop, Qvent, Qgvs. ZAVIS_SYSTEM goes to
  // DependentSystem, and both channel-off flags come from the record.
  tagCOUNTER_DESCR record;
  record.Qtv = 1.5f;
  record.Gut = 2.5f;
  record.Qotop = 3.5f;
  record.Qvent = 4.5f;
  record.Qgvs = 5.5f;
  record.ZAVIS_SYSTEM = 1;
  record.CHAN3OFF = 0;
  record.CHAN2OFF = 0;
  // Channel 2 starts off and channel 3 is set off by hand, so the zeros afterwards show that the
  // record overrides both.
  QX613Close411_04 meter;  // channel 2 off from construction
  meter.Channel3Off = 1;

  ApplyDescriptorToMeter(meter, record);

  EXPECT_EQ(meter.ContractLoads, (std::array<float, 5>{1.5f, 2.5f, 3.5f, 4.5f, 5.5f}));
  EXPECT_EQ(meter.DependentSystem, 1u);
  EXPECT_EQ(meter.Channel3Off, 0u);
  EXPECT_EQ(meter.Channel2Off, 0u);
}

// SetDescriptor takes the subscriber, model, Dn and Qmax with their limits, speed, autodetect flag
// and system flags from the record. It zero-pads the serial to six digits (815 becomes "000815")
// and takes the address from the first info line. It leaves the contract loads at the meter's
// defaults.
TEST(SetDescriptor, TakesTheRecordsSettingsIntoTheMeter) {
  // A QX-61/2, DN 40, Qmax 16, dependent heating, with contract loads.
  tagCOUNTER_DESCR record = ExampleMeter();
  record.ABONENT = QStringLiteral("АБ-17");
  record.BOUNDRATE = 4800;  // a new meter reads at 2400 and detects its model
  record.AUTODETECTTYPE = 0;
  record.INFOLINES = QStringList{QStringLiteral("ул. Садовая, 5"), QStringLiteral("кв. 2")};

  BareMeter m;
  m.SerialNumber = 815;
  m.Channel3Off = 1;
  SetDescriptor(m, record);
  // A reference meter. Its limits after SetDn(40) and SetQmax(16) are what SetDescriptor must
  // produce for the same Dn and Qmax.
  BareMeter dn40;
  dn40.SetDn(40);
  dn40.SetQmax(16.0f);
  EXPECT_EQ(m.SubscriberNumber, "АБ-17");
  EXPECT_EQ(m.Model, std::uint32_t(kModelQX61_2));
  EXPECT_EQ(m.Dn1, 40u);
  EXPECT_EQ(m.Qmax1, 16.0f);
  EXPECT_EQ(m.HeatLimit, dn40.HeatLimit);
  EXPECT_EQ(m.VolumeLimit, dn40.VolumeLimit);
  EXPECT_FLOAT_EQ(m.HeatPerHourMax, 2.24f);
  EXPECT_EQ(m.BaudRate, 4800u);
  EXPECT_FALSE(m.AutoDetectType);
  EXPECT_EQ(m.DependentSystem, 1u);
  EXPECT_EQ(m.Channel3Off, 0u);
  EXPECT_EQ(m.Channel2Off, 0u);
  EXPECT_EQ(m.ContractLoads, BareMeter().ContractLoads);  // ApplyDescriptorToMeter's
  EXPECT_EQ(m.SerialText, "000815");
  EXPECT_EQ(m.Address, "ул. Садовая, 5");

  // An empty first line or no lines at all: two blanks.
  record.INFOLINES = QStringList{QString(), QStringLiteral("кв. 2")};
  SetDescriptor(m, record);
  EXPECT_EQ(m.Address, "  ");
  // Set to something else first, so the two blanks after the next call show that an empty list
  // overwrites the address.
  m.Address = QStringLiteral("старый");
  record.INFOLINES.clear();
  SetDescriptor(m, record);
  EXPECT_EQ(m.Address, "  ");
}

}  // namespace
