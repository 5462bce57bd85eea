/*
 * Emulates Windows message targets on one Loop QObject that lives in the GUI thread as a child of
 * the application. Posting or sending stores a record in a mutex-guarded list and posts a Qt event
 * holding a shared pointer to it. Handling that event takes the record out of the list and calls
 * the window procedure, so a message removed before then is only flagged or released. A sender in
 * another thread blocks on the record's done event, which is set when the procedure returns or
 * replies, or when the message is dropped. Window timers map onto QObject timers, and the free
 * functions reach the loop through a guarded global pointer.
 */
#include "platform/MessageLoop.h"

#include "platform/Application.h"
#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// Sticky quit flag: set by RequestQuit or by any Quit event the filter sees, and cleared only by
// ClearQuitRequest.
std::atomic<bool> g_quit{false};
// How many upcoming SetTimer calls fail on purpose; each failure uses one.
std::atomic<int> g_failing_timers{0};
std::atomic<int> g_set_timer_calls{0};
// Divisor of timer intervals; SetTimerSpeedupForTests keeps it at least 1, so SetTimer never
// divides by zero.
std::atomic<UINT> g_timer_speedup{1};

// A posted message. `removed` lets its still-queued Qt event notice that it was taken out of
// posted_, and `where` lets dispatch erase it without a search.
struct PostRecord {
  HWND wnd = 0;
  UINT msg = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  bool removed = false;
  std::list<std::shared_ptr<PostRecord>>::iterator where;
};

// A sent message, shared by the waiting sender and its Qt event. State goes Queued, then Running,
// then Replied or Finished; it is Released when dropped before it ran, and Withdrawn when the
// sender gave up.
struct SendRecord {
  enum class State { Queued, Running, Replied, Finished, Released, Withdrawn };
  HWND wnd = 0;
  UINT msg = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  State state = State::Queued;
  LRESULT result = 0;
  Event done{true};
  std::list<std::shared_ptr<SendRecord>>::iterator where;
};

// Event types of their own, so event() can tell message events from Qt's.
const QEvent::Type kPostedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kSentEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Carries one of the two records; the shared pointer keeps the record alive until the event is
// handled, even after removal from its list.
class MessageEvent : public QEvent {
public:
  explicit MessageEvent(std::shared_ptr<PostRecord> post)
      : QEvent(kPostedEvent), post_(std::move(post)) {}
  explicit MessageEvent(std::shared_ptr<SendRecord> send)
      : QEvent(kSentEvent), send_(std::move(send)) {}
  std::shared_ptr<PostRecord> post_;
  std::shared_ptr<SendRecord> send_;
};

// Key of timers_, ordered by handle, then by id.
struct TimerKey {
  HWND wnd;
  UINT id;
  bool operator<(const TimerKey& o) const { return wnd != o.wnd ? wnd < o.wnd : id < o.id; }
};

// Records of the sent messages being handled, innermost last; null for a
// message that has no waiting sender.
thread_local std::vector<SendRecord*> t_dispatching;

// mutex_ guards every container. Window procedures are called only after the lock is dropped, so a
// procedure may post, send, remove or deallocate.
class Loop : public QObject {
public:
  Loop() { QCoreApplication::instance()->installEventFilter(this); }
  ~Loop() override;

  // Handles count up from 1 and are not reused, so 0 never names a window. Procedures are held by
  // shared_ptr, so a call in progress keeps its procedure after Deallocate.
  HWND Allocate(WndProc proc) {
    std::lock_guard lock(mutex_);
    HWND wnd = next_handle_++;
    windows_.emplace(wnd, std::make_shared<WndProc>(std::move(proc)));
    return wnd;
  }

  // Erases the window first, so later posts, sends and timer calls fail. It then drops its timers
  // and every queued message (0..0xFFFFFFFF covers all numbers). Qt timers are killed and senders
  // released after unlocking.
  void Deallocate(HWND wnd) {
    std::vector<std::shared_ptr<SendRecord>> released;
    std::vector<int> qt_timers;
    {
      std::lock_guard lock(mutex_);
      // An unknown or already freed handle changes nothing.
      if (windows_.erase(wnd) == 0) return;
      for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.wnd == wnd) {
          qt_timers.push_back(it->second);
          timer_keys_.erase(it->second);
          it = timers_.erase(it);
        } else {
          ++it;
        }
      }
      RemoveLocked(wnd, 0, 0xFFFFFFFFu, released);
    }
    for (int id : qt_timers) killTimer(id);
    Release(released);
  }

  // A call of the procedure in the caller's thread (a send within the GUI thread).
  LRESULT Deliver(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    std::shared_ptr<WndProc> proc;
    {
      std::lock_guard lock(mutex_);
      proc = FindLocked(wnd);
    }
    // A window gone gives 0. The null record makes InSendMessage and ReplyMessage answer false
    // inside this call.
    return proc ? Call(*proc, nullptr, msg, wparam, lparam) : 0;
  }

  bool Exists(HWND wnd) {
    std::lock_guard lock(mutex_);
    return windows_.count(wnd) != 0;
  }

  // The window check and the push share one lock, so a concurrent Deallocate either makes the post
  // fail or finds and drops the record.
  bool Post(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto record = std::make_shared<PostRecord>();
    record->wnd = wnd;
    record->msg = msg;
    record->wparam = wparam;
    record->lparam = lparam;
    {
      std::lock_guard lock(mutex_);
      if (windows_.count(wnd) == 0) return false;
      posted_.push_back(record);
      record->where = std::prev(posted_.end());
    }
    QCoreApplication::postEvent(this, new MessageEvent(record), Qt::NormalEventPriority);
    return true;
  }

  // As Post, but returns the record for the sender to wait on, or null for an unknown window.
  std::shared_ptr<SendRecord> QueueSend(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto record = std::make_shared<SendRecord>();
    record->wnd = wnd;
    record->msg = msg;
    record->wparam = wparam;
    record->lparam = lparam;
    {
      std::lock_guard lock(mutex_);
      if (windows_.count(wnd) == 0) return nullptr;
      sent_.push_back(record);
      record->where = std::prev(sent_.end());
    }
    // Sent messages overtake posted ones, as on Windows.
    QCoreApplication::postEvent(this, new MessageEvent(record), Qt::HighEventPriority);
    return record;
  }

  // The sender stopped waiting: withdraw the message if it has not run yet.
  SendStatus Abandon(SendRecord& record, LRESULT* result) {
    std::lock_guard lock(mutex_);
    switch (record.state) {
      // Not dispatched yet: out of sent_ now, and its queued event sees Withdrawn and skips it.
      case SendRecord::State::Queued:
        sent_.erase(record.where);
        record.state = SendRecord::State::Withdrawn;
        return SendStatus::Aborted;
      // The procedure runs on, but DeliverSent sees Withdrawn and drops its result without
      // signalling.
      case SendRecord::State::Running:
        record.state = SendRecord::State::Withdrawn;
        return SendStatus::Aborted;
      // Replied, Finished or Released: the abort came too late, so the real outcome is reported.
      default:
        return Outcome(record, result);
    }
  }

  // Called once done is set.
  SendStatus Collect(SendRecord& record, LRESULT* result) {
    std::lock_guard lock(mutex_);
    return Outcome(record, result);
  }

  // Only the innermost message counts, and it must be a sent one still Running. Setting Replied
  // under the lock makes DeliverSent keep this result and not signal done again.
  bool Reply(LRESULT result) {
    if (t_dispatching.empty() || t_dispatching.back() == nullptr) return false;
    SendRecord* record = t_dispatching.back();
    {
      std::lock_guard lock(mutex_);
      if (record->state != SendRecord::State::Running) return false;
      record->result = result;
      record->state = SendRecord::State::Replied;
    }
    record->done.Set();
    return true;
  }

  // False once replied or withdrawn, as the state is then no longer Running.
  bool SenderWaiting() {
    if (t_dispatching.empty() || t_dispatching.back() == nullptr) return false;
    std::lock_guard lock(mutex_);
    return t_dispatching.back()->state == SendRecord::State::Running;
  }

  int Remove(HWND wnd, UINT first, UINT last) {
    std::vector<std::shared_ptr<SendRecord>> released;
    int count;
    {
      std::lock_guard lock(mutex_);
      count = RemoveLocked(wnd, first, last, released);
    }
    Release(released);
    return count;
  }

  // Only records still in the lists count; a dispatched or removed message has left them.
  int Count(HWND wnd) {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& p : posted_) count += p->wnd == wnd;
    for (const auto& s : sent_) count += s->wnd == wnd;
    return count;
  }

  // Setting an existing id kills its Qt timer first, so the period restarts from now. An interval
  // of 0 becomes 1 ms; Qt's id 0 means no timer was started.
  bool StartTimer(HWND wnd, UINT id, UINT interval) {
    std::lock_guard lock(mutex_);
    if (windows_.count(wnd) == 0) return false;
    TimerKey key{wnd, id};
    if (auto it = timers_.find(key); it != timers_.end()) {
      killTimer(it->second);
      timer_keys_.erase(it->second);
      timers_.erase(it);
    }
    int qt_id = startTimer(std::chrono::milliseconds(interval == 0 ? 1 : interval), Qt::PreciseTimer);
    if (qt_id == 0) return false;
    timers_[key] = qt_id;
    timer_keys_[qt_id] = key;
    return true;
  }

  // False when this window has no timer with that id.
  bool StopTimer(HWND wnd, UINT id) {
    std::lock_guard lock(mutex_);
    auto it = timers_.find(TimerKey{wnd, id});
    if (it == timers_.end()) return false;
    killTimer(it->second);
    timer_keys_.erase(it->second);
    timers_.erase(it);
    return true;
  }

protected:
  bool event(QEvent* e) override {
    if (e->type() == kPostedEvent) {
      DeliverPosted(*static_cast<MessageEvent*>(e)->post_);
      return true;
    }
    if (e->type() == kSentEvent) {
      DeliverSent(static_cast<MessageEvent*>(e)->send_);
      return true;
    }
    return QObject::event(e);
  }

  // A Qt timer id missing from timer_keys_ belongs to no window timer and is ignored. WM_TIMER
  // carries the timer id in wparam.
  void timerEvent(QTimerEvent* e) override {
    std::shared_ptr<WndProc> proc;
    TimerKey key{};
    {
      std::lock_guard lock(mutex_);
      auto it = timer_keys_.find(e->timerId());
      if (it == timer_keys_.end()) return;
      key = it->second;
      proc = FindLocked(key.wnd);
    }
    if (proc) Call(*proc, nullptr, WM_TIMER, key.id, 0);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    // Any way the application is asked to quit (QCoreApplication::quit, the
    // last window closing) becomes the program's sticky quit request.
    if (e->type() == QEvent::Quit && watched == QCoreApplication::instance()) g_quit = true;
    // False lets the Quit event go on to the application unchanged.
    return false;
  }

private:
  std::shared_ptr<WndProc> FindLocked(HWND wnd) {
    auto it = windows_.find(wnd);
    return it == windows_.end() ? nullptr : it->second;
  }

  // Caller holds mutex_. Replied and Finished give the procedure's answer; any other state reports
  // Released with result 0.
  static SendStatus Outcome(const SendRecord& record, LRESULT* result) {
    switch (record.state) {
      case SendRecord::State::Replied:
      case SendRecord::State::Finished:
        if (result) *result = record.result;
        return SendStatus::Handled;
      default:
        if (result) *result = 0;
        return SendStatus::Released;
    }
  }

  // Caller holds mutex_. Matches the window and an inclusive range: first 0x400, last 0x400
  // removes only 0x400. Posted records are only flagged, since their Qt events are still queued.
  // Sent records become Released and are returned for signalling after unlocking.
  int RemoveLocked(HWND wnd, UINT first, UINT last,
                   std::vector<std::shared_ptr<SendRecord>>& released) {
    int count = 0;
    for (auto it = posted_.begin(); it != posted_.end();) {
      PostRecord& p = **it;
      if (p.wnd == wnd && p.msg >= first && p.msg <= last) {
        p.removed = true;
        it = posted_.erase(it);
        ++count;
      } else {
        ++it;
      }
    }
    for (auto it = sent_.begin(); it != sent_.end();) {
      SendRecord& s = **it;
      if (s.wnd == wnd && s.msg >= first && s.msg <= last) {
        s.state = SendRecord::State::Released;
        released.push_back(*it);
        it = sent_.erase(it);
        ++count;
      } else {
        ++it;
      }
    }
    return count;
  }

  // Sets each done event; called outside mutex_.
  static void Release(const std::vector<std::shared_ptr<SendRecord>>& released) {
    for (const auto& record : released) record->done.Set();
  }

  // The flag is checked and set under the lock, so a removed message is skipped. The stored
  // iterator is still valid because the record is still in posted_.
  void DeliverPosted(PostRecord& record) {
    std::shared_ptr<WndProc> proc;
    {
      std::lock_guard lock(mutex_);
      if (record.removed) return;
      record.removed = true;
      posted_.erase(record.where);
      proc = FindLocked(record.wnd);
    }
    if (proc) Call(*proc, nullptr, record.msg, record.wparam, record.lparam);
  }

  // Skips a record no longer Queued. If the window is gone by now, the record becomes Released and
  // its sender gets 0.
  void DeliverSent(const std::shared_ptr<SendRecord>& record) {
    std::shared_ptr<WndProc> proc;
    {
      std::lock_guard lock(mutex_);
      if (record->state != SendRecord::State::Queued) return;
      sent_.erase(record->where);
      proc = FindLocked(record->wnd);
      record->state = proc ? SendRecord::State::Running : SendRecord::State::Released;
    }
    LRESULT result = 0;
    if (proc) result = Call(*proc, record.get(), record->msg, record->wparam, record->lparam);
    {
      std::lock_guard lock(mutex_);
      // Replied or Withdrawn returns without signalling: the sender was already released or has
      // left. Released, with no procedure run, falls through to signal.
      if (record->state != SendRecord::State::Running) {
        // Replied early or abandoned by its sender: nobody takes this result.
        if (record->state != SendRecord::State::Released) return;
      } else {
        record->result = result;
        record->state = SendRecord::State::Finished;
      }
    }
    record->done.Set();
  }

  // Runs a window procedure. An exception never crosses the event loop: it
  // goes to the application's standard handling and the loop goes on.
  static LRESULT Call(WndProc& proc, SendRecord* sent, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The record, null when nobody waits, is pushed for Reply and SenderWaiting. Nested dispatches
    // inside the procedure push their own on top.
    t_dispatching.push_back(sent);
    LRESULT result = 0;
    try {
      result = proc(msg, wparam, lparam);
    } catch (...) {
      HandleCurrentException();
    }
    t_dispatching.pop_back();
    return result;
  }

  std::mutex mutex_;
  HWND next_handle_ = 1;
  // A handle exists exactly while it has an entry here.
  std::unordered_map<HWND, std::shared_ptr<WndProc>> windows_;
  // Queued, undispatched messages in posting order; each record holds its own position.
  std::list<std::shared_ptr<PostRecord>> posted_;
  std::list<std::shared_ptr<SendRecord>> sent_;
  // Both directions of the window-timer to Qt-timer mapping; every change updates both.
  std::map<TimerKey, int> timers_;
  std::unordered_map<int, TimerKey> timer_keys_;
};

// Guards g_loop, which Instance creates and ~Loop clears.
std::mutex g_loop_mutex;
Loop* g_loop = nullptr;

// Runs when the application deletes its children. Clearing g_loop first stops new calls from
// reaching this loop.
Loop::~Loop() {
  std::lock_guard global(g_loop_mutex);
  g_loop = nullptr;
  std::lock_guard lock(mutex_);
  // Release every sender still waiting, so no worker blocks past the end.
  for (auto& s : sent_) {
    s->state = SendRecord::State::Released;
    s->done.Set();
  }
}

// The loop of the running application, created on first use in the GUI thread.
Loop* Instance() {
  std::lock_guard lock(g_loop_mutex);
  // Null while no application exists. As a child of the application, the loop is deleted with it.
  if (!g_loop && QCoreApplication::instance()) {
    g_loop = new Loop;
    g_loop->setParent(QCoreApplication::instance());
  }
  return g_loop;
}

// Never creates, so only the GUI thread's Instance calls make the loop.
Loop* ExistingInstance() {
  std::lock_guard lock(g_loop_mutex);
  return g_loop;
}

}  // namespace

// 0 when there is no application to host the loop.
HWND AllocateHWnd(WndProc proc) {
  assert(IsGuiThread());
  Loop* loop = Instance();
  return loop ? loop->Allocate(std::move(proc)) : 0;
}

void DeallocateHWnd(HWND wnd) {
  if (wnd == 0) return;
  if (Loop* loop = ExistingInstance()) loop->Deallocate(wnd);
}

bool IsWindow(HWND wnd) {
  Loop* loop = ExistingInstance();
  return wnd != 0 && loop && loop->Exists(wnd);
}

bool PostMessage(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Loop* loop = ExistingInstance();
  return loop && loop->Post(wnd, msg, wparam, lparam);
}

SendStatus SendMessageAbortable(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                Waitable* abort, LRESULT* result) {
  // Zeroed first, so every early return leaves 0.
  if (result) *result = 0;
  Loop* loop = ExistingInstance();
  if (!loop) return SendStatus::NoWindow;
  if (IsGuiThread()) {
    // Same thread: a plain call of the procedure, as Windows does.
    if (!loop->Exists(wnd)) return SendStatus::NoWindow;
    LRESULT r = loop->Deliver(wnd, msg, wparam, lparam);
    if (result) *result = r;
    return SendStatus::Handled;
  }
  std::shared_ptr<SendRecord> record = loop->QueueSend(wnd, msg, wparam, lparam);
  if (!record) return SendStatus::NoWindow;
  std::vector<Waitable*> objects{&record->done};
  if (abort) objects.push_back(abort);
  // Index 1 is `abort`. Abandon still reports a message that has already completed as Handled or
  // Released.
  if (WaitAny(objects, INFINITE) == 1) return loop->Abandon(*record, result);
  return loop->Collect(*record, result);
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // The status is dropped: NoWindow, Released and Handled with 0 all give 0.
  SendMessageAbortable(wnd, msg, wparam, lparam, nullptr, &result);
  return result;
}

bool InSendMessage() {
  Loop* loop = ExistingInstance();
  return loop && loop->SenderWaiting();
}

bool ReplyMessage(LRESULT result) {
  Loop* loop = ExistingInstance();
  return loop && loop->Reply(result);
}

int RemoveMessages(HWND wnd, UINT first, UINT last) {
  Loop* loop = ExistingInstance();
  return loop ? loop->Remove(wnd, first, last) : 0;
}

int QueuedMessageCount(HWND wnd) {
  Loop* loop = ExistingInstance();
  return loop ? loop->Count(wnd) : 0;
}

void FailNextSetTimersForTests(int count) { g_failing_timers = count; }

int SetTimerCallsForTests() { return g_set_timer_calls; }

void SetTimerSpeedupForTests(UINT factor) { g_timer_speedup = std::max<UINT>(factor, 1); }

// Counts every call, failing ones too. Dividing by the speedup keeps at least 1 ms: 1000 ms at
// factor 50 runs every 20 ms, and 10 ms becomes 1. Fails while no loop exists yet.
bool SetTimer(HWND wnd, UINT id, UINT interval_ms) {
  assert(IsGuiThread());
  ++g_set_timer_calls;
  if (g_failing_timers > 0) {
    --g_failing_timers;
    return false;
  }
  Loop* loop = ExistingInstance();
  return loop && loop->StartTimer(wnd, id, std::max<UINT>(interval_ms / g_timer_speedup, 1));
}

bool KillTimer(HWND wnd, UINT id) {
  Loop* loop = ExistingInstance();
  return loop && loop->StopTimer(wnd, id);
}

void ProcessMessages() {
  assert(IsGuiThread());
  // Ensures the loop, and so its quit filter, exists before events run.
  Instance();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RequestQuit() {
  // Set here, as well as by the filter, so a wait woken below sees it at once.
  g_quit = true;
  if (QCoreApplication::instance()) QCoreApplication::quit();
  WakeMessageLoop();
}

bool QuitRequested() { return g_quit.load(); }

void ClearQuitRequest() { g_quit = false; }

DispatchWait WaitDispatching(const std::vector<Waitable*>& objects, DWORD timeout_ms,
                             const std::function<bool()>& stop) {
  assert(IsGuiThread());
  Instance();
  // The start tick is kept, and each pass re-measures the time left against it.
  const DWORD start = GetTickCount();
  // Wakes the event loop when the time-out is due; nothing else to do.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  for (;;) {
    // Quit is checked first, so it wins over an already signalled object.
    if (QuitRequested()) return {WaitResult::Quit, -1};
    if (int index = PollAny(objects); index != kWaitTimeout) return {WaitResult::Signaled, index};
    if (stop && stop()) return {WaitResult::Stopped, -1};
    if (timeout_ms != INFINITE) {
      DWORD elapsed = TicksBetween(start, GetTickCount());
      if (elapsed >= timeout_ms) return {WaitResult::Timeout, -1};
      // The ticks left, turned into a real delay for the single-shot wake timer; a negative result
      // arms none.
      std::int64_t delay = RealDelayMs(timeout_ms - elapsed);
      if (delay >= 0) wake.start(std::chrono::milliseconds(delay < 1 ? 1 : delay));
    }
    // Blocks until an event arrives: a message, the wake timer or WakeMessageLoop.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

WaitResult SleepDispatching(DWORD timeout_ms, const std::function<bool()>& stop) {
  return WaitDispatching({}, timeout_ms, stop).result;
}

void WakeMessageLoop() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // Wakes the dispatcher of the application's thread, so processEvents returns and the wait loop
  // checks again.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread()))
    dispatcher->wakeUp();
}

bool IsGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  // False before the application exists.
  return app && QThread::currentThread() == app->thread();
}

}  // namespace platform
