#pragma once
// What the invariant check needs to know of a meter beside its statements:
// its class, its form, the fields its statement templates show and the
// limits its counters roll over at.

#include "meters/QX61base.h"
#include "tests/golden/StatementInvariants.h"

namespace golden {

// The meter as its statements are asked of it (CaptionForm and
// ReportVolumeColumns set). The template holders are made for the look.
MeterFacts FactsOf(const QX61base& meter);

}  // namespace golden
