// QX61Modif07: the statements of modification 07. An hour's volumes,
// masses, operating time and heat are the extension record's own values; a
// day's are increments of the daily extension record's integrator readings.
// The volume form (ReportVolumeColumns) shows V1 and V2 in place of M1, M2.

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/ModifWalks.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61modif07.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using platform::FormatDateTime;
using statement::kDayHours;
using statement::kHeatFactor;
using statement::kHourSeconds;
using statement::SplitBySign;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kLongDate = QStringLiteral("dd-mmmm-yyyy");
// The error periods of an hour are built for its start plus one hour in
// single precision, as the meter's statements have always taken it.
constexpr TDateTime kSingleHour = double(1.0f / 24.0f);
constexpr float kDaySeconds = 86400.0f;

// The volumes of an hour and of a day, as the volume form takes them.
const statement::Integrator kHourVolume1{
    &QX61base::CheckVolumeMass, ParamV1, &QX61base::VolumeIncrement,
    &QX61base::ReportHourVolume1Reset, "В часовую статистику за ",
    " занесен отрицательный объем теплоносителя V1, накопленная за час: (", " м3)"};
const statement::Integrator kHourVolume2{
    &QX61base::CheckVolumeMass, ParamV2, &QX61base::VolumeIncrement,
    &QX61base::ReportHourVolume1Reset, "В часовую статистику за ",
    " занесен отрицательный объем теплоносителя V2, накопленный за час: (", " м3)"};
const statement::Integrator kDayVolume1{
    &QX61base::CheckVolumeMass, ParamV1, &QX61base::VolumeIncrement,
    &QX61base::ReportDayVolume1Reset, "Из суточной статистики за ",
    " получен отрицательный объем теплоносителя V1, накопленный за сутки: (", " м3)"};
const statement::Integrator kDayVolume2{
    &QX61base::CheckVolumeMass, ParamV2, &QX61base::VolumeIncrement,
    &QX61base::ReportDayVolume2Reset, "Из суточной статистики за ",
    " получен отрицательный объем теплоносителя V2, накопленный за сутки: (", " м3)"};

// ---- Hourly statistics ----

// The hourly record stamped h:00 covers hour h; its extension record holds
// the hour's own masses (volumes in the volume form), heat and operating
// time.
class Modif07HourWalk final : public statement::ModifHourWalk {
public:
  explicit Modif07HourWalk(QX61Modif07& meter)
      : ModifHourWalk(meter, Stamping::HourStart, statement::kModifFlowCodes), own(meter) {}

private:
  // The day's pass resumed at midnight; Tmax, Tmin and Tdt stay in the
  // day's no-work hours.
  void DayErrorHours() override {
    int fullHours = 0;
    own.AccumulateDayErrorHoursEx(fullHours, date);
  }

  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.QLab = x.Q2Lab = x.M1Lab = x.M2Lab = x.V1Lab = x.V2Lab = x.T1Lab = x.T2Lab = x.T3Lab =
        x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = x.ErrLab = ZeroText;
  }

  // The event walk resumes at the day's midnight.
  void StartEvents() override { HourWalk::StartEvents(); }

  // The stamps as the decoders make them; the hour's errors end one
  // single-precision hour after its start.
  HourStamps StampsOf(int h) const override {
    const TDateTime start = mline::HourStamp(date, h);
    const TDateTime before =
        h == 0 ? mline::HourStamp(date - 1.0, 23) : mline::HourStamp(date, h - 1);
    return {start, before, start + kSingleHour};
  }

  void ErrorTime(HOURINFO& row) override {
    row.Clear();
    ModifHourWalk::ErrorTime(row);
  }

  void TakeHour(HOURINFO& row) override {
    using namespace statement;
    const ModifExtRecord ext = *foundExt;
    TakeRecord(row);
    TakeRecordedOperatingTime(row, ext.WorkTime);

    HOURINFO& day = m.DayRow;
    const bool volumes = m.ReportVolumeColumns;
    if (volumes)
      row.V1 = TakeOwnValue(m, kHourVolume1, ext.Pipe1, row.V1Valid, t.record);
    else
      row.M1 = TakeOwnValue(m, kHourMass1, ext.Channel1, row.M1Valid, t.record);
    day.M1 += row.M1;
    day.V1 += row.V1;
    day.T1 += volumes ? row.T1 : row.M1 * row.T1;
    if (!m.IsOneChannel()) {
      if (volumes)
        row.V2 = TakeOwnValue(m, kHourVolume2, ext.Pipe2, row.V2Valid, t.record);
      else
        row.M2 = TakeOwnValue(m, kHourMass2, ext.Channel2, row.M2Valid, t.record);
    }
    day.M2 += row.M2;
    day.V2 += row.V2;
    SplitBySign(row.M1 - row.M2, row.PlusDM, row.MinusDM);
    day.PlusDM += row.PlusDM;
    day.MinusDM += row.MinusDM;
    SplitBySign(row.V1 - row.V2, row.PlusDV, row.MinusDV);
    day.PlusDV += row.PlusDV;
    day.MinusDV += row.MinusDV;
    day.T2 += volumes ? row.T2 : row.M1 * row.T2;
    TakeOwnHeat(row, ext.Ep);
  }

  QString CountMissingHour(HOURINFO& row) override { return CountMinutesWorked(row); }

  void EndHour(HOURINFO&) override { m.DiscountFlowErrorHour(fullHours, t.errors); }

  void FinishDay() override {
    CheckHourCounts(StageFillTable, QStringLiteral("теплосчётчик"));
    if (m.ReportVolumeColumns) {
      PlainDayMeans();
    } else {
      WeightedDayMeans();
      if (filled > 0) m.DayRow.AltT2 = m.DayRow.T2;
    }
    FinishHourSums();
    // Tmax, Tmin and Tdt stay in the no-work hours, as in the day's pass.
    m.NoWorkHours = kDayHours - m.DayRow.ErrorSeconds;
  }

  QX61Modif07& own;
};

// ---- The day row ----

// The day's masses (volumes), operating time and heat are increments of
// the daily readings; its hourly statistics ran the day's error pass.
class Modif07DayWalk final : public statement::ModifDayWalk {
public:
  using ModifDayWalk::ModifDayWalk;

private:
  void DayErrorHours() override {}

  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.M3Lab = NoValueText;
    x.QLab = x.M1Lab = x.M2Lab = x.V1Lab = x.V2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab =
        x.PlusDVLab = x.MinusDVLab = x.DVLab = x.T1Lab = x.T2Lab = x.T3Lab = x.DTLab = x.P1Lab =
            x.P2Lab = x.P1KgfLab = x.P2KgfLab = x.TimeLab = x.TimeErrLab = ZeroText;
  }

  void BeginRow() override {
    ModifDayWalk::BeginRow();
    m.DayRow.NoRecord = !(previous && current);
  }

  void TakeIncrements() override {
    TakeOperatingTime();
    TakePipes();
    TakeHeat();
  }

  void TakeOperatingTime() {
    HOURINFO& day = m.DayRow;
    bool reset = false;
    float seconds =
        m.WorkTimeIncrement(24, reset, currentExt->WorkTime, previousExt->WorkTime) * kHourSeconds;
    if (reset) m.ReportDayWorkTimeReset(date);
    if (seconds < 0.0f) {
      m.PostProcessingMessage(
          StageTotals,
          QStringLiteral("Из суточной статистики получено отрицательное время наработки за") +
              FormatDateTime(kLongDateTime, date),
          m.MsgMemoryFault);
      seconds = 0.0f;
    } else {
      bool ok = false;
      m.CheckDailyWorkTime(seconds, ok, ParamWorkTime, StageFillTable, date);
    }
    day.ErrorSeconds = seconds;
    day.ErrorHours = kDaySeconds - seconds;
  }

  void TakePipes() {
    using namespace statement;
    HOURINFO& day = m.DayRow;
    const ModifExtRecord& cur = *currentExt;
    const ModifExtRecord& prev = *previousExt;
    const bool volumes = m.ReportVolumeColumns;
    bool valid = false;
    if (volumes)
      day.V1 = TakeIncrement(m, kDayVolume1, 24, cur.Pipe1, prev.Pipe1, valid, date, date - 1.0);
    else
      day.M1 =
          TakeIncrement(m, kDayMass1, 24, cur.Channel1, prev.Channel1, valid, date, date - 1.0);
    if (!m.IsOneChannel()) {
      if (volumes)
        day.V2 = TakeIncrement(m, kDayVolume2, 24, cur.Pipe2, prev.Pipe2, valid, date, date - 1.0);
      else
        day.M2 =
            TakeIncrement(m, kDayMass2, 24, cur.Channel2, prev.Channel2, valid, date, date - 1.0);
    }
    day.DM = day.M1 - day.M2;
    day.DV = day.V1 - day.V2;
    SplitBySign(day.DM, day.PlusDM, day.MinusDM);
    SplitBySign(day.DV, day.PlusDV, day.MinusDV);
  }

  // Both readings checked first; a negative increment is reported before
  // the reset.
  void TakeHeat() {
    HOURINFO& day = m.DayRow;
    float cur = currentDay->Heat, prev = previousDay->Heat;
    bool curOk = true, prevOk = true;
    m.CheckHeat(cur, curOk, ParamHeat, StageFillTable, date);
    m.CheckHeat(prev, prevOk, ParamHeat, StageFillTable, date - 1.0);
    if (!curOk || !prevOk) return;
    bool reset = false;
    day.Heat = float(m.HeatIncrement(24, reset, cur, prev) * kHeatFactor);
    if (day.Heat < 0.0f) {
      m.ReportNegativeDayHeat(date, cur, prev);
      day.Heat = 0.0f;
    }
    if (reset) m.ReportDayHeatReset(date);
    m.ReportTextBlock.QLab = FixedText(day.Heat, 10, 3);
  }

  void RowTexts() override {
    if (!current) return;
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& day = m.DayRow;
    x.M1Lab = FixedText(day.M1, 10, 3);
    x.V1Lab = FixedText(day.V1, 10, 3);
    if (m.IsOneChannel()) {
      x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = x.PlusDVLab = x.MinusDVLab = NoValueText;
    } else {
      x.M2Lab = FixedText(day.M2, 10, 3);
      x.DMLab = m.FormatSignedDeviation(day.DM);
      x.V2Lab = FixedText(day.V2, 10, 3);
      x.DVLab = m.FormatSignedDeviation(day.DV);
      x.PlusDMLab = FixedText(day.PlusDM, 10, 3);
      x.MinusDMLab = FixedText(day.MinusDM, 10, 3);
      x.PlusDVLab = FixedText(day.PlusDV, 10, 3);
      x.MinusDVLab = FixedText(day.MinusDV, 10, 3);
    }
    if (t1Ok) x.T1Lab = FixedText(day.T1, 10, 1);
    if (t2Ok) {
      x.T2Lab = FixedText(day.T2, 10, 1);
      if (t1Ok) x.DTLab = FixedText(day.DT, 10, 1);
    }
    x.TimeLab = FixedText(day.ErrorSeconds / kHourSeconds, 10, 2);
    x.TimeErrLab = FixedText(day.ErrorHours / kHourSeconds, 10, 2);
    statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, day.P1, day.P2);
  }

  void AddToSums() override {
    AddSums(m.DayRow.ErrorSeconds / kHourSeconds, m.DayRow.ErrorHours / kHourSeconds);
  }

  // The mass form keeps the alternative return temperature's sum too.
  void AddTemperatures(HOURINFO& sum) override {
    ModifDayWalk::AddTemperatures(sum);
    if (!m.ReportVolumeColumns) sum.AltT2 += m.DayRow.T2 * m.DayRow.M1;
  }

  // The day's no-work hours are what its operating time leaves.
  void AddToPeriod() override {
    m.TmaxHours += m.DayTmaxHours;
    m.TminHours += m.DayTminHours;
    m.NoWorkHours += kDayHours - m.DayRow.ErrorSeconds / kHourSeconds;
    m.TdtHours += m.DayTdtHours;
  }
};

// ---- Operating-time summaries ----

// The readings of the heat, the masses, the volumes and the operating-time
// counter at the period's ends and their differences; the operating time
// of the readings, or of the error statistics where they differ by more
// than an hour.
class Modif07Summary final : public statement::ModifSummaryWalk {
public:
  using ModifSummaryWalk::ModifSummaryWalk;

private:
  struct End {
    Reading heat, m1, v1, m2, v2;
  };
  struct EndTexts {
    QString &heat, &m1, &v1, &m2, &v2, &counter;
  };

  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    NoHeatDifference();
    x.DSM1Lab = x.DSV1Lab = x.DSM2Lab = x.DSV2Lab = x.DSTnarLab = NoValueText;
    m.PeriodWorkHours = 0.0f;
  }

  End ReadEnd(const DayRecord* record, const ModifExtRecord* ext, TDateTime when,
              const EndTexts& text) {
    End e;
    e.heat = HeatReading(ext ? record : nullptr, when, text.heat);
    if (!record || !ext) {
      text.m1 = text.v1 = text.m2 = text.v2 = text.counter = NoValueText;
      return e;
    }
    const auto check = &QX61base::CheckVolumeMass;
    e.m1 = Checked(check, ParamM1, ext->Channel1, when, text.m1, 1);
    e.v1 = Checked(check, ParamV1, ext->Pipe1, when, text.v1, 1);
    if (m.IsOneChannel()) {
      text.m2 = text.v2 = NoValueText;
    } else {
      e.m2 = Checked(check, ParamM2, ext->Channel2, when, text.m2, 1);
      e.v2 = Checked(check, ParamV2, ext->Pipe2, when, text.v2, 1);
    }
    text.counter = FixedText(ext->WorkTime, 10, 3);
    return e;
  }

  void ReadEnds() override {
    ReportTexts& x = m.ReportTextBlock;
    start_ = ReadEnd(startDay, startExt, before,
                     {x.S1QLab, x.S1M1Lab, x.S1V1Lab, x.S1M2Lab, x.S1V2Lab, x.S1TnarLab});
    end_ = ReadEnd(endDay, endExt, to,
                   {x.S2QLab, x.S2M1Lab, x.S2V1Lab, x.S2M2Lab, x.S2V2Lab, x.S2TnarLab});
  }

  QString PipeDifference(const Reading End::*pipe, float dayValue, const QString& footerText,
                         const QString& invalidText, float& period) {
    const Reading& s = start_.*pipe;
    const Reading& e = end_.*pipe;
    return DifferenceText({&QX61base::VolumeIncrement, 1.0, 1, dayValue, footerText, invalidText},
                          s.ok && e.ok, e.value, s.value, period);
  }

  void Differences() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& day = m.DayRow;
    HeatDifference(start_.heat, end_.heat);
    x.DSM1Lab = PipeDifference(&End::m1, day.M1, x.ItM1Lab, ZeroText, m.PeriodM1);
    x.DSV1Lab = PipeDifference(&End::v1, day.V1, x.ItV1Lab, ZeroText, m.PeriodV1);
    if (m.IsOneChannel()) {
      x.DSM2Lab = x.DSV2Lab = NoValueText;
    } else {
      x.DSM2Lab = PipeDifference(&End::m2, day.M2, x.ItM2Lab, NoValueText, m.PeriodM2);
      x.DSV2Lab = PipeDifference(&End::v2, day.V2, x.ItV2Lab, NoValueText, m.PeriodV2);
    }

    // The increment, not the plain difference: a roll-over or a reset of
    // the counter within the period gives no negative hours.
    bool reset = false;
    const float counted =
        m.WorkTimeIncrement(hours, reset, endExt->WorkTime, startExt->WorkTime);
    if (counted < 0.0f) {
      m.PostProcessingMessage(
          StageTotals,
          QStringLiteral("Из суточной статистики получено отрицательное время наработки. "),
          QStringLiteral("???"));
      x.DSTnarLab = NoValueText;
      return;
    }
    haveReadingTime_ = true;
    readingHours_ = counted;
    m.PeriodWorkHours = counted;
    if (dayMode)
      x.DSTnarLab = mline::TwoUnitHoursText(reset ? day.ErrorSeconds : counted, m.CaptionForm);
    else
      x.DSTnarLab = reset ? x.ItTimeLab : FixedText(counted, 10, 3);
  }

  void Times() override {
    ReportTexts& x = m.ReportTextBlock;
    x.S1TerrLab = x.S2TerrLab = NoValueText;
    x.TminLab = FixedText(m.TminHours, 10, 3);
    x.TmaxLab = FixedText(m.TmaxHours, 10, 3);
    if (!haveReadingTime_) {
      x.TrabLab = FixedText(float(hours) - m.NoWorkHours, 10, 3);
      x.T4Lab = FixedText(m.NoWorkHours, 10, 3);
      x.T5Lab = FixedText(m.TdtHours, 10, 1);
      x.DSTerrLab = FixedText(m.NoWorkHours, 10, 3);
      m.PeriodNoWorkHours = m.NoWorkHours;
      return;
    }
    const float byErrors = float(hours) - m.NoWorkHours;
    float used = readingHours_;
    if (std::fabs(readingHours_ - byErrors) > 1.0f) {
      m.PostProcessingMessage(
          StageTotals,
          QStringLiteral("Несовпадение времени наработки. Согласно статистики ошибок счетчик "
                         "работал c ") +
              FormatDateTime(kLongDate, before) + QStringLiteral(" по ") +
              FormatDateTime(kLongDate, to) + QStringLiteral(" в течение ") +
              FixedText(byErrors, 10, 3) +
              QStringLiteral(" часов. В суточной статистике зафиксировано время наработки ") +
              FixedText(readingHours_, 10, 3) + QStringLiteral(" часов. "),
          QStringLiteral("????"));
      used = byErrors;
    }
    x.TrabLab = FixedText(used, 10, 3);
    x.T5Lab = FixedText(m.TdtHours, 10, 3);
    x.TnopowerLab = FixedText(m.TerrHours, 10, 3);
    m.PeriodNoWorkHours = std::max(0.0f, float(hours) - used);
    x.T4Lab = FixedText(m.PeriodNoWorkHours, 10, 3);
    const float idle = float(hours) - readingHours_;
    x.DSTerrLab = dayMode ? mline::TwoUnitHoursText(idle, m.CaptionForm) : FixedText(idle, 10, 3);
  }

  void Finish() override {
    m.SetDeviationText(m.FooterRow.PlusDM, m.FooterRow.MinusDM);
    m.SetDeviationTextAlt(m.FooterRow.PlusDV, m.FooterRow.MinusDV);
    m.CheckIntegratorReadings(m.Current.Clock, m.Current.E, m.Current.V1, m.Current.V2,
                              m.Current.WorkTime / kHourSeconds);
  }

  End start_, end_;
  bool haveReadingTime_ = false;
  float readingHours_ = 0.0f;
};

}  // namespace

void QX61Modif07::AccumulateDayErrorHoursEx(int& hours, TDateTime day) {
  // The modified firmware's pass, resumed at the day's midnight; the Tmax,
  // Tmin and Tdt hours stay in DayNoWorkHours.
  hours = SumDayErrorHours(day, {.fromMidnight = true, .noWorkLessFlowErrors = false});
}

void QX61Modif07::BuildHourStatistics(TDateTime day) { Modif07HourWalk(*this).Run(day); }

void QX61Modif07::BuildDayRow(TDateTime day) { Modif07DayWalk(*this).Run(day); }

void QX61Modif07::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  Modif07Summary(*this).Run(dayMode, from, to);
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
