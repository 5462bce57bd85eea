// The rule "density" (StatementInvariants.h): a pipe's mass and its volume
// of one hour, day or period, where both are printed (or the protocol sends
// the mass of a day whose row prints the volume), are water of one density:
// the mass is the volume at a density water has between 0 and 200 °C.

#include "tests/golden/StatementInvariants.h"

#include "platform/Format.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace golden {

namespace {

// t/m³ of water from 200 °C (at the pressures of a heat network) to 4 °C.
constexpr double kLightest = 0.86;
constexpr double kHeaviest = 1.001;

struct PipePair {
  const char* mass;
  const char* volume;
};

QString Number(double v) { return platform::FloatToStrF(v, platform::FloatFormat::General, 10, 0); }

class Density {
public:
  Density(const MeterFacts& facts, std::vector<Break>& out) : facts_(facts), out_(out) {}

  // Both figures of one place, when both are shown. A sum of `rows` whose
  // mass is known where its volume is not (or the other way round) adds up
  // other rows than its pair: no pair.
  void Pairs(const QString& statement, Place place, const QString& row, const Fields& fields,
             const QSet<QString>& shown, std::initializer_list<PipePair> pairs,
             const std::vector<const Fields*>& rows = {}, std::initializer_list<PipePair> rowPairs = {}) {
    const PipePair* rowPair = rowPairs.begin();
    for (const PipePair& p : pairs) {
      const PipePair* of = rowPair == rowPairs.end() ? nullptr : rowPair++;
      if (!shown.contains(QLatin1String(p.mass)) || !shown.contains(QLatin1String(p.volume))) continue;
      if (of && !SameRows(rows, *of)) continue;
      Check(statement, place, row, QLatin1String(p.mass), FieldText(fields, p.mass), FieldText(fields, p.volume),
            QLatin1String(p.volume));
    }
  }

  // Masses whose pair the next checks leave alone.
  QSet<QString> skipped;

  // The mass the protocol sends beside the volume the daily row prints.
  void Sent(const QString& row, const Fields& record, const char* mass, const Fields& day, const char* volume) {
    if (!facts_.dailyFields.contains(QLatin1String(volume))) return;
    Check(QStringLiteral("ZELT"), row.isEmpty() ? Place::RecordsSum : Place::Record, row, QLatin1String(mass),
          FieldText(record, mass), FieldText(day, volume), QLatin1String(volume) + QStringLiteral(" of the daily statement"));
  }

private:
  static bool SameRows(const std::vector<const Fields*>& rows, const PipePair& p) {
    for (const Fields* r : rows) {
      const Figure m = ReadFigure(FieldText(*r, p.mass)), v = ReadFigure(FieldText(*r, p.volume));
      if ((m.kind == Figure::Number) != (v.kind == Figure::Number)) return false;
    }
    return true;
  }

  void Check(const QString& statement, Place place, const QString& row, const QString& field,
             const QString& massText, const QString& volumeText, const QString& volumeName) {
    if (skipped.contains(field)) return;
    const Figure m = ReadFigure(massText), v = ReadFigure(volumeText);
    // "0" is a figure that could not be determined: no pair.
    if (m.kind != Figure::Number || v.kind != Figure::Number) return;
    const double most = kHeaviest * (v.value + v.half) + m.half;
    const double least = kLightest * (v.value - v.half) - m.half;
    const double slack = 1e-6 * std::fabs(v.value);
    if (m.value >= least - slack && m.value <= most + slack) return;
    out_.push_back({QStringLiteral("density"), statement, place, row, field, massText,
                    Number(kLightest) + QStringLiteral(" .. ") + Number(kHeaviest) + QStringLiteral(" t/m³ x ") +
                        volumeText + QStringLiteral(" m³ (") + volumeName + u')'});
  }

  const MeterFacts& facts_;
  std::vector<Break>& out_;
};

}  // namespace

void FindDensityBreaks(const StatementSet& s, const MeterFacts& facts, std::vector<Break>& out) {
  Density check(facts, out);
  const std::initializer_list<PipePair> rows{{"M1Lab", "V1Lab"}, {"M2Lab", "V2Lab"}};
  const std::initializer_list<PipePair> totals{{"ItM1Lab", "ItV1Lab"}, {"ItM2Lab", "ItV2Lab"}};
  const std::initializer_list<PipePair> summaries{{"DSM1Lab", "DSV1Lab"}, {"DSM2Lab", "DSV2Lab"}};
  for (const HourlyDump& h : s.hourly) {
    const QString statement = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    std::vector<const Fields*> hours;
    for (const DumpRow& r : h.hours) {
      check.Pairs(statement, Place::Hour, r.label, r.fields, facts.hourlyFields, rows);
      hours.push_back(&r.fields);
    }
    check.Pairs(statement, Place::HourTotals, {}, h.totals, facts.hourlyFields, totals, hours, rows);
    check.Pairs(statement, Place::HourSummary, {}, h.summary, facts.hourlyFields, summaries);
  }
  // A day whose hours read a pipe's mass or volume going back (a flow
  // backwards) nets the two ways in its row: water of many densities, which
  // a volume near nothing leaves no density of.
  static const QRegularExpression wentBack(
      QStringLiteral("занесен\\S* отрицательн\\S+ (?:масса|объем) \\S+ (M1|V1|M2|V2),"));
  QMap<QString, QSet<QString>> netDays;
  for (const HourlyDump& h : s.hourly)
    for (const QString& message : h.statisticsMessages)
      if (const auto m = wentBack.match(message); m.hasMatch())
        netDays[platform::DateToStr(h.day)] << (m.captured(1).endsWith(u'2') ? QStringLiteral("M2Lab")
                                                                            : QStringLiteral("M1Lab"));
  const QString daily = QStringLiteral("daily");
  int block = 0;
  std::vector<const Fields*> days, blockDays;
  for (const DumpRow& r : s.daily.rows) {
    const bool sum = r.label == QStringLiteral("Итого");
    // A block's "Итого" is its days' sums: a pair of them only over the
    // same days.
    if (sum)
      check.Pairs(daily, Place::Totals, QStringLiteral("Итого ") + QString::number(++block), r.fields,
                  facts.dailyFields, rows, blockDays, rows);
    else {
      check.skipped = netDays.value(r.label);
      check.Pairs(daily, Place::Day, r.label, r.fields, facts.dailyFields, rows);
      check.skipped.clear();
    }
    if (sum) {
      blockDays.clear();
    } else {
      days.push_back(&r.fields);
      blockDays.push_back(&r.fields);
    }
  }
  // The footer and the summary's masses and volumes are the days'.
  check.Pairs(daily, Place::Footer, {}, s.daily.footer, facts.dailyFields, totals, days, rows);
  check.Pairs(daily, Place::Summary, {}, s.daily.summary, facts.dailyFields, summaries, days, rows);
  // The protocol's masses of a meter whose statement prints volumes.
  if (facts.zeltPipes != MeterFacts::ZeltPipes::Masses || !facts.volumeColumns) return;
  // The records go with the day rows in order, as the protocol is made.
  std::size_t i = 0;
  for (const DumpRow& r : s.daily.rows) {
    if (r.label == QStringLiteral("Итого")) continue;
    if (i >= s.zelt.records.size()) break;
    const DumpRow& rec = s.zelt.records[i++];
    check.Sent(QStringLiteral("#") + rec.label, rec.fields, "G1", r.fields, "V1Lab");
    check.Sent(QStringLiteral("#") + rec.label, rec.fields, "G2", r.fields, "V2Lab");
  }
  // The records' sum beside the footer's: of the same days only, every
  // day's volume printed and its mass sent (not "0", not known).
  const auto sameDays = [&](const char* volume, const char* mass) {
    for (const Fields* d : days)
      if (ReadFigure(FieldText(*d, volume)).kind != Figure::Number) return false;
    for (const DumpRow& rec : s.zelt.records)
      if (ReadFigure(FieldText(rec.fields, mass)).kind != Figure::Number) return false;
    return true;
  };
  if (sameDays("V1Lab", "G1")) check.Sent({}, s.zelt.recordsSum, "G1", s.daily.footer, "ItV1Lab");
  if (sameDays("V2Lab", "G2")) check.Sent({}, s.zelt.recordsSum, "G2", s.daily.footer, "ItV2Lab");
}

}  // namespace golden
