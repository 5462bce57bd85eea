// QX61Modif06: the statements of modification 06, of the hour's and the
// day's own values (Qx61modif06.h).

#include "common/Uses.h"
#include "meters/ModifWalks.h"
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

// Flow below Qmin is code 12 alone here.
constexpr statement::FlowErrorCodes kFlowCodes{{11, 0}, {12, 0}, {16, 0}};

// A restart of the heat counter within the day that its readings hide (a
// roll-over before it left the end reading above the day before's): the
// day's 24 hours add up to clearly more heat than the readings' difference,
// and the end reading lies within what they add up to. Heat in Gcal.
bool HeatRestartHidden(const QX61Normal& m, float differenceGcal, float endGcal) {
  if (!statement::HoursCoverTheVolume(m, &HOURINFO::HeatValid)) return false;
  float hours = 0.0f;
  for (const HOURINFO& row : m.HourInfo) hours += row.Heat;
  const float slack = std::max(0.02f * hours, 0.005f);
  return differenceGcal < hours - slack && endGcal >= 0.0f && endGcal <= hours + slack;
}

// ---- Hourly statistics ----

// The volume form takes the hour's own volumes beside its masses, as the
// day row takes the day's.
class Modif06HourWalk final : public statement::ModifHourWalk {
public:
  explicit Modif06HourWalk(QX61Modif06& meter) : ModifHourWalk(meter, kFlowCodes) {}

private:
  // On a day the mains went off the device may not have recorded its
  // operating time: the day takes the error statistics' (its row), and so
  // do its hours, which add up to it.
  bool RecordedTimeStands() const override {
    return !(m.DayOtherErrHours > 0.0f) && ModifHourWalk::RecordedTimeStands();
  }

  // The hour's own recorded time, no difference of a counter's readings: a
  // flow error of a minute beside it is no rounding, and the hour leaves
  // room for it.
  float RecordedTimeStep() const override { return 1.0f; }

  // The daily record holds the day's own operating time.
  float DayRecordedHours() override {
    int index = 0;
    const ModifExtRecord* day = modif.ExtOf(m.FindDailyRecord(index, date));
    return day ? day->WorkTime : std::nanf("");
  }

  void TakePipes(HOURINFO& row, const ModifExtRecord& ext) override {
    using namespace statement;
    ModifHourWalk::TakePipes(row, ext);
    if (!m.ReportVolumeColumns) return;
    TakeOwnAmount(false, kHourVolume1, ext.Pipe1, row.V1, row.V1Valid);
    TakeOwnAmount(true, kHourVolume2, ext.Pipe2, row.V2, row.V2Valid);
    AddVolumes(row);
  }
};

// ---- The day row ----

// The day's own masses and pressures of the daily extension record.
class Modif06DayWalk final : public statement::ModifDayWalk {
public:
  using ModifDayWalk::ModifDayWalk;

private:
  QString MissingDayNote() const override {
    return QStringLiteral(" .Время работы прибора будет определяться из статистики ошибок.");
  }

  // The hours' time, which their error statistics give where a record is
  // missing, up to the archive's end; without any hour, the day's error
  // statistics'.
  void MissingDay() override {
    ModifDayWalk::MissingDay();
    if (HoursCounted())
      TimeOfTheHours();
    else
      OperatingTime(OperatingSecondsByErrors() / kHourSeconds);
  }

  void TakeDay() override {
    ModifDayWalk::TakeDay();
    const ModifExtRecord& ext = *currentExt;
    HOURINFO& day = m.DayRow;
    day.NoRecord = false;
    // The record's own amounts are the day's, with or without the day
    // before's.
    mass1Known = mass2Known = volume1Known = volume2Known = true;
    TakeHeat(ext.Ep);
    // The day's own masses and volumes, checked; a one-pipe meter's second
    // pipe has none.
    // A negative one fails its check: no figure, nor a balance beside it.
    const auto own = [&](float value, int paramCode, bool& known) {
      m.CheckVolumeMass(value, known, paramCode, StageFillTable, date);
      return value;
    };
    const bool secondPipe = !m.IsOneChannel();
    day.M1 = own(ext.Channel1, ParamM1, mass1Known);
    day.M2 = secondPipe ? own(ext.Channel2, ParamM2, mass2Known) : 0.0f;
    day.DM = day.M1 - day.M2;
    statement::SplitBySign(day.DM, day.PlusDM, day.MinusDM);
    if (m.ReportVolumeColumns) {
      // Where the hours cover the day, its volume is theirs, as its hourly
      // statement adds them up.
      day.V1 = statement::HoursCoverTheVolume(m, &HOURINFO::V1Valid) ? hourly.V1 : own(ext.Pipe1, ParamV1, volume1Known);
      if (secondPipe)
        day.V2 = statement::HoursCoverTheVolume(m, &HOURINFO::V2Valid) ? hourly.V2 : own(ext.Pipe2, ParamV2, volume2Known);
      day.DV = day.V1 - day.V2;
      statement::SplitBySign(day.DV, day.PlusDV, day.MinusDV);
    }
    UnknownBalances();
    TakeOperatingTime(ext.WorkTime);
  }

  // The heat from the daily readings, each checked first; without the day
  // before, with a reading out of range, or with a drop no roll-over or
  // reset explains, the device's own heat of the day.
  void TakeHeat(float ownHeat) {
    HOURINFO& day = m.DayRow;
    if (previousDay && ReadingsInRange()) {
      bool reset = false;
      const float d = m.HeatIncrement(24, reset, currentDay->Heat, previousDay->Heat);
      // Started again within the day, though the readings hide it: their
      // difference spans the restart, and the day's own heat stands in.
      const bool hidden = !reset && d >= 0.0f &&
                          HeatRestartHidden(m, float(d * kHeatFactor), float(currentDay->Heat * kHeatFactor));
      if (reset || hidden) m.ReportDayHeatReset(date);
      if (d >= 0.0f && !hidden) {
        day.Heat = float(d * kHeatFactor);
        return;
      }
    }
    // A record that lost its readings has none of its own either.
    heatKnown_ = !std::isnan(ownHeat);
    bool ok = false;
    m.CheckHeat(ownHeat, ok, ParamHeat, StageFillTable, date);
    day.Heat = float(ownHeat * kHeatFactor);
  }
  bool heatKnown_ = true;
  bool ReadingsInRange() {
    float current = currentDay->Heat, previous = previousDay->Heat;
    bool currentOk = false, previousOk = false;
    m.CheckHeat(current, currentOk, ParamHeat, StageFillTable, date);
    m.CheckHeat(previous, previousOk, ParamHeat, StageFillTable, date - 1.0);
    return currentOk && previousOk;
  }

  // The operating time the device recorded, unless it is out of range or
  // the mains went off that day (the device may not have recorded it then):
  // the error statistics' stands in, with the note why where the two
  // differ. The day's hourly statement shows the same time.
  void TakeOperatingTime(float recordedHours) {
    const float fromErrors = std::max(0.0f, OperatingSecondsByErrors());
    // A clock set back: the hours it lived twice are one row each, of at
    // most the hour; the row is what they show.
    const float beyond = std::clamp(recordedHours - hourly.OperatingHours, 0.0f,
                                    statement::RepeatedHoursBeyondRows(modif, date, false, false));
    float recorded = (recordedHours > beyond ? recordedHours - beyond : std::min(recordedHours, 0.0f)) * kHourSeconds;
    // Up to an hour beyond what the mains and the work mode left of the day,
    // the clock was set back where no hour shows it.
    if (recorded > 0.0f)
      recorded = statement::CounterHoursWithinStops(modif, date, recorded / kHourSeconds, hourly.OperatingHours) *
                 kHourSeconds;
    bool ok = false;
    m.CheckDailyWorkTime(recorded, ok, ParamWorkTime, StageFillTable, date);
    if (!ok) {
      m.PostProcessingMessage(StageFillTable,
                              QStringLiteral("Из-за неверного значения времени наработки в суточной "
                                             "статистике за ") +
                                  FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), date) +
                                  QStringLiteral(" в ведомость занесено время наработки, "
                                                 "вычисленное из статистики ошибок."),
                              QString());
      recorded = fromErrors;
    } else if (std::fabs(recorded - fromErrors) > 1800.0f) {
      ReportWorkTimeMismatch(fromErrors / kHourSeconds, recorded / kHourSeconds,
                             QStringLiteral("Информация о наработке могла не фиксироваться при "
                                            "отключении питания прибора."));
    }
    if (m.DayOtherErrHours > 0.0f) recorded = fromErrors;
    OperatingTime(recorded / kHourSeconds);
  }

  void RowTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& day = m.DayRow;
    if (current) {
      x.QLab = heatKnown_ ? FixedText(day.Heat, 10, 3) : ZeroText;
      MassTexts(2, !m.IsOneChannel());
      if (m.ReportVolumeColumns) VolumeTexts(!m.IsOneChannel());
      TemperatureTexts();
    }
    TimeTexts();
  }
};

// ---- Summaries ----

// The period summary: the heat readings at the period's ends (`decimals`
// in Gcal), the masses and the operating time the day rows added up; no
// masses or times of the ends.
class Modif06Summary : public statement::ModifSummaryWalk {
public:
  explicit Modif06Summary(QX61Modif06& meter, int decimals = 2)
      : ModifSummaryWalk(meter), decimals_(decimals) {}

protected:
  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.S1M1Lab = x.S1M2Lab = x.S1TnarLab = x.S1TerrLab = x.S2M1Lab = x.S2M2Lab = x.S2TnarLab =
        x.S2TerrLab = NoValueText;
    NoHeatDifference();
  }

  void ReadEnds() override {
    start_ = HeatReading(startDay, before, m.ReportTextBlock.S1QLab, decimals_);
    end_ = HeatReading(endDay, to, m.ReportTextBlock.S2QLab, decimals_);
  }

  void Differences() override { HeatDifference(start_, end_); }

  void Times() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& f = m.FooterRow;
    x.DSM1Lab = FixedText(f.M1, 10, 1);
    m.PeriodM1 = f.M1;
    x.DSM2Lab = m.IsOneChannel() ? NoValueText : FixedText(f.M2, 10, 1);
    if (!m.IsOneChannel()) m.PeriodM2 = f.M2;
    m.PeriodWorkHours = f.OperatingHours;
    WorkTimeTexts(f.OperatingHours, 3);
    x.DSTnarLab = FixedText(f.OperatingHours, 10, 3);
    x.TnopowerLab = statement::PowerOffText(m.TerrHours, m.PeriodNoWorkHours);
    x.DSTerrLab = FixedText(float(hours) - f.OperatingHours, 10, 3);
  }

  Reading start_, end_;

private:
  const int decimals_;
};

// The summary under the hourly statement: the day's masses and operating
// time as the daily extension record holds them; no roll-over of the heat
// reading is looked for.
class Modif06DaySummary final : public Modif06Summary {
public:
  explicit Modif06DaySummary(QX61Modif06& meter) : Modif06Summary(meter, 3) {}

private:
  void PresetTexts() override {
    Modif06Summary::PresetTexts();
    m.PeriodWorkHours = 0.0f;
  }

  void ReadEnds() override {
    Modif06Summary::ReadEnds();
    ReportTexts& x = m.ReportTextBlock;
    if (!endDay) {
      x.DSTerrLab = x.DSTnarLab = x.DSM1Lab = x.DSM2Lab = NoValueText;
      return;
    }
    bool ok = false;
    const auto mass = [&](float& period, float value, int paramCode) {
      period = value;
      m.CheckVolumeMass(period, ok, paramCode, StageTotals, to);
      return statement::Guarded(ok, period, 10, 2);
    };
    x.DSM1Lab = mass(m.PeriodM1, endExt->Channel1, ParamM1);
    x.DSM2Lab = m.IsOneChannel() ? NoValueText : mass(m.PeriodM2, endExt->Channel2, ParamM2);
    float seconds = endExt->WorkTime * kHourSeconds;
    m.CheckDailyWorkTime(seconds, ok, ParamWorkTime, StageTotals, to);
    // A recorded time out of range, or one of a day the mains went off,
    // gives way to the hours' (as in TrabLab, and as the day row takes the
    // error statistics'), not to what an earlier statement left here.
    const bool recordedStands = ok && !(m.DayOtherErrHours > 0.0f);
    // A clock set back leaves the hours it lived twice the one hour their
    // rows show, as the day row does.
    const float beyond = std::clamp(endExt->WorkTime - m.DayRow.OperatingHours, 0.0f,
                                    statement::RepeatedHoursBeyondRows(modif, to, false, false));
    // Up to an hour beyond what the mains and the work mode left, the clock
    // was set back where no hour shows it, as the day row takes it.
    const float worked = recordedStands ? statement::CounterHoursWithinStops(
                                              modif, to, std::min(std::max(0.0f, endExt->WorkTime - beyond), float(hours)),
                                              m.DayRow.OperatingHours)
                                        : m.DayRow.OperatingHours;
    x.DSTnarLab = statement::HoursAndMinutesText(m.CaptionForm, worked);
    x.DSTerrLab = statement::HoursAndMinutesText(m.CaptionForm, float(hours) - worked);
    // A day short of its hours operated as its row says, the device's own
    // time (not the hours' error statistics, which cannot see the hours
    // without a record); with all its hours, as they add up.
    if (m.FilledHourCount < 24) lineHours_ = worked;
  }

  // After a restart the readings hide, the day's heat is what its hours add
  // up to, as after any reset, not the readings' difference across it.
  void Differences() override {
    PlainHeatDifference(start_, end_, 3);
    if (!start_.ok || !end_.ok || end_.value < start_.value) return;
    if (!HeatRestartHidden(m, float((end_.value - start_.value) * kHeatFactor), float(end_.value * kHeatFactor)))
      return;
    m.ReportDayHeatReset(to);
    m.PeriodHeatGcal = m.DayRow.Heat;
    m.ReportTextBlock.DSQLab = FixedText(m.DayRow.Heat, 10, 3);
  }

  void Times() override { WorkTimeTexts(lineHours_ < 0.0f ? m.DayRow.OperatingHours : lineHours_, 1); }

  // Its volumes are the hours' where they cover the day, as the page's
  // "Итого" and the day row show them; else the extension record's, as the
  // day row takes them (the hours' sums leave out the hours without a
  // record). Without the day's record the hours' sums are the volumes the
  // meter has of it.
  void Finish() override {
    m.SetDeviationText(m.DayRow.PlusDM, m.DayRow.MinusDM);
    if (!m.ReportVolumeColumns) return;
    statement::SummedVolumeTexts(m, m.DayRow);
    if (!endDay) return;
    ReportTexts& x = m.ReportTextBlock;
    const auto volume = [&](float& period, float value, int paramCode) {
      bool ok = false;
      period = value;
      m.CheckVolumeMass(period, ok, paramCode, StageTotals, to);
      return statement::Guarded(ok, period, 10, 1);
    };
    if (!statement::HoursCoverTheVolume(m, &HOURINFO::V1Valid))
      x.DSV1Lab = volume(m.PeriodV1, endExt->Pipe1, ParamV1);
    if (!m.IsOneChannel() && !statement::HoursCoverTheVolume(m, &HOURINFO::V2Valid))
      x.DSV2Lab = volume(m.PeriodV2, endExt->Pipe2, ParamV2);
  }

  float lineHours_ = -1.0f;  // the line's operating hours where not the hours'
};

}  // namespace

void QX61Modif06::BuildHourStatistics(TDateTime day) { Modif06HourWalk(*this).Run(day); }

void QX61Modif06::BuildDayWorkTimeSummary(TDateTime day) {
  const TDateTime date = std::floor(day);
  Modif06DaySummary(*this).Run(true, date, date);
}

void QX61Modif06::BuildDayRow(TDateTime day) { Modif06DayWalk(*this).Run(day); }

void QX61Modif06::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  Modif06Summary(*this).Run(dayMode, from, to);
  if (ReportVolumeColumns) statement::SummedVolumeTexts(*this, dayMode ? DayRow : FooterRow);
}
