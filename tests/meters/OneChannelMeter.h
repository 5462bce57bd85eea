#pragma once
// A meter whose class answers that it measures one pipe only, as the
// QX-61/3 line may: the root's texts must ask the virtual question.

#include "tests/meters/BareMeter.h"

class OneChannelMeter : public BareMeter {
public:
  bool IsOneChannel() const override { return true; }
};
