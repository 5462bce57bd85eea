/*
 * The modal question whether to go on reading after the meter has not answered several times in a
 * row. Ask writes the question and a count-down of timeout_ms, starts the tick polling and runs
 * exec. Its result is kContinueYes or kContinueNo. A 20 ms QTimer calls PollTimer1, which turns
 * each whole Timer1Interval that the platform tick count has moved on into one Timer1Timer call.
 * Each tick takes one second off position_ and answers kContinueYes once nothing is left. The
 * buttons and Esc answer directly, and the frame's close is refused.
 */
#include "link/forms/QueryContReadForm.h"

#include "platform/Clock.h"
#include "platform/Format.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TQueryContReadFrm* QueryContReadFrm = nullptr;

namespace {

// How often the count-down looks at the tick count (real time). Short
// against its one-second tick, so a tick is late by this much at most.
constexpr int kPollMs = 20;
// The progress bar counts in units of 10 ms.
constexpr int kMsPerUnit = 10;
// kUnitsPerSecond equals 1000 / kMsPerUnit, so a position in units divided by it gives whole
// seconds.
constexpr int kUnitsPerSecond = 100;

}  // namespace

TQueryContReadFrm::TQueryContReadFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(this)),
      Image1(new QLabel(this)),
      Label2(new QLabel(QStringLiteral("Чтение продолжится автоматически через"), this)),
      RestTimeLab(new QLabel(QStringLiteral("10"), this)),
      Label4(new QLabel(QStringLiteral("секунд (ы)"), this)),
      Button1(new QPushButton(QStringLiteral("Да"), this)),
      Button2(new QPushButton(QStringLiteral("Нет"), this)),
      ProgressBar(new QProgressBar(this)),
      poll_(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Запрос"));
  setModal(true);
  Label1->setWordWrap(true);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  QFont bold = RestTimeLab->font();
  bold.setBold(true);
  RestTimeLab->setFont(bold);
  ProgressBar->setTextVisible(false);
  Button1->setDefault(true);

  auto* question = new QHBoxLayout;
  question->addWidget(Image1, 0, Qt::AlignTop);
  question->addWidget(Label1, 1);
  auto* rest = new QHBoxLayout;
  rest->addWidget(Label2);
  rest->addWidget(RestTimeLab);
  rest->addWidget(Label4);
  rest->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(question);
  layout->addLayout(rest);
  layout->addWidget(ProgressBar);
  layout->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, [this] { done(kContinueYes); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(kContinueNo); });
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, [this] { PollTimer1(); });
}

TQueryContReadFrm::~TQueryContReadFrm() {
  // Only clears the registration while it still points at this dialog, so a different registered
  // question is left alone.
  if (CurrentContinueReadQuestion() == this) SetContinueReadQuestion(nullptr);
}

int TQueryContReadFrm::Ask(int unanswered, int timeout_ms) {
  Label1->setText(QStringLiteral("Прибор не ответил на запрос ") + platform::IntToStr(unanswered) +
                  QStringLiteral(" раз подряд.\nПродолжить считывание?"));
  // For example, a timeout_ms of 10000 gives 1000 units: the bar is full at 1000 and the label
  // shows 10. A zero or negative timeout draws the bar at 0 and ends with "Да" on the first tick.
  position_ = timeout_ms / kMsPerUnit;
  ProgressBar->setMinimum(0);
  ProgressBar->setMaximum(std::max(position_, 0));
  ProgressBar->setValue(std::max(position_, 0));
  RestTimeLab->setText(platform::IntToStr(position_ / kUnitsPerSecond));
  // The polling starts before exec so the count-down runs inside the modal loop. It stops after
  // exec returns, so the hidden dialog never ticks.
  SetTimer1Enabled(true);
  const int answer = exec();
  SetTimer1Enabled(false);
  return answer;
}

void TQueryContReadFrm::Timer1Timer() {
  // Each tick takes 1000 / 10 = 100 units. For example, 1000 becomes 900 and the label shows 9,
  // while 50 units (a 500 ms timeout) becomes -50, so the bar shows 0 and the question ends.
  position_ -= static_cast<int>(Timer1Interval) / kMsPerUnit;
  ProgressBar->setValue(std::max(position_, 0));
  RestTimeLab->setText(platform::IntToStr(position_ / kUnitsPerSecond));
  if (position_ < 1) {
    // Disabling before done() also stops PollTimer1's loop, which would otherwise keep ticking on
    // a late poll.
    SetTimer1Enabled(false);
    done(kContinueYes);
  }
}

// Esc counts as "Нет".
void TQueryContReadFrm::reject() { done(kContinueNo); }

void TQueryContReadFrm::closeEvent(QCloseEvent* event) {
  // No border icons: only the buttons, Esc and the count-down end it.
  event->ignore();
}

void TQueryContReadFrm::SetTimer1Enabled(bool enabled) {
  timer1_enabled_ = enabled;
  if (enabled) {
    // The reference point is reset on each start, so time spent hidden between questions never
    // counts as elapsed.
    last_tick_ = platform::GetTickCount();
    poll_->start();
  } else {
    poll_->stop();
  }
}

void TQueryContReadFrm::PollTimer1() {
  // One tick for each whole interval the clock has moved on, also when a
  // poll came late (or a test's clock jumped).
  while (timer1_enabled_ &&
         platform::TicksBetween(last_tick_, platform::GetTickCount()) >= Timer1Interval) {
    // Advancing by the interval instead of jumping to now keeps the remainder. For example, a poll
    // 1015 ms after last_tick_ gives one tick and leaves 15 ms toward the next, while a poll 2500
    // ms late gives two ticks.
    last_tick_ += Timer1Interval;
    Timer1Timer();
  }
}
