#include "meters/TakenRecords.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace statement {

namespace {

constexpr float kNoReading = std::numeric_limits<float>::quiet_NaN();

void AllNaN(std::initializer_list<float*> values) {
  for (float* value : values) *value = kNoReading;
}

}  // namespace

void ReadNothing(HourRecord& r) { AllNaN({&r.Pipe1, &r.T1, &r.T2, &r.Heat, &r.Pipe2, &r.T3}); }

void ReadNothing(DayRecord& r) { AllNaN({&r.Heat, &r.Pipe1, &r.T1, &r.T2, &r.Power, &r.Pipe2, &r.T3}); }

void ReadNothing(ModifExtRecord& r) {
  AllNaN({&r.P1, &r.P2, &r.Pipe1, &r.Pipe2, &r.Channel1, &r.Channel2, &r.WorkTime, &r.Ep});
}

void ReadNothing(NormalM02ExtRecord& r) {
  AllNaN({&r.Pipe1, &r.Pipe2, &r.T1, &r.T2, &r.T3, &r.Heat, &r.Time32, &r.TmaxHours, &r.TminHours, &r.TdtHours});
}

void ReadNothing(ModifM02ExtRecord& r) {
  AllNaN({&r.Pipe1, &r.Pipe2, &r.T1, &r.T2, &r.T3, &r.Heat, &r.Time32, &r.TmaxHours, &r.TminHours, &r.TdtHours,
          &r.P1, &r.P2, &r.Q1, &r.Q2, &r.Extra, &r.M3, &r.Time76, &r.P3});
}

void ReadNoAmounts(HourRecord& r) { AllNaN({&r.Pipe1, &r.Heat, &r.Pipe2}); }

void ReadNoAmounts(ModifExtRecord& r) { AllNaN({&r.Pipe1, &r.Pipe2, &r.Channel1, &r.Channel2, &r.Ep}); }

int DoubledOwnHour(std::span<const std::array<float, kMostReadings>> hours, const float* day, int n) {
  // Hours' amounts and the day's agree to their rounding (the day's mean
  // flows to a few tenths of an hour's), a doubled record puts a whole
  // hour's above them; no other hour is near twice that in every amount.
  // A day's mean flow over its operating time stands further off its
  // hours' where it had error time: where no record is near in every
  // amount, the one near in one and within half in the others.
  constexpr double kBeyondRounding = 0.01, kHalfWithin = 0.25, kHalfLoosely = 0.5;
  std::array<double, kMostReadings> excess{};
  bool counted = false;
  for (std::size_t f = 0; f < std::size_t(std::clamp(n, 0, kMostReadings)); ++f) {
    double sum = 0.0;
    for (const auto& hour : hours) {
      if (!std::isfinite(hour[f])) return -1;
      sum += hour[f];
    }
    if (!std::isfinite(day[f])) return -1;
    if (!(day[f] > 0.0f)) continue;  // the day counted none: it tells nothing
    excess[f] = sum - day[f];
    if (!(excess[f] > kBeyondRounding * day[f])) return -1;
    counted = true;
  }
  if (!counted) return -1;
  const auto fits = [&](std::size_t i, bool loosely) {
    bool near = false;
    for (std::size_t f = 0; f < std::size_t(n); ++f) {
      if (!(day[f] > 0.0f)) continue;
      const double off = std::fabs(hours[i][f] - 2.0 * excess[f]);
      if (off > (loosely ? kHalfLoosely : kHalfWithin) * hours[i][f]) return false;
      near = near || off <= kHalfWithin * hours[i][f];
    }
    return near;
  };
  for (const bool loosely : {false, true}) {
    int doubled = -1;
    for (std::size_t i = 0; i < hours.size(); ++i) {
      if (!fits(i, loosely)) continue;
      if (doubled >= 0) return -1;  // two records fit: which one cannot be told
      doubled = int(i);
    }
    if (doubled >= 0) return doubled;
  }
  return -1;
}

using M = ModifM02ExtRecord;
using N = NormalM02ExtRecord;

constexpr auto kCounter = &QX61base::WorkTimeIncrement;

const ReadingField<M> kModifMHourFields[6] = {{&M::Pipe1}, {&M::Pipe2}, {&M::Heat},
                                              {&M::Extra}, {&M::M3},    {&M::Time76, kCounter}};
const ReadingField<M> kModifMDayFields[6] = {{&M::Pipe1}, {&M::Pipe2}, {&M::Heat},
                                             {&M::Extra}, {&M::M3},    {&M::Time32, kCounter}};
const ReadingField<N> kNormalMHourFields[3] = {{&N::Pipe1}, {&N::Pipe2}, {&N::Heat}};
const ReadingField<N> kNormalMDayFields[4] = {{&N::Pipe1}, {&N::Pipe2}, {&N::Heat}, {&N::Time32, kCounter}};

}  // namespace statement
