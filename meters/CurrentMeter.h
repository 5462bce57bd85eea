#pragma once
// CurrentMeter: the meter object of the data set the user works on, owned
// here and nowhere else. It is replaced whole by a reading, an adapter
// reading, the erasing of the adapter's memory and a successful data-file
// load; everything else reaches the meter through it and keeps no copy.
//
// Long operations on a meter (a statement pass, the archive sort, a grid
// fill) let the message loop run, so a click or a timer can ask for a
// replacement in the middle of them. Such an operation holds the meter with
// a MeterBusyHold for its whole length; while any hold exists, Replace
// refuses and the object stays alive:
//
//   void TSegViewFrm::FillHourGrid() {
//     MeterBusyHold hold(CurrentMeter.get());
//     ... rows, ProcessMessages() ...
//   }
//
//   std::unique_ptr<QX61base> meter = ...built and filled...;
//   if (!CurrentMeter.Replace(meter)) { ...still busy: meter is still ours... }

#include "meters/QX61base.h"

#include <cstddef>
#include <memory>

class CurrentMeterSlot {
public:
  CurrentMeterSlot() = default;
  ~CurrentMeterSlot();
  CurrentMeterSlot(const CurrentMeterSlot&) = delete;
  CurrentMeterSlot& operator=(const CurrentMeterSlot&) = delete;

  QX61base* get() const { return meter_.get(); }
  QX61base* operator->() const { return meter_.get(); }
  QX61base& operator*() const { return *meter_; }
  explicit operator bool() const { return meter_ != nullptr; }
  bool operator==(std::nullptr_t) const { return meter_ == nullptr; }

  // Whether the current object may not be replaced now.
  bool IsBusy() const { return meter_ && meter_->IsBusy(); }

  // Installs `meter` (null: no meter) and deletes the previous object; on
  // success `meter` is left null. Refused while the previous object is busy:
  // then nothing changes and `meter` stays with the caller.
  [[nodiscard]] bool Replace(std::unique_ptr<QX61base>& meter);
  // Replace with no meter (the adapter's memory erased, program end).
  [[nodiscard]] bool Clear();

private:
  std::unique_ptr<QX61base> meter_;
};

extern CurrentMeterSlot CurrentMeter;

// Marks a meter as in use for the holder's lifetime; holds nest. A null
// meter is allowed and holds nothing.
class MeterBusyHold {
public:
  explicit MeterBusyHold(QX61base* meter) : meter_(meter) {
    if (meter_) ++meter_->busy_count_;
  }
  ~MeterBusyHold() {
    if (meter_) --meter_->busy_count_;
  }
  MeterBusyHold(const MeterBusyHold&) = delete;
  MeterBusyHold& operator=(const MeterBusyHold&) = delete;

private:
  QX61base* meter_;
};
