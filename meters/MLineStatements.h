#pragma once
// What the statements of the 'M' line's two classes (QX61ModifM02,
// QX61NormalM02) share: hour stamps as the decoders make them, the exact
// lookups over their own stores, the error categories a record carries, the
// hour loop, the day rows' common steps and the summary's two-unit time
// text. The modified firmware and modification 07 take the day row's silent
// run of the hours and its temperatures from here as well.

#include "meters/ParameterCodes.h"
#include "meters/QX61base.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"
#include "meters/StatementWalks.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace mline {

// Hour `hour` (0..24) of `date`, made as the decoders make an hourly stamp,
// so that an exact lookup finds the record.
inline platform::TDateTime HourStamp(platform::TDateTime date, int hour) {
  return date + (hour * 3600) / 86400.0;
}

// The record stamped exactly `stamp`, from `index` on to the last of
// `count`; index then names it. Null, index unchanged, when there is none.
template <class Record, std::size_t N>
Record* FindStamped(std::array<Record, N>& store, std::uint32_t count, int& index,
                    platform::TDateTime stamp) {
  const int end = int(std::min<std::size_t>(count, N));
  for (int k = std::max(index, 0); k < end; ++k) {
    if (store[k].DateTime == stamp) {
      index = k;
      return &store[k];
    }
  }
  return nullptr;
}

// Where the record an hour or a day before `record` is missing, the latest
// earlier one of its store: the increments span the gap. Null for the
// store's first record.
template <class Store>
const typename Store::value_type* LatestEarlier(const Store& store,
                                                const typename Store::value_type* record) {
  return record != store.data() ? record - 1 : nullptr;
}

// The error categories of one hourly record: 1 flow below Qmin, 2 above
// Qmax, 3 dT below dTmin, 4 the part of the hour neither operating nor
// explained by those. `Real` is the type the remainder is computed in: the
// two classes differ there, which decides a remainder near 0.001.
template <class Real, class Record>
QString ErrorCategories(const Record& r) {
  const Real rest = Real(1) - Real(r.WorkHours) - Real(r.TmaxHours) - Real(r.TminHours) -
                    Real(r.TdtHours);
  const bool kinds[] = {r.TminHours > 0.0f, r.TmaxHours > 0.0f, r.TdtHours > 0.0f,
                        double(rest) > 0.001};
  QString text;
  for (int k = 0; k < 4; ++k) {
    if (!kinds[k]) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QLatin1Char(char('1' + k));
  }
  return text;
}

// A day summary's time: minutes = hours ("час.") in the plain captions,
// hours = minutes ("мин") in the subscript form.
inline QString TwoUnitHoursText(float hours, std::uint32_t captionForm) {
  return statement::HoursAndMinutesText(captionForm, hours, hours * 60.0f);
}

// The heat counter of an hour.
inline constexpr statement::Integrator kHourHeat{
    &QX61base::CheckHeat, ParamHeat, &QX61base::HeatIncrementGcal,
    &QX61base::ReportHourHeatReset, "Согласно часовой статистике за ",
    " в течении часа накоплено отрицательное количество теплоты: (", " гкал)"};

// The day's hourly statistics as the daily row runs them: the period's
// running hour totals kept, no hourly reset message, ReportInProgress set
// afterwards; with `mainsOffHours` the day's mains-off hours (the hourly
// statistics' TerrHours) into DayOtherErrHours. Gives the hourly
// statistics' day row.
HOURINFO RunDayHours(QX61Normal& meter, platform::TDateTime date, bool mainsOffHours = true);

// The day row into the "Итого" and footer rows and the day's error hours
// into the period's, then the day's error marks.
void AddDayToPeriod(QX61Normal& meter);

// One end of a summary period: its heat (Gcal) and mass readings checked
// and shown, its operating-time counter shown; without a record the
// message of the missing day.
struct SummaryEnd {
  bool present = false, heatOk = false, m1Ok = false, m2Ok = false;
  float heat = 0.0f, m1 = 0.0f, m2 = 0.0f, counter = 0.0f;
};
struct SummaryEndTexts {
  QString* heat;
  QString* m1;
  QString* m2;
  QString* counter;
};
SummaryEnd ReadSummaryEnd(QX61Normal& meter, const SummaryEnd& record, platform::TDateTime date,
                          const SummaryEndTexts& texts);

// A summary's difference of two readings over `hours`: `invalidText`
// when either failed its check, "----" when negative; on a reset in
// between the day's value (one day) or the footer's text.
struct SummaryDifference {
  bool heat;  // a heat counter, else a mass one
  int digits;
  float dayValue;
  QString footerText;
  QString invalidText;
};
QString DifferenceText(QX61Normal& meter, const SummaryDifference& kind, bool ok, float later,
                       float earlier, int hours, bool dayMode, float& period);

// The summary's time texts from the operating hours `op` of the rows
// (the rest of `hours`, less the three error kinds, not operating), the
// footer's deviation pair and the check of the current readings.
void FinishSummaryTimes(QX61Normal& meter, int hours, float op);

// One integrator's increment over a day, as the day rows take it: both
// readings checked (the current one dated `date`, the previous one
// `previous`), the increment over 24 hours taken and a reset reported; 0
// when a reading failed its check.
struct DayIncrement {
  bool heat;  // a heat reading in Gcal, else a mass
  int paramCode;
  void (QX61base::*reportReset)(platform::TDateTime);
};
inline constexpr DayIncrement kDayHeat{true, ParamHeat, &QX61base::ReportDayHeatReset};
inline constexpr DayIncrement kDayHeat2{true, ParamHeat2, &QX61base::ReportDayHeat2Reset};
inline constexpr DayIncrement kDayMass1{false, ParamM1, &QX61base::ReportDayMass1Reset};
inline constexpr DayIncrement kDayMass2{false, ParamM2, &QX61base::ReportDayMass2Reset};
float TakeDayIncrement(QX61base& meter, const DayIncrement& kind, float current, float previous,
                       platform::TDateTime date, platform::TDateTime previousDate);

// The amounts of the day's hours standing in for a day without the record
// of the day before.
void TakeHourlyAmounts(HOURINFO& day, const HOURINFO& hourly);

// The day row's temperatures from a day with its record: the hourly means
// `hourlyT1` and `hourlyT2` when all 24 hours have a record, else the
// record's t1 and t2, checked; dT of the two. (The 'M' line's hourly t2 is
// its computed return temperature.)
void TakeDayTemperatures(QX61Normal& meter, bool allHours, float hourlyT1, float hourlyT2,
                         float t1, float t2, platform::TDateTime date, bool& t1Ok, bool& t2Ok);

// The day row's computed return temperature t1 − 1000 Q / M1 (and dT by
// it) where the day's heat and M1 allow one and not all hours had a record.
void TakeDayComputedReturn(HOURINFO& day, bool allHours);

// The day row's deviation M1 − M2, split by sign as the hours split it when
// all 24 had a record, else by its own sign (zero counts as minus).
void TakeDayDeviation(HOURINFO& day, const HOURINFO& hourly, bool allHours);

// The texts both classes' day rows make alike: heat, M1, the second pipe's
// mass and the deviations ("----" for a one-pipe meter), t2 (the computed
// return temperature where the day has one, else the checked t2 when
// `t2Ok`), the operating and error hours.
void SetDayRowTexts(QX61Normal& meter, bool t2Ok);

// Adds a day row into the "Итого" or the footer row: the temperatures
// weighted by the supply pipe's mass, the computed return temperature where
// the day has one, else its t2.
void AddDayRow(HOURINFO& sum, const HOURINFO& day);

// The hourly statistics over a class's own 'M' store: records stamped with
// the start of their hour, the error categories and operating time from
// the record, the flow-error hours the record's own. A class supplies
// TakeRecord: the row's values from `current` and `previous` (stamped
// `previousStamp`).
template <class Store>
class HourRowsWalk : public statement::HourWalk {
protected:
  using Record = typename Store::value_type;
  HourRowsWalk(QX61Normal& meter, Store& records)
      : HourWalk(meter, Stamping::HourStart, statement::kNormalFlowCodes), store(records) {}

  virtual void TakeRecord(HOURINFO& row) = 0;

  void BeginDay() override {
    HourWalk::BeginDay();
    platform::TDateTime last = 0.0;
    m.StatementDayIsLastDay = LastRecordStamp(last) && std::trunc(last) == std::trunc(date);
  }
  bool LastRecordStamp(platform::TDateTime& stamp) const override {
    const std::uint32_t count = m.HourCount.Value();
    stamp = count > 0 ? store[count - 1].DateTime : 0.0;
    return count > 0;
  }
  void HourErrors() override {
    HourWalk::HourErrors();
    m.TerrHours += m.ErrorTotalByCode(1) / statement::kHourSeconds;
  }
  // The record's categories and time stand, not the error statistics'.
  void ErrorTime(HOURINFO& row) override { row.Clear(); }
  // Without the record stamped an hour earlier, the latest earlier one:
  // the increments span the gap (`spansGap`).
  bool FindHour() override {
    const std::uint32_t count = m.HourCount.Value();
    previous = FindStamped(store, count, index_, t.previous);
    current = FindStamped(store, count, index_, t.record);
    previousStamp = t.previous;
    spansGap = false;
    if (current && !previous) {
      previous = LatestEarlier(store, current);
      spansGap = previous != nullptr;
      if (spansGap) previousStamp = previous->DateTime;
    }
    return current != nullptr;
  }
  void TakeHour(HOURINFO& row) override {
    TakeRecord(row);
    CountHour(row);
    m.TmaxHours += current->TmaxHours;
    m.TminHours += current->TminHours;
    m.TdtHours += current->TdtHours;
    m.DayRow.ErrorSeconds += 1.0f - row.ErrorSeconds / statement::kHourSeconds;
    m.DayRow.ErrorHours += row.ErrorSeconds / statement::kHourSeconds;
  }
  // A missing hour counts no operating time here.
  QString CountMissingHour(HOURINFO&) override { return {}; }
  void FlowErrorTime(const HOURINFO&) override {}

  // The day's mass-weighted means (the computed return temperature's too),
  // then its hours not operating: 24 less the hours after the last record,
  // the operating hours and the three error kinds (it may come negative),
  // and the mains-off hours cut to 24 and then to those.
  void FinishDay() override {
    using platform::FixedText;
    HOURINFO& day = m.DayRow;
    day.NoRecord = filled <= 0;
    if (filled > 0) {
      if (day.AltT2 > 0.0f) day.AltT2 /= day.M1 > 0.0f ? day.M1 : float(filled);
      MassWeightedMeans();
    }
    const float counted = statement::kDayHours - float(m.HoursAfterLastRecord);
    m.NoWorkHours = counted - day.ErrorSeconds - m.TmaxHours - m.TminHours - m.TdtHours;
    ReportTexts& x = m.ReportTextBlock;
    x.TrabLab =
        FixedText(counted - m.TmaxHours - m.TminHours - m.NoWorkHours - m.TdtHours, 10, 3);
    x.TminLab = FixedText(m.TminHours, 10, 3);
    x.TmaxLab = FixedText(m.TmaxHours, 10, 3);
    x.T4Lab = FixedText(m.NoWorkHours, 10, 3);
    x.T5Lab = FixedText(m.TdtHours, 10, 3);
    m.TerrHours = std::min({m.TerrHours, statement::kDayHours, m.NoWorkHours});
    x.TnopowerLab = FixedText(m.TerrHours, 10, 3);
  }

  // The row's deviation M1 − M2 split by sign into the row and the day.
  void AddDeviation(HOURINFO& row) {
    statement::SplitBySign(row.M1 - row.M2, row.PlusDM, row.MinusDM);
    m.DayRow.PlusDM += row.PlusDM;
    m.DayRow.MinusDM += row.MinusDM;
  }
  // The computed return temperature t1 − 1000 q / M1 (t2 where that comes
  // negative) where the heat q and M1 allow one; the day's sum weighted by
  // M1 either way.
  void AddComputedReturn(HOURINFO& row, float q) {
    if (q > 0.0f && row.M1 > 0.0f) {
      row.AltT2 = row.T1 - 1000.0f * q / row.M1;
      if (row.AltT2 < 0.0f) row.AltT2 = row.T2;
      row.AltT2Valid = true;
      row.AltDT = row.T1 - row.AltT2;
      m.DayRow.AltT2 += row.M1 * row.AltT2;
    } else {
      m.DayRow.AltT2 += row.M1 * row.T2;
    }
  }

  Store& store;
  const Record* current = nullptr;
  const Record* previous = nullptr;
  platform::TDateTime previousStamp = 0.0;
  bool spansGap = false;

private:
  int index_ = 0;
};

}  // namespace mline
