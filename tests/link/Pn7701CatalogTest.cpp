// The catalogue walk's pieces on bytes: items, entries, descriptors,
// parameter ranges and parameter blocks.

#include "link/Pn7701Catalog.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "link/line/MeterCodeTables.h"
#include "platform/DateTime.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Qt's fromHex turns the text into bytes pair by pair, and adjacent string literals such as "..."
// "00" are joined by the compiler first, so the split tails below belong to the same item.
Bytes FromHex(const char* hex) {
  const QByteArray bytes = QByteArray::fromHex(QByteArray(hex));
  return Bytes(bytes.begin(), bytes.end());
}

// The date and the time are encoded apart and summed into one TDateTime; if either encoding fails,
// the EXPECT_TRUE records a failure but the test goes on with that part left at zero.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  EXPECT_TRUE(platform::TryEncodeTime(hour, minute, second, 0, time));
  return date + time;
}

// The same tag means different things per kind: 0xBC is a skipped descriptor in kind 3 but ends a
// kind 2 catalogue, and 0xBB ends kind 1 but is skipped in kind 3.
TEST(CatalogItems, TagsAndLengthsByKind) {
  const struct {
    std::uint32_t kind;
    std::uint8_t tag;
    CatalogItemType type;
    std::size_t length;
  } cases[] = {
      {1, 0xEB, CatalogItemType::MeterEntry, 17}, {2, 0xEB, CatalogItemType::MeterEntry, 19},
      {3, 0xEB, CatalogItemType::MeterEntry, 19}, {1, 0xB0, CatalogItemType::Descriptor, 10},
      {2, 0xBD, CatalogItemType::Descriptor, 11}, {3, 0xBE, CatalogItemType::Descriptor, 11},
      {3, 0xBB, CatalogItemType::SkippedDescriptor, 11}, {3, 0xBC, CatalogItemType::SkippedDescriptor, 11},
      {2, 0xBC, CatalogItemType::EndOfCatalogue, 0}, {1, 0xBB, CatalogItemType::EndOfCatalogue, 0},
      {2, 0xEE, CatalogItemType::EndOfEntry, 1}, {2, 0x00, CatalogItemType::EndOfCatalogue, 0},
      {3, 0xFF, CatalogItemType::EndOfCatalogue, 0},
  };
  for (const auto& c : cases) {
    // Forty zero bytes with the tag at offset 5 leave room for the longest item (19 bytes), so no
    // case here can come back Truncated.
    Bytes catalogue(40, 0);
    catalogue[5] = c.tag;
    const CatalogItem item = ClassifyCatalogItem(catalogue, 5, c.kind);
    EXPECT_EQ(item.Type, c.type) << c.kind << ' ' << int{c.tag};
    // EndOfCatalogue rows carry length 0, which skips the length check for them.
    if (c.length) {
      EXPECT_EQ(item.Length, c.length) << c.kind << ' ' << int{c.tag};
    }
  }
}

// The item must fit in the bytes left after position. A kind 2 entry needs 19, so 18 bytes are
// Truncated, while a 17-byte kind 1 entry fits exactly. A position equal to the size, or an empty
// catalogue, also gives Truncated.
TEST(CatalogItems, AnItemThatDoesNotFitIsTruncated) {
  const struct {
    std::uint32_t kind;
    Bytes catalogue;
    std::size_t position;
    CatalogItemType type;
  } cases[] = {
      {2, Bytes(19, 0xEB), 0, CatalogItemType::MeterEntry},
      {2, Bytes(18, 0xEB), 0, CatalogItemType::Truncated},
      {1, Bytes(17, 0xEB), 0, CatalogItemType::MeterEntry},
      {2, Bytes{0xEE, 0xB0, 1, 2, 3}, 1, CatalogItemType::Truncated},
      {3, Bytes{0xEE, 0xBB}, 1, CatalogItemType::Truncated},
      {2, Bytes{0xEE}, 0, CatalogItemType::EndOfEntry},
      {2, Bytes{0xEE}, 1, CatalogItemType::Truncated},  // nothing left to read
      {2, Bytes{}, 0, CatalogItemType::Truncated},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyCatalogItem(c.catalogue, c.position, c.kind).Type, c.type)
        << c.kind << " size " << c.catalogue.size() << " at " << c.position;
}

// The serial, date and time bytes read as decimal digit pairs (20 01 01 gives 200101). The start
// and end addresses are low byte first (04 00 gives 0x0004), and the kind 1 end segment comes out
// as 0.
TEST(CatalogEntries, Kind1Entry) {
  // Serial 200101, status 0x10, 20.07.21 08:01:30, parameters 10:0004-0144.
  const Bytes item = FromHex("eb200101102007210801300400104401" "00");
  QX61::RECORD_INFO record;
  record.Model = 9;  // cleared by the reading
  ReadMeterEntry(item.data(), 1, record);
  EXPECT_EQ(record.SerialNumber, 200101u);
  EXPECT_EQ(record.StatusByte, 0x10);
  EXPECT_NEAR(record.ReadTime, At(2021, 7, 20, 8, 1, 30), 1e-9);
  // DataSource keeps the kind passed in, and a kind 1 entry yields type id 0.
  EXPECT_EQ(record.DataSource, 1u);
  EXPECT_EQ(record.TypeId, 0u);
  EXPECT_EQ(record.Model, 0u);
  EXPECT_EQ(record.ParamStart, 0x0004);
  EXPECT_EQ(record.ParamSegment, 0x10);
  EXPECT_EQ(record.ParamEnd, 0x0144);
  EXPECT_EQ(record.ParamEndSegment, 0);
}

// In these cases, the kind 3 entries whose type gives model 100 (0xE5, 0xF7) read the serial
// through byte 4, so 00 00 42 10 gives 4210. Types 0x6F and 0x77 keep the three-byte serial 42.
// The status is byte 4 in every case. An all-0xFF date leaves the read time as NullDate plus only
// the time of day.
TEST(CatalogEntries, Kind2And3Entries) {
  const struct {
    const char* bytes;
    std::uint32_t kind, serial;
    std::uint8_t status;
    std::uint32_t model, modified, region;
    TDateTime readTime;
  } cases[] = {
      // serial, status, type, date, time, start, segment, end, end segment
      {"eb123456122d270721143100040010440110" "00", 2, 123456, 0x12, 2, 0, 'M', At(2021, 7, 27, 14, 31)},
      {"eb12345678e5020821120000040020440120" "00", 3, 12345678, 0x78, 100, 0, 0, At(2021, 8, 2, 12)},
      {"eb0000311d29ffffff120000040010440110" "00", 2, 31, 0x1D, 3, 0, 0, NullDate + At(1899, 12, 30, 12)},
      {"eb000042106f020821120000040020440120" "00", 3, 42, 0x10, 4, 1, 'M', At(2021, 8, 2, 12)},
      {"eb00004210f7020821120000040020440120" "00", 3, 4210, 0x10, 100, 0, 0, At(2021, 8, 2, 12)},
      {"eb0000421077020821120000040020440120" "00", 3, 42, 0x10, 1, 0, 0, At(2021, 8, 2, 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Bytes item = FromHex(c.bytes);
    // Each kind 2/3 entry is 19 bytes; stopping here keeps item.data() reads inside the vector.
    ASSERT_EQ(item.size(), 19u);
    QX61::RECORD_INFO record;
    ReadMeterEntry(item.data(), c.kind, record);
    EXPECT_EQ(record.SerialNumber, c.serial);
    EXPECT_EQ(record.StatusByte, c.status);
    // TypeId is the raw byte after the status, and it goes through the type table, which sets
    // Model, Modified and RegionCode.
    EXPECT_EQ(record.TypeId, item[5]);
    EXPECT_EQ(record.DataSource, c.kind);
    EXPECT_EQ(record.Model, c.model);
    EXPECT_EQ(record.Modified, c.modified);
    EXPECT_EQ(record.RegionCode, c.region);
    EXPECT_NEAR(record.ReadTime, c.readTime, 1e-9);
    EXPECT_EQ(record.ParamStart, 0x0004);
    EXPECT_EQ(record.ParamEnd, 0x0144);
    // Kind 2 and 3 entries carry their own end segment, equal to the start segment in all these
    // rows.
    EXPECT_EQ(record.ParamSegment, record.ParamEndSegment);
  }
}

TEST(CatalogEntries, TypeIdentifierTable) {
  const struct {
    std::uint8_t id;
    std::uint32_t model, modified, region;
  } cases[] = {
      {0x10, 5, 0, 0}, {0x21, 6, 0, 0}, {0x61, 6, 1, 0}, {0x28, 1, 0, 0}, {0x49, 1, 0, 'M'},
      {0x4A, 2, 0, 'M'}, {0x2E, 3, 0, 'M'}, {0x6C, 1, 1, 0}, {0x6D, 2, 1, 0}, {0x6A, 3, 1, 0},
      {0x6F, 4, 1, 'M'}, {0xE0, 100, 0, 0}, {0xFF, 100, 0, 0}, {0x00, 1, 0, 0}, {0x2B, 1, 0, 0},
  };
  for (const auto& c : cases) {
    QX61::RECORD_INFO record;
    // Both fields start at 7 so that each case proves ApplyTypeIdentifier writes them, zeros
    // included.
    record.Modified = 7;
    record.RegionCode = 7;
    ApplyTypeIdentifier(c.id, record);
    EXPECT_EQ(record.Model, c.model) << int{c.id};
    EXPECT_EQ(record.Modified, c.modified) << int{c.id};
    EXPECT_EQ(record.RegionCode, c.region) << int{c.id};
  }
  // 0x29 and 0x2A leave the model to the status byte.
  QX61::RECORD_INFO record;
  record.StatusByte = 0xDD;  // & 0x3F = 0x1D
  ApplyTypeIdentifier(0x2A, record);
  // Only the low six bits of the status reach ModelClassFromCode for 0x2A.
  EXPECT_EQ(record.Model, static_cast<std::uint32_t>(ModelClassFromCode(0x1D)));
}

TEST(CatalogDescriptors, TakenIntoTheirArea) {
  QX61::RECORD_INFO record;
  // Daily descriptor of kind 2: 24.07.21, 10:0200 to 11:0010.
  const Bytes daily = FromHex("bd2407210002101000" "1100");
  // Tag 0xBD with kind 2 fills the day area: date 24 07 21, start 00 02 read low byte first as
  // 0x0200, segment 0x10, end 0x0010, end segment 0x11.
  TakeDescriptor(daily.data(), 2, record);
  EXPECT_EQ(record.DayPresent, 1);
  EXPECT_NEAR(record.DayFirstDate, At(2021, 7, 24), 1e-9);
  EXPECT_EQ(record.DayStart, 0x0200);
  EXPECT_EQ(record.DaySegment, 0x10);
  EXPECT_EQ(record.DayEnd, 0x0010);
  EXPECT_EQ(record.DayEndSegment, 0x11);
  // Only the area picked by the tag is touched; the hour area keeps its default.
  EXPECT_EQ(record.HourPresent, 0);
  // Kind 1: events, no date, the end segment is the segment itself.
  const Bytes events = FromHex("beffffff0002101000" "00");
  // This kind 1 descriptor is 10 bytes, one fewer than kind 2, and tag 0xBE sends it to the event
  // area.
  TakeDescriptor(events.data(), 1, record);
  EXPECT_EQ(record.EventPresent, 1);
  // A date of 0xFF bytes is stored as NullDate rather than decoded.
  EXPECT_EQ(record.EventFirstDate, NullDate);
  EXPECT_EQ(record.EventEndSegment, 0x10);
}

TEST(CatalogDescriptors, DateFromTheWindow) {
  // The window is read in 32-byte steps with a day byte at offsets 9, 41, 73 and 105. Only the
  // slot at 105 holds a day other than 0x00 or 0xFF, and its day, month and year (15 07 21) are
  // taken.
  Bytes window(128, 0x00);
  window[9] = 0xFF;
  window[41] = 0xFF;
  window[73] = 0xFF;
  window[105] = 0x15;
  window[106] = 0x07;
  window[107] = 0x21;
  Bytes item = FromHex("b0ffffff0002101000" "00");
  ASSERT_EQ(DescriptorDate(item.data()), NullDate);
  // The completion writes the date into the item's own bytes, which is why item is a non-const
  // vector and DescriptorDate then reads the new date.
  EXPECT_TRUE(CompleteDescriptorDate(item.data(), window));
  EXPECT_NEAR(DescriptorDate(item.data()), At(2021, 7, 15), 1e-9);

  // Day bytes 0x00 and 0xFF all through: the date stays missing.
  window[105] = 0x00;
  Bytes other = FromHex("b0ffffff0002101000" "00");
  // With no usable day byte the call returns false and leaves the descriptor's 0xFF date in place.
  EXPECT_FALSE(CompleteDescriptorDate(other.data(), window));
  EXPECT_EQ(DescriptorDate(other.data()), NullDate);
}

// Worked numbers: 0x0144 - 0x0004 = 320. A kind 1 end below its start runs into the next segment
// (0x11 to 0x12), and the plan still asks for 320 bytes. 0x0100 + 0x0300 over a boundary is beyond
// 496, and 0x0100 - 0x0004 = 252 is under 320, so both are refused. A kind 2 end segment below the
// start is raised to it. Then 0x0500 - 0x0274 = 652 is cut to 328, ending at 0x0274 + 0x148 =
// 0x03BC. Across a boundary, 0xFF00 + 328 wraps to 0x0048 for kind 3, while kind 2 ends four bytes
// further at 0x004C. Type 0xE5 accepts 0x0050 - 0x0004 = 76.
TEST(CatalogParams, RangesRepairedOrRefused) {
  const struct {
    const char* what;
    std::uint32_t kind, typeId;
    AdapterRange claimed;
    bool valid;
    std::uint32_t length;
    AdapterRange requested;
    bool endSegmentRepaired, lengthRepaired;
  } cases[] = {
      {"kind 1 within a segment", 1, 0, {0x10, 0x0004, 0, 0x0144}, true, 320, {0x10, 0x0004, 0x10, 0x0144}, false, false},
      {"kind 1 into the next segment", 1, 0, {0x11, 0xFF00, 0, 0x0044}, true, 320, {0x11, 0xFF00, 0x12, 0x0044}, false, false},
      {"kind 1 past its 496-byte buffer", 1, 0, {0x11, 0xFF00, 0, 0x0300}, false, 0, {}, false, false},
      {"kind 1 shorter than 320", 1, 0, {0x10, 0x0004, 0, 0x0100}, false, 0, {}, false, false},
      {"kind 2 of 320", 2, 0x69, {0x10, 0x0004, 0x10, 0x0144}, true, 320, {0x10, 0x0004, 0x10, 0x0144}, false, false},
      {"kind 2 of exactly 328", 2, 0x69, {0x10, 0x0004, 0x10, 0x014C}, true, 328, {0x10, 0x0004, 0x10, 0x014C}, false, false},
      {"kind 2 end segment below the start, then too long", 2, 0x69, {0x10, 0x0274, 0x0F, 0x0500}, true, 328,
       {0x10, 0x0274, 0x10, 0x03BC}, true, true},
      {"kind 2 end before the start", 2, 0x69, {0x10, 0x0274, 0x10, 0x0100}, false, 0, {}, false, false},
      {"kind 2 end segment below, end before the start", 2, 0x69, {0x10, 0x0274, 0x0F, 0x0100}, false, 0, {}, true, false},
      {"kind 2 too long across a boundary", 2, 0x69, {0x10, 0xFF00, 0x11, 0x1000}, true, 328,
       {0x10, 0xFF00, 0x11, 0x004C}, false, true},
      {"kind 3 too long across a boundary", 3, 0x69, {0x10, 0xFF00, 0x11, 0x1000}, true, 328,
       {0x10, 0xFF00, 0x11, 0x0048}, false, true},
      {"kind 2 shorter than 320", 2, 0x69, {0x10, 0x0004, 0x10, 0x0104}, false, 0, {}, false, false},
      {"QX57: short blocks are read", 2, 0xE5, {0x10, 0x0004, 0x10, 0x0050}, true, 76, {0x10, 0x0004, 0x10, 0x0050}, false, false},
      {"QX57: not over a segment", 3, 0xE5, {0x10, 0x0004, 0x12, 0x0010}, false, 0, {}, false, false},
  };
  for (const auto& c : cases) {
    QX61::RECORD_INFO record;
    record.TypeId = c.typeId;
    record.ParamSegment = c.claimed.StartSegment;
    record.ParamStart = c.claimed.Start;
    record.ParamEndSegment = c.claimed.EndSegment;
    record.ParamEnd = c.claimed.End;
    const ParamBlockPlan plan = PlanParamBlock(record, c.kind);
    EXPECT_EQ(plan.Valid, c.valid) << c.what;
    EXPECT_EQ(plan.EndSegmentRepaired, c.endSegmentRepaired) << c.what;
    EXPECT_EQ(plan.LengthRepaired, c.lengthRepaired) << c.what;
    // Length and Range are only checked for plans marked valid.
    if (!c.valid) continue;
    EXPECT_EQ(plan.Length, c.length) << c.what;
    EXPECT_EQ(plan.Range, c.requested) << c.what;
  }
}

// A parameter block with the given version text (c1..c9) and channel codes.
Bytes Block(const char* version, std::uint8_t dn1 = 2, std::uint8_t flow1 = 5, std::uint8_t percent1 = 4) {
  // Channel 1 codes go at 36..38 and channel 2's fixed codes 3, 4, 2 at 44..46. The nine version
  // characters are copied without a terminator at 241, so every version text must have at least
  // nine characters.
  Bytes block(320, 0);
  block[36] = dn1;
  block[37] = flow1;
  block[38] = percent1;
  block[44] = 3;
  block[45] = 4;
  block[46] = 2;
  block[9] = 0x05;  // Tprog 15.00
  block[10] = 0xDC;
  block[144] = 0x82;  // Qmax3 2.5 as a meter float
  block[145] = 0x20;
  std::memcpy(block.data() + 241, version, 9);
  return block;
}

TEST(CatalogParams, DecodingTheBlock) {
  const struct {
    const char* what;
    std::uint32_t kind;
    std::uint8_t typeId, status;
    const char* version;
    std::uint32_t model, modified, region, versionNumber, channel3;
    bool logged;
  } cases[] = {
      // The firmware text overrides the table: 0x2D says region 'M' and normal firmware.
      {"type 0x2D, text ' 2 1   05'", 2, 0x2D, 0x12, " 2 1   05", 2, 1, 0, 5, 0, true},
      {"kind 1, text not recognised: model from the status", 1, 0, 0x1D, "X3 0   02", 3, 0, 0, 0, 0, false},
      {"kind 1, QX-61/3A", 1, 0, 0x38, " 451   03", 4, 1, 0, 3, 1, true},
      {"kind 2, QX-61/3A with a normal c4", 2, 0x6F, 0x38, " 45    03", 4, 0, 0, 3, 1, true},
      {"kind 3, '41': model 1 with a third channel", 3, 0x28, 0x10, " 41    04", 1, 0, 0, 4, 1, true},
      {"kind 3, RW5801 modified by c4 '3'", 3, 0x10, 0x10, " 5 3   02", 5, 1, 0, 2, 0, true},
      {"kind 2, 'T' is a QX-61/2", 2, 0x28, 0x10, " T 1   05", 2, 1, 0, 5, 0, true},
      {"kind 2, unknown c2 keeps the table's model", 2, 0x6A, 0x10, " Z 1   06", 3, 1, 0, 6, 0, true},
      {"kind 1, unknown c2 takes the status", 1, 0, 0x0C, " Z     06", 3, 0, 0, 6, 0, true},
      {"region 'M', version 'R'", 2, 0x2C, 0x10, "M1 1   R1", 1, 1, 'M', 7, 0, true},
      {"'MTE' with digits is version 7", 2, 0x2C, 0x10, "MTE1   12", 2, 1, 'M', 7, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QX61::RECORD_INFO record;
    record.SerialNumber = 123456;
    record.StatusByte = c.status;
    record.TypeId = c.typeId;
    // Kind 1 entries have no type byte, so only kinds 2 and 3 get the type table applied before
    // decoding; the firmware text can then override it.
    if (c.kind != 1) ApplyTypeIdentifier(c.typeId, record);
    const Bytes block = Block(c.version);
    // The returned line is empty when the version text is not recognised. In that case the model
    // falls back to the status or the table.
    const QString line = DecodeParameterBlock(block, c.kind, record);
    EXPECT_EQ(record.Model, c.model);
    EXPECT_EQ(record.Modified, c.modified);
    EXPECT_EQ(record.Version, c.versionNumber);
    EXPECT_EQ(record.HasChannel3, c.channel3);
    if (c.logged) {
      EXPECT_EQ(record.RegionCode, c.region);
      // The line is a fixed prefix with the serial, followed by the nine raw version characters.
      EXPECT_EQ(line, QStringLiteral("Внутренняя версия программы прибора 123456: ") + QString::fromLatin1(c.version));
    } else {
      EXPECT_TRUE(line.isEmpty());
    }
    // The first ConfigBlock::kSize bytes of the block are copied into Config whatever the model.
    EXPECT_EQ(std::memcmp(record.Config.Bytes.data(), block.data(), ConfigBlock::kSize), 0);
    EXPECT_EQ(record.Dn1, static_cast<std::uint32_t>(DnByIndex(2)));
    // Qmax comes from the flow code together with the DN index, so QmaxByCode(5, 2) follows from
    // block bytes 37 and 36.
    EXPECT_EQ(record.Qmax1, QmaxByCode(5, 2));
    EXPECT_EQ(record.Qmin1Percent, 4u);
    EXPECT_EQ(record.Dn2, static_cast<std::uint32_t>(DnByIndex(3)));
    EXPECT_EQ(record.Qmax2, QmaxByCode(4, 3));
    EXPECT_EQ(record.Qmin2Percent, 2u);
    // Channel 3 fields are filled only when HasChannel3 is set and are otherwise left at zero.
    if (c.channel3) {
      EXPECT_EQ(record.Dn3, 20u);  // byte 132 of 0 means DN 20
      EXPECT_EQ(record.Qmax3, 2.5f);
    } else {
      EXPECT_EQ(record.Dn3, 0u);
      EXPECT_EQ(record.Qmax3, 0.0f);
    }
    // The Tprog bytes at 9..10 reach ColdWaterTemp as 15 only when the model is 4.
    EXPECT_EQ(record.ColdWaterTemp, c.model == 4 ? 15u : 0u);
  }
}

TEST(CatalogParams, ShortBlockIsNotDecoded) {
  QX61::RECORD_INFO record;
  record.Model = 2;
  // A block shorter than 320 bytes is not decoded at all: the call returns an empty line and
  // leaves Model and Config unchanged.
  const Bytes block(200, 0x20);
  EXPECT_TRUE(DecodeParameterBlock(block, 2, record).isEmpty());
  EXPECT_EQ(record.Model, 2u);
  EXPECT_EQ(record.Config, ConfigBlock{});
}

}  // namespace
