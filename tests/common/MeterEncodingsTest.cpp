/*
 * Checks the decoders that turn the meter's raw bytes into values: its four-byte float, BCD dates
 * and times with their null markers, single BCD bytes and big-endian 16-bit integers. Each table
 * pairs input bytes with the expected value, and failures print the bytes in hex so the row shows.
 */
#include "common/MeterEncodings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Encodes a calendar date through platform::TryEncodeDate to serve as an expected value; a date it
// refuses fails the test and yields 0.
TDateTime Date(int y, int m, int d) {
  TDateTime t = 0;
  EXPECT_TRUE(platform::TryEncodeDate(y, m, d, t));
  return t;
}

struct FloatCase {
  std::uint8_t bytes[4];
  float value;
};

TEST(MeterFloat, DecodesTheMetersLayout) {
  // Byte 0 is the exponent with 0x81 meaning 2^0, the top bit of byte 1 is the sign, and the rest
  // is the mantissa below an implied 1: 0x86 0x48 gives 2^5 × 1.5625 = 50. Exponent bytes 0x01 and
  // 0x02 fall in the subnormal range and 0xFF stays finite.
  const FloatCase cases[] = {
      {{0x81, 0x00, 0x00, 0x00}, 1.0f},
      {{0x81, 0x80, 0x00, 0x00}, -1.0f},
      {{0x80, 0x00, 0x00, 0x00}, 0.5f},
      {{0x82, 0x20, 0x00, 0x00}, 2.5f},
      {{0x86, 0x48, 0x00, 0x00}, 50.0f},
      {{0x8A, 0x1C, 0x40, 0x00}, 625.0f},
      {{0x7D, 0x4C, 0xCC, 0xCD}, 0.1f},
      {{0x00, 0x00, 0x00, 0x00}, 0.0f},
      {{0x02, 0x40, 0x00, 0x00}, 5.877472e-39f},   // subnormal
      {{0x01, 0x7F, 0xFF, 0xFF}, 1.1754942e-38f},  // subnormal, exponent byte 1 acts as 2
      {{0xFF, 0x7F, 0xFF, 0xFF}, 1.7014117e38f},   // largest, not infinity
      {{0x03, 0x00, 0x00, 0x00}, std::ldexp(1.0f, -126)},  // smallest normal
  };
  for (const FloatCase& c : cases) {
    const float v = MeterFloatToSingle(c.bytes);
    EXPECT_EQ(v, c.value) << std::hex << int(c.bytes[0]) << ' ' << int(c.bytes[1]);
    EXPECT_TRUE(std::isfinite(v));
  }
}

TEST(MeterFloat, LowExponentsKeepTheSignOfZero) {
  // With exponent bytes 0 to 2 and a zero mantissa, a set sign bit yields negative zero.
  for (std::uint8_t e : {0x00, 0x01, 0x02}) {
    const std::uint8_t negative[4] = {e, 0x80, 0x00, 0x00};
    const float v = MeterFloatToSingle(negative);
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(std::signbit(v)) << int(e);
  }
}

struct DateCase {
  std::uint8_t bytes[4];
  TDateTime expected;
};

TEST(BcdDate, DecodesAndRejects) {
  // Bytes 1 to 3 hold day, month and year in BCD. The raw year byte picks the century: 0x5A and
  // 0x60 both decode to 60, yet give 2060 and 1960, and the split falls between 0x5E and 0x5F.
  // Impossible dates give NullDate.
  const DateCase cases[] = {
      {{0x00, 0x27, 0x07, 0x21}, 44404.0},
      {{0xAB, 0x27, 0x07, 0x21}, 44404.0},  // byte 0 is not part of the value
      {{0x00, 0x31, 0x12, 0x99}, 36525.0},
      {{0x00, 0x01, 0x01, 0x59}, Date(2059, 1, 1)},
      {{0x00, 0x01, 0x01, 0x60}, Date(1960, 1, 1)},
      {{0x00, 0xFF, 0x12, 0x21}, NullDate},
      {{0x00, 0xFF, 0xFF, 0xFF}, NullDate},
      {{0x00, 0x30, 0x02, 0x21}, NullDate},  // 30 February
      {{0x00, 0x29, 0x02, 0x24}, Date(2024, 2, 29)},
      {{0x00, 0x29, 0x02, 0x23}, NullDate},
      {{0x00, 0x00, 0x05, 0x21}, NullDate},  // day 0
      {{0x00, 0x10, 0x00, 0x21}, NullDate},  // month 0
      {{0x00, 0x10, 0x13, 0x21}, NullDate},  // month 13
      {{0x00, 0x1A, 0x01, 0x21}, Date(2021, 1, 20)},  // nibble above 9 taken as it is
      {{0x00, 0x01, 0x01, 0x5A}, Date(2060, 1, 1)},   // raw year byte decides the century
      {{0x00, 0x01, 0x01, 0x5E}, Date(2064, 1, 1)},
      {{0x00, 0x01, 0x01, 0x5F}, Date(1965, 1, 1)},
      {{0x00, 0x31, 0x04, 0x21}, NullDate},  // 31 April
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(BcdToDate(c.bytes), c.expected)
        << std::hex << int(c.bytes[1]) << ' ' << int(c.bytes[2]) << ' ' << int(c.bytes[3]);
  }
}

struct TimeCase {
  std::uint8_t bytes[4];
  TDateTime expected;
};

TEST(BcdTime, DecodesAndRejects) {
  // A real 01:01:01 is 3661 seconds, the same as NullTime; 14:30:05 is 52205 seconds, 0.6042245370
  // of a day.
  const TimeCase cases[] = {
      {{0x00, 0x14, 0x30, 0x05}, (14 * 3600 + 30 * 60 + 5) / 86400.0},
      {{0x77, 0x00, 0x00, 0x00}, 0.0},
      {{0x00, 0x23, 0x59, 0x59}, 86399 / 86400.0},
      {{0x00, 0x24, 0x00, 0x00}, NullTime},
      {{0x00, 0x12, 0x60, 0x00}, NullTime},
      {{0x00, 0x12, 0x00, 0x60}, NullTime},
      {{0x00, 0xFF, 0x00, 0x00}, NullTime},
      {{0x00, 0x01, 0x01, 0x01}, NullTime},  // a real 01:01:01 equals the null time
  };
  for (const TimeCase& c : cases) EXPECT_EQ(BcdToTime(c.bytes), c.expected) << std::hex << int(c.bytes[1]);
  const std::uint8_t t[4] = {0, 0x14, 0x30, 0x05};
  EXPECT_NEAR(BcdToTime(t), 0.6042245370, 1e-10);
}

TEST(NullValues, HaveTheirFixedValues) {
  EXPECT_EQ(NullDate, Date(1989, 9, 9));
  EXPECT_DOUBLE_EQ(NullTime, 3661.0 / 86400.0);
}

// Each nibble counts at face value, high × 10 + low, so 0x1A gives 10 + 10 = 20 and 0xFF gives 150
// + 15 = 165.
TEST(BcdByte, TakesNibblesAsTheyAre) {
  EXPECT_EQ(BcdToInt(0x00), 0);
  EXPECT_EQ(BcdToInt(0x99), 99);
  EXPECT_EQ(BcdToInt(0x1A), 20);
  EXPECT_EQ(BcdToInt(0xFF), 165);
}

TEST(BigEndian16, ReadsHighByteFirst) {
  const std::uint8_t a[2] = {0x12, 0x34};
  const std::uint8_t b[2] = {0xFF, 0xFE};
  const std::uint8_t c[2] = {0x80, 0x00};
  EXPECT_EQ(BigEndianU16(a), 4660);
  EXPECT_EQ(BigEndianI16(a), 4660);
  EXPECT_EQ(BigEndianU16(b), 65534);
  EXPECT_EQ(BigEndianI16(b), -2);
  EXPECT_EQ(BigEndianI16(c), -32768);
}

}  // namespace
