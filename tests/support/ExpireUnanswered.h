#pragma once
// Waits in vain, cut short. With answer time-outs long enough that no answer
// is ever late on a busy machine, a test that also wants a time-out lets
// this move its scaled clock past the wait whenever the simulator notes that
// it leaves a request unanswered: a silence fault, a line at a speed it does
// not hear, an activation of another meter, a dial that gets no result, a
// block it does not have. The clock is
// moved in the GUI thread while it dispatches, so the program's own waits see
// it; a plain pause is not cut short.

#include "platform/Clock.h"
#include "platform/MessageLoop.h"

#include <QString>

namespace testsupport {

class MeterSimulator;

class ExpireUnanswered {
public:
  // Moves `clock` on by `jump` ticks for every unanswered request `sim`
  // notes from now on.
  ExpireUnanswered(platform::ScaledTickSource& clock, MeterSimulator& sim, platform::DWORD jump);
  ~ExpireUnanswered();
  ExpireUnanswered(const ExpireUnanswered&) = delete;
  ExpireUnanswered& operator=(const ExpireUnanswered&) = delete;

private:
  void Look();

  platform::ScaledTickSource& clock_;
  MeterSimulator& sim_;
  platform::DWORD jump_;
  qint64 seen_ = 0;  // transcript bytes looked at
  platform::HiddenWindow window_;
};

}  // namespace testsupport
