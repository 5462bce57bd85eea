// The period picker offscreen: typed dates taken with Enter, the setters
// silent, the calendar popup with the program's Russian names.

#include "platform/forms/DateFromTo97.h"

#include "platform/DateTime.h"
#include "tests/support/Typing.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::TDateFromTo97;
using platform::TDateTime;
using testsupport::TypeInto;

// Builds the midnight TDateTime of a day; an invalid day fails the test and yields 0.
TDateTime Day(int year, int month, int day) {
  TDateTime date = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  return date;
}

class DateFromTo97Test : public ::testing::Test {
protected:
  // The handlers are set before the setters run, so the zero counts in the first test prove the
  // setters raise no change.
  void SetUp() override {
    picker_.OnFromDateChange = [this] { ++fromChanges_; };
    picker_.OnToDateChange = [this] { ++toChanges_; };
    picker_.SetFromDate(Day(2021, 7, 1));
    picker_.SetToDate(Day(2021, 7, 31) + 0.75);  // the time of day is dropped
    picker_.show();
  }

  TDateFromTo97 picker_;
  int fromChanges_ = 0;
  int toChanges_ = 0;
};

TEST_F(DateFromTo97Test, SettersShowTheDatesAndRaiseNothing) {
  EXPECT_EQ(picker_.FromEdit->text(), QStringLiteral("01.07.2021"));
  EXPECT_EQ(picker_.ToEdit->text(), QStringLiteral("31.07.2021"));
  EXPECT_EQ(picker_.ToDate(), Day(2021, 7, 31));
  EXPECT_EQ(fromChanges_ + toChanges_, 0);
}

TEST_F(DateFromTo97Test, TypedDatesTakeEffectWithEnter) {
  // The cases run in order on the same field: the invalid third date puts back the 15 July left by
  // the case before, and the year 21 is read as 2021.
  const struct {
    const char* typed;
    TDateTime expected;
    int changes;
    const char* shown;
  } cases[] = {
      {"15.07.2021", Day(2021, 7, 15), 1, "15.07.2021"},
      {"15.07.2021", Day(2021, 7, 15), 0, "15.07.2021"},  // the same date: no change
      {"31.02.2021", Day(2021, 7, 15), 0, "15.07.2021"},  // no date: the last one back
      {"3.8.21", Day(2021, 8, 3), 1, "03.08.2021"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Only the From counter is reset per case; the To counter never is, so the check after the
    // loop shows that typing into FromEdit raised no To change.
    fromChanges_ = 0;
    TypeInto(picker_.FromEdit, QString::fromLatin1(c.typed));
    EXPECT_EQ(picker_.FromDate(), c.expected);
    EXPECT_EQ(fromChanges_, c.changes);
    EXPECT_EQ(picker_.FromEdit->text(), QString::fromLatin1(c.shown));
  }
  EXPECT_EQ(toChanges_, 0);
}

TEST_F(DateFromTo97Test, CalendarPicksADayInRussian) {
  // The popup opens on the To date's month, with that day, 31, checked.
  picker_.DropDownTo();
  platform::TCalendarPopup* calendar = picker_.Calendar();
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->MonthCaption(), QStringLiteral("Июль 2021"));
  EXPECT_EQ(calendar->DayHeads(), (QStringList{QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
                                               QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб"),
                                               QStringLiteral("Вс")}));
  ASSERT_NE(calendar->DayButton(31), nullptr);
  EXPECT_TRUE(calendar->DayButton(31)->isChecked());
  // 1 July 2021 was a Thursday: the first week starts with three empty days.
  EXPECT_EQ(calendar->DayButton(1), calendar->findChildren<QToolButton*>().value(2 + 3));

  // NextButton moves to August while the popup stays open; the click on day 9 then sets ToDate,
  // closes the popup and raises one To change.
  QTest::mouseClick(calendar->NextButton(), Qt::LeftButton);
  EXPECT_EQ(calendar->MonthCaption(), QStringLiteral("Август 2021"));
  QTest::mouseClick(calendar->DayButton(9), Qt::LeftButton);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(picker_.ToDate(), Day(2021, 8, 9));
  EXPECT_EQ(picker_.ToEdit->text(), QStringLiteral("09.08.2021"));
  EXPECT_EQ(toChanges_, 1);

  // Esc closes the calendar without a change; Enter takes the marked day.
  picker_.DropDownFrom();
  // Opened from From, the popup marks 1 July; Right moves the mark without taking it.
  QTest::keyClick(calendar, Qt::Key_Right);
  QTest::keyClick(calendar, Qt::Key_Escape);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(fromChanges_, 0);
  picker_.DropDownFrom();
  // Down moves the mark one week, from 1 July to 8 July, and Enter then takes that day.
  QTest::keyClick(calendar, Qt::Key_Down);
  QTest::keyClick(calendar, Qt::Key_Return);
  EXPECT_EQ(picker_.FromDate(), Day(2021, 7, 8));
  EXPECT_EQ(fromChanges_, 1);
}

TEST_F(DateFromTo97Test, DisabledPickerDropsNothingDown) {
  // While the picker is disabled, DropDownFrom leaves the popup hidden, yet Calendar() still
  // returns the popup object.
  picker_.setEnabled(false);
  picker_.DropDownFrom();
  EXPECT_FALSE(picker_.Calendar()->isVisible());
}

}  // namespace
