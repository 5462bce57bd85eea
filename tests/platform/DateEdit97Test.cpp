// The date field offscreen: a typed date taken with Enter or when the field
// is left, the update event's corrected date kept, the setter silent, a
// text that is no date put back, and the calendar's pick.

#include "platform/forms/DateEdit97.h"

#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/forms/DateFromTo97.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::TDateTime;

// Encodes a calendar day with no time part; a day that fails to encode is reported and yields 0.
TDateTime Day(int year, int month, int day) {
  TDateTime date = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  return date;
}

class DateEdit97Test : public ::testing::Test {
protected:
  DateEdit97Test() {
    // Records each update event's date as text and, when correct_ is nonzero, replaces it, the way
    // a handler would correct the typed date.
    field_.OnUpdateDate = [this](TDateTime& date) {
      events_ << platform::DateToStr(date);
      if (correct_) date = correct_;
    };
    // Noon of 1 July: the first test checks that only the day is kept and shown and that no event
    // is raised.
    field_.SetDate(Day(2021, 7, 1) + 0.5);
    field_.show();
  }

  // Selecting the whole text first makes the typed keys replace it; Qt::Key_unknown sends no
  // finishing key.
  void Type(const QString& text, Qt::Key finish = Qt::Key_Return) {
    field_.Edit->setFocus();
    field_.Edit->selectAll();
    QTest::keyClicks(field_.Edit, text);
    if (finish != Qt::Key_unknown) QTest::keyClick(field_.Edit, finish);
  }

  platform::TDateEdit97 field_;
  QStringList events_;
  TDateTime correct_ = 0;
};

TEST_F(DateEdit97Test, TheSetterShowsTheDayAndRaisesNothing) {
  EXPECT_EQ(field_.Edit->text(), "01.07.2021");
  EXPECT_EQ(field_.Date(), Day(2021, 7, 1));
  EXPECT_TRUE(events_.isEmpty());
}

TEST_F(DateEdit97Test, TypedDatesAreTakenWithEnter) {
  struct Case {
    const char* typed;
    const char* shown;
    QStringList events;
  };
  // The cases run in order on the same field, so each starts from the date the previous one left;
  // the second repeats the first.
  const Case cases[] = {
      {"15.07.2021", "15.07.2021", {"15.07.2021"}},
      {"15.07.2021", "15.07.2021", {}},  // the same day: no event
      {"3.8.2021", "03.08.2021", {"03.08.2021"}},
      {"32.08.2021", "03.08.2021", {}},  // no date: the last one back
      {"abc", "03.08.2021", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    events_.clear();
    Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(field_.Edit->text(), c.shown);
    EXPECT_EQ(platform::DateToStr(field_.Date()), c.shown);
    EXPECT_EQ(events_, c.events);
  }
}

TEST_F(DateEdit97Test, TheHandlersCorrectionBecomesTheDate) {
  correct_ = Day(2021, 7, 10);
  Type(QStringLiteral("20.07.2021"));
  EXPECT_EQ(events_, QStringList{"20.07.2021"});
  EXPECT_EQ(field_.Date(), Day(2021, 7, 10));
  EXPECT_EQ(field_.Edit->text(), "10.07.2021");
}

TEST_F(DateEdit97Test, TheCalendarPicksADay) {
  field_.Button->click();
  platform::TCalendarPopup* calendar = field_.Calendar();
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->MonthCaption(), "Июль 2021");
  EXPECT_EQ(calendar->DayHeads(), (QStringList{"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"}));
  // Day 23 of the shown month closes the popup and goes through the same update event as a typed
  // date.
  calendar->DayButton(23)->click();
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(events_, QStringList{"23.07.2021"});
  EXPECT_EQ(field_.Edit->text(), "23.07.2021");
}

}  // namespace
