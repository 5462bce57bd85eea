#pragma once
// A QX61Normal meter for the statement tests: records added by date-time
// the way the block decoders make date-times, and the processing messages
// it posts, kept in order.

#include "common/MeterEncodings.h"
#include "meters/Qx61normal.h"
#include "platform/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

namespace statementtest {

using platform::TDateTime;

// 1 March 2021, a Monday.
inline TDateTime Day1() {
  TDateTime d = 0;
  platform::TryEncodeDate(2021, 3, 1, d);
  return d;
}

// A date-time of `day` as the decoders make it: the date plus the seconds.
inline TDateTime At(TDateTime day, int hour, int minute = 0, int second = 0) {
  return day + (hour * 3600 + minute * 60 + second) / platform::kSecondsPerDay;
}

struct Posted {
  int stage;
  QString text;
  QString note;
};

struct Event {
  TDateTime time;
  int code;
  bool end;
};

// The mains off (event code 1) from `from` to `to`, into the log.
inline bool MainsOffBetween(QX61base& m, TDateTime from, TDateTime to) {
  return m.AddEvent({from, 0x01u}) && m.AddEvent({to, 0x01u | EventRecord::kEndMark});
}

// A meter of `Class` whose processing messages are kept in order, the
// base of the statement tests' meters.
template <class Class>
struct MeterWithMessages {
  std::unique_ptr<Class> meter = std::make_unique<Class>();
  std::vector<Posted> posted;

  explicit MeterWithMessages(std::uint32_t model) {
    meter->Model = model;
    meter->OnProcessingStage = [this](int stage, const QString& text, const QString& note) {
      posted.push_back({stage, text, note});
    };
  }
  Class* operator->() { return meter.get(); }

  // Events must come in time order, as the log is kept.
  void AddEvents(const std::vector<Event>& events) {
    for (const Event& e : events) {
      const std::uint32_t bcd = std::uint32_t(((e.code / 10) << 4) | (e.code % 10));
      (void)meter->AddEvent({e.time, bcd | (e.end ? EventRecord::kEndMark : 0u)});
    }
  }
};

struct Meter : MeterWithMessages<QX61Normal> {
  explicit Meter(std::uint32_t model = 2) : MeterWithMessages(model) {}

  // An hourly record stamped `stamp` (the end of its hour).
  void AddHour(TDateTime stamp, float pipe1 = 2.0f, float t1 = 80.0f, float t2 = 50.0f,
               float heat = 50.0f, float pipe2 = 1.5f) {
    const std::uint32_t i = meter->HourCount.Value();
    if (!meter->HourCount.Add()) return;
    meter->HourRecords[i] = HourRecord{stamp, pipe1, t1, t2, heat, pipe2, 0.0f};
  }
  // Every hour of `day`: the records stamped 01:00 .. the next 00:00.
  void AddDayOfHours(TDateTime day, float pipe1 = 2.0f, float t1 = 80.0f, float t2 = 50.0f,
                     float heat = 50.0f, float pipe2 = 1.5f) {
    for (int h = 1; h <= 24; ++h) AddHour(At(day, h), pipe1, t1, t2, heat, pipe2);
  }
  void AddDaily(TDateTime date, float heat, float pipe1 = 2.0f, float t1 = 80.0f,
                float t2 = 50.0f, float pipe2 = 1.5f) {
    const std::uint32_t i = meter->DayCount.Value();
    if (!meter->DayCount.Add()) return;
    meter->DayRecords[i] = DayRecord{date, heat, pipe1, t1, t2, 0.0f, pipe2, 0.0f};
  }

  std::vector<Posted> Stage(int stage) const {
    std::vector<Posted> found;
    for (const Posted& p : posted)
      if (p.stage == stage) found.push_back(p);
    return found;
  }
};

}  // namespace statementtest
