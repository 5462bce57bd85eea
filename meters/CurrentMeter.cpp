#include "meters/CurrentMeter.h"

CurrentMeterSlot CurrentMeter;

CurrentMeterSlot::~CurrentMeterSlot() = default;

bool CurrentMeterSlot::Replace(std::unique_ptr<QX61base>& meter) {
  if (IsBusy()) return false;
  // The new object is in place before the old one goes, so nothing its
  // destructor triggers can find CurrentMeter pointing at freed memory.
  std::unique_ptr<QX61base> previous = std::move(meter_);
  meter_ = std::move(meter);
  meter.reset();
  previous.reset();
  return true;
}

bool CurrentMeterSlot::Clear() {
  std::unique_ptr<QX61base> none;
  return Replace(none);
}
