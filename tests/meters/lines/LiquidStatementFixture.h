#pragma once
// A liquid-meter or adapter-data object for the statement tests: records
// stored as the block decoders store them, events in log order, and the
// processing messages it posts.

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "tests/meters/StatementFixture.h"

#include <memory>
#include <vector>

namespace liquidtest {

using statementtest::At;
using statementtest::Day1;
using statementtest::Event;
using statementtest::Posted;
using platform::TDateTime;

template <class Meter>
struct Fixture : statementtest::MeterWithMessages<Meter> {
  using statementtest::MeterWithMessages<Meter>::meter;
  using statementtest::MeterWithMessages<Meter>::posted;

  explicit Fixture(std::uint32_t model = 6) : statementtest::MeterWithMessages<Meter>(model) {}

  std::uint32_t AddHour(const HourRecord& r) {
    const std::uint32_t i = meter->HourCount.Value();
    if (meter->HourCount.Add()) meter->HourRecords[i] = r;
    return i;
  }
  std::uint32_t AddDay(const DayRecord& r) {
    const std::uint32_t i = meter->DayCount.Value();
    if (meter->DayCount.Add()) meter->DayRecords[i] = r;
    return i;
  }
  // Messages whose text contains `part`.
  std::vector<Posted> Containing(const QString& part) const {
    std::vector<Posted> found;
    for (const Posted& p : posted)
      if (p.text.contains(part)) found.push_back(p);
    return found;
  }
};

// RW58Normal: hourly Q1, t1, t2, p1, Q2, p2; daily operating-time integrator,
// Q1, t1, t2, V1 integrator, Q2, V2 integrator.
inline HourRecord NormalHour(TDateTime stamp, float q1, float t1 = 70.0f, float t2 = 70.0f,
                             float q2 = 5.0f, float p1 = 0.6f, float p2 = 0.4f) {
  return HourRecord{stamp, q1, t1, t2, p1, q2, p2};
}
inline DayRecord NormalDay(TDateTime date, float hours, float v1, float v2 = 50.0f,
                           float q1 = 4.0f, float t1 = 60.0f, float t2 = 40.0f, float q2 = 2.0f) {
  return DayRecord{date, hours, q1, t1, t2, v1, q2, v2};
}

// RW58Modif: the first halves carry t1, t2, t3; the extension records p1,
// p2, V1, V2, M1, M2 and the operating time (hours).
struct ModifValues {
  float v1 = 1.0f, v2 = 0.5f, m1 = 1.0f, m2 = 0.5f, hours = 1.0f;
  float t1 = 60.0f, t2 = 40.0f, t3 = 10.0f, p1 = 0.6f, p2 = 0.4f;
};
template <class F>
void AddModifHour(F& f, TDateTime stamp, const ModifValues& v) {
  const std::uint32_t i = f.AddHour(HourRecord{stamp, 0.0f, v.t1, v.t2, 0.0f, 0.0f, v.t3});
  f->HourExtRecords[i] = ModifExtRecord{v.p1, v.p2, v.v1, v.v2, v.m1, v.m2, v.hours, 0.0f};
}
template <class F>
void AddModifDay(F& f, TDateTime date, const ModifValues& v) {
  const std::uint32_t i = f.AddDay(DayRecord{date, 0.0f, 0.0f, v.t1, v.t2, 0.0f, 0.0f, v.t3});
  f->DayExtRecords[i] = ModifExtRecord{v.p1, v.p2, v.v1, v.v2, v.m1, v.m2, v.hours, 0.0f};
}

}  // namespace liquidtest
