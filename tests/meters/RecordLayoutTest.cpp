// Byte layouts of the configuration block and the adapter catalogue entry.
// The expected offsets are written out here by hand, independently of the
// constants the code uses.

#include "common/ConfigBlock.h"
#include "link/line/Pn7701CatalogRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 300-byte source is longer than the block, so ReadFrom takes only its leading bytes; i*7+3
// wraps modulo 256, so neighbouring bytes differ (byte 0 is 3, byte 1 is 10, byte 37 is 6).
TEST(ConfigBlock, IsCarriedByteForByte) {
  Bytes source(300);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i * 7 + 3);
  ConfigBlock block;
  ASSERT_TRUE(block.ReadFrom(source));
  EXPECT_TRUE(std::equal(block.Bytes.begin(), block.Bytes.end(), source.begin()));

  // Prefilled with 0xAA, so the comparison over all 256 bytes fails if WriteTo leaves any byte
  // unwritten.
  Bytes out(256, 0xAA);
  ASSERT_TRUE(block.WriteTo(out));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), source.begin()));
}

// 255 bytes is one short of a block: the refused read must leave byte 0 at 0x42 and byte 1 at the
// 0x00 a new block holds.
TEST(ConfigBlock, RefusesShortBuffers) {
  ConfigBlock block;
  block.Bytes[0] = 0x42;
  Bytes shortIn(255, 0x11);
  EXPECT_FALSE(block.ReadFrom(shortIn));
  EXPECT_EQ(block.Bytes[0], 0x42);
  EXPECT_EQ(block.Bytes[1], 0x00);

  // A refused write must not touch the buffer either.
  Bytes shortOut(255, 0xEE);
  EXPECT_FALSE(block.WriteTo(shortOut));
  EXPECT_EQ(shortOut[0], 0xEE);
}

// A record with a distinct value in every field.
QX61::RECORD_INFO SampleEntry() {
  QX61::RECORD_INFO r;
  r.SerialNumber = 0x01020304;
  r.ReadTime = 45000.5;
  r.StatusByte = 0x14;
  r.Model = 4;
  r.Modified = 1;
  r.Version = 7;
  r.RegionCode = 'M';
  r.HasChannel3 = 1;
  r.DataSource = 3;
  r.TypeId = 0x6F;
  r.Dn1 = 50;
  r.Dn2 = 40;
  r.Dn3 = 20;
  r.Qmax1 = 30.0f;
  r.Qmax2 = 12.5f;
  r.Qmax3 = 2.25f;
  r.Qmin1Percent = 2;
  r.Qmin2Percent = 3;
  r.ColdWaterTemp = 15;
  // Config bytes count down from 255, so its first three bytes at offset 84 read 255, 254, 253 and
  // its last three, indices 253 to 255 at offset 337, read 2, 1, 0.
  for (std::size_t i = 0; i < ConfigBlock::kSize; ++i) r.Config.Bytes[i] = std::uint8_t(255 - i);
  r.ParamStart = 0x1234;
  r.ParamEnd = 0x5678;
  r.ParamSegment = 0x0E;
  r.ParamEndSegment = 0x0F;
  r.HourFirstDate = 45001.0;
  r.HourPresent = 1;
  r.HourStart = 0x1111;
  r.HourEnd = 0x2222;
  r.HourSegment = 0x21;
  r.HourEndSegment = 0x22;
  r.DayFirstDate = 45002.0;
  r.DayPresent = 1;
  r.DayStart = 0x3333;
  r.DayEnd = 0x4444;
  r.DaySegment = 0x31;
  r.DayEndSegment = 0x32;
  r.EventFirstDate = 45003.0;
  r.EventPresent = 1;
  r.EventStart = 0x5555;
  r.EventEnd = 0x6666;
  r.EventSegment = 0x41;
  r.EventEndSegment = 0x42;
  return r;
}

// Emits the low `width` bytes, least significant first: 0x1234 with width 2 gives 0x34, 0x12.
Bytes LittleEndian(std::uint64_t value, int width) {
  Bytes b;
  for (int i = 0; i < width; ++i) b.push_back(std::uint8_t(value >> (8 * i)));
  return b;
}
// memcpy takes the float's stored bit pattern, so the expected bytes are exactly what a
// little-endian write of the value stores.
Bytes OfFloat(float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  return LittleEndian(u, 4);
}
Bytes OfDouble(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  return LittleEndian(u, 8);
}

TEST(CatalogRecord, WritesEachFieldAtItsOffset) {
  struct Field {
    const char* name;
    std::size_t offset;
    Bytes bytes;
  };
  // Offsets follow natural alignment: ReadTime sits at 8 after the 4 padding bytes 4 to 7; the
  // one-byte StatusByte at 16 is followed by 17 to 19 before Model at 20; the 256-byte Config runs
  // 84 to 339; after ParamEndSegment at 345, six bytes pad up to HourFirstDate at 352.
  const Field fields[] = {
      {"SerialNumber", 0, {0x04, 0x03, 0x02, 0x01}},
      {"ReadTime", 8, OfDouble(45000.5)},
      {"StatusByte", 16, {0x14}},
      {"Model", 20, LittleEndian(4, 4)},
      {"Modified", 24, LittleEndian(1, 4)},
      {"Version", 28, LittleEndian(7, 4)},
      {"RegionCode", 32, LittleEndian('M', 4)},
      {"HasChannel3", 36, LittleEndian(1, 4)},
      {"DataSource", 40, LittleEndian(3, 4)},
      {"TypeId", 44, LittleEndian(0x6F, 4)},
      {"Dn1", 48, LittleEndian(50, 4)},
      {"Dn2", 52, LittleEndian(40, 4)},
      {"Dn3", 56, LittleEndian(20, 4)},
      {"Qmax1", 60, OfFloat(30.0f)},
      {"Qmax2", 64, OfFloat(12.5f)},
      {"Qmax3", 68, OfFloat(2.25f)},
      {"Qmin1Percent", 72, LittleEndian(2, 4)},
      {"Qmin2Percent", 76, LittleEndian(3, 4)},
      {"ColdWaterTemp", 80, LittleEndian(15, 4)},
      {"Config first", 84, {255, 254, 253}},
      {"Config last", 337, {2, 1, 0}},
      {"ParamStart", 340, {0x34, 0x12}},
      {"ParamEnd", 342, {0x78, 0x56}},
      {"ParamSegment", 344, {0x0E}},
      {"ParamEndSegment", 345, {0x0F}},
      {"HourFirstDate", 352, OfDouble(45001.0)},
      {"HourPresent", 360, {1}},
      {"HourStart", 362, {0x11, 0x11}},
      {"HourEnd", 364, {0x22, 0x22}},
      {"HourSegment", 366, {0x21}},
      {"HourEndSegment", 367, {0x22}},
      {"DayFirstDate", 368, OfDouble(45002.0)},
      {"DayPresent", 376, {1}},
      {"DayStart", 378, {0x33, 0x33}},
      {"DayEnd", 380, {0x44, 0x44}},
      {"DaySegment", 382, {0x31}},
      {"DayEndSegment", 383, {0x32}},
      {"EventFirstDate", 384, OfDouble(45003.0)},
      {"EventPresent", 392, {1}},
      {"EventStart", 394, {0x55, 0x55}},
      {"EventEnd", 396, {0x66, 0x66}},
      {"EventSegment", 398, {0x41}},
      {"EventEndSegment", 399, {0x42}},
  };
  // The gaps between fields (alignment padding) are written as 0.
  const std::size_t padding[] = {4, 5, 6, 7, 17, 18, 19, 346, 347, 348, 349, 350, 351, 361, 377, 393};

  // Prefilled with 0xCC so that the padding check sees any gap WriteTo skips; asserting 400 pins
  // kSize by hand.
  Bytes out(QX61::RECORD_INFO::kSize, 0xCC);
  ASSERT_EQ(out.size(), 400u);
  ASSERT_TRUE(SampleEntry().WriteTo(out));
  for (const Field& f : fields) {
    Bytes got(out.begin() + f.offset, out.begin() + f.offset + f.bytes.size());
    EXPECT_EQ(got, f.bytes) << f.name << " at " << f.offset;
  }
  // Every listed gap must be 0, not the 0xCC fill.
  for (std::size_t at : padding) EXPECT_EQ(out[at], 0) << "padding at " << at;
}

// Equality of the reread copy covers every field, including the 256 Config bytes.
TEST(CatalogRecord, ReadsBackWhatItWrote) {
  const QX61::RECORD_INFO original = SampleEntry();
  Bytes bytes(400);
  ASSERT_TRUE(original.WriteTo(bytes));
  QX61::RECORD_INFO copy;
  ASSERT_TRUE(copy.ReadFrom(bytes));
  EXPECT_TRUE(copy == original);
}

// 399 bytes is one short of the 400-byte record: a refused read leaves the record equal to a fresh
// sample, and a refused write leaves every byte at 0xEE.
TEST(CatalogRecord, RefusesShortBuffers) {
  QX61::RECORD_INFO r = SampleEntry();
  Bytes shortIn(399, 0xFF);
  EXPECT_FALSE(r.ReadFrom(shortIn));
  EXPECT_TRUE(r == SampleEntry());

  Bytes shortOut(399, 0xEE);
  EXPECT_FALSE(r.WriteTo(shortOut));
  EXPECT_EQ(shortOut, Bytes(399, 0xEE));
}

}  // namespace
