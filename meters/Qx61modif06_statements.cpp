// QX61Modif06: the statements of modification 06. The hourly record stamped
// h:00 covers hour h, and its extension record holds the hour's own masses,
// heat and operating time; the daily extension record the day's. Where the
// meter was without power, the operating time comes from the error
// statistics instead.

#include "meters/ParameterCodes.h"
#include "meters/Qx61modif06.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using platform::FormatDateTime;
using statement::kDayHours;
using statement::kHeatFactor;
using statement::kHourSeconds;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kLongDate = QStringLiteral("dd-mmmm-yyyy");
const QString kShortDateTime = QStringLiteral("dd-mm-yy hh:mm:ss");
constexpr float kDaySeconds = 86400.0f;

}  // namespace

// ---- Hourly statistics ----

void QX61Modif06::BuildHourStatistics(TDateTime day) {
  StartHourStatistics(day);
  float operatingMinutes = 0.0f, errorMinutes = 0.0f;
  int countedHours = 24;
  int hourIndex = 0, extIndex = 0, eventIndex = 0;

  const OrderedSearches ordered(*this);
  const std::uint32_t hourCount = HourCount.Value();
  const bool anyHour = hourCount > 0;
  const TDateTime lastStamp = anyHour ? HourRecords[hourCount - 1].DateTime : 0.0;
  const auto addFlowErrorHours = [this] {
    TmaxHours += ErrorTotalByCode(11);
    TminHours += ErrorTotalByCode(12);
    TdtHours += ErrorTotalByCode(16);
  };

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[std::size_t(h)];
    const TDateTime t = HourStartStamp(day, h);
    const TDateTime end = statement::HourEndStamp(day, h);
    const HourRecord* found = FindHourRecord(hourIndex, t);
    const ModifExtRecord* foundExt = FindHourExtRecord(extIndex, t);
    BuildErrorPeriods(eventIndex, end);
    GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
    row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);

    if (found && foundExt) {
      const ModifExtRecord ext = *foundExt;
      TakeHourRecord(row, *found, ext, t);
      addFlowErrorHours();

      // Without the mains the meter records no operating time: the error
      // statistics tell it.
      const float fromErrors = kHourSeconds - row.ErrorSeconds;
      float op = fromErrors;
      if (ErrorTotalByCode(1) == 0.0f) {
        if (ext.WorkTime < 0.0f) {
          PostProcessingMessage(
              StageFillTable,
              QStringLiteral("В часовой статистике для ") + FormatDateTime(kShortDateTime, t) +
                  QStringLiteral(" обнаружено отрицательное время наработки за час: (") +
                  FixedText(ext.WorkTime, 10, 1) +
                  QStringLiteral(" час). Время наработки будет вычислено из статистики ошибок."),
              MsgMemoryFault);
        } else {
          op = ext.WorkTime * kHourSeconds;
        }
      }
      bool opValid = false;
      CheckHourlyWorkTime(op, opValid, ParamWorkTime, StageFillTable, t);
      if (!opValid) op = fromErrors;
      row.ErrorSeconds = std::max(0.0f, kHourSeconds - op);
      operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
      errorMinutes += row.ErrorSeconds / 60.0f;

      const auto hourMass = [&](float value, bool& valid, int param, const QString& name) {
        if (value < 0.0f) {
          PostProcessingMessage(
              StageFillTable,
              QStringLiteral("В часовую статистику за ") + FormatDateTime(kShortDateTime, t) +
                  QStringLiteral(" занесена отрицательная масса теплоносителя ") + name +
                  QStringLiteral(", накопленная за час: (") + FixedText(value, 10, 1) +
                  QStringLiteral(" тонн)"),
              MsgMemoryFault);
          valid = false;
          return 0.0f;
        }
        CheckVolumeMass(value, valid, param, StageFillTable, t);
        return value;
      };
      row.M1 = hourMass(ext.Channel1, row.M1Valid, ParamM1, QStringLiteral("M1"));
      DayRow.M1 += row.M1;
      DayRow.T1 += row.M1 * row.T1;
      if (Model == kModelQX61_1) {
        row.M2 = 0.0f;
        row.M2Valid = true;
      } else {
        row.M2 = hourMass(ext.Channel2, row.M2Valid, ParamM2, QStringLiteral("M2"));
      }
      DayRow.M2 += row.M2;
      const float d = row.M1 - row.M2;
      row.PlusDM = d > 0.0f ? d : 0.0f;
      row.MinusDM = d > 0.0f ? 0.0f : d;
      (d > 0.0f ? DayRow.PlusDM : DayRow.MinusDM) += d;
      DayRow.T2 += row.M1 * row.T2;

      row.Heat = float(ext.Ep * kHeatFactor);
      CheckHeat(row.Heat, row.HeatValid, ParamHeat, StageFillTable, t);
      DayRow.Heat += row.Heat;
    } else {
      row.NoRecord = true;
      row.T1 = row.T2 = row.T3 = row.DT = row.M1 = row.M2 = row.Heat = row.P1 = row.P2 =
          row.PlusDM = row.MinusDM = 0.0f;
      row.TimeCounted = anyHour && t <= lastStamp;
      const float minutes = 60.0f - row.ErrorSeconds / 60.0f;
      QString note;
      if (row.TimeCounted) {
        operatingMinutes += minutes;
        errorMinutes += 60.0f - minutes;
        if (minutes > 0.0f)
          note = QStringLiteral(". Согласно статистике ошибок в течение указанного часа прибор "
                                "работал ") +
                 FixedText(minutes, 10, 1) + QStringLiteral(" минут.");
      }
      addFlowErrorHours();
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable,
                              MsgNoHourlyData + FormatDateTime(kLongDateTime, t) + note,
                              MsgNoWorkOrErased);
    }
    DiscountFlowErrorHour(countedHours, end);
  }

  CheckDayHourCounts(std::floor(day), FilledHourCount, countedHours);

  FinishHourStatistics(operatingMinutes, errorMinutes);
}

// ---- The summary under the hourly statement ----

void QX61Modif06::BuildDayWorkTimeSummary(TDateTime day) {
  ReportTexts& x = ReportTextBlock;
  const OrderedSearches ordered(*this);
  const TDateTime date = std::floor(day);
  x.S1M1Lab = x.S1M2Lab = x.S1TnarLab = x.S1TerrLab = x.S2M1Lab = x.S2M2Lab = x.S2TnarLab =
      x.S2TerrLab = NoValueText;
  int index = 0, extIndex = 0;
  const DayRecord* prev = FindDailyRecord(index, date - 1.0);
  float start = 0.0f, end = 0.0f;
  bool startOk = false, endOk = false;
  ReadPeriodEndHeat(prev, date - 1.0, start, startOk, x.S1QLab, 3);

  const DayRecord* cur = FindDailyRecord(index, date);
  const ModifExtRecord* curExt = FindDailyExtRecord(extIndex, date);
  ReadPeriodEndHeat(cur, date, end, endOk, x.S2QLab, 3);
  if (!cur || !curExt) {
    x.DSTerrLab = x.DSTnarLab = x.DSM1Lab = x.DSM2Lab = NoValueText;
  } else {
    bool ok = false;
    PeriodM1 = curExt->Channel1;
    CheckVolumeMass(PeriodM1, ok, ParamM1, StageTotals, date);
    x.DSM1Lab = FixedText(PeriodM1, 10, 2);
    if (Model == kModelQX61_1) {
      x.DSM2Lab = NoValueText;
    } else {
      PeriodM2 = curExt->Channel2;
      CheckVolumeMass(PeriodM2, ok, ParamM2, StageTotals, date);
      x.DSM2Lab = FixedText(PeriodM2, 10, 2);
    }
    float seconds = curExt->WorkTime * kHourSeconds;
    CheckDailyWorkTime(seconds, ok, ParamWorkTime, StageTotals, date);
    if (ok) {
      const float hours = std::min(curExt->WorkTime, kDayHours);
      x.DSTnarLab = HoursAndMinutesText(CaptionForm, hours);
      x.DSTerrLab = HoursAndMinutesText(CaptionForm, kDayHours - hours);
    }
  }

  PeriodWorkHours = 0.0f;
  SetPeriodHeatText(prev && cur, startOk && endOk, 24, start, end, 3, false, QString());

  x.TrabLab = FixedText(DayRow.ErrorSeconds, 10, 3);
  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  x.T5Lab = FixedText(TdtHours, 10, 1);
  const float noWork =
      std::max(0.0f, kDayHours - TmaxHours - TminHours - TdtHours - DayRow.ErrorSeconds);
  x.T4Lab = FixedText(noWork, 10, 3);
  PeriodNoWorkHours = noWork;
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
}

// ---- The day row ----

void QX61Modif06::BuildDayRow(TDateTime day) {
  const TDateTime date = std::floor(day);
  const OrderedSearches ordered(*this);
  float hourlyT1 = 0.0f, hourlyT2 = 0.0f;
  BuildDayHourStatistics(date, hourlyT1, hourlyT2);
  const bool completeHours = FilledHourCount >= 24;

  int unusedHours = 0;
  AccumulateDayErrorHours(unusedHours, date);

  ReportTexts& x = ReportTextBlock;
  x.QLab = x.M1Lab = x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = x.T1Lab = x.T2Lab = x.T3Lab =
      x.DTLab = x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = x.TimeLab = x.TimeErrLab = ZeroText;
  x.M3Lab = NoValueText;
  int index = 0, extIndex = 0;
  const DayRecord* prevDay = FindDailyRecord(index, date - 1.0);
  const DayRecord* curDay = FindDailyRecord(index, date);
  const ModifExtRecord* curExt = FindDailyExtRecord(extIndex, date);
  DayRow.Clear();

  // The operating seconds the error statistics give for the day.
  const float fromErrors = std::max(
      0.0f, (kDayHours - DayNoWorkHours - DayTmaxHours - DayTminHours - DayTdtHours) * kHourSeconds);
  if (!curDay || !curExt) {
    PostProcessingMessage(StageFillTable,
                          MsgNoDailyData + FormatDateTime(kLongDateTime, date) +
                              QStringLiteral(" .Время работы прибора будет определяться из "
                                             "статистики ошибок."),
                          MsgNoWorkOrErased);
    DayRow.NoRecord = true;
    DayRow.ErrorSeconds =
        (kDayHours - DayNoWorkHours - DayTmaxHours - DayTminHours - DayTdtHours) * kHourSeconds;
    DayRow.ErrorHours = kDaySeconds - DayRow.ErrorSeconds;
  } else {
    const ModifExtRecord ext = *curExt;
    DayRow.NoRecord = false;
    bool t1Ok = true, t2Ok = true;
    if (completeHours) {
      DayRow.T1 = hourlyT1;
      DayRow.T2 = hourlyT2;
    } else {
      DayRow.T1 = curDay->T1;
      DayRow.T2 = curDay->T2;
      CheckTemperature(DayRow.T1, t1Ok, ParamT1, StageFillTable, date);
      CheckTemperature(DayRow.T2, t2Ok, ParamT2, StageFillTable, date);
    }
    DayRow.DT = DayRow.T1 - DayRow.T2;
    DayRow.P1 = ext.P1;
    DayRow.P2 = ext.P2;

    // The heat from the daily readings; without the day before, or with a
    // drop no roll-over explains, the device's own heat of the day.
    bool fromReadings = false;
    if (prevDay) {
      bool reset = false;
      const float d = HeatIncrement(24, reset, curDay->Heat, prevDay->Heat);
      if (reset) ReportDayHeatReset(date);
      if (d >= 0.0f) {
        DayRow.Heat = float(d * kHeatFactor);
        fromReadings = true;
      }
    }
    if (!fromReadings) {
      float heat = ext.Ep;
      bool ok = false;
      CheckHeat(heat, ok, ParamHeat, StageFillTable, date);
      DayRow.Heat = float(heat * kHeatFactor);
    }

    bool m1Ok = false, m2Ok = false;
    DayRow.M1 = ext.Channel1;
    CheckVolumeMass(DayRow.M1, m1Ok, ParamM1, StageFillTable, date);
    const bool onePipe = Model == kModelQX61_1;
    if (onePipe) {
      DayRow.M2 = 0.0f;
    } else {
      DayRow.M2 = ext.Channel2;
      CheckVolumeMass(DayRow.M2, m2Ok, ParamM2, StageFillTable, date);
    }
    DayRow.DM = DayRow.M1 - DayRow.M2;
    DayRow.PlusDM = DayRow.DM > 0.0f ? DayRow.DM : 0.0f;
    DayRow.MinusDM = DayRow.DM > 0.0f ? 0.0f : DayRow.DM;

    // The operating time the device recorded, unless other errors (the
    // mains) overrule it or it is out of range.
    float recorded = DayOtherErrHours > 0.0f ? fromErrors : ext.WorkTime * kHourSeconds;
    bool ok = false;
    CheckDailyWorkTime(recorded, ok, ParamWorkTime, StageFillTable, date);
    if (!ok) {
      PostProcessingMessage(StageFillTable,
                            QStringLiteral("Из-за неверного значения времени наработки в суточной "
                                           "статистике за ") +
                                FormatDateTime(kLongDate, date) +
                                QStringLiteral(" в ведомость занесено время наработки, "
                                               "вычисленное из статистики ошибок."),
                            QString());
      recorded = fromErrors;
    } else if (std::fabs(recorded - fromErrors) > 1800.0f) {
      PostProcessingMessage(
          StageFillTable,
          QStringLiteral("Несовпадение времени наработки. Согласно статистики ") +
              QStringLiteral(" ошибок счетчик работал ") + FormatDateTime(kLongDate, date) +
              QStringLiteral(" в течение ") + FixedText(fromErrors / kHourSeconds, 10, 3) +
              QStringLiteral(" часов. ") +
              QStringLiteral("В суточной статистике зафиксировано время наработки ") +
              FixedText(recorded / kHourSeconds, 10, 3) + QStringLiteral(" часов. "),
          QStringLiteral("Информация о наработке могла не фиксироваться при отключении питания "
                         "прибора."));
    }
    DayRow.ErrorSeconds = recorded;
    DayRow.ErrorHours = kDaySeconds - recorded;
    ++TotalsRowDays;
    ++FooterRowDays;

    x.QLab = FixedText(DayRow.Heat, 10, 3);
    x.M1Lab = FixedText(DayRow.M1, 10, 2);
    if (onePipe) {
      x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = NoValueText;
    } else {
      x.M2Lab = FixedText(DayRow.M2, 10, 2);
      x.DMLab = FormatSignedDeviation(DayRow.DM);
      x.PlusDMLab = FixedText(DayRow.PlusDM, 10, 2);
      x.MinusDMLab = FixedText(DayRow.MinusDM, 10, 2);
    }
    if (t1Ok) x.T1Lab = FixedText(DayRow.T1, 10, 1);
    if (t2Ok) x.T2Lab = FixedText(DayRow.T2, 10, 1);
    if (t1Ok && t2Ok) x.DTLab = FixedText(DayRow.DT, 10, 1);
    statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, DayRow.P1, DayRow.P2);
  }
  x.TimeLab = FixedText(DayRow.ErrorSeconds / kHourSeconds, 10, 2);
  x.TimeErrLab = FixedText(DayRow.ErrorHours / kHourSeconds, 10, 2);

  const float operatingHours = DayRow.ErrorSeconds / kHourSeconds;
  AddDayToSums(operatingHours, kDayHours - operatingHours);
  BuildErrorMarks(operatingHours);
}

// ---- Operating-time summary of a period ----

void QX61Modif06::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  ReportTexts& x = ReportTextBlock;
  const OrderedSearches ordered(*this);
  const TDateTime before = from - 1.0;
  int index = 0;
  const DayRecord* startRecord = FindDailyRecord(index, before);
  const DayRecord* endRecord = FindDailyRecord(index, to);
  const int hours = int((std::ceil(to - from) + 1.0) * 24.0);

  x.S1M1Lab = x.S1M2Lab = x.S1TnarLab = x.S1TerrLab = x.S2M1Lab = x.S2M2Lab = x.S2TnarLab =
      x.S2TerrLab = NoValueText;
  float start = 0.0f, end = 0.0f;
  bool startOk = false, endOk = false;
  ReadPeriodEndHeat(startRecord, before, start, startOk, x.S1QLab);
  ReadPeriodEndHeat(endRecord, to, end, endOk, x.S2QLab);
  PeriodWorkHours = 0.0f;
  SetPeriodHeatText(startRecord && endRecord, startOk && endOk, hours, start, end, 2, true,
                    dayMode ? FixedText(DayRow.Heat, 10, 2) : x.ItQLab);

  x.DSM1Lab = FixedText(FooterRow.M1, 10, 1);
  PeriodM1 = FooterRow.M1;
  if (Model == kModelQX61_1) {
    x.DSM2Lab = NoValueText;
  } else {
    x.DSM2Lab = FixedText(FooterRow.M2, 10, 1);
    PeriodM2 = FooterRow.M2;
  }

  PeriodWorkHours = FooterRow.ErrorSeconds;
  x.TrabLab = x.DSTnarLab = FixedText(FooterRow.ErrorSeconds, 10, 3);
  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  x.T5Lab = FixedText(TdtHours, 10, 3);
  x.TnopowerLab = FixedText(TerrHours, 10, 3);
  const float noWork = std::max(
      0.0f, float(hours) - TmaxHours - TminHours - TdtHours - FooterRow.ErrorSeconds);
  x.T4Lab = FixedText(noWork, 10, 3);
  PeriodNoWorkHours = noWork;
  x.DSTerrLab = FixedText(float(hours) - FooterRow.ErrorSeconds, 10, 3);
  SetDeviationText(FooterRow.PlusDM, FooterRow.MinusDM);
  CheckIntegratorReadings(Current.Clock, Current.E, Current.V1, Current.V2,
                          Current.WorkTime / kHourSeconds);
}
