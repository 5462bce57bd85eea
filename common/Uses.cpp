/*
 * Gathers the small helpers the rest of the program calls, most of them thin wrappers that fix
 * argument order, defaults or message texts around platform calls. The data-folder functions share
 * one digits-only name check, so a meter folder can only be a direct child of the program folder.
 * The water functions rest on SpecificVolumeExtended, which evaluates the IFC-67 sub-region 1
 * equation in long double through IntPower. TemperatureFromMassVolume scans temperatures upward
 * until that volume reaches the one asked for.
 */
#include "common/Uses.h"

#include "BuildInfo.h"
#include "common/MeterModel.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/KeepAwake.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/report/Printers.h"

#include <cmath>
#include <limits>

QString VersionCaption() { return QStringLiteral(KELVOR_VERSION_TEXT); }

QString BuildCaptionOf(const QString& internalName) { return u'(' + internalName + u')'; }

QString BuildCaption() { return BuildCaptionOf(QStringLiteral(KELVOR_INTERNAL_NAME)); }

void SetNumberDateFormats() { platform::ApplyFixedNumberDateFormats(); }

// ---------------------------------------------------------------- error boxes

void ShowErrorBox(const QString& message, int code) {
  // Code 0 means the caller has no code of its own, so the thread's last error is read here,
  // before the box is built.
  if (code == 0) code = platform::GetLastError();
  ShowErrorBox(message, code, platform::SystemErrorText(code));
}

void ShowErrorBox(const QString& message, int code, const QString& description) {
  const QString text = message + QStringLiteral("\nКод ошибки:\t") + QString::number(code) +
                       QStringLiteral("\nОписание:\t") + description;
  platform::MessageBox(text, QStringLiteral("Ошибка"), platform::MB_OK | platform::MB_ICONERROR);
}

void ShowFileReadError(const QString& file_name) {
  // Zero means no system error is pending, as after a read that succeeded but returned too few
  // bytes; the box then blames the file's length instead.
  const int code = platform::GetLastError();
  if (code != 0) {
    ShowErrorBox(QStringLiteral("Ошибка чтения файла ") + file_name, code);
    return;
  }
  platform::MessageBox(QStringLiteral("Не удалось прочитать полный объём данных из файла ") + file_name +
                           QStringLiteral(".\nВозможно, длина файла меньше необходимой."),
                       QStringLiteral("Ошибка"),
                       platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
}

// ---------------------------------------------------------------- calendar

bool IsLeapYear(int year) { return platform::IsLeapYear(year); }

int DaysInMonth(int month, int year) { return platform::DaysInMonth(year, month); }

namespace {

// The last day comes from DaysInMonth: February 2024 gives the 29th, February 2023 the 28th.
void MonthRange(int year, int month, TDateTime& first, TDateTime& last) {
  platform::TryEncodeDate(year, month, 1, first);
  platform::TryEncodeDate(year, month, DaysInMonth(month, year), last);
}

}  // namespace

void CurrentMonthRange(TDateTime& first, TDateTime& last) {
  const platform::DateParts today = platform::DecodeDate(platform::Now());
  MonthRange(today.year, today.month, first, last);
}

void PreviousMonthRange(TDateTime& first, TDateTime& last) {
  const platform::DateParts today = platform::DecodeDate(platform::Now());
  // January rolls back across the year: any day in January 2024 gives 1 to 31 December 2023.
  if (today.month == 1) {
    MonthRange(today.year - 1, 12, first, last);
  } else {
    MonthRange(today.year, today.month - 1, first, last);
  }
}

std::int64_t SecondsBetween(TDateTime earlier, TDateTime later) {
  // Through whole milliseconds, as the calendar splits a date-time: a
  // difference a hair short of a whole day still counts as that day.
  const std::int64_t ms = std::llround((later - earlier) * static_cast<double>(platform::kMsPerDay));
  // Integer division truncates toward zero, so a negative difference of 1.5 s gives -1, not -2.
  return ms / 1000;
}

// ---------------------------------------------------------------- data folders

namespace {

// The callers pass the meter number; anything else could lead the path out
// of the program folder, so it is refused.
bool IsMeterFolderName(const QString& name) {
  // Only ASCII digits pass: separators, dots and drive letters all fail, so ".." or "12/x" gives
  // false.
  if (name.isEmpty()) return false;
  for (const QChar c : name) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

}  // namespace

QString DataFolder(const QString& sub_folder) {
  const QString program_folder = platform::ProgramFolder() + QLatin1Char('/');
  if (!IsMeterFolderName(sub_folder)) return program_folder;
  const QString candidate = program_folder + sub_folder;
  // A missing meter folder also gives the program folder, so "123" with no folder 123 returns the
  // same path as a refused name.
  return platform::DirectoryExists(candidate) ? candidate + QLatin1Char('/') : program_folder;
}

bool EnsureDataFolder(const QString& sub_folder) {
  if (IsMeterFolderName(sub_folder)) {
    const QString path = platform::ProgramFolder() + QLatin1Char('/') + sub_folder;
    // mkdir makes one level only: the program folder must exist.
    if (platform::DirectoryExists(path) || platform::CreateDir(path)) return true;
  }
  platform::MessageBox(QStringLiteral("Не удалось создать каталог для файлов данных теплосчетчика."),
                       QStringLiteral("Ошибка"), platform::MB_OK | platform::MB_ICONERROR);
  return false;
}

QString TimestampFileName(TDateTime value, const QString& suffix) {
  return platform::FormatDateTime(QStringLiteral("ddmmyy_hhnnss"), value) + suffix;
}

QString ReportFooterText(bool omit_legend) {
  // ProgramName is empty until the main window sets it, which leaves two blanks before " версия:
  // ".
  QString text = QStringLiteral("Печать ") +
                 platform::FormatDateTime(QStringLiteral("dd/mm/yyy hh:mm:ss"), platform::Now()) +
                 QLatin1Char(' ') + ProgramName + QStringLiteral(" версия: ") + VersionCaption() + BuildCaption();
  if (!omit_legend) text += ErrorCodeLegend;
  return text;
}

// ---------------------------------------------------------------- keep-awake

void LoadExecutionStateApi() { platform::LoadKeepAwakeService(); }

void KeepAwakeOn() { platform::SetThreadKeepAwake(true); }

void KeepAwakeOff() { platform::SetThreadKeepAwake(false); }

// ---------------------------------------------------------------- waiting

bool WaitWithMessages(platform::Waitable& object, platform::DWORD timeout_ms) {
  return platform::WaitDispatching(object, timeout_ms) == platform::WaitResult::Signaled;
}

// ---------------------------------------------------------------- printer

bool HasPrinter() { return platform::AnyPrinterInstalled(); }

void ShowNoPrinterBox() {
  platform::MessageBox(QStringLiteral("В системе не определен принтер по умолчанию.\nПечать и выбор принтера невозможны"),
                       QStringLiteral("Информация"),
                       platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
}

// ---------------------------------------------------------------- meter codes

int ModelClassFromCode(int device_code) {
  struct Range {
    int first, last, model;
  };
  // Device codes whose firmware text does not tell the model; first match wins.
  static const Range kRanges[] = {
      {0, 0, kModelRW5801},
      {128, 128, kModelRW5801},
      {8, 11, kModelQX61_1},
      {24, 27, kModelQX61_1},
      {12, 15, kModelQX61_2M},
      {28, 31, kModelQX61_2M},
  };
  // Linear scan with inclusive bounds. Code 26 misses 0 and 128, falls in 24..27 and gives
  // kModelQX61_1, while code 13 gives kModelQX61_2M.
  for (const Range& r : kRanges) {
    if (device_code >= r.first && device_code <= r.last) return r.model;
  }
  // A code in no range, such as 5 or 200, is taken as kModelQX61_1.
  return kModelQX61_1;
}

// ---------------------------------------------------------------- water

long double IntPower(long double base, int exponent) {
  // Square-and-multiply on the magnitude, reciprocal for a negative power.
  unsigned long long n = exponent < 0 ? -static_cast<long long>(exponent) : exponent;
  long double result = 1.0L;
  long double factor = base;
  // Exponent 5 is binary 101: result takes factor at bits 0 and 2, base¹·base⁴ = base⁵, in three
  // rounds.
  while (n != 0) {
    if (n & 1) result *= factor;
    factor *= factor;
    n >>= 1;
  }
  // Exponent 0 gives 1 for any base. A zero base with a negative exponent divides by zero, which
  // gives an infinity in IEEE arithmetic.
  return exponent < 0 ? 1.0L / result : result;
}

namespace {

// Kept in extended precision for the single-precision search below.
long double SpecificVolumeExtended(float pressure, float temperature) {
  // IFC-67 constants of sub-region 1.
  constexpr long double a1 = 0.8438375405L, a2 = 0.0005362162162L, a3 = 1.72L, a4 = 0.07342278489L,
                        a5 = 0.0497585887L, a6 = 0.65371543L, a7 = 1.15e-6L, a8 = 1.5108e-5L, a9 = 0.14188L,
                        a10 = 7.002753165L, a11 = 0.0002995284926L, a12 = 0.204L;
  constexpr long double A11 = 7.982692717L, A12 = -0.02616571843L, A13 = 0.00152241179L, A14 = 0.02284279054L,
                        A15 = 242.1647003L, A16 = 1.269716088e-10L, A17 = 2.074838328e-7L, A18 = 2.17402035e-8L,
                        A19 = 1.105710498e-9L, A20 = 12.93441934L, A21 = 1.308119072e-5L, A22 = 6.047626338e-14L;
  constexpr long double c = 3.45815825e-5L;

  const long double beta = static_cast<long double>(pressure) / 22120000.0L;  // critical pressure 22.12 MPa
  const long double theta = (static_cast<long double>(temperature) + 273.16L) / 647.3L;  // critical 647.3 K

  const long double y = 1.0L - a1 * IntPower(theta, 2) - a2 * IntPower(theta, -6);
  // A negative argument to sqrt gives NaN, as does a negative z raised to -5/17 below. Either NaN
  // carries into the result, which is how input far outside the water range ends as NaN.
  const long double z = y + std::sqrt(a3 * IntPower(y, 2) - 2.0L * a4 * theta + 2.0L * a5 * beta);
  const long double chi =
      A11 * a5 * std::pow(z, -0.29411764705882354L)  // z^(-5/17)
      + A12 + A13 * theta + A14 * IntPower(theta, 2) + A15 * IntPower(a6 - theta, 10) +
      A16 / (a7 + IntPower(theta, 19)) -
      (A17 + 2.0L * A18 * beta + 3.0L * A19 * IntPower(beta, 2)) / (a8 + IntPower(theta, 11)) -
      A20 * IntPower(theta, 18) * (a9 + IntPower(theta, 2)) * (a11 - 3.0L / IntPower(a10 + beta, 4)) +
      3.0L * A21 * (a12 - theta) * IntPower(beta, 2) + 4.0L * A22 * IntPower(theta, -20) * IntPower(beta, 3) -
      3.0L * c * IntPower(theta, 19) * IntPower(beta, 2);
  return chi * 0.00317L;  // critical specific volume, m³/kg
}

}  // namespace

double WaterSpecificVolume(float pressure, float temperature) {
  const long double volume = SpecificVolumeExtended(pressure, temperature);
  // Infinities are folded into NaN as well, so callers test for one value only.
  return std::isfinite(volume) ? static_cast<double>(volume) : std::numeric_limits<double>::quiet_NaN();
}

float TemperatureFromMassVolume(float pressure, float mass, float volume) {
  // A zero mass would divide by zero below.
  if (mass == 0) return 0;
  // Tonnes times 1000 gives kilograms, so the target is in m³/kg: 2 m³ of 1.9 t give about
  // 0.0010526.
  const float target = static_cast<float>(static_cast<long double>(volume) / (1000.0L * mass));
  if (!std::isfinite(target)) return 0;
  // The step is added in extended precision and the sum kept as a single,
  // so the values tried are 5.0, 5.1, ... 169.90118 (1650 of them).
  for (float t = 5.0f; t <= 170.0f; t = static_cast<float>(static_cast<long double>(t) + 0.1L)) {
    const long double v_exact = SpecificVolumeExtended(pressure, t);
    // A NaN at any step ends the search with 0 instead of going on to the next temperature.
    if (!std::isfinite(v_exact)) return 0;
    const float v = static_cast<float>(v_exact);
    // The comparison is made after rounding to float, the precision of target. A target below the
    // volume at 5 °C returns 5.0 at once; only one above every tried volume reaches the final 0.
    if (v >= target) return t;
  }
  return 0;
}
