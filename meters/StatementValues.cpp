/*
 * Helpers shared by the statement code, grouped under the statement namespace. They turn values
 * into report texts (guarded values, pressures, hours and minutes), split one hour's seconds into
 * stopped, operating and flow-error time from an ErrorTotalTable, and add day rows into sum rows
 * whose means can leave out rejected rows. Channel2FlowOutsideStops replays one hour's event log
 * to find how long channel 2's flow errors ran outside the stops. Consumption::Write and HeatOnly
 * fill the heat-consumption texts of ReportTextBlock from the texts that earlier statement steps
 * left there.
 */
#include "meters/StatementValues.h"

#include "common/Uses.h"
#include "meters/QX61base.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace statement {

namespace {

// Codes index the table directly, so each must lie within the table's entries (0..36); a negative
// Seconds value counts as it stands.
float SumOf(const ErrorTotalTable& totals, std::initializer_list<int> codes) {
  float sum = 0.0f;
  for (const int code : codes) sum += totals[code].Seconds;
  return sum;
}

// Adds each listed float member of the day row onto the same member of the sum row.
void AddFields(HOURINFO& sum, const HOURINFO& day,
               std::initializer_list<float HOURINFO::*> fields) {
  for (const auto field : fields) sum.*field += day.*field;
}

}  // namespace

// An invalid value prints ZeroText, not NoValueText, so the cell shows a zero rather than a dash.
QString Guarded(bool valid, double value, int precision, int digits) {
  return valid ? platform::FixedText(value, precision, digits) : ZeroText;
}

// Both counts are printed as given; device is inserted into the sentence as is.
QString HourCountMismatchText(int filledHours, int countedHours, const QString& device) {
  return QStringLiteral("В ведомости возможно несовпадение итога показаний интеграторов с "
                        "результатом расчета за сутки.\n") +
         QStringLiteral("По данным часовой статистики заполнено ") +
         platform::IntToStr(filledHours) + QStringLiteral(" часа (часов).\n") +
         QStringLiteral("По результатам анализа ошибок ") +
         device + QStringLiteral(" находился в режиме <Работа-Счёт> в течение ") +
         platform::IntToStr(countedHours) + QStringLiteral(" часа (полных часов).");
}

// Minutes are derived as hours × 60, so 1.5 hours is passed on as 1.5 and 90.
QString HoursAndMinutesText(std::uint32_t captionForm, double hours) {
  return HoursAndMinutesText(captionForm, hours, hours * 60.0);
}

QString HoursAndMinutesText(std::uint32_t captionForm, double hours, double minutes) {
  using platform::FixedText;
  // Form 0 prints minutes, then hours ending in "час."; any other form prints hours first and
  // minutes ending in "мин". HoursPrintAsNone relies on that "час." ending to find the hours.
  if (captionForm == 0)
    return FixedText(minutes, 10, 3) + QStringLiteral(" = ") + FixedText(hours, 10, 3) +
           QStringLiteral(" час.");
  return FixedText(hours, 10, 3) + QStringLiteral(" = ") + FixedText(minutes, 10, 3) +
         QStringLiteral(" мин");
}

// Zero goes to the minus side, as 0: d = 3 gives plus 3 and minus 0; d = -2 gives plus 0 and minus
// -2, so minus keeps its sign.
void SplitBySign(float d, float& plus, float& minus) {
  plus = d > 0.0f ? d : 0.0f;
  minus = d > 0.0f ? 0.0f : d;
}

// Not clamped: 24 counted, 20 operating and 5 flow-error hours give -1.
float IdleHours(float counted, float operating, const FlowErrorHours& flow) {
  return counted - operating - flow.tmax - flow.tmin - flow.tdt;
}

// An operating time over what the flow errors and the stops leave ran on
// through the flow errors: at most their hours are taken off it, never
// more (a time the stops alone contradict is the record's own, which its
// mismatch message tells).
float WorkedBesideFlowErrors(float worked, float flow, float most) {
  // worked 0.9, flow 0.3, most 0.5: max(0.6, 0.5) = 0.6, then min(0.9, 0.6) = 0.6. With most 0.8
  // the result is 0.8. A worked time at or below most comes back unchanged.
  return std::min(worked, std::max(worked - flow, most));
}

// hours 1, worked 0.9, flow-error hours 0.3, stopped 0.1: left 0.7, most 0.6, taken 0.6, so the
// result is {0.6, 0.1}. Both parts stay within 0 and left, and a negative stopped is taken as 0.
LineHours SplitLineHours(float hours, float worked, const FlowErrorHours& shown, float stopped) {
  const float flow = shown.tmax + shown.tmin + shown.tdt;
  const float left = hours - flow;
  const float taken = std::clamp(WorkedBesideFlowErrors(worked, flow, left - std::max(0.0f, stopped)), 0.0f,
                                 std::max(0.0f, left));
  return {taken, std::max(0.0f, left - taken)};
}

float RoomForFlowErrors(float errorSeconds, float flowSeconds, float stoppedSeconds, float slackSeconds) {
  const float operating = kHourSeconds - errorSeconds;
  const float most = kHourSeconds - flowSeconds - std::max(0.0f, stoppedSeconds);
  // The negated comparison also returns errorSeconds unchanged when any input is NaN. Only an
  // operating time over most by more than slackSeconds is reduced, and the error time then grows
  // by what the reduction removed, clamped to one hour.
  if (!(operating > most + slackSeconds)) return errorSeconds;
  return std::clamp(kHourSeconds - WorkedBesideFlowErrors(operating, flowSeconds, most), 0.0f, kHourSeconds);
}

void AddDayHeatAndMasses(HOURINFO& sum, const HOURINFO& day) {
  AddFields(sum, day, {&HOURINFO::Heat, &HOURINFO::M1, &HOURINFO::M2, &HOURINFO::DM,
                       &HOURINFO::PlusDM, &HOURINFO::MinusDM});
}

void AddDayVolumes(HOURINFO& sum, const HOURINFO& day) {
  AddFields(sum, day,
            {&HOURINFO::V1, &HOURINFO::V2, &HOURINFO::DV, &HOURINFO::PlusDV, &HOURINFO::MinusDV});
}

// The mass form weights T1 and T2 by the day's M1, and T2 is weighted by M1 as well: T1 70 with M1
// 10 adds 700, and MeanOfRows later divides by the summed weight. The volume form adds the
// temperatures as they are.
void AddDayTemperatures(HOURINFO& sum, const HOURINFO& day, bool volumeForm) {
  sum.T1 += volumeForm ? day.T1 : day.T1 * day.M1;
  sum.T2 += volumeForm ? day.T2 : day.T2 * day.M1;
}

// Adds heat, masses, volumes, temperatures and times. Only OperatingHours and ErrorHours of the
// times are added.
void AddDayRow(HOURINFO& sum, const HOURINFO& day, bool volumeForm) {
  AddDayHeatAndMasses(sum, day);
  AddDayVolumes(sum, day);
  AddDayTemperatures(sum, day, volumeForm);
  AddDayTimes(sum, day);
}

void AddDayTimes(HOURINFO& sum, const HOURINFO& day) {
  sum.OperatingHours += day.OperatingHours;
  sum.ErrorHours += day.ErrorHours;
}

// Sum 1400 and weight 20 with nothing left out give 70. If LeftOut uses up the whole weight, the
// plain mean of the passed rows is used instead (140 over 2 days gives 70), and 0 when no day
// passed.
float MeanOfRows(float sum, float weight, const HOURINFO& rows, std::size_t temperature) {
  const float counted = weight - rows.LeftOut[temperature];
  if (counted > 0.0f) return sum / counted;
  const int days = rows.PlainDays[temperature];
  return days > 0 ? rows.PlainSums[temperature] / float(days) : 0.0f;
}

// The day's fraction is dropped first. Hour 23, and any larger hour, gives the next day's midnight
// directly.
platform::TDateTime HourEndStamp(platform::TDateTime day, int hour) {
  const platform::TDateTime date = std::floor(day);
  if (hour >= 23) return date + 1.0;
  return date + ((hour + 1) * 3600) / platform::kSecondsPerDay;
}

// A specific volume that is NaN, infinite, zero or negative gives mass 0 and false, so callers can
// tell a missing mass from a real zero.
bool MassOfVolume(double volume, float pressure, float temperature, float& mass) {
  const double specificVolume = WaterSpecificVolume(pressure, temperature);
  if (!std::isfinite(specificVolume) || !(specificVolume > 0.0)) {
    mass = 0.0f;
    return false;
  }
  mass = static_cast<float>(volume / (specificVolume * 1000.0));
  return true;
}

// The kgf texts are the MPa values scaled by kKgfPerMPa. A NaN pressure gives ZeroText in both
// units through PressureText.
void SetPressureTexts(QString& p1Text, QString& p2Text, QString& p1KgfText, QString& p2KgfText,
                      double p1, double p2) {
  p1Text = PressureText(p1, 5, 2);
  p2Text = PressureText(p2, 5, 2);
  p1KgfText = PressureText(p1 * kKgfPerMPa, 5, 2);
  p2KgfText = PressureText(p2 * kKgfPerMPa, 5, 2);
}

// Only NaN is caught here; an infinite value goes to FixedText.
QString PressureText(double value, int precision, int digits) {
  return std::isnan(value) ? ZeroText : platform::FixedText(value, precision, digits);
}

// A NaN pressure is counted in NoPressure instead of being added, which lets the means divide by
// fewer rows. which must be 0..2 to stay within NoPressure.
void AddPressure(HOURINFO& sum, std::size_t which, float value) {
  if (std::isnan(value))
    ++sum.NoPressure[which];
  else
    sum.*kPressures[which] += value;
}


namespace {

// The mains' and the work mode's time in the hour: a period whose end a
// clock set back dated before its start took none.
float StoppedSeconds(const ErrorTotalTable& totals) {
  // Mains 600, mode 900 and both together 300 give 600 + 900 - 300 = 1200 seconds. The overlap is
  // subtracted once because each period counted it.
  return std::max(0.0f, totals[1].Seconds) + std::max(0.0f, totals[2].Seconds) -
         totals[0].BothStoppedSeconds;
}

}  // namespace

float OperatingSeconds(const ErrorTotalTable& totals) {
  const float op = kHourSeconds - StoppedSeconds(totals);
  return op > 0.0f ? op : 0.0f;
}

// With no operating time all shares keep HourShares' defaults. Each share is a fraction of the
// hour, floored at 0 but not capped at 1; mainsReturn is added to all three and each carried group
// is subtracted from its own shares.
HourShares SharesOfHour(const ErrorTotalTable& totals, const CarriedMinutes& c) {
  HourShares s;
  const float op = OperatingSeconds(totals);
  if (!(op > 0.0f)) return s;
  const auto share = [](float seconds) { return std::max(0.0f, seconds / kHourSeconds); };
  s.heat = share(op + c.mainsReturn - OtherErrorSeconds(totals) - c.group1 - c.group2);
  s.pipe1 = share(op + c.mainsReturn - Channel1FlowSeconds(totals) - c.group2);
  s.pipe2 = share(op + c.mainsReturn - Channel2FlowSeconds(totals) - c.group3);
  return s;
}

// The combined error time is capped at one hour before the stops are taken off, and the result is
// never below 0.
float ErrorPeriodSeconds(const ErrorTotalTable& totals) {
  const float all = std::min(totals[0].Seconds, kHourSeconds);
  return std::max(0.0f, all - StoppedSeconds(totals));
}

float OtherErrorSeconds(const ErrorTotalTable& totals) {
  // Codes 11 and 13 count here as well as in Channel1FlowSeconds. Both sums are capped by the same
  // error period.
  return std::min(SumOf(totals, {8, 14, 15, 11, 13, 16, 18}), ErrorPeriodSeconds(totals));
}

float Channel1FlowSeconds(const ErrorTotalTable& totals) {
  return std::min(SumOf(totals, {11, 13}), ErrorPeriodSeconds(totals));
}

// Unlike channel 1, there is no cap by ErrorPeriodSeconds. Only a non-negative
// Channel2OutsideStops limits the own seconds; its default of -1 leaves them as they are.
float Channel2FlowSeconds(const ErrorTotalTable& totals) {
  const float own = SumOf(totals, {21, 23});
  const float outside = totals[0].Channel2OutsideStops;
  return outside >= 0.0f ? std::min(own, outside) : own;
}

namespace {

using Span = std::pair<platform::TDateTime, platform::TDateTime>;

// The spans merged where they touch or overlap, in order.
std::vector<Span> Merged(std::vector<Span> spans) {
  // Sorting by start first lets one pass merge: [1,3], [2,5] and [5,6] become [1,6], because
  // touching spans join too. Empty and reversed spans are dropped.
  std::sort(spans.begin(), spans.end());
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!(s.second > s.first)) continue;
    if (!merged.empty() && s.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  return merged;
}

}  // namespace

float Channel2FlowOutsideStops(const Channel2HourLog& log, platform::TDateTime hs, platform::TDateTime he) {
  std::vector<Span> flows, stops;
  // Periods still open when the hour began start at hs here. flowStart keeps the log's own start,
  // which an end with no open period falls back on.
  auto stopOpen = log.stops;
  auto flowOpen = log.flows;
  std::array<platform::TDateTime, 2> flowStart{};  // where a period opened, a stop closing it or not
  for (std::size_t k = 0; k < 2; ++k) {
    stopOpen[k].start = std::max(stopOpen[k].start, hs);
    flowStart[k] = flowOpen[k].start;
    flowOpen[k].start = std::max(flowOpen[k].start, hs);
  }
  // A stop starting or ending cuts every open flow period at that moment. The period stays closed
  // until its code starts again.
  const auto closeFlows = [&](platform::TDateTime at) {
    for (auto& f : flowOpen)
      if (f.open) {
        flows.push_back({f.start, at});
        f.open = false;
      }
  };
  for (const Channel2HourLog::Event& e : log.events) {
    if (e.code == 1 || e.code == 2) {
      auto& stop = stopOpen[std::size_t(e.code - 1)];
      if (!e.end) {
        // A second start of a stop that is already open keeps the first start.
        if (!stop.open) stop = {true, e.at};
        closeFlows(e.at);
        continue;
      }
      // An end closes every open period; one never opened stopped the hour
      // from its start.
      if (!stop.open) stops.push_back({hs, e.at});
      for (auto& other : stopOpen)
        if (other.open) {
          stops.push_back({other.start, e.at});
          other.open = false;
        }
      closeFlows(e.at);
      continue;
    }
    // Every event that is not a stop is filed as code 21 when its code is 21 and as code 23
    // otherwise, so events should hold only codes for which Holds is true.
    const std::size_t k = e.code == 21 ? 0 : 1;
    auto& flow = flowOpen[k];
    if (!e.end) {
      if (!flow.open) {
        flow = {true, e.at};
        flowStart[k] = e.at;
      }
    } else if (flow.open) {
      flows.push_back({flow.start, e.at});
      flow.open = false;
    } else {
      // A flow end after closeFlows cut the period counts again from flowStart. The overlap this
      // gives is absorbed by Merged before lengths are taken.
      flows.push_back({flowStart[k] > hs ? flowStart[k] : hs, e.at});
    }
  }
  // Stops and flows still open at the end of the log run to he.
  for (const auto& stop : stopOpen)
    if (stop.open) stops.push_back({stop.start, he});
  closeFlows(he);

  // The spans are in days, hence the scaling. A 30-minute flow span overlapped by a 10-minute stop
  // adds 20 minutes, 1200 seconds.
  const std::vector<Span> stopped = Merged(std::move(stops));
  double outside = 0.0;
  for (const Span& f : Merged(std::move(flows))) {
    double length = f.second - f.first;
    for (const Span& s : stopped) length -= std::max(0.0, std::min(f.second, s.second) - std::max(f.first, s.first));
    outside += std::max(0.0, length);
  }
  return float(outside * platform::kSecondsPerDay);
}

namespace {

// Whether an operating time text's hours read as none: a reset period's
// time is the footer's two-digit text, where minutes of operation print
// as 0.00; the minutes-first form gives its hours after the "=".
bool HoursPrintAsNone(const QString& text) {
  // The parse must succeed and give exactly 0. With a "час." ending the hours are the second part;
  // otherwise they are the first word of the first part.
  const QStringList parts = text.split(QStringLiteral(" = "));
  QString hours = parts.front();
  if (parts.size() == 2 && parts.back().endsWith(QStringLiteral("час."))) hours = parts.back();
  double value = 0.0;
  return platform::TryStrToFloat(hours.section(u' ', 0, 0, QString::SectionSkipEmpty), value) && value == 0.0;
}

}  // namespace

template <typename Sum>
void Consumption::Write(QX61base& m) const {
  using platform::FixedText;
  const QString notComputed = QStringLiteral("-");
  ReportTexts& x = m.ReportTextBlock;
  Sum sum = 0;
  int known = 0;  // of the metered heat and the idle hours' heat
  double metered = 0.0;
  // The sum starts from the value parsed out of DSQLab, while QtcLab shows PeriodHeatGcal. With
  // unreadHeatKnown, an unparsable DSQLab still counts, with metered left at 0.
  const bool heatShown = x.DSQLab != NoValueText && x.DSQLab != ZeroText;
  if (heatShown && (platform::TryStrToFloat(x.DSQLab, metered) || unreadHeatKnown)) {
    x.QtcLab = FixedText(m.PeriodHeatGcal, 10, 2);
    sum = Sum(metered);
    ++known;
  } else {
    x.QtcLab = notComputed;
  }
  // Shown when negative, added only when positive.
  const float underQmin = bandHeat(dT, m.GetQmin(), m.TminHours);
  const float overQmax = bandHeat(dT, m.Qmax1, m.TmaxHours);
  if (underQmin > 0.0f) sum += underQmin;
  if (overQmax > 0.0f) sum += overQmax;
  x.QgminLab = FixedText(underQmin, 10, 2);
  x.QgmaxLab = FixedText(overQmax, 10, 2);
  // Contract loads: Qtv, Gut, Qotop, Qvent, Qgvs; Gut, the normative leakage,
  // takes no part. The losses are the yearly value's share, "*1/7".
  const std::array<float, 5>& c = m.ContractLoads;
  // The losses are added, and printed, only when OtopSezon is set; otherwise the text is the fixed
  // "0.000".
  const float losses = c[0] / 7.0f;
  if (m.OtopSezon) sum += losses;
  x.QtvLab = m.OtopSezon ? FixedText(losses, 10, 2) : QStringLiteral("0.000");
  // Leakage is always added to the sum, as 0 when leakageCounts is off. With leakageT 60,
  // TholWater 5 and leakageMass 2000 it is 110.
  const float leakage =
      leakageCounts ? std::max((leakageT - m.TholWater) * leakageMass / 1000.0f, 0.0f) : 0.0f;
  x.QutLab = FixedText(leakage, 10, 2);
  sum += leakage;
  // The idle hours' heat by the contract loads (44 = 18 − (−26), the design
  // outdoor temperature), or at the rate of the metered heat: not over
  // operating hours that print as none (a sum's float residue).
  constexpr float kLeastPrintedHours = 0.0005f;
  // The floor on PeriodWorkHours and the printed-zero test also keep the rate-based formula from
  // dividing by a zero or tiny time. NotWork15 takes precedence over the rate.
  const bool rated = x.DSQLab != NoValueText && x.DSTnarLab != NoValueText &&
                     m.PeriodWorkHours >= kLeastPrintedHours && !HoursPrintAsNone(x.DSTnarLab);
  if (m.NotWork15 || rated) {
    // At AirT -26 the factor (18 − AirT) / 44 is 1, giving idleHours × (c[4] + c[2] + c[3]); at
    // AirT 18 only c[4] is left.
    const float idleHeat = m.NotWork15
                               ? idleHours * (c[4] + (c[2] + c[3]) * (18.0f - m.AirT) / 44.0f)
                               : m.PeriodHeatGcal * idleHours / m.PeriodWorkHours;
    x.QerrLab = FixedText(idleHeat, 10, 2);
    sum += idleHeat;
    ++known;
  } else {
    x.QerrLab = notComputed;
  }
  // The total prints only when both the metered heat and the idle hours' heat were known; the band
  // heats, losses and leakage alone leave "-".
  x.QpotrLab = known == 2 ? FixedText(sum, 10, 2) : notComputed;
}

template void Consumption::Write<float>(QX61base& m) const;
template void Consumption::Write<double>(QX61base& m) const;

// Prints the period heat with three decimals and blanks every other consumption text with a single
// space.
void Consumption::HeatOnly(QX61base& m) {
  ReportTexts& x = m.ReportTextBlock;
  x.QtcLab = platform::FixedText(m.PeriodHeatGcal, 10, 3);
  x.QpotrLab = x.QgminLab = x.QgmaxLab = x.QtvLab = x.QutLab = x.QerrLab = QStringLiteral(" ");
}

}  // namespace statement
