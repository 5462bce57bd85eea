#pragma once
// Waitable objects for the program's threads: events with manual or automatic
// reset, a thread's own message queue, and waits on several of them at once.
// A GUI-thread wait that keeps dispatching messages is in MessageLoop.h.

#include "platform/WinTypes.h"

#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

namespace platform {

class Waitable {
public:
  virtual ~Waitable() = default;

protected:
  Waitable() = default;
  Waitable(const Waitable&) = delete;
  Waitable& operator=(const Waitable&) = delete;

  // Called with the synchronisation lock held: whether the object is
  // signalled, taking the signal when the object resets by itself.
  virtual bool ConsumeSignal() = 0;
  // Wakes every waiter; call with the lock held after a state change.
  static void NotifyWaiters();

  friend int WaitAny(std::initializer_list<Waitable*>, DWORD);
  friend int WaitAny(const std::vector<Waitable*>&, DWORD);
  friend int PollAny(const std::vector<Waitable*>&);
};

class Event : public Waitable {
public:
  explicit Event(bool manual_reset, bool initially_set = false)
      : manual_reset_(manual_reset), set_(initially_set) {}
  void Set();
  void Reset();
  bool IsSet() const;

private:
  bool ConsumeSignal() override;
  const bool manual_reset_;
  bool set_;
};

// A thread's posted-message queue (the target of PostThreadMessage). It is
// signalled while it holds a message; waits do not take messages from it.
class ThreadMessageQueue : public Waitable {
public:
  struct Message {
    UINT msg = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
  };

  void Post(UINT msg, WPARAM wparam, LPARAM lparam);
  std::optional<Message> Take();
  // Takes every message left, oldest first.
  std::deque<Message> TakeAll();
  bool Empty() const;

private:
  bool ConsumeSignal() override;
  std::deque<Message> messages_;
};

constexpr int kWaitTimeout = -1;

// Blocks until one of the objects is signalled (returning its index, the
// lowest signalled one) or the time-out passes (kWaitTimeout). Real time:
// for worker threads, which never dispatch messages.
int WaitAny(std::initializer_list<Waitable*> objects, DWORD timeout_ms);
int WaitAny(const std::vector<Waitable*>& objects, DWORD timeout_ms);
// Non-blocking: the index of a signalled object, or kWaitTimeout.
int PollAny(const std::vector<Waitable*>& objects);

inline bool WaitFor(Waitable& object, DWORD timeout_ms) {
  return WaitAny({&object}, timeout_ms) == 0;
}

}  // namespace platform
