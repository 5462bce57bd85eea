// QX61Normal: the meter read-out. The detector has opened the port,
// activated the meter and told its firmware; ReadCounter makes the link
// window the port's notify window, and from then on the port's messages and
// the answer timer drive a state machine in the GUI thread: the scan of the
// archive banks, the binary searches for a period's start, the hourly, daily
// and event rings block by block, the current values, and the end of the
// link with the archives' post-processing. The recovery after a break is in
// Qx61normal_recovery.cpp.

#include "meters/Qx61normal.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "link/line/COMwork.h"
#include "link/line/LineErrors.h"
#include "link/line/MeterFrames.h"
#include "link/line/Modem.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"
#include "platform/Sleep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

using platform::DWORD;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

namespace {

constexpr UINT WM_QUERYENDSESSION = 0x0011;

// The scan reads the first archive block of each bank, banks 2 to 7 in
// order: the two banks of the hourly, of the daily and of the event ring.
constexpr std::uint8_t kFirstScannedBank = 2;
constexpr int kFirstEventScanStep = 4;
// Base banks of the rings.
constexpr int kHourBaseBank = 2;
constexpr int kDayBaseBank = 4;
constexpr int kEventBaseBank = 6;
// The normal firmware's banks; blocks 0, 1, 128 and 129 of its event ring
// are not archive blocks.
constexpr std::uint16_t kNormalBlocksPerBank = 128;
// First guesses of the searches: six blocks of four hourly records make a
// day, a block of the daily ring holds four days.
constexpr double kHourBlocksPerDay = 6.0;
constexpr double kDaysPerDayBlock = 4.0;
// Pauses after the deactivation byte at the end of a link, so that the
// meter (and the modem) let go of the line before the port closes.
constexpr DWORD kDirectEndPauseMs = 40;
constexpr DWORD kModemEndPauseMs = 250;

const QString kOversizedBlock =
    QStringLiteral("Нарушение протокола обмена. Прибор передал блок размером более 128 байт");

QString HexByte(std::uint8_t value) { return QStringLiteral("0x") + platform::IntToHex(value, 2); }

QString ExceptionText(const std::exception& e) {
  if (const auto* own = dynamic_cast<const platform::Exception*>(&e)) return own->Message();
  return QString::fromUtf8(e.what());
}

void MessageLineColour(QX61base& meter, TextColor colour) {
  if (QX61base::TLineEvent line = meter.OnMessageLine) line(QString(), colour, true);
}

bool IsSearchState(std::uint32_t state) {
  return state == kReadHourSearch || state == kReadDaySearch;
}

}  // namespace

// ---------------------------------------------------------------- start

bool QX61Normal::ReadCounter() {
  HourOrder = 0;
  HourStartBlock = 0;
  DayOrder = 0;
  DayStartBlock = 0;
  EventOrder = 0;
  SetProgressRange(0, int(MemoryMap[EventSegment].ProgressEnd + RawCurrentBlock::kSize));
  Cancelled = 0;
  ResetData();
  RetryCount = 0;
  SavedLinkState = kReadIdle;
  BlockFill = 0;
  modem_rest_.clear();
  LinkState = kReadStart;
  SetPortNotifyWindow(LinkWindow);
  LinkMode = kLinkMeterRead;
  ReadNextStep();
  return true;
}

void QX61Normal::ReadNextStep() {
  BlockFill = 0;
  switch (LinkState) {
    case kReadStart:
    case kReadResumed:
    case kReadReactivation:
      StartScan();
      return;
    case kReadScan:
      if (PeriodFilter && ReadHourly && !(PeriodFrom < ScanFirstHourDate))
        StartSearch(true);
      else if (PeriodFilter && ReadDaily && !(PeriodFrom < FirstDayDate))
        StartSearch(false);
      else
        StartFirstReadFrom(Stage::Hourly);
      return;
    case kReadHourSearch:
      if (PeriodFilter && ReadDaily)
        StartSearch(false);
      else
        StartFirstReadFrom(Stage::Hourly);
      return;
    case kReadDaySearch: StartFirstReadFrom(Stage::Hourly); return;
    case kReadHourly: StartFirstReadFrom(Stage::Daily); return;
    case kReadDaily: StartFirstReadFrom(Stage::Events); return;
    case kReadEvents: StartFirstReadFrom(Stage::Current); return;
    default: return;
  }
}

void QX61Normal::StartScan() {
  SetProgressPos(0);
  BlockNumber = 0;
  // A bank without a dated record leaves its entry as it is: an entry of an
  // earlier read or scan must not stand for it.
  ScanTable.fill({});
  LinkState = kReadScan;
  if (!SendQueryBlock(kFirstScannedBank, 0)) {
    ReadFailed();
    return;
  }
  PostMessageLine(QStringLiteral("Сканируем память прибора..."));
  ShowBlockProgress(kScanSteps, 1);
}

void QX61Normal::StartFirstReadFrom(Stage first) {
  struct RingStage {
    Stage stage;
    std::uint8_t readSwitch;
    ArchiveSegment ring;
  };
  const RingStage rings[] = {{Stage::Hourly, ReadHourly, HourSegment},
                             {Stage::Daily, ReadDaily, DaySegment},
                             {Stage::Events, ReadEvents, EventSegment}};
  for (const RingStage& r : rings) {
    if (r.stage < first) continue;
    if (r.readSwitch) {
      StartRingRead(r.stage);
      return;
    }
    SetProgressPos(MemoryMap[r.ring].ProgressEnd);
  }
  StartCurrentRead();
  if (LinkState != kReadCurrent) return;  // refused: the read has ended
  PostMessageLine(QStringLiteral("Считываем текущие параметры..."));
  ShowBlockProgress(kCurrentParts, 1);
}

void QX61Normal::StartSearch(bool hourly) {
  const MemorySegment& ring = MemoryMap[hourly ? HourSegment : DaySegment];
  // Whole days from the ring's oldest record to the target, the fraction
  // cut off; the guess stays inside the ring.
  double guess = 0;
  if (hourly) {
    guess = std::trunc(HourSearchDate - ScanFirstHourDate) * kHourBlocksPerDay;
  } else {
    guess = std::trunc(std::trunc(DaySearchDate - FirstDayDate) / kDaysPerDayBlock);
  }
  if (!(guess > 0)) guess = 0;  // also a NaN
  BlockNumber = static_cast<std::uint16_t>(std::min<double>(guess, ring.EndBlock));
  LinkState = hourly ? kReadHourSearch : kReadDaySearch;
  PostMessageLine(hourly ? QStringLiteral("Ищем начальную дату часовой статистики...")
                         : QStringLiteral("Ищем начальную даты суточной статистики..."));
  ShowBlockProgress(0, 0);
  SearchLow = 0;
  SearchHigh = static_cast<std::int32_t>(ring.EndBlock);
  QueryBlock(hourly ? HourOrder : DayOrder, hourly ? kHourBaseBank : kDayBaseBank);
}

void QX61Normal::StartRingRead(Stage stage) {
  const ArchiveSegment ring = stage == Stage::Hourly  ? HourSegment
                              : stage == Stage::Daily ? DaySegment
                                                      : EventSegment;
  static const QString kTexts[] = {QStringLiteral("Считываем часовую статистику..."),
                                   QStringLiteral("Считываем суточную статистику..."),
                                   QStringLiteral("Считываем статистику ошибок...")};
  const std::uint32_t states[] = {kReadHourly, kReadDaily, kReadEvents};
  const std::uint16_t starts[] = {HourStartBlock, DayStartBlock, EventFirstBlock};
  const MemorySegment& segment = MemoryMap[ring];
  BlockNumber = starts[ring];
  LinkState = states[ring];
  // The ring's end block is never requested, and nothing after it: a start
  // at or past it (a search that ended at the ring's end) has nothing to read.
  if (BlockNumber >= segment.EndBlock) {
    SetProgressPos(segment.ProgressEnd);
    ReadNextStep();
    return;
  }
  QueryBlock(RingOrder(ring), RingBaseBank(ring));
  if (LinkMode != kLinkMeterRead) return;  // refused: the read has ended
  PostMessageLine(kTexts[ring]);
  ShowBlockProgress(int(segment.BlockTotal), 1);
}

void QX61Normal::StartCurrentRead() {
  PostMessageLine(QStringLiteral("Все данные статистики прибора считаны!"));
  CurrentPart = 0;
  CurrentFill = 0;
  if (!SendCurrentRequest()) {
    ReadFailed();
    return;
  }
  ShowBlockProgress(kCurrentParts, 1);
  LinkState = kReadCurrent;
}

bool QX61Normal::SendCurrentRequest() {
  const std::uint8_t frame = CurrentValueRequest(CurrentPart);
  if (!SendMeterRequest(&frame, 1, kCurrentPartSize)) return false;
  StartTimeout();
  TimeoutTimer->SetEnabled(true);
  return true;
}

// ---------------------------------------------------------------- requests

void QX61Normal::QueryBlock(int order, int baseBank) {
  if (baseBank == kEventBaseBank) {
    if (BlockNumber == 0 || BlockNumber == 1) {
      BlockNumber = 2;
    } else if (BlockNumber == kNormalBlocksPerBank || BlockNumber == kNormalBlocksPerBank + 1) {
      BlockNumber = kNormalBlocksPerBank + 2;
    }
  }
  RequestRingBlock(order, baseBank, kNormalBlocksPerBank);
}

void QX61Normal::RequestRingBlock(int order, int baseBank, std::uint16_t blocksPerBank) {
  const int half = BlockNumber / blocksPerBank;
  if (half > 1) {
    // A request past the ring would read another archive's banks.
    PostLogLine(QStringLiteral("Номер блока вне кольца архива: ") + platform::IntToStr(BlockNumber));
    ReadFailed();
    return;
  }
  const int bank = order == 0 ? baseBank + half : baseBank + 1 - half;
  const auto block = static_cast<std::uint16_t>(BlockNumber % blocksPerBank);
  if (!SendQueryBlock(static_cast<std::uint8_t>(bank), block)) ReadFailed();
}

bool QX61Normal::SendQueryBlock(std::uint8_t bank, std::uint16_t block) {
  const std::array<std::uint8_t, 2> frame = NormalBlockRequest(bank, block);
  if (!SendMeterRequest(frame.data(), static_cast<std::uint16_t>(frame.size()), kMeterBlockSize)) {
    PostLogLine(QStringLiteral("SendQueryBlock error!"));
    return false;
  }
  StartTimeout();
  TimeoutTimer->SetEnabled(true);
  return true;
}

// ---------------------------------------------------------------- blocks

bool QX61Normal::CheckFirstRecord(std::span<const std::uint8_t> block, TDateTime target,
                                  SearchDirection& direction) {
  return CheckBlockDates(block, kDeviceRecordSize, target, direction);
}

bool QX61Normal::CheckBlockDates(std::span<const std::uint8_t> block, std::size_t recordSize,
                                 TDateTime target, SearchDirection& direction) {
  constexpr std::uint8_t kEmpty = 0xFF;
  const std::uint8_t* first = DeviceRecordAt(block, 0, recordSize);
  if (!first || first[0] == kEmpty) {
    direction = SearchDirection::Earlier;
    return false;
  }
  const TDateTime firstDate = BcdToDate(first);
  TDateTime lastDate = firstDate;
  for (std::size_t r = kBlockSize / recordSize - 1; r >= 1; --r) {
    const std::uint8_t* record = DeviceRecordAt(block, r, recordSize);
    if (record && record[0] != kEmpty) {
      lastDate = BcdToDate(record);
      break;
    }
  }
  if (target > lastDate) {
    direction = SearchDirection::Later;
    return false;
  }
  if (target < firstDate) {
    direction = SearchDirection::Earlier;
    return false;
  }
  return true;
}

TDateTime QX61Normal::GetBlockFirstDate(std::span<const std::uint8_t> block) const {
  return BlockFirstDate(block, kDeviceRecordSize);
}

TDateTime QX61Normal::BlockFirstDate(std::span<const std::uint8_t> block, std::size_t recordSize) {
  for (std::size_t r = 0; r < kBlockSize / recordSize; ++r) {
    const std::uint8_t* record = DeviceRecordAt(block, r, recordSize);
    if (!record || record[0] == 0xFF) continue;
    const TDateTime date = BcdToDate(record);
    if (date != NullDate) return date;
  }
  return NullDate;
}

// ---------------------------------------------------------------- messages

LRESULT QX61Normal::LinkWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PORT_READ_ERROR:
    case WM_PORT_WRITE_ERROR: {
      // 995: an operation aborted by a purge, which the link itself does.
      // Without a link running the message is a leftover of one that ended.
      if (wparam == platform::ERROR_OPERATION_ABORTED || LinkMode == kLinkIdle) return 0;
      // The box's own message loop must not go on with the read.
      ReplyDeadline = 0;
      TimeoutTimer->SetEnabled(false);
      LinkState = kReadIdle;
      ShowErrorBox(msg == WM_PORT_READ_ERROR ? QStringLiteral("Произошла ошибка при чтении из порта")
                                             : QStringLiteral("Произошла ошибка при записи в порт"),
                   static_cast<int>(wparam));
      ReadFailed();
      return 0;
    }
    case WM_QUERYENDSESSION: return 1;
    case WM_PORT_DATA: {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(wparam);
      if (lparam <= 0 || !bytes) return 0;
      const auto count = static_cast<std::uint32_t>(lparam);
      switch (LinkMode) {
        case kLinkMeterRead: OnPortData(bytes, count); break;
        case kLinkAdapterRead:
          MessageLineColour(*this, clWindowText);
          RetryCount = 0;
          StartTimeout();
          ReadFromAdapterImage(bytes, count);
          break;
        default: break;  // idle, or the adapter's erase being waited out
      }
      return 0;
    }
    case WM_PORT_COMM_ERROR: {
      if (LinkState == kReadIdle || wparam == 0) return 0;
      ReplyDeadline = 0;
      TimeoutTimer->SetEnabled(false);
      const QString text = LineErrorText(static_cast<DWORD>(wparam));
      if (LinkMode == kLinkMeterRead) {
        ReconnectLink(text);
      } else if (LinkMode == kLinkAdapterRead) {
        // The meter's reconnection does not fit the adapter's exchange.
        PostLogLine(text);
        ReadFailed();
      }
      return 0;
    }
    default: return 0;
  }
}

void QX61Normal::OnPortData(const std::uint8_t* bytes, std::uint32_t count) {
  const bool meterData = !ModemLink || (IsCarrierOn() && !ModemStateHas(kModemDialling));
  if (meterData) {
    MessageLineColour(*this, clWindowText);  // a red status line turns normal
    if (!ModemLink) RetryCount = 0;
    OnDeviceReply(bytes, count);
  } else if (ModemStateHas(kModemCommandSent) || ModemStateHas(kModemDialling)) {
    const QString text = TakeModemReply(modem_rest_, bytes, count, *ModemReplyLines);
    PostLogLine(QStringLiteral("Ответ модема: ") + text);
  }
}

void QX61Normal::OnDeviceReply(const std::uint8_t* bytes, std::uint32_t count) {
  if (count == 1) {
    PostLogLine(HexByte(bytes[0]));
    PostLogLine(QStringLiteral("State ") + platform::IntToStr(LinkState));
  }
  switch (LinkState) {
    case kReadReactivation: HandleReactivationAnswer(bytes, count); return;
    case kReadCurrent: HandleCurrentPart(bytes, count); return;
    case kReadScan:
    case kReadHourly:
    case kReadDaily:
    case kReadEvents:
    case kReadHourSearch:
    case kReadDaySearch: break;
    default: return;  // nothing awaited
  }
  // A meter that sends more than its block is out of step; nothing of the
  // surplus may be stored.
  if (count > kBlockSize - BlockFill) {
    ReportOversizedBlock();
    return;
  }
  std::copy_n(bytes, count, BlockBuffer.begin() + BlockFill);
  BlockFill += count;
  if (!IsSearchState(LinkState)) SetProgressPos(ProgressPos + count);
  if (BlockFill < kBlockSize) return;
  BlockFill = 0;
  const std::span<const std::uint8_t> block(BlockBuffer);
  switch (LinkState) {
    case kReadScan: HandleScanBlock(block); break;
    case kReadHourSearch:
    case kReadDaySearch: HandleSearchBlock(block); break;
    default: HandleRingBlock(block); break;
  }
}

void QX61Normal::ReportOversizedBlock() {
  if (ModemLink) {
    // Through a modem the line resynchronises.
    QString where;
    switch (LinkState) {
      case kReadScan: where = QStringLiteral("Scan memory"); break;
      case kReadHourSearch: where = QStringLiteral("Search hour"); break;
      case kReadDaySearch: where = QStringLiteral("Search daily"); break;
      case kReadHourly: where = QStringLiteral("Read hour stat"); break;
      case kReadDaily: where = QStringLiteral("Read daily stat"); break;
      default: where = QStringLiteral("Read errors stat"); break;
    }
    PostLogLine(where + QStringLiteral("-ошибка протокола. Восстанавливаем чтение"));
    RecoverRead();
    return;
  }
  PostLogLine(kOversizedBlock);
  ReplyIfSent();
  ReadFailed();
  platform::MessageBox(QStringLiteral("Нарушение протокола обмена.\nПрибор передал блок размером более 128 байт"),
                       QStringLiteral("Ошибка протокола"), platform::MB_OK | platform::MB_ICONERROR);
}

void QX61Normal::HandleScanBlock(std::span<const std::uint8_t> block) {
  const TDateTime date = GetBlockFirstDate(block);
  if (date != NullDate && BlockNumber < kScanSteps) ScanTable[BlockNumber] = {true, date};
  ++BlockNumber;
  ShowBlockProgress(kScanSteps, BlockNumber);
  if (BlockNumber >= kScanSteps) {
    FinishScan();
    return;
  }
  const std::uint16_t first = BlockNumber < kFirstEventScanStep ? 0 : EventFirstBlock;
  if (!SendQueryBlock(static_cast<std::uint8_t>(kFirstScannedBank + BlockNumber), first)) ReadFailed();
}

void QX61Normal::RingFromScan(const ScanEntry& first, const ScanEntry& second, std::uint8_t& order,
                              std::uint8_t& readSwitch) {
  if (!first.present && !second.present) {
    readSwitch = 0;
    return;
  }
  if (!second.present) {
    order = 0;
  } else if (!first.present) {
    order = 1;
  } else {
    order = first.date < second.date ? 0 : 1;
  }
}

void QX61Normal::FinishScan() {
  const QString kDatePattern = QStringLiteral("dd/mm/yyyy");
  RingFromScan(ScanTable[0], ScanTable[1], HourOrder, ReadHourly);
  const ScanEntry& oldestHour = ScanTable[HourOrder];
  ScanFirstHourDate = oldestHour.date;
  if (oldestHour.present)
    PostMessageLine(QStringLiteral("Первая запись часовой статистики: ") +
                    platform::FormatDateTime(kDatePattern, ScanFirstHourDate));
  if (PeriodFilter) {
    HourSearchDate = PeriodFrom < ScanFirstHourDate ? ScanFirstHourDate : PeriodFrom - 1;
    HourEndDate = PeriodTo + 1;
  }

  RingFromScan(ScanTable[2], ScanTable[3], DayOrder, ReadDaily);
  const ScanEntry& oldestDay = ScanTable[2 + DayOrder];
  FirstDayDate = oldestDay.date;
  if (oldestDay.present)
    PostMessageLine(QStringLiteral("Первая запись суточной статистики: ") +
                    platform::FormatDateTime(kDatePattern, FirstDayDate));
  if (PeriodFilter) DaySearchDate = PeriodFrom < FirstDayDate ? FirstDayDate : PeriodFrom - 1;

  RingFromScan(ScanTable[4], ScanTable[5], EventOrder, ReadEvents);

  if (PeriodFilter && ReadHourly) {
    if (PeriodTo < ScanFirstHourDate) ReadHourly = 0;
    if (PeriodTo < FirstDayDate) ReadDaily = 0;
    if (!ReadHourly && !ReadDaily) {
      const QString text = QStringLiteral("Данные памяти прибора находятся вне заданного периода считывания");
      ReadFailed();
      PostLogLine(text);
      platform::MessageBox(text, QStringLiteral("Информация"),
                           platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
      return;
    }
  }
  ReadNextStep();
}

void QX61Normal::HandleSearchBlock(std::span<const std::uint8_t> block) {
  const bool hourly = LinkState == kReadHourSearch;
  std::uint16_t& start = hourly ? HourStartBlock : DayStartBlock;
  SearchDirection direction = SearchDirection::Earlier;
  if (CheckFirstRecord(block, hourly ? HourSearchDate : DaySearchDate, direction)) {
    start = BlockNumber;
    ReadNextStep();
    return;
  }
  if (direction == SearchDirection::Earlier)
    SearchHigh = std::int32_t(BlockNumber) - 1;
  else
    SearchLow = std::int32_t(BlockNumber) + 1;
  if (SearchLow > SearchHigh) {
    PostLogLine(hourly ? QStringLiteral("Начальная дата часовой статистики не найдена. Читаем с ближайшей найденной...")
                       : QStringLiteral("Начальная дата суточной статистики не найдена. Читаем с ближайшей найденной..."));
    start = BlockNumber;
    ReadNextStep();
    return;
  }
  BlockNumber = static_cast<std::uint16_t>((SearchLow + SearchHigh) / 2);
  QueryBlock(hourly ? HourOrder : DayOrder, hourly ? kHourBaseBank : kDayBaseBank);
}

void QX61Normal::HandleRingBlock(std::span<const std::uint8_t> block) {
  const ArchiveSegment ring = RingOf(LinkState);
  const MemorySegment& segment = MemoryMap[ring];
  bool done = false;
  switch (ring) {
    case HourSegment:
      if (PeriodFilter)
        DecodeHourBlock(block, done, HourEndDate, HourSearchDate, true);
      else
        DecodeHourBlock(block, done, 0.0, 0.0, false);
      break;
    case DaySegment:
      if (PeriodFilter)
        DecodeDailyBlock(block, done, PeriodTo, DaySearchDate, true);
      else
        DecodeDailyBlock(block, done, 0.0, 0.0, false);
      break;
    case EventSegment: DecodeErrorBlock(block, done); break;
  }
  if (done) {
    BlockNumber = static_cast<std::uint16_t>(segment.EndBlock);
    SetProgressPos(segment.ProgressEnd);
  } else {
    ++BlockNumber;
    ShowBlockProgress(int(segment.BlockTotal), BlockNumber);
  }
  // The end block is never requested; a read that starts in the middle of
  // the ring must stop there as well, not run on into the next banks.
  if (BlockNumber >= segment.EndBlock) {
    ReadNextStep();
    return;
  }
  QueryBlock(RingOrder(ring), RingBaseBank(ring));
}

void QX61Normal::HandleCurrentPart(const std::uint8_t* bytes, std::uint32_t count) {
  // Bytes beyond the part asked for would land in the next part's place
  // (or beyond the 64-byte block): they are dropped.
  const std::uint32_t partEnd = std::min<std::uint32_t>((CurrentPart + 1u) * kCurrentPartSize,
                                                        RawCurrentBlock::kSize);
  const std::uint32_t room = CurrentFill < partEnd ? partEnd - CurrentFill : 0;
  const std::uint32_t taken = std::min(count, room);
  std::copy_n(bytes, taken, RawCurrent.Bytes.begin() + CurrentFill);
  CurrentFill += taken;
  if (taken < count)
    PostLogLine(QStringLiteral("Лишние байты в ответе на запрос текущих параметров: ") +
                platform::IntToStr(count - taken));
  SetProgressPos(ProgressPos + taken);
  if (CurrentFill < partEnd) return;
  ++CurrentPart;
  if (CurrentPart >= kCurrentParts) {
    FinishRead();
    return;
  }
  ShowBlockProgress(kCurrentParts, CurrentPart + 1);
  if (!SendCurrentRequest()) ReadFailed();
}

// ---------------------------------------------------------------- the end

void QX61Normal::FinishRead() {
  PostLogLine(QStringLiteral("Все текущие данные считаны!"));
  try {
    DisconnectCounter();
  } catch (const std::exception& e) {
    PostLogLine(QStringLiteral("Exception in DisconnectCounter"));
    PostLogLine(ExceptionText(e));
  }
  ShowBlockProgress(0, 0);
  ReplyIfSent();

  // The sorts let the reading window work; a cancel there ends it all.
  const auto cancelled = [this] {
    if (!Cancelled) return false;
    ResetData();
    return true;
  };
  if (HourCount.Value() > 0) {
    PostMessageLine(QStringLiteral("Обработка данных часовой статистики..."));
    ExchangeSort(int(HourCount.Value()) - 1, [this](int i, int j) { return CompareHour(i, j); },
                 [this](int i, int j) { SwapHour(i, j); });
    if (cancelled()) return;
  }
  if (DayCount.Value() > 0) {
    PostMessageLine(QStringLiteral("Обработка данных суточной статистики..."));
    ExchangeSort(int(DayCount.Value()) - 1, [this](int i, int j) { return CompareDaily(i, j); },
                 [this](int i, int j) { SwapDaily(i, j); });
    if (cancelled()) return;
    FillDailyGaps();
  }
  if (EventCount.Value() > 0) {
    PostMessageLine(QStringLiteral("Обработка данных ошибок..."));
    ExchangeSort(int(EventCount.Value()) - 1, [this](int i, int j) { return CompareError(i, j); },
                 [this](int i, int j) { SwapError(i, j); });
    if (cancelled()) return;
  }
  PostMessageLine(QStringLiteral("Подготовка окна отображения данных..."));
  DecodeCurrent();
  DoReadDone();
}

void QX61Normal::DisconnectCounter() {
  ReplyDeadline = 0;
  TimeoutTimer->SetEnabled(false);
  LinkState = kReadIdle;
  LinkMode = kLinkIdle;
  ReplyIfSent();
  // The modem's hang-up dispatches messages; a cancel there must not start
  // a second hang-up.
  if (disconnecting_ || !IsPortOpen()) return;
  disconnecting_ = true;
  try {
    if (ModemLink) {
      if (IsCarrierOn()) {
        SendFFByte();
        platform::Sleep(kModemEndPauseMs);
        ShowBlockProgress(0, 0);
        PostMessageLine(QStringLiteral("Разрываем связь..."));
        ModemHangUp();
      }
      ClearDtr();
    } else {
      SendFFByte();
      platform::Sleep(kDirectEndPauseMs);
    }
  } catch (const std::exception& e) {
    PostLogLine(QStringLiteral("DeactivateCounter exception"));
    PostLogLine(ExceptionText(e));
    platform::Sleep(kDirectEndPauseMs);
  }
  try {
    ClosePort();
  } catch (const std::exception& e) {
    PostLogLine(QStringLiteral("CloseComPort exception"));
    PostLogLine(ExceptionText(e));
  }
  disconnecting_ = false;
}

void QX61Normal::CancelRead() {
  // First, so that a redial or a sort under way sees it when it resumes.
  Cancelled = 1;
  PostMessageLine(QStringLiteral("Операция считывания отменена"));
  // The adapter gets no meter's deactivation byte; an erase being waited
  // out must not report its end after the cancel.
  if (LinkMode == kLinkAdapterRead || LinkMode == kLinkAdapterErase)
    ResetAdapterLink();
  else
    DisconnectCounter();
  ResetData();
  ClearMessageLine();
}

void QX61Normal::ReadFailed() {
  if (LinkMode == kLinkMeterRead)
    DisconnectCounter();
  else if (LinkMode == kLinkAdapterRead || LinkMode == kLinkAdapterErase)
    ResetAdapterLink();
  // While ClearAdapterMemory itself runs, its false result reports it.
  if (!erase_starting_) DoReadFailed();
}

// ---------------------------------------------------------------- helpers

void QX61Normal::ShowBlockProgress(int total, int current) {
  const QString text = (total != 0 && current != 0)
                           ? platform::Format(QStringLiteral("Блок %d из %d"), {current, total})
                           : QString();
  PostStatusInfo(text, clBlack, true);
}

void QX61Normal::SetProgressPos(std::uint32_t position) {
  ProgressPos = position;
  SetProgress(static_cast<int>(std::min<std::uint32_t>(position, 0x7FFFFFFF)));
}

void QX61Normal::TakeBackBlockProgress() {
  // The search states never counted their bytes.
  if (!IsSearchState(LinkState)) SetProgressPos(ProgressPos - std::min(BlockFill, ProgressPos));
  BlockFill = 0;
}

void QX61Normal::ReplyIfSent() {
  if (platform::InSendMessage()) platform::ReplyMessage(1);
}

ArchiveSegment QX61Normal::RingOf(std::uint32_t state) const {
  switch (state) {
    case kReadHourly:
    case kReadHourSearch: return HourSegment;
    case kReadDaily:
    case kReadDaySearch: return DaySegment;
    default: return EventSegment;
  }
}

int QX61Normal::RingBaseBank(ArchiveSegment ring) const {
  switch (ring) {
    case HourSegment: return kHourBaseBank;
    case DaySegment: return kDayBaseBank;
    default: return kEventBaseBank;
  }
}

int QX61Normal::RingOrder(ArchiveSegment ring) const {
  switch (ring) {
    case HourSegment: return HourOrder;
    case DaySegment: return DayOrder;
    default: return EventOrder;
  }
}
