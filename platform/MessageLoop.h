#pragma once
// Message targets ("hidden windows") on the Qt event loop of the GUI thread:
// posted and sent messages, window timers and waits that keep dispatching.
// The program's link code is written the Windows way (a window procedure
// receiving numbered messages), and this is the whole of that machinery.
//
// Thread rules, as on Windows: windows, timers and dispatching waits belong
// to the GUI thread; PostMessage and SendMessage may be called from any
// thread. A QCoreApplication must exist before the first window is made.

#include "platform/Sync.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

namespace platform {

using WndProc = std::function<LRESULT(UINT msg, WPARAM wparam, LPARAM lparam)>;

// Creates a message target whose procedure runs in the GUI thread.
HWND AllocateHWnd(WndProc proc);
// Destroys it: its timers stop, its queued messages are dropped and senders
// still waiting on it are released with result 0. Safe inside its own
// procedure and with 0 or a stale handle.
void DeallocateHWnd(HWND wnd);
bool IsWindow(HWND wnd);

// Queues a message (any thread). False when the window does not exist.
bool PostMessage(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

// From the GUI thread the procedure is called directly. From another thread
// the caller blocks until the procedure returns or replies early
// (ReplyMessage), or the message is removed or its window destroyed before
// it ran (result 0).
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

enum class SendStatus {
  Handled,   // the procedure returned or replied; *result holds its answer
  Released,  // removed or window destroyed before the procedure ran
  NoWindow,  // no such window
  Aborted,   // `abort` was signalled first
};
// SendMessage for a worker thread that must stay stoppable: returns Aborted
// as soon as `abort` is signalled. A message not yet dispatched is then
// withdrawn; one already running is abandoned (its procedure still ends
// normally, but nobody waits for its result).
SendStatus SendMessageAbortable(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                Waitable* abort, LRESULT* result = nullptr);

// Inside a procedure: whether the message being handled was sent from
// another thread and its sender still waits.
bool InSendMessage();
// Releases the waiting sender with `result` before the procedure ends.
// False when there is no sender waiting.
bool ReplyMessage(LRESULT result);

// Removes queued messages of `wnd` with numbers first..last (inclusive),
// posted ones and sent ones not yet dispatched; their senders are released
// with result 0. Returns how many were removed.
int RemoveMessages(HWND wnd, UINT first, UINT last);
// Messages of `wnd` queued and not yet dispatched, posted and sent.
int QueuedMessageCount(HWND wnd);

// Window timers: WM_TIMER (wparam = id) every `interval_ms` while the GUI
// thread dispatches. Setting an existing id restarts its period.
bool SetTimer(HWND wnd, UINT id, UINT interval_ms);
bool KillTimer(HWND wnd, UINT id);
// Tests: makes the next `count` SetTimer calls fail as the system can.
void FailNextSetTimersForTests(int count);
// Tests: how many times SetTimer has been called (a timer's period restarts
// exactly when it is set again).
int SetTimerCallsForTests();
// Tests: window timers run `factor` times faster (1 restores the real pace),
// so that a protocol's counted seconds pass quickly.
void SetTimerSpeedupForTests(UINT factor);

// Dispatches whatever is pending and returns (Application.ProcessMessages).
void ProcessMessages();

// The application's quit request. It is never consumed by a wait: once set,
// every dispatching wait returns Quit and the main loop ends.
void RequestQuit();
bool QuitRequested();
void ClearQuitRequest();  // tests only

enum class WaitResult { Signaled, Timeout, Quit, Stopped };

struct DispatchWait {
  WaitResult result;
  int index;  // the signalled object, or -1
};

// GUI thread: dispatches messages until one of `objects` is signalled, the
// time-out (in GetTickCount ticks) passes, a quit is requested or `stop`
// (checked after every dispatch) answers true. Sleeps in the event loop
// between events; never polls.
DispatchWait WaitDispatching(const std::vector<Waitable*>& objects, DWORD timeout_ms,
                             const std::function<bool()>& stop = {});
inline WaitResult WaitDispatching(Waitable& object, DWORD timeout_ms) {
  return WaitDispatching(std::vector<Waitable*>{&object}, timeout_ms).result;
}
// Dispatches until the time-out, a quit request or `stop`.
WaitResult SleepDispatching(DWORD timeout_ms, const std::function<bool()>& stop = {});

// Wakes a dispatching wait so that it re-checks its conditions (any thread).
void WakeMessageLoop();

// Whether the caller runs in the GUI thread.
bool IsGuiThread();

// A hidden window owned by an object: allocated with the object, released
// with it.
class HiddenWindow {
public:
  explicit HiddenWindow(WndProc proc) : handle_(AllocateHWnd(std::move(proc))) {}
  ~HiddenWindow() { DeallocateHWnd(handle_); }
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;
  HWND Handle() const { return handle_; }

private:
  HWND handle_;
};

}  // namespace platform
