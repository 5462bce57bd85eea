// One operating time per day on the 'M' line: the row, the hourly page and
// the footer show what the hours operated (tests/meters/DayTimeShapes.h).

#include "meters/Qx61modifm401_00.h"
#include "tests/meters/DayTimeShapes.h"
#include "tests/meters/ReadingStatementFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(MLineDayTime, TheRowThePageAndTheFooterShowWhatTheHoursOperated) {
  daytime::ExpectEveryShape<readingtest::Fixture, QX61ModifM02, QX61ModifM401_00, QX61NormalM02>();
}

}  // namespace
