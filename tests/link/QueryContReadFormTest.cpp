// The continue question on the offscreen platform: its count-down on the
// test's clock, its buttons, Esc and its frame.

#include "link/forms/QueryContReadForm.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using platform::ManualTickSource;
using platform::ScopedTickSource;

namespace {

// Runs `step` every few real milliseconds while the form asks, so that a
// test can act on the open dialog; the timer ends with the question.
class WhileAsking {
public:
  explicit WhileAsking(std::function<void()> step) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, std::move(step));
    timer_.start();
  }

private:
  QTimer timer_;
};

struct CountDown {
  const char* label;
  int timeout_ms;
  std::vector<QString> shown;  // the seconds shown before each tick
  int ticks;                   // ticks until the form answered by itself
};

void PrintTo(const CountDown& c, std::ostream* os) { *os << c.label; }

class CountDowns : public ::testing::TestWithParam<CountDown> {};

TEST_P(CountDowns, AnswerYesWhenTheTimeHasRunOut) {
  const CountDown& c = GetParam();
  ManualTickSource clock;
  ScopedTickSource scope(&clock);
  TQueryContReadFrm form;

  std::vector<QString> shown;
  int ticks = 0;
  int position_at_tick = -1;
  WhileAsking driver([&] {
    // One second more only once the form has taken the last one.
    if (!form.isVisible() || form.Position() == position_at_tick) return;
    shown.push_back(form.RestTimeLab->text());
    position_at_tick = form.Position();
    ++ticks;
    clock.Advance(TQueryContReadFrm::Timer1Interval);
  });
  EXPECT_EQ(form.Ask(4, c.timeout_ms), kContinueYes);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(ticks, c.ticks);
  EXPECT_FALSE(form.Timer1Enabled());
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Прибор не ответил на запрос 4 раз подряд.\nПродолжить считывание?"));
  EXPECT_EQ(form.ProgressBar->maximum(), c.timeout_ms / 10);
}

INSTANTIATE_TEST_SUITE_P(
    QueryContReadFrm, CountDowns,
    ::testing::Values(CountDown{"TenSeconds",
                                10000,
                                {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"},
                                10},
                      CountDown{"TwoAndAHalfSeconds", 2500, {"2", "1", "0"}, 3}),
    [](const ::testing::TestParamInfo<CountDown>& info) { return std::string(info.param.label); });

struct UserAnswer {
  const char* label;
  std::function<void(TQueryContReadFrm&)> act;
  int answer;
};

void PrintTo(const UserAnswer& c, std::ostream* os) { *os << c.label; }

class UserAnswers : public ::testing::TestWithParam<UserAnswer> {};

TEST_P(UserAnswers, EndTheQuestionBeforeTheCountDown) {
  const UserAnswer& c = GetParam();
  ManualTickSource clock;  // never moved: only the user answers
  ScopedTickSource scope(&clock);
  TQueryContReadFrm form;
  bool acted = false;
  WhileAsking driver([&] {
    if (!form.isVisible() || acted) return;
    acted = true;
    c.act(form);
  });
  EXPECT_EQ(form.Ask(5, 10000), c.answer);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Timer1Enabled());
}

void PressEscape(TQueryContReadFrm& form) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &press);
}

INSTANTIATE_TEST_SUITE_P(
    QueryContReadFrm, UserAnswers,
    ::testing::Values(UserAnswer{"Yes", [](TQueryContReadFrm& f) { f.Button1->click(); }, kContinueYes},
                      UserAnswer{"No", [](TQueryContReadFrm& f) { f.Button2->click(); }, kContinueNo},
                      UserAnswer{"Escape", PressEscape, kContinueNo},
                      // The frame has no close button; a close request
                      // leaves the question open until "Да".
                      UserAnswer{"CloseRequestIsIgnored",
                                 [](TQueryContReadFrm& f) {
                                   f.close();
                                   if (f.isVisible()) f.Button1->click();
                                 },
                                 kContinueYes}),
    [](const ::testing::TestParamInfo<UserAnswer>& info) { return std::string(info.param.label); });

// The form is made once and asked again: each question starts its own
// count-down.
TEST(QueryContReadFrm, EachQuestionCountsDownAfresh) {
  ManualTickSource clock;
  ScopedTickSource scope(&clock);
  TQueryContReadFrm form;
  {
    bool advanced = false;
    WhileAsking driver([&] {
      if (!form.isVisible()) return;
      if (!advanced) {
        advanced = true;
        clock.Advance(3000);  // three ticks at once
      } else if (form.Position() == 700) {
        form.Button2->click();
      }
    });
    EXPECT_EQ(form.Ask(1, 10000), kContinueNo);
  }
  EXPECT_EQ(form.RestTimeLab->text(), QStringLiteral("7"));
  QString first_shown;
  {
    WhileAsking driver([&] {
      if (!form.isVisible() || !first_shown.isEmpty()) return;
      first_shown = form.RestTimeLab->text();
      form.Button1->click();
    });
    EXPECT_EQ(form.Ask(2, 10000), kContinueYes);
  }
  EXPECT_EQ(first_shown, QStringLiteral("10"));
}

}  // namespace
