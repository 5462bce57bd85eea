// QX61Normal: the daily statement — the day rows, the "Итого" rows, the
// footer, the consumption texts and the operating-time summaries of a period
// and of a day —, the hourly statement's summary row, and the signed
// deviation texts every statement shares.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"
#include "meters/StatementWalks.h"
#include "platform/Format.h"

#include <cmath>

using platform::FixedText;
using statement::Guarded;
using statement::kHeatFactor;

namespace {

// A fixed text of `digits` decimals with its sign always written: "+" before
// a positive value, "-" before zero (a zero has no sign of its own).
QString Signed(double value, int precision, int digits) {
  if (value > 0.0) return QLatin1Char('+') + FixedText(value, precision, digits);
  const QString text = FixedText(value, precision, digits);
  return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char('-') + text;
}

}  // namespace

// ---- Clearing ----

void QX61Normal::ClearTotals() {
  SpareRowCounter = TotalsRowDays = FooterRowDays = 0;
  PeriodResets.reset();
  PeriodRowsUnknown.reset();
  TerrHours = TdtHours = NoWorkHours = TminHours = TmaxHours = 0.0f;
  DayRow.Clear();
  TotalsRow.Clear();
  FooterRow.Clear();
  hour_order_ = day_order_ = event_order_ = StoreOrder{};
  reported_unopened_closes_.clear();
}

void QX61Normal::ClearTotalsRow() {
  TotalsRow.Clear();
  TotalsRowDays = 0;
}

// ---- Deviation texts ----

QString QX61Normal::FormatDeviationPair(int digits, float plus, float minus) const {
  if (CaptionForm == 0) {
    if (IsOneChannel()) return QStringLiteral("----/----");
    QString text = QLatin1Char('+') + FixedText(plus, 7, digits) + QLatin1Char('/');
    if (minus >= 0.0f) text += QLatin1Char('-');
    return text + FixedText(minus, 7, digits);
  }
  if (IsOneChannel()) return NoValueText;
  if (plus > 0.0f) return QLatin1Char('+') + FixedText(plus, 7, digits);
  return FixedText(minus, 7, digits);
}

QString QX61Normal::FormatSignedDeviation(float value) const {
  return IsOneChannel() ? NoValueText : Signed(value, 7, 2);
}

QString QX61Normal::FormatSignedDifference(int digits, float a, float b) const {
  return IsOneChannel() ? NoValueText : Signed(a - b, 7, digits);
}

void QX61Normal::SetDeviationText(float plus, float minus) {
  ReportTextBlock.M1minM2Lab = FormatDeviationPair(1, plus, minus);
}

void QX61Normal::SetDeviationTextAlt(float plus, float minus) {
  ReportTextBlock.V1minV2Lab = FormatDeviationPair(1, plus, minus);
}

QString QX61Normal::GetDeviationText() const {
  return ReportVolumeColumns ? ReportTextBlock.V1minV2Lab : ReportTextBlock.M1minM2Lab;
}

// ---- The day row ----

void QX61Normal::ReportNegativeDayHeat(TDateTime day, float current, float previous) {
  PostProcessingMessage(
      StageFillTable,
      QStringLiteral("Количество теплоты, накопленное на ") + platform::DateToStr(day) +
          QStringLiteral(" (") + FixedText(current * kHeatFactor, 10, 3) + QStringLiteral(" Гкал)") +
          QStringLiteral(" меньше, чем накопленное за предыдущие сутки (") +
          FixedText(previous * kHeatFactor, 10, 3) + QStringLiteral(" Гкал)") +
          QLatin1Char('\n') +
          QStringLiteral("В ведомости  для данных суток будет занесено нулевое значение "
                         "количества теплоты."),
      QString());
}

bool QX61Normal::DayHeatNotCounted(TDateTime day, float increment, float current, float previous) {
  if (!statement::RoseBeyondCount(increment, current, previous)) return false;
  constexpr statement::Integrator kDayHeatMWh{&QX61base::CheckHeat, ParamHeat, &QX61base::HeatIncrement,
                                              &QX61base::ReportDayHeatReset, "", "", " Гкал)", true};
  statement::ReportNotCounted(*this, kDayHeatMWh, float(increment * kHeatFactor), float(current * kHeatFactor),
                              float(previous * kHeatFactor), 24, day);
  return true;
}

bool QX61Normal::HeatRestartHidden(float hoursHeat, float differenceGcal, float endGcal) {
  if (!(hoursHeat > 0.0f) || !(differenceGcal >= 0.0f) || !(endGcal >= 0.0f)) return false;
  // The hours' heat is their mean power times their time: a few parts in a
  // hundred off the integrator's, never a lost hour's worth.
  const float margin = 0.02f * hoursHeat + 0.005f;
  return hoursHeat > differenceGcal + margin && endGcal <= hoursHeat + margin;
}

bool QX61Normal::HeatRestartReadAsRollover(float allHoursHeat, float rolledGcal, float endGcal) {
  if (!(allHoursHeat >= 0.0f) || !(rolledGcal >= 0.0f) || !(endGcal >= 0.0f)) return false;
  // Beside HeatRestartHidden's margin, room for the hours a clock set back
  // gave the day that no row shows (a lost record of one lived twice).
  const float margin = 0.02f * allHoursHeat + 0.005f;
  return rolledGcal > allHoursHeat * (1.0f + 2.0f / 24.0f) + margin && endGcal <= allHoursHeat + margin;
}

QX61Normal::DayHeat QX61Normal::TakeDayHeat(TDateTime day, float current, float previous,
                                            float hoursHeat, float allHoursHeat) {
  bool reset = false;
  DayRow.Heat = 0.0f;
  const float raw = HeatIncrement(24, reset, current, previous);
  if (DayHeatNotCounted(day, raw, current, previous)) return DayHeat::Invalid;
  if (raw < 0.0f) {
    ReportNegativeDayHeat(day, current, previous);
    return DayHeat::Negative;
  }
  bool curOk = false, prevOk = false;
  CheckHeat(current, curOk, ParamHeat, StageFillTable, day);
  CheckHeat(previous, prevOk, ParamHeat, StageFillTable, day - 1.0);
  if (!curOk || !prevOk) return DayHeat::Invalid;
  DayRow.Heat = float(HeatIncrement(24, reset, current, previous) * kHeatFactor);
  // A restart after a roll-over the day before leaves the end reading above
  // the start: the day then takes the heat since the restart, as any reset
  // day does.
  if (!reset && (HeatRestartHidden(hoursHeat, DayRow.Heat, float(current * kHeatFactor)) ||
                 (current < previous &&
                  HeatRestartReadAsRollover(allHoursHeat, DayRow.Heat, float(current * kHeatFactor))))) {
    reset = true;
    DayRow.Heat = float(current * kHeatFactor);
  }
  if (reset) ReportDayHeatReset(day);
  return DayHeat::Valid;
}

namespace {

// The normal firmware's day row: the heat of the day from the daily heat
// readings of the day and the day before, its masses (and in the volume
// form its volumes) from the daily record's mean flows times the hours each
// pipe counted. The volume form shows the volumes; the statement export
// sends the masses in either form.
class NormalDayWalk final : public statement::StoreDayWalk {
public:
  using StoreDayWalk::StoreDayWalk;

private:
  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    // A one-pipe meter has no balance: "----" on a day without its record
    // too, as on its other days.
    const QString& secondPipe = m.IsOneChannel() ? NoValueText : ZeroText;
    x.QLab = x.M1Lab = x.V1Lab = ZeroText;
    x.M2Lab = x.V2Lab = x.DMLab = x.DVLab = x.PlusDMLab = x.PlusDVLab = x.MinusDMLab = x.MinusDVLab = secondPipe;
    x.M3Lab = NoValueText;
    x.T1Lab = x.T2Lab = x.DTLab = x.T3Lab = x.TimeLab = x.TimeErrLab = ZeroText;
    x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = NoValueText;
  }

  void TakeDay() override {
    using namespace statement;
    const DayRecord rec = *currentDay;
    HOURINFO& day = m.DayRow;
    const MassTemperatures t = TakeRecordTemperatures(rec);
    pipe1 = PipeOfDay(rec.Pipe1, ParamQ1, pipe1Hours, kSupplyPressure, t.t1, t.ok1, day.M1, day.V1);
    if (m.IsOneChannel()) {
      day.M2 = 0.0f;
      day.DM = day.M1;
      return;
    }
    pipe2 = PipeOfDay(rec.Pipe2, ParamQ2, pipe2Hours, kReturnPressure, t.t2, t.ok2, day.M2, day.V2);
    day.DM = day.M1 - day.M2;
    if (m.ReportVolumeColumns) day.DV = day.V1 - day.V2;
  }

  // Whether a pipe's mass and its volume passed.
  struct PipeTaken {
    bool mass = false, volume = false;
  };
  // A pipe's mass (and volume) of the day: the record's mean flow, checked,
  // times the hours the pipe counted.
  PipeTaken PipeOfDay(float flow, int paramCode, float hours, float pressure, float temperature,
                      bool temperatureOk, float& mass, float& volume) {
    PipeTaken taken;
    taken.mass = statement::TakeFlowMass(m, flow, taken.volume, paramCode, date, hours, pressure,
                                         temperature, temperatureOk, mass);
    if (m.ReportVolumeColumns) volume = flow * hours;
    return taken;
  }

  void TakeIncrements() override {
    ReportTexts& x = m.ReportTextBlock;
    switch (m.TakeDayHeat(date, currentDay->Heat, previousDay->Heat, HoursHeat(), AllHoursHeat())) {
      case QX61Normal::DayHeat::Negative: x.QLab = FixedText(0.0, 10, 3); break;
      case QX61Normal::DayHeat::Valid: x.QLab = FixedText(m.DayRow.Heat, 10, 3); break;
      case QX61Normal::DayHeat::Invalid: break;
    }
  }

  void RowTexts() override {
    using statement::Guarded;
    ReportTexts& x = m.ReportTextBlock;
    HOURINFO& day = m.DayRow;
    if (current) {
      const bool onePipe = m.IsOneChannel();
      const bool volumes = m.ReportVolumeColumns;
      x.M1Lab = Guarded(pipe1.mass, day.M1, 10, 2);
      if (volumes) x.V1Lab = Guarded(pipe1.volume, day.V1, 10, 2);
      if (onePipe) {
        x.M2Lab = NoValueText;
      } else {
        x.M2Lab = Guarded(pipe2.mass, day.M2, 10, 2);
        if (volumes) x.V2Lab = Guarded(pipe2.volume, day.V2, 10, 2);
      }
      // A balance only beside two masses (volumes) the day has.
      massBalance = pipe1.mass && (onePipe || pipe2.mass);
      volumeBalance = !volumes || (pipe1.volume && (onePipe || pipe2.volume));
      if (!massBalance) day.DM = 0.0f;
      if (!volumeBalance) day.DV = 0.0f;
      x.DMLab = massBalance ? m.FormatSignedDeviation(day.DM) : ZeroText;
      x.DVLab = volumeBalance ? m.FormatSignedDeviation(day.DV) : ZeroText;
      statement::SplitBySign(day.DM, day.PlusDM, day.MinusDM);
      statement::SplitBySign(day.DV, day.PlusDV, day.MinusDV);
      if (!onePipe) {
        x.PlusDMLab = Guarded(massBalance, day.PlusDM, 10, 2);
        x.MinusDMLab = Guarded(massBalance, day.MinusDM, 10, 2);
        x.PlusDVLab = Guarded(volumeBalance, day.PlusDV, 10, 2);
        x.MinusDVLab = Guarded(volumeBalance, day.MinusDV, 10, 2);
      } else {
        x.DMLab = x.DVLab = NoValueText;
      }
      x.T1Lab = Guarded(t1Ok, day.T1, 10, 1);
      x.T2Lab = Guarded(t2Ok, day.T2, 10, 1);
      if (t1Ok && t2Ok) {
        day.DT = day.T1 - day.T2;
        x.DTLab = FixedText(day.DT, 10, 1);
      }
    }
    x.TimeLab = OperatingText();
    x.TimeErrLab = IdleText();
  }

  void AddToSums() override {
    const bool balance = m.ReportVolumeColumns ? volumeBalance : massBalance;
    for (HOURINFO* sum : {&m.TotalsRow, &m.FooterRow}) {
      statement::AddDayRow(*sum, m.DayRow, m.ReportVolumeColumns);
      LeaveOutRejectedDay(*sum, m.ReportVolumeColumns ? 1.0f : m.DayRow.M1);
      if (!balance) sum->M1WentBack = true;
    }
  }

  PipeTaken pipe1, pipe2;
  bool massBalance = true, volumeBalance = true;
};

}  // namespace

void QX61Normal::BuildDayRow(TDateTime day) { NormalDayWalk(*this).Run(day); }

// ---- The sum rows: "Итого", the footer, the hourly summary ----

namespace {

using Label = QString ReportTexts::*;
using X = ReportTexts;

// The texts a sum row fills in the row's labels or in the footer's.
struct SumLabels {
  Label heat, m1, m2, v1, v2, m3, plusDM, minusDM, plusDV, minusDV, t1, t2, dt, p1, p2, p1Kgf,
      p2Kgf;
};
constexpr SumLabels kRowLabels{
    &X::QLab,      &X::M1Lab,      &X::M2Lab,     &X::V1Lab,      &X::V2Lab,   &X::M3Lab,
    &X::PlusDMLab, &X::MinusDMLab, &X::PlusDVLab, &X::MinusDVLab, &X::T1Lab,   &X::T2Lab,
    &X::DTLab,     &X::P1Lab,      &X::P2Lab,     &X::P1KgfLab,   &X::P2KgfLab};
constexpr SumLabels kFooterLabels{
    &X::ItQLab,     &X::ItM1Lab,     &X::ItM2Lab,      &X::ItV1Lab,     &X::ItV2Lab,
    &X::ItM3Lab,    &X::ItPlusDMLab, &X::ItMinusDMLab, &X::ItPlusDVLab, &X::ItMinusDVLab,
    &X::ItT1Lab,    &X::ItT2Lab,     &X::ItDTLab,      &X::ItP1Lab,     &X::ItP2Lab,
    &X::ItP1KgfLab, &X::ItP2KgfLab};

// The texts of a sum row: heat, masses, volumes, the third pipe, t1, t2
// and the pressures as given; the mass and the volume balance where asked.
// The second pipe's texts are "----" for one pipe.
struct Means {
  float t1, t2;
  double p1, p2;
};
// The pressures of a sum row as means of its `days` that had them.
Means MeansOfDays(const HOURINFO& r, double days, float t1, float t2) {
  return {t1, t2, statement::PressureMean(r, 0, days), statement::PressureMean(r, 1, days)};
}
void SumTexts(QX61Normal& m, const SumLabels& l, const HOURINFO& r, const Means& means,
              bool massBalance, bool volumeBalance) {
  const float t1 = means.t1, t2 = means.t2;
  ReportTexts& x = m.ReportTextBlock;
  const bool onePipe = m.IsOneChannel();
  const auto secondPipe = [onePipe](float value) {
    return onePipe ? NoValueText : FixedText(value, 10, 1);
  };
  x.*l.heat = FixedText(r.Heat, 10, 2);
  x.*l.m1 = FixedText(r.M1, 10, 1);
  x.*l.v1 = FixedText(r.V1, 10, 1);
  x.*l.m2 = secondPipe(r.M2);
  x.*l.v2 = secondPipe(r.V2);
  if (massBalance) {
    x.*l.plusDM = secondPipe(r.PlusDM);
    x.*l.minusDM = secondPipe(r.MinusDM);
  }
  if (volumeBalance) {
    x.*l.plusDV = secondPipe(r.PlusDV);
    x.*l.minusDV = secondPipe(r.MinusDV);
  }
  x.*l.m3 = m.HasThirdPipeColumn() ? FixedText(r.M3, 10, 1) : NoValueText;
  x.*l.t1 = FixedText(t1, 10, 1);
  x.*l.t2 = FixedText(t2, 10, 1);
  x.*l.dt = FixedText(t1 - t2, 10, 1);
  if (m.HasPressureReadings())
    statement::SetPressureTexts(x.*l.p1, x.*l.p2, x.*l.p1Kgf, x.*l.p2Kgf, means.p1, means.p2);
  else
    x.*l.p1 = x.*l.p2 = x.*l.p1Kgf = x.*l.p2Kgf = NoValueText;
}

}  // namespace

void QX61Normal::FormatTotalsRowValues() {
  ReportTextBlock.DMLab = FormatSignedDeviation(TotalsRow.DM);
  ReportTextBlock.DVLab = FormatSignedDeviation(TotalsRow.DV);
}

void QX61Normal::BuildTotalsRow() {
  ReportTexts& x = ReportTextBlock;
  const HOURINFO& r = TotalsRow;
  const bool onePipe = IsOneChannel();
  if (TotalsRowDays == 0) {
    x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = NoValueText;
    x.QLab = x.M1Lab = x.V1Lab = ZeroText;
    // The third pipe as the block's days show it: "0" wherever the column
    // has figures (a one-pipe meter's too), "----" where it has none.
    x.M3Lab = HasThirdPipeColumn() ? ZeroText : NoValueText;
    // The second pipe and the balances of a one-pipe meter are "----" here
    // as in a block with days.
    x.M2Lab = x.V2Lab = x.DMLab = x.DVLab = x.PlusDMLab = x.MinusDMLab = x.PlusDVLab = x.MinusDVLab =
        onePipe ? NoValueText : ZeroText;
    x.T1Lab = x.T2Lab = x.DTLab = x.T3Lab = ZeroText;
    // The days without their record still show their hours: they add up.
    x.TimeLab = FixedText(r.OperatingHours, 10, 3);
    x.TimeErrLab = FixedText(r.ErrorHours, 10, 3);
    return;
  }
  using statement::MeanOfRows;
  const float weight = ReportVolumeColumns ? float(TotalsRowDays) : r.M1;
  const float t1 = MeanOfRows(r.T1, weight, r, 0);
  const bool altT2 = IsMoscowNotMte() && !ReportVolumeColumns;
  const float t2 = MeanOfRows(altT2 ? r.AltT2 : r.T2, weight, r, 1);
  // One pipe leaves the volume balance as the day rows made it.
  SumTexts(*this, kRowLabels, r, MeansOfDays(r, TotalsRowDays, t1, t2), true, !onePipe);
  if (onePipe)
    x.DMLab = x.DVLab = NoValueText;
  else
    FormatTotalsRowValues();
  x.TimeLab = FixedText(r.OperatingHours, 10, 3);
  x.TimeErrLab = FixedText(r.ErrorHours, 10, 3);
}

void QX61Normal::FormatFooterValues() {
  const HOURINFO& f = FooterRow;
  // A day without one of its pipes' figures has no balance: the footer's
  // is that of the days with both, not the sums' difference.
  if (f.M1WentBack || f.M2WentBack) {
    ReportTextBlock.ItDMLab = FormatSignedDifference(1, f.PlusDM + f.MinusDM, 0.0f);
    ReportTextBlock.ItDVLab = FormatSignedDifference(1, f.PlusDV + f.MinusDV, 0.0f);
    return;
  }
  ReportTextBlock.ItDMLab = FormatSignedDifference(1, f.M1, f.M2);
  ReportTextBlock.ItDVLab = FormatSignedDifference(1, f.V1, f.V2);
}

void QX61Normal::BuildDailyFooter() {
  ReportTexts& x = ReportTextBlock;
  HOURINFO& r = FooterRow;
  const bool onePipe = IsOneChannel();
  if (FooterRowDays == 0) {
    x.ItP1Lab = x.ItP2Lab = x.ItP1KgfLab = x.ItP2KgfLab = NoValueText;
    x.ItQLab = x.ItE2Lab = x.ItM1Lab = x.ItV1Lab = ZeroText;
    x.ItM3Lab = HasThirdPipeColumn() ? ZeroText : NoValueText;
    x.ItM2Lab = x.ItV2Lab = x.ItDMLab = x.ItDVLab = x.ItPlusDMLab = x.ItMinusDMLab = x.ItPlusDVLab =
        x.ItMinusDVLab = onePipe ? NoValueText : ZeroText;
    x.ItT1Lab = x.ItT2Lab = x.ItDTLab = ZeroText;
    x.ItTimeLab = FixedText(r.OperatingHours, 10, 3);
    x.ItTimeErrLab = FixedText(r.ErrorHours, 10, 3);
    return;
  }
  // The sums become means in place: once per statement.
  using statement::MeanOfRows;
  const float weight = ReportVolumeColumns ? float(FooterRowDays) : r.M1;
  r.T1 = MeanOfRows(r.T1, weight, r, 0);
  r.T2 = MeanOfRows(r.T2, weight, r, 1);
  if (!ReportVolumeColumns) r.AltT2 = MeanOfRows(r.AltT2, weight, r, 1);
  // Two pipes show the volume balance in the volume form only; the mass
  // balance always, as the statement export sends it in either form.
  SumTexts(*this, kFooterLabels, r,
           MeansOfDays(r, FooterRowDays, r.T1, IsMoscowNotMte() ? r.AltT2 : r.T2), true,
           onePipe || ReportVolumeColumns);
  if (onePipe)
    x.ItDMLab = x.ItDVLab = NoValueText;
  else
    FormatFooterValues();
  x.ItE2Lab = HasMakeupChannel3() ? FixedText(r.E2, 10, 2) : NoValueText;
  x.ItTimeLab = FixedText(r.OperatingHours, 10, 3);
  x.ItTimeErrLab = FixedText(r.ErrorHours, 10, 3);
}

void QX61Normal::FormatHourSummary() {
  const HOURINFO& d = DayRow;
  ReportTexts& x = ReportTextBlock;
  const float shownT2 = IsMoscowNotMte() ? d.AltT2 : d.T2;
  // The day row of the hours holds the means already.
  SumTexts(*this, kFooterLabels, d, {d.T1, shownT2, d.P1, d.P2}, true, true);
  x.ItE2Lab = FixedText(d.E2, 10, 2);
  x.ItTimeLab = FixedText(d.OperatingHours, 5, 2);
  if (CaptionForm == 0) x.ItTimeLab += QStringLiteral(",час");
  x.ItTimeErrLab = FixedText(d.ErrorHours, 5, 2);
}

// ---- Consumption ----

void QX61Normal::BuildConsumptionTexts() {
  if (!IsMoscowNotMte()) {
    statement::Consumption::HeatOnly(*this);
    return;
  }
  const HOURINFO& f = FooterRow;
  statement::Consumption c;
  c.dT = f.T1 - f.AltT2;  // AltT2: the return temperature these meters show
  c.bandHeat = [](float dT, float flow, float hours) { return dT * flow * hours * 0.001f; };
  c.leakageT = f.AltT2;
  if (Model == kModelQX61_1) {
    c.leakageCounts = HasChannel3;
    c.leakageMass = ReportTextBlock.DSM3Lab != NoValueText ? PeriodM3 : f.M3;
  } else {
    c.leakageCounts = OtopSezon ? Model == kModelQX61_2M : Model != kModelQX61_2;
    c.leakageMass = f.PlusDM;
    if (HasChannel3 && DependentSystem == 0) c.leakageMass += f.M3;
  }
  c.idleHours = PeriodNoWorkHours + TdtHours;
  c.Write<float>(*this);
}

// ---- Operating-time summaries ----

namespace statement {

void NormalSummary::PresetTexts() {
  ReportTexts& x = m.ReportTextBlock;
  x.S1M1Lab = x.S1M2Lab = x.S1V1Lab = x.S1V2Lab = NoValueText;
  x.S2M1Lab = x.S2M2Lab = x.S2V1Lab = x.S2V2Lab = NoValueText;
  NoHeatDifference();
}

void NormalSummary::ReadEnds() {
  start = HeatReading(startDay, before, m.ReportTextBlock.S1QLab);
  end = HeatReading(endDay, to, m.ReportTextBlock.S2QLab);
}

void NormalSummary::Times() {
  ReportTexts& x = m.ReportTextBlock;
  x.S1TnarLab = x.S1TerrLab = x.S2TnarLab = x.S2TerrLab = NoValueText;
  m.PeriodNoWorkHours = m.NoWorkHours;
  const float errorHours = ErrorHours();
  m.PeriodWorkHours = WorkHours();
  x.DSTnarLab = TimeText(m.PeriodWorkHours);
  x.DSTerrLab = TimeText(errorHours);
  TimeTexts();
}

QString NormalSummary::TimeText(float hours) const { return FixedText(hours, 10, 3); }

void NormalSummary::Finish() {
  ReportTexts& x = m.ReportTextBlock;
  const HOURINFO& f = m.FooterRow;
  const bool onePipe = m.IsOneChannel();
  if (!m.ReportVolumeColumns) {
    x.DSM1Lab = FixedText(f.M1, 10, 1);
    x.DSM2Lab = onePipe ? NoValueText : FixedText(f.M2, 10, 1);
    m.PeriodM1 = f.M1;
    m.PeriodM2 = f.M2;
    m.SetDeviationTextAlt(f.PlusDV, f.MinusDV);
  } else {
    SummedVolumeTexts(m, f);
  }
  SummaryWalk::Finish();
}

void SummedVolumeTexts(QX61Normal& m, const HOURINFO& sums) {
  ReportTexts& x = m.ReportTextBlock;
  x.S1V1Lab = x.S1V2Lab = x.S2V1Lab = x.S2V2Lab = NoValueText;
  x.DSV1Lab = FixedText(sums.V1, 10, 1);
  x.DSV2Lab = m.IsOneChannel() ? NoValueText : FixedText(sums.V2, 10, 1);
  m.PeriodV1 = sums.V1;
  m.PeriodV2 = sums.V2;
  m.SetDeviationTextAlt(sums.PlusDV, sums.MinusDV);
}

void NormalDaySummary::ReadEnds() {
  ReportTexts& x = m.ReportTextBlock;
  NormalSummary::ReadEnds();
  if (!endDay) {
    x.DSM1Lab = x.DSM2Lab = x.DSV1Lab = x.DSV2Lab = NoValueText;
    return;
  }
  // A pipe's mass and volume of the day: its mean flow, checked, times the
  // hours it counted; "0" for a flow out of range. The supply pipe's
  // temperature is checked only with its flow in range, the return one's
  // always.
  const auto pipe = [&](bool supply, float flow, float t, float hours, float& mass, float& volume,
                        QString& massText, QString& volumeText) {
    bool flowOk = false, tOk = false;
    m.CheckFlow(flow, flowOk, supply ? ParamQ1 : ParamQ2, StageTotals, to);
    if (flowOk || !supply) m.CheckTemperature(t, tOk, supply ? ParamT1 : ParamT2, StageTotals, to);
    // The day row's masses take the hours' mean for a record temperature
    // out of range, where an hour's passed: so does the day's summary; with
    // none, no mass.
    if (!tOk && (supply ? m.DayRow.T1Valid : m.DayRow.T2Valid)) {
      t = supply ? m.DayRow.T1 : m.DayRow.T2;
      tOk = true;
    }
    if (!flowOk) {
      massText = volumeText = ZeroText;
      return;
    }
    const float pressure = supply ? kSupplyPressure : kReturnPressure;
    const bool massOk = tOk && MassOfVolume(double(flow) * hours, pressure, t, mass);
    massText = Guarded(massOk, mass, 10, 1);
    volume = flow * hours;
    volumeText = FixedText(volume, 10, 1);
  };
  pipe(true, endDay->Pipe1, endDay->T1, m.Trab1Hours, m.PeriodM1, m.PeriodV1, x.DSM1Lab,
       x.DSV1Lab);
  if (m.IsOneChannel())
    x.DSM2Lab = NoValueText;
  else
    pipe(false, endDay->Pipe2, endDay->T2, m.Trab2Hours, m.PeriodM2, m.PeriodV2, x.DSM2Lab,
         x.DSV2Lab);
}

void NormalDaySummary::Differences() {
  // A restart the readings hide (the hours found more heat than their
  // difference holds): no difference, as after a restart they show.
  if (start.ok && end.ok && end.value >= start.value &&
      QX61Normal::HeatRestartHidden(m.DayRow.Heat, float((end.value - start.value) * kHeatFactor),
                                    float(end.value * kHeatFactor))) {
    m.ReportTextBlock.DSQLab = NoValueText;
    m.ReportDayHeatReset(to);
    return;
  }
  PlainHeatDifference(start, end, 2);
}

QString NormalDaySummary::TimeText(float hours) const {
  return m.CaptionForm == 0 ? FloatHoursAndMinutesText(0, hours) : FixedText(hours, 10, 3);
}

void NormalDaySummary::Finish() {
  m.SetDeviationText(m.DayRow.PlusDM, m.DayRow.MinusDM);
  m.SetDeviationTextAlt(m.DayRow.PlusDV, m.DayRow.MinusDV);
}

}  // namespace statement

void QX61Normal::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  statement::NormalSummary(*this).Run(dayMode, from, to);
}

void QX61Normal::BuildDayWorkTimeSummary(TDateTime day) {
  const TDateTime date = std::floor(day);
  statement::NormalDaySummary(*this).Run(true, date, date);
}
