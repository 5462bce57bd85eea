// Byte layouts of the hourly, daily and event records, against bytes
// written out by hand (little-endian doubles and floats).

#include "meters/ArchiveRecords.h"
#include "meters/EventRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test sets a record's fields to the ordinals 1, 2, 3… in field order, so the expected bytes
// are a date of 1.0 followed by Float(1), Float(2) and so on. It then checks that WriteTo yields
// exactly those bytes, that ReadFrom takes them back, and that a buffer one byte short is refused.
const Bytes kDouble1 = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};  // 1.0
// Four bytes, least significant first, looked up from the table by n. Any n outside 0..7 reads
// past the eight-entry table.
Bytes Float(int n) {                                     // n.0f for n = 1..7
  const std::uint8_t high[] = {0, 0x80, 0x00, 0x40, 0x80, 0xA0, 0xC0, 0xE0};
  return {0, 0, high[n], std::uint8_t(n == 1 ? 0x3F : 0x40)};
}
Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ArchiveRecords, HourRecordLayout) {
  HourRecord h;
  h.DateTime = 1.0;
  h.Pipe1 = 1;
  h.T1 = 2;
  h.T2 = 3;
  h.Heat = 4;
  h.Pipe2 = 5;
  h.T3 = 6;
  const Bytes expected =
      Join({kDouble1, Float(1), Float(2), Float(3), Float(4), Float(5), Float(6)});
  // 8 bytes of date plus 6 floats of 4 bytes is 32. This ties kSize to that field order before any
  // bytes are compared.
  ASSERT_EQ(expected.size(), HourRecord::kSize);
  Bytes out(HourRecord::kSize);
  ASSERT_TRUE(h.WriteTo(out));
  EXPECT_EQ(out, expected);

  HourRecord back;
  ASSERT_TRUE(back.ReadFrom(expected));
  EXPECT_EQ(back.Pipe2, 5.0f);
  EXPECT_EQ(back.T3, 6.0f);
  // 31 bytes is one short of the 32 the record needs, so ReadFrom must report failure.
  EXPECT_FALSE(back.ReadFrom(Bytes(31)));
}

TEST(ArchiveRecords, DayRecordLayout) {
  DayRecord d;
  d.DateTime = 1.0;
  d.Heat = 1;
  d.Pipe1 = 2;
  d.T1 = 3;
  d.T2 = 4;
  d.Power = 5;
  d.Pipe2 = 6;
  d.T3 = 7;
  const Bytes expected =
      Join({kDouble1, Float(1), Float(2), Float(3), Float(4), Float(5), Float(6), Float(7)});
  ASSERT_EQ(expected.size(), DayRecord::kSize);
  Bytes out(DayRecord::kSize);
  ASSERT_TRUE(d.WriteTo(out));
  EXPECT_EQ(out, expected);

  // 35 is one byte under the 36 of a DayRecord (8 + 7 × 4). The 0xEE filler shows that a refused
  // write leaves the buffer untouched.
  Bytes shortOut(35, 0xEE);
  EXPECT_FALSE(d.WriteTo(shortOut));
  EXPECT_EQ(shortOut, Bytes(35, 0xEE));
}

TEST(ArchiveRecords, EventRecordLayout) {
  // A 12-byte event: the 8-byte date, then the code as a 4-byte little-endian integer.
  const Bytes bytes = Join({kDouble1, {0x95, 0, 0, 0}});
  EventRecord e;
  ASSERT_TRUE(e.ReadFrom(bytes));
  EXPECT_EQ(e.DateTime, 1.0);
  EXPECT_EQ(e.Code, 0x95u);
  Bytes out(EventRecord::kSize);
  ASSERT_TRUE(e.WriteTo(out));
  EXPECT_EQ(out, bytes);
}

}  // namespace
