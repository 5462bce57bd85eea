// One operating time per day on QX-61/3: the row, the hourly page and the
// footer show what the hours operated (tests/meters/DayTimeShapes.h).

#include "tests/meters/DayTimeShapes.h"
#include "tests/meters/lines/QX613Archive.h"

#include <gtest/gtest.h>

namespace {

TEST(QX613DayTime, TheRowThePageAndTheFooterShowWhatTheHoursOperated) {
  daytime::ExpectEveryShape<qx613test::Fixture, QX613Close, QX613Open>();
}

}  // namespace
