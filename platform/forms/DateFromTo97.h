#pragma once
// TDateFromTo97: the period picker of the reading and the statement windows.
// Two date fields, "С" (from) and "по" (to), each with a button that drops a
// calendar down; the month and day names come from the program's format
// settings (platform/Format.h), the dates are shown as DateToStr writes them.
//
// A date the user types takes effect with Enter (or when the field loses the
// focus); one that is no date puts the field's last date back. Each change the
// user makes, typed or picked in the calendar, raises OnFromDateChange or
// OnToDateChange; the setters raise nothing, so an owner can put a period in
// without hearing about it. A click on the panel outside the fields raises
// OnPanelClick.

#include "platform/DateTime.h"

#include <QFrame>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform {

// The drop-down calendar: one month, weeks from Monday, the chosen day
// marked. A day clicked (or Enter on the marked one) is taken; Esc or a click
// elsewhere closes it without a change.
class TCalendarPopup : public QFrame {
  Q_OBJECT

public:
  explicit TCalendarPopup(QWidget* parent = nullptr);

  // Shows the month of `date` with that day marked.
  void SetDate(TDateTime date);
  TDateTime Date() const { return date_; }
  // The month shown: "Июль 2021".
  QString MonthCaption() const;
  // The button of day `day` of the month shown; null outside it.
  QToolButton* DayButton(int day) const;
  QToolButton* PreviousButton() const { return previous_; }
  QToolButton* NextButton() const { return next_; }
  // The heads of the seven columns, Monday first.
  QStringList DayHeads() const;

  // Raised with the day taken; the popup has closed.
  std::function<void(TDateTime)> OnDatePicked;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void ShowMonth(int year, int month);
  void Pick(TDateTime date);
  void MoveMark(int days);

  TDateTime date_ = 0;
  int year_ = 0;
  int month_ = 0;
  QLabel* caption_;
  QToolButton* previous_;
  QToolButton* next_;
  QGridLayout* days_;
  QLabel* heads_[7];
  QToolButton* buttons_[6][7];
};

class TDateFromTo97 : public QWidget {
  Q_OBJECT

public:
  explicit TDateFromTo97(QWidget* parent = nullptr);

  TDateTime FromDate() const { return from_; }
  TDateTime ToDate() const { return to_; }
  // No change event.
  void SetFromDate(TDateTime date);
  void SetToDate(TDateTime date);

  std::function<void()> OnFromDateChange;
  std::function<void()> OnToDateChange;
  std::function<void()> OnPanelClick;

  // Drops the calendar down under a field.
  void DropDownFrom();
  void DropDownTo();
  TCalendarPopup* Calendar() const { return calendar_; }

  QLabel* FromLabel;
  QLineEdit* FromEdit;
  QToolButton* FromButton;
  QLabel* ToLabel;
  QLineEdit* ToEdit;
  QToolButton* ToButton;

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  enum class Field { From, To };
  void Commit(Field field);
  void Take(Field field, TDateTime date);
  void DropDown(Field field);

  TDateTime from_ = 0;
  TDateTime to_ = 0;
  TCalendarPopup* calendar_;
  Field dropped_ = Field::From;
};

}  // namespace platform
