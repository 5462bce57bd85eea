#pragma once
// The phone field of the phone list's editor. Its text keeps the mask's
// literals and shows an unfilled position as a blank: empty it reads
// "+7(   )   -  -  ". The area code's three digits may stay blank, the seven
// digits of the number may not; typing is never refused as incomplete, only
// adding or replacing a number checks it.

#include <QString>

// One character per position: '9' an optional digit, '0' a required one,
// anything else a literal that stays in the text.
inline const QString kPhoneMask = QStringLiteral("+7(999)000-00-00");
// What an unfilled position shows on screen.
constexpr char16_t kPhoneBlank = u'_';

// The same mask for QLineEdit::setInputMask, where '9' and '0' mean the
// other way round.
QString PhoneInputMask();

// The field's text when nothing is filled in.
QString EmptyPhoneText();

// The text of what the field shows (QLineEdit::displayText): blanks for the
// unfilled positions, which QLineEdit::text() drops.
QString PhoneTextFromDisplay(const QString& display);

// The first position of a required digit that `text` lacks, or -1 when the
// number is complete.
int FirstMissingPhoneDigit(const QString& text);
