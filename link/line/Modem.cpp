/*
 * Drives a Hayes modem on the port: commands and dial strings are queued with WritePort as code
 * page 1251 text, and ModemState bits mark when the data windows should treat input as modem
 * replies. Replies come back through TakeModemReply, which splits them into CR LF lines and lets
 * ParseModemReply set ModemResult. WaitForCarrier pumps messages between its polls of the carrier,
 * ModemResult and the abort bit; ModemHangUp escapes to command mode with "+++", sends ATH0 and
 * clears the state.
 */
#include "link/line/Modem.h"

#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/MessageLoop.h"
#include "platform/Sleep.h"

#include <string_view>

using platform::DWORD;

namespace {

constexpr char kCR = '\r';

// Hang-up timing: the pause after the purge, the guard time around each
// "+++" and the wait for ATH0 to take the line down.
constexpr DWORD kHangUpSettleMs = 2500;
constexpr DWORD kEscapeGuardMs = 2500;
constexpr DWORD kHangUpCommandMs = 2000;
// Each round takes 7 s, so a hang-up lasts at most about 2.5 + 4 × 7 = 30.5 s plus the sending.
constexpr int kHangUpRounds = 4;
// After the carrier or a result word came, the modem's remaining text is
// let in before the caller goes on.
constexpr DWORD kSettleAfterResultMs = 3000;
constexpr DWORD kCarrierPollMs = 500;

// What a rest of reply text without CR LF may hold: a few reply lines.
constexpr qsizetype kMaxReplyRest = 256;

// Result words by code, compared with the start of a line in this order.
const char* const kResultWords[] = {"OK",    "CONNECT",      "RING", "NO CARRIER",
                                    "ERROR", "NO DIAL TONE", "BUSY", "NO ANSWER"};

// Members 1-4 map to bits 0x02-0x10; the state functions below refuse any other member.
bool ValidMember(int member) { return member >= 1 && member <= 4; }

std::uint8_t MemberBit(int member) { return static_cast<std::uint8_t>(1u << member); }

bool Send(const QString& text) {
  const std::string bytes = platform::TextToCp1251(text);
  return WritePort(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::uint16_t>(bytes.size()));
}

bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7F; }

// Cuts characters up to U+0020 and DEL from both ends; e.g. " OK\r\n" gives "OK", and text made
// only of such characters gives an empty string.
QString TrimBlanksAndControls(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.mid(first, last - first);
}

}  // namespace

void ModemStateAdd(int member) {
  if (ValidMember(member)) ModemState |= MemberBit(member);
}

void ModemStateRemove(int member) {
  if (ValidMember(member)) ModemState &= static_cast<std::uint8_t>(~MemberBit(member));
}

bool ModemStateHas(int member) { return ValidMember(member) && (ModemState & MemberBit(member)) != 0; }

bool ModemCommand(const QString& cmd) {
  QString s = cmd;
  // AT is prefixed unless the first two characters are "at" in any case: "H0" becomes "ATH0\r",
  // while "atz" gets no prefix and is upper-cased to "ATZ\r".
  if (cmd.size() < 2 || cmd.left(2).toUpper() != QStringLiteral("AT")) s = QStringLiteral("AT") + cmd;
  s = (s + QLatin1Char(kCR)).toUpper();
  const bool queued = Send(s);
  // The bit is added only once the text is queued, so a failed write does not make the data
  // windows take input as modem text.
  if (queued) ModemStateAdd(kModemCommandSent);
  return queued;
}

bool IsDialNumber(const QString& number) {
  static const QString kAllowed = QStringLiteral(" *#,+-()WwPpTt!@");
  for (const QChar c : number) {
    if (c.unicode() >= '0' && c.unicode() <= '9') continue;
    if (!kAllowed.contains(c)) return false;
  }
  // An empty number passes.
  return true;
}

bool ModemDial(const QString& number) {
  // The number comes from the meter database: a CR or a semicolon in it
  // would let it issue modem commands of its own.
  if (!IsDialNumber(number)) {
    platform::MessageBox(QStringLiteral("Недопустимый номер телефона \"") + number +
                             QStringLiteral("\".\nНомер может содержать только цифры, пробелы и символы *#,+-()WwPpTt!@"),
                         QStringLiteral("Ошибка ввода"), platform::MB_OK | platform::MB_ICONERROR);
    return false;
  }
  // Refuses without a message while any state bit is set, e.g. a command reply still awaited or an
  // abort request left from an earlier dial.
  if (ModemState != 0) return false;
  // E.g. DialRule 1 and "123-45w6" give "ATDT123-45W6\r"; any other DialRule gives P.
  const QString s =
      (QStringLiteral("ATD") + (LinkParams.DialRule == 1 ? QStringLiteral("T") : QStringLiteral("P")) + number + QLatin1Char(kCR))
          .toUpper();
  ModemStateAdd(kModemDialling);
  return Send(s);
}

bool ModemHangUp() {
  if (IsPortOpen()) {
    PurgePort(true, true);
    platform::Sleep(kHangUpSettleMs);
  }
  // The carrier is checked before each round, so the loop stops once the line is down and sends
  // nothing when there was no carrier.
  for (int round = 0; round < kHangUpRounds && IsCarrierOn(); ++round) {
    Send(QStringLiteral("+++"));
    WaitPumping(kEscapeGuardMs);
    Send(QStringLiteral("+++"));
    WaitPumping(kEscapeGuardMs);
    ModemCommand(QStringLiteral("ATH0"));
    WaitPumping(kHangUpCommandMs);
    PurgePort(true, false);
  }
  // State is cleared whether or not the carrier went down, which lets ModemDial run again.
  ModemState = 0;
  return true;
}

void WaitForCarrier(DWORD timeout_ms) {
  const DWORD start = platform::GetTickCount();
  for (;;) {
    const bool carrier = IsCarrierOn();
    if (carrier) {
      WaitPumping(kSettleAfterResultMs);
      ModemStateRemove(kModemDialling);
    }
    // Past the time-out this returns before the result and abort checks, leaving kModemDialling
    // set unless the carrier came; a timeout_ms of 0 never expires.
    if (timeout_ms > 0 && platform::TicksBetween(start, platform::GetTickCount()) > timeout_ms) return;
    if (carrier) return;
    // Any recognised word ends the wait, OK and RING included, after the same settling pause.
    if (ModemResult != kModemUnknown) {
      WaitPumping(kSettleAfterResultMs);
      ModemStateRemove(kModemDialling);
      return;
    }
    // The abort bit itself stays set; ModemHangUp or a new port opening clears it.
    if (ModemStateHas(kModemAbortAsked)) {
      ModemStateRemove(kModemDialling);
      return;
    }
    WaitPumping(kCarrierPollMs);
    if (platform::QuitRequested() || !IsPortOpen()) return;
  }
}

void ParseModemReply(const QString& line) {
  if (line == QStringLiteral("\r\n")) return;
  // Words are tried in table order and the first match wins; e.g. "CONNECT 9600\r\n" fails "OK" on
  // "CO" and matches "CONNECT", giving 1.
  for (std::uint32_t code = 0; code < std::size(kResultWords); ++code) {
    const QString word = QString::fromLatin1(kResultWords[code]);
    // The line is cut before it is trimmed, so " OK\r\n" is cut to " O" and matches no word.
    if (TrimBlanksAndControls(line.left(word.size()).toUpper()) == word) {
      ModemResult = code;
      return;
    }
  }
  ModemResult = kModemUnknown;
}

void SplitReplyLines(QString& text, QStringList& lines) {
  lines.clear();
  for (;;) {
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"));
    if (end < 0) return;
    const QString line = text.left(end + 2);
    text.remove(0, end + 2);
    if (!line.isEmpty()) lines.append(line);
  }
}

QString TakeModemReply(QString& rest, const std::uint8_t* bytes, std::size_t count, QStringList& lines) {
  const QString received = platform::Cp1251ToText(std::string_view(reinterpret_cast<const char*>(bytes), count));
  rest += received;
  SplitReplyLines(rest, lines);
  // The rest is shortened only after splitting, so complete lines are never cut; only an
  // unterminated tail is kept to its last 256 characters.
  if (rest.size() > kMaxReplyRest) rest = rest.right(kMaxReplyRest);
  // Each line overwrites ModemResult, so a message whose last line is unrecognised leaves 8 even
  // after an earlier OK.
  for (const QString& line : lines) ParseModemReply(line);
  return received;
}

QString ModemResultText(std::uint32_t code) {
  switch (code) {
    case 0: return QStringLiteral("Операция выполнена успешно.");
    case 1: return QStringLiteral("Установлена связь.");
    case 2: return QStringLiteral("Обнаружен сигнал звонка по телефонной линии.");
    case 3: return QStringLiteral("Модем потерял несущую частоту или не получил ответ от удаленного модема.");
    case 4: return QStringLiteral("Ошибка выполнения командной строки, переданной модему.");
    case 5:
      return QStringLiteral(
          "Отсутствует сигнал станции при снятии трубки (нет гудка).\r\nПроверьте подключен ли модем к телефонной линии.");
    case 6: return QStringLiteral("Модем обнаружил сигнал \"Занято\" после набора номера.");
    case 7: return QStringLiteral("Не выполнено условие 5-ти секундной тишины в линии.");
    case 8: return QStringLiteral("Неизвестный результат");
    default: return QString();
  }
}

// Only sets the bit; WaitForCarrier notices it at its next pass.
void AbortModemDial() { ModemStateAdd(kModemAbortAsked); }
