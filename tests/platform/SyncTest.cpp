/*
 * Tests the event and message-queue waiting of the platform layer. Judging by the asserts, an
 * Event built with true stays set until Reset, and one built with false is consumed when a wait
 * reports it. WaitAny returns the index of the first signalled object in its list, or
 * kWaitTimeout. A ThreadMessageQueue counts as signalled only while it holds messages, so one wait
 * can serve both a stop event and posts from other threads.
 */
#include "platform/Sync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform;

namespace {

TEST(Sync, WaitAnyReturnsTheLowestSignalledIndex) {
  Event a(true), b(false), c(true);
  c.Set();
  b.Set();
  EXPECT_EQ(WaitAny({&a, &b, &c}, 0), 1);  // b first, and it resets itself
  EXPECT_EQ(WaitAny({&a, &b, &c}, 0), 2);
  EXPECT_EQ(WaitAny({&a, &b, &c}, 0), 2);  // manual reset stays set
  c.Reset();
  // With a never set and c reset by hand, nothing is signalled.
  EXPECT_EQ(WaitAny({&a, &b, &c}, 10), kWaitTimeout);
}

TEST(Sync, AnotherThreadWakesTheWaiter) {
  Event stop(true);
  ThreadMessageQueue queue;
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The delay makes it likely that the main thread is already blocked in the unbounded wait when
    // the post arrives.
    queue.Post(WM_APP + 500, 3, 4);
  });
  EXPECT_EQ(WaitAny({&stop, &queue}, INFINITE), 1);
  poster.join();
  auto m = queue.Take();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->msg, WM_APP + 500);
  EXPECT_EQ(m->wparam, 3u);
  EXPECT_EQ(m->lparam, 4);
  EXPECT_FALSE(queue.Take());
  EXPECT_EQ(WaitAny({&stop, &queue}, 0), kWaitTimeout);  // empty queue is not signalled

  // Setting stop from another thread ends an unbounded wait with index 0.
  std::thread stopper([&] { stop.Set(); });
  EXPECT_EQ(WaitAny({&stop, &queue}, INFINITE), 0);
  stopper.join();
}

TEST(Sync, LeftoverMessagesCanBeTakenAtOnce) {
  ThreadMessageQueue queue;
  queue.Post(1, 0, 0);
  queue.Post(2, 0, 0);
  // TakeAll returns the messages in posting order and leaves the queue empty.
  auto all = queue.TakeAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].msg, 1u);
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
