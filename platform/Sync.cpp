/*
 * Implements the waitable objects over one process-wide mutex and condition variable. Every state
 * change happens under that lock and then calls NotifyWaiters. WaitAny and PollAny scan their
 * objects in order under the same lock, so a signal cannot be set between the check and the wait.
 * ConsumeSignal assumes the lock is already held and never takes it.
 */
#include "platform/Sync.h"

#include "platform/MessageLoop.h"
#include "platform/SyncPrivate.h"

#include <chrono>

namespace platform {
namespace detail {

// One lock and one condition for every waitable object: the program has a
// handful of threads, so a shared wake-up costs nothing and keeps waits on
// several objects simple and free of lost wake-ups.
std::mutex& SyncMutex() {
  static std::mutex mutex;
  return mutex;
}

std::condition_variable& SyncCondition() {
  static std::condition_variable condition;
  return condition;
}

}  // namespace detail

void Waitable::NotifyWaiters() {
  detail::SyncCondition().notify_all();
  // notify_all, because waiters on unrelated objects share the one condition and each must recheck
  // its own objects.
  WakeMessageLoop();
}

void Event::Set() {
  std::lock_guard lock(detail::SyncMutex());
  set_ = true;
  NotifyWaiters();
}

// No notification: clearing a signal can never satisfy a wait.
void Event::Reset() {
  std::lock_guard lock(detail::SyncMutex());
  set_ = false;
}

bool Event::IsSet() const {
  std::lock_guard lock(detail::SyncMutex());
  return set_;
}

bool Event::ConsumeSignal() {
  // Runs under the lock held by WaitAny or PollAny. An automatic-reset event is cleared by the
  // wait that sees it, so only one of several waiters returns for one Set.
  if (!set_) return false;
  if (!manual_reset_) set_ = false;
  return true;
}

void ThreadMessageQueue::Post(UINT msg, WPARAM wparam, LPARAM lparam) {
  std::lock_guard lock(detail::SyncMutex());
  messages_.push_back({msg, wparam, lparam});
  NotifyWaiters();
}

std::optional<ThreadMessageQueue::Message> ThreadMessageQueue::Take() {
  std::lock_guard lock(detail::SyncMutex());
  if (messages_.empty()) return std::nullopt;
  Message m = messages_.front();
  messages_.pop_front();
  return m;
}

std::deque<ThreadMessageQueue::Message> ThreadMessageQueue::TakeAll() {
  std::lock_guard lock(detail::SyncMutex());
  std::deque<Message> all;
  all.swap(messages_);
  return all;
}

bool ThreadMessageQueue::Empty() const {
  std::lock_guard lock(detail::SyncMutex());
  return messages_.empty();
}

// The queue's signal is not consumed: it stays signalled until Take or TakeAll empties it.
bool ThreadMessageQueue::ConsumeSignal() { return !messages_.empty(); }

namespace {

int FirstSignalled(const Waitable* const* begin, std::size_t count,
                   bool (*consume)(Waitable*)) {
  for (std::size_t i = 0; i < count; ++i)
    if (consume(const_cast<Waitable*>(begin[i]))) return static_cast<int>(i);
  return kWaitTimeout;
}

}  // namespace

int WaitAny(std::initializer_list<Waitable*> objects, DWORD timeout_ms) {
  return WaitAny(std::vector<Waitable*>(objects), timeout_ms);
}

int WaitAny(const std::vector<Waitable*>& objects, DWORD timeout_ms) {
  auto consume = [](Waitable* w) { return w->ConsumeSignal(); };
  std::unique_lock lock(detail::SyncMutex());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int index = FirstSignalled(objects.data(), objects.size(), consume);
    if (index != kWaitTimeout) return index;
    if (timeout_ms == INFINITE) {
      // INFINITE waits with no deadline, so the deadline computed above is unused.
      detail::SyncCondition().wait(lock);
    } else if (detail::SyncCondition().wait_until(lock, deadline) == std::cv_status::timeout) {
      // One last check after a timeout catches a signal set as the deadline passed.
      return FirstSignalled(objects.data(), objects.size(), consume);
    }
  }
}

int PollAny(const std::vector<Waitable*>& objects) {
  auto consume = [](Waitable* w) { return w->ConsumeSignal(); };
  std::lock_guard lock(detail::SyncMutex());
  return FirstSignalled(objects.data(), objects.size(), consume);
}

}  // namespace platform
