// RW58Normal: hourly statistics and rows, day rows, totals, footer and the
// operating-time summaries of the normal-firmware liquid meter.
//
// Its hourly records carry mean flows: an hour's mass is the flow times the
// hours that pipe counted, over the specific volume of water. Its daily
// records carry the operating-time integrator (Heat) and the volume
// integrators (Power: V1, T3: V2).

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/Rw58Common.h"
#include "meters/lines/Rw58normal.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using statement::Guarded;
using statement::kHourSeconds;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");

// Counted hours of each pipe in one hour from the error totals: the time
// with the mains on and the meter counting, less each pipe's flow errors
// and what the hour before carries over.
struct PipeHours {
  float pipe1 = 0.0f;
  float pipe2 = 0.0f;
};
PipeHours PipeHoursOf(const statement::ErrorTotalTable& totals, float mainsReturn = 0.0f,
                      float carried1 = 0.0f, float carried2 = 0.0f) {
  PipeHours h;
  const float op = statement::OperatingSeconds(totals);
  if (op > 0.0f) {
    h.pipe1 = std::max(
        0.0f, (op + mainsReturn - statement::Channel1FlowSeconds(totals) - carried1) / kHourSeconds);
    h.pipe2 = std::max(
        0.0f, (op + mainsReturn - statement::Channel2FlowSeconds(totals) - carried2) / kHourSeconds);
  }
  return h;
}

}  // namespace

// ---- Hourly statistics ----

void RW58Normal::BuildHourStatistics(TDateTime day) {
  using namespace statement;
  DayRow.Clear();
  ErrorTotals.fill(ErrorTotal{});
  TerrHours = TdtHours = TminHours = TmaxHours = Trab1Hours = Trab2Hours = 0.0f;
  int count = 0;
  float minutes = 0.0f;
  int fullHours = 24;
  float mainsReturn = 0.0f, group1 = 0.0f, pipe1Carried = 0.0f, pipe2Carried = 0.0f;

  const TDateTime midnight = std::floor(day);
  const TDateTime newest =
      HourCount.Value() > 0 ? HourRecords[HourCount.Value() - 1].DateTime : 0.0;
  const OrderedSearches ordered(*this);
  int hourIndex = 0;
  int eventIndex = 0;

  // The record of 00:00 with the error time of the hour before: its masses
  // stand in for the day's last hour when they pass their checks.
  float firstM1 = 0.0f, firstM2 = 0.0f;
  bool firstOk1 = false, firstOk2 = false;
  PipeHours first;
  const HourRecord* atMidnight = FindHourRecord(hourIndex, midnight);
  ReplayEventsToMidnight(eventIndex, midnight);
  if (!atMidnight) {
    ErrorGroupTimesInHour(mainsReturn, group1, pipe2Carried, pipe1Carried, midnight);
  } else {
    first = PipeHoursOf(ErrorTotals);
    TakeMidnightMasses(*atMidnight, midnight, first.pipe1, first.pipe2, firstM1, firstOk1,
                       firstM2, firstOk2);
  }

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[h];
    const TDateTime start = rw58::HourStartStamp(day, h);
    const TDateTime end = HourEndStamp(day, h);
    const HourRecord* found = FindHourRecord(hourIndex, start);
    BuildErrorPeriods(eventIndex, end);
    GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
    row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);

    if (found) {
      const HourRecord rec = *found;  // the checks work on copies
      row.NoRecord = false;
      minutes += 60.0f - row.ErrorSeconds / 60.0f;
      const PipeHours share = PipeHoursOf(ErrorTotals, mainsReturn, pipe1Carried, pipe2Carried);
      mainsReturn = group1 = pipe1Carried = pipe2Carried = 0.0f;

      // A blanked column is neither taken nor checked.
      row.T1 = row.T2 = 0.0f;
      row.T1Valid = row.T2Valid = false;
      if (!BlankT1Column) {
        row.T1 = rec.T1;
        CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, start);
      }
      if (!BlankT2Column) {
        row.T2 = rec.T2;
        CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, start);
      }
      row.Q1 = rec.Pipe1;
      CheckFlow(row.Q1, row.Q1Valid, ParamQ1, StageFillTable, start);
      row.Q2 = rec.Pipe2;
      CheckFlow(row.Q2, row.Q2Valid, ParamQ2, StageFillTable, start);
      // The specific volume takes the record's own temperature; one out of
      // the water range gives no mass.
      row.M1Valid =
          MassOfVolume(double(row.Q1) * share.pipe1, kSupplyPressure, rec.T1, row.M1) && row.Q1Valid;
      row.M2Valid =
          MassOfVolume(double(row.Q2) * share.pipe2, kReturnPressure, rec.T2, row.M2) && row.Q2Valid;
      row.P1 = rec.Heat;
      row.P2 = rec.T3;
      DayRow.Q1 += row.Q1;
      DayRow.Q2 += row.Q2;
      DayRow.P1 += row.P1;
      DayRow.P2 += row.P2;

      const float m1 = (h == 23 && firstOk1) ? firstM1 : row.M1;
      const float m2 = (h == 23 && firstOk2) ? firstM2 : row.M2;
      DayRow.M1 += m1;
      DayRow.M2 += m2;
      const float d = m1 - m2;
      (d > 0.0f ? DayRow.PlusDM : DayRow.MinusDM) += d;
      DayRow.T1 += row.T1;
      DayRow.T2 += row.T2;
      TmaxHours += ErrorTotalByCode(11);
      TminHours += ErrorTotalByCode(13);
      TdtHours += ErrorTotalByCode(17);
      ++count;
      row.TimeCounted = true;
    } else {
      row.NoRecord = true;
      row.T1 = row.T2 = row.T3 = row.M1 = row.M2 = row.Heat = row.Q1 = row.Q2 = row.P1 = row.P2 =
          0.0f;
      row.TimeCounted = HourCount.Value() > 0 && start <= newest;
      if (row.TimeCounted) {
        minutes += 60.0f - row.ErrorSeconds / 60.0f;
        TmaxHours += ErrorTotalByCode(11);
        TminHours += ErrorTotalByCode(13);
        TdtHours += ErrorTotalByCode(17);
      }
      // The last minutes of this hour carry over into the next one.
      ErrorGroupTimesInHour(mainsReturn, group1, pipe2Carried, pipe1Carried, end);
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable,
                              MsgNoHourlyData + platform::FormatDateTime(kLongDateTime, start),
                              MsgNoWorkOrErased);
    }

    DiscountFlowErrorHour(fullHours, end);
    const PipeHours counted = PipeHoursOf(ErrorTotals);
    Trab1Hours += (h == 23 && firstOk1) ? first.pipe1 : counted.pipe1;
    Trab2Hours += (h == 23 && firstOk2) ? first.pipe2 : counted.pipe2;
  }

  // The operating-time integrators of the two days only decide whether the
  // hour counts are worth comparing.
  if (DayReadingsPassed(midnight) && fullHours != count && count > 0)
    rw58::PostHourCountMismatch(*this, count, fullHours);

  if (count > 0) {
    DayRow.NoRecord = false;
    if (DayRow.T1 > 0.0f) DayRow.T1 /= float(count);
    if (DayRow.T2 > 0.0f) DayRow.T2 /= float(count);
    DayRow.Q1 /= float(count);
    DayRow.Q2 /= float(count);
    DayRow.P1 /= float(count);
    DayRow.P2 /= float(count);
    DayRow.ErrorSeconds = minutes / 60.0f;
  } else {
    DayRow.Clear();
    DayRow.NoRecord = true;
  }

  FinishHourStatistics(count);
}

// ---- Hourly statement texts ----

void RW58Normal::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  QX61Normal::FormatHourRow(hour);
  const HOURINFO& r = HourInfo[hour];
  ReportTexts& x = ReportTextBlock;
  const bool onePipe = IsOneChannel();
  if (!r.NoRecord) {
    x.Q1Lab = Guarded(r.Q1Valid, r.Q1, 10, 2);
    x.Q2Lab = onePipe ? NoValueText : Guarded(r.Q2Valid, r.Q2, 10, 2);
    if (BlankT1Column) x.T1Lab = NoValueText;
    if (BlankT2Column) x.T2Lab = NoValueText;
    rw58::FormatPressureTexts(x.P1Lab, x.P2Lab, r, BlankP1P2Columns);
  } else {
    x.Q1Lab = x.Q2Lab = ZeroText;
    x.P1Lab = x.P2Lab = ZeroText;
  }
}

void RW58Normal::FormatHourSummary() {
  QX61Normal::FormatHourSummary();
  const HOURINFO& d = DayRow;
  ReportTexts& x = ReportTextBlock;
  x.ItQ1Lab = FixedText(d.Q1, 10, 1);
  x.ItQ2Lab = IsOneChannel() ? NoValueText : FixedText(d.Q2, 10, 1);
  if (BlankT1Column) x.ItT1Lab = NoValueText;
  if (BlankT2Column) x.ItT2Lab = NoValueText;
  rw58::FormatPressureTexts(x.ItP1Lab, x.ItP2Lab, d, BlankP1P2Columns);
  if (CaptionForm != 0) x.ItTimeLab += QStringLiteral(",час");
}

// ---- Daily statement ----

void RW58Normal::BuildDayRow(TDateTime day) {
  const DailyRowReplay replay(*this);
  const OrderedSearches ordered(*this);
  const TDateTime date = std::floor(day);
  int workHours = 0;
  float okHours = 0.0f, ch2Hours = 0.0f, ch1Hours = 0.0f;
  AccumulateDayErrorHours(workHours, okHours, ch2Hours, ch1Hours, date);

  const bool onePipe = IsOneChannel();
  ReportTexts& x = ReportTextBlock;
  x.QLab = x.V1Lab = x.T1Lab = x.T2Lab = x.TimeLab = x.Q1Lab = x.Q2Lab = ZeroText;
  x.V2Lab = onePipe ? NoValueText : ZeroText;

  int index = 0;
  const DayRecord* prev = FindDailyRecord(index, date - 1.0);
  const DayRecord* cur = FindDailyRecord(index, date);
  DayRow.Clear();
  DayRow.ErrorSeconds = statement::kDayHours - DayNoWorkHours - DayTmaxHours - DayTminHours;

  bool okT1 = false, okT2 = false, okQ1 = false, okQ2 = false;
  if (!cur) {
    rw58::PostNoDailyData(*this, StageFillTable, date);
  } else {
    // A rejected temperature or flow counts as 0 in the sums as well.
    if (!BlankT1Column) {
      DayRow.T1 = cur->T1;
      CheckTemperature(DayRow.T1, okT1, ParamT1, StageFillTable, date);
    }
    if (!BlankT2Column) {
      DayRow.T2 = cur->T2;
      CheckTemperature(DayRow.T2, okT2, ParamT2, StageFillTable, date);
    }
    DayRow.Q1 = cur->Pipe1;
    CheckFlow(DayRow.Q1, okQ1, ParamQ1, StageFillTable, date);
    if (!onePipe) {
      DayRow.Q2 = cur->Pipe2;
      CheckFlow(DayRow.Q2, okQ2, ParamQ2, StageFillTable, date);
    }
  }

  // A volume of the day from two integrator readings: 0 for a negative
  // increment (reported) or a reading out of range; a reset keeps the
  // end reading.
  const auto volume = [this, date](float later, float earlier, int param, auto reportReset,
                                    const QString& name) {
    bool reset = false;
    const float v = VolumeIncrement(24, reset, later, earlier);
    if (reset) (this->*reportReset)(date);
    if (v < 0.0f) {
      PostProcessingMessage(StageFillTable,
                            QStringLiteral("Из суточной статистики за ") +
                                platform::FormatDateTime(QStringLiteral("dd-mm-yy hh:mm:ss"), date) +
                                name + FixedText(v, 10, 1) + QStringLiteral(" м3)"),
                            MsgMemoryFault);
      return 0.0f;
    }
    bool laterOk = false, earlierOk = false;
    CheckVolumeMass(later, laterOk, param, StageFillTable, date);
    CheckVolumeMass(earlier, earlierOk, param, StageFillTable, date - 1.0);
    return laterOk && earlierOk ? v : 0.0f;
  };
  if (cur && prev) {
    DayRow.NoRecord = false;
    DayRow.V1 = volume(cur->Power, prev->Power, ParamV1, &QX61base::ReportDayLiquidVolume1Reset,
                       QStringLiteral(" получен отрицательный объем жидкости V1, накопленный за "
                                      "сутки: ("));
    if (!onePipe)
      DayRow.V2 = volume(cur->T3, prev->T3, ParamV2, &QX61base::ReportDayLiquidVolume2Reset,
                         QStringLiteral(" получено отрицательный объем жидкости V2, накопленный за "
                                        "сутки: ("));
  } else {
    DayRow.NoRecord = true;
  }

  if (cur) {
    ++TotalsRowDays;
    ++FooterRowDays;
    x.V1Lab = FixedText(DayRow.V1, 10, 2);
    x.Q1Lab = Guarded(okQ1, DayRow.Q1, 10, 2);
    if (!onePipe) {
      x.V2Lab = FixedText(DayRow.V2, 10, 2);
      x.Q2Lab = Guarded(okQ2, DayRow.Q2, 10, 2);
    } else {
      x.V2Lab = x.Q2Lab = NoValueText;
    }
    x.T1Lab = BlankT1Column ? NoValueText : Guarded(okT1, DayRow.T1, 10, 1);
    x.T2Lab = BlankT2Column ? NoValueText : Guarded(okT2, DayRow.T2, 10, 1);
  }
  x.TimeLab = FixedText(DayRow.ErrorSeconds, 10, 3);

  for (HOURINFO* sums : {&TotalsRow, &FooterRow}) {
    sums->Q1 += DayRow.Q1;
    sums->Q2 += DayRow.Q2;
    sums->V1 += DayRow.V1;
    sums->V2 += DayRow.V2;
    sums->T1 += DayRow.T1;
    sums->T2 += DayRow.T2;
    sums->ErrorSeconds += DayRow.ErrorSeconds;
  }
  TmaxHours += DayTmaxHours;
  TminHours += DayTminHours;
  NoWorkHours += DayNoWorkHours;
  TdtHours += DayTdtHours;
}

void RW58Normal::BuildTotalsRow() {
  ReportTexts& x = ReportTextBlock;
  rw58::FormatSums({.V1 = &x.V1Lab, .V2 = &x.V2Lab, .Q1 = &x.Q1Lab, .Q2 = &x.Q2Lab,
                    .T1 = &x.T1Lab, .T2 = &x.T2Lab, .Time = &x.TimeLab},
                   TotalsRow, TotalsRowDays,
                   {.onePipe = IsOneChannel(), .dashT1 = BlankT1Column, .dashT2 = BlankT2Column});
}

void RW58Normal::BuildDailyFooter() {
  ReportTexts& x = ReportTextBlock;
  rw58::FormatSums({.V1 = &x.ItV1Lab, .V2 = &x.ItV2Lab, .Q1 = &x.ItQ1Lab, .Q2 = &x.ItQ2Lab,
                    .T1 = &x.ItT1Lab, .T2 = &x.ItT2Lab, .Time = &x.ItTimeLab},
                   FooterRow, FooterRowDays,
                   {.onePipe = IsOneChannel(), .dashT1 = BlankT1Column, .dashT2 = BlankT2Column});
  if (FooterRowDays > 0) {
    FooterRow.T1 /= float(FooterRowDays);
    FooterRow.T2 /= float(FooterRowDays);
  }
}

// ---- Operating-time summaries ----

void RW58Normal::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  const int hours = (int(std::ceil(to - from)) + 1) * 24;
  const TDateTime startDate = std::floor(from) - 1.0;
  const TDateTime endDate = std::floor(to);
  int index = 0;
  const DayRecord* a = FindDailyRecord(index, startDate);
  const DayRecord* b = FindDailyRecord(index, endDate);
  ReportTexts& x = ReportTextBlock;
  rw58::ClearHeatSummaryTexts(x);
  const bool onePipe = IsOneChannel();

  // One end of the period: its volume readings checked and shown.
  struct End {
    float v1 = 0.0f, v2 = 0.0f;
    bool ok1 = false, ok2 = false;
  };
  const auto readEnd = [&](const DayRecord* r, TDateTime date, QString& m1Text, QString& m2Text,
                           QString& workText) {
    End e;
    if (!r) {
      m1Text = m2Text = workText = NoValueText;
      rw58::PostNoDailyData(*this, StageTotals, date);
      return e;
    }
    e.v1 = r->Power;
    CheckVolumeMass(e.v1, e.ok1, ParamM1, StageTotals, date);
    m1Text = Guarded(e.ok1, e.v1, 10, 3);
    if (onePipe) {
      m2Text = NoValueText;
    } else {
      e.v2 = r->T3;
      CheckVolumeMass(e.v2, e.ok2, ParamM2, StageTotals, date);
      m2Text = Guarded(e.ok2, e.v2, 10, 3);
    }
    workText = FixedText(r->Heat, 10, 3);
    return e;
  };
  const End start = readEnd(a, startDate, x.S1M1Lab, x.S1M2Lab, x.S1TnarLab);
  const End end = readEnd(b, endDate, x.S2M1Lab, x.S2M2Lab, x.S2TnarLab);
  PeriodHeatGcal = 0.0f;
  if (!a || !b) {
    // Nothing of an earlier statement may stay in the difference texts.
    x.DSM1Lab = x.DSM2Lab = x.DSTnarLab = x.DSTerrLab = NoValueText;
    return;
  }

  const auto amount = [this](bool bothOk, float later, float earlier) {
    if (!bothOk) return ZeroText;
    bool reset = false;
    const float d = VolumeIncrement(24, reset, later, earlier);
    return d < 0.0f ? NoValueText : FixedText(d, 10, 1);
  };
  x.DSM1Lab = amount(start.ok1 && end.ok1, end.v1, start.v1);
  x.DSM2Lab = onePipe ? NoValueText : amount(start.ok2 && end.ok2, end.v2, start.v2);

  bool reset = false;
  const float w = WorkTimeIncrement(24, reset, b->Heat, a->Heat);
  if (w < 0.0f) {
    rw58::PostNegativeWorkTime(*this);
    x.DSTnarLab = x.DSTerrLab = NoValueText;
    return;
  }
  const float t = reset ? DayRow.ErrorSeconds : w;
  if (dayMode) {
    x.DSTnarLab = rw58::DayHoursText(t);
    x.DSTerrLab = rw58::DayHoursText(statement::kDayHours - t);
  } else {
    x.DSTnarLab = FixedText(t, 10, 3);
    x.DSTerrLab = FixedText(float(hours) - t, 10, 3);
  }
}

void RW58Normal::BuildDayWorkTimeSummary(TDateTime day) { BuildWorkTimeSummary(true, day, day); }
