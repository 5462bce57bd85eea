// One operating time per day on the 'M' line: the row, the hourly page and
// the footer show what the hours operated (tests/meters/DayTimeShapes.h).

#include "meters/Qx61modifm401_00.h"
#include "tests/meters/DayTimeShapes.h"
#include "tests/meters/ReadingStatementFixture.h"

#include <gtest/gtest.h>

namespace {

template <class Meter>
void ExpectFor(const daytime::Shape& s, const char* name) {
  SCOPED_TRACE(name);
  readingtest::Fixture<Meter> f;
  daytime::ExpectOneTime(*f.meter, s);
}

TEST(MLineDayTime, TheRowThePageAndTheFooterShowWhatTheHoursOperated) {
  for (const daytime::Shape& s : daytime::Shapes()) {
    SCOPED_TRACE(s.label);
    ExpectFor<QX61ModifM02>(s, "QX61ModifM02");
    ExpectFor<QX61ModifM401_00>(s, "QX61ModifM401_00");
    ExpectFor<QX61NormalM02>(s, "QX61NormalM02");
  }
}

}  // namespace
