/*
 * Attaches to each edit a validator that the edit owns as its Qt parent; the validator refuses any
 * text longer than the limit and, for digit fields, any character outside 0-9.
 */
#include "meterdb/forms/FormControls.h"

#include <QLineEdit>

#include <algorithm>

TextLimitValidator::TextLimitValidator(int max_length, bool digits_only, QObject* parent)
    : QValidator(parent), max_length_(max_length), digits_only_(digits_only) {}

// Never returns Intermediate, so a text is either refused outright or accepted. For example, with
// a digit limit of 3, '12' passes but '12a' and '1234' are refused.
QValidator::State TextLimitValidator::validate(QString& input, int&) const {
  if (input.size() > max_length_) return Invalid;
  if (digits_only_ && !std::all_of(input.begin(), input.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return Invalid;
  return Acceptable;
}

void LimitTyping(QLineEdit* edit, int max_length) {
  edit->setValidator(new TextLimitValidator(max_length, false, edit));
}

void LimitToDigits(QLineEdit* edit, int max_length) {
  edit->setValidator(new TextLimitValidator(max_length, true, edit));
}
