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
struct ModifMeter {
  std::unique_ptr<Class> meter = std::make_unique<Class>();
  std::vector<Posted> posted;

  explicit ModifMeter(std::uint32_t model = 2) {
    meter->Model = model;
    meter->HeatLimit = 9999.999f;
    meter->HeatPerHourMax = 1.0f;
    meter->VolumeLimit = 99999.99f;
    meter->QmaxPerHour = 10.0f;
    meter->OnProcessingStage = [this](int stage, const QString& text, const QString& note) {
      posted.push_back({stage, text, note});
    };
  }
  Class* operator->() { return meter.get(); }

  void AddEvents(const std::vector<Event>& events) {
    for (const Event& e : events) {
      const std::uint32_t bcd = std::uint32_t(((e.code / 10) << 4) | (e.code % 10));
      (void)meter->AddEvent({e.time, bcd | (e.end ? EventRecord::kEndMark : 0u)});
    }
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
