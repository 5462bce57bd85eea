// The QX-61/3 line: what each class is after construction, its variant
// flag, the channel choice and the predicates by scheme code, and the
// third temperature of the 411 modifications.

#include "meters/ArchiveRecords.h"
#include "meters/ParameterCodes.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Close411_a4.h"
#include "meters/lines/QX613Open.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Index of the variant character in Config.Bytes. The variant test hands SetVariantFlag a span
// that starts at byte 240, so this byte sits at offset 3 of that span.
constexpr std::size_t kVariantByte = 243;

// Each factory returns its concrete class through the common QX613Base pointer, so one
// parameterized test body can run over all four classes.
std::unique_ptr<QX613Base> MakeClose() { return std::make_unique<QX613Close>(); }
std::unique_ptr<QX613Base> MakeOpen() { return std::make_unique<QX613Open>(); }
std::unique_ptr<QX613Base> Make411_04() { return std::make_unique<QX613Close411_04>(); }
std::unique_ptr<QX613Base> Make411_a4() { return std::make_unique<QX613Close411_a4>(); }

// ---------------------------------------------------------------- construction

struct ConstructionCase {
  const char* name;
  // The test calls this per run, so every case gets a fresh meter and no state carries over from
  // an earlier case.
  std::function<std::unique_ptr<QX613Base>()> make;
  std::uint32_t channel2Off;  // the root's default is 1 as well
  bool modification411;
  // The test compares IsClosedSystem with the negation of this flag, so each class must answer yes
  // to exactly one of the two system predicates.
  bool open;
};

// gtest calls this overload when it prints a failing parameter, so a failure shows the case name
// and not the raw bytes of the struct.
void PrintTo(const ConstructionCase& c, std::ostream* os) { *os << c.name; }

class QX613Construction : public ::testing::TestWithParam<ConstructionCase> {};

TEST_P(QX613Construction, TakesTheDefaultsOfItsBasesAndTheLine) {
  const ConstructionCase& c = GetParam();
  const std::unique_ptr<QX613Base> meter = c.make();
  // QX61Modif's: modified firmware, format 1; the line's: a third channel,
  // no volume captions until SetVariantFlag says so.
  EXPECT_EQ(meter->Modified, 1u);
  EXPECT_EQ(meter->FormatVersion, 1u);
  // These fields come straight from the constructors, with nothing set beforehand; a change to any
  // base default shows up here for all four classes at once.
  EXPECT_EQ(meter->DataSource, 0u);
  EXPECT_EQ(meter->HasChannel3, 1u);
  EXPECT_FALSE(meter->VolumeCaptions);
  EXPECT_EQ(meter->Channel2Off, c.channel2Off);
  EXPECT_EQ(meter->IsModification411(), c.modification411);
  EXPECT_EQ(meter->IsOpenSystem(), c.open);
  EXPECT_EQ(meter->IsClosedSystem(), !c.open);
  // Both record stores must start empty, because the text tests index records without clearing
  // them first.
  EXPECT_EQ(meter->HourCount.Value(), 0u);
  EXPECT_EQ(meter->DayCount.Value(), 0u);
}

// Every case expects Channel2Off to be 1. Only the two 411 classes report IsModification411. The
// lambda names each instance after its case, so the case names must stay valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Classes, QX613Construction,
                         ::testing::Values(ConstructionCase{"Close", MakeClose, 1, false, false},
                                           ConstructionCase{"Open", MakeOpen, 1, false, true},
                                           ConstructionCase{"Close411_04", Make411_04, 1, true, false},
                                           ConstructionCase{"Close411_a4", Make411_a4, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- variant flag

struct VariantCase {
  const char* name;
  std::uint8_t variant;  // configuration byte 243
  std::uint8_t code;     // scheme code
  std::size_t areaSize;  // bytes handed over from byte 240 on
  bool volumes;
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class QX613VariantFlag : public ::testing::TestWithParam<VariantCase> {};

TEST_P(QX613VariantFlag, VolumesOnlyForVariants5And6WithTheirSchemes) {
  const VariantCase& c = GetParam();
  QX613Open meter;
  // The variant goes into Config.Bytes before the call. The span passed below is a view over that
  // same array, so the call sees this write.
  meter.Config.Bytes[kVariantByte] = c.variant;
  meter.VolumeCaptions = !c.volumes;  // the call must set both ways
  // With areaSize 16 the span covers bytes 240 to 255, and byte 243 is its element 3. With
  // areaSize 3 it covers only bytes 240 to 242, so the variant character lies outside the area the
  // call receives.
  meter.SetVariantFlag(std::span(meter.Config.Bytes).subspan(240, c.areaSize), c.code);
  EXPECT_EQ(meter.VolumeCaptions, c.volumes);
}

// Each failing case changes only one thing from a passing one. Blank and '7' keep code 0x44 but
// change the variant. 0x47 and 0x04 keep a valid variant but change the code. So each case shows
// which input switches the captions off.
INSTANTIATE_TEST_SUITE_P(
    Cases, QX613VariantFlag,
    ::testing::Values(VariantCase{"QX613A_0x44", '5', 0x44, 16, true},
                      VariantCase{"QX613A_0x45", '5', 0x45, 16, true},
                      VariantCase{"QX613A_0x46", '5', 0x46, 16, true},
                      VariantCase{"Variant6_0x6E", '6', 0x6E, 16, true},
                      VariantCase{"Blank_0x44", ' ', 0x44, 16, false},
                      VariantCase{"Variant7_0x44", '7', 0x44, 16, false},
                      VariantCase{"Variant6_0x47", '6', 0x47, 16, false},
                      VariantCase{"Variant5_0x04", '5', 0x04, 16, false},
                      // Too short to hold the variant character: no volumes.
                      VariantCase{"AreaWithoutByte243", '5', 0x44, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- channels

ModifM02ExtRecord Pipes(float m1, float m2) {
  // The two pipes get different values, so the value a channel selector returns shows which pipe
  // it chose. A result of 0 means it chose neither.
  ModifM02ExtRecord r;
  r.Pipe1 = m1;
  r.Pipe2 = m2;
  return r;
}

struct ChannelCase {
  const char* name;
  std::function<std::unique_ptr<QX613Base>()> make;
  std::uint8_t status;
  std::int32_t version;
  std::uint8_t variant;
  std::uint32_t channel2Off;
  float supply;  // with M1 = 1, M2 = 2
  float ret;
  bool secondChannel;
  bool oneChannel;
  bool secondPipeHidden;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class QX613Channels : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(QX613Channels, ChoosePipesAndChannelsByTheSchemeCode) {
  const ChannelCase& c = GetParam();
  const std::unique_ptr<QX613Base> meter = c.make();
  // Every field the channel logic may read is set explicitly, so the expectations do not depend on
  // the constructor defaults checked above.
  meter->Model = kModelQX61_3;
  meter->StatusByte = c.status;
  meter->Version = c.version;
  meter->Config.Bytes[kVariantByte] = c.variant;
  meter->Channel2Off = c.channel2Off;
  // With M1 = 1 and M2 = 2, a supply of 2 and a return of 1 mean the pipes are swapped. A return
  // of 0 means the second channel yields nothing.
  const ModifM02ExtRecord record = Pipes(1.0f, 2.0f);
  // The hourly and the daily records follow one rule.
  EXPECT_EQ(meter->SelectHourChannel1(record), c.supply);
  EXPECT_EQ(meter->SelectHourChannel2(record), c.ret);
  EXPECT_EQ(meter->SelectDayChannel1(record), c.supply);
  EXPECT_EQ(meter->SelectDayChannel2(record), c.ret);
  EXPECT_EQ(meter->HasSecondChannel(), c.secondChannel);
  EXPECT_EQ(meter->IsOneChannel(), c.oneChannel);
  EXPECT_EQ(meter->IsSecondPipeHidden(), c.secondPipeHidden);
}

// The status bytes in the names include bit 0x10. For example, 0x39 minus 0x10 gives scheme code
// 0x29, and 0x13 gives 0x03. Code 0x03 is single-channel only at version 4 with a blank variant;
// variant '6' or version 3 turn it into two swapped channels. The closed class returns 0 on both
// channels for the open code 0x26 and for the unknown 0x47.
INSTANTIATE_TEST_SUITE_P(
    Cases, QX613Channels,
    ::testing::Values(
        // Closed schemes; the status byte's bit 0x10 (counting) is outside
        // the scheme code.
        ChannelCase{"Close_0x00", MakeClose, 0x10, 4, ' ', 0, 1, 2, true, false, false},
        ChannelCase{"Close_0x29_SupplyOnChannel2", MakeClose, 0x39, 4, ' ', 0, 2, 1, true, false, false},
        ChannelCase{"Close_0x28", MakeClose, 0x28, 4, ' ', 0, 1, 2, true, false, false},
        ChannelCase{"Close_0x03_V4_NoSecondChannel", MakeClose, 0x13, 4, ' ', 0, 1, 0, false, true, true},
        ChannelCase{"Close_0x01_V4_NoSecondChannel", MakeClose, 0x01, 4, ' ', 0, 1, 0, false, true, true},
        ChannelCase{"Close_0x03_V4_Variant6", MakeClose, 0x03, 4, '6', 0, 2, 1, true, false, false},
        ChannelCase{"Close_0x03_V3", MakeClose, 0x03, 3, ' ', 0, 2, 1, true, false, false},
        ChannelCase{"Close_0x68_OneChannelPipeShown", MakeClose, 0x68, 4, ' ', 0, 1, 2, true, true, false},
        ChannelCase{"Close_0x69_Channel2Off", MakeClose, 0x69, 4, ' ', 1, 1, 2, true, true, true},
        ChannelCase{"Close_OpenCode0x26", MakeClose, 0x26, 4, ' ', 0, 0, 0, true, false, false},
        ChannelCase{"Close_UnknownCode0x47", MakeClose, 0x47, 4, ' ', 0, 0, 0, true, false, false},
        // Open: always M1 and M2, two channels.
        ChannelCase{"Open_0x26", MakeOpen, 0x26, 4, ' ', 0, 1, 2, true, false, false},
        ChannelCase{"Open_0x29", MakeOpen, 0x29, 4, ' ', 1, 1, 2, true, false, false},
        ChannelCase{"Open_0x03_V4", MakeOpen, 0x03, 4, ' ', 1, 1, 2, true, false, false},
        // 411: one channel always; the second pipe hides while channel 2 is off.
        ChannelCase{"Close411_04_Channel2On", Make411_04, 0x00, 4, ' ', 0, 1, 2, true, true, false},
        ChannelCase{"Close411_04_Channel2Off", Make411_04, 0x00, 4, ' ', 1, 1, 2, true, true, true},
        ChannelCase{"Close411_a4_0x03_V4", Make411_a4, 0x03, 4, ' ', 0, 1, 0, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- predicates

struct PredicateCase {
  const char* name;
  std::function<std::unique_ptr<QX613Base>()> make;
  std::uint8_t status;
  std::uint32_t channel3Off;
  std::uint32_t hasChannel3;
  std::uint32_t dependent;
  const char* systemType;
  bool coldWaterTemp;
  bool coldWaterScheme;
  bool configBit5;
};

void PrintTo(const PredicateCase& c, std::ostream* os) { *os << c.name; }

class QX613Predicates : public ::testing::TestWithParam<PredicateCase> {};

// The system type text and the bit-5 predicates are read from the status byte and from three
// database flags, all of which are set before the queries.
TEST_P(QX613Predicates, AnswerByHeatSchemeAndDatabaseFlags) {
  const PredicateCase& c = GetParam();
  const std::unique_ptr<QX613Base> meter = c.make();
  meter->Model = kModelQX61_3;
  meter->StatusByte = c.status;
  meter->Channel3Off = c.channel3Off;
  meter->HasChannel3 = c.hasChannel3;
  meter->DependentSystem = c.dependent;
  // A single space, not an empty string, is the answer whenever no system type applies.
  EXPECT_EQ(meter->GetSystemTypeText(), QString::fromUtf8(c.systemType));
  EXPECT_EQ(meter->HasColdWaterTemp(), c.coldWaterTemp);
  EXPECT_EQ(meter->IsColdWaterScheme(), c.coldWaterScheme);
  EXPECT_EQ(meter->HasConfigBit5(), c.configBit5);
  // LacksConfigBit5 is checked as the exact negation, so the two must never both be true or both
  // be false.
  EXPECT_EQ(meter->LacksConfigBit5(), !c.configBit5);
}

// The 411 cases use Channel3Off 1 and HasChannel3 0. For scheme 0x28 on the plain closed class,
// those values blank the system type, yet the 411 classes still report one. This proves they
// ignore both channel-3 flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, QX613Predicates,
    ::testing::Values(
        // Heat scheme 4 (0x28): the system type with channel 3 on and present.
        PredicateCase{"Makeup_Dependent", MakeClose, 0x28, 0, 1, 1, "(ЗАВИСИМАЯ)", false, false, true},
        PredicateCase{"Makeup_Independent", MakeClose, 0x28, 0, 1, 0, "(НЕЗАВИСИМАЯ)", false, false, true},
        PredicateCase{"Makeup_Channel3Off", MakeClose, 0x28, 1, 1, 1, " ", false, false, true},
        PredicateCase{"Makeup_NoChannel3", MakeClose, 0x28, 0, 0, 1, " ", false, false, true},
        // Scheme 8 (0x00) has no system type; scheme 3 with 0x05 and 0x45
        // takes a cold-water temperature, with 0x04 it does not.
        PredicateCase{"Scheme8", MakeClose, 0x00, 0, 1, 1, " ", false, true, false},
        PredicateCase{"Scheme3_0x05", MakeOpen, 0x05, 0, 1, 0, " ", true, true, false},
        PredicateCase{"Scheme3_0x45", MakeOpen, 0x45, 0, 1, 0, " ", true, true, false},
        PredicateCase{"Scheme3_0x04", MakeOpen, 0x04, 0, 1, 0, " ", false, true, false},
        // 411: the system type by DependentSystem alone, bit 5 never (scheme
        // code 0x20 is no heat scheme).
        PredicateCase{"411_04_Dependent", Make411_04, 0x20, 1, 0, 1, "(ЗАВИСИМАЯ)", false, false, false},
        PredicateCase{"411_a4_Independent", Make411_a4, 0x20, 1, 0, 0, "(НЕЗАВИСИМАЯ)", false, false,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- 411 third temperature

struct ThirdTemperatureCase {
  const char* name;
  std::function<std::unique_ptr<QX613Base>()> make;
  float value;
  float expectedValue;
  bool expectedOk;
  std::size_t messages;
  const char* t3Text;  // the current t3, the hourly and the daily record's t3 at 12.34
};

void PrintTo(const ThirdTemperatureCase& c, std::ostream* os) { *os << c.name; }

class Modification411ThirdTemperature : public ::testing::TestWithParam<ThirdTemperatureCase> {};

TEST_P(Modification411ThirdTemperature, ChecksAndShowsT3AsTheModificationHasIt) {
  const ThirdTemperatureCase& c = GetParam();
  const std::unique_ptr<QX613Base> meter = c.make();
  std::vector<QString> posted;
  // Each message posted through the stage callback is collected, so the count shows whether the
  // check reported a range error.
  meter->OnProcessingStage = [&](int, const QString& message, const QString&) { posted.push_back(message); };

  float value = c.value;
  // ok starts opposite to the expected result, so the test proves CheckTemperature3 writes it in
  // both directions.
  bool ok = !c.expectedOk;
  meter->CheckTemperature3(value, ok, ParamT3, StageFillTable, 44404.0);
  // Close411_04 replaces any input, whether 500 or -80, with 0 and still reports ok. Close411_a4
  // zeroes 500, reports not ok and posts one message, but keeps 95.5 as it is.
  EXPECT_EQ(value, c.expectedValue);
  EXPECT_EQ(ok, c.expectedOk);
  EXPECT_EQ(posted.size(), c.messages);

  // The same 12.34 goes into the current values and the first hourly and daily records.
  // Close411_a4 prints it with one decimal as "12.3", while Close411_04 shows "----" in all three
  // places.
  meter->Current.T3 = 12.34f;
  meter->HourMRecords[0].T3 = 12.34f;
  meter->DayMRecords[0].T3 = 12.34f;
  const QString text = QString::fromUtf8(c.t3Text);
  EXPECT_EQ(meter->GetT3Text(), text);
  EXPECT_EQ(meter->GetHourT3Text(0), text);
  EXPECT_EQ(meter->GetDayT3Text(0), text);
  // Neither shows p1 or the extra value in the scheme-dependent columns.
  meter->StatusByte = 0x20;
  EXPECT_EQ(meter->GetDayP1Text(0), QStringLiteral("----"));
  EXPECT_EQ(meter->GetHourExtraText(0), QStringLiteral("----"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Modification411ThirdTemperature,
    ::testing::Values(
        ThirdTemperatureCase{"Close411_04_AnyValuePasses", Make411_04, 500.0f, 0.0f, true, 0, "----"},
        ThirdTemperatureCase{"Close411_04_NegativePasses", Make411_04, -80.0f, 0.0f, true, 0, "----"},
        ThirdTemperatureCase{"Close411_a4_OutOfRange", Make411_a4, 500.0f, 0.0f, false, 1, "12.3"},
        ThirdTemperatureCase{"Close411_a4_InRange", Make411_a4, 95.5f, 95.5f, true, 0, "12.3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
