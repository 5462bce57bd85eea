// The day's error hours of the modified firmware, of modification 07 and of
// the adapter data, from one event log: the codes each counts into Tmax,
// Tmin and Tdt, the hours without power, the hours not operating, the full
// hours lost, and where each starts its walk of the log.

#include "meters/ParameterCodes.h"
#include "meters/Qx61modif07.h"
#include "meters/lines/Pn7701Modif.h"

#include "tests/meters/ModifStatementFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace statementtest;

// The statement day; the log may reach into the day before.
TDateTime D() { return Day1() + 1.0; }

constexpr int kNoHours = -1;  // the pass gives no hour count

struct Expected {
  float tmax, tmin, tdt, other, noWork;
  int hours;
  std::size_t unopened;  // messages of a closing without an opening (stage 3)
};

struct Case {
  const char* label;
  std::vector<Event> events;
  Expected modif, modif07, adapter;
};

std::vector<Event> Period(int code, TDateTime from, TDateTime to) {
  return {{from, code, false}, {to, code, true}};
}

std::vector<Event> Join(std::initializer_list<std::vector<Event>> parts) {
  std::vector<Event> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

template <class Class, class Pass>
void Check(const Case& c, const Expected& e, const char* name, Pass pass) {
  SCOPED_TRACE(std::string(c.label) + " / " + name);
  ModifMeter<Class> m;
  m.AddEvents(c.events);
  int hours = kNoHours;
  pass(*m.meter, hours);
  EXPECT_NEAR(m->DayTmaxHours, e.tmax, 1e-4);
  EXPECT_NEAR(m->DayTminHours, e.tmin, 1e-4);
  EXPECT_NEAR(m->DayTdtHours, e.tdt, 1e-4);
  EXPECT_NEAR(m->DayOtherErrHours, e.other, 1e-4);
  EXPECT_NEAR(m->DayNoWorkHours, e.noWork, 1e-4);
  EXPECT_EQ(hours, e.hours);
  std::size_t unopened = 0;
  for (const Posted& p : m.posted) unopened += p.stage == StageErrors ? 1 : 0;
  EXPECT_EQ(unopened, e.unopened);
}

TEST(DayErrorHours, OfTheThreeClasses) {
  const TDateTime d = D();
  // Above Qmax 02:10-02:40, below Qmin 06:00-06:30 (code 12) and
  // 08:00-08:45 (code 10), dT below dTmin 10:00-10:15, mains off
  // 14:00-16:00; 20 operating hours.
  const std::vector<Event> flowAndMains =
      Join({Period(11, At(d, 2, 10), At(d, 2, 40)), Period(12, At(d, 6), At(d, 6, 30)),
            Period(10, At(d, 8), At(d, 8, 45)), Period(16, At(d, 10), At(d, 10, 15)),
            Period(1, At(d, 14), At(d, 16))});
  // Mains off 20:55-21:05: 10 minutes, and the hour to 21:00 is lost.
  const std::vector<Event> lateMains = Period(1, At(d, 20, 55), At(d, 21, 5));
  const float tenMinutes = 10.0f / 60.0f;
  const Case cases[] = {
      {"an error-free day", {},
       {0, 0, 0, 0, 0, 24, 0}, {0, 0, 0, 0, 0, 24, 0}, {0, 0, 0, 0, 0, kNoHours, 0}},
      {"flow errors and two hours without power", flowAndMains,
       // 24 − 20 − 0.5 − 1.25 − 0.25; modification 07 subtracts no error hours.
       {0.5f, 1.25f, 0.25f, 2.0f, 2.0f, 24, 0},
       {0.5f, 1.25f, 0.25f, 2.0f, 4.0f, 24, 0},
       // Code 10 is no Tmin time for the adapter data.
       {0.5f, 0.5f, 0.25f, 2.0f, 2.75f, kNoHours, 0}},
      {"the mains off in the last minutes of an hour", lateMains,
       {0, 0, 0, tenMinutes, tenMinutes, 23, 0},
       {0, 0, 0, tenMinutes, tenMinutes, 23, 0},
       {0, 0, 0, tenMinutes, tenMinutes, kNoHours, 0}},
      {"both together", Join({flowAndMains, lateMains}),
       {0.5f, 1.25f, 0.25f, 2.0f + tenMinutes, 2.0f + tenMinutes, 23, 0},
       {0.5f, 1.25f, 0.25f, 2.0f + tenMinutes, 4.0f + tenMinutes, 23, 0},
       {0.5f, 0.5f, 0.25f, 2.0f + tenMinutes, 2.75f + tenMinutes, kNoHours, 0}},
      // Modification 07 walks the hour before midnight as an hour of its
      // own; the others pass the day before over.
      {"a closing without an opening at 23:30 the day before",
       {{At(d - 1.0, 23, 30), 11, true}},
       {0, 0, 0, 0, 0, 24, 0}, {0, 0, 0, 0, 0, 24, 1}, {0, 0, 0, 0, 0, kNoHours, 0}},
      // Below Qmin all day; the work mode left 08:40 and back at 08:30 by a
      // clock set back an hour at 09:30, Qmin logged again then. The hour
      // 08:00-09:00 is one hour below Qmin: no stop of negative time gives
      // it more.
      {"a clock set back within a stop",
       {{At(d - 1.0, 20), 12, false}, {At(d, 8, 40), 2, false}, {At(d, 8, 30), 2, true},
        {At(d, 8, 30), 12, false}},
       {0, 24, 0, 0, 0, 24, 0}, {0, 24, 0, 0, 24, 24, 0}, {0, 24, 0, 0, 0, kNoHours, 0}},
  };
  for (const Case& c : cases) {
    Check<QX61Modif>(c, c.modif, "modified",
                     [d](QX61Modif& m, int& hours) { m.AccumulateDayErrorHours(hours, d); });
    Check<QX61Modif07>(c, c.modif07, "modification 07",
                       [d](QX61Modif07& m, int& hours) { m.AccumulateDayErrorHoursEx(hours, d); });
    Check<Pn7701Modif>(c, c.adapter, "adapter data",
                       [d](Pn7701Modif& m, int&) { m.DayErrorHours(d); });
  }
}

}  // namespace
