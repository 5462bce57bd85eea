// The block and image decoders of QX61Normal on blocks built from known
// bytes, and the refusals of full stores.

#include "meters/Qx61normal.h"

#include "common/MeterEncodings.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"
#include "tests/meters/DeviceBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace devblocks;

// Adds the encoded time of day, a fraction of a day, to the encoded date; for example, (2021, 7,
// 27, 14, 30, 5) gives 27 July 2021 plus 14:30:05. A failed encoding fails the calling test but
// still returns a sum.
TDateTime Stamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  EXPECT_TRUE(platform::TryEncodeTime(hour, minute, second, 0, time));
  return date + time;
}

// A meter object is large: tests keep it on the heap, as the program does.
std::unique_ptr<QX61Normal> NewMeter() { return std::make_unique<QX61Normal>(); }

// An hourly record of 27 July 2021 at hh:00, its values all distinct.
Bytes HourAt(std::uint8_t hourBcd) {
  // The hour is given in BCD, so 0x14 is read as 14:00. The six values fill Pipe1, Pipe2, T1, T2,
  // T3 and Heat in that order.
  return HourRecordBytes(Date(0x27, 0x07, 0x21), Time(hourBcd, 0x00, 0x00),
                         {kF50, kF2, kF70_5, kF40, kF3, kF10});
}

// The day is given in BCD, so 0x27 means 27 July 2021. The seven values fill Heat, Pipe1, Pipe2,
// T1, T2, T3 and Power.
Bytes DayAt(std::uint8_t dayBcd) {
  return DayRecordBytes(Date(dayBcd, 0x07, 0x21), {kF1, kF50, kF2, kF70_5, kF40, kF3, kF10});
}

TEST(QX61NormalDecode, HourlyRecordTakesEachValueFromItsOwnOffset) {
  auto m = NewMeter();
  const Bytes block = Block({HourRecordBytes(Date(0x27, 0x07, 0x21), Time(0x14, 0x30, 0x05),
                                             {kF50, kF2, kF70_5, kF40, kF3, kF10}),
                             HourAt(0x15), HourAt(0x16), HourAt(0x17)});
  // done starts as true so the test shows that the decoder clears it itself when every record of
  // the block is stored and nothing ends the read.
  bool done = true;
  // The arguments after done are the end of the period, its start and the switch for the period
  // filter; zeros with false store every dated record.
  m->DecodeHourBlock(block, done, 0, 0, false);

  EXPECT_FALSE(done);
  ASSERT_EQ(m->HourCount, 4);
  const HourRecord& h = m->HourRecords[0];
  // Seconds come from the record's own time bytes, so the stamp is not rounded to the hour.
  EXPECT_EQ(h.DateTime, Stamp(2021, 7, 27, 14, 30, 5));
  EXPECT_EQ(h.Pipe1, 50.0f);  // +8
  EXPECT_EQ(h.Pipe2, 2.0f);   // +12
  EXPECT_EQ(h.T1, 70.5f);     // +16
  EXPECT_EQ(h.T2, 40.0f);     // +20
  EXPECT_EQ(h.T3, 3.0f);      // +24
  EXPECT_EQ(h.Heat, 10.0f);   // +28
  EXPECT_EQ(m->HourRecords[3].DateTime, Stamp(2021, 7, 27, 17));
}

TEST(QX61NormalDecode, DailyRecordTakesEachValueFromItsOwnOffset) {
  auto m = NewMeter();
  bool done = true;
  m->DecodeDailyBlock(Block({DayAt(0x27), DayAt(0x28), DayAt(0x29), DayAt(0x30)}), done, 0, 0,
                      false);

  EXPECT_FALSE(done);
  ASSERT_EQ(m->DayCount, 4);
  const DayRecord& d = m->DayRecords[0];
  EXPECT_EQ(d.DateTime, Stamp(2021, 7, 27));
  EXPECT_EQ(d.Heat, 1.0f);    // +4
  EXPECT_EQ(d.Pipe1, 50.0f);  // +8
  EXPECT_EQ(d.Pipe2, 2.0f);   // +12
  EXPECT_EQ(d.T1, 70.5f);     // +16
  EXPECT_EQ(d.T2, 40.0f);     // +20
  EXPECT_EQ(d.T3, 3.0f);      // +24
  EXPECT_EQ(d.Power, 10.0f);  // +28
  EXPECT_EQ(m->DayRecords[3].DateTime, Stamp(2021, 7, 30));
}

TEST(QX61NormalDecode, HourlyAndDailyBlocksEndAtTheFirstEmptyRecord) {
  struct Case {
    const char* legend;
    Bytes block;
    int stored;
  };
  // A 0xFF first byte marks a record as empty, and the decoders stop at it.
  Bytes emptyFirst = HourAt(0x10);
  emptyFirst[0] = 0xFF;
  // Block pads to four 32-byte records with 0xFF, so a block of two records has its third and
  // fourth records empty.
  const Case cases[] = {
      {"first record empty", Block({emptyFirst, HourAt(0x11)}), 0},
      {"third record empty", Block({HourAt(0x10), HourAt(0x11)}), 2},
      // A block that stops short reads as if filled with empty records.
      {"short block", HourAt(0x10), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    auto hourly = NewMeter();
    bool done = false;
    hourly->DecodeHourBlock(c.block, done, 0, 0, false);
    EXPECT_TRUE(done);
    EXPECT_EQ(hourly->HourCount, c.stored);

    // The same layout of empty records in a daily block.
    auto daily = NewMeter();
    // Each non-empty 32-byte hourly record is replaced by a daily record, and the 0xFF records are
    // left as they are. The daily block therefore has its empty records in the same places; the
    // short block still holds only one record.
    Bytes dayBlock = c.block;
    for (std::size_t r = 0; r + 32 <= dayBlock.size(); r += 32)
      if (dayBlock[r] != 0xFF) std::memcpy(&dayBlock[r], DayAt(0x01).data(), 32);
    done = false;
    daily->DecodeDailyBlock(dayBlock, done, 0, 0, false);
    EXPECT_TRUE(done);
    EXPECT_EQ(daily->DayCount, c.stored);
  }
}

TEST(QX61NormalDecode, HourlyPeriodFilter) {
  // Records at 10:00, 11:00, 12:00 and 13:00 of 27 July 2021.
  const Bytes block = Block({HourAt(0x10), HourAt(0x11), HourAt(0x12), HourAt(0x13)});
  struct Case {
    const char* legend;
    TDateTime start, end;
    std::vector<int> storedHours;
    bool done;
  };
  // The period is closed at both ends. A record before the start is skipped, a record equal to the
  // end is stored and then the read ends, and the first record after the end ends the read without
  // being stored.
  const Case cases[] = {
      {"period covers the block", Stamp(2021, 7, 27, 9), Stamp(2021, 7, 27, 20), {10, 11, 12, 13},
       false},
      {"record exactly at the end is stored, then done", Stamp(2021, 7, 27, 9),
       Stamp(2021, 7, 27, 12), {10, 11, 12}, true},
      {"end inside an hour: the record after it ends the block unstored", Stamp(2021, 7, 27, 9),
       Stamp(2021, 7, 27, 11, 30), {10, 11}, true},
      {"records before the start are dropped", Stamp(2021, 7, 27, 11), Stamp(2021, 7, 28),
       {11, 12, 13}, false},
      {"period before the block: the first record ends it", Stamp(2021, 7, 26),
       Stamp(2021, 7, 26, 12), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    auto m = NewMeter();
    // done starts opposite to the expected result, so each case proves that the decoder writes it.
    bool done = !c.done;
    m->DecodeHourBlock(block, done, c.end, c.start, true);
    EXPECT_EQ(done, c.done);
    ASSERT_EQ(m->HourCount, std::int64_t(c.storedHours.size()));
    for (std::size_t k = 0; k < c.storedHours.size(); ++k)
      EXPECT_EQ(m->HourRecords[k].DateTime, Stamp(2021, 7, 27, c.storedHours[k]));
  }
}

TEST(QX61NormalDecode, UndatedRecordsAreKeptOnlyWithoutTheFilter) {
  // Day 0x32 is not a valid day, so only the date part becomes NullDate and 10:00 is kept. Hour
  // 0x25 is not a valid hour, so only the time part becomes NullTime and the valid date is kept.
  const Bytes badDate = HourRecordBytes(Date(0x32, 0x07, 0x21), Time(0x10, 0x00, 0x00),
                                        {kF1, kF1, kF1, kF1, kF1, kF1});
  const Bytes badTime = HourRecordBytes(Date(0x27, 0x07, 0x21), Time(0x25, 0x00, 0x00),
                                        {kF1, kF1, kF1, kF1, kF1, kF1});
  const Bytes block = Block({badDate, badTime});

  auto unfiltered = NewMeter();
  bool done = false;
  unfiltered->DecodeHourBlock(block, done, 0, 0, false);
  ASSERT_EQ(unfiltered->HourCount, 2);
  EXPECT_EQ(unfiltered->HourRecords[0].DateTime, NullDate + 10.0 / 24);
  EXPECT_EQ(unfiltered->HourRecords[1].DateTime, Stamp(2021, 7, 27) + NullTime);

  // Both stamps lie inside this period; only their invalid parts drop them.
  auto filtered = NewMeter();
  // The period runs from just before NullDate to the year 2030, so both stored stamps fall inside
  // it by value.
  filtered->DecodeHourBlock(block, done, Stamp(2030, 1, 1), NullDate - 1, true);
  EXPECT_EQ(filtered->HourCount, 0);
}

TEST(QX61NormalDecode, DailyInvalidDateIsLoggedPerRecord) {
  auto m = NewMeter();
  QStringList log;
  m->OnLogLine = [&](const QString& line) { log << line; };
  // 31 February fails the date encoding. The record is still stored unfiltered, and each such
  // record adds its own log line: two bad records give two lines.
  const Bytes bad = DayRecordBytes(Date(0x31, 0x02, 0x21), {kF1, kF1, kF1, kF1, kF1, kF1, kF1});
  bool done = false;
  m->DecodeDailyBlock(Block({bad, DayAt(0x01), bad}), done, 0, 0, false);

  EXPECT_EQ(m->DayCount, 3);
  EXPECT_EQ(m->DayRecords[0].DateTime, NullDate);
  EXPECT_EQ(log, QStringList(2, QStringLiteral("Из прибора считана дата неверного формата.")));

  auto filtered = NewMeter();
  filtered->DecodeDailyBlock(Block({bad, DayAt(0x01)}), done, Stamp(2030, 1, 1), NullDate - 1,
                             true);
  ASSERT_EQ(filtered->DayCount, 1);
  EXPECT_EQ(filtered->DayRecords[0].DateTime, Stamp(2021, 7, 1));
}

TEST(QX61NormalDecode, DailyPeriodFilterEndsAtTheEndDate) {
  auto m = NewMeter();
  bool done = false;
  // With the period from 2 to 3 July, the record of 1 July is skipped, the records of 2 and 3 July
  // are stored, and the record of 4 July ends the read.
  m->DecodeDailyBlock(Block({DayAt(0x01), DayAt(0x02), DayAt(0x03), DayAt(0x04)}), done,
                      Stamp(2021, 7, 3), Stamp(2021, 7, 2), true);
  EXPECT_TRUE(done);
  ASSERT_EQ(m->DayCount, 2);
  EXPECT_EQ(m->DayRecords[0].DateTime, Stamp(2021, 7, 2));
  EXPECT_EQ(m->DayRecords[1].DateTime, Stamp(2021, 7, 3));
}

TEST(QX61NormalDecode, EventRecordKeepsTheCodeByteAndItsDateTime) {
  auto m = NewMeter();
  std::vector<Bytes> records;
  // Event records are 8 bytes, so one 128-byte block holds 16. The code byte, here 0x95, is stored
  // unchanged.
  records.push_back(EventRecordBytes(0x95, Date(0x27, 0x07, 0x21), Time(0x14, 0x30, 0x05)));
  for (int k = 1; k < 16; ++k)
    records.push_back(EventRecordBytes(0x01, Date(0x28, 0x07, 0x21), Time(0x00, 0x00, 0x00)));
  bool done = true;
  m->DecodeErrorBlock(Block(records), done);

  EXPECT_FALSE(done);  // all 16 taken: the segment goes on
  ASSERT_EQ(m->EventCount, 16);
  EXPECT_EQ(m->EventLog[0].DateTime, Stamp(2021, 7, 27, 14, 30, 5));
  EXPECT_EQ(m->EventLog[0].Code, 0x95u);
  EXPECT_EQ(m->EventLog[15].Code, 0x01u);
}

TEST(QX61NormalDecode, EventBlockEndsAtAnEmptyOrZeroCodeUnlessAllAreRead) {
  struct Case {
    std::uint8_t stopByte;
    std::uint32_t readAllErrors;
    bool done;
  };
  // The sixth record carries the stop code. When ReadAllErrors is non-zero, done stays false and
  // the next block is still asked for, but no record after the stop is taken from this block.
  const Case cases[] = {{0xFF, 0, true}, {0x00, 0, true}, {0xFF, 1, false}, {0x00, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stop byte " << int(c.stopByte) << ", read all "
                                    << c.readAllErrors);
    std::vector<Bytes> records(
        5, EventRecordBytes(0x12, Date(0x27, 0x07, 0x21), Time(0x10, 0x00, 0x00)));
    records.push_back(EventRecordBytes(c.stopByte, Date(0x27, 0x07, 0x21), Time(0x11, 0, 0)));
    records.push_back(EventRecordBytes(0x12, Date(0x27, 0x07, 0x21), Time(0x12, 0x00, 0x00)));
    auto m = NewMeter();
    m->ReadAllErrors = c.readAllErrors;
    bool done = !c.done;
    m->DecodeErrorBlock(Block(records), done);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(m->EventCount, 5);  // the records after the stop are never taken
  }
}

// An image segment in ImageBuffer, as the adapter read leaves it.
void HoldImage(QX61Normal& m, QX61Normal::ImageSegment segment, const Bytes& bytes,
               std::uint32_t announced) {
  // The buffer is sized exactly to the bytes. ImageFill gives how much of it was read, and
  // ImageSegmentSizes gives the length announced for the segment; the decoders take the smaller of
  // the two.
  ASSERT_TRUE(m.AllocateImage(std::uint32_t(bytes.size())));
  // An empty segment has no data pointer to copy from.
  std::copy(bytes.begin(), bytes.end(), m.ImageBuffer.get());
  m.ImageFill = std::uint32_t(bytes.size());
  m.ImageSegmentSizes[segment] = announced;
}

TEST(QX61NormalDecode, HourlyImage) {
  std::vector<Bytes> five;
  for (std::uint8_t h = 0x10; h < 0x15; ++h) five.push_back(HourAt(h));
  // Setting the day byte of the 09:00 record to 0xFF makes the decoder start at the 10:00 record,
  // so five records are still stored.
  Bytes skipped = HourAt(0x09);
  skipped[1] = 0xFF;  // the day byte of the first record's date
  std::vector<Bytes> withSkipped = {skipped};
  withSkipped.insert(withSkipped.end(), five.begin(), five.end());

  struct Case {
    const char* legend;
    Bytes image;
    std::uint32_t announced;
    int stored;
  };
  const Case cases[] = {
      // 160 bytes: one whole block, then 32 bytes in a block filled with 0xFF.
      {"length not a multiple of the block", Concat(five, 0), 160, 5},
      {"first record with no day starts one record later", Concat(withSkipped, 0), 192, 5},
      {"announced length beyond the image is cut to the image", Concat(five, 0), 100000, 5},
      {"announced length shorter than the image", Concat(five, 0), 64, 2},
      {"empty segment", Bytes{}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    auto m = NewMeter();
    HoldImage(*m, QX61Normal::ImageHourly, c.image, c.announced);
    m->DecodeHourImage();
    ASSERT_EQ(m->HourCount, c.stored);
    if (c.stored > 0) {
      // In every case that stores records, the first stored record is the 10:00 one, including the
      // case where the 09:00 record was skipped.
      EXPECT_EQ(m->HourRecords[0].DateTime, Stamp(2021, 7, 27, 10));
    }
  }
}

TEST(QX61NormalDecode, DailyAndEventImagesUseTheirOwnSegmentAndRecordSize) {
  auto m = NewMeter();
  Bytes days = Concat({DayAt(0x01), DayAt(0x02), DayAt(0x03)}, 0);
  days[1] = 0xFF;  // the first of them is skipped
  HoldImage(*m, QX61Normal::ImageDaily, days, std::uint32_t(days.size()));
  // The daily decoder must use the daily segment's size and not this one; if it took 4096 here, it
  // would read past the three records.
  m->ImageSegmentSizes[QX61Normal::ImageHourly] = 4096;  // not the daily one's
  m->DecodeDailyImage();
  EXPECT_EQ(m->HourCount, 0);
  ASSERT_EQ(m->DayCount, 2);
  EXPECT_EQ(m->DayRecords[0].DateTime, Stamp(2021, 7, 2));

  // Events: 8-byte records, the first skipped for its day byte; 20 events
  // span two blocks, the second one filled up with 0xFF.
  std::vector<Bytes> events = {
      EventRecordBytes(0x01, Date(0xFF, 0x07, 0x21), Time(0x10, 0x00, 0x00))};
  for (int k = 0; k < 20; ++k)
    events.push_back(EventRecordBytes(0x02, Date(0x27, 0x07, 0x21), Time(0x10, 0x00, 0x00)));
  const Bytes log = Concat(events, 0);
  HoldImage(*m, QX61Normal::ImageEvents, log, std::uint32_t(log.size()));
  m->DecodeErrorImage();
  EXPECT_EQ(m->EventCount, 20);
  EXPECT_EQ(m->EventLog[0].Code, 0x02u);
}

TEST(QX61NormalDecode, ImageDecodersWithoutAnImageDoNothing) {
  auto m = NewMeter();
  // Sizes are announced, but AllocateImage was never called, so there is no image buffer and the
  // decoders must leave every count at zero.
  m->ImageSegmentSizes = {256, 4096, 4096, 4096};
  m->DecodeHourImage();
  m->DecodeDailyImage();
  m->DecodeErrorImage();
  EXPECT_EQ(m->HourCount + m->DayCount + m->EventCount, 0);
}

TEST(QX61NormalDecode, FullStoresRefuseFurtherRecordsWithOneLogLine) {
  struct Case {
    const char* legend;
    std::function<void(QX61Normal&)> fill;
    std::function<void(QX61Normal&, bool&)> decode;
    std::function<std::int64_t(QX61Normal&)> count;
    std::int64_t capacity;
  };
  const Bytes hourly = Block({HourAt(0x10), HourAt(0x11)});
  const Bytes daily = Block({DayAt(0x01), DayAt(0x02)});
  const Bytes events =
      Block({EventRecordBytes(0x01, Date(0x27, 0x07, 0x21), Time(0x10, 0x00, 0x00))});
  const Case cases[] = {
      {"hourly", [](QX61Normal& m) { m.HourCount = 2047; },
       [&](QX61Normal& m, bool& done) { m.DecodeHourBlock(hourly, done, 0, 0, false); },
       [](QX61Normal& m) { return std::int64_t(m.HourCount); }, 2048},
      {"daily", [](QX61Normal& m) { m.DayCount = 2047; },
       [&](QX61Normal& m, bool& done) { m.DecodeDailyBlock(daily, done, 0, 0, false); },
       [](QX61Normal& m) { return std::int64_t(m.DayCount); }, 2048},
      {"events", [](QX61Normal& m) { m.EventCount = 16384; },
       [&](QX61Normal& m, bool& done) { m.DecodeErrorBlock(events, done); },
       [](QX61Normal& m) { return std::int64_t(m.EventCount); }, 16384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend);
    auto m = NewMeter();
    int lines = 0;
    m->OnLogLine = [&](const QString&) { ++lines; };
    c.fill(*m);
    bool done = false;
    c.decode(*m, done);
    EXPECT_TRUE(done);  // nothing more can be kept
    EXPECT_EQ(c.count(*m), c.capacity);
    EXPECT_EQ(lines, 1);
    // The second call starts with done still true from the first call; the count must stay at
    // capacity, with no new log line.
    c.decode(*m, done);
    EXPECT_EQ(c.count(*m), c.capacity);
    EXPECT_EQ(lines, 1);  // once per filling, not once per record
  }
}

TEST(QX61NormalDecode, RecordsBeyondAFullStoreAreNeverWritten) {
  auto m = NewMeter();
  m->HourCount = 2048;
  // A marker in the last slot shows that a record refused by a full store does not overwrite that
  // slot.
  m->HourRecords[2047].DateTime = 1.0;
  bool done = false;
  m->DecodeHourBlock(Block({HourAt(0x10)}), done, 0, 0, false);
  EXPECT_EQ(m->HourRecords[2047].DateTime, 1.0);
}

}  // namespace
