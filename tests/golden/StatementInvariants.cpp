#include "tests/golden/StatementInvariants.h"

#include "platform/Format.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace golden {

// ---- Figures ----

Figure ReadFigure(const QString& printed) {
  Figure f;
  if (printed.isEmpty()) return f;
  if (printed == QLatin1String("----")) return {Figure::NoValue};
  if (printed == QLatin1String("0")) return {Figure::Zero};
  QString text = printed;
  for (const QString& unit : {QStringLiteral(",час"), QStringLiteral(",ч")})
    if (text.endsWith(unit)) text.chop(unit.size());
  static const QRegularExpression twoUnits(QStringLiteral("^(\\S+) = (\\S+) (час\\.|мин)$"));
  if (const auto m = twoUnits.match(text); m.hasMatch())
    text = m.captured(3) == QStringLiteral("мин") ? m.captured(1) : m.captured(2);
  static const QRegularExpression pair(QStringLiteral("^[+-]?[\\d.]+/-?[\\d.]+$|^----/----$"));
  if (pair.match(text).hasMatch()) return {Figure::Pair};
  static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d+)(?:\\.(\\d+))?(?:E([+-]?\\d+))?$"));
  const auto m = number.match(text);
  if (!m.hasMatch()) return {Figure::Other};
  f.kind = Figure::Number;
  f.value = text.toDouble();
  const int decimals = int(m.captured(3).size());
  const int exponent = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
  f.half = 0.5 * std::pow(10.0, exponent - decimals);
  return f;
}

bool Agrees(double printed, double expected, double halves, double magnitude) {
  // The statements add single-precision floats: a few of their units in the
  // last place of the largest sum.
  return std::fabs(printed - expected) <= halves + 1e-6 * magnitude + 1e-9;
}

QString PlaceName(Place place) {
  switch (place) {
    case Place::Hour: return QStringLiteral("hour");
    case Place::HourTotals: return QStringLiteral("Итого");
    case Place::HourSummary: return QStringLiteral("summary");
    case Place::Day: return QStringLiteral("day");
    case Place::Totals: return QStringLiteral("Итого");
    case Place::Footer: return QStringLiteral("footer");
    case Place::Summary: return QStringLiteral("summary");
    case Place::Consumption: return QStringLiteral("consumption");
    case Place::Record: return QStringLiteral("record");
    case Place::RecordsSum: return QStringLiteral("records sum");
  }
  return {};
}

QString Break::Text() const {
  QString where = statement + QStringLiteral(", ") + PlaceName(place);
  if (!row.isEmpty()) where += u' ' + row;
  return QStringLiteral("[%1] %2: %3 printed \"%4\", expected %5").arg(rule, where, field, printed, expected);
}

namespace {

QString Number(double v) { return platform::FloatToStrF(v, platform::FloatFormat::General, 10, 0); }

enum class Sign { Any, NotNegative, NotPositive };
enum Sums { kHourly = 1, kDaily = 2, kBoth = 3 };

// One column of the statements: its field in the day rows and the "Итого"
// rows, in the hour rows when that differs, in the totals ("It": the hourly
// "Итого" and the daily footer) and in the summary ("DS"), and its element
// in the ZELT records.
struct Column {
  const char* row;
  const char* hourRow;
  const char* total;
  const char* summary;
  const char* zelt;
  Sign sign;
  int sums;  // where the totals add up the rows
  bool quantity = true;  // "----" in the daily statement: the meter has none
  const char* HourRow() const { return hourRow ? hourRow : row; }
};

const Column kColumns[] = {
    // heat, Gcal
    {"QLab", nullptr, "ItQLab", "DSQLab", "Q", Sign::NotNegative, kBoth},
    {"Q1Lab", nullptr, "ItQ1Lab", "DSQ1Lab", nullptr, Sign::NotNegative, kBoth},
    {"Q2Lab", nullptr, "ItQ2Lab", "DSQ2Lab", nullptr, Sign::NotNegative, kBoth},
    {"E2Lab", nullptr, "ItE2Lab", "DSE2Lab", "Q2", Sign::NotNegative, kBoth},
    // masses, t, and volumes, m³
    {"M1Lab", nullptr, "ItM1Lab", "DSM1Lab", "G1", Sign::NotNegative, kBoth},
    {"M2Lab", nullptr, "ItM2Lab", "DSM2Lab", "G2", Sign::NotNegative, kBoth},
    {"M3Lab", nullptr, "ItM3Lab", "DSM3Lab", nullptr, Sign::NotNegative, kBoth},
    {"V1Lab", nullptr, "ItV1Lab", "DSV1Lab", "V1", Sign::NotNegative, kBoth},
    {"V2Lab", nullptr, "ItV2Lab", "DSV2Lab", "V2", Sign::NotNegative, kBoth},
    {"V1m3Lab", nullptr, "ItV1m3Lab", "DSV1m3Lab", nullptr, Sign::NotNegative, kBoth},
    {"GEbLab", nullptr, "ItGEbLab", "DSGEbLab", nullptr, Sign::NotNegative, kBoth},
    {nullptr, nullptr, nullptr, nullptr, "G3", Sign::NotNegative, kBoth},
    {nullptr, nullptr, nullptr, nullptr, "V3", Sign::NotNegative, kBoth},
    // the deviations of pipe 2 from pipe 1: their positive and negative parts
    // add up in every statement, the signed day values in the daily one
    {"PlusDMLab", nullptr, "ItPlusDMLab", nullptr, "dGplus", Sign::NotNegative, kBoth},
    {"MinusDMLab", nullptr, "ItMinusDMLab", nullptr, "dGminus", Sign::NotPositive, kBoth},
    {"PlusDVLab", nullptr, "ItPlusDVLab", nullptr, "dVplus", Sign::NotNegative, kBoth},
    {"MinusDVLab", nullptr, "ItMinusDVLab", nullptr, "dVminus", Sign::NotPositive, kBoth},
    {"DMLab", nullptr, "ItDMLab", nullptr, nullptr, Sign::Any, kDaily},
    {"DVLab", nullptr, "ItDVLab", nullptr, nullptr, Sign::Any, kDaily},
    // operating and not-operating hours
    {"TimeLab", "HourTimeLab", "ItTimeLab", "DSTnarLab", "Tnar", Sign::NotNegative, kBoth, false},
    {"TimeErrLab", nullptr, "ItTimeErrLab", "DSTerrLab", nullptr, Sign::NotNegative, kBoth, false},
};

// Columns whose totals are the means of the rows: temperatures, pressures
// and a liquid meter's flows.
struct Mean {
  const char* classes;  // blank-separated; null: every class
  const char* row;
  const char* total;
  bool temperature;
};
const Mean kMeans[] = {
    {nullptr, "T1Lab", "ItT1Lab", true},
    {nullptr, "T2Lab", "ItT2Lab", true},
    {nullptr, "T3Lab", "ItT3Lab", true},
    {nullptr, "P1Lab", "ItP1Lab", false},
    {nullptr, "P2Lab", "ItP2Lab", false},
    {nullptr, "P3Lab", "ItP3Lab", false},
    {"RW58Normal RW58Modif", "Q1Lab", "ItQ1Lab", false},
    {"RW58Normal RW58Modif", "Q2Lab", "ItQ2Lab", false},
};
bool InClasses(const char* classes, const QString& className) {
  return !classes || QString::fromLatin1(classes).split(u' ').contains(className);
}

// Temperatures, degrees Celsius, none below 0: t1, t2 and their difference
// where it is t1 - t2.
struct Temperatures {
  const char* t1;
  const char* t2;
  const char* dt;
  const char* t3;
};
const Temperatures kRowTemperatures{"T1Lab", "T2Lab", "DTLab", "T3Lab"};
const Temperatures kTotalTemperatures{"ItT1Lab", "ItT2Lab", "ItDTLab", "ItT3Lab"};
const char* const kZeltTemperatures[] = {"T1", "T2", "Thv"};

// The operating and not-operating hours of a place and the hours they
// split; an hour row's minutes besides.
struct Times {
  Place place;
  const char* operating;
  const char* idle;
  bool addUp;  // operating + idle = the hours (else at most the hours)
};
const Times kTimes[] = {
    {Place::Hour, "HourTimeLab", "TimeErrLab", true},
    {Place::HourTotals, "ItTimeLab", "ItTimeErrLab", false},
    {Place::HourSummary, "DSTnarLab", "DSTerrLab", true},
    {Place::Day, "TimeLab", "TimeErrLab", true},
    {Place::Totals, "TimeLab", "TimeErrLab", true},
    {Place::Footer, "ItTimeLab", "ItTimeErrLab", true},
    {Place::Summary, "DSTnarLab", "DSTerrLab", true},
    {Place::Record, "Tnar", nullptr, false},
    {Place::RecordsSum, "Tnar", nullptr, false},
};
// The summary's line of the period's hours: Tраб + Tmin + Tmax + the
// fourth time (+ the fifth where the line adds it).
const char* const kLineTimes[] = {"TrabLab", "TminLab", "TmaxLab"};

// Period figures of the summary and the footer (or the hourly "Итого"):
// the summary takes the counters' readings, or after a counter reset the
// rows.
struct SameSource {
  const char* summary;
  const char* total;
  const char* start;
  const char* end;
  const char* classes = nullptr;  // blank-separated; null: every class
};
const SameSource kAfterReset[] = {
    {"DSQLab", "ItQLab", "S1QLab", "S2QLab"},          {"DSE2Lab", "ItE2Lab", "S1E2Lab", "S2E2Lab"},
    {"DSM1Lab", "ItM1Lab", "S1M1Lab", "S2M1Lab"},      {"DSM2Lab", "ItM2Lab", "S1M2Lab", "S2M2Lab"},
    {"DSM3Lab", "ItM3Lab", "S1M3Lab", "S2M3Lab"},      {"DSV1Lab", "ItV1Lab", "S1V1Lab", "S2V1Lab"},
    {"DSV2Lab", "ItV2Lab", "S1V2Lab", "S2V2Lab"},      {"DSTnarLab", "ItTimeLab", "S1TnarLab", "S2TnarLab"},
    // the normal liquid meter's summary shows its volume counters in the
    // mass texts, its footer the volumes
    {"DSM1Lab", "ItV1Lab", "S1M1Lab", "S2M1Lab", "RW58Normal"},
    {"DSM2Lab", "ItV2Lab", "S1M2Lab", "S2M2Lab", "RW58Normal"},
};
// Period figures a class's summary always takes from the rows.
struct AlwaysSame {
  const char* classes;  // blank-separated
  bool hourly;          // the hourly statement's day summary (else the daily summary)
  const char* summary;
  const char* total;
};
const AlwaysSame kAlwaysSame[] = {
    // the masses and volumes of the footer, the times of the accumulated
    // error hours
    {"QX61Normal Pn7701Modif", false, "DSM1Lab", "ItM1Lab"},
    {"QX61Normal Pn7701Modif", false, "DSM2Lab", "ItM2Lab"},
    {"QX61Normal Pn7701Modif", false, "DSV1Lab", "ItV1Lab"},
    {"QX61Normal Pn7701Modif", false, "DSV2Lab", "ItV2Lab"},
    {"QX61Normal Pn7701Modif", false, "DSTnarLab", "ItTimeLab"},
    {"QX61Normal Pn7701Modif", false, "DSTerrLab", "ItTimeErrLab"},
    {"QX61Normal Pn7701Modif", false, "TrabLab", "ItTimeLab"},
    {"QX61Normal", true, "TrabLab", "ItTimeLab"},
    // the 'M' line and the QX-61/3: the operating time the rows add up
    {"QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 QX613Close411_a4", false,
     "TrabLab", "ItTimeLab"},
    {"QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 QX613Close411_a4", true,
     "TrabLab", "ItTimeLab"},
};

// The row field of the column a field of any place belongs to; a start or
// end reading belongs to its difference's column.
QString ColumnOf(const char* field) {
  QString name = QLatin1String(field);
  if (name.startsWith(QLatin1String("S1")) || name.startsWith(QLatin1String("S2"))) name.replace(0, 2, QStringLiteral("DS"));
  for (const Column& c : kColumns)
    for (const char* f : {c.row, c.hourRow, c.total, c.summary})
      if (f && name == QLatin1String(f)) return QLatin1String(c.row);
  return name;
}

// The row fields of the quantities the daily statement shows "----" for.
QSet<QString> AbsentQuantities(const StatementSet& s, const MeterFacts& facts) {
  QSet<QString> absent;
  for (const Column& c : kColumns) {
    if (!c.row || !c.quantity) continue;
    const auto dashes = [&](const Fields& fields, const char* field) {
      if (field && facts.dailyFields.contains(QLatin1String(field)) && FieldText(fields, field) == QLatin1String("----"))
        absent.insert(QLatin1String(c.row));
    };
    for (const DumpRow& r : s.daily.rows) dashes(r.fields, c.row);
    dashes(s.daily.footer, c.total);
  }
  return absent;
}

// ---- The walk ----

// An "Итого" row by its number and its days.
QString BlockLabel(int number, const std::vector<DumpRow>& days) {
  if (days.empty()) return QString::number(number);
  return QStringLiteral("%1 (%2 - %3)").arg(number).arg(days.front().label, days.back().label);
}

class Checker {
public:
  Checker(const MeterFacts& facts, const QSet<QString>& absent, std::vector<Break>& out)
      : facts_(facts), absent_(absent), out_(out) {}

  void Hourly(const HourlyDump& h) {
    statement_ = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    shown_ = &facts_.hourlyFields;
    for (const DumpRow& r : h.hours) {
      row_ = r.label;
      Values(Place::Hour, r.fields);
      RowTemperatures(Place::Hour, r.fields);
      HourTimes(r.fields);
    }
    row_.clear();
    Sums(Place::HourTotals, h.hours, h.totals, kHourly, true);
    Means(Place::HourTotals, h.hours, h.totals);
    Values(Place::HourTotals, h.totals);
    TotalTemperatures(Place::HourTotals, h.totals);
    double hours = 24.0;
    if (const Figure f = ReadFigure(QString(h.periodText).remove(u'=').trimmed()); f.kind == Figure::Number)
      hours = f.value;
    TimesOf(Place::HourTotals, h.totals, hours);
    Summary(Place::HourSummary, h.summary, h.answers, h.totals, hours, true, !h.periodText.isEmpty(),
            IdleNotShown(h));
  }

  void Daily(const DailyDump& d) {
    statement_ = QStringLiteral("daily");
    shown_ = &facts_.dailyFields;
    std::vector<DumpRow> days, block, totals;
    int blockNumber = 0;
    for (const DumpRow& r : d.rows) {
      if (r.label == QStringLiteral("Итого")) {
        row_ = BlockLabel(++blockNumber, block);
        Sums(Place::Totals, block, r.fields, kDaily, false);
        Means(Place::Totals, block, r.fields);
        Values(Place::Totals, r.fields);
        RowTemperatures(Place::Totals, r.fields);
        TimesOf(Place::Totals, r.fields, 24.0 * double(block.size()), TimesKnown(block));
        totals.push_back({row_, r.fields, {}});
        block.clear();
        continue;
      }
      row_ = r.label;
      Values(Place::Day, r.fields);
      RowTemperatures(Place::Day, r.fields);
      TimesOf(Place::Day, r.fields, 24.0);
      days.push_back(r);
      block.push_back(r);
    }
    row_.clear();
    const double hours = 24.0 * double(days.size());
    Sums(Place::Footer, days, d.footer, kDaily, false);
    Means(Place::Footer, days, d.footer);
    if (!totals.empty()) {
      rule_ = QStringLiteral("footer");
      SumsOf(Place::Footer, totals, d.footer, kDaily, false, QStringLiteral("the sum of the \"Итого\" rows"));
      rule_.clear();
    }
    Values(Place::Footer, d.footer);
    TotalTemperatures(Place::Footer, d.footer);
    TimesOf(Place::Footer, d.footer, hours, TimesKnown(days));
    Summary(Place::Summary, d.summary, d.answers, d.footer, hours, false, !d.allHours.isEmpty(),
            hours - HoursShown(days, "TimeLab", 24.0));
    // The consumption's metered heat is the summary's.
    if (Shown("QtcLab") && Shown("DSQLab")) {
      const QString printed = FieldText(d.consumption, "QtcLab");
      const Figure qtc = ReadFigure(printed);
      const Figure ds = ReadFigure(FieldText(d.summary, "DSQLab"));
      if (qtc.kind == Figure::Number && ds.kind == Figure::Number &&
          !Agrees(qtc.value, ds.value, qtc.half + ds.half, std::fabs(ds.value)))
        Report(QStringLiteral("source"), Place::Consumption, QStringLiteral("QtcLab"), printed,
               FieldText(d.summary, "DSQLab") + QStringLiteral(" (DSQLab, the period's heat)"));
    }
    if (const Figure all = ReadFigure(QString(d.allHours).remove(u'=').trimmed());
        all.kind == Figure::Number && !Agrees(all.value, hours, all.half, hours))
      Report(QStringLiteral("hours"), Place::Summary, QStringLiteral("AllHoursLab"), d.allHours, Number(hours));
  }

  void Zelt(const ZeltDump& z) {
    statement_ = QStringLiteral("ZELT");
    shown_ = nullptr;
    for (const DumpRow& r : z.records) {
      row_ = QStringLiteral("#") + r.label;
      ZeltValues(Place::Record, r.fields);
      TimesOf(Place::Record, r.fields, 24.0);
    }
    row_.clear();
    for (const Column& c : kColumns) {
      if (!c.zelt) continue;
      SumColumn(Place::RecordsSum, z.records, z.recordsSum, c.zelt, c.zelt, QStringLiteral("the sum of the records"));
    }
    ZeltValues(Place::RecordsSum, z.recordsSum);
    TimesOf(Place::RecordsSum, z.recordsSum, 24.0 * double(z.records.size()));
  }

private:
  bool Shown(const char* field) const { return field && (!shown_ || shown_->contains(QLatin1String(field))); }

  void Report(const QString& rule, Place place, const QString& field, const QString& printed,
              const QString& expected) {
    out_.push_back({rule_.isEmpty() ? rule : rule_, statement_, place, row_, field, printed, expected});
  }

  bool Averaged(const char* row) const {
    for (const Mean& m : kMeans)
      if (qstrcmp(m.row, row) == 0 && InClasses(m.classes, facts_.className)) return true;
    return false;
  }

  // Means of the rows against the totals. The statements take a plain mean
  // or one weighted by the rows' pipe-1 masses (divided by the sum of those
  // masses); the total must be one of them. A zero is no reading and takes
  // no part.
  void Means(Place place, const std::vector<DumpRow>& rows, const Fields& totals) {
    for (const Mean& m : kMeans) {
      if (!InClasses(m.classes, facts_.className)) continue;
      const char* totalField = place == Place::Totals ? m.row : m.total;
      if (!Shown(m.row) || !Shown(totalField)) continue;
      const QString printed = FieldText(totals, totalField);
      const Figure total = ReadFigure(printed);
      if (total.kind != Figure::Number) continue;
      struct Taken {
        Figure value, weight;
      };
      std::vector<Taken> taken;
      bool weights = m.temperature;
      for (const DumpRow& r : rows) {
        const Figure f = ReadFigure(FieldText(r.fields, m.row));
        const Figure w = ReadFigure(FieldText(r.fields, "M1Lab"));
        if (f.kind != Figure::Number || f.value == 0.0) continue;
        weights = weights && w.IsFigure();
        taken.push_back({f, w});
      }
      if (taken.empty()) continue;
      // A mean of the taken values with weight w(t) over `divisor`, and the
      // half units that reach it.
      const auto mean = [&](auto weight, double divisor, double divisorHalf) {
        double sum = 0.0;
        for (const Taken& t : taken) sum += t.value.value * weight(t).value;
        const double value = sum / divisor;
        double halves = total.half + std::fabs(value) * divisorHalf / divisor;
        for (const Taken& t : taken)
          halves += (t.value.half * std::fabs(weight(t).value) + std::fabs(t.value.value) * weight(t).half) / divisor;
        return std::pair{value, halves};
      };
      const auto one = [](const Taken&) { return Figure{Figure::Number, 1.0}; };
      const auto mass = [](const Taken& t) { return t.weight; };
      std::vector<std::pair<double, double>> candidates{mean(one, double(taken.size()), 0.0)};
      if (weights) {
        double massSum = 0.0, massHalves = 0.0;
        for (const Taken& t : taken) {
          massSum += t.weight.value;
          massHalves += t.weight.half;
        }
        if (massSum > 0.0) candidates.push_back(mean(mass, massSum, massHalves));
      }
      if (std::none_of(candidates.begin(), candidates.end(), [&](const auto& c) {
            return Agrees(total.value, c.first, c.second, std::fabs(c.first));
          }))
        Report(QStringLiteral("mean"), place, QLatin1String(totalField), printed,
               platform::FixedText(candidates.front().first, 10, 2) +
                   QStringLiteral(", the mean of the rows (none of their means by M1 either)"));
    }
  }

  // Sums of the rows against the totals, for every additive column shown.
  void Sums(Place place, const std::vector<DumpRow>& rows, const Fields& totals, int kind, bool hourRows) {
    SumsOf(place, rows, totals, kind, hourRows, hourRows ? QStringLiteral("the sum of the hours")
                                                         : QStringLiteral("the sum of the days"));
  }
  void SumsOf(Place place, const std::vector<DumpRow>& rows, const Fields& totals, int kind, bool hourRows,
              const QString& what) {
    for (const Column& c : kColumns) {
      if (!(c.sums & kind) || !c.row || Averaged(c.row)) continue;
      const char* rowField = hourRows ? c.HourRow() : c.row;
      const char* totalField = place == Place::Totals ? c.row : c.total;
      if (!Shown(rowField) || !Shown(totalField)) continue;
      SumColumn(place, rows, totals, rowField, totalField, what);
    }
  }
  void SumColumn(Place place, const std::vector<DumpRow>& rows, const Fields& totals, const char* rowField,
                 const char* totalField, const QString& what) {
    const QString printed = FieldText(totals, totalField);
    const Figure total = ReadFigure(printed);
    if (!total.IsFigure()) return;
    double sum = 0.0, halves = total.half, magnitude = std::fabs(total.value);
    for (const DumpRow& r : rows) {
      const Figure f = ReadFigure(FieldText(r.fields, rowField));
      if (f.kind == Figure::NoValue || f.kind == Figure::Blank) continue;
      if (!f.IsFigure()) return;
      sum += f.value;
      halves += f.half;
      magnitude += std::fabs(f.value);
    }
    if (!Agrees(total.value, sum, halves, magnitude))
      Report(QStringLiteral("sum"), place, QLatin1String(totalField), printed,
             Number(sum) + QStringLiteral(", ") + what);
  }

  // Signs, the "have" evidence and the texts that are no figure.
  void Values(Place place, const Fields& fields) {
    for (const Column& c : kColumns) {
      const char* field = place == Place::Hour ? c.HourRow()
                          : place == Place::Day || place == Place::Totals ? c.row
                                                                          : c.total;
      if (!Shown(field)) continue;
      Value(place, fields, field, c.sign);
    }
    const Temperatures& t = place == Place::Hour || place == Place::Day || place == Place::Totals
                                ? kRowTemperatures
                                : kTotalTemperatures;
    for (const char* field : {t.t1, t.t2, t.t3})
      if (Shown(field)) Value(place, fields, field, Sign::NotNegative);
    if (Shown(t.dt)) Value(place, fields, t.dt, Sign::Any);
  }
  void Value(Place place, const Fields& fields, const char* field, Sign sign) {
    const QString printed = FieldText(fields, field);
    const Figure f = ReadFigure(printed);
    if (f.kind == Figure::Other || (f.kind == Figure::Blank && !absent_.contains(ColumnOf(field)))) {
      Report(QStringLiteral("figure"), place, QLatin1String(field), printed, QStringLiteral("a figure"));
      return;
    }
    if (!f.IsFigure()) return;
    if (sign == Sign::NotNegative && f.value < -f.half)
      Report(QStringLiteral("negative"), place, QLatin1String(field), printed, QStringLiteral(">= 0"));
    if (sign == Sign::NotPositive && f.value > f.half)
      Report(QStringLiteral("negative"), place, QLatin1String(field), printed, QStringLiteral("<= 0"));
  }
  void ZeltValues(Place place, const Fields& fields) {
    for (const Column& c : kColumns) {
      if (!c.zelt) continue;
      const QString printed = FieldText(fields, c.zelt);
      if (printed.isEmpty()) continue;  // "----" goes out empty
      Value(place, fields, c.zelt, c.sign);
    }
    for (const char* field : kZeltTemperatures)
      if (!FieldText(fields, field).isEmpty()) Value(place, fields, field, Sign::NotNegative);
  }

  // dT = t1 - t2 where t1 and t2 are printed as numbers.
  void Difference(Place place, const Fields& fields, const Temperatures& t) {
    if (!Shown(t.t1) || !Shown(t.t2) || !Shown(t.dt)) return;
    const Figure t1 = ReadFigure(FieldText(fields, t.t1));
    const Figure t2 = ReadFigure(FieldText(fields, t.t2));
    if (t1.kind != Figure::Number || t2.kind != Figure::Number) return;
    const QString printed = FieldText(fields, t.dt);
    const Figure dt = ReadFigure(printed);
    const double expected = t1.value - t2.value;
    if (!dt.IsFigure() || !Agrees(dt.value, expected, t1.half + t2.half + dt.half, std::fabs(t1.value)))
      Report(QStringLiteral("dT"), place, QLatin1String(t.dt), printed,
             platform::FixedText(expected, 10, 1) + QStringLiteral(" (t1 ") + FieldText(fields, t.t1) +
                 QStringLiteral(" - t2 ") + FieldText(fields, t.t2) + u')');
  }
  void RowTemperatures(Place place, const Fields& fields) { Difference(place, fields, kRowTemperatures); }
  void TotalTemperatures(Place place, const Fields& fields) { Difference(place, fields, kTotalTemperatures); }

  // An hour row: its minutes are its hours x 60.
  void HourTimes(const Fields& fields) {
    TimesOf(Place::Hour, fields, 1.0);
    if (!Shown("TimeLab") || !Shown("HourTimeLab")) return;
    const QString printed = FieldText(fields, "TimeLab");
    const Figure minutes = ReadFigure(printed);
    const Figure hours = ReadFigure(FieldText(fields, "HourTimeLab"));
    if (minutes.kind != Figure::Number || hours.kind != Figure::Number) return;
    if (!Agrees(minutes.value, 60.0 * hours.value, minutes.half + 60.0 * hours.half, 60.0))
      Report(QStringLiteral("hours"), Place::Hour, QStringLiteral("TimeLab"), printed,
             Number(60.0 * hours.value) + QStringLiteral(" min, 60 x HourTimeLab"));
    if (minutes.value < -minutes.half || minutes.value > 60.0 + minutes.half)
      Report(QStringLiteral("range"), Place::Hour, QStringLiteral("TimeLab"), printed, QStringLiteral("0 .. 60 min"));
  }

  // Whether every day's operating and not-operating hours are known: "0"
  // or a day of 0 + 0 hours (no record to tell) is not.
  static bool TimesKnown(const std::vector<DumpRow>& days) {
    return std::all_of(days.begin(), days.end(), [](const DumpRow& r) {
      const Figure operating = ReadFigure(FieldText(r.fields, "TimeLab"));
      const Figure idle = ReadFigure(FieldText(r.fields, "TimeErrLab"));
      return operating.kind == Figure::Number && idle.kind == Figure::Number &&
             operating.value + idle.value > 0.0;
    });
  }

  // The hours the rows' times cover: a row's whole `rowHours` where it shows
  // both as numbers (not 0 + 0), else what its texts give.
  static double HoursShown(const std::vector<DumpRow>& rows, const char* operatingField, double rowHours) {
    double hours = 0.0;
    for (const DumpRow& r : rows) {
      const Figure operating = ReadFigure(FieldText(r.fields, operatingField));
      const Figure idle = ReadFigure(FieldText(r.fields, "TimeErrLab"));
      const bool known =
          operating.kind == Figure::Number && idle.kind == Figure::Number && operating.value + idle.value > 0.0;
      hours += known ? rowHours
                     : (operating.IsFigure() ? operating.value : 0.0) + (idle.IsFigure() ? idle.value : 0.0);
    }
    return hours;
  }

  // Operating and not-operating hours of a place within its hours and, where
  // both are shown as numbers (and the days they cover known), adding up to
  // them.
  void TimesOf(Place place, const Fields& fields, double hours, bool known = true) {
    for (const Times& t : kTimes) {
      if (t.place != place) continue;
      const Figure operating = Within(place, fields, t.operating, hours);
      if (!t.idle) continue;
      const Figure idle = Within(place, fields, t.idle, hours);
      if (!known || operating.kind != Figure::Number || idle.kind != Figure::Number) continue;
      const double shown = operating.value + idle.value;
      const bool fits = t.addUp ? Agrees(shown, hours, operating.half + idle.half, hours)
                                : shown <= hours + operating.half + idle.half + 1e-6 * hours;
      if (!fits)
        Report(QStringLiteral("hours"), place, QLatin1String(t.operating) + u'+' + QLatin1String(t.idle),
               FieldText(fields, t.operating) + QStringLiteral(" + ") +
                   FieldText(fields, t.idle),
               (t.addUp ? QString() : QStringLiteral("at most ")) + Number(hours) + QStringLiteral(" h"));
    }
  }
  Figure Within(Place place, const Fields& fields, const char* field, double hours) {
    if (shown_ && place != Place::Record && place != Place::RecordsSum && !Shown(field)) return {};
    const QString printed = FieldText(fields, field);
    const Figure f = ReadFigure(printed);
    if (f.IsFigure() && (f.value < -f.half || f.value > hours + f.half + 1e-6 * hours))
      Report(QStringLiteral("range"), place, QLatin1String(field), printed,
             QStringLiteral("0 .. ") + Number(hours) + QStringLiteral(" h"));
    return f;
  }

  // Whether the hourly archive covers hour `hour` of `day`.
  bool Covered(TDateTime day, int hour) const {
    constexpr double kSlack = 1.0 / 86400.0;
    if (facts_.hourArchiveTo <= facts_.hourArchiveFrom) return true;
    const TDateTime from = std::floor(day) + hour / 24.0, to = std::floor(day) + (hour + 1) / 24.0;
    return from >= facts_.hourArchiveFrom - kSlack && to <= facts_.hourArchiveTo + kSlack;
  }
  // The hours of the day's covered rows that show no times of their own.
  double IdleNotShown(const HourlyDump& h) const {
    std::vector<DumpRow> covered;
    for (std::size_t n = 0; n < h.hours.size(); ++n)
      if (Covered(h.day, int(n))) covered.push_back(h.hours[n]);
    return double(covered.size()) - HoursShown(covered, "HourTimeLab", 1.0);
  }

  // The summary: its times, its line of the hours, the figures it shares
  // with the totals.
  void Summary(Place place, const Fields& summary, const Answers& answers, const Fields& totals, double hours,
               bool hourly, bool linePrinted, double unshown) {
    for (const Column& c : kColumns)
      if (Shown(c.summary)) Value(place, summary, c.summary, c.sign);
    for (const auto& [name, text] : summary)
      if ((name.startsWith(QLatin1String("S1")) || name.startsWith(QLatin1String("S2"))) &&
          name != QLatin1String("S2V1minusV2Lab") && Shown(name.toLatin1().constData()))
        Value(place, summary, name.toLatin1().constData(), Sign::NotNegative);
    TimesOf(place, summary, hours);
    Line(place, summary, answers, hours, linePrinted);
    SameSources(place, summary, totals, hourly, hours, unshown, LineFlowHours(summary, answers));
  }

  // The flow errors' hours the summary's line shows beside the operating
  // time: Tmin, Tmax and, where the line adds it, Tdt.
  static double LineFlowHours(const Fields& summary, const Answers& answers) {
    double flow = 0.0;
    for (const QString& text : {FieldText(summary, "TminLab"), FieldText(summary, "TmaxLab"),
                                answers.showT5 ? QString() : answers.t4})
      if (const Figure f = ReadFigure(text); f.IsFigure()) flow += f.value;
    return flow;
  }

  // `printed`: the line's hours and "=" stand before it.
  void Line(Place place, const Fields& summary, const Answers& answers, double hours, bool printed) {
    if (!printed || !Shown("TrabLab")) return;
    std::vector<std::pair<QString, QString>> terms;
    for (const char* field : kLineTimes) terms.emplace_back(QLatin1String(field), FieldText(summary, field));
    terms.emplace_back(QStringLiteral("T4Lab"), answers.t4);
    if (!answers.showT5) terms.emplace_back(QStringLiteral("T5Lab"), answers.t5);
    double sum = 0.0, halves = 0.0;
    QStringList shown;
    for (const auto& [name, text] : terms) {
      const Figure f = ReadFigure(text);
      if (f.IsFigure() && (f.value < -f.half || f.value > hours + f.half + 1e-6 * hours))
        Report(QStringLiteral("range"), place, name, text, QStringLiteral("0 .. ") + Number(hours) + QStringLiteral(" h"));
      if (!f.IsFigure()) return;
      sum += f.value;
      halves += f.half;
      shown << text;
    }
    if (!Agrees(sum, hours, halves, hours))
      Report(QStringLiteral("hours"), place, QStringLiteral("TrabLab+TminLab+TmaxLab+T4Lab") +
                                                 (answers.showT5 ? QString() : QStringLiteral("+T5Lab")),
             shown.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + Number(sum), Number(hours) + QStringLiteral(" h"));
  }

  // `hours`: the period's; where the summary's operating time is the rows',
  // the hours it leaves are the rows' not-operating hours and the hours no
  // row shows times for (`unshown`). The line's operating time leaves room
  // for the flow errors' hours it shows (`lineFlow`): rows that operated
  // through some of them give that much less.
  void SameSources(Place place, const Fields& summary, const Fields& totals, bool hourly, double hours,
                   double unshown, double lineFlow) {
    const auto compare = [&](const char* summaryField, const char* totalField, const QString& why,
                             double most = HUGE_VAL) {
      if (!Shown(summaryField) || !Shown(totalField)) return;
      const QString printed = FieldText(summary, summaryField);
      const Figure s = ReadFigure(printed);
      const Figure t = ReadFigure(FieldText(totals, totalField));
      if (s.kind != Figure::Number || !t.IsFigure()) return;
      const bool cut = t.value > most;
      if (!Agrees(s.value, cut ? most : t.value, s.half + t.half, std::fabs(t.value)))
        Report(QStringLiteral("source"), place, QLatin1String(summaryField), printed,
               (cut ? Number(most) + QStringLiteral(", the hours the line's flow errors leave of ") : QString()) +
                   FieldText(totals, totalField) + QStringLiteral(" (") + QLatin1String(totalField) +
                   QStringLiteral(", ") + why + u')');
    };
    for (const AlwaysSame& a : kAlwaysSame) {
      if (a.hourly != hourly || !QString::fromLatin1(a.classes).split(u' ').contains(facts_.className)) continue;
      const bool operatingTime = qstrcmp(a.summary, "TrabLab") == 0;
      compare(a.summary, a.total, QStringLiteral("the rows"), operatingTime ? hours - lineFlow : HUGE_VAL);
      if (!operatingTime || !Shown("TrabLab") || !Shown("ItTimeErrLab")) continue;
      const Figure operating = ReadFigure(FieldText(summary, "TrabLab"));
      const QString idleText = FieldText(totals, "ItTimeErrLab");
      const Figure idle = ReadFigure(idleText);
      if (operating.kind != Figure::Number || idle.kind != Figure::Number) continue;
      if (!Agrees(hours - operating.value, std::max(idle.value + unshown, lineFlow), operating.half + idle.half, hours))
        Report(QStringLiteral("source"), place, QStringLiteral("TrabLab"), FieldText(summary, "TrabLab"),
               Number(hours) + QStringLiteral(" h less ") + idleText +
                   QStringLiteral(" (ItTimeErrLab, the rows' hours not operating)") +
                   (unshown > 0.0 ? QStringLiteral(" and the ") + Number(unshown) + QStringLiteral(" h no row shows")
                                  : QString()) +
                   QStringLiteral(", or the line's flow errors' ") + Number(lineFlow) + QStringLiteral(" h, the more"));
    }
    for (const SameSource& p : kAfterReset)
      if (InClasses(p.classes, facts_.className) && CounterRestarted(summary, p))
        compare(p.summary, p.total, QStringLiteral("the rows after a counter reset"));
  }

  // The end reading below the start reading, and not by a roll-over.
  bool CounterRestarted(const Fields& summary, const SameSource& p) const {
    const Figure start = ReadFigure(FieldText(summary, p.start));
    const Figure end = ReadFigure(FieldText(summary, p.end));
    const Figure amount = ReadFigure(FieldText(summary, p.summary));
    if (start.kind != Figure::Number || end.kind != Figure::Number) return false;
    if (end.value >= start.value - start.half - end.half) return false;
    for (const double limit : facts_.counterLimits)
      if (amount.IsFigure() &&
          std::fabs(end.value - start.value + limit - amount.value) <= 1e-4 * limit + start.half + end.half + amount.half)
        return false;
    return true;
  }

  const MeterFacts& facts_;
  const QSet<QString>& absent_;  // row fields of the quantities the meter has not
  std::vector<Break>& out_;
  const QSet<QString>* shown_ = nullptr;
  QString statement_, row_, rule_;
};

// A quantity the daily statement shows "----" for has no figure anywhere.
void Have(const StatementSet& s, const MeterFacts& facts, const QSet<QString>& absent, std::vector<Break>& out) {
  for (const Column& c : kColumns) {
    if (!c.row || !absent.contains(QLatin1String(c.row))) continue;
    const auto figure = [&](const QString& statement, Place place, const QString& row, const Fields& fields,
                            const char* field, const QSet<QString>& shown) {
      if (!field || !shown.contains(QLatin1String(field))) return;
      const QString printed = FieldText(fields, field);
      if (ReadFigure(printed).IsFigure())
        out.push_back({QStringLiteral("have"), statement, place, row, QLatin1String(field), printed,
                       QStringLiteral("---- (the daily statement has no ") + QLatin1String(c.row) + u')'});
    };
    for (const HourlyDump& h : s.hourly) {
      const QString statement = QStringLiteral("hourly ") + platform::DateToStr(h.day);
      for (const DumpRow& r : h.hours) figure(statement, Place::Hour, r.label, r.fields, c.HourRow(), facts.hourlyFields);
      figure(statement, Place::HourTotals, {}, h.totals, c.total, facts.hourlyFields);
      figure(statement, Place::HourSummary, {}, h.summary, c.summary, facts.hourlyFields);
    }
    int block = 0;
    std::vector<DumpRow> days;
    for (const DumpRow& r : s.daily.rows) {
      const bool totals = r.label == QStringLiteral("Итого");
      figure(QStringLiteral("daily"), totals ? Place::Totals : Place::Day, totals ? BlockLabel(++block, days) : r.label,
             r.fields, c.row, facts.dailyFields);
      if (totals)
        days.clear();
      else
        days.push_back(r);
    }
    figure(QStringLiteral("daily"), Place::Footer, {}, s.daily.footer, c.total, facts.dailyFields);
    figure(QStringLiteral("daily"), Place::Summary, {}, s.daily.summary, c.summary, facts.dailyFields);
  }
}

}  // namespace

std::vector<Break> FindBreaks(const StatementSet& s, const MeterFacts& facts) {
  std::vector<Break> out;
  const QSet<QString> absent = AbsentQuantities(s, facts);
  Checker check(facts, absent, out);
  for (const HourlyDump& h : s.hourly) check.Hourly(h);
  check.Daily(s.daily);
  check.Zelt(s.zelt);
  Have(s, facts, absent, out);
  return out;
}

}  // namespace golden
