#pragma once
// A meter of the modified firmware (QX61Modif or a descendant) for the
// statement tests: records with their extension records added by
// date-time the way the block decoders make date-times, and the processing
// messages it posts, kept in order.

#include "meters/Qx61modif.h"
#include "tests/meters/StatementFixture.h"

#include <memory>
#include <vector>

namespace statementtest {

template <class Class>
struct ModifMeter : MeterWithMessages<Class> {
  using MeterWithMessages<Class>::meter;
  using MeterWithMessages<Class>::posted;
  using MeterWithMessages<Class>::AddEvents;

  explicit ModifMeter(std::uint32_t model = 2) : MeterWithMessages<Class>(model) {
    meter->HeatLimit = 9999.999f;
    meter->HeatPerHourMax = 1.0f;
    meter->VolumeLimit = 99999.99f;
    meter->QmaxPerHour = 10.0f;
  }

  // A closed period of `code` from `from` to `to`.
  void AddPeriod(int code, TDateTime from, TDateTime to) {
    AddEvents({{from, code, false}, {to, code, true}});
  }
  void AddHour(const HourRecord& record, const ModifExtRecord& ext) {
    const std::uint32_t i = meter->HourCount.Value();
    if (!meter->HourCount.Add()) return;
    meter->HourRecords[i] = record;
    meter->HourExtRecords[i] = ext;
  }
  void AddDaily(const DayRecord& record, const ModifExtRecord& ext) {
    const std::uint32_t i = meter->DayCount.Value();
    if (!meter->DayCount.Add()) return;
    meter->DayRecords[i] = record;
    meter->DayExtRecords[i] = ext;
  }
  // The position of the hourly (daily) record stamped `stamp`, or -1.
  int HourAt(TDateTime stamp) const {
    for (int i = 0; i < int(meter->HourCount.Value()); ++i)
      if (meter->HourRecords[i].DateTime == stamp) return i;
    return -1;
  }
  // Drops the hourly record stamped `stamp` with its extension record.
  void RemoveHour(TDateTime stamp) {
    const int i = HourAt(stamp);
    if (i < 0) return;
    const int count = int(meter->HourCount.Value());
    for (int k = i; k + 1 < count; ++k) {
      meter->HourRecords[k] = meter->HourRecords[k + 1];
      meter->HourExtRecords[k] = meter->HourExtRecords[k + 1];
    }
    meter->HourCount = std::uint32_t(count - 1);
  }
};

}  // namespace statementtest
