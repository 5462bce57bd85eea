#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(TickCount, DeadlinesSurviveTheWrap) {
  struct Case {
    DWORD now, deadline;
    bool passed;
  } cases[] = {
      {1000, 0, false},                 // 0: no deadline at all
      {0xFFFFFFFFu, 0, false},
      {999, 1000, false},
      {1000, 1000, false},              // due, not yet past
      {1001, 1000, true},
      {0xFFFFFF00u, 0x00000100u, false},  // deadline after the wrap, now before it
      {0x00000101u, 0x00000100u, true},
      {0x00000050u, 0xFFFFFFF0u, true},   // now after the wrap, deadline before it
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeadlinePassed(c.now, c.deadline), c.passed) << std::hex << c.now << ' ' << c.deadline;
}

TEST(TickCount, MakeDeadlineNeverGivesZero) {
  EXPECT_EQ(MakeDeadline(1000, 500), 1500u);
  EXPECT_EQ(MakeDeadline(0xFFFFFF00u, 0x200), 0x100u);
  EXPECT_EQ(MakeDeadline(0xFFFFFF00u, 0x100), 1u);
  EXPECT_EQ(TicksBetween(0xFFFFFFF0u, 0x10u), 0x20u);
}

TEST(TickCount, SourcesCanBeInstalled) {
  ManualTickSource manual(0xFFFFFFF0u);
  {
    ScopedTickSource scope(&manual);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    manual.Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(RealDelayMs(100), -1);
  }
  ScaledTickSource fast(1000, 5);
  {
    ScopedTickSource scope(&fast);
    EXPECT_GE(GetTickCount(), 5u);
    EXPECT_EQ(RealDelayMs(5000), 5);
  }
  // A scaled clock moved on by hand keeps running from there, across the wrap.
  ScaledTickSource slow(1, 0xFFFFFF00u);
  slow.Advance(0x80000000u);
  // At or a little after the mark, never half the clock's range away.
  EXPECT_LT(TicksBetween(0xFFFFFF00u + 0x80000000u, slow.Now()), 0x10000000u);
  EXPECT_EQ(RealDelayMs(100), 100);
}

}  // namespace
