/*
 * Reads the transfer adapter's catalogue over a serial port and turns each meter entry in it into
 * a QX61::RECORD_INFO. Free functions do the byte work: they classify catalogue items, decode
 * meter entries and descriptors, plan and decode each meter's parameter block. CatalogReader
 * drives the exchange as a state machine: Open waits for the version answer and asks for the
 * catalogue size, after which each data chunk posted to its window is routed by state_ through
 * acknowledgements and frame reception. Walk steps through the received catalogue, pausing
 * whenever it must read a parameter block or a window of memory and resuming from the After*
 * handlers. Because owner callbacks may end or destroy the reader, each one is followed by a check
 * of a weak copy of alive_ and of state_.
 */
#include "link/Pn7701Catalog.h"

#include "common/MeterEncodings.h"
#include "common/MeterModel.h"
#include "common/Uses.h"
#include "link/line/COMwork.h"
#include "link/line/LineErrors.h"
#include "link/line/LinkSettings.h"
#include "link/line/MeterCodeTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

using platform::DWORD;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

namespace {

// Sent by the system before a log-off; the reader never objects.
constexpr UINT kQueryEndSession = 0x0011;

// Where the catalogue lies.
constexpr std::uint8_t kCatalogSegment = 0x0E;        // kinds 1 and 2, from address 4
constexpr std::uint16_t kCatalogStart = 4;
constexpr std::uint8_t kCatalogSegmentOther = 0x1E;  // kind 3, from address 0

// Item lengths by layout: kind 1, kinds 2 and 3.
constexpr std::size_t kEntryLength1 = 17;
constexpr std::size_t kEntryLength23 = 19;
constexpr std::size_t kDescriptorLength1 = 10;
constexpr std::size_t kDescriptorLength23 = 11;

// A region code is the character itself, the same form DecodeParameterBlock stores from the
// version text's first character.
constexpr std::uint32_t kRegionMoscow = 'M';
// The model given to every type identifier from 0xE0 up, before the type table is consulted.
constexpr std::uint32_t kQX57Model = 100;

// Line bytes of one 128-byte window read (a full frame); the progress
// estimate counts three per parameter block's worth of descriptors.
constexpr std::uint32_t kWindowLineBytes = 131;
// 3 × 131 = 393 line bytes of estimate per descriptor's worth of parameter bytes; Walk takes one
// window (131) back off for each descriptor that needs no window read.
constexpr std::uint32_t kProgressPerDescriptor = 3 * kWindowLineBytes;

// Low byte first: bytes 0x34, 0x12 give 0x1234.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Most significant byte first, the running value scaled by 100 before each next byte: three bytes
// read by BcdToInt as 12, 34, 56 give 123456.
std::uint32_t BcdNumber(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value * 100 + BcdToInt(p[i]);
  return value;
}

// Model, modified flag and region of the kind-2/3 type identifiers.
struct TypeRow {
  std::uint8_t Id;
  std::uint32_t Model;  // 0: from the status byte
  std::uint32_t Modified;
  std::uint32_t Region;
};
// Identifiers missing here get kModelQX61_1 with no modification and no region; identifiers from
// 0xE0 up never reach the table.
constexpr TypeRow kTypeRows[] = {
    {0x10, kModelRW5801, 0, 0}, {0x20, kModelRW5801, 0, 0},
    {0x11, kModelRW5802, 0, 0}, {0x21, kModelRW5802, 0, 0},
    {0x61, kModelRW5802, 1, 0},
    {0x28, kModelQX61_1, 0, 0},
    {0x29, 0, 0, 0}, {0x2A, 0, 0, 0},
    {0x2C, kModelQX61_1, 0, kRegionMoscow}, {0x49, kModelQX61_1, 0, kRegionMoscow},
    {0x2D, kModelQX61_2, 0, kRegionMoscow}, {0x4A, kModelQX61_2, 0, kRegionMoscow},
    {0x2E, kModelQX61_2M, 0, kRegionMoscow}, {0x4B, kModelQX61_2M, 0, kRegionMoscow},
    {0x68, kModelQX61_1, 1, 0}, {0x6C, kModelQX61_1, 1, 0},
    {0x69, kModelQX61_2, 1, 0}, {0x6D, kModelQX61_2, 1, 0},
    {0x6A, kModelQX61_2M, 1, 0}, {0x6E, kModelQX61_2M, 1, 0},
    {0x6F, kModelQX61_3, 1, kRegionMoscow},
};

// Builds the head, the serial in decimal, then start and end as segment:address in hex, for the
// log lines about a bad parameter area.
QString RangeText(const QString& head, std::uint32_t serial, std::uint8_t startSegment, std::uint16_t start,
                  std::uint8_t endSegment, std::uint16_t end) {
  return head + platform::IntToStr(serial) + QStringLiteral("\nStart ") + platform::IntToHex(startSegment, 1) +
         QLatin1Char(':') + platform::IntToHex(start, 1) + QStringLiteral(" End ") +
         platform::IntToHex(endSegment, 1) + QLatin1Char(':') + platform::IntToHex(end, 1);
}

}  // namespace

// ---------------------------------------------------------------- catalogue items

AdapterRange CatalogRange(std::uint32_t kind, std::uint32_t size) {
  // Example: kind 1 with a 100-byte catalogue asks for segment 0x0E from 4 to 104; kind 3 with the
  // same size asks for segment 0x1E from 0 to 100. The 16-bit cast relies on MaxCatalogSize having
  // been checked.
  if (kind == kAdapterKindOther) return OneSegmentRange(kCatalogSegmentOther, 0, static_cast<std::uint16_t>(size));
  return OneSegmentRange(kCatalogSegment, kCatalogStart, static_cast<std::uint16_t>(kCatalogStart + size));
}

// For kinds 1 and 2 this is 65531, so that 4 + size still fits in a 16-bit address.
std::uint32_t MaxCatalogSize(std::uint32_t kind) {
  // The end address must lie after the start within the catalogue's segment.
  return kind == kAdapterKindOther ? 0xFFFFu : 0xFFFFu - kCatalogStart;
}

// A position at or past the end, or an item longer than what remains, is Truncated; an unknown tag
// ends the catalogue, and so do the two other tags except on kind 3, where they are 11-byte items
// to skip.
CatalogItem ClassifyCatalogItem(std::span<const std::uint8_t> catalogue, std::size_t position,
                                std::uint32_t kind) {
  CatalogItem item;
  item.Type = CatalogItemType::Truncated;
  if (position >= catalogue.size()) return item;
  item.Tag = catalogue[position];
  const bool kind1 = kind == kAdapterKindNoVersion;
  switch (item.Tag) {
    case kCatalogMeterEntry:
      item.Type = CatalogItemType::MeterEntry;
      item.Length = kind1 ? kEntryLength1 : kEntryLength23;
      break;
    case kCatalogHourly:
    case kCatalogDaily:
    case kCatalogEvents:
      item.Type = CatalogItemType::Descriptor;
      item.Length = kind1 ? kDescriptorLength1 : kDescriptorLength23;
      break;
    case kCatalogOther1:
    case kCatalogOther2:
      if (kind != kAdapterKindOther) {
        item.Type = CatalogItemType::EndOfCatalogue;
        return item;
      }
      item.Type = CatalogItemType::SkippedDescriptor;
      item.Length = kDescriptorLength23;
      break;
    case kCatalogEndOfEntry:
      item.Type = CatalogItemType::EndOfEntry;
      item.Length = 1;
      break;
    default:
      item.Type = CatalogItemType::EndOfCatalogue;
      return item;
  }
  // The subtraction cannot wrap, since position is below the size here.
  if (item.Length > catalogue.size() - position) item.Type = CatalogItemType::Truncated;
  return item;
}

bool IsQX57TypeId(std::uint32_t typeId) { return typeId >= 0xE0; }

// Modified and region are cleared first so a row sets only what it lists and QX57 or unknown
// identifiers keep both at zero; StatusByte must already be set, as ReadMeterEntry does before
// calling this.
void ApplyTypeIdentifier(std::uint8_t typeId, QX61::RECORD_INFO& record) {
  record.Modified = 0;
  record.RegionCode = 0;
  if (IsQX57TypeId(typeId)) {
    record.Model = kQX57Model;
    return;
  }
  for (const TypeRow& row : kTypeRows) {
    if (row.Id != typeId) continue;
    record.Model = row.Model != 0 ? row.Model
                                  : static_cast<std::uint32_t>(ModelClassFromCode(record.StatusByte & 0x3F));
    record.Modified = row.Modified;
    record.RegionCode = row.Region;
    return;
  }
  record.Model = kModelQX61_1;
}

// The whole record is reset, so nothing of the previous entry survives into this one; kind 1
// entries carry no type identifier and no end segment.
void ReadMeterEntry(const std::uint8_t* item, std::uint32_t kind, QX61::RECORD_INFO& record) {
  record = QX61::RECORD_INFO{};
  record.DataSource = kind;
  record.StatusByte = item[4];
  if (kind == kAdapterKindNoVersion) {
    // 1-3 serial, 4 status, 5-7 date, 8-10 time, 11-12 start, 13 segment, 14-15 end.
    record.SerialNumber = BcdNumber(item + 1, 3);
    record.ReadTime = BcdToDate(item + 4) + BcdToTime(item + 7);
    record.ParamStart = Le16(item + 11);
    record.ParamSegment = item[13];
    record.ParamEnd = Le16(item + 14);
    return;
  }
  // 1-3 (or 1-4) serial, 4 status, 5 type, 6-8 date, 9-11 time, 12-13 start,
  // 14 start segment, 15-16 end, 17 end segment.
  record.TypeId = item[5];
  // QX57 identifiers have a four-byte serial (eight digits), the others three bytes (six digits).
  record.SerialNumber = BcdNumber(item + 1, IsQX57TypeId(record.TypeId) ? 4 : 3);
  record.ReadTime = BcdToDate(item + 5) + BcdToTime(item + 8);
  record.ParamStart = Le16(item + 12);
  record.ParamSegment = item[14];
  record.ParamEnd = Le16(item + 15);
  record.ParamEndSegment = item[17];
  // Called last, after StatusByte, because rows with model 0 derive the model from it.
  ApplyTypeIdentifier(item[5], record);
}

TDateTime DescriptorDate(const std::uint8_t* item) { return BcdToDate(item); }

// The tag in item[0] picks the hourly, daily or events set; any other tag changes nothing. Kind 1
// has no end-segment byte, so its end segment is taken equal to the start segment.
void TakeDescriptor(const std::uint8_t* item, std::uint32_t kind, QX61::RECORD_INFO& record) {
  // 1-3 date, 4-5 start, 6 segment, 7-8 end, 9 end segment (kinds 2 and 3).
  const TDateTime date = DescriptorDate(item);
  const std::uint16_t start = Le16(item + 4);
  const std::uint8_t segment = item[6];
  const std::uint16_t end = Le16(item + 7);
  const std::uint8_t endSegment = kind == kAdapterKindNoVersion ? segment : item[9];
  auto take = [&](TDateTime& firstDate, std::uint8_t& present, std::uint16_t& s, std::uint16_t& e,
                  std::uint8_t& seg, std::uint8_t& endSeg) {
    firstDate = date;
    present = 1;
    s = start;
    e = end;
    seg = segment;
    endSeg = endSegment;
  };
  switch (item[0]) {
    case kCatalogHourly:
      take(record.HourFirstDate, record.HourPresent, record.HourStart, record.HourEnd, record.HourSegment,
           record.HourEndSegment);
      break;
    case kCatalogDaily:
      take(record.DayFirstDate, record.DayPresent, record.DayStart, record.DayEnd, record.DaySegment,
           record.DayEndSegment);
      break;
    case kCatalogEvents:
      take(record.EventFirstDate, record.EventPresent, record.EventStart, record.EventEnd, record.EventSegment,
           record.EventEndSegment);
      break;
    default:
      break;
  }
}

// Looks at most at the first four 32-byte records of the window, where the date lies at offset 9.
// The first record whose first date byte is neither 0x00 nor 0xFF lends its three bytes to item
// 1-3, so DescriptorDate then reads them from the catalogue copy. Example: record 0 blank, record
// 1 starting at 32 supplies bytes 41-43. False when none qualifies, the item unchanged. The window
// is filled with 0xFF before each read, so records not delivered are skipped.
bool CompleteDescriptorDate(std::uint8_t* item, std::span<const std::uint8_t> window) {
  constexpr std::size_t kRecord = 32;
  constexpr std::size_t kDateAt = 9;
  for (std::size_t r = 0; r + kDateAt + 3 <= window.size() && r < 4 * kRecord; r += kRecord) {
    const std::uint8_t day = window[r + kDateAt];
    if (day == 0x00 || day == 0xFF) continue;
    std::memcpy(item + 1, window.data() + r + kDateAt, 3);
    return true;
  }
  return false;
}

// Valid is false unless every check passes; for kinds 2 and 3 a negative two-segment length leaves
// the plan invalid with Length zero.
ParamBlockPlan PlanParamBlock(const QX61::RECORD_INFO& record, std::uint32_t kind) {
  ParamBlockPlan plan;
  if (kind == kAdapterKindNoVersion) {
    // An end at or before the start runs into the next segment.
    plan.Range = OneSegmentRange(record.ParamSegment, record.ParamStart, record.ParamEnd);
    plan.Length = OneSegmentLength(record.ParamStart, record.ParamEnd);
    plan.Valid = plan.Length >= kParamBlockMin && plan.Length <= kKind1ParamBuffer;
    return plan;
  }
  plan.Range = AdapterRange{record.ParamSegment, record.ParamStart, record.ParamEndSegment, record.ParamEnd};
  // An end segment below the start segment is replaced by the start segment, and the flag makes
  // RequestParamBlock log it and write the repaired segment into the entry.
  if (plan.Range.EndSegment < plan.Range.StartSegment) {
    plan.EndSegmentRepaired = true;
    plan.Range.EndSegment = plan.Range.StartSegment;
  }
  const std::int64_t length = TwoSegmentLength(kind, plan.Range);
  if (length < 0) return plan;
  if (IsQX57TypeId(record.TypeId)) {
    // Clipped to one past the maximum, so an oversized QX57 block is marked invalid without Length
    // growing with it.
    plan.Length = static_cast<std::uint32_t>(std::min<std::int64_t>(length, kQX57ParamMax + 1));
    plan.Valid = length <= kQX57ParamMax;
    return plan;
  }
  // Other types longer than the maximum are not refused but cut to kParamBlockMax bytes; if no
  // range of that length can be formed, the plan stays invalid.
  if (length > kParamBlockMax) {
    // Cut to its usual length, ending where that many data bytes end.
    const std::optional<AdapterRange> cut =
        AdapterRangeOfLength(kind, plan.Range.StartSegment, plan.Range.Start, kParamBlockMax);
    if (!cut) return plan;
    plan.LengthRepaired = true;
    plan.Range = *cut;
    plan.Length = kParamBlockMax;
  } else {
    plan.Length = static_cast<std::uint32_t>(length);
  }
  plan.Valid = plan.Length >= kParamBlockMin;
  return plan;
}

// Returns the version log line, or an empty text when the block does not parse or its version text
// is invalid. Channel 1 and 2 figures are always taken from a parsed block; channel 3 is cleared
// and set only for version character '4'.
QString DecodeParameterBlock(std::span<const std::uint8_t> block, std::uint32_t kind,
                             QX61::RECORD_INFO& record) {
  ConfigBlock config;
  if (!config.ReadFrom(block)) return QString();
  record.Config = config;
  const ConfigBlock::FlowChannelCodes c1 = config.Channel(1);
  record.Qmin1Percent = static_cast<std::uint32_t>(int{c1.QminPercent});
  record.Qmax1 = QmaxByCode(c1.FlowCode, c1.DnIndex);
  record.Dn1 = static_cast<std::uint32_t>(DnByIndex(c1.DnIndex));
  const ConfigBlock::FlowChannelCodes c2 = config.Channel(2);
  record.Qmin2Percent = static_cast<std::uint32_t>(int{c2.QminPercent});
  record.Qmax2 = QmaxByCode(c2.FlowCode, c2.DnIndex);
  record.Dn2 = static_cast<std::uint32_t>(DnByIndex(c2.DnIndex));
  record.Qmax3 = 0.0f;
  record.Dn3 = 0;
  const bool kind1 = kind == kAdapterKindNoVersion;
  // Kind 1 entries have no type identifier, so their model and modified flag come only from here.
  if (kind1) record.Modified = 0;
  const auto modelFromStatus = [&] {
    return static_cast<std::uint32_t>(ModelClassFromCode(record.StatusByte & 0x3F));
  };
  if (!config.IsVersionTextValid()) {
    if (kind1) record.Model = modelFromStatus();
    return QString();
  }
  // The version text's third character decides: '4' brings the third channel and its figures, the
  // listed characters only the model, anything else leaves kinds 2 and 3 with the model from their
  // type identifier.
  switch (config.VersionChar(2)) {
    case '4':
      record.Model = static_cast<std::uint32_t>(config.ModelFromVersionText());
      if (record.Model == kModelQX61_3) record.ColdWaterTemp = config.ColdWaterHundredths() / 100u;
      record.HasChannel3 = 1;
      record.Modified = 1;
      record.Dn3 = static_cast<std::uint32_t>(config.Channel3Dn());
      record.Qmax3 = config.Qmax3();
      break;
    case '1':
    case '2':
    case '3':
    case '5':
    case '6':
    case 'T':
      record.Model = static_cast<std::uint32_t>(config.ModelFromVersionText());
      break;
    default:
      if (kind1) record.Model = modelFromStatus();
      break;
  }
  // For kinds 2 and 3 the flag is recomputed from the version text and model, overriding both the
  // type row and the '4' case.
  if (!kind1) record.Modified = config.VersionTextModified(static_cast<int>(record.Model)) ? 1 : 0;
  record.Version = static_cast<std::uint32_t>(config.VersionNumber());
  const char c1Char = config.VersionChar(1);
  // A blank first character means no region.
  record.RegionCode = c1Char == ' ' ? 0 : static_cast<std::uint8_t>(c1Char);
  return QStringLiteral("Внутренняя версия программы прибора ") + platform::IntToStr(record.SerialNumber) +
         QStringLiteral(": ") + config.VersionText();
}

// ---------------------------------------------------------------- the reader

CatalogReader::CatalogReader()
    : window_([this](UINT msg, WPARAM wparam, LPARAM lparam) { return WndProc(msg, wparam, lparam); }),
      timer_(std::make_unique<TOutTimer>()) {
  timer_->SetOnTimer([this](TOutTimer* sender) { OnTimeoutTick(sender); });
}

// Callbacks in this class are followed by a check of a weak copy of alive_; the shared flag is
// released with the reader, so those copies expire if a callback destroyed it.
CatalogReader::~CatalogReader() {
  *alive_ = false;
  // A read cut off by the owner leaves no port behind that reports to a
  // window that is gone.
  if (state_ != State::Idle && IsPortOpen()) ClosePort();
  timer_->SetEnabled(false);
}

// These three forward to the owner's callbacks and do nothing when none is set.
void CatalogReader::MessageLine(const QString& text, TextColor colour, bool visible) {
  if (OnMessageLine) OnMessageLine(text, colour, visible);
}

void CatalogReader::StatusInfo(const QString& text, TextColor colour, bool visible) {
  if (OnStatusInfo) OnStatusInfo(text, colour, visible);
}

void CatalogReader::LogLine(const QString& text) {
  if (OnLogLine) OnLogLine(text);
}

void CatalogReader::FreeBuffers() {
  catalogue_.reset();
  catalogue_size_ = 0;
  param_buffer_.reset();
}

// Restarted by every data chunk as well, so AnswerTimeout bounds the silence between chunks, not
// the whole read.
void CatalogReader::StartDeadline() {
  deadline_ = platform::MakeDeadline(platform::GetTickCount(), static_cast<DWORD>(LinkParams.AnswerTimeout));
}

// The bar range is always 0 to the new maximum.
void CatalogReader::SetProgressMaximum(std::uint32_t maximum) {
  progress_max_ = maximum;
  if (OnProgressRange) OnProgressRange(0, static_cast<int>(progress_max_));
}

void CatalogReader::ShowProgress() {
  if (OnProgress) OnProgress(static_cast<int>(receiver_.Running()));
  StatusInfo(AdapterProgressText(receiver_.Running(), progress_max_), clBlack, true);
}

// The version wait blocks here; from the size command on, everything runs through window messages
// and the timer. False when the port does not start, a command cannot be sent, or the read was
// cancelled or failed during the wait; the kind stays kAdapterKindPn7701 unless a version is
// accepted.
bool CatalogReader::Open() {
  Reset();
  const QString opening = QStringLiteral("Открытие порта ") + PortName + QStringLiteral("...");
  MessageLine(opening);
  LogLine(opening);
  SetPortTimeouts(static_cast<DWORD>(LinkParams.ReadComTimeoutAdap), static_cast<DWORD>(LinkParams.TimeoutMultAdap),
                  static_cast<DWORD>(LinkParams.TimeoutConstAdap));
  if (!StartPort(PortName, window_.Handle(), kAdapterBaudRate)) return false;

  version_text_.clear();
  has_version_ = false;
  adapter_kind_ = kAdapterKindPn7701;
  version_buffer_.Clear();
  LogLine(QStringLiteral("Порт открыт!"));
  const QString linking = QStringLiteral("Установка связи с адаптером...");
  MessageLine(linking);
  LogLine(linking);

  // Set before sending, so an answer arriving at once is routed to the version handling.
  state_ = State::VersionAnswer;
  version_event_.Reset();
  if (!SendAdapterCommand(kAdapterVersion)) {
    LogLine(QStringLiteral("Ошибка передачи команды получения версии внутренней программы адаптера переноса"));
    Reset();
    return false;
  }
  // Taken before the wait, since cancelling or a port error during it can reset or destroy the
  // reader.
  const std::weak_ptr<bool> alive = alive_;
  bool answered = VersionWait(version_event_, kAdapterVersionWaitMs);
  // On a loaded machine the answer may have come just after the wait and
  // still be on its way: it is taken before the adapter counts as one
  // without a version.
  if (!answered && !alive.expired() && state_ == State::VersionAnswer)
    answered = TakeWaitingInput(version_event_, static_cast<DWORD>(std::max(LinkParams.AnswerTimeout, 0)));
  // The user may have cancelled, or the port failed, while we waited.
  if (alive.expired() || state_ != State::VersionAnswer) return false;
  version_event_.Reset();
  // An answer cut short is no version; a late one starts afresh.
  if (!has_version_) version_buffer_.Clear();

  // The size answer is handled later by HandleSizeAnswer, which also takes version bytes that
  // arrive late.
  state_ = State::SizeAnswer;
  size_answer_.Clear();
  if (!SendAdapterCommand(kAdapterCatalogSize)) {
    LogLine(QStringLiteral("Ошибка передачи команды получения размера каталога"));
    Reset();
    return false;
  }
  // The answer time-out runs only from here; every failure path stops it through Reset.
  StartDeadline();
  timer_->SetEnabled(true);
  if (OnAnimatePlay) OnAnimatePlay();
  return true;
}

// Brings the reader back to Idle from any state and may be called repeatedly. An inter-thread sent
// message is answered first, as the Windows ReplyMessage call does, so its sender is not held
// while the port closes.
void CatalogReader::Reset() {
  if (platform::InSendMessage()) platform::ReplyMessage(0);
  deadline_ = 0;
  timer_->SetEnabled(false);
  if (OnAnimateStop) OnAnimateStop();
  receiver_.SetRunning(0);
  progress_max_ = 0;
  StatusInfo(QString(), clWindowText, false);
  if (IsPortOpen()) ClosePort();
  state_ = State::Idle;
  descriptor_pending_ = false;
  FreeBuffers();
}

// For failures already shown to the user elsewhere: no box, only the owner's failure callback.
void CatalogReader::Abort() {
  Reset();
  if (OnFailed) OnFailed();
}

// A cancel by the user reports no failure to the owner.
void CatalogReader::Cancel() {
  Reset();
  const QString cancelled = QStringLiteral("Операция отменена");
  MessageLine(cancelled);
  LogLine(cancelled);
  MessageLine(QString(), clWindowText, false);
}

void CatalogReader::FailAnswer(AdapterAnswer answer) {
  const AdapterFailureText texts = AdapterAnswerFailure(answer);
  LogLine(texts.Log);
  // The port is closed and the time-out stopped before the box, so neither
  // more data nor the timer can reach the reader while the box is open.
  Reset();
  platform::MessageBox(texts.Box, texts.Caption, platform::MB_OK | platform::MB_ICONERROR);
  if (OnFailed) OnFailed();
}

void CatalogReader::FailCorrupt(const QString& reason) {
  LogLine(reason);
  FailAnswer(AdapterAnswer::Corrupt);
}

// Reset comes first, so no port data or time-out reaches the reader while the box is open.
void CatalogReader::FailNoMemory(const QString& text) {
  Reset();
  LogLine(text);
  platform::MessageBox(text, QStringLiteral("Мало памяти"), platform::MB_OK | platform::MB_ICONERROR);
  if (OnFailed) OnFailed();
}

// Any failure to send ends the read, since no answer could follow.
bool CatalogReader::Send(std::uint8_t command) {
  if (SendAdapterCommand(command)) return true;
  // WritePort has shown why; without the command no answer can come.
  Abort();
  return false;
}

bool CatalogReader::SendRange(const AdapterRange& range) {
  if (SendRangeRequest(range.StartSegment, range.Start, range.EndSegment, range.End)) return true;
  Abort();
  return false;
}

// The timer ticks repeatedly; only a passed deadline ends the read.
void CatalogReader::OnTimeoutTick(TOutTimer*) {
  if (!platform::DeadlinePassed(platform::GetTickCount(), deadline_)) return;
  timer_->SetEnabled(false);
  Reset();
  platform::MessageBox(kAdapterSilentBox, kAdapterSilentCaption, platform::MB_OK | platform::MB_ICONERROR);
  LogLine(kAdapterSilentLog);
  if (OnFailed) OnFailed();
}

LRESULT CatalogReader::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case kQueryEndSession:
      return 1;
    case WM_PORT_READ_ERROR:
    case WM_PORT_WRITE_ERROR: {
      // A stale report of a port already closed is not this read's.
      if (wparam == platform::ERROR_OPERATION_ABORTED || state_ == State::Idle) return 0;
      Reset();
      ShowErrorBox(msg == WM_PORT_READ_ERROR ? kPortReadErrorText : kPortWriteErrorText, static_cast<int>(wparam));
      if (OnFailed) OnFailed();
      return 0;
    }
    case WM_PORT_COMM_ERROR:
      // The answer time-out keeps running: a byte lost to the error ends
      // the read through it, a corrupted one fails its sum or answer check.
      if (state_ != State::Idle && wparam != 0) LogLine(LineErrorText(static_cast<DWORD>(wparam)));
      return 0;
    // wparam points at the received bytes and lparam holds their count; a non-positive count is
    // ignored and at most kAdapterFrameDataMax bytes are taken.
    case WM_PORT_DATA: {
      if (state_ == State::Idle) return 0;
      std::array<std::uint8_t, kAdapterFrameDataMax> chunk{};
      const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max<LPARAM>(lparam, 0)),
                                                      chunk.size());
      if (count == 0) return 0;
      std::memcpy(chunk.data(), reinterpret_cast<const std::uint8_t*>(wparam), count);
      MessageLine(QString(), clWindowText, true);
      StartDeadline();
      HandleChunk(std::span<const std::uint8_t>(chunk.data(), count));
      return 0;
    }
    default:
      return 0;
  }
}

// Each Ack state expects the adapter's acknowledgement of the memory-read command; only then is
// the range sent and frame reception started into the matching buffer.
void CatalogReader::HandleChunk(std::span<const std::uint8_t> chunk) {
  switch (state_) {
    case State::Idle:
      return;
    case State::VersionAnswer:
      // Only an adapter that has not answered yet is listened to here.
      if (has_version_ || !version_buffer_.Append(chunk)) return;
      AcceptVersion();
      version_event_.Set();
      return;
    case State::SizeAnswer:
      chunk = TakeLateVersion(chunk);
      if (!chunk.empty()) HandleSizeAnswer(chunk);
      return;
    case State::CatalogueAck:
      if (!AckOk(chunk)) return;
      // Frames of the catalogue are received straight into catalogue_.
      receiver_.Begin(std::span(catalogue_.get(), catalogue_size_));
      state_ = State::CatalogueFrames;
      SendRange(CatalogRange(AdapterKind(), catalogue_size_));
      return;
    case State::CatalogueFrames:
      if (ReceiveFrames(chunk)) AfterCatalogue();
      return;
    case State::EntryAck:
      if (AckOk(chunk)) RequestParamBlock();
      return;
    case State::ParamFrames:
      if (ReceiveFrames(chunk)) AfterParamBlock();
      return;
    case State::WindowAck: {
      if (!AckOk(chunk)) return;
      // 0xFF marks what was not received, which CompleteDescriptorDate skips.
      window_buffer_.fill(0xFF);
      receiver_.Begin(window_buffer_);
      state_ = State::WindowFrames;
      const std::uint8_t* item = catalogue_.get() + descriptor_;
      // The window starts at the pending descriptor's own segment (byte 6) and start address
      // (bytes 4-5); descriptor_ is an offset, so the pointer is rebuilt here.
      SendRange(WindowRange(item[6], Le16(item + 4)));
      return;
    }
    case State::WindowFrames:
      if (ReceiveFrames(chunk)) AfterWindow();
      return;
  }
}

void CatalogReader::AcceptVersion() {
  has_version_ = true;
  version_text_ = version_buffer_.Text();
  adapter_kind_ = AdapterKindFromVersion(version_text_);
  LogLine(AdapterVersionLogLine(version_text_));
}

// Returns the part of the chunk that belongs to the size answer. Once a version is accepted or a
// size answer has begun, the whole chunk is the size answer.
std::span<const std::uint8_t> CatalogReader::TakeLateVersion(std::span<const std::uint8_t> chunk) {
  // The size answer begins with its lead byte; a version text never does.
  if (has_version_ || size_answer_.Fill() > 0) return chunk;
  if (version_buffer_.Fill() == 0 && chunk.front() == kAdapterSizeLead) return chunk;
  std::size_t used = 0;
  while (used < chunk.size()) {
    // Byte by byte, so that a size answer in the same chunk is left over.
    const bool complete = version_buffer_.Append(chunk.subspan(used, 1));
    ++used;
    if (!complete) continue;
    // 29 bytes are the whole text unless more of it follows (31 bytes).
    const bool more = used < chunk.size() && chunk[used] != kAdapterSizeLead;
    if (!more || version_buffer_.Fill() == AdapterVersionBuffer::kLongLength) {
      AcceptVersion();
      break;
    }
  }
  return chunk.subspan(used);
}

// Nothing happens until the size answer is complete; a refused answer or a size beyond
// MaxCatalogSize fails the read.
void CatalogReader::HandleSizeAnswer(std::span<const std::uint8_t> chunk) {
  std::uint32_t size = 0;
  const std::optional<AdapterAnswer> answer = size_answer_.Append(chunk, size);
  if (!answer) return;  // the rest is on its way
  if (*answer != AdapterAnswer::Ok) {
    FailAnswer(*answer);
    return;
  }
  const std::uint32_t kind = AdapterKind();
  if (size > MaxCatalogSize(kind)) {
    FailCorrupt(QStringLiteral("Неверный размер каталога адаптера: ") + platform::IntToStr(size) +
                QStringLiteral(" байт"));
    return;
  }
  // OnCatalogStart still runs for an empty catalogue, so the owner sees a start and an end with no
  // entries.
  if (size == 0) {
    // An erased adapter: there is nothing to request.
    LogLine(QStringLiteral("Каталог прочитан!"));
    const std::weak_ptr<bool> alive = alive_;
    if (OnCatalogStart) OnCatalogStart();
    if (!alive.expired()) EndCatalogue();
    return;
  }
  // A failed allocation leaves catalogue_ null and ends the read with a message instead of
  // throwing.
  catalogue_.reset(new (std::nothrow) std::uint8_t[size]);
  if (!catalogue_) {
    FailNoMemory(QStringLiteral("Мало памяти для буфера каталога"));
    return;
  }
  catalogue_size_ = size;
  SetProgressMaximum(AdapterTransferTotal(size));
  receiver_.SetRunning(0);
  state_ = State::CatalogueAck;
  if (!Send(kAdapterMemoryRead)) return;
  const QString reading = QStringLiteral("Считывание каталога...");
  MessageLine(reading);
  LogLine(reading);
}

bool CatalogReader::AckOk(std::span<const std::uint8_t> chunk) {
  const AdapterAnswer answer = CheckAdapterAck(chunk);
  if (answer == AdapterAnswer::Ok) return true;
  FailAnswer(answer);
  return false;
}

// True only when the whole range has arrived; each good frame asks for the next one, and a send
// failure inside Send already ended the read.
bool CatalogReader::ReceiveFrames(std::span<const std::uint8_t> chunk) {
  const FrameStep step = receiver_.Receive(chunk);
  if (step.Appended) ShowProgress();
  switch (step.Result) {
    case FrameResult::Incomplete:
      return false;
    case FrameResult::GoodFrame:
      Send(kAdapterNextFrame);
      return false;
    case FrameResult::Complete:
      return true;
    case FrameResult::BadSum:
      // Asked again as often as it comes wrong; the user can cancel.
      LogLine(kAdapterSumErrorLog);
      MessageLine(QString(), clRed, true);
      ShowProgress();
      Send(kAdapterRepeatFrame);
      return false;
    case FrameResult::AckError:
      FailAnswer(AdapterAnswer::AckError);
      return false;
    case FrameResult::SizeError:
      FailAnswer(AdapterAnswer::SizeError);
      return false;
  }
  return false;
}

// Walks from the start of the catalogue; a Paused walk has started a parameter read, and the bar
// is set from the first plan. Example: a 200-byte block on kind 2 gives 200 / 11 = 18, so 18 × 393
// + 200 + 6 = 7280.
void CatalogReader::AfterCatalogue() {
  LogLine(QStringLiteral("Каталог прочитан!"));
  position_ = 0;
  walk_started_ = false;
  skipping_ = false;
  const WalkResult walk = Walk();
  if (walk == WalkResult::Stopped) return;
  if (walk == WalkResult::Ended) {
    EndCatalogue();
    return;
  }
  const QString scanning = QStringLiteral("Сканирование памяти адаптера...");
  MessageLine(scanning);
  LogLine(scanning);
  const std::uint32_t length = plan_.Length;
  const std::uint32_t perItem = AdapterKind() == kAdapterKindNoVersion ? kDescriptorLength1 : kDescriptorLength23;
  SetProgressMaximum((length / perItem) * kProgressPerDescriptor + length + 6);
}

// QX57 parameter blocks are received but not decoded; the walk then resumes after the entry
// header.
void CatalogReader::AfterParamBlock() {
  const std::uint32_t kind = AdapterKind();
  if (kind == kAdapterKindNoVersion || !IsQX57TypeId(work_.TypeId)) {
    const std::uint8_t* block = kind == kAdapterKindNoVersion ? kind1_params_.data() : param_buffer_.get();
    const QString line = DecodeParameterBlock(std::span(block, plan_.Length), kind, work_);
    if (!line.isEmpty()) LogLine(line);
  }
  if (Walk() == WalkResult::Ended) EndCatalogue();
}

// The date is completed only when the window was read for a descriptor; if no record in it
// qualifies, the descriptor keeps its null date.
void CatalogReader::AfterWindow() {
  if (descriptor_pending_) {
    std::uint8_t* item = catalogue_.get() + descriptor_;
    CompleteDescriptorDate(item, window_buffer_);
    TakeDescriptor(item, AdapterKind(), work_);
    descriptor_pending_ = false;
  }
  if (Walk() == WalkResult::Ended) {
    if (OnProgress) OnProgress(static_cast<int>(receiver_.Running()));
    EndCatalogue();
  }
}

// The reader resets only if the owner's callback did not destroy it.
void CatalogReader::EndCatalogue() {
  const std::weak_ptr<bool> alive = alive_;
  if (OnCatalogDone) OnCatalogDone();
  if (!alive.expired()) Reset();
}

// Resumes at position_ and runs until a read has been requested (Paused), the catalogue ends
// (Ended) or the read failed or was stopped (Stopped). OnCatalogStart fires only on the first call
// of a walk.
CatalogReader::WalkResult CatalogReader::Walk() {
  const std::weak_ptr<bool> alive = alive_;
  const std::uint32_t kind = AdapterKind();
  if (!walk_started_) {
    walk_started_ = true;
    if (OnCatalogStart) OnCatalogStart();
    if (alive.expired() || state_ == State::Idle) return WalkResult::Stopped;
  }
  for (;;) {
    const std::span<const std::uint8_t> catalogue(catalogue_.get(), catalogue_size_);
    const CatalogItem item = ClassifyCatalogItem(catalogue, position_, kind);
    const std::uint8_t* bytes = catalogue_.get() + position_;
    switch (item.Type) {
      case CatalogItemType::Truncated:
        FailCorrupt(QStringLiteral("Каталог адаптера повреждён: элемент в позиции ") +
                    platform::IntToStr(static_cast<std::int64_t>(position_)) +
                    QStringLiteral(" не помещается в каталог из ") + platform::IntToStr(catalogue_size_) +
                    QStringLiteral(" байт"));
        return WalkResult::Stopped;
      case CatalogItemType::EndOfCatalogue:
        return WalkResult::Ended;
      case CatalogItemType::SkippedDescriptor:
        position_ += item.Length;
        continue;
      case CatalogItemType::MeterEntry: {
        const std::size_t at = position_;
        position_ += item.Length;
        skipping_ = false;
        const WalkResult started = StartEntry(bytes, at);
        if (started != WalkResult::Skipped) return started;
        continue;
      }
      case CatalogItemType::Descriptor:
        position_ += item.Length;
        if (skipping_) continue;
        // A descriptor without a date pauses the walk for a window read, except for QX57 entries
        // on kinds 2 and 3, which take it as it is.
        if (DescriptorDate(bytes) == NullDate &&
            (kind == kAdapterKindNoVersion || !IsQX57TypeId(work_.TypeId))) {
          // Its date comes from the first records of its area.
          descriptor_ = static_cast<std::size_t>(bytes - catalogue_.get());
          descriptor_pending_ = true;
          state_ = State::WindowAck;
          return Send(kAdapterMemoryRead) ? WalkResult::Paused : WalkResult::Stopped;
        }
        TakeDescriptor(bytes, kind, work_);
        // The estimate loses one window per descriptor that needed no read, but is never lowered
        // to one window or less.
        if (progress_max_ > kWindowLineBytes) progress_max_ -= kWindowLineBytes;
        SetProgressMaximum(progress_max_);
        continue;
      case CatalogItemType::EndOfEntry:
        position_ += item.Length;
        // A skipped entry is not reported; its end marker ends the skipping.
        if (skipping_) {
          skipping_ = false;
        } else if (OnEntry) {
          OnEntry(work_.SerialNumber, work_);
        }
        if (alive.expired() || state_ == State::Idle) return WalkResult::Stopped;
        // Reaching the catalogue's size ends the walk even without an end tag.
        if (position_ >= catalogue_size_) return WalkResult::Ended;
        continue;
    }
  }
}

// Reads the entry header into work_ and plans its parameter block; an invalid plan skips the entry
// with its descriptors (Skipped), otherwise the memory read is requested and the walk pauses.
CatalogReader::WalkResult CatalogReader::StartEntry(const std::uint8_t* item, std::size_t position) {
  const std::uint32_t kind = AdapterKind();
  ReadMeterEntry(item, kind, work_);
  if (kind != kAdapterKindNoVersion) {
    LogLine(QStringLiteral("Идентификатор типа прибора ") + platform::IntToStr(work_.SerialNumber) +
            QStringLiteral(": 0x") + platform::IntToHex(work_.TypeId, 2));
  }
  // Checked before anything is allocated or requested.
  plan_ = PlanParamBlock(work_, kind);
  if (!plan_.Valid) {
    // The catalogue itself can still be walked: this meter is left out with
    // its descriptors, and the others stored in the adapter stay readable.
    LogLine(RangeText(QStringLiteral("Пропущен элемент каталога в позиции ") +
                          platform::IntToStr(static_cast<std::int64_t>(position)) +
                          QStringLiteral(": недопустимая область параметров прибора "),
                      work_.SerialNumber, work_.ParamSegment, work_.ParamStart, work_.ParamEndSegment,
                      work_.ParamEnd));
    skipping_ = true;
    return WalkResult::Skipped;
  }
  state_ = State::EntryAck;
  return Send(kAdapterMemoryRead) ? WalkResult::Paused : WalkResult::Stopped;
}

// Kind 1 blocks go into the fixed kind1_params_ buffer, which PlanParamBlock's length check fits;
// other kinds get a fresh buffer for each entry.
void CatalogReader::RequestParamBlock() {
  const std::uint32_t kind = AdapterKind();
  if (kind == kAdapterKindNoVersion) {
    receiver_.Begin(std::span(kind1_params_.data(), plan_.Length));
    state_ = State::ParamFrames;
    SendRange(plan_.Range);
    return;
  }
  // The repaired range is written into work_, so the entry reported to the owner carries the area
  // actually read.
  if (plan_.EndSegmentRepaired) {
    LogLine(RangeText(QStringLiteral("Сегмент конца автомат. данных меньше сегмента начала. "
                                     "Требуется очистка памяти прибора!!. "),
                      work_.SerialNumber, work_.ParamSegment, work_.ParamStart, work_.ParamEndSegment,
                      work_.ParamEnd));
    work_.ParamEndSegment = plan_.Range.StartSegment;
  }
  if (plan_.LengthRepaired) {
    LogLine(RangeText(QStringLiteral("Сбойный элемент автомат. данных. Требуется очистка памяти прибора!!. "),
                      work_.SerialNumber, work_.ParamSegment, work_.ParamStart, work_.ParamEndSegment,
                      work_.ParamEnd));
    work_.ParamEndSegment = plan_.Range.EndSegment;
    work_.ParamEnd = plan_.Range.End;
  }
  // At least one byte is allocated, and a failed allocation ends the read with a message.
  param_buffer_.reset(new (std::nothrow) std::uint8_t[std::max<std::uint32_t>(plan_.Length, 1)]);
  if (!param_buffer_) {
    FailNoMemory(QStringLiteral("Мало памяти"));
    return;
  }
  receiver_.Begin(std::span(param_buffer_.get(), plan_.Length));
  state_ = State::ParamFrames;
  SendRange(plan_.Range);
}
