#include "meters/TakenRecords.h"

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
