// QX613Base: the hourly statistics of a statement day from the hourly 'M'
// records, and the texts of the hourly statement.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using statement::Guarded;
using statement::SplitBySign;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kShortDateTime = QStringLiteral("dd-mm-yy hh:mm:ss");

// The stamp the block decoders give hour `hour` of `date`.
TDateTime HourStamp(TDateTime date, int hour) { return date + (hour * 3600) / platform::kSecondsPerDay; }

// Everything an hour computes from its record and the one before.
void ClearIncrements(HOURINFO& row) {
  row.M1 = row.M2 = row.M3 = row.V1 = row.V2 = 0.0f;
  row.M1Valid = row.M2Valid = row.V1Valid = row.V2Valid = false;
  row.PlusDM = row.MinusDM = row.DM = row.PlusDV = row.MinusDV = row.DV = 0.0f;
  row.Heat = row.Q1 = row.Q2 = row.E2 = row.M4 = row.V4 = 0.0f;
  row.HeatValid = row.Q1Valid = row.Q2Valid = row.E2Valid = row.M4Valid = row.V4Valid = false;
  row.AltT2 = row.AltDT = 0.0f;
  row.AltT2Valid = false;
}

}  // namespace

// ---- Record search ----

bool QX613Base::StoreInOrder(const std::array<ModifM02ExtRecord, MaxHourRecords>& store,
                             std::uint32_t count) {
  for (std::uint32_t k = 0; k < count; ++k) {
    const TDateTime t = store[k].DateTime;
    if (t != t || (k > 0 && t < store[k - 1].DateTime)) return false;
  }
  return true;
}

bool QX613Base::StoreInOrder(const std::array<ModifM02ExtRecord, MaxHourRecords>& store, std::uint32_t count,
                             KnownOrder& known) const {
  if (in_day_row_ && known.Known && known.Count == count) return known.InOrder;
  const bool inOrder = StoreInOrder(store, count);
  known = {in_day_row_, count, inOrder};
  return inOrder;
}

const ModifM02ExtRecord* QX613Base::FindMRecord(
    const std::array<ModifM02ExtRecord, MaxHourRecords>& store, std::uint32_t count, bool inOrder,
    int& index, TDateTime stamp) {
  const int n = int(std::min<std::size_t>(count, store.size()));
  const int from = std::clamp(index, 0, n);
  if (inOrder) {
    const auto it = std::lower_bound(store.begin() + from, store.begin() + n, stamp,
                                     [](const ModifM02ExtRecord& r, TDateTime t) { return r.DateTime < t; });
    if (it == store.begin() + n || it->DateTime != stamp) return nullptr;
    index = int(it - store.begin());
    return &*it;
  }
  for (int k = from; k < n; ++k) {
    if (store[k].DateTime == stamp) {
      index = k;
      return &store[k];
    }
  }
  return nullptr;
}

QString QX613Base::ErrorCodesText(const ModifM02ExtRecord& record) {
  QStringList codes;
  if (record.TminHours > 0.0f) codes << QStringLiteral("1");
  if (record.TmaxHours > 0.0f) codes << QStringLiteral("2");
  if (record.TdtHours > 0.0f) codes << QStringLiteral("3");
  if (1.0f - record.WorkHours - record.TmaxHours - record.TminHours - record.TdtHours > 0.001f)
    codes << QStringLiteral("4");
  return codes.join(QLatin1Char(','));
}

// ---- Hourly statistics ----

void QX613Base::TakePressures(HOURINFO& row, const ModifM02ExtRecord& record, TDateTime when) {
  bool ok = false;
  row.P1 = record.P1;
  CheckPressure(row.P1, ok, ParamP1, StageFillTable, when);
  row.P2 = record.P2;
  CheckPressure(row.P2, ok, ParamP2, StageFillTable, when);
  row.P3 = record.P3;
  CheckPressure(row.P3, ok, ParamP3, StageFillTable, when);
}

void QX613Base::BuildHourStatistics(TDateTime day) {
  using statement::kHourSeconds;
  const TDateTime date = std::floor(day);
  DayRow.Clear();
  ErrorTotals.fill(ErrorTotal{});
  TmaxHours = TminHours = TdtHours = TerrHours = 0.0f;
  HoursAfterLastRecord = 0;

  const std::uint32_t count = HourCount.Value();
  const TDateTime newest = count > 0 ? HourMRecords[count - 1].DateTime : 0.0;
  StatementDayIsLastDay = count > 0 && std::floor(newest) == date;
  const bool inOrder = StoreInOrder(HourMRecords, count, hour_order_);
  const bool oneChannel = IsOneChannel();
  const QString massUnit = VolumeCaptions ? QStringLiteral("куб м") : QStringLiteral(" тонн)");

  const auto negative = [this](const QString& head, TDateTime when, const QString& middle,
                               float value, const QString& tail) {
    PostProcessingMessage(StageFillTable,
                          head + platform::FormatDateTime(kShortDateTime, when) + middle +
                              FixedText(value, 10, 1) + tail,
                          MsgMemoryFault);
  };
  const QString perHour = QStringLiteral("Согласно часовой статистике за ");

  int index = 0;
  int eventIndex = 0;
  int filled = 0;
  double sumT3 = 0.0, sumP1 = 0.0, sumP2 = 0.0, sumP3 = 0.0;
  double weightedT1 = 0.0, weightedT2 = 0.0, weightedAltT2 = 0.0;

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[h];
    const TDateTime hourEnd = HourStamp(date, h);
    TDateTime hourStart = h == 0 ? HourStamp(date - 1.0, 23) : HourStamp(date, h - 1);
    float gap = 0.0f;

    const ModifM02ExtRecord* prevFound = FindMRecord(HourMRecords, count, inOrder, index, hourStart);
    const ModifM02ExtRecord* curFound = FindMRecord(HourMRecords, count, inOrder, index, hourEnd);

    // The events of the hour after the record's stamp (the meter's own
    // convention for the 'M' line). The first hour's walk takes the log
    // from its start, or resumes where the day before in a pass left it.
    if (h == 0)
      ReplayEventsToMidnight(eventIndex, statement::HourEndStamp(date, h));
    else
      BuildErrorPeriods(eventIndex, statement::HourEndStamp(date, h));
    TerrHours += ErrorTotalByCode(1) / kHourSeconds;

    if (!curFound) {
      row.NoRecord = true;
      row.TimeCounted = false;
      row.T1 = row.T2 = row.T3 = row.DT = 0.0f;
      row.P1 = row.P2 = row.P3 = row.ErrorSeconds = 0.0f;
      ClearIncrements(row);
      row.ErrorCodes.clear();
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable,
                              MsgNoHourlyData + platform::FormatDateTime(kLongDateTime, hourEnd),
                              MsgNoWorkOrErased);
      if (StatementDayIsLastDay && hourEnd > newest) ++HoursAfterLastRecord;
      continue;
    }

    const ModifM02ExtRecord cur = *curFound;  // the checks change copies, never the archive
    const int curIndex = index;
    row.NoRecord = false;
    row.T1 = cur.T1;
    CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, hourEnd);
    row.T2 = cur.T2;
    CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, hourEnd);
    row.DT = 0.0f;
    row.ErrorCodes = ErrorCodesText(cur);
    row.ErrorSeconds = (1.0f - cur.WorkHours) * kHourSeconds;
    TakePressures(row, cur, hourEnd);
    sumP1 += row.P1;
    sumP2 += row.P2;
    sumP3 += row.P3;
    row.T3 = cur.T3;
    CheckTemperature3(row.T3, row.T3Valid, ParamT3, StageFillTable, hourEnd);
    sumT3 += row.T3;
    ++filled;

    ModifM02ExtRecord prev;
    bool withPrevious = true;
    if (prevFound) {
      prev = *prevFound;
      bool reset = false;
      const float worked = WorkTimeIncrement(1, reset, cur.WorkCounter, prev.WorkCounter);
      row.ErrorSeconds = (1.0f - worked) * kHourSeconds;
      if (reset) ReportHourWorkTimeReset(hourEnd);
      if (row.ErrorSeconds < 0.0f) row.ErrorSeconds = 0.0f;
    } else if (curIndex > 0) {
      // A gap before this record: the record before it stands in, and the
      // counter tells how long the meter worked since.
      prev = HourMRecords[curIndex - 1];
      hourStart = prev.DateTime;
      bool reset = false;
      gap = WorkTimeIncrement(1, reset, cur.WorkCounter, prev.WorkCounter);
    } else {
      withPrevious = false;
    }

    if (withPrevious) {
      bool prevOk = false, reset = false;
      // A pipe's increment of the hour; a negative one is reported and 0.
      const auto pipeIncrement = [&](float later, float earlier, void (QX61base::*reportReset)(TDateTime),
                                     const QString& name) {
        float m = VolumeIncrement(1, reset, later, earlier);
        if (reset) (this->*reportReset)(hourEnd);
        if (m < 0.0f) {
          negative(QStringLiteral("В часовую статистику за "), hourEnd,
                   QStringLiteral(" занесена отрицательная масса теплоносителя ") + name +
                       QStringLiteral(", накопленная за час: ("),
                   m, massUnit);
          m = 0.0f;
        }
        return m;
      };
      const auto volumeOf = [](float pressure, float t, bool tOk, float mass) {
        return tOk ? float(WaterSpecificVolume(pressure, t) * mass * 1000.0) : 0.0f;
      };
      // Channel 1.
      float cur1 = SelectHourChannel1(cur), prev1 = SelectHourChannel1(prev);
      CheckVolumeMass(cur1, row.M1Valid, ParamM1, StageFillTable, hourEnd);
      CheckVolumeMass(prev1, prevOk, ParamM1, StageFillTable, hourStart);
      row.M1 = row.M1Valid && prevOk ? pipeIncrement(cur1, prev1, &QX61base::ReportHourMass1Reset, QStringLiteral("Mпод"))
                                     : 0.0f;
      row.V1Valid = row.T1Valid;
      row.V1 = volumeOf(statement::kSupplyPressure, row.T1, row.T1Valid, row.M1);
      DayRow.M1 += row.M1;
      DayRow.V1 += row.V1;
      if (HasChannel3) {
        row.M3 = VolumeIncrement(1, reset, cur.M3, prev.M3);
        DayRow.M3 += row.M3;
      } else {
        row.M3 = 0.0f;
      }
      weightedT1 += double(row.M1) * row.T1;

      // Channel 2.
      float cur2 = 0.0f, prev2 = 0.0f;
      if (oneChannel) {
        if (Channel2Off == 0) {
          cur2 = cur.Pipe2;
          prev2 = prev.Pipe2;
        }
        if (row.T2 == 0.0f && row.M1 > 0.0f && row.T1 > 0.0f) {
          const float t2 = row.T1 - 1000.0f / row.M1;
          row.T2 = t2 < 0.0f ? 0.0f : t2;
        }
      } else {
        cur2 = SelectHourChannel2(cur);
        prev2 = SelectHourChannel2(prev);
      }
      bool curOk2 = false;
      CheckVolumeMass(cur2, curOk2, ParamM2, StageFillTable, hourEnd);
      CheckVolumeMass(prev2, prevOk, ParamM2, StageFillTable, hourStart);
      row.M2Valid = curOk2 && prevOk;
      row.M2 = row.M2Valid ? pipeIncrement(cur2, prev2, &QX61base::ReportHourMass2Reset, QStringLiteral("M2")) : 0.0f;
      row.V2Valid = row.T2Valid;
      row.V2 = volumeOf(statement::kReturnPressure, row.T2, row.T2Valid, row.M2);
      DayRow.M2 += row.M2;
      DayRow.V2 += row.V2;

      // Balances of mass and, with both volumes, of volume.
      const float d = oneChannel ? row.M1 : row.M1 - row.M2;
      SplitBySign(d, row.PlusDM, row.MinusDM);
      (d > 0.0f ? DayRow.PlusDM : DayRow.MinusDM) += d;
      row.PlusDV = row.MinusDV = 0.0f;
      if (row.V1Valid && row.V2Valid) {
        const float dv = row.V1 - row.V2;
        SplitBySign(dv, row.PlusDV, row.MinusDV);
        (dv > 0.0f ? DayRow.PlusDV : DayRow.MinusDV) += dv;
      }
      weightedT2 += double(row.M1) * row.T2;

      // Heat.
      float heat = cur.Heat, prevHeat = prev.Heat;
      CheckHeat(heat, row.HeatValid, ParamHeat, StageFillTable, hourEnd);
      CheckHeat(prevHeat, prevOk, ParamHeat, StageFillTable, hourStart);
      float q = 0.0f;
      if (row.HeatValid && prevOk) {
        q = HeatIncrementGcal(1, reset, heat, prevHeat);
        if (reset) ReportHourHeatReset(hourEnd);
        if (q < 0.0f) {
          negative(perHour, hourEnd,
                   QStringLiteral(" в течении часа накоплено отрицательное количество теплоты: ("), q,
                   QStringLiteral(" гкал)"));
          q = 0.0f;
        }
      }
      row.Heat = q;
      DayRow.Heat += q;

      // Heat above the cold water, both from the supply pipe's mass.
      row.Q1Valid = row.T1Valid;
      row.Q2Valid = row.T2Valid;
      const float cold = row.T1Valid || row.T2Valid ? float(GetColdWaterTemperature()) : 0.0f;
      row.Q1 = row.T1Valid ? (row.T1 - cold) * row.M1 / 1000.0f : 0.0f;
      row.Q2 = row.T2Valid ? (row.T2 - cold) * row.M1 / 1000.0f : 0.0f;
      DayRow.Q1 += row.Q1;
      DayRow.Q2 += row.Q2;

      if (HasSecondHeat()) {
        float e = cur.Extra, prevE = prev.Extra;
        CheckHeat(e, row.E2Valid, ParamHeat2, StageFillTable, hourEnd);
        CheckHeat(prevE, prevOk, ParamHeat2, StageFillTable, hourStart);
        float e2 = 0.0f;
        if (row.E2Valid && prevOk) {
          e2 = HeatIncrementGcal(1, reset, e, prevE);
          if (reset) ReportHourHeat2Reset(hourEnd);
          if (e2 < 0.0f) {
            negative(perHour, hourEnd,
                     QStringLiteral(" в течении часа накоплено отрицательное количество теплоты Eхвс (Еподп): ("),
                     e2, QStringLiteral(" гкал)"));
            e2 = 0.0f;
          }
        }
        row.E2 = e2;
        DayRow.E2 += e2;
      }

      // The extra quantity as a volume (scheme 1) or hot water below 40 °C
      // (scheme 3 from version 4).
      const auto extraVolume = [&](int paramCode, float& value, bool& valid, void (QX61base::*reportReset)(TDateTime),
                                   const QString& middle, const QString& tail) {
        float a = cur.Extra, b = prev.Extra;
        bool okA = false, okB = false;
        CheckVolumeMass(a, okA, paramCode, StageFillTable, hourEnd);
        CheckVolumeMass(b, okB, paramCode, StageFillTable, hourStart);
        value = 0.0f;
        valid = okA && okB;
        if (!valid) return;
        value = VolumeIncrement(1, reset, a, b);
        if (reset) (this->*reportReset)(hourEnd);
        if (value < 0.0f) {
          negative(perHour, hourEnd, middle, value, tail);
          value = 0.0f;
          valid = false;
        }
      };
      if (IsOpenSourceScheme()) {
        extraVolume(ParamV1, row.M4, row.M4Valid, &QX61base::ReportHourVolume1Reset,
                    QStringLiteral(" в течении часа накоплен отрицательный объем теплоносителя V1: ("),
                    QStringLiteral(" куб. м)"));
        DayRow.M4 += row.M4;
      }
      if (IsOpenColdWaterSchemeV4()) {
        extraVolume(VolumeCaptions ? ParamHotWaterVolume : ParamHotWaterMass, row.V4, row.V4Valid,
                    &QX61base::ReportHourHotWaterReset,
                    QStringLiteral(" в течении часа накоплен отрицательный объем (масса) горячей воды с темп<40 град: ("),
                    QStringLiteral(" куб. м (тонн))"));
        DayRow.V4 += row.V4;
      }

      // The return temperature the heat implies.
      if (q > 0.0f && row.M1 > 0.0f && IsClosedSystem()) {
        row.AltT2 = row.T1 - 1000.0f * q / row.M1;
        if (row.AltT2 < 0.0f) row.AltT2 = row.T2;
        row.AltT2Valid = true;
        row.AltDT = row.T1 - row.AltT2;
        weightedAltT2 += double(row.M1) * row.AltT2;
      } else {
        row.AltT2Valid = false;
        weightedAltT2 += double(row.M1) * row.T2;
      }
    } else {
      // The first record of the store: nothing to take a difference from.
      ClearIncrements(row);
      row.ErrorSeconds = std::clamp(row.ErrorSeconds, 0.0f, kHourSeconds);
    }

    TmaxHours += cur.TmaxHours;
    TminHours += cur.TminHours;
    TdtHours += cur.TdtHours;
    row.TimeCounted = true;
    if (gap > 0.0f) row.ErrorSeconds = std::max(0.0f, row.ErrorSeconds - (gap - cur.WorkHours) * kHourSeconds);
    DayRow.ErrorSeconds += 1.0f - row.ErrorSeconds / kHourSeconds;
    DayRow.ErrorHours += row.ErrorSeconds / kHourSeconds;
  }

  if (filled > 0) {
    DayRow.NoRecord = false;
    DayRow.T3 = float(sumT3 / filled);
    DayRow.P1 = float(sumP1 / filled);
    DayRow.P2 = float(sumP2 / filled);
    DayRow.P3 = float(sumP3 / filled);
    const double divisor = DayRow.M1 > 0.0f ? double(DayRow.M1) : double(filled);
    const auto mean = [divisor](double weighted) { return float(weighted > 0.0 ? weighted / divisor : weighted); };
    DayRow.T1 = mean(weightedT1);
    DayRow.T2 = mean(weightedT2);
    DayRow.AltT2 = mean(weightedAltT2);
  } else {
    DayRow.Clear();
    DayRow.NoRecord = true;
  }
  NoWorkHours = 24.0f - float(HoursAfterLastRecord) - DayRow.ErrorSeconds - TmaxHours - TminHours - TdtHours;
  FilledHourCount = filled;
}

// ---- Hourly statement texts ----

void QX613Base::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  const HOURINFO& r = HourInfo[hour];
  ReportTexts& x = ReportTextBlock;
  x.QLab = x.Q1Lab = x.Q2Lab = x.E2Lab = x.M1Lab = x.M2Lab = x.M3Lab = x.V1m3Lab = x.GEbLab = ZeroText;
  x.PlusDMLab = x.PlusDVLab = x.MinusDMLab = x.MinusDVLab = x.DMLab = x.DVLab = ZeroText;
  x.V1Lab = x.V2Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.DTLab = ZeroText;
  x.P1Lab = x.P2Lab = x.P3Lab = x.P1KgfLab = x.P2KgfLab = x.P3KgfLab = ZeroText;

  if (r.NoRecord) {
    x.ErrLab = r.ErrorCodes;
  } else {
    x.QLab = Guarded(r.HeatValid, r.Heat, 10, 3);
    x.Q1Lab = Guarded(r.Q1Valid, r.Q1, 10, 3);
    x.Q2Lab = Guarded(r.Q2Valid, r.Q2, 10, 3);
    x.M1Lab = Guarded(r.M1Valid, r.M1, 10, 2);
    if (IsSecondPipeHidden()) {
      x.M2Lab = x.PlusDMLab = x.MinusDMLab = x.DMLab = x.PlusDVLab = x.MinusDVLab = x.DVLab = NoValueText;
    } else if (r.M2Valid) {
      x.M2Lab = FixedText(r.M2, 10, 2);
      if (r.M1Valid) {
        x.PlusDMLab = FixedText(r.PlusDM, 10, 2);
        x.MinusDMLab = FixedText(r.MinusDM, 10, 2);
        x.DMLab = FixedText(r.PlusDM > 0.0f ? r.PlusDM : r.MinusDM, 10, 2);
      }
    }
    x.E2Lab = Guarded(r.E2Valid, r.E2, 10, 2);
    x.V1Lab = Guarded(r.V1Valid, r.V1, 10, 2);
    if (r.V2Valid) {
      x.V2Lab = FixedText(r.V2, 10, 2);
      x.PlusDVLab = Guarded(r.V1Valid, r.PlusDV, 10, 2);
      x.MinusDVLab = Guarded(r.V1Valid, r.MinusDV, 10, 2);
      x.DVLab = Guarded(r.V1Valid, r.PlusDV > 0.0f ? r.PlusDV : r.MinusDV, 10, 2);
    }
    x.M3Lab = FixedText(r.M3, 10, 2);
    x.T1Lab = Guarded(r.T1Valid, r.T1, 10, 1);
    x.GEbLab = IsOpenColdWaterSchemeV4() ? Guarded(r.V4Valid, r.V4, 10, 2) : NoValueText;
    x.V1m3Lab = IsOpenSourceScheme() ? Guarded(r.M4Valid, r.M4, 10, 2) : NoValueText;
    if (r.AltT2Valid) {
      x.T2Lab = FixedText(r.AltT2, 10, 1);
      x.DTLab = Guarded(r.T1Valid, r.AltDT, 10, 1);
    } else {
      x.T2Lab = FixedText(r.T2, 10, 1);
    }
    x.T3Lab = Guarded(r.T3Valid, r.T3, 10, 1);
    x.ErrLab = r.ErrorCodes;
    x.P1Lab = FixedText(r.P1, 5, 2);
    x.P2Lab = FixedText(r.P2, 5, 2);
    x.P3Lab = FixedText(r.P3, 5, 2);
    x.P1KgfLab = FixedText(r.P1 * statement::kKgfPerMPa, 5, 2);
    x.P2KgfLab = FixedText(r.P2 * statement::kKgfPerMPa, 5, 2);
    x.P3KgfLab = FixedText(r.P3 * statement::kKgfPerMPa, 5, 2);
  }

  if (r.TimeCounted) {
    const int digits = GetHeatScheme() == 3 ? 2 : 3;
    x.TimeLab = FixedText(60.0f - r.ErrorSeconds / 60.0f, 10, digits);
    x.HourTimeLab = FixedText(1.0f - r.ErrorSeconds / statement::kHourSeconds, 10, digits);
    x.TimeErrLab = FixedText(r.ErrorSeconds / statement::kHourSeconds, 10, digits);
  } else {
    x.TimeLab = x.HourTimeLab = x.TimeErrLab = ZeroText;
  }
}

void QX613Base::FormatHourSummary() {
  const HOURINFO& t = DayRow;
  ReportTexts& x = ReportTextBlock;
  x.ItQLab = FixedText(t.Heat, 10, 2);
  x.ItQ1Lab = FixedText(t.Q1, 10, 2);
  x.ItQ2Lab = FixedText(t.Q2, 10, 2);
  x.ItE2Lab = FixedText(t.E2, 10, 2);
  x.ItM1Lab = FixedText(t.M1, 10, 1);
  if (IsSecondPipeHidden()) {
    x.ItM2Lab = x.ItPlusDMLab = x.ItPlusDVLab = x.ItMinusDMLab = x.ItMinusDVLab = x.ItDMLab = x.ItDVLab =
        NoValueText;
  } else {
    x.ItM2Lab = FixedText(t.M2, 10, 1);
    if (IsOneChannel()) {
      x.ItPlusDMLab = x.ItPlusDVLab = x.ItMinusDMLab = x.ItMinusDVLab = x.ItDMLab = x.ItDVLab = NoValueText;
    } else {
      x.ItPlusDMLab = FixedText(t.PlusDM, 10, 1);
      x.ItMinusDMLab = FixedText(t.MinusDM, 10, 1);
      x.ItDMLab = FixedText(t.PlusDM > 0.0f ? t.PlusDM : t.MinusDM, 10, 1);
      x.ItPlusDVLab = FixedText(t.PlusDV, 10, 1);
      x.ItMinusDVLab = FixedText(t.MinusDV, 10, 1);
      x.ItDVLab = FixedText(t.PlusDV > 0.0f ? t.PlusDV : t.MinusDV, 10, 1);
    }
  }
  x.ItV1Lab = FixedText(t.V1, 10, 1);
  x.ItV2Lab = FixedText(t.V2, 10, 1);
  x.ItM3Lab = FixedText(t.M3, 10, 1);
  x.ItGEbLab = IsOpenColdWaterSchemeV4() ? FixedText(t.V4, 10, 2) : NoValueText;
  x.ItV1m3Lab = IsOpenSourceScheme() ? FixedText(t.M4, 10, 2) : NoValueText;
  x.ItT1Lab = FixedText(t.T1, 10, 1);
  x.ItT2Lab = FixedText(t.AltT2, 10, 1);
  x.ItT3Lab = FixedText(t.T3, 10, 1);
  x.ItDTLab = FixedText(t.T1 - t.AltT2, 10, 1);
  x.ItTimeLab = FixedText(t.ErrorSeconds, 5, 2);
  if (CaptionForm == 0) x.ItTimeLab += QStringLiteral(",ч");
  x.ItTimeErrLab = FixedText(t.ErrorHours, 5, 2);
  const int digits = GetHeatScheme() == 3 ? 1 : 2;
  x.ItP1Lab = FixedText(t.P1, 5, digits);
  x.ItP2Lab = FixedText(t.P2, 5, digits);
  x.ItP3Lab = FixedText(t.P3, 5, digits);
  x.ItP1KgfLab = FixedText(t.P1 * statement::kKgfPerMPa, 5, digits);
  x.ItP2KgfLab = FixedText(t.P2 * statement::kKgfPerMPa, 5, digits);
  x.ItP3KgfLab = FixedText(t.P3 * statement::kKgfPerMPa, 5, digits);
}
