#include "tests/golden/StatementInvariants.h"

#include "platform/Format.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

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

Figure LineFlowHours(const Fields& summary, const Answers& answers) {
  Figure flow{Figure::Number};
  for (const QString& text : {FieldText(summary, "TminLab"), FieldText(summary, "TmaxLab"),
                              answers.showT5 ? QString() : answers.t4})
    if (const Figure f = ReadFigure(text); f.IsFigure()) {
      flow.value += f.value;
      flow.half += f.half;
    }
  return flow;
}

double CounterReadingsRounding(const Fields& summary) {
  double most = 0.0;
  for (const char* reading : {"S1TnarLab", "S2TnarLab"})
    if (const Figure f = ReadFigure(FieldText(summary, reading)); f.kind == Figure::Number)
      most = std::max(most, std::fabs(f.value));
  if (most == 0.0) return 0.0;
  const float step = std::nextafter(float(most), HUGE_VALF) - float(most);
  return 2.0 * double(step);
}

// The operating-time counter rolls over at this reading.
constexpr double kWorkTimeLimit = 99999.99;

double CounterRowsRounding(const std::vector<DumpRow>& hours) {
  const auto step = [](double v) { return double(std::nextafter(float(v), HUGE_VALF) - float(v)); };
  const double perRow = step(kWorkTimeLimit * 3600.0) / 3600.0 + step(kWorkTimeLimit);
  double rounding = 0.0;
  for (const DumpRow& r : hours) {
    const Figure minutes = ReadFigure(FieldText(r.fields, "TimeLab"));
    if (minutes.kind == Figure::Number && std::fabs(minutes.value - std::round(minutes.value)) > minutes.half)
      rounding += perRow;
  }
  return rounding;
}

double RepeatedHourRecords(const HourlyDump& h) {
  double repeated = 0.0;
  static const QRegularExpression found(QStringLiteral("найдено записей: (\\d+)"));
  for (const QString& message : h.statisticsMessages)
    if (const auto m = found.match(message); m.hasMatch()) repeated += m.captured(1).toDouble() - 1.0;
  return repeated;
}

double ClockSetBackHours(const HourlyDump& h) {
  const double repeated = RepeatedHourRecords(h);
  double beyondDay = 0.0;
  const Figure start = ReadFigure(FieldText(h.summary, "S1TnarLab"));
  const Figure end = ReadFigure(FieldText(h.summary, "S2TnarLab"));
  double hours = 24.0;
  if (const Figure f = ReadFigure(QString(h.periodText).remove(u'=').trimmed()); f.IsFigure()) hours = f.value;
  if (start.kind == Figure::Number && end.kind == Figure::Number && end.value >= start.value)
    beyondDay = std::max(0.0, end.value - start.value - hours - start.half - end.half);
  return std::max(repeated, beyondDay);
}

bool GainShortOfTheHours(const HourlyDump& h, const char* start, const char* end, const char* total) {
  // The pipes' counters (the heat's and the time's restarts have rules of
  // their own).
  if (!QByteArray(start).startsWith("S1M") && !QByteArray(start).startsWith("S1V")) return false;
  const Figure a = ReadFigure(FieldText(h.summary, start)), e = ReadFigure(FieldText(h.summary, end));
  const Figure sum = ReadFigure(FieldText(h.totals, total));
  if (a.kind != Figure::Number || e.kind != Figure::Number || sum.kind != Figure::Number || e.value < a.value)
    return false;
  const QString column = QString::fromLatin1(total).mid(2);
  double largest = 0.0, halves = a.half + e.half + sum.half;
  for (const DumpRow& r : h.hours) {
    const Figure f = ReadFigure(FieldText(r.fields, column));
    if (f.kind != Figure::Number) continue;
    largest = std::max(largest, f.value);
    halves += f.half;
  }
  // Only beside a counter that started again: the operating-time
  // counter's readings fell within the day.
  const Figure ta = ReadFigure(FieldText(h.summary, "S1TnarLab")), te = ReadFigure(FieldText(h.summary, "S2TnarLab"));
  if (ta.kind != Figure::Number || te.kind != Figure::Number || !(te.value < ta.value - ta.half - te.half)) return false;
  return largest > 0.0 && e.value - a.value + largest + halves < sum.value;
}

// An integrator's readings rose through the page's day by just what its
// rows counted: it ran on, whatever another's restart (a reading since a
// restart within the day would stand at what it counted since then, not
// at the day before's reading plus the day's).
bool ReadingsRanOnThroughTheRows(const HourlyDump& h, const char* start, const char* end, const char* total) {
  const Figure a = ReadFigure(FieldText(h.summary, start)), e = ReadFigure(FieldText(h.summary, end));
  const Figure sum = ReadFigure(FieldText(h.totals, total));
  if (a.kind != Figure::Number || e.kind != Figure::Number || sum.kind != Figure::Number || !(sum.value > sum.half))
    return false;
  return e.value >= a.value && std::fabs(e.value - a.value - sum.value) <= a.half + e.half + sum.half;
}

double LoggedClockSetBackHours(const ErrorsDump& e, TDateTime from, TDateTime to) {
  constexpr double kSlack = 1.0 / 86400.0;
  double hours = 0.0;
  std::optional<TDateTime> started;
  for (const QString& line : e.lines) {
    const std::optional<ErrorEvent> event = ReadErrorEvent(line);
    if (!event || event->code != QStringLiteral("9")) continue;
    const bool counts = event->start || !started || std::fabs(*started - event->at) > kSlack;
    started = event->start ? std::optional<TDateTime>(event->at) : std::nullopt;
    if (counts && event->at >= from - kSlack && event->at < to - kSlack) hours += 1.0;
  }
  return hours;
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
    case Place::WorkCounters: return QStringLiteral("work counters");
    case Place::Captions: return QStringLiteral("captions");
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
  // A row printing 0 has a reading of 0 (a day without flow); else a 0 is
  // no reading, as "0" always is.
  bool zeroIsReading = false;
};
const Mean kMeans[] = {
    {nullptr, "T1Lab", "ItT1Lab", true},
    {nullptr, "T2Lab", "ItT2Lab", true},
    {nullptr, "T3Lab", "ItT3Lab", true},
    {nullptr, "P1Lab", "ItP1Lab", false},
    {nullptr, "P2Lab", "ItP2Lab", false},
    {nullptr, "P3Lab", "ItP3Lab", false},
    {"RW58Normal RW58Modif", "Q1Lab", "ItQ1Lab", false, true},
    {"RW58Normal RW58Modif", "Q2Lab", "ItQ2Lab", false, true},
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

// The mass (volume) balance of a row: M1 - M2 split by sign, and the signed
// difference where the row prints one.
struct Balance {
  const char* m1;
  const char* m2;
  const char* plus;
  const char* minus;
  const char* signedDifference;
};
const Balance kRowBalances[] = {{"M1Lab", "M2Lab", "PlusDMLab", "MinusDMLab", "DMLab"},
                                {"V1Lab", "V2Lab", "PlusDVLab", "MinusDVLab", "DVLab"}};
const Balance kTotalBalances[] = {{"ItM1Lab", "ItM2Lab", "ItPlusDMLab", "ItMinusDMLab", "ItDMLab"},
                                  {"ItV1Lab", "ItV2Lab", "ItPlusDVLab", "ItMinusDVLab", "ItDVLab"}};

// The operating and not-operating hours of a place and the hours they
// split.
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
// rows. `resets`: what the reset message of the counter says of it
// ('|'-separated).
struct SameSource {
  const char* summary;
  const char* total;
  const char* start;
  const char* end;
  const char* resets;
  const char* classes = nullptr;  // blank-separated; null: every class
  const char* otherClasses = nullptr;  // blank-separated classes it does not hold for
};
const SameSource kAfterReset[] = {
    {"DSQLab", "ItQLab", "S1QLab", "S2QLab", "количества теплоты."},
    {"DSE2Lab", "ItE2Lab", "S1E2Lab", "S2E2Lab", "количества теплоты E"},
    {"DSM1Lab", "ItM1Lab", "S1M1Lab", "S2M1Lab", "массы теплоносителя для первого|массы жидкости для первого",
     nullptr, "RW58Normal"},
    {"DSM2Lab", "ItM2Lab", "S1M2Lab", "S2M2Lab", "массы теплоносителя для второго|массы жидкости для второго",
     nullptr, "RW58Normal"},
    {"DSM3Lab", "ItM3Lab", "S1M3Lab", "S2M3Lab", "для третьего"},
    {"DSV1Lab", "ItV1Lab", "S1V1Lab", "S2V1Lab", "объема теплоносителя для первого|объема жидкости для первого"},
    {"DSV2Lab", "ItV2Lab", "S1V2Lab", "S2V2Lab", "объема теплоносителя для второго|объема жидкости для второго"},
    {"DSTnarLab", "ItTimeLab", "S1TnarLab", "S2TnarLab", "времени наработки"},
    // the normal liquid meter's summary shows its volume counters in the
    // mass texts, its footer the volumes
    {"DSM1Lab", "ItV1Lab", "S1M1Lab", "S2M1Lab", "объема жидкости для первого", "RW58Normal"},
    {"DSM2Lab", "ItV2Lab", "S1M2Lab", "S2M2Lab", "объема жидкости для второго", "RW58Normal"},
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

// A figure's value, 0 where the text is no number.
double ValueOr0(const Figure& f) { return f.IsFigure() ? f.value : 0.0; }

// "NAN", "nan", "-NaN": a float that is no number printed as it is.
bool IsNaNText(const QString& text) {
  static const QRegularExpression nan(QStringLiteral("(^|[^A-Za-z])nan($|[^A-Za-z])"),
                                      QRegularExpression::CaseInsensitiveOption);
  return nan.match(text).hasMatch();
}

// The pipe (1 or 2) whose mass or volume a message reports going back (a
// negative increment of its reading), 0 for any other message; `daily`: the
// message of a day's readings, else of an hour's.
// The word tells mass from volume: the modified firmware's message of the
// second pipe's mass names it "V2".
int PipeGoneBack(const QString& message, bool daily, QString* stamp = nullptr, bool* mass = nullptr) {
  static const QRegularExpression hour(QStringLiteral(
      "В часовую статистику за (\\d\\d-\\d\\d-\\d\\d(?: \\d\\d:\\d\\d:\\d\\d)?) *занесен\\S* отрицательн\\S+ (масса|объем) \\S+ (M1|Mпод|V1|M2|V2),"));
  static const QRegularExpression day(QStringLiteral(
      "Из суточной статистики за (\\d\\d-\\d\\d-\\d\\d(?: \\d\\d:\\d\\d:\\d\\d)?) *получен\\S* отрицательн\\S+ (масса|объем) \\S+ (M1|V1|M2|V2),"));
  const auto m = (daily ? day : hour).match(message);
  if (!m.hasMatch()) return 0;
  if (stamp) *stamp = m.captured(1);
  if (mass) *mass = m.captured(2) == QStringLiteral("масса");
  return m.captured(3).endsWith(u'2') ? 2 : 1;
}
const char* const kPipeFields[2][2] = {{"M1Lab", "V1Lab"}, {"M2Lab", "V2Lab"}};

// Whether a row shows both its times as numbers and they are not 0 + 0 (no
// record to tell).
bool TimesKnown(const Fields& fields, const char* operatingField) {
  const Figure operating = ReadFigure(FieldText(fields, operatingField));
  const Figure idle = ReadFigure(FieldText(fields, "TimeErrLab"));
  return operating.kind == Figure::Number && idle.kind == Figure::Number && operating.value + idle.value > 0.0;
}

// The hours the rows' times cover: a row's whole `rowHours` where it shows
// them, else what its texts give (`halves`: their half units).
double HoursShown(const std::vector<DumpRow>& rows, const char* operatingField,
                  const std::function<double(const DumpRow&)>& rowHours, double* halves = nullptr) {
  double hours = 0.0;
  for (const DumpRow& r : rows) {
    if (TimesKnown(r.fields, operatingField)) {
      hours += rowHours(r);
      continue;
    }
    const Figure operating = ReadFigure(FieldText(r.fields, operatingField));
    const Figure idle = ReadFigure(FieldText(r.fields, "TimeErrLab"));
    hours += ValueOr0(operating) + ValueOr0(idle);
    if (halves) *halves += (operating.IsFigure() ? operating.half : 0.0) + (idle.IsFigure() ? idle.half : 0.0);
  }
  return hours;
}

// The row (0-23) of the last hour an hourly statement's statistics tell
// the operating-time counter's restart in; -1 where they tell none.
int LastHourlyRestartRow(const QStringList& messages) {
  static const QRegularExpression restart(QStringLiteral(
      "часовой статистике за \\d\\d-\\d\\d-\\d\\d (\\d\\d):\\d\\d:\\d\\d произошёл сброс индикатора времени наработки"));
  int row = -1;
  for (const QString& m : messages)
    if (const QRegularExpressionMatch found = restart.match(m); found.hasMatch()) {
      const int hour = found.captured(1).toInt();
      row = std::max(row, (hour == 0 ? 24 : hour) - 1);
    }
  return row;
}

// Whether the statistics of the day whose day of month is `dayOfMonth`
// reject the reading of pipe `pipe` (1, 2) of an hour from row `from` on:
// the hour then has no mass of its own. A reading at the day's end is
// dated the next day, without a time.
bool MassReadingFailedFrom(const QStringList& messages, int pipe, int from, int dayOfMonth) {
  static const QRegularExpression failed(QStringLiteral(
      "Неверное значение объёма \\(массы\\) теплоносителя \\(M(\\d)=[^)]*\\) за (\\d\\d)-\\S+(?: (\\d\\d):\\d\\d:\\d\\d)?"));
  for (const QString& m : messages) {
    const QRegularExpressionMatch found = failed.match(m);
    if (!found.hasMatch() || found.captured(1).toInt() != pipe) continue;
    const bool timed = !found.captured(3).isEmpty();
    // Untimed and of the day itself: the reading before its first hour.
    if (!timed && found.captured(2).toInt() == dayOfMonth) continue;
    const int row = timed ? found.captured(3).toInt() - 1 : 23;
    if (row >= from) return true;
  }
  return false;
}

// The messages posted while a statement was made, its rows' included.
QStringList MessagesOf(const std::vector<DumpRow>& rows, std::initializer_list<const QStringList*> more) {
  QStringList all;
  for (const QStringList* m : more) all += *m;
  for (const DumpRow& r : rows) all += r.notes;
  return all;
}

// ---- The walk ----

// An "Итого" row by its number and its days, with no blank ("2:08.03.2021-14.03.2021").
QString BlockLabel(int number, const std::vector<DumpRow>& days) {
  if (days.empty()) return QString::number(number);
  return QStringLiteral("%1:%2-%3").arg(number).arg(days.front().label, days.back().label);
}

class Checker {
public:
  Checker(const MeterFacts& facts, const QSet<QString>& absent, std::vector<Break>& out)
      : facts_(facts), absent_(absent), out_(out) {}

  void Errors(const ErrorsDump& errors) { errors_ = &errors; }

  void Hourly(const HourlyDump& h) {
    statement_ = QStringLiteral("hourly ") + platform::DateToStr(h.day);
    shown_ = &facts_.hourlyFields;
    messages_ = MessagesOf(h.hours, {&h.statisticsMessages, &h.totalsMessages, &h.summaryMessages});
    hourly_ = &h;
    // A day whose log holds a clock correction lived the hour set back
    // twice, whatever its stamps and counter show.
    const TDateTime day = std::floor(h.day + 1e-9);
    clockHours_[platform::DateToStr(h.day)] =
        std::max({ClockSetBackHours(h), CounterBeyondStops(h), RolloverBeyondDay(h),
                  errors_ ? LoggedClockSetBackHours(*errors_, day, day + 1.0) : 0.0});
    hourBefore_ = &h.hourBefore;
    hoursOperated_ = ReadFigure(FieldText(h.totals, "ItTimeLab"));
    hoursIdle_ = ReadFigure(FieldText(h.totals, "ItTimeErrLab"));
    hourRows_ = double(h.hours.size());
    hoursRounding_ = CounterRowsRounding(h.hours);
    hourRecords_ = std::any_of(h.hours.begin(), h.hours.end(), [](const DumpRow& r) { return r.facts.record; });
    hoursMissing_ = std::any_of(h.hours.begin(), h.hours.end(), [](const DumpRow& r) { return !r.facts.record; });
    // Every hour without its record after the last with one.
    hoursMissingAtEnd_ =
        hoursMissing_ && std::is_partitioned(h.hours.begin(), h.hours.end(), [](const DumpRow& r) { return r.facts.record; });
    hourThirdUnknown_ = std::any_of(h.hours.begin(), h.hours.end(), [](const DumpRow& r) {
      return r.facts.record && FieldText(r.fields, "M3Lab") == QLatin1String("0");
    });
    hourAmountsUnknown_.clear();
    for (const char* column : {"QLab", "M1Lab", "M2Lab", "V1Lab", "V2Lab"})
      if (std::any_of(h.hours.begin(), h.hours.end(), [&](const DumpRow& r) {
            return r.facts.record && FieldText(r.fields, column) == QLatin1String("0");
          }))
        hourAmountsUnknown_ << QLatin1String(column);
    const int restartRow = LastHourlyRestartRow(messages_);
    // A restart no hour tells may lie in an hour whose counter read nothing.
    restartUnseenInHours_ = restartRow < 0 && std::any_of(h.hours.begin(), h.hours.end(), [](const DumpRow& r) {
                              return r.facts.record && !r.facts.counterRead;
                            });
    for (std::size_t k = 0; k < 2; ++k) {
      const char* volume = k == 0 ? "V1Lab" : "V2Lab";
      const char* mass = k == 0 ? "M1Lab" : "M2Lab";
      hourMassUnknownSinceRestart_[k] =
          restartRow >= 0 && MassReadingFailedFrom(messages_, int(k) + 1, restartRow,
                                                   platform::DateToStr(h.day).left(2).toInt());
      hourVolumeUnknown_[k] = std::any_of(h.hours.begin(), h.hours.end(), [&](const DumpRow& r) {
        const Figure m = ReadFigure(FieldText(r.fields, mass));
        return r.facts.record && FieldText(r.fields, volume) == QLatin1String("0") && m.IsFigure() && m.value > m.half;
      });
    }
    // So too the heat: an hour with its record printing none ("0").
    hourHeatUnknownSinceRestart_ =
        restartRow >= 0 && std::any_of(h.hours.begin() + std::min<std::ptrdiff_t>(restartRow, std::ssize(h.hours)),
                                       h.hours.end(), [](const DumpRow& r) {
                                         return r.facts.record && FieldText(r.fields, "QLab") == QLatin1String("0");
                                       });
    const std::map<QString, QStringList> goneBack = HoursGoneBack(h);
    for (const DumpRow& r : h.hours) {
      row_ = r.label;
      NaNs(Place::Hour, r.fields);
      Values(Place::Hour, r.fields);
      RowTemperatures(Place::Hour, r.fields);
      Balances(Place::Hour, r.fields, kRowBalances, &r == &h.hours.back() && r.facts.record);
      HourTimes(r.fields);
      if (r.facts.record) AtRejected(Place::Hour, r.fields);
      for (const char* t : {"T1Lab", "T2Lab"}) {
        bool& any = hourTemperatures_[std::pair{std::floor(h.day + 1e-9), QString::fromLatin1(t)}];
        any = any || (r.facts.record && ReadFigure(FieldText(r.fields, t)).kind == Figure::Number);
      }
      if (const auto gone = goneBack.find(r.label); gone != goneBack.end()) Unknown(Place::Hour, r.fields, gone->second);
    }
    row_.clear();
    NaNs(Place::HourTotals, h.totals);
    NaNs(Place::HourSummary, h.summary);
    Answered(Place::HourSummary, h.answers);
    Lacks(Place::Hour, h.hours, true);
    Sums(Place::HourTotals, h.hours, h.totals, kHourly, true);
    hourBefore_ = nullptr;
    Means(Place::HourTotals, h.hours, h.totals);
    Values(Place::HourTotals, h.totals);
    TotalTemperatures(Place::HourTotals, h.totals);
    Balances(Place::HourTotals, h.totals, kTotalBalances, false, &h.hours, &h.hourBefore);
    // A period of no hours reads "0": a count, no figure not known.
    double hours = 24.0;
    if (const Figure f = ReadFigure(QString(h.periodText).remove(u'=').trimmed()); f.IsFigure())
      hours = f.value;
    Period(h);
    TimesOf(Place::HourTotals, h.totals, hours);
    Summary(Place::HourSummary, h.summary, h.answers, h.totals, hours, true, !h.periodText.isEmpty(),
            IdleNotShown(h));
  }

  void Daily(const DailyDump& d) {
    statement_ = QStringLiteral("daily");
    shown_ = &facts_.dailyFields;
    messages_ = MessagesOf(d.rows, {&d.footerMessages, &d.summaryMessages});
    hoursOperated_ = ReadFigure(FieldText(d.footer, "ItTimeLab"));
    hoursIdle_ = Figure{};
    std::vector<DumpRow> days, block, totals;
    const auto dayHours = [&](const DumpRow& r) { return HoursOfDay(r.label); };
    int blockNumber = 0;
    for (const DumpRow& r : d.rows) {
      if (r.label == QStringLiteral("Итого")) {
        row_ = BlockLabel(++blockNumber, block);
        NaNs(Place::Totals, r.fields);
        Sums(Place::Totals, block, r.fields, kDaily, false);
        Means(Place::Totals, block, r.fields);
        Values(Place::Totals, r.fields);
        RowTemperatures(Place::Totals, r.fields);
        Balances(Place::Totals, r.fields, kRowBalances, false, &block);
        double blockHalves = 0.0;
        const double blockHours = HoursShown(block, "TimeLab", dayHours, &blockHalves);
        TimesOf(Place::Totals, r.fields, blockHours, blockHalves);
        totals.push_back({row_, r.fields, {}});
        block.clear();
        continue;
      }
      row_ = r.label;
      rowFacts_ = &r.facts;
      NaNs(Place::Day, r.fields);
      QStringList gone;
      for (const QString& note : r.notes)
        if (PipeGoneBack(note, true)) gone << note;
      Unknown(Place::Day, r.fields, gone);
      NoRecordNoFigure(r);
      if (r.facts.record) AtRejected(Place::Day, r.fields, DayOf(r.label));
      MainsDay(r);
      Values(Place::Day, r.fields);
      RowTemperatures(Place::Day, r.fields);
      Balances(Place::Day, r.fields, kRowBalances);
      TimesOf(Place::Day, r.fields, dayHours(r));
      rowFacts_ = nullptr;
      days.push_back(r);
      block.push_back(r);
    }
    row_.clear();
    Lacks(Place::Day, days, false);
    double hours = 0.0;
    for (const DumpRow& r : days) hours += dayHours(r);
    Sums(Place::Footer, days, d.footer, kDaily, false);
    Means(Place::Footer, days, d.footer);
    if (!totals.empty()) {
      rule_ = QStringLiteral("footer");
      SumsOf(Place::Footer, totals, d.footer, kDaily, false, QStringLiteral("the sum of the \"Итого\" rows"));
      rule_.clear();
    }
    NaNs(Place::Footer, d.footer);
    NaNs(Place::Summary, d.summary);
    NaNs(Place::Consumption, d.consumption);
    Answered(Place::Summary, d.answers);
    if (IsNaNText(d.allHours)) Report(QStringLiteral("nan"), Place::Summary, QStringLiteral("AllHoursLab"), d.allHours, QStringLiteral("a figure"));
    Values(Place::Footer, d.footer);
    TotalTemperatures(Place::Footer, d.footer);
    Balances(Place::Footer, d.footer, kTotalBalances, false, &days);
    double daysHalves = 0.0;
    const double daysHours = HoursShown(days, "TimeLab", dayHours, &daysHalves);
    TimesOf(Place::Footer, d.footer, daysHours, daysHalves);
    days_ = &days;
    Summary(Place::Summary, d.summary, d.answers, d.footer, hours, false, !d.allHours.isEmpty(),
            hours - HoursShown(days, "TimeLab", dayHours));
    days_ = nullptr;
    Consumption(d);
    if (const Figure all = ReadFigure(QString(d.allHours).remove(u'=').trimmed());
        all.kind == Figure::Number && !Agrees(all.value, hours, all.half, hours))
      Report(QStringLiteral("hours"), Place::Summary, QStringLiteral("AllHoursLab"), d.allHours, Number(hours));
  }

  void Zelt(const ZeltDump& z) {
    statement_ = QStringLiteral("ZELT");
    shown_ = nullptr;
    messages_.clear();
    double hours = 0.0;
    for (const DumpRow& r : z.records) {
      row_ = QStringLiteral("#") + r.label;
      ZeltValues(Place::Record, r.fields);
      const double recordHours = HoursOfDay(FieldText(r.fields, "Time"));
      TimesOf(Place::Record, r.fields, recordHours);
      hours += recordHours;
    }
    row_.clear();
    for (const Column& c : kColumns) {
      if (!c.zelt) continue;
      SumColumn(Place::RecordsSum, z.records, z.recordsSum, c.zelt, c.zelt, QStringLiteral("the sum of the records"));
    }
    // The means by the first pipe's mass, which a protocol of the volume
    // captions carries as V1.
    const char* const weight = facts_.zeltPipes == MeterFacts::ZeltPipes::MassTextsAsVolumes ? "V1" : "G1";
    for (const char* t : {"T1", "T2"}) MeanOf(Place::RecordsSum, z.records, z.recordsSum, t, t, weight, true);
    ZeltValues(Place::RecordsSum, z.recordsSum);
    TimesOf(Place::RecordsSum, z.recordsSum, hours);
    // Nothing the protocol sends is "NAN".
    const auto nans = [&](Place place, const QString& row, const Fields& fields) {
      row_ = row;
      for (const auto& [name, text] : fields)
        if (IsNaNText(text)) Report(QStringLiteral("nan"), place, name, text, QStringLiteral("a figure"));
    };
    nans(Place::Record, QStringLiteral("header"), z.header);
    for (const DumpRow& r : z.records) nans(Place::Record, QStringLiteral("#") + r.label, r.fields);
    nans(Place::RecordsSum, {}, z.recordsSum);
    for (const Fields& c : z.workCounters) nans(Place::WorkCounters, FieldText(c, "ID"), c);
    for (std::size_t i = 0; i < z.totals.size(); ++i)
      nans(Place::WorkCounters, QStringLiteral("TOTAL %1").arg(i + 1), z.totals[i]);
    row_.clear();
    // The period ("Отч.пер") is the hours of its days within the archive.
    for (const Fields& c : z.workCounters) {
      if (FieldText(c, "ID") != QLatin1String("Twork") || z.records.empty()) continue;
      const QString value = FieldText(c, "VALUE");
      const Figure f = ReadFigure(value);
      row_ = QStringLiteral("Twork");
      // The modified firmware from version 7 sends no period (empty).
      if (!value.isEmpty() && (!f.IsFigure() || !Agrees(f.value, hours, f.half, hours)))
        Report(QStringLiteral("hours"), Place::WorkCounters, QStringLiteral("VALUE"), value,
               Number(hours) + QStringLiteral(" h, the hours of the records' days within the archive"));
      row_.clear();
    }
  }

private:
  // A day's hours: on the archive's first and last day only those within
  // it; the hours outside it are neither operating nor not operating.
  double HoursWithinArchive(TDateTime day) const {
    const TDateTime from = facts_.ArchiveFrom(), to = facts_.ArchiveTo();
    if (to <= from) return 24.0;
    const TDateTime first = std::floor(from + 1e-9);
    const TDateTime last = std::floor(to - 1.0 / 24.0 + 1e-9);
    if (day < first || day > last) return 0.0;
    double hours = 24.0;
    if (day == first) hours -= std::round((from - first) * 24.0);
    if (day == last) hours -= std::round((last + 1.0 - to) * 24.0);
    return hours;
  }

  // The day a row's date names.
  static std::optional<TDateTime> DayOf(const QString& date) {
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!day.isValid()) return std::nullopt;
    return double(QDate(1899, 12, 30).daysTo(day));
  }

  // The hours of the day a row's date names (24 for a row without one).
  double HoursOfDay(const QString& date) const {
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return day.isValid() ? HoursWithinArchive(double(QDate(1899, 12, 30).daysTo(day))) : 24.0;
  }

  bool Shown(const char* field) const { return field && (!shown_ || shown_->contains(QLatin1String(field))); }
  bool Shown(const QString& field) const { return !shown_ || shown_->contains(field); }

  // No "NAN" in a field shown.
  void NaNs(Place place, const Fields& fields) {
    for (const auto& [name, text] : fields)
      if (Shown(name) && IsNaNText(text)) Report(QStringLiteral("nan"), place, name, text, QStringLiteral("a figure"));
  }
  // The builders' answers of the summary's line, where the line is shown.
  void Answered(Place place, const Answers& a) {
    if (!Shown("TrabLab")) return;
    const std::pair<const char*, const QString*> answers[] = {
        {"M1minM2Lab", &a.deviation}, {"T4Lab", &a.t4}, {"T5Lab", &a.t5}, {"TnopowerLab", &a.tnopower}};
    for (const auto& [name, text] : answers)
      if (IsNaNText(*text)) Report(QStringLiteral("nan"), place, QLatin1String(name), *text, QStringLiteral("a figure"));
  }

  // The hour rows (by label) whose pipe readings went back, by the messages
  // of the hourly statement: an hour's record is stamped with its start or
  // its end.
  std::map<QString, QStringList> HoursGoneBack(const HourlyDump& h) const {
    std::map<QString, QStringList> out;
    for (const QString& message : messages_) {
      QString stamp;
      if (!PipeGoneBack(message, false, &stamp)) continue;
      const QDateTime t = QDateTime::fromString(stamp.size() > 8 ? stamp : stamp + QStringLiteral(" 00:00:00"),
                                                QStringLiteral("dd-MM-yy HH:mm:ss"));
      if (!t.isValid()) continue;
      const QDate date = t.date().addYears(t.date().year() < 2000 ? 100 : 0);
      const double hours =
          double(QDate(1899, 12, 30).daysTo(date)) * 24.0 + t.time().hour() - std::floor(h.day + 1e-9) * 24.0;
      const int label = int(std::lround(hours)) + (facts_.hoursStampedAtStart ? 1 : 0);
      if (label >= 1 && label <= 24) out[QStringLiteral("%1").arg(label, 2, 10, QLatin1Char('0'))] << message;
    }
    return out;
  }
  // A mass is a volume at its temperature's density: none beside a
  // temperature that failed its check ("0"). A day's mass may be of its
  // hours' temperatures: "0" only where its hourly page shows none passed.
  void AtRejected(Place place, const Fields& fields, std::optional<TDateTime> day = std::nullopt) {
    if (!facts_.massesFromVolumes) return;
    for (const auto& [t, m] : {std::pair{"T1Lab", "M1Lab"}, std::pair{"T2Lab", "M2Lab"}}) {
      const QString printed = FieldText(fields, m);
      if (!Shown(m) || ReadFigure(FieldText(fields, t)).kind != Figure::Zero ||
          ReadFigure(printed).kind != Figure::Number)
        continue;
      if (day) {
        const auto hours = hourTemperatures_.find(std::pair{*day, QString::fromLatin1(t)});
        if (hours == hourTemperatures_.end() || hours->second) continue;
      }
      Report(QStringLiteral("rejected"), place, QLatin1String(m), printed,
             QStringLiteral("0: no mass at the ") + QLatin1String(t) + QStringLiteral(" that failed its check"));
    }
  }

  // A day without its daily record that operated has no heat or mass of 0
  // from its readings: "0" (not known), not a zero figure. With all its 24
  // hours found it may be their sum, 0 where no water ran; the truth holds
  // that figure.
  void NoRecordNoFigure(const DumpRow& r) {
    const Figure operating = ReadFigure(FieldText(r.fields, "TimeLab"));
    if (r.facts.record || r.facts.hoursFound >= 24 || operating.kind != Figure::Number ||
        operating.value <= operating.half)
      return;
    for (const char* field : {"QLab", "M1Lab", "M2Lab", "V1Lab", "V2Lab"}) {
      const QString printed = FieldText(r.fields, field);
      const Figure f = ReadFigure(printed);
      if (Shown(field) && f.kind == Figure::Number && f.value == 0.0)
        Report(QStringLiteral("unknown"), Place::Day, QLatin1String(field), printed,
               QStringLiteral("0, no figure: the day has no daily record, and operated ") +
                   FieldText(r.fields, "TimeLab") + QStringLiteral(" h"));
    }
  }

  // A day with the mains off ("#") operates the time its error statistics
  // give, which the meter's message of their disagreement names.
  void MainsDay(const DumpRow& r) {
    if (!facts_.mainsDayByErrors || !FieldText(r.fields, "ErrorMarks").contains(u'#')) return;
    static const QRegularExpression mismatch(
        QStringLiteral("Несовпадение времени наработки\\..* в течение ([\\d.]+) часов\\. В суточной статистике"));
    for (const QString& note : r.notes) {
      const auto m = mismatch.match(note);
      if (!m.hasMatch()) continue;
      const double byErrors = m.captured(1).toDouble();
      const QString printed = FieldText(r.fields, "TimeLab");
      const Figure f = ReadFigure(printed);
      if (Shown("TimeLab") && f.kind == Figure::Number && !Agrees(f.value, byErrors, f.half + 0.0005, 24.0))
        Report(QStringLiteral("source"), Place::Day, QStringLiteral("TimeLab"), printed,
               m.captured(1) + QStringLiteral(" h, the error statistics' time of a day with the mains off"));
    }
  }

  // A pipe whose reading went back has no figure of that row: "0", as the
  // meter's message says (`gone`), not a number.
  void Unknown(Place place, const Fields& fields, const QStringList& gone) {
    for (const QString& message : gone) {
      bool mass = false;
      const int pipe = PipeGoneBack(message, place == Place::Day, nullptr, &mass);
      if (!pipe) continue;
      for (const char* field : kPipeFields[pipe - 1]) {
        // A volume of mean flows is no mass reading's.
        if (mass && facts_.volumesOfMeanFlows && field[0] == 'V') continue;
        const QString printed = FieldText(fields, field);
        if (Shown(field) && ReadFigure(printed).kind == Figure::Number)
          Report(QStringLiteral("unknown"), place, QLatin1String(field), printed,
                 QStringLiteral("0, no figure: its reading went back (\"") + message.section(u',', 0, 0) + QStringLiteral("\")"));
      }
    }
  }

  Break& Report(const QString& rule, Place place, const QString& field, const QString& printed,
                const QString& expected) {
    out_.push_back({rule_.isEmpty() ? rule : rule_, statement_, place, row_, field, printed, expected});
    return out_.back();
  }

  bool Averaged(const char* row) const {
    for (const Mean& m : kMeans)
      if (qstrcmp(m.row, row) == 0 && InClasses(m.classes, facts_.className)) return true;
    return false;
  }

  // Means of the rows against the totals. The statements take a plain mean
  // or one weighted by the rows' pipe-1 masses (divided by the sum of those
  // masses); the total must be one of them, and lie within the rows'
  // min..max. A zero is no reading and takes no part, but for a flow.
  void Means(Place place, const std::vector<DumpRow>& rows, const Fields& totals) {
    for (const Mean& m : kMeans) {
      if (!InClasses(m.classes, facts_.className)) continue;
      const char* totalField = place == Place::Totals ? m.row : m.total;
      if (!Shown(m.row) || !Shown(totalField)) continue;
      MeanOf(place, rows, totals, m.row, totalField, "M1Lab", m.temperature, m.zeroIsReading);
    }
  }
  void MeanOf(Place place, const std::vector<DumpRow>& rows, const Fields& totals, const char* rowField,
              const char* totalField, const char* weightField, bool weighted, bool zeroIsReading = false) {
    const QString printed = FieldText(totals, totalField);
    const Figure total = ReadFigure(printed);
    if (!total.IsFigure()) return;
    struct Taken {
      Figure value, weight;
    };
    std::vector<Taken> taken;
    bool weights = weighted;
    double low = HUGE_VAL, high = -HUGE_VAL, edgeHalf = 0.0;
    for (const DumpRow& r : rows) {
      const Figure f = ReadFigure(FieldText(r.fields, rowField));
      const Figure w = ReadFigure(FieldText(r.fields, weightField));
      if (f.kind != Figure::Number || (f.value == 0.0 && !zeroIsReading)) continue;
      weights = weights && w.IsFigure();
      taken.push_back({f, w});
      low = std::min(low, f.value);
      high = std::max(high, f.value);
      edgeHalf = std::max(edgeHalf, f.half);
    }
    if (taken.empty()) return;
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
    const bool within = total.value >= low - total.half - edgeHalf && total.value <= high + total.half + edgeHalf;
    if (!within)
      Report(QStringLiteral("mean"), place, QLatin1String(totalField), printed,
             QStringLiteral("within %1 .. %2, the rows' min..max").arg(Number(low), Number(high)));
    else if (std::none_of(candidates.begin(), candidates.end(), [&](const auto& c) {
               return Agrees(total.value, c.first, c.second, std::fabs(c.first));
             }))
      Report(QStringLiteral("mean"), place, QLatin1String(totalField), printed,
             platform::FixedText(candidates.front().first, 10, 2) +
                 QStringLiteral(", the mean of the rows (none of their means by ") + QLatin1String(weightField) +
                 QStringLiteral(" either)"));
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
    if (Agrees(total.value, sum, halves, magnitude)) return;
    if (OneValueBalance(rows, rowField, total)) return;
    Break& b = Report(QStringLiteral("sum"), place, QLatin1String(totalField), printed,
                      Number(sum) + QStringLiteral(", ") + what);
    // The day's masses and volumes may take the day before's last hour for
    // the last row, and with them that hour's balance: the part of its
    // M1 - M2 (V1 - V2) of the sign the column adds up.
    static const QSet<QString> kLastHourFields{QStringLiteral("M1Lab"), QStringLiteral("M2Lab"),
                                               QStringLiteral("V1Lab"), QStringLiteral("V2Lab")};
    if (place != Place::HourTotals || !hourBefore_ || rows.empty()) return;
    const Figure last = ReadFigure(FieldText(rows.back().fields, rowField));
    Figure before = ReadFigure(FieldText(hourBefore_->fields, rowField));
    if (!kLastHourFields.contains(QLatin1String(rowField)) && !LastHourBalance(rowField, before)) return;
    if (!rows.back().facts.record || !hourBefore_->facts.record || !last.IsFigure() || !before.IsFigure()) return;
    const double taken = sum - last.value + before.value;
    if (Agrees(total.value, taken, halves + before.half, magnitude + std::fabs(before.value)))
      b.excuses |= kLastHourOfDayBefore;
    b.expected += QStringLiteral("; less the last row, with the day before's last hour: ") + Number(taken);
  }

  // The balance cell of the current templates, one value a cell: the
  // positive part of the rows' balance when there is one, else its
  // negative part; so a total is not the sum of its rows' cells where some
  // row had no positive part.
  static bool OneValueBalance(const std::vector<DumpRow>& rows, const char* rowField, const Figure& total) {
    const QString field = QLatin1String(rowField);
    if (field != QLatin1String("DMLab") && field != QLatin1String("DVLab")) return false;
    const QString plusField = QStringLiteral("Plus") + field, minusField = QStringLiteral("Minus") + field;
    double plus = 0.0, minus = 0.0, halves = total.half, magnitude = std::fabs(total.value);
    for (const DumpRow& r : rows) {
      const Figure p = ReadFigure(FieldText(r.fields, plusField)), m = ReadFigure(FieldText(r.fields, minusField));
      if ((p.kind == Figure::NoValue || p.kind == Figure::Blank) && (m.kind == Figure::NoValue || m.kind == Figure::Blank))
        continue;
      if (!p.IsFigure() || !m.IsFigure()) return false;
      plus += p.value;
      minus += m.value;
      halves += p.half + m.half;
      magnitude += std::fabs(p.value) + std::fabs(m.value);
    }
    return Agrees(total.value, plus > 0.0 ? plus : minus, halves, magnitude);
  }

  // The part of the day before's last hour's M1 - M2 (V1 - V2) that the
  // balance column `rowField` takes, as its row's masses print it.
  bool LastHourBalance(const char* rowField, Figure& part) const {
    const QString field = QLatin1String(rowField);
    const bool plus = field == QLatin1String("PlusDMLab") || field == QLatin1String("PlusDVLab");
    if (!plus && field != QLatin1String("MinusDMLab") && field != QLatin1String("MinusDVLab")) return false;
    const bool volumes = field.endsWith(QLatin1String("DVLab"));
    const Figure a = ReadFigure(FieldText(hourBefore_->fields, volumes ? "V1Lab" : "M1Lab"));
    const Figure b = ReadFigure(FieldText(hourBefore_->fields, volumes ? "V2Lab" : "M2Lab"));
    if (!a.IsFigure() || !b.IsFigure()) return false;
    const double d = a.value - b.value;
    part = {Figure::Number, (d > 0.0) == plus ? d : 0.0, a.half + b.half};
    return true;
  }

  // Signs, the bounds of the readings' range checks, the "have" evidence
  // and the texts that are no figure. A row's or a total's heat, mass or
  // volume stays within the range of the readings it comes from
  // (0 .. 10,000,000), a temperature within 0 .. 200 °C.
  void Values(Place place, const Fields& fields) {
    for (const Column& c : kColumns) {
      const char* field = place == Place::Hour ? c.HourRow()
                          : place == Place::Day || place == Place::Totals ? c.row
                                                                          : c.total;
      if (!Shown(field)) continue;
      Value(place, fields, field, c.sign, c.quantity ? kMostAmount : HUGE_VAL);
    }
    const Temperatures& t = place == Place::Hour || place == Place::Day || place == Place::Totals
                                ? kRowTemperatures
                                : kTotalTemperatures;
    for (const char* field : {t.t1, t.t2, t.t3})
      if (Shown(field)) Value(place, fields, field, Sign::NotNegative, kMostTemperature);
    if (Shown(t.dt)) Value(place, fields, t.dt, Sign::Any);
  }
  static constexpr double kMostAmount = 10000000.0;
  static constexpr double kMostTemperature = 200.0;
  void Value(Place place, const Fields& fields, const char* field, Sign sign, double most = HUGE_VAL) {
    const QString printed = FieldText(fields, field);
    const Figure f = ReadFigure(printed);
    if (IsNaNText(printed)) return;  // the "nan" rule's
    if (f.kind == Figure::Other || (f.kind == Figure::Blank && !absent_.contains(ColumnOf(field)))) {
      Report(QStringLiteral("figure"), place, QLatin1String(field), printed, QStringLiteral("a figure"));
      return;
    }
    if (!f.IsFigure()) return;
    if (sign == Sign::NotNegative && f.value < -f.half)
      Report(QStringLiteral("negative"), place, QLatin1String(field), printed, QStringLiteral(">= 0"));
    if (sign == Sign::NotPositive && f.value > f.half)
      Report(QStringLiteral("negative"), place, QLatin1String(field), printed, QStringLiteral("<= 0"));
    if (f.value > most + f.half)
      Report(QStringLiteral("range"), place, QLatin1String(field), printed,
             QStringLiteral("at most ") + Number(most) + QStringLiteral(", the range of the readings"));
  }
  void ZeltValues(Place place, const Fields& fields) {
    for (const Column& c : kColumns) {
      if (!c.zelt) continue;
      const QString printed = FieldText(fields, c.zelt);
      if (printed.isEmpty()) continue;  // "----" goes out empty
      Value(place, fields, c.zelt, c.sign, c.quantity ? kMostAmount : HUGE_VAL);
    }
    for (const char* field : kZeltTemperatures)
      if (!FieldText(fields, field).isEmpty()) Value(place, fields, field, Sign::NotNegative, kMostTemperature);
  }

  // dT = t1 - t2 where t1 and t2 are printed as numbers; no figure beside a
  // rejected one ("0").
  void Difference(Place place, const Fields& fields, const Temperatures& t) {
    if (!Shown(t.t1) || !Shown(t.t2) || !Shown(t.dt)) return;
    const Figure t1 = ReadFigure(FieldText(fields, t.t1));
    const Figure t2 = ReadFigure(FieldText(fields, t.t2));
    const QString printed = FieldText(fields, t.dt);
    const Figure dt = ReadFigure(printed);
    if ((t1.kind == Figure::Zero || t2.kind == Figure::Zero) && dt.kind == Figure::Number) {
      Report(QStringLiteral("dT"), place, QLatin1String(t.dt), printed,
             QStringLiteral("no figure beside the rejected ") + (t1.kind == Figure::Zero ? QStringLiteral("t1")
                                                                                          : QStringLiteral("t2")) +
                 QStringLiteral(" (t1 ") + FieldText(fields, t.t1) + QStringLiteral(", t2 ") + FieldText(fields, t.t2) +
                 u')');
      return;
    }
    if (t1.kind != Figure::Number || t2.kind != Figure::Number) return;
    const double expected = t1.value - t2.value;
    if (!dt.IsFigure() || !Agrees(dt.value, expected, t1.half + t2.half + dt.half, std::fabs(t1.value)))
      Report(QStringLiteral("dT"), place, QLatin1String(t.dt), printed,
             platform::FixedText(expected, 10, 1) + QStringLiteral(" (t1 ") + FieldText(fields, t.t1) +
                 QStringLiteral(" - t2 ") + FieldText(fields, t.t2) + u')');
  }
  void RowTemperatures(Place place, const Fields& fields) { Difference(place, fields, kRowTemperatures); }
  void TotalTemperatures(Place place, const Fields& fields) { Difference(place, fields, kTotalTemperatures); }

  // +ΔM + −ΔM = M1 − M2 where the row prints all four as numbers; a signed
  // difference is M1 − M2, or the deviation pair's one value where the
  // statements print that. The day's last hour may take the day before's
  // last hour's balance (`lastHour`). A total over `rows` accounts a row
  // whose balance is no figure ("0": not determined) as the row says: its
  // M1 − M2 is in the total's M1 − M2, not in its +ΔM and −ΔM.
  // `totalsBefore`: the day before's last hour, which the "Итого" of the
  // classes of that rule takes in place of the last row.
  void Balances(Place place, const Fields& fields, const Balance (&balances)[2], bool lastHour = false,
                const std::vector<DumpRow>* rows = nullptr, const DumpRow* totalsBefore = nullptr) {
    for (const Balance& b : balances) {
      if (!Shown(b.m1) || !Shown(b.m2)) continue;
      const Figure m1 = ReadFigure(FieldText(fields, b.m1));
      const Figure m2 = ReadFigure(FieldText(fields, b.m2));
      // A balance needs both pipes known: none beside a "0".
      if (m1.kind == Figure::Zero || m2.kind == Figure::Zero) {
        for (const char* f : {b.plus, b.minus, b.signedDifference})
          if (Shown(f) && ReadFigure(FieldText(fields, f)).kind == Figure::Number)
            Report(QStringLiteral("balance"), place, QLatin1String(f), FieldText(fields, f),
                   QStringLiteral("no figure beside ") + QLatin1String(m1.kind == Figure::Zero ? b.m1 : b.m2) +
                       QStringLiteral(" \"0\" (not known)"));
        continue;
      }
      if (m1.kind != Figure::Number || m2.kind != Figure::Number) continue;
      double difference = m1.value - m2.value;
      double halves = m1.half + m2.half;
      // The rows (and the day before's last hour in the last row's place)
      // whose balance is no figure leave their M1 - M2 out.
      const auto withoutUnbalanced = [&](const std::vector<const DumpRow*>& taken, double& d, double& h) {
        const Balance& row = kRowBalances[&b - balances];
        for (const DumpRow* r : taken) {
          const Figure plus = ReadFigure(FieldText(r->fields, row.plus));
          const Figure minus = ReadFigure(FieldText(r->fields, row.minus));
          if (plus.kind == Figure::Number && minus.kind == Figure::Number) continue;
          const Figure r1 = ReadFigure(FieldText(r->fields, row.m1));
          const Figure r2 = ReadFigure(FieldText(r->fields, row.m2));
          if (!r1.IsFigure() || !r2.IsFigure()) continue;
          d -= r1.value - r2.value;
          h += r1.half + r2.half;
        }
      };
      if (rows) {
        std::vector<const DumpRow*> all;
        for (const DumpRow& r : *rows) all.push_back(&r);
        withoutUnbalanced(all, difference, halves);
      }
      const Figure plus = ReadFigure(FieldText(fields, b.plus));
      const Figure minus = ReadFigure(FieldText(fields, b.minus));
      if (Shown(b.plus) && Shown(b.minus) && plus.kind == Figure::Number && minus.kind == Figure::Number &&
          !Agrees(plus.value + minus.value, difference, halves + plus.half + minus.half, std::fabs(m1.value))) {
        Break& br = Report(QStringLiteral("balance"), place, QLatin1String(b.plus) + u'+' + QLatin1String(b.minus),
                           FieldText(fields, b.plus) + QStringLiteral(" + ") + FieldText(fields, b.minus),
                           Number(difference) + QStringLiteral(", ") + QLatin1String(b.m1) + QStringLiteral(" - ") +
                               QLatin1String(b.m2));
        if (lastHour && hourBefore_ && hourBefore_->facts.record) {
          const Figure b1 = ReadFigure(FieldText(hourBefore_->fields, b.m1));
          const Figure b2 = ReadFigure(FieldText(hourBefore_->fields, b.m2));
          if (b1.IsFigure() && b2.IsFigure() &&
              Agrees(plus.value + minus.value, b1.value - b2.value, plus.half + minus.half + b1.half + b2.half,
                     std::fabs(b1.value)))
            br.excuses |= kLastHourOfDayBefore;
        }
        if (rows && !rows->empty() && totalsBefore && totalsBefore->facts.record) {
          double d = m1.value - m2.value, h = m1.half + m2.half;
          std::vector<const DumpRow*> taken;
          for (std::size_t i = 0; i + 1 < rows->size(); ++i) taken.push_back(&(*rows)[i]);
          taken.push_back(totalsBefore);
          withoutUnbalanced(taken, d, h);
          if (Agrees(plus.value + minus.value, d, h + plus.half + minus.half, std::fabs(m1.value)))
            br.excuses |= kLastHourOfDayBefore;
        }
      }
      const Figure shown = ReadFigure(FieldText(fields, b.signedDifference));
      if (!Shown(b.signedDifference) || shown.kind != Figure::Number ||
          Agrees(shown.value, difference, halves + shown.half, std::fabs(m1.value)))
        continue;
      // The deviation pair's cell of the current templates: the positive
      // part when there is one, else the negative. A positive part under
      // its last digit prints as none ("0.00" beside "+0.00"): either may
      // stand for it.
      const auto takes = [&](const Figure& part) {
        return Agrees(shown.value, part.value, shown.half + plus.half + minus.half,
                      std::fabs(plus.value) + std::fabs(minus.value));
      };
      if (facts_.deviationPair && plus.kind == Figure::Number && minus.kind == Figure::Number &&
          ((plus.value + plus.half > 0.0 && takes(plus)) || (plus.value - plus.half <= 0.0 && takes(minus))))
        continue;
      Report(QStringLiteral("balance"), place, QLatin1String(b.signedDifference), FieldText(fields, b.signedDifference),
             Number(difference) + QStringLiteral(", ") + QLatin1String(b.m1) + QStringLiteral(" - ") +
                 QLatin1String(b.m2));
    }
  }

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

  // "----" in a row where other rows of the statement print a figure of
  // that quantity: the operating times, and any quantity of a day row (an
  // hour without its record prints "----" for its deviations).
  void Lacks(Place place, const std::vector<DumpRow>& rows, bool hourRows) {
    std::vector<const char*> fields;
    for (const Column& c : kColumns)
      if (c.row && (!hourRows || !c.quantity)) fields.push_back(hourRows ? c.HourRow() : c.row);
    if (!hourRows)
      for (const char* f : {"T1Lab", "T2Lab", "T3Lab", "DTLab", "P1Lab", "P2Lab", "P3Lab"}) fields.push_back(f);
    for (const char* field : fields) {
      if (!Shown(field)) continue;
      const auto figure = std::find_if(rows.begin(), rows.end(), [&](const DumpRow& r) {
        return ReadFigure(FieldText(r.fields, field)).IsFigure();
      });
      if (figure == rows.end()) continue;
      for (const DumpRow& r : rows)
        if (ReadFigure(FieldText(r.fields, field)).kind == Figure::NoValue) {
          row_ = r.label;
          Report(QStringLiteral("lacks"), place, QLatin1String(field), FieldText(r.fields, field),
                 QStringLiteral("a figure, as row ") + figure->label + QStringLiteral(" prints (") +
                     FieldText(figure->fields, field) + u')');
        }
    }
    row_.clear();
  }

  // Operating and not-operating hours of a place within its hours and, where
  // both are shown as numbers, adding up to them.
  // `hoursHalves`: the half units of the printed rows `hours` adds up.
  void TimesOf(Place place, const Fields& fields, double hours, double hoursHalves = 0.0) {
    for (const Times& t : kTimes) {
      if (t.place != place) continue;
      const Figure operating = Within(place, fields, t.operating, hours, hoursHalves);
      if (!t.idle) continue;
      const Figure idle = Within(place, fields, t.idle, hours, hoursHalves);
      // A day without the day before's record whose own record's day time
      // passes its check takes that time; its hours only where it does not.
      // It leaves room for the record's flow errors beside it, as any day
      // row's operating time does: less the flow errors' hours the counter
      // ran on through (at least what the day leaves no room for, at most
      // all of them), and less the hours a clock set back gave it beyond the
      // rows (ClockSetBackHours). The kinds may overlap: the day leaves room
      // for the time its hours show them covering together, or at least for
      // the largest of them (the log's periods hold the rest,
      // FlowErrorsWithin).
      const double leastFlows =
          rowFacts_ && rowFacts_->leastFlowHours >= 0.0 ? rowFacts_->leastFlowHours : rowFacts_ ? rowFacts_->flowHours : 0.0;
      const double room = rowFacts_ ? std::min(rowFacts_->flowHours - rowFacts_->sharedFlowHours, leastFlows) : 0.0;
      // A day whose clock was set back ran its hours more by the meter's clock:
      // as its hourly page shows them, or as the log's correction says where
      // no stamp of the page repeats (a day without its hours).
      const double clock = std::max(ClockHoursOf(row_), LoggedClockHoursOf(row_));
      const double own = rowFacts_ ? std::min(rowFacts_->ownHours, 24.0 + clock - room) : 0.0;
      // Without the record's own flow-error hours, the event log's.
      const double flow = rowFacts_ ? std::max(rowFacts_->flowHours, LoggedFlowHoursOf(row_)) : 0.0;
      const double leastOwn = rowFacts_ ? rowFacts_->ownHours - flow - clock : 0.0;
      if (place == Place::Day && rowFacts_ && rowFacts_->ownDayTime && !rowFacts_->recordBefore &&
          operating.kind == Figure::Number && !Agrees(operating.value, own, operating.half, 24.0) &&
          !(operating.value >= leastOwn - operating.half && operating.value <= own + operating.half) &&
          !Agrees(operating.value, MainsOffDayTimeOf(row_), operating.half, 24.0))
        Report(QStringLiteral("hours"), place, QLatin1String(t.operating), FieldText(fields, t.operating),
               Number(own) + QStringLiteral(" h, the record's own day time") +
                   (own < rowFacts_->ownHours ? QStringLiteral(" less its flow errors'") : QString()));
      // "0" is for an operating time nothing gives: not for a day whose hours
      // or own record give it.
      if (place == Place::Day && rowFacts_ && operating.kind == Figure::Zero &&
          (rowFacts_->hoursFound > 0 || rowFacts_->ownDayTime))
        Report(QStringLiteral("hours"), place, QLatin1String(t.operating), FieldText(fields, t.operating),
               QStringLiteral("the operating time its ") +
                   (rowFacts_->hoursFound > 0 ? QString::number(rowFacts_->hoursFound) + QStringLiteral(" hours")
                                              : QStringLiteral("record's own day time")) +
                   QStringLiteral(" give"));
      if (operating.kind != Figure::Number || idle.kind != Figure::Number) continue;
      const double shown = operating.value + idle.value;
      const double halves = operating.half + idle.half + hoursHalves;
      const bool fits = t.addUp ? Agrees(shown, hours, halves, hours)
                                : shown <= hours + halves + 1e-6 * hours;
      if (fits) continue;
      Break& b = Report(QStringLiteral("hours"), place, QLatin1String(t.operating) + u'+' + QLatin1String(t.idle),
                        FieldText(fields, t.operating) + QStringLiteral(" + ") + FieldText(fields, t.idle),
                        (t.addUp ? QString() : QStringLiteral("at most ")) + Number(hours) + QStringLiteral(" h"));
      if (place == Place::Summary || place == Place::HourSummary) {
        const Figure dt = ReadFigure(FieldText(fields, "T5Lab"));
        // A counter a float step short of the log's dT time worked no hours
        // outside it: the not-operating time is the whole period.
        if (dt.IsFigure() && (Agrees(shown, hours + dt.value, halves + dt.half, hours) ||
                              (operating.value < dt.value + dt.half &&
                               Agrees(idle.value, hours, idle.half + hoursHalves, hours))))
          b.excuses |= kCounterHoldsDtTime;
      }
    }
  }
  Figure Within(Place place, const Fields& fields, const char* field, double hours, double hoursHalves = 0.0) {
    if (shown_ && place != Place::Record && place != Place::RecordsSum && !Shown(field)) return {};
    const QString printed = FieldText(fields, field);
    const Figure f = ReadFigure(printed);
    if (f.IsFigure() && (f.value < -f.half || f.value > hours + f.half + hoursHalves + 1e-6 * hours))
      Report(QStringLiteral("range"), place, QLatin1String(field), printed,
             QStringLiteral("0 .. ") + Number(hours) + QStringLiteral(" h"));
    return f;
  }

  // The hourly summary's period: the hours of the day that the archive
  // covers, a day its daily archive holds whole.
  void Period(const HourlyDump& h) {
    if (facts_.ArchiveTo() <= facts_.ArchiveFrom() || h.periodText.isEmpty()) return;
    int covered = 0;
    for (int n = 0; n < 24; ++n)
      if (Covered(h.day, n)) ++covered;
    const Figure f = ReadFigure(QString(h.periodText).remove(u'=').trimmed());
    if (!f.IsFigure() || !Agrees(f.value, covered, f.half, 24.0))
      Report(QStringLiteral("period"), Place::HourSummary, QStringLiteral("HourPeriodText"), h.periodText,
             QString::number(covered) +
                 QStringLiteral(" h, of the day's hours the archive covers (a day the daily archive holds is whole)"));
  }
  bool Covered(TDateTime day, int hour) const {
    constexpr double kSlack = 1.0 / 86400.0;
    const TDateTime from = std::floor(day) + hour / 24.0, to = std::floor(day) + (hour + 1) / 24.0;
    return from >= facts_.ArchiveFrom() - kSlack && to <= facts_.ArchiveTo() + kSlack;
  }
  // The hours of the day's covered rows that show no times of their own.
  double IdleNotShown(const HourlyDump& h) const {
    std::vector<DumpRow> covered;
    for (std::size_t n = 0; n < h.hours.size(); ++n)
      if (facts_.ArchiveTo() <= facts_.ArchiveFrom() || Covered(h.day, int(n))) covered.push_back(h.hours[n]);
    return double(covered.size()) - HoursShown(covered, "HourTimeLab", [](const DumpRow&) { return 1.0; });
  }

  // The summary: its times, its line of the hours, the figures it shares
  // with the totals and its readings. `unshown`: the period's hours that
  // no row shows as operating or not.
  void Summary(Place place, const Fields& summary, const Answers& answers, const Fields& totals, double hours,
               bool hourly, bool linePrinted, double unshown) {
    for (const Column& c : kColumns)
      if (Shown(c.summary)) Value(place, summary, c.summary, c.sign);
    for (const auto& [name, text] : summary)
      if ((name.startsWith(QLatin1String("S1")) || name.startsWith(QLatin1String("S2"))) &&
          name != QLatin1String("S2V1minusV2Lab") && Shown(name.toLatin1().constData()))
        Value(place, summary, name.toLatin1().constData(), Sign::NotNegative);
    TimesOf(place, summary, hours);
    LineSigns(place, summary, answers);
    Line(place, summary, answers, hours, linePrinted);
    // The operating time and the time without power are parts of the period.
    if (const Figure trab = ReadFigure(FieldText(summary, "TrabLab")), off = ReadFigure(answers.tnopower);
        Shown("TrabLab") && trab.IsFigure() && off.IsFigure() &&
        trab.value + off.value > hours + trab.half + off.half + 1e-6 * hours)
      Report(QStringLiteral("hours"), place, QStringLiteral("TrabLab+TnopowerLab"),
             FieldText(summary, "TrabLab") + QStringLiteral(" + ") + answers.tnopower,
             QStringLiteral("at most ") + Number(hours) + QStringLiteral(" h"));
    // The time without power, where the summary shows it.
    if (const Figure f = ReadFigure(answers.tnopower); !answers.tnopower.isEmpty() && !IsNaNText(answers.tnopower)) {
      if (f.kind == Figure::Other || f.kind == Figure::Blank)
        Report(QStringLiteral("figure"), place, QStringLiteral("TnopowerLab"), answers.tnopower,
               QStringLiteral("a figure"));
      else if (f.IsFigure() && f.value < -f.half)
        Report(QStringLiteral("negative"), place, QStringLiteral("TnopowerLab"), answers.tnopower,
               QStringLiteral(">= 0"));
      else if (f.IsFigure() && f.value > hours + f.half)
        Report(QStringLiteral("range"), place, QStringLiteral("TnopowerLab"), answers.tnopower,
               QStringLiteral("0 .. ") + Number(hours) + QStringLiteral(" h"));
    }
    const Figure flow = LineFlowHours(summary, answers);
    SameSources(place, summary, totals, hourly, hours, unshown, flow.value, flow.half);
  }

  // No time of the line below 0, whether or not its hours stand before it.
  void LineSigns(Place place, const Fields& summary, const Answers& answers) {
    if (!Shown("TrabLab")) return;
    const std::pair<const char*, QString> terms[] = {{"TrabLab", FieldText(summary, "TrabLab")},
                                                     {"TminLab", FieldText(summary, "TminLab")},
                                                     {"TmaxLab", FieldText(summary, "TmaxLab")},
                                                     {"T4Lab", answers.t4},
                                                     {"T5Lab", answers.t5}};
    for (const auto& [name, text] : terms)
      if (const Figure f = ReadFigure(text); f.IsFigure() && f.value < -f.half)
        Report(QStringLiteral("negative"), place, QLatin1String(name), text, QStringLiteral(">= 0"));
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
      if (f.IsFigure() && f.value > hours + f.half + 1e-6 * hours)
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
                   double unshown, double lineFlow, double lineFlowHalves = 0.0) {
    const auto compare = [&](const char* summaryField, const char* totalField, const QString& why,
                             double most = HUGE_VAL) {
      if (!Shown(summaryField) || !Shown(totalField) || DayOfItsRow(summary, hourly)) return;
      const QString printed = FieldText(summary, summaryField);
      const Figure s = ReadFigure(printed);
      const Figure t = ReadFigure(FieldText(totals, totalField));
      if (s.kind != Figure::Number || !t.IsFigure()) return;
      const bool cut = t.value > most;
      // The rows' operating time of an hourly summary carries its counter's
      // rounding, and each row read near the counter's limit its own.
      const double rounding = hourly && most != HUGE_VAL ? CounterReadingsRounding(summary) + hoursRounding_ : 0.0;
      if (!Agrees(s.value, cut ? most : t.value, s.half + t.half + rounding, std::fabs(t.value)))
        Report(QStringLiteral("source"), place, QLatin1String(summaryField), printed,
               (cut ? Number(most) + QStringLiteral(", the hours the line's flow errors leave of ") : QString()) +
                   FieldText(totals, totalField) + QStringLiteral(" (") + QLatin1String(totalField) +
                   QStringLiteral(", ") + why + u')');
    };
    for (const AlwaysSame& a : kAlwaysSame) {
      if (a.hourly != hourly || !QString::fromLatin1(a.classes).split(u' ').contains(facts_.className)) continue;
      // Hours none of which has its record give the day no time, hours some
      // of which lack theirs only part of it: the summary's is the day's, as
      // its daily row shows it (which the across rules hold it to: DSTnar,
      // or without the counter's difference Tраб).
      if (hourly && (!hourRecords_ ||
                     (hoursMissing_ && ReadFigure(FieldText(summary, "DSTnarLab")).kind != Figure::Number)))
        continue;
      if (DayOfItsRow(summary, hourly)) continue;
      const bool operatingTime = qstrcmp(a.summary, "TrabLab") == 0;
      compare(a.summary, a.total, QStringLiteral("the rows"), operatingTime ? hours - lineFlow : HUGE_VAL);
      if (!operatingTime || !Shown("TrabLab") || !Shown("ItTimeErrLab")) continue;
      const Figure operating = ReadFigure(FieldText(summary, "TrabLab"));
      const QString idleText = FieldText(totals, "ItTimeErrLab");
      const Figure idle = ReadFigure(idleText);
      if (operating.kind != Figure::Number || idle.kind != Figure::Number) continue;
      const double rounding = hourly ? CounterReadingsRounding(summary) + hoursRounding_ : 0.0;
      if (!Agrees(hours - operating.value, std::max(idle.value + unshown, lineFlow),
                  operating.half + idle.half + rounding, hours))
        Report(QStringLiteral("source"), place, QStringLiteral("TrabLab"), FieldText(summary, "TrabLab"),
               Number(hours) + QStringLiteral(" h less ") + idleText +
                   QStringLiteral(" (ItTimeErrLab, the rows' hours not operating)") +
                   (unshown > 0.0 ? QStringLiteral(" and the ") + Number(unshown) + QStringLiteral(" h no row shows")
                                  : QString()) +
                   QStringLiteral(", or the line's flow errors' ") + Number(lineFlow) + QStringLiteral(" h, the more"));
    }
    for (const SameSource& p : kAfterReset) {
      if (!InClasses(p.classes, facts_.className) ||
          (p.otherClasses && InClasses(p.otherClasses, facts_.className)))
        continue;
      if (CounterRestarted(summary, p) && !(hourly && ThirdChannelRanThroughItsRows(summary, totals, p))) {
        // Hours none of which has its record are no source of the day's
        // amounts: its readings are.
        if (hourly && !hourRecords_) continue;
        // An hour whose volume is not known ("0" beside its mass) leaves
        // the rows' sum short of the day's: the day's volume is its mass at
        // its temperature then, which its row holds it to.
        const bool volumeShort = hourly && ((qstrcmp(p.summary, "DSV1Lab") == 0 && hourVolumeUnknown_[0]) ||
                                            (qstrcmp(p.summary, "DSV2Lab") == 0 && hourVolumeUnknown_[1]));
        // So too a QX61Modif mass or heat beside an hour without its record:
        // the day's is its reading since the restart, as its row has it;
        // modification 07's volumes have readings of their own too.
        // Modification 07 so too beside an hour with its record but without
        // that amount ("0", a NaN reading, say). QX61Modif so too where no
        // hour tells the restart and an hour's counter read nothing: the
        // restart may lie there, the hours since then without their amounts.
        const bool modif07 = facts_.className == QLatin1String("QX61Modif07");
        const bool amountUnknown = modif07 && hourAmountsUnknown_.contains(QLatin1String(p.summary).mid(2));
        const bool massShort = hourly && (hoursMissing_ || amountUnknown || (restartUnseenInHours_ && !modif07)) &&
                               (facts_.className == QLatin1String("QX61Modif") || modif07) &&
                               (qstrcmp(p.summary, "DSM1Lab") == 0 || qstrcmp(p.summary, "DSM2Lab") == 0 ||
                                qstrcmp(p.summary, "DSQLab") == 0 ||
                                (modif07 && (qstrcmp(p.summary, "DSV1Lab") == 0 || qstrcmp(p.summary, "DSV2Lab") == 0)));
        // So too where the hours tell the restart and reject a mass
        // reading of an hour since then, or know no heat of one: the rows
        // miss that hour.
        const int pipe = qstrcmp(p.summary, "DSM1Lab") == 0 ? 0 : qstrcmp(p.summary, "DSM2Lab") == 0 ? 1 : -1;
        const bool rowsMissAnHour = pipe >= 0 ? hourMassUnknownSinceRestart_[pipe]
                                              : qstrcmp(p.summary, "DSQLab") == 0 && hourHeatUnknownSinceRestart_;
        if (hourly && !volumeShort && !massShort && rowsMissAnHour &&
            facts_.className == QLatin1String("QX61Modif") && !ReadingsTellTheReset(summary, p)) {
          SinceRestart(place, summary, p);
          continue;
        }
        if (!volumeShort && !massShort) compare(p.summary, p.total, QStringLiteral("the rows after a counter reset"));
        continue;
      }
      if (hourly && RowsBesideModif07Restart(summary, totals, p)) continue;
      Reading(place, summary, p, hours);
      if (hourly || !DaysAreCounterDifferences(p.total)) continue;
      if (qstrcmp(p.summary, "DSTnarLab") == 0)
        CounterTimeOfTheRows(place, summary, totals, hours, lineFlow, lineFlowHalves);
      else
        compare(p.summary, p.total, QStringLiteral("the days' counter differences, every day with its records"));
    }
  }

  // A day's pipe readings that went back by themselves tell a reset: the end
  // reading within what a day can add, the start too far below the limit
  // for a roll-over. The summary then takes the rows.
  bool ReadingsTellTheReset(const Fields& summary, const SameSource& p) const {
    const Figure start = ReadFigure(FieldText(summary, p.start));
    const Figure end = ReadFigure(FieldText(summary, p.end));
    if (start.kind != Figure::Number || end.kind != Figure::Number || end.value >= start.value) return false;
    const double most = 24.0 * facts_.pipeMostPerHour;
    return end.value <= most && start.value + most < facts_.pipeCounterLimit;
  }

  // The day's mass as the counter read it since its restart: its end
  // reading.
  void SinceRestart(Place place, const Fields& summary, const SameSource& p) {
    if (!Shown(p.summary) || !Shown(p.end)) return;
    const QString printed = FieldText(summary, p.summary);
    const Figure s = ReadFigure(printed);
    const Figure e = ReadFigure(FieldText(summary, p.end));
    if (s.kind != Figure::Number || e.kind != Figure::Number) return;
    if (!Agrees(s.value, e.value, s.half + e.half, std::fabs(e.value)))
      Report(QStringLiteral("source"), place, QLatin1String(p.summary), printed,
             FieldText(summary, p.end) + QStringLiteral(" (") + QLatin1String(p.end) +
                 QStringLiteral(", the reading since the restart, an hour after it without its amount)"));
  }

  // Modification 07 starts its integrators again with its operating-time
  // counter, its day row taking every reading since then: beside the
  // counter's restart (told, or read in its readings) the hourly summary's
  // figure may be its rows', or the integrator's end reading (its count
  // since the restart, as the row takes it), though the integrator's own
  // readings rose (a restart above the day before's).
  bool RowsBesideModif07Restart(const Fields& summary, const Fields& totals, const SameSource& p) const {
    if (facts_.className != QLatin1String("QX61Modif07") || qstrcmp(p.summary, "DSTnarLab") == 0) return false;
    const auto counter = std::find_if(std::begin(kAfterReset), std::end(kAfterReset), [](const SameSource& s) {
      return qstrcmp(s.summary, "DSTnarLab") == 0;
    });
    if (!CounterRestarted(summary, *counter) && !CounterTimeSinceRestart(summary, *counter)) return false;
    const Figure shown = ReadFigure(FieldText(summary, p.summary));
    const Figure rows = ReadFigure(FieldText(totals, p.total));
    const Figure end = ReadFigure(FieldText(summary, p.end));
    if (shown.kind != Figure::Number) return false;
    return (rows.kind == Figure::Number && Agrees(shown.value, rows.value, shown.half + rows.half, std::fabs(rows.value))) ||
           (end.kind == Figure::Number && Agrees(shown.value, end.value, shown.half + end.half, std::fabs(end.value)));
  }

  // The counter's readings fell and its time is its end reading (its count
  // since 0), not what a roll-over past its limit would have counted
  // (within a minute): the summary read it as started again, though a
  // roll-over's slack would hold it.
  bool CounterTimeSinceRestart(const Fields& summary, const SameSource& c) const {
    const Figure a = ReadFigure(FieldText(summary, c.start)), e = ReadFigure(FieldText(summary, c.end));
    const Figure d = ReadFigure(FieldText(summary, c.summary));
    if (a.kind != Figure::Number || e.kind != Figure::Number || d.kind != Figure::Number ||
        !(e.value < a.value - a.half - e.half) || !Agrees(d.value, e.value, d.half + e.half, std::fabs(e.value)))
      return false;
    return std::none_of(facts_.counterLimits.begin(), facts_.counterLimits.end(), [&](double limit) {
      return std::fabs(e.value - a.value + limit - d.value) <= a.half + e.half + d.half + 1.0 / 60.0;
    });
  }

  // QX-61/3's third channel, whose restart its hours tell only by the
  // operating-time counter's: where some hour lacks its record or its third
  // pipe's amount (past the hourly archive's end, NaN readings), the rows
  // fall short of the day, and readings that rose by at least what the
  // rows counted ran through them, and stand. With every hour's amount the
  // rows are the day's, and so they are where the statement tells the
  // third pipe's own restart.
  // So the 'M' line's modified firmware's, where the statement tells a
  // pipe's restart alone (which it may take alone): neither the counter's,
  // by its message or its readings, nor the heat's.
  bool ThirdChannelRanThroughItsRows(const Fields& summary, const Fields& totals, const SameSource& p) const {
    const bool mLine = InClasses("QX61ModifM02 QX61ModifM401_00", facts_.className);
    if (qstrcmp(p.summary, "DSM3Lab") != 0 || !(hoursMissing_ || hourThirdUnknown_) ||
        !(mLine || InClasses("QX613Close QX613Close411_04 QX613Close411_a4 QX613Open", facts_.className)))
      return false;
    // A restart of the third pipe the statement tells is its own.
    for (const QString& m : messages_)
      if (m.contains(QStringLiteral("сброс")) && m.contains(QString::fromUtf8(p.resets))) return false;
    if (mLine) {
      for (const QString& m : messages_)
        if (m.contains(QStringLiteral("сброс")) && (m.contains(QStringLiteral("индикатора времени наработки")) ||
                                                   m.contains(QStringLiteral("интегратора количества теплоты."))))
          return false;
      const auto counter = std::find_if(std::begin(kAfterReset), std::end(kAfterReset), [](const SameSource& s) {
        return qstrcmp(s.summary, "DSTnarLab") == 0;
      });
      if (CounterRestarted(summary, *counter)) return false;
    }
    const Figure start = ReadFigure(FieldText(summary, p.start));
    const Figure end = ReadFigure(FieldText(summary, p.end));
    const Figure rows = ReadFigure(FieldText(totals, p.total));
    if (start.kind != Figure::Number || end.kind != Figure::Number || !rows.IsFigure()) return false;
    return end.value >= start.value && end.value - start.value + start.half + end.half + rows.half >= rows.value;
  }

  // Every day's operating time is its counter's, less the flow errors' hours
  // the counter ran on through (a row and the flow errors beside it come to
  // no more than the day): the counter's difference is the rows' sum plus
  // at most the line's flow errors, and the rows leave the line room for
  // them. Without flow errors, the rows' sum. A day whose clock was set
  // back ran its counter beyond what its row shows by up to its
  // ClockSetBackHours, which the period's difference keeps.
  void CounterTimeOfTheRows(Place place, const Fields& summary, const Fields& totals, double hours, double lineFlow,
                            double lineFlowHalves) {
    if (!Shown("DSTnarLab") || !Shown("ItTimeLab")) return;
    const QString printed = FieldText(summary, "DSTnarLab");
    const Figure counter = ReadFigure(printed);
    const QString rowsText = FieldText(totals, "ItTimeLab");
    const Figure rows = ReadFigure(rowsText);
    if (counter.kind != Figure::Number || !rows.IsFigure()) return;
    // The rows' times are differences of the counter's single-precision
    // readings: beside the hours the flow errors leave, they carry the
    // readings' steps (1/128 h near its limit of 99,999.99 h).
    const double halves = counter.half + rows.half + 1e-6 * hours + CounterReadingsRounding(summary);
    double clock = 0.0;
    if (days_)
      for (const DumpRow& r : *days_) clock += ClockHoursOf(r.label);
    // The line's flow errors as printed, to their last digits.
    if (counter.value >= rows.value - halves && counter.value <= rows.value + lineFlow + clock + halves + lineFlowHalves &&
        rows.value <= hours - lineFlow + halves + lineFlowHalves)
      return;
    const QString why = QStringLiteral("ItTimeLab, the days' counter differences, every day with its records");
    Report(QStringLiteral("source"), place, QStringLiteral("DSTnarLab"), printed,
           lineFlow > 0.0 ? QStringLiteral("%1 .. %2 (%3 %4, and up to the line's %5 h of flow errors the counter ran "
                                           "on through, which the rows leave room for)")
                                .arg(Number(rows.value), Number(rows.value + lineFlow), rowsText, why, Number(lineFlow))
                          : rowsText + QStringLiteral(" (") + why + u')');
  }

  // Whether the footer's figure of a column is the counter's difference
  // over the period: a class whose day rows take the counter's daily
  // differences, every day with its record and the day before's, and a
  // figure in every row.
  bool DaysAreCounterDifferences(const char* totalField) const {
    if (!facts_.counterDays || !days_ || days_->empty()) return false;
    const QString rowField = ColumnOf(totalField);
    return std::all_of(days_->begin(), days_->end(), [&](const DumpRow& r) {
      return r.facts.record && r.facts.recordBefore &&
             ReadFigure(FieldText(r.fields, rowField)).kind == Figure::Number;
    });
  }

  // A reset of the counter: its message in the statement, or the end
  // reading below the start reading and not by a roll-over.
  // QX-61/3, closed: a day whose hours found its integrators started
  // again, its last hours without their record, takes the hours before the
  // restart and the readings since then, as its row does (which the across
  // rules hold it to): its rows' sums miss what the last hours counted.
  bool DayOfItsRow(const Fields& summary, bool hourly) const {
    if (!hourly || !hoursMissingAtEnd_ ||
        !InClasses("QX613Close QX613Close411_04 QX613Close411_a4", facts_.className))
      return false;
    // The meter starts its integrators again together: any one's restart.
    return std::any_of(std::begin(kAfterReset), std::end(kAfterReset),
                       [&](const SameSource& s) { return CounterRestarted(summary, s); });
  }

  bool CounterRestarted(const Fields& summary, const SameSource& p) const {
    // The modified firmware starts each integrator again on its own: one
    // whose readings ran on through the day's rows did not, whatever the
    // operating-time counter's restart or a message beside it says.
    if (facts_.className == QLatin1String("QX61Modif") && qstrcmp(p.summary, "DSTnarLab") != 0 &&
        shown_ == &facts_.hourlyFields && hourly_ && ReadingsRanOnThroughTheRows(*hourly_, p.start, p.end, p.total))
      return false;
    QStringList keys = QString::fromUtf8(p.resets).split(u'|');
    // The modified firmware's hours read no heat counter: its heat
    // integrator, which starts again with the others, tells its restart by
    // the operating-time counter's.
    if (qstrcmp(p.summary, "DSQLab") == 0 && facts_.className == QLatin1String("QX61Modif"))
      keys << QStringLiteral("индикатора времени наработки");
    // QX-61/3's hours post no restart of the third channel either: its
    // operating-time counter's, with which the meter starts it again, tells
    // it (a pipe's mass read going back is told as a restart of its own).
    if (qstrcmp(p.summary, "DSM3Lab") == 0 &&
        InClasses("QX613Close QX613Close411_04 QX613Close411_a4 QX613Open", facts_.className))
      keys << QStringLiteral("индикатора времени наработки");
    // The 'M' line's hours post no restart of the third channel, which
    // starts again with the meter's other integrators: theirs tells it.
    // Where the heat and M1 read on through the day (their difference
    // shown), the counter restarted alone: that tells the third channel
    // nothing.
    if (qstrcmp(p.summary, "DSM3Lab") == 0 &&
        InClasses("QX61ModifM02 QX61ModifM401_00", facts_.className)) {
      keys << QStringLiteral("интегратора количества теплоты.") << QStringLiteral("массы теплоносителя для первого");
      const auto readOn = [&summary](const char* difference, const char* start, const char* end) {
        const Figure d = ReadFigure(FieldText(summary, difference));
        const Figure a = ReadFigure(FieldText(summary, start)), e = ReadFigure(FieldText(summary, end));
        return d.kind == Figure::Number && a.kind == Figure::Number && e.kind == Figure::Number &&
               e.value >= a.value && std::fabs(e.value - a.value - d.value) <= a.half + e.half + d.half;
      };
      if (!readOn("DSQLab", "S1QLab", "S2QLab") || !readOn("DSM1Lab", "S1M1Lab", "S2M1Lab")) {
        keys << QStringLiteral("индикатора времени наработки");
        // Its operating-time counter's own readings may tell it too (a day
        // whose hours begin after the restart post none).
        const auto counter = std::find_if(std::begin(kAfterReset), std::end(kAfterReset), [](const SameSource& s) {
          return qstrcmp(s.summary, "DSTnarLab") == 0;
        });
        if (CounterRestarted(summary, *counter)) return true;
      }
    }
    // Modification 07's daily restart of the second pipe's volume is told in
    // the words of its mass.
    if (qstrcmp(p.summary, "DSV2Lab") == 0 && facts_.volumeColumns &&
        facts_.className == QLatin1String("QX61Modif07"))
      keys << QStringLiteral("массы теплоносителя для второго");
    const auto told = [this](const QString& key) {
      return std::any_of(messages_.begin(), messages_.end(),
                         [&key](const QString& m) { return m.contains(QStringLiteral("сброс")) && m.contains(key); });
    };
    // The normal firmware's 'M' line may start one integrator again alone,
    // and its hours keep no operating-time counter: a day's counter started
    // again with the integrators where the heat's and every shown pipe's
    // restarts are told, and their amounts then with it. The period's
    // summary takes its rows beside a restart of any of them.
    if (facts_.className == QLatin1String("QX61NormalM02") &&
        QStringList{"DSQLab", "DSM1Lab", "DSM2Lab", "DSTnarLab"}.contains(QLatin1String(p.summary))) {
      const bool secondShown = ReadFigure(FieldText(summary, "DSM2Lab")).kind == Figure::Number;
      if (told(QStringLiteral("интегратора количества теплоты.")) &&
          told(QStringLiteral("массы теплоносителя для первого")) &&
          (!secondShown || told(QStringLiteral("массы теплоносителя для второго"))))
        return true;
      keys << QStringLiteral("индикатора времени наработки");
      if (shown_ == &facts_.dailyFields)
        keys << QStringLiteral("интегратора количества теплоты.") << QStringLiteral("массы теплоносителя для первого");
    }
    for (const QString& key : keys)
      if (told(key)) return true;
    // Readings that rose less than the page's hours counted, by more than
    // an hour's: the counter started again within the day (past an
    // earlier restart of its own that left the start reading low, say),
    // though no hour can tell it (a liquid meter's hours keep no readings).
    if (shown_ == &facts_.hourlyFields && hourly_ && GainShortOfTheHours(*hourly_, p.start, p.end, p.total))
      return true;
    // A volume of mean flows has no integrator to start again.
    const bool integrator = !(facts_.volumesOfMeanFlows && qstrncmp(p.summary, "DSV", 3) == 0);
    // The 'M' line's modified day rows post no restart of the counter: the
    // period's rows tell it as the day's hours do.
    const bool periodOfRows = shown_ == &facts_.dailyFields &&
                              InClasses("QX61NormalM02 QX61ModifM02 QX61ModifM401_00", facts_.className);
    // The QX-61/3 daily statement posts no restart of its operating-time
    // counter either: the period's rows tell that counter's.
    const bool periodCounterOfRows = qstrcmp(p.summary, "DSTnarLab") == 0 && shown_ == &facts_.dailyFields &&
                                     InClasses("QX613Close QX613Close411_04 QX613Close411_a4 QX613Open", facts_.className);
    if (integrator && hoursOperated_.kind == Figure::Number &&
        (shown_ == &facts_.hourlyFields || periodOfRows || periodCounterOfRows)) {
      // The operating-time counter reads at the day's (the period's) end
      // above its start and below what the day's hours (the period's rows)
      // operated: it cannot have run through the day, and started again
      // within it, the integrators with it. A QX-61/3's that gained less
      // than they operated started again ahead of them too.
      const Figure a = ReadFigure(FieldText(summary, "S1TnarLab")), e = ReadFigure(FieldText(summary, "S2TnarLab"));
      // So did a QX61Modif's on its hourly page, as its statements read it.
      const bool byGain =
          InClasses("QX613Close QX613Close411_04 QX613Close411_a4 QX613Open", facts_.className) ||
          (facts_.className == QLatin1String("QX61Modif") && shown_ == &facts_.hourlyFields);
      double gained = byGain ? e.value - a.value + a.half : e.value;
      // The 'M' line's period whose counter rolled over gained at most its
      // way to the limit and its reading since 0: an integrator reading in
      // order beside it started again with it (the counter's own difference,
      // and readings that went back, are held to the roll-over below).
      const Figure from = ReadFigure(FieldText(summary, p.start)), to = ReadFigure(FieldText(summary, p.end));
      const bool rolledOver = periodOfRows && e.value < a.value && qstrcmp(p.summary, "DSTnarLab") != 0 &&
                              from.kind == Figure::Number && to.kind == Figure::Number && to.value >= from.value;
      if (rolledOver) gained = kWorkTimeLimit - a.value + e.value + a.half;
      // Modification 07's counter reading what every hour of the day
      // operated, though it gained less: it started again while it stood,
      // and counted those hours since. Hours without their record count
      // where the page's time (the error statistics' of theirs) covers the
      // day.
      const bool hoursTimeKnown =
          !hoursMissing_ || (hoursIdle_.kind == Figure::Number &&
                             hoursOperated_.value + hoursIdle_.value + hoursOperated_.half + hoursIdle_.half +
                                     1.0 / 60.0 >= hourRows_);
      // So too one that gained less than they operated while its reading
      // fits within the day's rows: a counter that ran on would have gained
      // at least that, so it reads the time since a restart (through its
      // flow errors since, say).
      if (facts_.className == QLatin1String("QX61Modif07") && shown_ == &facts_.hourlyFields && hoursTimeKnown &&
          (std::fabs(e.value - hoursOperated_.value) <= e.half + hoursOperated_.half + 1.0 / 60.0 ||
           e.value <= hourRows_ + e.half + 1.0 / 60.0))
        gained = e.value - a.value + a.half;
      // The normal liquid meter's counter stands just where its log says: a
      // day whose hours operated more than an hour beyond its gain started
      // again within it, though its reading since then may come to what
      // they operated (a clock set back lived an hour more). Hours without
      // their record count where the page's time covers the day.
      // The modified liquid meter's counter reading what the day's hours
      // operated, more than an hour beyond its gain: it started again while
      // it stood, and counted them since.
      if (facts_.className == QLatin1String("RW58Modif") && shown_ == &facts_.hourlyFields && hoursTimeKnown &&
          a.kind == Figure::Number && e.kind == Figure::Number && e.value >= a.value &&
          std::fabs(e.value - hoursOperated_.value) <= e.half + hoursOperated_.half + 1.0 / 60.0 &&
          e.value - a.value + a.half + e.half + 1.0 < hoursOperated_.value)
        return true;
      if (facts_.className == QLatin1String("RW58Normal") && shown_ == &facts_.hourlyFields && hoursTimeKnown &&
          qstrcmp(p.summary, "DSTnarLab") == 0 && a.kind == Figure::Number && e.kind == Figure::Number &&
          e.value >= a.value && e.value - a.value + a.half + e.half + 1.0 < hoursOperated_.value)
        return true;
      if (a.kind == Figure::Number && e.kind == Figure::Number && (e.value >= a.value || rolledOver) &&
          gained + e.half + hoursOperated_.half + 1.0 / 60.0 < hoursOperated_.value)
        return true;
    }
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

  // With no reset between them: the difference is the end reading less the
  // start reading (a roll-over having been told apart above). The
  // operating-time counter's is cut to the period's `hours`: a day whose
  // clock was set back an hour ran 25 h by it, and operated no more than
  // its 24.
  void Reading(Place place, const Fields& summary, const SameSource& p, double hours) {
    if (!Shown(p.summary) || !Shown(p.start) || !Shown(p.end)) return;
    const Figure start = ReadFigure(FieldText(summary, p.start));
    const Figure end = ReadFigure(FieldText(summary, p.end));
    const QString printed = FieldText(summary, p.summary);
    const Figure amount = ReadFigure(printed);
    if (start.kind != Figure::Number || end.kind != Figure::Number || !amount.IsFigure()) return;
    if (end.value < start.value - start.half - end.half) return;  // a roll-over
    double expected = end.value - start.value;
    if (qstrcmp(p.summary, "DSTnarLab") == 0) expected = std::min(expected, hours);
    if (!Agrees(amount.value, expected, start.half + end.half + amount.half, std::fabs(end.value)))
      Report(QStringLiteral("reading"), place, QLatin1String(p.summary), printed,
             Number(expected) + QStringLiteral(", ") + QLatin1String(p.end) + u' ' + FieldText(summary, p.end) +
                 QStringLiteral(" - ") + QLatin1String(p.start) + u' ' + FieldText(summary, p.start));
  }

  // The consumption texts from the figures the statement shows (Parts
  // 4.106, 6.106): the metered heat is the summary's; the heat under Qmin
  // and over Qmax, the losses, the leakage heat and the heat of the hours
  // not operating add up to the whole consumption with it.
  void Consumption(const DailyDump& d) {
    const ConsumptionFacts& c = facts_.consumption;
    const Fields& x = d.consumption;
    const auto text = [&](const char* field) { return FieldText(x, field); };
    const auto wrong = [&](const char* field, const QString& expected) {
      Report(QStringLiteral("consumption"), Place::Consumption, QLatin1String(field), text(field), expected);
    };
    const auto check = [&](const char* field, double value, double halves, const QString& how) {
      const Figure f = ReadFigure(text(field));
      if (!f.IsFigure() || !Agrees(f.value, value, halves + f.half, std::fabs(value)))
        wrong(field, Number(value) + QStringLiteral(", ") + how);
    };
    if (Shown("QtcLab") && Shown("DSQLab")) {
      const QString printed = text("QtcLab");
      const Figure qtc = ReadFigure(printed);
      const Figure ds = ReadFigure(FieldText(d.summary, "DSQLab"));
      if (qtc.kind == Figure::Number && ds.kind == Figure::Number &&
          !Agrees(qtc.value, ds.value, qtc.half + ds.half, std::fabs(ds.value)))
        Report(QStringLiteral("source"), Place::Consumption, QStringLiteral("QtcLab"), printed,
               FieldText(d.summary, "DSQLab") + QStringLiteral(" (DSQLab, the period's heat)"));
    }
    if (!c.rated || !Shown("QpotrLab")) return;
    const char* const parts[] = {"QgminLab", "QgmaxLab", "QtvLab", "QutLab", "QerrLab"};
    if (c.scheme3Open) {
      for (const char* part : parts)
        if (text(part) != QLatin1String("----")) wrong(part, QStringLiteral("---- (heat scheme 3)"));
      return;
    }
    const Figure heat = ReadFigure(FieldText(d.summary, "DSQLab"));
    const Figure t1 = ReadFigure(FieldText(d.footer, "ItT1Lab"));
    const Figure t2 = ReadFigure(FieldText(d.footer, "ItT2Lab"));
    const Figure tmin = ReadFigure(FieldText(d.summary, "TminLab"));
    const Figure tmax = ReadFigure(FieldText(d.summary, "TmaxLab"));
    if (!t1.IsFigure() || !t2.IsFigure() || !tmin.IsFigure() || !tmax.IsFigure()) return;
    const double dT = t1.value - t2.value, dTHalf = t1.half + t2.half;
    // The whole consumption adds the parts as printed: the metered heat,
    // the bands where positive, the losses, the leakage and the idle hours'.
    double whole = heat.kind == Figure::Number ? heat.value : 0.0;
    double wholeHalves = heat.half;
    const auto add = [&](const char* field, bool positiveOnly) {
      const Figure f = ReadFigure(text(field));
      if (!f.IsFigure() || (positiveOnly && f.value <= 0.0)) return;
      whole += f.value;
      wholeHalves += f.half;
    };
    const auto band = [&](const char* field, double flow, const Figure& h, const char* name) {
      const double q = dT * flow * h.value * 0.001;
      check(field, q, (dTHalf * h.value + std::fabs(dT) * h.half) * flow * 0.001,
            QStringLiteral("(ItT1Lab - ItT2Lab) x %1 x %2 x 0.001").arg(Number(flow), QLatin1String(name)));
      add(field, true);
    };
    band("QgminLab", c.qmin, tmin, "TminLab");
    band("QgmaxLab", c.qmax, tmax, "TmaxLab");
    if (c.heatingSeason) {
      check("QtvLab", c.losses, 0.0, QStringLiteral("Qtv / 7"));
      add("QtvLab", false);
    } else if (text("QtvLab") != QLatin1String("0.000")) {
      wrong("QtvLab", QStringLiteral("0.000, outside the heating season"));
    }
    double leakage = 0.0, leakageHalves = 0.0;
    if (c.leakageCounts) {
      const Figure t = ReadFigure(FieldText(d.footer, c.leakageT));
      double mass = 0.0, massHalves = 0.0;
      for (const char* field : c.leakageMass) {
        // The third channel's period mass where the summary shows one, else
        // the footer's.
        if (qstrcmp(field, "DSM3Lab") == 0 && FieldText(d.summary, field) == QLatin1String("----")) field = "ItM3Lab";
        const Figure f = ReadFigure(FieldText(field[0] == 'D' ? d.summary : d.footer, field));
        mass += ValueOr0(f);
        massHalves += f.half;
      }
      leakage = std::max(0.0, (ValueOr0(t) - c.coldWater) * mass / 1000.0);
      if (leakage > 0.0)
        leakageHalves = (t.half * std::fabs(mass) + std::fabs(ValueOr0(t) - c.coldWater) * massHalves) / 1000.0;
    }
    check("QutLab", leakage, leakageHalves, QStringLiteral("the leakage heat of the masses shown"));
    add("QutLab", false);
    // The heat of the hours not operating at the rate of the metered heat.
    const Figure idle = ReadFigure(FieldText(d.summary, "T4Lab"));
    const Figure dt = ReadFigure(FieldText(d.summary, "T5Lab"));
    const Figure work = ReadFigure(FieldText(d.summary, "DSTnarLab"));
    const bool rated = heat.kind == Figure::Number && work.kind == Figure::Number && work.value != 0.0;
    if (rated && idle.IsFigure()) {
      const double idleHours = idle.value + (c.idleWithTdt ? ValueOr0(dt) : 0.0);
      const double q = heat.value * idleHours / work.value;
      const double halves = (heat.half * idleHours + heat.value * (idle.half + (c.idleWithTdt ? dt.half : 0.0))) /
                                work.value +
                            std::fabs(q) * work.half / work.value;
      check("QerrLab", q, halves,
            QStringLiteral("DSQLab x (T4Lab%1) / DSTnarLab")
                .arg(c.idleWithTdt ? QStringLiteral(" + T5Lab") : QString()));
      add("QerrLab", false);
      check("QpotrLab", whole, wholeHalves, QStringLiteral("the sum of the metered heat and the parts as printed"));
    } else if (heat.kind == Figure::Zero && work.kind == Figure::Number && work.value != 0.0 && idle.IsFigure()) {
      // A metered heat not determined ("0") still rates the hours not
      // operating by the period's heat the statement holds, which the page
      // does not print: no claim beyond none for none, and no whole.
      const double idleHours = idle.value + (c.idleWithTdt ? ValueOr0(dt) : 0.0);
      if (idleHours == 0.0) check("QerrLab", 0.0, 0.0, QStringLiteral("no hours not operating"));
      if (text("QpotrLab") != QLatin1String("-"))
        wrong("QpotrLab", QStringLiteral("- (the metered heat not determined)"));
    } else if (!rated) {
      for (const char* field : {"QerrLab", "QpotrLab"})
        if (text(field) != QLatin1String("-")) wrong(field, QStringLiteral("- (no heat or operating time to rate by)"));
    }
  }

  // The hours a day's counter (its hourly summary's) ran beyond what the
  // mains and the work mode left of the day within the archive, up to an
  // hour: a meter counts nothing while they take it, so it ran the hour the
  // clock was set back into, which hours without their records do not show
  // (a counter further beyond contradicts the log, no clock set back).
  double CounterBeyondStops(const HourlyDump& h) const {
    if (!errors_ || facts_.ArchiveTo() <= facts_.ArchiveFrom()) return 0.0;
    const Figure counter = ReadFigure(FieldText(h.summary, "DSTnarLab"));
    if (counter.kind != Figure::Number) return 0.0;
    const TDateTime day = std::floor(h.day + 1e-9);
    const TDateTime from = std::max(day, facts_.ArchiveFrom()), to = std::min(day + 1.0, facts_.ArchiveTo());
    if (to <= from) return 0.0;
    const double stopped = LoggedHours(*errors_, {1, 2}, from, to, facts_.ArchiveTo());
    if (!(stopped > 0.0)) return 0.0;
    // Beyond the minute the counter's readings step by.
    const double beyond = counter.value - counter.half - ((to - from) * 24.0 - stopped);
    return beyond > 1.0 / 60.0 && beyond <= 1.0 + 1.0 / 60.0 ? beyond : 0.0;
  }

  // The counter's readings of the day read as a roll-over beyond the day's
  // hours by no more than the hour a clock set back may give it: the meter
  // takes that for no restart, and the period's difference keeps it.
  static double RolloverBeyondDay(const HourlyDump& h) {
    const Figure start = ReadFigure(FieldText(h.summary, "S1TnarLab"));
    const Figure end = ReadFigure(FieldText(h.summary, "S2TnarLab"));
    if (start.kind != Figure::Number || end.kind != Figure::Number || !(end.value < start.value)) return 0.0;
    const double beyond = end.value + kWorkTimeLimit - start.value - 24.0 - start.half - end.half;
    return beyond > 0.0 && beyond <= 1.0 + 1.0 / 60.0 ? beyond : 0.0;
  }

  // The hours the clock set back gave day `label`'s counter beyond its
  // rows, as its hourly statement shows them (0 without one).
  double ClockHoursOf(const QString& label) const {
    const auto it = clockHours_.find(label);
    return it == clockHours_.end() ? 0.0 : it->second;
  }

  const MeterFacts& facts_;
  const QSet<QString>& absent_;  // row fields of the quantities the meter has not
  std::vector<Break>& out_;
  const QSet<QString>* shown_ = nullptr;
  QStringList messages_;                  // of the statement being checked
  const HourlyDump* hourly_ = nullptr;    // the page being checked
  const std::vector<DumpRow>* days_ = nullptr;  // the daily statement's days, while its summary is checked
  const DumpRow* hourBefore_ = nullptr;   // the day before's last hour, while its day's sums are checked
  Figure hoursOperated_;                  // the hourly page's "Итого" (the footer's) operating time
  double hoursRounding_ = 0.0;            // the hourly page's rows' float steps (CounterRowsRounding)
  bool hourRecords_ = true;               // some hour of the hourly statement has its record
  bool hoursMissing_ = false;             // some hour of it has none
  bool restartUnseenInHours_ = false;     // no hour tells a restart, some hour's counter read nothing
  Figure hoursIdle_;                      // the hourly page's "Итого" not operating time
  double hourRows_ = 0.0;                 // its rows
  bool hourThirdUnknown_ = false;         // some hour with its record has no third pipe's amount ("0")
  bool hoursMissingAtEnd_ = false;        // ... each after every hour that has one
  bool hourVolumeUnknown_[2] = {false, false};  // an hour of it whose V1 (V2) is "0" beside its mass
  QStringList hourAmountsUnknown_;        // the row columns (QLab, M1Lab, ...) some hour with its record prints "0" in
  // an hour of it whose M1 (M2) reading its statistics reject, from the
  // last hour they tell a restart in (LastHourlyRestartRow)
  bool hourMassUnknownSinceRestart_[2] = {false, false};
  bool hourHeatUnknownSinceRestart_ = false;  // ... whose heat is not known
  const RowFacts* rowFacts_ = nullptr;    // of the day row being checked
  std::map<std::pair<TDateTime, QString>, bool> hourTemperatures_;  // an hourly page's day: some hour's t passed
  std::map<QString, double> clockHours_;  // an hourly page's day: ClockSetBackHours
  const ErrorsDump* errors_ = nullptr;
  QString statement_, row_, rule_;

  // The hours of flow errors the event log holds in the day labelled `day`
  // within the archive (10-13, 16, 17; overlapping ones once).
  double LoggedFlowHoursOf(const QString& day) const {
    const QDate date = QDate::fromString(day, QStringLiteral("dd.MM.yyyy"));
    if (!errors_ || !date.isValid() || facts_.ArchiveTo() <= facts_.ArchiveFrom()) return 0.0;
    const TDateTime start = double(QDate(1899, 12, 30).daysTo(date));
    const TDateTime from = std::max(start, facts_.ArchiveFrom()), to = std::min(start + 1.0, facts_.ArchiveTo());
    return to > from ? LoggedHours(*errors_, {10, 11, 12, 13, 16, 17}, from, to, facts_.ArchiveTo()) : 0.0;
  }
  // The hours the event log's clock corrections set the day labelled `day`
  // back (one each).
  double LoggedClockHoursOf(const QString& day) const {
    const QDate date = QDate::fromString(day, QStringLiteral("dd.MM.yyyy"));
    if (!errors_ || !date.isValid()) return 0.0;
    const TDateTime start = double(QDate(1899, 12, 30).daysTo(date));
    return LoggedClockSetBackHours(*errors_, start, start + 1.0);
  }
  // Modification 06 operates a day the mains went off by the error
  // statistics (the day less its stops, the mains' and the work mode's, and
  // its flow errors): its record may lack the part hour before the mains
  // went. -1 for any other day.
  double MainsOffDayTimeOf(const QString& day) const {
    if (facts_.className != QLatin1String("QX61Modif06") &&
        !facts_.className.startsWith(QLatin1String("QX61Modif06-")))
      return -1.0;
    const QDate date = QDate::fromString(day, QStringLiteral("dd.MM.yyyy"));
    if (!errors_ || !date.isValid() || facts_.ArchiveTo() <= facts_.ArchiveFrom()) return -1.0;
    const TDateTime start = double(QDate(1899, 12, 30).daysTo(date));
    const TDateTime from = std::max(start, facts_.ArchiveFrom()), to = std::min(start + 1.0, facts_.ArchiveTo());
    if (to <= from || LoggedHours(*errors_, {1}, from, to, facts_.ArchiveTo()) <= 0.0) return -1.0;
    return std::max(0.0, 24.0 - LoggedHours(*errors_, {1, 2, 10, 11, 12, 13, 16, 17}, from, to, facts_.ArchiveTo()));
  }
};

// The pipes' columns print volumes in the volume form, and the mass texts
// of a QX-61/3 whose captions name volumes; their captions say so.
void Captions(const StatementSet& s, const MeterFacts& facts, std::vector<Break>& out) {
  const bool volumes = facts.volumeColumns || facts.volumeCaptions;
  const auto names = [](const QString& caption, bool volume) {
    static const QStringList massWords{QStringLiteral("тонн"), QStringLiteral("M<sub>"), QStringLiteral("М<sub>"),
                                       QStringLiteral("Масса")};
    static const QStringList volumeWords{QStringLiteral("м3"), QStringLiteral("м³"), QStringLiteral("V<sub>"),
                                         QStringLiteral(", V,"), QStringLiteral("\nV,")};
    for (const QString& w : volume ? volumeWords : massWords)
      if (caption.contains(w)) return true;
    return false;
  };
  const auto check = [&](const QString& statement, const Fields& captions) {
    for (const auto& [name, caption] : captions)
      // A flow's caption ("м3/ч") names neither.
      if (!caption.contains(QStringLiteral("/ч")) && names(caption, !volumes) && !names(caption, volumes))
        out.push_back({QStringLiteral("caption"), statement, Place::Captions, {}, name,
                       QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                       volumes ? QStringLiteral("a caption of volumes, as the column prints")
                               : QStringLiteral("a caption of masses, as the column prints")});
  };
  for (const HourlyDump& h : s.hourly) check(QStringLiteral("hourly ") + platform::DateToStr(h.day), h.captions);
  check(QStringLiteral("daily"), s.daily.captions);
}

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
    // The protocol sends what the statement shows.
    if (!c.zelt) continue;
    const QSet<QString> sent{QLatin1String(c.zelt)};
    for (const DumpRow& r : s.zelt.records)
      figure(QStringLiteral("ZELT"), Place::Record, QStringLiteral("#") + r.label, r.fields, c.zelt, sent);
    figure(QStringLiteral("ZELT"), Place::RecordsSum, {}, s.zelt.recordsSum, c.zelt, sent);
  }
}

}  // namespace

std::vector<Break> FindBreaks(const StatementSet& s, const MeterFacts& facts) {
  std::vector<Break> out;
  const QSet<QString> absent = AbsentQuantities(s, facts);
  Checker check(facts, absent, out);
  check.Errors(s.errors);
  for (const HourlyDump& h : s.hourly) check.Hourly(h);
  check.Daily(s.daily);
  check.Zelt(s.zelt);
  Have(s, facts, absent, out);
  Captions(s, facts, out);
  FindBreaksAcross(s, facts, out);
  FindDensityBreaks(s, facts, out);
  FindDayVolumeBreaks(s, facts, out);
  FindCodeBreaks(s, facts, out);
  FindStoppedTimeBreaks(s, facts, out);
  FindTruthBreaks(s, facts, out);
  FindHeatBreaks(s, facts, out);
  return out;
}

}  // namespace golden
