// The error codes of the hours and the error marks of the days
// (StatementInvariants.h, "codes"): a time not operating has a reason the
// statement names, and a flow error's time stands beside its code or mark.
//
// - An hour row that was not operating for part of it shows an error code.
// - An hourly day summary with time below Qmin (above Qmax, dT below dTmin)
//   has an hour row showing that code ("1", "2", "3"), and the day's row
//   the mark ("<", ">", "T"); a day row marked "E" (other errors) was not
//   operating for part of it.

#include "tests/golden/StatementInvariants.h"

#include "platform/DateTime.h"
#include "platform/Format.h"


#include <algorithm>
#include <cmath>
#include <map>

namespace golden {

namespace {

struct FlowError {
  const char* line;  // the summary's time
  QChar code;        // the hours' category
  QChar mark;        // the day's mark
  const char* what;
};
const FlowError kFlowErrors[] = {
    {"TminLab", u'1', u'<', "flow below Qmin"},
    {"TmaxLab", u'2', u'>', "flow above Qmax"},
    {"T5Lab", u'3', u'T', "dT below dTmin"},
};

// A time printed above 0 (by more than its last digit's half unit).
bool Above0(const QString& text) {
  const Figure f = ReadFigure(text);
  return f.kind == Figure::Number && f.value > f.half;
}

class Codes {
public:
  Codes(const MeterFacts& facts, std::vector<Break>& out) : facts_(facts), out_(out) {}

  void Hourly(const HourlyDump& h, const DailyDump& d) {
    const QString day = platform::DateToStr(h.day);
    const QString statement = QStringLiteral("hourly ") + day;
    const bool codesShown = facts_.hourlyFields.contains(QStringLiteral("ErrLab"));
    if (codesShown && facts_.hourlyFields.contains(QStringLiteral("TimeErrLab")))
      for (const DumpRow& r : h.hours) {
        const QString idle = FieldText(r.fields, "TimeErrLab");
        if (!Above0(idle) || !FieldText(r.fields, "ErrLab").trimmed().isEmpty()) continue;
        Break& b = Report(statement, Place::Hour, r.label, QStringLiteral("ErrLab"), FieldText(r.fields, "ErrLab"),
                          QStringLiteral("an error code beside ") + idle + QStringLiteral(" h not operating (TimeErrLab)"));
        // The hour's codes are its error periods': none where the event log
        // holds none.
        const TDateTime from = std::floor(h.day + 1e-9) + (r.label.toInt() - 1) / 24.0;
        if (!LoggedWithin(from, from + 1.0 / 24.0)) b.excuses |= kIdleHourNothingLogged;
      }
    if (!facts_.hourlyFields.contains(QStringLiteral("TrabLab"))) return;
    const auto row = std::find_if(d.rows.begin(), d.rows.end(), [&](const DumpRow& r) { return r.label == day; });
    for (const FlowError& e : kFlowErrors) {
      const QString time = FieldText(h.summary, e.line);
      if (!Above0(time)) continue;
      if (codesShown && std::none_of(h.hours.begin(), h.hours.end(), [&](const DumpRow& r) {
            return FieldText(r.fields, "ErrLab").split(u',').contains(QString(e.code));
          }))
        Report(statement, Place::HourSummary, {}, QLatin1String(e.line), time,
               QStringLiteral("an hour with the code ") + e.code + QStringLiteral(" (") + QLatin1String(e.what) +
                   QStringLiteral("), as the line's time says"));
      if (facts_.dayMarks && row != d.rows.end() && !FieldText(row->fields, "ErrorMarks").contains(e.mark))
        Report(QStringLiteral("daily"), Place::Day, day, QStringLiteral("ErrorMarks"),
               FieldText(row->fields, "ErrorMarks"),
               QStringLiteral("the mark ") + e.mark + QStringLiteral(" (") + QLatin1String(e.what) +
                   QStringLiteral("), as the hourly summary's ") + QLatin1String(e.line) + u' ' + time + QStringLiteral(" says"));
    }
  }

  // A day marked with other errors was not operating for part of it.
  void Daily(const DailyDump& d) {
    if (!facts_.dayMarks || !facts_.dailyFields.contains(QStringLiteral("TimeErrLab"))) return;
    for (const DumpRow& r : d.rows) {
      if (r.label == QStringLiteral("Итого")) continue;
      const QString marks = FieldText(r.fields, "ErrorMarks");
      const Figure idle = ReadFigure(FieldText(r.fields, "TimeErrLab"));
      if (marks.contains(u'E') && idle.kind == Figure::Number && idle.value <= idle.half)
        Report(QStringLiteral("daily"), Place::Day, r.label, QStringLiteral("ErrorMarks"), marks,
               QStringLiteral("no \"E\" (other errors) beside ") + FieldText(r.fields, "TimeErrLab") +
                   QStringLiteral(" h not operating (TimeErrLab)"));
    }
  }

  // The error periods of the event log, as the errors statement lists them.
  void TakeLog(const ErrorsDump& e) {
    std::map<QString, TDateTime> open;
    for (const QString& line : e.lines) {
      const std::optional<ErrorEvent> event = ReadErrorEvent(line);
      if (!event) continue;
      const TDateTime t = event->at;
      if (event->start) {
        open.emplace(event->code, t);
        continue;
      }
      // An end never started counts from the start of its hour.
      const auto start = open.find(event->code);
      periods_.emplace_back(start == open.end() ? std::floor(t * 24.0 + 1e-9) / 24.0 : start->second, t);
      if (start != open.end()) open.erase(start);
    }
    for (const auto& [code, start] : open) periods_.emplace_back(start, HUGE_VAL);
  }

private:
  bool LoggedWithin(TDateTime from, TDateTime to) const {
    constexpr double kSlack = 1.0 / 86400.0;
    return std::any_of(periods_.begin(), periods_.end(),
                       [&](const auto& p) { return p.first < to - kSlack && p.second > from + kSlack; });
  }

  Break& Report(const QString& statement, Place place, const QString& row, const QString& field, const QString& printed,
                const QString& expected) {
    out_.push_back({QStringLiteral("codes"), statement, place, row, field, printed, expected});
    return out_.back();
  }
  std::vector<std::pair<TDateTime, TDateTime>> periods_;

  const MeterFacts& facts_;
  std::vector<Break>& out_;
};

}  // namespace

void FindCodeBreaks(const StatementSet& s, const MeterFacts& facts, std::vector<Break>& out) {
  Codes codes(facts, out);
  codes.TakeLog(s.errors);
  for (const HourlyDump& h : s.hourly) codes.Hourly(h, s.daily);
  codes.Daily(s.daily);
}

}  // namespace golden
