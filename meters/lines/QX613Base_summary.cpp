// QX613Base: the operating-time summary of a period (or of one day of the
// hourly statement) from the daily 'M' records at its two ends, and the
// day counters kept aside and put back.

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

#include <cmath>
#include <utility>

using platform::FixedText;

namespace {

// Hours shown only within 0..limit.
QString BoundedHours(float value, int limit) {
  return value >= 0.0f && value <= float(limit) ? FixedText(value, 10, 3) : NoValueText;
}

int DaysOf(TDateTime firstDay, TDateTime lastDay) { return int(std::ceil(lastDay - firstDay)) + 1; }

}  // namespace

// The summary from the daily 'M' records at the period's ends (the start's
// readings are those of the day before the first): the readings, their
// differences and the times of the rows. After a reset in between what the
// statement summed stands in; the heat's, the pipes' and the third pipe's
// members take it.
class QX613SummaryWalk final : public mline::SummaryEndsWalk<QX613Base> {
public:
  using SummaryEndsWalk::SummaryEndsWalk;

private:
  // A day summary's counter started again where the day's hours found it
  // so, where its two readings pass for a roll-over of more time than the
  // mains left the day, or where the day's first hourly reading stands
  // below its start, its end above (then every integrator, as the row
  // takes it).
  bool RestartedWithin(QX61base::Counter counter) const override {
    if (dayMode)
      return q.day_resets_.test(std::size_t(counter)) || q.ThirdPipeFellWithTheCounter(counter, startRecord, endRecord) ||
             (counter == QX61base::Counter::Pipe3 && mline::ThirdPipeFellWithTheOthers(m, startRecord, endRecord, hours)) ||
             q.FellWithTheCounterReadings(counter, startRecord, endRecord, std::floor(to)) ||
             q.FellWithTheHeat(counter, startRecord, endRecord, std::floor(to), m.DayRow.M1, m.FilledHourCount > 0) ||
             (!q.day_resets_.test(std::size_t(QX61base::Counter::WorkTime)) &&
              (mline::CounterRestartedPastTheStops(m, startRecord, endRecord, true) ||
               QX613Base::CounterBelowHours(startRecord, endRecord, m.DayRow.OperatingHours,
                                          m.FilledHourCount >= 24) ||
               q.RestartedBeforeTheHours(startRecord, endRecord, std::floor(to))));
    return SummaryWalk::RestartedWithin(counter);
  }

  // The day of the last hourly record has only its hours up to that record;
  // the period's, only its hours within the archive.
  int PeriodHours() const override {
    if (dayMode) return SummaryWalk::PeriodHours();
    return int(m.PeriodHoursWithin(std::floor(from), std::floor(to)));
  }

  void FindEnds() override {
    int index = 0;
    startRecord = q.FindDayMRecord(index, std::floor(from) - 1.0);
    endRecord = q.FindDayMRecord(index, std::floor(to));
    startFound = startRecord != nullptr;
    endFound = endRecord != nullptr;
  }

  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    for (QString* text :
         {&x.S1QLab,   &x.S2QLab,   &x.DSQLab,    &x.S1Q1Lab,   &x.S2Q1Lab,   &x.DSQ1Lab,
          &x.S1Q2Lab,  &x.S2Q2Lab,  &x.DSQ2Lab,   &x.S1E2Lab,   &x.S2E2Lab,   &x.DSE2Lab,
          &x.S1M1Lab,  &x.S2M1Lab,  &x.DSM1Lab,   &x.S1M2Lab,   &x.S2M2Lab,   &x.DSM2Lab,
          &x.S1V1Lab,  &x.S2V1Lab,  &x.DSV1Lab,   &x.S1V2Lab,   &x.S2V2Lab,   &x.DSV2Lab,
          &x.S1M3Lab,  &x.S2M3Lab,  &x.DSM3Lab,   &x.S1V1m3Lab, &x.S2V1m3Lab, &x.DSV1m3Lab,
          &x.S1GEbLab, &x.S2GEbLab, &x.DSGEbLab,  &x.S1TnarLab, &x.S2TnarLab, &x.DSTnarLab,
          &x.DSTerrLab, &x.DSM1minusM2Lab, &x.S2V1minusV2Lab})
      *text = NoValueText;
    m.PeriodHeatGcal = 0.0f;
    m.PeriodWorkHours = 0.0f;
  }

  void ReadEnds() override {
    start = ReadEnd(startRecord, std::floor(from) - 1.0, false, TextsOfStart());
    end = ReadEnd(endRecord, std::floor(to), true, TextsOfEnd());
  }

  // The end's second heat is checked also without one shown.
  End ReadEnd(const ModifM02ExtRecord* record, TDateTime when, bool alwaysExtra,
              const EndTexts& texts) {
    End e;
    if (!EndPresent(record != nullptr, when)) return e;
    const ModifM02ExtRecord rec = *record;
    e.heat = Checked(&QX61base::CheckHeat, ParamHeat, rec.Heat, when, *texts.heat, 2);
    if (alwaysExtra || m.HasSecondHeat()) {
      QString text;
      e.e2 = Checked(&QX61base::CheckHeat, ParamHeat2, rec.Extra, when, text, 2);
      if (m.HasSecondHeat()) *texts.e2 = text;
    }
    e.m1 = Mass(ParamM1, q.SelectDayChannel1(rec), when, *texts.m1);
    const float pipe2 = m.IsOneChannel() ? rec.Pipe2 : q.SelectDayChannel2(rec);
    if (!q.IsSecondPipeHidden()) e.m2 = Mass(ParamM2, pipe2, when, *texts.m2);
    if (m.IsOpenColdWaterSchemeV4())
      e.hotWater = Mass(q.VolumeCaptions ? ParamHotWaterVolume : ParamHotWaterMass, rec.Extra,
                        when, *texts.hotWater);
    if (m.IsOpenSourceScheme()) e.volume = Mass(ParamV1, rec.Extra, when, *texts.volume);
    *texts.m3 = ReadingText(rec.M3, 1);
    *texts.counter = CounterText(rec.DayCounter());  // +32: the daily counter
    return e;
  }

  void Differences() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& sums = Sums();
    x.DSQLab = DifferenceText({QX61base::Counter::Heat, &QX61base::HeatIncrementGcal, 1.0, 2,
                               SinceRestart(sums.Heat, end.heat, &QX613Base::BeforeRestart::heat),
                               x.ItQLab, ZeroText, sums.Heat, HoursSummedTheDay()},
                              start.heat, end.heat, m.PeriodHeatGcal);
    SecondHeatDifference();

    using C = QX61base::Counter;
    x.DSM1Lab = MassDifference(C::Pipe1, start.m1, end.m1,
                               SinceRestart(sums.M1, end.m1, &QX613Base::BeforeRestart::m1), sums.M1,
                               m.PeriodM1, ZeroText);
    x.DSM2Lab = MassDifference(C::Pipe2, start.m2, end.m2,
                               SinceRestart(sums.M2, end.m2, &QX613Base::BeforeRestart::m2), sums.M2,
                               m.PeriodM2, NoValueText);
    float unkept = 0.0f;
    x.DSGEbLab = MassDifference(C::HotWater, start.hotWater, end.hotWater, sums.V4, sums.V4, unkept,
                                NoValueText);
    x.DSV1m3Lab =
        MassDifference(C::Pipe1, start.volume, end.volume, sums.M4, sums.M4, unkept, NoValueText);
    if (start.m1.ok && end.m1.ok && start.m2.ok && end.m2.ok && m.PeriodM1 > 0.0f &&
        m.PeriodM2 > 0.0f)
      x.DSM1minusM2Lab = FixedText(m.PeriodM1 - m.PeriodM2, 10, 1);
    if (dayMode) DayVolumes();

    ThirdPipeDifference();
    ThirdPipeRestartTold();
    CounterTimeTexts();
  }

  // A day whose hours found the third pipe's counter started again, though
  // its two readings read as none (a roll-over before the day left the
  // start reading low): the summary takes the hours, and says why, as the
  // other integrators' restarts are told.
  // So does one whose readings fell, read as its restart, not a roll-over:
  // the day row tells it.
  // So does a closed system's whose counter started again past the hours
  // (the meter starts the third pipe with it), its readings rising since.
  void ThirdPipeRestartTold() {
    if (!dayMode || !m.HasChannel3) return;
    const float later = endRecord->M3, earlier = startRecord->M3;
    if (!statement::BothRead(later, earlier)) return;
    if (q.day_resets_.test(std::size_t(QX61base::Counter::Pipe3))) {
      // A fall the day's allowance reads as a restart is told by the
      // difference; one it reads as a roll-over is not.
      bool reset = false;
      if (later < earlier) m.Volume3Increment(hours, reset, later, earlier);
      if (!reset) m.ReportDayMass3Reset(to);
      return;
    }
    if (!m.IsOpenSystem() && later >= earlier && RestartedWithin(QX61base::Counter::Pipe3)) {
      m.ReportDayMass3Reset(to);
      return;
    }
    if (!(later < earlier)) return;
    bool reset = false;
    m.Volume3Increment(hours, reset, later, earlier);
    if (reset || RestartedWithin(QX61base::Counter::Pipe3)) m.ReportDayMass3Reset(to);
  }

  // The day row's volumes are the hours' sums only with all 24 hours and
  // every hour's volume of the pipe known; else the day's mass at the day's
  // temperature (the readings' difference at the record's, or the hours'
  // masses at their mean): the day's summary takes them so too. A rejected
  // temperature gives no volume.
  void DayVolumes() {
    const HOURINFO& day = m.DayRow;
    const bool allHours = HoursGiveTheDay();
    // The store's first record: its row is its hours', a volume they lack
    // the hours' mass at the day's temperature.
    const bool hoursOwn = allHours || FirstRecordOfTheStore();
    // The hours leave out the hour a pipe's mass reading went back in,
    // the readings keep it: that pipe's volume is the readings' mass's.
    const bool wentBack1 = day.M1WentBack, wentBack2 = day.M2WentBack && !m.IsOneChannel();
    if (hoursOwn && day.V1Valid && day.V2Valid && !wentBack1 && !wentBack2) return;  // the hours' (Times)
    ReportTexts& x = m.ReportTextBlock;
    Reading t1{day.T1, true}, t2{day.AltT2, true};
    // The row's temperatures are the hours' with all 24 records, whether or
    // not each gave its consumption, where some hour's passed: the record's
    // mean keeps readings the hours' checks rejected.
    const bool allRecords = m.FilledHourCount >= 24;
    const ModifM02ExtRecord& rec = *endRecord;
    if (!allHours && !(allRecords && day.T1Valid)) {
      t1 = Checked(&QX61base::CheckTemperature, ParamT1, rec.T1, to, dayT1Text_, 1);
      QX613Base::NoTemperatureAtZero(t1.value, t1.ok);
    }
    if (!allHours && !(allRecords && day.T2Valid)) {
      t2 = Checked(&QX61base::CheckTemperature, ParamT2, rec.T2, to, dayT2Text_, 1);
      QX613Base::NoTemperatureAtZero(t2.value, t2.ok);
    }
    const float m1 = hoursOwn ? day.M1 : m.PeriodM1;
    const float m2 = hoursOwn ? day.M2 : m.PeriodM2;
    if (t1.ok) t2.value = q.OneChannelReturnTemperature(t1.value, t2.value, m1, t2.ok);
    // A reading that failed its check leaves the mass's text.
    const auto volume = [&](bool wentBack, bool hoursKnown, float hours, bool massOk, const Reading& t,
                            float pressure, float amount, float& period, const QString& massText,
                            QString& text) {
      if (hoursOwn && hoursKnown && !wentBack) {
        period = hours;
      } else if (!massOk || !t.ok || amount < 0.0f) {
        // A mass reading gone back gives no volume either.
        text = massOk ? ZeroText : massText;
        return false;
      } else {
        period = float(amount * 1000.0 * WaterSpecificVolume(pressure, t.value));
      }
      text = FixedText(period, 10, 1);
      return true;
    };
    // A mass not known ("0": a reset within a day no hour of which gave
    // its consumption) gives no volume either.
    const auto massKnown = [&](bool wentBack, const Reading& a, const Reading& b, const QString& text) {
      return (hoursOwn && !wentBack) || (a.ok && b.ok && text != ZeroText);
    };
    const bool v1 = volume(wentBack1, day.V1Valid, day.V1, massKnown(wentBack1, start.m1, end.m1, x.DSM1Lab), t1,
                           statement::kSupplyPressure, wentBack1 ? m.PeriodM1 : m1, m.PeriodV1, x.DSM1Lab,
                           x.DSV1Lab);
    const bool v2 = volume(wentBack2, day.V2Valid, day.V2, massKnown(wentBack2, start.m2, end.m2, x.DSM2Lab), t2,
                           statement::kReturnPressure, wentBack2 ? m.PeriodM2 : m2, m.PeriodV2, x.DSM2Lab,
                           x.DSV2Lab);
    dayVolumesOk_ = v1 && v2;
  }

  // A day whose record is the store's first: no record before it.
  bool FirstRecordOfTheStore() const {
    return endFound && !startFound && q.TakenDays.IndexOf(endRecord) == 0;
  }

  // Every hour of the day gave its consumption, as the day row takes them:
  // 24 records of NaN readings, or a first hour without the hour before,
  // leave the day to its readings.
  bool HoursGiveTheDay() const { return m.FilledHourCount >= 24 && m.ConsumptionHourCount >= 24; }

  QString MassDifference(QX61base::Counter counter, const Reading& first, const Reading& last,
                         float dayValue, float sum, float& period, const QString& invalidText) {
    return DifferenceText({counter, &QX61base::VolumeIncrement, 1.0, 1, dayValue,
                           FixedText(sum, 10, 1), invalidText, sum, HoursSummedTheDay()},
                          first, last, period);
  }

  // A day whose hours found its integrators started again, without all
  // of them: as its row, the hours before the restart and the reading
  // since then (the hours' sum misses what came after the last of them).
  float SinceRestart(float hoursSum, const Reading& last,
                     float QX613Base::BeforeRestart::*member) const {
    const auto* before = Before();
    return before && last.ok ? before->*member + last.value : hoursSum;
  }
  // The third pipe restarts with the others, its hours before counted too.
  float ThirdPipeSinceRestart(float endReading) const override {
    const auto* before = Before();
    return before && !std::isnan(endReading) ? before->m3 + endReading : m.DayRow.M3;
  }
  float RestartedHours() const override {
    if (!RestartPastTheHours()) return SummaryEndsWalk::RestartedHours();
    return std::min(Before()->hours + endRecord->DayCounter(), float(hours));
  }
  // A day whose hours found its counter started again and whose time the
  // row takes from its reading since then, without all of its hours.
  bool RestartPastTheHours() const {
    return Before() && startFound && q.day_resets_.test(std::size_t(QX61base::Counter::WorkTime)) &&
           statement::BothRead(endRecord->DayCounter(), startRecord->DayCounter());
  }
  const QX613Base::BeforeRestart* Before() const {
    const auto* before =
        dayMode && !HoursGiveTheDay() && endFound ? q.BeforeTheDaysRestart(endRecord->DayCounter()) : nullptr;
    return before && !before->gapsBridged ? before : nullptr;
  }

  // The sums of the day, or of the period where the day row's flags allow,
  // and the times of the rows.
  void Times() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& sums = Sums();
    const HOURINFO& flags = m.DayRow;
    if (dayMode || flags.Q1Valid) x.DSQ1Lab = FixedText(sums.Q1, 10, 1);
    if (dayMode || flags.Q2Valid) x.DSQ2Lab = FixedText(sums.Q2, 10, 1);
    // A day with all its hours' volumes, or without any record before its
    // own, has the hours' volumes in its row; a day without its own record
    // none; else DayVolumes took them. After a gap in the daily archive the
    // row's volumes span it from the latest earlier record: no day's figure
    // of the summary, whose masses say "----" too.
    const bool daySums = (HoursGiveTheDay() || FirstRecordOfTheStore()) && flags.V1Valid && flags.V2Valid &&
                         !(dayMode && (flags.M1WentBack || (flags.M2WentBack && !m.IsOneChannel())));
    // Without a start reading no difference ran DayVolumes.
    if (dayMode && !daySums && FirstRecordOfTheStore()) DayVolumes();
    if (!dayMode || daySums) {
      if (dayMode || flags.V1Valid) x.DSV1Lab = FixedText(sums.V1, 10, 1);
      if (dayMode || flags.V2Valid) x.DSV2Lab = FixedText(sums.V2, 10, 1);
      if (dayMode || (flags.V1Valid && flags.V2Valid))
        x.S2V1minusV2Lab = FixedText(sums.V1 - sums.V2, 10, 1);
    } else if (dayVolumesOk_) {
      x.S2V1minusV2Lab = FixedText(m.PeriodV1 - m.PeriodV2, 10, 1);
    } else if (x.DSV1Lab == ZeroText || x.DSV2Lab == ZeroText) {
      x.S2V1minusV2Lab = ZeroText;  // a volume of the day not known
    }
    // A period's volume the rows do not give is no sum taken: "----", as the
    // masses say without their readings, never a "0" beside the days' sum.
    const QString& notTaken = dayMode ? ZeroText : NoValueText;
    // A day without its V2 leaves the water drawn undetermined: the sums'
    // V1 − V2 would count all of that day's V1 as drawn; without its V1 as
    // returned.
    if (((sums.M2WentBack && !m.IsOneChannel()) || sums.M1WentBack) &&
        x.S2V1minusV2Lab != NoValueText)
      x.S2V1minusV2Lab = notTaken;
    // A period with a day whose volume is not known ("0" in its row) has
    // no volume of the rows: their sum would stand beside the readings'
    // mass of every day.
    if (!dayMode) {
      for (const auto& [unknown, text] : {std::pair{sums.V1Unknown, &x.DSV1Lab},
                                          std::pair{sums.V2Unknown, &x.DSV2Lab}}) {
        if (!unknown) continue;
        *text = NoValueText;
        x.S2V1minusV2Lab = NoValueText;
      }
    }

    // The line adds the times up to the period's hours (SplitLineHours);
    // operating hours above them are no figure.
    // A day the clock was set back in lasted an hour longer: its stops may
    // share that hour with its rows' time, which no counter ran on through
    // the flow errors then.
    const float worked = !dayMode ? sums.OperatingHours
                         : RestartPastTheHours() ? DayTime(RestartedHours())
                                                 : DayTime(sums.OperatingHours);
    const bool setBackOut = dayMode && !RestartPastTheHours() && OwnTimeOfTheDay();
    const float setBack = dayMode && !setBackOut ? SetBackHours() : 0.0f;
    const statement::LineHours line =
        statement::SplitLineHours(float(hours), worked, {m.TmaxHours, m.TminHours, m.TdtHours},
                                  std::max(0.0f, StoppedHours() - setBack));
    x.TrabLab = worked > float(hours) ? NoValueText : BoundedHours(line.worked, hours);
    x.TminLab = BoundedHours(m.TminHours, hours);
    x.TmaxLab = BoundedHours(m.TmaxHours, hours);
    x.T5Lab = BoundedHours(m.TdtHours, hours);
    x.T4Lab = BoundedHours(line.idle, hours);
    m.PeriodNoWorkHours = line.idle;
    // The hours without power are among those not operating.
    x.TnopowerLab = BoundedHours(std::min(m.TerrHours, line.idle), hours);
  }

  void Finish() override {
    SummaryWalk::Finish();
    m.SetDeviationTextAlt(m.FooterRow.PlusDV, m.FooterRow.MinusDV);
  }

  // Whether the day's time is the record's own (DayTime), not its rows':
  // less what its hours found beyond their rows, the hour the clock was set
  // back by is out of it already; where they found none, that hour's run is
  // in it beyond what the rows show. Either way the stops keep the hour, as
  // the day row keeps them beside the same time.
  bool OwnTimeOfTheDay() const {
    if (!endRecord || (startRecord && statement::BothRead(endRecord->DayCounter(), startRecord->DayCounter())))
      return false;
    float seconds = endRecord->DayWork() * statement::kHourSeconds;
    return QX61base::DailyWorkTimeAccepted(seconds);
  }

  // The hours a set-back clock made the day live twice: those its records
  // were written twice for, else the hour its log holds the correction of
  // (the mains off through it, the meter wrote none).
  float SetBackHours() const {
    const int repeated = q.RepeatedHourRecords(std::floor(from));
    if (repeated > 0) return float(repeated);
    return mline::ClockCorrectedOn(m, std::floor(from)) ? 1.0f : 0.0f;
  }

  bool dayVolumesOk_ = false;  // both of the day's volumes from its masses
  QString dayT1Text_, dayT2Text_;  // the temperatures are no text of the summary
};

void QX613Base::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  QX613SummaryWalk(*this).Run(dayMode, from, to);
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
  const std::uint32_t count = DayCount.Value();
  const bool inOrder = StoreInOrder(DayMRecords, count, day_order_);
  int index = 0;
  KeptDayTrabValues.clear();
  for (int i = 0; i < days; ++i) {
    const TDateTime day = std::floor(firstDay) + i;
    if (const ModifM02ExtRecord* record = FindStampedRecord(DayMRecords, count, inOrder, index, day))
      KeptDayTrabValues[day] = record->DayCounter();
  }
}

void QX613Base::RestoreDayTrabValues(TDateTime firstDay, TDateTime lastDay) {
  if (KeptDayTrabValues.empty() || IsSorting()) return;
  const int days = DaysOf(firstDay, lastDay);
  if (days <= 0) return;
  const TDateTime first = std::floor(firstDay);
  const std::uint32_t count = DayCount.Value();
  const bool inOrder = StoreInOrder(DayMRecords, count, day_order_);
  int index = 0;
  for (const auto& [day, counter] : KeptDayTrabValues) {
    if (day >= first && day < first + days &&
        FindStampedRecord(DayMRecords, count, inOrder, index, day))
      DayMRecords[std::size_t(index)].DayCounter() = counter;
  }
  KeptDayTrabValues.clear();
}
