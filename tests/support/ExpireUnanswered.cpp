#include "tests/support/ExpireUnanswered.h"

#include "tests/support/MeterSimulator.h"

#include <QByteArray>

namespace testsupport {

using namespace platform;

namespace {

constexpr UINT kTimerId = 1;
constexpr UINT kLookEveryMs = 5;

// The simulator's notes of a request it leaves without an answer.
const char* const kUnanswered[] = {
    "# fault: silence",  // a silence rule
    ": not understood",  // a line at another speed than the meter's
    ", not this one",    // an activation of another meter
    "dial: no result word",
    ": no answer",  // a block the meter does not have, an erase permission not answered
    "this adapter has no answer",  // the version asked of an adapter without one
};

}  // namespace

ExpireUnanswered::ExpireUnanswered(ScaledTickSource& clock, MeterSimulator& sim, DWORD jump)
    : clock_(clock),
      sim_(sim),
      jump_(jump),
      seen_(sim.TranscriptFrom(0).size()),
      window_([this](UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_TIMER) Look();
        return 0;
      }) {
  SetTimer(window_.Handle(), kTimerId, kLookEveryMs);
}

ExpireUnanswered::~ExpireUnanswered() { KillTimer(window_.Handle(), kTimerId); }

void ExpireUnanswered::Look() {
  const QByteArray fresh = sim_.TranscriptFrom(seen_);
  // Whole lines only: the last one may still be on its way.
  const qsizetype end = fresh.lastIndexOf('\n') + 1;
  if (end == 0) return;
  seen_ += end;
  for (const QByteArray& line : fresh.left(end).split('\n')) {
    for (const char* note : kUnanswered) {
      if (!line.contains(note)) continue;
      clock_.Advance(jump_);
      break;
    }
  }
}

}  // namespace testsupport
