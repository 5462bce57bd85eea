// The 'M' line's classes (QX61NormalM02, QX61ModifM02, QX61ModifM401_00) on
// device records built from known bytes: the packed values, the hour-only
// time, both pressure layouts and the fall-back between them, the 24-bit
// counter; their own stores' dates, order and gaps; and the texts that
// depend on the model and the status byte.

#include "meters/Qx61modifm02.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/Qx61normalm02.h"

#include "common/MeterEncodings.h"
#include "platform/DateTime.h"
#include "tests/meters/DeviceBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace devblocks;

// Meter-format floats named for the values the tests read back from them: kF23_5 gives 23.5 as
// DayCounter/HourCounter, kF4_5 gives Extra 4.5, kF7200 gives M3 7200, kF48 gives the float p3 48,
// and kF512 gives the float p1 512.
constexpr Group kF23_5 = {0x85, 0x3C, 0x00, 0x00};
constexpr Group kF4_5 = {0x83, 0x10, 0x00, 0x00};
constexpr Group kF48 = {0x86, 0x40, 0x00, 0x00};
constexpr Group kF512 = {0x8A, 0x00, 0x00, 0x00};  // read as a 16-bit value: 353.28 MPa
constexpr Group kF7200 = {0x8D, 0x61, 0x00, 0x00};

const Group kJul27 = Date(0x27, 0x07, 0x21);

// Builds the TDateTime that a decoded record should carry: the encoded date plus the time fraction
// of the hour. EXPECT_TRUE only records a failed encode, so a bad date still returns a value and
// the caller's comparison fails too.
TDateTime Stamp(int year, int month, int day, int hour = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  EXPECT_TRUE(platform::TryEncodeTime(hour, 0, 0, 0, time));
  return date + time;
}

// The first 32 bytes, shared by both firmwares of the line. Hourly: +5 the
// hour, +6 seconds; daily: +4 the operating hours as a meter float. The
// times at +22 .. +26 are seconds (hourly) or 2-second units (daily).
std::vector<At> Head(const Group& date, bool daily, std::uint8_t hourBcd = 0x10) {
  // Be16 values are hundredths, so 0xFF38 (-200 as a signed 16-bit value) gives T1 -2.00, 7050
  // gives T2 70.5 and 1250 gives T3 12.5. The 1800/900/3600 at +22..+26 become 0.5/0.25/1.0 h
  // hourly or 1.0/0.5/2.0 h daily.
  std::vector<At> parts = {{0, date},
                           {8, kF50},
                           {12, kF2},
                           {16, Be16(0xFF38)},  // -2.00 °C
                           {18, Be16(7050)},
                           {20, Be16(1250)},
                           {22, Be16(1800)},
                           {24, Be16(900)},
                           {26, Be16(3600)},
                           {28, kF10}};
  // The daily float at +4..+7 and the hourly hour byte (+5) with its seconds (+6..+7) share bytes,
  // so only one of the two layouts is placed.
  if (daily) {
    parts.push_back({4, kF23_5});
  } else {
    // hourBcd goes in unchanged so the tests can pass invalid hours: 0x23 decodes as hour 23,
    // while 0x24 and 0xFF are rejected.
    parts.push_back({5, Bytes{hourBcd}});
    parts.push_back({6, Be16(1800)});
  }
  return parts;
}

// A normal-M record is exactly the 32-byte head, with nothing after it.
Bytes NormalMRecord(const Group& date, bool daily, std::uint8_t hourBcd = 0x10) {
  return RecordOf(32, Head(date, daily, hourBcd));
}

// +32 .. +39 integer pressures 3.50, 3.00, 1.25 MPa and dT 1234; +40 Q1,
// +44 Q2, +48 the scheme value, +52 M3, +56 the counter, +60 the float p3.
Bytes ModifMRecord(const Group& date, bool daily, std::vector<At> extra = {}) {
  // The modified record keeps the same head and adds the second 32 bytes. Entries in extra are
  // appended after the defaults at the same offsets, so the tests can overwrite a default such as
  // p1 at +32 or the counter at +56.
  std::vector<At> parts = Head(date, daily);
  for (const At& a : std::vector<At>{{32, Be16(350)},
                                     {34, Be16(300)},
                                     {36, Be16(125)},
                                     {38, Be16(1234)},
                                     {40, kF1},
                                     {44, kF3},
                                     {48, kF4_5},
                                     {52, kF7200},
                                     {56, kF23_5},
                                     {60, kF48}})
    parts.push_back(a);
  for (const At& a : extra) parts.push_back(a);
  return RecordOf(64, parts);
}

// Pressures that read as floats: p1 512 at +32 (above 10 MPa as an
// integer), p2 2.0 at +36.
const std::vector<At> kFloatPressures = {{32, kF512}, {36, kF2}};

// ---- QX61NormalM02 ----

TEST(QX61NormalM02Decode, HourlyRecordUnpacksEachValue) {
  auto m = std::make_unique<QX61NormalM02>();
  bool done = true;
  // done is preset to true and then checked again afterwards, so the test sees it stay true after
  // one complete block.
  m->DecodeHourBlock(Block({NormalMRecord(kJul27, false, 0x23)}), done, 0, 0, false);
  EXPECT_TRUE(done);
  ASSERT_EQ(m->HourCount, 1);
  const NormalM02ExtRecord& h = m->HourMRecords[0];
  EXPECT_EQ(h.DateTime, Stamp(2021, 7, 27, 23));
  EXPECT_EQ(h.Pipe1, 50.0f);
  EXPECT_EQ(h.Pipe2, 2.0f);
  EXPECT_EQ(h.T1, -2.0f);
  EXPECT_EQ(h.T2, 70.5f);
  EXPECT_EQ(h.T3, 12.5f);
  EXPECT_EQ(h.Heat, 10.0f);
  EXPECT_EQ(h.HourWork(), 0.5f);   // 1800 s
  EXPECT_EQ(h.TmaxHours, 0.5f);   // 1800 s
  EXPECT_EQ(h.TminHours, 0.25f);  // 900 s
  EXPECT_EQ(h.TdtHours, 1.0f);    // 3600 s
  // Decoded records go only to HourMRecords; the base class's HourRecords is never written, so a
  // caller reading the wrong store gets a zero date.
  EXPECT_EQ(m->HourRecords[0].DateTime, 0.0);  // the inherited store stays empty
}

TEST(QX61NormalM02Decode, DailyRecordCountsTwoSecondUnits) {
  auto m = std::make_unique<QX61NormalM02>();
  bool done = true;
  m->DecodeDailyBlock(Block({NormalMRecord(kJul27, true)}), done, 0, 0, false);
  ASSERT_EQ(m->DayCount, 1);
  const NormalM02ExtRecord& d = m->DayMRecords[0];
  EXPECT_EQ(d.DateTime, Stamp(2021, 7, 27));
  EXPECT_EQ(d.DayCounter(), 23.5f);  // the meter float, as it is
  EXPECT_EQ(d.TmaxHours, 1.0f);   // 1800 units of 2 s
  EXPECT_EQ(d.TminHours, 0.5f);   // 900 units
  EXPECT_EQ(d.TdtHours, 2.0f);    // 3600 units
  EXPECT_EQ(d.T1, -2.0f);
}

TEST(QX61NormalM02Decode, OnlyAValidHourIsKept) {
  const struct {
    std::uint8_t hourByte;
    bool kept;
    int hour;
  } cases[] = {{0x00, true, 0}, {0x23, true, 23}, {0x24, false, 0}, {0xFF, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hourByte);
    auto m = std::make_unique<QX61NormalM02>();
    QStringList log;
    m->OnLogLine = [&](const QString& line) { log << line; };
    bool done = false;
    m->DecodeHourBlock(Block({NormalMRecord(kJul27, false, c.hourByte)}), done, 0, 0, false);
    ASSERT_EQ(m->HourCount, c.kept ? 1 : 0);
    if (c.kept) {
      EXPECT_EQ(m->HourMRecords[0].DateTime, Stamp(2021, 7, 27, c.hour));
      EXPECT_TRUE(log.isEmpty());
    } else {
      EXPECT_EQ(log, QStringList{QStringLiteral("Из теплосчётчика прочитано время неверного формата.")});
    }
  }
}

TEST(QX61NormalM02Decode, UndatedDailyRecordIsLoggedAndDropped) {
  auto m = std::make_unique<QX61NormalM02>();
  QStringList log;
  m->OnLogLine = [&](const QString& line) { log << line; };
  bool done = false;
  // 31 February fails date encoding, so the first record is logged once and dropped. The next
  // record in the same block is still decoded, which is why DayCount ends at 1 and not 0.
  m->DecodeDailyBlock(Block({NormalMRecord(Date(0x31, 0x02, 0x21), true),
                             NormalMRecord(kJul27, true)}),
                      done, 0, 0, false);
  EXPECT_EQ(m->DayCount, 1);
  EXPECT_EQ(log, QStringList{QStringLiteral("Из теплосчётчика считана дата неверного формата.")});
}

TEST(QX61NormalM02Decode, ImageReachesThisClasssDecoder) {
  auto m = std::make_unique<QX61NormalM02>();
  Bytes image = NormalMRecord(kJul27, false, 0x01);
  const Bytes second = NormalMRecord(kJul27, false, 0x02);
  image.insert(image.end(), second.begin(), second.end());
  // The image goes through AllocateImage, ImageBuffer, ImageFill and the hourly segment size, all
  // set to the 64-byte total. DecodeHourImage then walks both records and gives hours 1 and 2.
  ASSERT_TRUE(m->AllocateImage(std::uint32_t(image.size())));
  std::copy(image.begin(), image.end(), m->ImageBuffer.get());
  m->ImageFill = m->ImageSegmentSizes[QX61Normal::ImageHourly] = std::uint32_t(image.size());
  m->DecodeHourImage();
  ASSERT_EQ(m->HourCount, 2);
  EXPECT_EQ(m->HourMRecords[1].DateTime, Stamp(2021, 7, 27, 2));
}

// The store operations of both classes of the line, over their own stores.
template <class Meter>
class MLineStoreTest : public ::testing::Test {};
using MLineMeters = ::testing::Types<QX61NormalM02, QX61ModifM02>;
TYPED_TEST_SUITE(MLineStoreTest, MLineMeters);

TYPED_TEST(MLineStoreTest, DailyRecordsOfOneDayCompareEqual) {
  auto m = std::make_unique<TypeParam>();
  // Both records fall on 27 July at different times of day (0.75 and 0.25 of a day). CompareDaily
  // compares whole days, so it returns 0 for them and 1 when the first argument is the later day.
  m->DayMRecords[0].DateTime = Stamp(2021, 7, 27) + 0.75;
  m->DayMRecords[1].DateTime = Stamp(2021, 7, 27) + 0.25;
  m->DayMRecords[2].DateTime = Stamp(2021, 7, 28);
  m->DayCount = 3;
  EXPECT_EQ(m->CompareDaily(0, 1), 0);
  EXPECT_EQ(m->CompareDaily(2, 0), 1);
  m->HourMRecords[0].DateTime = Stamp(2021, 7, 27, 5);
  m->HourMRecords[1].DateTime = Stamp(2021, 7, 27, 6);
  m->HourCount = 2;
  // CompareHour uses the full time, so 05:00 against 06:00 gives -1. SwapHour then swaps whole
  // records, not just their dates.
  EXPECT_EQ(m->CompareHour(0, 1), -1);
  m->SwapHour(0, 1);
  EXPECT_EQ(m->HourMRecords[0].DateTime, Stamp(2021, 7, 27, 6));
}

TYPED_TEST(MLineStoreTest, DatesAndGapsComeFromTheLinesOwnStores) {
  auto m = std::make_unique<TypeParam>();
  // With no records the date getters return 0.0 and do not read an unfilled slot.
  EXPECT_EQ(m->FirstDailyDate(), 0.0);
  EXPECT_EQ(m->LastHourDate(), 0.0);
  const int days[] = {10, 11, 9};
  for (int i = 0; i < 3; ++i) m->HourMRecords[i].DateTime = Stamp(2022, 3, days[i], 5);
  m->HourCount = 3;
  // FirstHourDate is the first stored record's day with the hour dropped (day 10, not 10 05:00).
  // It is not the earliest day; that is day 9 in record 2.
  EXPECT_EQ(m->FirstHourDate(), Stamp(2022, 3, 10));
  EXPECT_EQ(m->LastHourDate(), Stamp(2022, 3, 11));  // the last lies before the first

  const float heat[] = {5, 0, 0, 7, 0};
  for (int i = 0; i < 5; ++i) {
    m->DayMRecords[i].DateTime = Stamp(2022, 3, 1 + i);
    m->DayMRecords[i].Heat = heat[i];
  }
  m->DayCount = 5;
  // A zero Heat takes the value of the record before it: {5,0,0,7,0} becomes {5,5,5,7,7}. The
  // trailing zero is filled from 7, and the leading nonzero value is left as it is.
  m->FillDailyGaps();
  const float filled[] = {5, 5, 5, 7, 7};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m->DayMRecords[i].Heat, filled[i]) << i;
  EXPECT_EQ(m->FirstDailyDate(), Stamp(2022, 3, 1));
  EXPECT_EQ(m->LastDailyDate(), Stamp(2022, 3, 5));
}

TEST(QX61NormalM02Texts, ColumnsFollowModelAndStatus) {
  auto m = std::make_unique<QX61NormalM02>();
  m->HourMRecords[0].T3 = 12.5f;
  m->DayMRecords[0].T3 = 12.5f;
  m->HourMRecords[0].Pipe2 = 2.0f;
  m->DayMRecords[0].Heat = 1.5f;
  const struct {
    std::uint32_t model;
    std::uint8_t status;
    const char* t3;
    const char* pipe2;
  } cases[] = {{1, 0x10, "----", "----"},
               {2, 0x10, "12.5", "2.000"},
               {3, 0x10, "----", "2.000"},
               {3, 0x12, "12.5", "2.000"}};
  for (const auto& c : cases) {
    // Model and status are packed into one trace number. For example, model 3 with status 0x12
    // gives 3*256+18 = 786.
    SCOPED_TRACE(c.model * 256 + c.status);
    m->Model = c.model;
    m->StatusByte = c.status;
    // Model 1 hides T3 and pipe 2, and model 2 shows both. Model 3 always shows pipe 2 but shows
    // T3 only when status bit 1 (0x02) is set, as with 0x12 against 0x10.
    EXPECT_EQ(m->GetHourT3Text(0), QLatin1String(c.t3));
    EXPECT_EQ(m->GetDayT3Text(0), QLatin1String(c.t3));
    EXPECT_EQ(m->GetHourExtF3Text(0), QLatin1String(c.pipe2));
  }
  EXPECT_EQ(m->GetDayHeatText(0), QStringLiteral("1.500"));  // not scaled
}

// ---- QX61ModifM02 ----

// A QX-61/3A of firmware version 4 or later takes integer pressures.
std::unique_ptr<QX61ModifM02> IntegerPressureMeter() {
  auto m = std::make_unique<QX61ModifM02>();
  m->Model = kModelQX61_3;
  m->Version = 4;
  m->Config.Bytes[243] = '5';
  return m;
}

TEST(QX61ModifM02Decode, HourlyRecordUnpacksEachValue) {
  auto m = IntegerPressureMeter();
  bool done = false;
  m->DecodeHourBlock(Block({ModifMRecord(kJul27, false)}), done, 0, 0, false);
  ASSERT_EQ(m->HourCount, 1);
  const ModifM02ExtRecord& h = m->HourMRecords[0];
  // The default hour byte 0x10 gives hour 10.
  EXPECT_EQ(h.DateTime, Stamp(2021, 7, 27, 10));
  EXPECT_EQ(h.Pipe1, 50.0f);
  EXPECT_EQ(h.T1, -2.0f);
  EXPECT_EQ(h.T3, 12.5f);
  EXPECT_EQ(h.Heat, 10.0f);
  EXPECT_EQ(h.HourWork(), 0.5f);
  EXPECT_EQ(h.TminHours, 0.25f);
  // The integer pressures are hundredths: 350 becomes 3.5, 300 becomes 3.0 and 125 becomes 1.25.
  // dT is kept raw as 1234.
  EXPECT_EQ(h.P1, 3.5f);
  EXPECT_EQ(h.P2, 3.0f);
  EXPECT_EQ(h.P3, 1.25f);
  EXPECT_EQ(h.DtRaw, 1234);
  EXPECT_EQ(h.Q1, 1.0f);
  EXPECT_EQ(h.Q2, 3.0f);
  EXPECT_EQ(h.Extra, 4.5f);
  EXPECT_EQ(h.M3, 7200.0f);
  // HourCounter reads the float at +56.
  EXPECT_EQ(h.HourCounter(), 23.5f);
  EXPECT_EQ(m->HourExtRecords[0].Ep, 0.0f);  // the inherited stores stay empty
}

TEST(QX61ModifM02Decode, DailyRecordTakesTheTwentyFourBitCounter) {
  auto m = IntegerPressureMeter();
  bool done = false;
  // 0x015180 seconds = 86,400 = 24 hours.
  m->DecodeDailyBlock(Block({ModifMRecord(kJul27, true, {{56, Bytes{0xEE, 0x01, 0x51, 0x80}}})}),
                      done, 0, 0, false);
  ASSERT_EQ(m->DayCount, 1);
  const ModifM02ExtRecord& d = m->DayMRecords[0];
  // The top byte 0xEE is ignored, and the low 24 bits give 86,400 s, which is 24.0 h. DayCounter
  // still comes from the float at +4, so it stays 23.5.
  EXPECT_EQ(d.DayWork(), 24.0f);
  EXPECT_EQ(d.DayCounter(), 23.5f);
  EXPECT_EQ(d.TminHours, 0.5f);  // 900 units of 2 s
  EXPECT_EQ(d.P3, 1.25f);        // integer layout
}

// Which layout each record of a block gets: a record whose integer p1 is
// above 10 MPa is read as floats, and so is everything after it in its block.
TEST(QX61ModifM02Decode, PressureLayoutFallsBackForTheRestOfTheBlock) {
  const struct {
    const char* what;
    bool integerMeter;
    bool daily;
    std::vector<At> first, second;
    float p1[2], p3[2];
    std::uint16_t dt[2];
  } cases[] = {
      {"3A v4: integer, then a fall-back", true, false, {}, kFloatPressures,
       {3.5f, 512.0f}, {1.25f, 48.0f}, {1234, 0}},
      {"3A v4: a fall-back holds for the next record", true, false, kFloatPressures, {},
       {512.0f, 0.0f}, {48.0f, 48.0f}, {0, 0}},
      {"3A v4 daily fall-back: p3 not divided", true, true, kFloatPressures, {},
       {512.0f, 0.0f}, {48.0f, 48.0f}, {0, 0}},
      {"model 2 hourly: floats", false, false, kFloatPressures, kFloatPressures,
       {512.0f, 512.0f}, {48.0f, 48.0f}, {0, 0}},
      {"model 2 daily: p3 per day / 24", false, true, kFloatPressures, kFloatPressures,
       {512.0f, 512.0f}, {2.0f, 2.0f}, {0, 0}},
  };
  // Trace of the first case: the second record's p1 bytes 0x8A00 read as an integer give 353.28
  // MPa. That is above 10, so this record and any after it take the float layout, giving p1 512,
  // p3 48 from +60 and DtRaw 0. Model 2 daily divides p3 by 24 (48/24 = 2.0), while a 3A daily
  // fall-back keeps 48.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QX61ModifM02> m = IntegerPressureMeter();
    // Switching only Model to QX-61/2 leaves Version and the config byte as they are, so the model
    // alone decides that floats are used from the start.
    if (!c.integerMeter) m->Model = kModelQX61_2;
    const Bytes block = Block({ModifMRecord(kJul27, c.daily, c.first),
                               ModifMRecord(Date(0x28, 0x07, 0x21), c.daily, c.second)});
    bool done = false;
    if (c.daily)
      m->DecodeDailyBlock(block, done, 0, 0, false);
    else
      m->DecodeHourBlock(block, done, 0, 0, false);
    // Both stores hold ModifM02ExtRecord, so one reference can check either path.
    const auto& store = c.daily ? m->DayMRecords : m->HourMRecords;
    ASSERT_EQ(c.daily ? m->DayCount : m->HourCount, 2);
    for (int r = 0; r < 2; ++r) {
      SCOPED_TRACE(r);
      // A record read as floats from integer bytes gives a tiny p1; only
      // the exact floats are pinned.
      if (c.p1[r] != 0.0f) {
        EXPECT_EQ(store[r].P1, c.p1[r]);
      }
      EXPECT_EQ(store[r].P3, c.p3[r]);
      EXPECT_EQ(store[r].DtRaw, c.dt[r]);
    }
  }
  // The next block starts in the integer layout again.
  auto m = IntegerPressureMeter();
  bool done = false;
  // The first block ends in the float layout. The second block's record still reads p1 3.5,
  // because each DecodeHourBlock call starts from the integer layout again.
  m->DecodeHourBlock(Block({ModifMRecord(kJul27, false, kFloatPressures)}), done, 0, 0, false);
  m->DecodeHourBlock(Block({ModifMRecord(kJul27, false)}), done, 0, 0, false);
  ASSERT_EQ(m->HourCount, 2);
  EXPECT_EQ(m->HourMRecords[1].P1, 3.5f);
}

TEST(QX61ModifM02Texts, SecondPipeRule) {
  auto m = std::make_unique<QX61ModifM02>();
  ModifM02ExtRecord r;
  r.Q2 = 3.0f;
  r.M3 = 4.0f;
  r.Pipe2 = 5.0f;
  r.Extra = 6.0f;
  m->HourMRecords[0] = r;
  m->DayMRecords[0] = r;
  // QX61ModifM02 has the second channel: a QX-61/3 shows it as well.
  const std::pair<MeterModel, bool> models[] = {{kModelQX61_1, false}, {kModelQX61_2, true}, {kModelQX61_2M, true},
                                                {kModelQX61_3, true},  {kModelRW5801, false}};
  // Only the QX-61/1 and RW5801 hide the second-channel columns: Q2, M3 and day P2 (shown from
  // M3), and day channel 2 (shown from Pipe2).
  for (const auto& [model, shown] : models) {
    SCOPED_TRACE(model);
    m->Model = model;
    EXPECT_EQ(m->GetHourQ2Text(0), shown ? QStringLiteral("3.000") : QStringLiteral("----"));
    EXPECT_EQ(m->GetHourM3Text(0), shown ? QStringLiteral("4.000") : QStringLiteral("----"));
    EXPECT_EQ(m->GetDayP2Text(0), shown ? QStringLiteral("4.000") : QStringLiteral("----"));
    EXPECT_EQ(m->GetDayChannel2Text(0), shown ? QStringLiteral("5.000") : QStringLiteral("----"));
    // The M3 alternative text and day P1 (shown from Extra) do not depend on the model.
    EXPECT_EQ(m->GetHourM3AltText(0), QStringLiteral("4.000"));
    EXPECT_EQ(m->GetDayP1Text(0), QStringLiteral("6.000"));
  }
}

// ---- QX61ModifM401_00 ----

TEST(QX61ModifM401_00, HasTheThirdChannelAndIsThe411Modification) {
  auto m = std::make_unique<QX61ModifM401_00>();
  // Both flags are set by construction, so IsModification411 holds without any decoding. A plain
  // QX61ModifM02 returns false.
  EXPECT_EQ(m->HasChannel3, 1u);
  EXPECT_EQ(m->Modified, 1u);
  EXPECT_TRUE(m->IsModification411());
  EXPECT_FALSE(std::make_unique<QX61ModifM02>()->IsModification411());
}

TEST(QX61ModifM401_00, StatusBit5ChoosesTheSchemeValuesColumns) {
  auto m = std::make_unique<QX61ModifM401_00>();
  m->HourMRecords[0].Extra = 100.0f;
  m->DayMRecords[0].Extra = 200.0f;
  m->HourMRecords[0].M3 = 7.0f;
  const struct {
    std::uint8_t status;
    const char *extra, *dayP1, *hourEp, *dayEp;
  } cases[] = {{0x30, "100.000", "200.000", "----", "----"},
               {0x10, "----", "----", "100.000", "200.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // 0x30 has bit 5 (0x20) set, so Extra is shown in the Extra and day P1 columns and the Ep
    // columns show "----". 0x10 has it clear, which moves the same Extra values into the hour and
    // day Ep columns. M3Alt is shown either way.
    m->StatusByte = c.status;
    EXPECT_EQ(m->GetHourExtraText(0), QLatin1String(c.extra));
    EXPECT_EQ(m->GetDayP1Text(0), QLatin1String(c.dayP1));
    EXPECT_EQ(m->GetHourEpText(0), QLatin1String(c.hourEp));  // unscaled
    EXPECT_EQ(m->GetDayEpText(0), QLatin1String(c.dayEp));
    EXPECT_EQ(m->GetHourM3AltText(0), QStringLiteral("7.000"));
  }
}

}  // namespace
