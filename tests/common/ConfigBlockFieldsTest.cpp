// The fields the program reads out of the meter's configuration block, on a
// block whose bytes are written out here by hand.

#include "common/ConfigBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void Put(ConfigBlock& block, std::size_t offset, std::vector<std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), block.Bytes.begin() + offset);
}

ConfigBlock Fixture() {
  ConfigBlock b;
  Put(b, 4, {0x88, 0x16, 0x00, 0x00});    // Kt × 100 = 150
  Put(b, 9, {0x05, 0xDC});                // Tprog 1500 hundredths
  Put(b, 13, {0xFF, 0x38});               // dTmin −200 (65336 unsigned)
  Put(b, 20, {0x5A});                     // service status
  Put(b, 36, {0x02, 0x05, 0x04});         // channel 1
  Put(b, 44, {0xFE, 0x03, 0x9C});         // channel 2, signed bytes
  Put(b, 96, {0x81, 0x00, 0x00, 0x00});   // K1 1
  Put(b, 104, {0x80, 0x00, 0x00, 0x00});  // K2 0.5
  Put(b, 112, {0x82, 0x20, 0x00, 0x00});  // K3 2.5
  Put(b, 120, {0x81, 0x80, 0x00, 0x00});  // K4 −1
  Put(b, 132, {0x20});                    // DN3 32 mm
  Put(b, 136, {0x84, 0x20, 0x00, 0x00});  // pulse weight 10
  Put(b, 144, {0x83, 0x20, 0x00, 0x00});  // Qmax3 5
  Put(b, 252, {0x81, 0x00, 0x00, 0x00});  // 1, in the block's last four bytes
  // The bytes around the fields are distinct, so that a field read one
  // byte off shows.
  for (std::size_t i : {3u, 8u, 11u, 12u, 15u, 35u, 39u, 43u, 47u, 95u, 100u, 131u, 133u, 140u, 148u})
    b.Bytes[i] = 0x77;
  return b;
}

TEST(ConfigBlockFields, NumbersAtTheirOffsets) {
  const ConfigBlock b = Fixture();
  EXPECT_EQ(b.KtTimes100(), 150.0f);
  EXPECT_EQ(b.ColdWaterHundredths(), 1500);
  EXPECT_EQ(b.DTminHundredths(), -200);
  EXPECT_EQ(b.ServiceStatus(), 0x5A);
  EXPECT_EQ(b.Coefficient(1), 1.0f);
  EXPECT_EQ(b.Coefficient(2), 0.5f);
  EXPECT_EQ(b.Coefficient(3), 2.5f);
  EXPECT_EQ(b.Coefficient(4), -1.0f);
  EXPECT_EQ(b.Coefficient(0), 0.0f);
  EXPECT_EQ(b.Coefficient(5), 0.0f);
  EXPECT_EQ(b.Dn3Byte(), 32);
  EXPECT_EQ(b.Channel3Dn(), 32);
  EXPECT_EQ(b.PulseWeight3(), 10.0f);
  EXPECT_EQ(b.Qmax3(), 5.0f);
  EXPECT_EQ(b.MeterFloatAt(252), 1.0f);
  EXPECT_EQ(b.MeterFloatAt(253), 0.0f);  // would run past the block
}

TEST(ConfigBlockFields, ChannelCodesAreSignedBytes) {
  const ConfigBlock b = Fixture();
  const ConfigBlock::FlowChannelCodes one = b.Channel(1);
  EXPECT_EQ(one.DnIndex, 2);
  EXPECT_EQ(one.FlowCode, 5);
  EXPECT_EQ(one.QminPercent, 4);
  const ConfigBlock::FlowChannelCodes two = b.Channel(2);
  EXPECT_EQ(two.DnIndex, -2);
  EXPECT_EQ(two.FlowCode, 3);
  EXPECT_EQ(two.QminPercent, -100);
  const ConfigBlock::FlowChannelCodes none = b.Channel(3);
  EXPECT_EQ(none.DnIndex, 0);
  EXPECT_EQ(none.FlowCode, 0);
  EXPECT_EQ(none.QminPercent, 0);
}

TEST(ConfigBlockFields, ChannelThreeDnZeroMeansTwenty) {
  ConfigBlock b;
  EXPECT_EQ(b.Dn3Byte(), 0);
  EXPECT_EQ(b.Channel3Dn(), 20);
}

struct VersionCase {
  char text[10];  // c1..c9
  bool valid;
  int model;
  bool channel3;
  bool modified;
  int version;
  std::uint32_t region;
};

TEST(ConfigBlockFields, VersionTextSaysModelFirmwareAndVersion) {
  const VersionCase cases[] = {
      {" 2x1 ab05", true, 2, false, true, 5, 0},
      {" 2x0 ab05", true, 2, false, false, 5, 0},
      {"MTE1 ab10", true, 2, false, true, 7, 'M'},  // MTE with a digit in c8
      {"MT 1 ab10", true, 2, false, true, 10, 'M'},
      {" 451 ab04", true, 4, true, true, 4, 0},
      {" 461 abR3", true, 4, true, true, 7, 0},   // 'R' in c8
      {" 411 ab 5", true, 1, true, true, 5, 0},   // c8 not a digit: c9
      {" 4x1 ab12", true, 3, true, true, 12, 0},
      {" 5x3 ab02", true, 5, false, true, 2, 0},  // liquid meters: "3" is modified
      {" 6x1 ab02", true, 6, false, false, 2, 0},
      {" 1x1 ab3x", true, 1, false, true, 0, 0},  // c9 not a digit: no number
      {" 9x1 ab02", true, 0, false, true, 2, 0},  // c2 names no model
      {"X2x1 ab05", false, 2, false, true, 5, 0},
      {" 2x1xab05", false, 2, false, true, 5, 0},
  };
  for (const VersionCase& c : cases) {
    ConfigBlock b;
    std::memcpy(&b.Bytes[241], c.text, 9);
    EXPECT_EQ(b.IsVersionTextValid(), c.valid) << c.text;
    EXPECT_EQ(b.VersionText(), QString::fromLatin1(c.text, 9)) << c.text;
    EXPECT_EQ(b.ModelFromVersionText(), c.model) << c.text;
    EXPECT_EQ(b.VersionTextHasChannel3(), c.channel3) << c.text;
    EXPECT_EQ(b.VersionTextModified(c.model), c.modified) << c.text;
    EXPECT_EQ(b.VersionNumber(), c.version) << c.text;
    EXPECT_EQ(b.RegionCodeFromVersionText(), c.region) << c.text;
  }
}

TEST(ConfigBlockFields, ABlockNeverReadHasNoValidVersionText) {
  ConfigBlock b;
  EXPECT_FALSE(b.IsVersionTextValid());
  EXPECT_EQ(b.VersionChar(0), 0);
  EXPECT_EQ(b.VersionChar(10), 0);
}

TEST(ConfigBlockFields, VersionAreaTakesTenBytesAndNothingElse) {
  ConfigBlock b = Fixture();
  const ConfigBlock before = b;
  const std::uint8_t area[10] = {0x99, 'M', 'T', 'E', '1', ' ', 'a', 'b', '0', '7'};
  EXPECT_FALSE(b.SetVersionArea(std::span(area, 9)));
  EXPECT_EQ(b, before);
  ASSERT_TRUE(b.SetVersionArea(area));
  for (std::size_t i = 0; i < ConfigBlock::kSize; ++i) {
    if (i >= 240 && i < 250)
      EXPECT_EQ(b.Bytes[i], area[i - 240]) << i;
    else
      EXPECT_EQ(b.Bytes[i], before.Bytes[i]) << i;
  }
  EXPECT_TRUE(b.HasMteText());
  EXPECT_EQ(b.VersionText(), "MTE1 ab07");
}

}  // namespace
