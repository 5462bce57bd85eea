// QX61Modif07: the statements of modification 07. An hour's volumes,
// masses, operating time and heat are the extension record's own values; a
// day's are increments of the daily extension record's integrator readings.
// The volume form (ReportVolumeColumns) shows V1 and V2 in place of M1, M2.

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61modif07.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using statement::kDayHours;
using statement::kHeatFactor;
using statement::kHourSeconds;
using statement::SplitBySign;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kShortDateTime = QStringLiteral("dd-mm-yy hh:mm:ss");
// The error periods of an hour are built for its start plus one hour in
// single precision, as the meter's statements have always taken it.
constexpr TDateTime kSingleHour = double(1.0f / 24.0f);
constexpr float kDaySeconds = 86400.0f;

}  // namespace

// ---- A day's error hours ----

void QX61Modif07::AccumulateDayErrorHoursEx(int& hours, TDateTime day) {
  // The modified firmware's pass, resumed at the day's midnight; the Tmax,
  // Tmin and Tdt hours stay in DayNoWorkHours.
  hours = SumDayErrorHours(day, {.fromMidnight = true, .noWorkLessFlowErrors = false});
}

// ---- Hourly statistics ----

void QX61Modif07::BuildHourStatistics(TDateTime day) {
  const TDateTime date = std::floor(day);
  const bool volumeForm = ReportVolumeColumns;
  int hoursLeft = 24;
  float operatingMinutes = 0.0f, errorMinutes = 0.0f;
  AccumulateDayErrorHoursEx(FilledHourCount, date);
  ReportTexts& x = ReportTextBlock;
  x.QLab = x.Q2Lab = x.M1Lab = x.M2Lab = x.V1Lab = x.V2Lab = x.T1Lab = x.T2Lab = x.T3Lab =
      x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = x.ErrLab = ZeroText;
  DayRow.Clear();
  ErrorTotals.fill(ErrorTotal{});
  FilledHourCount = 0;
  TerrHours = TdtHours = TminHours = TmaxHours = 0.0f;
  const std::uint32_t count = HourCount.Value();
  const TDateTime lastStamp = count > 0 ? HourRecords[count - 1].DateTime : 0.0;

  int hourIndex = 0, extIndex = 0, eventIndex = 0;
  ReplayEventsToMidnight(eventIndex, date);
  // One pipe's value of the hour: a negative one is reported and taken as 0.
  const auto pipeValue = [this](float value, bool& valid, int code, TDateTime t,
                                const char* what, const char* unit) {
    if (value < 0.0f) {
      PostProcessingMessage(StageFillTable,
                            QStringLiteral("В часовую статистику за ") +
                                platform::FormatDateTime(kShortDateTime, t) +
                                QString::fromUtf8(what) + FixedText(value, 10, 1) +
                                QString::fromUtf8(unit),
                            MsgMemoryFault);
      valid = false;
      return 0.0f;
    }
    CheckVolumeMass(value, valid, code, StageFillTable, t);
    return value;
  };

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[h];
    row.Clear();
    const TDateTime t = mline::HourStamp(date, h);
    const HourRecord* rec = FindHourRecord(hourIndex, t);
    const ModifExtRecord* found = FindHourExtRecord(extIndex, t);
    BuildErrorPeriods(eventIndex, t + kSingleHour);
    GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
    row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);
    AddFlowErrorHours(TmaxHours, TminHours, TdtHours);

    if (!rec) {
      row.NoRecord = true;
      row.TimeCounted = !(t > lastStamp);
      const float w = 60.0f - row.ErrorSeconds / 60.0f;
      QString tail;
      if (row.TimeCounted) {
        operatingMinutes += w;
        errorMinutes += 60.0f - w;
        if (w > 0.0f)
          tail = QStringLiteral(
                     ". Согласно статистике ошибок в течение указанного часа прибор работал ") +
                 FixedText(w, 10, 1) + QStringLiteral(" минут.");
      }
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable,
                              MsgNoHourlyData + platform::FormatDateTime(kLongDateTime, t) + tail,
                              MsgNoWorkOrErased);
    } else {
      const ModifExtRecord ext = found ? *found : ModifExtRecord{};
      row.T1 = rec->T1;
      CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, t);
      row.T2 = rec->T2;
      CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, t);
      if (row.T1Valid && row.T2Valid) row.DT = row.T1 - row.T2;
      row.P1 = ext.P1;
      row.P2 = ext.P2;
      DayRow.P1 += row.P1;
      DayRow.P2 += row.P2;
      ++FilledHourCount;
      row.TimeCounted = true;

      // The archive's operating time replaces the error statistics unless
      // the mains was off in the hour.
      float op = ErrorTotalByCode(1) == 0.0f ? ext.WorkTime * kHourSeconds
                                             : kHourSeconds - row.ErrorSeconds;
      if (op < 0.0f) {
        PostProcessingMessage(
            StageFillTable,
            QStringLiteral("В часовой статистике для ") +
                platform::FormatDateTime(kShortDateTime, t) +
                QStringLiteral(" обнаружено отрицательное время наработки за час: (") +
                FixedText(ext.WorkTime, 10, 1) +
                QStringLiteral(" час). Время наработки будет вычислено из статистики ошибок."),
            MsgMemoryFault);
      } else {
        bool ok = false;
        CheckHourlyWorkTime(op, ok, ParamWorkTime, StageFillTable, t);
        if (ok) row.ErrorSeconds = kHourSeconds - op;
      }
      row.ErrorSeconds = std::max(row.ErrorSeconds, 0.0f);
      operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
      errorMinutes += row.ErrorSeconds / 60.0f;

      if (!volumeForm)
        row.M1 = pipeValue(ext.Channel1, row.M1Valid, ParamM1, t,
                           " занесена отрицательная масса теплоносителя M1, накопленная за час: (",
                           " тонн)");
      else
        row.V1 = pipeValue(ext.Pipe1, row.V1Valid, ParamV1, t,
                           " занесен отрицательный объем теплоносителя V1, накопленная за час: (",
                           " м3)");
      DayRow.M1 += row.M1;
      DayRow.V1 += row.V1;
      DayRow.T1 += volumeForm ? row.T1 : row.M1 * row.T1;
      if (Model != 1) {
        if (!volumeForm)
          row.M2 = pipeValue(ext.Channel2, row.M2Valid, ParamM2, t,
                             " занесена отрицательная масса теплоносителя M2, накопленная за "
                             "час: (",
                             " тонн)");
        else
          row.V2 = pipeValue(ext.Pipe2, row.V2Valid, ParamV2, t,
                             " занесен отрицательный объем теплоносителя V2, накопленный за час: (",
                             " м3)");
      }
      DayRow.M2 += row.M2;
      DayRow.V2 += row.V2;
      SplitBySign(row.M1 - row.M2, row.PlusDM, row.MinusDM);
      DayRow.PlusDM += row.PlusDM;
      DayRow.MinusDM += row.MinusDM;
      SplitBySign(row.V1 - row.V2, row.PlusDV, row.MinusDV);
      DayRow.PlusDV += row.PlusDV;
      DayRow.MinusDV += row.MinusDV;
      DayRow.T2 += volumeForm ? row.T2 : row.M1 * row.T2;

      row.Heat = float(ext.Ep * kHeatFactor);
      CheckHeat(row.Heat, row.HeatValid, ParamHeat, StageFillTable, t);
      DayRow.Heat += row.Heat;
    }
    // The totals it reads are the hour's that ends at t + 1 h.
    DiscountFlowErrorHour(hoursLeft, t + kSingleHour);
  }

  int dayIndex = 0;
  const DayRecord* previous = FindDailyRecord(dayIndex, date - 1.0);
  const DayRecord* current = FindDailyRecord(dayIndex, date);
  bool previousOk = false, currentOk = false;
  if (previous) {
    float heat = previous->Heat;
    CheckHeat(heat, previousOk, ParamHeat, StageFillTable, date - 1.0);
  }
  if (current) {
    float heat = current->Heat;
    CheckHeat(heat, currentOk, ParamHeat, StageFillTable, date);
  }
  if (hoursLeft != FilledHourCount && previousOk && currentOk && FilledHourCount > 0)
    PostProcessingMessage(
        StageTotals,
        QStringLiteral("В ведомости возможно несовпадение итога показаний интеграторов с "
                       "результатом расчета за сутки.\nПо данным часовой статистики заполнено ") +
            platform::IntToStr(FilledHourCount) +
            QStringLiteral(" часа (часов).\nПо результатам анализа ошибок теплосчётчик находился "
                           "в режиме <Работа-Счёт> в течение ") +
            platform::IntToStr(hoursLeft) + QStringLiteral(" часа (полных часов)."),
        MsgNoWorkOrErased);

  if (FilledHourCount > 0) {
    DayRow.NoRecord = false;
    const float n = float(FilledHourCount);
    if (!volumeForm) {
      const float divisor = DayRow.M1 > 0.0f ? DayRow.M1 : n;
      if (DayRow.T1 > 0.0f) DayRow.T1 /= divisor;
      if (DayRow.T2 > 0.0f) DayRow.T2 /= divisor;
      DayRow.AltT2 = DayRow.T2;
    } else {
      DayRow.T1 /= n;
      DayRow.T2 /= n;
    }
    DayRow.P1 /= n;
    DayRow.P2 /= n;
  } else {
    DayRow.Clear();
    DayRow.NoRecord = true;
  }
  // The Tmax, Tmin and Tdt hours stay in NoWorkHours, as in the day's pass.
  FinishHourSums(operatingMinutes, errorMinutes, false);
}

// ---- The daily row ----

void QX61Modif07::BuildDayRow(TDateTime day) {
  const TDateTime date = std::floor(day);
  const bool volumeForm = ReportVolumeColumns;
  const bool onePipe = Model == 1;
  // Runs the day's error-hour pass too: DayTmaxHours ... stand for the day.
  const HOURINFO hourly = mline::RunDayHours(*this, date, false);
  const float hourlyT1 = hourly.T1, hourlyT2 = hourly.T2;
  const bool allHours = FilledHourCount >= 24;

  ReportTexts& x = ReportTextBlock;
  x.M3Lab = NoValueText;
  x.QLab = x.M1Lab = x.M2Lab = x.V1Lab = x.V2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab =
      x.PlusDVLab = x.MinusDVLab = x.DVLab = x.T1Lab = x.T2Lab = x.T3Lab = x.DTLab = x.P1Lab =
          x.P2Lab = x.P1KgfLab = x.P2KgfLab = x.TimeLab = x.TimeErrLab = ZeroText;

  int index = 0, extIndex = 0;
  const DayRecord* prev = FindDailyRecord(index, date - 1.0);
  const DayRecord* cur = FindDailyRecord(index, date);
  const ModifExtRecord* prevFound = FindDailyExtRecord(extIndex, date - 1.0);
  const ModifExtRecord* curFound = FindDailyExtRecord(extIndex, date);
  const ModifExtRecord prevExt = prevFound ? *prevFound : ModifExtRecord{};
  const ModifExtRecord curExt = curFound ? *curFound : ModifExtRecord{};
  DayRow.Clear();
  bool t1Ok = false, t2Ok = false;

  if (!cur) {
    PostProcessingMessage(StageFillTable,
                          MsgNoDailyData + platform::FormatDateTime(kLongDateTime, date),
                          MsgNoWorkOrErased);
  } else {
    mline::TakeDayTemperatures(*this, allHours, hourlyT1, hourlyT2, cur->T1, cur->T2, date, t1Ok,
                               t2Ok);
    DayRow.P1 = curExt.P1;
    DayRow.P2 = curExt.P2;
  }

  DayRow.NoRecord = !(cur && prev);
  if (cur && prev) {
    bool reset = false;
    float op = WorkTimeIncrement(24, reset, curExt.WorkTime, prevExt.WorkTime) * kHourSeconds;
    if (reset) ReportDayWorkTimeReset(date);
    if (op < 0.0f) {
      PostProcessingMessage(
          StageTotals,
          QStringLiteral("Из суточной статистики получено отрицательное время наработки за") +
              platform::FormatDateTime(kLongDateTime, date),
          MsgMemoryFault);
      op = 0.0f;
    } else {
      bool ok = false;
      CheckDailyWorkTime(op, ok, ParamWorkTime, StageFillTable, date);
    }
    DayRow.ErrorSeconds = op;
    DayRow.ErrorHours = kDaySeconds - op;

    // A day's increment of one pipe's integrator; a negative one is
    // reported and taken as 0.
    const auto pipeIncrement = [&](float c, float p, int code,
                                   void (QX61base::*resetReport)(TDateTime), const char* what,
                                   const char* unit) {
      bool cOk = false, pOk = false;
      CheckVolumeMass(c, cOk, code, StageFillTable, date);
      CheckVolumeMass(p, pOk, code, StageFillTable, date - 1.0);
      if (!cOk || !pOk) return 0.0f;
      bool r = false;
      const float d = VolumeIncrement(24, r, c, p);
      if (r) (this->*resetReport)(date);
      if (d >= 0.0f) return d;
      PostProcessingMessage(StageFillTable,
                            QStringLiteral("Из суточной статистики за ") +
                                platform::FormatDateTime(kShortDateTime, date) +
                                QString::fromUtf8(what) + FixedText(d, 10, 1) +
                                QString::fromUtf8(unit),
                            MsgMemoryFault);
      return 0.0f;
    };
    if (!volumeForm)
      DayRow.M1 = pipeIncrement(curExt.Channel1, prevExt.Channel1, ParamM1,
                                &QX61base::ReportDayMass1Reset,
                                " получено отрицательная масса теплоносителя M1, накопленная за "
                                "сутки: (",
                                " тонн)");
    else
      DayRow.V1 = pipeIncrement(curExt.Pipe1, prevExt.Pipe1, ParamV1,
                                &QX61base::ReportDayVolume1Reset,
                                " получен отрицательный объем теплоносителя V1, накопленный за "
                                "сутки: (",
                                " м3)");
    if (!onePipe) {
      if (!volumeForm)
        DayRow.M2 = pipeIncrement(curExt.Channel2, prevExt.Channel2, ParamM2,
                                  &QX61base::ReportDayMass2Reset,
                                  " получено отрицательная масса теплоносителя M2, накопленная за "
                                  "сутки: (",
                                  " тонн)");
      else
        DayRow.V2 = pipeIncrement(curExt.Pipe2, prevExt.Pipe2, ParamV2,
                                  &QX61base::ReportDayVolume2Reset,
                                  " получен отрицательный объем теплоносителя V2, накопленный за "
                                  "сутки: (",
                                  " м3)");
    }
    DayRow.DM = DayRow.M1 - DayRow.M2;
    DayRow.DV = DayRow.V1 - DayRow.V2;
    SplitBySign(DayRow.DM, DayRow.PlusDM, DayRow.MinusDM);
    SplitBySign(DayRow.DV, DayRow.PlusDV, DayRow.MinusDV);

    float c = cur->Heat, p = prev->Heat;
    bool cOk = true, pOk = true;
    CheckHeat(c, cOk, ParamHeat, StageFillTable, date);
    CheckHeat(p, pOk, ParamHeat, StageFillTable, date - 1.0);
    if (cOk && pOk) {
      reset = false;
      DayRow.Heat = float(HeatIncrement(24, reset, c, p) * kHeatFactor);
      if (DayRow.Heat < 0.0f) {
        ReportNegativeDayHeat(date, c, p);
        DayRow.Heat = 0.0f;
      }
      if (reset) ReportDayHeatReset(date);
      x.QLab = FixedText(DayRow.Heat, 10, 3);
    }
  }

  if (cur) {
    ++TotalsRowDays;
    ++FooterRowDays;
    x.M1Lab = FixedText(DayRow.M1, 10, 3);
    x.V1Lab = FixedText(DayRow.V1, 10, 3);
    if (onePipe) {
      x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = x.PlusDVLab = x.MinusDVLab = NoValueText;
    } else {
      x.M2Lab = FixedText(DayRow.M2, 10, 3);
      x.DMLab = FormatSignedDeviation(DayRow.DM);
      x.V2Lab = FixedText(DayRow.V2, 10, 3);
      x.DVLab = FormatSignedDeviation(DayRow.DV);
      x.PlusDMLab = FixedText(DayRow.PlusDM, 10, 3);
      x.MinusDMLab = FixedText(DayRow.MinusDM, 10, 3);
      x.PlusDVLab = FixedText(DayRow.PlusDV, 10, 3);
      x.MinusDVLab = FixedText(DayRow.MinusDV, 10, 3);
    }
    if (t1Ok) x.T1Lab = FixedText(DayRow.T1, 10, 1);
    if (t2Ok) {
      x.T2Lab = FixedText(DayRow.T2, 10, 1);
      if (t1Ok) x.DTLab = FixedText(DayRow.DT, 10, 1);
    }
    x.TimeLab = FixedText(DayRow.ErrorSeconds / kHourSeconds, 10, 2);
    x.TimeErrLab = FixedText(DayRow.ErrorHours / kHourSeconds, 10, 2);
    statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, DayRow.P1, DayRow.P2);
  }

  for (HOURINFO* sum : {&TotalsRow, &FooterRow}) {
    HOURINFO& s = *sum;
    s.Heat += DayRow.Heat;
    s.M1 += DayRow.M1;
    s.M2 += DayRow.M2;
    s.DM += DayRow.DM;
    s.PlusDM += DayRow.PlusDM;
    s.MinusDM += DayRow.MinusDM;
    s.V1 += DayRow.V1;
    s.V2 += DayRow.V2;
    s.DV += DayRow.DV;
    s.PlusDV += DayRow.PlusDV;
    s.MinusDV += DayRow.MinusDV;
    s.DT += DayRow.DT;
    s.P1 += DayRow.P1;
    s.P2 += DayRow.P2;
    s.ErrorSeconds += DayRow.ErrorSeconds / kHourSeconds;
    s.ErrorHours += DayRow.ErrorHours / kHourSeconds;
    if (!volumeForm) {
      s.T1 += DayRow.T1 * DayRow.M1;
      s.T2 += DayRow.T2 * DayRow.M1;
      s.AltT2 += DayRow.T2 * DayRow.M1;
    } else {
      s.T1 += DayRow.T1;
      s.T2 += DayRow.T2;
    }
  }
  TmaxHours += DayTmaxHours;
  TminHours += DayTminHours;
  NoWorkHours += kDayHours - DayRow.ErrorSeconds / kHourSeconds;
  TdtHours += DayTdtHours;
  BuildErrorMarks(DayRow.ErrorSeconds / kHourSeconds);  // it takes hours
}

// ---- Operating-time summaries ----

void QX61Modif07::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  ReportTexts& x = ReportTextBlock;
  int index = 0, extIndex = 0;
  const TDateTime before = from - 1.0;
  const DayRecord* prev = FindDailyRecord(index, before);
  const DayRecord* cur = FindDailyRecord(index, to);
  const ModifExtRecord* prevFound = FindDailyExtRecord(extIndex, before);
  const ModifExtRecord* curFound = FindDailyExtRecord(extIndex, to);
  const ModifExtRecord prevExt = prevFound ? *prevFound : ModifExtRecord{};
  const ModifExtRecord curExt = curFound ? *curFound : ModifExtRecord{};
  const int hours = int((std::ceil(to - from) + 1.0) * 24.0);
  const bool onePipe = Model == 1;

  // One end of the period: each reading checked and shown.
  struct End {
    float heat = 0.0f, m1 = 0.0f, v1 = 0.0f, m2 = 0.0f, v2 = 0.0f;
    bool heatOk = false, m1Ok = false, v1Ok = false, m2Ok = false, v2Ok = false;
  };
  const auto reading = [&](const DayRecord* record, const ModifExtRecord& ext, TDateTime date,
                           QString& q, QString& m1, QString& v1, QString& m2, QString& v2,
                           QString& tnar) {
    End e;
    if (!record) {
      q = m1 = v1 = m2 = v2 = tnar = NoValueText;
      PostProcessingMessage(StageTotals,
                            MsgNoDailyData + platform::FormatDateTime(kLongDateTime, date),
                            MsgNoWorkOrErased);
      return e;
    }
    e = {record->Heat, ext.Channel1, ext.Pipe1, ext.Channel2, ext.Pipe2};
    CheckHeat(e.heat, e.heatOk, ParamHeat, StageTotals, date);
    q = e.heatOk ? FixedText(e.heat * kHeatFactor, 10, 2) : ZeroText;
    const auto mass = [&](float& value, bool& ok, int code, QString& text) {
      CheckVolumeMass(value, ok, code, StageTotals, date);
      text = ok ? FixedText(value, 10, 1) : ZeroText;
    };
    mass(e.m1, e.m1Ok, ParamM1, m1);
    mass(e.v1, e.v1Ok, ParamV1, v1);
    if (onePipe) {
      m2 = v2 = NoValueText;
    } else {
      mass(e.m2, e.m2Ok, ParamM2, m2);
      mass(e.v2, e.v2Ok, ParamV2, v2);
    }
    tnar = FixedText(ext.WorkTime, 10, 3);
    return e;
  };
  const End s = reading(prev, prevExt, before, x.S1QLab, x.S1M1Lab, x.S1V1Lab, x.S1M2Lab,
                        x.S1V2Lab, x.S1TnarLab);
  const End e =
      reading(cur, curExt, to, x.S2QLab, x.S2M1Lab, x.S2V1Lab, x.S2M2Lab, x.S2V2Lab, x.S2TnarLab);

  PeriodHeatGcal = 0.0f;
  PeriodWorkHours = 0.0f;
  bool archiveTime = false;
  float a = 0.0f;
  if (!prev || !cur) {
    x.DSQLab = x.DSM1Lab = x.DSV1Lab = x.DSM2Lab = x.DSV2Lab = x.DSTnarLab = NoValueText;
  } else {
    // A difference over the period; on a reset in between the sum of the
    // statement's days (one day: the hourly statistics).
    const auto difference = [&](bool ok, float later, float earlier, float& period, int digits,
                                float dayValue, const QString& footerText,
                                const QString& invalidText) {
      if (!ok) return invalidText;
      bool reset = false;
      period = VolumeIncrement(hours, reset, later, earlier);
      if (period < 0.0f) return NoValueText;
      if (!reset) return FixedText(period, 10, digits);
      return dayMode ? FixedText(dayValue, 10, digits) : footerText;
    };
    if (!s.heatOk || !e.heatOk) {
      x.DSQLab = ZeroText;
    } else {
      bool reset = false;
      PeriodHeatGcal = float(HeatIncrement(hours, reset, e.heat, s.heat) * kHeatFactor);
      if (PeriodHeatGcal < 0.0f)
        x.DSQLab = NoValueText;
      else if (!reset)
        x.DSQLab = FixedText(PeriodHeatGcal, 10, 2);
      else
        x.DSQLab = dayMode ? FixedText(DayRow.Heat, 10, 2) : x.ItQLab;
    }
    x.DSM1Lab =
        difference(s.m1Ok && e.m1Ok, e.m1, s.m1, PeriodM1, 1, DayRow.M1, x.ItM1Lab, ZeroText);
    x.DSV1Lab =
        difference(s.v1Ok && e.v1Ok, e.v1, s.v1, PeriodV1, 1, DayRow.V1, x.ItV1Lab, ZeroText);
    if (onePipe) {
      x.DSM2Lab = x.DSV2Lab = NoValueText;
    } else {
      x.DSM2Lab = difference(s.m2Ok && e.m2Ok, e.m2, s.m2, PeriodM2, 1, DayRow.M2, x.ItM2Lab,
                             NoValueText);
      x.DSV2Lab = difference(s.v2Ok && e.v2Ok, e.v2, s.v2, PeriodV2, 1, DayRow.V2, x.ItV2Lab,
                             NoValueText);
    }

    bool reset = false;
    // The increment, not the plain difference: a roll-over or a reset of
    // the counter within the period gives no negative hours.
    a = WorkTimeIncrement(hours, reset, curExt.WorkTime, prevExt.WorkTime);
    if (a < 0.0f) {
      PostProcessingMessage(
          StageTotals,
          QStringLiteral("Из суточной статистики получено отрицательное время наработки. "),
          QStringLiteral("???"));
      x.DSTnarLab = NoValueText;
    } else {
      archiveTime = true;
      PeriodWorkHours = a;
      if (!dayMode)
        x.DSTnarLab = reset ? x.ItTimeLab : FixedText(a, 10, 3);
      else
        x.DSTnarLab = mline::TwoUnitHoursText(reset ? DayRow.ErrorSeconds : a, CaptionForm);
    }
  }
  x.S1TerrLab = x.S2TerrLab = NoValueText;

  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  if (!archiveTime) {
    x.TrabLab = FixedText(float(hours) - NoWorkHours, 10, 3);
    x.T4Lab = FixedText(NoWorkHours, 10, 3);
    x.T5Lab = FixedText(TdtHours, 10, 1);
    x.DSTerrLab = FixedText(NoWorkHours, 10, 3);
    PeriodNoWorkHours = NoWorkHours;
  } else {
    const float errorStatistics = float(hours) - NoWorkHours;
    float w = a;
    if (std::fabs(a - errorStatistics) > 1.0f) {
      PostProcessingMessage(
          StageTotals,
          QStringLiteral("Несовпадение времени наработки. Согласно статистики ошибок счетчик "
                         "работал c ") +
              platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), before) +
              QStringLiteral(" по ") +
              platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), to) +
              QStringLiteral(" в течение ") + FixedText(errorStatistics, 10, 3) +
              QStringLiteral(" часов. В суточной статистике зафиксировано время наработки ") +
              FixedText(a, 10, 3) + QStringLiteral(" часов. "),
          QStringLiteral("????"));
      w = errorStatistics;
    }
    x.TrabLab = FixedText(w, 10, 3);
    x.T5Lab = FixedText(TdtHours, 10, 3);
    x.TnopowerLab = FixedText(TerrHours, 10, 3);
    PeriodNoWorkHours = std::max(0.0f, float(hours) - w);
    x.T4Lab = FixedText(PeriodNoWorkHours, 10, 3);
    const float idle = float(hours) - a;
    x.DSTerrLab = dayMode ? mline::TwoUnitHoursText(idle, CaptionForm) : FixedText(idle, 10, 3);
  }
  SetDeviationText(FooterRow.PlusDM, FooterRow.MinusDM);
  SetDeviationTextAlt(FooterRow.PlusDV, FooterRow.MinusDV);
  CheckIntegratorReadings(Current.Clock, Current.E, Current.V1, Current.V2,
                          Current.WorkTime / 3600.0f);
}

void QX61Modif07::BuildDayWorkTimeSummary(TDateTime day) {
  const TDateTime date = std::floor(day);
  BuildWorkTimeSummary(true, date, date);
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
  SetDeviationTextAlt(DayRow.PlusDV, DayRow.MinusDV);
}

void QX61Modif07::BuildConsumptionTexts() {
  ReportTexts& x = ReportTextBlock;
  const QString blank = QStringLiteral(" ");
  x.QpotrLab = x.QgminLab = x.QgmaxLab = x.QtvLab = x.QutLab = x.QerrLab = blank;
  x.QtcLab = FixedText(PeriodHeatGcal, 10, 3);
}
