#include "tests/golden/GoldenMeters.h"

#include "common/ConfigBlock.h"
#include "common/Uses.h"
#include "meters/ArchiveRecords.h"
#include "meters/DataFileFormat.h"
#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normal.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "platform/DateTime.h"
#include "reports/StatementOutput.h"
#include "reports/StatementWindowLogic.h"
#include "viewer/DataFileLoad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <typeinfo>

namespace golden {

namespace {

constexpr double kHourDays = 1.0 / 24.0;
// The archive ends a day after the period (it starts the scenario's
// daysBefore before it).
constexpr int kDaysAfter = 1;
// t of water per m³, near enough for a fixture of the meter's own sums.
constexpr float kDensity1 = 0.977f;
constexpr float kDensity2 = 0.990f;
constexpr double kGcalPerMWh = 0.8598456;
constexpr double kWorkTimeLimit = 99999.99;

// Hour boundary `b` from the archive's start as the block decoders stamp
// it: the date plus the seconds of the day.
TDateTime Stamp(TDateTime origin, int b) {
  const TDateTime day = origin + b / 24;
  const int hour = b % 24;
  return hour == 0 ? day : day + (hour * 3600) / platform::kSecondsPerDay;
}

// One hour of the model, [b, b + 1) in boundaries.
struct Hour {
  float q1 = 0, q2 = 0, t1 = 0, t2 = 0, t3 = 0, p1 = 0, p2 = 0, p3 = 0, power = 0;  // kW
  float work = 1;                     // operating share of the hour
  // The share the modified firmware's operating-time counter runs: it goes
  // on through the time with dT below dTmin (its code 16), which its
  // statements take off the counter's difference.
  float counter = 1;
  // The share the liquid meter's operating-time counter runs: it stops for
  // the mains and the error-time codes its statements take off the hour.
  float liquid = 1;
  float tmax = 0, tmin = 0, tdt = 0;  // hours of each flow error
  float v1 = 0, v2 = 0, m1 = 0, m2 = 0, m3 = 0;
  float heat = 0;  // MWh
  float e2 = 0;    // MWh
};

// Seconds of an hour in the error periods of the event log, by kind: the
// time a meter's timer of each kind runs (periods of two codes of one kind
// at once counted once), and the time its operating-time counters stand,
// for the mains or the work mode and for any flow error (`lost`), or for
// those but the modified firmware's dT below dTmin, code 16
// (`counterLost`).
struct HourErrors {
  int mains = 0, tmax = 0, tmin = 0, tdt = 0;
  int lost = 0, counterLost = 0;
};

// Seconds [from, to) of the archive.
struct Span {
  int from = 0, to = 0;
};

class Model {
public:
  Model(const Scenario& s) : s_(s) {
    TDateTime first = 0;
    platform::TryEncodeDate(s.year, s.month, s.dayOfMonth, first);
    origin_ = first - s.daysBefore;
    hours_ = (s.days + s.daysBefore + kDaysAfter) * 24;
    const std::vector<HourErrors> errors = ErrorsByHour();
    for (int g = 0; g < hours_; ++g)
      hour_.push_back(
          MakeHour(g, errors[std::size_t(g)], s.counterThroughFlowErrors, s.steadyFlows, s.massesFollowTemperature));
    // Flows near the meter's limits: Qmax1 10 m³/h, Qmin1 4 % of it.
    for (int d : s.nearQmaxDays)
      for (int g = (d + s.daysBefore) * 24; g < (d + s.daysBefore + 1) * 24; ++g) {
        Hour& h = hour_[std::size_t(g)];
        h.q1 = 9.9f + 0.01f * float(g % 11);
        h.q2 = h.q1 - 0.05f;
        Derive(h, s.massesFollowTemperature);
      }
    for (int d : s.nearQminDays)
      for (int g = (d + s.daysBefore) * 24; g < (d + s.daysBefore + 1) * 24; ++g) {
        Hour& h = hour_[std::size_t(g)];
        h.q1 = 0.42f + 0.005f * float(g % 5);
        h.q2 = h.q1 - 0.01f;
        Derive(h, s.massesFollowTemperature);
      }
    const std::vector<int> liquidLost = LiquidLostByHour();
    for (int g = 0; g < hours_; ++g)
      hour_[std::size_t(g)].liquid = float(3600 - std::min(3600, liquidLost[std::size_t(g)])) / 3600.0f;
    for (int d : s.noFlowDays)
      for (int g = (d + s.daysBefore) * 24; g < (d + s.daysBefore + 1) * 24; ++g) {
        Hour& h = hour_[std::size_t(g)];
        h.q1 = h.q2 = h.v1 = h.v2 = h.m1 = h.m2 = h.power = h.heat = 0.0f;
      }
    for (const When& w : s.hotSupply) hour_[std::size_t(Boundary(w) - 1)].t1 = 250.0f;
    for (const When& w : s.noWorkTime) {
      Hour& h = hour_[std::size_t(Boundary(w) - 1)];
      h.work = h.counter = 0.0f;
    }
    // The second pipe's flow and own amounts below 0: an integrator of them
    // goes back.
    for (const When& w : s.negativeFlow2) {
      Hour& h = hour_[std::size_t(Boundary(w) - 1)];
      h.q2 = h.v2 = h.m2 = -1.0f;
    }
    for (const When& w : s.negativeFlow1) {
      Hour& h = hour_[std::size_t(Boundary(w) - 1)];
      h.q1 = h.v1 = h.m1 = -1.0f;
    }
    for (const When& w : s.negativeChannel3) hour_[std::size_t(Boundary(w) - 1)].m3 = -40.0f;
    // The heat integrator goes back 10 kWh (the hour's mean power below 0).
    for (const When& w : s.negativeHeat) {
      Hour& h = hour_[std::size_t(Boundary(w) - 1)];
      h.power = -10.0f;
      h.heat = -0.01f;
    }
    for (int d : s.rejectedTemperatureDays)
      for (int g = (d + s.daysBefore) * 24; g < (d + s.daysBefore + 1) * 24; ++g) {
        hour_[std::size_t(g)].t1 = 250.0f;
        hour_[std::size_t(g)].t2 = 210.0f;
      }
    const std::vector<int> logged = SecondsByHour(Periods(SortedEvents(), [](int) { return true; }, false));
    for (int g = 0; g < hours_; ++g) quiet_.push_back(logged[std::size_t(g)] == 0);
    for (const EventSpec& e : SortedEvents())
      if (e.code == 1 && !e.end)
        mainsOff_.emplace_back(Seconds(e.at), hours_ * 3600);
      else if (e.code == 1 && !mainsOff_.empty() && mainsOff_.back().second == hours_ * 3600)
        mainsOff_.back().second = Seconds(e.at);
    if (s.outage) outage_ = {Seconds(s.outage->from), Seconds(s.outage->to)};
  }

  TDateTime Origin() const { return origin_; }
  TDateTime First() const { return origin_ + s_.daysBefore; }
  int Boundary(const When& w) const { return (w.day + s_.daysBefore) * 24 + w.hour; }
  int Seconds(const When& w) const { return Boundary(w) * 3600 + w.minute * 60 + w.second; }
  int Hours() const { return hours_; }
  int Days() const { return hours_ / 24; }
  const Hour& At(int g) const { return hour_[std::size_t(g)]; }
  // No period of the event log, of any code, lies within hour `g`: every
  // firmware operates it whole.
  bool Quiet(int g) const { return quiet_[std::size_t(g)]; }

  bool HasHour(int b) const {
    if (s_.noHourlyRecords || b <= 0 || b > hours_) return false;
    if (s_.archiveEnd && b > Boundary(*s_.archiveEnd)) return false;
    if (s_.hourlyFrom && b < Boundary(*s_.hourlyFrom)) return false;
    if (s_.hourlyTo && b > Boundary(*s_.hourlyTo)) return false;
    for (const When& w : s_.missingHours)
      if (Boundary(w) == b) return false;
    return !OffAt(b) && !InOutage(b);
  }
  // A boundary within the month without mains: no record written there.
  bool InOutage(int b) const { return outage_.from < b * 3600 && b * 3600 < outage_.to; }
  // The hours in the order of their records' stamps, as the reading sorts
  // them (a clock set back more than an hour stamps hours out of order);
  // those of one stamp in the order the meter wrote them.
  std::vector<int> HourOrder() const {
    std::vector<int> order(static_cast<std::size_t>(hours_));
    for (int g = 0; g < hours_; ++g) order[std::size_t(g)] = g;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return EndStamp(a + 1) < EndStamp(b + 1); });
    return order;
  }
  // Without mains at boundary `b` the meter writes nothing there.
  bool OffAt(int b) const {
    if (s_.noRecordsWhileOff)
      for (const auto& [from, to] : mainsOff_)
        if (from < b * 3600 && b * 3600 < to) return true;
    return false;
  }
  // The record of the hour ending at boundary `b` reads NaN.
  bool NanHour(int b) const {
    return std::any_of(s_.nanHours.begin(), s_.nanHours.end(), [&](const When& w) { return Boundary(w) == b; });
  }
  // Hours the meter's clock runs behind at boundary `b`, where it writes
  // the record of the hour ending there (below 0: ahead).
  int ClockBehind(int b) const {
    return s_.clockStepBack && b >= Boundary(*s_.clockStepBack) ? s_.clockStepHours : 0;
  }
  // The stamps of the record written at boundary `b`: the hour's end, or its
  // start, by the meter's clock.
  TDateTime EndStamp(int b) const { return Stamp(origin_, b - ClockBehind(b)); }
  TDateTime StartStamp(int b) const { return Stamp(origin_, b - 1 - ClockBehind(b)); }
  // The boundary whose readings the daily record of day `d` holds: the
  // day's end by the meter's clock.
  int DayReadingsAt(int d) const { return std::min(hours_, (d + 1) * 24 + ClockBehind((d + 1) * 24)); }
  bool HasDay(int d) const {
    if (d < 0 || d >= Days()) return false;
    if (s_.archiveEnd && (d + 1) * 24 > Boundary(*s_.archiveEnd)) return false;
    for (int missing : s_.missingDays)
      if (missing + s_.daysBefore == d) return false;
    return !InOutage(DayReadingsAt(d));
  }
  TDateTime DayDate(int d) const { return origin_ + d; }

  // The readings of an integrator at every boundary, from hour amounts:
  // `start` at the archive's start, or, when the scenario rolls over, as
  // close to `limit` as makes it pass the limit in the chosen hour (or the
  // hour RunningFrom finds, where the scenario asks for that).
  enum class Rolls { WithAll, Never, AsChannel3 };
  std::vector<double> Readings(double (*amount)(const Hour&), double start, double limit, Rolls rolls,
                               std::optional<Integrator> which) const {
    std::vector<double> r(std::size_t(hours_) + 1);
    const std::optional<When>& rollover =
        rolls == Rolls::WithAll ? s_.rolloverAt : rolls == Rolls::AsChannel3 ? s_.channel3RolloverAt : kNever;
    const int at = !rollover                 ? 0
                   : s_.rolloverWhereRunning ? RunningFrom(amount, Boundary(*rollover))
                                             : Boundary(*rollover);
    if (at > 0) {
      double before = 0.0;
      for (int g = 0; g < at - 1; ++g) before += amount(hour_[std::size_t(g)]);
      start = limit - before - amount(hour_[std::size_t(at - 1)]) / 2.0;
    }
    r[0] = start;
    for (int b = 1; b <= hours_; ++b) {
      const double add = amount(hour_[std::size_t(b - 1)]);
      r[std::size_t(b)] = ResetsAt(b) || ResetsAlone(b, which) ? add : r[std::size_t(b - 1)] + add;
      if (r[std::size_t(b)] >= limit) r[std::size_t(b)] -= limit;
      // A reading going back stops at 0: a counter shows no reading below.
      r[std::size_t(b)] = std::max(r[std::size_t(b)], 0.0);
    }
    return r;
  }

  // A counter passes its limit only in an hour it runs: the hour ending at
  // `b`, or where it stands then, the next hour it runs; 0 where it runs in
  // none of them (it then does not roll over).
  int RunningFrom(double (*amount)(const Hour&), int b) const {
    for (; b <= hours_; ++b)
      if (amount(hour_[std::size_t(b - 1)]) > 0.0) return b;
    return 0;
  }

  // The first hour of day `d` by the meter's clock (its hours run up to
  // DayReadingsAt: a day its clock was set back in lasts 25 hours).
  int DayStartsAt(int d) const { return std::min(hours_, d * 24 + ClockBehind(d * 24)); }

  // The sums and means of day `d`'s hours, the day by the meter's clock.
  // The mean flows are the meter's over the day's operating time, the
  // figure that times the operating hours gives the day's volume (a plain
  // mean where the day did not work).
  Hour DayTotals(int d) const {
    Hour t;
    t.work = 0;
    double q1 = 0.0, q2 = 0.0;
    const int first = DayStartsAt(d), end = DayReadingsAt(d);
    const float n = float(std::max(1, end - first));
    for (int g = first; g < end; ++g) {
      const Hour& h = hour_[std::size_t(g)];
      q1 += double(h.q1) * h.work;
      q2 += double(h.q2) * h.work;
      t.q1 += h.q1 / n;
      t.q2 += h.q2 / n;
      t.t1 += h.t1 / n;
      t.t2 += h.t2 / n;
      t.t3 += h.t3 / n;
      t.p1 += h.p1 / n;
      t.p2 += h.p2 / n;
      t.p3 += h.p3 / n;
      t.power += h.power / n;
      t.work += h.work;
      t.tmax += h.tmax;
      t.tmin += h.tmin;
      t.tdt += h.tdt;
      t.v1 += h.v1;
      t.v2 += h.v2;
      t.m1 += h.m1;
      t.m2 += h.m2;
      t.m3 += h.m3;
      t.heat += h.heat;
      t.e2 += h.e2;
    }
    if (t.work > 0.0f) {
      t.q1 = float(q1 / t.work);
      t.q2 = float(q2 / t.work);
    }
    return t;
  }
  bool HotReturn(int d) const { return Among(s_.hotReturnDays, d); }
  // The boundary the meter was read at where the scenario ends its archive
  // early; past the model's hours else.
  int ReadAt() const { return s_.archiveEnd ? Boundary(*s_.archiveEnd) : hours_; }
  const std::vector<int>& HeatOutOfRangeDays() const { return s_.heatOutOfRangeDays; }
  const std::vector<int>& BadFlowDays() const { return s_.badFlowDays; }
  const std::vector<int>& FlowHoursOutOfRangeDays() const { return s_.flowHoursOutOfRangeDays; }
  // The operating hours a meter keeping its day's own time records for day
  // `d`: a meter without mains writes nothing, so the hour it was switched
  // off in keeps none of its time. (An hourly record lost otherwise, or
  // past the hourly ring, loses none of the day's.)
  float RecordedDayWork(int d) const {
    if (BlankDay(d)) return 0.0f;
    if (!s_.noRecordsWhileOff) return DayTotals(d).work;
    float work = 0.0f;
    for (int g = DayStartsAt(d); g < DayReadingsAt(d); ++g)
      if (!OffAt(g + 1)) work += hour_[std::size_t(g)].work;
    return work;
  }
  bool ResetsAt(int b) const {
    return (s_.resetAt && b == Boundary(*s_.resetAt)) ||
           std::any_of(s_.moreResets.begin(), s_.moreResets.end(), [&](const When& w) { return Boundary(w) == b; });
  }
  bool ResetsAlone(int b, std::optional<Integrator> which) const {
    return which && std::any_of(s_.resetsAlone.begin(), s_.resetsAlone.end(), [&](const IntegratorReset& r) {
             return r.which == *which && Boundary(r.at) == b;
           });
  }
  // The records of boundary `b` (the hour ending there) and of day `d`
  // that went wrong in memory.
  bool BlankHour(int b) const { return AtBoundary(s_.blankHours, b); }
  bool DoubledHour(int b) const { return AtBoundary(s_.doubledHours, b); }
  bool DippedHour(int b) const { return AtBoundary(s_.dippedHours, b); }
  bool BlankDay(int d) const { return Among(s_.blankDays, d); }
  bool DoubledDay(int d) const { return Among(s_.doubledDays, d); }
  // Hour `g` as the record of its end holds it.
  Hour RecordedHour(int g) const {
    const Hour& h = hour_[std::size_t(g)];
    if (BlankHour(g + 1)) return Blank();
    return DoubledHour(g + 1) ? Doubled(h) : h;
  }
  // The daily record's means of day `d` and its hours of the flow errors,
  // with the values the scenario spoils.
  Hour DayRecordValues(int d) const {
    Hour t = DayTotals(d);
    if (HotReturn(d)) t.t2 = 210.0f;
    if (Among(s_.hotSupplyDays, d)) t.t1 = 250.0f;
    if (Among(s_.rejectedTemperatureDays, d)) {
      t.t1 = 250.0f;
      t.t2 = 210.0f;
    }
    if (Among(s_.badFlowDays, d)) {
      t.q1 = 6000.0f;
      t.q2 = -1.0f;
    }
    if (Among(s_.flowHoursOutOfRangeDays, d)) {
      t.tmax = 181741.75f;
      t.tmin = 96.5f;
    }
    return DayRecordHour(d, t);
  }
  // The record's values of day `d`: its own of the day where the memory
  // went wrong.
  Hour DayRecordHour(int d, const Hour& t) const {
    if (BlankDay(d)) return Blank();
    return DoubledDay(d) ? Doubled(t) : t;
  }
  // A daily heat-integrator reading, 5e7 where the scenario spoils it.
  float HeatReading(int d, double reading) const {
    return Among(s_.heatOutOfRangeDays, d) ? 5.0e7f : float(reading);
  }
  // The hour (day) keeps the operating-time counter's reading where its
  // own operating hours go.
  bool CounterAsHourWork(int g) const {
    return std::any_of(s_.counterAsHourWork.begin(), s_.counterAsHourWork.end(),
                       [&](const When& w) { return Boundary(w) - 1 == g; });
  }
  bool CounterAsDayWork(int d) const {
    return std::find(s_.counterAsDayWork.begin(), s_.counterAsDayWork.end(), d - s_.daysBefore) !=
           s_.counterAsDayWork.end();
  }
  // Day `d`'s record holds NaN where its operating-time counter goes.
  float WorkTimeScale() const { return s_.workTimeScale; }
  bool NanWorkReading(int d) const {
    return std::find(s_.nanWorkDays.begin(), s_.nanWorkDays.end(), d - s_.daysBefore) != s_.nanWorkDays.end();
  }

  // Whether day `d` (from the archive's start) is one of the scenario's
  // day offsets.
  bool Among(const std::vector<int>& days, int d) const {
    return std::find(days.begin(), days.end(), d - s_.daysBefore) != days.end();
  }

  // The event log in time order.
  std::vector<EventRecord> Events() const {
    std::vector<EventRecord> out;
    // The clock goes back an hour just after it writes the record of the
    // boundary before the first record ClockBehind stamps behind: from then
    // on the events too are stamped an hour behind, and the correction, a
    // start and an end at one moment, is logged at that moment by the clock
    // as set, the start of the hour it lives again: after every event of
    // that hour's first run, before every one of its second.
    const std::optional<int> correction =
        s_.clockStepBack ? std::optional<int>(Boundary(*s_.clockStepBack) - 1) : std::nullopt;
    bool corrected = false;
    const auto logCorrection = [&] {
      if (corrected || !correction) return;
      corrected = true;
      const TDateTime at = Stamp(origin_, *correction - s_.clockStepHours);
      out.push_back({at, 0x09u});
      out.push_back({at, 0x09u | EventRecord::kEndMark});
    };
    for (const EventSpec& e : SortedEvents()) {
      if (correction && Seconds(e.at) >= *correction * 3600) logCorrection();
      // By the meter's clock: behind where the record of its hour is.
      const int at = Seconds(e.at) - 3600 * ClockBehind(Seconds(e.at) / 3600 + 1);
      const TDateTime day = origin_ + at / 86400;
      const int seconds = at % 86400;
      const std::uint32_t bcd = std::uint32_t(((e.code / 10) << 4) | (e.code % 10));
      out.push_back({day + seconds / platform::kSecondsPerDay, bcd | (e.end ? EventRecord::kEndMark : 0u)});
    }
    logCorrection();
    return out;
  }

private:
  bool AtBoundary(const std::vector<When>& hours, int b) const {
    return std::any_of(hours.begin(), hours.end(), [&](const When& w) { return Boundary(w) == b; });
  }
  static Hour Blank() {
    Hour h;
    h.work = h.counter = h.liquid = 0.0f;
    return h;
  }
  static Hour Doubled(Hour h) {
    for (float* v : {&h.q1, &h.q2, &h.power, &h.v1, &h.v2, &h.m1, &h.m2, &h.m3, &h.heat, &h.e2}) *v *= 2.0f;
    return h;
  }
  static bool IsMains(int code) { return code == 1 || code == 2; }
  static bool IsFlowError(int code) { return code == 10 || code == 11 || code == 12 || code == 13 || code == 16 || code == 17; }
  static int HourStartOf(int second) { return second / 3600 * 3600; }
  std::vector<EventSpec> ScenarioEvents() const {
    std::vector<EventSpec> sorted = s_.events;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const EventSpec& a, const EventSpec& b) { return Seconds(a.at) < Seconds(b.at); });
    return sorted;
  }
  // The periods of `codes` in `events`, as the event log is read: a start
  // never ended runs to the archive's end; an end never started closes a
  // period whose start the log lost, which ran from the start of its hour;
  // with `mainsCloses`, the mains going off (or the work mode left) ends
  // them; the mains' return, its start logged or not, ends every period
  // still open (the other mains code's too).
  std::vector<Span> Periods(const std::vector<EventSpec>& events, bool (*codes)(int), bool mainsCloses) const {
    std::vector<Span> out;
    std::map<int, int> open;  // code -> start second
    const auto closeAll = [&](int at) {
      for (const auto& [code, from] : open) out.push_back({from, at});
      open.clear();
    };
    for (const EventSpec& e : events) {
      const int at = Seconds(e.at);
      if (mainsCloses && IsMains(e.code) && !e.end) closeAll(at);
      if (codes(e.code)) {
        if (!e.end) {
          open.emplace(e.code, at);
        } else if (auto it = open.find(e.code); it != open.end()) {
          out.push_back({it->second, at});
          open.erase(it);
        } else {
          out.push_back({HourStartOf(at), at});
        }
      }
      if (IsMains(e.code) && e.end) closeAll(at);
    }
    closeAll(hours_ * 3600);
    return out;
  }
  // The mains-off and work-mode-left periods, one after another.
  std::vector<Span> MainsPeriods() const { return Merged(Periods(ScenarioEvents(), IsMains, false)); }
  static std::vector<Span> Merged(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> out;
    for (const Span& s : spans) {
      if (s.to <= s.from) continue;
      if (!out.empty() && s.from <= out.back().to)
        out.back().to = std::max(out.back().to, s.to);
      else
        out.push_back(s);
    }
    return out;
  }
  // Whether second `at` lies within a mains-off period (its start included).
  static bool Within(const std::vector<Span>& spans, int at) {
    return std::any_of(spans.begin(), spans.end(), [at](const Span& s) { return s.from <= at && at < s.to; });
  }

  // The scenario's events as a meter logs them. Without mains (or out of
  // the work mode) it keeps no flow-error timer and logs none; a flow error
  // still there when the mains comes back is logged again then. So a flow
  // error's period is logged a start for each of its parts outside the
  // mains-off periods, and its end where that falls outside them (also an
  // end whose start the log lost). Periods
  // of one flow-error code that overlap are one period to the meter: it
  // logs their union. Its other error periods the mains going off ends,
  // and its return ends those still open then: the meter logs no end of a
  // period so ended. The log is read with the mains closing every open
  // error (Periods).
  std::vector<EventSpec> SortedEvents() const {
    const std::vector<EventSpec> raw = ScenarioEvents();
    const std::vector<Span> mains = MainsPeriods();
    std::vector<EventSpec> out;
    std::map<int, int> open;   // flow-error code -> start second
    std::map<int, int> depth;  // flow-error code -> periods of it open at once
    std::map<int, bool> otherOpen, endedByMains;  // the other codes
    const auto logged = [&](int code, int from, int to, bool ended) {
      int at = from;
      for (const Span& m : mains) {
        if (m.to <= at || m.from >= to) continue;
        if (m.from > at) out.push_back({AtSecond(at), code, false});
        at = std::max(at, m.to);
      }
      if (at < to) out.push_back({AtSecond(at), code, false});
      if (ended && !Within(mains, to)) out.push_back({AtSecond(to), code, true});
    };
    const auto mainsEnds = [&](bool (*which)(int)) {
      for (auto& [code, isOpen] : otherOpen)
        if (isOpen && which(code)) isOpen = false, endedByMains[code] = true;
    };
    for (const EventSpec& e : raw) {
      const int at = Seconds(e.at);
      if (IsMains(e.code)) {
        // Going off, it ends the other codes' periods; back, opened or not
        // (its start lost), every period, the other mains code's too.
        if (!e.end) mainsEnds([](int code) { return !IsMains(code); });
        otherOpen[e.code] = !e.end;
        endedByMains[e.code] = false;
        if (e.end) mainsEnds([](int) { return true; });
        out.push_back(e);
      } else if (!IsFlowError(e.code)) {
        if (!e.end) {
          otherOpen[e.code] = true;
          endedByMains[e.code] = false;
        } else if (otherOpen[e.code]) {
          otherOpen[e.code] = false;
        } else if (endedByMains[e.code]) {
          continue;
        }
        out.push_back(e);
      } else if (!e.end) {
        if (depth[e.code]++ == 0) open.emplace(e.code, at);
      } else if (auto it = open.find(e.code); it != open.end()) {
        if (--depth[e.code] > 0) continue;
        logged(e.code, it->second, at, true);
        open.erase(it);
      } else if (!Within(mains, at)) {
        // An end never started, as the scenario has it: its start lost with
        // the log's older records, the statements take it from its hour's
        // start. Where the mains came back within that hour, the meter
        // logged it again then. None falls without mains.
        int back = -1;
        for (const Span& m : mains)
          if (m.to > HourStartOf(at) && m.to <= at) back = std::max(back, m.to);
        if (back >= 0) out.push_back({AtSecond(back), e.code, false});
        out.push_back(e);
      }
    }
    for (const auto& [code, from] : open) logged(code, from, hours_ * 3600, false);
    // At one second the mains' events come first: the meter logs a flow
    // error again once it is back.
    std::stable_sort(out.begin(), out.end(), [this](const EventSpec& a, const EventSpec& b) {
      const int sa = Seconds(a.at), sb = Seconds(b.at);
      return sa != sb ? sa < sb : IsMains(a.code) && !IsMains(b.code);
    });
    return out;
  }
  When AtSecond(int second) const {
    const int b = second / 3600;
    return {b / 24 - s_.daysBefore, b % 24, (second % 3600) / 60, second % 60};
  }

  // Seconds of each hour within `spans`, counted once where they overlap.
  std::vector<int> SecondsByHour(const std::vector<Span>& spans) const {
    std::vector<int> out(static_cast<std::size_t>(hours_));
    for (const Span& s : Merged(spans))
      for (int g = std::max(0, s.from / 3600); g < hours_ && g * 3600 < s.to; ++g)
        out[std::size_t(g)] += std::min(s.to, (g + 1) * 3600) - std::max(s.from, g * 3600);
    return out;
  }

  // The error periods of the logged events, by hour and kind.
  std::vector<HourErrors> ErrorsByHour() const {
    const std::vector<EventSpec> events = SortedEvents();
    const auto periods = [&](bool (*codes)(int)) { return Periods(events, codes, true); };
    const std::vector<Span> mains = Periods(events, IsMains, false);
    const std::vector<Span> tmax = periods([](int c) { return c == 11; });
    const std::vector<Span> tmin = periods([](int c) { return c == 10 || c == 12 || c == 13; });
    const std::vector<Span> tdt = periods([](int c) { return c == 16 || c == 17; });
    const std::vector<Span> notDt16 = periods([](int c) { return IsFlowError(c) && c != 16; });
    const auto joined = [](std::vector<Span> a, const std::vector<Span>& b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };
    const std::vector<int> byMains = SecondsByHour(mains), byTmax = SecondsByHour(tmax),
                           byTmin = SecondsByHour(tmin), byTdt = SecondsByHour(tdt),
                           lost = SecondsByHour(joined(joined(joined(mains, tmax), tmin), tdt)),
                           counterLost = SecondsByHour(joined(mains, notDt16));
    std::vector<HourErrors> out(static_cast<std::size_t>(hours_));
    for (std::size_t g = 0; g < out.size(); ++g)
      out[g] = {byMains[g], byTmax[g], byTmin[g], byTdt[g], lost[g], counterLost[g]};
    return out;
  }

  // Seconds of each hour the liquid meter's counter stands: the union of the
  // mains-off and work-mode-left periods and of its error-time codes'
  // periods; the mains going off ends the periods open then.
  std::vector<int> LiquidLostByHour() const {
    static constexpr int kErrorTime[] = {8, 11, 13, 14, 15, 16, 18, 24, 25};
    std::vector<std::pair<int, int>> stopped;
    std::map<int, int> open;  // code -> start second
    const auto closeAll = [&](int at) {
      for (const auto& [code, from] : open) stopped.emplace_back(from, at);
      open.clear();
    };
    const std::vector<EventSpec> sorted = SortedEvents();
    for (const EventSpec& e : sorted) {
      const int at = Seconds(e.at);
      const bool mains = e.code == 1 || e.code == 2;
      if (!mains && std::find(std::begin(kErrorTime), std::end(kErrorTime), e.code) == std::end(kErrorTime))
        continue;
      if (mains && !e.end) closeAll(at);
      if (!e.end) {
        open.emplace(e.code, at);
      } else {
        const auto it = open.find(e.code);
        stopped.emplace_back(it != open.end() ? it->second : HourStartOf(at), at);
        if (it != open.end()) open.erase(it);
        if (mains) closeAll(at);
      }
    }
    closeAll(hours_ * 3600);
    std::sort(stopped.begin(), stopped.end());
    std::vector<int> out(static_cast<std::size_t>(hours_));
    for (int g = 0; g < hours_; ++g) {
      int covered = g * 3600;  // counted up to here
      for (const auto& [from, to] : stopped) {
        const int a = std::max(from, covered), b = std::min(to, (g + 1) * 3600);
        if (b <= a) continue;
        out[std::size_t(g)] += b - a;
        covered = b;
      }
    }
    return out;
  }

  // Values that differ from hour to hour, the same on every machine; no
  // cycle divides a day, so that the days differ too.
  static Hour MakeHour(int g, const HourErrors& e, bool countsFlowErrors, bool steady, bool massesFollowT) {
    Hour h;
    h.q1 = steady ? 2.05f : 2.0f + 0.125f * float((g * 7) % 11);
    h.q2 = steady ? 2.0f : h.q1 - 0.05f * float((g * 3) % 7);
    h.t1 = 70.0f + 0.5f * float((g * 5) % 13);
    h.t2 = 45.0f + 0.25f * float((g * 11) % 17);
    h.t3 = 5.0f + 0.5f * float(g % 5);
    h.p1 = 0.60f + 0.01f * float(g % 7);
    h.p2 = 0.40f + 0.01f * float(g % 5);
    h.p3 = 0.30f;
    h.work = float(3600 - std::min(3600, countsFlowErrors ? e.mains : e.lost)) / 3600.0f;
    h.counter = float(3600 - std::min(3600, countsFlowErrors ? e.mains : e.counterLost)) / 3600.0f;
    h.tmax = float(e.tmax) / 3600.0f;
    h.tmin = float(e.tmin) / 3600.0f;
    h.tdt = float(e.tdt) / 3600.0f;
    Derive(h, massesFollowT);
    return h;
  }
  // The amounts of an hour from its flows, temperatures and operating share.
  static void Derive(Hour& h, bool massesFollowT) {
    h.power = h.q1 * (h.t1 - h.t2) * 1.163f;
    h.v1 = h.q1 * h.work;
    h.v2 = h.q2 * h.work;
    h.m1 = h.v1 * (massesFollowT ? Density(900000.0f, h.t1) : kDensity1);
    h.m2 = h.v2 * (massesFollowT ? Density(500000.0f, h.t2) : kDensity2);
    h.m3 = 0.25f * h.work;
    h.heat = h.power * h.work / 1000.0f;
    h.e2 = 0.02f * h.work;
  }
  // t/m³ of water at `pascals` and `celsius`, as the statements take it.
  static float Density(float pascals, float celsius) {
    return float(1.0 / (WaterSpecificVolume(pascals, celsius) * 1000.0));
  }

  static inline const std::optional<When> kNever = {};
  const Scenario& s_;
  TDateTime origin_ = 0;
  int hours_ = 0;
  std::vector<Hour> hour_;
  std::vector<bool> quiet_;
  std::vector<std::pair<int, int>> mainsOff_;  // seconds, from the archive's start
  Span outage_ = {};
};

double HeatMWh(const Hour& h) { return h.heat; }
double HeatGcal(const Hour& h) { return h.heat * kGcalPerMWh; }
double E2Gcal(const Hour& h) { return h.e2 * kGcalPerMWh; }
double Mass1(const Hour& h) { return h.m1; }
double Mass2(const Hour& h) { return h.m2; }
double Mass3(const Hour& h) { return h.m3; }
double Volume1(const Hour& h) { return h.v1; }
double Volume2(const Hour& h) { return h.v2; }
double WorkHours(const Hour& h) { return h.work; }
double CounterHours(const Hour& h) { return h.counter; }
double LiquidCounterHours(const Hour& h) { return h.liquid; }

// The readings every class takes its integrators from, in its own units.
struct Readings {
  std::vector<double> heatMWh, heatGcal, e2, m1, m2, m3, v1, v2, work;
  std::vector<double> modifWork;   // the modified firmware's counter
  std::vector<double> liquidWork;  // the liquid meter's counter
  Readings(const Model& model, const QX61base& m)
      : heatMWh(model.Readings(HeatMWh, 1234.5, m.HeatLimit, kAll, Integrator::Heat)),
        heatGcal(model.Readings(HeatGcal, 1061.5, m.HeatLimitGcal, kAll, Integrator::Heat)),
        e2(model.Readings(E2Gcal, 45.0, m.HeatLimitGcal, Model::Rolls::Never, std::nullopt)),
        m1(model.Readings(Mass1, 5012.0, m.VolumeLimit, kAll, Integrator::Pipe1)),
        m2(model.Readings(Mass2, 4871.0, m.VolumeLimit, kAll, Integrator::Pipe2)),
        m3(model.Readings(Mass3, 310.0, m.Volume3Limit, Model::Rolls::AsChannel3, Integrator::Pipe3)),
        v1(model.Readings(Volume1, 5130.0, m.VolumeLimit, kAll, Integrator::Pipe1)),
        v2(model.Readings(Volume2, 4920.0, m.VolumeLimit, kAll, Integrator::Pipe2)),
        work(model.Readings(WorkHours, 20480.0, kWorkTimeLimit, kAll, Integrator::WorkTime)),
        modifWork(model.Readings(CounterHours, 20480.0, kWorkTimeLimit, kAll, Integrator::WorkTime)),
        liquidWork(model.Readings(LiquidCounterHours, 20480.0, kWorkTimeLimit, kAll, Integrator::WorkTime)) {}

  // The readings as the hourly records (`hours`) or the daily records hold
  // them at each boundary: blank, doubled or dipped where the scenario's
  // records went wrong; the meter's own (the truth) elsewhere.
  Readings AsRecorded(const Model& model, bool hours) const {
    Readings out = *this;
    const auto all = [](Readings& r) {
      return std::array{&r.heatMWh, &r.heatGcal, &r.e2, &r.m1, &r.m2, &r.m3, &r.v1,
                        &r.v2,      &r.work,     &r.modifWork, &r.liquidWork};
    };
    const auto spoil = [&](std::size_t b, bool blank, bool doubled) {
      for (std::vector<double>* v : all(out)) (*v)[b] = blank ? 0.0 : doubled ? 2.0 * (*v)[b] : (*v)[b];
    };
    if (hours) {
      for (int b = 1; b <= model.Hours(); ++b) {
        spoil(std::size_t(b), model.BlankHour(b), model.DoubledHour(b));
        if (model.DippedHour(b))
          for (std::vector<double>* v : {&out.m1, &out.m2, &out.v1, &out.v2})
            (*v)[std::size_t(b)] = std::max(0.0, (*v)[std::size_t(b - 1)] - 0.005);
      }
    } else {
      for (int d = 0; d < model.Days(); ++d)
        spoil(std::size_t(model.DayReadingsAt(d)), model.BlankDay(d), model.DoubledDay(d));
    }
    return out;
  }

private:
  static constexpr Model::Rolls kAll = Model::Rolls::WithAll;
};

float F(double v) { return float(v); }

// The own operating hours of hour `g` and of day `d` as their records keep
// them: the counter's reading where the scenario puts that there.
float OwnHours(const Model& model, int g, float hours, const Readings& r) {
  return (model.CounterAsHourWork(g) ? F(r.work[std::size_t(g + 1)]) : hours) * model.WorkTimeScale();
}
float OwnDayHours(const Model& model, int d, float hours, const Readings& r) {
  return (model.CounterAsDayWork(d) ? F(r.work[std::size_t((d + 1) * 24)]) : hours) * model.WorkTimeScale();
}

// A daily reading of the operating-time counter, NaN where the scenario
// spoils it.
float WorkReading(const Model& model, int d, double value) {
  return model.NanWorkReading(d) ? std::numeric_limits<float>::quiet_NaN() : F(value * model.WorkTimeScale());
}

// ---- The classes' records ----

// The day's record carries the readings at its end (by the meter's clock).
int DayEnd(const Model& model, int d) { return model.DayReadingsAt(d); }

// A record read from erased memory: every value NaN, the stamp kept.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
void Spoil(HourRecord& r) { r.Pipe1 = r.T1 = r.T2 = r.Heat = r.Pipe2 = r.T3 = kNaN; }
void Spoil(ModifExtRecord& r) { r.P1 = r.P2 = r.Pipe1 = r.Pipe2 = r.Channel1 = r.Channel2 = r.WorkTime = r.Ep = kNaN; }
template <class Record>
void SpoilM(Record& r) {
  r.Pipe1 = r.Pipe2 = r.T1 = r.T2 = r.T3 = r.Heat = r.Time32 = r.TmaxHours = r.TminHours = r.TdtHours = kNaN;
  if constexpr (std::is_same_v<Record, ModifM02ExtRecord>)
    r.P1 = r.P2 = r.Q1 = r.Q2 = r.Extra = r.M3 = r.Time76 = r.P3 = kNaN;
}

// QX61Normal, Pn7701Modif: hourly records of the hour's mean flows and
// power stamped with the hour's end; daily ones with the heat reading.
void WriteNormal(QX61Normal& m, const Model& model, const Readings& dr) {
  for (const int g : model.HourOrder()) {
    if (!model.HasHour(g + 1) || !m.HourCount.Add()) continue;
    const Hour h = model.RecordedHour(g);
    HourRecord& rec = m.HourRecords[m.HourCount.Value() - 1];
    rec = HourRecord{model.EndStamp(g + 1), h.q1, h.t1, h.t2, h.power, h.q2, h.t3};
    if (model.NanHour(g + 1)) Spoil(rec);
  }
  for (int d = 0; d < model.Days(); ++d) {
    if (!model.HasDay(d) || !m.DayCount.Add()) continue;
    const Hour t = model.DayRecordValues(d);
    m.DayRecords[m.DayCount.Value() - 1] = DayRecord{model.DayDate(d),
                                                     model.HeatReading(d, dr.heatMWh[std::size_t(DayEnd(model, d))]),
                                                     t.q1, t.t1, t.t2,
                                                     t.power, t.q2, t.t3};
  }
}

// QX61Modif: QX61Normal's records with extension records of the mass and
// operating-time (seconds) readings.
void WriteModif(QX61Modif& m, const Model& model, const Readings& hr, const Readings& dr) {
  WriteNormal(m, model, dr);
  int k = 0;
  for (const int g : model.HourOrder()) {
    if (!model.HasHour(g + 1)) continue;
    const Hour h = model.RecordedHour(g);
    const std::size_t b = std::size_t(g + 1);
    ModifExtRecord& ext = m.HourExtRecords[std::size_t(k++)];
    ext = ModifExtRecord{h.p1, h.p2, F(hr.v1[b]), F(hr.v2[b]), F(hr.m1[b]), F(hr.m2[b]), F(hr.modifWork[b] * 3600.0),
                         h.heat};
    if (model.NanHour(g + 1)) Spoil(ext);
  }
  k = 0;
  for (int d = 0; d < model.Days(); ++d) {
    if (!model.HasDay(d)) continue;
    const Hour t = model.DayRecordHour(d, model.DayTotals(d));
    const std::size_t b = std::size_t(DayEnd(model, d));
    m.DayExtRecords[std::size_t(k++)] = ModifExtRecord{t.p1, t.p2, F(dr.v1[b]), F(dr.v2[b]), F(dr.m1[b]), F(dr.m2[b]),
                                                       WorkReading(model, d, dr.modifWork[b] * 3600.0), t.heat};
  }
}

// Modification 06: hourly records stamped with the hour's start, their
// extension records (and the daily ones) holding the hour's (the day's) own
// masses, operating hours and heat.
// Modification 07: the same hours with their own volumes too; the daily
// extension records hold the readings (operating time in hours).
void WriteModif06(QX61Modif06& m, const Model& model, const Readings& hr, const Readings& dr,
                  bool dailyReadings) {
  for (const int g : model.HourOrder()) {
    if (!model.HasHour(g + 1) || !m.HourCount.Add()) continue;
    const Hour h = model.RecordedHour(g);
    const std::uint32_t i = m.HourCount.Value() - 1;
    m.HourRecords[i] = HourRecord{model.StartStamp(g + 1), h.q1, h.t1, h.t2, h.power, h.q2, h.t3};
    m.HourExtRecords[i] = ModifExtRecord{h.p1, h.p2, h.v1, h.v2, h.m1, h.m2, OwnHours(model, g, h.work, hr), h.heat};
    if (model.NanHour(g + 1)) {
      Spoil(m.HourRecords[i]);
      Spoil(m.HourExtRecords[i]);
    }
  }
  for (int d = 0; d < model.Days(); ++d) {
    if (!model.HasDay(d) || !m.DayCount.Add()) continue;
    const Hour t = model.DayRecordValues(d);
    const std::uint32_t i = m.DayCount.Value() - 1;
    const std::size_t b = std::size_t(DayEnd(model, d));
    m.DayRecords[i] = DayRecord{model.DayDate(d), model.HeatReading(d, dr.heatMWh[b]), t.q1, t.t1, t.t2, t.power,
                                t.q2, t.t3};
    m.DayExtRecords[i] = dailyReadings ? ModifExtRecord{t.p1, t.p2, F(dr.v1[b]), F(dr.v2[b]), F(dr.m1[b]),
                                                        F(dr.m2[b]), WorkReading(model, d, dr.work[b]), t.heat}
                                       : ModifExtRecord{t.p1, t.p2, t.v1, t.v2, t.m1, t.m2,
                                                        OwnDayHours(model, d, model.RecordedDayWork(d), dr), t.heat};
  }
}

// RW58Normal: hourly records of the flows, temperatures and pressures
// stamped with the hour's start; daily ones with the operating-time and
// volume readings.
void WriteRw58Normal(RW58Normal& m, const Model& model, const Readings& dr) {
  for (const int g : model.HourOrder()) {
    if (!model.HasHour(g + 1) || !m.HourCount.Add()) continue;
    const Hour h = model.RecordedHour(g);
    HourRecord& rec = m.HourRecords[m.HourCount.Value() - 1];
    rec = HourRecord{model.StartStamp(g + 1), h.q1, h.t1, h.t2, h.p1, h.q2, h.p2};
    if (model.NanHour(g + 1)) Spoil(rec);
  }
  for (int d = 0; d < model.Days(); ++d) {
    if (!model.HasDay(d) || !m.DayCount.Add()) continue;
    const Hour t = model.DayRecordValues(d);
    const std::size_t b = std::size_t(DayEnd(model, d));
    m.DayRecords[m.DayCount.Value() - 1] = DayRecord{model.DayDate(d), WorkReading(model, d, dr.liquidWork[b]),
                                                     t.q1, t.t1, t.t2, F(dr.v1[b]), t.q2, F(dr.v2[b])};
  }
}

// RW58Modif: hours stamped with their start, their own volumes, masses and
// operating hours in the extension records; daily readings.
void WriteRw58Modif(RW58Modif& m, const Model& model, const Readings& hr, const Readings& dr) {
  for (const int g : model.HourOrder()) {
    if (!model.HasHour(g + 1) || !m.HourCount.Add()) continue;
    const Hour h = model.RecordedHour(g);
    const std::uint32_t i = m.HourCount.Value() - 1;
    m.HourRecords[i] = HourRecord{model.StartStamp(g + 1), 0.0f, h.t1, h.t2, 0.0f, 0.0f, h.t3};
    m.HourExtRecords[i] = ModifExtRecord{h.p1, h.p2, h.v1, h.v2, h.m1, h.m2, OwnHours(model, g, h.work, hr), 0.0f};
    if (model.NanHour(g + 1)) {
      Spoil(m.HourRecords[i]);
      Spoil(m.HourExtRecords[i]);
    }
  }
  for (int d = 0; d < model.Days(); ++d) {
    if (!model.HasDay(d) || !m.DayCount.Add()) continue;
    const Hour t = model.DayRecordValues(d);
    const std::uint32_t i = m.DayCount.Value() - 1;
    const std::size_t b = std::size_t(DayEnd(model, d));
    m.DayRecords[i] = DayRecord{model.DayDate(d), 0.0f, 0.0f, t.t1, t.t2, 0.0f, 0.0f, t.t3};
    m.DayExtRecords[i] = ModifExtRecord{t.p1, t.p2, F(dr.v1[b]), F(dr.v2[b]), F(dr.m1[b]), F(dr.m2[b]),
                                        WorkReading(model, d, dr.work[b]), 0.0f};
  }
}

// The 'M' line: a record of each hour stamped with the hour's start, with
// the readings at its end and its own values; a daily record with the
// readings at the day's end, its operating-time counter at +32 and its hours
// at +76.
template <class Record>
Record MRecord(TDateTime stamp, const Hour& h, const Readings& r, std::size_t b) {
  Record rec;
  rec.DateTime = stamp;
  rec.Pipe1 = F(r.m1[b]);
  rec.Pipe2 = F(r.m2[b]);
  rec.T1 = h.t1;
  rec.T2 = h.t2;
  rec.T3 = h.t3;
  rec.Heat = F(r.heatGcal[b]);
  rec.Time32 = h.work;
  rec.TmaxHours = h.tmax;
  rec.TminHours = h.tmin;
  rec.TdtHours = h.tdt;
  return rec;
}

void WriteModifM(ModifM02ExtRecord& rec, const Hour& h, const Readings& r, std::size_t b) {
  rec.DtRaw = std::uint16_t(std::lround((h.t1 - h.t2) * 100.0f));
  rec.P1 = h.p1;
  rec.P2 = h.p2;
  rec.P3 = h.p3;
  rec.Q1 = h.q1;
  rec.Q2 = h.q2;
  rec.Extra = F(r.e2[b]);
  rec.M3 = F(r.m3[b]);
}

template <class Record, std::size_t N>
void WriteMLine(QX61Normal& m, std::array<Record, N>& hours, std::array<Record, N>& days, const Model& model,
                const Readings& hr, const Readings& dr) {
  for (const int g : model.HourOrder()) {
    const int b = g + 1;
    if (!model.HasHour(b) || !m.HourCount.Add()) continue;
    const Hour h = model.RecordedHour(b - 1);
    Record& rec = hours[m.HourCount.Value() - 1];
    rec = MRecord<Record>(model.StartStamp(b), h, hr, std::size_t(b));
    rec.HourWork() = OwnHours(model, b - 1, h.work, hr);
    if constexpr (std::is_same_v<Record, ModifM02ExtRecord>) {
      WriteModifM(rec, h, hr, std::size_t(b));
      rec.HourCounter() = F(hr.work[std::size_t(b)]);
    }
    if (model.NanHour(b)) SpoilM(rec);
  }
  for (int d = 0; d < model.Days(); ++d) {
    if (!model.HasDay(d) || !m.DayCount.Add()) continue;
    const Hour t = model.DayRecordValues(d);
    const std::size_t b = std::size_t(DayEnd(model, d));
    Record& rec = days[m.DayCount.Value() - 1];
    rec = MRecord<Record>(model.DayDate(d), t, dr, b);
    rec.Heat = model.HeatReading(d, dr.heatGcal[b]);
    rec.DayCounter() = WorkReading(model, d, dr.work[b]);
    if constexpr (std::is_same_v<Record, ModifM02ExtRecord>) {
      WriteModifM(rec, t, dr, b);
      rec.DayWork() = OwnDayHours(model, d, t.work, dr);
    }
  }
}

void WriteArchive(QX61base& meter, const Model& model) {
  auto& m = dynamic_cast<QX61Normal&>(meter);
  const Readings r(model, m);
  const Readings hr = r.AsRecorded(model, true), dr = r.AsRecorded(model, false);
  m.HourCount = 0;
  m.DayCount = 0;
  m.EventCount = 0;
  const std::vector<double>* counter = &r.work;
  // Most derived store first.
  if (auto* mm = dynamic_cast<QX61ModifM02*>(&m)) {
    WriteMLine(*mm, mm->HourMRecords, mm->DayMRecords, model, hr, dr);
  } else if (auto* nm = dynamic_cast<QX61NormalM02*>(&m)) {
    WriteMLine(*nm, nm->HourMRecords, nm->DayMRecords, model, hr, dr);
  } else if (auto* rw = dynamic_cast<RW58Modif*>(&m)) {
    WriteRw58Modif(*rw, model, hr, dr);
  } else if (auto* m07 = dynamic_cast<QX61Modif07*>(&m)) {
    WriteModif06(*m07, model, hr, dr, true);
  } else if (auto* m06 = dynamic_cast<QX61Modif06*>(&m)) {
    WriteModif06(*m06, model, hr, dr, false);
  } else if (auto* modif = dynamic_cast<QX61Modif*>(&m)) {
    WriteModif(*modif, model, hr, dr);
    counter = &r.modifWork;
  } else if (auto* rn = dynamic_cast<RW58Normal*>(&m)) {
    WriteRw58Normal(*rn, model, dr);
    counter = &r.liquidWork;
  } else {
    WriteNormal(m, model, dr);
  }
  for (const EventRecord& e : model.Events())
    if (!m.AddEvent(e)) break;

  // The current values: the readings when the meter was read. An archive
  // ended early was read then, minutes after its last hour by the meter's
  // clock: a meter read later would have written the hours since.
  const std::size_t end = std::size_t(model.ReadAt());
  m.Current.Clock = model.ReadAt() < model.Hours() ? model.EndStamp(model.ReadAt()) + 10.0 / 1440.0
                                                   : Stamp(model.Origin(), model.Hours()) + 0.25;
  m.Current.E = F(r.heatMWh[end]);
  m.Current.V1 = F(r.v1[end]);
  m.Current.V2 = F(r.v2[end]);
  m.Current.WorkTime = F((*counter)[end] * 3600.0);
}

// ---- The truth the statements are held to ----

// Two steps of a single-precision reading: how far a figure taken from
// readings this large may stand off.
double ReadingSteps(double reading) {
  const float f = float(std::fabs(reading));
  return 2.0 * double(std::nextafter(f, HUGE_VALF) - f);
}

Amounts AmountsOf(const Hour& h) {
  Amounts a;
  a.heat = HeatGcal(h);
  a.e2 = E2Gcal(h);
  a.m1 = h.m1;
  a.m2 = h.m2;
  a.m3 = h.m3;
  a.v1 = h.v1;
  a.v2 = h.v2;
  a.work = h.work;
  a.liquidWork = h.liquid;
  return a;
}

// The readings' steps where boundaries `from` and `to` read.
Amounts SlackOf(const Readings& r, std::size_t from, std::size_t to) {
  const auto steps = [&](const std::vector<double>& v) {
    return std::max(ReadingSteps(v[from]), ReadingSteps(v[to]));
  };
  Amounts s;
  s.heat = std::max(steps(r.heatGcal), steps(r.heatMWh) * kGcalPerMWh);
  s.e2 = steps(r.e2);
  s.m1 = steps(r.m1);
  s.m2 = steps(r.m2);
  s.m3 = steps(r.m3);
  s.v1 = steps(r.v1);
  s.v2 = steps(r.v2);
  // The modified firmware keeps its counter in seconds.
  const double seconds = std::max(ReadingSteps(r.modifWork[from] * 3600.0), ReadingSteps(r.modifWork[to] * 3600.0));
  s.work = std::max({steps(r.work), steps(r.modifWork), seconds / 3600.0});
  s.liquidWork = steps(r.liquidWork);
  return s;
}

// A reading the model stopped at 0 where its hour went back further: the
// readings no longer tell the hour's amount.
bool Clamped(const Model& model, const Readings& r, int b) {
  if (model.ResetsAt(b)) return false;
  const Hour& h = model.At(b - 1);
  const std::size_t i = std::size_t(b);
  return (r.m1[i] == 0.0 && r.m1[i - 1] + h.m1 < 0.0) || (r.m2[i] == 0.0 && r.m2[i - 1] + h.m2 < 0.0) ||
         (r.m3[i] == 0.0 && r.m3[i - 1] + h.m3 < 0.0) || (r.v1[i] == 0.0 && r.v1[i - 1] + h.v1 < 0.0) ||
         (r.v2[i] == 0.0 && r.v2[i - 1] + h.v2 < 0.0);
}

// The quantities an integrator's readings give.
std::vector<Quantity> QuantitiesOf(Integrator which) {
  switch (which) {
    case Integrator::Heat: return {Quantity::Heat};
    case Integrator::Pipe1: return {Quantity::M1, Quantity::V1};
    case Integrator::Pipe2: return {Quantity::M2, Quantity::V2};
    case Integrator::Pipe3: return {Quantity::M3};
    case Integrator::WorkTime: return {Quantity::Work, Quantity::LiquidWork};
  }
  return {};
}

// How far the readings a record holds at boundary `i` stand below the meter's.
Amounts BelowMeter(const Readings& meter, const Readings& recorded, std::size_t i) {
  Amounts a;
  a.heat = meter.heatGcal[i] - recorded.heatGcal[i];
  a.e2 = meter.e2[i] - recorded.e2[i];
  a.m1 = meter.m1[i] - recorded.m1[i];
  a.m2 = meter.m2[i] - recorded.m2[i];
  a.m3 = meter.m3[i] - recorded.m3[i];
  a.v1 = meter.v1[i] - recorded.v1[i];
  a.v2 = meter.v2[i] - recorded.v2[i];
  a.work = meter.work[i] - recorded.work[i];
  a.liquidWork = meter.liquidWork[i] - recorded.liquidWork[i];
  return a;
}

std::shared_ptr<const ArchiveTruth> TruthOf(const Model& model, const QX61base& meter) {
  const Readings r(model, meter);
  const Readings recorded = r.AsRecorded(model, true);
  auto truth = std::make_shared<ArchiveTruth>();
  for (int b = 1; b <= model.Hours(); ++b) {
    const Hour& h = model.At(b - 1);
    TrueHour t;
    t.end = model.EndStamp(b);
    // Nothing counted after the reading belongs to the archive.
    if (b <= model.ReadAt()) t.amounts = AmountsOf(h);
    t.slack = SlackOf(r, std::size_t(b - 1), std::size_t(b));
    t.t1 = h.t1;
    t.t2 = h.t2;
    // A record that lost its readings, read them doubled or below the hour
    // before's, holds none.
    t.record = model.HasHour(b) && !model.NanHour(b) && !model.BlankHour(b) && !model.DoubledHour(b) &&
               !model.DippedHour(b);
    t.doubled = model.DoubledHour(b);
    t.dipped = model.HasHour(b) && model.DippedHour(b) && !model.BlankHour(b) && !model.NanHour(b);
    if (t.dipped) t.belowMeter = BelowMeter(r, recorded, std::size_t(b));
    t.restart = model.ResetsAt(b);
    t.quiet = model.Quiet(b - 1);
    t.clamped = Clamped(model, r, b);
    t.recordBefore = b > 1 && model.HasHour(b - 1) && !model.NanHour(b - 1) && !model.BlankHour(b - 1) &&
                     !model.DoubledHour(b - 1);
    truth->hours.push_back(t);
  }
  std::stable_sort(truth->hours.begin(), truth->hours.end(),
                   [](const TrueHour& a, const TrueHour& b) { return a.end < b.end; });
  // A clock set back stamps hours alike: as many as it went back.
  for (std::size_t i = 1; i < truth->hours.size(); ++i)
    if (truth->hours[i].end == truth->hours[i - 1].end) truth->hours[i].twice = truth->hours[i - 1].twice = true;
  for (int d = 0; d < model.Days(); ++d) {
    TrueDay t;
    t.date = model.DayDate(d);
    const int first = model.DayStartsAt(d), end = model.DayReadingsAt(d);
    t.hours = end - first;
    t.quiet = true;
    for (int g = first; g < end; ++g) {
      t.quiet = t.quiet && model.Quiet(g);
      t.clamped = t.clamped || Clamped(model, r, g + 1);
      const Amounts a = g < model.ReadAt() ? AmountsOf(model.At(g)) : Amounts{};
      t.amounts += a;
      if (model.ResetsAt(g + 1)) {
        t.restart = true;
        t.sinceRestart = {};
        t.sinceOwnRestart = {};
      }
      for (const Integrator which :
           {Integrator::Heat, Integrator::Pipe1, Integrator::Pipe2, Integrator::Pipe3, Integrator::WorkTime}) {
        if (!model.ResetsAlone(g + 1, which)) continue;
        for (const Quantity q : QuantitiesOf(which)) {
          AmountRef(t.sinceOwnRestart, q) = 0.0;
          if (!t.RestartedAlone(q)) t.restartedAlone.push_back(q);
        }
      }
      t.sinceRestart += a;
      t.sinceOwnRestart += a;
    }
    t.slack = SlackOf(r, std::size_t(first), std::size_t(end));
    const Hour values = model.DayRecordValues(d);
    t.t1 = values.t1;
    t.t2 = values.t2;
    const auto holds = [&](int day) { return model.HasDay(day) && !model.BlankDay(day) && !model.DoubledDay(day); };
    t.record = holds(d);
    t.recordBefore = holds(d - 1);
    t.heatReadings = !model.Among(model.HeatOutOfRangeDays(), d) && !model.Among(model.HeatOutOfRangeDays(), d - 1);
    t.workReadings = !model.NanWorkReading(d) && !model.NanWorkReading(d - 1);
    t.flows = !model.Among(model.BadFlowDays(), d) && !model.Among(model.FlowHoursOutOfRangeDays(), d);
    truth->days.push_back(t);
  }
  return truth;
}

// A header as a data file of the class carries it.
UniversalFileHeader HeaderOf(const MeterSpec& spec) {
  UniversalFileHeader h;
  h.FormatVersion = 1;
  h.Model = spec.model;
  h.HasChannel3 = spec.channel3;
  h.SerialNumber = 123456;
  h.Version = spec.version;
  h.RegionCode = spec.region;
  h.Modified = spec.modified;
  h.DataSource = spec.storage;
  h.StatusByte = spec.status;
  h.Dn1 = 25;
  h.Qmax1 = 10.0f;
  h.Qmin1Percent = 4;
  h.Dn2 = 25;
  h.Qmax2 = 10.0f;
  h.Qmin2Percent = 4;
  h.ContractLoads = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f};
  h.DependentSystem = spec.dependentSystem;
  h.Dn3 = 20;
  h.Qmax3 = 2.0f;
  h.Channel3Off = spec.channel3Off;
  h.Channel2Off = spec.channel2Off;
  return h;
}

// What the meter's file read takes from the header.
void TakeHeader(QX61base& m, const UniversalFileHeader& h, const ConfigBlock& config) {
  m.Model = h.Model;
  m.SetSerialNumber(std::int32_t(h.SerialNumber));
  m.Version = h.Version;
  m.RegionCode = h.RegionCode;
  m.Modified = h.Modified;
  m.DataSource = h.DataSource;
  m.StatusByte = std::uint8_t(h.StatusByte);
  m.SubscriberNumber = QStringLiteral("A-17");
  m.Dn1 = h.Dn1;
  m.Qmax1 = h.Qmax1;
  m.Qmin1Percent = h.Qmin1Percent;
  m.Dn2 = h.Dn2;
  m.Qmax2 = h.Qmax2;
  m.Qmin2Percent = h.Qmin2Percent;
  m.ContractLoads = h.ContractLoads;
  m.DependentSystem = h.DependentSystem;
  m.SetDn3(h.Dn3);
  m.Qmax3 = h.Qmax3;
  m.Channel3Off = h.Channel3Off;
  m.Channel2Off = h.Channel2Off;
  m.SetRolloverLimits();
  m.Config = config;
}

}  // namespace

QString ClassName(const QX61base& m) {
  const QString mangled = QString::fromLatin1(typeid(m).name());
  // The mangled name of a class at namespace scope: its length, then it.
  qsizetype i = 0;
  while (i < mangled.size() && mangled[i].isDigit()) ++i;
  return mangled.mid(i);
}

FixtureMeter MakeFixtureMeter(const MeterSpec& spec, const Scenario& scenario) {
  FixtureMeter out;
  const UniversalFileHeader header = HeaderOf(spec);
  ConfigBlock config;
  for (int i = 0; i < spec.versionText.size() && i < int(ConfigBlock::kVersionTextLength); ++i)
    config.Bytes[ConfigBlock::kVersionAreaOffset + 1 + std::size_t(i)] = std::uint8_t(spec.versionText[i]);
  DataFileChoice choice = ChooseUniversalDataFileClass(header, config, std::int64_t(UniversalFileHeader::kFixedPartSize),
                                                       QStringLiteral("golden.QXR"));
  if (!choice.Meter) {
    out.problem = QStringLiteral("the loader made no meter: ") + choice.Message;
    return out;
  }
  if (ClassName(*choice.Meter) != spec.className) {
    out.problem = QStringLiteral("the loader made a ") + ClassName(*choice.Meter) + QStringLiteral(", not a ") +
                  spec.className;
    return out;
  }
  QX61base& m = *choice.Meter;
  TakeHeader(m, header, config);
  m.Address = QStringLiteral("ул. Опытная, 7");
  m.CaptionForm = scenario.captionForm;
  // As the statement windows' outputs set it: the volume form only where the
  // open-system panel shows, its "в тоннах" unchecked.
  StatementWindowOptions options;
  options.NoMoscowPanelVisible = ChooseStatementPanels(&m).NoMoscow;
  options.ShowInTonn = !spec.volumeColumns;
  m.ReportVolumeColumns = VolumeColumnsWanted(options);
  if (spec.volumeColumns && !m.ReportVolumeColumns) {
    out.problem = QStringLiteral("the statement windows show no volume form for this meter");
    return out;
  }
  // As the daily window sets them for the period's month.
  m.OtopSezon = scenario.month <= 4 || scenario.month >= 10;
  m.TholWater = m.OtopSezon ? 5.0f : 15.0f;
  m.AirT = -3.5f;

  // The liquid meter's counter stops only for time its log shows: its hours
  // without operating time are hours with the mains off.
  Scenario logged = scenario;
  if (spec.className == QStringLiteral("RW58Normal"))
    for (const When& w : scenario.noWorkTime) {
      logged.events.push_back({{w.day, w.hour - 1}, 1, false});
      logged.events.push_back({{w.day, w.hour}, 1, true});
    }
  // The month without mains is in the log as any mains-off period.
  if (scenario.outage) {
    logged.events.push_back({scenario.outage->from, 1, false});
    logged.events.push_back({scenario.outage->to, 1, true});
  }
  if (scenario.channel3Dn > 0) m.SetDn3(std::uint32_t(scenario.channel3Dn));
  const Model model(logged);
  WriteArchive(m, model);
  out.truth = TruthOf(model, m);

  // By the meter's clock, as its records are stamped: a clock set back
  // ends the archive an hour early.
  for (int b = 1; b <= model.Hours(); ++b)
    if (model.HasHour(b)) {
      if (out.hourArchiveTo == 0.0) out.hourArchiveFrom = model.StartStamp(b);
      out.hourArchiveTo = model.EndStamp(b);
    }
  // A daily record accounts for its whole day: its day lies within the
  // archive, however short the hourly archive (or without one).
  out.archiveFrom = out.hourArchiveFrom;
  out.archiveTo = out.hourArchiveTo;
  for (int d = 0; d < model.Days(); ++d)
    if (model.HasDay(d)) {
      const bool none = out.archiveTo <= out.archiveFrom;
      out.archiveFrom = none ? model.DayDate(d) : std::min(out.archiveFrom, model.DayDate(d));
      out.archiveTo = none ? model.DayDate(d) + 1.0 : std::max(out.archiveTo, model.DayDate(d) + 1.0);
    }
  out.run.from = model.First();
  out.run.to = model.First() + (scenario.days - 1);
  out.run.blockDays = scenario.blockDays;
  out.run.makeupHeat = true;
  for (int d : scenario.hourlyDays) out.run.hourlyDays.push_back(model.First() + d);
  out.meter = std::move(choice.Meter);
  return out;
}

// ---- The classes ----

const std::vector<MeterSpec>& MeterClasses() {
  // The firmware text (configuration bytes 241..249) as such a meter sends
  // it: 'M' for the 'M' line, the QX-61/3 variant at 243, the 411
  // modification number at 248 and 249.
  static const std::vector<MeterSpec> classes = {
      {.name = "QX61Normal", .className = "QX61Normal"},
      {.name = "QX61NormalM02", .className = "QX61NormalM02", .model = 3, .region = 'M', .versionText = "M30  0001"},
      {.name = "RW58Normal", .className = "RW58Normal", .model = 6, .versionText = " 60   007"},
      {.name = "QX61Modif", .className = "QX61Modif", .modified = 1, .version = 3, .versionText = " 211  003"},
      {.name = "QX61Modif06", .className = "QX61Modif06", .modified = 1, .version = 6, .versionText = " 211  006"},
      {.name = "QX61Modif07", .className = "QX61Modif07", .modified = 1, .version = 7, .versionText = " 211  007"},
      {.name = "QX61ModifM02", .className = "QX61ModifM02", .model = 3, .modified = 1, .version = 2, .region = 'M',
       .versionText = "M31  0002"},
      {.name = "QX61ModifM401_00", .className = "QX61ModifM401_00", .model = 3, .modified = 1, .region = 'M',
       .channel3 = 1, .versionText = "M41  0100", .channel3Off = 0},
      // Scheme code 0x00: two pipes, heat scheme 8.
      {.name = "QX613Close", .className = "QX613Close", .model = 4, .modified = 1, .version = 4, .status = 0x10,
       .versionText = " 451  004"},
      // Scheme code 0x06: heat scheme 2, a second heat.
      {.name = "QX613Open", .className = "QX613Open", .model = 4, .modified = 1, .version = 4, .status = 0x16,
       .versionText = " 451  004"},
      // The second channel on in the database: their statements force it off.
      {.name = "QX613Close411_04", .className = "QX613Close411_04", .model = 2, .modified = 1, .region = 'M',
       .channel3 = 1, .versionText = "M41  0404", .channel2Off = 0, .channel3Off = 0},
      {.name = "QX613Close411_a4", .className = "QX613Close411_a4", .model = 2, .modified = 1, .region = 'M',
       .channel3 = 1, .versionText = "M41  04a4", .channel2Off = 0, .channel3Off = 0},
      {.name = "RW58Modif", .className = "RW58Modif", .model = 6, .modified = 1, .version = 7, .versionText = " 63   007"},
      {.name = "Pn7701Modif", .className = "Pn7701Modif", .modified = 1, .storage = 1},
  };
  return classes;
}

const std::vector<MeterSpec>& MeterVariants() {
  static const std::vector<MeterSpec> variants = [] {
    std::vector<MeterSpec> v;
    const auto like = [&v](const QString& base, QString name, auto&& set) {
      for (const MeterSpec& s : MeterClasses())
        if (s.name == base) {
          MeterSpec copy = s;
          copy.name = std::move(name);
          set(copy);
          v.push_back(copy);
        }
    };
    like("QX61Normal", "QX61Normal-onepipe", [](MeterSpec& s) { s.model = 1; });
    like("QX61Modif06", "QX61Modif06-onepipe", [](MeterSpec& s) { s.model = 1; });
    like("QX61Modif", "QX61Modif-onepipe", [](MeterSpec& s) { s.model = 1; });
    like("QX61Modif07", "QX61Modif07-mte", [](MeterSpec& s) {
      s.model = 3;
      s.region = 'M';
      s.versionText = "MTE  0007";
    });
    // A QX-61/2 of the MTE firmware in the volume form.
    like("QX61Modif07", "QX61Modif07-mte-volumes", [](MeterSpec& s) {
      s.region = 'M';
      s.versionText = "MTE  0007";
      s.volumeColumns = true;
    });
    like("QX61Normal", "QX61Normal-volumes", [](MeterSpec& s) { s.volumeColumns = true; });
    like("QX61Modif07", "QX61Modif07-volumes", [](MeterSpec& s) { s.volumeColumns = true; });
    // A QX-61/2 outside the 'M' line gets the volume form by default, also
    // with the firmwares whose statements compute masses only.
    like("QX61Modif", "QX61Modif-volumes", [](MeterSpec& s) { s.volumeColumns = true; });
    like("QX61Modif06", "QX61Modif06-volumes", [](MeterSpec& s) { s.volumeColumns = true; });
    like("Pn7701Modif", "Pn7701Modif-volumes", [](MeterSpec& s) { s.volumeColumns = true; });
    like("RW58Normal", "RW58Normal-onepipe", [](MeterSpec& s) { s.model = 5; });
    like("QX61NormalM02", "QX61NormalM02-onepipe", [](MeterSpec& s) { s.model = 1; });
    // A QX-61/2 of the MTE firmware shows the open-system panel: the volume
    // form by default.
    like("QX61NormalM02", "QX61NormalM02-volumes", [](MeterSpec& s) {
      s.model = 2;
      s.versionText = "MTE0   02";
      s.volumeColumns = true;
    });
    // The same meter with "в тоннах" ticked: the mass form.
    like("QX61NormalM02", "QX61NormalM02-mte", [](MeterSpec& s) {
      s.model = 2;
      s.versionText = "MTE0   02";
    });
    // QX-61/3 heat schemes: one channel, make-up on the third channel, the
    // open source's volume, the cold-water scheme, volumes in the pipes.
    like("QX613Close", "QX613Close-onechannel", [](MeterSpec& s) { s.status = 0x10 | 0x01; });
    like("QX613Close", "QX613Close-makeup", [](MeterSpec& s) {
      s.status = 0x10 | 0x28;
      s.channel3 = 1;
      s.channel3Off = 0;
    });
    // The QX-61/3A of the 'M' line that README's step 6 reads from the
    // simulator: a closed system with make-up on the third channel.
    like("QX613Close", "QX613Close-makeup-m", [](MeterSpec& s) {
      s.region = 'M';
      s.status = 0x38;
      s.channel3 = 1;
      s.channel3Off = 0;
      s.versionText = "M451  004";
    });
    like("QX613Open", "QX613Open-source", [](MeterSpec& s) {
      s.status = 0x10 | 0x26;
      s.channel3 = 1;
      s.channel3Off = 0;
    });
    like("QX613Open", "QX613Open-coldwater", [](MeterSpec& s) { s.status = 0x10 | 0x05; });
    // Heat scheme 2 as the hourly window opens it, "в тоннах" cleared.
    like("QX613Open", "QX613Open-default-form", [](MeterSpec& s) { s.volumeColumns = true; });
    // Variant '5' (configuration byte 243) with scheme code 0x46.
    like("QX613Open", "QX613Open-volumes", [](MeterSpec& s) { s.status = 0x10 | 0x46; });
    // The 'M' line's modified firmware on a QX-61/2 with the MTE text: the
    // open-system panel, so the volume form by default.
    like("QX61ModifM401_00", "QX61ModifM401_00-volumes", [](MeterSpec& s) {
      s.model = 2;
      s.versionText = "MTE  0100";
      s.volumeColumns = true;
    });
    // A QX-61/1 with the third channel.
    like("QX61ModifM401_00", "QX61ModifM401_00-onepipe", [](MeterSpec& s) { s.model = 1; });
    // The cold-water scheme with its third channel on: its statements show
    // the heats Q1 and Q2 the pipes carry above the cold water.
    like("QX613Open", "QX613Open-coldwater-ch3", [](MeterSpec& s) {
      s.status = 0x10 | 0x05;
      s.channel3 = 1;
      s.channel3Off = 0;
    });
    return v;
  }();
  return variants;
}

// ---- The scenarios ----

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {.name = QStringLiteral("clean-month"), .year = 2021, .month = 3, .dayOfMonth = 1, .days = 31,
       .hourlyDays = {14}, .captionForm = 1},
      // Summer: no heating season.
      {.name = QStringLiteral("gaps"),
       .year = 2021, .month = 6, .dayOfMonth = 7, .days = 5,
       .hourlyDays = {1, 2, 4},
       .captionForm = 0,
       .missingHours = {{0, 10}, {1, 3}, {1, 4}, {1, 5}, {2, 0}, {2, 23}},
       .missingDays = {2},
       .archiveEnd = When{4, 14},
       // A fault in the first hour after the run of gaps.
       .events = {{{1, 5, 30}, 8, false}, {{1, 5, 45}, 8, true}}},
      {.name = QStringLiteral("reset"), .year = 2021, .month = 11, .dayOfMonth = 15, .days = 4,
       .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 9}},
      {.name = QStringLiteral("rollover"), .year = 2021, .month = 11, .dayOfMonth = 22, .days = 4,
       .hourlyDays = {2}, .captionForm = 0, .rolloverAt = When{2, 15}},
      // From a Saturday: the "Итого" rows close calendar weeks.
      {.name = QStringLiteral("errors"),
       .year = 2021, .month = 11, .dayOfMonth = 6, .days = 4,
       .hourlyDays = {0, 1},
       .blockDays = 2,
       .captionForm = 1,
       .events =
           {
               {{0, 23, 40}, 1, false}, {{1, 0, 25}, 1, true},     // mains off over midnight
               {{1, 1, 0}, 13, false}, {{1, 4, 30}, 13, true},     // below Qmin (normal firmware's code)
               {{1, 5, 20}, 12, false}, {{1, 7, 50}, 12, true},    // below Qmin (modified firmware's code)
               {{1, 8, 0}, 16, false}, {{1, 9, 0}, 16, true},      // dT below dTmin, a whole hour
               {{1, 10, 15}, 2, false}, {{1, 10, 45}, 2, true},    // work mode left within an hour
               {{1, 11, 30}, 17, false}, {{1, 12, 30}, 17, true},  // dT (normal firmware's code)
               {{1, 13, 50}, 11, false}, {{1, 15, 10}, 11, true},  // above Qmax over two hour ends
               {{1, 20, 0}, 8, false}, {{1, 20, 10}, 8, true},     // another fault
               {{2, 2, 0}, 14, true},                              // an end never started
               {{3, 22, 30}, 15, false},                           // a start never ended
               {{3, 23, 50}, 1, false}, {{4, 0, 10}, 1, true},     // mains off at the period's end
           },
       .hotSupply = {{1, 6}},
       .negativeFlow2 = {{2, 14}},
       .hotReturnDays = {2},
       .noWorkTime = {{1, 18}}},
      {.name = QStringLiteral("no-hourly-records"), .year = 2021, .month = 12, .dayOfMonth = 6, .days = 3,
       .hourlyDays = {1}, .captionForm = 0, .noHourlyRecords = true,
       .events = {{{1, 2, 0}, 1, false}, {{1, 4, 0}, 1, true}}},
      // The period starts with the archive: no record before its first
      // hour and its first day.
      // As some archives have it, the first hour and the first day keep the
      // operating-time counter's reading where their own hours go.
      {.name = QStringLiteral("first-day"), .year = 2023, .month = 1, .dayOfMonth = 20, .days = 3,
       .hourlyDays = {0, 1}, .captionForm = 1, .daysBefore = 0, .counterAsHourWork = {{0, 1}},
       .counterAsDayWork = {0}},
  };
  return scenarios;
}

std::vector<When> WholeDay(int day) {
  std::vector<When> hours;
  for (int h = 1; h <= 24; ++h) hours.push_back({day, h});
  return hours;
}

const Scenario& ScenarioNamed(const QString& name) {
  for (const Scenario& s : Scenarios())
    if (s.name == name) return s;
  return Scenarios().front();
}

namespace {

// The shapes issue 85 names, which neither the goldens nor the seeds had:
// each on every class it reaches.
void ShapesOfIssue85(std::vector<ExtraCase>& c) {
  const auto onEvery = [&c](const Scenario& s, std::initializer_list<const char*> but = {}) {
    for (const MeterSpec& spec : MeterClasses())
      if (std::none_of(but.begin(), but.end(), [&](const char* name) { return spec.name == QLatin1String(name); }))
        c.push_back({spec.name, s});
  };
  const auto base = [](const char* name) {
    return Scenario{.name = QString::fromLatin1(name), .year = 2021, .month = 11, .dayOfMonth = 15, .days = 3,
                    .hourlyDays = {1}, .captionForm = 1};
  };
  // The record of the hour ending 11:00 reads 0 throughout, its stamp kept;
  // the next is right again.
  Scenario blankHour = base("blank-hour");
  blankHour.blankHours = {When{1, 11}};
  onEvery(blankHour);
  // Every hourly record of the second day reads 0: the third day's first
  // hour follows them.
  Scenario blankHoursDay = base("blank-hours-day");
  blankHoursDay.hourlyDays = {1, 2};
  blankHoursDay.blankHours = WholeDay(1);
  onEvery(blankHoursDay);
  // The second day's daily record reads 0 throughout.
  Scenario blankDay = base("blank-day");
  blankDay.hourlyDays = {1, 2};
  blankDay.blankDays = {1};
  onEvery(blankDay);
  // The record of the hour ending 11:00 holds doubled readings (and
  // amounts), the next right again; so does the second day's daily record.
  Scenario doubledHour = base("doubled-hour");
  doubledHour.doubledHours = {When{1, 11}};
  onEvery(doubledHour);
  Scenario doubledDay = base("doubled-day");
  doubledDay.hourlyDays = {1, 2};
  doubledDay.doubledDays = {1};
  onEvery(doubledDay);
  // The pipes' readings of the hour ending 11:00 5 kg below the hour
  // before's: the classes whose hourly records hold readings.
  Scenario dippedHour = base("dipped-hour");
  dippedHour.dippedHours = {When{1, 11}};
  for (const char* meter : {"QX61Modif", "QX61NormalM02", "QX61ModifM02", "QX61ModifM401_00", "QX613Close",
                            "QX613Open", "QX613Close411_04", "QX613Close411_a4"})
    c.push_back({QString::fromLatin1(meter), dippedHour});
  // The mains off from 10:24 33 days before the period to 15:26 of its
  // first day, nothing written meanwhile.
  Scenario monthOutage = base("month-outage");
  monthOutage.year = 2022;
  monthOutage.month = 2;
  monthOutage.dayOfMonth = 8;
  monthOutage.hourlyDays = {0};
  monthOutage.daysBefore = 36;
  monthOutage.outage = Outage{{-33, 10, 24}, {0, 15, 26}};
  onEvery(monthOutage);
  // A week across the end of April, in blocks of five days; the hourly
  // statements of its last day of April and first of May.
  Scenario monthEndWeek = base("week-over-month-end");
  monthEndWeek.month = 4;
  monthEndWeek.dayOfMonth = 27;
  monthEndWeek.days = 7;
  monthEndWeek.blockDays = 5;
  monthEndWeek.hourlyDays = {3, 4};
  onEvery(monthEndWeek);
  // One integrator at a time starts again alone: the heat's on the second
  // day, the operating-time counter's on the third, the first pipe's and
  // the third's on the fourth.
  Scenario resetsAlone = base("integrators-reset-alone");
  resetsAlone.days = 4;
  resetsAlone.hourlyDays = {1, 2, 3};
  resetsAlone.resetsAlone = {{When{1, 9}, Integrator::Heat}, {When{2, 14}, Integrator::WorkTime},
                             {When{3, 11}, Integrator::Pipe1}, {When{3, 17}, Integrator::Pipe3}};
  onEvery(resetsAlone);
  // The clock set forward an hour at 10:00 of the second day (its 23
  // hours), and set back two hours there (its 26).
  Scenario clockForward = base("clock-set-forward");
  clockForward.hourlyDays = {1, 2};
  clockForward.clockStepBack = When{1, 10};
  clockForward.clockStepHours = -1;
  onEvery(clockForward);
  Scenario clockBackTwoHours = base("clock-set-back-two-hours");
  clockBackTwoHours.hourlyDays = {1, 2};
  clockBackTwoHours.clockStepBack = When{1, 10};
  clockBackTwoHours.clockStepHours = 2;
  onEvery(clockBackTwoHours);
  // The first day's flows near Qmax, the second's near Qmin.
  Scenario nearLimits = base("flows-near-qmax-and-qmin");
  nearLimits.hourlyDays = {0, 1};
  nearLimits.nearQmaxDays = {0};
  nearLimits.nearQminDays = {1};
  onEvery(nearLimits);
  // The heat integrator's reading goes back 10 kWh in the hour ending
  // 11:00: the classes that count heat.
  Scenario heatBack = base("heat-reading-going-back");
  heatBack.negativeHeat = {When{1, 11}};
  onEvery(heatBack, {"RW58Normal", "RW58Modif"});
  // The masses at the water's density at each hour's temperatures.
  Scenario massesFollowT = base("masses-following-temperature");
  massesFollowT.massesFollowTemperature = true;
  onEvery(massesFollowT);
}

}  // namespace

const std::vector<ExtraCase>& ExtraCases() {
  // A gap with mains off in the hour after it, and a flow error running on
  // past the archive's end.
  static const Scenario gapErrors{
      .name = QStringLiteral("gap-errors"), .year = 2021, .month = 11, .dayOfMonth = 6, .days = 2,
      .hourlyDays = {1}, .captionForm = 1,
      .missingHours = {{1, 3}, {1, 4}},
      .archiveEnd = When{1, 16},
      .events = {{{1, 4, 20}, 1, false}, {{1, 4, 50}, 1, true},
                 {{1, 15, 30}, 13, false}, {{1, 18, 0}, 13, true}}};
  // A day whose daily record holds no operating-time reading.
  static const Scenario nanWork{.name = QStringLiteral("nan-work"), .year = 2021, .month = 10, .dayOfMonth = 11,
                                .days = 4, .hourlyDays = {1}, .captionForm = 0, .nanWorkDays = {1}};
  // The counter runs on through flow errors the event log shows: its
  // operating time and the errors' hours come to more than the period.
  static const Scenario countedFlowErrors{
      .name = QStringLiteral("counted-flow-errors"), .year = 2021, .month = 7, .dayOfMonth = 13, .days = 9,
      .hourlyDays = {2, 6}, .captionForm = 0,
      .events = {{{2, 10, 0}, 12, false}, {{2, 10, 45}, 12, true},    // below Qmin
                 {{6, 14, 0}, 11, false}, {{6, 14, 10}, 11, true}},   // above Qmax
      .counterThroughFlowErrors = true};
  // The operating-time counter and the hours' own times kept in seconds
  // where the class reads hours: 86,400 "hours" a day, 3600 an hour.
  static const Scenario secondsAsHours{.name = QStringLiteral("seconds-as-hours"), .year = 2021, .month = 10,
                                       .dayOfMonth = 18, .days = 3, .hourlyDays = {1}, .captionForm = 1,
                                       .workTimeScale = 3600.0f};
  // Hours without operating time and without their records; the record
  // after them keeps the counter's reading where its own hours go.
  static const Scenario stoppedGap{.name = QStringLiteral("stopped-gap"), .year = 2021, .month = 11, .dayOfMonth = 6,
                                   .days = 2, .hourlyDays = {1}, .captionForm = 1,
                                   .missingHours = {{1, 3}, {1, 4}, {1, 5}},
                                   .noWorkTime = {{1, 3}, {1, 4}, {1, 5}, {1, 6}},
                                   .counterAsHourWork = {{1, 6}}};
  // A week of days without their daily records, one of them without its
  // hours too.
  static const Scenario daysWithoutRecords{.name = QStringLiteral("days-without-records"), .year = 2021, .month = 3,
                                           .dayOfMonth = 1, .days = 21, .hourlyDays = {8}, .captionForm = 1,
                                           .missingHours = WholeDay(9),
                                           .missingDays = {7, 8, 9, 10, 11, 12, 13}};
  // A roll-over of every counter and, later in the same period, a reset;
  // over the end of a leap February.
  static const Scenario rolloverReset{.name = QStringLiteral("rollover-reset"), .year = 2024, .month = 2,
                                      .dayOfMonth = 25, .days = 25, .hourlyDays = {10}, .captionForm = 1,
                                      .resetAt = When{10, 9}, .rolloverAt = When{3, 15}};
  // A day whose record holds a heat reading of 5e7 and 'M' flow-error
  // hours no day has.
  static const Scenario outOfRange{.name = QStringLiteral("readings-out-of-range"), .year = 2021, .month = 10,
                                   .dayOfMonth = 18, .days = 3, .hourlyDays = {1}, .captionForm = 1,
                                   .heatOutOfRangeDays = {1}, .flowHoursOutOfRangeDays = {1}};
  // A period of one day through which nothing flowed.
  static const Scenario zeroMass{.name = QStringLiteral("zero-mass"), .year = 2021, .month = 3, .dayOfMonth = 10,
                                 .days = 1, .hourlyDays = {0}, .captionForm = 1, .noFlowDays = {0}};
  // Steady flows; three hours whose t1 is out of range, and two days, short
  // of hours, whose records hold a t1 or a t2 out of range.
  static const Scenario rejectedTemperatures{
      .name = QStringLiteral("rejected-temperatures"), .year = 2021, .month = 11, .dayOfMonth = 15, .days = 4,
      .hourlyDays = {1, 2}, .blockDays = 2, .captionForm = 1, .missingHours = {{2, 5}, {2, 6}, {2, 7}, {3, 7}},
      .hotSupply = {{1, 6}, {1, 7}, {1, 8}}, .hotReturnDays = {3}, .hotSupplyDays = {2}, .steadyFlows = true};
  // The archive's first day with its own day time of 24 h and one hour
  // without its record.
  static const Scenario firstDayOwnTime{.name = QStringLiteral("first-day-own-time"), .year = 2023, .month = 1,
                                        .dayOfMonth = 20, .days = 2, .hourlyDays = {0}, .captionForm = 1,
                                        .missingHours = {{0, 5}}, .daysBefore = 0};
  // An archive that starts at 03:00 of its first day, when the meter began
  // to work.
  static const Scenario midDayStart{.name = QStringLiteral("mid-day-start"), .year = 2023, .month = 1,
                                    .dayOfMonth = 20, .days = 2, .hourlyDays = {0}, .captionForm = 0,
                                    .missingHours = {{0, 1}, {0, 2}, {0, 3}},
                                    .noWorkTime = {{0, 1}, {0, 2}, {0, 3}}, .daysBefore = 0};
  // The archive's first day without an hourly record: nothing gives the
  // day's heat and masses.
  static const Scenario firstDayNoHours{.name = QStringLiteral("first-day-no-hours"), .year = 2021, .month = 7,
                                        .dayOfMonth = 1, .days = 2, .hourlyDays = {1}, .captionForm = 1,
                                        .noHourlyRecords = true, .daysBefore = 0};
  // A full hourly ring: the daily archive reaches 40 days further back, the
  // hours start at 14:00 of the period's first day.
  static const Scenario hourlyRing{.name = QStringLiteral("hourly-ring"), .year = 2023, .month = 2, .dayOfMonth = 5,
                                   .days = 3, .hourlyDays = {0, 1}, .captionForm = 1, .daysBefore = 40,
                                   .hourlyFrom = When{0, 14}};
  // The hours end at 14:00 of the second day, whose daily record (and the
  // next day's) is there; a flow below Qmin and a flow error of the modified
  // firmware's codes from 15:30 to 19:00.
  static const Scenario flowErrorAfterHours{
      .name = QStringLiteral("flow-error-after-hours"), .year = 2023, .month = 2, .dayOfMonth = 5, .days = 2,
      .hourlyDays = {1}, .captionForm = 0,
      .events = {{{1, 15, 30}, 13, false}, {{1, 19, 0}, 13, true}, {{1, 15, 30}, 12, false}, {{1, 19, 0}, 12, true}},
      .hourlyTo = When{1, 14}};
  // Flow above Qmax from 10:00 to 11:00 and below Qmin from 10:20 to 11:30:
  // 20 minutes of both at once.
  static const Scenario overlappingFlowErrors{
      .name = QStringLiteral("overlapping-flow-errors"), .year = 2021, .month = 11, .dayOfMonth = 6, .days = 2,
      .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 9, 0}, 11, false}, {{1, 9, 20}, 13, false}, {{1, 10, 0}, 11, true}, {{1, 10, 30}, 13, true},
                 {{1, 9, 20}, 12, false}, {{1, 10, 30}, 12, true}}};
  // Every counter restarts twice within one day, every hour of which has its
  // record.
  static const Scenario twoResets{.name = QStringLiteral("two-resets"), .year = 2024, .month = 3, .dayOfMonth = 5,
                                  .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 9},
                                  .moreResets = {{1, 17}}};
  // The first pipe's reading goes back in one hour, the third channel's by
  // 40 t in another.
  static const Scenario fallingReadings{.name = QStringLiteral("falling-readings"), .year = 2021, .month = 11,
                                        .dayOfMonth = 15, .days = 3, .hourlyDays = {1}, .captionForm = 1,
                                        .negativeFlow1 = {{1, 10}}, .negativeChannel3 = {{1, 14}}};
  // The third channel's counter, on a pipe of 50 mm, passes its limit,
  // ten times the pipes'.
  static const Scenario channel3Rollover{.name = QStringLiteral("channel3-rollover"), .year = 2021, .month = 11,
                                         .dayOfMonth = 22, .days = 3, .hourlyDays = {1}, .captionForm = 1,
                                         .channel3RolloverAt = When{1, 15}, .channel3Dn = 50};
  // A day whose hourly records all read NaN.
  static const Scenario nanDay{.name = QStringLiteral("nan-day"), .year = 2021, .month = 3, .dayOfMonth = 8,
                               .days = 3, .hourlyDays = {1}, .captionForm = 1, .nanHours = WholeDay(1)};
  // A day whose every temperature is out of range, hours and daily record.
  static const Scenario rejectedDay{.name = QStringLiteral("rejected-day"), .year = 2021, .month = 11,
                                    .dayOfMonth = 15, .days = 3, .hourlyDays = {1}, .captionForm = 1,
                                    .rejectedTemperatureDays = {1}};
  // The meter's clock set back an hour at 10:00 of the second day.
  static const Scenario clockStep{.name = QStringLiteral("clock-step"), .year = 2021, .month = 3, .dayOfMonth = 8,
                                  .days = 3, .hourlyDays = {1, 2}, .captionForm = 1, .clockStepBack = When{1, 10}};
  // The mains off from 09:50 to 15:40: the hours ending meanwhile have no
  // record, and the 50 minutes worked before it are in none.
  static const Scenario mainsOffDay{.name = QStringLiteral("mains-off-day"), .year = 2021, .month = 11,
                                    .dayOfMonth = 6, .days = 3, .hourlyDays = {1}, .captionForm = 0,
                                    .events = {{{1, 9, 50}, 1, false}, {{1, 15, 40}, 1, true}},
                                    .noRecordsWhileOff = true};
  // The counters roll over, and two days later restart.
  static const Scenario rolloverThenReset{.name = QStringLiteral("rollover-then-reset"), .year = 2021, .month = 11,
                                          .dayOfMonth = 22, .days = 5, .hourlyDays = {1, 3}, .captionForm = 1,
                                          .resetAt = When{3, 9}, .rolloverAt = When{1, 15}};
  // The mains came back at 01:42 of the second day, its going off lost
  // with the log's older records: that hour without mains from its start,
  // as the statements take it.
  static const Scenario mainsEndUnopened{.name = QStringLiteral("mains-end-unopened"), .year = 2021, .month = 11,
                                         .dayOfMonth = 6, .days = 3, .hourlyDays = {1}, .captionForm = 0,
                                         .events = {{{1, 1, 42}, 1, true}}};
  // Every counter restarts in two hours in a row: the hour between them
  // reads the same operating time at both ends, its counter standing by its
  // readings though the meter worked.
  static const Scenario resetsInARow{.name = QStringLiteral("resets-in-a-row"), .year = 2021, .month = 9,
                                     .dayOfMonth = 23, .days = 2, .hourlyDays = {1}, .captionForm = 0,
                                     .resetAt = When{1, 5}, .moreResets = {{1, 6}}};
  static const Scenario& reset = ScenarioNamed(QStringLiteral("reset"));
  // The reset day's first hour without a record an hour before it: its
  // hours do not give the whole day, its row the readings' span since the
  // restart.
  static const Scenario resetGapBefore = [] {
    Scenario s = ScenarioNamed(QStringLiteral("reset"));
    s.name = QStringLiteral("reset-gap-before");
    s.missingHours = {{1, 0}};
    return s;
  }();
  // The second round's shapes of the modified firmware's seeds.
  // A flow error open across the work mode left (the mains code ends it,
  // the log holds no end of it), and an end of the work mode whose start
  // the log lost (counted from its hour's start, its code beside it).
  static const Scenario mainsEndsErrors{
      .name = QStringLiteral("mains-ends-errors"), .year = 2021, .month = 10, .dayOfMonth = 5, .days = 3,
      .hourlyDays = {1}, .captionForm = 1,
      .events = {{{0, 1, 10}, 11, false}, {{1, 2, 38}, 2, false}, {{1, 18, 3}, 2, true},
                 {{2, 15, 37}, 11, true}, {{1, 20, 10}, 2, true}}};
  // dT below dTmin from 14:08 to 16:02 within and after flow below Qmin from
  // 03:08 to 15:34: the dT time within the flow error is the flow error's.
  static const Scenario dtWithinFlowError{
      .name = QStringLiteral("dt-within-flow-error"), .year = 2021, .month = 3, .dayOfMonth = 25, .days = 2,
      .hourlyDays = {0}, .captionForm = 0,
      .events = {{{0, 3, 8}, 12, false}, {{0, 15, 34}, 12, true}, {{0, 14, 8}, 16, false}, {{0, 16, 2}, 16, true}}};
  // A one-pipe meter's block of one day without its daily record.
  static const Scenario emptyBlock{.name = QStringLiteral("empty-block"), .year = 2022, .month = 5,
                                   .dayOfMonth = 21, .days = 3, .hourlyDays = {1}, .blockDays = 1,
                                   .captionForm = 1, .missingDays = {1}};
  // The counters close to their limits (rolling over on the fourth day):
  // the operating-time counter read in hours steps by 1/128 h.
  static const Scenario counterNearLimit{.name = QStringLiteral("counter-near-limit"), .year = 2021,
                                         .month = 6, .dayOfMonth = 3, .days = 4, .hourlyDays = {1},
                                         .captionForm = 1, .rolloverAt = When{3, 21}};
  // A day before the hourly ring with flow errors its counter ran through
  // and the work mode left from 15:29: the day's time is its record's.
  static const Scenario ringAfterFlowErrors{
      .name = QStringLiteral("ring-after-flow-errors"), .year = 2023, .month = 7, .dayOfMonth = 9, .days = 2,
      .hourlyDays = {0, 1}, .captionForm = 0,
      .events = {{{-1, 22, 35}, 11, false}, {{0, 7, 43}, 11, true}, {{0, 4, 34}, 16, false},
                 {{0, 15, 29}, 2, false}, {{1, 6, 0}, 2, true}},
      .counterThroughFlowErrors = true, .daysBefore = 5, .hourlyFrom = When{1, 11}};
  // The third round's shapes of the 'M' line's seeds.
  // The clock set back into 22:00 of a day whose work mode was left from
  // 00:30 to 09:00: the counter's 25 hours of the day hold the repeated
  // hour, which its hourly page shows in one row of one hour.
  static const Scenario clockStepStopped{.name = QStringLiteral("clock-step-stopped"), .year = 2022, .month = 6,
                                         .dayOfMonth = 3, .days = 3, .hourlyDays = {1}, .captionForm = 0,
                                         .events = {{{1, 0, 30}, 2, false}, {{1, 9, 0}, 2, true}},
                                         .clockStepBack = When{1, 22}};
  // The work mode left from 04:20 to 13:12, flow below Qmin from 18:19 on,
  // which the counter runs through: the day's counter holds hours its
  // hours show below Qmin.
  static const Scenario stopBesideCountedFlowErrors{
      .name = QStringLiteral("stop-beside-counted-flow-errors"), .year = 2021, .month = 1, .dayOfMonth = 18,
      .days = 3, .hourlyDays = {1}, .captionForm = 0,
      .events = {{{1, 4, 20}, 2, false}, {{1, 13, 12}, 2, true}, {{1, 18, 19}, 12, false}, {{2, 9, 11}, 12, true}},
      .counterThroughFlowErrors = true};
  // Every counter restarts at 20:00, the third channel's a few tonnes short
  // of its limit (which it would pass the next day): a day's allowance
  // reads its restart as a roll-over, its hours do not.
  static const Scenario channel3RestartNearLimit{
      .name = QStringLiteral("channel3-restart-near-limit"), .year = 2022, .month = 1, .dayOfMonth = 20, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 20}, .channel3RolloverAt = When{2, 12}};
  // The counters restart at 03:00 of a day past the hourly archive's end
  // (22:00 of the day before): no hour of the reset day gives its amounts.
  static const Scenario resetDayWithoutHours{.name = QStringLiteral("reset-day-without-hours"), .year = 2021,
                                             .month = 3, .dayOfMonth = 9, .days = 2, .hourlyDays = {0, 1},
                                             .captionForm = 0, .resetAt = When{1, 3}, .hourlyTo = When{0, 22}};
  // A day whose record holds mean flows out of range: no flow of that
  // day, nor in the footer's mean.
  static const Scenario rejectedFlowDay{.name = QStringLiteral("rejected-flow-day"), .year = 2021, .month = 11,
                                        .dayOfMonth = 15, .days = 3, .hourlyDays = {1}, .captionForm = 1,
                                        .badFlowDays = {1}};
  // The counters restart at 20:00 within dT below dTmin from 13:24, which
  // the operating-time counter runs on through: its 4 h since the restart
  // are dT time.
  static const Scenario restartWithinDt{
      .name = QStringLiteral("restart-within-dt"), .year = 2021, .month = 10, .dayOfMonth = 22, .days = 2,
      .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 21},
      .events = {{{1, 13, 24}, 16, false}, {{2, 4, 34}, 16, true}}, .counterThroughFlowErrors = true};
  // The fourth round's shapes of the 'M' line's seeds: operating time
  // beside the mains off and the work mode left.
  // The work mode left from 10:25 to 20:21, dT below dTmin from within it
  // (the meter logs it at 20:21) to the next day's 06:44, which the counter
  // runs on through: the hour 20-21 operates nothing.
  static const Scenario stopThenCountedDt{
      .name = QStringLiteral("stop-then-counted-dt"), .year = 2023, .month = 9, .dayOfMonth = 11, .days = 3,
      .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 10, 25}, 2, false}, {{1, 20, 21}, 2, true}, {{1, 19, 34}, 16, false}, {{2, 6, 44}, 16, true}},
      .counterThroughFlowErrors = true, .steadyFlows = true};
  // The clock set back at 06:00 (the counter's day of 25 hours), the mains
  // off from 17:24 to past the period's end, no records without them: the
  // day operates 17.4 h, its missing hours 0.4 h and none.
  static const Scenario clockStepMainsOff{.name = QStringLiteral("clock-step-mains-off"), .year = 2021,
                                          .month = 11, .dayOfMonth = 14, .days = 2, .hourlyDays = {0},
                                          .captionForm = 1, .events = {{{0, 17, 24}, 1, false}},
                                          .clockStepBack = When{0, 6}, .noRecordsWhileOff = true};
  // The clock set back at 06:00, the work mode left from 22:30 (21:30 by
  // the meter's clock) to past the period's end: the day's counter runs
  // 22.5 h, its hours show 21.5 h (the hour lived twice one row of an
  // hour), and so does its row.
  static const Scenario clockStepWorkModeLeft{.name = QStringLiteral("clock-step-work-mode-left"), .year = 2022,
                                              .month = 8, .dayOfMonth = 22, .days = 2, .hourlyDays = {0},
                                              .captionForm = 0, .events = {{{0, 22, 30}, 2, false}},
                                              .clockStepBack = When{0, 6}};
  // The clock set back at 05:00 within dT below dTmin and flow below Qmin
  // (the counter standing through the latter): the hour lived twice ran
  // its counter little beyond what the rows show, and the row leaves out
  // no more than that.
  static const Scenario clockStepWithinFlowErrors{
      .name = QStringLiteral("clock-step-within-flow-errors"), .year = 2021, .month = 12, .dayOfMonth = 9,
      .days = 4, .hourlyDays = {2}, .captionForm = 1,
      .events = {{{2, 4, 24}, 12, false}, {{2, 13, 58}, 12, true}, {{1, 20, 15}, 16, false}, {{2, 5, 49}, 16, true},
                 {{1, 8, 1}, 12, false}, {{2, 2, 6}, 12, true}},
      .clockStepBack = When{2, 5}};
  // Every integrator starts again at 03:00 within a day below 1 % of Q1max
  // from 14:51 the day before to past the period's end, the counter running
  // on through it, the hour ending 22:00 missing: the row's volumes are the
  // day's mean flows over the counter's time since the restart, and so are
  // the day summary's.
  // The hourly ring ends at 06:00, the work mode left from 02:26 to 14:16,
  // the clock set back at 14:00 to 13:00 within it: the day's counter runs
  // 13.17 h over its 25 clock hours, no hour shows the step, and the row
  // takes the same 13.17 h from the log's stop, 02:26-13:16 by the clock.
  static const Scenario clockStepAfterHoursBesideStop{
      .name = QStringLiteral("clock-step-after-hours-beside-stop"), .year = 2022, .month = 10, .dayOfMonth = 15,
      .days = 2, .hourlyDays = {0}, .captionForm = 1, .events = {{{0, 2, 26}, 2, false}, {{0, 14, 16}, 2, true}},
      .hourlyTo = When{0, 6}, .clockStepBack = When{0, 15}};
  // The clock set back at 21:00 of a day whose hourly ring starts at 23:00,
  // above Qmax 05:51-07:28: the counter's 24.3 h is beyond the day, the row
  // takes 24 h of it and the volumes over them, and so does the day summary.
  static const Scenario clockStepBeforeHoursAboveQmax{
      .name = QStringLiteral("clock-step-before-hours-above-qmax"), .year = 2021, .month = 7, .dayOfMonth = 5,
      .days = 2, .hourlyDays = {0}, .captionForm = 0, .events = {{{0, 5, 51}, 11, false}, {{0, 7, 28}, 11, true}},
      .counterThroughFlowErrors = true, .hourlyFrom = When{0, 23}, .clockStepBack = When{0, 21}};
  static const Scenario resetThroughFlowErrors{
      .name = QStringLiteral("reset-through-flow-errors"), .year = 2021, .month = 9, .dayOfMonth = 13, .days = 2,
      .hourlyDays = {1}, .captionForm = 1, .missingHours = {{1, 22}}, .resetAt = When{1, 3},
      .events = {{{0, 14, 51}, 10, false}}, .counterThroughFlowErrors = true};
  // The work mode left from 06:00 to 15:24, below Qmin and dT below dTmin
  // at once from within it to the day's end: the two share the hour's 36
  // minutes after the stop, an instant once.
  static const Scenario stopThenOverlappingFlowErrors{
      .name = QStringLiteral("stop-then-overlapping-flow-errors"), .year = 2022, .month = 8, .dayOfMonth = 16,
      .days = 3, .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 6, 0}, 2, false}, {{1, 15, 24}, 2, true}, {{1, 9, 25}, 12, false}, {{2, 0, 56}, 12, true},
                 {{1, 10, 57}, 16, false}, {{1, 23, 59}, 16, true}}};
  // A day after the hourly archive's end (22:00 of the day before), the
  // mains off to its 02:37, above Qmax 19:30-20:30 and below Qmin
  // 19:50-21:00: its record's kinds hold their overlap twice, its hours
  // (the log's) once.
  static const Scenario overlapBeyondHours{
      .name = QStringLiteral("overlap-beyond-hours"), .year = 2021, .month = 3, .dayOfMonth = 9, .days = 2,
      .hourlyDays = {0, 1}, .captionForm = 0,
      .events = {{{0, 10, 4}, 1, false}, {{1, 2, 37}, 1, true}, {{1, 19, 30}, 11, false}, {{1, 20, 30}, 11, true},
                 {{1, 19, 50}, 12, false}, {{1, 21, 0}, 12, true}},
      .hourlyTo = When{0, 22}, .noRecordsWhileOff = true};
  // No hourly records; below Qmin from 21:00 of the day before, the work
  // mode's return at 12:26 whose leaving the log lost, and the work mode
  // left again 17:44-23:57: the day's time by its records goes to the
  // hours the stops left.
  static const Scenario restBesideStops{
      .name = QStringLiteral("rest-beside-stops"), .year = 2022, .month = 9, .dayOfMonth = 15, .days = 2,
      .hourlyDays = {1}, .captionForm = 0, .noHourlyRecords = true,
      .events = {{{0, 21, 0}, 12, false}, {{1, 12, 21}, 12, true}, {{1, 12, 26}, 2, true}, {{1, 17, 44}, 2, false},
                 {{1, 23, 57}, 2, true}}};
  // The fourth round's shapes of the normal firmware's seeds.
  // The work mode left from 09:04, the mains off from 12:46 within it (the
  // hours ending meanwhile without their record) to 18:00; the work mode
  // left again from 21:00, started again at 22:40 while open, to 02:00.
  static const Scenario stopsWithinWorkModeLeft{
      .name = QStringLiteral("stops-within-work-mode-left"), .year = 2021, .month = 12, .dayOfMonth = 13, .days = 3,
      .hourlyDays = {1}, .captionForm = 0,
      .events = {{{1, 9, 4}, 2, false}, {{1, 12, 46}, 1, false}, {{1, 18, 0}, 1, true}, {{1, 21, 0}, 2, false},
                 {{1, 22, 40}, 2, false}, {{2, 2, 0}, 2, true}},
      .noRecordsWhileOff = true};
  // The work mode left from 03:27, the mains off within it from 07:05
  // (no records meanwhile) to 16:41, which ends both; the work mode's end
  // at 21:50 then closes what the log holds open no longer.
  static const Scenario mainsOffWithinWorkModeLeft{
      .name = QStringLiteral("mains-off-within-work-mode-left"), .year = 2021, .month = 5, .dayOfMonth = 25,
      .days = 2, .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 3, 27}, 2, false}, {{1, 7, 5}, 1, false}, {{1, 16, 41}, 1, true}, {{1, 21, 50}, 2, true}},
      .noRecordsWhileOff = true};
  // The day before the hourly statement's day has no daily record, and no
  // hour of the day is in the hourly ring: the day's volumes are its own
  // record's mean flows over its operating hours, on the row and in the
  // day summary alike.
  static const Scenario volumesWithoutDayBefore{
      .name = QStringLiteral("volumes-without-day-before"), .year = 2022, .month = 2, .dayOfMonth = 23, .days = 3,
      .hourlyDays = {1}, .captionForm = 1, .missingDays = {0},
      .events = {{{0, 15, 21}, 11, false}, {{1, 3, 26}, 11, true}}, .hourlyFrom = When{2, 20}};
  // dT below dTmin from 01:00 to 04:53, and at 04:11 the end of a
  // work-mode-left period the log never opened (its hour's minutes before
  // it are the mode's): the operating-time counter, which runs on through
  // dT, stood 04:00-04:11 and then ran 42 min of dT and 7 min of work.
  static const Scenario dtAcrossUnopenedModeEnd{
      .name = QStringLiteral("dt-across-unopened-mode-end"), .year = 2021, .month = 9, .dayOfMonth = 1, .days = 2,
      .hourlyDays = {1}, .captionForm = 0,
      .events = {{{1, 1, 0}, 16, false}, {{1, 4, 11}, 2, true}, {{1, 4, 53}, 16, true}}};
  // dT below dTmin until 06:01 within Q1 below Q1min until 06:57: the
  // counter, which stands through Q1min but not dT, ran the hour's last
  // 3 min, none of them dT.
  static const Scenario dtEndsWithinFlowError{
      .name = QStringLiteral("dt-ends-within-flow-error"), .year = 2021, .month = 11, .dayOfMonth = 1, .days = 2,
      .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 2, 15}, 16, false}, {{1, 3, 10}, 12, false}, {{1, 6, 1}, 16, true}, {{1, 6, 57}, 12, true}}};
  // Q1 below Q1min from 10:59, which the counter runs on through: the
  // hour 10:00-11:00 operates 59 min beside its minute of the flow error.
  static const Scenario minuteOfFlowError{
      .name = QStringLiteral("minute-of-flow-error"), .year = 2023, .month = 1, .dayOfMonth = 14, .days = 2,
      .hourlyDays = {1}, .captionForm = 1, .events = {{{1, 10, 59}, 12, false}, {{1, 13, 57}, 12, true}},
      .counterThroughFlowErrors = true};
  // The fifth round's shapes of the 'M' line's seeds.
  // No hourly record the whole day before: the day's first hour takes its
  // increments from the day's start, not across the missing day.
  static const Scenario dayOfHoursMissing = [] {
    Scenario s{.name = QStringLiteral("day-of-hours-missing"), .year = 2022, .month = 3, .dayOfMonth = 4,
               .days = 3, .hourlyDays = {1, 2}, .captionForm = 0};
    for (int h = 1; h <= 24; ++h) s.missingHours.push_back(When{1, h});
    return s;
  }();
  // Days after the hourly archive's end (23:00 of the first), not
  // operating, dT below dTmin from the first day's 21:12 on and above Qmax
  // from the second day's 13:14 on, at once: their hours count the log's
  // flow errors once.
  static const Scenario overlapAfterHours{
      .name = QStringLiteral("overlap-after-hours"), .year = 2021, .month = 10, .dayOfMonth = 5, .days = 3,
      .hourlyDays = {0, 1, 2}, .captionForm = 0,
      .events = {{{0, 21, 12}, 17, false}, {{1, 13, 14}, 11, false}}, .hourlyTo = When{0, 23}};
  // An hour that counted heat with no operating time recorded, above Qmax
  // 07:10-07:40, which its record keeps too: its flow errors are the
  // log's, once.
  static const Scenario heatWithoutWorkInQmax{
      .name = QStringLiteral("heat-without-work-in-qmax"), .year = 2021, .month = 7, .dayOfMonth = 3, .days = 2,
      .hourlyDays = {1}, .captionForm = 1, .events = {{{1, 7, 10}, 11, false}, {{1, 7, 40}, 11, true}},
      .noWorkTime = {When{1, 8}}};
  // No hourly records, the mains off from the first day's 04:37 on, the
  // first pipe's reading going back in the second day's hour ending 04:00:
  // that day's volume is not determined.
  static const Scenario fallingMassNoHours{
      .name = QStringLiteral("falling-mass-no-hours"), .year = 2022, .month = 7, .dayOfMonth = 3, .days = 2,
      .hourlyDays = {1}, .captionForm = 1, .noHourlyRecords = true, .events = {{{0, 4, 37}, 1, false}},
      .negativeFlow1 = {When{1, 4}}};
  // The integrators close to their limits (rolling over on the third day)
  // start again on the second day at 08:00, an hour of it missing: that
  // day's readings would pass for a roll-over its hours did not see.
  static const Scenario resetNearLimit{
      .name = QStringLiteral("reset-near-limit"), .year = 2022, .month = 12, .dayOfMonth = 24, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .missingHours = {When{1, 20}}, .resetAt = When{1, 8},
      .rolloverAt = When{2, 8}};
  // The counters roll over at 20:00 and start again at 09:00 the next day,
  // which they end above the day before's readings: only the hours show
  // the restart.
  static const Scenario restartAboveDayBefore{
      .name = QStringLiteral("restart-above-day-before"), .year = 2021, .month = 8, .dayOfMonth = 21, .days = 3,
      .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 9}, .rolloverAt = When{0, 20}};
  // The counters start again at 07:00 from readings near their limits,
  // which would have passed them at 12:00: the day's end readings, below
  // the day before's, read as a roll-over; only the hours show the restart.
  static const Scenario restartBelowReadingNearLimit{
      .name = QStringLiteral("restart-below-reading-near-limit"), .year = 2021, .month = 9, .dayOfMonth = 15,
      .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 7}, .rolloverAt = When{1, 12}};
  // Two restarts on one day from readings near their limits, which would
  // have passed them the next day: the operating time's readings tell the
  // reset, the masses' and the heat's read as a roll-over.
  static const Scenario restartToldByTimeAlone{
      .name = QStringLiteral("restart-told-by-time-alone"), .year = 2023, .month = 6, .dayOfMonth = 11,
      .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 16}, .rolloverAt = When{2, 17},
      .moreResets = {{1, 20}}};
  // The counters start again in the day's second hour: their reading since
  // then is within an hour of the day's 24 h of operation.
  static const Scenario resetInSecondHour{
      .name = QStringLiteral("reset-in-second-hour"), .year = 2021, .month = 12, .dayOfMonth = 8, .days = 2,
      .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 2}};
  // The day before's last hour, which stands in for the second day's last
  // hour, with its t1 out of range: its second pipe alone passes.
  static const Scenario hotLastHourBefore{
      .name = QStringLiteral("hot-last-hour-before"), .year = 2022, .month = 1, .dayOfMonth = 11, .days = 2,
      .hourlyDays = {1}, .captionForm = 0, .hotSupply = {When{0, 24}}};
  // The liquid meter's counter runs on through dT below dTmin from the
  // first day's 00:08 to the second day's 20:30 and above Qmax 10:00-13:36:
  // the hours, the day rows and the summaries' lines leave those hours to
  // the flow errors.
  static const Scenario flowErrorsCountedThrough{
      .name = QStringLiteral("flow-errors-counted-through"), .year = 2022, .month = 3, .dayOfMonth = 3,
      .days = 2, .hourlyDays = {0, 1}, .captionForm = 1,
      .events = {{{0, 10, 0}, 11, false}, {{0, 13, 36}, 11, true}, {{0, 0, 8}, 16, false}, {{1, 20, 30}, 16, true}},
      .counterThroughFlowErrors = true};
  // Above Qmax from 17:19 and out of the work mode from 17:41, both into
  // the next day: the hour 17:00-18:00 operates its first 19 min once.
  static const Scenario flowErrorThenWorkModeLeft{
      .name = QStringLiteral("flow-error-then-work-mode-left"), .year = 2021, .month = 12, .dayOfMonth = 10,
      .days = 2, .hourlyDays = {0}, .captionForm = 0,
      .events = {{{0, 17, 19}, 11, false}, {{0, 17, 41}, 2, false}, {{1, 0, 14}, 11, true}, {{1, 7, 22}, 2, true}}};
  // Below Qmin from 03:51 to 20:23, and at 03:56 an end of Qmax the log
  // never opened: the hour 03:00-04:00 is error time from its start.
  static const Scenario unopenedEndWithinFlowError{
      .name = QStringLiteral("unopened-end-within-flow-error"), .year = 2023, .month = 7, .dayOfMonth = 20,
      .days = 2, .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 3, 51}, 13, false}, {{1, 3, 56}, 11, true}, {{1, 20, 23}, 13, true}}};
  // The counters roll over at 12:00 and start again at 14:00 and 16:00 of
  // the same day: the operating-time counter's readings read as a
  // roll-over, short of the day the error log operated.
  static const Scenario rolloverThenResetsWithinDay{
      .name = QStringLiteral("rollover-then-resets-within-day"), .year = 2023, .month = 3, .dayOfMonth = 15,
      .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 14}, .rolloverAt = When{1, 12},
      .moreResets = {{1, 16}}};
  // The day before the hourly statement's day has no daily record, an
  // earlier one has, and the hourly ring starts within the day: the row
  // spans the gap by its readings, the day summary has no start reading.
  static const Scenario gapBeforePartHours{
      .name = QStringLiteral("gap-before-part-hours"), .year = 2021, .month = 6, .dayOfMonth = 23, .days = 3,
      .hourlyDays = {2}, .captionForm = 1, .missingDays = {1}, .hourlyFrom = When{2, 14}};
  // The archive's first daily record is the period's second day, its hours
  // standing in for the day before's record; one hour's third-pipe reading
  // went back 40 t.
  static const Scenario channel3BackFirstRecord{
      .name = QStringLiteral("channel3-back-first-record"), .year = 2021, .month = 6, .dayOfMonth = 15, .days = 2,
      .hourlyDays = {1}, .captionForm = 0, .missingDays = {0}, .daysBefore = 0, .negativeChannel3 = {{1, 4}}};
  // The third channel rolls over on the first day and every integrator
  // restarts on the second: its end reading stands above its start, its
  // hours tell the restart.
  static const Scenario channel3RestartAboveStart{
      .name = QStringLiteral("channel3-restart-above-start"), .year = 2021, .month = 1, .dayOfMonth = 22, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 10}, .channel3RolloverAt = When{0, 10}};
  // Every hour of the day has its record, but not the hour before the
  // first, and one hour's t1 is out of range: the day's masses are its
  // readings', at the hours' t1.
  static const Scenario rejectedHourFirstUntaken{
      .name = QStringLiteral("rejected-hour-first-untaken"), .year = 2022, .month = 12, .dayOfMonth = 16, .days = 2,
      .hourlyDays = {1}, .captionForm = 1, .missingHours = {{0, 24}}, .hotSupply = {{1, 5}}};
  // The counters near their limits (they would pass them on the last day)
  // start again on the period's first day, no hour of which is in the
  // hourly ring: the period's two readings of the operating-time counter
  // read as a roll-over.
  static const Scenario counterResetNearLimit{
      .name = QStringLiteral("counter-reset-near-limit"), .year = 2021, .month = 9, .dayOfMonth = 22, .days = 4,
      .blockDays = 6, .captionForm = 1, .resetAt = When{0, 6}, .rolloverAt = When{3, 11}, .daysBefore = 23,
      .hourlyFrom = When{3, 17}};
  // Every hour of the day has its record, all but the last of NaN
  // readings: the day's t1 is that hour's, its heat and masses the
  // readings'.
  static const Scenario nanDayButLastHour = [] {
    Scenario s{.name = QStringLiteral("nan-day-but-last-hour"), .year = 2021, .month = 7, .dayOfMonth = 6,
               .days = 2, .hourlyDays = {1}, .captionForm = 1};
    for (int h = 1; h <= 23; ++h) s.nanHours.push_back(When{1, h});
    return s;
  }();
  // The counters start again at 03:00, within hours without records
  // before a ring that begins at 16:00; an earlier roll-over leaves the
  // day's end readings above the day before's.
  static const Scenario restartBeforeHours{
      .name = QStringLiteral("restart-before-hours"), .year = 2023, .month = 9, .dayOfMonth = 10, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 3}, .rolloverAt = When{0, 10},
      .hourlyFrom = When{1, 16}};
  // The counters start again at 01:00 from readings a roll-over at 05:00
  // would have passed, on a day before the hourly ring: the readings pass
  // for a roll-over longer than the day. A flow error on the last day.
  static const Scenario restartNearLimitBeforeHours{
      .name = QStringLiteral("restart-near-limit-before-hours"), .year = 2021, .month = 3, .dayOfMonth = 17,
      .days = 3, .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 2}, .rolloverAt = When{0, 5},
      .events = {{{2, 16, 3}, 11, false}, {{2, 17, 3}, 11, true}}, .hourlyFrom = When{2, 6}};
  // The counters start again at 10:00 within dT below dTmin of 04:22 to
  // 18:21, through which the counter stands: its reading since the restart
  // is the span after 18:21.
  static const Scenario restartBeforeDtEnds{
      .name = QStringLiteral("restart-before-dt-ends"), .year = 2021, .month = 8, .dayOfMonth = 21, .days = 2,
      .hourlyDays = {0}, .captionForm = 1, .resetAt = When{0, 11},
      .events = {{{0, 2, 12}, 2, false}, {{0, 3, 51}, 2, true}, {{0, 4, 22}, 16, false}, {{0, 18, 21}, 16, true}}};
  // Flow above Qmax from 02:35 and below Qmin from 02:55, both to past the
  // period's end, two hours of the day reading NaN: the day's record keeps
  // both kinds nearly whole, and their overlap counts once within the time
  // the hours did not operate.
  static const Scenario flowErrorsToDayEnd{
      .name = QStringLiteral("flow-errors-to-day-end"), .year = 2021, .month = 6, .dayOfMonth = 7, .days = 2,
      .hourlyDays = {1}, .captionForm = 0, .events = {{{1, 2, 35}, 11, false}, {{1, 2, 55}, 13, false}},
      .steadyFlows = true, .nanHours = {When{1, 4}, When{1, 17}}};
  // The day before the hourly day without its record: the day takes its own
  // day time beside its record's flow below Qmin from 10:07 and dT below
  // dTmin from 12:13 at once (more than the day in all); its 10:00 record
  // reads NaN.
  static const Scenario ownDayTimeOverlappingFlowErrors{
      .name = QStringLiteral("own-day-time-overlapping-flow-errors"), .year = 2023, .month = 1, .dayOfMonth = 24,
      .days = 3, .hourlyDays = {1}, .captionForm = 1, .missingDays = {0},
      .events = {{{1, 10, 7}, 12, false}, {{1, 22, 26}, 12, true}, {{1, 12, 13}, 16, false}, {{2, 3, 44}, 16, true}},
      .nanHours = {When{1, 10}}};
  // The hourly day without its record, its hour 15 without its record
  // inside the flow below Qmin 11:00-17:00, through which the counter runs
  // on: the gap's counter time is no operating time.
  static const Scenario gapCounterThroughFlowErrors{
      .name = QStringLiteral("gap-counter-through-flow-errors"), .year = 2023, .month = 5, .dayOfMonth = 4,
      .days = 2, .hourlyDays = {1}, .captionForm = 0, .missingHours = {When{1, 15}}, .missingDays = {1},
      .events = {{{1, 11, 0}, 12, false}, {{1, 17, 0}, 12, true}}, .counterThroughFlowErrors = true};
  // Below Qmin 07:00-19:00 and dT below dTmin 07:00-14:00 at once, the
  // record of 10:00 reading NaN: its hour takes the daily record's rest of
  // flow errors, within what the other hours leave.
  static const Scenario flowErrorsRestBesideNanHour{
      .name = QStringLiteral("flow-errors-rest-beside-nan-hour"), .year = 2022, .month = 1, .dayOfMonth = 17,
      .days = 2, .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 7, 0}, 12, false}, {{1, 19, 0}, 12, true}, {{1, 7, 0}, 16, false}, {{1, 14, 0}, 16, true}},
      .nanHours = {When{1, 11}}};
  // The period's first day without the day before's record, its third
  // channel going back 40 t at 11:00: its row knows no M3, nor do its sums.
  static const Scenario channel3BackWithoutDayBefore{
      .name = QStringLiteral("channel3-back-without-day-before"), .year = 2023, .month = 6, .dayOfMonth = 9,
      .days = 2, .blockDays = 1, .captionForm = 1, .missingDays = {-1}, .negativeChannel3 = {When{0, 11}}};
  // The counters near their limits (they would pass them on the second day)
  // start again at 09:00 of the first day, which keeps no hourly record:
  // only the operating-time counter's readings tell the restart.
  static const Scenario restartToldByCounterWithoutHours{
      .name = QStringLiteral("restart-told-by-counter-without-hours"), .year = 2021, .month = 12, .dayOfMonth = 1,
      .days = 3, .hourlyDays = {1}, .blockDays = 6, .captionForm = 0, .missingHours = WholeDay(0),
      .resetAt = When{0, 9}, .rolloverAt = When{1, 20}};
  // dT below dTmin from the day before's 11:26 and again after the mains
  // were off 11:53-15:13, no hourly record after 03:00: the log's dT time
  // stands a float step past the counter's hours.
  static const Scenario dtPastCounter{
      .name = QStringLiteral("dt-past-counter"), .year = 2023, .month = 5, .dayOfMonth = 20, .days = 2,
      .hourlyDays = {0}, .captionForm = 0,
      .events = {{{-1, 11, 26}, 16, false}, {{0, 11, 53}, 1, false}, {{0, 15, 13}, 1, true},
                 {{2, 12, 46}, 11, false}, {{2, 17, 8}, 11, true}, {{2, 20, 17}, 1, true}},
      .daysBefore = 3, .hourlyTo = When{0, 3}, .noRecordsWhileOff = true};
  // The counters pass their limits at 15:00 and start again at 07:00 the
  // next day: the heat reading at that day's end stands above the day
  // before's, though it holds only the hours since the restart.
  static const Scenario restartAboveRolledReading{
      .name = QStringLiteral("restart-above-rolled-reading"), .year = 2022, .month = 8, .dayOfMonth = 24,
      .days = 2, .hourlyDays = {1}, .blockDays = 2, .captionForm = 0, .resetAt = When{1, 7},
      .rolloverAt = When{0, 15}, .daysBefore = 1};
  // The liquid meter's counters restart within a day whose readings hide
  // it: after a roll-over the day before (the end above the start), and
  // after a roll-over earlier the same day (read as a roll-over).
  static const Scenario restartHiddenByRollover{
      .name = QStringLiteral("restart-hidden-by-rollover"), .year = 2022, .month = 10, .dayOfMonth = 5,
      .days = 3, .hourlyDays = {1}, .blockDays = 6, .captionForm = 1, .resetAt = When{1, 11},
      .rolloverAt = When{0, 20}, .daysBefore = 1};
  static const Scenario restartReadAsRollover{
      .name = QStringLiteral("restart-read-as-rollover"), .year = 2022, .month = 2, .dayOfMonth = 11,
      .days = 4, .hourlyDays = {2}, .blockDays = 3, .captionForm = 0, .resetAt = When{2, 16},
      .rolloverAt = When{2, 7}};
  // The liquid meter's counters pass their limits on the first day and
  // start again at 16:00 of the second: over the period the operating-time
  // counter's end reading stands above its start, only the day tells the
  // restart.
  static const Scenario restartAboveStart{
      .name = QStringLiteral("restart-above-start"), .year = 2021, .month = 2, .dayOfMonth = 4, .days = 3,
      .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 16}, .rolloverAt = When{0, 3},
      .events = {{{-1, 14, 4}, 13, false}, {{0, 6, 53}, 13, true}}, .daysBefore = 3};
  // The clock set back at 10:00, the mains off 15:52-21:07 and the flow
  // overlapping above Qmax and below Qmin 07:48-09:18: the counter ran 25
  // clock hours less the stops and the flow errors, an hour more than the
  // hours show.
  static const Scenario clockStepBesideFlowErrors{
      .name = QStringLiteral("clock-step-beside-flow-errors"), .year = 2022, .month = 3, .dayOfMonth = 12, .days = 2,
      .hourlyDays = {0}, .captionForm = 0,
      .events = {{{0, 7, 48}, 11, false}, {{0, 8, 8}, 13, false}, {{0, 8, 48}, 11, true}, {{0, 9, 18}, 13, true},
                 {{0, 15, 52}, 1, false}, {{0, 21, 7}, 1, true}},
      .clockStepBack = When{0, 10}};
  // The counters near their limits start again at 04:00 and 18:00 of a day
  // the work mode was left 01:25-20:55: the operating-time counter's
  // readings read as a roll-over of 10 h where the stops left 4.5.
  static const Scenario restartsWithinStops{
      .name = QStringLiteral("restarts-within-stops"), .year = 2021, .month = 1, .dayOfMonth = 16, .days = 2,
      .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 4}, .rolloverAt = When{1, 3},
      .events = {{{0, 1, 25}, 2, false}, {{0, 20, 55}, 2, true}}, .daysBefore = 3, .moreResets = {{0, 18}}};
  // The counters near their limits start again at 08:00 and 20:00: the
  // operating-time counter's readings tell the reset, the masses' and the
  // volumes' pass for a roll-over.
  static const Scenario timeResetBesideRolledMasses{
      .name = QStringLiteral("time-reset-beside-rolled-masses"), .year = 2022, .month = 10, .dayOfMonth = 20,
      .days = 3, .hourlyDays = {0}, .blockDays = 1, .captionForm = 0, .resetAt = When{0, 8},
      .rolloverAt = When{2, 16}, .daysBefore = 1, .moreResets = {{0, 20}}};
  // The clock set back at 13:00 of a day the hourly archive does not hold,
  // the work mode left until 07:00 and flow errors 03:08-23:22 the counter
  // ran on through: the counter ran an hour beyond what the stops and the
  // flow errors leave the day.
  static const Scenario clockStepWithoutHours{
      .name = QStringLiteral("clock-step-without-hours"), .year = 2022, .month = 10, .dayOfMonth = 24, .days = 2,
      .hourlyDays = {0}, .captionForm = 1,
      .events = {{{-1, 19, 29}, 2, false}, {{0, 3, 8}, 10, false}, {{0, 4, 30}, 11, false}, {{0, 7, 0}, 2, true},
                 {{0, 13, 44}, 10, true}, {{0, 23, 22}, 11, true}},
      .counterThroughFlowErrors = true, .hourlyFrom = When{1, 12}, .clockStepBack = When{0, 13}};
  // The counters pass their limits in the hour to 04:00 and start again in
  // the next: the operating-time counter's readings pass for a roll-over
  // half an hour short of the day the log operated.
  // The counters start again at 06:00, within flow errors above Qmax that
  // stop the operating-time counter until 12:16, and again at 14:00: the
  // second restart's readings stand above the first's low ones.
  static const Scenario restartAboveRestartWithinFlowErrors{
      .name = QStringLiteral("restart-above-restart-within-flow-errors"), .year = 2023, .month = 11,
      .dayOfMonth = 20, .days = 3, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 6},
      .events = {{{0, 21, 44}, 11, false}, {{1, 12, 16}, 11, true}}, .daysBefore = 1, .moreResets = {{1, 14}}};
  // The mains off from 11:56 to 04:56 the next day, no hourly record
  // written meanwhile; the counters start again at 18:00 within the gap,
  // their readings before it near the limits they pass at 10:00 the next
  // day: the operating-time counter's across the gap pass for a roll-over,
  // the third channel's and the second heat's tell the restart.
  static const Scenario restartWithinMainsOffGap{
      .name = QStringLiteral("restart-within-mains-off-gap"), .year = 2021, .month = 2, .dayOfMonth = 11,
      .days = 3, .hourlyDays = {0, 1}, .captionForm = 1, .resetAt = When{0, 18}, .rolloverAt = When{1, 10},
      .events = {{{0, 11, 56}, 1, false}, {{1, 4, 56}, 1, true}}, .daysBefore = 2, .noRecordsWhileOff = true};
  // The work mode's end at 02:36 that the log never opened, and the clock
  // set back an hour at 03:00: the hour it ran twice holds the stop.
  static const Scenario clockStepAfterUnopenedWorkModeEnd{
      .name = QStringLiteral("clock-step-after-unopened-work-mode-end"), .year = 2023, .month = 4,
      .dayOfMonth = 13, .days = 3, .hourlyDays = {1}, .captionForm = 1, .events = {{{1, 2, 36}, 2, true}},
      .daysBefore = 3, .clockStepBack = When{1, 3}};
  static const Scenario rolloverThenRestartNextHour{
      .name = QStringLiteral("rollover-then-restart-next-hour"), .year = 2023, .month = 11, .dayOfMonth = 19,
      .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 5}, .rolloverAt = When{1, 4},
      .daysBefore = 1};
  // The counters pass their limits at 03:00 and start again at 18:00 of a
  // day every hour of which the hourly archive holds: the readings pass for
  // a roll-over of 9 h where the hours operated 24.
  static const Scenario rolloverThenRestartWithinHours{
      .name = QStringLiteral("rollover-then-restart-within-hours"), .year = 2023, .month = 1, .dayOfMonth = 8,
      .days = 2, .hourlyDays = {1}, .blockDays = 5, .captionForm = 1, .resetAt = When{1, 18},
      .rolloverAt = When{1, 3}};
  // The counters, near their limits (a roll-over due on the third day),
  // start again at 11:00 of the hourly day: the operating-time counter's
  // reading tells the reset, the masses' and the heat's pass for a
  // roll-over.
  static const Scenario resetBesideRolloverReadings{
      .name = QStringLiteral("reset-beside-rollover-readings"), .year = 2023, .month = 11, .dayOfMonth = 3,
      .days = 3, .hourlyDays = {1}, .blockDays = 5, .captionForm = 1, .resetAt = When{1, 12},
      .rolloverAt = When{2, 19}};
  // The counters near their limits (they would pass them on the second
  // day) start again at 05:00 of the first day, the mains off 09:28-17:25:
  // the day's readings pass for a roll-over, while its hours tell the
  // restart, and the hours 09:00-17:00 keep no record.
  static const Scenario restartNearLimitBesideMainsOff{
      .name = QStringLiteral("restart-near-limit-beside-mains-off"), .year = 2022, .month = 9, .dayOfMonth = 20,
      .days = 2, .hourlyDays = {0}, .blockDays = 6, .captionForm = 0,
      .missingHours = {When{0, 10}, When{0, 11}, When{0, 12}, When{0, 13}, When{0, 14}, When{0, 15}, When{0, 16},
                       When{0, 17}},
      .resetAt = When{0, 5},
      .rolloverAt = When{1, 3}, .events = {{{0, 9, 28}, 1, false}, {{0, 17, 25}, 1, true}}};
  // The counters near their limits start again at 11:00 and 23:00 of a
  // day the mains was off 02:00-09:00, before the hourly ring: the day's
  // counter readings pass for a roll-over of more time than the mains left.
  static const Scenario restartPastMainsOff{
      .name = QStringLiteral("restart-past-mains-off"), .year = 2022, .month = 3, .dayOfMonth = 12, .days = 3,
      .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 11}, .rolloverAt = When{1, 3},
      .events = {{{0, 2, 0}, 1, false}, {{0, 9, 0}, 1, true}}, .daysBefore = 5, .hourlyFrom = When{2, 14},
      .moreResets = {When{0, 23}}};
  // The counters near their limits start again at 09:00 of a day before
  // the hourly ring, below Qmin 15:00-20:00: the counter's readings would
  // roll over into more than the day.
  static const Scenario restartRolledPastDay{
      .name = QStringLiteral("restart-rolled-past-day"), .year = 2023, .month = 7, .dayOfMonth = 23, .days = 3,
      .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 10}, .rolloverAt = When{0, 22},
      .events = {{{0, 15, 0}, 12, false}, {{0, 20, 0}, 12, true}}, .daysBefore = 5, .hourlyFrom = When{2, 20}};
  // The clock set back at 07:00 of a day the work mode was left until
  // 02:25: the counter ran 25 hours less the stop, the hour stamped twice
  // is one row of the hour.
  static const Scenario clockStepAfterStop{
      .name = QStringLiteral("clock-step-after-stop"), .year = 2021, .month = 4, .dayOfMonth = 2, .days = 2,
      .hourlyDays = {0}, .blockDays = 2, .captionForm = 1,
      .events = {{{-1, 22, 43}, 2, false}, {{0, 2, 25}, 2, true}}, .clockStepBack = When{0, 7}};
  // The same past the hourly ring's end at 07:00: no hour shows the clock
  // set back at 22:00, the stop until 07:17 leaves the day 16.717 h.
  static const Scenario clockStepPastHourlyRing{
      .name = QStringLiteral("clock-step-past-hourly-ring"), .year = 2021, .month = 8, .dayOfMonth = 2,
      .days = 2, .hourlyDays = {0}, .blockDays = 5, .captionForm = 0,
      .events = {{{-1, 21, 18}, 2, false}, {{0, 7, 17}, 2, true}}, .daysBefore = 3, .hourlyTo = When{0, 7},
      .clockStepBack = When{0, 22}};
  // The counters near their limits start again at 04:00 of a day the
  // mains was off until 11:37, above Qmax until 12:59: read as a roll-over,
  // the operating-time counter would have run longer than the mains left.
  static const Scenario restartReadAsRolloverPastStops{
      .name = QStringLiteral("restart-read-as-rollover-past-stops"), .year = 2021, .month = 3, .dayOfMonth = 16,
      .days = 3, .hourlyDays = {1}, .blockDays = 4, .captionForm = 1, .resetAt = When{1, 5},
      .rolloverAt = When{1, 17},
      .events = {{{0, 18, 57}, 11, false}, {{1, 12, 59}, 11, true}, {{0, 17, 36}, 1, false}, {{1, 11, 37}, 1, true}},
      .steadyFlows = true, .hourlyFrom = When{0, 4}, .hourlyTo = When{1, 11}};
  // The mains off from 17:28 of the day before to 04:26, the work mode
  // left at 04:02 within the outage (the mains' return closes it) and its
  // end at 19:02 the log never opened: the hour 04:00-05:00 stopped 26 min.
  // No hourly records while the mains was off: the row is the counter's
  // less what the stops and Qmin 05:30-06:07 leave of the day.
  static const Scenario workModeLeftWithinMainsOff{
      .name = QStringLiteral("work-mode-left-within-mains-off"), .year = 2021, .month = 1, .dayOfMonth = 5,
      .days = 2, .hourlyDays = {1}, .captionForm = 1,
      .events = {{{1, 4, 2}, 2, false}, {{1, 19, 2}, 2, true}, {{1, 5, 30}, 12, false}, {{1, 6, 7}, 12, true},
                 {{0, 17, 28}, 1, false}, {{1, 4, 26}, 1, true}},
      .noRecordsWhileOff = true};
  // Out of the work mode 03:29-10:47, the counters started again at
  // 10:00-11:00, below Qmin from 18:48 to past midnight, which the
  // operating-time counter ran on through: its 13.217 h since the restart
  // hold Qmin's 5.2 h, the row operates 8.017 h.
  static const Scenario restartBeforeFlowErrorsCounted{
      .name = QStringLiteral("restart-before-flow-errors-counted"), .year = 2023, .month = 11, .dayOfMonth = 22,
      .days = 3, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 11},
      .events = {{{1, 18, 48}, 12, false}, {{2, 3, 56}, 12, true}, {{1, 3, 29}, 2, false}, {{1, 10, 47}, 2, true}},
      .counterThroughFlowErrors = true};
  // Out of the work mode from 21:49 and again from 02:48, back at 14:22 and
  // again at 14:27 (an end the log never opened), on a day after the
  // hourly ring: the hour 14:00-15:00 stopped 27 min, not both ends' 49.
  static const Scenario workModeLeftTwice{
      .name = QStringLiteral("work-mode-left-twice"), .year = 2023, .month = 6, .dayOfMonth = 8, .days = 2,
      .hourlyDays = {1}, .captionForm = 1,
      .events = {{{0, 21, 49}, 2, false}, {{1, 2, 48}, 2, false}, {{1, 14, 22}, 2, true}, {{1, 14, 27}, 2, true}},
      .hourlyTo = When{0, 17}};
  // The clock set back an hour at 08:00 of a day after the hourly ring,
  // the mains off 12:00-16:30 after it: the counter ran the repeated hour beyond
  // what the mains left of the day.
  static const Scenario clockStepBesideStopsWithoutHours{
      .name = QStringLiteral("clock-step-beside-stops-without-hours"), .year = 2022, .month = 10, .dayOfMonth = 16,
      .days = 2, .hourlyDays = {1}, .captionForm = 1, .events = {{{1, 12, 0}, 1, false}, {{1, 16, 30}, 1, true}},
      .hourlyTo = When{0, 20}, .clockStepBack = When{1, 8}};
  // The counters roll over at 22:00 of the day before and start again at
  // 03:00 of a day whose hour 08:00-09:00 has no record: the day's end
  // readings stand above the day before's.
  static const Scenario restartAboveRolledReadingHourMissing{
      .name = QStringLiteral("restart-above-rolled-reading-hour-missing"), .year = 2022, .month = 12, .dayOfMonth = 7,
      .days = 2, .hourlyDays = {1}, .captionForm = 1, .missingHours = {When{1, 9}}, .resetAt = When{1, 4},
      .rolloverAt = When{0, 23}, .daysBefore = 1};
  // An error no category holds opens the day before and never ends; the
  // second day has a flow error above Qmax within it: no day operates, and
  // none has a mass by which the footer's temperatures could be weighed.
  static const Scenario openErrorBesideFlowError{
      .name = QStringLiteral("open-error-beside-flow-error"), .year = 2022, .month = 4, .dayOfMonth = 6,
      .days = 3, .hourlyDays = {1}, .blockDays = 6, .captionForm = 1,
      .events = {{{-1, 11, 2}, 17, false}, {{1, 17, 56}, 11, false}, {{1, 19, 40}, 11, true}}};
  // The counters start again at 01:00 of the second day; the liquid
  // meter's time counter runs on through its flow errors (04:24-06:49),
  // not through the mains off (10:46-15:02): it reads 18.733 h at the day's
  // end, of which the row leaves out the flow errors after the restart.
  static const Scenario restartBeforeFlowErrorsCountedThrough{
      .name = QStringLiteral("restart-before-flow-errors-counted-through"), .year = 2023, .month = 7,
      .dayOfMonth = 4, .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 2},
      .events = {{{1, 4, 24}, 10, false}, {{1, 6, 49}, 10, true}, {{1, 10, 46}, 1, false}, {{1, 15, 2}, 1, true}},
      .counterThroughFlowErrors = true};
  // The counters pass their limits at 08:00 of the first day and start
  // again at 04:00 of the third, which keeps no daily record: the last
  // day's readings since the restart stand above the period's start, and
  // only the third day's hours tell the restart.
  static const Scenario restartDayWithoutRecordAboveStart{
      .name = QStringLiteral("restart-day-without-record-above-start"), .year = 2021, .month = 10,
      .dayOfMonth = 6, .days = 4, .hourlyDays = {2, 3}, .blockDays = 5, .captionForm = 0,
      .missingDays = {2}, .resetAt = When{2, 4}, .rolloverAt = When{0, 8},
      .events = {{{2, 20, 45}, 13, false}, {{3, 0, 31}, 13, true}, {{-1, 16, 21}, 13, false},
                 {{0, 10, 31}, 13, true}, {{3, 7, 53}, 11, false}, {{3, 22, 18}, 11, true}},
      .daysBefore = 3};
  // Above Qmax from the day before's 08:58 on, which the operating-time
  // counter runs on through; the counters start again at 19:00 of the
  // second day, out of the work mode from 22:38: the rows operate no time.
  static const Scenario restartWithinFlowErrors{
      .name = QStringLiteral("restart-within-flow-errors"), .year = 2023, .month = 5, .dayOfMonth = 2,
      .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 1,
      .missingHours = {When{1, 14}, When{-1, 11}}, .resetAt = When{1, 20},
      .events = {{{1, 22, 38}, 2, false}, {{2, 10, 41}, 2, true}, {{1, 14, 35}, 11, false},
                 {{2, 3, 41}, 11, true}, {{1, 23, 18}, 11, false}, {{-1, 8, 58}, 11, false}},
      .counterThroughFlowErrors = true, .daysBefore = 42, .hourlyFrom = When{0, 2},
      .channel3RolloverAt = When{1, 9}};
  // The counters pass their limits at 00:00 and start again at 19:00 of the
  // second day, whose hourly records end at 15:00: its readings pass for a
  // roll-over of fewer hours than its hours operated.
  static const Scenario restartAfterHoursReadAsRollover{
      .name = QStringLiteral("restart-after-hours-read-as-rollover"), .year = 2022, .month = 4, .dayOfMonth = 16,
      .days = 3, .hourlyDays = {1}, .blockDays = 1, .captionForm = 1, .resetAt = When{1, 20},
      .rolloverAt = When{1, 1},
      .events = {{{2, 13, 5}, 2, false}, {{2, 22, 47}, 2, true}, {{1, 19, 28}, 1, false}, {{1, 22, 10}, 1, true}},
      .hourlyTo = When{1, 16}, .noRecordsWhileOff = true};
  // No hourly record; the log's flow errors overlap, one of them from a
  // minute before a whole hour.
  static const Scenario loggedMinuteOfOverlap{
      .name = QStringLiteral("logged-minute-of-overlap"), .year = 2021, .month = 4, .dayOfMonth = 11, .days = 3,
      .hourlyDays = {2}, .blockDays = 4, .captionForm = 1, .noHourlyRecords = true, .resetAt = When{1, 11},
      .events = {{{2, 11, 59}, 17, false}, {{2, 16, 31}, 17, true}, {{3, 6, 58}, 13, false},
                 {{2, 15, 59}, 13, false}, {{3, 3, 47}, 13, true}, {{-1, 0, 20}, 17, false},
                 {{1, 7, 49}, 11, false}, {{1, 8, 49}, 11, true}, {{1, 8, 9}, 13, false}, {{1, 9, 19}, 13, true}},
      .daysBefore = 1, .channel3RolloverAt = When{0, 16}};
  // The counters start again at 04:00 of the second day, near their
  // limits; below Qmin from its 17:37 on, through which the operating-time
  // counter runs: the period's readings pass for a roll-over of more hours
  // than its rows and its flow errors.
  static const Scenario restartNearLimitPastRows{
      .name = QStringLiteral("restart-near-limit-past-rows"), .year = 2022, .month = 1, .dayOfMonth = 1,
      .days = 3, .hourlyDays = {1}, .blockDays = 7, .captionForm = 0, .resetAt = When{1, 5},
      .rolloverAt = When{1, 8},
      .events = {{{-1, 15, 58}, 13, false}, {{0, 10, 50}, 13, true}, {{-1, 23, 56}, 1, false},
                 {{0, 17, 47}, 1, true}, {{-1, 1, 44}, 1, false}, {{-1, 12, 30}, 1, true}, {{1, 17, 37}, 13, false}},
      .counterThroughFlowErrors = true, .daysBefore = 21, .hourlyFrom = When{-1, 6},
      .negativeChannel3 = {When{0, 11}}, .noRecordsWhileOff = true};
  // The counters pass their limits at 06:00 of the day before the period
  // and start again at 17:00 of its second day, which has all its hours:
  // the period's end readings stand above its start readings, and only the
  // hours show the restart.
  static const Scenario restartAboveRolledStart{
      .name = QStringLiteral("restart-above-rolled-start"), .year = 2021, .month = 11, .dayOfMonth = 6, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 17}, .rolloverAt = When{-1, 6}};
  // The counters pass their limits at 19:00 and start again at 17:00 of
  // the next day, after its hourly records end at 11:00: its readings
  // stand above the day before's, below what its hours operated.
  static const Scenario restartPastHourlyEnd{
      .name = QStringLiteral("restart-past-hourly-end"), .year = 2022, .month = 10, .dayOfMonth = 6, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 17}, .rolloverAt = When{0, 19},
      .hourlyTo = When{1, 11}};
  // ... the restart at 09:00, which the hours up to 13:00 show: the
  // readings since it still stand above the day before's.
  static const Scenario restartAboveDayBeforeBeforeHourlyEnd{
      .name = QStringLiteral("restart-above-day-before-before-hourly-end"), .year = 2021, .month = 1,
      .dayOfMonth = 21, .days = 3, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 9},
      .rolloverAt = When{0, 13}, .hourlyTo = When{1, 13}};
  // The counters pass their limits at 15:00 and start again in the next
  // hour: their readings since then stand above those just past the
  // limits, and only the second heat's tells the restart; the day before
  // has no daily record.
  static const Scenario restartHourAfterRollover{
      .name = QStringLiteral("restart-hour-after-rollover"), .year = 2022, .month = 12, .dayOfMonth = 4, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .missingDays = {0}, .resetAt = When{1, 16},
      .rolloverAt = When{1, 15}};
  // Above Qmax from 08:54 of the third day, which the operating-time
  // counter runs on through, out of the work mode from its 20:50 to 15:59
  // of the fourth: that hour 15:00-16:00 counts the minute above Qmax alone.
  static const Scenario workModeBackIntoQmax{
      .name = QStringLiteral("work-mode-back-into-qmax"), .year = 2021, .month = 12, .dayOfMonth = 23,
      .days = 4, .hourlyDays = {2, 3}, .blockDays = 4, .captionForm = 1,
      .events = {{{2, 20, 50}, 2, false}, {{3, 15, 59}, 2, true}, {{2, 8, 54}, 11, false},
                 {{2, 9, 14}, 12, false}, {{2, 10, 24}, 12, true}},
      .counterThroughFlowErrors = true, .daysBefore = 3};
  // No hourly record before the second day's 21:00; the counters near
  // their limits start again at 05:00 and 07:00 of the first day, the mains
  // off from its 22:38: the day's readings pass for a roll-over of more
  // hours than the day.
  static const Scenario restartsWithoutHoursReadAsRollover{
      .name = QStringLiteral("restarts-without-hours-read-as-rollover"), .year = 2021, .month = 7,
      .dayOfMonth = 11, .days = 2, .hourlyDays = {0}, .blockDays = 3, .captionForm = 1, .resetAt = When{0, 6},
      .rolloverAt = When{1, 7}, .events = {{{0, 22, 38}, 1, false}, {{1, 14, 51}, 1, true}}, .daysBefore = 43,
      .hourlyFrom = When{1, 22}, .moreResets = {When{0, 8}}};
  // The counters near their limits pass them at 10:00; the second pipe's
  // mass reading goes back in the hour 05:00-06:00 before: a roll-over of
  // nearly the whole limit by its readings.
  static const Scenario fallingMassNearLimit{
      .name = QStringLiteral("falling-mass-near-limit"), .year = 2021, .month = 10, .dayOfMonth = 5, .days = 2,
      .hourlyDays = {0}, .blockDays = 2, .captionForm = 0, .rolloverAt = When{0, 11},
      .negativeFlow2 = {When{0, 6}}};
  // M1 goes back a tonne at 14:00, an hour before the counters pass their
  // limits: the drop just below the limit is a reading gone back, no
  // roll-over of nearly the whole range.
  static const Scenario dropBelowLimit{
      .name = QStringLiteral("drop-below-limit"), .year = 2021, .month = 7, .dayOfMonth = 17, .days = 3,
      .hourlyDays = {1}, .captionForm = 0, .rolloverAt = When{1, 16}, .negativeFlow1 = {When{1, 15}}};
  // The counters, near their limits, start again at 16:00 of a day whose
  // hour 14:00-15:00 has no record: the integrators' readings would pass
  // for a roll-over; the operating-time counter's tells their restart.
  static const Scenario restartNearLimitHourMissing{
      .name = QStringLiteral("restart-near-limit-hour-missing"), .year = 2022, .month = 11, .dayOfMonth = 24,
      .days = 3, .hourlyDays = {1}, .captionForm = 1, .missingHours = {When{1, 15}}, .resetAt = When{1, 17},
      .rolloverAt = When{1, 20}};
  // The counters pass their limits at 15:00 and start again in the next
  // hour, their readings since then above those just past the limits: only
  // the hot water's reading tells the restart, on a day with all its hours.
  static const Scenario restartAfterRolloverAllHours{
      .name = QStringLiteral("restart-after-rollover-all-hours"), .year = 2021, .month = 7, .dayOfMonth = 17,
      .days = 3, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 17}, .rolloverAt = When{1, 16}};
  // The clock set back at 18:00 of a day without hourly records, above
  // Qmax from 06:40 to past midnight: no stamp repeats, only the log's
  // clock correction tells the 25 hours the meter lived that day.
  static const Scenario clockStepWithoutHoursAboveQmax{
      .name = QStringLiteral("clock-step-without-hours-above-qmax"), .year = 2022, .month = 4, .dayOfMonth = 22,
      .days = 2, .hourlyDays = {0}, .captionForm = 1,
      .events = {{{0, 6, 40}, 11, false}, {{1, 2, 36}, 11, true}}, .hourlyFrom = When{1, 3},
      .clockStepBack = When{0, 18}};
  // The counters pass their limits at 06:00 and the clock is set back at
  // 09:00 of a day without hourly records: 25 h over the limit, a roll-over
  // that only the log's clock correction tells from a restart.
  static const Scenario clockStepWithoutHoursBesideRollover{
      .name = QStringLiteral("clock-step-without-hours-beside-rollover"), .year = 2023, .month = 4,
      .dayOfMonth = 8, .days = 2, .hourlyDays = {1}, .captionForm = 1, .rolloverAt = When{1, 6},
      .hourlyTo = When{0, 6}, .clockStepBack = When{1, 9}};
  static const std::vector<ExtraCase> cases = [] {
    std::vector<ExtraCase> c = {
      {QStringLiteral("RW58Normal"), gapErrors},
      {QStringLiteral("QX613Close"), gapErrors},
      // The third channel's counter restarts with the others.
      {QStringLiteral("QX61ModifM401_00-onepipe"), reset},
      // The classes that read a daily operating-time counter.
      {QStringLiteral("QX61Modif"), nanWork},
      {QStringLiteral("QX61Modif07"), nanWork},
      {QStringLiteral("QX61NormalM02"), nanWork},
      {QStringLiteral("QX61ModifM02"), nanWork},
      {QStringLiteral("QX61ModifM401_00"), nanWork},
      {QStringLiteral("QX613Close"), nanWork},
      {QStringLiteral("QX613Open"), nanWork},
      {QStringLiteral("RW58Normal"), nanWork},
      {QStringLiteral("RW58Modif"), nanWork},
      {QStringLiteral("QX613Close"), stoppedGap},
      {QStringLiteral("QX61ModifM02"), stoppedGap},
      // The classes that read the counter (and the hours' own times) in
      // hours.
      {QStringLiteral("QX61Modif07"), secondsAsHours},
      {QStringLiteral("QX61Modif07-mte"), secondsAsHours},
      {QStringLiteral("RW58Normal"), secondsAsHours},
      {QStringLiteral("RW58Modif"), secondsAsHours},
      // The summary lines of the modified firmware, 06, 07, the 'M' line,
      // the QX-61/3 and the adapter data.
      {QStringLiteral("QX61Modif07-mte"), countedFlowErrors},
      {QStringLiteral("QX61Modif"), countedFlowErrors},
      {QStringLiteral("QX61Modif06"), countedFlowErrors},
      {QStringLiteral("QX61NormalM02"), countedFlowErrors},
      {QStringLiteral("QX61ModifM02"), countedFlowErrors},
      {QStringLiteral("QX613Close"), countedFlowErrors},
      {QStringLiteral("Pn7701Modif"), countedFlowErrors},
    };
    for (const MeterSpec& spec : MeterClasses()) c.push_back({spec.name, daysWithoutRecords});
    for (const char* meter : {"QX613Close", "QX61ModifM02", "QX61Modif"})
      c.push_back({QString::fromLatin1(meter), rolloverReset});
    for (const char* meter : {"QX61Modif06", "QX61ModifM02", "QX61NormalM02"})
      c.push_back({QString::fromLatin1(meter), outOfRange});
    for (const char* meter : {"QX61Normal", "QX61Modif", "QX61ModifM02", "QX613Close"})
      c.push_back({QString::fromLatin1(meter), zeroMass});
    for (const char* meter : {"QX61Normal", "QX61NormalM02", "QX61ModifM02", "QX613Close", "RW58Normal"})
      c.push_back({QString::fromLatin1(meter), rejectedTemperatures});
    for (const char* meter : {"QX61ModifM02", "QX613Close"})
      c.push_back({QString::fromLatin1(meter), firstDayOwnTime});
    for (const char* meter : {"QX61Normal", "QX61ModifM02"}) c.push_back({QString::fromLatin1(meter), midDayStart});
    c.push_back({QStringLiteral("QX613Close-makeup-m"), ScenarioNamed(QStringLiteral("first-day"))});
    c.push_back({QStringLiteral("QX613Close411_04"), firstDayNoHours});
    for (const char* meter : {"QX61NormalM02", "QX61ModifM02", "QX61ModifM401_00", "QX613Close", "QX613Open",
                              "QX613Close411_04", "QX613Close411_a4"})
      c.push_back({QString::fromLatin1(meter), resetGapBefore});
    // The shapes of the archives issue 69 names, on the classes where each
    // matters.
    const auto on = [&c](std::initializer_list<const char*> meters, const Scenario& s) {
      for (const char* meter : meters) c.push_back({QString::fromLatin1(meter), s});
    };
    on({"QX61Normal", "Pn7701Modif", "QX61Modif", "QX61Modif07", "QX61ModifM02", "QX613Close", "RW58Normal"},
       hourlyRing);
    on({"QX61Normal", "Pn7701Modif", "QX61Modif", "QX61ModifM02"}, flowErrorAfterHours);
    on({"QX61Normal", "Pn7701Modif", "RW58Normal", "QX61Modif"}, overlappingFlowErrors);
    on({"QX61ModifM02", "QX613Close", "QX61Modif"}, twoResets);
    on({"QX61ModifM401_00", "QX613Close-makeup", "QX61Modif"}, fallingReadings);
    on({"QX613Close-makeup", "QX61ModifM401_00"}, channel3Rollover);
    on({"QX61Normal", "QX61Modif", "QX61Modif07", "QX61ModifM02", "QX613Close", "RW58Modif"}, nanDay);
    on({"QX613Open", "QX61Normal", "QX61ModifM02", "QX613Open-coldwater-ch3"}, rejectedDay);
    on({"QX61Normal", "QX61ModifM02", "QX61Modif06"}, clockStep);
    on({"QX61Modif06", "QX61Modif07"}, mainsOffDay);
    on({"RW58Normal"}, rolloverThenReset);
    // Shapes the seeded archives showed: a mains end whose start the log
    // lost; a one-pipe meter's days and block without their records.
    on({"QX61Normal", "Pn7701Modif"}, mainsEndUnopened);
    on({"QX61Normal-onepipe", "RW58Normal-onepipe"}, daysWithoutRecords);
    // An hour whose counter stood, nothing logged, on the open system too.
    on({"QX613Open"}, stoppedGap);
    // The clock set back: a day of 25 hours by the QX-61/3's counter.
    on({"QX613Close", "QX613Open"}, clockStep);
    on({"QX61Modif", "QX61Modif06", "QX61Modif07"}, mainsEndsErrors);
    on({"QX61Modif", "QX61Modif06", "QX61Modif07"}, dtWithinFlowError);
    on({"QX61Modif", "QX61Modif07", "QX61Modif-volumes"}, clockStep);
    on({"QX61Modif-onepipe", "QX61Modif06-onepipe"}, emptyBlock);
    on({"QX61Modif-volumes"}, fallingReadings);
    on({"QX61Modif"}, counterNearLimit);
    on({"QX61Modif06", "QX61Modif06-volumes"}, ringAfterFlowErrors);
    on({"QX61ModifM401_00"}, resetsInARow);
    on({"QX61ModifM401_00", "QX61NormalM02", "QX613Close"}, clockStepStopped);
    on({"QX61ModifM02", "QX613Close"}, stopBesideCountedFlowErrors);
    on({"QX613Close411_a4", "QX613Close-makeup"}, channel3RestartNearLimit);
    on({"QX613Open-default-form", "QX61ModifM02"}, resetDayWithoutHours);
    on({"RW58Normal"}, rejectedFlowDay);
    on({"QX61Modif07", "QX61Modif"}, restartWithinDt);
    on({"QX61NormalM02", "QX61ModifM02", "QX613Close"}, stopThenCountedDt);
    on({"QX613Close", "QX61NormalM02", "QX61ModifM02"}, clockStepMainsOff);
    on({"QX61NormalM02", "QX613Close"}, stopThenOverlappingFlowErrors);
    on({"QX613Open", "QX61ModifM02"}, overlapBeyondHours);
    on({"QX613Close", "QX61ModifM02"}, restBesideStops);
    on({"Pn7701Modif", "Pn7701Modif-volumes", "QX61Normal"}, stopsWithinWorkModeLeft);
    on({"Pn7701Modif", "QX61Normal"}, mainsOffWithinWorkModeLeft);
    on({"QX61Modif-volumes"}, volumesWithoutDayBefore);
    on({"QX61Modif", "QX61Modif06", "QX61Modif07"}, dtAcrossUnopenedModeEnd);
    on({"QX61Modif"}, dtEndsWithinFlowError);
    on({"QX61Modif"}, minuteOfFlowError);
    on({"QX61NormalM02", "QX61ModifM401_00", "QX613Open"}, dayOfHoursMissing);
    on({"QX61NormalM02", "QX61NormalM02-volumes"}, overlapAfterHours);
    on({"QX61NormalM02"}, heatWithoutWorkInQmax);
    on({"QX613Open-coldwater-ch3", "QX613Close"}, fallingMassNoHours);
    // A one-pipe meter with a third channel: a block of a day without its
    // record shows the third pipe as that day does.
    on({"QX61ModifM401_00-onepipe"}, emptyBlock);
    on({"QX61NormalM02", "QX61ModifM02"}, resetNearLimit);
    on({"QX61Modif", "QX61Modif-volumes", "QX61Modif07"}, restartAboveDayBefore);
    on({"QX61Modif"}, restartBelowReadingNearLimit);
    on({"QX61Modif"}, restartToldByTimeAlone);
    on({"QX61Modif", "QX61Modif07"}, resetInSecondHour);
    on({"QX61Normal", "QX61Normal-volumes", "Pn7701Modif"}, hotLastHourBefore);
    on({"RW58Modif"}, flowErrorsCountedThrough);
    on({"RW58Modif"}, minuteOfFlowError);
    on({"RW58Normal"}, flowErrorThenWorkModeLeft);
    on({"RW58Normal"}, unopenedEndWithinFlowError);
    on({"RW58Normal"}, rolloverThenResetsWithinDay);
    on({"RW58Normal"}, clockStepMainsOff);
    on({"QX613Open", "QX613Close"}, gapBeforePartHours);
    on({"QX613Close411_04", "QX613Close-makeup"}, channel3BackFirstRecord);
    on({"QX613Open", "QX613Close-makeup"}, channel3RestartAboveStart);
    on({"QX613Open", "QX613Close"}, rejectedHourFirstUntaken);
    on({"QX613Close", "QX613Close411_a4"}, counterResetNearLimit);
    on({"QX613Close"}, nanDayButLastHour);
    on({"QX61Modif", "QX61Modif-volumes"}, restartBeforeHours);
    on({"QX61Modif07", "QX61Modif07-volumes", "QX61Modif"}, restartNearLimitBeforeHours);
    on({"QX61Modif07-volumes", "QX61Modif07"}, restartBeforeDtEnds);
    // The seventh round's shapes of the 'M' line's seeds.
    on({"QX61NormalM02", "QX61ModifM02"}, restartAboveDayBefore);
    on({"QX61NormalM02"}, flowErrorsToDayEnd);
    on({"QX61ModifM02", "QX61ModifM401_00"}, ownDayTimeOverlappingFlowErrors);
    on({"QX61ModifM02", "QX61ModifM401_00"}, gapCounterThroughFlowErrors);
    on({"QX61ModifM02", "QX61ModifM401_00"}, flowErrorsRestBesideNanHour);
    on({"QX61ModifM401_00"}, channel3BackWithoutDayBefore);
    on({"QX61ModifM02", "QX61ModifM401_00"}, restartToldByCounterWithoutHours);
    // The eighth round's shapes of the modified firmware's seeds.
    on({"QX61Modif-volumes", "QX61Modif"}, dtPastCounter);
    on({"QX61Modif06-volumes", "QX61Modif06"}, restartAboveRolledReading);
    on({"RW58Modif"}, restartHiddenByRollover);
    on({"RW58Modif", "RW58Normal"}, restartReadAsRollover);
    on({"RW58Modif"}, clockStep);
    // The eighth round's shapes of QX61Modif07's seeds.
    on({"QX61Modif07", "QX61Modif07-volumes"}, rolloverThenRestartWithinHours);
    on({"QX61Modif07", "QX61Modif07-volumes"}, resetBesideRolloverReadings);
    on({"QX61Modif07"}, minuteOfFlowError);
    // The eighth round's shapes of the 'M' line's seeds.
    on({"QX61NormalM02", "QX61ModifM02", "QX61ModifM401_00"}, restartNearLimitBesideMainsOff);
    // The eighth round's shapes of QX-61/3's seeds.
    on({"QX613Open", "QX613Close"}, restartPastMainsOff);
    on({"QX613Open", "QX613Close"}, restartRolledPastDay);
    // The ninth round's shapes of QX61Modif07's seeds.
    on({"QX61Modif07", "QX61Modif07-volumes"}, clockStepAfterStop);
    on({"QX61Modif07"}, clockStepPastHourlyRing);
    on({"QX61Modif07", "QX61Modif07-volumes"}, restartReadAsRolloverPastStops);
    // The ninth round's shapes of QX-61/3 open systems' seeds.
    on({"QX613Open"}, workModeLeftTwice);
    on({"QX613Open"}, clockStepBesideStopsWithoutHours);
    on({"QX613Open"}, restartAboveRolledReadingHourMissing);
    // The ninth round's shapes of the 'M' line's seeds.
    on({"QX61NormalM02-onepipe", "QX61NormalM02"}, restartDayWithoutRecordAboveStart);
    on({"QX61NormalM02-onepipe", "QX61ModifM02"}, restartWithinFlowErrors);
    on({"QX61ModifM401_00", "QX61ModifM02"}, restartAfterHoursReadAsRollover);
    on({"QX61NormalM02-mte", "QX61NormalM02"}, loggedMinuteOfOverlap);
    on({"QX61NormalM02"}, restartNearLimitPastRows);
    // The ninth round's shapes of the liquid meters' seeds.
    on({"RW58Normal"}, restartAboveStart);
    on({"RW58Normal"}, clockStepBesideFlowErrors);
    on({"RW58Normal"}, restartsWithinStops);
    on({"RW58Modif"}, timeResetBesideRolledMasses);
    // The tenth round's shapes of the normal firmware's seeds.
    on({"QX61Normal", "QX61Normal-volumes", "Pn7701Modif"}, restartAboveRolledReading);
    on({"RW58Modif"}, restartBeforeFlowErrorsCountedThrough);
    on({"Pn7701Modif", "QX61Normal"}, openErrorBesideFlowError);
    on({"RW58Modif"}, clockStepWithoutHours);
    on({"RW58Normal"}, rolloverThenRestartNextHour);
    // The ninth round's shapes of QX-61/3's seeds.
    on({"QX613Close", "QX613Close411_a4"}, restartAboveRolledStart);
    on({"QX613Close", "QX613Close411_04"}, restartPastHourlyEnd);
    on({"QX613Close", "QX613Close411_04"}, restartAboveDayBeforeBeforeHourlyEnd);
    on({"QX613Close411_04"}, restartHourAfterRollover);
    // The ninth round's shapes of the modified firmware's seeds.
    on({"QX61Modif", "QX61Modif-volumes"}, clockStepMainsOff);
    on({"QX61Modif06", "QX61Modif06-onepipe", "QX61Modif"}, clockStepWorkModeLeft);
    on({"QX61Modif"}, clockStepWithinFlowErrors);
    // The tenth round's shapes of the 'M' line's seeds.
    on({"QX61ModifM02", "QX61ModifM401_00"}, workModeBackIntoQmax);
    on({"QX61ModifM401_00", "QX61ModifM02"}, restartsWithoutHoursReadAsRollover);
    // The eleventh round's shapes of QX61ModifM401_00's seeds.
    on({"QX61ModifM401_00", "QX61ModifM02"}, rolloverThenRestartNextHour);
    on({"QX61ModifM401_00", "QX61ModifM02"}, restartAboveRestartWithinFlowErrors);
    on({"QX61ModifM401_00"}, restartWithinMainsOffGap);
    on({"QX61ModifM401_00", "QX61ModifM02"}, clockStepAfterUnopenedWorkModeEnd);
    on({"QX61ModifM02", "QX61NormalM02"}, fallingMassNearLimit);
    // The tenth round's shapes of QX-61/3's seeds.
    on({"QX613Open", "QX613Close"}, dropBelowLimit);
    on({"QX613Open", "QX613Close"}, restartNearLimitHourMissing);
    on({"QX613Open-coldwater-ch3"}, restartAfterRolloverAllHours);
    // The tenth round's shapes of QX-61/3's seeds.
    // The counters start again at 04:00, just short of their limits (they
    // would have passed them at 22:00): the hour's counter and masses pass
    // for roll-overs, another integrator's reading tells the restart. Below
    // Qmax from 04:20, above it 04:40-05:50.
    static const Scenario restartToldByOneReading{
        .name = QStringLiteral("restart-told-by-one-reading"), .year = 2022, .month = 10, .dayOfMonth = 22,
        .days = 2, .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 5}, .rolloverAt = When{0, 22},
        .events = {{{0, 4, 20}, 11, false}, {{1, 3, 34}, 11, true}, {{0, 4, 40}, 12, false}, {{0, 5, 50}, 12, true}},
        .steadyFlows = true};
    on({"QX613Open-source"}, restartToldByOneReading);
    // The tenth round's.
    on({"QX61Modif-volumes"}, resetThroughFlowErrors);
    on({"QX61Modif-volumes"}, clockStepBeforeHoursAboveQmax);
    on({"QX61Modif-onepipe", "QX61Modif", "QX61Modif06"}, clockStepAfterHoursBesideStop);
    // The tenth round's shapes of QX61Modif07's seeds.
    on({"QX61Modif07", "QX61Modif07-volumes"}, workModeLeftWithinMainsOff);
    on({"QX61Modif07", "QX61Modif07-volumes"}, restartBeforeFlowErrorsCounted);
    // The eleventh round's: a clock set back that only the log shows.
    on({"QX613Open", "QX613Close", "QX61NormalM02", "QX61ModifM401_00"}, clockStepWithoutHoursAboveQmax);
    on({"QX61Modif", "QX61Modif-onepipe", "QX61Modif07"}, clockStepWithoutHoursBesideRollover);
    // The eleventh round's shapes of QX-61/3's seeds.
    // The counters start again at 05:00, out of the work mode 02:44-08:19,
    // and again at 09:00: every reading of the second restart stands above
    // the one before; only the hour's own time tells it.
    static const Scenario restartHiddenByReadings{
        .name = QStringLiteral("restart-hidden-by-readings"), .year = 2023, .month = 1, .dayOfMonth = 22,
        .days = 2, .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 6},
        .events = {{{0, 2, 44}, 2, false}, {{0, 8, 19}, 2, true}}, .moreResets = {When{0, 10}}};
    on({"QX613Close", "QX613Close411_04"}, restartHiddenByReadings);
    // Above Qmax from the day before on, which the operating-time counter
    // runs on through; the mains off 03:39-17:59: the minute the mains is
    // back is above Qmax too.
    static const Scenario mainsBackIntoQmax{
        .name = QStringLiteral("mains-back-into-qmax"), .year = 2023, .month = 8, .dayOfMonth = 20, .days = 2,
        .hourlyDays = {1}, .captionForm = 1,
        .events = {{{0, 21, 26}, 11, false}, {{1, 3, 39}, 1, false}, {{1, 17, 59}, 1, true}},
        .counterThroughFlowErrors = true};
    on({"QX613Close", "QX613Close-onechannel"}, mainsBackIntoQmax);
    // The eleventh round's shapes of QX-61/3's seeds.
    // The counters roll over at 11:30 on the first day and start again at
    // 11:00 on the second, whose hours begin at 14:00: the second day's
    // counter reading stands above the first's, its first hour's below.
    static const Scenario restartBeforeHourlyStart{
        .name = QStringLiteral("restart-before-hourly-start"), .year = 2022, .month = 4, .dayOfMonth = 10,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 12}, .rolloverAt = When{0, 12},
        .hourlyFrom = When{1, 15}};
    on({"QX613Open", "QX613Close"}, restartBeforeHourlyStart);
    // The third channel passes its limit in the hour ending 06:00, the
    // counters start again in the next; the hourly archive starts at 05:00.
    static const Scenario channel3RolloverBeforeRestart{
        .name = QStringLiteral("channel3-rollover-before-restart"), .year = 2022, .month = 12, .dayOfMonth = 20,
        .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 7}, .hourlyFrom = When{1, 6},
        .channel3RolloverAt = When{1, 6}};
    on({"QX613Open-coldwater-ch3"}, channel3RolloverBeforeRestart);
    // The clock set back at 22:00 makes the first day 25 hours long; the
    // counters pass their limits in its last hour, by the meter's clock
    // 01:00 of the next day: a roll-over, not a restart.
    static const Scenario rolloverInHourAClockStepAdded{
        .name = QStringLiteral("rollover-in-hour-a-clock-step-added"), .year = 2021, .month = 8, .dayOfMonth = 5,
        .days = 2, .hourlyDays = {0}, .captionForm = 1, .rolloverAt = When{1, 1}, .steadyFlows = true,
        .clockStepBack = When{0, 22}};
    on({"QX61Modif07", "QX61Modif07-volumes"}, rolloverInHourAClockStepAdded);
    // The counters start again at 03:00 and again at 04:00: the readings at
    // 04:00 are that hour's since its restart, the operating-time counter's
    // as high as at 03:00, the masses' below theirs.
    static const Scenario restartsAnHourApart{
        .name = QStringLiteral("restarts-an-hour-apart"), .year = 2023, .month = 8, .dayOfMonth = 23, .days = 2,
        .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 4}, .moreResets = {{0, 3}}};
    on({"QX61Modif", "QX61Modif-volumes"}, restartsAnHourApart);
    // The eleventh round's shapes of the 'M' line's seeds.
    // Out of the work mode from 20:31 to 14:01 the next day, below Qmin
    // from 14:27: the second day's one flow of 26 minutes, whose heat over
    // M1 gives a wider difference than its t1 and t2, on a page of the
    // measured t2.
    static const Scenario shortFlowBesideMeasuredReturns{
        .name = QStringLiteral("short-flow-beside-measured-returns"), .year = 2023, .month = 5,
        .dayOfMonth = 21, .days = 2, .hourlyDays = {0, 1}, .captionForm = 0,
        .events = {{{0, 20, 31}, 2, false}, {{1, 14, 1}, 2, true}, {{1, 14, 27}, 13, false}},
        .daysBefore = 1, .steadyFlows = true};
    on({"QX61NormalM02-mte", "QX61ModifM401_00-volumes"}, shortFlowBesideMeasuredReturns);
    // Out of the work mode from 22:30 to 11:25, the clock going back an
    // hour at 11:00: 10:00 is stamped twice, the log ends the stop at 10:25
    // in the second run of that hour, whose row keeps its first run, stopped
    // whole; the hour 11:00 works whole.
    static const Scenario workModeBackBeforeClockStep{
        .name = QStringLiteral("work-mode-back-before-clock-step"), .year = 2023, .month = 3, .dayOfMonth = 11,
        .days = 2, .hourlyDays = {1}, .captionForm = 1,
        .events = {{{0, 22, 30}, 2, false}, {{1, 11, 25}, 2, true}}, .clockStepBack = When{1, 12}};
    on({"QX61NormalM02", "QX61ModifM02"}, workModeBackBeforeClockStep);
    // Above Qmax from 07:11, below Qmin from 07:31 and the mains off
    // 07:32-09:00: the hour 07:00 operates 11 minutes, its 22 minutes of
    // flow errors share the 21 the stop leaves.
    static const Scenario flowErrorsOverlapBeforeMainsOff{
        .name = QStringLiteral("flow-errors-overlap-before-mains-off"), .year = 2021, .month = 12, .dayOfMonth = 4,
        .days = 2, .hourlyDays = {1}, .captionForm = 1,
        .events = {{{1, 7, 11}, 11, false}, {{1, 8, 11}, 11, true}, {{1, 7, 31}, 13, false},
                   {{1, 8, 41}, 13, true}, {{1, 7, 32}, 1, false}, {{1, 9, 0}, 1, true}}};
    on({"QX61NormalM02", "QX61NormalM02-volumes"}, flowErrorsOverlapBeforeMainsOff);
    // The counters start again at 17:00, the heat's reading before then
    // within a few hours of its limit (the rest pass it the next night),
    // the hour 05:00 without its record: the heat's drop alone passes for
    // a roll-over, the masses' and the counter's tell the restart.
    static const Scenario heatRestartNearLimit{
        .name = QStringLiteral("heat-restart-near-limit"), .year = 2022, .month = 3, .dayOfMonth = 14,
        .days = 3, .hourlyDays = {1}, .captionForm = 1, .missingHours = {When{1, 6}}, .resetAt = When{1, 18},
        .rolloverAt = When{2, 2}, .daysBefore = 1};
    on({"QX61ModifM02", "QX61ModifM401_00"}, heatRestartNearLimit);
    // Every hourly record of the first day NaN, out of the work mode from
    // 00:20 of the second: its one flow has no consumption of its hour, and
    // the day's readings over M1 give a return below every hour's t2.
    static const Scenario flowAfterNanDay = [] {
      Scenario s{.name = QStringLiteral("flow-after-nan-day"), .year = 2022, .month = 12, .dayOfMonth = 19,
                 .days = 2, .hourlyDays = {1}, .captionForm = 1,
                 .events = {{{1, 0, 20}, 2, false}}, .daysBefore = 1};
      for (int h = 1; h <= 24; ++h) s.nanHours.push_back(When{0, h});
      return s;
    }();
    on({"QX61NormalM02", "QX61ModifM02"}, flowAfterNanDay);
    // The eleventh round's shapes of RW58Modif's seeds.
    // The counters, near their limits, start again at 18:00 and at 20:00:
    // every reading passes for a roll-over, the operating-time counter's of
    // half an hour more than the day, whose hours are all there once.
    static const Scenario restartReadAsRolloverJustOverDay{
        .name = QStringLiteral("restart-read-as-rollover-just-over-day"), .year = 2023, .month = 5,
        .dayOfMonth = 20, .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 1,
        .resetAt = When{1, 18}, .rolloverAt = When{1, 20}, .daysBefore = 3, .moreResets = {{1, 20}}};
    on({"RW58Modif"}, restartReadAsRolloverJustOverDay);
    // The counters, near their limits, start again at 06:00 and at 08:00:
    // the operating-time counter's readings pass for a roll-over half an
    // hour short of the hours the day's records hold.
    static const Scenario restartReadAsRolloverShortOfHours{
        .name = QStringLiteral("restart-read-as-rollover-short-of-hours"), .year = 2023, .month = 11,
        .dayOfMonth = 25, .days = 3, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 7},
        .rolloverAt = When{1, 8}, .moreResets = {{1, 9}}};
    on({"RW58Modif"}, restartReadAsRolloverShortOfHours);
    // As that, the record of the hour ending 01:00 erased: the hour holds
    // what its log left it.
    static const Scenario restartReadAsRolloverShortOfErasedHour = [] {
      Scenario s = restartReadAsRolloverShortOfHours;
      s.name = QStringLiteral("restart-read-as-rollover-short-of-erased-hour");
      s.nanHours = {When{1, 1}};
      return s;
    }();
    on({"RW58Modif"}, restartReadAsRolloverShortOfErasedHour);
    // The eleventh round's shapes of QX61Normal's seeds.
    // Below Qmin from the day before on, the work mode left at 08:40 of a
    // day before the hourly archive and back at 09:30, the clock set back an
    // hour at 09:00 within the stop: its end is dated before its start.
    static const Scenario clockStepWithinStop{
        .name = QStringLiteral("clock-step-within-stop"), .year = 2022, .month = 6, .dayOfMonth = 2,
        .days = 3, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{0, 18, 9}, 13, false}, {{1, 8, 40}, 2, false}, {{1, 9, 30}, 2, true}},
        .hourlyFrom = When{2, 7}, .clockStepBack = When{1, 10}};
    on({"QX61Normal"}, clockStepWithinStop);
    // The counters start again at 05:00, within a Q1 < Q1min period from
    // the day before that ends at 21:17, the hourly archive ending at
    // 21:00: the day's heat and masses come after its hours.
    static const Scenario restartBeforeHourlyEndWithinQmin{
        .name = QStringLiteral("restart-before-hourly-end-within-qmin"), .year = 2021, .month = 5,
        .dayOfMonth = 7, .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 5},
        .events = {{{0, 17, 17}, 12, false}, {{1, 21, 17}, 12, true}}, .hourlyTo = When{1, 21}};
    on({"QX613Close", "QX613Close411_04"}, restartBeforeHourlyEndWithinQmin);
    // The twelfth round's shapes of the modified firmware's seeds.
    // dT below dTmin from 17:44 two days before to 10:58 of the last, the
    // counters rolling over at 08:00 the day before and starting again in
    // the hour ending 11:00, whose record is lost: the next hour, with no
    // record before it, has no mass, and the masses' readings, rising from
    // the day before's, tell no restart.
    static const Scenario restartInALostHour{
        .name = QStringLiteral("restart-in-a-lost-hour"), .year = 2022, .month = 4, .dayOfMonth = 7, .days = 2,
        .hourlyDays = {1}, .captionForm = 1, .missingHours = {When{1, 11}}, .resetAt = When{1, 11},
        .rolloverAt = When{0, 8}, .events = {{{-1, 17, 44}, 16, false}, {{1, 10, 58}, 16, true}},
        .daysBefore = 1};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartInALostHour);
    // The counters, near their limits, start again at 07:00 and the mains go
    // off at 09:00 for good: the counter's readings pass for a roll-over
    // longer than the 9 h the mains left the day.
    static const Scenario restartBeforeMainsOffNearLimit{
        .name = QStringLiteral("restart-before-mains-off-near-limit"), .year = 2021, .month = 8, .dayOfMonth = 14,
        .days = 2, .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 7}, .rolloverAt = When{1, 4},
        .events = {{{0, 9, 0}, 1, false}}, .counterThroughFlowErrors = true, .daysBefore = 1,
        .hourlyFrom = When{1, 12}, .noRecordsWhileOff = true};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartBeforeMainsOffNearLimit);
    // The twelfth round's shapes of the 'M' line's seeds.
    // Every hourly record of the second day NaN, and its daily record's
    // flow-error hours; the log closes at 06:12 an above-Qmax period it
    // never opened and leaves the work mode at 14:50, the clock set back at
    // noon: the counter's day, beyond the stops, ran on through the 12
    // minutes as well, which the day's time leaves out.
    static const Scenario nanDayAfterUnopenedQmaxClose = [] {
      Scenario s{.name = QStringLiteral("nan-day-after-unopened-qmax-close"), .year = 2021, .month = 2,
                 .dayOfMonth = 22, .days = 2, .hourlyDays = {1}, .captionForm = 1,
                 .events = {{{1, 6, 12}, 11, true}, {{1, 14, 50}, 2, false}}, .daysBefore = 1};
      for (int h = 1; h <= 24; ++h) s.nanHours.push_back(When{1, h});
      s.clockStepBack = When{1, 12};
      return s;
    }();
    on({"QX61NormalM02", "QX61ModifM02"}, nanDayAfterUnopenedQmaxClose);
    // Above Qmax and below Qmin from the day before on, the counter running
    // on through them; no hourly record of the second day, whose counters
    // restart at 03:00 and then pass a limit: the period's counter read as
    // a roll-over gives more hours than the period has.
    static const Scenario restartRolledPastThePeriod = [] {
      Scenario s{.name = QStringLiteral("restart-rolled-past-the-period"), .year = 2022, .month = 4,
                 .dayOfMonth = 20, .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 0,
                 .resetAt = When{1, 3}, .rolloverAt = When{1, 12},
                 .events = {{{-1, 17, 9}, 13, false}, {{-1, 23, 34}, 11, false}},
                 .counterThroughFlowErrors = true, .daysBefore = 1};
      for (int h = 1; h <= 24; ++h) s.missingHours.push_back(When{1, h});
      return s;
    }();
    on({"QX61NormalM02", "QX61ModifM02"}, restartRolledPastThePeriod);
    // Every hourly record of the first day NaN, its day before without a
    // daily record, the clock set back at 05:00; below Qmin 08:31-13:24
    // with the counter running on, and the log's mains back at 18:08 that
    // it never saw go: the day summary holds the day's time to the stop
    // first, as the rows do, then leaves the flow errors out.
    static const Scenario nanDayBeyondItsStop = [] {
      Scenario s{.name = QStringLiteral("nan-day-beyond-its-stop"), .year = 2022, .month = 5, .dayOfMonth = 8,
                 .days = 3, .hourlyDays = {0}, .blockDays = 6, .captionForm = 0, .missingDays = {-1, 2},
                 .events = {{{0, 18, 8}, 1, true}, {{0, 8, 31}, 12, false}, {{0, 13, 24}, 12, true}},
                 .counterThroughFlowErrors = true, .daysBefore = 1};
      for (int h = 1; h <= 24; ++h) s.nanHours.push_back(When{0, h});
      s.clockStepBack = When{0, 5};
      s.noRecordsWhileOff = true;
      return s;
    }();
    on({"QX61ModifM02", "QX61ModifM401_00"}, nanDayBeyondItsStop);
    // The twelfth round's shapes of QX613Open's seeds.
    // dT below dTmin from 20:28 the day before to 08:47, below Qmin
    // 08:32-17:37; the counters start again at 12:00, the records of 01:00
    // and 17:00 missing: the day's record holds each kind whole, the hour
    // 08:00 their quarter-hour once.
    static const Scenario flowErrorsOverlapAroundRestart{
        .name = QStringLiteral("flow-errors-overlap-around-restart"), .year = 2022, .month = 5, .dayOfMonth = 15,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .missingHours = {When{1, 2}, When{1, 18}},
        .resetAt = When{1, 13},
        .events = {{{0, 20, 28}, 16, false}, {{1, 8, 32}, 10, false}, {{1, 8, 47}, 16, true},
                   {{1, 17, 37}, 10, true}}};
    on({"QX613Open"}, flowErrorsOverlapAroundRestart);
    // The mains off from 13:49 to 03:18 the next day, no hourly record
    // while off nor after; the clock set back at 06:00 of the second day,
    // whose counters pass their limits at 20:00: the roll-over's 21.7 h is
    // the hour the clock added beyond the 20.7 h the mains left.
    static const Scenario rolloverBesideClockStepPastStops{
        .name = QStringLiteral("rollover-beside-clock-step-past-stops"), .year = 2023, .month = 12,
        .dayOfMonth = 13, .days = 2, .hourlyDays = {1}, .captionForm = 0, .rolloverAt = When{1, 20},
        .events = {{{0, 13, 49}, 1, false}, {{1, 3, 18}, 1, true}}, .steadyFlows = true,
        .clockStepBack = When{1, 6}, .noRecordsWhileOff = true};
    on({"QX613Open"}, rolloverBesideClockStepPastStops);
    // The clock set back at 20:00 stamps 18:00 twice; the counters pass
    // their limits in the hour after, which lived two hours.
    static const Scenario rolloverAfterRepeatedStamp{
        .name = QStringLiteral("rollover-after-repeated-stamp"), .year = 2022, .month = 4, .dayOfMonth = 3,
        .days = 2, .hourlyDays = {0}, .captionForm = 1, .rolloverAt = When{0, 21},
        .events = {{{0, 4, 59}, 16, false}, {{0, 10, 3}, 16, true}}, .clockStepBack = When{0, 20}};
    on({"QX613Open"}, rolloverAfterRepeatedStamp);
    // The integrators start again at 07:00 and at 10:00, the masses and
    // the counter just short of their limits before the first: their
    // day's readings fall as if rolled over, by what the hours counted;
    // no hourly record after 17:00. The day's heat is the hours'.
    static const Scenario heatRestartBesideRollover{
        .name = QStringLiteral("heat-restart-beside-rollover"), .year = 2022, .month = 11, .dayOfMonth = 17,
        .days = 3, .hourlyDays = {1}, .blockDays = 5, .captionForm = 1, .resetAt = When{1, 8},
        .rolloverAt = When{2, 2},
        .events = {{{1, 6, 30}, 12, false}, {{3, 3, 31}, 1, false}, {{3, 8, 30}, 1, true}},
        .daysBefore = 3, .hourlyTo = When{1, 18}, .moreResets = {{1, 11}}, .noRecordsWhileOff = true};
    on({"QX613Open"}, heatRestartBesideRollover);
    // The fourteenth round's shapes of QX61Modif06's seeds.
    // Below Qmin from the day before to 01:01, dT below dTmin 13:59-22:44,
    // the counter running on through them: the hours 01:00-02:00 and
    // 13:00-14:00 record their whole hour beside a minute of flow error.
    static const Scenario flowErrorMinuteAtHourEnds{
        .name = QStringLiteral("flow-error-minute-at-hour-ends"), .year = 2022, .month = 11, .dayOfMonth = 10,
        .days = 2, .hourlyDays = {0}, .captionForm = 1,
        .events = {{{-1, 23, 47}, 12, false}, {{0, 1, 1}, 12, true}, {{0, 13, 59}, 16, false},
                   {{0, 22, 44}, 16, true}},
        .counterThroughFlowErrors = true};
    on({"QX61Modif06", "QX61Modif06-onepipe"}, flowErrorMinuteAtHourEnds);
    // The mains off 08:39-15:02 with no hourly record while off, the
    // integrators restarting at 09:00 and 12:00, the work mode left from
    // 17:14 to the next morning; no daily record the day before: the day
    // operates the error statistics' 10.85 h, less both stops.
    static const Scenario mainsOffBesideWorkModeLeft{
        .name = QStringLiteral("mains-off-beside-work-mode-left"), .year = 2022, .month = 10, .dayOfMonth = 15,
        .days = 2, .hourlyDays = {0}, .blockDays = 2, .captionForm = 1, .missingDays = {-1},
        .resetAt = When{0, 10},
        .events = {{{0, 8, 39}, 1, false}, {{0, 15, 2}, 1, true}, {{0, 17, 14}, 2, false}, {{1, 6, 26}, 2, true}},
        .moreResets = {{0, 13}}, .noRecordsWhileOff = true};
    on({"QX61Modif06"}, mainsOffBesideWorkModeLeft);
    // The counter runs on through flow errors; the hourly ring starts at
    // 18:00 of the second day, above Qmax from 18:59 (the last minute of an
    // hour with its record), dT below dTmin up to 01:54 (hours before the
    // ring, by the log).
    static const Scenario flowErrorInAnHoursLastMinute{
        .name = QStringLiteral("flow-error-in-an-hours-last-minute"), .year = 2022, .month = 4, .dayOfMonth = 3,
        .days = 2, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{1, 18, 59}, 11, false}, {{2, 0, 14}, 11, true}, {{0, 13, 23}, 17, false},
                   {{1, 1, 54}, 17, true}},
        .counterThroughFlowErrors = true, .hourlyFrom = When{1, 18}};
    on({"QX61NormalM02"}, flowErrorInAnHoursLastMinute);
    // The hourly ring ends at 14:00 of the second day; dT below dTmin from
    // 14:59, the last minute of the first hour after it, by the log.
    static const Scenario dtErrorInLastMinuteAfterHourlyEnd{
        .name = QStringLiteral("dt-error-in-last-minute-after-hourly-end"), .year = 2021, .month = 9,
        .dayOfMonth = 5, .days = 2, .hourlyDays = {1}, .blockDays = 3, .captionForm = 1,
        .events = {{{1, 14, 59}, 17, false}, {{2, 1, 58}, 17, true}, {{0, 16, 25}, 1, false},
                   {{1, 0, 11}, 1, true}},
        .hourlyTo = When{1, 14}, .noRecordsWhileOff = true};
    on({"QX61NormalM02"}, dtErrorInLastMinuteAfterHourlyEnd);
    // dT below dTmin up to 10:54, above Qmax and below Qmin within it; the
    // counters start again at 05:00, the record of 21:00-22:00 lost: the
    // daily record's rest of flow errors leaves that hour its time.
    static const Scenario recordRestBesideMissingHourAfterRestart{
        .name = QStringLiteral("record-rest-beside-missing-hour-after-restart"), .year = 2021, .month = 8,
        .dayOfMonth = 19, .days = 2, .hourlyDays = {1}, .blockDays = 1, .captionForm = 1,
        .missingHours = {When{1, 22}}, .resetAt = When{1, 6},
        .events = {{{0, 17, 16}, 16, false}, {{1, 10, 54}, 16, true}, {{1, 2, 47}, 11, false},
                   {{1, 3, 47}, 11, true}, {{1, 3, 7}, 12, false}, {{1, 4, 17}, 12, true}}};
    on({"QX61ModifM02"}, recordRestBesideMissingHourAfterRestart);
    // Above Qmax from the first day's 13:45 on, dT below dTmin too from
    // the second's 22:01; the mains off from 02:41 to 13:06 of the third
    // day, no hourly record meanwhile, the archive ending at 16:00: the
    // hour of 02:41 shares its time not operating between the two kinds
    // and the stop.
    static const Scenario overlappingFlowErrorsBesideStopWithoutRecords{
        .name = QStringLiteral("overlapping-flow-errors-beside-stop-without-records"), .year = 2021, .month = 11,
        .dayOfMonth = 20, .days = 3, .hourlyDays = {2}, .blockDays = 5, .captionForm = 0,
        .archiveEnd = When{2, 16},
        .events = {{{0, 13, 45}, 11, false}, {{2, 2, 41}, 1, false}, {{2, 13, 6}, 1, true}, {{1, 22, 1}, 17, false},
                   {{2, 3, 47}, 17, true}},
        .noRecordsWhileOff = true};
    on({"QX61NormalM02"}, overlappingFlowErrorsBesideStopWithoutRecords);
    // Below Qmin from 03:51 to 13:36 of the fourth day, the work mode's
    // close at 04:01 never opened; the hourly ring starts at 23:00 that
    // day: the stop's minute lies within the flow error.
    static const Scenario stopWithinFlowErrorBeforeHourlyRing{
        .name = QStringLiteral("stop-within-flow-error-before-hourly-ring"), .year = 2022, .month = 1,
        .dayOfMonth = 10, .days = 4, .hourlyDays = {3}, .blockDays = 1, .captionForm = 0, .missingDays = {0},
        .events = {{{3, 3, 51}, 13, false}, {{3, 13, 36}, 13, true}, {{3, 4, 1}, 2, true}},
        .hourlyFrom = When{3, 23}};
    on({"QX61NormalM02"}, stopWithinFlowErrorBeforeHourlyRing);
    // The counters start again at 05:00 within a Q1 < Q1min period that
    // ends at 10:26, every integrator just short of its limit before: the
    // restart hour's readings pass for a roll-over of time the hour did
    // not operate.
    static const Scenario restartNearLimitWithinQmin{
        .name = QStringLiteral("restart-near-limit-within-qmin"), .year = 2023, .month = 10,
        .dayOfMonth = 23, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 5},
        .rolloverAt = When{1, 11}, .events = {{{0, 21, 54}, 12, false}, {{1, 10, 26}, 12, true}},
        .steadyFlows = true};
    on({"QX613Close", "QX613Close411_04"}, restartNearLimitWithinQmin);
    // The mains off from 10:30 to 21:10, the clock set back at 22:00: the
    // hour after the repeated stamp counted both runs of the hour whose
    // first run the stop took 10 minutes of.
    static const Scenario clockStepAfterMainsOff{
        .name = QStringLiteral("clock-step-after-mains-off"), .year = 2022, .month = 10, .dayOfMonth = 26,
        .days = 2, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{1, 10, 30}, 1, false}, {{1, 21, 10}, 1, true}}, .steadyFlows = true,
        .clockStepBack = When{1, 22}};
    on({"QX613Close", "QX613Close411_04"}, clockStepAfterMainsOff);
    // A day without its daily record loses its 06:00 record, the mains off
    // from 06:27: the counter gives the lost hour its time.
    static const Scenario lostHourBeforeMainsOff{
        .name = QStringLiteral("lost-hour-before-mains-off"), .year = 2023, .month = 4, .dayOfMonth = 12,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .missingHours = {{1, 6}}, .missingDays = {1},
        .events = {{{1, 6, 27}, 1, false}, {{1, 13, 25}, 1, true}}, .daysBefore = 3, .steadyFlows = true};
    on({"QX613Close", "QX613Close411_a4"}, lostHourBeforeMainsOff);
    // The counters roll over on the day before and start again at 04:00,
    // the hourly ring from 16:00: every reading of the day stands above
    // the day before's, the counter's 20 h short of the 24 the day operated.
    static const Scenario restartShortOfHoursBeforeHours{
        .name = QStringLiteral("restart-short-of-hours-before-hours"), .year = 2023, .month = 4, .dayOfMonth = 7,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .missingHours = {When{1, 20}}, .resetAt = When{1, 5},
        .rolloverAt = When{0, 14}, .hourlyFrom = When{1, 16}};
    on({"QX61Modif", "QX61Modif-volumes"}, restartShortOfHoursBeforeHours);
    // The clock set back at 17:00 (the counter 25 h less the flow error's
    // half hour above Qmax), an hour without its record: the day's volume
    // is its mean flow over the hours its row takes.
    static const Scenario clockStepBesideFlowError{
        .name = QStringLiteral("clock-step-beside-flow-error"), .year = 2021, .month = 3, .dayOfMonth = 17,
        .days = 2, .hourlyDays = {0}, .captionForm = 0, .missingHours = {When{0, 13}},
        .events = {{{0, 11, 25}, 11, false}, {{0, 11, 53}, 11, true}}, .clockStepBack = When{0, 17}};
    on({"QX61Modif-volumes"}, clockStepBesideFlowError);
    // The clock set back at 09:00, the mains off from 11:09 past the day,
    // the hourly ring from 20:00: no hour shows the hour lived twice, and
    // the counter stands that hour above what the mains left of the day.
    static const Scenario clockStepBeforeMainsOffBeforeHours{
        .name = QStringLiteral("clock-step-before-mains-off-before-hours"), .year = 2023, .month = 6,
        .dayOfMonth = 12, .days = 2, .hourlyDays = {1}, .captionForm = 0, .events = {{{1, 11, 9}, 1, false}},
        .hourlyFrom = When{1, 20}, .clockStepBack = When{1, 9}};
    on({"QX61Modif-volumes"}, clockStepBeforeMainsOffBeforeHours);
    // The counters start again at 11:00, the masses an hour short of
    // rolling over: the hour's readings fell as a roll-over would leave
    // them, beside the operating-time counter's restart.
    static const Scenario restartBeforeRolloverWithinHours{
        .name = QStringLiteral("restart-before-rollover-within-hours"), .year = 2021, .month = 8,
        .dayOfMonth = 10, .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 12},
        .rolloverAt = When{1, 13}};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartBeforeRolloverWithinHours);
    // Steady flows, the counters start again at 08:00 and at 09:00, the
    // hourly ring from 09:00: the readings at 10:00 stand as at 09:00, an
    // hour's since 0 each time.
    static const Scenario steadyRestartsAnHourApart{
        .name = QStringLiteral("steady-restarts-an-hour-apart"), .year = 2022, .month = 12, .dayOfMonth = 6,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 9}, .steadyFlows = true,
        .hourlyFrom = When{1, 9}, .moreResets = {{1, 10}}};
    on({"QX61Modif", "QX61Modif-volumes"}, steadyRestartsAnHourApart);
    // The clock set back at 14:00 stamps 12:00 twice; the counters pass
    // their limits in the hour after, which lived two hours; no hourly
    // record after 22:00.
    static const Scenario rolloverInHourLivedTwice{
        .name = QStringLiteral("rollover-in-hour-lived-twice"), .year = 2022, .month = 1, .dayOfMonth = 6,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .rolloverAt = When{1, 15}, .hourlyTo = When{1, 22},
        .clockStepBack = When{1, 14}};
    on({"QX61ModifM02", "QX61ModifM401_00"}, rolloverInHourLivedTwice);
    // Every integrator starts again at 05:00, the third channel just short
    // of its limit before: its reading falls as if rolled over; no daily
    // record of the first day.
    static const Scenario thirdChannelRestartNearLimit{
        .name = QStringLiteral("third-channel-restart-near-limit"), .year = 2023, .month = 7, .dayOfMonth = 10,
        .days = 3, .hourlyDays = {0}, .captionForm = 0, .missingDays = {0}, .resetAt = When{0, 5},
        .channel3RolloverAt = When{0, 8}};
    on({"QX61ModifM401_00"}, thirdChannelRestartNearLimit);
    // dT below dTmin 02:50-05:59 into a flow near zero 04:29-08:29, the
    // counters starting again at 07:00 within them; the mains off
    // 14:37-23:16, no hourly record while off.
    static const Scenario restartWithinFlowErrorsBeforeMainsOff{
        .name = QStringLiteral("restart-within-flow-errors-before-mains-off"), .year = 2022, .month = 4,
        .dayOfMonth = 26, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 8},
        .events = {{{1, 2, 50}, 16, false}, {{1, 4, 29}, 10, false}, {{1, 5, 59}, 16, true},
                   {{1, 8, 29}, 10, true}, {{1, 14, 37}, 1, false}, {{1, 23, 16}, 1, true}},
        .noRecordsWhileOff = true};
    on({"QX61ModifM02", "QX61ModifM401_00"}, restartWithinFlowErrorsBeforeMainsOff);
    // The counters start again at 06:00; below Qmin from 18:34 and dT below
    // dTmin from 22:34 into the next day, the counter running on through
    // them; no hourly record at 12:00 nor at 19:00.
    static const Scenario restartBesideOverlappingFlowErrors{
        .name = QStringLiteral("restart-beside-overlapping-flow-errors"), .year = 2021, .month = 3,
        .dayOfMonth = 19, .days = 2, .hourlyDays = {0}, .captionForm = 1,
        .missingHours = {When{0, 13}, When{0, 20}}, .resetAt = When{0, 7},
        .events = {{{0, 18, 34}, 12, false}, {{0, 22, 34}, 16, false}, {{1, 2, 16}, 16, true},
                   {{1, 3, 27}, 12, true}},
        .counterThroughFlowErrors = true};
    on({"QX61ModifM02", "QX61ModifM401_00"}, restartBesideOverlappingFlowErrors);
    // The store's first daily record, whose day its hours stand in for:
    // t1 fails at 13:00, so that hour has no V1 beside its M1 and V2.
    static const Scenario firstRecordHourWithoutVolume{
        .name = QStringLiteral("first-record-hour-without-volume"), .year = 2021, .month = 4, .dayOfMonth = 13,
        .days = 2, .hourlyDays = {0}, .captionForm = 0, .missingDays = {-1}, .hotSupply = {{0, 13}},
        .daysBefore = 1};
    on({"QX613Open"}, firstRecordHourWithoutVolume);
    // No daily record of the period nor of the day before, no hourly
    // record, the archive ending on the second day at 08:00.
    static const Scenario daysWithoutAnyRecord{
        .name = QStringLiteral("days-without-any-record"), .year = 2023, .month = 11, .dayOfMonth = 16,
        .days = 2, .captionForm = 1, .missingDays = {0, -1}, .archiveEnd = When{1, 8},
        .noHourlyRecords = true, .daysBefore = 1};
    on({"QX613Open"}, daysWithoutAnyRecord);
    // The fourteenth round's: the clock set back at 06:00 to 05:00, the work
    // mode left at 06:52 (05:52 by the clock, in the second run of the hour
    // stamped twice) and back at 18:07: the hour after, whose counter spans
    // that second run, operates none of its stopped hour, and the day's rows
    // and its daily row agree.
    static const Scenario stopInSecondRunOfRepeatedHour{
        .name = QStringLiteral("stop-in-second-run-of-repeated-hour"), .year = 2023, .month = 10, .dayOfMonth = 6,
        .days = 2, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{1, 6, 52}, 2, false}, {{1, 18, 7}, 2, true}}, .clockStepBack = When{1, 7}};
    on({"QX613Open", "QX613Close", "QX61ModifM401_00"}, stopInSecondRunOfRepeatedHour);
    // The counters near their limits pass them at 14:00; the return flow
    // runs below 0 in the hour 09:00-10:00 and dT stays at or below 0 from
    // 10:03 to 14:40 (hardly any flow): the second pipe's mass, ahead by
    // that tonne, passes its limit at 09:00 and goes back to 0 at 10:00,
    // the heat and M1 counting on.
    static const Scenario returnBelowZeroAfterEarlyRollover{
        .name = QStringLiteral("return-below-zero-after-early-rollover"), .year = 2022, .month = 4,
        .dayOfMonth = 11, .days = 2, .hourlyDays = {1}, .captionForm = 0, .rolloverAt = When{1, 14},
        .events = {{{1, 10, 3}, 17, false}, {{1, 14, 40}, 17, true}}, .negativeFlow2 = {When{1, 10}}};
    on({"QX61NormalM02", "QX61NormalM02-volumes"}, returnBelowZeroAfterEarlyRollover);
    // The counters start again at 03:00, above the day before's reading
    // of the operating-time counter (rolled over the day before), beside a
    // flow error 00:31-04:03 the counter runs on through; the last hour's
    // record reads NaN in every value: that hour takes the time the meter's
    // other records give, as the day's row counts it.
    static const Scenario nanLastHourAfterRestart{
        .name = QStringLiteral("nan-last-hour-after-restart"), .year = 2022, .month = 7, .dayOfMonth = 6,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 4}, .rolloverAt = When{0, 8},
        .events = {{{1, 0, 31}, 10, false}, {{1, 4, 3}, 10, true}}, .counterThroughFlowErrors = true,
        .nanHours = {When{1, 24}}};
    on({"QX613Open", "QX613Close"}, nanLastHourAfterRestart);
    // The clock set back at 21:00 to 20:00, the mains off at 21:42 (20:42
    // by the clock, in the second run of the hour lived twice) until the
    // next morning, no record written while off: the hour keeps its first
    // run's record alone, and the day's rows, its hourly summary and its
    // daily row leave it its whole hour.
    static const Scenario stopInSecondRunWithoutItsRecord{
        .name = QStringLiteral("stop-in-second-run-without-its-record"), .year = 2023, .month = 5,
        .dayOfMonth = 5, .days = 3, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{1, 21, 42}, 1, false}, {{2, 4, 40}, 1, true}}, .clockStepBack = When{1, 22},
        .noRecordsWhileOff = true};
    on({"QX613Open", "QX613Close", "QX61ModifM02", "QX61ModifM401_00"}, stopInSecondRunWithoutItsRecord);
    // Above Qmax from 02:13, the clock set back at 05:00 to 04:00, the work
    // mode left at 04:03 by the clock (in the second run of the hour stamped
    // twice) to 15:11, above Qmax again to 18:19: the hour lived twice
    // operates none of its runs, and the hours add up to the day row's
    // time (seed 17882's shape).
    static const Scenario workModeLeftInSecondRunAboveQmax{
        .name = QStringLiteral("work-mode-left-in-second-run-above-qmax"), .year = 2022, .month = 11,
        .dayOfMonth = 10, .days = 2, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{1, 5, 3}, 2, false}, {{1, 16, 11}, 2, true}, {{1, 2, 13}, 11, false}, {{1, 19, 19}, 11, true}},
        .counterThroughFlowErrors = true, .steadyFlows = true, .clockStepBack = When{1, 6}};
    on({"QX61Modif06", "QX61Modif06-volumes"}, workModeLeftInSecondRunAboveQmax);
    // The clock set back an hour at 09:00 and above Qmax 09:20-09:40, in
    // the hour lived again: the row of the hour stamped twice keeps its
    // first record, whose run had no error; the day's counter holds both.
    static const Scenario flowErrorInSecondRunOfRepeatedHour{
        .name = QStringLiteral("flow-error-in-second-run-of-repeated-hour"), .year = 2022, .month = 5,
        .dayOfMonth = 17, .days = 2, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{1, 9, 20}, 11, false}, {{1, 9, 40}, 11, true}}, .clockStepBack = When{1, 10}};
    on({"RW58Normal"}, flowErrorInSecondRunOfRepeatedHour);
    // dT at or below 0 from 17:53, the clock set back at 18:00 to 17:00 and
    // dT back at 18:23 (17:23 by the clock): the hour lived twice shows the
    // 7 and the 23 minutes of its two runs, not its close before its open.
    static const Scenario dtStopAcrossClockStep{
        .name = QStringLiteral("dt-stop-across-clock-step"), .year = 2022, .month = 6, .dayOfMonth = 16,
        .days = 2, .hourlyDays = {1}, .captionForm = 1,
        .events = {{{1, 17, 53}, 17, false}, {{1, 18, 23}, 17, true}}, .clockStepBack = When{1, 19}};
    on({"Pn7701Modif"}, dtStopAcrossClockStep);
    // The clock set back at 18:00 to 17:00 and every counter started again
    // then; the mains off at 18:44 (17:44 by the clock, in the second run of
    // the hour stamped twice) to the next morning: the hour after, whose
    // counter read the second run's 44 minutes since the restart, operates
    // none of its stopped hour.
    static const Scenario restartAtClockStepBeforeMainsOff{
        .name = QStringLiteral("restart-at-clock-step-before-mains-off"), .year = 2023, .month = 8,
        .dayOfMonth = 5, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 19},
        .events = {{{1, 18, 44}, 1, false}, {{2, 8, 18}, 1, true}}, .clockStepBack = When{1, 19}};
    on({"QX613Open", "QX613Close", "QX613Close411_04", "QX613Close411_a4"}, restartAtClockStepBeforeMainsOff);
    // The work mode left the evening before and back at 04:15 (03:15 by the
    // clock set back at 04:00 to 03:00, in the second run of the hour stamped
    // twice), the record of 07:00 NaN, every counter starting again at 09:00
    // by the clock, below Qmin from 13:04 with the counter running on: the
    // first run of 03:00 stopped whole, and the day's row, its rows and its
    // hourly summary leave it out whole alike.
    static const Scenario stopAcrossClockStepBeforeRestart{
        .name = QStringLiteral("stop-across-clock-step-before-restart"), .year = 2023, .month = 7,
        .dayOfMonth = 24, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 11},
        .events = {{{0, 18, 35}, 2, false}, {{1, 4, 15}, 2, true}, {{1, 14, 4}, 10, false}},
        .counterThroughFlowErrors = true, .nanHours = {When{1, 9}}, .clockStepBack = When{1, 5}};
    on({"QX613Open", "QX613Close", "QX613Close411_04", "QX613Close411_a4"}, stopAcrossClockStepBeforeRestart);
    // A day without any hourly record, its daily record there: the mains
    // off 02:00-03:18, the clock set back at 06:00 to 05:00 (the correction
    // logged), the counters rolled over at 20:00, the counter's 21.7 h the
    // hour lived twice beyond the 20.7 h the mains left, as the day's row
    // reads it. The missing hours take that day's own time, not a share of
    // the counter across the gap between the hourly records around it
    // (seed 21235's shape).
    static const Scenario dayWithoutHoursBesideClockStep{
        .name = QStringLiteral("day-without-hours-beside-clock-step"), .year = 2023, .month = 12,
        .dayOfMonth = 13, .days = 2, .hourlyDays = {0, 1}, .captionForm = 0, .missingHours = WholeDay(1),
        .rolloverAt = When{1, 20}, .events = {{{1, 2, 0}, 1, false}, {{1, 3, 18}, 1, true}},
        .steadyFlows = true, .clockStepBack = When{1, 6}};
    on({"QX613Open", "QX613Close"}, dayWithoutHoursBesideClockStep);
    // A day without any hourly record, its daily record there: below Qmin
    // from 22:21 into the next morning, and a close above Qmax at 23:01 the
    // log never opened (counted from 23:00): the record's two kinds overlap
    // by that minute, which the missing hours and the day's time count once
    // (seed 50653's shape).
    static const Scenario unopenedQmaxCloseWithinQminWithoutHours{
        .name = QStringLiteral("unopened-qmax-close-within-qmin-without-hours"), .year = 2021, .month = 6,
        .dayOfMonth = 15, .days = 2, .hourlyDays = {0}, .captionForm = 0, .missingHours = WholeDay(0),
        .events = {{{0, 22, 21}, 12, false}, {{0, 23, 1}, 11, true}, {{1, 5, 14}, 12, true}}};
    on({"QX613Open", "QX613Close"}, unopenedQmaxCloseWithinQminWithoutHours);
    // Out of the work mode from 00:04 to 12:25, the clock set back at 12:00
    // to 11:00 (the stop's end 11:25 by the clock, in the second run of the
    // hour stamped twice) and the record of 12:00 by the clock lost: the
    // row after the gap counts from the second 11:00 record, so the second
    // run's 35 minutes are the counter's beyond the rows, which the day row
    // leaves out as the hourly summary does (seed 63999's shape).
    static const Scenario secondRunBeforeMissingHour{
        .name = QStringLiteral("second-run-before-missing-hour"), .year = 2022, .month = 9, .dayOfMonth = 17,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .missingHours = {When{1, 14}},
        .events = {{{1, 0, 4}, 2, false}, {{1, 12, 25}, 2, true}}, .clockStepBack = When{1, 13}};
    on({"QX61NormalM02", "QX61ModifM02", "QX61ModifM401_00", "QX613Open", "QX613Close"}, secondRunBeforeMissingHour);
    // As above, the record of 12:00 by the clock written but NaN in every
    // value: no counter reading of its own, the second run is again beyond
    // the rows.
    static const Scenario secondRunBeforeNanHour = [] {
      Scenario s = secondRunBeforeMissingHour;
      s.name = QStringLiteral("second-run-before-nan-hour");
      s.missingHours = {};
      s.nanHours = {When{1, 14}};
      return s;
    }();
    on({"QX61NormalM02", "QX61ModifM02", "QX61ModifM401_00", "QX613Open", "QX613Close"}, secondRunBeforeNanHour);
    // Above Qmax 04:27-18:03, the integrators passing their limits as the
    // error begins and standing there; the meter restarts at 17:00, and
    // of its readings only the heat's, the hot water's and the third
    // pipe's fall: the row's time and masses are of the span since the
    // restart, as its heat is, and the day's hours before it are not
    // operating (seed 47119's shape).
    static const Scenario restartOnlyTheHeatTells{
        .name = QStringLiteral("restart-only-the-heat-tells"), .year = 2022, .month = 2, .dayOfMonth = 12,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 0,
        .missingHours = {When{0, 6}, When{0, 19}}, .resetAt = When{0, 18}, .rolloverAt = When{0, 10},
        .events = {{{0, 4, 27}, 11, false}, {{0, 18, 3}, 11, true}, {{1, 2, 4}, 11, false}, {{1, 4, 43}, 11, true}},
        .hourlyFrom = When{0, 2}};
    on({"QX613Open-coldwater-ch3"}, restartOnlyTheHeatTells);
    // The counters pass their limits at 17:00 of the third day, after they
    // started again at 11:00 that day, and no clock correction is logged:
    // read as a roll-over the counter would have run 24.7 h in a day of 24.
    static const Scenario rolloverLongerThanDayWithoutClockStep{
        .name = QStringLiteral("rollover-longer-than-day-without-clock-step"), .year = 2022, .month = 10,
        .dayOfMonth = 1, .days = 3, .hourlyDays = {2}, .blockDays = 2, .captionForm = 0,
        .missingDays = {-1, 0}, .resetAt = When{2, 11}, .rolloverAt = When{2, 17},
        .events = {{{-1, 22, 56}, 12, true}, {{1, 21, 54}, 10, false}, {{2, 5, 49}, 10, true}},
        .daysBefore = 35, .hourlyFrom = When{2, 11}};
    on({"QX61Modif07", "QX61Modif07-mte-volumes", "QX61Modif"}, rolloverLongerThanDayWithoutClockStep);
    // dT below dTmin until 05:58, the counters past their limits at 12:00,
    // above Qmax from 11:25 (the counter stands) and started again at 20:00
    // within it; the hours from 22:00 only: read as a roll-over the counter
    // ran through part of the flow errors and not through the dT hours.
    static const Scenario restartWithinQmaxAfterRollover{
        .name = QStringLiteral("restart-within-qmax-after-rollover"), .year = 2023, .month = 7, .dayOfMonth = 25,
        .days = 3, .hourlyDays = {0}, .blockDays = 4, .captionForm = 0, .archiveEnd = When{2, 19},
        .resetAt = When{0, 20}, .rolloverAt = When{0, 12},
        .events = {{{-1, 11, 38}, 16, false}, {{0, 5, 58}, 16, true}, {{0, 11, 25}, 11, false},
                   {{1, 6, 35}, 11, true}},
        .daysBefore = 20, .hourlyFrom = When{0, 23}};
    on({"QX61Modif", "QX61Modif-onepipe", "QX61Modif07"}, restartWithinQmaxAfterRollover);
    // Above Qmax from 08:15 to 12:16, the clock set back at 11:00 to 10:00
    // (the end at 11:16 by the clock), every hourly record of the day read
    // from erased memory: the day's records share out its time, none of it
    // to the first run of 10:00, above Qmax whole (seeds 50045, 16389 and
    // 47193's shape).
    static const Scenario firstRunAboveQmaxWithoutHourReadings{
        .name = QStringLiteral("first-run-above-qmax-without-hour-readings"), .year = 2022, .month = 12,
        .dayOfMonth = 23, .days = 2, .hourlyDays = {1}, .captionForm = 1,
        .events = {{{1, 8, 15}, 11, false}, {{1, 12, 16}, 11, true}}, .nanHours = WholeDay(1),
        .clockStepBack = When{1, 12}};
    on({"QX613Open", "QX613Close411_a4", "QX61ModifM401_00", "QX61NormalM02"}, firstRunAboveQmaxWithoutHourReadings);
    // Hours 07-08 and 09-10 without their records, the next records'
    // readings giving their consumption with their own; the counters start
    // again in the hours ending 16:00 and 22:00, nothing flowing after the
    // second restart (dT from 17:16, Q1 < Q1min from 18:40): every hour of
    // the day gave its consumption, the day row is theirs as the hourly
    // summary is (seed 18058's shape).
    static const Scenario bridgedHoursBeforeTwoRestarts{
        .name = QStringLiteral("bridged-hours-before-two-restarts"), .year = 2023, .month = 5,
        .dayOfMonth = 25, .days = 2, .hourlyDays = {1}, .captionForm = 0,
        .missingHours = {When{1, 8}, When{1, 10}}, .resetAt = When{1, 16},
        .events = {{{1, 17, 16}, 16, false}, {{1, 18, 40}, 12, false}, {{1, 21, 4}, 16, true}},
        .moreResets = {When{1, 22}}};
    on({"QX613Close", "QX613Close411_04", "QX613Close411_a4"}, bridgedHoursBeforeTwoRestarts);
    // The counters start again in the hour ending 04:00 and roll over in
    // the one ending 08:00, read just below their limits, and start again
    // in the hour ending 21:00, nothing flowing after (above Qmax from
    // 07:00, the mains off 15:13-20:18 without records): the hours tell
    // each integrator's reset, the day row takes the readings since the
    // last, 0, the hourly summary the hours' 0.47 Gcal, which a roll-over
    // past the heat's limit would also count (seed 87432's shape).
    static const Scenario restartsBesideRolloverBelowLimits{
        .name = QStringLiteral("restarts-beside-rollover-below-limits"), .year = 2022, .month = 8,
        .dayOfMonth = 13, .days = 3, .hourlyDays = {0}, .blockDays = 6, .captionForm = 1,
        .resetAt = When{0, 4}, .rolloverAt = When{0, 8},
        .events = {{{0, 15, 13}, 1, false}, {{0, 20, 18}, 1, true}, {{0, 7, 0}, 11, false},
                   {{1, 2, 45}, 11, true}, {{0, 16, 47}, 2, false}, {{0, 18, 50}, 2, true}},
        .daysBefore = 1, .moreResets = {When{0, 21}}, .noRecordsWhileOff = true};
    on({"QX613Open-coldwater"}, restartsBesideRolloverBelowLimits);
    // The counters rolled over to 0 the day before, nothing flowing after;
    // they start again from 0 in the hour ending 07:00, the hours telling
    // only the heat's reset; the hourly archive ends at 16:00, the day's
    // flow going on: the day row takes the heat's reading since, 0.989 Gcal,
    // the hourly summary the hours' 0.44 (seed 99265's shape).
    static const Scenario heatRestartFromZeroBeforeHourlyEnd{
        .name = QStringLiteral("heat-restart-from-zero-before-hourly-end"), .year = 2021, .month = 9,
        .dayOfMonth = 7, .days = 4, .hourlyDays = {1}, .blockDays = 2, .captionForm = 0,
        .resetAt = When{1, 7}, .rolloverAt = When{1, 1},
        .events = {{{0, 10, 27}, 1, false}, {{0, 20, 56}, 1, true}, {{0, 15, 37}, 2, false},
                   {{1, 4, 31}, 2, true}, {{0, 17, 52}, 11, false}, {{1, 9, 15}, 11, true}},
        .daysBefore = 30, .hourlyFrom = When{0, 8}, .hourlyTo = When{1, 16}, .noRecordsWhileOff = true};
    on({"QX613Open"}, heatRestartFromZeroBeforeHourlyEnd);
    // The counters start again in the hour ending 02:00, the hourly archive
    // begins at 12:00, dT below dTmin from 08:40 on: the hours hold no mass
    // nor volume, the day row the volumes of its masses since the restart
    // (seed 102595's shape).
    static const Scenario restartBeforeHourlyStartBelowDt{
        .name = QStringLiteral("restart-before-hourly-start-below-dt"), .year = 2022, .month = 4,
        .dayOfMonth = 13, .days = 3, .hourlyDays = {1}, .blockDays = 6, .captionForm = 0,
        .resetAt = When{1, 2}, .events = {{{1, 8, 40}, 16, false}}, .daysBefore = 25,
        .hourlyFrom = When{1, 12}};
    on({"QX613Open-default-form"}, restartBeforeHourlyStartBelowDt);
    // The counters near their limits (past them at 17:00 were they left
    // to run), the mains off 07:24-15:41 and the counters started again at
    // 14:00 within it: every reading fell to 0 in an hour the mains took
    // whole (seed 148069's shape).
    static const Scenario restartNearLimitWhileMainsOff{
        .name = QStringLiteral("restart-near-limit-while-mains-off"), .year = 2021, .month = 1, .dayOfMonth = 15,
        .days = 3, .hourlyDays = {2}, .captionForm = 1, .resetAt = When{2, 14}, .rolloverAt = When{2, 17},
        .events = {{{2, 7, 24}, 1, false}, {{2, 15, 41}, 1, true}}};
    on({"QX61Modif", "QX61Modif-volumes"}, restartNearLimitWhileMainsOff);
    // dT below dTmin the log closes at 06:12 without having opened it, the
    // counters past their limits at 04:00 and started again at 07:00 of the
    // archive's first day: the counter's reading since the restart holds
    // none of the dT time before it (seed 77920's shape).
    static const Scenario unopenedDtCloseBeforeRestart{
        .name = QStringLiteral("unopened-dt-close-before-restart"), .year = 2021, .month = 7, .dayOfMonth = 7,
        .days = 3, .hourlyDays = {0}, .captionForm = 1, .resetAt = When{0, 7}, .rolloverAt = When{0, 4},
        .events = {{{2, 19, 24}, 12, false}, {{3, 2, 2}, 12, true}, {{0, 6, 12}, 16, true}}};
    on({"QX61Modif07", "QX61Modif07-volumes"}, unopenedDtCloseBeforeRestart);
    // The counters past their limits at 07:00 of the first day, nothing
    // flowing the second, started again at 04:00 of the third: every
    // reading but the operating-time counter's ends that day above the day
    // before's (seed 115842's shape).
    static const Scenario restartAboveDayBeforesReadings{
        .name = QStringLiteral("restart-above-day-befores-readings"), .year = 2021, .month = 2, .dayOfMonth = 5,
        .days = 3, .hourlyDays = {2}, .blockDays = 6, .captionForm = 0, .resetAt = When{2, 4},
        .rolloverAt = When{0, 7}, .noFlowDays = {1}};
    on({"QX61Modif07", "QX61Modif07-mte-volumes"}, restartAboveDayBeforesReadings);
    // The counters started again at 18:00 and, at their limits, again at
    // 21:00: the heat's readings come to what a roll-over of the day's
    // hours would (seed 142999's shape).
    static const Scenario restartAtTheHeatsLimit{
        .name = QStringLiteral("restart-at-the-heats-limit"), .year = 2021, .month = 8, .dayOfMonth = 6,
        .days = 4, .hourlyDays = {3}, .blockDays = 4, .captionForm = 1, .resetAt = When{3, 18},
        .rolloverAt = When{3, 21}, .moreResets = {When{3, 21}}};
    on({"QX61Modif07"}, restartAtTheHeatsLimit);
    // The mains off 02:09-18:08 of the first day, dT below dTmin across it
    // and on to 23:16, above Qmax 05:59-13:09 the next day, every counter
    // restarting at 02:00 that day: the period operates seconds, its time
    // the footer's two-digit "0.00", no rate of the idle hours' heat by it
    // (seed 142546's shape).
    static const Scenario secondsOperatingBesideReset{
        .name = QStringLiteral("seconds-operating-beside-reset"), .year = 2023, .month = 8, .dayOfMonth = 22,
        .days = 4, .hourlyDays = {0, 1, 2, 3}, .blockDays = 1, .captionForm = 1,
        .missingHours = {When{-1, 8}, When{2, 19}, When{0, 6}}, .resetAt = When{1, 2},
        .events = {{{-1, 6, 21}, 16, false}, {{0, 2, 9}, 1, false}, {{0, 15, 10}, 16, false},
                   {{0, 18, 8}, 1, true}, {{0, 23, 16}, 16, true}, {{1, 5, 59}, 11, false},
                   {{1, 13, 9}, 11, true}},
        .counterThroughFlowErrors = true, .daysBefore = 42, .hourlyFrom = When{-1, 6}};
    on({"QX613Close", "QX613Open"}, secondsOperatingBesideReset);
    // The third day: the return flow below 0 in the hour ending 04:00 (its
    // mass reading going back a tonne), below Qmin from 01:32 on: every
    // hour there, the hours' return volume leaves that hour out beside the
    // readings' mass of the day (seed 101421's shape).
    static const Scenario returnMassBackBesideHoursVolume{
        .name = QStringLiteral("return-mass-back-beside-hours-volume"), .year = 2023, .month = 2,
        .dayOfMonth = 18, .days = 3, .hourlyDays = {2}, .blockDays = 1, .captionForm = 1,
        .events = {{{2, 1, 32}, 12, false}}, .negativeFlow2 = {When{2, 4}}, .noFlowDays = {0}};
    on({"QX613Open-coldwater-ch3", "QX613Close"}, returnMassBackBesideHoursVolume);
    // The counters start again in the hour ending 07:00, after a roll-over
    // the day before; the hourly ring holds the day from 17:00 only. The
    // day's end reading (18 h since the restart) stands above the day
    // before's, its difference short of the 8 h the hours with records
    // operated, and no hour shows the restart (seeds 122652, 130061 and
    // 78192's shape).
    static const Scenario restartBeforeTheHourlyRing{
        .name = QStringLiteral("restart-before-the-hourly-ring"), .year = 2023, .month = 4, .dayOfMonth = 13,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 7}, .rolloverAt = When{0, 14},
        .hourlyFrom = When{1, 17}};
    on({"QX61NormalM02"}, restartBeforeTheHourlyRing);
    // Out of the work mode 22:47 to 13:10 the next day, the counters start
    // again at 04:00 within it, after a roll-over the day before; dT below
    // dTmin from 22:41, which the counter stands through as its hours do.
    // Its day-end reading, above the day before's, is the hours' 9.517 h
    // since the restart (seed 124430's shape).
    static const Scenario restartWhileOutOfWorkMode{
        .name = QStringLiteral("restart-while-out-of-work-mode"), .year = 2022, .month = 3, .dayOfMonth = 20,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 6, .captionForm = 1, .resetAt = When{1, 4},
        .rolloverAt = When{0, 15},
        .events = {{{0, 7, 41}, 11, false}, {{0, 19, 33}, 11, true}, {{0, 22, 47}, 2, false},
                   {{1, 13, 10}, 2, true}, {{1, 22, 41}, 16, false}, {{2, 3, 2}, 16, true}}};
    on({"QX61Modif07", "QX61Modif07-mte-volumes"}, restartWhileOutOfWorkMode);
    // Out of the work mode from 14:19 to 02:50 the next day, the counters
    // wait short of their limits (a roll-over due at 02:00) and start again
    // at 18:00 while they stand: the day-end readings 0, a fall some
    // minutes more than a roll-over of the day's hours would count (seed
    // 92155's shape). The daily row takes the readings since the restart,
    // with the reset messages.
    static const Scenario restartShortOfTheLimitWhileStanding{
        .name = QStringLiteral("restart-short-of-the-limit-while-standing"), .year = 2023, .month = 4,
        .dayOfMonth = 7, .days = 3, .hourlyDays = {1}, .blockDays = 2, .captionForm = 0,
        .archiveEnd = When{2, 20}, .resetAt = When{1, 18}, .rolloverAt = When{2, 2},
        .events = {{{-1, 2, 42}, 12, false}, {{-1, 10, 54}, 12, true}, {{1, 14, 19}, 2, false},
                   {{2, 2, 50}, 2, true}, {{-1, 3, 50}, 10, false}, {{-1, 23, 15}, 10, true},
                   {{-1, 18, 4}, 16, false}, {{0, 1, 59}, 16, true}},
        .daysBefore = 23, .hourlyFrom = When{-1, 6}, .rolloverWhereRunning = true};
    on({"QX61Modif07", "QX61Modif07-mte-volumes"}, restartShortOfTheLimitWhileStanding);
    // The same shape on the modified firmware, whose hours read a counter:
    // the hours before the ring's first reading take no time from the
    // day's counter difference across the restart (seed 76424's shape).
    on({"QX61ModifM02", "QX61ModifM401_00"}, restartBeforeTheHourlyRing);
    // The counter near 21,000 h, where its float steps by 7 s; the hour
    // ending 07:00 of the second day without its record, the next one's
    // own time 42 min (above Qmax from 07:42), the day without its daily
    // record (the archive ends at 16:00): the counter across the gap, a
    // step short of 1.7 h, leaves the missing hour 2.8 s that are no time
    // not operating (seed 149147's shape).
    static const Scenario missingHourWithinCounterStep{
        .name = QStringLiteral("missing-hour-within-counter-step"), .year = 2022, .month = 2, .dayOfMonth = 21,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 2, .captionForm = 1,
        .missingHours = {When{1, 7}, When{1, 16}}, .archiveEnd = When{1, 16},
        .events = {{{1, 7, 42}, 12, false}, {{1, 8, 22}, 11, true}, {{1, 8, 52}, 12, true}}, .daysBefore = 20,
        .steadyFlows = true, .hourlyFrom = When{0, 7}};
    on({"QX61ModifM401_00-volumes", "QX61ModifM401_00"}, missingHourWithinCounterStep);
    // The counters restart in the hour ending 09:00 of the first day, its
    // 08:00 hour missing: the operating-time counter's day readings
    // 99976.992 -> 14.500 would be a 37.5 h roll-over, longer than any
    // day, though the hours found no restart of that counter; the day's
    // summary takes the rows' time (seed 124143's shape).
    static const Scenario counterRolledPastAnyDay{
        .name = QStringLiteral("counter-rolled-past-any-day"), .year = 2022, .month = 4, .dayOfMonth = 8,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 0,
        .missingHours = {When{1, 15}, When{0, 1}, When{0, 8}}, .resetAt = When{0, 9}, .rolloverAt = When{1, 1},
        .events = {{{2, 1, 26}, 12, false}, {{2, 18, 54}, 12, true}, {{1, 22, 13}, 12, false},
                   {{2, 11, 30}, 12, true}, {{2, 16, 9}, 11, false}, {{1, 11, 1}, 16, false},
                   {{2, 3, 17}, 16, true}, {{0, 11, 40}, 11, false}, {{0, 12, 40}, 11, true},
                   {{0, 12, 0}, 12, false}, {{0, 13, 10}, 12, true}}};
    on({"QX61ModifM401_00-volumes"}, counterRolledPastAnyDay);
    // The hourly ring ends at 17:00 of the second day; the counters restart
    // after it, in the hours ending 19:00 and 20:00. The day's readings of
    // the operating-time counter would be a roll-over longer than any day:
    // the day's summary reads the restart as its row does, its heat and
    // masses the hours' sums, not the readings' whole day across the
    // restart (seed 29181's shape).
    static const Scenario restartAfterTheHourlyRing{
        .name = QStringLiteral("restart-after-the-hourly-ring"), .year = 2023, .month = 11, .dayOfMonth = 19,
        .days = 2, .hourlyDays = {0, 1}, .captionForm = 0, .resetAt = When{1, 19}, .rolloverAt = When{1, 21},
        .steadyFlows = true, .hourlyTo = When{1, 17}, .moreResets = {{1, 20}}};
    on({"QX61ModifM401_00", "QX61ModifM02"}, restartAfterTheHourlyRing);
    // The counters pass their limits in the hour ending 20:00 of the second
    // day, the clock set back at 21:00 to 20:00: the first of the two
    // records stamped 20:00 reads past the limit, the second an hour on
    // (seed 108929's shape).
    static const Scenario rolloverInFirstRecordOfHourLivedTwice{
        .name = QStringLiteral("rollover-in-first-record-of-hour-lived-twice"), .year = 2023, .month = 8, .dayOfMonth = 22,
        .days = 2, .hourlyDays = {1}, .blockDays = 3, .captionForm = 1, .rolloverAt = When{1, 20},
        .daysBefore = 1, .clockStepBack = When{1, 21}};
    on({"QX61Modif", "QX61Modif-volumes"}, rolloverInFirstRecordOfHourLivedTwice);
    // The counters started again at 07:00; above Qmax 19:28-20:28 and below
    // Qmin 19:48-20:58, overlapping, dT below dTmin from 20:13 on: the hour
    // ending 21:00 has 2 min of dT beside no flow error, which the counter
    // ran through since its restart; the hourly ring from 23:00 (seed
    // 109215's shape).
    static const Scenario restartBesideOverlappingFlowErrorsBeforeDt{
        .name = QStringLiteral("restart-beside-overlapping-flow-errors-before-dt"), .year = 2022, .month = 7,
        .dayOfMonth = 3, .days = 2, .hourlyDays = {0}, .blockDays = 2, .captionForm = 0, .resetAt = When{0, 7},
        .events = {{{0, 20, 13}, 16, false}, {{1, 9, 51}, 16, true}, {{0, 19, 28}, 11, false},
                   {{0, 20, 28}, 11, true}, {{0, 19, 48}, 12, false}, {{0, 20, 58}, 12, true}},
        .hourlyFrom = When{0, 23}};
    on({"QX61Modif", "QX61Modif06", "QX61Modif07"}, restartBesideOverlappingFlowErrorsBeforeDt);
    // Above Qmax from 09:46 the day before, its end lost within the mains
    // off 01:28-18:55; the counters started again at 12:00 within it and
    // again at 19:00, an hour the log leaves running: the readings at 20:00
    // are that whole hour's since 0, above those at 19:00 (5 min since the
    // first restart) (seeds 86846 and 123845's shape).
    static const Scenario restartAtRunningHoursStart{
        .name = QStringLiteral("restart-at-running-hours-start"), .year = 2023, .month = 2, .dayOfMonth = 21,
        .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 13},
        .events = {{{0, 9, 46}, 11, false}, {{1, 1, 28}, 1, false}, {{1, 4, 56}, 11, true}, {{1, 18, 55}, 1, true}},
        .moreResets = {When{1, 20}},
        .noRecordsWhileOff = true};
    on({"QX61Modif", "QX61Modif-onepipe", "QX61Modif-volumes"}, restartAtRunningHoursStart);
    // The hourly ring ends at 11:00 of the second day, its hours showing
    // the counters past their limits in the hour ending 11:00; they started
    // again at 19:00, nothing but flow errors logged that morning: a
    // roll-over of the day's readings falls short of what the log leaves
    // running (seed 138526's shape).
    static const Scenario restartAfterRolloverTheHoursShow{
        .name = QStringLiteral("restart-after-rollover-the-hours-show"), .year = 2021, .month = 11,
        .dayOfMonth = 19, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 20},
        .rolloverAt = When{1, 11},
        .events = {{{1, 6, 41}, 11, false}, {{1, 7, 41}, 11, true}, {{1, 8, 11}, 12, true}}, .daysBefore = 1,
        .hourlyTo = When{1, 11}};
    on({"QX61Modif", "QX61Modif-onepipe", "QX61Modif-volumes"}, restartAfterRolloverTheHoursShow);
    // The mains off from the evening before until 12:57 of the first run of
    // the hour the clock lived twice, every counter started again at 07:00
    // and again at the step: the second run's reading stands above the
    // first run's 0.05 h, so no reading falls. The day's row leaves the
    // second run's whole hour beyond the rows, as its hours do (143332's
    // shape).
    static const Scenario restartAtStepAboveFirstRun{
        .name = QStringLiteral("restart-at-step-above-first-run"), .year = 2021, .month = 5, .dayOfMonth = 16,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 7},
        .events = {{{0, 18, 55}, 2, false}, {{1, 12, 57}, 2, true}}, .moreResets = {When{1, 14}},
        .clockStepBack = When{1, 14}};
    on({"QX613Open", "QX613Close", "QX613Close411_04", "QX613Close411_a4"}, restartAtStepAboveFirstRun);
    // dT below its minimum from two days before, the counter running on
    // through it; every counter started again at 18:00, the mains off from
    // 19:12 to 04:04 the next day with no record written meanwhile: the
    // hours after 19:00 keep none of the counter's time across the gap,
    // which the log gives to dT and the mains, so the daily record's rest
    // of dT is theirs whole (119732's shape).
    static const Scenario dtAllDayBeforeMainsOff{
        .name = QStringLiteral("dt-all-day-before-mains-off"), .year = 2023, .month = 12, .dayOfMonth = 2,
        .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 18},
        .events = {{{-1, 1, 55}, 16, false}, {{1, 19, 12}, 1, false}, {{2, 4, 4}, 1, true}},
        .counterThroughFlowErrors = true, .noRecordsWhileOff = true};
    on({"QX613Open"}, dtAllDayBeforeMainsOff);
    // The first day: the clock set back at 02:00 (by the clock), every
    // integrator restarting in the hour ending 13:00, above Qmax
    // 09:57-10:57 and below Qmin 10:17-11:27 (by the clock; the daily
    // record keeps each kind's own hour and more, the log 1.5 h of them),
    // the mains off from 21:51 with no records while off: the day operates
    // 24 - 2.15 - 1.5 h in its row and its hourly summary (seed 96224's
    // shape).
    static const Scenario overlappingFlowErrorsOnResetDay{
        .name = QStringLiteral("overlapping-flow-errors-on-reset-day"), .year = 2022, .month = 7,
        .dayOfMonth = 4, .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 1,
        .resetAt = When{0, 14},
        .events = {{{0, 22, 51}, 1, false}, {{1, 9, 44}, 1, true}, {{0, 10, 57}, 11, false},
                   {{0, 11, 57}, 11, true}, {{0, 11, 17}, 12, false}, {{0, 12, 27}, 12, true}},
        .clockStepBack = When{0, 3}, .noRecordsWhileOff = true};
    on({"QX613Close", "QX613Open", "QX613Close411_04", "QX613Close411_a4"}, overlappingFlowErrorsOnResetDay);
    // The first day lies before the hourly ring (from 11:00 the next day);
    // its clock set back at 02:00 and the log closing at 06:01 (by the
    // clock) a mains stop it never opened, dT below dTmin 06:14-11:21 and
    // from 16:29 on, the counter running on through it: the day's counter
    // ran 24.98 h of its 25, the minute from 06:00 stopped in its row as in
    // its hourly summary, whose hours keep the log's times (seed 134550's
    // shape).
    static const Scenario unopenedStopBeforeHourlyRing{
        .name = QStringLiteral("unopened-stop-before-hourly-ring"), .year = 2021, .month = 12,
        .dayOfMonth = 3, .days = 4, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 1,
        .missingHours = {When{2, 8}, When{-1, 14}, When{3, 24}, When{-1, 4}},
        .events = {{{2, 12, 18}, 1, false}, {{3, 1, 2}, 1, true}, {{0, 17, 29}, 16, false},
                   {{1, 5, 36}, 16, true}, {{0, 7, 14}, 16, false}, {{0, 12, 21}, 16, true},
                   {{0, 7, 1}, 1, true}},
        .hotReturnDays = {0}, .counterThroughFlowErrors = true, .daysBefore = 27, .hotSupplyDays = {2},
        .hourlyFrom = When{1, 11}, .hourlyTo = When{2, 19}, .negativeFlow1 = {When{2, 14}},
        .clockStepBack = When{0, 3}, .noRecordsWhileOff = true};
    on({"QX613Close-makeup-m", "QX613Close", "QX613Open"}, unopenedStopBeforeHourlyRing);
    // Out of the work mode 06:37-16:25, the counters just short of their
    // limits at 07:00 and started again within it at 08:00: every reading
    // fell in an hour the work mode took whole, which a roll-over would
    // have operated 0.3 h (seed 70762's shape).
    static const Scenario restartNearLimitOutOfWorkMode{
        .name = QStringLiteral("restart-near-limit-out-of-work-mode"), .year = 2023, .month = 2, .dayOfMonth = 24,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 2, .captionForm = 1, .resetAt = When{1, 8},
        .rolloverAt = When{1, 13},
        .events = {{{1, 6, 37}, 2, false}, {{1, 16, 25}, 2, true}, {{0, 13, 44}, 11, false}, {{0, 14, 55}, 11, true}},
        .daysBefore = 2, .rolloverWhereRunning = true};
    on({"QX61ModifM02", "QX61ModifM401_00"}, restartNearLimitOutOfWorkMode);
    // The normal firmware below Qmin 03:07-20:46, its integrators waiting
    // short of their limits (a roll-over due in the next hour it runs) and
    // starting again at 16:00 while they stand, and again at 22:00: the hour
    // ending 16:00 operated none of it, counted no heat to roll over. Its
    // readings since the restart, 0, with the reset messages; the day's
    // row its hours' own time (seed 93392's shape).
    static const Scenario restartShortOfTheLimitBelowQmin{
        .name = QStringLiteral("restart-short-of-the-limit-below-qmin"), .year = 2022, .month = 10,
        .dayOfMonth = 12, .days = 2, .hourlyDays = {0}, .blockDays = 3, .captionForm = 0, .resetAt = When{0, 16},
        .rolloverAt = When{0, 9}, .events = {{{0, 3, 7}, 13, false}, {{0, 20, 46}, 13, true}}, .daysBefore = 3,
        .moreResets = {When{0, 22}}, .rolloverWhereRunning = true};
    on({"QX61NormalM02", "QX61NormalM02-volumes"}, restartShortOfTheLimitBelowQmin);
    // Above Qmax from 21:27 the day before to 16:25, the counters standing
    // short of their limits through it; the clock set back at 13:00 to
    // 12:00, every counter started again at 13:00 and at 16:00: the hour
    // after the one stamped twice reads 0, a fall no roll-over of the runs'
    // own times (none) could give. The day's row takes the readings since
    // the restart, 8.583 h as its hours (seed 39944's shape).
    static const Scenario restartAcrossTheHourLivedTwiceWhileStanding{
        .name = QStringLiteral("restart-across-the-hour-lived-twice-while-standing"), .year = 2022, .month = 12,
        .dayOfMonth = 14, .days = 2, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 1,
        .resetAt = When{1, 13}, .rolloverAt = When{0, 23},
        .events = {{{2, 7, 39}, 12, false}, {{2, 8, 40}, 12, true}, {{-1, 22, 59}, 12, false},
                   {{0, 2, 41}, 12, true}, {{2, 21, 21}, 16, false}, {{2, 22, 25}, 16, true},
                   {{0, 21, 27}, 11, false}, {{1, 16, 25}, 11, true}},
        .daysBefore = 25, .hourlyFrom = When{-1, 12}, .moreResets = {When{1, 16}},
        .clockStepBack = When{1, 13}, .rolloverWhereRunning = true};
    on({"QX61ModifM02", "QX61ModifM401_00"}, restartAcrossTheHourLivedTwiceWhileStanding);
    // The mains off from 08:10 the day before to 03:45 with no records
    // written meanwhile; the counters pass their limits in the hour ending
    // 04:00 and every one starts again in the hour ending 06:00: the heat's
    // reading then stands above its small one since the roll-over, though
    // it too counted since the restart (seed 134518's shape).
    static const Scenario restartSoonAfterRollover{
        .name = QStringLiteral("restart-soon-after-rollover"), .year = 2022, .month = 2, .dayOfMonth = 24,
        .days = 4, .hourlyDays = {0, 1, 2, 3}, .blockDays = 4, .captionForm = 1,
        .missingHours = {When{0, 6}}, .resetAt = When{2, 6}, .rolloverAt = When{2, 3},
        .events = {{{0, 9, 41}, 10, false}, {{0, 10, 6}, 10, true}, {{1, 8, 10}, 1, false},
                   {{2, 3, 45}, 1, true}, {{3, 13, 29}, 2, false}, {{3, 20, 17}, 2, true}},
        .daysBefore = 2, .steadyFlows = true, .negativeFlow1 = {When{1, 21}}, .noRecordsWhileOff = true,
        .rolloverWhereRunning = true};
    on({"QX61ModifM401_00-onepipe", "QX61ModifM401_00", "QX61ModifM02"}, restartSoonAfterRollover);
    // The normal firmware's counters start again at 06:00 just short of
    // their limits: the hour ending 07:00 reads alone as a roll-over, the
    // day's counter (from 99,992.492 h to 18 h) as one of 25.5 h, longer
    // than any day. The hour counts its heat and masses since the restart,
    // with the reset messages; the hour ending 20:00 has no record, so the
    // row keeps the readings since the restart (seed 231117's shape).
    static const Scenario restartTheDayCounterTells{
        .name = QStringLiteral("restart-the-day-counter-tells"), .year = 2023, .month = 5, .dayOfMonth = 2,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 2, .captionForm = 1, .missingHours = {When{1, 20}, When{0, 22}},
        .resetAt = When{1, 7}, .rolloverAt = When{1, 8}, .channel3RolloverAt = When{1, 8}};
    on({"QX61NormalM02", "QX61NormalM02-volumes"}, restartTheDayCounterTells);
    // The normal firmware's counters pass their limits in the hour ending
    // 04:00 and start again in the next, every hour with its record and its
    // time: the readings stand in order after the roll-over, the day's
    // counter gains 23.5 h beside the hours' 24. It started again: the row
    // and the day summary operate the hours' 24 h (seed 266723's shape).
    static const Scenario counterShortOfItsHours{
        .name = QStringLiteral("counter-short-of-its-hours"), .year = 2023, .month = 2, .dayOfMonth = 23,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 4, .captionForm = 1, .resetAt = When{0, 5},
        .rolloverAt = When{0, 4}, .daysBefore = 1, .steadyFlows = true};
    on({"QX61NormalM02", "QX61NormalM02-mte"}, counterShortOfItsHours);
    // The same with the clock set back at 18:00: the roll-over's 24.5 h
    // pass the 24 rows but fall short of the 25 h the rows and the hour
    // lived twice operated. It started again: the row operates the hours'
    // 24 h, as the day summary does (seed 321621's shape).
    static const Scenario counterShortOfItsHoursLivedTwice{
        .name = QStringLiteral("counter-short-of-its-hours-lived-twice"), .year = 2022, .month = 5,
        .dayOfMonth = 11, .days = 3, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 1,
        .resetAt = When{0, 5}, .rolloverAt = When{0, 4}, .daysBefore = 1, .steadyFlows = true,
        .clockStepBack = When{0, 18}};
    on({"QX61NormalM02-mte", "QX61NormalM02"}, counterShortOfItsHoursLivedTwice);
    // The mains off from 23:22 to 11:13 with no records; every integrator
    // passes its limit in the hour ending 12:00 and starts again in the
    // next: the readings rise across the restart, the heat's pass for a
    // roll-over, but the counter's 12.4 h fall short of the 12.78 h the
    // hours operated. It started again, the integrators with it: the row
    // takes their readings since, the hourly page adds up the hours it has
    // (seed 419015's shape).
    static const Scenario restartAfterRollOverAcrossAGap{
        .name = QStringLiteral("restart-after-rollover-across-a-gap"), .year = 2021, .month = 3,
        .dayOfMonth = 8, .days = 3, .hourlyDays = {1}, .blockDays = 1, .captionForm = 1,
        .resetAt = When{1, 13}, .rolloverAt = When{1, 12},
        .events = {{{0, 23, 22}, 1, false}, {{1, 11, 13}, 1, true}}, .noRecordsWhileOff = true};
    on({"QX61NormalM02-mte", "QX61NormalM02"}, restartAfterRollOverAcrossAGap);
    // Below Qmin from the day before to the day after, the counter running
    // on through it; the clock set back at 02:00 to 01:00, every hourly
    // record of the day NaN: the day lived 25 h, its record keeps 25 h of
    // the flow error, of which the rows show 24. The day operated none of
    // it, by its hours as by its row (seed 278337's shape).
    static const Scenario flowErrorThroughALengthenedNanDay{
        .name = QStringLiteral("flow-error-through-a-lengthened-nan-day"), .year = 2022, .month = 3,
        .dayOfMonth = 2, .days = 2, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 0,
        .events = {{{-1, 1, 35}, 13, false}, {{1, 7, 52}, 13, true}},
        .counterThroughFlowErrors = true, .daysBefore = 3, .nanHours = WholeDay(0),
        .clockStepBack = When{0, 2}};
    on({"QX61NormalM02-onepipe", "QX61NormalM02"}, flowErrorThroughALengthenedNanDay);
    // The modified firmware's form: above Qmax from the day before on, the
    // clock set back at 21:00, the record before the day's first hour NaN,
    // so that hour takes a share of the day's time (seed 454563's shape).
    static const Scenario aboveQmaxThroughALengthenedDay{
        .name = QStringLiteral("above-qmax-through-a-lengthened-day"), .year = 2023, .month = 3,
        .dayOfMonth = 5, .days = 3, .hourlyDays = {1}, .blockDays = 4, .captionForm = 0,
        .archiveEnd = When{2, 13}, .events = {{{0, 8, 35}, 11, false}},
        .counterThroughFlowErrors = true, .daysBefore = 3, .nanHours = WholeDay(0),
        .clockStepBack = When{1, 21}};
    on({"QX61ModifM401_00", "QX61ModifM02"}, aboveQmaxThroughALengthenedDay);
    // The clock set back at 05:00 to 04:00, one of the two records of the
    // hour lost: the rows keep 24 of the day's 25 hours, the daily record's
    // mean flow is over all 25, and the day summary's volume (that mean
    // times 24 h) comes below the rows' sum by part of an hour's (seed
    // 418399's shape).
    static const Scenario normalLostRecordOfTheHourLivedTwice{
        .name = QStringLiteral("lost-record-of-the-hour-lived-twice"), .year = 2021, .month = 11,
        .dayOfMonth = 14, .days = 3, .hourlyDays = {2}, .blockDays = 6, .captionForm = 1,
        .missingHours = {When{1, 5}, When{2, 5}}, .daysBefore = 1, .nanHours = WholeDay(1),
        .clockStepBack = When{2, 5}};
    on({"QX61Normal-volumes", "QX61Normal"}, normalLostRecordOfTheHourLivedTwice);
    // The operating-time counter 15 minutes short of its limit the day
    // before; the mains off until 06:04, every integrator started again at
    // 09:00: the hourly summary takes the counter's and the masses' readings
    // since then, the second pipe's rising above the day before's (seed
    // 223711's shape).
    static const Scenario restartNearTheCountersLimit{
        .name = QStringLiteral("restart-near-the-counters-limit"), .year = 2021, .month = 8, .dayOfMonth = 18,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 0, .resetAt = When{1, 9},
        .rolloverAt = When{1, 13},
        .events = {{{1, 23, 27}, 16, false}, {{-1, 5, 12}, 10, false}, {{-1, 13, 36}, 10, true},
                   {{0, 20, 39}, 16, false}, {{1, 15, 32}, 16, true}, {{0, 14, 44}, 1, false},
                   {{1, 6, 4}, 1, true}},
        .negativeFlow2 = {When{1, 7}}, .rejectedTemperatureDays = {1}, .noRecordsWhileOff = true,
        .rolloverWhereRunning = true};
    on({"QX61Modif07"}, restartNearTheCountersLimit);
    // The counter an hour short of its limit; the flow stopped from 01:04
    // on, past the limit at 02:00 and restarted at 09:00 and 18:00 while
    // standing: its roll-over counted the day's 1.07 h within its float
    // readings' steps, which the day row takes (seed 251565's shape).
    static const Scenario rolloverWithinTheReadingsSteps{
        .name = QStringLiteral("rollover-within-the-readings-steps"), .year = 2021, .month = 2, .dayOfMonth = 16,
        .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 1, .captionForm = 0,
        .missingHours = {When{2, 14}, When{1, 9}, When{0, 1}}, .resetAt = When{1, 9}, .rolloverAt = When{1, 2},
        .events = {{{3, 10, 17}, 10, false}, {{1, 1, 4}, 10, false}, {{0, 2, 50}, 10, false},
                   {{0, 7, 13}, 10, true}},
        .hotReturnDays = {2}, .daysBefore = 1, .moreResets = {When{1, 18}}, .rolloverWhereRunning = true};
    on({"QX61Modif07"}, rolloverWithinTheReadingsSteps);
    // The hourly archive from 20:00 of the day whose integrators all started
    // again at 12:00 within dT below dTmin (to 13:46): its counter reads the
    // 10.23 h its hours operated, the error statistics' of those without a
    // record and the records', above the day before's 6.37 h (seed 301132's
    // shape).
    static const Scenario restartReadingTheHoursBeforeTheHourlyArchive{
        .name = QStringLiteral("restart-reading-the-hours-before-the-hourly-archive"), .year = 2023,
        .month = 12, .dayOfMonth = 22, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 3, .captionForm = 1,
        .missingHours = {When{2, 21}, When{2, 2}, When{0, 24}}, .resetAt = When{1, 12}, .rolloverAt = When{0, 13},
        .events = {{{3, 18, 6}, 12, false}, {{0, 18, 52}, 16, false}, {{1, 13, 46}, 16, true},
                   {{0, 23, 32}, 16, false}, {{1, 6, 49}, 16, true}},
        .daysBefore = 23, .hourlyFrom = When{1, 20}, .rolloverWhereRunning = true};
    on({"QX61Modif07-volumes", "QX61Modif07"}, restartReadingTheHoursBeforeTheHourlyArchive);
    // The counters pass their limits at 11:00 the day before and start
    // again at 10:00; the 13:00 hour's record reads NaN, so its hour and the
    // next have no masses: the day summary takes the readings since the
    // restart, as its row does, not the rows' sums (seed 274249's shape).
    static const Scenario restartBesideAnHourWithoutItsMasses{
        .name = QStringLiteral("restart-beside-an-hour-without-its-masses"), .year = 2023, .month = 6,
        .dayOfMonth = 5, .days = 2, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 0,
        .resetAt = When{1, 10}, .rolloverAt = When{0, 11},
        .events = {{{0, 21, 58}, 11, false}, {{1, 1, 10}, 11, true}}, .daysBefore = 2,
        .nanHours = {When{1, 13}}, .rolloverWhereRunning = true};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartBesideAnHourWithoutItsMasses);
    // The clock set back at 09:00, so that 08:00 stamps two records, in the
    // second of which every counter passes its limit: a roll-over of the two
    // hours, not a restart (seed 256326's shape).
    static const Scenario rolloverInTheHourStampedTwice{
        .name = QStringLiteral("rollover-in-the-hour-stamped-twice"), .year = 2023, .month = 1,
        .dayOfMonth = 18, .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 1,
        .rolloverAt = When{1, 9}, .events = {{{-1, 8, 29}, 12, false}, {{-1, 9, 43}, 12, true}}, .daysBefore = 1,
        .clockStepBack = When{1, 9}, .rolloverWhereRunning = true};
    on({"QX61Modif", "QX61Modif-onepipe"}, rolloverInTheHourStampedTwice);
    // The mains off 04:02-13:15, every counter starting again at 14:00 and
    // at 17:00, the clock set back at 17:00 to 16:00, all 24 hours with
    // their records: the record's own 15.78 h ran through the hour lived
    // twice, which no row shows; the row, as its hours, operates the
    // 14.78 h the mains left (seed 303096's shape).
    static const Scenario restartsBesideClockStepAllHours{
        .name = QStringLiteral("restarts-beside-clock-step-all-hours"), .year = 2021, .month = 11,
        .dayOfMonth = 7, .days = 2, .hourlyDays = {0, 1}, .captionForm = 0, .resetAt = When{1, 14},
        .events = {{{-1, 16, 19}, 10, false}, {{-1, 20, 56}, 10, true}, {{1, 4, 2}, 1, false},
                   {{1, 13, 15}, 1, true}, {{-1, 13, 13}, 16, false}, {{-1, 14, 11}, 16, true},
                   {{1, 5, 46}, 10, false}, {{1, 10, 8}, 10, true}},
        .daysBefore = 30, .noFlowDays = {1}, .hourlyFrom = When{0, 21}, .moreResets = {When{1, 17}},
        .clockStepBack = When{1, 17}};
    on({"QX613Open", "QX613Close", "QX613Close411_04", "QX613Close411_a4"}, restartsBesideClockStepAllHours);
    // The hourly archive ends at 02:00 of the last day, its counters
    // starting again at 03:00 and at 17:00: the day's counter reads 8 h,
    // 0.5 h above the day before's, short of the 2 h its hours operated, so
    // it started again after them; the row takes the readings since then,
    // not their 0.5 h and 1.22 t of difference (seed 298308's shape).
    static const Scenario restartsAfterHourlyEndGainShort{
        .name = QStringLiteral("restarts-after-hourly-end-gain-short"), .year = 2021, .month = 11,
        .dayOfMonth = 18, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 3, .captionForm = 1,
        .missingHours = {When{-1, 14}, When{1, 19}}, .resetAt = When{2, 3}, .rolloverAt = When{1, 17},
        .hourlyTo = When{2, 2}, .moreResets = {When{2, 17}},
        .nanHours = {When{0, 1},  When{0, 2},  When{0, 3},  When{0, 4},  When{0, 5},  When{0, 6},
                     When{0, 7},  When{0, 8},  When{0, 9},  When{0, 10}, When{0, 11}, When{0, 12},
                     When{0, 13}, When{0, 14}, When{0, 15}, When{0, 16}, When{0, 17}, When{0, 18},
                     When{0, 19}, When{0, 20}, When{0, 21}, When{0, 22}, When{0, 23}, When{0, 24}}};
    on({"QX613Open", "QX613Close", "QX613Close411_04", "QX613Close411_a4"}, restartsAfterHourlyEndGainShort);
    // The mains off from 00:23 to 15:33 with no records written meanwhile,
    // every counter started again at 14:00, their readings before it near
    // their limits: the first hour after the gap reads 0 of each, which
    // across the gap's 16 hours would pass for a roll-over of the heat and
    // M1 but not of the operating-time counter. The hour takes the readings
    // since the restart, 0, as the day's row does (seed 186312's shape).
    static const Scenario restartInAGapNearTheLimits{
        .name = QStringLiteral("restart-in-a-gap-near-the-limits"), .year = 2022, .month = 7, .dayOfMonth = 25,
        .days = 3, .hourlyDays = {0}, .blockDays = 4, .captionForm = 0, .resetAt = When{0, 14},
        .rolloverAt = When{2, 20},
        .events = {{{0, 0, 23}, 1, false}, {{0, 15, 33}, 1, true}, {{0, 3, 51}, 11, false}, {{0, 22, 7}, 11, true}},
        .daysBefore = 1, .noRecordsWhileOff = true, .rolloverWhereRunning = true};
    on({"QX61ModifM401_00-onepipe", "QX61ModifM401_00", "QX61ModifM02"}, restartInAGapNearTheLimits);
    // The clock set back at 04:00 on the first day, whose hours have no
    // records, and every counter passing its limit at its end: the
    // operating-time counter ran the 25 hours that day lived, 25.0 h by its
    // readings, a roll-over and no restart. The day's row and summaries
    // take every difference as a roll-over (seed 303960's shape).
    static const Scenario rolloverOnTheDayLivedLonger{
        .name = QStringLiteral("rollover-on-the-day-lived-longer"), .year = 2021, .month = 3, .dayOfMonth = 16,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 1, .rolloverAt = When{1, 1},
        .counterThroughFlowErrors = true, .daysBefore = 2, .hourlyFrom = When{1, 16},
        .clockStepBack = When{0, 4}, .rolloverWhereRunning = true};
    on({"QX61ModifM401_00-onepipe", "QX61ModifM401_00", "QX61ModifM02"}, rolloverOnTheDayLivedLonger);
    // The mains off up to 00:40 and above Qmax up to 09:43, the counter
    // running on through it near its limit (a roll-over the next day): the
    // day row is the counter's difference less the flow errors' hours, a
    // float step of its readings off the hours' "Итого" (seed 215510's
    // shape).
    static const Scenario counterNearTheLimitThroughFlowErrors{
        .name = QStringLiteral("counter-near-the-limit-through-flow-errors"), .year = 2022, .month = 2,
        .dayOfMonth = 9, .days = 2, .hourlyDays = {0}, .blockDays = 1, .captionForm = 1, .rolloverAt = When{1, 2},
        .events = {{{-1, 11, 52}, 1, false}, {{0, 0, 40}, 1, true}, {{-1, 17, 32}, 11, false}, {{0, 9, 43}, 11, true}},
        .counterThroughFlowErrors = true, .rolloverWhereRunning = true};
    on({"RW58Modif"}, counterNearTheLimitThroughFlowErrors);
    // Every counter started again at 02:00 and the clock set back at 04:00
    // on the second day: the operating-time counter, 11.5 h at the day's
    // start, reads the 24 h it ran since the restart at its end, what every
    // hour operated, though it gained 12.5 h: the day summary's time is the
    // rows' (seed 269330's shape).
    static const Scenario restartOnTheDayLivedLonger{
        .name = QStringLiteral("restart-on-the-day-lived-longer"), .year = 2021, .month = 1, .dayOfMonth = 6,
        .days = 2, .hourlyDays = {1}, .blockDays = 4, .captionForm = 0, .resetAt = When{1, 2},
        .rolloverAt = When{0, 13}, .daysBefore = 3, .clockStepBack = When{1, 4}, .rolloverWhereRunning = true};
    on({"RW58Normal-onepipe", "RW58Normal"}, restartOnTheDayLivedLonger);
    // Above Qmax from 00:29 of the second day on, the flow stopped, and an
    // hour of M1 and V1 flowing backwards at 10:00: the day's readings net
    // the half hour's tonne forwards and the tonne back, 0.00 t beside
    // 0.03 m³ (seed 286608's shape).
    static const Scenario netOfAFlowBackwards{
        .name = QStringLiteral("net-of-a-flow-backwards"), .year = 2021, .month = 8, .dayOfMonth = 5, .days = 2,
        .hourlyDays = {1}, .blockDays = 2, .captionForm = 0, .events = {{{1, 0, 29}, 11, false}},
        .daysBefore = 3, .hourlyTo = When{1, 13}, .negativeFlow1 = {When{1, 11}}, .rolloverWhereRunning = true};
    on({"RW58Modif"}, netOfAFlowBackwards);
    // dT below dTmin from 06:11 to 20:29 (no flow), the counters placed to
    // pass their limits at 21:00 and M1 flowing backwards a tonne at 16:00:
    // M1, that tonne ahead, passes its limit at 07:00 and falls to 0 at
    // 16:00 alone, the heat, the third channel and the operating-time
    // counter reading on. The third channel's day is its readings'
    // difference, though the hours end at 22:00 (seed 167996's shape).
    static const Scenario massBackToZeroAfterEarlyRollover{
        .name = QStringLiteral("mass-back-to-zero-after-early-rollover"), .year = 2022, .month = 4,
        .dayOfMonth = 20, .days = 2, .hourlyDays = {1}, .blockDays = 5, .captionForm = 1,
        .rolloverAt = When{1, 21}, .events = {{{1, 6, 11}, 16, false}, {{1, 20, 29}, 16, true}}, .daysBefore = 3,
        .hourlyTo = When{1, 22}, .negativeFlow1 = {When{1, 16}}, .rolloverWhereRunning = true};
    on({"QX61ModifM401_00-onepipe", "QX61ModifM401_00"}, massBackToZeroAfterEarlyRollover);
    // Every integrator starts again in the hour ending 02:00, the hourly
    // ring ending at 05:00; above Qmax 06:39-07:39 and below Qmin
    // 06:59-08:09, the counter running on through them: the day operates
    // 22.5 h, one of them before the restart, and its row keeps the whole
    // day's heat and masses beside that time (seed 301614's shape).
    static const Scenario wholeDayBesideRestartAfterHourlyEnd{
        .name = QStringLiteral("whole-day-beside-restart-after-hourly-end"), .year = 2023, .month = 7,
        .dayOfMonth = 25, .days = 2, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 1,
        .resetAt = When{1, 2},
        .events = {{{1, 6, 39}, 11, false}, {{1, 7, 39}, 11, true}, {{1, 6, 59}, 12, false}, {{1, 8, 9}, 12, true}},
        .counterThroughFlowErrors = true, .hourlyTo = When{1, 5}};
    on({"QX613Close", "QX613Close411_a4"}, wholeDayBesideRestartAfterHourlyEnd);
    // The counters near their limits, the mains off 01:43-16:03 with no
    // records written meanwhile, every integrator starting again at 04:00
    // within that gap: the hour after it reads what they counted since the
    // restart, as the day's row does, not a roll-over the 0.3 h the mains
    // left the gap could not have run (seed 301635's shape).
    static const Scenario restartWithinAStoppedGap{
        .name = QStringLiteral("restart-within-a-stopped-gap"), .year = 2021, .month = 1, .dayOfMonth = 9,
        .days = 3, .hourlyDays = {1}, .blockDays = 6, .captionForm = 0, .resetAt = When{1, 4},
        .rolloverAt = When{2, 2}, .events = {{{1, 1, 43}, 1, false}, {{1, 16, 3}, 1, true}},
        .noRecordsWhileOff = true};
    on({"QX613Close-makeup", "QX613Close"}, restartWithinAStoppedGap);
    // The first two days without their daily records; the second day's
    // hours, one missing, stand in for it beside its record's rejected t1:
    // its row shows no supply volume ("0"), and the footer adds none of it
    // (seed 299587's shape).
    static const Scenario rejectedT1OnADayItsHoursStandFor{
        .name = QStringLiteral("rejected-t1-on-a-day-its-hours-stand-for"), .year = 2023, .month = 6,
        .dayOfMonth = 16, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 5, .captionForm = 0,
        .missingHours = {When{0, 12}, When{1, 17}, When{-1, 17}}, .missingDays = {-1, 0},
        .resetAt = When{0, 16}, .daysBefore = 1, .hotSupplyDays = {1}};
    on({"QX613Open-default-form", "QX613Open"}, rejectedT1OnADayItsHoursStandFor);
    // Below Qmin from two days before to the end, the counter running on
    // through it; the first day's hourly records all NaN, the clock set
    // back at 09:00 of the second: that day lasted 25 h, its record keeps
    // 25 h of the flow error, and the hour after the NaN ones operates
    // none of it (seed 196111's shape).
    static const Scenario flowErrorThroughALengthenedDay{
        .name = QStringLiteral("flow-error-through-a-lengthened-day"), .year = 2022, .month = 4,
        .dayOfMonth = 5, .days = 2, .hourlyDays = {0, 1}, .blockDays = 2, .captionForm = 0,
        .events = {{{2, 2, 57}, 2, false}, {{2, 18, 55}, 2, true}, {{-1, 4, 6}, 11, false},
                   {{-1, 5, 6}, 11, true}, {{-1, 4, 26}, 12, false}},
        .counterThroughFlowErrors = true, .daysBefore = 3, .negativeFlow1 = {When{1, 7}},
        .nanHours = WholeDay(0), .clockStepBack = When{1, 10}};
    on({"QX613Open-source", "QX613Open"}, flowErrorThroughALengthenedDay);
    // Above Qmax from the first day's 16:53 on, the counter running on
    // through it; the clock set back at 21:00 of the second day, the log
    // closing at 21:16 a work-mode stop it never opened: the hour after the
    // one stamped twice, its counter spanning both runs, operates none of
    // its stop and flow error (seed 301563's shape).
    static const Scenario stopAndFlowErrorAfterTheHourLivedTwice{
        .name = QStringLiteral("stop-and-flow-error-after-the-hour-lived-twice"), .year = 2021, .month = 6,
        .dayOfMonth = 21, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 4, .captionForm = 0,
        .rolloverAt = When{1, 5},
        .events = {{{0, 17, 57}, 16, false}, {{1, 4, 42}, 16, true}, {{0, 16, 53}, 11, false},
                   {{1, 22, 16}, 2, true}},
        .counterThroughFlowErrors = true, .daysBefore = 1, .steadyFlows = true, .clockStepBack = When{1, 22}};
    on({"QX613Open-default-form", "QX613Open"}, stopAndFlowErrorAfterTheHourLivedTwice);
    // Out of the work mode until 02:58 of the second day; every integrator
    // started again in the hour ending 11:00 and at the clock's step back
    // at 16:00, the counter reading both runs of the hour lived twice: the
    // second run is beyond the rows, and the day row keeps the rows'
    // 21.03 h beside the 2.97 h stopped (seed 282184's shape).
    static const Scenario restartAtTheStepAfterAStop{
        .name = QStringLiteral("restart-at-the-step-after-a-stop"), .year = 2023, .month = 10,
        .dayOfMonth = 13, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 3, .captionForm = 0,
        .resetAt = When{1, 11},
        .events = {{{2, 2, 23}, 12, false}, {{2, 6, 49}, 12, true}, {{2, 4, 13}, 2, false},
                   {{2, 4, 56}, 2, true}, {{0, 17, 4}, 2, false}, {{1, 2, 58}, 2, true},
                   {{2, 16, 47}, 11, false}},
        .daysBefore = 3, .moreResets = {When{1, 16}}, .clockStepBack = When{1, 16}};
    on({"QX613Open-volumes", "QX613Open"}, restartAtTheStepAfterAStop);
    // The first day without the day before's record, its hours from 08:00,
    // the clock set back at 11:00; below dTmin, above Qmax and out of the
    // work mode by turns, the counter running on through the flow errors:
    // its summary takes the record's own time less the second run, and the
    // stops keep that hour, as the day row (seed 300969's shape).
    static const Scenario ownTimeOfASetBackDayBeforeTheHours{
        .name = QStringLiteral("own-time-of-a-set-back-day-before-the-hours"), .year = 2021, .month = 11,
        .dayOfMonth = 16, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 2, .captionForm = 1,
        .missingDays = {-1, 2},
        .events = {{{0, 5, 7}, 10, false}, {{0, 8, 18}, 10, true}, {{1, 13, 25}, 12, false},
                   {{1, 21, 49}, 12, true}, {{0, 17, 34}, 2, false}, {{1, 0, 20}, 2, true},
                   {{0, 7, 38}, 11, false}, {{0, 20, 3}, 11, true}},
        .counterThroughFlowErrors = true, .daysBefore = 36, .hourlyFrom = When{0, 8},
        .clockStepBack = When{0, 11}};
    on({"QX613Open"}, ownTimeOfASetBackDayBeforeTheHours);
    // The first day's hourly records all NaN, the day before's daily record
    // missing, the clock set back at 11:00 and the work mode left from
    // 15:27 to past midnight: the row's own day time, one hour beyond what
    // the stop leaves, is held to it, as the hours and the summary hold
    // theirs (seed 283527's shape).
    static const Scenario ownTimeOfASetBackDayOfNaNHours{
        .name = QStringLiteral("own-time-of-a-set-back-day-of-nan-hours"), .year = 2023, .month = 10,
        .dayOfMonth = 20, .days = 2, .hourlyDays = {0, 1}, .blockDays = 4, .captionForm = 0,
        .missingDays = {-1, 1},
        .events = {{{0, 15, 27}, 2, false}, {{1, 1, 42}, 2, true}, {{2, 16, 35}, 16, false}},
        .daysBefore = 26, .hourlyFrom = When{-1, 20}, .nanHours = WholeDay(0), .clockStepBack = When{0, 11}};
    on({"QX613Open"}, ownTimeOfASetBackDayOfNaNHours);
    // Below Qmin from 00:28 past the period's end, the clock set back at
    // 07:00 (the day lasted 25 h, its record keeps 24.53 h of the flow
    // error), the first hour's record NaN: that hour keeps the 0.47 h
    // before the flow error, as the day row (seed 200648's shape).
    static const Scenario flowErrorFromTheFirstHourOfALengthenedDay{
        .name = QStringLiteral("flow-error-from-the-first-hour-of-a-lengthened-day"), .year = 2022, .month = 2,
        .dayOfMonth = 4, .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 1,
        .events = {{{0, 0, 28}, 12, false}, {{-1, 2, 1}, 16, false}, {{-1, 13, 12}, 16, true},
                   {{-1, 4, 41}, 12, false}, {{-1, 20, 46}, 12, true}, {{2, 8, 17}, 12, true}},
        .daysBefore = 24, .hourlyFrom = When{-1, 18}, .nanHours = {When{0, 13}, When{1, 2}, When{0, 1}},
        .clockStepBack = When{0, 7}};
    on({"QX613Close", "QX613Open"}, flowErrorFromTheFirstHourOfALengthenedDay);
    // Past the hourly ring, the counters started again at 05:00; dT below
    // dTmin 09:18-13:43, the log closing at 13:16 a mains stop it never
    // opened: the counter stood from 13:00 to 13:16 within the dT, its
    // 18.73 h since the restart ran through 4.15 h of it (seed 183751's
    // shape).
    static const Scenario restartDtAcrossUnopenedStop{
        .name = QStringLiteral("restart-dt-across-unopened-stop"), .year = 2023, .month = 7, .dayOfMonth = 2,
        .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 6},
        .events = {{{1, 9, 18}, 16, false}, {{1, 13, 43}, 16, true}, {{1, 13, 16}, 2, true}},
        .hourlyTo = When{0, 4}};
    on({"QX61Modif", "QX61Modif-volumes"}, restartDtAcrossUnopenedStop);
    // Below Qmin from the evening before to 08:28, out of the work mode
    // 09:34-12:02, the clock set back at 14:00 to 13:00: the hour ending
    // 13:00 runs twice, 58 min and the whole hour; its row shows the 58 min
    // its log leaves, the day 24 h less the flow error and the stop in its
    // rows as in its row (seed 277763's shape).
    static const Scenario stopEndsInHourLivedTwice{
        .name = QStringLiteral("stop-ends-in-hour-lived-twice"), .year = 2023, .month = 5, .dayOfMonth = 15,
        .days = 2, .hourlyDays = {1}, .captionForm = 1,
        .events = {{{0, 19, 35}, 12, false}, {{1, 8, 28}, 12, true}, {{1, 9, 34}, 2, false}, {{1, 12, 2}, 2, true}},
        .clockStepBack = When{1, 14}};
    on({"QX61Modif", "QX61Modif-volumes"}, stopEndsInHourLivedTwice);
    // Past the hourly ring, the counters started again at 15:00 within dT
    // below dTmin (08:49-22:43), below Qmin from 19:20 into the next day:
    // the counter stood from then on, its 4.33 h since the restart all of
    // dT, none operated (seed 232107's shape).
    static const Scenario restartWithinDtThenBelowQmin{
        .name = QStringLiteral("restart-within-dt-then-below-qmin"), .year = 2023, .month = 12, .dayOfMonth = 23,
        .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 16},
        .events = {{{1, 8, 49}, 16, false}, {{1, 22, 43}, 16, true}, {{1, 19, 20}, 10, false},
                   {{2, 11, 13}, 10, true}},
        .steadyFlows = true, .hourlyTo = When{0, 5}};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartWithinDtThenBelowQmin);
    // The counters started again at 06:00 within dT below dTmin
    // (04:48-09:33), out of the work mode from 12:00 to the archive's end:
    // the counter's 6 h since the restart are 06:00-12:00, 3.55 h of them
    // dT, not the day's last 6 h (seed 68264's shape).
    static const Scenario restartWithinDtBeforeWorkModeLeft{
        .name = QStringLiteral("restart-within-dt-before-work-mode-left"), .year = 2021, .month = 2,
        .dayOfMonth = 24, .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 7},
        .events = {{{1, 4, 48}, 16, false}, {{1, 9, 33}, 16, true}, {{1, 12, 0}, 2, false}}};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartWithinDtBeforeWorkModeLeft);
    // Above Qmax 22:10-23:10 and an end of Qmin's error at 23:40 the log
    // never opened: the hour 23:00-24:00 is error time to 23:40 once, not
    // its 10 min of Qmax again beside it: the day 22.5 h, not 22.33 h
    // (seed 245464's shape, its ring, gaps and NaN hours kept).
    static const Scenario unopenedCloseAfterFlowError{
        .name = QStringLiteral("unopened-close-after-flow-error"), .year = 2021, .month = 7, .dayOfMonth = 4,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 1, .missingDays = {0, -1},
        .rolloverAt = When{1, 1},
        .events = {{{1, 22, 10}, 11, false}, {{1, 23, 10}, 11, true}, {{1, 23, 40}, 12, true}},
        .counterThroughFlowErrors = true, .daysBefore = 44, .hourlyFrom = When{0, 5},
        .negativeFlow1 = {When{0, 12}}, .nanHours = {When{-1, 18}, When{1, 8}, When{0, 11}}};
    on({"QX61Modif06", "QX61Modif06-volumes"}, unopenedCloseAfterFlowError);
    // Out of the work mode from 14:58 within a mains outage 08:45-18:31; the
    // mains' return closes it, and its logged end at 18:36 (never open by
    // then) keeps the 5 min after: the hour 18:00-19:00 stopped 36 min; above
    // Qmax since the day before, the day operates 0 h (seed 174551's shape).
    static const Scenario workModeEndAfterMainsReturn{
        .name = QStringLiteral("work-mode-end-after-mains-return"), .year = 2022, .month = 8, .dayOfMonth = 15,
        .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 2, .captionForm = 0,
        .events = {{{2, 14, 58}, 2, false}, {{2, 18, 36}, 2, true}, {{1, 6, 48}, 11, false}, {{2, 8, 45}, 1, false},
                   {{2, 18, 31}, 1, true}, {{1, 2, 34}, 16, false}, {{1, 10, 25}, 16, true}},
        .counterThroughFlowErrors = true, .nanHours = {When{2, 21}, When{1, 23}}, .noRecordsWhileOff = true};
    on({"QX61Modif07", "QX61Modif07-mte"}, workModeEndAfterMainsReturn);
    // The same on QX-61/3: out of the work mode from 05:19, the mains off
    // 08:55-15:04, the work mode's end logged at 15:07: the hour
    // 15:00-16:00 stopped 7 min, the day 9.8 h (seed 166241's shape, its
    // resets, roll-overs and missing days kept).
    static const Scenario workModeEndAfterMainsReturnAllHours{
        .name = QStringLiteral("work-mode-end-after-mains-return-all-hours"), .year = 2022, .month = 9,
        .dayOfMonth = 12, .days = 4, .hourlyDays = {0, 1, 2, 3}, .blockDays = 5, .captionForm = 0,
        .missingDays = {-1, 0}, .resetAt = When{1, 8}, .rolloverAt = When{0, 18},
        .events = {{{2, 18, 10}, 10, false}, {{2, 18, 30}, 10, true}, {{3, 23, 36}, 10, true},
                   {{2, 8, 55}, 1, false}, {{2, 15, 4}, 1, true}, {{2, 5, 19}, 2, false}, {{2, 15, 7}, 2, true}},
        .counterThroughFlowErrors = true, .daysBefore = 30, .steadyFlows = true, .hourlyFrom = When{-1, 5},
        .moreResets = {When{1, 14}}, .channel3RolloverAt = When{0, 12}, .noRecordsWhileOff = true};
    on({"QX613Close", "QX613Close-makeup"}, workModeEndAfterMainsReturnAllHours);
    // The clock set back at 06:00 to 05:00 within dT below dTmin (from the
    // day before to 08:10), above Qmax and below Qmin across the hour lived
    // twice: the counter ran on through 7.67 h of that dT, not the 8 h the
    // log's stamps give, and the row and the summary take the hours' 15.83 h
    // (seed 257998's shape).
    static const Scenario setBackWithinDtBesideOverlappingFlows{
        .name = QStringLiteral("set-back-within-dt-beside-overlapping-flows"), .year = 2021, .month = 10,
        .dayOfMonth = 9, .days = 2, .hourlyDays = {1}, .captionForm = 0,
        .events = {{{0, 17, 43}, 16, false}, {{1, 9, 10}, 16, true}, {{1, 5, 17}, 11, false},
                   {{1, 6, 17}, 11, true}, {{1, 5, 37}, 12, false}, {{1, 6, 47}, 12, true}},
        .clockStepBack = When{1, 7}};
    on({"QX61Modif", "QX61Modif-onepipe"}, setBackWithinDtBesideOverlappingFlows);
    // Past the hourly ring the counters start again at 02:00, after a
    // roll-over the day before: every reading of the day stands above the
    // day before's, and only the counter's 18.83 h, short of the 24 h the
    // log leaves it running, tells the restart; its 22 h since then less
    // dT (17:12-22:05) are the day's 17.12 h (seed 155613's shape).
    static const Scenario restartShortOfTheLogPastTheRing{
        .name = QStringLiteral("restart-short-of-the-log-past-the-ring"), .year = 2023, .month = 2,
        .dayOfMonth = 22, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 3},
        .rolloverAt = When{0, 19}, .events = {{{1, 17, 12}, 16, false}, {{1, 22, 5}, 16, true}},
        .daysBefore = 1, .hourlyTo = When{0, 8}};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartShortOfTheLogPastTheRing);
    // Past the hourly ring the counters start again at 14:00 within dT
    // below dTmin (02:03 to the archive's end), after a roll-over the day
    // before: the counter's 3.5 h gain spans the restart, its 10 h since
    // then all of dT, so the summary operates the row's 0, not the log's
    // 2.05 h before the restart (seed 206508's shape).
    static const Scenario restartWithinDtShortOfTheLog{
        .name = QStringLiteral("restart-within-dt-short-of-the-log"), .year = 2021, .month = 11,
        .dayOfMonth = 9, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 15},
        .rolloverAt = When{0, 18}, .events = {{{1, 2, 3}, 16, false}}, .hourlyTo = When{0, 4}};
    on({"QX61Modif", "QX61Modif-onepipe"}, restartWithinDtShortOfTheLog);
    // The mains off from 05:01 into the next day, no hourly record written
    // meanwhile; the counters start again at 12:00 and 15:00 while off:
    // the day's flow is its hours' up to 05:00, the readings since the
    // restarts 0 (seed 220814's shape).
    static const Scenario restartWhileOffPastTheHours{
        .name = QStringLiteral("restart-while-off-past-the-hours"), .year = 2022, .month = 9, .dayOfMonth = 24,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 0, .resetAt = When{0, 13},
        .events = {{{0, 5, 1}, 1, false}, {{1, 0, 53}, 1, true}, {{0, 23, 38}, 1, false}, {{1, 10, 34}, 1, true}},
        .moreResets = {When{0, 16}}, .noRecordsWhileOff = true};
    on({"QX613Open", "QX613Open-volumes", "QX613Close"}, restartWhileOffPastTheHours);
    // The first day without the day before's record, the clock set back at
    // 16:00 and an hour missing; below Qmin from 15:20, the mains back at
    // 20:03 inside it: its summary takes the record's own time as its row
    // does, beside the whole stop (seed 211592's shape).
    static const Scenario stopWithinFlowErrorsOfASetBackDay{
        .name = QStringLiteral("stop-within-flow-errors-of-a-set-back-day"), .year = 2021, .month = 10,
        .dayOfMonth = 1, .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 1,
        .missingHours = {When{1, 3}, When{0, 10}}, .missingDays = {-1},
        .events = {{{0, 20, 3}, 1, true}, {{-1, 5, 25}, 2, false}, {{-1, 9, 50}, 2, true},
                   {{0, 15, 20}, 12, false}, {{1, 10, 57}, 12, true}, {{2, 8, 22}, 1, false}},
        .daysBefore = 3, .clockStepBack = When{0, 16}, .noRecordsWhileOff = true};
    on({"QX613Close"}, stopWithinFlowErrorsOfASetBackDay);
    // A day without hourly records: a fault open from 08:22, the work mode
    // left 12:26-12:36 closing it, its end at 12:36 no longer open (the
    // clock set back before): the hour counts its fault once, not past the
    // hour (seed 295972's shape).
    static const Scenario faultEndAfterTheWorkModeClosedIt{
        .name = QStringLiteral("fault-end-after-the-work-mode-closed-it"), .year = 2021, .month = 5,
        .dayOfMonth = 18, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 4, .captionForm = 0,
        .resetAt = When{2, 14},
        .events = {{{2, 8, 22}, 10, false}, {{2, 12, 36}, 10, true}, {{0, 11, 7}, 11, false},
                   {{0, 11, 37}, 11, true}, {{0, 8, 1}, 10, false}, {{0, 19, 13}, 10, true},
                   {{2, 12, 26}, 2, false}, {{2, 12, 36}, 2, true}, {{0, 22, 22}, 12, false},
                   {{0, 23, 32}, 12, true}},
        .hotSupply = {When{-1, 16}, When{1, 22}}, .daysBefore = 29, .hourlyFrom = When{1, 13},
        .hourlyTo = When{1, 23}, .moreResets = {When{2, 17}}, .clockStepBack = When{0, 6}};
    on({"QX613Close-onechannel"}, faultEndAfterTheWorkModeClosedIt);
    // The mains off 12:21 to 04:18 the next day, every integrator restarted
    // at 02:00 within: the counter reads at the day's end just the hours
    // operated since, though it gained less (seed 554052's shape).
    static const Scenario restartWhileOffReadingTheHours{
        .name = QStringLiteral("restart-while-off-reading-the-hours"), .year = 2021, .month = 11, .dayOfMonth = 5,
        .days = 3, .hourlyDays = {2}, .blockDays = 3, .captionForm = 0, .resetAt = When{2, 2},
        .rolloverAt = When{1, 5},
        .events = {{{1, 12, 21}, 1, false}, {{2, 4, 18}, 1, true}, {{-1, 21, 0}, 2, false}, {{-1, 21, 5}, 2, true},
                   {{3, 13, 18}, 11, false}, {{2, 7, 3}, 12, true}}};
    on({"RW58Modif"}, restartWhileOffReadingTheHours);
    // Two restarts at 19:00 and 20:00 of a day the counter read as a
    // roll-over minutes beyond the day, a roll-over the day after (seed
    // 413046's shape).
    static const Scenario rolloverMinutesBeyondTheDay{
        .name = QStringLiteral("rollover-minutes-beyond-the-day"), .year = 2022, .month = 8, .dayOfMonth = 22,
        .days = 4, .hourlyDays = {0, 1, 2, 3}, .blockDays = 2, .captionForm = 0, .resetAt = When{0, 19},
        .rolloverAt = When{1, 2},
        .events = {{{1, 1, 34}, 2, false}, {{1, 18, 52}, 2, true}, {{-1, 21, 30}, 11, false}, {{0, 6, 9}, 11, true},
                   {{1, 3, 52}, 2, false}, {{1, 21, 54}, 2, true}, {{3, 5, 51}, 1, false}, {{4, 0, 54}, 1, true}},
        .daysBefore = 3, .moreResets = {When{0, 20}}, .nanHours = {When{3, 19}, When{-1, 10}}};
    on({"RW58Normal-onepipe"}, rolloverMinutesBeyondTheDay);
    // The clock set back at 17:00 into an hour whose supply read 250 °C:
    // the page keeps the first of the two records, the daily record's mean
    // holds the other (seed 474986's shape).
    static const Scenario hotHourLivedTwice{
        .name = QStringLiteral("hot-hour-lived-twice"), .year = 2023, .month = 8, .dayOfMonth = 7, .days = 3,
        .hourlyDays = {2}, .blockDays = 3, .captionForm = 1, .resetAt = When{0, 6}, .rolloverAt = When{2, 8},
        .hotSupply = {When{2, 17}}, .nanHours = {When{0, 11}}, .clockStepBack = When{2, 17}};
    on({"RW58Normal-onepipe"}, hotHourLivedTwice);
    // The hourly ring ending at 18:00 of a day whose counters restarted at
    // 02:00 after a roll-over the day before (seed 463032's shape).
    static const Scenario restartBeforeTheRingsEnd{
        .name = QStringLiteral("restart-before-the-rings-end"), .year = 2022, .month = 9, .dayOfMonth = 6,
        .days = 2, .hourlyDays = {1}, .blockDays = 6, .captionForm = 1, .resetAt = When{1, 2},
        .rolloverAt = When{0, 23}, .hotSupply = {When{0, 15}, When{-1, 15}, When{1, 3}}, .daysBefore = 43,
        .hourlyFrom = When{0, 19}, .hourlyTo = When{1, 18}, .clockStepBack = When{0, 8}};
    on({"RW58Normal"}, restartBeforeTheRingsEnd);
    // The clock set back at 15:00, the record of the hour lived twice lost:
    // 24 records of a 25-hour day (seed 598371's shape).
    static const Scenario lostRecordOfTheHourLivedTwice{
        .name = QStringLiteral("lost-record-of-the-hour-lived-twice"), .year = 2023, .month = 2, .dayOfMonth = 17,
        .days = 2, .hourlyDays = {0}, .blockDays = 7, .captionForm = 1,
        .missingHours = {When{0, 15}, When{-1, 4}, When{-1, 8}}, .rolloverAt = When{0, 2},
        .counterThroughFlowErrors = true, .daysBefore = 41, .hourlyFrom = When{-1, 19},
        .clockStepBack = When{0, 15}};
    on({"Pn7701Modif", "Pn7701Modif-volumes"}, lostRecordOfTheHourLivedTwice);
    // Below Qmin from 09:27 the day before to 03:23, the counters start
    // again at 02:00 after a roll-over the day before, only the counter's
    // short gain telling it; the hour ending 07:00 reads NaN: its amounts
    // are lost to the hours' sums, and the day summary takes the readings
    // since the restart, as the row does (seed 531903's shape).
    static const Scenario restartBesideANanHour{
        .name = QStringLiteral("restart-beside-a-nan-hour"), .year = 2021, .month = 11, .dayOfMonth = 9,
        .days = 2, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 2}, .rolloverAt = When{0, 6},
        .events = {{{0, 9, 27}, 12, false}, {{1, 3, 23}, 12, true}}, .nanHours = {When{1, 7}}};
    on({"QX61Modif07", "QX61Modif07-mte"}, restartBesideANanHour);
    // The clock set back at 05:00 to 04:00, the second record of the hour
    // lived twice lost: the "Итого" is the 24 rows', the day summary the
    // counters' 25 hours, the lost hour's M2 above any row's (seed 452090's
    // shape).
    static const Scenario setBackHourLostAboveTheRows{
        .name = QStringLiteral("set-back-hour-lost-above-the-rows"), .year = 2022, .month = 3, .dayOfMonth = 7,
        .days = 3, .hourlyDays = {2}, .captionForm = 1, .missingHours = {When{2, 5}}, .daysBefore = 3,
        .clockStepBack = When{2, 5}};
    on({"QX61Modif06"}, setBackHourLostAboveTheRows);
    // The work mode's end at 00:28 the log never opened, the hourly ring
    // from 09:00, the counter past its limit at 17:00 and the clock set back
    // at 20:00: the line's Tраб is the log's 23.533 h, the row the counter's
    // float readings near 99,984 h, a step apart (seed 545016's shape).
    static const Scenario lineBesideACounterNearItsLimit{
        .name = QStringLiteral("line-beside-a-counter-near-its-limit"), .year = 2022, .month = 8, .dayOfMonth = 1,
        .days = 2, .hourlyDays = {1}, .captionForm = 0, .rolloverAt = When{1, 17},
        .events = {{{1, 0, 28}, 2, true}}, .daysBefore = 37, .hourlyFrom = When{1, 9},
        .clockStepBack = When{1, 20}};
    on({"QX61Modif07-volumes"}, lineBesideACounterNearItsLimit);
    // The mains off 09:22-22:44 of the second day; the fourth day's
    // mains-off whose start the log lost, ended 21:01: the counter, some
    // 20,500 h on, gains four float steps short of 24 h, and
    // so does the record's own day time; the row keeps the counter's time,
    // no rounding (seed 336748's shape).
    static const Scenario minuteOffBesideCounterSteps{
        .name = QStringLiteral("minute-off-beside-counter-steps"), .year = 2022, .month = 10, .dayOfMonth = 10,
        .days = 4, .hourlyDays = {3}, .blockDays = 1, .captionForm = 0,
        .events = {{{3, 21, 1}, 2, true}, {{1, 9, 22}, 1, false}, {{1, 22, 44}, 1, true}}, .daysBefore = 1,
        .steadyFlows = true};
    on({"QX613Close-makeup-m", "QX613Close"}, minuteOffBesideCounterSteps);
    // The mains off 03:49-12:59, every counter restarting at 13:00 and at
    // 14:00 again: the second restart's counter reads the hour's own time,
    // a minute above its difference; the hour operated all of it (seed
    // 347502's shape).
    static const Scenario restartsAMinuteApart{
        .name = QStringLiteral("restarts-a-minute-apart"), .year = 2023, .month = 3, .dayOfMonth = 5, .days = 2,
        .hourlyDays = {0}, .blockDays = 4, .captionForm = 1, .resetAt = When{0, 13},
        .events = {{{0, 3, 49}, 2, false}, {{0, 12, 59}, 2, true}}, .daysBefore = 1, .moreResets = {When{0, 14}}};
    on({"QX613Close-makeup-m", "QX613Close"}, restartsAMinuteApart);
    // Above Qmax from the day before, the counter running through it; the
    // clock set back at 20:00 and the mains off from 19:13 of the hour
    // lived twice to the next morning, nothing written meanwhile: the day
    // summary keeps the rows' time beside the flow errors and the stops
    // (seed 465072's shape).
    static const Scenario stopsSharingTheHourLivedTwice{
        .name = QStringLiteral("stops-sharing-the-hour-lived-twice"), .year = 2021, .month = 8,
        .dayOfMonth = 14, .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 1,
        .events = {{{-1, 2, 52}, 11, false}, {{0, 19, 13}, 1, false}, {{1, 9, 6}, 1, true},
                   {{1, 14, 0}, 11, true}},
        .counterThroughFlowErrors = true, .steadyFlows = true, .clockStepBack = When{0, 20},
        .noRecordsWhileOff = true};
    on({"QX613Close-onechannel"}, stopsSharingTheHourLivedTwice);
    // The counter near its limit, below Qmin 11:22-22:46: the two hours it
    // ran in part read a float step off their minutes, in the "Итого"'s
    // idle time as in its operating time (seed 420448's shape).
    static const Scenario idleHoursOfCounterStepsNearTheLimit{
        .name = QStringLiteral("idle-hours-of-counter-steps-near-the-limit"), .year = 2023, .month = 1,
        .dayOfMonth = 6, .days = 4, .hourlyDays = {0, 1, 2, 3}, .blockDays = 4, .captionForm = 1,
        .rolloverAt = When{1, 16},
        .events = {{{0, 16, 9}, 16, true}, {{1, 9, 54}, 2, false}, {{1, 12, 16}, 2, true},
                   {{0, 11, 22}, 10, false}, {{0, 22, 46}, 10, true}, {{-1, 12, 16}, 1, false},
                   {{-1, 18, 30}, 1, true}},
        .noFlowDays = {2}, .steadyFlows = true, .rolloverWhereRunning = true};
    on({"QX61Modif-onepipe", "QX61Modif"}, idleHoursOfCounterStepsNearTheLimit);
    // The clock set back at 16:00, the counters near their limits passing
    // them in the hour after the repeated stamp: a roll-over over the 25 h
    // the day ran, not a restart (seed 383094's shape).
    static const Scenario rolloverAfterTheStampLivedTwice{
        .name = QStringLiteral("rollover-after-the-stamp-lived-twice"), .year = 2022, .month = 9,
        .dayOfMonth = 10, .days = 2, .hourlyDays = {0, 1}, .blockDays = 6, .captionForm = 0,
        .rolloverAt = When{0, 17}, .events = {{{1, 9, 35}, 12, false}, {{1, 22, 16}, 12, true}},
        .daysBefore = 1, .clockStepBack = When{0, 16}, .rolloverWhereRunning = true};
    on({"QX61Modif-onepipe", "QX61Modif"}, rolloverAfterTheStampLivedTwice);
    // The counter near its limit (a roll-over two days on) runs one step
    // of its float reading in the half minute between each of three flow
    // errors below Qmin and the hour's end: each hour is that step's, not
    // none (seed 589211's shape).
    static const Scenario stepPastAFlowErrorNearTheLimit{
        .name = QStringLiteral("step-past-a-flow-error-near-the-limit"), .year = 2022, .month = 4,
        .dayOfMonth = 7, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 7, .captionForm = 0,
        .rolloverAt = When{2, 11},
        .events = {{{0, 17, 14}, 12, false}, {{0, 18, 28}, 12, true}, {{2, 9, 24}, 11, false},
                   {{2, 19, 3}, 11, true}, {{2, 0, 52}, 10, false}, {{2, 9, 37}, 10, true},
                   {{0, 19, 46}, 12, false}, {{0, 20, 59, 30}, 12, true}, {{0, 21}, 12, false},
                   {{0, 21, 59, 30}, 12, true}, {{0, 22}, 12, false}, {{0, 22, 59, 30}, 12, true},
                   {{-1, 16, 11}, 11, false}, {{-1, 17, 11}, 11, true}, {{-1, 16, 31}, 12, false},
                   {{-1, 17, 41}, 12, true}},
        .daysBefore = 26, .hourlyFrom = When{-1, 16}};
    on({"QX61Modif", "QX61Modif-volumes"}, stepPastAFlowErrorNearTheLimit);
    // The counter near its limit, the mains back at 18:01: the hour to
    // 19:00 ran within a step of the whole hour, yet a minute short of it
    // (seed 529019's shape).
    static const Scenario mainsBackWithinAStepNearTheLimit{
        .name = QStringLiteral("mains-back-within-a-step-near-the-limit"), .year = 2021, .month = 12,
        .dayOfMonth = 7, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 5, .captionForm = 1,
        .rolloverAt = When{2, 13},
        .events = {{{0, 4, 45}, 2, false}, {{0, 18, 1}, 2, true}, {{3, 20, 46}, 2, false},
                   {{-1, 2, 19}, 10, false}, {{-1, 20, 7}, 10, true}, {{-1, 19, 52}, 16, false},
                   {{0, 9, 45}, 16, true}},
        .negativeFlow2 = {When{1, 22}}, .daysBefore = 28, .hourlyFrom = When{-1, 3},
        .channel3RolloverAt = When{2, 22}};
    on({"QX61Modif", "QX61Modif-volumes"}, mainsBackWithinAStepNearTheLimit);
    // Every hourly record of the second day NaN, the counters rolling over
    // at 10:00 and starting again at 20:00: the hours operate what their
    // error statistics leave, the row the readings' difference, read as a
    // roll-over (seed 494168's shape).
    static const Scenario nanDayBesideRolloverAndReset{
        .name = QStringLiteral("nan-day-beside-rollover-and-reset"), .year = 2023, .month = 6, .dayOfMonth = 6,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 2, .captionForm = 0, .resetAt = When{1, 20},
        .rolloverAt = When{1, 10}, .events = {{{0, 13, 26}, 1, false}, {{0, 17, 27}, 1, true}}, .daysBefore = 1,
        .nanHours = [] {
          std::vector<When> hours;
          for (int hour = 1; hour <= 24; ++hour) hours.push_back(When{1, hour});
          return hours;
        }()};
    on({"QX61Modif", "QX61Modif-onepipe"}, nanDayBesideRolloverAndReset);
    // The clock set back at 07:00, the log holding no correction, the
    // counters rolling over in the hour after the one stamped twice: the
    // day ran 25 hours, its roll-over no restart (seed 526506's shape).
    static const Scenario rolloverAfterAnHourStampedTwice{
        .name = QStringLiteral("rollover-after-an-hour-stamped-twice"), .year = 2023, .month = 7, .dayOfMonth = 5,
        .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 1, .captionForm = 0, .rolloverAt = When{2, 8},
        .events = {{{3, 9, 21}, 2, false}, {{3, 18, 52}, 2, true}, {{3, 1, 4}, 2, false}, {{3, 13, 42}, 2, true}},
        .daysBefore = 40, .hourlyFrom = When{-1, 19}, .clockStepBack = When{2, 7}};
    on({"QX61Modif", "QX61Modif-onepipe"}, rolloverAfterAnHourStampedTwice);
    // A day without hourly records, then the clock set back within the
    // next day's first hour: its stamp holds two records and no hour
    // before them, yet two hours of heat (seed 493484's shape).
    static const Scenario stampedTwiceAfterADayWithoutHours{
        .name = QStringLiteral("stamped-twice-after-a-day-without-hours"), .year = 2023, .month = 8,
        .dayOfMonth = 17, .days = 2, .hourlyDays = {0, 1}, .blockDays = 6, .captionForm = 1,
        .missingHours = [] {
          std::vector<When> hours;
          for (int hour = 1; hour <= 24; ++hour) hours.push_back(When{0, hour});
          return hours;
        }(),
        .daysBefore = 3, .steadyFlows = true, .clockStepBack = When{1, 2}};
    on({"QX61Modif", "QX61Modif-onepipe"}, stampedTwiceAfterADayWithoutHours);
    // The clock set back at 17:00, the counter rolling over at 13:00 and
    // running on below Qmin from 23:47, the hour to 01:00 missing: the row's volumes leave out the
    // hour beyond its rows across the roll-over as without it, as the day
    // summary does (seed 491513's shape).
    static const Scenario setBackAcrossARolloverBelowQmin{
        .name = QStringLiteral("set-back-across-a-rollover-below-qmin"), .year = 2023, .month = 5,
        .dayOfMonth = 8, .days = 2, .hourlyDays = {0, 1}, .blockDays = 1, .captionForm = 1,
        .missingHours = {When{1, 1}}, .rolloverAt = When{1, 13},
        .events = {{{2, 0, 47}, 10, false}, {{2, 3, 16}, 10, true}}, .daysBefore = 3, .clockStepBack = When{1, 17}};
    on({"QX61Modif-volumes"}, setBackAcrossARolloverBelowQmin);
    // The counters near their limits start again at 15:00 behind a NaN
    // hour to 14:00, which no hour tells: the day summary's masses are the
    // readings since the restart, as its row's (seed 522617's shape).
    static const Scenario restartBehindANanHour{
        .name = QStringLiteral("restart-behind-a-nan-hour"), .year = 2023, .month = 5, .dayOfMonth = 10,
        .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 0, .resetAt = When{0, 15},
        .rolloverAt = When{1, 6}, .daysBefore = 1, .nanHours = {When{0, 14}}};
    on({"QX61Modif"}, restartBehindANanHour);
    // Without the day before's record, the first day's hours (one missing)
    // stand in beside its record's t1 out of range: its row shows no supply
    // pipe heat, and the "Итого" row and the footer add none (seed 307989's
    // shape).
    static const Scenario pipeHeatOfARejectedT1InNoSum{
        .name = QStringLiteral("pipe-heat-of-a-rejected-t1-in-no-sum"), .year = 2022, .month = 4,
        .dayOfMonth = 19, .days = 3, .hourlyDays = {0}, .blockDays = 2, .captionForm = 1,
        .missingHours = {When{0, 5}}, .missingDays = {-1}, .daysBefore = 1, .hotSupplyDays = {0}};
    on({"QX613Open-coldwater-ch3"}, pipeHeatOfARejectedT1InNoSum);
    // The first day's hours all NaN, two restarts and below Qmin; the clock
    // set back at 09:00 on the last day, alone in its block: the day's t2
    // stands at a half, 46.95 °C, and its "Итого" shows the row's 47.0, not
    // its float mean a unit in the last place short of it (seed 377182's
    // shape).
    static const Scenario oneDayBlockAtAHalf = [] {
      Scenario s{.name = QStringLiteral("one-day-block-at-a-half"), .year = 2023, .month = 5, .dayOfMonth = 15,
                 .days = 3, .hourlyDays = {2}, .blockDays = 2, .captionForm = 0,
                 .missingHours = {When{0, 11}, When{0, 24}}, .resetAt = When{0, 18},
                 .events = {{{0, 16, 47}, 11, false}, {{0, 18, 14}, 11, true}, {{1, 13, 12}, 16, false},
                            {{1, 14, 39}, 16, true}},
                 .daysBefore = 1, .steadyFlows = true, .moreResets = {When{0, 21}},
                 .clockStepBack = When{2, 9}};
      for (int h = 1; h <= 24; ++h) s.nanHours.push_back(When{0, h});
      return s;
    }();
    on({"QX613Open-coldwater"}, oneDayBlockAtAHalf);
    // Past the hourly archive's end (14:00) every integrator starts again at
    // 17:00 and 23:00, after the third channel's roll-over the day before:
    // its readings fall from 0.6 t to 0.5 t, and the day summary, taking the
    // hours' 1.1 t, tells its restart as the day row does (seed 326833's
    // shape).
    static const Scenario thirdPipeFallenAtItsRestartPastTheHours = [] {
      Scenario s{.name = QStringLiteral("third-pipe-fallen-at-its-restart-past-the-hours"), .year = 2022,
                 .month = 10, .dayOfMonth = 2, .days = 4, .hourlyDays = {2}, .blockDays = 2, .captionForm = 1,
                 .missingHours = {When{-1, 20}, When{3, 9}}, .missingDays = {0, -1}, .resetAt = When{2, 17},
                 .events = {{{1, 17, 48}, 16, false}, {{1, 21, 21}, 16, true}, {{2, 4, 23}, 16, false},
                            {{2, 14, 24}, 16, true}, {{1, 7, 2}, 11, false}, {{1, 8, 2}, 11, true},
                            {{1, 7, 22}, 12, false}, {{1, 8, 32}, 12, true}},
                 .daysBefore = 1, .noFlowDays = {2}, .hourlyTo = When{2, 14}, .moreResets = {When{2, 23}},
                 .channel3RolloverAt = When{1, 19}};
      for (int h = 1; h <= 24; ++h) s.missingHours.push_back(When{1, h});
      return s;
    }();
    on({"QX613Open-default-form"}, thirdPipeFallenAtItsRestartPastTheHours);
    // Below Qmin from 10:44, the clock set back at 11:00, and an end above
    // Qmax at 10:24 the log never opened: its minutes lie within the period
    // below Qmin, and the day row counts them once, as its hours do (seed
    // 408540's shape).
    static const Scenario unopenedCloseWithinAnOpenPeriodAfterAClockStep{
        .name = QStringLiteral("unopened-close-within-an-open-period-after-a-clock-step"), .year = 2021,
        .month = 5, .dayOfMonth = 21, .days = 3, .hourlyDays = {2}, .blockDays = 5, .captionForm = 0,
        .resetAt = When{2, 10}, .rolloverAt = When{2, 16},
        .events = {{{2, 10, 44}, 13, false}, {{2, 11, 24}, 11, true}, {{3, 5, 14}, 13, true}},
        .counterThroughFlowErrors = true, .clockStepBack = When{2, 12}};
    on({"RW58Normal"}, unopenedCloseWithinAnOpenPeriodAfterAClockStep);
    // A reset day after flow below Qmin to 11:08, the mains off from 13:52
    // to 01:57 the next day and no hourly record while off: the counter's time across the gap is the
    // 52 minutes before the outage and the 3 after, each hour taking what
    // the log leaves it running, not an even share of the gap (seed
    // 468053's shape).
    static const Scenario gapCounterAcrossMidnightByTheLog{
        .name = QStringLiteral("gap-counter-across-midnight-by-the-log"), .year = 2023, .month = 9,
        .dayOfMonth = 21, .days = 3, .hourlyDays = {0}, .blockDays = 1, .captionForm = 1, .resetAt = When{0, 12},
        .rolloverAt = When{0, 20},
        .events = {{{-1, 20, 20}, 12, false}, {{0, 11, 8}, 12, true}, {{0, 13, 52}, 1, false}, {{1, 1, 57}, 1, true}},
        .counterThroughFlowErrors = true, .daysBefore = 1, .noRecordsWhileOff = true};
    on({"QX61ModifM401_00"}, gapCounterAcrossMidnightByTheLog);
    // The clock set back at 09:00, the mains off from 18:19 to 03:24 the next
    // day and no hourly record until the day after: the counter stood
    // through the next day's flow error too, so what it ran across the gap
    // leaves the evening's 19 minutes their own (seed 110739's shape).
    static const Scenario gapCounterPastADayOfFlowErrors = [] {
      Scenario s{.name = QStringLiteral("gap-counter-past-a-day-of-flow-errors"), .year = 2023, .month = 9,
                 .dayOfMonth = 6, .days = 3, .hourlyDays = {0}, .blockDays = 3, .captionForm = 0,
                 .rolloverAt = When{0, 12},
                 .events = {{{0, 19, 19}, 1, false}, {{1, 4, 24}, 1, true}, {{-1, 20, 8}, 1, false},
                            {{0, 0, 21}, 1, true}, {{1, 14, 39}, 10, false}, {{1, 23, 16}, 10, true}},
                 .daysBefore = 40, .hourlyFrom = When{-1, 10}, .hourlyTo = When{2, 3},
                 .clockStepBack = When{0, 10}, .noRecordsWhileOff = true};
      for (int h = 1; h <= 24; ++h) s.missingHours.push_back(When{1, h});
      return s;
    }();
    on({"QX61ModifM401_00"}, gapCounterPastADayOfFlowErrors);
    // Every hour NaN, every integrator restarted at 08:00 and the mains off
    // 08:30-18:53, flow above Qmax and below Qmin before and after it: the
    // counter's 5.617 h since the restart reach back over the outage, all
    // of them in flow errors, and the row operates nothing (seed 607751's
    // shape).
    static const Scenario restartReachingBackOverALongOutage = [] {
      Scenario s{.name = QStringLiteral("restart-reaching-back-over-a-long-outage"), .year = 2023, .month = 2,
                 .dayOfMonth = 13, .days = 2, .hourlyDays = {0}, .blockDays = 1, .captionForm = 1,
                 .missingHours = {When{0, 24}}, .resetAt = When{0, 9},
                 .events = {{{1, 3, 10}, 1, false}, {{1, 8, 39}, 1, true}, {{0, 8, 30}, 1, false},
                            {{0, 18, 53}, 1, true}, {{2, 4, 59}, 12, false}, {{2, 14, 34}, 12, true},
                            {{0, 0, 44}, 11, false}, {{0, 1, 4}, 12, false}},
                 .counterThroughFlowErrors = true, .daysBefore = 1};
      for (int h = 1; h <= 24; ++h) {
        s.missingHours.push_back(When{1, h});
        s.nanHours.push_back(When{0, h});
      }
      return s;
    }();
    on({"QX61Modif07-mte"}, restartReachingBackOverALongOutage);
    // The clock set back at 13:00, the work mode left from 05:27, every
    // integrator started again in the hour after the stamp lived twice with
    // the counter near its limit: its fall across the two runs is a restart,
    // not a roll-over of 1.6 h the stops did not leave (seed 581086's shape).
    static const Scenario restartAcrossTheStepWhileStopped{
        .name = QStringLiteral("restart-across-the-step-while-stopped"), .year = 2023, .month = 12,
        .dayOfMonth = 2, .days = 2, .hourlyDays = {0}, .blockDays = 4, .captionForm = 1, .resetAt = When{0, 15},
        .rolloverAt = When{1, 2},
        .events = {{{0, 5, 27}, 2, false}, {{0, 23, 53}, 2, true}, {{1, 23, 29}, 11, false}},
        .daysBefore = 3, .steadyFlows = true, .hourlyTo = When{1, 8}, .channel3RolloverAt = When{1, 10},
        .clockStepBack = When{0, 14}};
    on({"QX613Close-onechannel"}, restartAcrossTheStepWhileStopped);
    // A day without hourly records, then the clock set back at 02:00: the
    // stamp 01:00 on two records and no record before them. The hour is
    // estimated for its first record only; the second ran from it, and the
    // "Итого" heat is the day's (seed 449480's shape).
    static const Scenario stampTwiceAfterADayWithoutHours = [] {
      Scenario s{.name = QStringLiteral("stamp-twice-after-a-day-without-hours"), .year = 2021, .month = 8,
                 .dayOfMonth = 1, .days = 2, .hourlyDays = {1}, .blockDays = 1, .captionForm = 0,
                 .clockStepBack = When{1, 2}};
      for (int h = 1; h <= 24; ++h) s.missingHours.push_back(When{0, h});
      return s;
    }();
    on({"QX61Modif", "QX61Modif-onepipe"}, stampTwiceAfterADayWithoutHours);
    // Every hourly record of the day NaN; the counters pass their limits at
    // 07:00 and start again at 08:00: the readings read as a roll-over
    // (23.5 h, the summary's Tраб), the hours take the log's 24 h (seed
    // 335999's shape).
    static const Scenario nanDayRolloverThenRestart = [] {
      Scenario s{.name = QStringLiteral("nan-day-rollover-then-restart"), .year = 2022, .month = 5,
                 .dayOfMonth = 2, .days = 2, .hourlyDays = {0}, .blockDays = 2, .captionForm = 1,
                 .resetAt = When{0, 8}, .rolloverAt = When{0, 7}};
      for (int h = 1; h <= 24; ++h) s.nanHours.push_back(When{0, h});
      return s;
    }();
    on({"QX61Modif"}, nanDayRolloverThenRestart);
    // A day without hourly records, dT below dTmin 02:21-04:37, the
    // counters passing their limits at 09:00 and starting again at 20:00:
    // the readings read as a roll-over of 13.5 h, and the row operates them
    // less the 2.267 h of dT (seed 353573's shape).
    static const Scenario dtBesideCounterShortOfTheDay = [] {
      Scenario s{.name = QStringLiteral("dt-beside-counter-short-of-the-day"), .year = 2023, .month = 10,
                 .dayOfMonth = 15, .days = 2, .hourlyDays = {0}, .captionForm = 0, .resetAt = When{0, 20},
                 .rolloverAt = When{0, 9}, .events = {{{0, 2, 21}, 16, false}, {{0, 4, 37}, 16, true}},
                 .daysBefore = 3, .rolloverWhereRunning = true};
      for (int h = 1; h <= 24; ++h) s.missingHours.push_back(When{0, h});
      return s;
    }();
    on({"QX61Modif", "QX61Modif-volumes"}, dtBesideCounterShortOfTheDay);
    // Every integrator starts again at 14:00 near its limit, the heat's
    // readings across the period passing for a roll-over; the day row tells
    // the counter's restart, and the period's heat is its rows' (seed
    // 443177's shape).
    static const Scenario periodHeatBesideACounterRestart{
        .name = QStringLiteral("period-heat-beside-a-counter-restart"), .year = 2022, .month = 12,
        .dayOfMonth = 8, .days = 4, .hourlyDays = {1}, .blockDays = 1, .captionForm = 0, .missingDays = {2},
        .resetAt = When{0, 14}, .rolloverAt = When{1, 8}, .daysBefore = 33, .hourlyFrom = When{1, 12},
        .rolloverWhereRunning = true};
    on({"QX61Modif", "QX61Modif-volumes"}, periodHeatBesideACounterRestart);
    // The mains off from 23:07 the day before to 11:40, every integrator
    // restarting at 08:00 meanwhile, dT below dTmin 11:40-11:46 at the
    // mains' return, no hourly record that day: the counter's span from
    // 11:46 holds none of that dT (seed 462237's shape).
    static const Scenario restartBehindDtAtTheMainsReturn{
        .name = QStringLiteral("restart-behind-dt-at-the-mains-return"), .year = 2023, .month = 1, .dayOfMonth = 22,
        .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 8},
        .events = {{{1, 8, 46}, 16, false}, {{1, 11, 46}, 16, true}, {{0, 23, 7}, 1, false}, {{1, 11, 40}, 1, true}},
        .hourlyFrom = When{2, 4}, .noRecordsWhileOff = true};
    on({"QX61Modif07"}, restartBehindDtAtTheMainsReturn);
    // The clock set back at 15:00, every integrator restarting at 20:00 and
    // 22:00 some 24.5 h short of the counter's limit: its 4 h at the day's
    // end read as a roll-over only within the day's 25 h, and then as 28.5 h,
    // more than the day held; it started again (seed 326817's shape).
    static const Scenario restartsBesideASetBackNearTheLimit{
        .name = QStringLiteral("restarts-beside-a-set-back-near-the-limit"), .year = 2022, .month = 2,
        .dayOfMonth = 22, .days = 3, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 20},
        .rolloverAt = When{2, 1}, .daysBefore = 3, .moreResets = {When{1, 22}}, .clockStepBack = When{1, 15}};
    on({"QX61Modif07-mte"}, restartsBesideASetBackNearTheLimit);
    // The counters roll over at 20:00 on the first day and start again at
    // 16:00 on the second, whose hours run 18:00 to 21:00 only: the counter
    // gained on the day what the hours operated, and only the first hour's
    // readings, below the day before's, tell the restart.
    static const Scenario restartBeforeShortHoursGainingTheirTime{
        .name = QStringLiteral("restart-before-short-hours-gaining-their-time"), .year = 2022, .month = 10,
        .dayOfMonth = 13, .days = 3, .hourlyDays = {1}, .blockDays = 4, .captionForm = 1, .resetAt = When{1, 16},
        .rolloverAt = When{0, 20}, .daysBefore = 40, .hourlyFrom = When{1, 18}, .hourlyTo = When{1, 21}};
    on({"QX613Open"}, restartBeforeShortHoursGainingTheirTime);
    // The clock set back at 12:00 to 11:00, the mains off from 11:40 of the
    // second run to 12:54, no record written while off: the hour 11:00 has
    // the first run's record only, and the counter's difference to 13:00
    // spans the second run's 40 minutes as well.
    static const Scenario secondRunUnrecordedBeforeAStop{
        .name = QStringLiteral("second-run-unrecorded-before-a-stop"), .year = 2022, .month = 7, .dayOfMonth = 7,
        .days = 1, .hourlyDays = {0}, .captionForm = 1,
        .events = {{{0, 12, 40}, 1, false}, {{0, 13, 54}, 1, true}}, .clockStepBack = When{0, 13},
        .noRecordsWhileOff = true};
    on({"QX613Open", "QX613Close"}, secondRunUnrecordedBeforeAStop);
    // The clock set back at 14:00 to 13:00, below Qmin from 13:21 of the
    // first run to 13:58 of the second, the mains off from 13:24 of the
    // second run to 21:17, nothing written meanwhile: the record's flow
    // error keeps its room beside the rows and the stops.
    static const Scenario flowErrorBesideAnUnseenSecondRun{
        .name = QStringLiteral("flow-error-beside-an-unseen-second-run"), .year = 2022, .month = 11,
        .dayOfMonth = 14, .days = 2, .hourlyDays = {0}, .blockDays = 6, .captionForm = 0,
        .events = {{{0, 14, 24}, 1, false}, {{0, 22, 17}, 1, true}, {{0, 13, 21}, 10, false},
                   {{0, 14, 58}, 10, true}},
        .counterThroughFlowErrors = true, .daysBefore = 1, .steadyFlows = true, .clockStepBack = When{0, 15},
        .noRecordsWhileOff = true};
    on({"QX613Open-coldwater", "QX613Close"}, flowErrorBesideAnUnseenSecondRun);
    // Below Qmin from 17:30 to 02:01, the counter running on through it;
    // every counter starts again in the hour ending 03:00, the work mode
    // left 02:38-14:15: the hour 02:00 operates 02:01-02:38, its counter's
    // reading since the restart the flow error's minute more.
    static const Scenario flowErrorsMinuteBeforeARestart{
        .name = QStringLiteral("flow-errors-minute-before-a-restart"), .year = 2021, .month = 8, .dayOfMonth = 16,
        .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 3},
        .events = {{{1, 2, 38}, 2, false}, {{1, 14, 15}, 2, true}, {{0, 17, 30}, 12, false},
                   {{1, 2, 1}, 12, true}},
        .counterThroughFlowErrors = true};
    on({"QX613Open-coldwater", "QX613Close"}, flowErrorsMinuteBeforeARestart);
    // The clock set back at 06:00, flow below Qmin only in the hour lived
    // twice (its first record kept), the mains off from 10:10 without
    // records: the daily record's Tmin beyond the hours lies in the
    // missing hour's minutes before the mains went off, and that hour
    // names it beside the log's code (seed 594205's shape).
    static const Scenario recordTminInAMissingHourOfTheLog{
        .name = QStringLiteral("record-tmin-in-a-missing-hour-of-the-log"), .year = 2023, .month = 8,
        .dayOfMonth = 9, .days = 1, .hourlyDays = {0}, .blockDays = 1, .captionForm = 0,
        .events = {{{0, 5, 5}, 10, false}, {{0, 5, 51}, 10, true}, {{0, 10, 10}, 1, false}, {{1, 1, 40}, 1, true}},
        .daysBefore = 1, .hourlyTo = When{0, 13}, .clockStepBack = When{0, 6}, .noRecordsWhileOff = true};
    on({"QX613Open-coldwater-ch3"}, recordTminInAMissingHourOfTheLog);
    // No hourly record; every counter started again at 04:00 while the
    // mains were off 00:38-07:24, the clock set back at 15:00, below dTmin
    // until 02:03, the counter running on through it: no hour shows the
    // hour lived twice, and the day row holds the counter since the restart
    // to the stops, as the summary does (seed 586868's shape).
    static const Scenario restartOnASetBackDayWithoutHours{
        .name = QStringLiteral("restart-on-a-set-back-day-without-hours"), .year = 2023, .month = 11,
        .dayOfMonth = 9, .days = 2, .hourlyDays = {0}, .blockDays = 3, .captionForm = 1,
        .noHourlyRecords = true, .resetAt = When{0, 4},
        .events = {{{-1, 10, 0}, 16, false}, {{0, 2, 3}, 16, true}, {{0, 0, 38}, 1, false},
                   {{0, 7, 24}, 1, true}},
        .counterThroughFlowErrors = true, .daysBefore = 1, .clockStepBack = When{0, 15},
        .noRecordsWhileOff = true};
    on({"QX613Open-volumes", "QX613Close"}, restartOnASetBackDayWithoutHours);
    // Every counter started again and the clock set back at 03:00, the hour
    // stamped twice, the mains off from 06:41 with no record: the repeated
    // stamp shows the hour lived twice, and the day row keeps the counter
    // since the restart, as the summary does (seed 408736's shape).
    static const Scenario restartBesideAnHourStampedTwice{
        .name = QStringLiteral("restart-beside-an-hour-stamped-twice"), .year = 2021, .month = 9,
        .dayOfMonth = 23, .days = 2, .hourlyDays = {0}, .blockDays = 3, .captionForm = 1, .resetAt = When{0, 3},
        .events = {{{0, 6, 41}, 1, false}, {{2, 12, 26}, 1, true}}, .daysBefore = 2,
        .clockStepBack = When{0, 3}, .noRecordsWhileOff = true};
    on({"QX613Close"}, restartBesideAnHourStampedTwice);
    // Above Qmax from the day before, the counter running through it; the
    // mains off from 20:20 to 00:59, nothing written meanwhile: the first
    // hour's own minute after the gap is that minute's flow error, no
    // operating time in its row, as in the day summary (seed 576109's
    // shape).
    static const Scenario ownMinuteOfAFlowErrorAfterTheGap{
        .name = QStringLiteral("own-minute-of-a-flow-error-after-the-gap"), .year = 2021, .month = 8,
        .dayOfMonth = 4, .days = 2, .hourlyDays = {0}, .blockDays = 6, .captionForm = 1,
        .events = {{{-1, 3, 14}, 11, false}, {{-1, 20, 20}, 1, false}, {{0, 0, 59}, 1, true}},
        .counterThroughFlowErrors = true, .daysBefore = 3, .noRecordsWhileOff = true};
    on({"QX613Close"}, ownMinuteOfAFlowErrorAfterTheGap);
    // A restart at 08:00; the work mode's close at 21:36 without its start
    // (the stop from 21:00), above Qmax 20:29-21:29 and below Qmin 20:49-21:59: the hour
    // to 22:00 operates its last minute, and the day's flow errors keep no
    // more than its row leaves beside the stop (seed 553270's shape).
    static const Scenario flowErrorsBesideAnUnopenedStop{
        .name = QStringLiteral("flow-errors-beside-an-unopened-stop"), .year = 2021, .month = 1,
        .dayOfMonth = 13, .days = 2, .hourlyDays = {0}, .blockDays = 2, .captionForm = 1, .resetAt = When{0, 8},
        .events = {{{0, 20, 29}, 11, false}, {{0, 21, 29}, 11, true}, {{0, 20, 49}, 12, false},
                   {{0, 21, 59}, 12, true}, {{0, 21, 36}, 2, true}},
        .daysBefore = 1};
    on({"QX613Close-onechannel"}, flowErrorsBesideAnUnopenedStop);
    // No hourly record; the work mode left at 09:27 and every integrator
    // started again at 17:00, the operating-time counter 4 minutes short of
    // its limit plus the 9.45 h the day operated: the day row takes its
    // reading since, 0 h, the day summary the log's 9.45 h (seed 504613's
    // shape).
    static const Scenario restartFourMinutesShortOfARollOver{
        .name = QStringLiteral("restart-four-minutes-short-of-a-roll-over"), .year = 2021, .month = 2,
        .dayOfMonth = 22, .days = 4, .hourlyDays = {0, 1, 2, 3}, .blockDays = 2, .captionForm = 0,
        .missingHours = {When{1, 6}, When{-1, 19}, When{2, 13}, When{1, 1}}, .noHourlyRecords = true,
        .resetAt = When{2, 17}, .rolloverAt = When{2, 15},
        .events = {{{2, 9, 27}, 2, false}, {{3, 1, 51}, 2, true}, {{4, 23, 53}, 12, false}}, .daysBefore = 1,
        .rolloverWhereRunning = true};
    on({"QX613Close411_a4"}, restartFourMinutesShortOfARollOver);
    // The mains off to 05:33 with no record written, the counters started
    // again at 05:00, the clock set back at 15:00 inside Q1 above Qmax
    // (14:59-23:23), which the counter runs on through: the day lived 25 h,
    // its counter 19.45 h since the restart; the row takes that less the
    // flow errors, 11.07 h, the hours, one record of the hour lived twice
    // lost, 10.07 h (seed 539991's shape).
    static const Scenario restartOnTheDayLivedLongerThroughQmax{
        .name = QStringLiteral("restart-on-the-day-lived-longer-through-qmax"), .year = 2022, .month = 10,
        .dayOfMonth = 22, .days = 3, .hourlyDays = {0, 1, 2}, .blockDays = 2, .captionForm = 1,
        .resetAt = When{1, 5},
        .events = {{{1, 14, 59}, 11, false}, {{1, 23, 23}, 11, true}, {{0, 22, 17}, 1, false},
                   {{1, 5, 33}, 1, true}},
        .counterThroughFlowErrors = true, .daysBefore = 3, .steadyFlows = true, .clockStepBack = When{1, 15},
        .noRecordsWhileOff = true, .rolloverWhereRunning = true};
    on({"QX613Close411_a4"}, restartOnTheDayLivedLongerThroughQmax);
    // The integrators started again at 08:00, the clock set back at 11:00,
    // the page keeping the first of the hour's two records, the hour after
    // it without its record, t1 and t2 rejected the day before: the row
    // takes the hours before the restart and the readings since (1.707
    // Gcal), the summary the hours, short of the lost record (1.64; seed
    // 352043's shape).
    static const Scenario restartBesideAnHourKeptOnce{
        .name = QStringLiteral("restart-beside-an-hour-kept-once"), .year = 2022, .month = 5, .dayOfMonth = 20,
        .days = 4, .hourlyDays = {0, 1, 2, 3}, .blockDays = 7, .captionForm = 1,
        .missingHours = {When{3, 15}, When{2, 12}}, .resetAt = When{2, 8}, .daysBefore = 2,
        .rejectedTemperatureDays = {1}, .clockStepBack = When{2, 11}, .rolloverWhereRunning = true};
    on({"QX613Close411_a4"}, restartBesideAnHourKeptOnce);
    // The counter rolls over in the hour to 11:00 after a day without
    // hourly records: the 39 min it ran from 10:21 read 39.188 through the
    // float steps near its limit,
    // the day row (the hours' sum) a step above the line's minutes (seed
    // 371822's shape).
    static const Scenario rowOfTheHoursAStepAboveTheLine = [] {
      Scenario s{.name = QStringLiteral("row-of-the-hours-a-step-above-the-line"), .year = 2023, .month = 9,
                 .dayOfMonth = 12, .days = 2, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 0,
                 .missingHours = {When{-1, 22}, When{-1, 21}}, .missingDays = {0}, .rolloverAt = When{1, 11},
                 .events = {{{-1, 16, 52}, 11, false}, {{0, 5, 47}, 11, true}, {{0, 6, 3}, 10, false},
                            {{1, 1, 29}, 10, true}, {{0, 6, 12}, 2, false}, {{0, 9, 8}, 2, true},
                            {{1, 0, 58}, 16, false}, {{1, 10, 21}, 16, true}, {{1, 20, 39}, 11, false},
                            {{1, 21, 39}, 11, true}, {{1, 20, 59}, 12, false}, {{1, 22, 9}, 12, true}},
                 .daysBefore = 2};
      for (int h = 1; h <= 24; ++h) s.missingHours.push_back(When{0, h});
      return s;
    }();
    on({"QX613Close-makeup-m"}, rowOfTheHoursAStepAboveTheLine);
    // The record of 19:00-20:00 without its time: above Qmax from 19:01 to
    // 20:01, below Qmin from 19:21 on, the counter running through them.
    // The hour operates its logged minute, its flow errors once in the rest
    // (seed 356584's shape).
    static const Scenario overlapBesideAMinuteOfAnHourWithoutItsTime{
        .name = QStringLiteral("overlap-beside-a-minute-of-an-hour-without-its-time"), .year = 2023, .month = 10,
        .dayOfMonth = 23, .days = 2, .hourlyDays = {0, 1}, .blockDays = 3, .captionForm = 1, .missingDays = {1},
        .events = {{{0, 21, 20}, 11, false}, {{1, 7, 20}, 11, true}, {{-1, 12, 8}, 10, false},
                   {{-1, 14, 18}, 10, true}, {{0, 13, 48}, 16, false}, {{1, 0, 20}, 16, true},
                   {{2, 10, 13}, 2, false}, {{2, 21, 6}, 2, true}, {{1, 19, 1}, 11, false},
                   {{1, 20, 1}, 11, true}, {{1, 19, 21}, 12, false}},
        .counterThroughFlowErrors = true, .daysBefore = 1,
        .nanHours = {When{1, 19}, When{-1, 8}, When{1, 24}}};
    on({"QX613Close-makeup-m"}, overlapBesideAMinuteOfAnHourWithoutItsTime);
    // The hourly archive ends at 10:00; every integrator starts again at
    // 11:00 with the mains off (22:34 the day before to 14:52), the third
    // channel's reading rising since a roll-over the day before: the day
    // summary takes the hours for it as for the others, and tells its
    // restart (seed 313604's shape).
    static const Scenario thirdChannelRestartPastTheHoursTold{
        .name = QStringLiteral("third-channel-restart-past-the-hours-told"), .year = 2023, .month = 3,
        .dayOfMonth = 7, .days = 2, .hourlyDays = {0, 1}, .blockDays = 5, .captionForm = 0,
        .resetAt = When{1, 11}, .rolloverAt = When{1, 20},
        .events = {{{0, 22, 34}, 2, false}, {{1, 14, 52}, 2, true}}, .daysBefore = 2, .steadyFlows = true,
        .hourlyTo = When{1, 10}, .channel3RolloverAt = When{0, 21}};
    on({"QX613Close-onechannel"}, thirdChannelRestartPastTheHoursTold);
    // Every counter restarted at 02:00 after a roll-over the day before,
    // the hourly archive from 10:00 (hour 10 without the hour before): the
    // counter gained 10.7 h, less than the 13.43 h its hours operated, and
    // the summary takes the readings since the restart (seed 454268's
    // shape).
    static const Scenario restartBeforeTheRingGainShortOfHours{
        .name = QStringLiteral("restart-before-the-ring-gain-short-of-hours"), .year = 2022, .month = 5,
        .dayOfMonth = 13, .days = 3, .hourlyDays = {2}, .blockDays = 3, .captionForm = 1,
        .resetAt = When{2, 2}, .rolloverAt = When{1, 17},
        .events = {{{2, 1, 22}, 10, false}, {{2, 6, 10}, 10, true}, {{2, 8, 22}, 16, false},
                   {{2, 14, 8}, 16, true}},
        .hourlyFrom = When{2, 10}, .rolloverWhereRunning = true};
    on({"QX61Modif-onepipe", "QX61Modif"}, restartBeforeTheRingGainShortOfHours);
    // Every integrator starts again at 19:00, the third channel 6 t short
    // of its limit with them: its hour counts the 0.25 t since the
    // restart, not a roll-over spanning it (seed 61948's shape).
    static const Scenario thirdChannelFallingInTheRestartHour{
        .name = QStringLiteral("third-channel-falling-in-the-restart-hour"), .year = 2022, .month = 8,
        .dayOfMonth = 17, .days = 3, .hourlyDays = {0}, .blockDays = 6, .captionForm = 0,
        .missingHours = {When{-1, 1}, When{0, 9}}, .resetAt = When{0, 19},
        .events = {{{3, 19, 42}, 10, false}}, .hotSupply = {When{2, 18}, When{2, 2}}, .steadyFlows = true,
        .channel3RolloverAt = When{1, 1}};
    on({"QX613Close"}, thirdChannelFallingInTheRestartHour);
    // The counter, rolled over the day before (12.5 h at its end), starts
    // again at 08:00 and runs on through a flow below Qmin 04:39-17:41: it
    // reads 16 h, 3.5 h above the day before, less than the hours' 10.97 h.
    // The row takes its readings since the restart, less the flow error's
    // 9.68 h after it (seed 566028's shape).
    static const Scenario restartGainingLessThanTheHours{
        .name = QStringLiteral("restart-gaining-less-than-the-hours-through-a-flow-error"), .year = 2021,
        .month = 5, .dayOfMonth = 11, .days = 2, .hourlyDays = {1}, .captionForm = 0, .resetAt = When{1, 9},
        .rolloverAt = When{0, 12}, .events = {{{1, 4, 39}, 12, false}, {{1, 17, 41}, 12, true}},
        .counterThroughFlowErrors = true};
    on({"QX61Modif07", "QX61Modif07-mte-volumes"}, restartGainingLessThanTheHours);
    // Every integrator starts again at 01:00; dT below dTmin from 20:28 on,
    // overlapped by Qmax and Qmin 21:15-22:45, the hourly ring ending at
    // 23:00. The counter reads 19.47 h, what the hours operated since the
    // restart: it stood through the dT as they did, and the row operates
    // all of it (seed 465961's shape).
    static const Scenario restartReadingItsHoursBesideDt{
        .name = QStringLiteral("restart-reading-its-hours-beside-dt"), .year = 2023, .month = 7,
        .dayOfMonth = 21, .days = 2, .hourlyDays = {0}, .blockDays = 1, .captionForm = 0, .resetAt = When{0, 2},
        .events = {{{0, 20, 28}, 16, false}, {{1, 2, 28}, 16, true}, {{1, 7, 27}, 12, false},
                   {{1, 17, 11}, 12, true}, {{0, 21, 15}, 11, false}, {{0, 22, 15}, 11, true},
                   {{0, 21, 35}, 12, false}, {{0, 22, 45}, 12, true}},
        .steadyFlows = true, .hourlyTo = When{0, 23}};
    on({"QX61Modif07"}, restartReadingItsHoursBesideDt);
    // Every counter starts again in the hour ending 03:00 and runs on
    // through the flow errors: dT below dTmin from 22:40, above Qmax from
    // 23:25, below Qmin from 23:45 within it, all into the next day. The
    // two overlap, their sum short of the hour: dT keeps 23:00-23:25 of it,
    // and the row's reading since the restart leaves 45 min of dT out
    // (seed 436640's shape).
    static const Scenario restartBeforeDtBesideOverlappingFlowErrors{
        .name = QStringLiteral("restart-before-dt-beside-overlapping-flow-errors"), .year = 2022, .month = 12,
        .dayOfMonth = 9, .days = 3, .hourlyDays = {1}, .captionForm = 1, .resetAt = When{1, 3},
        .events = {{{1, 22, 40}, 16, false}, {{2, 0, 55}, 16, true}, {{1, 23, 25}, 11, false},
                   {{2, 0, 25}, 11, true}, {{1, 23, 45}, 12, false}, {{2, 0, 55}, 12, true}},
        .counterThroughFlowErrors = true};
    on({"QX61Modif07"}, restartBeforeDtBesideOverlappingFlowErrors);
    // Every integrator starts again at 02:00, the work mode left from the
    // day before to 03:55 (closing the mains' stop from 02:51), below Qmin
    // 05:42-23:40, no hourly record from 02:00 to 16:00; the mains' return
    // at 16:39 without their going off stops the day from 16:00. The
    // counter since the restart read 2.117 h (03:55-05:42, 23:40-24:00),
    // as the log leaves the hours: the missing hours take the log's times
    // (04:00-06:00 operating), and the row and the hourly summary 2.117 h
    // (seed 549793's shape).
    static const Scenario stopWithinAFlowErrorBesideARestart{
        .name = QStringLiteral("stop-within-a-flow-error-beside-a-restart"), .year = 2023, .month = 3,
        .dayOfMonth = 12, .days = 2, .hourlyDays = {0, 1}, .blockDays = 4, .captionForm = 1,
        .resetAt = When{0, 2},
        .events = {{{0, 2, 51}, 1, false}, {{0, 16, 39}, 1, true}, {{0, 5, 42}, 10, false},
                   {{0, 23, 40}, 10, true}, {{-1, 10, 10}, 2, false}, {{0, 3, 55}, 2, true},
                   {{2, 7, 15}, 16, false}, {{2, 16, 25}, 16, true}},
        .daysBefore = 3, .noFlowDays = {1}, .nanHours = {When{0, 14}, When{-1, 19}}, .noRecordsWhileOff = true};
    on({"QX613Open"}, stopWithinAFlowErrorBesideARestart);
    ShapesOfIssue85(c);
    return c;
  }();
  return cases;
}

const MeterSpec& MeterNamed(const QString& name) {
  for (const MeterSpec& s : MeterClasses())
    if (s.name == name) return s;
  for (const MeterSpec& s : MeterVariants())
    if (s.name == name) return s;
  return MeterClasses().front();
}

QString GoldenCase::FileName() const {
  return QStringLiteral("statements/%1-%2.txt").arg(spec.name, scenario.name);
}

std::vector<Scenario> ScenariosOf(const MeterSpec& spec) {
  const bool isClass = std::any_of(MeterClasses().begin(), MeterClasses().end(),
                                   [&](const MeterSpec& c) { return c.name == spec.name; });
  if (isClass || spec.volumeColumns) return Scenarios();
  return {ScenarioNamed(QStringLiteral("errors"))};
}

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> out;
  for (const std::vector<MeterSpec>* specs : {&MeterClasses(), &MeterVariants()})
    for (const MeterSpec& spec : *specs)
      for (const Scenario& scenario : ScenariosOf(spec)) out.push_back({spec, scenario});
  for (const ExtraCase& c : ExtraCases()) out.push_back({MeterNamed(c.meter), c.scenario});
  return out;
}

}  // namespace golden
