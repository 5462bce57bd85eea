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
  // The day of the last hourly record has only its hours up to that record.
  int PeriodHours() const override {
    if (dayMode) return SummaryWalk::PeriodHours();
    return DaysOf(std::floor(from), std::floor(to)) * 24;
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
    *texts.m3 = FixedText(rec.M3, 10, 1);
    *texts.counter = CounterText(rec.DayCounter());  // +32: the daily counter
    return e;
  }

  void Differences() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& sums = Sums();
    x.DSQLab = DifferenceText({QX61base::Counter::Heat, &QX61base::HeatIncrementGcal, 1.0, 2,
                               sums.Heat, x.ItQLab, ZeroText, sums.Heat},
                              start.heat, end.heat, m.PeriodHeatGcal);
    SecondHeatDifference();

    using C = QX61base::Counter;
    x.DSM1Lab = MassDifference(C::Pipe1, start.m1, end.m1, sums.M1, m.PeriodM1, ZeroText);
    x.DSM2Lab = MassDifference(C::Pipe2, start.m2, end.m2, sums.M2, m.PeriodM2, NoValueText);
    float unkept = 0.0f;
    x.DSGEbLab =
        MassDifference(C::HotWater, start.hotWater, end.hotWater, sums.V4, unkept, NoValueText);
    x.DSV1m3Lab = MassDifference(C::Pipe1, start.volume, end.volume, sums.M4, unkept, NoValueText);
    if (start.m1.ok && end.m1.ok && start.m2.ok && end.m2.ok && m.PeriodM1 > 0.0f &&
        m.PeriodM2 > 0.0f)
      x.DSM1minusM2Lab = FixedText(m.PeriodM1 - m.PeriodM2, 10, 1);

    ThirdPipeDifference();
    CounterTimeTexts();
  }

  QString MassDifference(QX61base::Counter counter, const Reading& first, const Reading& last,
                         float sum, float& period, const QString& invalidText) {
    return DifferenceText({counter, &QX61base::VolumeIncrement, 1.0, 1, sum,
                           FixedText(sum, 10, 1), invalidText, sum},
                          first, last, period);
  }

  // The sums of the day, or of the period where the day row's flags allow,
  // and the times of the rows.
  void Times() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& sums = Sums();
    const HOURINFO& flags = m.DayRow;
    if (dayMode || flags.Q1Valid) x.DSQ1Lab = FixedText(sums.Q1, 10, 1);
    if (dayMode || flags.Q2Valid) x.DSQ2Lab = FixedText(sums.Q2, 10, 1);
    if (dayMode || flags.V1Valid) x.DSV1Lab = FixedText(sums.V1, 10, 1);
    if (dayMode || flags.V2Valid) x.DSV2Lab = FixedText(sums.V2, 10, 1);
    if (dayMode || (flags.V1Valid && flags.V2Valid))
      x.S2V1minusV2Lab = FixedText(sums.V1 - sums.V2, 10, 1);

    // The line adds the times up to the period's hours (SplitLineHours);
    // operating hours above them are no figure.
    const float worked = dayMode ? DayTime(sums.OperatingHours) : sums.OperatingHours;
    const statement::LineHours line =
        statement::SplitLineHours(float(hours), worked, {m.TmaxHours, m.TminHours, m.TdtHours});
    x.TrabLab = worked > float(hours) ? NoValueText : BoundedHours(line.worked, hours);
    x.TminLab = BoundedHours(m.TminHours, hours);
    x.TmaxLab = BoundedHours(m.TmaxHours, hours);
    x.T5Lab = BoundedHours(m.TdtHours, hours);
    x.T4Lab = BoundedHours(line.idle, hours);
    m.PeriodNoWorkHours = line.idle;
    x.TnopowerLab = BoundedHours(m.TerrHours, hours);
  }

  void Finish() override {
    SummaryWalk::Finish();
    m.SetDeviationTextAlt(m.FooterRow.PlusDV, m.FooterRow.MinusDV);
  }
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
