#pragma once
// TDateEdit97: a single date field with a button that drops the calendar of
// TDateFromTo97 down (Russian month and day names from the program's format
// settings). A typed date takes effect with Enter or when the field loses
// the focus; one that is no date puts the field's date back and keeps the
// focus in the field. A date taken (typed or picked) raises OnUpdateDate
// with the date by reference: the handler may correct it, and the corrected
// date becomes the field's. SetDate raises nothing, so an owner and its
// peers can set the date from inside the handler without recursion.

#include "platform/DateTime.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace platform {

class TCalendarPopup;

class TDateEdit97 : public QWidget {
  Q_OBJECT

public:
  explicit TDateEdit97(QWidget* parent = nullptr);

  TDateTime Date() const { return date_; }
  // No update event; the time of day is dropped.
  void SetDate(TDateTime date);

  std::function<void(TDateTime& date)> OnUpdateDate;

  // Takes the typed text as a user's entry would (Enter, leaving the field).
  void Commit();
  void DropDown();
  TCalendarPopup* Calendar() const { return calendar_; }

  QLineEdit* Edit;
  QToolButton* Button;

private:
  void Take(TDateTime date);

  TDateTime date_ = 0;
  TCalendarPopup* calendar_;
};

}  // namespace platform
