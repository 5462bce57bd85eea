// One operating time per day on QX-61/3: the row, the hourly page and the
// footer show what the hours operated (tests/meters/DayTimeShapes.h).

#include "tests/meters/DayTimeShapes.h"
#include "tests/meters/ReadingStatementFixture.h"
#include "tests/meters/lines/QX613Archive.h"

#include <gtest/gtest.h>

namespace {

template <class Meter>
void ExpectFor(const daytime::Shape& s, const char* name) {
  SCOPED_TRACE(name);
  qx613test::Fixture<Meter> f;
  readingtest::SetWideLimits(*f.meter);
  daytime::ExpectOneTime(*f.meter, s);
}

TEST(QX613DayTime, TheRowThePageAndTheFooterShowWhatTheHoursOperated) {
  for (const daytime::Shape& s : daytime::Shapes()) {
    SCOPED_TRACE(s.label);
    ExpectFor<QX613Close>(s, "QX613Close");
    ExpectFor<QX613Open>(s, "QX613Open");
  }
}

}  // namespace
