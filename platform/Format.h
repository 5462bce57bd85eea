#pragma once
// Numbers and dates as text, the way the class library writes them, under
// process-wide format settings. The operating system's locale is never
// consulted: the settings start as those of a Russian system with the
// program's fixed formats applied, and change only through this interface.

#include "platform/DateTime.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>

namespace platform {

struct FormatSettings {
  QChar DecimalSeparator;
  QChar ThousandSeparator;  // a null QChar: no grouping
  QChar DateSeparator;      // what '/' in a date pattern writes
  QChar TimeSeparator;      // what ':' in a date pattern writes
  QString ShortDateFormat;  // "ddddd" and DateToStr
  QString LongDateFormat;   // "dddddd"; its "mmmm" takes the genitive names
  QString ShortTimeFormat;  // "t"
  QString LongTimeFormat;   // "tt" and TimeToStr
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 12> GenitiveMonthNames;  // "27 июля 2021 г."
  std::array<QString, 7> ShortDayNames;        // Sunday first
  std::array<QString, 7> LongDayNames;
};

// A Russian system's settings with the program's fixed formats applied.
FormatSettings DefaultFormatSettings();
// A copy of the settings in force (any thread).
FormatSettings CurrentFormatSettings();
// Replaces the settings in force (tests, and the settings below).
void SetFormatSettings(const FormatSettings& settings);
// The program's fixed formats: decimal separator '.', date separator '.',
// time separator ':', short date "dd.mm.yyyy"; nothing else is changed.
void ApplyFixedNumberDateFormats();

enum class FloatFormat {
  General,   // shortest form: fixed, or scientific beyond the precision
  Exponent,  // d.ddd...E+dddd with `precision` digits
  Fixed,     // exactly `digits` decimals
  Number,    // Fixed with thousand separators
};

// The class library's FloatToStrF. The value is first rounded to at most
// `precision` significant digits (2..18) and, for Fixed and Number, to at
// most `digits` decimals, half away from zero. Fixed and Number then write
// exactly `digits` decimals (0..18), unless the integer part has more digits
// than `precision`: that value is written in the General form, with `digits`
// as the minimum number of exponent digits (so 1.5e12 at precision 10 with
// 3 decimals reads "1.5E012"). A value that rounds to zero has no minus sign.
// NaN and infinities read "NAN", "INF" and "-INF".
QString FloatToStrF(double value, FloatFormat format, int precision, int digits);
// Fixed-point shorthand: FloatToStrF(value, Fixed, precision, digits).
QString FixedText(double value, int precision, int digits);
// The general conversion: 15 significant digits, shortest form, scientific
// when the integer part has more than 15 digits or the value is below 1e-4.
// A single-precision value is written with its exact binary value
// (12.3f gives "12.3000001907349"), as the class library does.
QString FloatToStr(double value);

// Integers: plain decimal; decimal with at least `width` digits after the
// sign ("%.6d": 5 gives "000005"); upper-case hexadecimal with at least
// `digits` digits.
QString IntToStr(std::int64_t value);
QString IntToStrPadded(std::int64_t value, int width);
QString IntToHex(std::uint64_t value, int digits);

// One argument of Format: an integer, a floating-point number or a text.
class FormatArg {
public:
  enum class Kind { Integer, Float, Text };
  FormatArg(int value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(unsigned value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(long value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(unsigned long value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  FormatArg(long long value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(unsigned long long value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  FormatArg(float value) : kind_(Kind::Float), float_(value) {}
  FormatArg(double value) : kind_(Kind::Float), float_(value) {}
  FormatArg(const QString& value) : kind_(Kind::Text), text_(value) {}

  Kind kind() const { return kind_; }
  std::int64_t Integer() const { return integer_; }
  double Float() const { return float_; }
  const QString& Text() const { return text_; }

private:
  Kind kind_;
  std::int64_t integer_ = 0;
  double float_ = 0;
  QString text_;
};

// The class library's Format: the pattern's text with each specifier
//   % ["-"] [width] ["." precision] type
// replaced by the next argument; "%%" writes "%". Types: d (integer;
// precision = least digits), u (the same, unsigned), x (upper-case
// hexadecimal; precision = least digits), f (fixed; precision = decimals,
// 2 when not given), n (f with thousand separators), e (exponent form;
// precision = significant digits, 15 when not given), g (general, the same),
// s (text; precision = most characters). A result shorter than the width is
// padded with blanks on the left, or on the right with "-". A type that does
// not fit its argument, or a missing argument, throws platform::Exception.
QString Format(const QString& pattern, std::initializer_list<FormatArg> args);

// Text to number under the settings in force: blanks around the number, a
// sign, digits with at most one decimal separator, an optional exponent.
// Thousand separators and any other character make the text no number.
bool TryStrToFloat(const QString& text, double& value);
// Decimal, or hexadecimal after "$" or "0x"; blanks before; no overflow.
bool TryStrToInt(const QString& text, int& value);

// The class library's FormatDateTime. Specifiers (any letter case):
//   d dd ddd dddd ddddd dddddd  day, 2-digit day, short/long day name,
//                               short date format, long date format
//   m mm mmm mmmm               month, 2-digit month, short/long month name;
//                               m or mm right after an h or hh specifier
//                               (letters in between end that) is minutes
//   yy, y..yyyyy                two-digit year for y and yy, else four digits
//   h hh n nn s ss z zzz        hour 0-23, minute, second, millisecond
//   t tt c                      short time, long time, short date + long time
//                               (the time only when it is not midnight)
//   / :                         the date and the time separator
//   "..." '...'                 literal text
// Any other character is copied.
QString FormatDateTime(const QString& pattern, TDateTime value);
QString DateToStr(TDateTime value);      // short date format
QString TimeToStr(TDateTime value);      // long time format
QString DateTimeToStr(TDateTime value);  // "c"

// A date in the order of the short date format (day, month, year here),
// parts split by the date separator, blanks around; a missing year is this
// year and a year of one or two digits lies within 50 years of now.
bool TryStrToDate(const QString& text, TDateTime& value);

// The class library's Trim and TrimLeft: blanks and control characters (every
// character up to U+0020) off both ends, or off the start only.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);

}  // namespace platform
