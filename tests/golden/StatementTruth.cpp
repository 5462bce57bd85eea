// The rule "truth" (StatementInvariants.h): where the archive's truth is
// known (the fixture's model), every amount an hour row, a day row or a ZELT
// record prints is what the meter counted then, within its rounding and the
// steps of the readings it is taken from; "0" (not determined) only where
// the records do not give it. A day's records give it where its daily
// record and the day before's are there and sound and no counter started
// again in it, or, for the classes whose day row takes its hours where
// those records fail it (the 'M' line, QX-61/3), where every hour of it has
// its record (and, where an hour's amount is the difference of two
// readings, the hour before too). The other classes' day rows are their
// daily records' alone: without them "0" is their figure.

#include "tests/golden/StatementInvariants.h"

#include "platform/Format.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace golden {

namespace {

QString Number(double v) { return platform::FloatToStrF(v, platform::FloatFormat::General, 10, 0); }

// t/m³ of water at `t` °C (Kell's formula, at the normal pressure; a heat
// network's 0.5..0.9 MPa make it heavier by 0.05 % at most).
double WaterDensity(double t) {
  const double kgPerM3 = (999.83952 + 16.945176 * t - 7.9870401e-3 * t * t - 46.170461e-6 * t * t * t +
                          105.56302e-9 * t * t * t * t - 280.54253e-12 * t * t * t * t * t) /
                         (1.0 + 16.879850e-3 * t);
  return kgPerM3 / 1000.0;
}
// How far a statement's own density may stand off Kell's, relatively: the
// pressure and the tables it takes.
constexpr double kDensitySlack = 2e-3;
// Single-precision sums of up to a day's hours.
constexpr double kSumSlack = 2e-6;
// A temperature the range checks accept.
bool SoundTemperature(double t) { return t >= 0.0 && t <= 200.0; }

// How a class's records carry an amount.
enum class Derived { No, MassOfVolume, VolumeOfMass };
struct Column {
  const char* field;     // of the hour and day rows
  const char* hourField; // where the hour rows differ (null: the same)
  const char* zelt;      // of the ZELT records (null: none)
  Quantity quantity;
};
const Column kColumns[] = {
    {"QLab", nullptr, "Q", Quantity::Heat},   {"E2Lab", nullptr, "Q2", Quantity::E2},
    {"M1Lab", nullptr, "G1", Quantity::M1},   {"M2Lab", nullptr, "G2", Quantity::M2},
    {"M3Lab", nullptr, "G3", Quantity::M3},   {"V1Lab", nullptr, "V1", Quantity::V1},
    {"V2Lab", nullptr, "V2", Quantity::V2},   {"TimeLab", "HourTimeLab", "Tnar", Quantity::Work},
};

bool IsMass(Quantity q) { return q == Quantity::M1 || q == Quantity::M2; }
bool IsVolume(Quantity q) { return q == Quantity::V1 || q == Quantity::V2; }
bool SupplyPipe(Quantity q) { return q == Quantity::M1 || q == Quantity::V1; }
bool IsTime(Quantity q) { return q == Quantity::Work || q == Quantity::LiquidWork; }
bool IsHeat(Quantity q) { return q == Quantity::Heat || q == Quantity::E2; }

class Truth {
public:
  Truth(const MeterFacts& facts, std::vector<Break>& out) : facts_(facts), truth_(*facts.truth), out_(out) {
    const QString& c = facts.className;
    const QStringList mLine{QStringLiteral("QX61NormalM02"), QStringLiteral("QX61ModifM02"),
                            QStringLiteral("QX61ModifM401_00"), QStringLiteral("QX613Close"),
                            QStringLiteral("QX613Open"),        QStringLiteral("QX613Close411_04"),
                            QStringLiteral("QX613Close411_a4")};
    hourReadings_ = mLine.contains(c) || c == QStringLiteral("QX61Modif");
    volumesOfMasses_ = mLine.contains(c);
    dayRowOfHours_ = mLine.contains(c);
    massesOfVolumes_ = facts.massesFromVolumes || c == QStringLiteral("RW58Normal");
    liquidCounter_ = c == QStringLiteral("RW58Normal");
    const QStringList ofFlows{QStringLiteral("QX61Normal"), QStringLiteral("Pn7701Modif")};
    dayPipesOfFlows_ = ofFlows.contains(c);
  }

  void Hourly(const HourlyDump& h) {
    // A class that adds up the records of a stamp repeated says so.
    const bool sumsRepeats = std::any_of(h.statisticsMessages.begin(), h.statisticsMessages.end(),
                                         [](const QString& m) { return m.contains(QStringLiteral("их сумма")); });
    for (const DumpRow& row : h.hours) {
      bool ok = false;
      const int label = row.label.toInt(&ok);
      if (!ok) continue;
      if (sumsRepeats && RepeatedHour(h, row, label)) continue;
      const TrueHour* hour = truth_.HourEnding(h.day + label / 24.0);
      const TrueHour* before = truth_.HourEnding(h.day + (label - 1) / 24.0);
      // A clock set back stamps two hours alike: which one a row took, and
      // the one after it, the stamps do not tell.
      if (!hour || hour->twice || (before && before->twice) || hour->clamped) continue;
      // An hour the model counts in without operating time: no truth of it.
      if (hour->amounts.work <= 0.0 && hour->amounts.heat > 0.0) continue;
      const QString statement = QStringLiteral("hourly ") + platform::DateToStr(h.day);
      for (const Column& c : kColumns) {
        const char* field = c.hourField ? c.hourField : c.field;
        if (!facts_.hourlyFields.contains(QLatin1String(field))) continue;
        const std::optional<Quantity> q = Of(c.quantity);
        if (!q) continue;
        // The model's hour amounts are its operating share of the hour: the
        // meter's where no error period lies in it, one reading of the event
        // log elsewhere (the statements' rules take heat and flows off their
        // own error time).
        if (!hour->quiet) continue;
        const double value = HourAmount(*hour, *q);
        if (AmountOf(hour->amounts, Raw(*q)) < 0.0) continue;  // a reading gone back: the rule "unknown"
        const bool held = hour->record && (!hourReadings_ || (before && before->record && !before->twice)) &&
                          TemperatureHolds(*hour, *q) && HeatHolds(*hour, *q);
        // An hour after a gap is charged the gap's time by the statements'
        // own rule: its time is held to the truth only where its records give it.
        if (IsTime(*q) && !held) continue;
        std::optional<double> sinceRecord, afterBelow;
        if (hourReadings_ && (!before || !before->record || before->twice)) sinceRecord = SinceLatestRecord(*hour, *q);
        // The record before read low: from its readings the hour takes
        // itself and how far they stand below the meter's (the hour before
        // and the dip).
        if (hourReadings_ && before && before->dipped) afterBelow = value + AsTaken(*hour, before->belowMeter, *q);
        // A record of the hour's own amounts read doubled holds twice them.
        std::optional<double> recordsOwn;
        if (!hourReadings_ && hour->doubled && !IsTime(*q)) recordsOwn = 2.0 * value;
        Compare(statement, Place::Hour, row.label, QLatin1String(field), FieldText(row.fields, field), value,
                Slack(hour->slack, *q, value), held ? "its record and the hour before's" : nullptr, std::nullopt,
                sinceRecord, false, recordsOwn, afterBelow);
      }
    }
  }

  // The row of a stamp a clock set back repeated, where the class adds up
  // its records: every hour stamped so, where each one's record (and, for
  // readings, the one before it in time) holds it; its operating time is at
  // most the hour. False where the stamp holds one hour.
  bool RepeatedHour(const HourlyDump& h, const DumpRow& row, int label) {
    const std::vector<const TrueHour*> under = truth_.HoursEnding(h.day + label / 24.0);
    if (under.size() < 2) return false;
    const bool held = std::all_of(under.begin(), under.end(), [this](const TrueHour* u) {
      return u->record && u->quiet && !u->clamped && !u->doubled && (!hourReadings_ || u->recordBefore) &&
             SoundTemperature(u->t1) && SoundTemperature(u->t2);
    });
    if (!held) return true;
    const QString statement = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    for (const Column& c : kColumns) {
      const char* field = c.hourField ? c.hourField : c.field;
      const std::optional<Quantity> q = Of(c.quantity);
      if (!q || IsTime(*q) || !facts_.hourlyFields.contains(QLatin1String(field))) continue;
      double value = 0.0, slack = 0.0;
      bool known = true;
      for (const TrueHour* u : under) {
        known = known && AmountOf(u->amounts, Raw(*q)) >= 0.0;
        value += HourAmount(*u, *q);
        slack += Slack(u->slack, *q, HourAmount(*u, *q));
      }
      if (known)
        Compare(statement, Place::Hour, row.label, QLatin1String(field), FieldText(row.fields, field), value, slack,
                "the records of its stamp", std::nullopt);
    }
    return true;
  }

  // The hourly page's "Итого" adds up its hours, its day summary takes the
  // day's readings: the day's truth where every hour (the records) give it.
  void HourlySums(const HourlyDump& h) {
    const TrueDay* day = truth_.Day(h.day);
    if (!day || day->restart) return;
    const QString statement = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    for (const Column& c : kColumns) {
      const std::optional<Expected> e = DayFigure(*day, c);
      if (!e) continue;
      const QString total = QStringLiteral("It") + QLatin1String(c.field);
      // The normal firmware's "Итого" masses take the day before's last hour
      // on purpose (an exception of the rule "sum").
      const bool lastHourBefore = dayPipesOfFlows_ && !IsHeat(c.quantity) && !IsTime(c.quantity);
      // The hours are the model's only where no error period lies in them.
      const bool hoursKnown = e->allHours && day->quiet;
      if (hoursKnown && !lastHourBefore && facts_.hourlyFields.contains(total))
        Compare(statement, Place::HourTotals, {}, total, FieldText(h.totals, total), e->value, e->slack,
                "all its hours", std::nullopt);
      const QString summary =
          IsTime(c.quantity) ? QStringLiteral("DSTnarLab") : QStringLiteral("DS") + QLatin1String(c.field);
      // The liquid meter's summary shows its volume readings in the mass texts.
      if (e->heldBy && DerivedOf(c.quantity) == Derived::No && facts_.hourlyFields.contains(summary))
        Compare(statement, Place::HourSummary, {}, summary, FieldText(h.summary, summary), e->value, e->slack,
                e->heldBy, e->sinceRestart, std::nullopt, e->allHours);
    }
  }

  void Daily(const DailyDump& d) {
    for (const DumpRow& row : d.rows) Day(QStringLiteral("daily"), Place::Day, row, false);
    DailySums(d);
  }

  void Zelt(const ZeltDump& z) {
    for (const DumpRow& row : z.records) Day(QStringLiteral("ZELT"), Place::Record, row, true);
    ZeltSum(z);
  }

private:
  // The quantity a column holds: a QX-61/3 of the volume form shows its
  // pipes' volumes in the mass texts.
  // The quantity a column holds; none where the model does not tell it:
  // a QX-61/3 of the volume form shows its pipes' readings in the mass
  // texts, its volumes of another kind.
  std::optional<Quantity> Of(Quantity q) const {
    if (facts_.volumeCaptions && IsVolume(q)) return std::nullopt;
    if (liquidCounter_ && q == Quantity::Work) return Quantity::LiquidWork;
    return q;
  }
  // The quantity the records carry it by.
  Quantity Raw(Quantity q) const {
    if (massesOfVolumes_ && IsMass(q)) return q == Quantity::M1 ? Quantity::V1 : Quantity::V2;
    if (volumesOfMasses_ && IsVolume(q)) return q == Quantity::V1 ? Quantity::M1 : Quantity::M2;
    return q;
  }
  Derived DerivedOf(Quantity q) const {
    if (facts_.volumeCaptions) return Derived::No;
    if (massesOfVolumes_ && IsMass(q)) return Derived::MassOfVolume;
    if (volumesOfMasses_ && IsVolume(q)) return Derived::VolumeOfMass;
    return Derived::No;
  }
  // An hour's amount as the statement takes it: a mass of a volume at the
  // pipe's temperature, or a volume of a mass.
  double HourAmount(const TrueHour& h, Quantity q) const { return AsTaken(h, h.amounts, q); }
  // Amounts `a` as the statement takes them at hour `h`'s temperatures.
  double AsTaken(const TrueHour& h, const Amounts& a, Quantity q) const { return AsTakenAt(h.t1, h.t2, a, q); }
  // ... at temperatures `t1`, `t2`.
  double AsTakenAt(double t1, double t2, const Amounts& a, Quantity q) const {
    const double raw = AmountOf(a, Raw(q));
    const double density = WaterDensity(SupplyPipe(q) ? t1 : t2);
    switch (DerivedOf(q)) {
      case Derived::MassOfVolume: return raw * density;
      case Derived::VolumeOfMass: return raw / density;
      case Derived::No: break;
    }
    return raw;
  }
  // What the meter counted from the end of the latest earlier hour with a
  // sound record to the end of `h`; none without such a record.
  std::optional<double> SinceLatestRecord(const TrueHour& h, Quantity q) const {
    double sum = 0.0;
    for (std::ptrdiff_t i = &h - truth_.hours.data(); i >= 0; --i) {
      const TrueHour& earlier = truth_.hours[std::size_t(i)];
      if (&earlier != &h && earlier.record) return sum;
      sum += HourAmount(earlier, q);
    }
    return std::nullopt;
  }
  bool TemperatureHolds(const TrueHour& h, Quantity q) const {
    return DerivedOf(q) == Derived::No || SoundTemperature(SupplyPipe(q) ? h.t1 : h.t2);
  }
  // An hour's heat is the meter's of its temperatures and supply flow: no
  // record holds it beside one that failed or a flow recorded going back.
  static bool HeatHolds(const TrueHour& h, Quantity q) {
    return !IsHeat(q) ||
           (SoundTemperature(h.t1) && SoundTemperature(h.t2) && h.amounts.m1 >= 0.0 && h.amounts.v1 >= 0.0);
  }
  double Slack(const Amounts& slack, Quantity q, double value) const {
    // Volumes of mean flows over the counter's hours carry its steps too.
    const double time = facts_.volumesOfMeanFlows && IsVolume(q) ? slack.work : 0.0;
    return AmountOf(slack, Raw(q)) +
           std::fabs(value) * (kSumSlack + time + (DerivedOf(q) != Derived::No ? kDensitySlack : 0.0));
  }

  // The hours of day `date` by the meter's clock, in order, and whether each
  // (and, for readings, the one before the first) has its record.
  struct DayHours {
    double amount = 0.0;
    bool all = true;
    bool temperatures = true;  // every hour's t1 and t2 passes its check
  };
  DayHours HoursOf(const TrueDay& day, Quantity q) const {
    DayHours out;
    // A day the clock was set back in has an hour twice: not its hours'.
    out.all = day.hours == 24;
    const TrueHour* previous = truth_.HourEnding(day.date);
    for (int i = 1; i <= 24; ++i) {
      const TrueHour* h = truth_.HourEnding(day.date + i / 24.0);
      if (!h) {
        out.all = false;
        continue;
      }
      out.amount += HourAmount(*h, q);
      out.temperatures = out.temperatures && SoundTemperature(h->t1) && SoundTemperature(h->t2);
      if (!h->record || h->twice || AmountOf(h->amounts, Raw(q)) < 0.0 || !TemperatureHolds(*h, q) ||
          !HeatHolds(*h, q) ||
          (hourReadings_ && i == 1 && (!previous || !previous->record || previous->twice)))
        out.all = false;
    }
    return out;
  }

  // What the hours of `day` before the start of its last restart hour hold
  // where each one either has its records or stood in an error period of
  // the log (the mains off: what it counted before is in no record); none
  // where an hour the meter ran through has no record.
  std::optional<double> HeldBeforeRestart(const TrueDay& day, Quantity q) const {
    if (day.hours != 24) return std::nullopt;
    int last = 0;
    for (int i = 1; i <= 24; ++i) {
      const TrueHour* h = truth_.HourEnding(day.date + i / 24.0);
      if (!h) return std::nullopt;
      if (h->restart) last = i;
    }
    double sum = 0.0;
    const TrueHour* previous = truth_.HourEnding(day.date);
    for (int i = 1; i < last; ++i) {
      const TrueHour* h = truth_.HourEnding(day.date + i / 24.0);
      const bool held = h->record && !h->twice && !h->restart && AmountOf(h->amounts, Raw(q)) >= 0.0 &&
                        (!IsHeat(q) || (SoundTemperature(h->t1) && SoundTemperature(h->t2))) &&
                        (!hourReadings_ || (previous && previous->record && !previous->twice));
      if (held)
        sum += HourAmount(*h, q);
      else if (h->quiet)
        return std::nullopt;
      previous = h;
    }
    return sum;
  }

  // What a day's figure of column `c` must be; none where the model does
  // not tell it.
  struct Expected {
    double value = 0.0, slack = 0.0;
    const char* heldBy = nullptr;  // the records that give it; null: none
    std::optional<double> sinceRestart;
    // What the records hold of a day row that takes its hours up to the
    // restart and the readings since: short only of what hours without a
    // record counted before a stop began.
    std::optional<double> ofRecords;
    bool allHours = false;
    bool restart = false;  // its integrator started again within the day
  };
  std::optional<Expected> DayFigure(const TrueDay& day, const Column& c) const {
    const std::optional<Quantity> of = Of(c.quantity);
    if (!of) return std::nullopt;
    const Quantity q = *of;
    if (IsTime(q) && (!day.quiet || day.hours != 24)) return std::nullopt;
    if (day.clamped) return std::nullopt;
    if (((dayPipesOfFlows_ && !IsHeat(q) && !IsTime(q)) || (facts_.volumesOfMeanFlows && IsVolume(q))) &&
        (!day.quiet || day.hours != 24))
      return std::nullopt;
    const DayHours hours = HoursOf(day, q);
    // Masses of volumes and volumes of masses are their hours'.
    const bool derived = DerivedOf(q) != Derived::No;
    // No density of a rejected temperature; a day the clock lengthened has an
    // hour its stamps do not tell.
    if (derived && (!hours.temperatures || day.hours != 24)) return std::nullopt;
    Expected e;
    e.value = derived ? hours.amount : AmountOf(day.amounts, q);
    if (e.value < 0.0) return std::nullopt;  // its readings went back: no figure
    // No heat beside a temperature that failed its check.
    const bool temperatures = SoundTemperature(day.t1) && SoundTemperature(day.t2);
    const bool readingsSound = IsHeat(q)   ? day.heatReadings && temperatures
                               : IsTime(q) ? day.workReadings
                                           : day.flows && (!derived || temperatures);
    // One integrator may start again alone: its own restart is as every
    // counter's to its figures.
    const bool alone = day.RestartedAlone(q);
    e.restart = day.restart || alone;
    const bool readings = day.record && day.recordBefore && !e.restart && readingsSound;
    e.heldBy = readings ? "both daily records" : hours.all && dayRowOfHours_ ? "all its hours" : nullptr;
    // A volume of a mass (a mass of a volume) since the restart is of that
    // span too, at the day's temperature.
    const Amounts& since = alone ? day.sinceOwnRestart : day.sinceRestart;
    if (e.restart && !derived) e.sinceRestart = AmountOf(since, q);
    if (e.restart && derived && SoundTemperature(SupplyPipe(q) ? day.t1 : day.t2))
      e.sinceRestart = AsTakenAt(day.t1, day.t2, since, q);
    if (dayRowOfHours_ && day.restart && !derived)
      if (const std::optional<double> before = HeldBeforeRestart(day, q)) e.ofRecords = *before + *e.sinceRestart;
    e.allHours = hours.all;
    e.slack = Slack(day.slack, q, e.value);
    return e;
  }

  const TrueDay* DayOf(const QString& text) const {
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? truth_.Day(double(QDate(1899, 12, 30).daysTo(date))) : nullptr;
  }

  void Day(const QString& statement, Place place, const DumpRow& row, bool zelt) {
    const QString dateText = zelt ? FieldText(row.fields, "Time") : row.label;
    const TrueDay* day = DayOf(dateText);
    if (!day) return;
    for (const Column& c : kColumns) {
      const char* field = zelt ? c.zelt : c.field;
      // The protocol's figure of a quantity the daily statement shows.
      if (!field || !facts_.dailyFields.contains(QLatin1String(c.field))) continue;
      const QString printed = FieldText(row.fields, field);
      if (zelt && printed.isEmpty()) continue;
      if (const std::optional<Expected> e = DayFigure(*day, c))
        Compare(statement, place, dateText, QLatin1String(field), printed, e->value, e->slack, e->heldBy,
                e->sinceRestart, std::nullopt, e->allHours, std::nullopt, std::nullopt, e->ofRecords);
    }
  }

  // A sum of days ("Итого", the footer, the protocol's records sum, the
  // period summary) where the records hold every one of them: their truth.
  void Sum(const QString& statement, Place place, const QString& row, const Fields& fields,
           const std::vector<const TrueDay*>& days, const char* prefix, bool zelt) {
    if (days.empty()) return;
    for (const Column& c : kColumns) {
      if (!facts_.dailyFields.contains(QLatin1String(c.field))) continue;
      const QString field = zelt ? QString::fromLatin1(c.zelt ? c.zelt : "")
                                 : QLatin1String(prefix) + QString::fromLatin1(c.field);
      if (field.isEmpty() || (!zelt && !facts_.dailyFields.contains(field) && place != Place::Totals)) continue;
      const QString printed = FieldText(fields, field);
      if (printed.isEmpty()) continue;
      Expected sum;
      sum.heldBy = "the records of every day";
      bool known = true;
      for (const TrueDay* d : days) {
        const std::optional<Expected> e = DayFigure(*d, c);
        // A restart's day row takes its rule's figure (an exception), and
        // the summary's readings the rule "source"'s: no sum over one.
        known = known && e && e->heldBy && !e->restart;
        if (!known) break;
        sum.value += e->value;
        sum.slack += e->slack;
      }
      if (known) Compare(statement, place, row, field, printed, sum.value, sum.slack, sum.heldBy, std::nullopt);
    }
  }

  void DailySums(const DailyDump& d) {
    std::vector<const TrueDay*> block, all;
    bool whole = true;  // every day of the period is known to the model
    for (const DumpRow& row : d.rows) {
      if (row.label.startsWith(QStringLiteral("Итого"))) {
        Sum(QStringLiteral("daily"), Place::Totals, row.label, row.fields, block, "", false);
        block.clear();
        continue;
      }
      const TrueDay* day = DayOf(row.label);
      whole = whole && day;
      if (day) {
        block.push_back(day);
        all.push_back(day);
      }
    }
    if (!whole) return;
    Sum(QStringLiteral("daily"), Place::Footer, {}, d.footer, all, "It", false);
    Sum(QStringLiteral("daily"), Place::Summary, {}, d.summary, all, "DS", false);
  }

  void ZeltSum(const ZeltDump& z) {
    std::vector<const TrueDay*> days;
    for (const DumpRow& r : z.records) {
      const TrueDay* day = DayOf(FieldText(r.fields, "Time"));
      if (!day) return;
      days.push_back(day);
    }
    Sum(QStringLiteral("ZELT"), Place::RecordsSum, {}, z.recordsSum, days, "", true);
  }

  void Compare(const QString& statement, Place place, const QString& row, const QString& field,
               const QString& printed, double truth, double slack, const char* heldBy,
               std::optional<double> sinceRestart,
               std::optional<double> sinceRecord = std::nullopt, bool allHours = false,
               std::optional<double> recordsOwn = std::nullopt,
               std::optional<double> afterBelow = std::nullopt, std::optional<double> ofRecords = std::nullopt) {
    const Figure f = ReadFigure(printed);
    if (f.kind == Figure::Zero) {
      if (heldBy && std::fabs(truth) > slack)
        Report(statement, place, row, field, printed,
               QStringLiteral("%1: %2 hold it").arg(Number(truth), QLatin1String(heldBy)), 0);
      return;
    }
    if (f.kind != Figure::Number) return;  // "----" and the like: the rules "figure" and "have"
    if (std::fabs(f.value - truth) <= f.half + slack) return;
    if (ofRecords && std::fabs(f.value - *ofRecords) <= f.half + slack) return;
    unsigned excuses = 0;
    if (sinceRestart && std::fabs(f.value - *sinceRestart) <= f.half + slack)
      excuses = allHours ? kDayTakesReadingAfterReset : kDayTakesReadingAfterReset | kResetDayShortOfItsHours;
    if (sinceRecord && std::fabs(f.value - *sinceRecord) <= f.half + slack * 2.0) excuses |= kHourSinceLatestRecord;
    if (recordsOwn && std::fabs(f.value - *recordsOwn) <= f.half + slack * 2.0) excuses |= kHourRecordsOwnAmounts;
    if (afterBelow && std::fabs(f.value - *afterBelow) <= f.half + slack * 2.0) excuses |= kHourAfterRecordBelow;
    Report(statement, place, row, field, printed,
           heldBy ? Number(truth) : QStringLiteral("%1 or \"0\": its records do not hold it").arg(Number(truth)),
           excuses);
  }

  void Report(const QString& statement, Place place, const QString& row, const QString& field,
              const QString& printed, const QString& expected, unsigned excuses) {
    Break b{QStringLiteral("truth"), statement, place, row, field, printed, expected};
    b.excuses = excuses;
    out_.push_back(b);
  }

  const MeterFacts& facts_;
  const ArchiveTruth& truth_;
  std::vector<Break>& out_;
  bool hourReadings_ = false;    // an hour's amounts are differences of its readings and the hour before's
  bool volumesOfMasses_ = false; // the volumes are the masses at their pipes' densities
  bool dayRowOfHours_ = false;   // a day row without its daily records takes its hours
  bool massesOfVolumes_ = false; // ... the masses the volumes at theirs
  bool liquidCounter_ = false;   // the operating time is the liquid meter's counter's
  // The days' masses and volumes are their mean flows over the time the
  // statement operates them: the model's only where no error period lies.
  bool dayPipesOfFlows_ = false;
};

}  // namespace

void FindTruthBreaks(const StatementSet& statements, const MeterFacts& facts, std::vector<Break>& out) {
  if (!facts.truth) return;
  Truth check(facts, out);
  for (const HourlyDump& h : statements.hourly) {
    check.Hourly(h);
    check.HourlySums(h);
  }
  check.Daily(statements.daily);
  check.Zelt(statements.zelt);
}

}  // namespace golden
