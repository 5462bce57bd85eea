#pragma once
// A QX-61/2 meter (QX61Normal) whose archives are full for a period: an
// hourly record for every hour and a daily record for every day, from the
// day before the period to its end, with values that vary from hour to hour
// and from day to day, and an error period (code 3, 10:00 to 12:30) on
// every third day of the period.
//
// Header only and free of GoogleTest: the statement tests and the
// benchmarks share it.

#include "common/MeterModel.h"
#include "meters/Qx61normal.h"
#include "platform/DateTime.h"

#include <memory>

namespace testsupport {

// The daily record's mean flows (m³/h) and temperatures (°C).
struct FullArchiveDay {
  static constexpr float kFlow1 = 2.1f;
  static constexpr float kFlow2 = 2.0f;
  static constexpr float kT1 = 79.0f;
  static constexpr float kT2 = 51.0f;
};

inline std::unique_ptr<QX61Normal> FullArchiveMeter(platform::TDateTime first, int days) {
  auto m = std::make_unique<QX61Normal>();
  m->Model = kModelQX61_2;
  m->SetSerialNumber(4711);
  m->SetDn(50);
  m->SetQmax(36.0f);
  m->SetRolloverLimits();
  float heatReading = 1200.0f;  // MWh
  for (int day = -1; day < days; ++day) {
    const platform::TDateTime date = first + day;
    float dayHeat = 0.0f;
    for (int hour = 1; hour <= 24; ++hour) {
      const float power = 40.0f + float((day * 7 + hour) % 13);  // kW
      dayHeat += power / 1000.0f;
      if (!m->HourCount.Add()) return m;
      m->HourRecords[m->HourCount.Value() - 1] =
          HourRecord{date + hour / 24.0, 2.0f + hour * 0.01f, 80.0f - hour * 0.1f, 50.0f + hour * 0.05f, power,
                     1.9f + hour * 0.01f, 0.0f};
    }
    heatReading += dayHeat;
    if (!m->DayCount.Add()) return m;
    m->DayRecords[m->DayCount.Value() - 1] = DayRecord{date,           heatReading, FullArchiveDay::kFlow1,
                                                       FullArchiveDay::kT1, FullArchiveDay::kT2, 0.0f,
                                                       FullArchiveDay::kFlow2, 0.0f};
    if (day >= 0 && day % 3 == 0) {
      (void)m->AddEvent({date + 10.0 / 24.0, 0x03});
      (void)m->AddEvent({date + 12.5 / 24.0, 0x03 | EventRecord::kEndMark});
    }
  }
  return m;
}

}  // namespace testsupport
