// QX613Base: the operating-time summary of a period (or of one day of the
// hourly statement) from the daily 'M' records at its two ends, and the
// day counters kept aside and put back.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

#include <cmath>

using platform::FixedText;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");

// Hours shown only within 0..limit.
QString BoundedHours(float value, int limit) {
  return value >= 0.0f && value <= float(limit) ? FixedText(value, 10, 3) : NoValueText;
}

int DaysOf(TDateTime firstDay, TDateTime lastDay) { return int(std::ceil(lastDay - firstDay)) + 1; }

}  // namespace

QString QX613Base::TwoUnitHoursText(float hours) const {
  return statement::HoursAndMinutesText(CaptionForm, hours, 60.0f * hours);
}

void QX613Base::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  ReportTexts& x = ReportTextBlock;
  const TDateTime firstDay = std::floor(from), lastDay = std::floor(to);
  int hours = DaysOf(firstDay, lastDay) * 24;
  if (dayMode && StatementDayIsLastDay) hours = 24 - HoursAfterLastRecord;
  const HOURINFO& sums = dayMode ? DayRow : FooterRow;

  const std::uint32_t count = DayCount.Value();
  const bool inOrder = StoreInOrder(DayMRecords, count);
  int index = 0;
  const ModifM02ExtRecord* start = FindMRecord(DayMRecords, count, inOrder, index, firstDay - 1.0);
  const ModifM02ExtRecord* end = FindMRecord(DayMRecords, count, inOrder, index, lastDay);

  for (QString* text : {&x.S1QLab, &x.S2QLab, &x.DSQLab, &x.S1Q1Lab, &x.S2Q1Lab, &x.DSQ1Lab, &x.S1Q2Lab,
                        &x.S2Q2Lab, &x.DSQ2Lab, &x.S1E2Lab, &x.S2E2Lab, &x.DSE2Lab, &x.S1M1Lab, &x.S2M1Lab,
                        &x.DSM1Lab, &x.S1M2Lab, &x.S2M2Lab, &x.DSM2Lab, &x.S1V1Lab, &x.S2V1Lab, &x.DSV1Lab,
                        &x.S1V2Lab, &x.S2V2Lab, &x.DSV2Lab, &x.S1M3Lab, &x.S2M3Lab, &x.DSM3Lab, &x.S1V1m3Lab,
                        &x.S2V1m3Lab, &x.DSV1m3Lab, &x.S1GEbLab, &x.S2GEbLab, &x.DSGEbLab, &x.S1TnarLab,
                        &x.S2TnarLab, &x.DSTnarLab, &x.DSTerrLab, &x.DSM1minusM2Lab, &x.S2V1minusV2Lab})
    *text = NoValueText;

  // The readings of one end of the period, each with its check.
  struct Readings {
    float heat = 0.0f, extra = 0.0f, pipe1 = 0.0f, pipe2 = 0.0f, hotWater = 0.0f, volume = 0.0f;
    bool heatOk = false, extraOk = false, pipe1Ok = false, pipe2Ok = false, hotWaterOk = false, volumeOk = false;
  };
  const auto read = [&](const ModifM02ExtRecord* record, TDateTime date, bool alwaysExtra, QString& heatText,
                        QString& extraText, QString& pipe1Text, QString& pipe2Text, QString& hotWaterText,
                        QString& volumeText, QString& m3Text, QString& counterText) {
    Readings v;
    if (!record) {
      PostProcessingMessage(StageTotals, MsgNoDailyData + platform::FormatDateTime(kLongDateTime, date),
                            MsgNoWorkOrErased);
      return v;
    }
    const ModifM02ExtRecord rec = *record;
    v.heat = rec.Heat;
    CheckHeat(v.heat, v.heatOk, ParamHeat, StageTotals, date);
    heatText = v.heatOk ? FixedText(v.heat, 10, 2) : ZeroText;
    if (alwaysExtra || HasSecondHeat()) {
      v.extra = rec.Extra;
      CheckHeat(v.extra, v.extraOk, ParamHeat2, StageTotals, date);
      if (HasSecondHeat()) extraText = v.extraOk ? FixedText(v.extra, 10, 2) : ZeroText;
    }
    v.pipe1 = SelectDayChannel1(rec);
    CheckVolumeMass(v.pipe1, v.pipe1Ok, ParamM1, StageTotals, date);
    if (v.pipe1Ok) pipe1Text = FixedText(v.pipe1, 10, 1);
    v.pipe2 = IsOneChannel() ? rec.Pipe2 : SelectDayChannel2(rec);
    if (!IsSecondPipeHidden()) {
      CheckVolumeMass(v.pipe2, v.pipe2Ok, ParamM2, StageTotals, date);
      if (v.pipe2Ok) pipe2Text = FixedText(v.pipe2, 10, 1);
    }
    if (IsOpenColdWaterSchemeV4()) {
      v.hotWater = rec.Extra;
      CheckVolumeMass(v.hotWater, v.hotWaterOk, VolumeCaptions ? ParamHotWaterVolume : ParamHotWaterMass,
                      StageTotals, date);
      if (v.hotWaterOk) hotWaterText = FixedText(v.hotWater, 10, 1);
    }
    if (IsOpenSourceScheme()) {
      v.volume = rec.Extra;
      CheckVolumeMass(v.volume, v.volumeOk, ParamV1, StageTotals, date);
      if (v.volumeOk) volumeText = FixedText(v.volume, 10, 1);
    }
    m3Text = FixedText(rec.M3, 10, 1);
    counterText = FixedText(rec.WorkHours, 10, 3);  // +32: the daily counter
    return v;
  };
  const Readings s = read(start, firstDay - 1.0, false, x.S1QLab, x.S1E2Lab, x.S1M1Lab, x.S1M2Lab, x.S1GEbLab,
                          x.S1V1m3Lab, x.S1M3Lab, x.S1TnarLab);
  const Readings e = read(end, lastDay, true, x.S2QLab, x.S2E2Lab, x.S2M1Lab, x.S2M2Lab, x.S2GEbLab,
                          x.S2V1m3Lab, x.S2M3Lab, x.S2TnarLab);

  // Sums of the day or of the period.
  if (dayMode) {
    x.DSQ1Lab = FixedText(sums.Q1, 10, 1);
    x.DSQ2Lab = FixedText(sums.Q2, 10, 1);
    x.DSV1Lab = FixedText(sums.V1, 10, 1);
    x.DSV2Lab = FixedText(sums.V2, 10, 1);
    x.S2V1minusV2Lab = FixedText(sums.V1 - sums.V2, 10, 1);
  } else {
    const HOURINFO& flags = DayRow;
    if (flags.Q1Valid) x.DSQ1Lab = FixedText(sums.Q1, 10, 1);
    if (flags.Q2Valid) x.DSQ2Lab = FixedText(sums.Q2, 10, 1);
    if (flags.V1Valid) x.DSV1Lab = FixedText(sums.V1, 10, 1);
    if (flags.V2Valid) x.DSV2Lab = FixedText(sums.V2, 10, 1);
    if (flags.V1Valid && flags.V2Valid) x.S2V1minusV2Lab = FixedText(sums.V1 - sums.V2, 10, 1);
  }

  PeriodHeatGcal = 0.0f;
  PeriodWorkHours = 0.0f;
  if (start && end) {
    bool reset = false;
    // A counter reset in the period: what the statement summed stands in.
    // Heat: the footer's text in period mode, and the member follows what
    // the text shows.
    if (s.heatOk && e.heatOk) {
      PeriodHeatGcal = HeatIncrementGcal(hours, reset, e.heat, s.heat);
      if (PeriodHeatGcal < 0.0f) {
        x.DSQLab = NoValueText;
      } else if (!reset) {
        x.DSQLab = FixedText(PeriodHeatGcal, 10, 2);
      } else {
        PeriodHeatGcal = sums.Heat;
        x.DSQLab = dayMode ? FixedText(sums.Heat, 10, 2) : x.ItQLab;
      }
    } else {
      x.DSQLab = ZeroText;
    }

    PeriodE2Gcal = 0.0f;
    if (s.extraOk && e.extraOk) {
      PeriodE2Gcal = HeatIncrementGcal(hours, reset, e.extra, s.extra);
      if (PeriodE2Gcal < 0.0f)
        x.DSE2Lab = NoValueText;
      else if (!reset)
        x.DSE2Lab = FixedText(PeriodE2Gcal, 10, 2);
      else
        x.DSE2Lab = dayMode ? FixedText(sums.E2, 10, 2) : x.ItE2Lab;
    } else {
      x.DSE2Lab = ZeroText;
    }

    // The pipes, the hot water and the scheme-1 volume.
    const auto difference = [&](float startValue, float endValue, float substitute, float& member, QString& text) {
      member = VolumeIncrement(hours, reset, endValue, startValue);
      if (member < 0.0f) {
        text = NoValueText;
        return;
      }
      if (reset) member = substitute;
      text = FixedText(member, 10, 1);
    };
    if (s.pipe1Ok && e.pipe1Ok)
      difference(s.pipe1, e.pipe1, sums.M1, PeriodM1, x.DSM1Lab);
    else
      x.DSM1Lab = ZeroText;
    if (s.pipe2Ok && e.pipe2Ok) difference(s.pipe2, e.pipe2, sums.M2, PeriodM2, x.DSM2Lab);
    float value = 0.0f;
    if (IsOpenColdWaterSchemeV4() && s.hotWaterOk && e.hotWaterOk)
      difference(s.hotWater, e.hotWater, sums.V4, value, x.DSGEbLab);
    if (IsOpenSourceScheme() && s.volumeOk && e.volumeOk) difference(s.volume, e.volume, sums.M4, value, x.DSV1m3Lab);
    if (s.pipe1Ok && e.pipe1Ok && s.pipe2Ok && e.pipe2Ok && PeriodM1 > 0.0f && PeriodM2 > 0.0f)
      x.DSM1minusM2Lab = FixedText(PeriodM1 - PeriodM2, 10, 1);

    PeriodM3 = Volume3Increment(hours, reset, end->M3, start->M3);
    if (!reset)
      x.DSM3Lab = FixedText(PeriodM3, 10, 1);
    else
      x.DSM3Lab = dayMode ? FixedText(sums.M3, 10, 1) : x.ItM3Lab;

    float worked = WorkTimeIncrement(hours, reset, end->WorkHours, start->WorkHours);
    if (worked > float(hours)) worked = float(hours);
    PeriodWorkHours = worked;
    if (dayMode)
      x.DSTnarLab = TwoUnitHoursText(reset ? sums.ErrorSeconds : worked);
    else
      x.DSTnarLab = reset ? x.ItTimeLab : FixedText(worked, 10, 3);
    const float stopped = float(hours) - worked;
    x.DSTerrLab = dayMode ? TwoUnitHoursText(stopped) : FixedText(stopped, 10, 3);
  }

  const float worked = sums.ErrorSeconds;
  x.TrabLab = BoundedHours(worked, hours);
  x.TminLab = BoundedHours(TminHours, hours);
  x.TmaxLab = BoundedHours(TmaxHours, hours);
  x.T5Lab = BoundedHours(TdtHours, hours);
  float other = float(hours) - TmaxHours - TminHours - TdtHours - worked;
  if (other < 0.0f) other = 0.0f;
  x.T4Lab = BoundedHours(other, hours);
  PeriodNoWorkHours = other;
  x.TnopowerLab = BoundedHours(TerrHours, hours);

  SetDeviationText(FooterRow.PlusDM, FooterRow.MinusDM);
  SetDeviationTextAlt(FooterRow.PlusDV, FooterRow.MinusDV);
  CheckIntegratorReadings(Current.Clock, Current.E, Current.V1, Current.V2, Current.WorkTime / 3600.0f);
}

void QX613Base::BuildDayWorkTimeSummary(TDateTime day) {
  BuildWorkTimeSummary(true, day, day);
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
  SetDeviationTextAlt(DayRow.PlusDV, DayRow.MinusDV);
}

// ---- Day counters kept aside ----

void QX613Base::SaveDayTrabValues(TDateTime firstDay, TDateTime lastDay) {
  const int days = DaysOf(firstDay, lastDay);
  if (days <= 0) return;
  KeptDayCounters kept;
  kept.FirstDay = std::floor(firstDay);
  kept.Values.assign(std::size_t(days), 0.0f);
  kept.Saved.assign(std::size_t(days), false);
  const std::uint32_t count = DayCount.Value();
  const bool inOrder = StoreInOrder(DayMRecords, count);
  int index = 0;
  for (int i = 0; i < days; ++i) {
    if (const ModifM02ExtRecord* record = FindMRecord(DayMRecords, count, inOrder, index, kept.FirstDay + i)) {
      kept.Values[std::size_t(i)] = record->WorkHours;
      kept.Saved[std::size_t(i)] = true;
    }
  }
  KeptDayTrabValues = std::move(kept);
}

void QX613Base::RestoreDayTrabValues(TDateTime firstDay, TDateTime lastDay) {
  if (KeptDayTrabValues.Values.empty() || IsSorting()) return;
  const int days = DaysOf(firstDay, lastDay);
  if (days <= 0) return;
  const TDateTime first = std::floor(firstDay);
  const std::uint32_t count = DayCount.Value();
  const bool inOrder = StoreInOrder(DayMRecords, count);
  int index = 0;
  for (int i = 0; i < days; ++i) {
    const double offset = first + i - KeptDayTrabValues.FirstDay;
    if (offset < 0.0 || offset >= double(KeptDayTrabValues.Values.size())) continue;
    const std::size_t k = std::size_t(offset);
    if (!KeptDayTrabValues.Saved[k]) continue;
    const ModifM02ExtRecord* record = FindMRecord(DayMRecords, count, inOrder, index, first + i);
    if (record) DayMRecords[std::size_t(index)].WorkHours = KeptDayTrabValues.Values[k];
  }
  KeptDayTrabValues = KeptDayCounters{};
}
