// Pn7701Modif: hourly statistics, day rows and operating-time summaries of
// QX-61 data taken from the transfer adapter. The pipe values of its
// records are flows (m³/h): an hour's mass is the flow times the hour's
// error-free share over the specific volume of water; a day's is the day's
// mean flow times its operating hours.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/Pn7701Modif.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using statement::kDayHours;
using statement::kHourSeconds;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");

// The share of an hour without error time.
float ErrorFreeShare(float errorSeconds) {
  return std::max(0.0f, 1.0f - errorSeconds / kHourSeconds);
}

}  // namespace

// ---- Hourly statistics ----

void Pn7701Modif::BuildHourStatistics(TDateTime day) {
  using namespace statement;
  DayRow.Clear();
  ErrorTotals.fill(ErrorTotal{});
  TmaxHours = TminHours = TdtHours = TerrHours = Trab1Hours = Trab2Hours = 0.0f;
  float minutes = 0.0f;
  int count = 0;

  const TDateTime midnight = std::floor(day);
  const TDateTime newest =
      HourCount.Value() > 0 ? HourRecords[HourCount.Value() - 1].DateTime : 0.0;
  const OrderedSearches ordered(*this);
  int hourIndex = 0;
  int eventIndex = 0;

  // The record ending at this day's 00:00: its masses stand in for the
  // day's last hour when they pass their checks.
  float firstM1 = 0.0f, firstM2 = 0.0f;
  bool firstOk1 = false, firstOk2 = false;
  const HourRecord* atMidnight = FindHourRecord(hourIndex, midnight);
  ReplayEventsToMidnight(eventIndex, midnight);
  if (atMidnight) {
    const float share = ErrorFreeShare(ErrorTotals[0].Seconds);
    TakeMidnightMasses(*atMidnight, midnight, share, share, firstM1, firstOk1, firstM2, firstOk2);
  }

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[h];
    const TDateTime t = HourEndStamp(day, h);
    const HourRecord* found = FindHourRecord(hourIndex, t);
    BuildErrorPeriods(eventIndex, t);
    GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
    row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);

    if (found) {
      const HourRecord rec = *found;  // the checks work on copies
      row.NoRecord = false;
      minutes += 60.0f - row.ErrorSeconds / 60.0f;
      const float share = ErrorFreeShare(row.ErrorSeconds);
      row.T1 = rec.T1;
      CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, t);
      row.T2 = rec.T2;
      CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, t);
      // The specific volume takes the record's own temperature; one out of
      // the water range gives no mass.
      float q1 = rec.Pipe1, q2 = rec.Pipe2;
      CheckFlow(q1, row.M1Valid, ParamQ1, StageFillTable, t);
      row.M1Valid = MassOfVolume(double(q1) * share, kSupplyPressure, rec.T1, row.M1) &&
                    row.M1Valid;
      CheckFlow(q2, row.M2Valid, ParamQ2, StageFillTable, t);
      row.M2Valid = MassOfVolume(double(q2) * share, kReturnPressure, rec.T2, row.M2) &&
                    row.M2Valid;

      if (rec.Heat < 0.0f)
        ReportSuspiciousValue(StageFillTable, ParamPower,
                              QStringLiteral("Отрицательное значение тепловой мощности"), t,
                              FixedText(rec.Heat * kHeatFactor, 10, 2));
      row.HeatValid = row.M1Valid && row.T1Valid;
      row.Heat = row.HeatValid ? float(rec.Heat * kHeatFactor * 0.001 * share) : 0.0f;
      DayRow.Heat += row.Heat;

      const float m1 = (h == 23 && firstOk1) ? firstM1 : row.M1;
      const float m2 = (h == 23 && firstOk2) ? firstM2 : row.M2;
      DayRow.M1 += m1;
      DayRow.M2 += m2;
      const float d = m1 - m2;
      SplitBySign(d, row.PlusDM, row.MinusDM);
      (d > 0.0f ? DayRow.PlusDM : DayRow.MinusDM) += d;
      DayRow.T1 += row.T1 * row.M1;
      DayRow.T2 += row.T2 * row.M1;
      ++count;
      row.TimeCounted = true;
    } else {
      row.NoRecord = true;
      row.T3 = row.T2 = row.T1 = row.M2 = row.M1 = row.Heat = row.PlusDM = row.MinusDM = 0.0f;
      row.TimeCounted = t <= newest;
      if (row.TimeCounted) minutes += 60.0f - row.ErrorSeconds / 60.0f;
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable,
                              MsgNoHourlyData + platform::FormatDateTime(kLongDateTime, t),
                              MsgNoWorkOrErased);
    }
    TmaxHours += ErrorTotalByCode(11);
    TminHours += ErrorTotalByCode(12);
    TdtHours += ErrorTotalByCode(16);
    TerrHours += ErrorTotalByCode(1);
    const float counted = ErrorFreeShare(row.ErrorSeconds);
    Trab1Hours += counted;
    Trab2Hours += counted;
  }

  // The heat readings of the two days: their messages only.
  int dayIndex = 0;
  for (const TDateTime date : {midnight - 1.0, midnight}) {
    if (const DayRecord* r = FindDailyRecord(dayIndex, date)) {
      float heat = r->Heat;
      bool ok = false;
      CheckHeat(heat, ok, ParamHeat, StageFillTable, r->DateTime);
    }
  }

  if (count > 0) {
    DayRow.NoRecord = false;
    const float divisor = DayRow.M1 > 0.0f ? DayRow.M1 : float(count);
    if (DayRow.T1 > 0.0f) DayRow.T1 /= divisor;
    if (DayRow.T2 > 0.0f) DayRow.T2 /= divisor;
    DayRow.ErrorSeconds = minutes / 60.0f;
  } else {
    DayRow.NoRecord = true;
    DayRow.ErrorSeconds = DayRow.T3 = DayRow.T2 = DayRow.T1 = DayRow.M2 = DayRow.M1 =
        DayRow.Heat = 0.0f;
  }

  TmaxHours /= kHourSeconds;
  TminHours /= kHourSeconds;
  TdtHours /= kHourSeconds;
  TerrHours /= kHourSeconds;
  NoWorkHours = kDayHours - DayRow.ErrorSeconds - TmaxHours - TminHours - TdtHours;
  ReportTexts& x = ReportTextBlock;
  x.TrabLab = FixedText(kDayHours - TmaxHours - TminHours - NoWorkHours - TdtHours, 10, 3);
  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  x.T4Lab = FixedText(NoWorkHours, 10, 3);
  x.T5Lab = FixedText(TdtHours, 10, 1);
  FilledHourCount = count;
}

// ---- Daily statement ----

void Pn7701Modif::DayErrorHours(TDateTime day) {
  DayTmaxHours = DayTminHours = DayTdtHours = DayOtherErrHours = 0.0f;
  for (ErrorTotal& e : ErrorTotals) {
    e.State = 0;
    e.Start = 0.0;
  }
  float minutes = 0.0f;
  int eventIndex = 0;
  QString categories;
  for (int h = 0; h < 24; ++h) {
    BuildErrorPeriods(eventIndex, statement::HourEndStamp(day, h));
    float err = 0.0f;
    GetErrorCategoriesText(categories, err);
    err = std::min(err, kHourSeconds);
    if (kHourSeconds - ErrorTotalByCode(2) - ErrorTotalByCode(1) > 0.0f) {
      minutes += 60.0f - err / 60.0f;
      DayTmaxHours += ErrorTotalByCode(11);
      DayTminHours += ErrorTotalByCode(12);
      DayTdtHours += ErrorTotalByCode(16);
    }
    DayOtherErrHours += ErrorTotalByCode(1);
  }
  DayTmaxHours /= kHourSeconds;
  DayTminHours /= kHourSeconds;
  DayTdtHours /= kHourSeconds;
  DayOtherErrHours /= kHourSeconds;
  DayNoWorkHours = kDayHours - minutes / 60.0f - DayTmaxHours - DayTminHours - DayTdtHours;
}

void Pn7701Modif::BuildDayRow(TDateTime day) {
  using namespace statement;
  const TDateTime date = std::floor(day);
  // The day's hourly statistics, silent, with the period's accumulators kept.
  {
    const float tmax = TmaxHours, tmin = TminHours, noWork = NoWorkHours, tdt = TdtHours,
                terr = TerrHours;
    const bool inProgress = ReportInProgress;
    ReportInProgress = false;
    BuildHourStatistics(date);
    ReportInProgress = inProgress;
    TmaxHours = tmax;
    TminHours = tmin;
    NoWorkHours = noWork;
    TdtHours = tdt;
    TerrHours = terr;
  }
  const float hourlyT1 = DayRow.T1, hourlyT2 = DayRow.T2;
  const int hoursFilled = FilledHourCount;
  DayErrorHours(date);

  ReportTexts& x = ReportTextBlock;
  x.QLab = x.M1Lab = x.DMLab = x.T1Lab = x.T2Lab = x.T3Lab = x.TimeLab = ZeroText;
  x.M2Lab = Model == 1 ? NoValueText : ZeroText;
  // Nothing of an earlier statement stays in the texts this row does not make.
  for (QString* text :
       {&x.P1Lab, &x.P2Lab, &x.P1KgfLab, &x.P2KgfLab, &x.P3Lab, &x.P3KgfLab, &x.Q1Lab, &x.Q2Lab,
        &x.V1Lab, &x.V2Lab, &x.M3Lab, &x.V1m3Lab, &x.GEbLab, &x.DVLab, &x.PlusDMLab,
        &x.MinusDMLab, &x.PlusDVLab, &x.MinusDVLab, &x.DTLab, &x.E2Lab, &x.HourTimeLab,
        &x.TimeErrLab, &x.ErrLab})
    *text = NoValueText;
  x.ErrorMarks.clear();

  int index = 0;
  const DayRecord* prev = FindDailyRecord(index, date - 1.0);
  const DayRecord* cur = FindDailyRecord(index, date);
  DayRow.Clear();
  DayRow.ErrorSeconds = kDayHours - DayNoWorkHours - DayTmaxHours - DayTminHours - DayTdtHours;

  bool ok1 = false, ok2 = false, okQ1 = false, okQ2 = false;
  if (cur) {
    DayRecord c = *cur;
    if (hoursFilled < 24) {
      CheckTemperature(c.T1, ok1, ParamT1, StageFillTable, date);
      CheckTemperature(c.T2, ok2, ParamT2, StageFillTable, date);
      DayRow.T1 = c.T1;
      DayRow.T2 = c.T2;
    } else {
      ok1 = ok2 = true;
      DayRow.T1 = hourlyT1;
      DayRow.T2 = hourlyT2;
    }
    const double hours = DayRow.ErrorSeconds;
    CheckFlow(c.Pipe1, okQ1, ParamQ1, StageFillTable, date);
    okQ1 = MassOfVolume(c.Pipe1 * hours, kSupplyPressure, c.T1, DayRow.M1) && okQ1;
    if (Model == 1) {
      DayRow.M2 = 0.0f;
      DayRow.DM = DayRow.M1;
    } else {
      CheckFlow(c.Pipe2, okQ2, ParamQ2, StageFillTable, date);
      okQ2 = MassOfVolume(c.Pipe2 * hours, kReturnPressure, c.T2, DayRow.M2) && okQ2;
      DayRow.DM = DayRow.M1 - DayRow.M2;
    }
  } else {
    PostProcessingMessage(StageFillTable,
                          MsgNoDailyData + platform::FormatDateTime(kLongDateTime, date),
                          MsgNoWorkOrErased);
  }

  if (cur && prev) {
    DayRow.NoRecord = false;
    if (TakeDayHeat(date, cur->Heat, prev->Heat) == DayHeat::Valid)
      x.QLab = FixedText(DayRow.Heat, 10, 3);
  } else {
    DayRow.NoRecord = true;
  }

  if (cur) {
    ++TotalsRowDays;
    ++FooterRowDays;
    x.M1Lab = Guarded(okQ1, DayRow.M1, 10, 2);
    x.M2Lab = Model == 1 ? NoValueText : Guarded(okQ2, DayRow.M2, 10, 2);
    x.DMLab = FormatSignedDeviation(DayRow.DM);
    SplitBySign(DayRow.DM, DayRow.PlusDM, DayRow.MinusDM);
    x.T1Lab = Guarded(ok1, DayRow.T1, 10, 1);
    x.T2Lab = Guarded(ok2, DayRow.T2, 10, 1);
  }
  x.TimeLab = FixedText(DayRow.ErrorSeconds, 10, 3);

  for (HOURINFO* sums : {&TotalsRow, &FooterRow}) {
    sums->Heat += DayRow.Heat;
    sums->M1 += DayRow.M1;
    sums->M2 += DayRow.M2;
    sums->DM += DayRow.DM;
    sums->PlusDM += DayRow.PlusDM;
    sums->MinusDM += DayRow.MinusDM;
    sums->T1 += DayRow.T1 * DayRow.M1;
    sums->T2 += DayRow.T2 * DayRow.M1;
    sums->ErrorSeconds += DayRow.ErrorSeconds;
  }
  TmaxHours += DayTmaxHours;
  TminHours += DayTminHours;
  NoWorkHours += DayNoWorkHours;
  TdtHours += DayTdtHours;
  TerrHours += DayOtherErrHours;
}

// ---- Operating-time summaries ----

void Pn7701Modif::BuildWorkTimeSummary(bool, TDateTime from, TDateTime to) {
  QX61Normal::BuildWorkTimeSummary(false, from, to);
  const float hours = float((int(std::ceil(to - from)) + 1) * 24);
  const float err = TmaxHours + TminHours + NoWorkHours + TdtHours;
  ReportTexts& x = ReportTextBlock;
  x.TrabLab = FixedText(hours - err, 10, 3);
  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  x.T4Lab = FixedText(NoWorkHours, 10, 3);
  x.T5Lab = FixedText(TdtHours, 10, 3);
  x.TnopowerLab = FixedText(TerrHours, 10, 3);
  PeriodWorkHours = hours - err;
  PeriodNoWorkHours = NoWorkHours;
  x.DSTnarLab = FixedText(PeriodWorkHours, 10, 3);
  x.DSTerrLab = FixedText(err, 10, 3);
}

void Pn7701Modif::BuildDayWorkTimeSummary(TDateTime day) {
  QX61Normal::BuildDayWorkTimeSummary(day);
  const float err = TmaxHours + TminHours + NoWorkHours + TdtHours;
  PeriodWorkHours = kDayHours - err;
  ReportTexts& x = ReportTextBlock;
  x.DSTnarLab = statement::HoursAndMinutesText(CaptionForm, PeriodWorkHours);
  x.DSTerrLab = statement::HoursAndMinutesText(CaptionForm, err);
}
