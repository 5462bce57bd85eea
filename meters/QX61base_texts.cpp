// Current-value texts, report captions and legends, and the plain report
// helpers of the root meter class. The captions come in two forms chosen by
// CaptionForm: the plain one with "\r\n" breaks for the classic templates,
// and the one-line form with <sub> subscripts for the others and the export.

#include "common/Uses.h"
#include "meters/QX61base.h"
#include "meters/RecordFieldText.h"
#include "platform/Format.h"

#include <cassert>
#include <cmath>

namespace {

// Builds the display strings of the root meter class: captions and legends for report templates,
// formatted current readings, settings texts and the operating-time line of statements. Most
// methods branch on three things. CaptionForm picks the plain form when zero and the subscript
// form for any other value. ReportVolumeColumns picks volume or mass wording. The file-local
// conditions V, N and P, derived from Modified, RegionCode, Version and the firmware test, decide
// which time columns exist and what they are called. Numbers go through Fixed, and an absent
// channel yields NoValueText. BuildErrorMarks is the one non-const method here; it fills
// ReportTextBlock.ErrorMarks from the day's error hours.
constexpr double kSecondsPerHour = 3600.0;
constexpr std::uint32_t kRegionM = 'M';

// Passes the value, precision and decimal count straight to the platform formatter;
// GetConfigFloatText names the third argument decimals, and BuildErrorMarks relies on the same
// meaning.
QString Fixed(double value, int precision, int digits) {
  return platform::FixedText(value, precision, digits);
}

}  // namespace

// ---- The three recurring conditions on the meter ----
// V: modified firmware outside the 'M' line, version 7 or later.
// N: normal firmware outside the 'M' line.
// P: the 'M' line, not the MTE firmware.

namespace {

// V and N exclude each other through Modified, and P excludes both through RegionCode; all three
// are false on the 'M' line with the MTE firmware, where the texts below take their last, general
// branch.
bool ConditionV(const QX61base& m) {
  return m.Modified != 0 && m.RegionCode != kRegionM && m.Version >= 7;
}
bool ConditionN(const QX61base& m) { return m.Modified == 0 && m.RegionCode != kRegionM; }
bool ConditionP(const QX61base& m) { return m.RegionCode == kRegionM && !m.IsMteFirmware(); }

// The reading texts of V1 and V2 carry a '"' mark, explained by the cubic
// metres note, when the statement shows masses of a meter that counts
// volumes: outside the 'M' line, or its version 7.
bool VolumeMarkApplies(const QX61base& m) {
  return !m.ReportVolumeColumns && (m.RegionCode != kRegionM || m.Version == 7);
}

// ((last − first) rounded up to whole days + 1) × 24.
double PeriodHours(TDateTime firstDay, TDateTime lastDay) {
  // Example: first day 0.0, last day 2.5 gives ceil(2.5) = 3, plus 1 = 4 days, so 96 hours; equal
  // dates give 24, counting both end days whole.
  return (std::ceil(lastDay - firstDay) + 1.0) * 24.0;
}

}  // namespace

// ---- Report captions and legends ----

QString QX61base::GetMCaption() const {
  // Only the mass form names tonnes; the volume form uses the plain "м3" spelling, since these
  // captions carry "\r\n" breaks for the classic templates.
  return ReportVolumeColumns ? QStringLiteral("Расход теплоносителя,\r\nV, м3")
                             : QStringLiteral("Расход теплоносителя,\r\nМ, тонн");
}

QString QX61base::GetM1Caption() const {
  return ReportVolumeColumns ? QStringLiteral("Под. труб.\r\nV<sub>1</sub>")
                             : QStringLiteral("Под. труб.\r\nM<sub>1</sub>");
}

QString QX61base::GetM2Caption() const {
  return ReportVolumeColumns ? QStringLiteral("Обр. труб.\r\nV<sub>2</sub>")
                             : QStringLiteral("Обр. труб.\r\nM<sub>2</sub>");
}

// Unlike M1 and M2, the make-up pipe is always captioned as a mass, whatever ReportVolumeColumns
// says.
QString QX61base::GetM3Caption() const { return QStringLiteral("Подп.\r\nM<sub>3</sub>"); }

QString QX61base::GetDiffCaption() const {
  return ReportVolumeColumns ? QStringLiteral("Разность\r\nV<sub>1</sub>-V<sub>2</sub>")
                             : QStringLiteral("Разность\r\nM<sub>1</sub>-M<sub>2</sub>");
}

QString QX61base::GetDiffLegend() const {
  // Form 0 keeps a two-space indent and writes subscripts inline (V1-V2, м3); the other form drops
  // nothing but uses <sub> tags and the superscript cubic sign.
  if (CaptionForm == 0)
    return ReportVolumeColumns
               ? QStringLiteral("  Разность показаний на трубопроводах абонента dV=V1-V2, м3;")
               : QStringLiteral("  Разность показаний на трубопроводах абонента dM=M1-M2, т;");
  return ReportVolumeColumns
             ? QStringLiteral("  Разность показаний на трубопроводах абонента dV=V<sub>1</sub>-V<sub>2</sub>, м³;")
             : QStringLiteral("  Разность показаний на трубопроводах абонента dM=M<sub>1</sub>-M<sub>2</sub>, т;");
}

QString QX61base::GetE2Caption() const {
  // Only the subscript tag differs between the forms; both keep the "\r\n" break before the unit.
  return CaptionForm == 0 ? QStringLiteral("Eгвс,\r\nГКал") : QStringLiteral("E<sub>гвс</sub>,\r\nГКал");
}

QString QX61base::GetE2ItogiText() const { return QStringLiteral(" "); }

QString QX61base::GetM1ItogiText() const {
  // The plain form indents by two spaces and writes "м3"; the other form has no indent and uses
  // "м³", a pattern shared by the other legend texts below.
  if (CaptionForm == 0)
    return ReportVolumeColumns ? QStringLiteral("  Расход теплоносителя в подающем трубопроводе, м3")
                               : QStringLiteral("  Масса в подающем трубопроводе, т");
  return ReportVolumeColumns ? QStringLiteral("Расход теплоносителя в подающем трубопроводе, м³")
                             : QStringLiteral("Масса в подающем трубопроводе, т");
}

QString QX61base::GetM2ItogiText() const {
  if (CaptionForm == 0)
    return ReportVolumeColumns ? QStringLiteral("  Расход теплоносителя в обратном трубопроводе, м3")
                               : QStringLiteral("  Масса в обратном трубопроводе, т");
  return ReportVolumeColumns ? QStringLiteral("Расход теплоносителя в обратном трубопроводе, м³")
                             : QStringLiteral("Масса в обратном трубопроводе, т");
}

QString QX61base::GetM3ItogiText() const { return QStringLiteral("  Расход на подпиточном трубопроводе"); }

QString QX61base::GetTprogCaption() const {
  return CaptionForm == 0 ? QStringLiteral("tпрог =") : QStringLiteral("t<sub>прог</sub> =");
}

// ---- Current values ----

QString QX61base::GetClockDateText() const { return platform::DateToStr(Current.Clock); }

QString QX61base::GetClockTimeText() const {
  // Gives hours, minutes and seconds of the meter clock; the date half comes from
  // GetClockDateText.
  return platform::FormatDateTime(QStringLiteral("hh:nn:ss"), Current.Clock);
}

TDateTime QX61base::GetClock() const { return Current.Clock; }

QString QX61base::GetOperatingHoursText() const {
  // WorkTime is in seconds; dividing by 3600 gives hours, e.g. 9000 s gives 2.50000 with five
  // decimals.
  return Fixed(Current.WorkTime / kSecondsPerHour, 10, 5);
}

// Q1 is scaled by 3600, turning a per-second flow into per hour; e.g. 0.01 becomes 36.000.
QString QX61base::GetQ1Text() const { return Fixed(Current.Q1 * kSecondsPerHour, 10, 3); }

QString QX61base::GetQ2Text() const {
  // Without a second pipe the cell shows NoValueText rather than a zero, and GetV2Text follows the
  // same rule.
  return HasSecondPipe() ? Fixed(Current.Q2 * kSecondsPerHour, 10, 3) : NoValueText;
}

QString QX61base::GetT1Text() const { return HasT1() ? Fixed(Current.T1, 10, 1) : NoValueText; }
QString QX61base::GetT2Text() const { return HasT2() ? Fixed(Current.T2, 10, 1) : NoValueText; }
QString QX61base::GetT3Text() const { return HasT3() ? Fixed(Current.T3, 10, 1) : NoValueText; }
QString QX61base::GetDTText() const { return Fixed(Current.DT, 10, 1); }
// Power and heat share the kHeatToCalFactor scaling but print two decimals here, while
// GetHeatReadingText prints three.
QString QX61base::GetPowerText() const { return Fixed(Current.P * kHeatToCalFactor, 10, 2); }
QString QX61base::GetHeatText() const { return Fixed(Current.E * kHeatToCalFactor, 10, 2); }
QString QX61base::GetV1Text() const { return Fixed(Current.V1, 10, 1); }

QString QX61base::GetV2Text() const {
  return HasSecondPipe() ? Fixed(Current.V2, 10, 1) : NoValueText;
}

// Only liquid meters and modified firmware measure pressures.
QString QX61base::GetP1Text() const {
  // Any nonzero Modified counts as modified, so the constructor of the modified class, which sets
  // it to 1, enables both pressure texts.
  return IsLiquidMeter() || Modified != 0 ? Fixed(Current.P1, 10, 2) : NoValueText;
}

QString QX61base::GetP2Text() const {
  return IsLiquidMeter() || Modified != 0 ? Fixed(Current.P2, 10, 2) : NoValueText;
}

QString QX61base::GetChannel3Text() const {
  return HasChannel3 ? Fixed(Current.M3, 10, 1) : NoValueText;
}

// ---- Settings texts and viewer captions ----

QString QX61base::GetSystemTypeText() const {
  // A single space rather than an empty string is returned when channel 3 is absent.
  if (!HasChannel3) return QStringLiteral(" ");
  return DependentSystem ? DependentSystemText : IndependentSystemText;
}

QString QX61base::GetMassColumnCaption(int pipe) const {
  // Pipe 0 gives M1; any other value, including negative ones, gives M2.
  return pipe == 0 ? QStringLiteral("M1(тонн)") : QStringLiteral("M2(тонн)");
}

QString QX61base::GetExtraColumnCaption() const { return QStringLiteral("??"); }
QString QX61base::GetM3ColumnCaption() const { return QStringLiteral("??"); }

// ---- The operating-time line ----

float QX61base::PeriodHoursWithin(TDateTime firstDay, TDateTime lastDay) const {
  // Narrows the double hour count to float for the callers that print it.
  return float(PeriodHours(firstDay, lastDay));
}

QString QX61base::GetAllHoursText(TDateTime firstDay, TDateTime lastDay) const {
  // Under V the whole line is empty: no period hours are printed.
  if (ConditionV(*this)) return QString();
  // Same number as GetPeriodHoursText but with " =" appended, e.g. "96 =".
  return platform::FloatToStr(PeriodHoursWithin(firstDay, lastDay)) + QStringLiteral(" =");
}

QString QX61base::GetPeriodCaption() const {
  return ConditionV(*this) ? QString() : QStringLiteral("Т<sub>отч.пер</sub>=");
}

QString QX61base::GetTimeWorkCaption() const {
  return CaptionForm == 0 ? QStringLiteral("Время работы теплосистемы, ч")
                          : QStringLiteral("Время работы теплосчётчика в течение суток, ч");
}

QString QX61base::GetTrabCaption() const {
  const bool v = ConditionV(*this);
  // Under V the running-time label reads "нараб" instead of "раб"; the subscript form moves that
  // word into <sub>.
  if (CaptionForm == 0) return v ? QStringLiteral("Tнараб+") : QStringLiteral("Tраб+");
  return v ? QStringLiteral("T<sub>нараб</sub>+") : QStringLiteral("T<sub>раб</sub>+");
}

QString QX61base::GetHourPeriodCaption() const {
  return ConditionV(*this) ? QString() : QStringLiteral("Т<sub>отч.пер</sub>=");
}

QString QX61base::GetHourPeriodText() const {
  if (ConditionV(*this)) return QString();
  // StatementDayHours is truncated toward zero by the cast before printing, so a fractional hour
  // count loses its fraction.
  const QString hours = platform::IntToStr(std::int64_t(StatementDayHours()));
  // Form 0 puts a space before '=', the subscript form does not.
  return hours + (CaptionForm == 0 ? QStringLiteral(" =") : QStringLiteral("="));
}

QString QX61base::GetTminCaption() const {
  return CaptionForm == 0 ? QStringLiteral("Tmin+") : QStringLiteral("T<sub>min</sub>+");
}

QString QX61base::GetTmaxCaption() const {
  return CaptionForm == 0 ? QStringLiteral("Tmax+") : QStringLiteral("T<sub>max</sub>+");
}

// Under N the fourth and fifth places of the line swap: T4 shows the other
// errors' time (T4Lab), T5 the Tdt time (T5Lab); otherwise the reverse.
QString QX61base::GetT4Caption() const {
  const bool n = ConditionN(*this);
  if (CaptionForm == 0) return n ? QStringLiteral("Tош") : QStringLiteral("Tdt+");
  return n ? QStringLiteral("T<sub>ош</sub>") : QStringLiteral("T<sub>dt</sub>+");
}

QString QX61base::GetT4ValueText() const {
  // Under N the fourth place shows T4Lab; otherwise it shows T5Lab, matching the swap in
  // GetT4Caption.
  return ConditionN(*this) ? ReportTextBlock.T4Lab : ReportTextBlock.T5Lab;
}

QString QX61base::GetT5Caption() const {
  const bool n = ConditionN(*this);
  if (CaptionForm == 0) return n ? QStringLiteral("Tdt") : QStringLiteral("Tош");
  return n ? QStringLiteral("T<sub>dt</sub>") : QStringLiteral("T<sub>ош</sub>");
}

QString QX61base::GetT5ValueText() const {
  return ConditionN(*this) ? ReportTextBlock.T5Lab : ReportTextBlock.T4Lab;
}

// The fifth place exists only under N; callers should hide GetT5Caption and GetT5ValueText
// otherwise.
bool QX61base::ShowT5() const { return ConditionN(*this); }

QString QX61base::GetTnopowerCaption() const {
  // Returns an empty caption outside P, matching ShowTnopower.
  if (!ConditionP(*this)) return QString();
  return CaptionForm == 0 ? QStringLiteral("Tэп") : QStringLiteral("T<sub>эп</sub>");
}

bool QX61base::ShowTnopower() const { return ConditionP(*this); }

// ---- Legends of the integrator table ----

QString QX61base::GetQItogiText() const {
  return CaptionForm == 0 ? QStringLiteral("  Количество тепловой энергии, Гкал")
                          : QStringLiteral("Тепловая энергия, Гкал");
}

QString QX61base::GetTimeWorkHoursText() const {
  return CaptionForm == 0 ? QStringLiteral("  Время нараб, Тнараб, час")
                          : QStringLiteral("Время нормальной работы T<sub>раб</sub>, ч");
}

QString QX61base::GetTimeWorkMinutesText() const {
  return CaptionForm == 0 ? QStringLiteral("  Время нараб, Тнараб, мин")
                          : QStringLiteral("Время нормальной работы T<sub>раб</sub>, мин");
}

QString QX61base::GetTimeNotworkHoursText() const {
  // Three cases per form: under V only the error time counts; under N the sum lacks Tdt; otherwise
  // Tdt is included.
  if (CaptionForm == 0) {
    if (ConditionV(*this)) return QStringLiteral("  Время неработы Tош, час");
    if (ConditionN(*this)) return QStringLiteral("  Время неработы Тнер=Тmax+Тmin+Tош, час");
    return QStringLiteral("  Время неработы Тнер=Тmax+Тmin+Tdt+Tош, час");
  }
  if (ConditionV(*this)) return QStringLiteral("Время неработы T<sub>ош</sub>, ч");
  if (ConditionN(*this))
    return QStringLiteral("Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>ош</sub>, ч");
  return QStringLiteral(
      "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>dt</sub>+T<sub>ош</sub>, ч");
}

// The subscript form of the general case ends in ", ч" as the templates
// expect, unlike its two special cases.
QString QX61base::GetTimeNotworkMinutesText() const {
  if (CaptionForm == 0) {
    if (ConditionV(*this)) return QStringLiteral("  Время неработы Tош, мин");
    if (ConditionN(*this)) return QStringLiteral("  Время неработы Тнер=Тmax+Тmin+Tош, мин");
    return QStringLiteral("  Время неработы Тнер=Тmax+Тmin+Tdt+Tош, мин");
  }
  if (ConditionV(*this)) return QStringLiteral("Время неработы T<sub>ош</sub>, мин");
  if (ConditionN(*this))
    return QStringLiteral("Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>ош</sub>, мин");
  return QStringLiteral(
      "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>dt</sub>+T<sub>ош</sub>, ч");
}

QString QX61base::GetPlusDMCaption() const {
  // Uses the Greek capital delta; the unsigned form comes from GetDMCaption.
  return ReportVolumeColumns ? QStringLiteral("+ΔV") : QStringLiteral("+ΔM");
}

QString QX61base::GetMinusDMCaption() const {
  return ReportVolumeColumns ? QStringLiteral("-ΔV") : QStringLiteral("-ΔM");
}

QString QX61base::GetDMCaption() const {
  return ReportVolumeColumns ? QStringLiteral("ΔV") : QStringLiteral("ΔM");
}

QString QX61base::GetM4Caption() const { return QStringLiteral("Vгв, м³"); }

QString QX61base::GetMassPerHourCaption() const {
  return ReportVolumeColumns ? QStringLiteral("Расход теплоносителя за час, V, м³")
                             : QStringLiteral("Масса теплоносителя за час, М, тонн");
}

QString QX61base::GetM4ItogiText() const {
  return QStringLiteral("Объем горячей воды с температурой <40°C, м³");
}

QString QX61base::GetQ1ColumnCaption() const { return QStringLiteral("Q1(м³/ч)"); }
QString QX61base::GetQ2ColumnCaption() const { return QStringLiteral("Q2(м³/ч)"); }

// The setting is stored in hundredths; e.g. 250 prints as 2.5, with one decimal.
QString QX61base::GetDTminText() const { return Fixed(Config.DTminHundredths() / 100.0, 3, 1); }

// The root class reports no cold-water temperature.
bool QX61base::HasColdWaterTemp() const { return false; }

// ---- Plain report helpers ----

QString QX61base::GetPeriodHoursText(TDateTime firstDay, TDateTime lastDay) const {
  // Under V the period text is empty, as in GetAllHoursText; otherwise the bare hour count without
  // " =".
  if (ConditionV(*this)) return QString();
  return platform::FloatToStr(PeriodHoursWithin(firstDay, lastDay));
}

QString QX61base::GetReadingTimeText() const {
  // Two lines: the formatted time, a "\r\n" break, then the date of the same clock reading.
  return platform::FormatDateTime(QStringLiteral("hh-mm\r\n"), Current.Clock) +
         platform::DateToStr(Current.Clock);
}

QString QX61base::GetHeatReadingText() const { return Fixed(Current.E * kHeatToCalFactor, 10, 3); }

QString QX61base::GetMass1ReadingText() const {
  // Prints V1 with three decimals and appends '"' when VolumeMarkApplies, pairing with
  // GetCubicMetresNote.
  QString text = Fixed(Current.V1, 10, 3);
  if (VolumeMarkApplies(*this)) text += QLatin1Char('"');
  return text;
}

QString QX61base::GetMass2ReadingText() const {
  // No second reading for the QX61_1, nor for a one-channel QX61_3 whose second channel is off.
  if (Model == kModelQX61_1 || (Model == kModelQX61_3 && IsOneChannel() && Channel2Off)) return NoValueText;
  QString text = Fixed(Current.V2, 10, 3);
  if (VolumeMarkApplies(*this)) text += QLatin1Char('"');
  return text;
}

QString QX61base::GetWorkTimeReadingText() const {
  return Fixed(Current.WorkTime / kSecondsPerHour, 10, 3);
}

QString QX61base::GetEmptyCellText() const { return NoValueText; }

QString QX61base::GetCubicMetresNote() const {
  // Empty whenever VolumeMarkApplies is false, so the note appears exactly when the reading texts
  // carry the mark.
  return VolumeMarkApplies(*this) ? QStringLiteral("\"-Значение в кубометрах") : QString();
}

// Stored times 100; e.g. 150 prints as 1.50.
QString QX61base::GetKtText() const { return Fixed(Config.KtTimes100() / 100.0, 10, 2); }

QString QX61base::GetK1Text() const { return GetConfigFloatText(ConfigBlock::kK1Offset, 10, 4); }
QString QX61base::GetK2Text() const {
  // K2 to K4 follow K1 at steps of kCoefficientStep, so K4 sits three steps past K1.
  return GetConfigFloatText(ConfigBlock::kK1Offset + ConfigBlock::kCoefficientStep, 10, 4);
}
QString QX61base::GetK3Text() const {
  return GetConfigFloatText(ConfigBlock::kK1Offset + 2 * ConfigBlock::kCoefficientStep, 10, 4);
}
QString QX61base::GetK4Text() const {
  return GetConfigFloatText(ConfigBlock::kK1Offset + 3 * ConfigBlock::kCoefficientStep, 10, 4);
}

QString QX61base::GetConfigFloatText(int offset, int precision, int decimals) const {
  // Every caller names a field of the block; an offset outside it reads
  // nothing rather than past the block.
  assert(offset >= 0 && offset <= int(ConfigBlock::kSize) - 4);
  // Repeats the assert's bound at run time so a build without asserts still returns an empty
  // string instead of reading; the upper bound leaves room for the 4 bytes of the float.
  if (offset < 0 || offset > int(ConfigBlock::kSize) - 4) return QString();
  return Fixed(Config.MeterFloatAt(std::size_t(offset)), precision, decimals);
}

void QX61base::BuildErrorMarks(float hours, int digits) {
  // Hours of no work left after subtracting the given hours, never below zero.
  float unexplained = DayNoWorkHours - hours;
  if (unexplained < 0.0f) unexplained = 0.0f;
  // In printed units: 0.001 h is 1 at three decimals, 0.1 at two.
  const double units = std::pow(10.0, digits);
  // Both values are rounded to printed units before comparing, so the mark agrees with the digits
  // shown.
  const long long shownUnexplained = std::llround(double(unexplained) * units);
  const long long shownOther = std::llround(double(DayOtherErrHours) * units);
  QString& marks = ReportTextBlock.ErrorMarks;
  // Cleared first so repeated calls do not accumulate marks.
  marks.clear();
  // Marks are appended in fixed order: '<' for Tmin, '>' for Tmax, 'T' for Tdt, '#' for other
  // errors, and 'E' last.
  if (DayTminHours > 0.0f) marks += QLatin1Char('<');
  if (DayTmaxHours > 0.0f) marks += QLatin1Char('>');
  if (DayTdtHours > 0.0f) marks += QLatin1Char('T');
  if (DayOtherErrHours > 0.0f) marks += QLatin1Char('#');
  // 'E' needs the rounded unexplained time above 0.001 h in units and above the rounded
  // other-errors time. At three decimals that means at least 2 units (0.0025 h rounds to 3, above
  // 1); at two decimals 1 unit suffices, since the threshold is 0.1.
  if (double(shownUnexplained) > 0.001 * units + 1e-9 && shownUnexplained > shownOther)
    marks += QLatin1Char('E');
}

QString QX61base::GetHeatFormula() const {
  const QString openFormula = QStringLiteral("G1(H1-Hхв)-G2(H2-Hхв)");
  const QString closedFormula = QStringLiteral("G1(H1-H2)");
  // QX61_1 and QX61_2M use the closed formula and QX61_2 the open one; only QX61_3 depends on the
  // heat scheme, and any other model yields an empty string.
  switch (Model) {
    case kModelQX61_1:
    case kModelQX61_2M: return closedFormula;
    case kModelQX61_2: return openFormula;
    case kModelQX61_3: break;
    default: return QString();
  }
  // An unknown scheme yields an empty string, like an unknown model.
  switch (GetHeatScheme()) {
    case 1: return QStringLiteral("G1*H1-G2*H2-G3*H3");
    case 2:
    case 9: return openFormula;
    case 3: {
      // For two status codes under scheme 3 the third pipe's enthalpy H3 replaces the cold-water
      // one; every other code keeps the open formula.
      const int code = StatusByte & 0x6F;
      if (code == 0x05 || code == 0x45) return QStringLiteral("G1(H1-H3)-G2(H2-H3)");
      return openFormula;
    }
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return closedFormula;
    default: return QString();
  }
}
