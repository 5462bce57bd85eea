#include "meters/ModifWalks.h"

#include "common/Uses.h"
#include "platform/Format.h"

#include <algorithm>

using platform::FixedText;
using platform::TDateTime;

namespace statement {

// ---- ModifHourWalk ----

ModifHourWalk::ModifHourWalk(QX61Modif& meter, Stamping stamping, const FlowErrorCodes& codes)
    : HourWalk(meter, stamping, codes), modif(meter) {}

void ModifHourWalk::BeginDay() {
  DayErrorHours();
  PresetTexts();
  HourWalk::BeginDay();
}

void ModifHourWalk::DayErrorHours() {
  int unusedHours = 0;
  modif.AccumulateDayErrorHours(unusedHours, date);
}

void ModifHourWalk::PresetTexts() {
  ReportTexts& x = m.ReportTextBlock;
  x.QLab = x.M1Lab = x.M2Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.P1Lab = x.P2Lab = x.P1KgfLab =
      x.P2KgfLab = x.ErrLab = ZeroText;
}

void ModifHourWalk::StartEvents() {}

bool ModifHourWalk::FindHour() {
  found = FindHourRecord(t.record);
  foundExt = found ? &modif.HourExtRecords[std::size_t(found - m.HourRecords.data())] : nullptr;
  return found != nullptr;
}

void ModifHourWalk::TakeRecord(HOURINFO& row) {
  TakeTemperatures(row, found->T1, found->T2);
  row.P1 = foundExt->P1;
  row.P2 = foundExt->P2;
  m.DayRow.P1 += row.P1;
  m.DayRow.P2 += row.P2;
  CountHour(row);
}

void ModifHourWalk::TakeRecordedOperatingTime(HOURINFO& row, float workHours) {
  // Without the mains the meter records no operating time: the error
  // statistics tell it.
  float op = m.ErrorTotalByCode(1) == 0.0f ? workHours * kHourSeconds
                                           : kHourSeconds - row.ErrorSeconds;
  if (op < 0.0f) {
    m.PostProcessingMessage(
        StageFillTable,
        QStringLiteral("В часовой статистике для ") +
            platform::FormatDateTime(QStringLiteral("dd-mm-yy hh:mm:ss"), t.record) +
            QStringLiteral(" обнаружено отрицательное время наработки за час: (") +
            platform::FixedText(workHours, 10, 1) +
            QStringLiteral(" час). Время наработки будет вычислено из статистики ошибок."),
        m.MsgMemoryFault);
  } else {
    bool ok = false;
    m.CheckHourlyWorkTime(op, ok, ParamWorkTime, StageFillTable, t.record);
    if (ok) row.ErrorSeconds = kHourSeconds - op;
  }
  row.ErrorSeconds = std::max(row.ErrorSeconds, 0.0f);
  CountHourTime(row);
}

void ModifHourWalk::TakeOwnHeat(HOURINFO& row, float heatMWh) {
  row.Heat = float(heatMWh * kHeatFactor);
  m.CheckHeat(row.Heat, row.HeatValid, ParamHeat, StageFillTable, t.record);
  m.DayRow.Heat += row.Heat;
}

void ModifHourWalk::WeightedDayMeans() { DayMeans(&ModifHourWalk::MassWeightedMeans); }

void ModifHourWalk::PlainDayMeans() { DayMeans(&ModifHourWalk::PlainMeans); }

void ModifHourWalk::DayMeans(void (HourWalk::*temperatures)()) {
  HOURINFO& day = m.DayRow;
  if (filled == 0) {
    day.Clear();
    day.NoRecord = true;
    return;
  }
  day.NoRecord = false;
  (this->*temperatures)();
  day.P1 /= float(filled);
  day.P2 /= float(filled);
}

void ModifHourWalk::FinishHourSums() {
  m.DayRow.ErrorSeconds = operatingMinutes / 60.0f;
  m.DayRow.ErrorHours = errorMinutes / 60.0f;
  m.TmaxHours /= kHourSeconds;
  m.TminHours /= kHourSeconds;
  m.TdtHours /= kHourSeconds;
  m.NoWorkHours = kDayHours - m.DayRow.ErrorSeconds - m.TmaxHours - m.TminHours - m.TdtHours;
}

// ---- ModifDayWalk ----

ModifDayWalk::ModifDayWalk(QX61Modif& meter) : DayWalk(meter), modif(meter) {}

void ModifDayWalk::DayErrorHours() {
  int unusedHours = 0;
  modif.AccumulateDayErrorHours(unusedHours, date);
}

void ModifDayWalk::FindDays() {
  int index = 0, extIndex = 0;
  previousDay = m.FindDailyRecord(index, date - 1.0);
  currentDay = m.FindDailyRecord(index, date);
  previousExt = modif.FindDailyExtRecord(extIndex, date - 1.0);
  currentExt = modif.FindDailyExtRecord(extIndex, date);
  previous = previousDay != nullptr;
  current = currentDay != nullptr;
}

void ModifDayWalk::TakeDay() {
  HOURINFO& day = m.DayRow;
  TakeDayTemperatures(hourly.T1, hourly.T2, currentDay->T1, currentDay->T2);
  day.DT = day.T1 - day.T2;
  day.P1 = currentExt->P1;
  day.P2 = currentExt->P2;
}

void ModifDayWalk::AddSums(float operatingHours, float idleHours) {
  const HOURINFO& day = m.DayRow;
  for (HOURINFO* sum : {&m.TotalsRow, &m.FooterRow}) {
    AddDayHeatAndMasses(*sum, day);
    AddDayVolumes(*sum, day);
    sum->DT += day.DT;
    sum->P1 += day.P1;
    sum->P2 += day.P2;
    sum->ErrorSeconds += operatingHours;
    sum->ErrorHours += idleHours;
    AddTemperatures(*sum);
  }
}

void ModifDayWalk::VolumeTexts(bool secondPipe) {
  ReportTexts& x = m.ReportTextBlock;
  const HOURINFO& day = m.DayRow;
  x.V1Lab = FixedText(day.V1, 10, 2);
  if (!secondPipe) {
    x.V2Lab = x.DVLab = x.PlusDVLab = x.MinusDVLab = NoValueText;
    return;
  }
  x.V2Lab = FixedText(day.V2, 10, 2);
  x.DVLab = m.FormatSignedDeviation(day.DV);
  x.PlusDVLab = FixedText(day.PlusDV, 10, 2);
  x.MinusDVLab = FixedText(day.MinusDV, 10, 2);
}

void ModifDayWalk::AddTemperatures(HOURINFO& sum) {
  AddDayTemperatures(sum, m.DayRow, m.ReportVolumeColumns);
}

void ModifDayWalk::ErrorMarks() { m.BuildErrorMarks(m.DayRow.ErrorSeconds / kHourSeconds); }

// ---- ModifSummaryWalk ----

ModifSummaryWalk::ModifSummaryWalk(QX61Modif& meter) : SummaryWalk(meter), modif(meter) {}

void ModifSummaryWalk::FindEnds() { FindEndsAt(before, to); }

void ModifSummaryWalk::FindEndsAt(TDateTime startDate, TDateTime endDate) {
  int index = 0, extIndex = 0;
  startDay = m.FindDailyRecord(index, startDate);
  endDay = m.FindDailyRecord(index, endDate);
  startExt = modif.FindDailyExtRecord(extIndex, startDate);
  endExt = modif.FindDailyExtRecord(extIndex, endDate);
  startFound = startDay != nullptr;
  endFound = endDay != nullptr;
}

}  // namespace statement
