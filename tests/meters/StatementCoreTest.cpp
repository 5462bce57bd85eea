// The statement core of QX61Normal: error periods of the event log, the
// lost-hour rules, the hourly statistics of a day and the texts built from
// them, the deviation formatters.

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include "tests/meters/StatementFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace statementtest;

// ---------------------------------------------------------------- error periods

// The error totals of the hour that ends at `stamp`, walked from the log's
// start the way the daily passes walk it.
void WalkTo(Meter& m, TDateTime stamp) {
  m->ErrorTotals.fill(ErrorTotal{});
  int index = 0;
  const TDateTime midnight = std::floor(stamp - 1e-9);
  m->BuildErrorPeriods(index, midnight);
  for (int h = 0; h < 24; ++h) {
    const TDateTime t = statement::HourEndStamp(midnight, h);
    if (t > stamp) break;
    m->BuildErrorPeriods(index, t);
  }
}

const QString kUnopenedNote = QStringLiteral(
    "Возможно, информация об ошибке уничтожена при стирании сегмента статистики ошибок."
    "Считается, что счетчик находился в состоянии ошибки c начала часа, в котором она закрылась");

TEST(StatementErrors, SecondsOfAnHour) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::vector<Event> events;
    TDateTime hourEnd;
    std::map<int, float> seconds;  // code → seconds; codes not named must be 0
    std::vector<std::string> messages;  // stage 3
  };
  const Case cases[] = {
      {"a fault 10:20-11:10, first hour: counted from its start",
       {{At(d, 10, 20), 11, false}, {At(d, 11, 10), 11, true}},
       At(d, 11),
       {{11, 2400}, {0, 2400}},
       {}},
      {"the same fault, second hour: counted from the hour's start",
       {{At(d, 10, 20), 11, false}, {At(d, 11, 10), 11, true}},
       At(d, 12),
       {{11, 600}, {0, 600}},
       {}},
      {"an end at 11:10 that never opened: from the hour's start, with a message",
       {{At(d, 11, 10), 14, true}},
       At(d, 12),
       {{14, 600}, {0, 600}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:10:00  Код ошибки: 14"}},
      // The mains' own entry as well: the hour shows its cause and loses
      // its share of the flows and the heat.
      {"a mains end at 11:42 that never opened: the mains off from the hour's start",
       {{At(d, 11, 42), 1, true}},
       At(d, 12),
       {{1, 2520}, {0, 2520}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:42:00  Код ошибки: 1"}},
      {"... and an end of the work mode left, likewise",
       {{At(d, 11, 42), 2, true}},
       At(d, 12),
       {{2, 2520}, {0, 2520}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:42:00  Код ошибки: 2"}},
      // The mains off since 11:30 (closed with the rest from the hour's
      // start): the work mode's end keeps what that left, none of the hour
      // counted twice.
      {"... beside the mains off since 11:30: its own time only what the mains' leaves",
       {{At(d, 11, 30), 1, false}, {At(d, 11, 42), 2, true}},
       At(d, 12),
       {{1, 2520}, {2, 0}, {0, 2520}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:42:00  Код ошибки: 2"}},
      // Two overlapping periods of one code: the first end closes the one
      // open since 10:30, the second (never opened) counts from the hour's
      // start, over the same minutes: once.
      {"the work mode left 10:30 and again 10:45, ends at 11:20 and 11:42: to 11:42 once",
       {{At(d, 10, 30), 2, false}, {At(d, 10, 45), 2, false}, {At(d, 11, 20), 2, true}, {At(d, 11, 42), 2, true}},
       At(d, 12),
       {{2, 2520}, {0, 2520}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:42:00  Код ошибки: 2"}},
      {"... and the mains, likewise",
       {{At(d, 10, 30), 1, false}, {At(d, 10, 45), 1, false}, {At(d, 11, 20), 1, true}, {At(d, 11, 42), 1, true}},
       At(d, 12),
       {{1, 2520}, {0, 2520}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:42:00  Код ошибки: 1"}},
      // The work mode left closes the fault open since 10:22 at 11:26; its
      // end at 11:36, no longer open, counts from the hour's start over the
      // same minutes: once.
      {"a fault since 10:22, the work mode left 11:26-11:36, the fault's end at 11:36: to 11:36 once",
       {{At(d, 10, 22), 10, false}, {At(d, 11, 26), 2, false}, {At(d, 11, 36), 2, true}, {At(d, 11, 36), 10, true}},
       At(d, 12),
       {{10, 2160}, {2, 600}, {0, 600}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:36:00  Код ошибки: 10"}},
      {"... a fault of error time (code 11), likewise, the combined entry too",
       {{At(d, 10, 22), 11, false}, {At(d, 11, 26), 2, false}, {At(d, 11, 36), 2, true}, {At(d, 11, 36), 11, true}},
       At(d, 12),
       {{11, 2160}, {2, 600}, {0, 2160}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:36:00  Код ошибки: 11"}},
      // The end never opened is a fault from the hour's start: the
      // combined period the later fault opened runs from there.
      {"code 13 from 11:51 and an end of code 11 at 11:56 that never opened: the whole hour",
       {{At(d, 11, 51), 13, false}, {At(d, 11, 56), 11, true}},
       At(d, 12),
       {{11, 3360}, {13, 540}, {0, 3600}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:56:00  Код ошибки: 11"}},
      // The hour's error time closed earlier lies within the time from the
      // hour's start to the close the log never opened: counted once.
      {"code 11 10:50-11:10 and an end of code 13 at 11:40 that never opened: entry 0 to 11:40 once",
       {{At(d, 10, 50), 11, false}, {At(d, 11, 10), 11, true}, {At(d, 11, 40), 13, true}},
       At(d, 12),
       {{11, 600}, {13, 2400}, {0, 2400}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:40:00  Код ошибки: 13"}},
      {"... code 14 10:50-11:10 and again an end of 14 at 11:40: to 11:40 once",
       {{At(d, 10, 50), 14, false}, {At(d, 11, 10), 14, true}, {At(d, 11, 40), 14, true}},
       At(d, 12),
       {{14, 2400}, {0, 2400}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 11:40:00  Код ошибки: 14"}},
      {"an unopened end of code 6: counted, no message",
       {{At(d, 11, 10), 6, true}},
       At(d, 12),
       {{6, 600}},
       {}},
      {"two faults 10:05-10:40 and 10:20-10:50: the combined entry takes the union",
       {{At(d, 10, 5), 8, false},
        {At(d, 10, 20), 14, false},
        {At(d, 10, 40), 8, true},
        {At(d, 10, 50), 14, true}},
       At(d, 11),
       {{8, 2100}, {14, 1800}, {0, 2700}},
       {}},
      // Entry 0 keeps its start through the outage: 10:05-10:30 once, not
      // code 11's 5 min again beside it.
      {"code 11 since 10:05, mains off 10:10-10:30: closed at 10:10, entry 0 the union",
       {{At(d, 10, 5), 11, false}, {At(d, 10, 10), 1, false}, {At(d, 10, 30), 1, true}},
       At(d, 11),
       {{11, 300}, {1, 1200}, {0, 1500}},
       {}},
      {"code 11 since 10:19, the work mode left from 10:41 to past the hour: entry 0 from 10:19 once",
       {{At(d, 10, 19), 11, false}, {At(d, 10, 41), 2, false}},
       At(d, 11),
       {{11, 1320}, {2, 1140}, {0, 2460}},
       {}},
      // The clock set back to the hour's start (code 9) between a fault's
      // open and its close: 10:53-11:00 and again 10:00-10:23 of the hour.
      {"code 17 opened 10:53, the clock back to 10:00, closed 10:23: 30 min, not -30",
       {{At(d, 10, 53), 17, false}, {At(d, 10), 9, false}, {At(d, 10), 9, true}, {At(d, 10, 23), 17, true}},
       At(d, 11),
       {{17, 1800}},
       {}},
      {"... code 11 likewise, and the combined entry with it",
       {{At(d, 10, 53), 11, false}, {At(d, 10), 9, false}, {At(d, 10), 9, true}, {At(d, 10, 23), 11, true}},
       At(d, 11),
       {{11, 1800}, {0, 1800}},
       {}},
      {"... the mains off 10:50, the clock back, on again 10:20: 30 min",
       {{At(d, 10, 50), 1, false}, {At(d, 10), 9, false}, {At(d, 10), 9, true}, {At(d, 10, 20), 1, true}},
       At(d, 11),
       {{1, 1800}, {0, 1800}},
       {}},
      // The close the log never opened came after the clock went back, while
      // code 13 opened before it was open: its minutes are code 13's, once.
      {"code 13 opened 10:44, the clock back to 10:00, an end of code 11 at 10:24 never opened: none its own",
       {{At(d, 10, 44), 13, false}, {At(d, 10), 9, false}, {At(d, 10), 9, true}, {At(d, 10, 24), 11, true}},
       At(d, 11),
       {{13, 960}, {0, 3600}},
       {"Закрытие неоткрытой ошибки на 01-03-2021 10:24:00  Код ошибки: 11"}},
      {"codes 5 and 7 open a mains outage whatever their mark; an end of 1 closes it",
       {{At(d, 10, 10), 5, true}, {At(d, 10, 40), 1, true}},
       At(d, 11),
       {{1, 1800}, {0, 1800}},
       {}},
      // A clock correction is logged as a start and an end at one moment;
      // the meter counts on through it.
      {"a clock correction at 10:10: no time in its hour",
       {{At(d, 10, 10), 9, false}, {At(d, 10, 10), 9, true}},
       At(d, 11),
       {},
       {}},
      {"... its start alone, likewise",
       {{At(d, 10, 10), 9, false}},
       At(d, 11),
       {},
       {}},
      {"a clock correction within a fault open since 10:05 leaves it open",
       {{At(d, 10, 5), 11, false}, {At(d, 10, 20), 9, false}, {At(d, 10, 20), 9, true}},
       At(d, 11),
       {{11, 3300}, {0, 3300}},
       {}},
      {"a clock correction within an outage neither ends nor doubles it",
       {{At(d, 10, 5), 1, false}, {At(d, 10, 20), 9, false}, {At(d, 10, 20), 9, true}, {At(d, 10, 35), 1, true}},
       At(d, 11),
       {{1, 1800}, {0, 1800}},
       {}},
      {"a code above 36 is the mains: its end closes an outage",
       {{At(d, 10, 0), 1, false}, {At(d, 10, 15), 40, true}},
       At(d, 11),
       {{1, 900}, {0, 900}},
       {}},
      {"an outage across midnight: the hour before and the hour after",
       {{At(d, 23, 30), 1, false}, {At(d + 1, 0, 10), 1, true}},
       At(d + 1, 0),
       {{1, 1800}, {0, 1800}},
       {}},
      {"... and its end in the first hour of the next day",
       {{At(d, 23, 30), 1, false}, {At(d + 1, 0, 10), 1, true}},
       At(d + 1, 1),
       {{1, 600}, {0, 600}},
       {}},
      {"a fault open all hour: 3600 s",
       {{At(d, 9, 0), 13, false}},
       At(d, 11),
       {{13, 3600}, {0, 3600}},
       {}},
      {"an event at the hour's end belongs to the next hour",
       {{At(d, 10, 30), 11, false}, {At(d, 11, 0), 11, true}},
       At(d, 11),
       {{11, 1800}, {0, 1800}},
       {}},
      // An undated record sorts first; it must not end every later walk.
      {"an undated record before the log",
       {{NullDate, 11, false}, {At(d, 10, 20), 11, false}, {At(d, 11, 10), 11, true}},
       At(d, 11),
       {{11, 2400}, {0, 2400}},
       {}},
      // The work mode left before the hour stays open when the mains goes off
      // inside it; the mains' end closes both, each with its part of this hour.
      {"work mode left at 09:30, mains off 10:10-10:20",
       {{At(d, 9, 30), 2, false}, {At(d, 10, 10), 1, false}, {At(d, 10, 20), 1, true}},
       At(d, 11),
       {{2, 1200}, {1, 600}, {0, 1200}},
       {}},
      // The mains' return closes the faults opened within its outage: each
      // from its own start, not the hour's.
      {"mains off since 10:30, the work mode left at 11:02 and a fault at 11:10, mains back 11:26",
       {{At(d, 10, 30), 1, false}, {At(d, 11, 2), 2, false}, {At(d, 11, 10), 14, false}, {At(d, 11, 26), 1, true}},
       At(d, 12),
       {{1, 1560}, {2, 1440}, {14, 960}, {0, 1560}},
       {}},
  };
  for (const Case& c : cases) {
    Meter m;
    m.AddEvents(c.events);
    WalkTo(m, c.hourEnd);
    for (int code = 0; code < kErrorTotalCount; ++code) {
      const auto named = c.seconds.find(code);
      EXPECT_EQ(m->ErrorTotals[code].Seconds, named == c.seconds.end() ? 0.0f : named->second)
          << c.label << ", code " << code;
    }
    const std::vector<Posted> stage3 = m.Stage(StageErrors);
    ASSERT_EQ(stage3.size(), c.messages.size()) << c.label;
    for (std::size_t i = 0; i < stage3.size(); ++i) {
      EXPECT_EQ(stage3[i].text.toStdString(), c.messages[i]) << c.label;
      EXPECT_EQ(stage3[i].note, kUnopenedNote) << c.label;
    }
  }
}

// The mains off while the work mode is left: each entry counts the time
// both took, the hour's operating time takes it off once.
TEST(StatementErrors, OperatingSecondsTakeTheTimeBothStoppedOnce) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::vector<Event> events;
    TDateTime hourEnd;
    float operating;
  };
  const std::vector<Event> overlapping = {{At(d, 10, 16), 2, false}, {At(d, 10, 47), 1, false}, {At(d, 16, 41), 1, true}};
  const Case cases[] = {
      {"the mains off 10:10-10:20 alone", {{At(d, 10, 10), 1, false}, {At(d, 10, 20), 1, true}}, At(d, 11), 3000.0f},
      {"the work mode left at 10:16, the mains off at 10:47: 16 minutes worked", overlapping, At(d, 11), 960.0f},
      {"both since before the hour, the mains back at 16:41: 19 minutes worked", overlapping, At(d, 17), 1140.0f},
      {"both the whole hour", overlapping, At(d, 13), 0.0f},
      {"the mains off since 10:30, the work mode left within it at 11:02, the mains back at 11:26: 34 minutes worked",
       {{At(d, 10, 30), 1, false}, {At(d, 11, 2), 2, false}, {At(d, 11, 26), 1, true}},
       At(d, 12),
       2040.0f},
      // The mains' return at 11:31 closes the work mode too; its logged end
      // at 11:36 (never open by then) keeps the 5 minutes after.
      {"the work mode left at 10:19, the mains off 10:47-11:31, the work mode's end at 11:36: 24 minutes worked",
       {{At(d, 10, 19), 2, false}, {At(d, 10, 47), 1, false}, {At(d, 11, 31), 1, true}, {At(d, 11, 36), 2, true}},
       At(d, 12),
       1440.0f},
      {"... the mains back at 11:36 and the work mode's end at 11:31 before it: 24 minutes worked",
       {{At(d, 10, 19), 2, false}, {At(d, 10, 47), 1, false}, {At(d, 11, 31), 2, true}, {At(d, 11, 36), 1, true}},
       At(d, 12),
       1440.0f},
  };
  for (const Case& c : cases) {
    Meter m;
    m.AddEvents(c.events);
    WalkTo(m, c.hourEnd);
    EXPECT_EQ(statement::OperatingSeconds(m->ErrorTotals), c.operating) << c.label;
  }
}

// A gap's hours on both sides of midnight: each hour's stops from the log,
// and the walk in progress (a code open in its hour, an unopened close in
// the gap) neither moved nor posted.
TEST(StatementErrors, StoppedSecondsOfHoursLeaveTheWalkInProgress) {
  const TDateTime d = Day1();
  Meter m;
  m.AddEvents({{At(d, 9, 30), 11, false},
               {At(d, 21, 51), 1, false},
               {At(d, 23, 10), 14, true},
               {At(d + 1, 8, 44), 1, true}});
  WalkTo(m, At(d, 10));
  const std::array<ErrorTotal, kErrorTotalCount> before = m->ErrorTotals;
  const std::vector<float> stopped = m->StoppedSecondsOfHours(At(d, 22), 12);
  const std::vector<float> expected = {540.0f,  3600.0f, 3600.0f, 3600.0f, 3600.0f, 3600.0f,
                                       3600.0f, 3600.0f, 3600.0f, 3600.0f, 3600.0f, 2640.0f};
  EXPECT_EQ(stopped, expected);
  for (int code = 0; code < kErrorTotalCount; ++code) {
    EXPECT_EQ(m->ErrorTotals[code].Seconds, before[code].Seconds) << code;
    EXPECT_EQ(m->ErrorTotals[code].State, before[code].State) << code;
  }
  EXPECT_TRUE(m.Stage(StageErrors).empty());
}

TEST(StatementErrors, HourBounds) {
  const TDateTime d = Day1();
  struct Case {
    TDateTime stamp, start, end;
  };
  const Case cases[] = {
      {At(d, 1), At(d, 0), At(d, 1)},
      {At(d, 11), At(d, 10), At(d, 11)},
      {At(d, 23), At(d, 22), At(d, 23)},
      {At(d + 1, 0), At(d, 23), At(d + 1, 0)},  // midnight: the previous date's last hour
  };
  for (const Case& c : cases) {
    const QX61Normal::HourSpan span = QX61Normal::HourBounds(c.stamp);
    EXPECT_EQ(span.Start, c.start) << c.stamp;
    EXPECT_EQ(span.End, c.end) << c.stamp;
  }
}

TEST(StatementErrors, LostHours) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::vector<Event> events;
    int lost;
  };
  const Case cases[] = {
      {"mains back at 10:58, after the last 8 minutes began", {{At(d, 9), 1, false}, {At(d, 10, 58), 1, true}}, 1},
      {"mains back at 10:50", {{At(d, 9), 1, false}, {At(d, 10, 50), 1, true}}, 0},
      {"mains off at 10:55 till after the hour", {{At(d, 10, 55), 1, false}}, 1},
      {"mains off all hour", {{At(d, 9), 1, false}}, 1},
      {"work mode left for 3200 s", {{At(d, 10, 6, 40), 2, false}, {At(d + 1, 1), 2, true}}, 1},
      {"work mode left for 3100 s", {{At(d, 10, 8, 20), 2, false}, {At(d + 1, 1), 2, true}}, 0},
      {"flow errors alone", {{At(d, 9), 11, false}}, 0},
  };
  for (const Case& c : cases) {
    Meter m;
    m.AddEvents(c.events);
    WalkTo(m, At(d, 11));
    int hours = 24;
    m->DiscountFlowErrorHour(hours, At(d, 11));
    EXPECT_EQ(24 - hours, c.lost) << c.label;
  }
}

TEST(StatementErrors, LastMinutesOfAnHour) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::vector<Event> events;
    bool returned;
    float mainsReturn, group1, group2, group3;
  };
  const Case cases[] = {
      {"no mains return in the window", {{At(d, 10, 55), 14, false}}, false, 0, 0, 0, 0},
      {"mains back 10:54, group errors after it",
       {{At(d, 10), 1, false},
        {At(d, 10, 54), 1, true},
        {At(d, 10, 56), 14, false},
        {At(d, 10, 57), 11, false},
        {At(d, 10, 58), 11, true},
        {At(d, 10, 59), 21, false}},
       true, 360, 240, 60, 60},
      {"a group error started before the return is not counted",
       {{At(d, 10, 53), 14, false}, {At(d, 10, 55), 1, true}, {At(d, 10, 57), 14, true}},
       true, 300, 0, 0, 0},
      {"the mains off again in the window", {{At(d, 10, 54), 1, true}, {At(d, 10, 57), 1, false}},
       false, 0, 0, 0, 0},
      {"a return before the window", {{At(d, 10, 51), 1, true}}, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Meter m;
    m.AddEvents(c.events);
    float r = -1, g1 = -1, g2 = -1, g3 = -1;
    EXPECT_EQ(m->ErrorGroupTimesInHour(r, g1, g3, g2, At(d, 11)), c.returned) << c.label;
    EXPECT_EQ(r, c.mainsReturn) << c.label;
    EXPECT_EQ(g1, c.group1) << c.label;
    EXPECT_EQ(g2, c.group2) << c.label;
    EXPECT_EQ(g3, c.group3) << c.label;
  }
}

TEST(StatementErrors, Categories) {
  struct Case {
    std::vector<int> codes;
    const char* text;
  };
  const Case cases[] = {
      {{11, 17}, "2,3"}, {{13, 8}, "1,4"}, {{}, ""}, {{2, 17, 13, 11}, "1,2,3,4"}, {{21, 24}, ""},
      // The first and the last code of the other errors, and codes beside them.
      {{1}, "4"}, {{18}, "4"}, {{12, 19, 36}, ""},
  };
  for (const Case& c : cases) {
    Meter m;
    for (int code : c.codes) m->ErrorTotals[code].Seconds = 60;
    m->ErrorTotals[0].Seconds = 123;
    QString text = QStringLiteral("old");
    float seconds = 0;
    m->GetErrorCategoriesText(text, seconds);
    EXPECT_EQ(text.toStdString(), c.text);
    EXPECT_EQ(seconds, 123);
  }
}

// ---------------------------------------------------------------- hourly statistics

TEST(StatementHours, FlowAboveQmaxTakesItsShare) {
  const TDateTime d = Day1();
  Meter m;
  m.AddHour(At(d, 0));
  m.AddDayOfHours(d, 2.0f, 80.0f, 50.0f, 100.0f, 1.5f);
  m.AddEvents({{At(d, 10, 45), 11, false}, {At(d, 11, 0), 11, true}});
  m->BuildHourStatistics(d);

  const HOURINFO& row = m->HourInfo[10];
  EXPECT_EQ(row.ErrorCodes, QStringLiteral("2"));
  EXPECT_EQ(row.ErrorSeconds, 900);
  float m1 = 0, m2 = 0;
  statement::MassOfVolume(2.0 * 0.75, statement::kSupplyPressure, 80.0f, m1);
  statement::MassOfVolume(1.5 * 1.0, statement::kReturnPressure, 50.0f, m2);
  EXPECT_FLOAT_EQ(row.Heat, float(100.0 * 0.8598456 * 0.001 * 0.75));  // share a
  EXPECT_FLOAT_EQ(row.M1, m1);                                          // share b
  EXPECT_FLOAT_EQ(row.M2, m2);                                          // share c
  EXPECT_FLOAT_EQ(m->TmaxHours, 0.25f);

  m->FormatHourRow(10);
  EXPECT_EQ(m->ReportTextBlock.TimeLab, QStringLiteral("45.000"));
  EXPECT_EQ(m->ReportTextBlock.HourTimeLab, QStringLiteral("0.750"));
  EXPECT_EQ(m->ReportTextBlock.TimeErrLab, QStringLiteral("0.250"));
  EXPECT_EQ(m->ReportTextBlock.ErrLab, QStringLiteral("2"));
}

// Channel 2's flow errors (21, 23) take the second pipe's share of an hour
// only for the time they ran outside the mains off or the work mode left:
// that time is out of the hour's operating time already. The hour
// 10:00-11:00, stopped 10:10-10:30; the pipe counts 40 min less its flow
// error's minutes outside the stop.
TEST(StatementHours, ChannelTwoFlowErrorsTakeNoTimeOfAStopTwice) {
  const TDateTime d = Day1();
  struct Case {
    const char* name;
    std::vector<Event> events;
    float flowMinutes;  // outside the stop
  };
  const Case cases[] = {
      // An end without its start (the mains' start closed it): from 10:00.
      {"23 from before the hour across the mains off",
       {{At(d, 9, 50), 23, false}, {At(d, 10, 10), 1, false}, {At(d, 10, 30), 1, true}, {At(d, 10, 45), 23, true}},
       25.0f},
      // An end after the mains' start closed it: from its own start.
      {"21 from within the hour across the mains off",
       {{At(d, 10, 5), 21, false}, {At(d, 10, 10), 1, false}, {At(d, 10, 30), 1, true}, {At(d, 10, 45), 21, true}},
       20.0f},
      {"23 logged while out of the work mode",
       {{At(d, 10, 10), 2, false}, {At(d, 10, 15), 23, false}, {At(d, 10, 30), 2, true}, {At(d, 10, 40), 23, true}},
       10.0f},
      {"23 after the mains off", {{At(d, 10, 10), 1, false}, {At(d, 10, 30), 1, true}, {At(d, 10, 35), 23, false},
                                  {At(d, 10, 50), 23, true}},
       15.0f},
  };
  Meter whole;
  whole.AddHour(At(d, 0));
  whole.AddDayOfHours(d);
  whole->BuildHourStatistics(d);
  const float hourM2 = whole->HourInfo[10].M2;
  ASSERT_GT(hourM2, 0.0f);
  for (const Case& c : cases) {
    Meter m;
    m.AddHour(At(d, 0));
    m.AddDayOfHours(d);
    m.AddEvents(c.events);
    m->BuildHourStatistics(d);
    const HOURINFO& row = m->HourInfo[10];
    EXPECT_FLOAT_EQ(row.ErrorSeconds, 1200.0f) << c.name;
    EXPECT_NEAR(row.M2, hourM2 * (40.0f - c.flowMinutes) / 60.0f, 1e-5f) << c.name;
  }
}

TEST(StatementHours, WholeAndEmptyDays) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    bool hours;
    const char* trab;
    float operating;
    int filled;
    bool noRecord;
  };
  const Case cases[] = {
      {"24 hours, no events", true, "24.000", 24, 24, false},
      // The daily archive holds the day: its hours count by the error
      // statistics, in the line and in "Итого" alike.
      {"no hourly record", false, "24.000", 24, 0, true},
  };
  for (const Case& c : cases) {
    Meter m;
    if (c.hours) m.AddDayOfHours(d);
    m.AddDaily(d - 1, 100.0f);
    m.AddDaily(d, 101.0f);
    m->BuildHourStatistics(d);
    const ReportTexts& x = m->ReportTextBlock;
    EXPECT_EQ(x.TrabLab, QString::fromLatin1(c.trab)) << c.label;
    EXPECT_EQ(x.TminLab, QStringLiteral("0.000")) << c.label;
    EXPECT_EQ(x.TmaxLab, QStringLiteral("0.000")) << c.label;
    EXPECT_EQ(x.T5Lab, QStringLiteral("0.0")) << c.label;
    EXPECT_EQ(m->DayRow.OperatingHours, c.operating) << c.label;
    EXPECT_EQ(m->DayRow.ErrorHours, 0) << c.label;
    EXPECT_EQ(m->FilledHourCount, c.filled) << c.label;
    EXPECT_EQ(m->DayRow.NoRecord, c.noRecord) << c.label;
    EXPECT_TRUE(m.Stage(StageTotals).empty()) << c.label << ": no consistency message";
  }
}

TEST(StatementHours, MissingHoursPostOnlyWhileAReportRuns) {
  const TDateTime d = Day1();
  for (const bool inProgress : {false, true}) {
    Meter m;
    m.AddDayOfHours(d);
    m->HourRecords[4].DateTime = At(d + 5, 5);  // 05:00 is missing now; sorted still
    std::sort(m->HourRecords.begin(), m->HourRecords.begin() + m->HourCount.Value(),
              [](const HourRecord& a, const HourRecord& b) { return a.DateTime < b.DateTime; });
    m->ReportInProgress = inProgress;
    m->BuildHourStatistics(d);
    std::vector<Posted> missing;
    for (const Posted& p : m.posted)
      if (p.text.startsWith(m->MsgNoHourlyData)) missing.push_back(p);
    if (!inProgress) {
      EXPECT_TRUE(missing.empty());
      continue;
    }
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].stage, StageFillTable);
    EXPECT_EQ(missing[0].text,
              QStringLiteral("Отсутствуют данные часовой статистики на 01-Март-2021 05:00:00"));
    EXPECT_EQ(missing[0].note,
              QStringLiteral("Прибор не работал или старые показания были стёрты при очистке "
                             "сегмента памяти"));
    EXPECT_TRUE(m->HourInfo[4].NoRecord);
    EXPECT_TRUE(m->HourInfo[4].TimeCounted) << "inside the archive";
  }
}

TEST(StatementHours, ConsistencyMessage) {
  const TDateTime d = Day1();
  Meter m;
  m.AddDayOfHours(d);
  m.AddDaily(d - 1, 100.0f);
  m.AddDaily(d, 101.0f);
  m.AddEvents({{At(d, 2, 30), 1, false}, {At(d, 3, 58), 1, true}});  // two hours lost
  m->BuildHourStatistics(d);
  const std::vector<Posted> totals = m.Stage(StageTotals);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0].text,
            QStringLiteral("В ведомости возможно несовпадение итога показаний интеграторов с "
                           "результатом расчета за сутки.\nПо данным часовой статистики "
                           "заполнено 24 часа (часов).\nПо результатам анализа ошибок "
                           "теплосчётчик находился в режиме <Работа-Счёт> в течение 22 часа "
                           "(полных часов)."));
  EXPECT_EQ(totals[0].note, m->MsgNoWorkOrErased);
}

// A temperature where the water formulation has no value (400 °C): the
// mass fails like a bad flow instead of running NaN through the day.
TEST(StatementHours, TemperatureWithoutSpecificVolumeGivesNoMass) {
  const TDateTime d = Day1();
  float probe = 0;
  ASSERT_FALSE(statement::MassOfVolume(1.0, statement::kSupplyPressure, 400.0f, probe));
  Meter m;
  m.AddDayOfHours(d);
  m->HourRecords[9].T1 = 400.0f;  // the hour ending 10:00
  m->BuildHourStatistics(d);
  const HOURINFO& row = m->HourInfo[9];
  EXPECT_FALSE(row.M1Valid);
  EXPECT_FALSE(row.HeatValid);
  EXPECT_EQ(row.M1, 0.0f);
  EXPECT_TRUE(std::isfinite(m->DayRow.M1));
  EXPECT_TRUE(std::isfinite(m->DayRow.T1));
  m->FormatHourRow(9);
  EXPECT_EQ(m->ReportTextBlock.M1Lab, ZeroText);
  EXPECT_EQ(m->ReportTextBlock.QLab, ZeroText);
}

TEST(StatementHours, HourRowTexts) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::uint32_t model;
    std::uint32_t modified;
    bool record;
    float pipe1;
    float pipe2;
    std::map<std::string, std::string> texts;
  };
  const Case cases[] = {
      {"no record, two pipes, pressures",
       2, 1, false, 2.0f, 1.5f,
       {{"QLab", "0"}, {"M1Lab", "0"}, {"M2Lab", "0"}, {"T1Lab", "0"}, {"DTLab", "0"},
        {"P1Lab", "0"}, {"P2KgfLab", "0"}, {"PlusDMLab", "----"}, {"MinusDVLab", "----"},
        {"ErrLab", "4"}}},
      {"no record, one pipe", 1, 0, false, 2.0f, 1.5f,
       {{"M2Lab", "----"}, {"V2Lab", "----"}, {"P1Lab", "----"}}},
      {"channel 2 fails its check", 2, 0, true, 2.0f, 6000.0f,
       {{"M2Lab", "0"}, {"PlusDMLab", "0"}, {"MinusDMLab", "0"}, {"T1Lab", "80.0"},
        {"DTLab", "30.0"}, {"P1Lab", "----"}, {"T3Lab", "----"}}},
      // The meter's heat of the hour rests on the supply flow: a flow that
      // fails its check, below 0 or beyond the range, takes the heat with it.
      {"channel 1 read below 0", 2, 0, true, -1.0f, 1.5f,
       {{"M1Lab", "0"}, {"PlusDMLab", "0"}, {"QLab", "0"}}},
      {"channel 1 beyond the range", 2, 0, true, 6000.0f, 1.5f,
       {{"M1Lab", "0"}, {"QLab", "0"}}},
  };
  for (const Case& c : cases) {
    Meter m(c.model);
    m->Modified = c.modified;
    if (c.record) m.AddHour(At(d, 11), c.pipe1, 80.0f, 50.0f, 50.0f, c.pipe2);
    m.AddHour(At(d, 12));
    m.AddEvents({{At(d, 10, 30), 1, false}, {At(d, 10, 40), 1, true}});
    m->BuildHourStatistics(d);
    m->FormatHourRow(10);
    for (const auto& [name, text] : c.texts)
      EXPECT_EQ(m->ReportTextBlock.Find(QString::fromStdString(name))->toStdString(), text)
          << c.label << ": " << name;
  }
}

// ---------------------------------------------------------------- summaries

TEST(StatementHours, ClassicDaySummaryOfTwentyHours) {
  const TDateTime d = Day1();
  Meter m;
  m.AddDayOfHours(d);
  m.AddDaily(d - 1, 100.0f);
  m.AddDaily(d, 101.0f);
  m.AddEvents({{At(d, 4), 1, false}, {At(d, 8), 1, true}});
  m->CaptionForm = 0;
  m->BuildHourStatistics(d);
  m->FormatHourSummary();
  m->BuildDayWorkTimeSummary(d);
  const ReportTexts& x = m->ReportTextBlock;
  EXPECT_EQ(x.DSTnarLab, QStringLiteral("1200.000 = 20.000 час."));
  EXPECT_EQ(x.DSTerrLab, QStringLiteral("240.000 = 4.000 час."));
  EXPECT_EQ(x.ItTimeLab, QStringLiteral("20.00,час"));
  EXPECT_EQ(x.ItTimeErrLab, QStringLiteral("4.00"));
  EXPECT_EQ(x.DSQLab, QStringLiteral("0.86"));
  EXPECT_FLOAT_EQ(m->PeriodHeatGcal, 0.8598456f);
}

TEST(StatementHours, DaySummaryWithoutReadings) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    float start, end;
    bool hasStart;
    const char* dsq;
    std::size_t messages;
  };
  const Case cases[] = {
      {"the previous day missing", 0, 101, false, "----", 1},
      {"the end below the start", 101, 100, true, "----", 0},
      {"a reading outside its range", -1, 100, true, "0", 1},
  };
  for (const Case& c : cases) {
    Meter m;
    if (c.hasStart) m.AddDaily(d - 1, c.start);
    m.AddDaily(d, c.end);
    m->BuildDayWorkTimeSummary(d);
    EXPECT_EQ(m->ReportTextBlock.DSQLab.toStdString(), c.dsq) << c.label;
    EXPECT_EQ(m->PeriodHeatGcal, 0.0f) << c.label;
    EXPECT_EQ(m.Stage(StageTotals).size(), c.messages) << c.label;
  }
}

TEST(StatementSummary, PeriodHeat) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    float start, end;
    bool dayMode;
    const char* dsq;
  };
  // HeatLimit 1000, 0.5 an hour: over 2 days (48 h) 990 can reach the limit.
  const Case cases[] = {
      {"grown", 100, 110, false, "8.60"},
      {"rolled over", 990, 3, false, "11.18"},
      {"reset: the days' heat", 500, 3, false, "ItQ"},
      {"reset in day mode: the day row's heat", 500, 3, true, "1.23"},
  };
  for (const Case& c : cases) {
    Meter m;
    m->HeatLimit = 1000.0f;
    m->HeatPerHourMax = 0.5f;
    m->ReportTextBlock.ItQLab = QStringLiteral("ItQ");
    m->DayRow.Heat = 1.234f;
    m.AddDaily(d - 1, c.start);
    m.AddDaily(d + 1, c.end);
    m->BuildWorkTimeSummary(c.dayMode, d, d + 1);
    EXPECT_EQ(m->ReportTextBlock.DSQLab.toStdString(), c.dsq) << c.label;
    EXPECT_EQ(m->ReportTextBlock.TrabLab, QStringLiteral("48.000")) << c.label;
  }
}

TEST(StatementSummary, OperatingTimeTexts) {
  const TDateTime d = Day1();
  Meter m(1);
  m->TmaxHours = 1.5f;
  m->TminHours = 2.25f;
  m->NoWorkHours = 3.0f;
  m->TdtHours = 0.125f;
  m->FooterRow.M1 = 12.34f;
  m->FooterRow.M2 = 5.0f;
  m->FooterRow.PlusDM = 7.5f;
  m->FooterRow.MinusDM = -0.25f;
  m->BuildWorkTimeSummary(false, d, d + 30);
  const ReportTexts& x = m->ReportTextBlock;
  EXPECT_EQ(x.TrabLab, QStringLiteral("737.250"));  // 744 h less 6.75
  EXPECT_EQ(x.TminLab, QStringLiteral("2.250"));
  EXPECT_EQ(x.TmaxLab, QStringLiteral("1.500"));
  EXPECT_EQ(x.T4Lab, QStringLiteral("3.000"));
  EXPECT_EQ(x.T5Lab, QStringLiteral("0.1"));
  EXPECT_EQ(x.DSTnarLab, QStringLiteral("737.250"));
  EXPECT_EQ(x.DSTerrLab, QStringLiteral("6.750"));
  EXPECT_EQ(x.DSM1Lab, QStringLiteral("12.3"));
  EXPECT_EQ(x.DSM2Lab, NoValueText) << "one pipe";
  EXPECT_FLOAT_EQ(m->PeriodM2, 5.0f);
  EXPECT_EQ(x.M1minM2Lab, QStringLiteral("----/----"));
  // Both ends missing: one message each.
  EXPECT_EQ(m.Stage(StageTotals).size(), 2u);
  EXPECT_EQ(m.Stage(StageTotals)[0].text,
            QStringLiteral("Отсутствуют данные суточной статистики на 28-Февраль-2021 00:00:00"));
}

// A meter that ran past the heat integrator's limit in hours is not faulty.
TEST(StatementSummary, OperatingHoursCheckedAgainstTheirOwnCounter) {
  const TDateTime d = Day1();
  struct Case {
    float hours;
    std::size_t messages;
  };
  const Case cases[] = {{12000.0f, 0}, {100000.0f, 1}};
  for (const Case& c : cases) {
    Meter m;
    m->HeatLimit = 9999.999f;
    m->VolumeLimit = 99999.99f;
    m->Current.WorkTime = c.hours * 3600.0f;
    m.AddDaily(d - 1, 1.0f);
    m.AddDaily(d, 2.0f);
    m->BuildWorkTimeSummary(false, d, d);
    EXPECT_EQ(m.Stage(StageIntegrators).size(), c.messages) << c.hours;
  }
}

// ---------------------------------------------------------------- deviation texts

TEST(StatementTexts, Deviations) {
  struct Case {
    const char* label;
    std::uint32_t model;
    std::uint32_t captionForm;
    QString (*text)(const QX61Normal&);
    const char* expected;
  };
  const Case cases[] = {
      {"pair", 2, 0, [](const QX61Normal& m) { return m.FormatDeviationPair(1, 12.3f, -4.5f); },
       "+12.3/-4.5"},
      {"pair of zeros", 2, 0, [](const QX61Normal& m) { return m.FormatDeviationPair(1, 0, 0); },
       "+0.0/-0.0"},
      {"pair of zeros, one value", 2, 1,
       [](const QX61Normal& m) { return m.FormatDeviationPair(1, 0, 0); }, "0.0"},
      {"pair, one value: the plus part", 2, 1,
       [](const QX61Normal& m) { return m.FormatDeviationPair(1, 12.3f, -4.5f); }, "+12.3"},
      {"pair, one value: the minus part", 2, 1,
       [](const QX61Normal& m) { return m.FormatDeviationPair(2, 0, -4.5f); }, "-4.50"},
      {"pair, one pipe", 1, 0, [](const QX61Normal& m) { return m.FormatDeviationPair(1, 1, -1); },
       "----/----"},
      {"pair, one pipe, one value", 1, 1,
       [](const QX61Normal& m) { return m.FormatDeviationPair(1, 1, -1); }, "----"},
      {"signed 0", 2, 0, [](const QX61Normal& m) { return m.FormatSignedDeviation(0); }, "-0.00"},
      {"signed 1.5", 2, 0, [](const QX61Normal& m) { return m.FormatSignedDeviation(1.5f); },
       "+1.50"},
      {"signed -0.004", 2, 0, [](const QX61Normal& m) { return m.FormatSignedDeviation(-0.004f); },
       "-0.00"},
      {"signed -2.345", 2, 0, [](const QX61Normal& m) { return m.FormatSignedDeviation(-2.346f); },
       "-2.35"},
      {"signed, one pipe", 1, 0, [](const QX61Normal& m) { return m.FormatSignedDeviation(1); },
       "----"},
      {"difference", 2, 0,
       [](const QX61Normal& m) { return m.FormatSignedDifference(1, 10.0f, 12.5f); }, "-2.5"},
      {"difference 0", 2, 0,
       [](const QX61Normal& m) { return m.FormatSignedDifference(1, 3.0f, 3.0f); }, "-0.0"},
      {"difference, positive", 2, 0,
       [](const QX61Normal& m) { return m.FormatSignedDifference(2, 3.5f, 1.0f); }, "+2.50"},
  };
  for (const Case& c : cases) {
    Meter m(c.model);
    m->CaptionForm = c.captionForm;
    EXPECT_EQ(c.text(*m.meter).toStdString(), c.expected) << c.label;
  }
}

TEST(StatementTexts, DeviationTextOfTheMeterItself) {
  ASSERT_TRUE(CurrentMeter == nullptr);
  Meter m;
  m->SetDeviationText(1.0f, -2.0f);
  m->SetDeviationTextAlt(3.0f, -4.0f);
  EXPECT_EQ(m->GetDeviationText(), QStringLiteral("+1.0/-2.0"));
  m->ReportVolumeColumns = true;
  EXPECT_EQ(m->GetDeviationText(), QStringLiteral("+3.0/-4.0"));
}

}  // namespace
