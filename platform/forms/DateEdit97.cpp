/*
 * Keeps one day number in date_ and mirrors it in the line edit. Typed text comes in through
 * Commit on editingFinished, and a calendar pick comes in through the popup's callback. Both end
 * in Take, which stores the date and lets OnUpdateDate correct it. SetDate, which Take and the
 * constructor use, drops the time of day and raises nothing.
 */
#include "platform/forms/DateEdit97.h"

#include "platform/Format.h"
#include "platform/forms/DateFromTo97.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

namespace platform {

TDateEdit97::TDateEdit97(QWidget* parent) : QWidget(parent) {
  Edit = new QLineEdit(this);
  Edit->setMaxLength(10);
  // The width of "00.00.00000" fits a ten-character date with one character to spare.
  Edit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")));
  Button = new QToolButton(this);
  Button->setArrowType(Qt::DownArrow);
  Button->setFocusPolicy(Qt::NoFocus);
  calendar_ = new TCalendarPopup(this);
  calendar_->OnDatePicked = [this](TDateTime date) { Take(date); };
  setFocusProxy(Edit);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(Edit, 1);
  layout->addWidget(Button);

  connect(Edit, &QLineEdit::editingFinished, this, [this] { Commit(); });
  connect(Button, &QToolButton::clicked, this, [this] { DropDown(); });
  SetDate(Now());
}

void TDateEdit97::SetDate(TDateTime date) {
  date_ = std::floor(date);
  Edit->setText(DateToStr(date_));
}

void TDateEdit97::Commit() {
  TDateTime typed = 0;
  if (!TryStrToDate(Edit->text(), typed)) {
    Edit->setText(DateToStr(date_));
    Edit->setFocus();
    return;
  }
  // Text naming the day already held raises no event; only the text is rewritten.
  if (std::floor(typed) == date_) {
    Edit->setText(DateToStr(date_));  // "1.2.2021" reads back as the field writes it
    return;
  }
  Take(typed);
}

void TDateEdit97::Take(TDateTime date) {
  SetDate(date);
  if (!OnUpdateDate) return;
  // The handler gets a copy. SetDate runs a second time only when the handler changed the copy.
  TDateTime corrected = date_;
  OnUpdateDate(corrected);
  if (corrected != date_) SetDate(corrected);
}

void TDateEdit97::DropDown() {
  if (!isEnabled()) return;
  Commit();  // a typed date counts before the calendar shows it
  calendar_->SetDate(date_);
  calendar_->adjustSize();
  calendar_->move(Edit->mapToGlobal(QPoint(0, Edit->height())));
  calendar_->show();
  calendar_->setFocus();
}

}  // namespace platform
