// QX61Modif: the statements of the modified firmware. The extension
// records beside the hourly and daily records hold the readings of the mass
// and operating-time integrators, so the masses and the operating time of an
// hour or a day are the differences of two readings; the heat of a day is
// the difference of the daily heat readings, the heat of an hour the mean
// power over its operating seconds.

#include "meters/MLineStatements.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61modif.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

using platform::FixedText;
using platform::FormatDateTime;
using statement::kDayHours;
using statement::kHeatFactor;
using statement::kHourSeconds;
using statement::Guarded;
using statement::SplitBySign;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kLongDate = QStringLiteral("dd-mmmm-yyyy");
const QString kShortDateTime = QStringLiteral("dd-mm-yy hh:mm:ss");
constexpr int kMaxErrorCode = 36;

constexpr std::uint64_t Codes(std::initializer_list<int> codes) {
  std::uint64_t set = 0;
  for (const int code : codes) set |= std::uint64_t{1} << code;
  return set;
}

constexpr std::uint64_t kErrorTimeCodes = Codes({4, 8, 10, 11, 12, 13, 14, 15, 16, 17});

}  // namespace

// ---- Lookups ----

TDateTime QX61Modif::HourStartStamp(TDateTime day, int hour) {
  return hour <= 0 ? std::floor(day) : statement::HourEndStamp(day, hour - 1);
}

QString QX61Modif::HoursAndMinutesText(std::uint32_t captionForm, double hours) {
  return statement::HoursAndMinutesText(captionForm, hours);
}

ModifExtRecord* QX61Modif::FindHourExtRecord(int& index, TDateTime stamp) {
  return QX61Normal::FindHourRecord(index, stamp) ? &HourExtRecords[std::size_t(index)] : nullptr;
}

ModifExtRecord* QX61Modif::FindDailyExtRecord(int& index, TDateTime date) {
  return QX61Normal::FindDailyRecord(index, date) ? &DayExtRecords[std::size_t(index)] : nullptr;
}

// ---- Error codes ----

bool QX61Modif::IsErrorTimeCode(int code) const {
  return code >= 0 && code < 64 && ((kErrorTimeCodes >> code) & 1);
}

void QX61Modif::GetErrorCategoriesText(QString& text, float& seconds) {
  struct Category {
    char digit;
    std::uint64_t codes;
  };
  static constexpr Category kCategories[] = {
      {'1', Codes({10, 12})},  // flow below Qmin
      {'2', Codes({11})},      // flow above Qmax
      {'3', Codes({16})},      // dT below dTmin
      {'4', Codes({1, 2, 3, 4, 8, 13, 14, 15, 17, 20, 21, 22, 24, 25, 26, 27})},
  };
  std::uint64_t withTime = 0;
  for (int code = 1; code <= kMaxErrorCode; ++code)
    if (ErrorTotals[code].Seconds > 0.0f) withTime |= std::uint64_t{1} << code;
  text.resize(0);
  for (const Category& category : kCategories) {
    if (!(withTime & category.codes)) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QLatin1Char(category.digit);
  }
  seconds = ErrorTotals[0].Seconds;
}

// ---- A day's error hours ----

void QX61Modif::AddFlowErrorHours(float& tmax, float& tmin, float& tdt) const {
  tmax += ErrorTotalByCode(11);
  tmin += ErrorTotalByCode(12) + ErrorTotalByCode(10);
  tdt += ErrorTotalByCode(16);
}

int QX61Modif::SumDayErrorHours(TDateTime day, const DayErrorHourRules& rules) {
  DayTmaxHours = DayTminHours = DayTdtHours = DayOtherErrHours = 0.0f;
  int count = 24;
  float operatingMinutes = 0.0f;
  int eventIndex = 0;
  if (rules.fromMidnight) {
    ReplayEventsToMidnight(eventIndex, std::floor(day));
  } else {
    for (ErrorTotal& e : ErrorTotals) {
      e.State = 0;
      e.Start = 0.0;
    }
  }
  QString categories;
  for (int h = 0; h < 24; ++h) {
    const TDateTime end = statement::HourEndStamp(day, h);
    BuildErrorPeriods(eventIndex, end);
    float err = 0.0f;
    GetErrorCategoriesText(categories, err);
    err = std::min(err, kHourSeconds);
    // Only the part of the hour with the mains on and the meter counting.
    if (statement::OperatingSeconds(ErrorTotals) > 0.0f) {
      operatingMinutes += 60.0f - err / 60.0f;
      AddFlowErrorHours(DayTmaxHours, DayTminHours, DayTdtHours);
      DiscountFlowErrorHour(count, end);
    }
    DayOtherErrHours += ErrorTotals[1].Seconds;
  }
  DayTmaxHours /= kHourSeconds;
  DayTminHours /= kHourSeconds;
  DayTdtHours /= kHourSeconds;
  DayOtherErrHours /= kHourSeconds;
  DayNoWorkHours =
      rules.noWorkLessFlowErrors
          ? kDayHours - operatingMinutes / 60.0f - DayTmaxHours - DayTminHours - DayTdtHours
          : kDayHours - operatingMinutes / 60.0f;
  return std::max(count, 0);
}

void QX61Modif::AccumulateDayErrorHours(int& workHours, TDateTime day) {
  workHours = SumDayErrorHours(day, {});
}

// ---- Hourly statistics ----

void QX61Modif::StartHourStatistics(TDateTime day) {
  int unusedHours = 0;
  AccumulateDayErrorHours(unusedHours, day);
  FilledHourCount = 0;
  ReportTexts& x = ReportTextBlock;
  x.QLab = x.M1Lab = x.M2Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.P1Lab = x.P2Lab = x.P1KgfLab =
      x.P2KgfLab = x.ErrLab = ZeroText;
  DayRow.Clear();
  ErrorTotals.fill(ErrorTotal{});
  TerrHours = TdtHours = TminHours = TmaxHours = 0.0f;
}

void QX61Modif::TakeHourRecord(HOURINFO& row, const HourRecord& record, const ModifExtRecord& ext,
                               TDateTime when) {
  row.NoRecord = false;
  row.T1 = record.T1;  // the checks change the row, never the archive
  CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, when);
  row.T2 = record.T2;
  CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, when);
  if (row.T1Valid && row.T2Valid) row.DT = row.T1 - row.T2;
  row.P1 = ext.P1;
  row.P2 = ext.P2;
  DayRow.P1 += row.P1;
  DayRow.P2 += row.P2;
  ++FilledHourCount;
  row.TimeCounted = true;
}

void QX61Modif::BuildHourStatistics(TDateTime day) {
  StartHourStatistics(day);
  float operatingMinutes = 0.0f, errorMinutes = 0.0f;
  int hourIndex = 0, extIndex = 0, eventIndex = 0;

  const OrderedSearches ordered(*this);
  const std::uint32_t hourCount = HourCount.Value();
  const bool anyHour = hourCount > 0;
  const TDateTime lastStamp = anyHour ? HourRecords[hourCount - 1].DateTime : 0.0;

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[std::size_t(h)];
    const TDateTime start = HourStartStamp(day, h);
    const TDateTime end = statement::HourEndStamp(day, h);
    const HourRecord* prev = FindHourRecord(hourIndex, start);
    const HourRecord* cur = FindHourRecord(hourIndex, end);
    const ModifExtRecord* prevExt = FindHourExtRecord(extIndex, start);
    const ModifExtRecord* curExt = FindHourExtRecord(extIndex, end);
    BuildErrorPeriods(eventIndex, end);
    GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
    row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);

    if (!cur || !curExt) {
      row.NoRecord = true;
      row.T3 = row.T2 = row.T1 = row.M2 = row.M1 = row.Heat = row.DT = row.P2 = row.P1 = 0.0f;
      row.TimeCounted = anyHour && end <= lastStamp;
      if (row.TimeCounted) operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
      errorMinutes += row.ErrorSeconds / 60.0f;
      AddFlowErrorHours(TmaxHours, TminHours, TdtHours);
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable, MsgNoHourlyData + FormatDateTime(kLongDateTime, end),
                              MsgNoWorkOrErased);
      continue;
    }

    const HourRecord rec = *cur;
    const ModifExtRecord ext = *curExt;
    TakeHourRecord(row, rec, ext, end);
    AddFlowErrorHours(TmaxHours, TminHours, TdtHours);

    if (!prev || !prevExt) {
      // The hour has no mass of its own; its heat is estimated from the
      // recorded power over the minutes the error statistics leave.
      const float minutes = 60.0f - row.ErrorSeconds / 60.0f;
      operatingMinutes += minutes;
      errorMinutes += row.ErrorSeconds / 60.0f;
      row.M1 = row.M2 = 0.0f;
      row.M1Valid = row.M2Valid = false;
      row.PlusDM = row.MinusDM = row.DM = 0.0f;
      row.HeatValid = row.T1Valid;
      row.Heat = row.HeatValid ? float(rec.Heat * kHeatFactor * 0.001 * minutes / 60.0) : 0.0f;
      DayRow.Heat += row.Heat;
      PostProcessingMessage(
          StageFillTable,
          QStringLiteral(" Отсутсвуют данные за предыдущий час ") +
              FormatDateTime(kLongDateTime, start) +
              QStringLiteral(". Количество теплоты и объём теплоностителя будут оцениваться по "
                             "потребляемой мощности и расходу"),
          MsgNoWorkOrErased);
      continue;
    }

    const ModifExtRecord before = *prevExt;
    bool reset = false;
    float op = WorkTimeIncrement(1, reset, ext.WorkTime / kHourSeconds,
                                 before.WorkTime / kHourSeconds) *
               kHourSeconds;
    if (reset) ReportHourWorkTimeReset(end);
    if (op < 0.0f) {
      PostProcessingMessage(
          StageFillTable,
          QStringLiteral("Из часовой статистики для ") + FormatDateTime(kShortDateTime, end) +
              QStringLiteral(" получено отрицательное время наработки за час: (") +
              FixedText(op / kHourSeconds, 10, 1) +
              QStringLiteral(" час). Время наработки будет вычислено из статистики ошибок."),
          MsgMemoryFault);
      op = std::max(0.0f, kHourSeconds - row.ErrorSeconds);
    } else {
      bool opValid = false;
      CheckHourlyWorkTime(op, opValid, ParamWorkTime, StageFillTable, end);
      // Time with dT below dTmin is not operating time.
      op = std::max(0.0f, op - ErrorTotalByCode(16));
      if (opValid) row.ErrorSeconds = kHourSeconds - op;
    }
    row.ErrorSeconds = std::max(0.0f, row.ErrorSeconds);
    operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
    errorMinutes += row.ErrorSeconds / 60.0f;

    // A mass of the hour: the difference of the readings, both in range.
    const auto hourMass = [&](float current, float previous, bool& valid, int param,
                              const QString& name, void (QX61base::*reportReset)(TDateTime)) {
      bool massReset = false;
      float m = VolumeIncrement(1, massReset, current, previous);
      if (massReset) (this->*reportReset)(end);
      if (m < 0.0f) {
        PostProcessingMessage(
            StageFillTable,
            QStringLiteral("В часовую статистику за ") + FormatDateTime(kShortDateTime, end) +
                QStringLiteral(" занесена отрицательная масса теплоносителя ") + name +
                QStringLiteral(", накопленная за час: (") + FixedText(m, 10, 1) +
                QStringLiteral(" тонн)"),
            MsgMemoryFault);
        valid = false;
        return 0.0f;
      }
      bool previousValid = false;
      CheckVolumeMass(current, valid, param, StageFillTable, end);
      CheckVolumeMass(previous, previousValid, param, StageFillTable, start);
      return valid && previousValid ? m : 0.0f;
    };
    row.M1 = hourMass(ext.Channel1, before.Channel1, row.M1Valid, ParamM1, QStringLiteral("M1"),
                      &QX61base::ReportHourMass1Reset);
    DayRow.M1 += row.M1;
    DayRow.T1 += row.M1 * row.T1;
    if (DataSource == 1) {  // an adapter's image carries no second pipe
      row.M2 = 0.0f;
      row.M2Valid = true;
    } else {
      row.M2 = hourMass(ext.Channel2, before.Channel2, row.M2Valid, ParamM2, QStringLiteral("V2"),
                        &QX61base::ReportHourMass2Reset);
    }
    DayRow.M2 += row.M2;
    const float d = row.M1 - row.M2;
    SplitBySign(d, row.PlusDM, row.MinusDM);
    (d > 0.0f ? DayRow.PlusDM : DayRow.MinusDM) += d;
    DayRow.T2 += row.M1 * row.T2;

    row.HeatValid = row.M1Valid && row.T1Valid;
    row.Heat = row.HeatValid ? float(rec.Heat * kHeatFactor * 0.001 * op / kHourSeconds) : 0.0f;
    DayRow.Heat += row.Heat;
  }

  // The day's heat readings: their messages only.
  const TDateTime midnight = std::floor(day);
  int dayIndex = 0;
  for (const TDateTime date : {midnight - 1.0, midnight}) {
    if (const DayRecord* record = FindDailyRecord(dayIndex, date)) {
      float heat = record->Heat;
      bool ok = false;
      CheckHeat(heat, ok, ParamHeat, StageFillTable, record->DateTime);
    }
  }

  FinishHourStatistics(operatingMinutes, errorMinutes);
}

void QX61Modif::FinishHourStatistics(float operatingMinutes, float errorMinutes) {
  if (FilledHourCount > 0) {
    DayRow.NoRecord = false;
    const float divisor = DayRow.M1 > 0.0f ? DayRow.M1 : float(FilledHourCount);
    if (DayRow.T1 > 0.0f) DayRow.T1 /= divisor;
    if (DayRow.T2 > 0.0f) DayRow.T2 /= divisor;
    DayRow.P1 /= float(FilledHourCount);
    DayRow.P2 /= float(FilledHourCount);
  } else {
    DayRow.Clear();
    DayRow.NoRecord = true;
  }
  FinishHourSums(operatingMinutes, errorMinutes, true);
}

void QX61Modif::FinishHourSums(float operatingMinutes, float errorMinutes,
                               bool noWorkLessFlowErrors) {
  DayRow.ErrorSeconds = operatingMinutes / 60.0f;
  DayRow.ErrorHours = errorMinutes / 60.0f;
  TmaxHours /= kHourSeconds;
  TminHours /= kHourSeconds;
  TdtHours /= kHourSeconds;
  NoWorkHours = noWorkLessFlowErrors
                    ? kDayHours - DayRow.ErrorSeconds - TmaxHours - TminHours - TdtHours
                    : kDayHours - DayRow.ErrorSeconds;
}

// ---- The day row ----
void QX61Modif::BuildDayHourStatistics(TDateTime date, float& hourlyT1, float& hourlyT2) {
  // As the 'M' line's and modification 07's day rows run them.
  const HOURINFO hourly = mline::RunDayHours(*this, date, false);
  hourlyT1 = hourly.T1;
  hourlyT2 = hourly.T2;
}

void QX61Modif::AddDayToSums(float operatingHours, float nonOperatingHours) {
  for (HOURINFO* sum : {&TotalsRow, &FooterRow}) {
    sum->Heat += DayRow.Heat;
    sum->M1 += DayRow.M1;
    sum->M2 += DayRow.M2;
    sum->DM += DayRow.DM;
    sum->PlusDM += DayRow.PlusDM;
    sum->MinusDM += DayRow.MinusDM;
    sum->DT += DayRow.DT;
    sum->P1 += DayRow.P1;
    sum->P2 += DayRow.P2;
    sum->T1 += DayRow.T1 * DayRow.M1;
    sum->T2 += DayRow.T2 * DayRow.M1;
    sum->ErrorSeconds += operatingHours;
    sum->ErrorHours += nonOperatingHours;
  }
  TmaxHours += DayTmaxHours;
  TminHours += DayTminHours;
  NoWorkHours += DayNoWorkHours;
  TdtHours += DayTdtHours;
}

void QX61Modif::BuildDayRow(TDateTime day) {
  const TDateTime date = std::floor(day);
  const OrderedSearches ordered(*this);
  float hourlyT1 = 0.0f, hourlyT2 = 0.0f;
  BuildDayHourStatistics(date, hourlyT1, hourlyT2);
  const bool completeHours = FilledHourCount >= 24;

  int unusedHours = 0;
  AccumulateDayErrorHours(unusedHours, date);

  ReportTexts& x = ReportTextBlock;
  x.QLab = x.M1Lab = x.M2Lab = ZeroText;
  x.M3Lab = NoValueText;
  x.PlusDMLab = x.MinusDMLab = x.DMLab = x.T1Lab = x.T2Lab = x.T3Lab = x.DTLab = x.P1Lab =
      x.P2Lab = x.P3Lab = x.P1KgfLab = x.P2KgfLab = x.P3KgfLab = x.TimeLab = x.TimeErrLab =
          ZeroText;

  int index = 0, extIndex = 0;
  const DayRecord* prevDay = FindDailyRecord(index, date - 1.0);
  const DayRecord* curDay = FindDailyRecord(index, date);
  const ModifExtRecord* prevExt = FindDailyExtRecord(extIndex, date - 1.0);
  const ModifExtRecord* curExt = FindDailyExtRecord(extIndex, date);
  DayRow.Clear();

  bool t1Ok = false, t2Ok = false;
  if (curDay) {
    mline::TakeDayTemperatures(*this, completeHours, hourlyT1, hourlyT2, curDay->T1, curDay->T2,
                               date, t1Ok, t2Ok);
    DayRow.P1 = curExt->P1;
    DayRow.P2 = curExt->P2;
  } else {
    PostProcessingMessage(StageFillTable, MsgNoDailyData + FormatDateTime(kLongDateTime, date),
                          MsgNoWorkOrErased);
  }

  const bool both = prevDay && curDay && prevExt && curExt;
  DayRow.NoRecord = !both;
  if (both) {
    bool reset = false;
    float t = WorkTimeIncrement(24, reset, curExt->WorkTime / kHourSeconds,
                                prevExt->WorkTime / kHourSeconds) *
              kHourSeconds;
    if (reset) ReportDayWorkTimeReset(date);
    if (t < 0.0f) {
      PostProcessingMessage(StageTotals,
                            QStringLiteral("Из суточной статистики получено отрицательное время "
                                           "наработки за") +
                                FormatDateTime(kLongDateTime, date),
                            MsgNoWorkOrErased);
      t = 0.0f;
    } else {
      bool ok = false;
      CheckDailyWorkTime(t, ok, ParamWorkTime, StageFillTable, date);
      t = std::max(0.0f, t - DayTdtHours * kHourSeconds);
      const float e =
          (kDayHours - DayNoWorkHours - DayTmaxHours - DayTminHours - DayTdtHours) * kHourSeconds;
      if (std::fabs(e - t) > kHourSeconds)
        PostProcessingMessage(
            StageFillTable,
            QStringLiteral("Несовпадение времени наработки. Согласно статистики ") +
                QStringLiteral(" ошибок счетчик работал ") + FormatDateTime(kLongDate, date) +
                QStringLiteral(" в течение ") + FixedText(e / kHourSeconds, 10, 3) +
                QStringLiteral(" часов. ") +
                QStringLiteral("В суточной статистике зафиксировано время наработки ") +
                FixedText((curExt->WorkTime - prevExt->WorkTime) / kHourSeconds, 10, 3) +
                QStringLiteral(" часов. "),
            QStringLiteral("Ошибка может произойти при выключении прибора перед полуночью"));
    }
    DayRow.ErrorSeconds = t;
    DayRow.ErrorHours = kDayHours - t / kHourSeconds;

    const auto dayMass = [&](float current, float previous, int param, const QString& name,
                             void (QX61base::*reportReset)(TDateTime)) {
      bool massReset = false;
      const float m = VolumeIncrement(24, massReset, current, previous);
      if (massReset) (this->*reportReset)(date);
      if (m < 0.0f) {
        PostProcessingMessage(
            StageFillTable,
            QStringLiteral("Из суточной статистики за ") + FormatDateTime(kShortDateTime, date) +
                QStringLiteral(" получено отрицательная масса теплоносителя ") + name +
                QStringLiteral(", накопленная за сутки: (") + FixedText(m, 10, 1) +
                QStringLiteral(" тонн)"),
            MsgMemoryFault);
        return 0.0f;
      }
      bool curOk = false, prevOk = false;
      CheckVolumeMass(current, curOk, param, StageFillTable, date);
      CheckVolumeMass(previous, prevOk, param, StageFillTable, date - 1.0);
      return curOk && prevOk ? m : 0.0f;
    };
    DayRow.M1 = dayMass(curExt->Channel1, prevExt->Channel1, ParamM1, QStringLiteral("M1"),
                        &QX61base::ReportDayMass1Reset);
    DayRow.M2 = DataSource == 1 ? 0.0f
                                : dayMass(curExt->Channel2, prevExt->Channel2, ParamM2,
                                          QStringLiteral("M2"), &QX61base::ReportDayMass2Reset);
    DayRow.DM = DayRow.M1 - DayRow.M2;
    SplitBySign(DayRow.DM, DayRow.PlusDM, DayRow.MinusDM);

    if (TakeDayHeat(date, curDay->Heat, prevDay->Heat) == DayHeat::Valid)
      x.QLab = FixedText(DayRow.Heat, 10, 3);
  }

  if (curDay) {
    ++TotalsRowDays;
    ++FooterRowDays;
    x.M1Lab = FixedText(DayRow.M1, 10, 2);
    if (DataSource == 1) {
      x.M2Lab = x.PlusDMLab = x.MinusDMLab = NoValueText;
    } else {
      x.M2Lab = FixedText(DayRow.M2, 10, 2);
      x.PlusDMLab = FixedText(DayRow.PlusDM, 10, 2);
      x.MinusDMLab = FixedText(DayRow.MinusDM, 10, 2);
    }
    x.DMLab = FormatSignedDeviation(DayRow.DM);
    if (t1Ok) x.T1Lab = FixedText(DayRow.T1, 10, 1);
    if (t2Ok) x.T2Lab = FixedText(DayRow.T2, 10, 1);
    x.DTLab = FixedText(DayRow.DT, 10, 1);
    x.TimeLab = FixedText(DayRow.ErrorSeconds / kHourSeconds, 10, 2);
    x.TimeErrLab = FixedText(DayRow.ErrorHours, 10, 2);
    statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, DayRow.P1, DayRow.P2);
  }

  AddDayToSums(DayRow.ErrorSeconds / kHourSeconds, DayRow.ErrorHours);
  // The marks compare hours: the row keeps seconds.
  BuildErrorMarks(DayRow.ErrorSeconds / kHourSeconds);
}

// ---- Summaries ----

void QX61Modif::SetPeriodHeatText(bool bothPresent, bool bothValid, int hours, float start,
                                  float end, int decimals, bool rollOver,
                                  const QString& resetText) {
  QString& text = ReportTextBlock.DSQLab;
  PeriodHeatGcal = 0.0f;
  if (!bothPresent) {
    text = NoValueText;
    return;
  }
  if (!bothValid) {
    text = ZeroText;
    return;
  }
  bool reset = false;
  const float d = rollOver ? HeatIncrement(hours, reset, end, start) : end - start;
  if (d < 0.0f) {
    if (rollOver) PeriodHeatGcal = float(d * kHeatFactor);
    text = NoValueText;
    return;
  }
  PeriodHeatGcal = float(d * kHeatFactor);
  text = reset ? resetText : FixedText(PeriodHeatGcal, 10, decimals);
}

void QX61Modif::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  ReportTexts& x = ReportTextBlock;
  const OrderedSearches ordered(*this);
  const TDateTime before = from - 1.0;
  int index = 0, extIndex = 0;
  const DayRecord* startDay = FindDailyRecord(index, before);
  const DayRecord* endDay = FindDailyRecord(index, to);
  const ModifExtRecord* startExt = FindDailyExtRecord(extIndex, before);
  const ModifExtRecord* endExt = FindDailyExtRecord(extIndex, to);
  const int hours = int((std::ceil(to - from) + 1.0) * 24.0);
  const bool oneChannel = IsOneChannel();

  // One end of the period: its readings as texts and whether each passed.
  struct End {
    bool present = false;
    float heat = 0.0f, m1 = 0.0f, m2 = 0.0f;
    bool heatOk = false, m1Ok = false, m2Ok = false;
  };
  const auto readEnd = [&](const DayRecord* record, const ModifExtRecord* ext, TDateTime date,
                           QString& heatText, QString& m1Text, QString& m2Text,
                           QString& timeText) {
    End r;
    ReadPeriodEndHeat(ext ? record : nullptr, date, r.heat, r.heatOk, heatText);
    if (!record || !ext) {
      m1Text = m2Text = timeText = NoValueText;
      return r;
    }
    r.present = true;
    r.m1 = ext->Channel1;
    CheckVolumeMass(r.m1, r.m1Ok, ParamM1, StageTotals, date);
    m1Text = Guarded(r.m1Ok, r.m1, 10, 1);
    if (oneChannel) {
      m2Text = NoValueText;
    } else {
      r.m2 = ext->Channel2;
      CheckVolumeMass(r.m2, r.m2Ok, ParamM2, StageTotals, date);
      m2Text = Guarded(r.m2Ok, r.m2, 10, 1);
    }
    timeText = FixedText(ext->WorkTime / kHourSeconds, 10, 3);
    return r;
  };
  const End s = readEnd(startDay, startExt, before, x.S1QLab, x.S1M1Lab, x.S1M2Lab, x.S1TnarLab);
  const End e = readEnd(endDay, endExt, to, x.S2QLab, x.S2M1Lab, x.S2M2Lab, x.S2TnarLab);

  PeriodWorkHours = 0.0f;
  bool haveReadingTime = false;
  float h = 0.0f;
  SetPeriodHeatText(s.present && e.present, s.heatOk && e.heatOk, hours, s.heat, e.heat, 2, true,
                    dayMode ? FixedText(DayRow.Heat, 10, 2) : x.ItQLab);
  if (!s.present || !e.present) {
    x.DSM1Lab = x.DSM2Lab = x.DSTnarLab = NoValueText;
  } else {
    // A mass difference; on a reset in between the days' sum stands in.
    const auto massDifference = [&](float start, float end, float& period, float dayValue,
                                    const QString& footerText) {
      bool reset = false;
      period = VolumeIncrement(hours, reset, end, start);
      if (period < 0.0f) return NoValueText;
      if (!reset) return FixedText(period, 10, 1);
      return dayMode ? FixedText(dayValue, 10, 1) : footerText;
    };
    x.DSM1Lab = s.m1Ok && e.m1Ok ? massDifference(s.m1, e.m1, PeriodM1, DayRow.M1, x.ItM1Lab)
                                 : ZeroText;
    if (oneChannel)
      x.DSM2Lab = DataSource == 1 ? NoValueText : ZeroText;
    else
      x.DSM2Lab = s.m2Ok && e.m2Ok
                      ? massDifference(s.m2, e.m2, PeriodM2, DayRow.M2, x.ItM2Lab)
                      : NoValueText;

    bool reset = false;
    const float t = WorkTimeIncrement(hours, reset, endExt->WorkTime / kHourSeconds,
                                      startExt->WorkTime / kHourSeconds) *
                    kHourSeconds;
    if (t >= 0.0f) {
      haveReadingTime = true;
      h = t / kHourSeconds;
      PeriodWorkHours = h;
      if (dayMode)
        x.DSTnarLab = HoursAndMinutesText(CaptionForm, reset ? DayRow.ErrorSeconds : h);
      else
        x.DSTnarLab = reset ? x.ItTimeLab : FixedText(h, 10, 3);
    } else {
      PostProcessingMessage(
          StageTotals, QStringLiteral("Из суточной статистики получено отрицательное время наработки. "),
          QStringLiteral("???"));
      x.DSTnarLab = NoValueText;
    }
  }
  x.S1TerrLab = x.S2TerrLab = NoValueText;

  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  if (!haveReadingTime) {
    x.TrabLab = FixedText(float(hours) - TmaxHours - TminHours - NoWorkHours - TdtHours, 10, 3);
    x.T4Lab = FixedText(NoWorkHours, 10, 3);
    x.T5Lab = FixedText(TdtHours, 10, 1);
    x.DSTerrLab = FixedText(TdtHours + TmaxHours + TminHours + NoWorkHours, 10, 3);
    PeriodNoWorkHours = NoWorkHours;
  } else {
    const float err = float(hours) - TmaxHours - TminHours - NoWorkHours - TdtHours;
    const float own = h - TdtHours;
    float used = own;
    if (std::fabs(own - err) > 1.0f) {
      PostProcessingMessage(
          StageTotals,
          QStringLiteral("Несовпадение времени наработки. Согласно статистики ошибок счетчик "
                         "работал c ") +
              FormatDateTime(kLongDate, before) + QStringLiteral(" по ") +
              FormatDateTime(kLongDate, to) + QStringLiteral(" в течение ") +
              FixedText(err, 10, 3) + QStringLiteral(" часов. ") +
              QStringLiteral("В суточной статистике зафиксировано время наработки ") +
              FixedText(h, 10, 3) + QStringLiteral(" часов. "),
          QStringLiteral("????"));
      used = err;
    }
    x.TrabLab = FixedText(used, 10, 3);
    x.T5Lab = FixedText(TdtHours, 10, 3);
    x.TnopowerLab = FixedText(TerrHours, 10, 3);
    const float noWork = std::max(0.0f, float(hours) - TmaxHours - TminHours - TdtHours - used);
    x.T4Lab = FixedText(noWork, 10, 3);
    PeriodNoWorkHours = noWork;
    const float idle = float(hours) - own;
    x.DSTerrLab = dayMode ? HoursAndMinutesText(CaptionForm, idle) : FixedText(idle, 10, 3);
  }
  SetDeviationText(FooterRow.PlusDM, FooterRow.MinusDM);
  CheckIntegratorReadings(Current.Clock, Current.E, Current.V1, Current.V2,
                          Current.WorkTime / kHourSeconds);
}

void QX61Modif::BuildDayWorkTimeSummary(TDateTime day) {
  BuildWorkTimeSummary(true, day, day);
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
}
