/*
 * Tests the platform message loop, a Win32-style messaging layer over a Qt application: hidden
 * windows with procedure callbacks, posting and sending across threads, waits that keep
 * dispatching, quit requests, timers, message removal and abortable sends. Each test builds a
 * Recorder or HiddenWindow, drives messages from the test thread or a worker, then pumps with
 * PumpUntil, ProcessMessages or a dispatching wait until the expected calls appear. Procedures run
 * in the GUI thread, so a worker's send completes only while that thread dispatches, unless it is
 * released, aborted or finds its window gone.
 */
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/MessageLoop.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Three consecutive ids, so inclusive ranges such as kMsgA..kMsgC or kMsgB..kMsgC select exact
// subsets in the removal tests.
constexpr UINT kMsgA = WM_APP + 1;
constexpr UINT kMsgB = WM_APP + 2;
constexpr UINT kMsgC = WM_APP + 3;

// A window that records what reached it and may run a handler.
struct Recorder {
  // gui_thread records where the procedure ran, for tests that check messages from workers reach
  // the GUI thread.
  struct Seen {
    UINT msg;
    WPARAM wparam;
    bool gui_thread;
  };
  std::vector<Seen> seen;
  std::function<LRESULT(UINT, WPARAM, LPARAM)> on_message;
  // Declared last, so it is constructed after seen and on_message and destroyed before them: no
  // message can reach the procedure once they are gone.
  HiddenWindow window{[this](UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    seen.push_back({msg, wparam, IsGuiThread()});
    return on_message ? on_message(msg, wparam, lparam) : 0;
  }};
  HWND Handle() const { return window.Handle(); }
};

// Waits (dispatching) until `done` holds; fails the test after 5 s.
void PumpUntil(const std::function<bool()>& done) {
  // SleepDispatching returns as soon as done holds, and the 10 ms cap makes the deadline be
  // checked often; a failed ASSERT ends only PumpUntil, so callers still run their own checks.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "condition not reached";
    SleepDispatching(10, done);
  }
}

TEST(MessageLoop, PostedMessagesArriveInOrderInTheGuiThread) {
  Recorder r;
  // The worker posts all 50 and is joined before any dispatching, so they wait queued and their
  // order comes from the queue alone.
  std::thread worker([&] {
    for (WPARAM i = 0; i < 50; ++i) EXPECT_TRUE(PostMessage(r.Handle(), kMsgA, i, 0));
  });
  worker.join();
  PumpUntil([&] { return r.seen.size() == 50; });
  for (WPARAM i = 0; i < 50; ++i) {
    EXPECT_EQ(r.seen[i].wparam, i);
    EXPECT_TRUE(r.seen[i].gui_thread);
  }
}

TEST(MessageLoop, PostingToAGoneWindowFails) {
  HWND gone;
  {
    // Leaving this block destroys the Recorder and with it its window.
    Recorder r;
    gone = r.Handle();
    EXPECT_TRUE(IsWindow(gone));
  }
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(PostMessage(gone, kMsgA, 0, 0));
  // A null handle is refused like a destroyed one.
  EXPECT_FALSE(PostMessage(0, kMsgA, 0, 0));
}

TEST(MessageLoop, SendFromTheGuiThreadIsADirectCall) {
  Recorder r;
  // Sent from the GUI thread, the procedure is called directly: no sender waits, so InSendMessage
  // is false and ReplyMessage has no one to release. 21 doubled gives 42.
  r.on_message = [](UINT, WPARAM w, LPARAM) -> LRESULT {
    EXPECT_FALSE(InSendMessage());
    EXPECT_FALSE(ReplyMessage(1));
    return static_cast<LRESULT>(w * 2);
  };
  EXPECT_EQ(SendMessage(r.Handle(), kMsgA, 21, 0), 42);
  ASSERT_EQ(r.seen.size(), 1u);
}

TEST(MessageLoop, WorkerSendIsHandledInsideANestedDispatchingWait) {
  // The GUI thread sits in a handler that waits for an event; the worker
  // sends and only then sets the event. The send must be dispatched by the
  // nested wait, or both threads would wait for ever.
  Recorder r;
  Event worker_done(true);
  LRESULT answer = 0;
  std::thread worker;
  r.on_message = [&](UINT msg, WPARAM w, LPARAM) -> LRESULT {
    if (msg == kMsgA) {
      // The worker starts inside the handler, so its send reaches a GUI thread that is busy in
      // this very procedure.
      worker = std::thread([&] {
        answer = SendMessage(r.Handle(), kMsgB, 5, 0);
        worker_done.Set();
      });
      EXPECT_EQ(WaitDispatching(worker_done, INFINITE), WaitResult::Signaled);
      return 0;
    }
    // Only kMsgB from the worker arrives here, as a send; 5 + 100 gives the 105 checked below.
    EXPECT_TRUE(InSendMessage());
    return static_cast<LRESULT>(w + 100);
  };
  ASSERT_TRUE(PostMessage(r.Handle(), kMsgA, 0, 0));
  PumpUntil([&] { return worker_done.IsSet(); });
  worker.join();
  EXPECT_EQ(answer, 105);
  ASSERT_EQ(r.seen.size(), 2u);
  EXPECT_EQ(r.seen[1].msg, kMsgB);
}

TEST(MessageLoop, SentMessagesOvertakePostedOnes) {
  Recorder r;
  PostMessage(r.Handle(), kMsgA, 0, 0);
  PostMessage(r.Handle(), kMsgA, 1, 0);
  std::thread sender([&] { SendMessage(r.Handle(), kMsgB, 0, 0); });
  // Dispatch only once the send is queued behind the two posts.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Two posts plus the queued send make three; dispatching earlier could run the posts before the
  // send is queued.
  while (QueuedMessageCount(r.Handle()) < 3 && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  PumpUntil([&] { return r.seen.size() == 3; });
  sender.join();
  // Though queued last, the send is dispatched first.
  EXPECT_EQ(r.seen[0].msg, kMsgB);
  EXPECT_EQ(r.seen[1].msg, kMsgA);
}

TEST(MessageLoop, EarlyReplyReleasesTheSenderBeforeTheHandlerEnds) {
  Recorder r;
  Event replied(true);
  Event handler_may_end(true);
  std::atomic<bool> handler_ended{false};
  r.on_message = [&](UINT, WPARAM, LPARAM) -> LRESULT {
    EXPECT_TRUE(InSendMessage());
    // The reply hands 7 to the sender and frees it; after it the message no longer counts as sent,
    // and a second reply finds nothing to release.
    EXPECT_TRUE(ReplyMessage(7));
    EXPECT_FALSE(InSendMessage());
    EXPECT_FALSE(ReplyMessage(8));  // only once
    // The worker sets handler_may_end only after its send returns, so getting past this wait
    // proves the reply freed it; the 9 returned below is discarded.
    EXPECT_EQ(WaitDispatching(handler_may_end, INFINITE), WaitResult::Signaled);
    handler_ended = true;
    return 9;  // nobody takes this one
  };
  LRESULT answer = 0;
  std::thread worker([&] {
    answer = SendMessage(r.Handle(), kMsgA, 0, 0);
    EXPECT_FALSE(handler_ended.load());
    replied.Set();
    handler_may_end.Set();
  });
  PumpUntil([&] { return handler_ended.load(); });
  worker.join();
  EXPECT_EQ(answer, 7);
}

TEST(MessageLoop, RemovingQueuedMessagesReleasesABlockedSender) {
  Recorder r;
  SendStatus status = SendStatus::Handled;
  LRESULT answer = -1;
  std::thread worker([&] {
    // No stop event; answer receives the result, 0 when the send is released.
    status = SendMessageAbortable(r.Handle(), kMsgB, 0, 0, nullptr, &answer);
  });
  // The GUI thread does not dispatch: it removes the send once it is queued.
  int removed = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (removed == 0 && std::chrono::steady_clock::now() < limit) {
    // kMsgA..kMsgC includes kMsgB, and a queued send counts among the removed messages; removing
    // it frees the sender with Released.
    removed = RemoveMessages(r.Handle(), kMsgA, kMsgC);
    if (removed == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(status, SendStatus::Released);
  EXPECT_EQ(answer, 0);
  ProcessMessages();
  EXPECT_TRUE(r.seen.empty());
}

TEST(MessageLoop, RemovalHonoursTheWindowAndTheRange) {
  Recorder r1, r2;
  PostMessage(r1.Handle(), kMsgA, 0, 0);
  PostMessage(r1.Handle(), kMsgB, 0, 0);
  PostMessage(r1.Handle(), kMsgC, 0, 0);
  PostMessage(r2.Handle(), kMsgB, 0, 0);
  // The range is inclusive and limited to r1: B and C go, A stays, and r2's B is untouched.
  EXPECT_EQ(RemoveMessages(r1.Handle(), kMsgB, kMsgC), 2);
  ProcessMessages();
  ASSERT_EQ(r1.seen.size(), 1u);
  EXPECT_EQ(r1.seen[0].msg, kMsgA);
  ASSERT_EQ(r2.seen.size(), 1u);
  EXPECT_EQ(r2.seen[0].msg, kMsgB);
}

TEST(MessageLoop, DestroyingTheWindowReleasesItsSenders) {
  auto r = std::make_unique<Recorder>();
  const HWND wnd = r->Handle();
  Event queued(true);
  SendStatus status = SendStatus::Handled;
  std::thread worker([&] {
    // Set before the send, so the window may be destroyed before or after the send is queued; both
    // outcomes are accepted below.
    queued.Set();
    status = SendMessageAbortable(wnd, kMsgB, 0, 0, nullptr);
  });
  ASSERT_TRUE(WaitFor(queued, 5000));
  // The send may still be on its way into the queue; destroying releases it
  // if queued, and a send that arrives later finds no window.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  r.reset();
  worker.join();
  EXPECT_TRUE(status == SendStatus::Released || status == SendStatus::NoWindow);
}

TEST(MessageLoop, AbortableSendReturnsWhenTheGuiThreadIsBusy) {
  // The GUI thread is blocked without dispatching (as in closing a port while
  // the reader hands over data); the stop event frees the sender and the
  // withdrawn message never runs.
  Recorder r;
  Event stop(true);
  SendStatus status = SendStatus::Handled;
  // Nothing here dispatches: the test thread sleeps and joins, so only the stop event can free the
  // sender.
  std::thread worker([&] { status = SendMessageAbortable(r.Handle(), kMsgB, 0, 0, &stop); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stop.Set();
  worker.join();
  EXPECT_EQ(status, SendStatus::Aborted);
  ProcessMessages();
  // Aborting withdrew the message, so later dispatching does not run it.
  EXPECT_TRUE(r.seen.empty());
}

TEST(MessageLoop, AQuitRequestEndsEveryWaitAndIsNotConsumed) {
  Recorder r;
  r.on_message = [](UINT, WPARAM, LPARAM) -> LRESULT {
    // The request is made from inside a dispatched message, ending the wait that dispatched it.
    RequestQuit();
    return 0;
  };
  PostMessage(r.Handle(), kMsgA, 0, 0);
  Event never(true);
  EXPECT_EQ(WaitDispatching(never, INFINITE), WaitResult::Quit);
  EXPECT_TRUE(QuitRequested());
  EXPECT_EQ(WaitDispatching(never, INFINITE), WaitResult::Quit);  // still there
  // Even a timed sleep returns Quit while the request stands.
  EXPECT_EQ(SleepDispatching(1000), WaitResult::Quit);
}

TEST(MessageLoop, TheApplicationsOwnQuitEventCountsAsAQuitRequest) {
  // Qt's own quit event posted to the application object ends the wait like RequestQuit.
  QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
  Event never(true);
  EXPECT_EQ(WaitDispatching(never, INFINITE), WaitResult::Quit);
  EXPECT_TRUE(QuitRequested());
}

TEST(MessageLoop, QuitFromAnotherThreadWakesTheWait) {
  std::thread worker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The wait is infinite and nothing is posted, so only this quit request can end it.
    RequestQuit();
  });
  Event never(true);
  EXPECT_EQ(WaitDispatching(never, INFINITE), WaitResult::Quit);
  worker.join();
}

TEST(MessageLoop, WaitTimesOutOnTheInjectedClock) {
  ManualTickSource clock;
  ScopedTickSource scope(&clock);
  Event never(true);
  // A worker moves the clock on in steps until the wait has ended; a 60 s
  // time-out ends without any real minute passing, whenever the wait began.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    while (!done.load()) {
      clock.Advance(1000);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // GetTickCount reads the injected clock while scope lives, so start and end are in its ticks.
  const DWORD start = GetTickCount();
  const WaitResult result = WaitDispatching(never, 60000);
  const DWORD waited = TicksBetween(start, GetTickCount());
  done = true;
  worker.join();
  EXPECT_EQ(result, WaitResult::Timeout);
  EXPECT_GE(waited, 60000u);
}

TEST(MessageLoop, WaitTimesOutOnAFastClock) {
  // Ticks run 1000 times faster than real time while scope lives.
  ScaledTickSource fast(1000);
  ScopedTickSource scope(&fast);
  Event never(true);
  const DWORD start = GetTickCount();
  EXPECT_EQ(WaitDispatching(never, 30000), WaitResult::Timeout);  // 30 ms of real time
  EXPECT_GE(TicksBetween(start, GetTickCount()), 30000u);
}

TEST(MessageLoop, WaitSeesEventsAndStopConditions) {
  Event manual(true), automatic(false);
  automatic.Set();
  // manual is unset, so the signaled one is automatic, at index 1.
  auto w = WaitDispatching({&manual, &automatic}, 1000);
  EXPECT_EQ(w.result, WaitResult::Signaled);
  EXPECT_EQ(w.index, 1);
  EXPECT_FALSE(automatic.IsSet());  // taken by the wait
  manual.Set();
  // A zero time-out only checks the state without waiting.
  EXPECT_EQ(WaitDispatching(manual, 0), WaitResult::Signaled);
  EXPECT_TRUE(manual.IsSet());  // stays
  EXPECT_EQ(WaitDispatching(automatic, 0), WaitResult::Timeout);

  Recorder r;
  bool flag = false;
  r.on_message = [&](UINT, WPARAM, LPARAM) -> LRESULT {
    flag = true;
    return 0;
  };
  PostMessage(r.Handle(), kMsgA, 0, 0);
  // The stop condition ends even an infinite sleep once the posted message has set the flag; the
  // result is Stopped, not Signaled.
  EXPECT_EQ(SleepDispatching(INFINITE, [&] { return flag; }), WaitResult::Stopped);
}

TEST(MessageLoop, TimersTickWhileDispatchingAndStopWhenKilled) {
  Recorder r;
  // Timer id 3 with a 5 ms period; each tick arrives as WM_TIMER with the id in wparam.
  ASSERT_TRUE(SetTimer(r.Handle(), 3, 5));
  PumpUntil([&] { return r.seen.size() >= 3; });
  for (const auto& s : r.seen) {
    EXPECT_EQ(s.msg, WM_TIMER);
    EXPECT_EQ(s.wparam, 3u);
  }
  EXPECT_TRUE(KillTimer(r.Handle(), 3));
  // A timer already killed cannot be killed again.
  EXPECT_FALSE(KillTimer(r.Handle(), 3));
  const std::size_t count = r.seen.size();
  // 40 ms covers several 5 ms periods, so a surviving timer would have ticked.
  SleepDispatching(40);
  EXPECT_EQ(r.seen.size(), count);
  // A null window cannot get a timer.
  EXPECT_FALSE(SetTimer(0, 1, 5));
}

TEST(MessageLoop, TimersStopWithTheirWindow) {
  int ticks = 0;
  {
    HiddenWindow w([&](UINT msg, WPARAM, LPARAM) -> LRESULT {
      if (msg == WM_TIMER) ++ticks;
      return 0;
    });
    // The timer is never killed; leaving the block destroys the window, which must stop its ticks.
    ASSERT_TRUE(SetTimer(w.Handle(), 1, 5));
    PumpUntil([&] { return ticks > 0; });
  }
  const int seen = ticks;
  SleepDispatching(40);
  EXPECT_EQ(ticks, seen);
}

TEST(MessageLoop, AWindowMayDestroyItselfInItsProcedure) {
  std::unique_ptr<HiddenWindow> w;
  int calls = 0;
  w = std::make_unique<HiddenWindow>([&](UINT, WPARAM, LPARAM) -> LRESULT {
    ++calls;
    // The window is destroyed while its own procedure runs.
    w.reset();
    return 0;
  });
  const HWND wnd = w->Handle();
  PostMessage(wnd, kMsgA, 0, 0);
  PostMessage(wnd, kMsgA, 0, 0);
  // Two rounds give the second post its chance; it finds no window and is dropped, so the
  // procedure runs once.
  ProcessMessages();
  ProcessMessages();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsWindow(wnd));
}

TEST(MessageLoop, AnEscapedExceptionIsShownAndTheLoopGoesOn) {
  // Expects one box with the application title and the text with a full stop added; the loop
  // catches the exception and goes on to kMsgB.
  testsupport::Dialogs().Expect(ApplicationTitle(), QStringLiteral("Сбой обработки."));
  Recorder r;
  r.on_message = [](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == kMsgA) throw Exception(QStringLiteral("Сбой обработки"));
    return 0;
  };
  PostMessage(r.Handle(), kMsgA, 0, 0);
  PostMessage(r.Handle(), kMsgB, 0, 0);
  PumpUntil([&] { return r.seen.size() == 2; });
  EXPECT_EQ(r.seen[1].msg, kMsgB);
}

TEST(MessageLoop, ExceptionTextGetsAFullStopLikeTheClassLibrary) {
  // A full stop is added unless the text already ends with one or with ')'; empty text stays
  // empty.
  EXPECT_EQ(ExceptionBoxText(QStringLiteral("Ошибка")), QStringLiteral("Ошибка."));
  EXPECT_EQ(ExceptionBoxText(QStringLiteral("Ошибка.")), QStringLiteral("Ошибка."));
  EXPECT_EQ(ExceptionBoxText(QStringLiteral("Код (5)")), QStringLiteral("Код (5)"));
  EXPECT_EQ(ExceptionBoxText(QString()), QString());
}

TEST(MessageLoop, AnExceptionInASentMessageStillReleasesTheSender) {
  // Accepts whatever box the escaped std::runtime_error produces.
  testsupport::Dialogs().ExpectAny();
  Recorder r;
  r.on_message = [](UINT, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("boom"); };
  SendStatus status = SendStatus::Aborted;
  LRESULT answer = -1;
  std::thread worker([&] { status = SendMessageAbortable(r.Handle(), kMsgA, 0, 0, nullptr, &answer); });
  PumpUntil([&] { return !r.seen.empty(); });
  worker.join();
  // The sender counts as handled, with result 0, even though the procedure threw.
  EXPECT_EQ(status, SendStatus::Handled);
  EXPECT_EQ(answer, 0);
}

}  // namespace
