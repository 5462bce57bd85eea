#pragma once
// A random archive for statement passes: daily records for every day of a
// period, hourly records (with gaps) over its last days, and an event log
// of start and end records of random codes spread over the period, sorted
// as the log is kept. Date-times are made the way the block decoders make
// them. The same seed gives the same archive.

#include "meters/Qx61normal.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

struct ArchiveShape {
  platform::TDateTime firstDay = 0.0;
  int days = 0;          // daily records: one per day, the day before the first included
  int hourlyRecords = 0;  // ending with the last day's last hour
  double hourGaps = 0.0;  // share of those hours left without a record
  int events = 0;         // records, about half of them starts
  std::uint32_t seed = 1;
};

inline void FillArchive(QX61Normal& m, const ArchiveShape& shape) {
  std::mt19937 rnd(shape.seed);
  const auto uniform = [&rnd](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rnd);
  };
  const auto stamp = [](platform::TDateTime day, int seconds) {
    return day + seconds / platform::kSecondsPerDay;
  };
  m.HourCount = 0;
  m.DayCount = 0;
  m.EventCount = 0;

  float reading = 1000.0f;
  for (int i = -1; i < shape.days && !m.DayCount.IsFull(); ++i) {
    reading += float(uniform(100, 400)) / 8.0f;
    const std::uint32_t k = m.DayCount.Value();
    (void)m.DayCount.Add();
    m.DayRecords[k] = DayRecord{shape.firstDay + i, reading, float(uniform(64, 192)) / 64.0f,
                                float(uniform(60, 90)), float(uniform(35, 55)), 0.0f,
                                float(uniform(48, 160)) / 64.0f, 0.0f};
  }

  const platform::TDateTime end = shape.firstDay + shape.days;  // after the last day
  for (int h = shape.hourlyRecords - 1; h >= 0 && !m.HourCount.IsFull(); --h) {
    if (uniform(0, 999) < int(shape.hourGaps * 1000.0)) continue;
    // h hours back from the end: the day and the hour its record ends.
    const platform::TDateTime day = end - 1.0 - h / 24;
    const int hourOfDay = 24 - h % 24;  // 24: the next midnight
    const platform::TDateTime t =
        hourOfDay == 24 ? day + 1.0 : stamp(day, hourOfDay * 3600);
    const std::uint32_t k = m.HourCount.Value();
    (void)m.HourCount.Add();
    m.HourRecords[k] = HourRecord{t,
                                  float(uniform(32, 320)) / 64.0f,
                                  float(uniform(60 * 16, 95 * 16)) / 16.0f,
                                  float(uniform(35 * 16, 55 * 16)) / 16.0f,
                                  float(uniform(10 * 32, 100 * 32)) / 32.0f,
                                  float(uniform(32, 320)) / 64.0f,
                                  0.0f};
  }

  static const int kCodes[] = {1, 2, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 21, 23, 24, 25, 40};
  struct Event {
    int day, seconds;
    std::uint32_t code;
  };
  std::vector<Event> events;
  const int span = shape.days * 86400;
  while (int(events.size()) < shape.events) {
    const int code = kCodes[uniform(0, int(std::size(kCodes)) - 1)];
    const std::uint32_t bcd = std::uint32_t(((code / 10) << 4) | (code % 10));
    int start = uniform(0, span - 1);
    if (uniform(0, 4) == 0) start -= start % 3600;                             // on the hour
    else if (uniform(0, 4) == 0) start = start - start % 3600 + uniform(3121, 3599);  // last minutes
    const int length = uniform(0, 2) == 0 ? uniform(1, 600) : uniform(600, 30000);
    const int kind = uniform(0, 9);
    if (kind != 0) events.push_back({start / 86400, start % 86400, bcd});  // 0: an end never opened
    if (kind != 1) {                                                        // 1: never closed
      const int stop = start + length;
      events.push_back({stop / 86400, stop % 86400, bcd | EventRecord::kEndMark});
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.day != b.day ? a.day < b.day : a.seconds < b.seconds;
  });
  events.resize(std::size_t(shape.events));
  for (const Event& e : events)
    if (!m.AddEvent({stamp(shape.firstDay + e.day, e.seconds), e.code})) break;
}

}  // namespace testsupport
