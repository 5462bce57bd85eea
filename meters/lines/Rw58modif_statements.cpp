// RW58Modif: hourly statistics and rows, day rows, totals, footer and the
// operating-time summaries of the modified-firmware liquid meter.
//
// The extension records carry: P1, P2; Pipe1, Pipe2 the volumes V1, V2
// (m³); Channel1, Channel2 the masses M1, M2 (t); WorkTime the operating
// time (hours). Hourly ones hold the hour's amounts, daily ones the
// integrator readings.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/Rw58Common.h"
#include "meters/lines/Rw58modif.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using statement::Guarded;
using statement::kDayHours;
using statement::kHourSeconds;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kShortDateTime = QStringLiteral("dd-mm-yy hh:mm:ss");

}  // namespace

// ---- Hourly statistics ----

void RW58Modif::BuildHourStatistics(TDateTime day) {
  int unusedHours = 0;
  AccumulateDayErrorHours(unusedHours, day);
  ReportTexts& x = ReportTextBlock;
  x.V1Lab = x.V2Lab = x.M1Lab = x.M2Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.P1Lab = x.P2Lab =
      x.ErrLab = ZeroText;
  DayRow.Clear();
  ErrorTotals.fill(ErrorTotal{});
  FilledHourCount = 0;
  // Tdt is not counted per hour here: cleared, so that the summary's text
  // shows nothing of an earlier statement.
  TminHours = TmaxHours = TerrHours = TdtHours = 0.0f;
  float minutes = 0.0f;
  int fullHours = 24;
  const bool t1 = HasT1(), t2 = HasT2(), t3 = HasT3(), onePipe = IsOneChannel();
  const TDateTime newest =
      HourCount.Value() > 0 ? HourRecords[HourCount.Value() - 1].DateTime : 0.0;

  const OrderedSearches ordered(*this);
  int hourIndex = 0, extIndex = 0, eventIndex = 0;
  // A negative amount of an extension record: reported, taken as 0.
  const auto negative = [this](TDateTime when, const QString& what, float value,
                               const QString& unit) {
    PostProcessingMessage(StageFillTable,
                          QStringLiteral("В часовую статистику за ") +
                              platform::FormatDateTime(kShortDateTime, when) + what +
                              FixedText(value, 10, 1) + unit,
                          MsgMemoryFault);
  };
  const auto amount = [&](float value, bool& ok, int param, TDateTime when, const QString& what,
                          const QString& unit) {
    ok = false;
    if (value < 0.0f) {
      negative(when, what, value, unit);
      return 0.0f;
    }
    CheckVolumeMass(value, ok, param, StageFillTable, when);
    return value;
  };

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[h];
    const TDateTime start = rw58::HourStartStamp(day, h);
    const TDateTime end = statement::HourEndStamp(day, h);
    const HourRecord* rec = FindHourRecord(hourIndex, start);
    const ModifExtRecord* ext = FindHourExtRecord(extIndex, start);
    BuildErrorPeriods(eventIndex, end);
    GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
    row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);

    if (rec && ext) {
      row.NoRecord = false;
      row.T1 = row.T2 = row.T3 = 0.0f;
      row.T1Valid = row.T2Valid = row.T3Valid = false;
      if (t1) {
        row.T1 = rec->T1;
        CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, start);
      }
      if (t2) {
        row.T2 = rec->T2;
        CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, start);
      }
      if (t3) {
        row.T3 = rec->T3;
        CheckTemperature3(row.T3, row.T3Valid, ParamT3, StageFillTable, start);
        DayRow.T3 += row.T3;
      }
      if (!BlankP1P2Columns) {
        row.P1 = ext->P1;
        row.P2 = ext->P2;
        DayRow.P1 += row.P1;
        DayRow.P2 += row.P2;
      }
      ++FilledHourCount;
      row.TimeCounted = true;

      // Operating seconds: the record's own while the mains stayed on,
      // else what the error time leaves.
      const float left = std::max(0.0f, kHourSeconds - row.ErrorSeconds);
      float work = ErrorTotals[1].Seconds == 0.0f ? ext->WorkTime * kHourSeconds : left;
      if (work < 0.0f) {
        PostProcessingMessage(
            StageFillTable,
            QStringLiteral("В часовой статистике для ") +
                platform::FormatDateTime(kShortDateTime, start) +
                QStringLiteral(" обнаружено отрицательное время наработки за час: (") +
                FixedText(ext->WorkTime, 10, 1) +
                QStringLiteral(" час). Время наработки будет вычислено из статистики ошибок."),
            MsgMemoryFault);
      } else {
        bool ok = false;
        CheckHourlyWorkTime(work, ok, ParamWorkTime, StageFillTable, start);
        if (ok) row.ErrorSeconds = kHourSeconds - work;
      }
      row.ErrorSeconds = std::max(row.ErrorSeconds, 0.0f);
      minutes += 60.0f - row.ErrorSeconds / 60.0f;

      row.M1 = amount(ext->Channel1, row.M1Valid, ParamM1, start,
                      QStringLiteral(" занесена отрицательный объем жидкости M1, накопленный за "
                                     "час: ("),
                      QStringLiteral(" тонн)"));
      DayRow.M1 += row.M1;
      row.V1 = amount(ext->Pipe1, row.V1Valid, ParamV1, start,
                      QStringLiteral(" занесена отрицательный объем жидкости V1, накопленный за "
                                     "час: ("),
                      QStringLiteral(" M3)"));
      DayRow.V1 += row.V1;
      DayRow.T1 += row.T1;
      if (onePipe) {
        row.M2 = row.V2 = 0.0f;
        row.M2Valid = row.V2Valid = false;
      } else {
        row.M2 = amount(ext->Channel2, row.M2Valid, ParamM2, start,
                        QStringLiteral(" занесена отрицательная масса жидкости M2, накопленная "
                                       "за час: ("),
                        QStringLiteral(" тонн)"));
        row.V2 = amount(ext->Pipe2, row.V2Valid, ParamV2, start,
                        QStringLiteral(" занесена отрицательный объем жидкости V2, накопленный "
                                       "за час: ("),
                        QStringLiteral(" M3)"));
        DayRow.M2 += row.M2;
        DayRow.V2 += row.V2;
      }
      DayRow.T2 += row.T2;
    } else {
      row.NoRecord = true;
      row.T1 = row.T2 = row.T3 = row.M1 = row.M2 = row.V1 = row.V2 = row.P1 = row.P2 = 0.0f;
      row.TimeCounted = HourCount.Value() > 0 && start <= newest;
      const float m = 60.0f - row.ErrorSeconds / 60.0f;
      QString note;
      if (row.TimeCounted) {
        minutes += m;
        if (m > 0.0f)
          note = QStringLiteral(". Согласно статистике ошибок в течение указанного часа прибор "
                                "работал ") +
                 FixedText(m, 10, 1) + QStringLiteral(" минут.");
      }
      TmaxHours += ErrorTotalByCode(11);
      TminHours += ErrorTotalByCode(12);
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable,
                              MsgNoHourlyData + platform::FormatDateTime(kLongDateTime, start) +
                                  note,
                              MsgNoWorkOrErased);
    }
    DiscountFlowErrorHour(fullHours, end);
  }

  const int count = FilledHourCount;
  if (fullHours != count && count > 0) {
    int dayIndex = 0;
    const TDateTime midnight = std::floor(day);
    const bool prev = FindDailyRecord(dayIndex, midnight - 1.0) != nullptr;
    if (prev && FindDailyRecord(dayIndex, midnight)) rw58::PostHourCountMismatch(*this, count, fullHours);
  }

  if (count > 0) {
    DayRow.NoRecord = false;
    if (DayRow.T1 > 0.0f) DayRow.T1 /= float(count);
    if (DayRow.T2 > 0.0f) DayRow.T2 /= float(count);
    if (!BlankP1P2Columns) {
      DayRow.P1 /= float(count);
      DayRow.P2 /= float(count);
    }
    if (t3) DayRow.T3 /= float(count);
  } else {
    DayRow.Clear();
    DayRow.NoRecord = true;
  }
  DayRow.ErrorSeconds = minutes / 60.0f;
  // The missing hours' flow errors were summed in seconds.
  TmaxHours /= kHourSeconds;
  TminHours /= kHourSeconds;
  NoWorkHours = kDayHours - DayRow.ErrorSeconds;
}

// ---- Hourly statement texts ----

void RW58Modif::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  QX61Normal::FormatHourRow(hour);
  const HOURINFO& r = HourInfo[hour];
  ReportTexts& x = ReportTextBlock;
  const bool onePipe = IsOneChannel();
  const auto temperature = [](bool has, bool record, bool valid, float value) {
    if (!has) return NoValueText;
    return record ? Guarded(valid, value, 10, 1) : ZeroText;
  };
  const bool record = !r.NoRecord;
  x.V1Lab = record ? Guarded(r.V1Valid, r.V1, 10, 2) : ZeroText;
  x.V2Lab = record && onePipe ? NoValueText : record ? Guarded(r.V2Valid, r.V2, 10, 2) : ZeroText;
  if (BlankP1P2Columns) {
    x.P1Lab = x.P2Lab = NoValueText;
  } else if (record) {
    x.P1Lab = FixedText(r.P1, 5, 2);
    x.P2Lab = FixedText(r.P2, 5, 2);
  } else {
    x.P1Lab = x.P2Lab = ZeroText;
  }
  x.T1Lab = temperature(HasT1(), record, r.T1Valid, r.T1);
  x.T2Lab = temperature(HasT2(), record, r.T2Valid, r.T2);
  x.T3Lab = temperature(HasT3(), record, r.T3Valid, r.T3);
}

void RW58Modif::FormatHourSummary() {
  QX61Normal::FormatHourSummary();
  const HOURINFO& d = DayRow;
  ReportTexts& x = ReportTextBlock;
  const auto mean = [](bool has, float value) {
    return has ? FixedText(value, 10, 1) : NoValueText;
  };
  x.ItV1Lab = FixedText(d.V1, 10, 1);
  x.ItV2Lab = IsOneChannel() ? NoValueText : FixedText(d.V2, 10, 1);
  x.ItT1Lab = mean(HasT1(), d.T1);
  x.ItT2Lab = mean(HasT2(), d.T2);
  x.ItT3Lab = mean(HasT3(), d.T3);
  rw58::FormatPressureTexts(x.ItP1Lab, x.ItP2Lab, d, BlankP1P2Columns);
  if (CaptionForm != 0) x.ItTimeLab += QStringLiteral(",час");
}

// ---- Daily statement ----

void RW58Modif::BuildDayRow(TDateTime day) {
  const DailyRowReplay replay(*this);
  const OrderedSearches ordered(*this);
  const TDateTime date = std::floor(day);
  int workHours = 0;
  AccumulateDayErrorHours(workHours, date);

  ReportTexts& x = ReportTextBlock;
  x.QLab = x.M1Lab = x.M2Lab = x.DMLab = x.V1Lab = x.V2Lab = x.T1Lab = x.T2Lab = x.T3Lab =
      x.P1Lab = x.P2Lab = x.TimeLab = ZeroText;

  int index = 0, extIndex = 0;
  const DayRecord* prev = FindDailyRecord(index, date - 1.0);
  const ModifExtRecord* prevExt = FindDailyExtRecord(extIndex, date - 1.0);
  const DayRecord* cur = FindDailyRecord(index, date);
  const ModifExtRecord* curExt = FindDailyExtRecord(extIndex, date);
  DayRow.Clear();

  const bool t1 = HasT1(), t2 = HasT2(), t3 = HasT3(), onePipe = IsOneChannel();
  bool ok1 = true, ok2 = true, ok3 = true;
  if (!cur) {
    rw58::PostNoDailyData(*this, StageFillTable, date);
  } else {
    DayRow.NoRecord = true;
    if (t1) {
      DayRow.T1 = cur->T1;
      CheckTemperature(DayRow.T1, ok1, ParamT1, StageFillTable, date);
    }
    if (t2) {
      DayRow.T2 = cur->T2;
      CheckTemperature(DayRow.T2, ok2, ParamT2, StageFillTable, date);
    }
    if (t3) {
      DayRow.T3 = cur->T3;
      CheckTemperature3(DayRow.T3, ok3, ParamT3, StageFillTable, date);
    }
    if (!BlankP1P2Columns) {
      DayRow.P1 = curExt->P1;
      DayRow.P2 = curExt->P2;
    }
  }

  if (cur && prev) {
    DayRow.NoRecord = false;
    const auto negative = [this, date](const QString& what, float value, const QString& unit) {
      PostProcessingMessage(StageFillTable,
                            QStringLiteral("Из суточной статистики за ") +
                                platform::FormatDateTime(kShortDateTime, date) + what +
                                FixedText(value, 10, 1) + unit,
                            MsgMemoryFault);
    };
    bool reset = false;
    float w = WorkTimeIncrement(24, reset, curExt->WorkTime, prevExt->WorkTime);
    if (reset) ReportDayWorkTimeReset(date);
    if (w < 0.0f) {
      PostProcessingMessage(StageTotals,
                            QStringLiteral("Из суточной статистики получено отрицательное время "
                                           "наработки за") +
                                platform::FormatDateTime(kLongDateTime, date),
                            MsgNoWorkOrErased);
      w = 0.0f;
    }
    DayRow.ErrorSeconds = w;

    // The day's amount of one integrator: 0 for a negative increment
    // (reported) or a reading out of range; a reset keeps the end reading.
    const auto amount = [&](float later, float earlier, int param, void (QX61base::*reportReset)(TDateTime),
                            const QString& what, const QString& unit) {
      bool wasReset = false;
      const float d = VolumeIncrement(24, wasReset, later, earlier);
      if (wasReset) (this->*reportReset)(date);
      if (d < 0.0f) {
        negative(what, d, unit);
        return 0.0f;
      }
      bool laterOk = false, earlierOk = false;
      CheckVolumeMass(later, laterOk, param, StageFillTable, date);
      CheckVolumeMass(earlier, earlierOk, param, StageFillTable, date - 1.0);
      return laterOk && earlierOk ? d : 0.0f;
    };
    DayRow.M1 = amount(curExt->Channel1, prevExt->Channel1, ParamM1,
                       &QX61base::ReportDayLiquidMass1Reset,
                       QStringLiteral(" получена отрицательная масса жидкости M1, накопленная за "
                                      "сутки: ("),
                       QStringLiteral(" тонн)"));
    DayRow.V1 = amount(curExt->Pipe1, prevExt->Pipe1, ParamV1,
                       &QX61base::ReportDayLiquidVolume1Reset,
                       QStringLiteral(" получен отрицательный объем жидкости V1, накопленный за "
                                      "сутки: ("),
                       QStringLiteral(" м3)"));
    if (!onePipe) {
      DayRow.M2 = amount(curExt->Channel2, prevExt->Channel2, ParamM2,
                         &QX61base::ReportDayLiquidMass2Reset,
                         QStringLiteral(" получено отрицательная масса жидкости M2, накопленная "
                                        "за сутки: ("),
                         QStringLiteral(" тонн)"));
      DayRow.V2 = amount(curExt->Pipe2, prevExt->Pipe2, ParamV2,
                         &QX61base::ReportDayLiquidVolume2Reset,
                         QStringLiteral(" получено отрицательный объем жидкости V2, накопленный "
                                        "за сутки: ("),
                         QStringLiteral(" м3)"));
    }
  } else {
    DayRow.NoRecord = true;
  }

  if (cur) {
    ++TotalsRowDays;
    ++FooterRowDays;
    x.M1Lab = FixedText(DayRow.M1, 10, 2);
    x.V1Lab = FixedText(DayRow.V1, 10, 2);
    if (onePipe) {
      x.M2Lab = x.V2Lab = NoValueText;
    } else {
      x.M2Lab = FixedText(DayRow.M2, 10, 2);
      x.V2Lab = FixedText(DayRow.V2, 10, 2);
    }
    x.T1Lab = t1 ? Guarded(ok1, DayRow.T1, 10, 1) : NoValueText;
    x.T2Lab = t2 ? Guarded(ok2, DayRow.T2, 10, 1) : NoValueText;
    x.T3Lab = t3 ? Guarded(ok3, DayRow.T3, 10, 1) : NoValueText;
    x.TimeLab = FixedText(DayRow.ErrorSeconds, 10, 3);
    rw58::FormatPressureTexts(x.P1Lab, x.P2Lab, DayRow, BlankP1P2Columns);
  }

  for (HOURINFO* sums : {&TotalsRow, &FooterRow}) {
    sums->M1 += DayRow.M1;
    sums->M2 += DayRow.M2;
    sums->V1 += DayRow.V1;
    sums->V2 += DayRow.V2;
    sums->T1 += DayRow.T1;
    sums->T2 += DayRow.T2;
    sums->ErrorSeconds += DayRow.ErrorSeconds;
    sums->P1 += DayRow.P1;
    sums->P2 += DayRow.P2;
    if (t3) sums->T3 += DayRow.T3;
  }
  TmaxHours += DayTmaxHours;
  TminHours += DayTminHours;
  NoWorkHours += DayNoWorkHours;
  TdtHours += DayTdtHours;
}

namespace {

rw58::SumColumns ModifColumns(const RW58Modif& m) {
  return {.onePipe = m.IsOneChannel(),
          .dashT1 = !m.HasT1(),
          .dashT2 = !m.HasT2(),
          .dashT3 = !m.HasT3(),
          .dashP = m.BlankP1P2Columns};
}

}  // namespace

void RW58Modif::BuildTotalsRow() {
  ReportTexts& x = ReportTextBlock;
  rw58::FormatSums({.V1 = &x.V1Lab, .V2 = &x.V2Lab, .M1 = &x.M1Lab, .M2 = &x.M2Lab,
                    .T1 = &x.T1Lab, .T2 = &x.T2Lab, .T3 = &x.T3Lab, .P1 = &x.P1Lab,
                    .P2 = &x.P2Lab, .Time = &x.TimeLab},
                   TotalsRow, TotalsRowDays, ModifColumns(*this));
}

void RW58Modif::BuildDailyFooter() {
  ReportTexts& x = ReportTextBlock;
  rw58::FormatSums({.V1 = &x.ItV1Lab, .V2 = &x.ItV2Lab, .M1 = &x.ItM1Lab, .M2 = &x.ItM2Lab,
                    .T1 = &x.ItT1Lab, .T2 = &x.ItT2Lab, .T3 = &x.ItT3Lab, .P1 = &x.ItP1Lab,
                    .P2 = &x.ItP2Lab, .Time = &x.ItTimeLab},
                   FooterRow, FooterRowDays, ModifColumns(*this));
  if (FooterRowDays > 0) {
    const float n = float(FooterRowDays);
    FooterRow.T1 /= n;
    FooterRow.T2 /= n;
    FooterRow.T3 /= n;
    FooterRow.P1 /= n;
    FooterRow.P2 /= n;
  }
}

// ---- Operating-time summaries ----

void RW58Modif::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  const int hours = (int(std::ceil(to - from)) + 1) * 24;
  const TDateTime startDate = std::floor(from) - 1.0;
  const TDateTime endDate = std::floor(to);
  int index = 0;
  const DayRecord* a = FindDailyRecord(index, startDate);
  const ModifExtRecord* aExt = a ? &DayExtRecords[std::size_t(index)] : nullptr;
  const DayRecord* b = FindDailyRecord(index, endDate);
  const ModifExtRecord* bExt = b ? &DayExtRecords[std::size_t(index)] : nullptr;
  ReportTexts& x = ReportTextBlock;
  rw58::ClearHeatSummaryTexts(x);
  const bool onePipe = IsOneChannel();

  // The readings of one end of the period, each checked; "0" in its text
  // when it failed.
  struct Reading {
    float value = 0.0f;
    bool ok = false;
  };
  struct End {
    Reading m1, v1, m2, v2;
  };
  const auto readEnd = [&](const ModifExtRecord* e, TDateTime date, QString& m1Text,
                           QString& v1Text, QString& m2Text, QString& v2Text, QString& workText) {
    End r;
    if (!e) {
      m1Text = v1Text = m2Text = v2Text = workText = NoValueText;
      rw58::PostNoDailyData(*this, StageTotals, date);
      return r;
    }
    const auto take = [&](float value, int param, QString& text) {
      Reading reading{value, false};
      CheckVolumeMass(reading.value, reading.ok, param, StageTotals, date);
      text = Guarded(reading.ok, reading.value, 10, 1);
      return reading;
    };
    r.m1 = take(e->Channel1, ParamM1, m1Text);
    r.v1 = take(e->Pipe1, ParamV1, v1Text);
    if (onePipe) {
      m2Text = v2Text = NoValueText;
    } else {
      r.m2 = take(e->Channel2, ParamM2, m2Text);
      r.v2 = take(e->Pipe2, ParamV2, v2Text);
    }
    workText = FixedText(e->WorkTime, 10, 3);
    return r;
  };
  const End start = readEnd(aExt, startDate, x.S1M1Lab, x.S1V1Lab, x.S1M2Lab, x.S1V2Lab,
                            x.S1TnarLab);
  const End end = readEnd(bExt, endDate, x.S2M1Lab, x.S2V1Lab, x.S2M2Lab, x.S2V2Lab,
                          x.S2TnarLab);
  PeriodHeatGcal = 0.0f;
  PeriodWorkHours = 0.0f;

  bool haveWork = false;
  float work = 0.0f;
  if (!aExt || !bExt) {
    x.DSM1Lab = x.DSV1Lab = x.DSM2Lab = x.DSV2Lab = x.DSTnarLab = NoValueText;
  } else {
    // An amount of the period; on a reset the sum of the days (the footer's
    // text) or of the day's hours stands in.
    const auto amount = [&](const Reading& s, const Reading& e, const QString& footer,
                            float dayValue, const QString& failed) {
      if (!s.ok || !e.ok) return failed;
      bool reset = false;
      const float d = VolumeIncrement(hours, reset, e.value, s.value);
      if (d < 0.0f) return NoValueText;
      if (!reset) return FixedText(d, 10, 1);
      return dayMode ? FixedText(dayValue, 10, 1) : footer;
    };
    x.DSM1Lab = amount(start.m1, end.m1, x.ItM1Lab, DayRow.M1, ZeroText);
    x.DSV1Lab = amount(start.v1, end.v1, x.ItV1Lab, DayRow.V1, ZeroText);
    if (onePipe) {
      x.DSM2Lab = x.DSV2Lab = NoValueText;
    } else {
      x.DSM2Lab = amount(start.m2, end.m2, x.ItM2Lab, DayRow.M2, NoValueText);
      x.DSV2Lab = amount(start.v2, end.v2, x.ItV2Lab, DayRow.V2, NoValueText);
    }

    bool reset = false;
    const float w = WorkTimeIncrement(hours, reset, bExt->WorkTime, aExt->WorkTime);
    if (w < 0.0f) {
      rw58::PostNegativeWorkTime(*this);
      x.DSTnarLab = NoValueText;
    } else {
      // The increment, not the plain difference: a roll-over or a reset
      // must not make the operating time negative. On a reset the days'
      // (hours') sum stands in, as the text shows.
      haveWork = true;
      if (!reset) {
        work = w;
        x.DSTnarLab = dayMode ? rw58::DayHoursText(work) : FixedText(work, 10, 3);
      } else if (dayMode) {
        work = DayRow.ErrorSeconds;
        x.DSTnarLab = rw58::DayHoursText(work);
      } else {
        work = FooterRow.ErrorSeconds;
        x.DSTnarLab = x.ItTimeLab;
      }
      PeriodWorkHours = work;
    }
  }

  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  x.T5Lab = FixedText(TdtHours, 10, 1);
  if (!haveWork) {
    x.TrabLab = FixedText(float(hours) - NoWorkHours, 10, 3);
    x.T4Lab = FixedText(NoWorkHours, 10, 3);
    x.DSTerrLab = FixedText(NoWorkHours, 10, 3);
    PeriodNoWorkHours = NoWorkHours;
    return;
  }
  const float byErrors = float(hours) - NoWorkHours;
  float shown = work;
  if (std::fabs(work - byErrors) > 1.0f) {
    PostProcessingMessage(
        StageTotals,
        QStringLiteral("Несовпадение времени наработки. Согласно статистики ошибок счетчик работал "
                       "c ") +
            platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), startDate) +
            QStringLiteral(" по ") + platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), endDate) +
            QStringLiteral(" в течение ") + FixedText(byErrors, 10, 3) + QStringLiteral(" часов. ") +
            QStringLiteral("В суточной статистике зафиксировано время наработки ") +
            FixedText(work, 10, 3) + QStringLiteral(" часов. "),
        QStringLiteral("????"));
    shown = byErrors;
  }
  x.TrabLab = FixedText(shown, 10, 3);
  const float other = std::max(0.0f, float(hours) - shown);
  x.T4Lab = FixedText(other, 10, 3);
  PeriodNoWorkHours = other;
  const float rest = float(hours) - work;
  x.DSTerrLab = dayMode ? rw58::DayHoursText(rest) : FixedText(rest, 10, 3);
}

void RW58Modif::BuildDayWorkTimeSummary(TDateTime day) { BuildWorkTimeSummary(true, day, day); }
