// The texts the data viewer takes from a QX-61/3: parameter names and
// units, grid captions by scheme, variant and version, and the 'M' record's
// added fields.

#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Open.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// Same index of the variant character in Config.Bytes as in the line test.
constexpr std::size_t kVariantByte = 243;

struct Setup {
  std::uint8_t code;     // scheme code (status byte)
  std::int32_t version;
  bool volumes;          // VolumeCaptions
  std::uint8_t variant;  // configuration byte 243
};

// Apply writes all four Setup fields. It sets VolumeCaptions directly instead of through
// SetVariantFlag, so a case can pair any flag with any variant, such as 0x46 with '6' and volumes
// on.
void Apply(QX613Base& m, const Setup& s) {
  m.Model = 4;
  m.StatusByte = s.code;
  m.Version = s.version;
  m.VolumeCaptions = s.volumes;
  m.Config.Bytes[kVariantByte] = s.variant;
}

// ---------------------------------------------------------------- parameter names

struct NameCase {
  const char* label;
  Setup setup;
  unsigned index;
  const char16_t* name;
  // The expected texts are char16_t literals because they hold Cyrillic and unit signs; they are
  // compared through QString::fromUtf16.
  const char16_t* unit;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class QX613ParameterNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(QX613ParameterNames, NameAndUnitBySchemeVariantAndVersion) {
  const NameCase& c = GetParam();
  QX613Close meter;
  Apply(meter, c.setup);
  // Whatever the caller held before must not survive.
  QString name = QStringLiteral("previous name");
  QString unit = QStringLiteral("previous unit");
  // Name and unit come back through the two reference arguments. The cases where both are expected
  // empty show the call also clears them.
  meter.GetParameterName(c.index, name, unit);
  EXPECT_EQ(name, QString::fromUtf16(c.name));
  EXPECT_EQ(unit, QString::fromUtf16(c.unit));
}

// The M3 name depends on version and code. Code 0x46 gives volume V3 at version 4 but mass M3 at
// version 3. Codes 0x6E and 0x2E differ only in bit 0x40, which switches between volume and mass.
// Scheme 0 (0x07) yields empty texts, and so does index 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, QX613ParameterNames,
    ::testing::Values(
        NameCase{"Q1_V4_0x28", {0x28, 4, false, ' '}, 0, u"Q1-Расход теплоносителя в прямом трубопроводе", u"м³/ч"},
        NameCase{"Q2_V4_0x26", {0x26, 4, false, ' '}, 1, u"Q2-Расход теплоносителя в обратном трубопроводе", u"т/ч"},
        NameCase{"Q1_V3_KeptSlip", {0x28, 3, false, ' '}, 0, u"Q1-Расход теплоносителя в прямом трубопроводе", u"т/с"},
        NameCase{"T3_Scheme3_0x04", {0x04, 4, false, ' '}, 4, u"T3-Температура в трубопроводе ХВС или наружн. воздуха", u"°C"},
        NameCase{"T3_Scheme3_0x45", {0x45, 4, false, ' '}, 4, u"T3-Температура в трубопроводе ХВС", u"°C"},
        NameCase{"T3_Scheme8_0x40", {0x40, 4, false, ' '}, 4, u"T3-Температура на выходе из теплообменника для системы ГВС", u"°C"},
        NameCase{"T3_Scheme8_0x01", {0x01, 4, false, ' '}, 4, u"T3-Температура наружного воздуха", u"°C"},
        NameCase{"T3_Scheme0_Empty", {0x07, 4, false, ' '}, 4, u"", u"°C"},
        NameCase{"Pipe1_Mass", {0x28, 4, false, ' '}, 8, u"M1-Масса теплоносителя в подающем трубопроводе", u"тонн"},
        NameCase{"Pipe2_Volume_KeptSlip", {0x44, 4, true, '5'}, 9, u"V1-Объем теплоносителя в обратном трубопроводе", u"м³"},
        NameCase{"M3_Scheme2_0x46_V4", {0x46, 4, false, ' '}, 13, u"V3-Объем теплоносителя в трубопроводе тупикового ГВС", u"м³"},
        NameCase{"M3_Scheme2_0x46_V3", {0x46, 3, false, ' '}, 13, u"M3-Масса теплоносителя в трубопроводе тупикового ГВС", u"тонн"},
        NameCase{"M3_Scheme9_0x6E_V4", {0x6E, 4, false, ' '}, 13, u"V3-Объем теплоносителя в трубопроводе подпитки", u"м³"},
        NameCase{"M3_Scheme9_0x2E_V4", {0x2E, 4, false, ' '}, 13, u"M3-Масса теплоносителя в трубопроводе подпитки", u"тонн"},
        NameCase{"M3_Scheme8", {0x00, 4, false, ' '}, 13, u"V3-Объем в трубопроводе ХВС", u"м³"},
        NameCase{"M3_Scheme0_Empty", {0x07, 4, false, ' '}, 13, u"", u""},
        NameCase{"P2", {0x28, 4, false, ' '}, 15, u"р2-давление во втором канале измерения", u"МПа"},
        NameCase{"Index20_Empty", {0x28, 4, false, ' '}, 20, u"", u""}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- grid captions

struct CaptionCase {
  const char* label;
  bool open;
  Setup setup;
  const char16_t* pipe1;
  const char16_t* pipe2;
  const char16_t* extra;
  const char16_t* m3;
  const char16_t* q1;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.label; }

class QX613GridCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(QX613GridCaptions, BySchemeVariantAndVersion) {
  const CaptionCase& c = GetParam();
  QX613Close closed;
  QX613Open open;
  // Both meters are built, and the reference binds to the one the case asks for. The static_cast
  // gives the conditional operator a common type, because QX613Close and QX613Open are different
  // class types.
  QX613Base& meter = c.open ? static_cast<QX613Base&>(open) : closed;
  Apply(meter, c.setup);
  EXPECT_EQ(meter.GetMassColumnCaption(0), QString::fromUtf16(c.pipe1));
  EXPECT_EQ(meter.GetMassColumnCaption(1), QString::fromUtf16(c.pipe2));
  EXPECT_EQ(meter.GetExtraColumnCaption(), QString::fromUtf16(c.extra));
  EXPECT_EQ(meter.GetM3ColumnCaption(), QString::fromUtf16(c.m3));
  EXPECT_EQ(meter.GetQ1ColumnCaption(), QString::fromUtf16(c.q1));
  // The Q2 caption is expected to be Q1's caption with its first two characters replaced. For
  // example, "Q1(т/ч)".mid(2) is "(т/ч)", which gives "Q2(т/ч)".
  EXPECT_EQ(meter.GetQ2ColumnCaption(), QStringLiteral("Q2") + QString::fromUtf16(c.q1).mid(2));
}

// VolumeCaptions on turns the pipe captions into V1 and V2. Version 3 drops the extra caption for
// 0x04 and turns V3 into M3 for 0x46 and 0x6E.
INSTANTIATE_TEST_SUITE_P(
    Cases, QX613GridCaptions,
    ::testing::Values(
        CaptionCase{"Open_0x26_Scheme1", true, {0x26, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"V1 (м³)", u"M3(тонн)", u"Q1(т/ч)"},
        CaptionCase{"Open_0x46_V4_Blank", true, {0x46, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eгвс (Гкал)", u"V3 (м³)", u"Q1(м³/ч)"},
        CaptionCase{"Open_0x46_V4_Variant6", true, {0x46, 4, true, '6'}, u"V1 (м³)", u"V2 (м³)", u"Eгвс (Гкал)", u"M3(тонн)", u"Q1(м³/ч)"},
        CaptionCase{"Open_0x46_V3", true, {0x46, 3, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eгвс (Гкал)", u"M3(тонн)", u"Q1(м³/ч)"},
        CaptionCase{"Open_0x44_V4_Volume", true, {0x44, 4, true, '5'}, u"V1 (м³)", u"V2 (м³)", u"Vгв<40°C", u"V3 (м³)", u"Q1(м³/ч)"},
        CaptionCase{"Open_0x04_V4_Mass", true, {0x04, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Mгв<40°C", u"V3 (м³)", u"Q1(т/ч)"},
        CaptionCase{"Open_0x04_V3_NoExtra", true, {0x04, 3, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"", u"V3 (м³)", u"Q1(т/ч)"},
        CaptionCase{"Open_0x6E_V4", true, {0x6E, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eподп (Гкал)", u"V3 (м³)", u"Q1(м³/ч)"},
        CaptionCase{"Open_0x6E_V3", true, {0x6E, 3, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eподп (Гкал)", u"M3(тонн)", u"Q1(м³/ч)"},
        CaptionCase{"Open_0x2E_V4", true, {0x2E, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eподп (Гкал)", u"M3(тонн)", u"Q1(т/ч)"},
        CaptionCase{"Close_0x40_Scheme8", false, {0x40, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eг (Гкал)", u"V3 (м³)", u"Q1(м³/ч)"},
        CaptionCase{"Close_0x00_Scheme8_NoExtra", false, {0x00, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"", u"V3 (м³)", u"Q1(м³/ч)"},
        CaptionCase{"Close_0x02_Scheme7", false, {0x02, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eгвс (Гкал)", u"M3(тонн)", u"Q1(м³/ч)"},
        CaptionCase{"Close_0x68_Scheme5", false, {0x68, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"Eподп (Гкал)", u"M3(тонн)", u"Q1(м³/ч)"},
        CaptionCase{"Close_Scheme0", false, {0x07, 4, false, ' '}, u"M1(тонн)", u"M2(тонн)", u"", u"", u"Q1(т/ч)"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- record fields

TEST(QX613FieldTexts, ExtraThirdPipePressureAndDtOfBothStores) {
  QX613Open meter;
  // r is changed after the hourly store receives it, so the two stores carry different DtRaw
  // values.
  ModifM02ExtRecord r;
  r.Extra = 12.3456f;
  r.M3 = 7.5f;
  r.P3 = 0.25f;
  r.DtRaw = 1234;  // 12.34 °C
  meter.HourMRecords[0] = r;
  r.DtRaw = 65535;  // unsigned: 655.35 °C
  meter.DayMRecords[0] = r;
  // Both counts are raised to one before the texts are read. ASSERT stops the test if either Add
  // fails.
  ASSERT_TRUE(meter.HourCount.Add());
  ASSERT_TRUE(meter.DayCount.Add());

  // Extra, M3 and P3 print with three decimals, so 12.3456 rounds to "12.346". Dt prints with one
  // decimal from hundredths, so 1234 gives "12.3" and 65535 gives "655.4".
  EXPECT_EQ(meter.GetHourEpText(0), QStringLiteral("12.346"));
  EXPECT_EQ(meter.GetDayEpText(0), QStringLiteral("12.346"));
  EXPECT_EQ(meter.GetHourM3AltText(0), QStringLiteral("7.500"));
  EXPECT_EQ(meter.GetDayM3Text(0), QStringLiteral("7.500"));
  EXPECT_EQ(meter.GetHourP3Text(0), QStringLiteral("0.250"));
  EXPECT_EQ(meter.GetDayP3Text(0), QStringLiteral("0.250"));
  EXPECT_EQ(meter.GetHourDTText(0), QStringLiteral("12.3"));
  EXPECT_EQ(meter.GetDayDTText(0), QStringLiteral("655.4"));
}

}  // namespace
