#include "tests/support/ExpireUnanswered.h"

#include "tests/support/MeterSimulator.h"

#include <QStringList>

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
};

}  // namespace

ExpireUnanswered::ExpireUnanswered(ScaledTickSource& clock, MeterSimulator& sim, DWORD jump)
    : clock_(clock),
      sim_(sim),
      jump_(jump),
      seen_(sim.Transcript().size()),
      window_([this](UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_TIMER) Look();
        return 0;
      }) {
  SetTimer(window_.Handle(), kTimerId, kLookEveryMs);
}

ExpireUnanswered::~ExpireUnanswered() { KillTimer(window_.Handle(), kTimerId); }

void ExpireUnanswered::Look() {
  const QString transcript = sim_.Transcript();
  // Whole lines only: the last one may still be on its way.
  const qsizetype end = transcript.lastIndexOf(QLatin1Char('\n')) + 1;
  if (end <= seen_) return;
  const QStringList lines = transcript.mid(seen_, end - seen_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  seen_ = end;
  for (const QString& line : lines) {
    for (const char* note : kUnanswered) {
      if (!line.contains(QLatin1String(note))) continue;
      ++expired_;
      clock_.Advance(jump_);
      break;
    }
  }
}

}  // namespace testsupport
