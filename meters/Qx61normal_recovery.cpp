// QX61Normal: the read-out's recovery after a break. A request left
// unanswered past its deadline, a line error, an answer that does not fit
// the protocol on a modem line or a lost carrier: the port is drained, the
// meter deactivated and activated again (the port reopened or the modem
// redialled first where needed), and once the meter has answered the
// activation the interrupted stage resumes (ReadCurrentData). After
// MaxTryCount silent recoveries on a direct line the user is asked whether
// to go on.
//
// Retries and their limits, at a glance:
//   - direct line: every time-out and line error recovers; RetryCount counts
//     recoveries since the last answer, and every MaxTryCount of them the
//     continue question comes (no answer within 10 s counts as Yes);
//   - modem: recoveries do not count; a lost carrier is redialled until it
//     is back, the user cancels or the port closes;
//   - an activation answered with more than one byte is repeated, unbounded;
//   - a port that cannot be reopened after a line error is retried while
//     the user answers Yes.

#include "meters/Qx61normal.h"

#include "common/Uses.h"
#include "link/line/COMwork.h"
#include "link/line/ContinueReadQuestion.h"
#include "link/line/LinkSettings.h"
#include "link/line/MeterFrames.h"
#include "link/line/Modem.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"
#include "platform/Sleep.h"

#include <algorithm>

using platform::DWORD;

namespace {

// The count-down of the continue question.
constexpr int kContinueCountDownMs = 10000;
// Pauses: the port is left closed before a reopening after the question,
// the meter is given time after the deactivation byte, the line settles
// after a line error, the deactivation goes out before the port closes.
constexpr DWORD kReopenPauseMs = 3000;
constexpr DWORD kDeactivationPauseMs = 400;
constexpr DWORD kLineErrorPauseMs = 500;
constexpr DWORD kCloseAfterDeactivationMs = 20;
// The modem's stale answers and text are let run out this long.
constexpr DWORD kModemDrainMs = 4000;
// What the modem gets to hang up after an unsuccessful dial.
constexpr DWORD kHangUpWaitMs = 2000;
// DrainPort looks for new port messages this often.
constexpr DWORD kDrainSliceMs = 10;

QString SerialNumberText(std::int32_t serial) { return platform::IntToStr(serial); }

void MessageLineRed(QX61base& meter) {
  if (QX61base::TLineEvent line = meter.OnMessageLine) line(QString(), clRed, true);
}

std::uint32_t MaxTries() { return static_cast<std::uint32_t>(std::max(LinkParams.MaxTryCount, 0)); }

void ReopenTimeouts() {
  SetPortTimeouts(static_cast<DWORD>(LinkParams.ReadComTimeout), static_cast<DWORD>(LinkParams.TimeoutMult),
                  static_cast<DWORD>(LinkParams.TimeoutConst));
}

}  // namespace

// ---------------------------------------------------------------- time-outs

void QX61Normal::OnTimeout(TOutTimer*) {
  if (LinkMode == kLinkMeterRead)
    MeterTimeout();
  else if (LinkMode == kLinkAdapterRead)
    AdapterTimeout();
}

void QX61Normal::MeterTimeout() {
  if (!IsPortOpen()) {
    TimeoutTimer->SetEnabled(false);
    return;
  }
  // Wrap-safe: the tick count wraps after 49.7 days, and 0 means that no
  // answer is awaited.
  if (!platform::DeadlinePassed(platform::GetTickCount(), ReplyDeadline)) return;
  TimeoutTimer->SetEnabled(false);
  if (!ModemLink) {
    PostLogLine(QStringLiteral("Истек период ожидания ответа на запрос. Прибор не отвечает"));
    PostLogLine(QStringLiteral("Пытаемся восстановить чтение..."));
    RetryAfterTimeout();
    return;
  }
  if (IsCarrierOn()) {
    PostLogLine(QStringLiteral("Прибор не отвечает"));
    ReconnectLink(QStringLiteral("Повторяем попытку считать данные"));
    return;
  }
  PostLogLine(QStringLiteral("Прибор не отвечает:связь с удаленным модемом разорвана"));
  if (DialModem()) {
    ReconnectLink(QStringLiteral("Связь восстановлена"));
    return;
  }
  // A cancel has ended the read already; a port that closed has not.
  if (Cancelled) return;
  PostLogLine(QStringLiteral("Не удалось восстановить связь!"));
  ReadFailed();
}

bool QX61Normal::RetryAfterTimeout() {
  if (LinkState == kReadIdle) return false;
  const std::uint32_t interrupted = LinkState;
  LinkState = kReadIdle;
  DrainPort(static_cast<DWORD>(std::max(LinkParams.AnswerTimeout, 0)));
  SendFFByte();
  if (RetryCount >= MaxTries()) {
    if (!AskToContinue()) return false;
    ClosePort();
    platform::Sleep(kReopenPauseMs);
    PostLogLine(QStringLiteral("Повторно открываем порт ") + PortName + QStringLiteral("..."));
    ReopenTimeouts();
    if (!StartPort(PortName, LinkWindow, BaudRate)) {
      PostLogLine(QStringLiteral("Произошла ошибка повторного открытия порта"));
      ReadFailed();
      return false;
    }
    PostLogLine(QStringLiteral("Порт открыт!"));
  }
  platform::Sleep(kDeactivationPauseMs);
  if (!SendReactivation(interrupted)) return false;
  PostLogLine(QStringLiteral("Повторно выполняем запрос активизации прибора ") +
              SerialNumberText(SerialNumber) + QStringLiteral("..."));
  MessageLineRed(*this);
  ++RetryCount;
  return true;
}

bool QX61Normal::AskToContinue() {
  DoAnimateStop();
  if (AskContinueRead(static_cast<int>(RetryCount), kContinueCountDownMs) != kContinueYes) {
    PostLogLine(QStringLiteral("Операция считывания прервана"));
    // The link is ended as every failed read ends it: port closed, idle.
    ReadFailed();
    return false;
  }
  RetryCount = 0;
  DoAnimatePlay();
  return true;
}

// ---------------------------------------------------------------- line errors, modem

bool QX61Normal::ReconnectLink(const QString& text) {
  ReplyDeadline = 0;
  TimeoutTimer->SetEnabled(false);
  const std::uint32_t interrupted = LinkState;
  LinkState = kReadIdle;
  if (ModemLink) {
    PostLogLine(text);
    ReplyIfSent();
    ReactivateModem(interrupted);
    return true;
  }
  ReplyIfSent();
  platform::Sleep(kLineErrorPauseMs);
  PostLogLine(text);
  platform::ProcessMessages();
  // What ran meanwhile may have ended the read (the cancel button, a port
  // error): nothing is to be reopened then.
  if (Cancelled || LinkMode != kLinkMeterRead) return false;
  if (RetryCount >= MaxTries() && !AskToContinue()) return false;
  PostLogLine(QStringLiteral("Повторно открываем порт ") + PortName + QStringLiteral("..."));
  if (IsPortOpen()) SendFFByte();
  platform::Sleep(kCloseAfterDeactivationMs);
  ClosePort();
  for (;;) {
    ReopenTimeouts();
    if (StartPort(PortName, LinkWindow, BaudRate)) break;
    PostLogLine(QStringLiteral("Не удалось повторно открыть порт ") + PortName);
    const int answer = platform::MessageBox(
        QStringLiteral("Не удаётся повторно открыть порт ") + PortName + QStringLiteral(".\nПовторить попытку?"),
        ReadingCaption, platform::MB_YESNO | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    if (answer != platform::IDYES) {
      PostLogLine(QStringLiteral("Операция считывания прервана"));
      ReadFailed();
      DoAnimateStop();
      return false;
    }
  }
  PostLogLine(QStringLiteral("Порт открыт!"));
  if (!SendReactivation(interrupted)) return false;
  PostLogLine(QStringLiteral("Выполняем запрос активизации прибора ") + SerialNumberText(SerialNumber) +
              QStringLiteral("..."));
  MessageLineRed(*this);
  ++RetryCount;
  return true;
}

void QX61Normal::ReactivateModem(std::uint32_t interruptedState) {
  if (RegainModemLine()) Reactivate(interruptedState);
}

bool QX61Normal::RecoverRead() {
  const std::uint32_t interrupted = LinkState;
  LinkState = kReadIdle;
  ReplyIfSent();
  TimeoutTimer->SetEnabled(false);
  // The block is asked for again only once the activation is answered:
  // asked at once, the status byte would land in the block and the block
  // would overrun again, round after round.
  return RegainModemLine() && Reactivate(interrupted);
}

bool QX61Normal::RegainModemLine() {
  DrainPort(kModemDrainMs);
  if (IsCarrierOn() || DialModem()) return true;
  // A cancel has ended the read already.
  if (!Cancelled) {
    PostLogLine(QStringLiteral("Не удалось восстановить связь!"));
    ReadFailed();
  }
  return false;
}

bool QX61Normal::Reactivate(std::uint32_t interrupted) {
  SendFFByte();
  platform::Sleep(kDeactivationPauseMs);
  return SendReactivation(interrupted);
}

bool QX61Normal::SendReactivation(std::uint32_t interrupted) {
  if (!SendMeterCommand(static_cast<std::uint32_t>(SerialNumber))) {
    // No answer can come to an activation that never went out: waiting for
    // one would wait for ever.
    PostLogLine(QStringLiteral("Ошибка передачи команды активизации прибора"));
    ReadFailed();
    return false;
  }
  StartTimeout();
  TimeoutTimer->SetEnabled(true);
  // A recovery that interrupts a re-activation keeps the stage saved before.
  if (interrupted != kReadReactivation && interrupted != kReadIdle) SavedLinkState = interrupted;
  LinkState = kReadReactivation;
  return true;
}

void QX61Normal::DrainPort(DWORD ms) {
  PurgePort(true, true);
  // Counted in slices as well as on the clock, so that a clock that only a
  // test moves cannot hold the drain for ever.
  const DWORD start = platform::GetTickCount();
  for (DWORD slept = 0; slept < ms && platform::TicksBetween(start, platform::GetTickCount()) < ms;
       slept += kDrainSliceMs) {
    platform::RemoveMessages(LinkWindow, WM_PORT_FIRST, WM_PORT_LAST);
    platform::Sleep(std::min(kDrainSliceMs, ms - slept));
  }
  platform::RemoveMessages(LinkWindow, WM_PORT_FIRST, WM_PORT_LAST);
  PurgePort(true, true);
}

bool QX61Normal::DialModem() {
  PostLogLine(QStringLiteral("Звоним по номеру ") + PhoneNumber);
  if (IsPortOpen()) DrainPort(kModemDrainMs);
  while (!Cancelled) {
    ModemResult = kModemUnknown;
    ModemState = 0;
    if (!IsPortOpen()) return false;
    modem_rest_.clear();
    // A number the modem layer refuses (it says why) stays refused.
    if (!ModemDial(PhoneNumber)) return false;
    WaitForCarrier(static_cast<DWORD>(std::max(LinkParams.DialTimeout, 0)));
    // A cancel or a closed port ended the wait: nothing more is sent.
    if (Cancelled || !IsPortOpen()) return false;
    if (IsCarrierOn()) return true;
    const QString reason = ModemResult == kModemUnknown ? QStringLiteral("Истекло время на установку связи.")
                                                         : ModemResultText(ModemResult);
    ModemCommand(QStringLiteral("ATH0"));
    WaitPumping(kHangUpWaitMs);
    PostLogLine(reason + QStringLiteral(" Звоним еще раз..."));
  }
  return false;
}

// ---------------------------------------------------------------- resuming

void QX61Normal::HandleReactivationAnswer(const std::uint8_t* bytes, std::uint32_t count) {
  if (count == 1) {
    StatusByte = bytes[0];
    ReplyDeadline = 0;
    TimeoutTimer->SetEnabled(false);
    PostLogLine(QStringLiteral("Получена квитанция прибора на активизацию 0x") + platform::IntToHex(bytes[0], 2));
    ReadCurrentData();
    return;
  }
  if (!ModemLink) {
    ReplyIfSent();
    DrainPort(static_cast<DWORD>(std::max(LinkParams.AnswerTimeout, 0)));
    if (!Reactivate(kReadReactivation)) return;
    PostLogLine(QStringLiteral("В ответ на запрос активизации получено более одного байта."));
    PostLogLine(QStringLiteral("Проверьте, подключен ли прибор к электропитанию."));
    PostLogLine(QStringLiteral("Повторяем запрос активации..."));
    return;
  }
  TimeoutTimer->SetEnabled(false);
  ReplyIfSent();
  if (!RegainModemLine()) return;
  PostLogLine(QStringLiteral("ActivateCounter-ошибка протокола"));
  if (!Reactivate(kReadReactivation)) return;
  PostLogLine(QStringLiteral("nByte ") + platform::IntToStr(count));
  PostLogLine(QStringLiteral("В ответ на запрос активизации получено более одного байта.\nПовторяем запрос активации..."));
}

void QX61Normal::ReadCurrentData() {
  switch (SavedLinkState) {
    case kReadResumed:
    case kReadReactivation:
    case kReadScan:
      // The scan starts again from its first bank: the entries of the banks
      // scanned before the break are gone, and resuming in the middle could
      // pass over the last banks and the scan's completion.
      LinkState = kReadResumed;
      ReadNextStep();
      return;
    case kReadCurrent:
      LinkState = kReadCurrent;
      if (CurrentPart >= kCurrentParts) {
        FinishRead();
        return;
      }
      // The current values start again at part 0.
      SetProgressPos(ProgressPos - std::min(CurrentFill, ProgressPos));
      CurrentPart = 0;
      CurrentFill = 0;
      BlockFill = 0;
      if (!SendCurrentRequest()) {
        ReadFailed();
        return;
      }
      PostMessageLine(QStringLiteral("Считывание текущих данных..."));
      ShowBlockProgress(kCurrentParts, 1);
      return;
    case kReadHourly:
    case kReadDaily:
    case kReadEvents: {
      LinkState = SavedLinkState;
      const ArchiveSegment ring = RingOf(LinkState);
      if (BlockNumber >= MemoryMap[ring].EndBlock) {
        ReadNextStep();
        return;
      }
      TakeBackBlockProgress();
      QueryBlock(RingOrder(ring), RingBaseBank(ring));
      return;
    }
    case kReadHourSearch:
      LinkState = kReadHourSearch;
      TakeBackBlockProgress();
      BlockNumber = static_cast<std::uint16_t>(std::max((SearchLow + SearchHigh) / 2, 0));
      QueryBlock(HourOrder, RingBaseBank(HourSegment));
      return;
    case kReadDaySearch:
      LinkState = kReadDaySearch;
      TakeBackBlockProgress();
      QueryBlock(DayOrder, RingBaseBank(DaySegment));
      return;
    default: return;
  }
}
