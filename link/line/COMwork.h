#pragma once
// The serial port of the program: one port per process, opened and
// configured here, with a writer and a reader thread while it is open. The
// threads report every event as a window message to one notify window in the
// GUI thread; this layer knows no protocol.
//
// Order of use: SetPortTimeouts, StartPort with one's own hidden window,
// WritePort and WaitPumping, SetPortNotifyWindow when another window takes
// the open link over, ClosePort at the end. All operations belong to the GUI
// thread.

#include "platform/WinTypes.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace platform {
class Waitable;
}

// Messages of the port threads. WM_PORT_WRITE goes to the writer thread; the
// others go to the notify window. WM_APP+501 is not used.
constexpr platform::UINT WM_PORT_WRITE = platform::WM_APP + 500;        // length, heap block
constexpr platform::UINT WM_PORT_WRITE_ERROR = platform::WM_APP + 502;  // error code
constexpr platform::UINT WM_PORT_READ_ERROR = platform::WM_APP + 503;   // error code
constexpr platform::UINT WM_PORT_WRITTEN = platform::WM_APP + 504;      // bytes of one write
constexpr platform::UINT WM_PORT_WRITE_DONE = platform::WM_APP + 505;   // length of a finished buffer
// Sent, not posted: wParam is the reader's buffer, lParam the count (1-128).
// The buffer is valid until the handler returns or replies (ReplyMessage).
constexpr platform::UINT WM_PORT_DATA = platform::WM_APP + 506;
constexpr platform::UINT WM_PORT_COMM_ERROR = platform::WM_APP + 507;  // CE_ mask
constexpr platform::UINT WM_PORT_FIRST = WM_PORT_WRITE;
constexpr platform::UINT WM_PORT_LAST = WM_PORT_COMM_ERROR;

// Modem state and last result (the modem layer's; the port opening clears
// them).
extern std::uint8_t ModemState;
extern std::uint32_t ModemResult;

// Read time-outs (interval, total multiplier, total constant; ms) that the
// next openings apply. They start as 500, 0, 0.
void SetPortTimeouts(platform::DWORD interval, platform::DWORD multiplier, platform::DWORD constant);

// Opens and configures the port (8 data bits, even parity, one stop bit, no
// flow control), without threads. Shows an error box on failure.
bool OpenPort(const QString& name, platform::DWORD baud_rate);
// OpenPort, then the reader and writer threads reporting to `window`.
bool StartPort(const QString& name, platform::HWND window, platform::DWORD baud_rate);
void SetPortNotifyWindow(platform::HWND window);
// Ends both threads and closes the port; nothing when it is closed.
void ClosePort();

// How many bytes the answer awaited has: the reader hands a read on as soon
// as that many have come instead of waiting for the interval time-out to
// end it (the time-outs still end a shorter or missing answer). 1 to 128;
// each opening starts with 128, a whole meter block.
void SetPortReadLength(platform::DWORD bytes);

// The longest buffer one write takes.
constexpr std::size_t kMaxPortWrite = 65535;

// Queues a copy of the bytes to the writer. True means queued, not written.
// An empty buffer is refused silently, one longer than kMaxPortWrite with a
// box, and nothing of it is sent.
bool WritePort(const std::uint8_t* bytes, std::size_t length);

bool IsPortOpen();
bool IsDsrOn();
bool IsCarrierOn();
// The modem line: no parity, DTR and RTS on. Failures are not reported.
void SetModemLineMode();
void SetDtr();
void ClearDtr();
// Aborts the pending read and/or write and clears the port's queues (the
// modem hang-up and the read-out's drain use it). The aborted operation is
// reported with code 995 and goes on.
void PurgePort(bool input, bool output);

// Whether the port holds received bytes that have not reached the notify
// window yet: in the driver's queue, or taken by the reader thread and not
// handed over.
bool PortInputWaiting();
// After a wait for an answer has run out: on a loaded machine the answer may
// have come and still be on its way to the notify window. Dispatches while
// such bytes wait, until `event` is signalled, nothing waits any more, or
// `limit_ms` have passed. True when the event came.
bool TakeWaitingInput(platform::Waitable& event, platform::DWORD limit_ms);

// Dispatches the GUI thread's messages for `ms` milliseconds (0: no limit),
// until the application quits or the port has been closed.
void WaitPumping(platform::DWORD ms);
