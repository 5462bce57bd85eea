/*
 * Connects to a meter over a serial port, dialling first when a modem sits on the line, and
 * identifies the meter from its activation status byte and the three configuration blocks of bank
 * 0. Connect drives each step in order and blocks on AnswerEvent while messages keep being
 * dispatched. The port layer posts bytes and errors to the hidden Window, and WndProc passes meter
 * bytes to OnDeviceData. OnDeviceData advances DetectState and BlockIndex and sets the event when
 * the status byte or the last block is complete. DecodeVersion and DecodeChannels then fill the
 * public fields the owner reads, and every failure path ends in Abort, which closes the link.
 */
#include "link/MeterDetector.h"

#include "common/Uses.h"
#include "link/line/COMwork.h"
#include "link/line/LineErrors.h"
#include "link/line/LinkSettings.h"
#include "link/line/MeterCodeTables.h"
#include "link/line/MeterFrames.h"
#include "link/line/Modem.h"
#include "meters/QX61base.h"
#include "platform/Format.h"
#include "platform/SerialPort.h"
#include "platform/Sleep.h"

#include <algorithm>
#include <cstring>
#include <span>

using platform::DWORD;
using platform::Format;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

std::unique_ptr<CMeterDetector> CurrentDetector;

namespace {

// The bank and blocks read at every connection: the configuration (0, 1)
// and the version area (2).
constexpr std::uint8_t kConfigBank = 0;
// Plain pause after the deactivation byte, so the meter lets go of the line.
constexpr DWORD kDeactivationPauseMs = 500;
// What one set-up command of the modem is given to answer.
constexpr DWORD kModemCommandWaitMs = 2000;
// The system's query before a log-off or shut-down.
constexpr UINT kQueryEndSession = 0x0011;

// The set-up commands after the user's initialisation string, in order.
const char* const kModemSetUp[] = {"Q0", "X4", "V1", "E1"};

QString HexByte(std::uint8_t value) { return QStringLiteral("0x") + platform::IntToHex(value, 2); }

}  // namespace

// The lambda captures this, so the detector must stay at one address. Copying is deleted for that
// reason.
CMeterDetector::CMeterDetector()
    : Window([this](UINT msg, WPARAM wparam, LPARAM lparam) { return WndProc(msg, wparam, lparam); }) {}

CMeterDetector::~CMeterDetector() = default;

bool CMeterDetector::IsLiquidMeter() const { return IsLiquidModel(Model); }

bool CMeterDetector::HasMteVersion() const { return Config.HasMteText(); }

bool CMeterDetector::IsModel3A(const ConfigBlock& config) const {
  // Model and Version come from the detector, not from the block passed in, so the answer only
  // means something after DecodeVersion has run. For example, model QX-61/3 with byte 243 equal to
  // '5' but Version 2 gives false.
  return Model == kModelQX61_3 && config.VersionChar(3) == '5' && Version >= 3;
}

// ---------------------------------------------------------------- Connect

bool CMeterDetector::Connect(const QString& port, DWORD baud, const QString& phone, bool modem, std::uint32_t serial) {
  // Later steps read a non-empty ErrorText as "a failure was recorded during the wait", so it must
  // start empty.
  ErrorText.clear();
  ErrorCode = 0;
  PortName = port;
  BaudRate = baud;
  PhoneNumber = phone;
  IsModem = modem;
  // A previous meter's version must not show through when this one's
  // version area is not valid.
  std::fill_n(Config.Bytes.begin() + ConfigBlock::kVersionAreaOffset, ConfigBlock::kVersionAreaSize, 0);
  VersionText.clear();

  // OpenLink leaves ErrorText empty, because the port layer has already shown its own message; the
  // owner then shows nothing more.
  if (!OpenLink()) return false;

  if (IsModem) {
    // DSR is checked before any command is sent, so a modem that is missing fails here with a hint
    // instead of timing out later.
    if (!IsDsrOn()) {
      ShowStatus(QStringLiteral("Проверяем подключение модема ..."));
      ErrorText = QStringLiteral("Отсутствует признак подключения модема.");
      ErrorCode = 0;
      LogLine(ErrorText);
      ErrorText += QStringLiteral("\nУбедитесь, что модем включён и подключён  к СОМ-порту.");
      Abort();
      return false;
    }
    // A carrier left up by an earlier call is dropped before initialising. Otherwise the set-up
    // commands would go out over the open connection.
    if (IsCarrierOn()) ModemHangUp();
    ShowStatus(QStringLiteral("Инициализируем модем ..."));
    // The user's initialisation string is optional. On an error reply SendModemCommand has already
    // aborted and set ErrorText.
    if (!LinkParams.ModemInitString.isEmpty() && !SendModemCommand(LinkParams.ModemInitString)) return false;
    for (const char* cmd : kModemSetUp) {
      if (!SendModemCommand(QString::fromLatin1(cmd))) return false;
    }

    ShowStatus(QStringLiteral("Звоним по номеру ") + phone + QStringLiteral("..."));
    // While busy is true the owner may ask to abort the dial. That request is seen later through
    // kModemAbortAsked.
    SetBusy(true);
    ModemResult = kModemUnknown;
    modem_rest_.clear();
    // The dial goes ahead if either ModemDial succeeded or the number passes IsDialNumber. Only
    // when both fail is nothing dialled.
    if (!ModemDial(phone) && !IsDialNumber(phone)) {
      // Refused with its box: nothing was dialled.
      SetBusy(false);
      Abort();
      return false;
    }
    WaitForCarrier(static_cast<DWORD>(LinkParams.DialTimeout));
    if (!IsCarrierOn()) {
      SetBusy(false);
      ErrorCode = 0;
      // An abort request from the user takes priority over any modem result text.
      if (ModemStateHas(kModemAbortAsked)) {
        LogLine(QStringLiteral("Операция дозвона прервана"));
        Abort();
        return false;
      }
      // With no carrier, the message depends on the last modem result. No result means a time-out,
      // OK gives a generic failure, and anything else uses that result's own text. CONNECT gets an
      // extra hint because the modem reported a connection that the DCD line never showed.
      if (ModemResult == kModemUnknown) {
        ErrorText = QStringLiteral("Истекло время на установку связи");
      } else if (ModemResult == kModemOk) {
        ErrorText = QStringLiteral("Ошибка установки связи");
      } else {
        ErrorText = ModemResultText(ModemResult);
        if (ModemResult == kModemConnect)
          ErrorText += QStringLiteral(
              "\r\nПосле установки связи сигнал наличия несущей (Carrier Detect) не обнаружен!\r\nПроверьте "
              "поддерживает ли модем этот сигнал.\r\nЕсли поддерживает, проверьте подключена ли линия DCD.");
      }
      LogLine(ErrorText);
      Abort();
      return false;
    }
    // The user may also abort in the instant the carrier comes up; the connection is then dropped
    // at once.
    if (ModemStateHas(kModemAbortAsked)) {
      LogLine(QStringLiteral("Операция дозвона прервана"));
      Abort();
      return false;
    }
    // The deactivation byte and its pause come before the first activation sent over the modem
    // line.
    SendFFByte();
    platform::Sleep(kDeactivationPauseMs);
  }
  SetBusy(false);

  // Activation, twice at most: through a modem at the same speed, on a
  // direct line once more at the other speed.
  for (int attempts = 1;; ++attempts) {
    // Trace on a direct line at 2400: with no answer, the link closes and reopens at 4800 for
    // attempt 2. If that also gets no answer, ReportNoAnswer runs. Through a modem, the second
    // attempt resends at the same speed without reopening.
    if (!SendActivation(serial)) {
      Abort();
      return false;
    }
    const bool answered = WaitForAnswer();
    // A failure reported by WndProc or OnDeviceData during the wait wins over the answer flag.
    // Some of those paths have already aborted, and Abort then finds DetectState idle and sends no
    // second deactivation byte.
    if (!ErrorText.isEmpty()) {
      Abort();
      return false;
    }
    if (answered) break;
    if (attempts == 2) {
      ReportNoAnswer();
      if (IsModem) {
        ClearStatus();
        ShowStatusInfo(0, 0);
      }
      return false;
    }
    if (IsModem) {
      LogLine(QStringLiteral("Повторно посылаем запрос активации"));
      continue;
    }
    ShowStatus(QStringLiteral("Истек период ожидания ..."));
    ShowStatus(QStringLiteral("Пытаемся соединиться на другой скорости ..."));
    // A thread blocked in SendMessage is released before the long close and reopen.
    ReplyIfSent();
    Abort();
    // Only 2400 maps to 4800; any other speed, for example 9600, becomes 2400.
    BaudRate = BaudRate == 2400 ? 4800 : 2400;
    DetectState = kIdle;
    // The event is cleared so that a set arriving late from the first speed cannot satisfy the
    // wait at the new speed.
    AnswerEvent.Reset();
    if (!OpenLink()) return false;
  }

  // The three blocks of bank 0, all within one answer time-out.
  BlockIndex = 0;
  // The first block is collected from block_[0] upward.
  BlockFill = 0;
  DetectState = kBlocksAwaited;
  // Only block 0 is requested here. OnDeviceData requests blocks 1 and 2 as each one completes,
  // and sets AnswerEvent only after block 2.
  RequestBlock(kConfigBank, 0);
  ShowStatus(QStringLiteral("Определяем параметры прибора..."));
  ShowStatusInfo(3, 1);
  const bool answered = WaitForAnswer();
  if (!ErrorText.isEmpty()) {
    ClearStatus();
    ShowStatusInfo(0, 0);
    Abort();
    return false;
  }
  // On success the port stays open and DetectState is left at kBlocksAwaited. The meter object
  // takes the port over from here.
  if (answered) {
    ClearStatus();
    ShowStatusInfo(0, 0);
    return true;
  }
  ReportNoAnswer();
  ClearStatus();
  ShowStatusInfo(0, 0);
  return false;
}

// ---------------------------------------------------------------- link steps

bool CMeterDetector::OpenLink() {
  // Port messages still queued from an earlier session are dropped, so stale data or errors cannot
  // reach WndProc for this one.
  platform::RemoveMessages(Window.Handle(), WM_PORT_FIRST, WM_PORT_LAST);
  ShowStatus(QStringLiteral("Открываем порт ") + PortName + QStringLiteral(" на скорости ") +
             platform::IntToStr(BaudRate) + QStringLiteral("..."));
  // The time-outs are set before StartPort so that the port opens with them in force.
  SetPortTimeouts(static_cast<DWORD>(LinkParams.ReadComTimeout), static_cast<DWORD>(LinkParams.TimeoutMult),
                  static_cast<DWORD>(LinkParams.TimeoutConst));
  if (StartPort(PortName, Window.Handle(), BaudRate)) {
    LogLine(QStringLiteral("Порт открыт!"));
    if (IsModem) {
      // Line mode and DTR apply only to a modem link; a direct line leaves them alone.
      SetModemLineMode();
      SetDtr();
    }
    return true;
  }
  // The port layer has shown its own message.
  ErrorCode = 0;
  LogLine(QStringLiteral("Не удалось открыть порт ") + PortName);
  return false;
}

void CMeterDetector::CloseLink() {
  // A message handled during the hang-up's waits may abort again; the
  // closing already under way finishes the job.
  if (closing_) return;
  // closing_ also stops SendModemCommand from answering an error with another Abort while the
  // hang-up runs.
  closing_ = true;
  if (IsModem) {
    if (IsCarrierOn()) {
      ShowStatus(QStringLiteral("Разрываем связь..."));
      if (IsPortOpen()) ModemHangUp();
    } else if (ModemStateHas(kModemAbortAsked) && IsPortOpen()) {
      SendModemCommand(QStringLiteral("ATH0"));
      WaitPumping(kModemCommandWaitMs);
    }
    ClearDtr();
  }
  ClosePort();
  ShowStatus(QStringLiteral("Порт закрыт!"));
  closing_ = false;
}

void CMeterDetector::Abort() {
  ClearStatus();
  // The state is captured before being reset to idle. From then on, bytes arriving during the
  // close waits are no longer treated as meter data.
  const bool activation_sent = DetectState != kIdle;
  DetectState = kIdle;
  ReplyIfSent();
  // The deactivation byte is sent only if the meter was activated, the port is still open and,
  // through a modem, the carrier is still up to carry it.
  if (IsPortOpen() && activation_sent && (!IsModem || IsCarrierOn())) {
    SendFFByte();
    platform::Sleep(kDeactivationPauseMs);
  }
  CloseLink();
}

bool CMeterDetector::SendModemCommand(const QString& cmd) {
  // The result and any partial reply are reset, so the result read after the wait belongs to this
  // command only.
  ModemResult = kModemUnknown;
  modem_rest_.clear();
  ModemCommand(cmd);
  LogLine(QStringLiteral("Посылаем команду ") + cmd);
  // The reply is parsed in WndProc during this pumped wait. Only an error result counts as
  // failure; no reply at all passes.
  WaitPumping(kModemCommandWaitMs);
  // The hang-up's own ATH0 (while closing) is not answered by another close.
  if (ModemResult == kModemError && !closing_) {
    Abort();
    ErrorText = ModemResultText(kModemError);
    LogLine(ErrorText);
    ErrorCode = 0;
    return false;
  }
  // Clearing the flag stops WndProc from logging later modem text as a reply to this command.
  ModemStateRemove(kModemCommandSent);
  return true;
}

bool CMeterDetector::SendActivation(std::uint32_t serial) {
  ShowStatus(QStringLiteral("Выполняем запрос активизации прибора ") + platform::IntToStr(serial) +
             QStringLiteral("..."));
  if (!SendMeterCommand(serial)) {
    ErrorText = QStringLiteral("Ошибка передачи команды активизации прибора");
    ErrorCode = 0;
    LogLine(ErrorText);
    return false;
  }
  // From this point WndProc passes incoming bytes to OnDeviceData instead of the modem reply
  // parser.
  DetectState = kActivationSent;
  return true;
}

bool CMeterDetector::WaitForAnswer() {
  // A negative setting is clamped to 0, so -1 means no wait at all. The event is cleared whatever
  // the result, so the next wait starts unsignalled.
  const bool answered = WaitWithMessages(AnswerEvent, static_cast<DWORD>(std::max(LinkParams.AnswerTimeout, 0)));
  AnswerEvent.Reset();
  return answered;
}

void CMeterDetector::RequestBlock(std::uint8_t bank, std::uint16_t block) {
  // The firmware is not known yet: the normal request, which every meter
  // answers for the blocks of bank 0.
  const std::array<std::uint8_t, 2> frame = NormalBlockRequest(bank, block);
  // The request announces an answer of kMeterBlockSize bytes.
  SendMeterRequest(frame.data(), frame.size(), kMeterBlockSize);
}

void CMeterDetector::ReportNoAnswer() {
  LogLine(QStringLiteral("Прибор не отвечает"));
  Abort();
  ErrorText = QStringLiteral("Истек период ожидания ответа на запрос.\nПрибор не отвечает.");
  ErrorCode = 0;
}

// ---------------------------------------------------------------- messages

LRESULT CMeterDetector::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PORT_WRITE_ERROR:
    case WM_PORT_READ_ERROR:
      // Cancelled I/O is not reported as a failure.
      if (wparam == platform::ERROR_OPERATION_ABORTED) return 0;
      ErrorText = msg == WM_PORT_WRITE_ERROR ? QStringLiteral("Произошла ошибка при записи в порт")
                                             : QStringLiteral("Произошла ошибка при чтении из порта");
      ErrorCode = static_cast<std::uint32_t>(wparam);
      Abort();
      return 0;
    case WM_PORT_DATA: {
      // The pointer to the data arrives in wparam and the byte count in lparam.
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(wparam);
      const auto count = static_cast<std::uint32_t>(lparam);
      // Through a modem, bytes count as meter data only after activation, outside dialling and
      // with the carrier up. Any other text is treated as modem output.
      const bool meter_data =
          IsModem ? (DetectState != kIdle && !ModemStateHas(kModemDialling) && IsCarrierOn()) : DetectState != kIdle;
      if (meter_data) {
        if (OnStatus) OnStatus(QString(), clWindowText, true);
        OnDeviceData(bytes, count);
      } else if (IsModem && (ModemStateHas(kModemCommandSent) || ModemStateHas(kModemDialling))) {
        // TakeModemReply keeps an unfinished line in modem_rest_ until its CR LF arrives.
        const QString text = TakeModemReply(modem_rest_, bytes, count, ModemReplyLines);
        LogLine(QStringLiteral("Ответ модема: ") + text);
      }
      return 0;
    }
    case kQueryEndSession:
      return 1;  // the detector lets the session end; the main window decides
    case WM_PORT_COMM_ERROR:
      if (DetectState == kIdle || wparam == 0) return 0;
      // The program's own text: the mask is no system error code, so the
      // owner shows the text alone. Connect sees it when its wait ends.
      ErrorText = LineErrorText(static_cast<DWORD>(wparam));
      ErrorCode = 0;
      return 0;
    default:
      return 0;
  }
}

void CMeterDetector::OnDeviceData(const std::uint8_t* bytes, std::uint32_t count) {
  // The activation answer must be exactly one byte; more than one is a protocol failure.
  if (DetectState == kActivationSent) {
    if (count == 1) {
      StatusByte = bytes[0];
      LogLine(QStringLiteral("Получен байт статуса прибора ") + HexByte(StatusByte));
      AnswerEvent.Set();
      return;
    }
    ErrorText = QStringLiteral("В ответ на запрос активизации получено более одного байта.");
    ReplyIfSent();
    Abort();
    LogLine(ErrorText);
    ErrorCode = 0;
    return;
  }
  if (DetectState != kBlocksAwaited) return;

  // The test is written as a remaining-space check, which cannot overflow because BlockFill never
  // exceeds 128. For example, BlockFill 100 plus count 40 gives 40 > 28, which is an error.
  if (count > sizeof block_ - BlockFill) {
    Abort();
    ErrorText = QStringLiteral("Нарушение протокола обмена. Прибор передал блок размером более 128 байт");
    ReplyIfSent();
    LogLine(ErrorText);
    ErrorCode = 0;
    return;
  }
  // A block may arrive over several messages; nothing is decoded until all 128 bytes are in.
  std::memcpy(block_ + BlockFill, bytes, count);
  BlockFill += count;
  if (BlockFill < sizeof block_) return;
  // The fill count is reset before the next request, whose bytes may arrive during the logging
  // below.
  BlockFill = 0;
  switch (BlockIndex) {
    case 0:
      // Block 0 fills the start of Config and block 1 follows it at offset kMeterBlockSize. Block
      // 2 is not stored whole; only its version area may be copied.
      std::copy_n(block_, kMeterBlockSize, Config.Bytes.begin());
      LogLine(QStringLiteral("Служебный байт статуса ") + HexByte(block_[ConfigBlock::kServiceStatusOffset]));
      ShowStatusInfo(3, 1);
      BlockIndex = 1;
      RequestBlock(kConfigBank, 1);
      break;
    case 1:
      std::copy_n(block_, kMeterBlockSize, Config.Bytes.begin() + kMeterBlockSize);
      ShowStatusInfo(3, 2);
      BlockIndex = 2;
      RequestBlock(kConfigBank, 2);
      break;
    default:
      ShowStatusInfo(3, 3);
      // Channels are decoded after the version because DecodeFlowChannel calls IsModel3A, which
      // needs Model, Version and byte 243.
      DecodeVersion(block_);
      DecodeChannels(Config);
      AnswerEvent.Set();
      break;
  }
}

// ---------------------------------------------------------------- decoding

void CMeterDetector::DecodeVersion(const std::uint8_t* block) {
  Modified = 0;
  HasChannel3 = 0;
  // Nothing of an earlier meter stays when this one's text says nothing.
  Version = 0;
  RegionCode = 0;
  // The version area is checked in a scratch block before Config is touched.
  ConfigBlock text;
  text.SetVersionArea(std::span<const std::uint8_t>(block, ConfigBlock::kVersionAreaSize));
  if (!text.IsVersionTextValid()) {
    // No version area: whatever block 1 brought into bytes 240-249 is not one.
    std::fill_n(Config.Bytes.begin() + ConfigBlock::kVersionAreaOffset, ConfigBlock::kVersionAreaSize, 0);
    Model = static_cast<std::uint32_t>(ModelClassFromCode(StatusByte));
    return;
  }
  // Taken before the model line, whose QX-61/3A test reads byte 243.
  Config.SetVersionArea(std::span<const std::uint8_t>(block, ConfigBlock::kVersionAreaSize));

  const int model = text.ModelFromVersionText();
  // A model of 0 from the text means it was not recognised, and the model class then comes from
  // the status byte.
  Model = static_cast<std::uint32_t>(model != 0 ? model : ModelClassFromCode(StatusByte));
  HasChannel3 = text.VersionTextHasChannel3() ? 1 : 0;
  // Modified depends on Model, so it must be computed after Model is set.
  Modified = text.VersionTextModified(static_cast<int>(Model)) ? 1 : 0;
  VersionText = text.VersionText();
  LogLine(QStringLiteral("Внутренняя версия программы прибора: ") + VersionText);
  Version = text.VersionNumber();
  RegionCode = text.RegionCodeFromVersionText();

  // ShowModelLine is called only after Version is set, because its QX-61/3A test reads Version.
  ShowModelLine();
  if (Model == kModelQX61_3) LogModel4Lines();
  if (HasChannel3) LogChannel3Lines();
}

void CMeterDetector::ShowModelLine() {
  QString line = QStringLiteral("Обнаружен прибор ") + MeterModelName(Model, IsModel3A(Config));
  // A QX-61/3 line gets neither the modified mark nor the '!'.
  if (Model != kModelQX61_3) {
    if (Modified) line += QStringLiteral(" (Модифицированный) ");
    line += QLatin1Char('!');
  }
  LogLine(line);
}

void CMeterDetector::LogModel4Lines() {
  const bool open_system = (StatusByte & 0x04) != 0;
  const bool bit5 = (StatusByte & 0x20) != 0;
  if (open_system) {
    LogLine(QStringLiteral("Открытая теплосистема"));
    LogLine(bit5 ? QStringLiteral("Режим \"Источник\"") : QStringLiteral("Режим \"Потребитель\""));
  } else {
    LogLine(QStringLiteral("Закрытая теплосистема"));
    LogLine(bit5 ? QStringLiteral("Режим \"Подпитка\"") : QStringLiteral("Режим \"Вода\""));
  }
  // Integer division truncates: 1550 hundredths gives 15 °C. dTmin keeps its fraction, so 250
  // gives 2.5.
  const int t = Config.ColdWaterHundredths() / 100;
  ColdWaterTemp = static_cast<std::uint32_t>(t);
  const double dt_min = Config.DTminHundredths() / 100.0;
  LogLine(Format(QStringLiteral("T программированное: Tпрог=%3d°C; Минимальная разность температур: dTmin=%4.1f°C"),
                 {t, dt_min}));
}

void CMeterDetector::LogChannel3Lines() {
  const auto bit = [this](std::uint8_t mask, const char* set, const char* clear) {
    LogLine(QString::fromUtf8((StatusByte & mask) != 0 ? set : clear));
  };
  LogLine(QStringLiteral("Прибор измеряет массу (объем) теплоносителя в 3-м трубопроводе"));
  bit(0x01, "Первичный преобразователь расхода на обратном трубопроводе",
      "Первичный преобразователь расхода на прямом трубопроводе");
  // The same status bits mean different things for each model. Any other model logs only the first
  // line.
  if (Model == kModelQX61_1 || Model == kModelQX61_2M) {
    bit(0x02, "Температура в третьем трубопроводе (Т3) измеряется",
        "Температура в третьем трубопроводе (Т3) НЕ измеряется");
    bit(0x20, "Теплосчётчик в режиме ИСТОЧНИК", "Теплосчётчик в режиме ПОТРЕБИТЕЛЬ");
    bit(0x40, "Расчёт массы в 3-м трубопроводе по температуре T3", "Расчёт массы в 3-м трубопроводе по температуре T2");
  } else if (Model == kModelQX61_3) {
    bit(0x02, "Расчёт массы G3 по температуре (Т3) (G3(T3) изм)",
        "Нет расчёта массы G3 по температуре (Т3) (G3(T3) не изм)");
    bit(0x08, "Расчёт массы G3 по температуре (Т2) (G3(T2) изм)",
        "Нет расчёта массы G3 по температуре (Т2) (G3(T2) не изм)");
    bit(0x40, "Расчёт массы G2 по температуре (Т3)", "Расчёт массы G2 по температуре (Т2)");
  }
}

void CMeterDetector::DecodeChannels(const ConfigBlock& config) {
  // Channel 2 fields and Qmin1Percent are reset, because a QX-61/3A channel never writes its
  // percent and a model without a second pipe skips channel 2.
  Qmax2 = 0;
  Qmin2Percent = 0;
  Dn2 = 0;
  Qmin1Percent = 0;
  DecodeFlowChannel(config, 1, QStringLiteral("первого"), Dn1, Qmax1, Qmin1Percent);
  if (HasSecondPipeModel(Model))
    DecodeFlowChannel(config, 2, QStringLiteral("второго"), Dn2, Qmax2, Qmin2Percent);
  if (HasChannel3) {
    Dn3 = static_cast<std::uint32_t>(config.Channel3Dn());
    Qmax3 = config.Qmax3();
    LogLine(Format(QStringLiteral("Параметры третьего трубопровода: Ду=%3d мм, Q3max=%5.3f м³/ч"),
                   {static_cast<int>(Dn3), Qmax3}));
  } else {
    Dn3 = 0;
    Qmax3 = 0;
  }
}

void CMeterDetector::DecodeFlowChannel(const ConfigBlock& config, int channel, const QString& ordinal,
                                       std::uint32_t& dn, float& qmax, std::int32_t& qmin_percent) {
  const ConfigBlock::FlowChannelCodes codes = config.Channel(channel);
  dn = static_cast<std::uint32_t>(DnByIndex(codes.DnIndex));
  qmax = QmaxByCode(codes.FlowCode, codes.DnIndex);
  const bool model3a = IsModel3A(config);
  double qmin = 0;
  float qnorm = 0;
  if (model3a) {
    // For a QX-61/3A, Qmin comes from the DN table rather than a percentage. For other meters, 4 %
    // of a Qmax of 10 m³/h gives a Qmin of 0.4.
    qmin = QX61base::QminByDn(dn);
    qnorm = QmaxByDn(static_cast<int>(dn));
  } else {
    qmin_percent = codes.QminPercent;
    qmin = qmin_percent * static_cast<double>(qmax) * 0.01;
  }
  LogLine(Format(QStringLiteral("Параметры %s трубопровода: Ду=%3d мм, Qmax=%5.2f м³/ч, Qmin=%5.3f м³/ч"),
                 {ordinal, static_cast<int>(dn), qmax, qmin}));
  if (model3a) LogLine(Format(QStringLiteral("Верхний предел нормированного расхода: %5.2f м³/ч"), {qnorm}));
}

// ---------------------------------------------------------------- owner

void CMeterDetector::ShowStatus(const QString& text) {
  if (OnStatus) OnStatus(text, clBlack, true);
  LogLine(text);
}

void CMeterDetector::ClearStatus() {
  if (OnStatus) OnStatus(QString(), clWindowText, false);
}

void CMeterDetector::LogLine(const QString& text) {
  if (OnLogLine) OnLogLine(text);
}

void CMeterDetector::ShowStatusInfo(int total, int current) {
  if (!OnStatusInfo) return;
  // The text is empty when either number is 0, so (0, 0) clears the line and (3, 2) shows block 2
  // of 3.
  const QString text =
      (total != 0 && current != 0) ? Format(QStringLiteral("Блок %d из %d"), {current, total}) : QString();
  OnStatusInfo(text, clBlack, true);
}

void CMeterDetector::SetBusy(bool busy) {
  if (OnBusy) OnBusy(busy);
}

void CMeterDetector::ReplyIfSent() {
  // If another thread sent the current message, ReplyMessage returns 1 to that sender now, so it
  // is not held through the waits that follow.
  if (platform::InSendMessage()) platform::ReplyMessage(1);
}
