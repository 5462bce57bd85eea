#include "tests/golden/SeededArchives.h"

#include "platform/DateTime.h"

#include <algorithm>
#include <initializer_list>

namespace golden {

namespace {

// Archives per class, each its own seed, its variants taking turns with
// it: the class with the most variants (QX613Open, five) gets its ten a
// setting, as every class had before.
constexpr int kSeedsPerClass = 60;

// splitmix64: the same numbers from the same seed on every machine and
// standard library.
class Dice {
public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Between(int low, int high) { return low + int(Next() % std::uint64_t(high - low + 1)); }
  bool Chance(int percent) { return Between(0, 99) < percent; }
  template <class T>
  T OneOf(std::initializer_list<T> items) {
    return *(items.begin() + Between(0, int(items.size()) - 1));
  }

private:
  std::uint64_t state_;
};

// Minutes from the period's first day's start, and back.
int Minutes(const When& w) { return (w.day * 24 + w.hour) * 60 + w.minute; }
When AtMinute(int minutes) {
  const int day = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
  const int rest = minutes - day * 1440;
  return {day, rest / 60, rest % 60};
}

class Maker {
public:
  explicit Maker(std::uint64_t seed) : dice_(seed) {}

  Scenario Make(std::uint64_t seed, const MeterSpec& spec) {
    Scenario s;
    s.name = QStringLiteral("seed-%1").arg(seed);
    s.rolloverWhereRunning = true;
    s.year = dice_.Between(2021, 2023);
    s.month = dice_.Between(1, 12);
    s.dayOfMonth = dice_.Between(1, 25);
    s.days = dice_.Between(2, 4);
    for (int d = 0; d < s.days; ++d) s.hourlyDays.push_back(d);
    s.blockDays = dice_.Between(1, 7);
    s.captionForm = std::uint32_t(dice_.Between(0, 1));
    s.daysBefore = dice_.Between(1, 3);
    days_ = s.days;
    // The hours: a full ring that starts mid-day inside a long daily
    // archive; hours that end before the daily archive does, or an archive
    // that ends mid-day.
    if (dice_.Chance(30)) {
      s.daysBefore = dice_.Between(20, 45);
      s.hourlyFrom = When{dice_.Between(-1, s.days - 1), dice_.Between(2, 23)};
    }
    const auto after = [&](const When& w) { return !s.hourlyFrom || Minutes(w) >= Minutes(*s.hourlyFrom) + 180; };
    if (dice_.Chance(20)) {
      const When to{dice_.Between(0, s.days - 1), dice_.Between(2, 23)};
      if (after(to)) s.hourlyTo = to;
    } else if (dice_.Chance(8)) {
      const When end{s.days - 1, dice_.Between(6, 23)};
      if (after(end)) s.archiveEnd = end;
    }
    s.noHourlyRecords = dice_.Chance(3);
    if (dice_.Chance(30))
      for (int n = dice_.Between(1, 4); n > 0; --n) s.missingHours.push_back(AnHour());
    if (dice_.Chance(8)) Append(s.missingHours, WholeDay(dice_.Between(0, s.days - 1)));
    if (dice_.Chance(20))
      for (int n = dice_.Between(1, 2); n > 0; --n) s.missingDays.push_back(dice_.Between(-1, s.days - 1));
    // The counters: resets (two in a day now and then), roll-overs of every
    // one and of the third channel alone, readings going back.
    if (dice_.Chance(25)) {
      s.resetAt = AnHourOfThePeriod(2, 20);
      if (dice_.Chance(30)) s.moreResets.push_back({s.resetAt->day, dice_.Between(s.resetAt->hour + 1, 23)});
    }
    if (dice_.Chance(15)) {
      const When at = AnHourOfThePeriod(1, 23);
      if (!s.resetAt || Minutes(at) != Minutes(*s.resetAt)) s.rolloverAt = at;
    }
    if (dice_.Chance(15)) s.channel3RolloverAt = AnHourOfThePeriod(1, 23);
    // A pipe's reading going back by a tonne from a reading that has it: not
    // after a reset or a roll-over brought the counter near 0, where no rule
    // tells it from a restart.
    std::vector<When> pipesNearZero = s.moreResets;
    for (const std::optional<When>& w : {s.resetAt, s.rolloverAt})
      if (w) pipesNearZero.push_back(*w);
    const auto awayFromZero = [&](const std::vector<When>& nearZero, const When& at) {
      return std::none_of(nearZero.begin(), nearZero.end(), [&](const When& w) { return Minutes(w) <= Minutes(at); });
    };
    if (dice_.Chance(10))
      if (const When at = AnHourOfThePeriod(1, 24); awayFromZero(pipesNearZero, at)) s.negativeFlow1.push_back(at);
    if (dice_.Chance(10))
      if (const When at = AnHourOfThePeriod(1, 24); awayFromZero(pipesNearZero, at)) s.negativeFlow2.push_back(at);
    // The third channel's 40 t back likewise, its own roll-over too.
    if (dice_.Chance(10)) {
      const When at = AnHourOfThePeriod(1, 24);
      std::vector<When> nearZero = pipesNearZero;
      if (s.channel3RolloverAt) nearZero.push_back(*s.channel3RolloverAt);
      if (awayFromZero(nearZero, at)) s.negativeChannel3.push_back(at);
    }
    // Records that read NaN or out of range, temperatures rejected.
    if (dice_.Chance(10))
      Append(s.nanHours, WholeDay(dice_.Between(0, s.days - 1)));
    else if (dice_.Chance(10))
      for (int n = dice_.Between(1, 3); n > 0; --n) s.nanHours.push_back(AnHour());
    if (dice_.Chance(12))
      for (int n = dice_.Between(1, 3); n > 0; --n) s.hotSupply.push_back(AnHour());
    if (dice_.Chance(5)) s.hotSupplyDays.push_back(dice_.Between(0, s.days - 1));
    if (dice_.Chance(5)) s.hotReturnDays.push_back(dice_.Between(0, s.days - 1));
    if (dice_.Chance(8)) s.rejectedTemperatureDays.push_back(dice_.Between(0, s.days - 1));
    if (dice_.Chance(8)) s.clockStepBack = AnHourOfThePeriod(2, 22);
    s.counterThroughFlowErrors = dice_.Chance(15);
    s.steadyFlows = dice_.Chance(15);
    if (dice_.Chance(5)) s.noFlowDays.push_back(dice_.Between(0, s.days - 1));
    // Error periods: across midnight and the archive's ends, flow errors
    // overlapping, the mains off, periods never ended or never started; of
    // the codes the meter's firmware logs (the fixture's counters stop for
    // them as the meter's statements count them): the normal firmware's
    // flow below Qmin 13 and dT below dTmin 17, the modified firmware's 12
    // and 16 (its 10 too, but for modification 06).
    const bool normal = spec.modified == 0 || spec.className == QStringLiteral("Pn7701Modif");
    const bool m06 = spec.className == QStringLiteral("QX61Modif06");
    const int belowQmin = normal ? 13 : 12;
    for (int n = dice_.Between(0, 4); n > 0; --n) {
      const int code = normal ? dice_.OneOf({1, 2, 11, 13, 17}) : m06 ? dice_.OneOf({1, 2, 11, 12, 16})
                                                                     : dice_.OneOf({1, 2, 10, 11, 12, 16});
      Period(s, code, AMinute(), dice_.Between(5, 20 * 60));
    }
    if (dice_.Chance(15)) {
      const int at = AMinute();
      Period(s, 11, at, 60);
      Period(s, belowQmin, at + 20, 70);
    }
    const bool mainsOff = std::any_of(s.events.begin(), s.events.end(), [](const EventSpec& e) { return e.code == 1; });
    s.noRecordsWhileOff = mainsOff && dice_.Chance(50);
    // A third pipe wider than the others: its counter's limit is not theirs.
    if (dice_.Chance(30)) s.channel3Dn = 50;
    MoreShapes(s, pipesNearZero);
    // Now and then a period of a week or so across a month's end, the
    // hourly statements of its first and last days and of the month's (the
    // shapes above lie within its first days).
    if (dice_.Chance(10)) {
      s.days = dice_.Between(5, 10);
      const int monthDays = platform::DaysInMonth(s.year, s.month);
      s.dayOfMonth = monthDays - dice_.Between(0, s.days - 2);
      const int last = monthDays - s.dayOfMonth;
      s.hourlyDays = {0, last, last + 1, s.days - 1};
      s.hourlyDays.erase(std::unique(s.hourlyDays.begin(), s.hourlyDays.end()), s.hourlyDays.end());
    }
    return s;
  }

private:
  // Records gone wrong in memory, a month without mains, one integrator
  // restarting alone, the clock moved forward or by two hours, flows near
  // the meter's limits, the heat's reading going back (not after a restart
  // or a roll-over brought it near 0: `nearZero`), masses at the water's
  // density.
  void MoreShapes(Scenario& s, const std::vector<When>& nearZero) {
    if (dice_.Chance(6))
      for (int n = dice_.Between(1, 2); n > 0; --n) s.blankHours.push_back(AnHour());
    else if (dice_.Chance(3))
      Append(s.blankHours, WholeDay(dice_.Between(0, days_ - 1)));
    if (dice_.Chance(6)) s.blankDays.push_back(dice_.Between(-1, days_ - 1));
    if (dice_.Chance(6)) s.doubledHours.push_back(AnHour());
    if (dice_.Chance(3)) s.doubledDays.push_back(dice_.Between(-1, days_ - 1));
    if (dice_.Chance(6)) s.dippedHours.push_back(AnHour());
    if (dice_.Chance(4)) {
      // From a month or so before the period to a moment of its first days.
      const int back = dice_.Between(29, 33);
      s.daysBefore = std::max(s.daysBefore, back + dice_.Between(2, 5));
      s.outage = Outage{{-back, dice_.Between(0, 23), dice_.Between(0, 59)},
                        {dice_.Between(0, std::min(1, days_ - 1)), dice_.Between(0, 23), dice_.Between(0, 59)}};
    }
    if (dice_.Chance(8))
      s.resetsAlone.push_back({AnHourOfThePeriod(1, 23), dice_.OneOf({Integrator::Heat, Integrator::Pipe1,
                                                                     Integrator::Pipe2, Integrator::Pipe3,
                                                                     Integrator::WorkTime})});
    if (s.clockStepBack && dice_.Chance(50)) s.clockStepHours = dice_.OneOf({-1, 2, 3});
    if (dice_.Chance(5)) s.nearQmaxDays.push_back(dice_.Between(-1, days_ - 1));
    if (dice_.Chance(5)) s.nearQminDays.push_back(dice_.Between(-1, days_ - 1));
    if (dice_.Chance(6)) {
      const When at = AnHourOfThePeriod(1, 24);
      if (std::none_of(nearZero.begin(), nearZero.end(), [&](const When& w) { return Minutes(w) <= Minutes(at); }))
        s.negativeHeat.push_back(at);
    }
    s.massesFollowTemperature = dice_.Chance(15);
  }

  // An hour named by its end, on the day before the period or within it.
  When AnHour() { return {dice_.Between(-1, days_ - 1), dice_.Between(1, 24)}; }
  When AnHourOfThePeriod(int first, int last) { return {dice_.Between(0, days_ - 1), dice_.Between(first, last)}; }
  // A moment from the day before the period to the day after it.
  int AMinute() { return dice_.Between(-1440, (days_ + 1) * 1440 - 1); }

  // The period of `code` from `start` (minutes) for `length` minutes; it
  // runs past the archive's end unended.
  void Period(Scenario& s, int code, int start, int length) {
    const int end = start + length;
    const bool started = !dice_.Chance(5);
    const bool ended = end < (days_ + 1) * 1440 && !dice_.Chance(10);
    if (started) s.events.push_back({AtMinute(start), code, false});
    if (ended) s.events.push_back({AtMinute(end), code, true});
  }

  static void Append(std::vector<When>& to, const std::vector<When>& hours) { to.insert(to.end(), hours.begin(), hours.end()); }

  Dice dice_;
  int days_ = 1;
};

}  // namespace

QString SeededCase::Name() const { return QStringLiteral("seed-%1").arg(seed); }

Scenario SeededScenario(std::uint64_t seed, const MeterSpec& spec) { return Maker(seed).Make(seed, spec); }

std::vector<std::vector<MeterSpec>> SeededSettingsByClass() {
  std::vector<std::vector<MeterSpec>> classes;
  for (const MeterSpec& c : MeterClasses()) {
    classes.push_back({c});
    for (const MeterSpec& v : MeterVariants())
      if (v.className == c.className) classes.back().push_back(v);
  }
  return classes;
}

const std::vector<SeededCase>& SeededCases() {
  static const std::vector<SeededCase> cases = [] {
    std::vector<SeededCase> out;
    // KELVOR_SEEDS_PER_METER=<n> widens a run beyond the suite's seeds, n
    // a class (the same seeds first: a seed's class is its number modulo
    // the classes).
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("KELVOR_SEEDS_PER_METER", &ok);
    const std::vector<std::vector<MeterSpec>> classes = SeededSettingsByClass();
    const std::uint64_t count = std::uint64_t(classes.size()) * std::uint64_t(ok && asked > 0 ? asked : kSeedsPerClass);
    for (std::uint64_t seed = 0; seed < count; ++seed) {
      // The classes in turn, and within a class its settings in turn.
      const std::vector<MeterSpec>& settings = classes[std::size_t(seed % classes.size())];
      const MeterSpec& spec = settings[std::size_t(seed / classes.size() % settings.size())];
      out.push_back({seed, spec, SeededScenario(seed, spec)});
    }
    return out;
  }();
  return cases;
}

}  // namespace golden
