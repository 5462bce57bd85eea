// The modified-firmware classes on 64-byte device records built from known
// bytes: which offset goes where, the scaling of each class, what they keep
// and drop, and the texts of the extension values.

#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"

#include "common/MeterEncodings.h"
#include "platform/DateTime.h"
#include "tests/meters/DeviceBlocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace devblocks;

// Builds 64-byte hourly and daily device records from fixed value groups placed at known offsets,
// then feeds them to QX61Modif and its 06 and 07 variants as blocks or as an image. Each record
// starts with a date at +0 and, at +4, a time for hourly records or the daily heat reading for
// daily ones. The normal values follow at +8 .. +28 and the extension values at +32 .. +60. The
// tests check where each offset lands in the base and extension stores, how each class scales the
// extension values, which records are dropped or end a segment, that swaps keep a record and its
// extension together, and how the extension texts depend on the model.
constexpr Group kF512 = {0x8A, 0x00, 0x00, 0x00};
constexpr Group kF1536 = {0x8B, 0x40, 0x00, 0x00};
constexpr Group kF38_4M = {0x9A, 0x12, 0x7C, 0x00};  // 38,400,000
constexpr Group kF64M = {0x9A, 0x74, 0x24, 0x00};    // 64,000,000
constexpr Group kF7200 = {0x8D, 0x61, 0x00, 0x00};
constexpr Group kF23_5 = {0x85, 0x3C, 0x00, 0x00};
constexpr Group kF4_5 = {0x83, 0x10, 0x00, 0x00};

// Adds the encoded date and time into one TDateTime, and any invalid part fails the test. The hour
// defaults to 0, so daily stamps compare equal to the date alone.
TDateTime Stamp(int year, int month, int day, int hour = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  EXPECT_TRUE(platform::TryEncodeTime(hour, 0, 0, 0, time));
  return date + time;
}

// The values of +8 .. +28 (the normal firmware's part) and +32 .. +60.
std::vector<At> Values() {
  // Each At puts a 4-byte group at a byte offset. The tests expect +32 as P1 = 1, +36 as P2 = -5,
  // +40 and +44 as the pipes, +48 and +52 as the channels, +56 as WorkTime = 7200 and +60 as Ep =
  // 23.5.
  return {{8, kF50},   {12, kF2},   {16, kF70_5},  {20, kF40},   {24, kF3},    {28, kF10},
          {32, kF1},   {36, kFMinus5}, {40, kF512}, {44, kF1536}, {48, kF38_4M}, {52, kF64M},
          {56, kF7200}, {60, kF23_5}};
}

// The hour is BCD with zero minutes and seconds, so hourBcd 0x14 decodes as 14:00. RecordOf sizes
// the result to exactly 64 bytes.
Bytes HourRecord64(const Group& date, std::uint8_t hourBcd) {
  std::vector<At> parts = Values();
  parts.push_back({0, date});
  parts.push_back({4, Time(hourBcd, 0x00, 0x00)});
  return RecordOf(64, parts);
}

// Daily decoding reads the +4 group as Heat and the +28 group as Power, where hourly decoding
// reads +28 as Heat.
Bytes DayRecord64(const Group& date) {
  std::vector<At> parts = Values();
  parts.push_back({4, kF4_5});  // the daily heat reading
  parts.push_back({0, date});
  return RecordOf(64, parts);
}

// Date takes BCD day, month and two-digit year, so this is 27 July 2021, as Stamp(2021, 7, 27) in
// the checks shows.
const Group kJul27 = Date(0x27, 0x07, 0x21);

TEST(QX61ModifDecode, HourlyRecordFillsBothStoresFromTheirOffsets) {
  auto m = std::make_unique<QX61Modif>();
  // done starts true, so the EXPECT_FALSE below proves the decoder writes false when every record
  // in the block is dated.
  bool done = true;
  m->DecodeHourBlock(Block({HourRecord64(kJul27, 0x14), HourRecord64(kJul27, 0x15)}), done, 0, 0,
                     false);
  EXPECT_FALSE(done);
  ASSERT_EQ(m->HourCount, 2);
  const HourRecord& h = m->HourRecords[0];
  EXPECT_EQ(h.DateTime, Stamp(2021, 7, 27, 14));
  EXPECT_EQ(h.Pipe1, 50.0f);
  EXPECT_EQ(h.Pipe2, 2.0f);
  EXPECT_EQ(h.T1, 70.5f);
  EXPECT_EQ(h.T2, 40.0f);
  EXPECT_EQ(h.T3, 3.0f);
  EXPECT_EQ(h.Heat, 10.0f);
  const ModifExtRecord& e = m->HourExtRecords[0];
  EXPECT_EQ(e.P1, 1.0f);
  EXPECT_EQ(e.P2, -5.0f);
  EXPECT_EQ(e.WorkTime, 7200.0f);
  EXPECT_EQ(e.Ep, 23.5f);
  EXPECT_EQ(m->HourRecords[1].DateTime, Stamp(2021, 7, 27, 15));
}

// Two dated daily records, and each yields one DayRecord and one DayExtRecord at the same index.
TEST(QX61ModifDecode, DailyRecordFillsBothStoresFromTheirOffsets) {
  auto m = std::make_unique<QX61Modif>();
  bool done = true;
  m->DecodeDailyBlock(Block({DayRecord64(kJul27), DayRecord64(Date(0x28, 0x07, 0x21))}), done, 0,
                      0, false);
  EXPECT_FALSE(done);
  ASSERT_EQ(m->DayCount, 2);
  const DayRecord& d = m->DayRecords[0];
  EXPECT_EQ(d.DateTime, Stamp(2021, 7, 27));
  EXPECT_EQ(d.Heat, 4.5f);
  EXPECT_EQ(d.Pipe1, 50.0f);
  EXPECT_EQ(d.Pipe2, 2.0f);
  EXPECT_EQ(d.T1, 70.5f);
  EXPECT_EQ(d.T2, 40.0f);
  EXPECT_EQ(d.T3, 3.0f);
  EXPECT_EQ(d.Power, 10.0f);
  EXPECT_EQ(m->DayExtRecords[0].P1, 1.0f);
  EXPECT_EQ(m->DayExtRecords[0].Ep, 23.5f);
}

// +40 and +44 hold 512 and 1536, +48 and +52 hold 38.4 and 64 million.
TEST(QX61ModifDecode, EachClassScalesTheExtensionValuesItsOwnWay) {
  // Worked scaling for QX61Modif hourly: 512 / 256 = 2 and 1536 / 256 = 6 for the pipes,
  // 38,400,000 / 12,800,000 = 3 and 64,000,000 / 12,800,000 = 5 for the channels. Daily keeps the
  // pipe division only, and the 06 and 07 classes store the raw values.
  struct Case {
    const char* what;
    std::function<std::unique_ptr<QX61Modif>()> make;
    bool daily;
    float pipe1, pipe2, channel1, channel2;
  } cases[] = {
      {"QX61Modif hourly: /256, /12,800,000", [] { return std::make_unique<QX61Modif>(); }, false,
       2.0f, 6.0f, 3.0f, 5.0f},
      {"QX61Modif daily: /256, flows unscaled", [] { return std::make_unique<QX61Modif>(); }, true,
       2.0f, 6.0f, 38400000.0f, 64000000.0f},
      {"QX61Modif06 hourly: unscaled", [] { return std::make_unique<QX61Modif06>(); }, false,
       512.0f, 1536.0f, 38400000.0f, 64000000.0f},
      {"QX61Modif06 daily: unscaled", [] { return std::make_unique<QX61Modif06>(); }, true,
       512.0f, 1536.0f, 38400000.0f, 64000000.0f},
      {"QX61Modif07 as QX61Modif06", [] { return std::make_unique<QX61Modif07>(); }, false,
       512.0f, 1536.0f, 38400000.0f, 64000000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = c.make();
    bool done = false;
    // Both branches set this pointer into the store they just decoded before it is read.
    const ModifExtRecord* e;
    if (c.daily) {
      m->DecodeDailyBlock(Block({DayRecord64(kJul27)}), done, 0, 0, false);
      ASSERT_EQ(m->DayCount, 1);
      e = &m->DayExtRecords[0];
    } else {
      m->DecodeHourBlock(Block({HourRecord64(kJul27, 0x10)}), done, 0, 0, false);
      ASSERT_EQ(m->HourCount, 1);
      e = &m->HourExtRecords[0];
    }
    EXPECT_EQ(e->Pipe1, c.pipe1);
    EXPECT_EQ(e->Pipe2, c.pipe2);
    EXPECT_EQ(e->Channel1, c.channel1);
    EXPECT_EQ(e->Channel2, c.channel2);
    EXPECT_EQ(e->P1, 1.0f);  // never scaled
  }
}

// The decoder meets an empty record after the given one, so it sets done and counts only the one
// dated record.
TEST(QX61ModifDecode, OneValidAndOneEmptyRecordKeepsOneAndEnds) {
  auto m = std::make_unique<QX61Modif>();
  bool done = false;
  m->DecodeHourBlock(Block({HourRecord64(kJul27, 0x01)}), done, 0, 0, false);
  EXPECT_TRUE(done);
  EXPECT_EQ(m->HourCount, 1);
}

// Hour 0x25 gives 25, which is not a valid hour. Day 0x32 gives 32, which is not a valid day. Each
// record is dropped with its own log line, even though the period filter is off.
TEST(QX61ModifDecode, UndatedRecordsAreDroppedEvenWithoutThePeriodFilter) {
  auto m = std::make_unique<QX61Modif>();
  QStringList log;
  m->OnLogLine = [&](const QString& line) { log << line; };
  bool done = true;
  // A bad hour, a bad date, then a good record.
  m->DecodeHourBlock(Block({HourRecord64(kJul27, 0x25), HourRecord64(Date(0x32, 0x07, 0x21), 0x01)}),
                     done, 0, 0, false);
  EXPECT_FALSE(done);
  EXPECT_EQ(m->HourCount, 0);
  EXPECT_EQ(log, (QStringList{QStringLiteral("Из теплосчётчика прочитано время неверного формата."),
                              QStringLiteral("Из теплосчётчика прочитана дата неверного формата.")}));

  // Cleared so the daily check sees only the daily decoder's line, whose verb differs from the
  // hourly date message.
  log.clear();
  m->DecodeDailyBlock(Block({DayRecord64(Date(0x00, 0x07, 0x21)), DayRecord64(kJul27)}), done, 0, 0,
                      false);
  EXPECT_EQ(m->DayCount, 1);
  EXPECT_EQ(log, QStringList{QStringLiteral("Из теплосчётчика считана дата неверного формата.")});
}

// The 10:00 record matches the first stamp argument, so it is stored and ends the segment. done
// becomes true and the 11:00 record never reaches the store.
TEST(QX61ModifDecode, PeriodEndInsideTheBlockEndsTheSegment) {
  auto m = std::make_unique<QX61Modif>();
  bool done = false;
  m->DecodeHourBlock(Block({HourRecord64(kJul27, 0x10), HourRecord64(kJul27, 0x11)}), done,
                     Stamp(2021, 7, 27, 10), Stamp(2021, 7, 27, 0), true);
  EXPECT_TRUE(done);
  ASSERT_EQ(m->HourCount, 1);  // the record at the period's end is kept first
  EXPECT_EQ(m->HourRecords[0].DateTime, Stamp(2021, 7, 27, 10));
}

// The first 64 bytes hold only an all-0xFF date, and DecodeHourImage passes over that slot. The
// three hour records after it become records 0 .. 2, with their extensions at the same indexes.
TEST(QX61ModifDecode, ImageSkipsAnEmptyFirstRecordOf64Bytes) {
  auto m = std::make_unique<QX61Modif>();
  Bytes image = RecordOf(64, {{0, Date(0xFF, 0xFF, 0xFF)}});
  for (std::uint8_t hour : {0x01, 0x02, 0x03}) {
    const Bytes r = HourRecord64(kJul27, hour);
    image.insert(image.end(), r.begin(), r.end());
  }
  ASSERT_TRUE(m->AllocateImage(std::uint32_t(image.size())));
  std::copy(image.begin(), image.end(), m->ImageBuffer.get());
  m->ImageFill = std::uint32_t(image.size());
  // The hourly segment is given the whole image length, so all four 64-byte slots lie inside it.
  m->ImageSegmentSizes[QX61Normal::ImageHourly] = std::uint32_t(image.size());
  m->DecodeHourImage();
  ASSERT_EQ(m->HourCount, 3);
  EXPECT_EQ(m->HourRecords[0].DateTime, Stamp(2021, 7, 27, 1));
  EXPECT_EQ(m->HourRecords[2].DateTime, Stamp(2021, 7, 27, 3));
  EXPECT_EQ(m->HourExtRecords[2].Ep, 23.5f);
}

// Day 0x45 gives 45, so the first record has no valid date and the second record's 3 August 2021
// is returned. A block with no records gives NullDate.
TEST(QX61ModifDecode, BlockFirstDateIsTheFirstDatedRecordOfTwo) {
  auto m = std::make_unique<QX61Modif>();
  const Bytes secondDated = Block({RecordOf(64, {{0, Date(0x45, 0x07, 0x21)}}),
                                   HourRecord64(Date(0x03, 0x08, 0x21), 0x01)});
  EXPECT_EQ(m->GetBlockFirstDate(secondDated), Stamp(2021, 8, 3));
  EXPECT_EQ(m->GetBlockFirstDate(Block({})), NullDate);
}

TEST(QX61ModifStores, SwapsMoveTheExtensionWithItsRecord) {
  auto m = std::make_unique<QX61Modif>();
  bool done = false;
  Bytes other = HourRecord64(kJul27, 0x16);
  // The +60 group is the last one in the record, and overwriting it changes only Ep.
  std::copy(kF2.begin(), kF2.end(), other.begin() + 60);  // Ep 2.0
  m->DecodeHourBlock(Block({HourRecord64(kJul27, 0x15), other}), done, 0, 0, false);
  m->DecodeDailyBlock(Block({DayRecord64(kJul27), DayRecord64(Date(0x26, 0x07, 0x21))}), done, 0, 0,
                      false);
  m->DayExtRecords[1].Ep = 2.0f;
  m->SwapHour(0, 1);
  m->SwapDaily(0, 1);
  EXPECT_EQ(m->HourRecords[0].DateTime, Stamp(2021, 7, 27, 16));
  EXPECT_EQ(m->HourExtRecords[0].Ep, 2.0f);
  EXPECT_EQ(m->HourExtRecords[1].Ep, 23.5f);
  EXPECT_EQ(m->DayRecords[0].DateTime, Stamp(2021, 7, 26));
  EXPECT_EQ(m->DayExtRecords[0].Ep, 2.0f);
}

// Worked example: models 1 and 3 show 7200 / 3600 = 2 hours, model 4 shows "----", and models 5
// and 6 show the stored 7200. The hourly and daily texts follow the same rule.
TEST(QX61ModifTexts, OperatingTimeIsHoursForHeatMetersAndAsStoredForLiquidMeters) {
  auto m = std::make_unique<QX61Modif>();
  m->HourExtRecords[0].WorkTime = 7200.0f;
  m->DayExtRecords[0].WorkTime = 7200.0f;
  const struct {
    std::uint32_t model;
    const char* text;
  } cases[] = {{1, "2.000"}, {3, "2.000"}, {4, "----"}, {5, "7200.000"}, {6, "7200.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    m->Model = c.model;
    EXPECT_EQ(m->GetHourExtWorkHoursText(0), QLatin1String(c.text));
    EXPECT_EQ(m->GetDayExtWorkHoursText(0), QLatin1String(c.text));
  }
}

// The extension texts map to fields as follows: day P1 reads Pipe1, not P1; DayExtF0 and DayExtF1
// read P1 and P2; HourExtF2 reads Pipe1; and the F3 texts read Pipe2.
TEST(QX61ModifTexts, ExtensionColumnsReadTheirFieldsUnderTheirModels) {
  auto m = std::make_unique<QX61Modif06>();
  ModifExtRecord e;
  e.P1 = 0.25f;
  e.P2 = 0.5f;
  e.Pipe1 = 1.5f;
  e.Pipe2 = 2.5f;
  e.Channel1 = 17179869184.0f;  // 2^34, 11 integer digits: fixed only at precision 12
  e.Channel2 = 6.0f;
  e.WorkTime = 7.0f;
  e.Ep = 100.0f;
  m->HourExtRecords[0] = e;
  m->DayExtRecords[0] = e;
  // Under this model, each text tied to a second pipe or channel (P2 daily, Channel2, ExtF3Old)
  // gives "----".
  m->Model = kModelQX61_1;  // no second pipe
  // The day text keeps 10 significant digits and switches to exponent form. The hour text for the
  // same value keeps the fixed form.
  EXPECT_EQ(m->GetDayChannel1Text(0), QStringLiteral("1.717986918E010"));  // precision 10
  EXPECT_EQ(m->GetHourP1Text(0), QStringLiteral("0.250"));
  EXPECT_EQ(m->GetHourP2Text(0), QStringLiteral("0.500"));
  EXPECT_EQ(m->GetDayP1Text(0), QStringLiteral("1.500"));
  EXPECT_EQ(m->GetDayP2Text(0), QStringLiteral("----"));
  EXPECT_EQ(m->GetHourChannel1Text(0), QStringLiteral("17179869184.000"));
  EXPECT_EQ(m->GetHourChannel2Text(0), QStringLiteral("----"));
  EXPECT_EQ(m->GetHourEpText(0), QStringLiteral("85.985"));  // × 0.8598456
  EXPECT_EQ(m->GetDayEpText(0), QStringLiteral("85.985"));
  EXPECT_EQ(m->GetHourExtF2Text(0), QStringLiteral("1.500"));
  EXPECT_EQ(m->GetHourExtF3TextOld(0), QStringLiteral("----"));
  EXPECT_EQ(m->GetDayExtF0Text(0), QStringLiteral("0.250"));
  EXPECT_EQ(m->GetDayExtF1Text(0), QStringLiteral("0.500"));
  EXPECT_EQ(m->GetHourExtValueText(0), QStringLiteral("7.000"));
  EXPECT_EQ(m->GetDayExtValueText(0), QStringLiteral("7.000"));
  // Under this model the same second-pipe texts show their fields: Pipe2 = 2.5 and Channel2 = 6.
  m->Model = kModelRW5802;
  EXPECT_EQ(m->GetDayP2Text(0), QStringLiteral("2.500"));
  EXPECT_EQ(m->GetHourChannel2Text(0), QStringLiteral("6.000"));
  EXPECT_EQ(m->GetDayChannel2Text(0), QStringLiteral("6.000"));
  EXPECT_EQ(m->GetHourExtF3Text(0), QStringLiteral("2.500"));
  EXPECT_EQ(m->GetDayExtF3Text(0), QStringLiteral("2.500"));
}

// Checks the modified map against QX61Normal's: Modified 1 instead of 0, event blocks from 0
// instead of 2, and 1024 hourly blocks instead of 256.
TEST(QX61Modif, IsBuiltWithTheModifiedFirmwaresMemoryMap) {
  auto m = std::make_unique<QX61Modif07>();
  EXPECT_EQ(m->Modified, 1u);
  EXPECT_EQ(m->FormatVersion, 1u);
  EXPECT_EQ(m->EventFirstBlock, 0);
  EXPECT_EQ(m->MemoryMap[HourSegment].BlockTotal, 1024u);
  EXPECT_EQ(m->MemoryMap[EventSegment].ProgressEnd, 0x60300u);
}

}  // namespace
