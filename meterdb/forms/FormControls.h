#pragma once
// What the database dialogs build their controls with: controls named as
// the form's members, and input limits of the edit fields. A limit binds
// what the user types, never a text the program puts in: a record's longer
// subscriber number or address must come back from an unchanged dialog as it
// went in.

#include <QString>
#include <QValidator>

#include <utility>

class QLineEdit;

// Caption of the dialogs' boxes about invalid input.
inline const QString kInputErrorCaption = QStringLiteral("Ошибка ввода");

// A new control with the member's name, so that layouts and tests find it.
template <typename Control, typename... Args>
Control* Named(const char* name, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)...);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

class TextLimitValidator : public QValidator {
public:
  TextLimitValidator(int max_length, bool digits_only, QObject* parent);
  State validate(QString& input, int& pos) const override;

private:
  int max_length_;
  bool digits_only_;
};

// At most `max_length` characters typed into `edit`.
void LimitTyping(QLineEdit* edit, int max_length);
// At most `max_length` digits and nothing else.
void LimitToDigits(QLineEdit* edit, int max_length);
