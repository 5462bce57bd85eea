// QX61Normal: a meter's data read from the transfer adapter, and the erase
// of the adapter's memory.
//
// The adapter keeps, for every meter it visited, up to four segments of
// that meter's memory: the current parameters (configuration block and
// current values), the hourly, the daily and the event statistics, each a
// range of adapter memory named by the catalogue entry. ReadAdapter asks
// for them one after the other (0xDA, '%', the range request, the data
// frames) and hands each to the object's own image decoders. The port's
// messages reach ReadFromAdapterImage through LinkWndProc while LinkMode is
// kLinkAdapterRead; the answer timer ends a silent exchange.
//
// The erase asks for the adapter's version to learn its kind, on kind 3
// for the permission, sends the erase command and then waits three seconds
// (WaitTimer, LinkMode kLinkAdapterErase) before it reports the end.

#include "meters/Qx61normal.h"

#include "common/Uses.h"
#include "link/line/AdapterProtocol.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "link/line/MeterCodeTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"
#include "platform/Sync.h"

#include <algorithm>
#include <cstring>
#include <exception>

using platform::DWORD;

namespace {

// LinkState of the adapter exchange: the answer awaited.
enum AdapterState : std::uint32_t {
  kAwaitVersion = 21,       // the version text (erase only)
  kAwaitCurrentAck = 24,    // '%' before the current-parameters segment
  kAwaitCurrentData = 25,   // its data frames
  kAwaitHourlyAck = 26,
  kAwaitHourlyData = 27,
  kAwaitDailyAck = 28,
  kAwaitDailyData = 29,
  kAwaitEventsAck = 30,
  kAwaitEventsData = 31,
  kAwaitPermission = 34,    // the answer to 0x74 (erase, kind 3)
  kAwaitEraseAnswer = 35,   // the answer to 0xEF
};

// The current-parameters segment holds the configuration block, then the
// raw current values; a shorter one cannot give them.
constexpr std::uint32_t kCurrentSegmentMin = ConfigBlock::kSize + RawCurrentBlock::kSize;
// The longest parameter block the catalogue reader hands over (kind 1's;
// it cuts those of kinds 2 and 3 shorter).
constexpr std::uint32_t kCurrentSegmentMax = kKind1ParamBuffer;
// A statistics segment is a copy of one of the meter's archive rings; the
// largest ring any firmware has.
constexpr std::uint32_t kStatisticsSegmentMax = kModifMemoryMap[HourSegment].BlockTotal * QX61Normal::kBlockSize;

// How long the erase waits for each answer, and for the adapter to erase.
constexpr DWORD kEraseAnswerWaitMs = 1000;
constexpr std::uint32_t kEraseTickMs = 1000;
constexpr std::uint32_t kEraseSeconds = 3;

// One segment of the image: its data state, what is logged when it is in,
// and the status text while it comes.
struct SegmentRow {
  QX61Normal::ImageSegment segment;
  std::uint32_t ackState;
  std::uint32_t dataState;
  const char* areaName;  // "Недопустимая область <...>"
  const char* readingText;
  const char* doneLog;
};
// In reading order. The event line's first letter is the Latin 'C', kept
// letter for letter: users know the line.
const SegmentRow kSegments[] = {
    {QX61Normal::ImageCurrent, kAwaitCurrentAck, kAwaitCurrentData, "параметров прибора",
     "Считывание текущих параметров...", "Автоматические данные считаны!"},
    {QX61Normal::ImageHourly, kAwaitHourlyAck, kAwaitHourlyData, "часовой статистики",
     "Считывание часовой статистики...", "Часовая статистика считана!"},
    {QX61Normal::ImageDaily, kAwaitDailyAck, kAwaitDailyData, "суточной статистики",
     "Считывание суточной статистики...", "Суточная статистика считана!"},
    {QX61Normal::ImageEvents, kAwaitEventsAck, kAwaitEventsData, "статистики ошибок",
     "Считывание статистики ошибок...", "Cтатистика ошибок считана!"},
};

const SegmentRow* SegmentOfState(std::uint32_t state) {
  for (const SegmentRow& row : kSegments)
    if (row.ackState == state || row.dataState == state) return &row;
  return nullptr;
}

// The entry's fields of one area, as a range and whether the area is there.
struct EntryArea {
  bool present;
  AdapterRange range;
};

EntryArea AreaOf(const QX61::RECORD_INFO& e, QX61Normal::ImageSegment segment) {
  switch (segment) {
    case QX61Normal::ImageCurrent:
      return {true, {e.ParamSegment, e.ParamStart, e.ParamEndSegment, e.ParamEnd}};
    case QX61Normal::ImageHourly:
      return {e.HourPresent != 0, {e.HourSegment, e.HourStart, e.HourEndSegment, e.HourEnd}};
    case QX61Normal::ImageDaily:
      return {e.DayPresent != 0, {e.DaySegment, e.DayStart, e.DayEndSegment, e.DayEnd}};
    case QX61Normal::ImageEvents:
      return {e.EventPresent != 0, {e.EventSegment, e.EventStart, e.EventEndSegment, e.EventEnd}};
  }
  return {false, {}};
}

QString RangeText(const AdapterRange& r) {
  return QStringLiteral("\nStart ") + platform::IntToHex(r.StartSegment, 1) + QLatin1Char(':') +
         platform::IntToHex(r.Start, 1) + QStringLiteral(" End ") + platform::IntToHex(r.EndSegment, 1) +
         QLatin1Char(':') + platform::IntToHex(r.End, 1);
}

void SetAdapterTimeouts() {
  SetPortTimeouts(static_cast<DWORD>(LinkParams.ReadComTimeoutAdap), static_cast<DWORD>(LinkParams.TimeoutMultAdap),
                  static_cast<DWORD>(LinkParams.TimeoutConstAdap));
}

void ErrorBox(const QString& text, const QString& caption, platform::UINT extra = 0) {
  platform::MessageBox(text, caption, platform::MB_OK | platform::MB_ICONERROR | extra);
}

}  // namespace

struct QX61Normal::AdapterReceivers {
  AdapterFrameReceiver Frames;
  AdapterVersionBuffer Version;
};

void QX61Normal::AdapterReceiversDeleter::operator()(AdapterReceivers* receivers) const {
  delete receivers;
}

QX61Normal::AdapterReceivers& QX61Normal::Receivers() {
  if (!adapter_receivers_) adapter_receivers_.reset(new AdapterReceivers);
  return *adapter_receivers_;
}

// ---------------------------------------------------------------- the entry

void QX61Normal::SetParamsFromCatalog(const QX61::RECORD_INFO& entry) {
  CatalogRecord = entry;
  Qmax1 = entry.Qmax1;
  Qmax2 = entry.Qmax2;
  Qmax3 = entry.Qmax3;
  Qmin1Percent = static_cast<std::int32_t>(entry.Qmin1Percent);
  Qmin2Percent = static_cast<std::int32_t>(entry.Qmin2Percent);
  Dn1 = entry.Dn1;
  Dn2 = entry.Dn2;
  SetDn3(entry.Dn3);
  ColdWaterTemp = entry.ColdWaterTemp;
  Version = static_cast<std::int32_t>(entry.Version);
  DataSource = entry.DataSource;
  SetSerialNumber(static_cast<std::int32_t>(entry.SerialNumber));
  RegionCode = entry.RegionCode;
  HasChannel3 = entry.HasChannel3;
  SetRolloverLimits();
}

bool QX61Normal::ComputeSegmentSizes() {
  ImageSegmentSizes = {};
  const std::uint32_t kind = DataSource;
  const bool validKind = kind == kAdapterKindNoVersion || kind == kAdapterKindPn7701 || kind == kAdapterKindOther;
  for (const SegmentRow& row : kSegments) {
    const EntryArea area = AreaOf(CatalogRecord, row.segment);
    if (!area.present) continue;
    AdapterRange range = area.range;
    if (kind == kAdapterKindNoVersion) range = OneSegmentRange(range.StartSegment, range.Start, range.End);
    const std::int64_t length = validKind ? AdapterAreaLength(kind, range) : -1;
    const bool current = row.segment == ImageCurrent;
    const std::int64_t low = current ? kCurrentSegmentMin : 0;
    const std::int64_t high = current ? kCurrentSegmentMax : kStatisticsSegmentMax;
    // A one-segment range ending at or before its start runs into the next
    // segment, which must exist.
    const bool pastLastSegment = kind == kAdapterKindNoVersion && range.EndSegment < range.StartSegment;
    if (length < low || length > high || pastLastSegment) {
      const AdapterFailureText corrupt = AdapterAnswerFailure(::AdapterAnswer::Corrupt);
      PostLogLine(QStringLiteral("Недопустимая область ") + QString::fromUtf8(row.areaName) +
                  QStringLiteral(" в каталоге адаптера: ") + platform::IntToStr(CatalogRecord.SerialNumber) +
                  RangeText(range));
      PostLogLine(corrupt.Log);
      ErrorBox(corrupt.Box, corrupt.Caption);
      ImageSegmentSizes = {};
      return false;
    }
    ImageSegmentSizes[row.segment] = static_cast<std::uint32_t>(length);
  }
  return true;
}

bool QX61Normal::RequestImageSegment(ImageSegment segment) {
  const AdapterRange r = AreaOf(CatalogRecord, segment).range;
  const bool queued = DataSource == kAdapterKindNoVersion
                          ? SendRangeRequestOneSegment(r.StartSegment, r.Start, r.End)
                          : SendRangeRequest(r.StartSegment, r.Start, r.EndSegment, r.End);
  if (!queued) ReadFailed();
  return queued;
}

// ---------------------------------------------------------------- the read

bool QX61Normal::ReadAdapter() {
  ResetAdapterLink();
  StatusByte = CatalogRecord.StatusByte;
  ResetData();
  PostLogLine(QStringLiteral("Считываем данные прибора ") + SerialText);
  if (!ComputeSegmentSizes()) return false;
  if (!AllocateImage(ImageSegmentSizes[ImageCurrent])) {
    const QString text = QStringLiteral("Мало памяти для автоматических данных");
    PostLogLine(text);
    ErrorBox(text, QStringLiteral("Мало памяти"));
    return false;
  }
  if (!OpenAdapterPort()) {
    FreeImage();
    return false;
  }
  ProgressPos = 0;
  PostMessageLine(QStringLiteral("Запрашиваем текущие параметры..."));
  LinkMode = kLinkAdapterRead;
  LinkState = kAwaitCurrentAck;
  if (!SendAdapterCommand(kAdapterMemoryRead)) {
    PostLogLine(QStringLiteral("Ошибка передачи команды получения размера каталога"));
    // Nothing will answer: the port is not kept.
    ResetAdapterLink();
    return false;
  }
  StartTimeout();
  try {
    TimeoutTimer->SetEnabled(true);
  } catch (const std::exception&) {
    ResetAdapterLink();
    throw;
  }
  DoAnimatePlay();
  return true;
}

bool QX61Normal::OpenAdapterPort() {
  PostMessageLine(QStringLiteral("Открываем порт ") + PortName + QStringLiteral("..."));
  SetAdapterTimeouts();
  if (!StartPort(PortName, LinkWindow, kAdapterBaudRate)) return false;  // the port layer has said why
  BlockFill = 0;
  PostLogLine(QStringLiteral("Порт открыт!"));
  return true;
}

void QX61Normal::ReadFromAdapterImage(const std::uint8_t* bytes, std::uint32_t count) {
  if (!bytes || count == 0) return;
  switch (LinkState) {
    case kAwaitVersion:
    case kAwaitPermission:
    case kAwaitEraseAnswer:
      HandleEraseAnswer(bytes, count);
      return;
    case kAwaitCurrentAck:
    case kAwaitHourlyAck:
    case kAwaitDailyAck:
    case kAwaitEventsAck:
      HandleAdapterAck(bytes, count);
      return;
    case kAwaitCurrentData:
    case kAwaitHourlyData:
    case kAwaitDailyData:
    case kAwaitEventsData:
      HandleAdapterFrames(bytes, count);
      return;
    default:
      return;  // nothing awaited
  }
}

void QX61Normal::HandleAdapterAck(const std::uint8_t* bytes, std::uint32_t count) {
  const ::AdapterAnswer answer = CheckAdapterAck(std::span(bytes, count));
  if (answer != ::AdapterAnswer::Ok) {
    const AdapterFailureText texts = AdapterAnswerFailure(answer);
    FailAdapterRead(texts.Log, texts.Box, texts.Caption);
    return;
  }
  const SegmentRow* row = SegmentOfState(LinkState);
  if (!row) return;
  AdapterFrameReceiver& frames = Receivers().Frames;
  frames.Begin(std::span(ImageBuffer.get(), ImageSize));
  ImageFill = 0;
  BlockFill = 0;
  PostMessageLine(QString::fromUtf8(row->readingText));
  if (row->segment == ImageCurrent) {
    std::uint32_t total = 0;
    for (std::uint32_t size : ImageSegmentSizes) total += size;
    ImageTotal = AdapterTransferTotal(total);
    frames.SetRunning(0);
    ProgressPos = 0;
    SetProgressRange(0, static_cast<int>(ImageTotal));
    SetProgress(0);
  }
  LinkState = row->dataState;
  RequestImageSegment(row->segment);
}

void QX61Normal::HandleAdapterFrames(const std::uint8_t* bytes, std::uint32_t count) {
  AdapterFrameReceiver& frames = Receivers().Frames;
  const FrameStep step = frames.Receive(std::span(bytes, count));
  BlockFill = frames.FrameFill();
  const auto showProgress = [this, &frames] {
    ProgressPos = frames.Running();
    SetProgress(static_cast<int>(ProgressPos));
    ShowBlockProgress(static_cast<int>(ImageTotal), static_cast<int>(ProgressPos));
  };
  if (step.Appended) showProgress();
  switch (step.Result) {
    case FrameResult::Incomplete:
      return;
    case FrameResult::GoodFrame:
      ImageFill = frames.Stored();
      SendDuringRead(kAdapterNextFrame);
      return;
    case FrameResult::BadSum:
      // Asked for again as often as it comes wrong; the rejected bytes are
      // not counted.
      PostLogLine(kAdapterSumErrorLog);
      showProgress();
      if (TLineEvent line = OnMessageLine) line(QString(), clRed, true);
      SendDuringRead(kAdapterRepeatFrame);
      return;
    case FrameResult::AckError:
    case FrameResult::SizeError: {
      const AdapterFailureText texts = AdapterAnswerFailure(
          step.Result == FrameResult::AckError ? ::AdapterAnswer::AckError : ::AdapterAnswer::SizeError);
      FailAdapterRead(texts.Log, texts.Box, texts.Caption);
      return;
    }
    case FrameResult::Complete:
      break;
  }

  ImageFill = frames.Stored();
  const SegmentRow* row = SegmentOfState(LinkState);
  if (!row) return;
  PostLogLine(QString::fromUtf8(row->doneLog));
  switch (row->segment) {
    case ImageCurrent: {
      // The segment is at least kCurrentSegmentMin bytes long.
      const std::span<const std::uint8_t> image(ImageBuffer.get(), ImageFill);
      Config.ReadFrom(image);
      DeviceParamsText(Config);
      std::copy_n(image.begin() + ConfigBlock::kSize, RawCurrentBlock::kSize, RawCurrent.Bytes.begin());
      break;
    }
    case ImageHourly: DecodeHourImage(); break;
    case ImageDaily: DecodeDailyImage(); break;
    case ImageEvents: DecodeErrorImage(); break;
  }
  if (LinkMode != kLinkAdapterRead) return;  // a callback ended the read
  if (row->segment == ImageEvents || !NextImageSegment(row->dataState)) FinishAdapterRead();
}

bool QX61Normal::NextImageSegment(std::uint32_t finishedState) {
  bool after = false;
  for (const SegmentRow& row : kSegments) {
    if (!after) {
      after = row.dataState == finishedState;
      continue;
    }
    if (ImageSegmentSizes[row.segment] == 0) continue;  // not present, or empty
    if (!AllocateImage(ImageSegmentSizes[row.segment])) {
      FailAdapterRead(QStringLiteral("Мало памяти"), QStringLiteral("Мало памяти"), QStringLiteral("Мало памяти"));
      return true;
    }
    LinkState = row.ackState;
    SendDuringRead(kAdapterMemoryRead);
    return true;
  }
  return false;
}

void QX61Normal::FinishAdapterRead() {
  DecodeCurrent();
  FillDailyGaps();
  ResetAdapterLink();
  DoReadDone();
}

bool QX61Normal::SendDuringRead(std::uint8_t command) {
  if (SendAdapterCommand(command)) return true;
  ReadFailed();
  return false;
}

void QX61Normal::FailAdapterRead(const QString& log, const QString& box, const QString& caption) {
  PostLogLine(log);
  // The port is closed and the timer stopped before the box, so that
  // nothing of the ended exchange reaches the object while it is open.
  ResetAdapterLink();
  ErrorBox(box, caption);
  DoReadFailed();
}

void QX61Normal::AdapterTimeout() {
  // Wrap-safe; a deadline of 0 means that nothing is awaited.
  if (!platform::DeadlinePassed(platform::GetTickCount(), ReplyDeadline)) return;
  TimeoutTimer->SetEnabled(false);
  ResetAdapterLink();
  ErrorBox(kAdapterSilentBox, kAdapterSilentCaption);
  PostLogLine(kAdapterSilentLog);
  DoReadFailed();
}

void QX61Normal::ResetAdapterLink() {
  ReplyIfSent();
  ReplyDeadline = 0;
  TimeoutTimer->SetEnabled(false);
  WaitTimer->SetEnabled(false);
  DoAnimateStop();
  ShowBlockProgress(0, 0);
  if (IsPortOpen()) ClosePort();
  LinkState = kReadIdle;
  LinkMode = kLinkIdle;
  FreeImage();
}

// ---------------------------------------------------------------- pipe parameters

void QX61Normal::DeviceParamsText(const ConfigBlock& config) {
  struct Pipe {
    int percent = 0;
    float qmax = 0.0f;
    std::uint32_t dn = 0;
  };
  const auto decode = [this, &config](int channel, const QString& pattern) {
    const ConfigBlock::FlowChannelCodes codes = config.Channel(channel);
    Pipe p;
    p.percent = codes.QminPercent;
    p.qmax = QmaxByCode(codes.FlowCode, codes.DnIndex);
    p.dn = static_cast<std::uint32_t>(DnByIndex(codes.DnIndex));
    const double qmin = IsModel3A() ? double(QminByDn(p.dn)) : p.percent * double(p.qmax) * 0.01;
    PostLogLine(platform::Format(pattern, {static_cast<int>(p.dn), p.qmax, qmin}));
    return p;
  };
  const Pipe one = decode(1, QStringLiteral("Параметры первого трубопровода: Ду=%3d мм, Qmax=%5.2f м3/ч, Qmin=%5.3f"));
  Pipe two;
  bool same = one.qmax == Qmax1 && one.dn == Dn1 && one.percent == Qmin1Percent;
  if (HasSecondPipeModel(Model)) {
    two = decode(2, QStringLiteral("Параметры второго трубопровода: Ду=%3d мм, Qmax=%5.2f м3/ч, Qmin=%5.3f"));
    // The second pipe's DN is not compared.
    same = same && two.qmax == Qmax2 && two.percent == Qmin2Percent;
  }
  if (!same) DoMeterParamsDetected(static_cast<int>(one.dn), one.percent, two.percent, two.qmax, one.qmax);

  std::uint32_t dn3 = 0;
  float qmax3 = 0.0f;
  if (HasChannel3) {
    dn3 = static_cast<std::uint32_t>(std::max<int>(config.Dn3Byte(), 0));
    qmax3 = config.Qmax3();
    PostLogLine(platform::Format(QStringLiteral("Параметры третьего трубопровода: Ду=%3d мм, Q1max=%5.2f м3/ч"),
                                 {static_cast<int>(dn3), qmax3}));
  }
  // Dn3 directly: the channel-3 roll-over limit stays as the entry set it.
  Dn3 = dn3;
  Qmax3 = qmax3;
  Qmax1 = one.qmax;
  Qmin1Percent = one.percent;
  Dn1 = one.dn;
  Qmax2 = two.qmax;
  Qmin2Percent = two.percent;
  Dn2 = two.dn;
  SetRolloverLimits();

  if (Model != kModelQX61_3) return;
  const auto bit = [this](std::uint8_t mask, const char* set, const char* clear) {
    PostLogLine(QString::fromUtf8((StatusByte & mask) != 0 ? set : clear));
  };
  PostLogLine(QStringLiteral("Тип прибора QX-61/3"));
  if (StatusByte & 0x04) {
    PostLogLine(QStringLiteral("Открытая теплосистема"));
    bit(0x20, "Режим \"Источник\"", "Режим \"Потребитель\"");
  } else {
    PostLogLine(QStringLiteral("Закрытая теплосистема"));
    bit(0x20, "Режим \"Подпитка\"", "Режим \"Вода\"");
  }
  PostLogLine(platform::Format(
      QStringLiteral("T3 программированное: Tпрог=%3d°C; Минимальная разность температур: dTmin=%4.1f°C"),
      {static_cast<int>(ColdWaterTemp), config.DTminHundredths() / 100.0}));
  bit(0x02, "Расчёт массы G3 по температуре (Т3) (G3(T3) изм)", "Нет расчёта массы G3 по температуре (Т3) (G3(T3) не изм)");
  bit(0x08, "Расчёт массы G3 по температуре (Т2) (G3(T2) изм)", "Нет расчёта массы G3 по температуре (Т2) (G3(T2) не изм)");
  bit(0x40, "Расчёт массы G2 по температуре (Т3)", "Расчёт массы G2 по температуре (Т2)");
}

// ---------------------------------------------------------------- the erase

namespace {

// Marks the synchronous part of the erase and the event its answers signal,
// for as long as ClearAdapterMemory runs.
class EraseStart {
public:
  EraseStart(platform::Event*& slot, bool& starting, platform::Event& event) : slot_(slot), starting_(starting) {
    slot_ = &event;
    starting_ = true;
  }
  ~EraseStart() {
    slot_ = nullptr;
    starting_ = false;
  }
  EraseStart(const EraseStart&) = delete;
  EraseStart& operator=(const EraseStart&) = delete;

private:
  platform::Event*& slot_;
  bool& starting_;
};

}  // namespace

bool QX61Normal::ClearAdapterMemory() {
  ResetAdapterLink();
  ResetData();
  if (!OpenAdapterPort()) return false;
  PostMessageLine(QStringLiteral("Запрашиваем тип адаптера переноса данных..."));

  platform::Event event(false);
  const EraseStart marked(AdapterEvent, erase_starting_, event);
  AdapterKind = 0;
  Receivers().Version.Clear();
  LinkMode = kLinkAdapterRead;
  LinkState = kAwaitVersion;
  if (!SendAdapterCommand(kAdapterVersion)) {
    PostLogLine(QStringLiteral("Ошибка передачи команды получения версии внутренней программы адаптера переноса"));
    ResetAdapterLink();
    return false;
  }
  bool answered = false;
  if (!(WaitForAdapterVersion ? WaitForAdapterVersion(answered) : WaitForAdapter(answered))) return false;
  // On a loaded machine the answer may have come just after the wait and
  // still be on its way: it is taken before the adapter counts as one
  // without a version, which would be erased without its permission query.
  if (!answered) {
    answered = TakeWaitingInput(*AdapterEvent, static_cast<DWORD>(std::max(LinkParams.AnswerTimeout, 0)));
    if (LinkMode != kLinkAdapterRead || platform::QuitRequested()) {
      ResetAdapterLink();
      return false;
    }
  }
  // An adapter without a (complete) version answer is of kind 1.
  if (!answered || AdapterKind == 0) AdapterKind = kAdapterKindNoVersion;

  if (AdapterKind == kAdapterKindOther) {
    LinkState = kAwaitPermission;
    AdapterAnswer = 0;
    adapter_answer_taken_ = false;
    if (!SendAdapterCommand(kAdapterErasePermission)) {
      ResetAdapterLink();
      return false;
    }
    if (!WaitForAdapter(answered)) return false;
    if (!answered) {
      ResetAdapterLink();
      ErrorBox(QStringLiteral("Истек период ожидания ответа на запрос стирания памяти.\nАдаптер не отвечает."),
               QStringLiteral("Сообщение"));
      PostLogLine(QStringLiteral("Адаптер не отвечает на запрос стирания памяти"));
      return false;
    }
    if (AdapterAnswer == kAdapterEraseRefused) {
      // The text is kept letter for letter, its bracket left open: users
      // know the message.
      const QString text = QStringLiteral("Стирание памяти недоступно (например, низкое напряжение батареи.");
      ResetAdapterLink();
      ErrorBox(text, QStringLiteral("Сообщение"), platform::MB_SYSTEMMODAL);
      PostLogLine(text);
      return false;
    }
    if (AdapterAnswer == kAdapterEraseAllowed)
      PostLogLine(QStringLiteral("Адаптер разрешил стирание памяти."));
    else
      PostLogLine(QStringLiteral("Неизвестный ответ адаптера переноса : 0x") + platform::IntToHex(AdapterAnswer, 2));
  }

  LinkState = kAwaitEraseAnswer;
  AdapterAnswer = 0;
  adapter_answer_taken_ = false;
  PostMessageLine(QStringLiteral("Очищаем память..."));
  if (!SendAdapterCommand(kAdapterErase)) {
    PostLogLine(QStringLiteral("Ошибка передачи команды на очистку памяти"));
    ResetAdapterLink();
    return false;
  }
  if (AdapterKind == kAdapterKindOther) {
    if (!WaitForAdapter(answered)) return false;
    if (answered && AdapterAnswer == kAdapterEraseStarted)
      PostLogLine(QStringLiteral("Адаптер запустил процесс стирания памяти."));
  }

  SetProgressRange(0, static_cast<int>(kEraseSeconds));
  EraseTicks = 0;
  LinkMode = kLinkAdapterErase;
  LinkState = kReadIdle;
  try {
    WaitTimer->SetInterval(kEraseTickMs);
    WaitTimer->SetEnabled(true);
  } catch (const std::exception&) {
    ResetAdapterLink();
    throw;
  }
  DoAnimatePlay();
  return true;
}

bool QX61Normal::WaitForAdapter(bool& answered) {
  const platform::DispatchWait wait = platform::WaitDispatching(
      {AdapterEvent}, kEraseAnswerWaitMs, [this] { return LinkMode != kLinkAdapterRead; });
  answered = wait.result == platform::WaitResult::Signaled;
  if (LinkMode == kLinkAdapterRead && wait.result != platform::WaitResult::Quit) return true;
  // Ended meanwhile (a port error, a cancel), or the program is closing.
  ResetAdapterLink();
  return false;
}

void QX61Normal::HandleEraseAnswer(const std::uint8_t* bytes, std::uint32_t count) {
  if (LinkState == kAwaitVersion) {
    // Only the first complete text counts.
    AdapterVersionBuffer& version = Receivers().Version;
    if (AdapterKind != 0 || !version.Append(std::span(bytes, count))) return;
    const QString text = version.Text();
    PostLogLine(AdapterVersionLogLine(text));
    AdapterKind = AdapterKindFromVersion(text);
    BlockFill = 0;
  } else {
    if (adapter_answer_taken_) return;
    adapter_answer_taken_ = true;
    AdapterAnswer = bytes[0];
    BlockFill = 0;
  }
  if (AdapterEvent) AdapterEvent->Set();
}

void QX61Normal::EraseTick() {
  // A tick left over from an erase that has ended otherwise.
  if (LinkMode != kLinkAdapterErase) {
    WaitTimer->SetEnabled(false);
    return;
  }
  ++EraseTicks;
  SetProgress(static_cast<int>(EraseTicks));
  if (EraseTicks < kEraseSeconds) return;
  // The port is free before the owner hears of the end.
  ResetAdapterLink();
  DoReadDone();
}
