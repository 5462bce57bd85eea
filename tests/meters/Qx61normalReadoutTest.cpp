// The meter classes' side of the link protocol, without a line: which bank
// and block a ring block is asked from, the binary-search test of a block
// against a date, and the first date of a block. The read-outs as a whole
// run against the simulator in tests/link/MeterReadoutTest.cpp.

#include "meters/Qx61modif.h"
#include "meters/Qx61normal.h"

#include "common/MeterEncodings.h"
#include "platform/DateTime.h"
#include "tests/meters/DeviceBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

using namespace devblocks;

namespace {

TDateTime Day(int year, int month, int day) {
  TDateTime d = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, d));
  return d;
}

// Records the block requests instead of sending them.
template <class Meter>
struct Requests : Meter {
  std::optional<std::pair<int, int>> sent;
  int failures = 0;
  Requests() {
    this->OnReadFailed = [this](QX61base*) { ++failures; };
  }
  bool SendQueryBlock(std::uint8_t bank, std::uint16_t block) override {
    sent = {bank, block};
    return true;
  }
};

struct RingBlock {
  const char* label;
  bool modified;
  int order, base_bank;
  std::uint16_t ring_block;
  std::uint16_t requested_ring_block;  // after the event ring's skip
  std::optional<std::pair<int, int>> bank_block;  // none: refused
};

void PrintTo(const RingBlock& c, std::ostream* os) { *os << c.label; }

class RingBlocks : public ::testing::TestWithParam<RingBlock> {};

TEST_P(RingBlocks, AreAskedFromTheirBank) {
  const RingBlock& c = GetParam();
  std::unique_ptr<QX61Normal> m;
  std::optional<std::pair<int, int>>* sent = nullptr;
  int* failures = nullptr;
  if (c.modified) {
    auto r = std::make_unique<Requests<QX61Modif>>();
    sent = &r->sent;
    failures = &r->failures;
    m = std::move(r);
  } else {
    auto r = std::make_unique<Requests<QX61Normal>>();
    sent = &r->sent;
    failures = &r->failures;
    m = std::move(r);
  }
  m->BlockNumber = c.ring_block;
  m->QueryBlock(c.order, c.base_bank);
  EXPECT_EQ(*sent, c.bank_block);
  EXPECT_EQ(m->BlockNumber, c.requested_ring_block);
  EXPECT_EQ(*failures, c.bank_block ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    QX61Normal, RingBlocks,
    ::testing::Values(
        RingBlock{"HourlyOlderFirst", false, 0, 2, 200, 200, {{3, 72}}},
        RingBlock{"HourlyOlderSecond", false, 1, 2, 5, 5, {{3, 5}}},
        RingBlock{"DailyOlderSecondSecondHalf", false, 1, 4, 130, 130, {{4, 2}}},
        // Blocks 0, 1, 128 and 129 of the event ring hold no events.
        RingBlock{"EventRingStartsAtBlock2", false, 0, 6, 0, 2, {{6, 2}}},
        RingBlock{"EventRingSkipsToBlock130", false, 1, 6, 128, 130, {{6, 2}}},
        RingBlock{"EventRingSkipsBlock129", false, 0, 6, 129, 130, {{7, 2}}},
        // Past the ring would be another archive's banks.
        RingBlock{"PastTheRingIsRefused", false, 0, 2, 256, 256, std::nullopt},
        RingBlock{"ModifiedSecondBank", true, 0, 4, 812, 812, {{5, 300}}},
        RingBlock{"ModifiedOlderSecond", true, 1, 2, 700, 700, {{2, 188}}},
        RingBlock{"ModifiedEventRingSkipsNothing", true, 0, 6, 0, 0, {{6, 0}}},
        RingBlock{"ModifiedPastTheRingIsRefused", true, 1, 6, 1024, 1024, std::nullopt}),
    [](const ::testing::TestParamInfo<RingBlock>& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- search test

// Records of a block: day of July 2021 in BCD each, 0 for an empty record.
Bytes NormalBlock(const std::vector<std::uint8_t>& days) {
  std::vector<Bytes> records;
  for (std::uint8_t day : days)
    records.push_back(day ? DayRecordBytes(Date(day, 0x07, 0x21), {}) : Bytes(32, 0xFF));
  return Block(records);
}

Bytes ModifiedBlock(const std::vector<std::uint8_t>& days) {
  std::vector<Bytes> records;
  for (std::uint8_t day : days)
    records.push_back(day ? RecordOf(64, {At(0, Date(day, 0x07, 0x21))}) : Bytes(64, 0xFF));
  return Block(records);
}

struct SearchStep {
  const char* label;
  bool modified;
  std::vector<std::uint8_t> days;  // BCD days of the block's records
  int target_day;
  bool found;
  SearchDirection direction;  // when not found
};

void PrintTo(const SearchStep& c, std::ostream* os) { *os << c.label; }

class SearchSteps : public ::testing::TestWithParam<SearchStep> {};

TEST_P(SearchSteps, TellWhereTheTargetLies) {
  const SearchStep& c = GetParam();
  std::unique_ptr<QX61Normal> m;
  if (c.modified)
    m = std::make_unique<QX61Modif>();
  else
    m = std::make_unique<QX61Normal>();
  QStringList log;
  m->OnLogLine = [&log](const QString& text) { log << text; };
  m->BlockNumber = 77;
  const Bytes block = c.modified ? ModifiedBlock(c.days) : NormalBlock(c.days);
  SearchDirection direction = c.found ? SearchDirection::Later : SearchDirection::Earlier;
  const SearchDirection untouched = direction;
  EXPECT_EQ(m->CheckFirstRecord(block, Day(2021, 7, c.target_day), direction), c.found);
  EXPECT_EQ(direction, c.found ? untouched : c.direction);
  // The modified firmware says where the data begin.
  EXPECT_EQ(log, c.modified && c.found ? QStringList{QStringLiteral("Начало данных найдено. Номер блока: 77")}
                                       : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    QX61Normal, SearchSteps,
    ::testing::Values(
        SearchStep{"InsideTheBlock", false, {0x10, 0x11, 0x12, 0x13}, 12, true, {}},
        SearchStep{"OnItsFirstDay", false, {0x10, 0x11, 0x12, 0x13}, 10, true, {}},
        SearchStep{"AfterItsLastRecord", false, {0x10, 0x11, 0x12, 0x13}, 14, false, SearchDirection::Later},
        SearchStep{"BeforeItsFirstRecord", false, {0x10, 0x11, 0x12, 0x13}, 9, false, SearchDirection::Earlier},
        // With records 2 and 3 empty, record 1 is the block's last.
        SearchStep{"LastIsTheLastRecordHeld", false, {0x10, 0x11, 0, 0}, 12, false, SearchDirection::Later},
        SearchStep{"EmptyBlockLiesLater", false, {0, 0, 0, 0}, 12, false, SearchDirection::Earlier},
        SearchStep{"ModifiedInside", true, {0x10, 0x12}, 11, true, {}},
        SearchStep{"ModifiedOneRecord", true, {0x10, 0}, 11, false, SearchDirection::Later},
        SearchStep{"ModifiedBefore", true, {0x10, 0x12}, 3, false, SearchDirection::Earlier}),
    [](const ::testing::TestParamInfo<SearchStep>& info) { return std::string(info.param.label); });

// The scan takes a bank's first dated record: an empty one and one with an
// impossible date are passed over.
TEST(QX61Normal, BlockFirstDateSkipsEmptyAndUndatedRecords) {
  QX61Normal m;
  const Bytes block = Block({Bytes(32, 0xFF), DayRecordBytes(Date(0x32, 0x07, 0x21), {}),
                             DayRecordBytes(Date(0x05, 0x08, 0x21), {}), DayRecordBytes(Date(0x01, 0x07, 0x21), {})});
  EXPECT_EQ(m.GetBlockFirstDate(block), Day(2021, 8, 5));
  EXPECT_EQ(m.GetBlockFirstDate(Block({})), NullDate);
}

// ---------------------------------------------------------------- two objects

// A block arrives in pieces; what one object has gathered of it stays its
// own while another object receives a whole block.
TEST(QX61Normal, TwoObjectsGatherTheirBlocksApart) {
  auto first = std::make_unique<Requests<QX61Normal>>();
  auto second = std::make_unique<Requests<QX61Normal>>();
  for (QX61Normal* m : {static_cast<QX61Normal*>(first.get()), static_cast<QX61Normal*>(second.get())}) {
    m->LinkMode = kLinkMeterRead;
    m->LinkState = kReadDaily;
  }
  const Bytes july = NormalBlock({0x10, 0x11, 0x12, 0x13});
  const Bytes august = Block({DayRecordBytes(Date(0x01, 0x08, 0x21), {}), DayRecordBytes(Date(0x02, 0x08, 0x21), {}),
                              DayRecordBytes(Date(0x03, 0x08, 0x21), {}), DayRecordBytes(Date(0x04, 0x08, 0x21), {})});
  const std::uint32_t half = QX61Normal::kBlockSize / 2;
  first->OnDeviceReply(july.data(), half);
  second->OnDeviceReply(august.data(), QX61Normal::kBlockSize);
  first->OnDeviceReply(july.data() + half, half);

  const auto dates = [](const QX61Normal& m) {
    std::vector<TDateTime> out;
    for (std::uint32_t i = 0; i < m.DayCount.Value(); ++i) out.push_back(m.DayRecords[i].DateTime);
    return out;
  };
  EXPECT_EQ(dates(*first), (std::vector<TDateTime>{Day(2021, 7, 10), Day(2021, 7, 11), Day(2021, 7, 12),
                                                   Day(2021, 7, 13)}));
  EXPECT_EQ(dates(*second), (std::vector<TDateTime>{Day(2021, 8, 1), Day(2021, 8, 2), Day(2021, 8, 3),
                                                    Day(2021, 8, 4)}));
  // Each asked for its next block.
  EXPECT_EQ(first->sent, (std::pair<int, int>{4, 1}));
  EXPECT_EQ(second->sent, (std::pair<int, int>{4, 1}));
}

}  // namespace
