// QX61Normal: construction, the adapter image, and the decoders of the
// meter's memory blocks.

#include "meters/Qx61normal.h"

#include "common/MeterEncodings.h"
#include "platform/Format.h"

#include <algorithm>
#include <new>

namespace {

// A memory map's progress positions follow from its block counts.
constexpr bool ProgressPositionsAdd(const MemoryMapTable& map, std::uint32_t eventBlocksRead) {
  constexpr std::uint32_t kHeadBytes = 768;  // configuration and current values
  const std::uint32_t block = QX61Normal::kBlockSize;
  // The ring totals chain from the 768 head bytes. With the normal map, the hourly end is 768 +
  // 256 × 128 = 33536 (0x8300), and the daily end is 0x8300 + 32768 = 0x10300. A map edited so
  // that these sums no longer match fails to compile.
  return map[HourSegment].ProgressEnd == kHeadBytes + map[HourSegment].BlockTotal * block &&
         map[DaySegment].ProgressEnd ==
             map[HourSegment].ProgressEnd + map[DaySegment].BlockTotal * block &&
         map[EventSegment].ProgressEnd == map[DaySegment].ProgressEnd + eventBlocksRead * block;
}
// The normal firmware's event ring is read from block 2 to block 254.
static_assert(ProgressPositionsAdd(kNormalMemoryMap, 252));
// The modified rings hold 1024 blocks each, so 768 + 1024 × 128 = 0x20300, and each later ring
// adds 0x20000.
static_assert(ProgressPositionsAdd(kModifMemoryMap, 1024));

// A record whose first byte is this value is empty. The image decoder also pads a short last block
// with it, so the bytes the image lacks read as empty records.
constexpr std::uint8_t kEmptyRecord = 0xFF;
constexpr std::size_t kDayByte = 1;  // of a device record's date

}  // namespace

QX61Normal::QX61Normal() {
  // The window procedure and the timer handlers capture `this`. Once construction has finished,
  // their calls reach the most derived override of LinkWndProc and OnTimeout.
  LinkWindow = platform::AllocateHWnd(
      [this](platform::UINT msg, platform::WPARAM wparam, platform::LPARAM lparam) {
        return LinkWndProc(msg, wparam, lparam);
      });
  TimeoutTimer->SetOnTimer([this](TOutTimer* sender) { OnTimeout(sender); });
  DataSource = 0;
  Version = 0;
  WaitTimer = std::make_unique<TOutTimer>();
  // WaitTimer drives the adapter erase's seconds, so it must exist before the handler is set on
  // it.
  WaitTimer->SetOnTimer([this](TOutTimer*) { EraseTick(); });
  // The normal firmware's layout is the starting point; a modified-firmware class replaces these
  // two values with kModifMemoryMap and kModifEventFirstBlock.
  MemoryMap = kNormalMemoryMap;
  EventFirstBlock = kNormalEventFirstBlock;
  FormatVersion = 1;
  Modified = 0;
  ModemReplyLines = std::make_unique<QStringList>();
}

QX61Normal::~QX61Normal() {
  // The window is released first, so that its procedure is not reached while the image and the
  // timers are being freed.
  platform::DeallocateHWnd(LinkWindow);
  LinkWindow = 0;
  FreeImage();
  WaitTimer.reset();
  ModemReplyLines.reset();
}

// ---- The adapter image ----

bool QX61Normal::AllocateImage(std::uint32_t size) {
  FreeImage();
  // A size of 0 still allocates one byte, so a held image is never a null pointer; ImageSize then
  // stays 0. The `()` zero-fills the bytes. With nothrow, a failed allocation gives null instead
  // of an exception.
  ImageBuffer.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]());
  if (!ImageBuffer) return false;
  ImageSize = size;
  return true;
}

void QX61Normal::FreeImage() {
  ImageBuffer.reset();
  ImageSize = 0;
  ImageFill = 0;
}

void QX61Normal::ResetData() {
  // The sort running underneath would go on over emptied stores.
  if (IsSorting()) return;
  QX61base::ResetData();
  FreeImage();
}

// ---- Device records ----

// The values' places in the device records: kHourRecordValues and
// kDayRecordValues (ArchiveRecords.h).
HourRecord QX61Normal::HourFromDevice(const std::uint8_t* r, TDateTime stamp) {
  HourRecord h;
  h.DateTime = stamp;
  // Each table entry pairs a device offset with a member pointer, so adding a value to the record
  // only needs a new table entry.
  for (const RecordValue<HourRecord>& v : kHourRecordValues)
    h.*v.Field = MeterFloatToSingle(r + v.DeviceOffset);
  return h;
}

DayRecord QX61Normal::DayFromDevice(const std::uint8_t* r, TDateTime date) {
  DayRecord d;
  d.DateTime = date;
  for (const RecordValue<DayRecord>& v : kDayRecordValues)
    d.*v.Field = MeterFloatToSingle(r + v.DeviceOffset);
  return d;
}

const std::uint8_t* QX61Normal::DeviceRecordAt(std::span<const std::uint8_t> block,
                                               std::size_t index, std::size_t size) {
  // For a 128-byte block of 32-byte records, index 3 ends exactly at byte 128, while index 4 would
  // end at 160 and gives null.
  const std::size_t offset = index * size;
  if (offset + size > block.size()) return nullptr;
  return block.data() + offset;
}

// ---- Storing records ----

bool QX61Normal::Kept(bool added, bool& fullReported, const QString& archive,
                      std::uint32_t capacity) {
  // A record that is kept re-arms the message. A store that fills again after being emptied
  // therefore logs once more.
  if (added) {
    fullReported = false;
    return true;
  }
  // Once per filling: a meter or an image with more records than the store
  // holds would otherwise log a line for each of them.
  if (!fullReported) {
    fullReported = true;
    PostLogLine(QStringLiteral("Архив %1 заполнен (%2 записей), следующие записи не сохранены.")
                    .arg(archive)
                    .arg(capacity));
  }
  return false;
}

bool QX61Normal::AddHourSlot(std::uint32_t& index) {
  // The index is the count before the addition, so it is the new record's slot. It is only
  // meaningful when the answer is true.
  index = HourCount.Value();
  // While a sort runs, the short-circuit skips Add: nothing is counted and no full-store line is
  // logged.
  return !IsSorting() && Kept(HourCount.Add(), hour_store_full_reported_,
                              QStringLiteral("часовой статистики"), MaxHourRecords);
}

bool QX61Normal::AddDaySlot(std::uint32_t& index) {
  index = DayCount.Value();
  return !IsSorting() && Kept(DayCount.Add(), day_store_full_reported_,
                              QStringLiteral("суточной статистики"), MaxDayRecords);
}

bool QX61Normal::StoreHourRecord(const HourRecord& record) {
  std::uint32_t index = 0;
  if (!AddHourSlot(index)) return false;
  HourRecords[index] = record;
  return true;
}

bool QX61Normal::StoreDayRecord(const DayRecord& record) {
  std::uint32_t index = 0;
  if (!AddDaySlot(index)) return false;
  DayRecords[index] = record;
  return true;
}

bool QX61Normal::StoreEventRecord(const EventRecord& record) {
  return !IsSorting() && Kept(AddEvent(record), event_store_full_reported_,
                              QStringLiteral("ошибок"), MaxEventRecords);
}

// ---- Block decoders ----

QX61Normal::RecordStamp QX61Normal::HourRecordStamp(const std::uint8_t* record, TDateTime time) {
  const TDateTime date = BcdToDate(record);
  CheckDateTime(date, time);
  // The stamp is formed even from sentinel date or time, and only `valid` tells such a record
  // apart.
  return {date + time, date != NullDate && time != NullTime};
}

QX61Normal::RecordStamp QX61Normal::DayRecordStamp(const std::uint8_t* record,
                                                   const QString& badDateLine) {
  const TDateTime date = BcdToDate(record);
  if (date == NullDate) PostLogLine(badDateLine);
  return {date, date != NullDate};
}

void QX61Normal::DecodeBlockRecords(
    std::span<const std::uint8_t> block, std::size_t recordSize, bool& done, TDateTime periodEnd,
    TDateTime periodStart, bool filterByPeriod, bool keepUndated,
    const std::function<RecordStamp(const std::uint8_t*)>& stampOf,
    const std::function<bool(const std::uint8_t*, TDateTime)>& store) {
  done = false;
  // The loop always runs kBlockSize / recordSize times (4 for 32-byte records). A block shorter
  // than that yields null from DeviceRecordAt, which ends the segment like an empty record.
  for (std::size_t r = 0; r < kBlockSize / recordSize; ++r) {
    const std::uint8_t* record = DeviceRecordAt(block, r, recordSize);
    if (!record || record[0] == kEmptyRecord) {
      done = true;
      return;
    }
    const RecordStamp s = stampOf(record);
    const bool inPeriod = periodStart <= s.stamp && s.stamp <= periodEnd;
    // Both block decoders pass keepUndated as true, so with the filter off every non-empty record
    // is offered to the store.
    const bool accepted = filterByPeriod ? s.valid && inPeriod : s.valid || keepUndated;
    if (accepted && !store(record, s.stamp)) {
      done = true;  // nothing more can be kept
      return;
    }
    // A record exactly at the period's end is stored first.
    if (filterByPeriod && s.stamp >= periodEnd) {
      done = true;
      return;
    }
  }
}

void QX61Normal::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                 TDateTime periodEnd, TDateTime periodStart,
                                 bool filterByPeriod) {
  // Without the filter even an undated record is kept (its stamp is then
  // made of the sentinels).
  DecodeBlockRecords(
      block, kDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, true,
      [this](const std::uint8_t* r) {
        return HourRecordStamp(r, BcdToTime(r + kHourDeviceTimeOffset));
      },
      [this](const std::uint8_t* r, TDateTime stamp) {
        return StoreHourRecord(HourFromDevice(r, stamp));
      });
}

void QX61Normal::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                  TDateTime periodEnd, TDateTime periodStart,
                                  bool filterByPeriod) {
  DecodeBlockRecords(
      block, kDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, true,
      [this](const std::uint8_t* r) {
        return DayRecordStamp(r, QStringLiteral("Из прибора считана дата неверного формата."));
      },
      [this](const std::uint8_t* r, TDateTime date) {
        return StoreDayRecord(DayFromDevice(r, date));
      });
}

void QX61Normal::DecodeErrorBlock(std::span<const std::uint8_t> block, bool& done) {
  done = false;
  bool leftEarly = false;
  // 128 / 8 gives 16 event records per block.
  for (std::size_t r = 0; r < kBlockSize / kDeviceEventSize; ++r) {
    // The code byte doubles as byte 0 of the date group.
    const std::uint8_t* record = DeviceRecordAt(block, r, kDeviceEventSize);
    // A zero code also marks the end of the log's written part.
    if (!record || record[0] == kEmptyRecord || record[0] == 0) {
      leftEarly = true;
      break;
    }
    const TDateTime date = BcdToDate(record);
    // The time group follows the date group at +4.
    const TDateTime time = BcdToTime(record + 4);
    CheckDateTime(date, time);
    EventRecord event;
    event.DateTime = date + time;
    event.Code = record[0];
    if (!StoreEventRecord(event)) {
      done = true;
      return;
    }
  }
  // When ReadAllErrors is set, an empty or zero record only stops this block, and `done` stays
  // false so the read goes on to the next block. A full store ends the read either way.
  if (leftEarly && ReadAllErrors == 0) done = true;
}

// ---- Image decoders ----

void QX61Normal::DecodeImageSegment(
    ImageSegment segment, std::size_t recordSize,
    const std::function<void(std::span<const std::uint8_t>)>& decodeBlock) {
  // Without an image, nothing is decoded and the decoder callback is never called.
  if (!ImageBuffer) return;
  // The announced length never reaches past the bytes the image holds.
  std::size_t length = std::min({std::size_t{ImageSegmentSizes[segment]}, std::size_t{ImageFill},
                                 std::size_t{ImageSize}});
  const std::uint8_t* start = ImageBuffer.get();
  // The first record is skipped when its day byte is 0xFF (a byte the
  // image lacks reads as 0xFF too).
  if (length <= kDayByte || start[kDayByte] == kEmptyRecord) {
    // The skip is clamped to the length, so the remaining length cannot wrap below zero. Example:
    // a length of 1000 with 32-byte records leaves 968.
    const std::size_t skip = std::min(length, recordSize);
    start += skip;
    length -= skip;
  }
  // Continuing the example, 968 bytes give 7 whole blocks (896 bytes), and the 72 bytes that
  // remain are passed in a padded block.
  const std::size_t blocks = length / kBlockSize;
  for (std::size_t b = 0; b < blocks; ++b) decodeBlock({start + b * kBlockSize, kBlockSize});
  const std::size_t rest = length - blocks * kBlockSize;
  if (rest > 0) {
    std::array<std::uint8_t, kBlockSize> last;
    // The 56 bytes after the copied 72 keep this fill, so the decoder reads them as empty records
    // and stops there.
    last.fill(kEmptyRecord);
    std::copy_n(start + blocks * kBlockSize, rest, last.begin());
    decodeBlock(last);
  }
}

void QX61Normal::DecodeHourImage() {
  DecodeImageSegment(ImageHourly, kDeviceRecordSize, [this](std::span<const std::uint8_t> block) {
    bool done = false;  // an image is decoded whole
    // With the filter off, the period bounds are never compared, so zeros serve for both.
    DecodeHourBlock(block, done, 0.0, 0.0, false);
  });
}

void QX61Normal::DecodeDailyImage() {
  DecodeImageSegment(ImageDaily, kDeviceRecordSize, [this](std::span<const std::uint8_t> block) {
    bool done = false;
    DecodeDailyBlock(block, done, 0.0, 0.0, false);
  });
}

void QX61Normal::DecodeErrorImage() {
  DecodeImageSegment(ImageEvents, kDeviceEventSize, [this](std::span<const std::uint8_t> block) {
    bool done = false;
    // The `done` result is dropped: every block of the segment is passed to the decoder whatever
    // the previous block answered.
    DecodeErrorBlock(block, done);
  });
}
