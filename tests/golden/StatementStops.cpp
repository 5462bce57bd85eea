// The hours the meter counted no operating time in, by its event log as the
// errors statement lists it (StatementInvariants.h, "stopped" and
// "restart"):
//
// - the mains off and the work mode left (codes 1 and 2: the meter is not
//   counting) are no operating time: an hour's, a day's and a line's Tраб
//   leave room for them;
// - an hour the clock lived twice whose row takes the first of its two
//   records operates no longer than the stops and the flow errors (code
//   11) the log holds before the clock's correction leave that run;
// - a counter that runs on through dT below dTmin (the modified firmware's
//   code 16) and started again within a day: the day's row operates at most
//   its reading since the restart less the dT hours within that reading's
//   last hours (apart from the flow errors, whose time it is where they
//   overlap), which the line shows as T5.

#include "tests/golden/StatementInvariants.h"

#include "platform/DateTime.h"
#include "platform/Format.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace golden {

namespace {

using platform::TDateTime;

// A minute, and the readings' steps within it (readings near 100,000 h
// step by 1/128 h): an operating time of the counter's readings may be
// that much over the hours.
constexpr double kSlackHours = 1.0 / 60.0;

struct Span {
  TDateTime from, to;
};

// Hours of `spans` (merged) within [from, to).
double HoursWithin(const std::vector<Span>& spans, TDateTime from, TDateTime to) {
  double days = 0.0;
  for (const Span& s : spans) days += std::max(0.0, std::min(s.to, to) - std::max(s.from, from));
  return days * 24.0;
}

std::vector<Span> Merged(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> out;
  for (const Span& s : spans) {
    if (!out.empty() && s.from <= out.back().to)
      out.back().to = std::max(out.back().to, s.to);
    else
      out.push_back(s);
  }
  return out;
}

// The periods of `codes` in the errors statement, as the statements take
// them: an end never started from the start of its hour, a start never
// ended up to `end`; the mains going off (or the work mode left) ends every
// other period open then, and their return ends every period still open.
std::vector<Span> PeriodsOf(const ErrorsDump& e, std::initializer_list<int> codes, TDateTime end) {
  const auto wanted = [&](int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
  const auto mains = [](int code) { return code == 1 || code == 2; };
  std::vector<Span> out;
  std::map<int, TDateTime> open;
  const auto close = [&](TDateTime at, bool (*which)(int)) {
    for (auto it = open.begin(); it != open.end();) {
      if (!which(it->first)) {
        ++it;
        continue;
      }
      out.push_back({it->second, at});
      it = open.erase(it);
    }
  };
  for (const QString& line : e.lines) {
    const std::optional<ErrorEvent> event = ReadErrorEvent(line);
    if (!event) continue;
    const int code = event->code.toInt();
    const TDateTime at = event->at;
    const bool start = event->start;
    if (mains(code) && start) close(at, [](int c) { return c != 1 && c != 2; });
    if (wanted(code)) {
      if (start) {
        open.emplace(code, at);
      } else {
        const auto opened = open.find(code);
        out.push_back({opened == open.end() ? std::floor(at * 24.0 + 1e-9) / 24.0 : opened->second, at});
        if (opened != open.end()) open.erase(opened);
      }
    }
    if (mains(code) && !start) close(at, [](int) { return true; });
  }
  close(end, [](int) { return true; });
  for (Span& sp : out) sp.to = std::max(sp.from, sp.to);
  return Merged(out);
}

}  // namespace

double LoggedHours(const ErrorsDump& errors, std::initializer_list<int> codes, TDateTime from, TDateTime to,
                   TDateTime end) {
  return HoursWithin(PeriodsOf(errors, codes, end), from, to);
}

double DtHoursApart(const ErrorsDump& errors, TDateTime from, TDateTime to, TDateTime end) {
  return std::max(0.0, LoggedHours(errors, {10, 11, 12, 16}, from, to, end) -
                           LoggedHours(errors, {10, 11, 12}, from, to, end));
}

bool HoursOwnTimeSinceReads(const HourlyDump& h, double reading) {
  double since = 0.0, halves = 0.0;
  for (auto hour = h.hours.rbegin(); hour != h.hours.rend() && since <= reading + halves + kSlackHours; ++hour) {
    const Figure own = ReadFigure(FieldText(hour->fields, "HourTimeLab"));
    if (own.kind == Figure::Number) since += own.value, halves += own.half;
    if (std::fabs(since - reading) <= halves + kSlackHours) return true;
  }
  return false;
}

TDateTime SpanStart(const ErrorsDump& errors, std::initializer_list<int> stood, TDateTime from, TDateTime to,
                    double hours, TDateTime end) {
  const auto live = [&](TDateTime since) {
    return (to - since) * 24.0 - (since < to ? LoggedHours(errors, stood, since, to, end) : 0.0);
  };
  if (!(live(from) > hours)) return from;
  TDateTime lo = from, hi = to;
  for (int i = 0; i < 40; ++i) {
    const TDateTime mid = (lo + hi) / 2.0;
    (live(mid) >= hours ? lo : hi) = mid;
  }
  return lo;
}

double FlowHoursSinceRestart(const ErrorsDump& errors, TDateTime day, double reading, TDateTime end) {
  const TDateTime from = std::floor(day + 1e-9), to = from + 1.0;
  if (!(reading >= 0.0) || (to - from) * 24.0 - LoggedHours(errors, {1, 2}, from, to, end) < reading) return 0.0;
  const TDateTime lo = SpanStart(errors, {1, 2}, from, to, reading, end);
  const std::initializer_list<int> flowsOrStops = {1, 2, 10, 11, 12, 13, 16, 17};
  return std::max(0.0, LoggedHours(errors, flowsOrStops, lo, to, end) - LoggedHours(errors, {1, 2}, lo, to, end));
}

namespace {

class Stops {
public:
  Stops(const StatementSet& s, const MeterFacts& facts, std::vector<Break>& out)
      : facts_(facts), out_(out) {
    known_ = facts.ArchiveTo() > facts.ArchiveFrom() && !s.errors.lines.isEmpty();
    if (!known_) return;
    stopped_ = PeriodsOf(s.errors, {1, 2}, facts.ArchiveTo());
    errors_ = &s.errors;
  }

  void Hourly(const HourlyDump& h) {
    if (!known_) return;
    const TDateTime day = std::floor(h.day + 1e-9);
    clockSetBack_.push_back({day, ClockSetBackHours(h)});
    const QString statement = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    if (facts_.hourlyFields.contains(QStringLiteral("HourTimeLab"))) {
      const std::vector<int> repeated = RepeatedHours(h);
      for (std::size_t n = 0; n < h.hours.size(); ++n) {
        const TDateTime from = day + double(n) / 24.0;
        // The log's clock correction, stamped by the clock as set, starts
        // the hour the clock lives again: an hour within an hour after it
        // ran twice, also where no two records carry its stamp (one lost).
        const bool corrected =
            LoggedClockSetBackHours(*errors_, from - 1.0 / 24.0 + 2.0 / 86400.0, from + 1.0 / 24.0) > 0.0;
        const bool twice = corrected || std::find(repeated.begin(), repeated.end(), int(n)) != repeated.end();
        Claim(statement, Place::Hour, h.hours[n].label, QStringLiteral("HourTimeLab"),
              FieldText(h.hours[n].fields, "HourTimeLab"), from, from + 1.0 / 24.0, {Figure::Number},
              twice ? 1.0 : 0.0);
      }
    }
    if (facts_.hourlyFields.contains(QStringLiteral("TimeLab")) &&
        std::any_of(h.statisticsMessages.begin(), h.statisticsMessages.end(),
                    [](const QString& m) { return m.contains(QStringLiteral("первая из них")); }))
      for (const int n : RepeatedHours(h))
        if (n >= 0 && std::size_t(n) < h.hours.size()) FirstRun(statement, h.hours[std::size_t(n)], day + n / 24.0);
    if (facts_.hourlyFields.contains(QStringLiteral("TrabLab")) && !h.periodText.isEmpty())
      Line(statement, Place::HourSummary, h.summary, h.answers, day, day + 1.0);
  }

  void Daily(const DailyDump& d) {
    if (!known_) return;
    const QString statement = QStringLiteral("daily");
    if (facts_.dailyFields.contains(QStringLiteral("TimeLab")))
      for (const DumpRow& r : d.rows) {
        const QDate date = QDate::fromString(r.label, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid()) continue;  // an "Итого" row
        const TDateTime day = double(QDate(1899, 12, 30).daysTo(date));
        Claim(statement, Place::Day, r.label, QStringLiteral("TimeLab"), FieldText(r.fields, "TimeLab"), day,
              day + 1.0);
      }
    if (facts_.dailyFields.contains(QStringLiteral("TrabLab")) && !d.allHours.isEmpty())
      Line(statement, Place::Summary, d.summary, d.answers, std::floor(d.from + 1e-9), std::floor(d.to + 1e-9) + 1.0);
  }

  // The row of a day whose counter started again, beside the day's hourly
  // summary: the counter's reading since the restart covers its last hours,
  // and the dT hours within them are not operating.
  void Restart(const HourlyDump& h, const DailyDump& d) {
    if (!known_ || !facts_.counterThroughDt || !facts_.dailyFields.contains(QStringLiteral("TimeLab")))
      return;
    const Figure start = ReadFigure(FieldText(h.summary, "S1TnarLab"));
    const Figure end = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    if (start.kind != Figure::Number || end.kind != Figure::Number || end.value >= start.value) return;
    // A roll-over is no restart: the summary's difference over the limit.
    const Figure counted = ReadFigure(FieldText(h.summary, "DSTnarLab"));
    if (counted.kind == Figure::Number &&
        std::fabs(end.value - start.value + 99999.99 - counted.value) <= 0.01 + counted.half)
      return;
    // Nor where the summary has no difference (more than the day): over the
    // limit the counter ran no longer than the hours a clock set back gave
    // the day.
    const TDateTime day = std::floor(h.day + 1e-9);
    const double clockBack = std::max(ClockSetBackHours(h), LoggedClockSetBackHours(*errors_, day, day + 1.0));
    if (counted.kind != Figure::Number &&
        end.value - start.value + 99999.99 <= 24.0 + clockBack + 0.01 + start.half + end.half)
      return;
    const QString label = platform::DateToStr(h.day);
    const auto row = std::find_if(d.rows.begin(), d.rows.end(), [&](const DumpRow& r) { return r.label == label; });
    if (row == d.rows.end()) return;
    const QString printed = FieldText(row->fields, "TimeLab");
    const Figure worked = ReadFigure(printed);
    if (worked.kind != Figure::Number) return;
    const TDateTime dayEnd = std::floor(h.day + 1e-9) + 1.0;
    const double since = std::min(end.value, 24.0);
    const TDateTime from = std::max(dayEnd - since / 24.0, facts_.ArchiveFrom()),
                    to = std::min(dayEnd, facts_.ArchiveTo());
    // The counter stood with the mains off (or the work mode left): its dT
    // hours are those it ran through, not the ones the stops hold.
    const auto logged = [&](std::initializer_list<int> codes) {
      return LoggedHours(*errors_, codes, from, to, facts_.ArchiveTo());
    };
    // A modification 07 counter that read just what its last hours recorded
    // operating (their own time leaves dT out) stood through the dT too.
    const bool stood = facts_.className == QLatin1String("QX61Modif07") && HoursOwnTimeSinceReads(h, end.value);
    const double dt = to > from && !stood
                          ? std::max(0.0, logged({1, 2, 10, 11, 12, 16}) - logged({1, 2, 10, 11, 12}))
                          : 0.0;
    if (worked.value <= since - dt + worked.half + end.half + kSlackHours) return;
    out_.push_back({QStringLiteral("restart"), QStringLiteral("daily"), Place::Day, label, QStringLiteral("TimeLab"),
                    printed,
                    QStringLiteral("at most %1 h, the counter's %2 h since its restart less the %3 h of dT below "
                                   "dTmin within them")
                        .arg(Number(since - dt), Number(since), Number(dt))});
  }

private:
  static QString Number(double v) { return platform::FixedText(v, 10, 3); }

  // The hours of a page (0 = 00:00-01:00) its meter's clock ran twice: the
  // hour whose start two records carry as their stamp (the clock set back
  // at its end to its start). The log stamps both runs' events within it,
  // the row is one run or their sum.
  static std::vector<int> RepeatedHours(const HourlyDump& h) {
    static const QRegularExpression found(QStringLiteral(" (\\d\\d):00:00 найдено записей: \\d+"));
    std::vector<int> out;
    for (const QString& message : h.statisticsMessages)
      if (const auto m = found.match(message); m.hasMatch()) out.push_back(m.captured(1).toInt());
    return out;
  }

  // An operating time printed for [from, to) (with the flow errors' hours
  // `flow` shown beside it) leaves room for the hours the mains or the work
  // mode took within it and the archive; `more`: hours the meter's clock
  // ran twice within it.
  void Claim(const QString& statement, Place place, const QString& row, const QString& field, const QString& printed,
             TDateTime from, TDateTime to, const Figure& flow = {Figure::Number}, double more = 0.0) {
    const Figure f = ReadFigure(printed);
    if (f.kind != Figure::Number) return;
    const TDateTime a = std::max(from, facts_.ArchiveFrom()), b = std::min(to, facts_.ArchiveTo());
    if (b <= a) return;
    // A whole day whose clock was set back ran longer by the meter's clock:
    // its page's repeated stamps show it, or the log's clock correction.
    double hours = (b - a) * 24.0 + more;
    for (TDateTime day = std::ceil(from - 1e-9); day + 1.0 <= to + 1e-9; day += 1.0) {
      const double logged = LoggedClockSetBackHours(*errors_, day, day + 1.0);
      double shown = 0.0;
      for (const auto& [paged, back] : clockSetBack_)
        if (std::fabs(paged - day) < 1e-9) shown = std::max(shown, back);
      // The log tells a correction, not by how much the clock went back (two
      // hours, say): where no page's stamps show it, the day's length is not
      // known.
      if (logged > 0.0 && shown <= 0.0) return;
      hours += std::max(logged, shown);
    }
    const double stopped = HoursWithin(stopped_, a, b);
    // Where the line's flow errors and the log's stops come to more than
    // the hours (the record's own flow hours may lie within a stop), no
    // operating time is left.
    const double most = std::max(0.0, hours - stopped - flow.value);
    if (stopped <= 0.0 || f.value <= most + f.half + flow.half + kSlackHours) return;
    out_.push_back({QStringLiteral("stopped"), statement, place, row, field, printed,
                    QStringLiteral("at most %1 h: the %2 h less the %3 h the mains or the work mode took")
                            .arg(Number(most), Number(hours), Number(stopped)) +
                        (flow.value > 0.0 ? QStringLiteral(" and the line's %1 h of flow errors").arg(Number(flow.value))
                                          : QString())});
  }

  // A row that takes the first of the two records of an hour the clock
  // lived twice (set back at its end, the correction logged at its start by
  // the clock as set) shows that run's time: no more than the log's stops
  // and flow errors before the correction leave it.
  void FirstRun(const QString& statement, const DumpRow& row, TDateTime from) {
    constexpr double kSlack = 1.0 / 86400.0;
    ErrorsDump first;
    bool corrected = false;
    for (const QString& line : errors_->lines) {
      const std::optional<ErrorEvent> event = ReadErrorEvent(line);
      if (event && event->start && event->code == QStringLiteral("9") && std::fabs(event->at - from) < kSlack) {
        corrected = true;
        break;
      }
      first.lines.push_back(line);
    }
    if (!corrected) return;
    // The row's operating minutes.
    const Figure f = ReadFigure(FieldText(row.fields, "TimeLab"));
    if (f.kind != Figure::Number) return;
    const TDateTime to = from + 1.0 / 24.0;
    const double idle = LoggedHours(first, {1, 2, 11}, from, to, to);
    const double most = 60.0 * std::max(0.0, 1.0 - idle);
    if (f.value <= most + f.half + 60.0 * kSlackHours) return;
    out_.push_back({QStringLiteral("stopped"), statement, Place::Hour, row.label, QStringLiteral("TimeLab"),
                    FieldText(row.fields, "TimeLab"),
                    QStringLiteral("at most %1 min: the first of the hour's two runs, %2 h stopped or in flow errors")
                        .arg(Number(most), Number(idle))});
  }

  // The line's Tраб beside the flow errors' hours it shows: Tmin, Tmax and,
  // where the line takes it as not operating, Tdt.
  void Line(const QString& statement, Place place, const Fields& summary, const Answers& answers, TDateTime from,
            TDateTime to) {
    Figure flow{Figure::Number};
    for (const QString& text : {FieldText(summary, "TminLab"), FieldText(summary, "TmaxLab"),
                                answers.showT5 ? QString() : answers.t4})
      if (const Figure f = ReadFigure(QString(text).remove(u'+')); f.IsFigure()) {
        flow.value += f.value;
        flow.half += f.half;
      }
    Claim(statement, place, {}, QStringLiteral("TrabLab"), FieldText(summary, "TrabLab"), from, to, flow);
  }

  const MeterFacts& facts_;
  std::vector<Break>& out_;
  bool known_ = false;
  std::vector<Span> stopped_;
  std::vector<std::pair<TDateTime, double>> clockSetBack_;  // an hourly page's day: ClockSetBackHours
  const ErrorsDump* errors_ = nullptr;
};

}  // namespace

void FindStoppedTimeBreaks(const StatementSet& s, const MeterFacts& facts, std::vector<Break>& out) {
  Stops stops(s, facts, out);
  for (const HourlyDump& h : s.hourly) {
    stops.Hourly(h);
    stops.Restart(h, s.daily);
  }
  stops.Daily(s.daily);
}

}  // namespace golden
