// The adapter-data class's own error categories and error periods.

#include "meters/StatementValues.h"
#include "meters/lines/Pn7701Modif.h"

#include "tests/meters/StatementFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

TEST(Pn7701ModifTexts, ErrorCategoriesFollowTheAdapterDataCodeTable) {
  struct Case {
    std::vector<int> codes;
    const char* text;
  };
  const Case cases[] = {
      {{}, ""},
      {{11, 25}, "2,4"},
      {{16, 12, 11, 3}, "1,2,3,4"},
      {{13}, "4"},  // Qmin on the heat meter's own table, "other" here
      {{5, 6, 7, 9, 18, 19, 23, 28, 30, 36}, ""},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<Pn7701Modif>();
    for (int code : c.codes) m->ErrorTotals[code].Seconds = 30.0f;
    m->ErrorTotals[0].Seconds = 120.0f;
    QString text = QStringLiteral("earlier");
    float seconds = 0.0f;
    m->GetErrorCategoriesText(text, seconds);
    EXPECT_EQ(text, QLatin1String(c.text));
    EXPECT_EQ(seconds, 120.0f);
  }
}

// Every code's time is error time here, the mains' and the work mode's
// too: a start within an open period leaves the time before it in the hour
// error time (10:00-11:00 walked from midnight, as the hourly pass walks).
TEST(Pn7701ModifErrors, AStartWithinAnOpenPeriodKeepsItsTime) {
  using namespace statementtest;
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::vector<Event> events;
    float combined;  // ErrorTotals[0] of the hour, seconds
  };
  const Case cases[] = {
      {"the mains off at 10:10 alone", {{At(d, 10, 10), 1, false}}, 3000.0f},
      {"the work mode left at 09:30, the mains off at 10:10", {{At(d, 9, 30), 2, false}, {At(d, 10, 10), 1, false}},
       3600.0f},
      {"the work mode left at 09:30 and again at 10:45", {{At(d, 9, 30), 2, false}, {At(d, 10, 45), 2, false}},
       3600.0f},
      {"above Qmax since 09:30, the mains off at 10:10", {{At(d, 9, 30), 11, false}, {At(d, 10, 10), 1, false}},
       3600.0f},
      {"above Qmax 10:20-10:40, the mains off 10:30-10:50",
       {{At(d, 10, 20), 11, false}, {At(d, 10, 30), 1, false}, {At(d, 10, 40), 11, true}, {At(d, 10, 50), 1, true}},
       1800.0f},
  };
  for (const Case& c : cases) {
    MeterWithMessages<Pn7701Modif> m(2);
    m.AddEvents(c.events);
    m->ErrorTotals.fill(ErrorTotal{});
    int index = 0;
    m->BuildErrorPeriods(index, d);
    for (int h = 0; h <= 10; ++h) m->BuildErrorPeriods(index, statement::HourEndStamp(d, h));
    EXPECT_EQ(m->ErrorTotals[0].Seconds, c.combined) << c.label;
  }
}

}  // namespace
