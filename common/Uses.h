#pragma once
// The utilities unit: program-wide texts and helpers every subsystem uses.
// Everything runs in the GUI thread, except KeepAwakeOn/KeepAwakeOff, which
// the serial port's threads call for themselves.

#include "platform/DateTime.h"
#include "platform/Sync.h"
#include "platform/WinTypes.h"

#include <QString>

#include <array>
#include <cstdint>

using platform::TDateTime;

// ---------------------------------------------------------------- texts

// The cell text of a missing value.
inline const QString NoValueText = QStringLiteral("----");
// An empty-looking value (an empty address, a missing second channel).
inline const QString DoubleBlankText = QStringLiteral("  ");
// The address a meter keeps and its statements print, from the first line of
// its database record's information: two blanks stand for an empty line.
inline QString AddressOfInfoLine(const QString& line) { return line.isEmpty() ? DoubleBlankText : line; }
// A zero cell of the statement rows and the statement export's counters.
inline const QString ZeroText = QStringLiteral("0");
// Appended to the report footer on request.
inline const QString ErrorCodeLegend =
    QStringLiteral("; Коды ошибок: 1- Q1<Q1min; 2- Q1>Q1max; 3- dT<dTmin; 4- остальные ошибки");
// Caption of the read-out's and the data-file loaders' message boxes.
inline const QString ReadingCaption = QStringLiteral("Считывание данных теплосчётчика");
// The main window's caption, alone or followed by the meter.
inline const QString ProgramTitle =
    QStringLiteral("Программа обработки показаний теплосчетчиков QX-61 и счетчиков жидкости RW58XX");
inline const QString MeterDataCaption = QStringLiteral("Данные прибора ");
inline const QString UnmodifiedMeterText = QStringLiteral("Немодифицированный прибор");
inline const QString ModifiedMeterText = QStringLiteral("Модифицированный прибор");
inline const QString DirectLinkText = QStringLiteral("Считывание из прибора напрямую");
inline const QString ModemLinkText = QStringLiteral("Связь по модему");
// No meter object could be made for what was read or loaded.
inline const QString UnknownFirmwareText =
    QStringLiteral("Мало памяти или неизвестная версия внутренней программы прибора!!!");
inline const QString HourStatResetPrefix = QStringLiteral("Согласно часовой статистике за ");
inline const QString DailyStatResetPrefix = QStringLiteral("Согласно суточной статистике за ");
inline const QString DependentSystemText = QStringLiteral("(ЗАВИСИМАЯ)");
inline const QString IndependentSystemText = QStringLiteral("(НЕЗАВИСИМАЯ)");

// Endings of the integrator-reset messages, one per integrator: operating
// time, heat, heat Eхвс, heat Eподп, mass pipe 1, mass pipe 2, volume pipe 1,
// the eighth entry (its text speaks of mass pipe 2), liquid volume pipe 1
// and 2, liquid mass pipe 1 and 2, hot-water volume, hot-water mass, mass
// pipe 3. The hot-water texts carry U+F0B0, the degree sign of the Symbol
// font the reports print them in.
inline const std::array<QString, 15> ResetTexts = {
    QStringLiteral(" произошёл сброс индикатора времени наработки."),
    QStringLiteral(" произошёл сброс интегратора количества теплоты."),
    QStringLiteral(" произошёл сброс интегратора количества теплоты Eхвс."),
    QStringLiteral(" произошёл сброс интегратора количества теплоты Eподп."),
    QStringLiteral(" произошёл сброс интегратора массы теплоносителя для первого трубопровода."),
    QStringLiteral(" произошёл сброс интегратора массы теплоносителя для второго трубопровода."),
    QStringLiteral(" произошёл сброс интегратора объема теплоносителя для первого трубопровода."),
    QStringLiteral(" произошёл сброс интегратора массы теплоносителя для второго трубопровода."),
    QStringLiteral(" произошёл сброс интегратора объема жидкости для первого трубопровода."),
    QStringLiteral(" произошёл сброс интегратора объема жидкости для второго трубопровода."),
    QStringLiteral(" произошёл сброс интегратора массы жидкости для первого трубопровода."),
    QStringLiteral(" произошёл сброс интегратора массы жидкости для второго трубопровода."),
    QStringLiteral(" произошёл сброс интегратора объема горячей воды с температуры меньше 40 \uF0B0C"),
    QStringLiteral(" произошёл сброс интегратора массы горячей воды с температуры меньше 40 \uF0B0C"),
    QStringLiteral(" произошёл сброс интегратора массы теплоносителя для третьего трубопровода."),
};

// The executable's file name without folder and extension; empty until the
// main window's constructor sets it.
inline QString ProgramName;

// The About box's version caption (four numbers) and build caption ("(" +
// internal name + ")"), taken from the build.
QString VersionCaption();
QString BuildCaption();
// The build caption of an internal name: "()" for an empty one.
QString BuildCaptionOf(const QString& internalName);

// ---------------------------------------------------------------- formats

// Fixes the process-wide formats: decimal separator '.', date separator
// '.', time separator ':', short date "dd.mm.yyyy"; nothing else changes.
void SetNumberDateFormats();

// ---------------------------------------------------------------- error boxes

// System error box: message + "\nКод ошибки:\t" + code + "\nОписание:\t" +
// the system's text for it; caption "Ошибка". Code 0 takes the calling
// thread's last error.
void ShowErrorBox(const QString& message, int code = 0);
// The same box with the program's own description of the code in place of
// the system's.
void ShowErrorBox(const QString& message, int code, const QString& description);

// After a failed or short file read: the system error when there is one,
// else the message that the file is shorter than needed.
void ShowFileReadError(const QString& file_name);

// ---------------------------------------------------------------- calendar

bool IsLeapYear(int year);
// Note the order: month first (platform::DaysInMonth takes the year first).
int DaysInMonth(int month, int year);
// This month's and the previous month's first and last day, at 00:00.
void CurrentMonthRange(TDateTime& first, TDateTime& last);
void PreviousMonthRange(TDateTime& first, TDateTime& last);

// Whole seconds from `earlier` to `later` (milliseconds dropped).
std::int64_t SecondsBetween(TDateTime earlier, TDateTime later);

// ---------------------------------------------------------------- data folders

// The meter's data folder, ending in "/", when it exists; else the program
// folder with its "/". Only a name of digits (the meter number) is taken
// as a sub-folder; any other name gives the program folder.
QString DataFolder(const QString& sub_folder);
// Creates the meter's data folder (one level) when missing. False, after the
// error box, when it cannot be made or the name is not all digits.
bool EnsureDataFolder(const QString& sub_folder);
// "ddmmyy_hhnnss" + suffix: 27 July 2021 14:30:05 and ".QXR" give
// "270721_143005.QXR".
QString TimestampFileName(TDateTime value, const QString& suffix);

// "Печать " + now + " " + ProgramName + " версия: " + version caption +
// build caption, then ErrorCodeLegend unless `omit_legend`.
QString ReportFooterText(bool omit_legend);

// ---------------------------------------------------------------- keep-awake

// Makes the keep-awake switches work (they do nothing before); called once
// when the main window is created.
void LoadExecutionStateApi();
// Asks that the system and the display stay on for the calling thread
// (withdrawn by KeepAwakeOff or when the thread ends).
void KeepAwakeOn();
void KeepAwakeOff();

// ---------------------------------------------------------------- waiting

// GUI thread: dispatches messages until `object` is signalled (true), the
// time-out in ms passes or the program is asked to quit (false). The quit
// request stays for the main loop; the wait sleeps between events.
bool WaitWithMessages(platform::Waitable& object, platform::DWORD timeout_ms);

// ---------------------------------------------------------------- printer

// Whether the system lists at least one printer.
bool HasPrinter();
// "В системе не определен принтер по умолчанию.\nПечать и выбор принтера
// невозможны", caption "Информация".
void ShowNoPrinterBox();

// ---------------------------------------------------------------- meter codes

// The model code (MeterModel) for a device code, for meters whose firmware
// text does not tell the model.
int ModelClassFromCode(int device_code);

// ---------------------------------------------------------------- water

// Specific volume of compressed water in m³/kg (IFC-67, sub-region 1),
// pressure in Pa, temperature in °C, evaluated in extended precision. NaN
// where the formulation has no value (far outside the water range).
double WaterSpecificVolume(float pressure, float temperature);
// The temperature in °C (5.0 to 169.9 in steps of 0.1) at which `mass`
// tonnes of water take `volume` m³ at `pressure` Pa; 0 when the mass is 0
// or no temperature in that range fits.
float TemperatureFromMassVolume(float pressure, float mass, float volume);
// base raised to an integer power (a negative one gives the reciprocal).
long double IntPower(long double base, int exponent);
