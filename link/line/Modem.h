#pragma once
// The Hayes modem on the open port: AT commands, dialling, the wait for the
// carrier, hanging up, and the modem's reply lines turned into result codes.
// The state set and the last result (ModemState, ModemResult) are declared
// with the port in COMwork.h, whose opening clears them.
//
// The windows that receive the port's data (the detector, the meter
// object's link window) treat the data as modem text while a command or a
// dial is in progress (ModemStateHas(kModemCommandSent / kModemDialling))
// and pass each message to TakeModemReply with a rest text of their own.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// A meter behind a modem is always read at this speed.
constexpr platform::DWORD kModemBaudRate = 4800;

// Members of ModemState (bit n for member n). 3 is not used.
constexpr int kModemCommandSent = 1;  // an AT command's reply is awaited
constexpr int kModemDialling = 2;     // a number is being dialled
constexpr int kModemAbortAsked = 4;   // the user asked to stop dialling

// Members outside 1-4 are not added, not removed and never set.
void ModemStateAdd(int member);
void ModemStateRemove(int member);
bool ModemStateHas(int member);

// Result codes of ModemResult: 0 OK, 1 CONNECT, 2 RING, 3 NO CARRIER,
// 4 ERROR, 5 NO DIAL TONE, 6 BUSY, 7 NO ANSWER, 8 any other line (also
// "no result yet", which callers set before a command or a dial).
constexpr std::uint32_t kModemOk = 0;
constexpr std::uint32_t kModemConnect = 1;
constexpr std::uint32_t kModemNoCarrier = 3;
constexpr std::uint32_t kModemError = 4;
constexpr std::uint32_t kModemBusy = 6;
constexpr std::uint32_t kModemUnknown = 8;

// Sends "AT" + cmd + CR in upper case ("AT" only when cmd does not start
// with it); adds kModemCommandSent when queued. True when queued.
bool ModemCommand(const QString& cmd);

// Whether a telephone number holds dialling characters only (digits,
// blanks and *#,+-()WwPpTt!@), so that it cannot carry a modem command.
bool IsDialNumber(const QString& number);

// Dials "ATD" + T (DialRule 1) or P + number + CR in upper case, only while
// ModemState is empty; adds kModemDialling before sending. A number with
// other characters is refused first, with a box "Ошибка ввода", and nothing
// is sent. True when queued.
bool ModemDial(const QString& number);

// Purges the port and pauses 2.5 s, then, while the carrier is on, up to
// four rounds of "+++", "+++" and ATH0; clears ModemState. Always true.
bool ModemHangUp();

// Waits, dispatching messages, for the carrier, a result word, the abort
// request or `timeout_ms` (0: no limit); removes kModemDialling. The caller
// reads IsCarrierOn() and ModemResult to learn what happened.
void WaitForCarrier(platform::DWORD timeout_ms);

// Sets ModemResult from one reply line; a line of only CR LF changes
// nothing. The word is compared with the start of the line, in upper case,
// after blanks and control characters around it are trimmed.
void ParseModemReply(const QString& line);

// Moves the complete lines (each up to and including its CR LF) from the
// front of `text` into `lines` (cleared first; empty lines are skipped).
// What follows the last CR LF stays in `text`, so that the caller can join
// it with the next part of the reply.
void SplitReplyLines(QString& text, QStringList& lines);

// One port data message of modem text: joined to `rest` (what an earlier
// message left without CR LF), split into `lines`, and every line other
// than a bare CR LF parsed. Returns the message's own text for the log.
// `rest` never grows beyond a few lines: a modem that sends no CR LF at all
// loses the oldest characters.
QString TakeModemReply(QString& rest, const std::uint8_t* bytes, std::size_t count, QStringList& lines);

// The user's text for a result code; empty outside 0-8.
QString ModemResultText(std::uint32_t code);

// The cancel button: adds kModemAbortAsked.
void AbortModemDial();
