/*
 * Checks the text layer over numbers and dates: FloatToStrF, FloatToStr and FixedText for floats,
 * the printf-like Format, integer helpers, and parsing text back into floats, integers and dates.
 * Separators and date formats come from one process-wide FormatSettings, so a test that changes
 * them saves and restores them through SettingsGuard. The date cases build their values with At,
 * and the short-date parsing pins Now() so that a missing or two-digit year resolves the same on
 * every run.
 */
#include "platform/Format.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Restores the process-wide settings after a test that changes them.
class SettingsGuard {
public:
  // The settings are copied on construction and put back in the destructor. This runs even when a
  // failed ASSERT leaves the test early, so later tests see the original separators.
  SettingsGuard() : saved_(CurrentFormatSettings()) {}
  ~SettingsGuard() { SetFormatSettings(saved_); }

private:
  FormatSettings saved_;
};

// The precision argument counts significant digits, and values below 2 count as 2. The digits
// argument counts decimals. Rounding is half away from zero on the stored binary value, so 2.675,
// stored just below the half, gives 2.67. An integer part longer than the precision switches to E
// form, with the exponent padded to at least `digits` digits: 1.5e12 with 3 digits gives E012.
TEST(FloatText, FixedGeneralAndExponentForms) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* legend;
    double value;
    FloatFormat format;
    int precision, digits;
    const char* expected;
  } cases[] = {
      {"plain", 123.456, FloatFormat::Fixed, 10, 1, "123.5"},
      {"padded with zeros", 2, FloatFormat::Fixed, 10, 3, "2.000"},
      {"zero", 0, FloatFormat::Fixed, 10, 3, "0.000"},
      {"no decimals, no point", 41.5, FloatFormat::Fixed, 10, 0, "42"},
      {"half away from zero", 0.125, FloatFormat::Fixed, 10, 2, "0.13"},
      {"half away from zero, negative", -0.125, FloatFormat::Fixed, 10, 2, "-0.13"},
      {"2.5 is not rounded to even", 2.5, FloatFormat::Fixed, 10, 0, "3"},
      {"binary value just below the half", 2.675, FloatFormat::Fixed, 10, 2, "2.67"},
      {"rounds up into a new digit", 9.9996, FloatFormat::Fixed, 10, 3, "10.000"},
      {"below half of the last decimal", 0.0004, FloatFormat::Fixed, 10, 3, "0.000"},
      {"half of the last decimal", 0.0005, FloatFormat::Fixed, 10, 3, "0.001"},
      {"no negative zero", -0.001, FloatFormat::Fixed, 10, 2, "0.00"},
      {"precision cuts decimals", 1234.567, FloatFormat::Fixed, 5, 2, "1234.60"},
      {"two significant digits", 12.34, FloatFormat::Fixed, 2, 1, "12.0"},
      {"two significant digits, negative", -3.5, FloatFormat::Fixed, 2, 1, "-3.5"},
      {"precision below 2 counts as 2", 12.34, FloatFormat::Fixed, 1, 1, "12.0"},
      {"integer part as long as the precision", 1234567890.4, FloatFormat::Fixed, 10, 3, "1234567890.000"},
      {"integer part longer: scientific", 1.5e12, FloatFormat::Fixed, 10, 3, "1.5E012"},
      {"scientific, negative", -2.5e11, FloatFormat::Fixed, 10, 1, "-2.5E11"},
      {"scientific keeps the precision", 12345678901.0, FloatFormat::Fixed, 10, 2, "1.23456789E10"},
      {"rounding pushes past the precision", 99999.96, FloatFormat::Fixed, 5, 1, "1E5"},
      {"single-precision value", static_cast<double>(0.1f), FloatFormat::Fixed, 10, 3, "0.100"},
      {"thousands", 1234567.891, FloatFormat::Number, 10, 2, "1\u00A0234\u00A0567.89"},
      {"exponent form", 1234.5, FloatFormat::Exponent, 4, 2, "1.235E+03"},
      {"exponent form, small", -0.00012, FloatFormat::Exponent, 3, 0, "-1.20E-4"},
      {"not a number", std::nan(""), FloatFormat::Fixed, 10, 3, "NAN"},
      {"infinity", -inf, FloatFormat::Fixed, 10, 3, "-INF"},
  };
  // Worked case: 12.34 with precision 2 keeps two significant digits, giving 12. It is then padded
  // to one decimal as "12.0". Exponent form always signs its exponent, as in "E+03".
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), QString::fromUtf8(c.expected)) << c.legend;
  }
  // 0.8598456 * 1.5 = 1.2897684, which rounds to three decimals as 1.290.
  EXPECT_EQ(FixedText(0.8598456 * 1.5, 10, 3), QStringLiteral("1.290"));
}

TEST(FloatText, GeneralConversion) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {5.0, "5"},
      {15.0, "15"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {static_cast<double>(12.3f), "12.3000001907349"},
      {1234567890.123456789, "1234567890.12346"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e100, "1E100"},
      {0.0001, "0.0001"},
      {0.000442615029219009, "0.000442615029219009"},
      {0.0000442615029219009, "4.42615029219009E-5"},
      {-1e-10, "-1E-10"},
  };
  // FloatToStr keeps at most 15 significant digits and drops trailing zeros. It switches to E form
  // from a 16-digit integer part, or below 0.0001: 0.0001 stays fixed while 4.4e-5 does not. A
  // negative zero prints as "0".
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(FloatText, IntegerHelpers) {
  EXPECT_EQ(IntToStr(-42), QStringLiteral("-42"));
  // The width counts digits only: -5 at width 3 becomes "-005". A longer number is never cut.
  EXPECT_EQ(IntToStrPadded(5, 6), QStringLiteral("000005"));
  EXPECT_EQ(IntToStrPadded(1234567, 6), QStringLiteral("1234567"));
  EXPECT_EQ(IntToStrPadded(-5, 3), QStringLiteral("-005"));
  EXPECT_EQ(IntToHex(0x0B, 2), QStringLiteral("0B"));
  EXPECT_EQ(IntToHex(0x1F3, 2), QStringLiteral("1F3"));
}

// A width pads with spaces on the left, and '-' pads on the right. On %d the precision is a
// minimum digit count. %u reads -1 as 32-bit unsigned. %f defaults to two decimals. %e defaults to
// 15 significant digits and a three-digit exponent. On %s the precision cuts the text. Non-ASCII
// text around a specifier passes through unchanged.
TEST(FormatPattern, SpecifiersWidthsAndPrecisions) {
  struct Case {
    const char* pattern;
    std::initializer_list<FormatArg> args;
    const char* expected;
  };
  const Case cases[] = {
      {"Блок %d из %d", {1, 3}, "Блок 1 из 3"},
      {"Ду=%3d мм", {25}, "Ду= 25 мм"},
      {"Ду=%3d мм", {1000}, "Ду=1000 мм"},  // a width never cuts
      {"[%-4d]", {7}, "[7   ]"},
      {"%.4d|%5.3d", {-42, 7}, "-0042|  007"},
      {"%u", {-1}, "4294967295"},
      {"%x %.8x %X", {255, 0x1F, 10}, "FF 0000001F A"},
      {"Qmax=%5.2f", {5.0f}, "Qmax= 5.00"},
      {"Qmin=%5.3f", {4 * 5.0 * 0.01}, "Qmin=0.200"},
      {"%4.1f", {2.5}, " 2.5"},
      {"%f", {1.005}, "1.00"},  // 1.005 is 1.00499... in binary
      {"%.0f|%f", {2.5, -0.001}, "3|0.00"},
      {"%n", {1234567.891}, "1\u00A0234\u00A0567.89"},  // the Russian thousand separator
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3g|%g", {0.000012345, 0.5}, "1.23E-005|0.5"},
      {"%s=%-3s|%.2s", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("xyz")}, "a=b  |xy"},
      {"100%% %d%%", {5}, "100% 5%"},
      {"T=%3d°C", {8}, "T=  8°C"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected)) << c.pattern;
}

// An Exception is thrown for an argument whose type does not match its specifier, for too few
// arguments, for an unknown letter, and for a lone % at the end.
TEST(FormatPattern, ArgumentThatDoesNotFitThrows) {
  EXPECT_THROW(Format(QStringLiteral("%d"), {1.5}), Exception);
  EXPECT_THROW(Format(QStringLiteral("%f"), {1}), Exception);
  EXPECT_THROW(Format(QStringLiteral("%s"), {1}), Exception);
  EXPECT_THROW(Format(QStringLiteral("%d %d"), {1}), Exception);
  EXPECT_THROW(Format(QStringLiteral("%q"), {1}), Exception);
  EXPECT_THROW(Format(QStringLiteral("50%"), {}), Exception);
}

TEST(FloatText, SeparatorsComeFromTheSettings) {
  SettingsGuard guard;
  FormatSettings s = CurrentFormatSettings();
  s.DecimalSeparator = QLatin1Char(',');
  s.ThousandSeparator = QLatin1Char(' ');
  s.DateSeparator = QLatin1Char('/');
  s.TimeSeparator = QLatin1Char('-');
  s.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  SetFormatSettings(s);
  // FixedText takes the comma from the settings. TryStrToFloat then refuses a point it no longer
  // treats as decimal.
  EXPECT_EQ(FixedText(1.25, 10, 2), QStringLiteral("1,25"));
  double parsed = 0;
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1.5"), parsed));

  // ApplyFixedNumberDateFormats fixes the decimal, date and time separators and the short date
  // format. It leaves the thousand separator as set, so the Number form still groups with a space.
  ApplyFixedNumberDateFormats();
  const FormatSettings fixed = CurrentFormatSettings();
  EXPECT_EQ(fixed.DecimalSeparator, QLatin1Char('.'));
  EXPECT_EQ(fixed.DateSeparator, QLatin1Char('.'));
  EXPECT_EQ(fixed.TimeSeparator, QLatin1Char(':'));
  EXPECT_EQ(fixed.ShortDateFormat, QStringLiteral("dd.mm.yyyy"));
  EXPECT_EQ(fixed.ThousandSeparator, QLatin1Char(' '));  // left as it was
  EXPECT_EQ(FloatToStrF(1234.5, FloatFormat::Number, 10, 1), QStringLiteral("1 234.5"));
}

TEST(TextToNumber, FloatsUnderTheProgramFormat) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"15", true, 15},      {" -3.5 ", true, -3.5}, {"+2.", true, 2},       {".5", true, 0.5},
      {"1e3", true, 1000},   {"1.5E-2", true, 0.015}, {"50.5", true, 50.5},  {"1,5", false, 0},
      {"", false, 0},        {".", false, 0},        {"1e", false, 0},      {"1.2.3", false, 0},
      {"12a", false, 0},     {"- 1", false, 0},      {"1e999", false, 0},
  };
  for (const Case& c : cases) {
    // The -777 is only compared when parsing succeeds. Failed cases check the return value alone.
    double value = -777;
    // Cases accepted: surrounding spaces, a leading sign, a bare leading or trailing point, and an
    // exponent. Cases rejected: a comma, a lone point, an exponent without digits, a space after
    // the sign, and a value that overflows a double.
    EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
}

TEST(TextToNumber, Integers) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"2400", true, 2400},         {"  -7", true, -7},          {"$FF", true, 255},
      {"0x1f", true, 31},           {"$FFFFFFFF", true, -1},     {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0}, {"12 ", false, 0},
      {"", false, 0},               {"$", false, 0},             {"1.0", false, 0},
  };
  for (const Case& c : cases) {
    int value = -777;
    // Leading spaces pass but trailing ones fail. Both $ and 0x mark hex, and hex wraps into the
    // 32-bit range ($FFFFFFFF is -1). A decimal outside int range fails.
    EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// An invalid part only records a failure through EXPECT_TRUE. Its zero is still added, so the
// returned value stays usable.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  TDateTime date = 0, time = 0;
  EXPECT_TRUE(TryEncodeDate(y, mo, d, date));
  EXPECT_TRUE(TryEncodeTime(h, mi, s, ms, time));
  return date + time;
}

// Here 'mm' right after an hour means minutes. '/' becomes the date separator '.'. Both "yyy" and
// "yyyyy" give four digits. "mmmm" gives the month name and "dddddd" the long date. Quoted text is
// copied as it stands. "c" leaves out a zero time.
TEST(DateText, PatternsOfTheProgram) {
  const TDateTime t = At(2021, 7, 27, 14, 30, 5, 42);
  const TDateTime early = At(2009, 1, 5, 9, 3, 7);
  struct Case {
    const char* pattern;
    TDateTime value;
    const char* expected;
  } cases[] = {
      {"dd.mm.yyyy", t, "27.07.2021"},
      {"hh:nn:ss", t, "14:30:05"},
      {"dd-mmmm-yyyy hh:mm:ss", t, "27-Июль-2021 14:30:05"},
      {"dd-mmmm-yyyy ", early, "05-Январь-2009 "},
      {"ddmmyy_hhnnss", t, "270721_143005"},
      {"dd-mm-yy hh:mm:ss", t, "27-07-21 14:30:05"},
      {"dd/mm/yyy hh:mm:ss", t, "27.07.2021 14:30:05"},
      {"dd/mm/yyyyy", t, "27.07.2021"},
      {"dd-mm-yyy hh:mm:ss ", t, "27-07-2021 14:30:05 "},
      {"dd-mm-yyyy", t, "27-07-2021"},
      {"hhnnss", t, "143005"},
      {"hh-mm-ss", t, "14-30-05"},
      {"hh-mm\r\n", t, "14-30\r\n"},
      {"mmmm yyyy", t, "Июль 2021"},
      {" за mmmm yyyy на ", early, " за Январь 2009 на "},
      {"d.m.y h:n:s", early, "5.1.09 9:3:7"},
      {"hh:mm:ss.zzz", t, "14:30:05.042"},
      {"ddd dddd mmm", t, "Вт вторник июл"},
      {"ddddd", t, "27.07.2021"},
      {"dddddd", t, "27 июля 2021 г."},
      {"c", t, "27.07.2021 14:30:05"},
      {"c", At(2021, 7, 27), "27.07.2021"},
      {"yyyy \"mm\" 'dd'", t, "2021 mm dd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected)) << c.pattern;
  }
  EXPECT_EQ(DateToStr(t), QStringLiteral("27.07.2021"));
  // The long time form leaves the hour unpadded, giving 9:03:07 rather than 09:03:07.
  EXPECT_EQ(TimeToStr(early), QStringLiteral("9:03:07"));
  // A time a hair before midnight belongs to the next day, as the calendar rounds it.
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), At(2021, 12, 31) + 0.9999999999),
            QStringLiteral("01.01.2022 00:00:00"));
}

TEST(DateText, ShortDatesReadBack) {
  const TDateTime now = At(2024, 3, 15, 10);
  // With Now() pinned in 2024, "5.6" takes the current year. Two-digit years resolve so that 73
  // gives 2073 and 74 gives 1974. Only '.' separates the parts, and a fourth part or a missing
  // year after a trailing point fails.
  SetNowOverride(&now);
  struct Case {
    const char* text;
    bool ok;
    TDateTime value;
  } cases[] = {
      {"01.10.2020", true, At(2020, 10, 1)}, {" 1.2.2024 ", true, At(2024, 2, 1)},
      {"29.02.2024", true, At(2024, 2, 29)}, {"29.02.2023", false, 0},
      {"5.6", true, At(2024, 6, 5)},         {"1.1.21", true, At(2021, 1, 1)},
      {"1.1.73", true, At(2073, 1, 1)},      {"1.1.74", true, At(1974, 1, 1)},
      {"01-10-2020", false, 0},              {"01.10.", false, 0},
      {"1.10.2020.5", false, 0},             {"", false, 0},
  };
  for (const Case& c : cases) {
    TDateTime value = -1;
    EXPECT_EQ(TryStrToDate(QString::fromUtf8(c.text), value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  // Because the cases use EXPECT rather than ASSERT, this reset is always reached and later tests
  // get the real clock back.
  SetNowOverride(nullptr);
}

}  // namespace
