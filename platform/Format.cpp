/*
 * Formats and parses numbers, integers and dates the class-library way, reading separators, date
 * formats and names from one process-wide FormatSettings. The settings live as a shared pointer to
 * an immutable copy behind a mutex: readers take the pointer under the lock and then use it
 * without one, while setters replace it whole. A number goes through ToDecimal, which reduces the
 * double to rounded decimal digits and an exponent, and one of FormatGeneral, FormatExponent or
 * FormatFixed then lays those digits out. A date is split into parts and expanded by
 * AppendFormatted, which reads runs of letters and recurses for the combined specifiers.
 */
#include "platform/Format.h"

#include "platform/Exception.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
namespace {

// ---------------------------------------------------------------- settings

std::mutex g_settings_mutex;

// The slot is a function-local static, so it holds the defaults from its first use; every read and
// write of it happens under g_settings_mutex.
std::shared_ptr<const FormatSettings>& SettingsSlot() {
  static std::shared_ptr<const FormatSettings> settings =
      std::make_shared<const FormatSettings>(DefaultFormatSettings());
  return settings;
}

// Returns a copy of the pointer, so the caller keeps one consistent settings object alive even if
// SetFormatSettings replaces the slot meanwhile.
std::shared_ptr<const FormatSettings> Settings() {
  std::lock_guard lock(g_settings_mutex);
  return SettingsSlot();
}

// ------------------------------------------------------------------ numbers

// A value as decimal digits: 0.d1d2d3... x 10^exponent. No trailing zeros;
// no digits means zero (exponent 0, never negative).
struct DecimalValue {
  bool negative = false;
  int exponent = 0;
  std::string digits;
  // NaN and Infinite carry no digits; only Infinite sets negative.
  enum Kind { Finite, NaN, Infinite } kind = Finite;
};

// The class library works from 18 significant digits of the value, then
// rounds half away from zero to what the format asks for: at most
// `precision` digits, and at most `decimals` of them after the point.
DecimalValue ToDecimal(double value, int precision, int decimals) {
  DecimalValue d;
  if (std::isnan(value)) {
    d.kind = DecimalValue::NaN;
    return d;
  }
  if (std::isinf(value)) {
    d.kind = DecimalValue::Infinite;
    d.negative = value < 0;
    return d;
  }
  // Zero of either sign returns the empty value, so -0.0 prints without a minus.
  if (value == 0) return d;

  // to_chars rounds exactly as printf's "%.17e" does, at a fraction of the
  // cost; statements format tens of thousands of figures a pass.
  char buffer[40];
  // Seventeen digits after the point give 18 significant digits; the longest result, with a
  // three-digit exponent, is 24 characters, well inside the buffer.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                     std::chars_format::scientific, 17);
  *written.ptr = '\0';
  // "d.ddddddddddddddddde[+-]xx"
  std::string digits;
  digits += buffer[0];
  // The first digit, then the 17 after the point, skipping the point at index 1: 18 digits in all.
  digits.append(buffer + 2, 17);
  // Index 20 is the exponent's sign, after the digit, point, 17 digits and 'e'. One is added
  // because DecimalValue places the point before the first digit: 1.5e+02 is 0.15 x 10^3.
  int exponent = std::atoi(buffer + 20) + 1;

  // Digits to keep: no more than precision, and no more than those before the point plus decimals.
  // For 123.456 with precision 15 and 2 decimals, exponent 3 gives keep 5; the sixth digit 6
  // rounds "12345" up to "12346", that is 123.46.
  const long long keep_ll = std::min<long long>(precision, static_cast<long long>(exponent) + decimals);
  // A negative keep means the value lies below half of the last place asked for: 0.0006 with 2
  // decimals has exponent -3, keep -1, and prints as zero.
  if (keep_ll < 0) return d;
  std::size_t keep = static_cast<std::size_t>(keep_ll);
  if (keep < digits.size()) {
    // Only the first dropped digit decides, and the sign is applied later, so rounding is half
    // away from zero. With keep 0, 0.006 at 2 decimals rounds up from nothing to "1" with exponent
    // -1, giving 0.01.
    const bool round_up = digits[keep] >= '5';
    digits.resize(keep);
    if (round_up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        // 9.99 became 10.0: one digit more before the point.
        digits.assign(1, '1');
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Rounding to nothing, as 0.004 with 2 decimals does, returns the zero value with negative
  // unset, so no "-0.00" appears.
  if (digits.empty()) return d;
  d.negative = value < 0;
  d.exponent = exponent;
  d.digits = std::move(digits);
  return d;
}

// Positions outside the stored digits read as '0', which lets the layouts pad with zeros and index
// before the first digit.
char DigitAt(const DecimalValue& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

// The exponent is zero-padded to min_digits, clamped to 0..4: exponent -5 with 3 digits gives
// "E-005"; the plus sign appears only when always_sign is set.
void AppendExponent(QString& out, int exponent, int min_digits, bool always_sign) {
  out += QLatin1Char('E');
  if (exponent < 0) {
    out += QLatin1Char('-');
    exponent = -exponent;
  } else if (always_sign) {
    out += QLatin1Char('+');
  }
  QString text = QString::number(exponent);
  const int width = std::clamp(min_digits, 0, 4);
  if (text.size() < width) text = QString(width - text.size(), QLatin1Char('0')) + text;
  out += text;
}

QString FormatGeneral(const DecimalValue& d, int precision, int exp_digits, QChar point) {
  QString out;
  if (d.negative) out += QLatin1Char('-');
  if (d.digits.empty()) return out + QLatin1Char('0');
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent > precision || d.exponent < -3) {
    out += QLatin1Char(d.digits[0]);
    if (count > 1) {
      out += point;
      out += QString::fromLatin1(d.digits.data() + 1, count - 1);
    }
    AppendExponent(out, d.exponent - 1, exp_digits, false);
    return out;
  }
  // Integer digits past the stored ones come out as zeros: digits "15" with exponent 3 print
  // "150".
  if (d.exponent <= 0) {
    out += QLatin1Char('0');
  } else {
    for (int i = 0; i < d.exponent; ++i) out += QLatin1Char(DigitAt(d, i));
  }
  // Fractional digits start at index exponent, so leading zeros come from negative indexes: digits
  // "5" with exponent -1 print "0.05".
  if (count > d.exponent) {
    out += point;
    for (int i = d.exponent; i < count; ++i) out += QLatin1Char(DigitAt(d, i));
  }
  return out;
}

// Always shows precision mantissa digits and a signed exponent: 1234.5 at precision 3 with 3
// exponent digits prints "1.23E+003", and zero prints "0.00E+000".
QString FormatExponent(const DecimalValue& d, int precision, int exp_digits, QChar point) {
  QString out;
  if (d.negative) out += QLatin1Char('-');
  out += QLatin1Char(DigitAt(d, 0));
  if (precision > 1) {
    out += point;
    for (int i = 1; i < precision; ++i) out += QLatin1Char(DigitAt(d, i));
  }
  AppendExponent(out, d.digits.empty() ? 0 : d.exponent - 1, exp_digits, true);
  return out;
}

// A thousands separator goes before each digit whose distance from the point is a multiple of
// three: with exponent 7 it falls before indexes 1 and 4, giving "1 234 567". A null separator
// turns grouping off.
QString FormatFixed(const DecimalValue& d, int digits, QChar point, QChar thousands) {
  QString out;
  if (d.negative) out += QLatin1Char('-');
  if (d.exponent <= 0) {
    out += QLatin1Char('0');
  } else {
    for (int i = 0; i < d.exponent; ++i) {
      if (!thousands.isNull() && i > 0 && (d.exponent - i) % 3 == 0) out += thousands;
      out += QLatin1Char(DigitAt(d, i));
    }
  }
  if (digits > 0) {
    out += point;
    // Exactly digits places are printed, zero-filled past the stored ones: 1.5 with 2 places
    // prints "1.50".
    for (int i = 0; i < digits; ++i) out += QLatin1Char(DigitAt(d, d.exponent + i));
  }
  return out;
}

// ------------------------------------------------------------------- dates

QString Padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// A run of one letter prints without padding; any longer run prints two digits.
QString OneOrTwoDigits(int value, int count) { return count == 1 ? QString::number(value) : Padded(value, 2); }

struct DateTimeParts {
  DateParts date;
  TimeParts time;
  // Indexes the day-name arrays after subtracting one.
  int day_of_week;  // 1 = Sunday
  bool has_time;
};

void AppendFormatted(QString& out, const QString& pattern, const DateTimeParts& v, const FormatSettings& s,
                     bool genitive_months, int depth);

// Count of `c` (any case) starting at `pattern[i]`.
int RunLength(const QString& pattern, int i) {
  const QChar c = pattern[i].toUpper();
  int n = 0;
  while (i + n < pattern.size() && pattern[i + n].toUpper() == c) ++n;
  return n;
}

void AppendFormatted(QString& out, const QString& pattern, const DateTimeParts& v, const FormatSettings& s,
                     bool genitive_months, int depth) {
  // Nested formats (ddddd inside c, say) cannot recurse for ever.
  if (depth > 2) return;
  QChar last_token;
  int i = 0;
  while (i < pattern.size()) {
    const QChar ch = pattern[i];
    // Text between matching quotes is copied without interpretation; an unclosed quote copies to
    // the end of the pattern.
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
      const int end = pattern.indexOf(ch, i + 1);
      const int stop = end < 0 ? static_cast<int>(pattern.size()) : end;
      out += pattern.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    QChar token = ch.toUpper();
    const bool latin_letter = token >= QLatin1Char('A') && token <= QLatin1Char('Z');
    // Anything that is not a Latin letter, Cyrillic included, is copied, except '/' and ':' which
    // become the configured separators.
    if (!latin_letter) {
      if (ch == QLatin1Char('/')) {
        out += s.DateSeparator;
      } else if (ch == QLatin1Char(':')) {
        out += s.TimeSeparator;
      } else {
        out += ch;
      }
      ++i;
      continue;
    }
    // An 'm' after an hour specifier means minutes; since non-letters leave last_token alone,
    // "h:mm" prints hour then minutes, while "mm" anywhere else is the month.
    if (token == QLatin1Char('M') && last_token == QLatin1Char('H')) token = QLatin1Char('N');
    last_token = token;
    const int n = RunLength(pattern, i);
    // A specifier takes its whole run of letters ("yyyyy" is one year).
    switch (token.unicode()) {
      case 'D':
        switch (n) {
          case 1: out += QString::number(v.date.day); break;
          case 2: out += Padded(v.date.day, 2); break;
          case 3: out += s.ShortDayNames[static_cast<std::size_t>(v.day_of_week - 1)]; break;
          case 4: out += s.LongDayNames[static_cast<std::size_t>(v.day_of_week - 1)]; break;
          // Five 'd's expand the short date format; six or more expand the long one, with genitive
          // month names.
          case 5: AppendFormatted(out, s.ShortDateFormat, v, s, false, depth + 1); break;
          default: AppendFormatted(out, s.LongDateFormat, v, s, true, depth + 1); break;
        }
        break;
      case 'M': {
        const std::size_t month = static_cast<std::size_t>(v.date.month - 1);
        switch (n) {
          case 1: out += QString::number(v.date.month); break;
          case 2: out += Padded(v.date.month, 2); break;
          case 3: out += s.ShortMonthNames[month]; break;
          // Four or more 'm's print the full month name; the genitive form is used only inside the
          // long-date expansion, since every other call passes false.
          default: out += genitive_months ? s.GenitiveMonthNames[month] : s.LongMonthNames[month]; break;
        }
        break;
      }
      // One or two 'y's print the year modulo 100 padded to two digits; three or more pad it to
      // four.
      case 'Y': out += n <= 2 ? Padded(v.date.year % 100, 2) : Padded(v.date.year, 4); break;
      case 'H': out += OneOrTwoDigits(v.time.hour, n); break;
      case 'N': out += OneOrTwoDigits(v.time.minute, n); break;
      case 'S': out += OneOrTwoDigits(v.time.second, n); break;
      // Fewer than three 'z's print milliseconds unpadded; three or more pad to three digits.
      case 'Z': out += n < 3 ? QString::number(v.time.ms) : Padded(v.time.ms, 3); break;
      // A single 't' expands the short time format, any longer run the long one.
      case 'T':
        AppendFormatted(out, n == 1 ? s.ShortTimeFormat : s.LongTimeFormat, v, s, false, depth + 1);
        break;
      // The short date, followed by the long time only when the value is not exactly midnight.
      case 'C':
        AppendFormatted(out, s.ShortDateFormat, v, s, false, depth + 1);
        if (v.has_time) {
          out += QLatin1Char(' ');
          AppendFormatted(out, s.LongTimeFormat, v, s, false, depth + 1);
        }
        break;
      // Only one letter is consumed, so the rest of an unknown run is read again letter by letter.
      default:
        // Not a specifier: the letter itself.
        out += ch;
        ++i;
        continue;
    }
    i += n;
  }
}

// Splits "  12.07.2021 " into its numbers; false on anything else.
bool SplitDate(const QString& text, QChar separator, int numbers[3], int lengths[3], int& count) {
  const QString t = text.trimmed();
  count = 0;
  int i = 0;
  while (i < t.size()) {
    if (count == 3) return false;
    int value = 0;
    int length = 0;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
      if (length == 4) return false;
      value = value * 10 + (t[i].unicode() - '0');
      ++length;
      ++i;
    }
    if (length == 0) return false;
    numbers[count] = value;
    lengths[count] = length;
    ++count;
    if (i < t.size()) {
      if (t[i] != separator || i + 1 == t.size()) return false;
      ++i;
    }
  }
  return count >= 2;
}

}  // namespace

FormatSettings DefaultFormatSettings() {
  FormatSettings s;
  s.DecimalSeparator = QLatin1Char('.');
  // U+00A0, the no-break space, groups thousands so a formatted figure never wraps at a group.
  s.ThousandSeparator = QChar(0x00A0);
  s.DateSeparator = QLatin1Char('.');
  s.TimeSeparator = QLatin1Char(':');
  s.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  s.LongDateFormat = QStringLiteral("d mmmm yyyy \"г.\"");
  s.ShortTimeFormat = QStringLiteral("h:mm");
  s.LongTimeFormat = QStringLiteral("h:mm:ss");
  s.ShortMonthNames = {QStringLiteral("янв"), QStringLiteral("фев"), QStringLiteral("мар"), QStringLiteral("апр"),
                       QStringLiteral("май"), QStringLiteral("июн"), QStringLiteral("июл"), QStringLiteral("авг"),
                       QStringLiteral("сен"), QStringLiteral("окт"), QStringLiteral("ноя"), QStringLiteral("дек")};
  // The nominative names, capitalised, as the period pickers show them.
  s.LongMonthNames = {QStringLiteral("Январь"),   QStringLiteral("Февраль"), QStringLiteral("Март"),
                      QStringLiteral("Апрель"),   QStringLiteral("Май"),     QStringLiteral("Июнь"),
                      QStringLiteral("Июль"),     QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
                      QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
  s.GenitiveMonthNames = {QStringLiteral("января"),   QStringLiteral("февраля"), QStringLiteral("марта"),
                          QStringLiteral("апреля"),   QStringLiteral("мая"),     QStringLiteral("июня"),
                          QStringLiteral("июля"),     QStringLiteral("августа"), QStringLiteral("сентября"),
                          QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};
  s.ShortDayNames = {QStringLiteral("Вс"), QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
                     QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб")};
  s.LongDayNames = {QStringLiteral("воскресенье"), QStringLiteral("понедельник"), QStringLiteral("вторник"),
                    QStringLiteral("среда"),       QStringLiteral("четверг"),     QStringLiteral("пятница"),
                    QStringLiteral("суббота")};
  return s;
}

// Returns a copy of the whole settings object, not a reference into the slot.
FormatSettings CurrentFormatSettings() { return *Settings(); }

// The copy is made before taking the lock, so the lock covers only the pointer swap.
void SetFormatSettings(const FormatSettings& settings) {
  auto copy = std::make_shared<const FormatSettings>(settings);
  std::lock_guard lock(g_settings_mutex);
  SettingsSlot() = std::move(copy);
}

// Read, change and store happen under one hold of the lock, so a SetFormatSettings from another
// thread cannot be lost in between; month and day names and the other formats are kept.
void ApplyFixedNumberDateFormats() {
  std::lock_guard lock(g_settings_mutex);
  auto s = std::make_shared<FormatSettings>(*SettingsSlot());
  s->DecimalSeparator = QLatin1Char('.');
  s->DateSeparator = QLatin1Char('.');
  s->TimeSeparator = QLatin1Char(':');
  s->ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  SettingsSlot() = std::move(s);
}

// For Fixed and Number, digits is the count of decimals (clamped 0..18); for General and Exponent
// it is the exponent's minimum width and no decimal limit applies, hence 9999. A fixed format
// whose value has more integer digits than precision falls back to the general layout: 1e20 at
// precision 15 with 2 digits prints "1E20".
QString FloatToStrF(double value, FloatFormat format, int precision, int digits) {
  precision = std::clamp(precision, 2, 18);
  const bool fixed = format == FloatFormat::Fixed || format == FloatFormat::Number;
  if (fixed) digits = std::clamp(digits, 0, 18);
  const DecimalValue d = ToDecimal(value, precision, fixed ? digits : 9999);
  if (d.kind == DecimalValue::NaN) return QStringLiteral("NAN");
  if (d.kind == DecimalValue::Infinite) return d.negative ? QStringLiteral("-INF") : QStringLiteral("INF");

  const auto settings = Settings();
  const QChar point = settings->DecimalSeparator;
  if (format == FloatFormat::Exponent) return FormatExponent(d, precision, digits, point);
  if (format == FloatFormat::General || d.exponent > precision) return FormatGeneral(d, precision, digits, point);
  return FormatFixed(d, digits, point, format == FloatFormat::Number ? settings->ThousandSeparator : QChar());
}

QString FixedText(double value, int precision, int digits) {
  return FloatToStrF(value, FloatFormat::Fixed, precision, digits);
}

// Fifteen significant digits, general layout, exponent unpadded.
QString FloatToStr(double value) { return FloatToStrF(value, FloatFormat::General, 15, 0); }

QString IntToStr(std::int64_t value) { return QString::number(value); }

QString IntToStrPadded(std::int64_t value, int width) {
  // The magnitude is negated in unsigned 64 bits so the most negative value still converts; the
  // padding goes between sign and digits, so -5 at width 3 gives "-005".
  QString digits = QString::number(value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
  if (digits.size() < width) digits = QString(width - digits.size(), QLatin1Char('0')) + digits;
  return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Upper-case digits padded with zeros to at least `digits`; a negative value cast by the caller
// comes out as 16 hex digits.
QString IntToHex(std::uint64_t value, int digits) {
  QString text = QString::number(value, 16).toUpper();
  if (text.size() < digits) text = QString(digits - text.size(), QLatin1Char('0')) + text;
  return text;
}

// Accepts an optional sign, digits with at most one of the configured decimal separator, and an
// optional exponent with at least one digit; no thousands separators and no surrounding text other
// than whitespace.
bool TryStrToFloat(const QString& text, double& value) {
  const QChar point = Settings()->DecimalSeparator;
  const QString t = text.trimmed();
  // Rewritten in the C form for from_chars, checking the shape on the way.
  std::string ascii;
  int i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
    // A leading '+' is dropped because from_chars does not accept one.
    if (t[i] == QLatin1Char('-')) ascii += '-';
    ++i;
  }
  int mantissa_digits = 0;
  bool seen_point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      ascii += static_cast<char>(c.unicode());
      ++mantissa_digits;
    } else if (c == point && !seen_point) {
      ascii += '.';
      seen_point = true;
    } else {
      break;
    }
  }
  // A lone sign or separator with no digits fails.
  if (mantissa_digits == 0) return false;
  if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    ascii += 'e';
    ++i;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
      ascii += static_cast<char>(t[i].unicode());
      ++i;
    }
    int exponent_digits = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
      ascii += static_cast<char>(t[i].unicode());
      ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  // Any leftover character fails the whole text: "1,5" when the separator is '.' stops at the
  // comma.
  if (i != t.size()) return false;
  double result = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
  // A value too large for a double is reported by from_chars as out of range and fails here, as
  // does any non-finite result.
  if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(result)) return false;
  value = result;
  return true;
}

// Only leading spaces are skipped; a '$' or "0x" prefix switches to hexadecimal, and the sign
// comes before the prefix, so "-$10" gives -16.
bool TryStrToInt(const QString& text, int& value) {
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == QLatin1Char('0') &&
             (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  // Empty text, a lone sign or a bare prefix fails.
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    int digit = -1;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    }
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    // Hexadecimal may spell a negative 32-bit value ($FFFFFFFF is -1).
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
    // Checked after every digit, so the magnitude never grows past the limit times 16 plus 15 and
    // cannot overflow. Decimal allows 2147483648 only with a minus sign.
    if (magnitude > limit) return false;
  }
  std::int64_t result = negative ? -magnitude : magnitude;
  // "$FFFFFFFF" has magnitude 4294967295, which the 32-bit reinterpretation turns into -1; a
  // negative hex such as "-$FFFFFFFF" stays -4294967295 and fails the range check below.
  if (base == 16 && !negative) result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
  if (result < std::numeric_limits<int>::min()) return false;
  value = static_cast<int>(result);
  return true;
}

QString FormatDateTime(const QString& pattern, TDateTime value) {
  DateTimeParts v;
  v.date = DecodeDate(value);
  v.time = DecodeTime(value);
  v.day_of_week = DayOfWeek(value);
  // Exactly midnight counts as no time, so "c" prints the date alone.
  v.has_time = v.time.hour != 0 || v.time.minute != 0 || v.time.second != 0 || v.time.ms != 0;
  const auto settings = Settings();
  QString out;
  AppendFormatted(out, pattern, v, *settings, false, 0);
  return out;
}

// "ddddd" is the short date, "tt" the long time and "c" both, as AppendFormatted expands them.
QString DateToStr(TDateTime value) { return FormatDateTime(QStringLiteral("ddddd"), value); }

QString TimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("tt"), value); }

QString DateTimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("c"), value); }

bool TryStrToDate(const QString& text, TDateTime& value) {
  const auto settings = Settings();
  int numbers[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  int count = 0;
  if (!SplitDate(text, settings->DateSeparator, numbers, lengths, count)) return false;

  // The order of day, month and year follows the short date format.
  const QString order_source = settings->ShortDateFormat.toUpper();
  QString order;
  for (const QChar c : order_source) {
    if ((c == QLatin1Char('D') || c == QLatin1Char('M') || c == QLatin1Char('Y')) && !order.contains(c)) order += c;
  }
  if (order.size() != 3) order = QStringLiteral("DMY");
  // With two numbers the year is dropped from the order, so it stays the current year.
  if (count == 2) order.remove(QLatin1Char('Y'));

  const int this_year = DecodeDate(Now()).year;
  int day = 0, month = 0, year = this_year;
  for (int k = 0; k < count; ++k) {
    const QChar part = order[k];
    if (part == QLatin1Char('D')) {
      day = numbers[k];
    } else if (part == QLatin1Char('M')) {
      month = numbers[k];
    } else {
      year = numbers[k];
      // Two-digit years, and shorter ones, fall within the hundred years from this_year - 50 to
      // this_year + 49; three- and four-digit years are taken as written.
      if (lengths[k] <= 2) {
        const int window_start = this_year - 50;
        year += window_start / 100 * 100;
        if (year < window_start) year += 100;
      }
    }
  }
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result)) return false;
  value = result;
  return true;
}

QString Format(const QString& pattern, std::initializer_list<FormatArg> args) {
  // Every malformed specifier, missing argument or argument of the wrong kind throws this
  // Exception; arguments left over at the end are ignored.
  const auto invalid = [&pattern] {
    return Exception(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
  };
  const auto number = [&pattern](qsizetype& i) {
    int value = -1;
    while (i < pattern.size() && pattern[i].isDigit()) {
      // Returns -1 when no digit is there, which marks width or precision as absent; larger
      // numbers are capped at 1000000.
      value = (value < 0 ? 0 : value) * 10 + pattern[i].digitValue();
      if (value > 1000000) value = 1000000;  // no width can be that large
      ++i;
    }
    return value;
  };
  QString out;
  const FormatArg* next = args.begin();
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i++];
    if (c != QLatin1Char('%')) {
      out += c;
      continue;
    }
    if (i < pattern.size() && pattern[i] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    bool left = false;
    if (i < pattern.size() && pattern[i] == QLatin1Char('-')) {
      left = true;
      ++i;
    }
    const int width = number(i);
    int precision = -1;
    if (i < pattern.size() && pattern[i] == QLatin1Char('.')) {
      ++i;
      // A '.' with no digits after it means precision 0.
      precision = std::max(number(i), 0);
    }
    if (i >= pattern.size() || next == args.end()) throw invalid();
    const char type = pattern[i++].toLower().toLatin1();
    const FormatArg& arg = *next++;
    QString text;
    switch (type) {
      case 'd':
      case 'u':
      case 'x': {
        if (arg.kind() != FormatArg::Kind::Integer) throw invalid();
        const std::int64_t v = arg.Integer();
        if (type == 'x') {
          // Precision is the minimum number of hex digits; a negative value prints as 16 digits
          // through its 64-bit pattern.
          text = IntToHex(static_cast<std::uint64_t>(v), std::max(precision, 0));
        } else if (type == 'u') {
          // 'u' prints the low 32 bits as unsigned: -1 prints 4294967295.
          text = IntToStrPadded(static_cast<std::int64_t>(static_cast<std::uint32_t>(v)), std::max(precision, 0));
        } else {
          text = IntToStrPadded(v, std::max(precision, 0));
        }
        break;
      }
      case 'f':
      case 'n':
      case 'e':
      case 'g': {
        if (arg.kind() != FormatArg::Kind::Float) throw invalid();
        const double v = arg.Float();
        // 'f' and 'n' take precision as decimals, 2 by default, from 18 significant digits; 'e'
        // and 'g' take it as significant digits, 15 by default, with at least 3 exponent digits.
        // "%.1f" of 2.25 keeps "23" after rounding the dropped 5 up, printing "2.3".
        if (type == 'f') text = FloatToStrF(v, FloatFormat::Fixed, 18, precision < 0 ? 2 : precision);
        if (type == 'n') text = FloatToStrF(v, FloatFormat::Number, 18, precision < 0 ? 2 : precision);
        if (type == 'e') text = FloatToStrF(v, FloatFormat::Exponent, precision < 0 ? 15 : precision, 3);
        if (type == 'g') text = FloatToStrF(v, FloatFormat::General, precision < 0 ? 15 : precision, 3);
        break;
      }
      case 's':
        if (arg.kind() != FormatArg::Kind::Text) throw invalid();
        // For 's', precision truncates the text to that many characters.
        text = precision < 0 ? arg.Text() : arg.Text().left(precision);
        break;
      default:
        throw invalid();
    }
    // Width pads with spaces, on the right when '-' was given and on the left otherwise; text
    // longer than width is never cut.
    if (text.size() < width) {
      const QString blanks(width - text.size(), QLatin1Char(' '));
      text = left ? text + blanks : blanks + text;
    }
    out += text;
  }
  return out;
}

// Strips every character at or below the space, control characters included; unlike
// QString::trimmed it keeps a no-break space.
QString Trim(const QString& text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text[first] <= QChar(u' ')) ++first;
  while (last > first && text[last - 1] <= QChar(u' ')) --last;
  return text.mid(first, last - first);
}

// The same rule as Trim, on the leading end only.
QString TrimLeft(const QString& text) {
  qsizetype first = 0;
  while (first < text.size() && text[first] <= QChar(u' ')) ++first;
  return text.mid(first);
}

}  // namespace platform
