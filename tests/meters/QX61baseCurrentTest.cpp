// Current values, settings and the model, firmware and scheme questions of
// the root meter class.

#include "common/MeterEncodings.h"
#include "link/line/LinkSettings.h"
#include "meters/QX61base.h"
#include "meters/RecordFieldText.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "tests/support/SavedLinkSettings.h"

#include "tests/meters/BareMeter.h"
#include "tests/meters/OneChannelMeter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every test builds a fresh meter through this helper, so nothing one table row sets can carry
// into the next. The unique_ptr frees the meter when the loop body ends.
std::unique_ptr<BareMeter> NewMeter() { return std::make_unique<BareMeter>(); }

// The nominal diameters the meters are made with.
constexpr std::uint32_t kDiameters[] = {6, 10, 15, 25, 40, 50, 80, 100, 150, 200, 300, 400};

// Groups the three roll-over limits so that whole sets can be compared in one EXPECT_EQ. The
// defaulted == compares the floats exactly, which works only because they are compared with values
// computed the same way.
struct Limits {
  float heat, heatGcal, volume;
  bool operator==(const Limits&) const = default;
};

// Reads the three limit fields as they stand. It does not recompute them, so after SetDn with an
// unknown diameter it returns whatever the fields held before.
Limits LimitsOf(const QX61base& m) { return {m.HeatLimit, m.HeatLimitGcal, m.VolumeLimit}; }

// Gives the limits a fresh meter gets from SetDn alone. Other tests use it as the reference to
// compare against.
Limits LimitsForDn(std::uint32_t dn) {
  auto m = NewMeter();
  m->SetDn(dn);
  return LimitsOf(*m);
}

// Gives seven significant digits in general format, the same text GetHeatLimitText and
// GetVolumeLimitText are expected to produce; 9999.999f gives "9999.999".
QString SevenDigits(float value) {
  return platform::FloatToStrF(value, platform::FloatFormat::General, 7, 0);
}

// The largest reading of a seven-digit integrator: seven nines and a point.
bool IsSevenNines(float limit) {
  // Dropping the point makes the check independent of where the point sits: "9999.999", "99999.99"
  // and "999999.9" all reduce to "9999999".
  return SevenDigits(limit).remove(QLatin1Char('.')) == QStringLiteral("9999999");
}

// Writes a version text c1..c9 into bytes 241-249.
void SetVersionText(QX61base& m, const char (&text)[10]) {
  // Copies exactly nine bytes, c1 into byte 241 through c9 into byte 249, and leaves byte 250 as
  // it was. The array type accepts only a literal of nine characters plus its terminator. c3 lands
  // in byte 243, the variant byte the 3A predicates read.
  std::memcpy(&m.Config.Bytes[241], text, 9);
}

// ---- Predicates, scheme and model name over model × firmware × status ----

struct Predicate {
  // Label that Holding writes into its result when the check holds.
  const char* name;
  // The check itself, run against a meter whose fields the caller has already set.
  std::function<bool(const QX61base&)> holds;
};

// The static list is built once, on the first call. Its order fixes the order of names in Holding,
// so each holding string in kMeterCases must follow this order.
const std::vector<Predicate>& Predicates() {
  static const std::vector<Predicate> list = {
      {"OneChannel", [](const QX61base& m) { return m.IsOneChannel(); }},
      {"Open", [](const QX61base& m) { return m.IsOpenSystem(); }},
      {"Closed", [](const QX61base& m) { return m.IsClosedSystem(); }},
      {"OpenWithMakeup", [](const QX61base& m) { return m.IsOpenWithMakeup(); }},
      {"T1", [](const QX61base& m) { return m.HasT1(); }},
      {"T2", [](const QX61base& m) { return m.HasT2(); }},
      {"T3", [](const QX61base& m) { return m.HasT3(); }},
      {"SecondPipe", [](const QX61base& m) { return m.HasSecondPipe(); }},
      {"Liquid", [](const QX61base& m) { return m.IsLiquidMeter(); }},
      {"SecondHeat", [](const QX61base& m) { return m.HasSecondHeat(); }},
      {"OpenSource", [](const QX61base& m) { return m.IsOpenSourceScheme(); }},
      {"ColdWaterV4", [](const QX61base& m) { return m.IsOpenColdWaterSchemeV4(); }},
      {"Makeup", [](const QX61base& m) { return m.IsMakeupScheme(); }},
      {"Ch3Applies", [](const QX61base& m) { return m.Channel3Applies(); }},
      {"MakeupCh3", [](const QX61base& m) { return m.HasMakeupChannel3(); }},
      {"Ch3Mass", [](const QX61base& m) { return m.HasChannel3Mass(); }},
      {"Bit5", [](const QX61base& m) { return m.HasConfigBit5(); }},
      {"3A", [](const QX61base& m) { return m.IsModel3A(); }},
      {"3Av4", [](const QX61base& m) { return m.IsModel3AVersion4(); }},
  };
  return list;
}

// One row: the inputs written into a fresh meter, then the expected heat scheme, model name and
// set of holding predicates.
struct MeterCase {
  std::uint32_t model;
  std::uint32_t modified;
  std::uint8_t status;
  std::uint32_t channel3Off;
  std::uint32_t hasChannel3;
  // Works with the variant byte. With '5' in byte 243, Version 3 gives 3A, Version 4 also gives
  // 3Av4, and the row with Version 2 gets a plain QX-61/3 name.
  std::int32_t version;
  char variant;  // configuration byte 243
  int scheme;
  const char* modelName;
  const char* holding;  // the predicates that hold, in the order of Predicates()
};

// Rows that differ in one input show what that input decides. For example, QX-61/3 with status
// 0x26 is scheme 1 with either Channel3Off value, but Ch3Applies appears only when Channel3Off is
// 0. Likewise, 0x44 with Version 4 and 0x04 with Version 3 both give scheme 3, but only the first
// adds ColdWaterV4 and 3Av4. Model 9, which is none of the named constants, still gets the
// "(подп.)" suffix because Modified is 1.
const MeterCase kMeterCases[] = {
    {kModelQX61_1, 0, 0x10, 1, 0, 0, ' ', 0, "QX-61/1", "OneChannel Closed T1 T2"},
    {kModelQX61_1, 0, 0x33, 1, 0, 0, ' ', 0, "QX-61/1", "OneChannel Closed T1 T2 Bit5"},
    {kModelQX61_2, 0, 0x10, 1, 0, 0, ' ', 0, "QX-61/2", "Open T1 T2 T3 SecondPipe"},
    {kModelQX61_2, 1, 0x10, 1, 1, 5, ' ', 0, "QX-61/2(подп.)", "Open OpenWithMakeup T1 T2 T3 SecondPipe"},
    {kModelQX61_2M, 0, 0x12, 1, 0, 0, ' ', 0, "QX-61/2M", "Closed T1 T2 T3 SecondPipe"},
    {kModelQX61_2M, 1, 0x10, 1, 1, 7, ' ', 0, "QX-61/2M(подп.)", "Closed T1 T2 SecondPipe"},
    // The liquid meters' channel options count only with modified firmware.
    {kModelRW5801, 0, 0x43, 1, 0, 0, ' ', 0, "RW5801", "OneChannel T1 T2 Liquid"},
    {kModelRW5801, 1, 0x40, 1, 0, 0, ' ', 0, "RW5801", "OneChannel T2 T3 Liquid"},
    {kModelRW5802, 1, 0x03, 1, 0, 0, ' ', 0, "RW5802", "T1 SecondPipe Liquid"},
    {kModelRW5802, 1, 0x10, 1, 0, 0, ' ', 0, "RW5802", "T1 T2 T3 SecondPipe Liquid"},
    {9, 1, 0x10, 1, 1, 0, ' ', 0, "??????" "(подп.)", "T1 T2"},
    // QX-61/3: the scheme comes from StatusByte & 0x6F.
    {kModelQX61_3, 1, 0x26, 0, 1, 3, ' ', 1, "QX-61/3 Откр (Ист)",
     "T1 T2 T3 SecondPipe OpenSource Ch3Applies Ch3Mass Bit5"},
    {kModelQX61_3, 1, 0x26, 1, 1, 3, ' ', 1, "QX-61/3 Откр (Ист)", "T1 T2 T3 SecondPipe OpenSource Ch3Mass Bit5"},
    {kModelQX61_3, 1, 0x96, 1, 1, 3, ' ', 2, "QX-61/3 Откр (ГВС)", "T1 T2 T3 SecondPipe SecondHeat Ch3Mass"},
    {kModelQX61_3, 1, 0x46, 0, 1, 3, ' ', 2, "QX-61/3 Откр (ГВС)", "T1 T2 T3 SecondPipe SecondHeat Ch3Mass"},
    {kModelQX61_3, 1, 0x44, 1, 1, 4, '5', 3, "QX-61/3A Откр (ХВС)",
     "T1 T2 T3 SecondPipe ColdWaterV4 Ch3Mass 3A 3Av4"},
    {kModelQX61_3, 1, 0x04, 1, 1, 3, '5', 3, "QX-61/3A Откр (ХВС)", "T1 T2 T3 SecondPipe Ch3Mass 3A"},
    {kModelQX61_3, 1, 0x45, 1, 1, 4, '6', 3, "QX-61/3 Откр (ХВС)", "T1 T2 T3 SecondPipe Ch3Mass"},
    {kModelQX61_3, 1, 0x29, 0, 1, 3, '5', 4, "QX-61/3A Закр (Подп.1)",
     "T1 T2 T3 SecondPipe SecondHeat Makeup Ch3Applies MakeupCh3 Ch3Mass Bit5 3A"},
    {kModelQX61_3, 1, 0x28, 1, 1, 2, '5', 4, "QX-61/3 Закр", "T1 T2 T3 SecondPipe SecondHeat Makeup Bit5"},
    {kModelQX61_3, 1, 0x68, 0, 1, 3, ' ', 5, "QX-61/3 Закр (Подп.2)",
     "T1 T2 T3 SecondPipe SecondHeat Makeup Ch3Applies MakeupCh3 Ch3Mass Bit5"},
    {kModelQX61_3, 1, 0x68, 1, 1, 3, ' ', 5, "QX-61/3 Закр", "T1 T2 T3 SecondPipe SecondHeat Makeup Bit5"},
    {kModelQX61_3, 1, 0x69, 0, 1, 3, ' ', 6, "QX-61/3 Закр (Подп.3)",
     "T1 T2 T3 SecondPipe SecondHeat Makeup Ch3Applies MakeupCh3 Ch3Mass Bit5"},
    {kModelQX61_3, 1, 0x03, 0, 1, 3, ' ', 7, "QX-61/3 Закр (ГВС)", "T1 T2 T3 SecondPipe SecondHeat Ch3Mass"},
    {kModelQX61_3, 1, 0x00, 0, 1, 3, ' ', 8, "QX-61/3 Закр (ХВС к1)", "T1 T2 T3 SecondPipe Ch3Mass"},
    {kModelQX61_3, 1, 0x01, 0, 1, 3, ' ', 8, "QX-61/3 Закр (ХВС к1)", "T1 T2 T3 SecondPipe Ch3Mass"},
    {kModelQX61_3, 1, 0x40, 0, 1, 3, ' ', 8, "QX-61/3 Закр (ХВС к2)", "T1 T2 T3 SecondPipe SecondHeat Ch3Mass"},
    {kModelQX61_3, 1, 0x2E, 0, 1, 3, ' ', 9, "QX-61/3 Откр (Подп.)",
     "T1 T2 T3 SecondPipe SecondHeat Ch3Applies MakeupCh3 Ch3Mass Bit5"},
    {kModelQX61_3, 1, 0x6E, 0, 1, 3, ' ', 9, "QX-61/3 Откр (Подп.)",
     "T1 T2 T3 SecondPipe SecondHeat Ch3Applies MakeupCh3 Bit5"},
    {kModelQX61_3, 1, 0x30, 0, 1, 3, ' ', 0, "QX-61/3 ", "T1 T2 T3 SecondPipe Ch3Mass Bit5"},
};

// Joins the names of the holding predicates with single spaces, with no leading or trailing blank.
// It returns an empty string when no predicate holds, so one string comparison checks the whole
// set.
std::string Holding(const QX61base& m) {
  std::string names;
  for (const Predicate& p : Predicates()) {
    if (!p.holds(m)) continue;
    if (!names.empty()) names += ' ';
    names += p.name;
  }
  return names;
}

// Besides the table columns, each row must give exactly one of HasConfigBit5 and LacksConfigBit5.
// HasSecondChannel must be true in every row, including the OneChannel ones.
TEST(MeterSettings, PredicatesSchemeAndModelNameFollowModelFirmwareAndStatus) {
  for (const MeterCase& c : kMeterCases) {
    auto m = NewMeter();
    m->Model = c.model;
    m->Modified = c.modified;
    m->StatusByte = c.status;
    m->Channel3Off = c.channel3Off;
    m->HasChannel3 = c.hasChannel3;
    m->Version = c.version;
    // The character goes in as its byte value. Rows with ' ' leave the variant blank, so 3A never
    // holds for them.
    m->Config.Bytes[243] = std::uint8_t(c.variant);
    // Several rows share a model and a status, so the label adds Channel3Off to show which row
    // failed.
    const std::string label = "model " + std::to_string(c.model) + " status " +
                              std::to_string(c.status) + " ch3off " + std::to_string(c.channel3Off);
    EXPECT_EQ(Holding(*m), c.holding) << label;
    EXPECT_EQ(m->GetHeatScheme(), c.scheme) << label;
    EXPECT_EQ(m->GetModelName(), QString::fromUtf8(c.modelName)) << label;
    EXPECT_NE(m->HasConfigBit5(), m->LacksConfigBit5()) << label;
    EXPECT_TRUE(m->HasSecondChannel()) << label;
  }
}

// Status 0x26 means scheme 1 on a QX-61/3 in the table above. On every other model the same byte
// must give scheme 0 and an empty scheme name. Only Model changes between iterations, so one meter
// is reused.
TEST(MeterSettings, SchemeCodesOfOtherModelsGiveNoScheme) {
  auto m = NewMeter();
  m->StatusByte = 0x26;
  for (MeterModel model : {kModelQX61_1, kModelQX61_2, kModelQX61_2M, kModelRW5801, kModelRW5802}) {
    m->Model = model;
    EXPECT_EQ(m->GetHeatScheme(), 0) << model;
    EXPECT_EQ(m->GetSchemeName(), QString()) << model;
  }
}

// The 411-modification classes mark their exact type.
class Modification411Meter : public BareMeter {
public:
  // Registers the exact typeid of this class. The derived class below runs this constructor too,
  // yet the expected result shows the mark does not pass down to it.
  Modification411Meter() { MarkModification411Class(typeid(Modification411Meter)); }
};
// Adds nothing of its own; only its typeid differs from the marked class.
class DerivedFrom411Meter : public Modification411Meter {};

// The meters are held through QX61base pointers, so all three rows are driven through the base
// interface. The check therefore depends on the dynamic type alone.
TEST(MeterSettings, Modification411HoldsForTheMarkedClassOnly) {
  struct Row {
    const char* label;
    std::unique_ptr<QX61base> meter;
    bool is411;
  };
  Row rows[] = {
      {"plain", std::make_unique<BareMeter>(), false},
      {"marked", std::make_unique<Modification411Meter>(), true},
      {"derived from marked", std::make_unique<DerivedFrom411Meter>(), false},
  };
  for (Row& row : rows) {
    QX61base& m = *row.meter;
    m.Model = kModelQX61_2M;  // outside the QX-61/3 the channel-3 questions ask the class
    // With Modified set on a QX-61/2M, the four channel-3 answers are expected to equal
    // IsModification411 in every row.
    m.Modified = 1;
    EXPECT_EQ(m.IsModification411(), row.is411) << row.label;
    EXPECT_EQ(m.HasSecondHeat(), row.is411) << row.label;
    EXPECT_EQ(m.Channel3Applies(), row.is411) << row.label;
    EXPECT_EQ(m.HasMakeupChannel3(), row.is411) << row.label;
    EXPECT_EQ(m.HasChannel3Mass(), row.is411) << row.label;
  }
}

// ---- Firmware version text ----

TEST(MeterSettings, VersionTextMteAndMoscowLine) {
  struct Row {
    char text[10];
    MeterModel model;
    std::uint32_t region;
    const char* versionText;
    bool mte;
    bool moscowNotMte;
  };
  // A text is read only when c1 is blank or 'M' and c5 is blank; otherwise GetVersionText returns
  // two spaces. MTE needs an "MTE" text, region 'M' and a model that is not a liquid meter. In
  // every row, IsMoscowNotMte is true exactly when the region is 'M' and IsMteFirmware is false.
  const Row rows[] = {
      {" 451 ab04", kModelQX61_3, 0, " 451 ab04", false, false},
      {"M451xab04", kModelQX61_3, 'M', "  ", false, true},  // c5 not blank: not valid
      {"X451 ab04", kModelQX61_3, 0, "  ", false, false},   // c1 neither blank nor M
      {"MTE1 ab07", kModelQX61_2, 'M', "MTE1 ab07", true, false},
      {"MTE1 ab07", kModelQX61_2, 0, "MTE1 ab07", false, false},    // not the 'M' line
      {"MTE1 ab07", kModelRW5801, 'M', "MTE1 ab07", false, true},   // a liquid meter is never MTE
      {"MTE1xab07", kModelQX61_2, 'M', "  ", false, true},
      {"\0\0\0\0\0\0\0\0\0", kModelQX61_2, 'M', "  ", false, true},  // never read
  };
  for (const Row& row : rows) {
    auto m = NewMeter();
    SetVersionText(*m, row.text);
    m->Model = row.model;
    // The region is stored as the character code of 'M', or 0 for rows without it.
    m->RegionCode = row.region;
    EXPECT_EQ(m->GetVersionText(), QString::fromLatin1(row.versionText)) << row.text;
    EXPECT_EQ(m->IsMteFirmware(), row.mte) << row.text;
    EXPECT_EQ(m->IsMoscowNotMte(), row.moscowNotMte) << row.text;
  }
}

// "M451xab04" fails validation because c5 is not blank, but its c3 still writes '5' into byte 243.
// IsModel3A reads that byte directly: Version 3 makes it true, Version 2 makes it false, and 3 is
// not enough for IsModel3AVersion4.
TEST(MeterSettings, Model3AReadsTheVariantByteEvenOfAnInvalidText) {
  auto m = NewMeter();
  SetVersionText(*m, "M451xab04");
  m->Model = kModelQX61_3;
  m->Version = 3;
  EXPECT_FALSE(m->IsVersionTextValid());
  EXPECT_TRUE(m->IsModel3A());
  EXPECT_FALSE(m->IsModel3AVersion4());
  m->Version = 2;
  EXPECT_FALSE(m->IsModel3A());
}

// ---- Current values ----

// A raw block with a distinct, exactly representable value in every field.
RawCurrentBlock KnownRawBlock() {
  // A 64-byte block whose fields sit at the offsets given in the comments. The values in those
  // comments are the ones the decoding test expects.
  RawCurrentBlock raw;
  const std::uint8_t bytes[64] = {
      0x80, 0x00, 0x00, 0x00,  //  0 Q1 0.5
      0x7F, 0x00, 0x00, 0x00,  //  4 Q2 0.25
      0x87, 0x0C, 0x00, 0x00,  //  8 t1 70
      0x86, 0x20, 0x00, 0x00,  // 12 t2 40
      0x83, 0x20, 0x00, 0x00,  // 16 t3 5
      0x85, 0x70, 0x00, 0x00,  // 20 dt 30
      0x87, 0x48, 0x00, 0x00,  // 24 P 100
      0x8A, 0x7A, 0x00, 0x00,  // 28 E 1000
      0x89, 0x00, 0x00, 0x00,  // 32 V1 256
      0x81, 0xC0, 0x00, 0x00,  // 36 V2 -1.5
      0x00, 0x14, 0x30, 0x05,  // 40 time 14:30:05
      0x00, 0x27, 0x07, 0x21,  // 44 date 27.07.2021
      0x8C, 0x61, 0x00, 0x00,  // 48 operating time 3600 s
      0x82, 0x00, 0x00, 0x00,  // 52 M3 2
      0x80, 0x40, 0x00, 0x00,  // 56 p1 0.75
      0x7E, 0x00, 0x00, 0x00,  // 60 p2 0.125
  };
  // Fills the block from its first byte with the 64 bytes above.
  std::copy(std::begin(bytes), std::end(bytes), raw.Bytes.begin());
  return raw;
}

// Pairs a name with a pointer to a float member, so a single loop can check every decoded field
// and name the one that fails.
struct DecodedField {
  const char* name;
  float CurrentValues::*field;
  float expected;
};

// Each expected value is exactly representable, so plain float equality is used instead of a
// tolerance.
TEST(CurrentValuesDecoding, EachRawFieldLandsInItsDecodedField) {
  const DecodedField fields[] = {
      {"WorkTime", &CurrentValues::WorkTime, 3600.0f}, {"Q1", &CurrentValues::Q1, 0.5f},
      {"T1", &CurrentValues::T1, 70.0f},                {"T2", &CurrentValues::T2, 40.0f},
      {"DT", &CurrentValues::DT, 30.0f},                {"P", &CurrentValues::P, 100.0f},
      {"E", &CurrentValues::E, 1000.0f},                {"V1", &CurrentValues::V1, 256.0f},
      {"T3", &CurrentValues::T3, 5.0f},                 {"V2", &CurrentValues::V2, -1.5f},
      {"Q2", &CurrentValues::Q2, 0.25f},                {"P1", &CurrentValues::P1, 0.75f},
      {"P2", &CurrentValues::P2, 0.125f},               {"M3", &CurrentValues::M3, 2.0f},
  };
  auto m = NewMeter();
  std::vector<QString> log;
  // Collects each line the meter reports, so the test can assert that a well-formed date and time
  // log nothing.
  m->OnLogLine = [&log](const QString& line) { log.push_back(line); };
  // Set so that the M3 bytes at offset 52 are decoded. Below, the same block is decoded again
  // without it.
  m->HasChannel3 = 1;
  m->RawCurrent = KnownRawBlock();
  m->DecodeCurrent();

  TDateTime date = 0;
  TDateTime time = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2021, 7, 27, date));
  ASSERT_TRUE(platform::TryEncodeTime(14, 30, 5, 0, time));
  // The clock is the date serial plus the time-of-day fraction, so both halves must decode for
  // this sum to match.
  EXPECT_DOUBLE_EQ(m->Current.Clock, date + time);
  for (const DecodedField& f : fields) EXPECT_EQ(m->Current.*f.field, f.expected) << f.name;
  EXPECT_TRUE(log.empty());

  // Without a third channel the M3 bytes are not read.
  m->HasChannel3 = 0;
  // Decoding again with no third channel must reset M3 to 0 instead of keeping the 2 from the
  // previous decode. P2 at offset 60 must still come out right, which shows the later fields do
  // not shift.
  m->DecodeCurrent();
  EXPECT_EQ(m->Current.M3, 0.0f);
  EXPECT_EQ(m->Current.P2, 0.125f);
}

TEST(CurrentValuesDecoding, AnEmptyBlockGivesNullClockBothLogLinesAndTheLargestNegative) {
  auto m = NewMeter();
  std::vector<QString> log;
  m->OnLogLine = [&log](const QString& line) { log.push_back(line); };
  m->RawCurrent = KnownRawBlock();
  m->HourCount = 5;
  m->DayCount = 6;
  m->EventCount = 7;
  // ResetData is expected to zero the three counters and fill the raw block with 0xFF, as the next
  // checks require.
  m->ResetData();
  EXPECT_EQ(m->HourCount, 0);
  EXPECT_EQ(m->DayCount, 0);
  EXPECT_EQ(m->EventCount, 0);
  EXPECT_TRUE(std::all_of(m->RawCurrent.Bytes.begin(), m->RawCurrent.Bytes.end(),
                          [](std::uint8_t b) { return b == 0xFF; }));

  // From all-0xFF bytes, the date and the time are each rejected and logged once, date first, and
  // the clock becomes NullDate + NullTime. Every float field must come out as the same value, and
  // M3 stays 0 because HasChannel3 is not set.
  m->DecodeCurrent();
  EXPECT_DOUBLE_EQ(m->Current.Clock, NullDate + NullTime);
  EXPECT_EQ(log, (std::vector<QString>{"Из теплосчётчика прочитана дата неверного формата.",
                                       "Из теплосчётчика прочитано время неверного формата."}));
  for (float CurrentValues::*f :
       {&CurrentValues::WorkTime, &CurrentValues::Q1, &CurrentValues::T1, &CurrentValues::T2,
        &CurrentValues::DT, &CurrentValues::P, &CurrentValues::E, &CurrentValues::V1,
        &CurrentValues::T3, &CurrentValues::V2, &CurrentValues::Q2, &CurrentValues::P1,
        &CurrentValues::P2})
    EXPECT_EQ(m->Current.*f, -1.7014117e38f);
  EXPECT_EQ(m->Current.M3, 0.0f);
}

TEST(CurrentValuesDecoding, DateAndTimeAreCheckedIndependently) {
  auto m = NewMeter();
  std::vector<QString> log;
  m->OnLogLine = [&log](const QString& line) { log.push_back(line); };
  m->RawCurrent = KnownRawBlock();
  // Byte 41 is the hour within the time field at offset 40. Setting it to 0x25 spoils only the
  // time, so only the time line is logged.
  m->RawCurrent.Bytes[41] = 0x25;  // hour 25
  m->DecodeCurrent();
  EXPECT_EQ(log, (std::vector<QString>{"Из теплосчётчика прочитано время неверного формата."}));
  TDateTime date = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2021, 7, 27, date));
  // The valid date is kept and only the time is replaced by NullTime; a bad half does not discard
  // the good one.
  EXPECT_DOUBLE_EQ(m->Current.Clock, date + NullTime);
}

// ---- Settings ----

TEST(MeterSettings, SerialTextIsPaddedToSixDigits) {
  // Pads to six digits but never cuts longer numbers. Negative values are shown as their unsigned
  // 32-bit form, so -1 becomes "4294967295". SerialDigits gives the same number without padding.
  const struct {
    std::int32_t number;
    const char* text;
    const char* digits;
  } rows[] = {{42, "000042", "42"},
              {0, "000000", "0"},
              {123456, "123456", "123456"},
              {1234567, "1234567", "1234567"},
              // Files carry the number unsigned: no minus sign among the zeros.
              {-1, "4294967295", "4294967295"},
              {std::int32_t(0x80000000u), "2147483648", "2147483648"}};
  for (const auto& row : rows) {
    auto m = NewMeter();
    // One call is expected to update SerialNumber, SerialText and SerialDigits together.
    m->SetSerialNumber(row.number);
    EXPECT_EQ(m->SerialNumber, row.number);
    EXPECT_EQ(m->SerialText, QString::fromLatin1(row.text));
    EXPECT_EQ(m->SerialDigits(), QString::fromLatin1(row.digits));
  }
}

TEST(MeterSettings, HourlyCeilingsFollowQmax) {
  auto m = NewMeter();
  // Stores the value both as Qmax1 and as QmaxPerHour, and derives the heat ceiling from it.
  m->SetQmax(25.0f);
  EXPECT_EQ(m->Qmax1, 25.0f);
  EXPECT_EQ(m->QmaxPerHour, 25.0f);
  EXPECT_FLOAT_EQ(m->HeatPerHourMax, 3.5f);  // 25 × 140 / 1000
  m->SetDn(100);  // setting the DN recomputes them from the same Qmax
  EXPECT_FLOAT_EQ(m->HeatPerHourMax, 3.5f);
}

// The limit has three bands: up to 25 it is 99999.99, from 26 to 100 it is 999999.9, and above 100
// it is 9999999. DN 0 and diameters missing from kDiameters, such as 20, 26 and 101, are accepted,
// unlike with SetDn.
TEST(MeterSettings, Volume3LimitFollowsDn3) {
  const struct {
    std::uint32_t dn;
    float limit;
  } rows[] = {{0, 99999.99f},   {20, 99999.99f},   {25, 99999.99f}, {26, 999999.9f},
              {100, 999999.9f}, {101, 9999999.0f}, {400, 9999999.0f}};
  for (const auto& row : rows) {
    auto m = NewMeter();
    m->SetDn3(row.dn);
    EXPECT_EQ(m->Dn3, row.dn);
    EXPECT_EQ(m->Volume3Limit, row.limit) << row.dn;
  }
}

// After SetDn(50), SetDn2 must change only Dn2, leaving all three limits equal to those of a meter
// set to DN 50 alone.
TEST(MeterSettings, Dn2IsOnlyStored) {
  auto m = NewMeter();
  m->SetDn(50);
  m->SetDn2(25);
  EXPECT_EQ(m->Dn2, 25u);
  EXPECT_EQ(LimitsOf(*m), LimitsForDn(50));
}

// A null record gives two spaces, and so does an empty first line. A non-empty list gives its
// first line. An empty list keeps the address already held.
TEST(MeterSettings, AddressFromInfoKeepsTheOldOneForAnEmptyList) {
  struct Row {
    const char* label;
    bool hasRecord;
    QStringList lines;
    const char* address;
  };
  const Row rows[] = {
      {"no record", false, {}, "  "},
      {"lines", true, {"пр. Мира, 3", "второй"}, "пр. Мира, 3"},
      {"empty first line", true, {"", "второй"}, "  "},
      {"no lines", true, {}, "прежний"},
  };
  for (const Row& row : rows) {
    auto m = NewMeter();
    m->Address = QStringLiteral("прежний");
    // Passes the row's list, or nullptr for the row without a record.
    m->SetAddressFromInfo(row.hasRecord ? &row.lines : nullptr);
    EXPECT_EQ(m->Address, QString::fromUtf8(row.address)) << row.label;
  }
}

TEST(MeterSettings, ReplyDeadlineIsAnswerTimeoutAheadAndWraps) {
  testsupport::SavedLinkSettings saved;
  platform::ManualTickSource ticks;
  platform::ScopedTickSource scoped(&ticks);
  // A 6000-tick timeout, which is 0x1770, is added to each row's tick count.
  LinkParams.AnswerTimeout = 6000;
  const struct {
    platform::DWORD now;
    platform::DWORD deadline;
  } rows[] = {
      {1000, 7000},
      {0xFFFFF000u, 0x00000770u},  // across the wrap of the 32-bit count
      {0xFFFFE890u, 1u},           // exactly 0 would mean "no deadline"
  };
  for (const auto& row : rows) {
    auto m = NewMeter();
    // Sets the count that StartTimeout reads as the current time in this row.
    ticks.Set(row.now);
    m->StartTimeout();
    EXPECT_EQ(m->ReplyDeadline, row.deadline) << row.now;
  }
}

// ---- Integrator roll-over limits ----

TEST(RolloverLimits, EveryDiameterHasSevenDigitCountersAndItsHeatLimitInGcal) {
  for (std::uint32_t dn : kDiameters) {
    SCOPED_TRACE(dn);
    auto m = NewMeter();
    m->SetDn(dn);
    EXPECT_EQ(m->Dn1, dn);
    EXPECT_TRUE(IsSevenNines(m->HeatLimit)) << m->HeatLimit;
    EXPECT_TRUE(IsSevenNines(m->VolumeLimit)) << m->VolumeLimit;
    // The heat limit in Gcal is the kWh one as the program shows heat.
    EXPECT_NEAR(m->HeatLimitGcal, m->HeatLimit * kHeatToCalFactor, m->HeatLimit * 1e-6);
    // The viewer sizes its columns by these texts; heat is shown in Gcal.
    EXPECT_EQ(m->GetHeatLimitText(), SevenDigits(m->HeatLimitGcal));
    // The limit texts must match SevenDigits of the Gcal heat limit and of the volume limit.
    EXPECT_EQ(m->GetVolumeLimitText(), SevenDigits(m->VolumeLimit));
  }
}

TEST(RolloverLimits, NeighbouringDiametersDifferByOneDigitAtMost) {
  // The smallest meter counts to 9999.999 in both integrators.
  EXPECT_EQ(LimitsForDn(6), (Limits{9999.999f, 8598.451f, 9999.999f}));
  struct Step {
    std::uint32_t from, to;
    int heatFactor, volumeFactor;  // the larger pipe's limit over the smaller one's
  };
  // Each limit is seven nines, so a factor of 10 means the point moved one place. Volume, for
  // example, goes from 9999.999 at DN 10 to 99999.99 at DN 15, and heat stays at factor 1 on the
  // same step.
  const Step steps[] = {
      {6, 10, 1, 1},    {10, 15, 1, 10},   {15, 25, 1, 1},   {25, 40, 10, 10},
      {40, 50, 1, 1},   {50, 80, 1, 1},    {80, 100, 10, 1}, {100, 150, 1, 10},
      {150, 200, 10, 1}, {200, 300, 1, 1}, {300, 400, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.from) + " to " + std::to_string(s.to));
    const Limits small = LimitsForDn(s.from);
    const Limits large = LimitsForDn(s.to);
    // The tolerance absorbs float rounding, since 99999.99f / 9999.999f is not exactly 10.
    EXPECT_NEAR(large.heat / small.heat, s.heatFactor, 1e-5);
    EXPECT_NEAR(large.heatGcal / small.heatGcal, s.heatFactor, 1e-5);
    EXPECT_NEAR(large.volume / small.volume, s.volumeFactor, 1e-5);
  }
}

TEST(RolloverLimits, ADiameterOutsideTheTableKeepsTheLimits) {
  // Negative markers that SetDn never produces, so unchanged fields can be told apart from
  // recomputed ones.
  const Limits marked{-1.0f, -2.0f, -3.0f};
  // For each DN from 0 to 1000, a DN outside kDiameters must leave all three limits untouched
  // while still setting Dn1. Its texts are then "999999" even though the fields hold the markers.
  for (std::uint32_t dn = 0; dn <= 1000; ++dn) {
    auto m = NewMeter();
    m->HeatLimit = marked.heat;
    m->HeatLimitGcal = marked.heatGcal;
    m->VolumeLimit = marked.volume;
    m->SetDn(dn);
    const bool known = std::find(std::begin(kDiameters), std::end(kDiameters), dn) != std::end(kDiameters);
    EXPECT_EQ(LimitsOf(*m) == marked, !known) << dn;
    if (known) continue;
    EXPECT_EQ(m->Dn1, dn);
    EXPECT_EQ(m->GetHeatLimitText(), "999999") << dn;
    EXPECT_EQ(m->GetVolumeLimitText(), "999999") << dn;
  }
  // Limits of an earlier diameter stay.
  auto m = NewMeter();
  // DN 65 is not in the table, so the limits set for DN 50 remain.
  m->SetDn(50);
  m->SetDn(65);
  EXPECT_EQ(LimitsOf(*m), LimitsForDn(50));
}

// ---- Flows ----

TEST(MeterFlows, FlowTextsFollowTheChannelsOfTheModel) {
  struct Row {
    const char* label;
    MeterModel model;
    bool model3A;
    bool oneChannelOverride;
    const char* qmax;
    const char* q2max;
    const char* qmin;
    const char* q2min;
    const char* dn2;
  };
  // Two spaces mean the model shows no second channel. QX-61/2 open takes Q2max from Qmax2, so 3.0
  // gives 3.0 × 2% = 0.060. QX-61/2M, RW5802 and QX-61/3 repeat Qmax1, giving 5.0 × 4% = 0.200.
  // For the 3A rows, Qmin comes from QminByDn: 0.025 for DN 25 and 0.010 for DN 15. With
  // OneChannelMeter, the plain QX-61/3 row loses its second-channel texts while the 3A row keeps
  // them.
  const Row rows[] = {
      {"QX-61/1", kModelQX61_1, false, false, "5.0", "  ", "0.200", "  ", "  "},
      {"RW5801", kModelRW5801, false, false, "5.0", "  ", "0.200", "  ", "  "},
      {"QX-61/2 open", kModelQX61_2, false, false, "5.0", "3.0", "0.200", "0.060", "15"},
      {"QX-61/2M", kModelQX61_2M, false, false, "5.0", "5.0", "0.200", "0.200", "15"},
      {"RW5802", kModelRW5802, false, false, "5.0", "5.0", "0.200", "0.200", "15"},
      {"QX-61/3", kModelQX61_3, false, false, "5.0", "5.0", "0.200", "0.200", "15"},
      {"QX-61/3A", kModelQX61_3, true, false, "5.0", "3.0", "0.025", "0.010", "15"},
      {"QX-61/3 one channel", kModelQX61_3, false, true, "5.0", "  ", "0.200", "  ", "  "},
      {"QX-61/3A one channel", kModelQX61_3, true, true, "5.0", "3.0", "0.025", "0.010", "15"},
  };
  for (const Row& row : rows) {
    // Either type is converted to the base pointer, so the rest of the loop is the same for both.
    std::unique_ptr<QX61base> m =
        row.oneChannelOverride ? std::unique_ptr<QX61base>(std::make_unique<OneChannelMeter>())
                               : std::unique_ptr<QX61base>(std::make_unique<BareMeter>());
    m->Model = row.model;
    if (row.model3A) {
      // Byte 243 set to '5' together with Version 3 makes IsModel3A hold, as in the predicate
      // table.
      m->Config.Bytes[243] = '5';
      m->Version = 3;
    }
    m->Qmax1 = 5.0f;
    m->Qmax2 = 3.0f;
    m->Qmin1Percent = 4;
    m->Qmin2Percent = 2;
    m->Dn1 = 25;
    m->Dn2 = 15;
    EXPECT_EQ(m->GetQmaxText(), row.qmax) << row.label;
    EXPECT_EQ(m->GetQ2maxText(), row.q2max) << row.label;
    EXPECT_EQ(m->GetQminText(), row.qmin) << row.label;
    EXPECT_EQ(m->GetQ2minText(), row.q2min) << row.label;
    EXPECT_EQ(m->GetDn2Text(), row.dn2) << row.label;
  }
}

TEST(MeterFlows, QminByDnOfAQX613A) {
  const struct {
    std::uint32_t dn;
    float qmin;
  } rows[] = {{10, 0.004f}, {15, 0.01f}, {25, 0.025f}, {40, 0.06f}, {50, 0.1f},
              {80, 0.25f},  {100, 0.4f}, {150, 1.0f},  {200, 1.6f}, {300, 4.0f},
              {400, 6.0f},  {65, 0.004f}, {0, 0.004f}};
  for (const auto& row : rows) {
    // The static table is checked directly, and again through GetQmin on a 3A meter with Version
    // 4.
    EXPECT_EQ(QX61base::QminByDn(row.dn), row.qmin) << row.dn;
    auto m = NewMeter();
    m->Model = kModelQX61_3;
    m->Config.Bytes[243] = '5';
    m->Version = 4;
    m->Dn1 = row.dn;
    m->Qmax1 = 50.0f;  // not used for a QX-61/3A
    EXPECT_EQ(m->GetQmin(), row.qmin) << row.dn;
  }
}

// ---- Cold water and channel 3 ----

TEST(MeterColdWater, ProgrammedTemperatureIsTakenFrom1To29Degrees) {
  // Bytes 9 and 10 hold hundredths of a degree, high byte first. Whole degrees count only from 1
  // to 29 (100 to 2999 hundredths), otherwise 15 is used. 1050 truncates to 10, 99 gives 0 and so
  // 15, and 3000 is already out of range.
  const struct {
    std::uint16_t hundredths;
    std::uint32_t degrees;
    const char* text;
  } rows[] = {
      {1500, 15, "15.0"}, {2999, 29, "29.0"}, {3000, 15, "15.0"}, {99, 15, "15.0"},
      {100, 1, "1.0"},    {1050, 10, "10.0"}, {0, 15, "15.0"},    {0xFFFF, 15, "15.0"},
  };
  for (const auto& row : rows) {
    auto m = NewMeter();
    m->Config.Bytes[9] = std::uint8_t(row.hundredths >> 8);
    m->Config.Bytes[10] = std::uint8_t(row.hundredths & 0xFF);
    EXPECT_EQ(m->GetColdWaterTemperature(), row.degrees) << row.hundredths;
    EXPECT_EQ(m->ColdWaterTemp, row.degrees) << row.hundredths;
    // Zeroed so that the next check shows GetColdWaterTempText re-reads the bytes instead of
    // returning the stored field.
    m->ColdWaterTemp = 0;
    EXPECT_EQ(m->GetColdWaterTempText(), row.text) << row.hundredths;
    EXPECT_EQ(m->ColdWaterTemp, row.degrees) << "the text refreshes it too";
    EXPECT_EQ(m->GetColdWaterTempWithUnit(), QString::fromLatin1(row.text) + "°С");
  }
}

TEST(MeterColdWater, PulseWeightNeedsAThirdChannelThatIsOn) {
  struct Row {
    const char* label;
    MeterModel model;
    std::uint32_t hasChannel3;
    std::uint32_t channel3Off;
    float weight;
    const char* text;
  };
  // Without a third channel the weight is 0 and the text empty. Channel3Off matters only on
  // QX-61/3, and there only for the text: the weight stays 2.5 but the text is empty. On QX-61/2,
  // Channel3Off 1 still shows "2.5".
  const Row rows[] = {
      {"no third channel", kModelQX61_2, 0, 0, 0.0f, ""},
      {"QX-61/2 with channel 3", kModelQX61_2, 1, 1, 2.5f, "2.5"},
      {"QX-61/3 channel 3 on", kModelQX61_3, 1, 0, 2.5f, "2.5"},
      {"QX-61/3 channel 3 off", kModelQX61_3, 1, 1, 2.5f, ""},
  };
  for (const Row& row : rows) {
    auto m = NewMeter();
    const std::uint8_t weight[4] = {0x82, 0x20, 0x00, 0x00};  // 2.5
    // The four bytes at offset 136 hold the 2.5 weight noted above.
    std::copy(std::begin(weight), std::end(weight), m->Config.Bytes.begin() + 136);
    m->Model = row.model;
    m->HasChannel3 = row.hasChannel3;
    m->Channel3Off = row.channel3Off;
    EXPECT_EQ(m->GetPulseWeight(), row.weight) << row.label;
    EXPECT_EQ(m->GetPulseWeightText(), row.text) << row.label;
  }
}

}  // namespace
