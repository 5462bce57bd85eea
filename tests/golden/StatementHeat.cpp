// The heat of an hour beside its operating time and its supply temperature
// (StatementInvariants.h, "heat"):
//
// - An hour that operated no time shows no heat but what a record without
//   its own time accumulated: no more than the meter counts in an hour.
//   The hour after a record read as 0 takes the whole counter so, beside
//   an operating time the counter's jump makes no figure.
// - An hour whose t1 was rejected ("0") shows no heat the statement
//   computes from t1: the supply pipe's heat of the QX-61/3, and the hour's
//   heat of the classes whose hours are their flows at their temperatures.
//   A heat the meter's own integrator counted stands beside it.

#include "tests/golden/StatementInvariants.h"

#include "platform/Format.h"

#include <vector>

namespace golden {

namespace {

// A heat printed above 0 (by more than its last digit's half unit).
bool HeatShown(const Figure& f) { return f.kind == Figure::Number && f.value > f.half; }

class Heat {
public:
  Heat(const MeterFacts& facts, std::vector<Break>& out) : facts_(facts), out_(out) {}

  void Hourly(const HourlyDump& h) {
    const QString statement = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    for (const DumpRow& r : h.hours) {
      if (!r.facts.record) continue;
      WithoutTime(statement, r);
      BesideRejectedT1(statement, r);
    }
  }

private:
  void WithoutTime(const QString& statement, const DumpRow& r) {
    if (!(facts_.heatMostPerHour > 0.0)) return;  // not known
    const Figure share = ReadFigure(FieldText(r.fields, "HourTimeLab"));
    const Figure minutes = ReadFigure(FieldText(r.fields, "TimeLab"));
    const Figure& time = share.IsFigure() ? share : minutes;
    if (!time.IsFigure() || time.value > time.half) return;
    const QString text = FieldText(r.fields, "QLab");
    const Figure q = ReadFigure(text);
    if (!facts_.hourlyFields.contains(QStringLiteral("QLab")) || !HeatShown(q) ||
        q.value <= facts_.heatMostPerHour + q.half)
      return;
    Report(statement, r.label, QStringLiteral("QLab"), text,
           QStringLiteral("at most %1 (what the meter counts in an hour) beside no operating time")
               .arg(facts_.heatMostPerHour));
  }

  void BesideRejectedT1(const QString& statement, const DumpRow& r) {
    if (ReadFigure(FieldText(r.fields, "T1Lab")).kind != Figure::Zero) return;
    // The heats taken from t1: the QX-61/3's supply pipe's (the liquid
    // meters' Q1 is a flow), the normal firmware's hour.
    std::vector<const char*> fromT1;
    if (facts_.className.startsWith(QLatin1String("QX613"))) fromT1.push_back("Q1Lab");
    if (facts_.massesFromVolumes) fromT1.push_back("QLab");
    for (const char* field : fromT1) {
      if (!facts_.hourlyFields.contains(QLatin1String(field))) continue;
      const QString text = FieldText(r.fields, field);
      if (HeatShown(ReadFigure(text)))
        Report(statement, r.label, QLatin1String(field), text,
               QStringLiteral("\"0\": the hour's t1 was rejected (T1Lab \"0\"), and this heat is taken from it"));
    }
  }

  void Report(const QString& statement, const QString& row, const QString& field, const QString& printed,
              const QString& expected) {
    out_.push_back({QStringLiteral("heat"), statement, Place::Hour, row, field, printed, expected});
  }

  const MeterFacts& facts_;
  std::vector<Break>& out_;
};

}  // namespace

void FindHeatBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out) {
  Heat heat(facts, out);
  for (const HourlyDump& h : statements.hourly) heat.Hourly(h);
}

}  // namespace golden
