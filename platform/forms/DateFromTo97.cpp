/*
 * Holds two day numbers, from_ and to_, each mirrored in its line edit, plus one calendar popup
 * that both fields share. Typed text goes through Commit on editingFinished. A calendar pick goes
 * through the popup's OnDatePicked to the field recorded in dropped_. Both paths end in Take,
 * which stores the day and raises the field's change event only when the day differs. The popup
 * shows a month as a six-by-seven grid of day buttons whose text is the day number, so a click
 * reads its day from the button.
 */
#include "platform/forms/DateFromTo97.h"

#include "platform/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace platform {
namespace {

// std::floor drops the fractional part, which is the time of day, so 44383.75 becomes 44383.
TDateTime DayOf(TDateTime value) { return std::floor(value); }

// Day buttons outside the shown month are empty and disabled, so clicks only pass days that exist
// in year_ and month_.
TDateTime Encode(int year, int month, int day) {
  TDateTime date = 0;
  TryEncodeDate(year, month, day, date);
  return date;
}

}  // namespace

// ---------------------------------------------------------------- calendar

TCalendarPopup::TCalendarPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {
  setFrameShape(QFrame::Box);
  caption_ = new QLabel(this);
  caption_->setAlignment(Qt::AlignCenter);
  previous_ = new QToolButton(this);
  previous_->setArrowType(Qt::LeftArrow);
  next_ = new QToolButton(this);
  next_->setArrowType(Qt::RightArrow);
  // Stepping back from January goes to December of the year before, and stepping forward from
  // December goes to January of the next year. ShowMonth refuses years outside 1 to 9999, so
  // paging stops at those ends.
  connect(previous_, &QToolButton::clicked, this,
          [this] { month_ == 1 ? ShowMonth(year_ - 1, 12) : ShowMonth(year_, month_ - 1); });
  connect(next_, &QToolButton::clicked, this,
          [this] { month_ == 12 ? ShowMonth(year_ + 1, 1) : ShowMonth(year_, month_ + 1); });

  auto* head = new QHBoxLayout;
  head->addWidget(previous_);
  head->addWidget(caption_, 1);
  head->addWidget(next_);
  days_ = new QGridLayout;
  days_->setSpacing(1);
  const FormatSettings settings = CurrentFormatSettings();
  // Column 0 (Monday) takes name index 1, and column 6 (Sunday) takes (6 + 1) % 7 = 0.
  for (int c = 0; c < 7; ++c) {
    // The names start with Sunday; the weeks with Monday.
    heads_[c] = new QLabel(settings.ShortDayNames[static_cast<std::size_t>((c + 1) % 7)], this);
    heads_[c]->setAlignment(Qt::AlignCenter);
    days_->addWidget(heads_[c], 0, c);
  }
  // Six rows are needed: a 31-day month starting on Sunday fills cells 6 through 36, beyond the 35
  // cells of five rows.
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      auto* button = new QToolButton(this);
      button->setAutoRaise(true);
      button->setCheckable(true);
      button->setMinimumWidth(28);
      connect(button, &QToolButton::clicked, this, [this, button] {
        const TDateTime date = Encode(year_, month_, button->text().toInt());
        Pick(date);
      });
      buttons_[r][c] = button;
      days_->addWidget(button, r + 1, c);
    }
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(head);
  layout->addLayout(days_);
}

void TCalendarPopup::SetDate(TDateTime date) {
  // date_ is set before ShowMonth, which reads it to check the marked day.
  date_ = DayOf(date);
  const DateParts parts = DecodeDate(date_);
  ShowMonth(parts.year, parts.month);
}

QString TCalendarPopup::MonthCaption() const {
  return CurrentFormatSettings().LongMonthNames[static_cast<std::size_t>(month_ - 1)] + QLatin1Char(' ') +
         IntToStr(year_);
}

// The match is by button text, and cells outside the month are empty, so a day not in the shown
// month finds no button.
QToolButton* TCalendarPopup::DayButton(int day) const {
  const QString text = IntToStr(day);
  for (const auto& row : buttons_)
    for (QToolButton* button : row)
      if (button->text() == text) return button;
  return nullptr;
}

QStringList TCalendarPopup::DayHeads() const {
  QStringList heads;
  for (const QLabel* head : heads_) heads << head->text();
  return heads;
}

void TCalendarPopup::ShowMonth(int year, int month) {
  // A year out of range leaves the shown month and date_ unchanged.
  if (year < 1 || year > 9999) return;
  year_ = year;
  month_ = month;
  caption_->setText(MonthCaption());
  const TDateTime first = Encode(year, month, 1);
  // DayOfWeek: 1 Sunday ... 7 Saturday; the column of Monday is 0.
  const int offset = (DayOfWeek(first) + 5) % 7;
  const int days = DaysInMonth(year, month);
  const DateParts marked = DecodeDate(date_);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      const int day = r * 7 + c - offset + 1;
      QToolButton* button = buttons_[r][c];
      const bool inMonth = day >= 1 && day <= days;
      button->setText(inMonth ? IntToStr(day) : QString());
      button->setEnabled(inMonth);
      // Only the month that holds date_ shows a checked day, so paging to another month clears the
      // mark.
      button->setChecked(inMonth && marked.year == year && marked.month == month && marked.day == day);
    }
  }
}

void TCalendarPopup::Pick(TDateTime date) {
  date_ = date;
  // The popup hides before the callback runs, so the handler sees it closed.
  hide();
  if (OnDatePicked) OnDatePicked(date);
}

void TCalendarPopup::MoveMark(int days) {
  // Moving by days and re-showing through SetDate pages to the next or previous month when the
  // mark crosses a month's end. A result below 1 is refused.
  const TDateTime moved = date_ + days;
  if (moved < 1) return;
  SetDate(moved);
}

void TCalendarPopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Pick(date_);
      return;
    case Qt::Key_Escape:
      hide();
      return;
    case Qt::Key_Left: MoveMark(-1); return;
    case Qt::Key_Right: MoveMark(1); return;
    // Up and Down move the mark by a week, one row of the grid.
    case Qt::Key_Up: MoveMark(-7); return;
    case Qt::Key_Down: MoveMark(7); return;
    default: QFrame::keyPressEvent(event);
  }
}

// ---------------------------------------------------------------- picker

TDateFromTo97::TDateFromTo97(QWidget* parent) : QWidget(parent) {
  FromLabel = new QLabel(QStringLiteral("С"), this);
  FromEdit = new QLineEdit(this);
  FromButton = new QToolButton(this);
  ToLabel = new QLabel(QStringLiteral("по"), this);
  ToEdit = new QLineEdit(this);
  ToButton = new QToolButton(this);
  for (QToolButton* button : {FromButton, ToButton}) button->setArrowType(Qt::DownArrow);
  for (QLineEdit* edit : {FromEdit, ToEdit}) {
    edit->setMaxLength(10);
    edit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")));
  }
  calendar_ = new TCalendarPopup(this);
  // One popup serves both fields, and dropped_ routes a pick to the field it was dropped under.
  calendar_->OnDatePicked = [this](TDateTime date) { Take(dropped_, date); };

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(FromLabel);
  layout->addWidget(FromEdit);
  layout->addWidget(FromButton);
  layout->addSpacing(8);
  layout->addWidget(ToLabel);
  layout->addWidget(ToEdit);
  layout->addWidget(ToButton);

  connect(FromEdit, &QLineEdit::editingFinished, this, [this] { Commit(Field::From); });
  connect(ToEdit, &QLineEdit::editingFinished, this, [this] { Commit(Field::To); });
  connect(FromButton, &QToolButton::clicked, this, [this] { DropDownFrom(); });
  connect(ToButton, &QToolButton::clicked, this, [this] { DropDownTo(); });

  const TDateTime today = DayOf(Now());
  SetFromDate(today);
  SetToDate(today);
}

void TDateFromTo97::SetFromDate(TDateTime date) {
  from_ = DayOf(date);
  FromEdit->setText(DateToStr(from_));
}

void TDateFromTo97::SetToDate(TDateTime date) {
  to_ = DayOf(date);
  ToEdit->setText(DateToStr(to_));
}

void TDateFromTo97::Commit(Field field) {
  QLineEdit* edit = field == Field::From ? FromEdit : ToEdit;
  // Unlike TDateEdit97, text that is no date only restores the held day and does not take the
  // focus back.
  const TDateTime current = field == Field::From ? from_ : to_;
  TDateTime typed = 0;
  if (!TryStrToDate(edit->text(), typed)) {
    edit->setText(DateToStr(current));
    return;
  }
  Take(field, typed);
}

void TDateFromTo97::Take(Field field, TDateTime date) {
  date = DayOf(date);
  TDateTime& held = field == Field::From ? from_ : to_;
  // held refers to from_ or to_, so the comparison has to happen before the setter overwrites it.
  // The setter still runs when the day is equal, so the text is rewritten in DateToStr form.
  const bool changed = held != date;
  field == Field::From ? SetFromDate(date) : SetToDate(date);
  if (!changed) return;
  const std::function<void()>& event = field == Field::From ? OnFromDateChange : OnToDateChange;
  if (event) event();
}

void TDateFromTo97::DropDownFrom() { DropDown(Field::From); }

void TDateFromTo97::DropDownTo() { DropDown(Field::To); }

void TDateFromTo97::DropDown(Field field) {
  if (!isEnabled()) return;
  // A typed date counts before the calendar shows it.
  Commit(field);
  dropped_ = field;
  QLineEdit* edit = field == Field::From ? FromEdit : ToEdit;
  calendar_->SetDate(field == Field::From ? from_ : to_);
  calendar_->adjustSize();
  calendar_->move(edit->mapToGlobal(QPoint(0, edit->height())));
  calendar_->show();
  calendar_->setFocus();
}

void TDateFromTo97::mousePressEvent(QMouseEvent* event) {
  // Only presses that no child widget accepts reach the panel. The line edits accept theirs, so
  // clicking a field does not raise OnPanelClick.
  QWidget::mousePressEvent(event);
  if (OnPanelClick) OnPanelClick();
}

}  // namespace platform
