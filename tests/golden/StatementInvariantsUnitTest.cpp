// The invariant check itself: each rule on a small set of statements of
// one period (a daily statement of two days, the hourly statement of the
// second, the ZELT protocol) with one wrong figure, and the same statements
// right; the exceptions, each on the figure its rule makes and on that
// figure off; the reading of printed figures with their half units, and
// the tables' lookup.

#include "tests/golden/GoldenMeters.h"
#include "tests/golden/InvariantTables.h"
#include "tests/golden/StatementFacts.h"
#include "tests/golden/StatementInvariants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using namespace golden;

namespace {

DumpRow Day(const QString& date, const Fields& fields) { return {date, fields, {}}; }

Fields& Fields0(StatementSet& s) { return s.daily.rows[0].fields; }
void Set(Fields& fields, const char* name, const char* text) {
  for (auto& [n, t] : fields)
    if (n == QLatin1String(name)) {
      t = QString::fromUtf8(text);
      return;
    }
  fields.emplace_back(QString::fromLatin1(name), QString::fromUtf8(text));
}

DailyDump TwoDays() {
  DailyDump d;
  d.from = 44256.0;  // 01.03.2021
  d.to = d.from + 1;
  d.rows = {Day(QStringLiteral("01.03.2021"), {{"QLab", "1.250"}, {"M1Lab", "60.00"}, {"M2Lab", "58.00"},
                                              {"PlusDMLab", "2.00"}, {"MinusDMLab", "0.00"}, {"T1Lab", "70.0"},
                                              {"T2Lab", "45.0"}, {"DTLab", "25.0"}, {"TimeLab", "23.500"},
                                              {"TimeErrLab", "0.500"}}),
            Day(QStringLiteral("02.03.2021"), {{"QLab", "1.125"}, {"M1Lab", "40.00"}, {"M2Lab", "39.50"},
                                              {"PlusDMLab", "0.50"}, {"MinusDMLab", "0.00"}, {"T1Lab", "75.0"},
                                              {"T2Lab", "50.0"}, {"DTLab", "25.0"}, {"TimeLab", "24.000"},
                                              {"TimeErrLab", "0.000"}})};
  d.footer = {{"ItQLab", "2.38"},      {"ItM1Lab", "100.0"},     {"ItM2Lab", "97.5"},      {"ItPlusDMLab", "2.5"},
              {"ItMinusDMLab", "0.0"}, {"ItT1Lab", "72.0"},      {"ItT2Lab", "47.0"},      {"ItDTLab", "25.0"},
              {"ItTimeLab", "47.500"}, {"ItTimeErrLab", "0.500"}};
  d.summary = {{"S1QLab", "100.00"},   {"S2QLab", "102.38"}, {"DSQLab", "2.38"},   {"DSTnarLab", "47.500"},
               {"DSTerrLab", "0.500"}, {"TrabLab", "47.500"}, {"TminLab", "0.000"}, {"TmaxLab", "0.000"},
               {"T4Lab", "0.500"},     {"T5Lab", "0.0"}};
  d.answers = {"+2.5", "0.500", "0.0", true, {}};
  d.allHours = QStringLiteral("48 =");
  d.consumption = {{"QtcLab", "2.380"}};
  return d;
}

// The hourly statement of 02.03.2021: 24 hours of 1.67 t and 1.65 t, the
// day before's last hour 1.70 t and 1.66 t.
HourlyDump SecondDay() {
  HourlyDump h;
  h.day = 44257.0;
  for (int n = 1; n <= 24; ++n)
    h.hours.push_back({QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
                       {{"QLab", "0.047"}, {"M1Lab", "1.67"}, {"M2Lab", "1.65"}, {"PlusDMLab", "0.02"},
                        {"MinusDMLab", "0.00"}, {"T1Lab", "75.0"}, {"T2Lab", "50.0"}, {"DTLab", "25.0"},
                        {"TimeLab", "60.000"}, {"HourTimeLab", "1.000"}, {"TimeErrLab", "0.000"}},
                       {}});
  h.hourBefore = {QStringLiteral("24"), {{"M1Lab", "1.70"}, {"M2Lab", "1.66"}}, {}};
  h.totals = {{"ItQLab", "1.13"},      {"ItM1Lab", "40.1"}, {"ItM2Lab", "39.6"}, {"ItPlusDMLab", "0.5"},
              {"ItMinusDMLab", "0.0"}, {"ItT1Lab", "75.0"}, {"ItT2Lab", "50.0"}, {"ItDTLab", "25.0"},
              {"ItTimeLab", "24.00"},  {"ItTimeErrLab", "0.00"}};
  h.summary = {{"S1QLab", "101.25"},   {"S2QLab", "102.38"}, {"DSQLab", "1.13"},   {"DSM1Lab", "40.0"},
               {"DSM2Lab", "39.5"},    {"DSTnarLab", "24.000"}, {"DSTerrLab", "0.000"}, {"TrabLab", "24.000"},
               {"TminLab", "0.000"},   {"TmaxLab", "0.000"},  {"T4Lab", "0.000"},   {"T5Lab", "0.0"}};
  h.answers = {"+0.5", "0.000", "0.0", true, {}};
  h.periodText = QStringLiteral("24 =");
  return h;
}

// The protocol of the two days, as the statement prints them.
ZeltDump Protocol() {
  ZeltDump z;
  const auto record = [](const char* n, const char* date, const char* q, const char* g1, const char* g2,
                         const char* plus, const char* t1, const char* t2, const char* tnar) {
    return DumpRow{QString::fromLatin1(n),
                   {{"Time", date}, {"Q", q}, {"T1", t1}, {"T2", t2}, {"G1", g1}, {"G2", g2}, {"dGminus", "0.00"},
                    {"dGplus", plus}, {"Tnar", tnar}},
                   {}};
  };
  z.records = {record("1", "01.03.2021", "1.250", "60.00", "58.00", "2.00", "70.0", "45.0", "23.500"),
               record("2", "02.03.2021", "1.125", "40.00", "39.50", "0.50", "75.0", "50.0", "24.000")};
  z.recordsSum = {{"Q", "2.38"},  {"T1", "72.0"},      {"T2", "47.0"},     {"G1", "100.0"},
                  {"G2", "97.5"}, {"dGminus", "0.0"}, {"dGplus", "2.5"}, {"Tnar", "47.500"}};
  // The period's heat stands beside its hours and its operating time.
  const auto counter = [](const char* id, const char* value) {
    const bool heat = qstrcmp(id, "Twork") == 0 || qstrcmp(id, "Tnar") == 0;
    return Fields{{"ID", id}, {"VALUE", value}, {"QVALUE", heat ? "2.38" : "0.0"}};
  };
  z.workCounters = {counter("Twork", "48"),   counter("Tnar", "47.500"), counter("Tmin", "0.000"),
                    counter("Tmax", "0.000"), counter("Tdt", "0.500"),   counter("Tother", "0.0")};
  z.totals = {{{"Time", "01.03.2021"}, {"Q", "100.00"}}, {{"Time", "02.03.2021"}, {"Q", "102.38"}}};
  return z;
}

// Hour 4 of the hourly statement without its M1 (its temperature, say,
// rejected) and so without its balance; the "Итого" sums the rows.
void HourWithoutBalance(HourlyDump& h, const char* itPlus) {
  Fields& hour = h.hours[3].fields;
  Set(hour, "M1Lab", "0");
  Set(hour, "PlusDMLab", "0");
  Set(hour, "MinusDMLab", "0");
  Set(h.totals, "ItM1Lab", "38.4");
  Set(h.totals, "ItPlusDMLab", itPlus);
}

// The hours' masses below the day's (40.0 t, 39.5 t, 1.13 MWh), their heat
// 0.046 MWh an hour (1.10 MWh in all): as where the day had an hour more
// than its rows.
void HoursShortOfTheDay(HourlyDump& h, const char* m1, const char* m2, const char* itM1, const char* itM2) {
  for (DumpRow& r : h.hours) {
    Set(r.fields, "M1Lab", m1);
    Set(r.fields, "M2Lab", m2);
    Set(r.fields, "QLab", "0.046");
  }
  Set(h.totals, "ItM1Lab", itM1);
  Set(h.totals, "ItM2Lab", itM2);
  Set(h.totals, "ItQLab", "1.10");
}

// The errors statement's lines of a clock correction (code 9) the meter
// logged on `date` at `time`: a start and an end at one moment.
QStringList ClockCorrectionLines(const QString& date, const QString& time) {
  const QString line = QStringLiteral("%1 | %2 | %3 | 9 | Произведена коррекция внутренних часов");
  return {line.arg(QStringLiteral("Нач"), date, time), QStringLiteral("9˄ | 9"),
          line.arg(QStringLiteral("Кон"), date, time), QStringLiteral("9˅ | ")};
}

StatementSet Statements() {
  StatementSet s;
  s.hourly = {SecondDay()};
  s.daily = TwoDays();
  s.zelt = Protocol();
  return s;
}

MeterFacts AllShown() {
  MeterFacts facts;
  facts.className = QStringLiteral("QX61Normal");
  for (const char* f : {"QLab", "M1Lab", "M2Lab", "PlusDMLab", "MinusDMLab", "T1Lab", "T2Lab", "DTLab", "TimeLab",
                        "TimeErrLab", "ItQLab", "ItM1Lab", "ItM2Lab", "ItPlusDMLab", "ItMinusDMLab", "ItT1Lab",
                        "ItT2Lab", "ItDTLab", "ItTimeLab", "ItTimeErrLab", "S1QLab", "S2QLab", "DSQLab", "DSTnarLab",
                        "DSTerrLab", "TrabLab", "TminLab", "TmaxLab", "QtcLab", "QpotrLab"})
    facts.dailyFields.insert(QLatin1String(f));
  facts.hourlyFields = facts.dailyFields;
  for (const char* f : {"HourTimeLab", "DSM1Lab", "DSM2Lab"}) facts.hourlyFields.insert(QLatin1String(f));
  facts.hourArchiveFrom = 44255.0;
  facts.hourArchiveTo = 44258.0;
  return facts;
}

// Parts of the whole consumption with their formulas: Qmin 0.4 m³/h, Qmax
// 10 m³/h, no losses, the leakage of the footer's +ΔM at 47.0 °C over 5 °C.
void Rated(StatementSet& s, MeterFacts& facts) {
  facts.consumption.rated = true;
  facts.consumption.qmin = 0.4;
  facts.consumption.qmax = 10.0;
  facts.consumption.coldWater = 5.0;
  facts.consumption.leakageCounts = true;
  facts.consumption.leakageMass = {"ItPlusDMLab"};
  Set(s.daily.summary, "TminLab", "2.000");
  Set(s.daily.summary, "TrabLab", "45.500");
  Set(s.daily.summary, "T4Lab", "0.500");
  s.daily.answers.t4 = QStringLiteral("0.500");
  s.daily.answers.showT5 = false;
  s.daily.answers.t5 = QStringLiteral("0.0");
  s.zelt.workCounters[2] = {{"ID", "Tmin"}, {"VALUE", "2.000"}, {"QVALUE", "0.0"}};
  s.zelt.workCounters[1] = {{"ID", "Tnar"}, {"VALUE", "45.500"}, {"QVALUE", "2.38"}};
  Set(s.zelt.recordsSum, "Tnar", "45.500");
  Set(s.daily.footer, "ItTimeLab", "45.500");
  Set(s.daily.footer, "ItTimeErrLab", "2.500");
  Set(Fields0(s), "TimeLab", "21.500");
  Set(Fields0(s), "TimeErrLab", "2.500");
  Set(s.zelt.records[0].fields, "Tnar", "21.500");
  Set(s.daily.summary, "DSTnarLab", "45.500");
  Set(s.daily.summary, "DSTerrLab", "2.500");
  // 25.0 x 0.4 x 2 / 1000; 2.38 x 0.5 / 45.5; 42.0 x 2.5 / 1000.
  s.daily.consumption = {{"QpotrLab", "2.53"}, {"QtcLab", "2.38"}, {"QgminLab", "0.02"}, {"QgmaxLab", "0.00"},
                         {"QerrLab", "0.03"},  {"QtvLab", "0.000"}, {"QutLab", "0.11"}};
}

// Rated, the period's end reading of heat not determined: its heat "0".
void RatedBesideHeatNotDetermined(StatementSet& s, MeterFacts& facts) {
  Rated(s, facts);
  Set(s.daily.summary, "S2QLab", "0");
  Set(s.zelt.totals[1], "Q", "0");
  Set(s.daily.summary, "DSQLab", "0");
  Set(s.daily.consumption, "QtcLab", "-");
}

// The operating times of one day row, the footer and the daily summary.
struct DailyTimes {
  std::size_t row;
  const char *operating, *idle;              // the row's
  const char *footerOperating, *footerIdle;  // ItTimeLab, ItTimeErrLab
  const char *counter, *counterIdle;         // DSTnarLab, DSTerrLab
  const char *trab, *tmin;                   // the summary's line
};
void SetTimes(DailyDump& d, const DailyTimes& t) {
  Set(d.rows[t.row].fields, "TimeLab", t.operating);
  Set(d.rows[t.row].fields, "TimeErrLab", t.idle);
  Set(d.footer, "ItTimeLab", t.footerOperating);
  Set(d.footer, "ItTimeErrLab", t.footerIdle);
  Set(d.summary, "DSTnarLab", t.counter);
  Set(d.summary, "DSTerrLab", t.counterIdle);
  Set(d.summary, "TrabLab", t.trab);
  Set(d.summary, "TminLab", t.tmin);
}

// The modified firmware's days of counters, day 1's counter running 24 h
// through an hour below Qmin; day 1's row as given (no protocol).
void CounterThroughFlowErrors(StatementSet& s, MeterFacts& facts, const char* operating, const char* idle) {
  facts.className = QStringLiteral("QX61Modif");
  facts.counterDays = true;
  s.zelt = {};
  const bool left = QByteArray(idle) != "0.000";
  SetTimes(s.daily, {.row = 0, .operating = operating, .idle = idle, .footerOperating = left ? "47.000" : "48.000",
                     .footerIdle = idle, .counter = "48.000", .counterIdle = "0.000", .trab = "47.000",
                     .tmin = "1.000"});
  s.daily.answers.t4 = QStringLiteral("0.000");
}

// Days of counters running 48 h through 0.867 h of dT below dTmin, which
// the line shows to a tenth (0.9, in T4's place); the rows operate
// `operating` of the period (no protocol).
void CounterThroughDtToATenth(StatementSet& s, MeterFacts& facts, const char* operating) {
  facts.className = QStringLiteral("QX61Modif");
  facts.counterDays = true;
  s.zelt = {};
  const QByteArray row = QByteArray::number(QByteArray(operating).toDouble() - 24.0, 'f', 3);
  const QByteArray idle = QByteArray::number(48.0 - QByteArray(operating).toDouble(), 'f', 3);
  SetTimes(s.daily, {.row = 0, .operating = row.constData(), .idle = idle.constData(), .footerOperating = operating,
                     .footerIdle = idle.constData(), .counter = "48.000", .counterIdle = "0.000", .trab = operating,
                     .tmin = "0.000"});
  s.daily.answers.showT5 = false;
  s.daily.answers.t4 = QStringLiteral("0.9");
}

// Days of counters whose readings at the period's ends are `start` and
// `end`: their rows' 47.5 h beside the line's 0.504 h below Qmin come to a
// float step of readings near the counter's limit over the period (no
// protocol).
void CounterRowsBesideFlowErrors(StatementSet& s, MeterFacts& facts, const char* start, const char* end) {
  facts.className = QStringLiteral("QX61Modif");
  facts.counterDays = true;
  s.zelt = {};
  SetTimes(s.daily, {.row = 0, .operating = "23.500", .idle = "0.500", .footerOperating = "47.500",
                     .footerIdle = "0.500", .counter = "47.500", .counterIdle = "0.500", .trab = "47.496",
                     .tmin = "0.504"});
  Set(s.daily.summary, "S1TnarLab", start);
  Set(s.daily.summary, "S2TnarLab", end);
  s.daily.answers.t4 = QStringLiteral("0.000");
}

// Days of counters whose difference over the period, 47.5 h, is an hour
// above their rows' 46.5 h (no protocol): the clock set back on 02.03.2021
// where `correctionLogged` is that day.
void CounterHourAboveTheRows(StatementSet& s, MeterFacts& facts, const char* correctionLogged) {
  facts.className = QStringLiteral("QX61ModifM02");
  facts.counterDays = true;
  s.zelt = {};
  SetTimes(s.daily, {.row = 0, .operating = "22.500", .idle = "1.500", .footerOperating = "46.500",
                     .footerIdle = "1.500", .counter = "47.500", .counterIdle = "0.500", .trab = "46.500",
                     .tmin = "0.000"});
  s.daily.answers.t4 = QStringLiteral("1.500");
  Set(s.daily.summary, "S1TnarLab", "1000.000");
  Set(s.daily.summary, "S2TnarLab", "1047.500");
  if (correctionLogged) s.errors.lines = ClockCorrectionLines(QLatin1String(correctionLogged), QStringLiteral("09:00:00"));
}

// The heat and operating-time counters of 02.03.2021 start again within
// it: by the end of the day they read 0.75 Gcal and 16 h; the hourly
// summary adds up the day's 1.13 Gcal and 24 h. The day row takes the heat
// since the restart and, as given, the day's 24 h beside it.
void RestartOnSecondDay(StatementSet& s) {
  Fields& summary = s.hourly[0].summary;
  Set(summary, "S2QLab", "0.75");
  Set(summary, "S1TnarLab", "1000.000");
  Set(summary, "S2TnarLab", "16.000");
  Set(s.daily.rows[1].fields, "QLab", "0.750");
}

// The hourly statement's day: its counter's 24 h beside the line's Tраб
// 23.25 and Tmin 0.75 (no protocol).
// The hourly summary's line with Tраб 23 h and 1 h without work beside
// hours that show 24 h.
void HourlyLineOffItsHours(StatementSet& s, MeterFacts&) {
  Set(s.hourly[0].summary, "TrabLab", "23.000");
  s.hourly[0].answers.t4 = QStringLiteral("1.000");
}

// An hourly statement without the summary's line (the liquid meters'),
// whose counter gives the day no difference: the day's time is its
// "Итого"'s, 24 h, beside the daily row's `operating` (no protocol).
void HourlyWithoutLine(StatementSet& s, MeterFacts& facts, const char* operating) {
  facts.hourlyFields.remove(QStringLiteral("TrabLab"));
  s.zelt = {};
  Set(s.hourly[0].summary, "DSTnarLab", "----");
  Set(s.hourly[0].summary, "DSTerrLab", "----");
  Set(s.hourly[0].totals, "ItTimeLab", "24.00,час");
  Set(s.daily.rows[1].fields, "TimeLab", operating);
}

void DayCounterThroughFlowErrors(StatementSet& s, MeterFacts& facts) {
  facts.className = QStringLiteral("QX61Modif");
  s.zelt = {};
  Set(s.hourly[0].summary, "TrabLab", "23.250");
  Set(s.hourly[0].summary, "TminLab", "0.750");
  Set(s.daily.rows[1].fields, "ErrorMarks", "<");
}
// ... and the hour of the 45 min leaves them out too.
void HourLeavesOutFlowErrors(StatementSet& s) {
  HourlyDump& h = s.hourly[0];
  Set(h.hours[10].fields, "TimeLab", "15.000");
  Set(h.hours[10].fields, "HourTimeLab", "0.250");
  Set(h.hours[10].fields, "TimeErrLab", "0.750");
  Set(h.totals, "ItTimeLab", "23.25");
  Set(h.totals, "ItTimeErrLab", "0.75");
}
// ... the hour's 15 min read near the counter's limit as 15.469 (2^-7 h
// steps), the "Итого" `total`.
void HourNearTheLimitBesideFlowErrors(StatementSet& s, MeterFacts& facts, const char* total) {
  DayCounterThroughFlowErrors(s, facts);
  HourLeavesOutFlowErrors(s);
  SetTimes(s.daily, {.row = 1, .operating = "23.250", .idle = "0.750", .footerOperating = "46.750",
                     .footerIdle = "1.250", .counter = "46.750", .counterIdle = "1.250", .trab = "46.750",
                     .tmin = "0.750"});
  HourlyDump& h = s.hourly[0];
  Set(h.hours[10].fields, "TimeLab", "15.469");
  Set(h.hours[10].fields, "HourTimeLab", "0.258");
  Set(h.hours[10].fields, "TimeErrLab", "0.742");
  Set(h.totals, "ItTimeLab", total);
}
// ... the same 45 min with dT below dTmin, which the line shows with one
// decimal (0.8) in place of T4; the day row leaves them out (`operating`).
void DayCounterThroughDtTime(StatementSet& s, MeterFacts& facts, const char* operating) {
  facts.className = QStringLiteral("QX61Modif");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  Set(h.summary, "TrabLab", "23.250");
  Set(h.summary, "T5Lab", "0.8");
  h.answers.showT5 = false;
  h.answers.t4 = QStringLiteral("0.8");
  HourLeavesOutFlowErrors(s);
  Set(h.hours[10].fields, "ErrLab", "3");
  Set(s.daily.rows[1].fields, "ErrorMarks", "T");
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = "0.750", .footerOperating = "46.750",
                     .footerIdle = "1.250", .counter = "46.750", .counterIdle = "1.250", .trab = "46.750",
                     .tmin = "0.000"});
  Set(s.daily.summary, "T4Lab", "1.250");
  s.daily.answers.t4 = QStringLiteral("1.250");
}
// ... 50 min 24 s of dT below dTmin (0.84 h), which the line rounds down
// to 0.8, in a day whose counter stood through them and read a float step
// over 24 h less them (`counter`); the day row 24 h less them, an hour
// without its record.
void DayCounterBesideDtRoundedDown(StatementSet& s, MeterFacts& facts, const char* counter) {
  facts.className = QStringLiteral("RW58Modif");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  Set(h.summary, "DSTnarLab", counter);
  Set(h.summary, "DSTerrLab", "0.837");
  Set(h.summary, "TrabLab", "23.160");
  Set(h.summary, "T5Lab", "0.8");
  h.answers.showT5 = false;
  h.answers.t4 = QStringLiteral("0.8");
  Set(h.hours[10].fields, "TimeLab", "9.600");
  Set(h.hours[10].fields, "HourTimeLab", "0.160");
  Set(h.hours[10].fields, "TimeErrLab", "0.840");
  Set(h.hours[10].fields, "ErrLab", "3");
  Set(h.totals, "ItTimeLab", "23.16");
  Set(h.totals, "ItTimeErrLab", "0.84");
  Set(s.daily.rows[1].fields, "ErrorMarks", "T");
  h.hours[17].facts.record = false;  // an hour the log gives its 60 min
  SetTimes(s.daily, {.row = 1, .operating = "23.160", .idle = "0.840", .footerOperating = "46.660",
                     .footerIdle = "1.340", .counter = "46.660", .counterIdle = "1.340", .trab = "46.660",
                     .tmin = "0.000"});
  Set(s.daily.summary, "T4Lab", "1.340");
  s.daily.answers.t4 = QStringLiteral("1.340");
}
// The archive ends at 12:00 of the second day, amid 2.5 h below Qmin from
// 11:30 (0.5 h of them within it); the daily summary shows `tmin`.
void BelowQminPastArchiveEnd(StatementSet& s, MeterFacts& facts, const char* tmin) {
  facts.hourArchiveTo = 44257.5;
  s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 11:30:00 | 13 | Q1 < Q1min"), QStringLiteral("13˄ | 13"),
                    QStringLiteral("Кон | 02.03.2021 | 14:00:00 | 13 | Q1 < Q1min"), QStringLiteral("13˅ | ")};
  Set(s.daily.summary, "TminLab", tmin);
}
// The last day of the archive ends at 12:00: its hours after that have no
// record and show no time; the day row's time is `operating` + `idle`.
void ArchiveEndsAtNoon(StatementSet& s, MeterFacts& facts, const char* operating, const char* idle) {
  facts.hourArchiveTo = 44257.5;
  HourlyDump& h = s.hourly[0];
  for (std::size_t n = 12; n < h.hours.size(); ++n) {
    h.hours[n].facts.record = false;
    for (const char* f : {"TimeLab", "HourTimeLab", "TimeErrLab"}) Set(h.hours[n].fields, f, "0.000");
  }
  Set(h.totals, "ItTimeLab", "12.00");
  Set(h.totals, "ItTimeErrLab", "0.00");
  Set(s.daily.rows[1].fields, "TimeLab", operating);
  Set(s.daily.rows[1].fields, "TimeErrLab", idle);
}

// Day 1's M2 could not be determined (its reading went back): "0" for it
// and for its balance, sent so; the footer and the records sum add the
// other day's 39.5 t, its balance 0.5 t (`footerPlus`), while the readings
// at the period's ends (days of counters) differ by 97.5 t.
void SecondMassUnknown(StatementSet& s, MeterFacts& facts, const char* footerPlus) {
  facts.counterDays = true;
  for (const char* f : {"M2Lab", "PlusDMLab", "MinusDMLab"}) Set(Fields0(s), f, "0");
  for (const char* f : {"G2", "dGplus", "dGminus"}) Set(s.zelt.records[0].fields, f, "0");
  Set(s.daily.footer, "ItM2Lab", "39.5");
  Set(s.daily.footer, "ItPlusDMLab", footerPlus);
  Set(s.zelt.recordsSum, "G2", "39.5");
  Set(s.zelt.recordsSum, "dGplus", footerPlus);
  Set(s.zelt.totals[0], "G2", "4900.0");
  Set(s.zelt.totals[1], "G2", "4997.5");
}

// The protocol of a meter with the volume captions: the masses sent as V1,
// V2 (dVminus, dVplus) where the mass form has G1, G2 (dGminus, dGplus).
void VolumeCaptions(StatementSet& s, MeterFacts& f) {
  f.zeltPipes = MeterFacts::ZeltPipes::MassTextsAsVolumes;
  const auto rename = [](Fields& fields) {
    for (auto& [name, text] : fields)
      if (name == QLatin1String("G1") || name == QLatin1String("G2"))
        name[0] = u'V';
      else if (name == QLatin1String("dGminus") || name == QLatin1String("dGplus"))
        name[1] = u'V';
  };
  for (DumpRow& r : s.zelt.records) rename(r.fields);
  rename(s.zelt.recordsSum);
}

// 02.03's record's t1 failed its check ("0" in its row).
void RejectedDayT1(StatementSet& s) {
  Set(s.daily.rows[1].fields, "T1Lab", "0");
  Set(s.daily.rows[1].fields, "DTLab", "0");
  Set(s.daily.footer, "ItT1Lab", "70.0");
  Set(s.daily.footer, "ItDTLab", "23.0");
  Set(s.zelt.records[1].fields, "T1", "0");
  Set(s.zelt.recordsSum, "T1", "70.0");
}

// Days of counters whose first day's heat (`shown`, in its row and its
// record) the readings do not give: the footer and the records sum are the
// second day's 1.13, the summary's the readings' 2.38.
void FirstDayHeatUnknown(StatementSet& s, MeterFacts& f, const char* shown) {
  f.counterDays = true;
  Set(Fields0(s), "QLab", shown);
  Set(s.zelt.records[0].fields, "Q", shown);
  Set(s.daily.footer, "ItQLab", "1.13");
  Set(s.zelt.recordsSum, "Q", "1.13");
}

// One wrong figure put into the statements, and the break it must give.
// The volume form: the day rows and the footer print the volumes, the
// protocol sends the masses (of water at 0.976 and 0.988 t/m³).
void VolumesBesideMasses(StatementSet& s, MeterFacts& f) {
  f.volumeColumns = true;
  for (const char* field : {"V1Lab", "V2Lab", "ItV1Lab", "ItV2Lab"}) f.dailyFields.insert(QLatin1String(field));
  Set(s.daily.rows[0].fields, "V1Lab", "61.50");
  Set(s.daily.rows[0].fields, "V2Lab", "58.70");
  Set(s.daily.rows[1].fields, "V1Lab", "41.00");
  Set(s.daily.rows[1].fields, "V2Lab", "39.98");
  Set(s.daily.footer, "ItV1Lab", "102.5");
  Set(s.daily.footer, "ItV2Lab", "98.7");
}

// RW58Normal's period: the V1 counter reset on 02.03 (its row says so),
// its readings 0.000 and 67.650 at the period's ends; the summary's
// DSM1Lab (its V1 texts) `shown`.
void LiquidVolumeReset(StatementSet& s, MeterFacts& f, const char* shown) {
  VolumesBesideMasses(s, f);
  f.className = QStringLiteral("RW58Normal");
  s.zelt = {};
  s.hourly.clear();
  for (const char* field : {"S1M1Lab", "S2M1Lab", "DSM1Lab"}) f.dailyFields.insert(QLatin1String(field));
  s.daily.rows[1].notes << QStringLiteral(
      "! [1] Согласно суточной статистике за 02-03-21 произошёл сброс интегратора объема жидкости для первого "
      "трубопровода.");
  Set(s.daily.summary, "S1M1Lab", "0.000");
  Set(s.daily.summary, "S2M1Lab", "67.650");
  Set(s.daily.summary, "DSM1Lab", shown);
}

// The volume form with day 2's masses not known (its temperatures
// rejected): "0" in its row and its record, the footer and the records sum
// day 1's; no hourly statement.
void MassesOfSecondDayUnknown(StatementSet& s, MeterFacts& f) {
  VolumesBesideMasses(s, f);
  s.hourly.clear();
  for (const char* field : {"M1Lab", "M2Lab", "PlusDMLab", "MinusDMLab", "T1Lab", "T2Lab", "DTLab"})
    Set(s.daily.rows[1].fields, field, "0");
  for (const char* field : {"G1", "G2", "dGplus", "dGminus", "T1", "T2"}) Set(s.zelt.records[1].fields, field, "0");
  Set(s.daily.footer, "ItT1Lab", "70.0");
  Set(s.daily.footer, "ItT2Lab", "45.0");
  Set(s.zelt.recordsSum, "T1", "70.0");
  Set(s.zelt.recordsSum, "T2", "45.0");
  Set(s.daily.footer, "ItM1Lab", "60.0");
  Set(s.daily.footer, "ItM2Lab", "58.0");
  Set(s.daily.footer, "ItPlusDMLab", "2.0");
  Set(s.zelt.recordsSum, "G1", "60.0");
  Set(s.zelt.recordsSum, "G2", "58.0");
  Set(s.zelt.recordsSum, "dGplus", "2.0");
}

// A block's "Итого" row of the two days after them: the footer's figures.
void BlockOfTheTwoDays(StatementSet& s) {
  Fields sums;
  for (const auto& [name, text] : s.daily.footer)
    if (name.startsWith(QLatin1String("It"))) sums.emplace_back(name.mid(2), text);
  s.daily.rows.push_back(Day(QStringLiteral("Итого"), sums));
}

// A meter without volume counters in the volume form: 02.03's hours, each
// with its record, ran 40.0 m³ (`hoursVolume`); the day's summary shows
// `dayVolume`, the day row `rowVolume` over its 24 h.
void DayVolumes(StatementSet& s, MeterFacts& f, const char* dayVolume, const char* rowVolume = "40.00") {
  f.className = QStringLiteral("QX61Modif");
  f.volumeColumns = true;
  for (const char* field : {"DSV1Lab", "ItV1Lab"}) f.hourlyFields.insert(QLatin1String(field));
  f.dailyFields.insert(QStringLiteral("V1Lab"));
  s.zelt = {};
  Set(s.hourly[0].totals, "ItV1Lab", "40.0");
  Set(s.hourly[0].summary, "DSV1Lab", dayVolume);
  Set(s.daily.rows[0].fields, "V1Lab", "61.00");
  Set(s.daily.rows[1].fields, "V1Lab", rowVolume);
  Set(s.daily.rows[1].fields, "TimeLab", "24.000");
}

// The daily summary's line with `tmin` h below Qmin and `t4` h not
// operating beside Tраб 47.5 (the line's 48 h either way).
void LineWith(StatementSet& s, const char* tmin, const char* t4) {
  Set(s.daily.summary, "TminLab", tmin);
  Set(s.daily.summary, "T4Lab", t4);
  s.daily.answers.t4 = QString::fromLatin1(t4);
  s.zelt.workCounters[2] = {{"ID", "Tmin"}, {"VALUE", tmin}, {"QVALUE", "0.0"}};
  s.zelt.workCounters[4] = {{"ID", "Tdt"}, {"VALUE", t4}, {"QVALUE", "0.0"}};
}

// The hourly archive ends at noon of 02.03, whose daily record is there:
// the day is whole all the same, its line over `period` hours.
void HoursEndAtNoonDayHeld(StatementSet& s, MeterFacts& f, const char* period) {
  f.hourArchiveTo = 44257.5;
  f.archiveFrom = f.hourArchiveFrom;
  f.archiveTo = 44258.0;
  s.hourly[0].periodText = QString::fromLatin1(period);
}

// The pipe-1 reading of the hour ending 04:00 of 02.03 went back (the meter
// says so); the hour prints `m1`.
void HourM1GoneBack(StatementSet& s, MeterFacts& f, const char* m1) {
  f.hoursStampedAtStart = false;
  s.hourly[0].statisticsMessages << QStringLiteral(
      "! [1] В часовую статистику за 02-03-21 04:00:00 занесена отрицательная масса теплоносителя M1, накопленная "
      "за час: (-1.0 тонн) | N1");
  HourWithoutBalance(s.hourly[0], "0.5");
  Set(s.hourly[0].hours[3].fields, "M1Lab", m1);
}

// The modified firmware's second-pipe mass of the hour ending 04:00 went
// back, its message naming the mass "V2"; the hour's volume is its mean
// flow's (1.67), its M2 `m2`.
void HourM2GoneBackNamedV2(StatementSet& s, MeterFacts& f, const char* m2) {
  f.hoursStampedAtStart = false;
  f.className = QStringLiteral("QX61Modif");
  f.volumesOfMeanFlows = true;
  f.hourlyFields.insert(QStringLiteral("V2Lab"));
  s.hourly[0].statisticsMessages << QStringLiteral(
      "! [1] В часовую статистику за 02-03-21 04:00:00 занесена отрицательная масса теплоносителя V2, накопленная "
      "за час: (0.0 тонн) | N1");
  for (DumpRow& r : s.hourly[0].hours) Set(r.fields, "V2Lab", "1.67");
  Fields& hour = s.hourly[0].hours[3].fields;
  Set(hour, "M2Lab", m2);
  Set(hour, "PlusDMLab", "0");
  Set(hour, "MinusDMLab", "0");
  Set(s.hourly[0].totals, "ItM2Lab", "38.0");
}

// Hour 11 of 02.03 not operating for 15 min, its codes `codes`; the hourly
// statement's Tmin 0.25 h.
void HourBelowQmin(StatementSet& s, MeterFacts& f, const char* codes) {
  f.hourlyFields.insert(QStringLiteral("ErrLab"));
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  for (DumpRow& r : h.hours) Set(r.fields, "ErrLab", "");
  Set(h.hours[10].fields, "ErrLab", codes);
  Set(h.hours[10].fields, "TimeLab", "45.000");
  Set(h.hours[10].fields, "HourTimeLab", "0.750");
  Set(h.hours[10].fields, "TimeErrLab", "0.250");
  Set(h.totals, "ItTimeLab", "23.75");
  Set(h.totals, "ItTimeErrLab", "0.25");
  Set(h.summary, "TrabLab", "23.750");
  Set(h.summary, "TminLab", "0.250");
  Set(h.summary, "DSTnarLab", "23.750");
  Set(h.summary, "DSTerrLab", "0.250");
  Set(s.daily.rows[1].fields, "TimeLab", "23.750");
  Set(s.daily.rows[1].fields, "TimeErrLab", "0.250");
  Set(s.daily.rows[1].fields, "ErrorMarks", "<");
  SetTimes(s.daily, {.row = 1, .operating = "23.750", .idle = "0.250", .footerOperating = "47.250",
                     .footerIdle = "0.750", .counter = "47.250", .counterIdle = "0.750", .trab = "47.250",
                     .tmin = "0.250"});
}

// Below Qmin (code 13) from 08:58 and above Qmax (code 14) from
// `secondFrom`, logged before the clock's correction or after it, ended at
// 09:01 and 09:40 by the clock set back at 10:00 to 09:00; the summary shows
// each period 1.05 h.
void OverlappingAcrossClockStep(StatementSet& s, MeterFacts& f, const char* secondFrom, bool beforeTheStep) {
  HourBelowQmin(s, f, "1");
  Set(s.hourly[0].summary, "TminLab", "1.050");
  Set(s.hourly[0].summary, "TmaxLab", "1.050");
  const QStringList second = {QStringLiteral("Нач | 02.03.2021 | %1 | 14 | Q1 > Q1max").arg(QLatin1String(secondFrom)),
                              QStringLiteral("13I 14˄ | 14")};
  s.errors.lines = QStringList{QStringLiteral("Нач | 02.03.2021 | 08:58:00 | 13 | Q1 < Q1min"),
                               QStringLiteral("13˄ | 13")} +
                   (beforeTheStep ? second : QStringList{}) +
                   ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00")) +
                   (beforeTheStep ? QStringList{} : second) +
                   QStringList{QStringLiteral("Кон | 02.03.2021 | 09:01:00 | 13 | Q1 < Q1min"),
                               QStringLiteral("13˅ 14I | "),
                               QStringLiteral("Кон | 02.03.2021 | 09:40:00 | 14 | Q1 > Q1max"),
                               QStringLiteral("14˅ | ")};
}

// Modification 06: 01.03.2021 had the mains off ("#"), its error
// statistics give 23.5 h where its own record keeps 23 h; its row operates
// `operating` (and not `operating` less 24 h).
void MainsOffDay(StatementSet& s, MeterFacts& f, const char* operating) {
  f.mainsDayByErrors = true;
  s.zelt = {};
  Set(Fields0(s), "ErrorMarks", "#");
  s.daily.rows[0].notes << QStringLiteral(
      "! [1] Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал 01-Март-2021 в течение "
      "23.500 часов. В суточной статистике зафиксировано время наработки 23.000 часов.  | N2");
  Set(Fields0(s), "TimeLab", operating);
  Set(Fields0(s), "TimeErrLab", QByteArray(operating) == "23.000" ? "1.000" : "0.500");
}

// A liquid meter's daily flows: 01.03 without flow (0.00), 02.03 2.63 m³/h;
// the footer's mean flow `mean`.
void FlowsOfDays(StatementSet& s, MeterFacts& f, const char* mean) {
  f.className = QStringLiteral("RW58Normal");
  for (const char* field : {"Q1Lab", "ItQ1Lab"}) f.dailyFields.insert(QLatin1String(field));
  s.zelt = {};
  Set(Fields0(s), "Q1Lab", "0.00");
  Set(s.daily.rows[1].fields, "Q1Lab", "2.63");
  Set(s.daily.footer, "ItQ1Lab", mean);
}

// The same with 01.03's flow rejected by its check ("0"): no reading.
void FlowOfADayRejected(StatementSet& s, MeterFacts& f, const char* mean) {
  FlowsOfDays(s, f, mean);
  Set(Fields0(s), "Q1Lab", "0");
}

// 02.03's operating time is the counter's difference near its limit, where
// a float counts in 1/128 h: its readings 99947.453 and 99971.445 give
// `operating` h, the hours 24.00 (a statement without the line; no
// protocol).
void CounterNearItsLimit(StatementSet& s, MeterFacts& f, const char* operating, const char* idle,
                         const char* footerOperating, const char* footerIdle) {
  HourlyWithoutLine(s, f, operating);
  Fields& summary = s.hourly[0].summary;
  Set(summary, "S1TnarLab", "99947.453");
  Set(summary, "S2TnarLab", "99971.445");
  Set(summary, "DSTnarLab", operating);
  Set(summary, "DSTerrLab", idle);
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = idle, .footerOperating = footerOperating,
                     .footerIdle = footerIdle, .counter = footerOperating, .counterIdle = footerIdle,
                     .trab = footerOperating, .tmin = "0.000"});
  s.daily.answers.t4 = QString::fromLatin1(footerIdle);
}

// ... two of its hours read a float step off their whole minutes (59.063),
// their idle rest 0.016 h: the "Итого" 23.97 h operating and `idle` not.
void HoursFloatStepsOffBesideTheCounter(StatementSet& s, MeterFacts& f, const char* idle) {
  CounterNearItsLimit(s, f, "23.992", "0.008", "47.492", "0.508");
  HourlyDump& h = s.hourly[0];
  for (const std::size_t k : {std::size_t(11), std::size_t(22)}) {
    Set(h.hours[k].fields, "TimeLab", "59.063");
    Set(h.hours[k].fields, "HourTimeLab", "0.984");
    Set(h.hours[k].fields, "TimeErrLab", "0.016");
  }
  Set(h.totals, "ItTimeLab", "23.97,час");
  Set(h.totals, "ItTimeErrLab", idle);
}

// Day rows that show no hours not operating (the field left "0"): 20.551 h
// and 9.732 h, the footer's float sum of them `footer` (no hourly
// statement, no protocol).
void RowsWithoutIdleTime(StatementSet& s, MeterFacts& f, const char* footer) {
  for (const char* field : {"TimeErrLab", "ItTimeErrLab"}) f.dailyFields.remove(QLatin1String(field));
  s.hourly.clear();
  s.zelt = {};
  Set(Fields0(s), "TimeLab", "20.551");
  Set(s.daily.rows[1].fields, "TimeLab", "9.732");
  for (DumpRow& r : s.daily.rows) Set(r.fields, "TimeErrLab", "0");
  Set(s.daily.footer, "ItTimeLab", footer);
  Set(s.daily.summary, "DSTnarLab", footer);
  Set(s.daily.summary, "DSTerrLab", "17.716");
  Set(s.daily.summary, "TrabLab", footer);
  Set(s.daily.summary, "T4Lab", "17.716");
  s.daily.answers.t4 = QStringLiteral("17.716");
}

// The 'M' line's third channel over 02.03.2021, which started again with
// the operating-time counter at 11:00 (the hours post the counter's
// restart only): its readings 0.6 and 1.5 t, the rows' 6.0 t, the summary
// `shown`.
void ThirdChannelRestartedWithCounter(HourlyDump& h, MeterFacts& f, const char* shown,
                                      const char* className = "QX61ModifM02") {
  f.className = QString::fromLatin1(className);
  for (const char* field : {"S1M3Lab", "S2M3Lab", "DSM3Lab", "ItM3Lab"}) f.hourlyFields.insert(QLatin1String(field));
  h.statisticsMessages << QStringLiteral(
      "! [1] Согласно часовой статистике за 02-03-21 11:00:00 произошёл сброс индикатора времени наработки.");
  Set(h.summary, "S1M3Lab", "0.6");
  Set(h.summary, "S2M3Lab", "1.5");
  Set(h.summary, "DSM3Lab", shown);
  Set(h.totals, "ItM3Lab", "6.0");
}

// QX-61/3's third channel as above, its readings rising 0.9 t past its
// rows' 0.5 t; the last hour without its record where `hourMissing`.
void ThirdChannelRisingPastItsRows(HourlyDump& h, MeterFacts& f, const char* shown, bool hourMissing) {
  ThirdChannelRestartedWithCounter(h, f, shown, "QX613Open");
  Set(h.totals, "ItM3Lab", "0.5");
  if (hourMissing) h.hours.back().facts.record = false;
}

// The modified 'M' line's period: its operating-time counter reads 0 at
// the start and 22 h at the end, below the 47.5 h its rows operated (its
// day rows post no restart of it): it started again within the period; the
// summary's operating time `operating`.
void MLinePeriodCounterBelowItsRows(StatementSet& s, MeterFacts& f, const char* operating) {
  f.className = QStringLiteral("QX61ModifM02");
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.dailyFields.insert(QLatin1String(field));
  Set(s.daily.summary, "S1TnarLab", "0.000");
  Set(s.daily.summary, "S2TnarLab", "22.000");
  Set(s.daily.summary, "DSTnarLab", operating);
  Set(s.zelt.totals[0], "Tnar", "0.000");
  Set(s.zelt.totals[1], "Tnar", "22.000");
}

// The modified 'M' line's period as above, its operating-time counter
// rolled over at its limit: from 99,990 h to 22 h it gained 32 h, below
// the 47.5 h its rows operated. Its M1 reads 0.0 t at the start and 48.6 t
// at the end, in order though it started again with the counter (its day
// rows post no restart of it); the summary's M1 `m1`.
void MLinePeriodCounterRolledOverBelowItsRows(StatementSet& s, MeterFacts& f, const char* m1) {
  MLinePeriodCounterBelowItsRows(s, f, "47.500");
  for (const char* field : {"S1M1Lab", "S2M1Lab", "DSM1Lab"}) f.dailyFields.insert(QLatin1String(field));
  Set(s.daily.summary, "S1TnarLab", "99990.000");
  Set(s.zelt.totals[0], "Tnar", "99990.000");
  Set(s.daily.summary, "S1M1Lab", "0.0");
  Set(s.daily.summary, "S2M1Lab", "48.6");
  Set(s.daily.summary, "DSM1Lab", m1);
}

// The normal firmware's 'M' line, 02.03: above Qmax until 22:00, which its
// operating-time counter runs on through, then out of its work mode; the
// heat and operating-time counters start again at 16:00, by the day's end
// reading 0.38 Gcal and 6 h; its 05:00 hour has no record. The row's heat
// is the 0.376 Gcal since then, its operating time `operating`; no
// protocol.
void HeatAndTimeSinceRestartBesideFlowErrors(StatementSet& s, MeterFacts& f, const char* operating) {
  f.className = QStringLiteral("QX61NormalM02");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  h.hours[4].facts.record = false;
  for (DumpRow& hour : h.hours) {
    Set(hour.fields, "TimeLab", "0.000");
    Set(hour.fields, "HourTimeLab", "0.000");
    Set(hour.fields, "TimeErrLab", "1.000");
  }
  Set(h.totals, "ItTimeLab", "0.00");
  Set(h.totals, "ItTimeErrLab", "24.00");
  Set(h.summary, "S2QLab", "0.38");
  Set(h.summary, "S1TnarLab", "1000.000");
  Set(h.summary, "S2TnarLab", "6.000");
  Set(h.summary, "DSTnarLab", "0.000");
  Set(h.summary, "DSTerrLab", "24.000");
  Set(h.summary, "TrabLab", "0.000");
  Set(h.summary, "TmaxLab", "22.000");
  h.answers.t4 = QStringLiteral("2.000");
  DailyDump& d = s.daily;
  Set(d.rows[1].fields, "QLab", "0.376");
  Set(d.rows[1].fields, "TimeLab", operating);
  Set(d.rows[1].fields, "TimeErrLab", "24.000");
  Set(d.rows[1].fields, "ErrorMarks", ">");
  Set(d.footer, "ItQLab", "1.63");
  Set(d.footer, "ItTimeLab", "23.500");
  Set(d.footer, "ItTimeErrLab", "24.500");
  Set(d.summary, "S2QLab", "0.38");
  Set(d.summary, "DSQLab", "1.63");
  Set(d.summary, "DSTnarLab", "23.500");
  Set(d.summary, "DSTerrLab", "24.500");
  Set(d.summary, "TrabLab", "23.500");
  Set(d.summary, "TmaxLab", "22.000");
  Set(d.summary, "T4Lab", "2.500");
  d.answers.t4 = QStringLiteral("2.500");
  Set(d.consumption, "QtcLab", "1.630");
}

// The normal firmware's 'M' line, 02.03: its hours found the heat counter
// started again at 01:00, the operating-time counter with it (its hours
// read none), which reads 11.000 at the day's start and 24.000 at its end;
// the summary's operating time `operating`.
void NormalMLineRestartBelowRisingCounter(HourlyDump& h, MeterFacts& f, const char* className,
                                          const char* operating) {
  f.className = QLatin1String(className);
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  h.statisticsMessages << QStringLiteral(
      "! [1] Согласно часовой статистике за 02-03-21 01:00:00 произошёл сброс интегратора количества теплоты.");
  // The normal firmware's counter starts again with all its integrators.
  if (qstrcmp(className, "QX61NormalM02") == 0)
    for (const char* pipe : {"первого", "второго"})
      h.statisticsMessages << QStringLiteral(
                                  "! [1] Согласно часовой статистике за 02-03-21 01:00:00 произошёл сброс интегратора "
                                  "массы теплоносителя для %1 трубопровода.")
                                  .arg(QString::fromUtf8(pipe));
  Set(h.summary, "S1TnarLab", "11.000");
  Set(h.summary, "S2TnarLab", "24.000");
  Set(h.summary, "DSTnarLab", operating);
}

// The same without a message: the day's hours begin after the restart,
// which its operating-time counter's readings tell (1000 h, then 16 h).
void ThirdChannelRestartedByCounterReadings(HourlyDump& h, MeterFacts& f, const char* shown) {
  ThirdChannelRestartedWithCounter(h, f, shown);
  h.statisticsMessages.clear();
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", "1000.000");
  Set(h.summary, "S2TnarLab", "16.000");
}

// The modified 'M' line's third channel as above, its readings rising 0.9 t
// past its rows' 0.5 t, the last hour without its record; the hours tell
// M1's restart alone, or the counter's too where `counterToo`.
void MLineThirdChannelBesidePipeRestart(HourlyDump& h, MeterFacts& f, const char* shown, bool counterToo) {
  ThirdChannelRestartedWithCounter(h, f, shown, "QX61ModifM401_00");
  if (!counterToo) h.statisticsMessages.clear();
  h.statisticsMessages << QStringLiteral(
      "! [1] Согласно часовой статистике за 02-03-21 15:00:00 произошёл сброс интегратора массы теплоносителя для "
      "первого трубопровода.");
  Set(h.totals, "ItM3Lab", "0.5");
  h.hours.back().facts.record = false;
}

// The hourly summary's counter readings 25 h apart (the day its clock was
// set back an hour), its operating time `operating`.
void ClockStepCounter(HourlyDump& h, MeterFacts& f, const char* operating) {
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", "20552.000");
  Set(h.summary, "S2TnarLab", "20577.000");
  Set(h.summary, "DSTnarLab", operating);
}

// 01.03.2021 without the day before's record: its record's own 24 h and
// `flowHours` of flow errors (kinds that overlap: `leastFlowHours`, the
// largest); the row prints 23.5 h.
void OwnDayTimeBesideFlowErrors(StatementSet& s, double flowHours, double leastFlowHours = -1.0) {
  RowFacts& f = s.daily.rows[0].facts;
  f.recordBefore = false;
  f.ownDayTime = true;
  f.ownHours = 24.0;
  f.flowHours = flowHours;
  f.leastFlowHours = leastFlowHours;
}

// 01.03.2021 without the day before's record, the mains off from `from`
// to midnight: its record keeps 23 h, the row prints 23.5 h.
void MainsOffDayOwnTime(StatementSet& s, MeterFacts& f, const char* className, const char* from) {
  OwnDayTimeBesideFlowErrors(s, 0.0);
  s.daily.rows[0].facts.ownHours = 23.0;
  f.className = QString::fromLatin1(className);
  s.errors.lines = {QStringLiteral("Нач | 01.03.2021 | ") + QLatin1String(from) +
                        QStringLiteral(" | 1 | Откл./Вкл. сети 220 В"),
                    QStringLiteral("1˄ | 1 - Откл./Вкл. сети 220 В"),
                    QStringLiteral("Кон | 02.03.2021 | 00:00:00 | 1 | Откл./Вкл. сети 220 В"),
                    QStringLiteral("1˅ | ")};
}

// ... the mains off the last quarter hour, the work mode left from
// midnight to `workModeBack`.
void MainsOffDayBesideWorkModeLeft(StatementSet& s, MeterFacts& f, const char* workModeBack) {
  MainsOffDayOwnTime(s, f, "QX61Modif06", "23:45:00");
  s.errors.lines.prepend(QStringLiteral("2˅ | "));
  s.errors.lines.prepend(QStringLiteral("Кон | 01.03.2021 | ") + QLatin1String(workModeBack) +
                         QStringLiteral(" | 2 | Выход из режима <Работа> <Счёт>"));
  s.errors.lines.prepend(QStringLiteral("2˄ | 2 - Выход из режима <Работа> <Счёт>"));
  s.errors.lines.prepend(QStringLiteral("Нач | 01.03.2021 | 00:00:00 | 2 | Выход из режима <Работа> <Счёт>"));
}

// ... its record without flow-error hours, the event log's flow below
// Qmin from midnight to `end`.
void OwnDayTimeBesideLoggedFlowErrors(StatementSet& s, const char* end) {
  OwnDayTimeBesideFlowErrors(s, 0.0);
  s.errors.lines = {QStringLiteral("Нач | 01.03.2021 | 00:00:00 | 12 | Q1 < Q1min"), QStringLiteral("12˄ | 12"),
                    QStringLiteral("Кон | 01.03.2021 | ") + QLatin1String(end) + QStringLiteral(" | 12 | Q1 < Q1min"),
                    QStringLiteral("12˅ | ")};
}

// 02.03.2021's clock set back into 10:00 (`said`: its hourly statement
// says the hour has two records): its counter ran 24 h, its hours show 23,
// the row of that hour being one hour (hour 5 not operating); the day row
// `operating` beside the period's counter of 47.5 h (`counter`).
void ClockSetBackOnSecondDay(StatementSet& s, MeterFacts& facts, bool said, const char* operating,
                             const char* counter = "47.500") {
  facts.className = QStringLiteral("QX61ModifM02");
  facts.counterDays = true;
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  if (said)
    h.statisticsMessages << QStringLiteral(
        "В часовой статистике за 02-Март-2021 10:00:00 найдено записей: 2. В ведомость занесена первая из них.");
  Set(h.hours[4].fields, "TimeLab", "0.000");
  Set(h.hours[4].fields, "HourTimeLab", "0.000");
  Set(h.hours[4].fields, "TimeErrLab", "1.000");
  Set(h.hours[4].fields, "ErrLab", "4");
  Set(h.totals, "ItTimeLab", "23.00");
  Set(h.totals, "ItTimeErrLab", "1.00");
  Set(h.summary, "TrabLab", "23.000");
  Set(h.summary, "T4Lab", "1.000");
  h.answers.t4 = QStringLiteral("1.000");
  const bool hours = QByteArray(operating) == "23.000";
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = hours ? "1.000" : "0.000",
                     .footerOperating = hours ? "46.500" : "47.500", .footerIdle = hours ? "1.500" : "0.500",
                     .counter = counter, .counterIdle = "0.500", .trab = hours ? "46.500" : "47.500",
                     .tmin = "0.000"});
  Set(s.daily.summary, "T4Lab", hours ? "1.500" : "0.500");
  s.daily.answers.t4 = QString::fromLatin1(hours ? "1.500" : "0.500");
}

// The clock set back at 11:00 of 02.03.2021 into 10:00, the hour 10:00-11:00
// keeping the first of its two records: code 11 from 09:48 (before the
// correction, logged at 10:00 by the clock as set) to 10:15 (after it). The
// first run was in flow errors throughout; its row prints `minutes`
// operating (`hours` h).
void FirstOfTwoRunsInFlowErrors(StatementSet& s, MeterFacts& facts, const char* minutes, const char* hours,
                                const char* idle) {
  ClockSetBackOnSecondDay(s, facts, true, "23.000");
  HourlyDump& h = s.hourly[0];
  std::swap(h.hours[4].fields, h.hours[10].fields);
  Set(h.hours[10].fields, "TimeLab", minutes);
  Set(h.hours[10].fields, "HourTimeLab", hours);
  Set(h.hours[10].fields, "TimeErrLab", idle);
  s.errors.lines = QStringList{QStringLiteral("Нач | 02.03.2021 | 09:48:00 | 11 | Q1 > Q1max"),
                               QStringLiteral("11˄ | 11")} +
                   ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("10:00:00")) +
                   QStringList{QStringLiteral("Кон | 02.03.2021 | 10:15:00 | 11 | Q1 > Q1max"),
                               QStringLiteral("11˅ | ")};
}

// A page without the line or the counter's difference (over the day's
// length) whose repeated hour 10:00 keeps its first record, a clean run:
// its "Итого" of 24 h beside a day row of `operating` that took the other
// run's flow errors.
void FirstRunKeptBesideTheRowsOtherRun(StatementSet& s, MeterFacts& facts, const char* operating, const char* idle,
                                       const char* footer, const char* footerIdle) {
  s.zelt = {};
  facts.hourlyFields.remove(QStringLiteral("TrabLab"));
  HourlyDump& h = s.hourly[0];
  h.statisticsMessages << QStringLiteral(
      "В часовой статистике за 02-Март-2021 10:00:00 найдено записей: 2. В ведомость занесена первая из них.");
  Set(h.summary, "DSTnarLab", "----");
  s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("10:00:00"));
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = idle, .footerOperating = footer,
                     .footerIdle = footerIdle, .counter = footer, .counterIdle = footerIdle, .trab = footer,
                     .tmin = "0.000"});
  Set(s.daily.summary, "T4Lab", footerIdle);
  s.daily.answers.t4 = QString::fromLatin1(footerIdle);
}

// The same day with no hour stamped twice but the mains off 04:00-05:00:
// the day's counter ran from 1000 h to `counterEnd`, the hours the mains
// left it being 23. A counter an hour beyond them is a clock set back,
// which the period's counter keeps.
void ClockSetBackUnseenBesideMainsOff(StatementSet& s, MeterFacts& facts, const char* counterEnd,
                                      const char* counterDay, const char* periodCounter) {
  ClockSetBackOnSecondDay(s, facts, false, "23.000", periodCounter);
  s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 04:00:00 | 1 | Откл./Вкл. сети 220 В"),
                    QStringLiteral("1˄ | 1 - Откл./Вкл. сети 220 В"),
                    QStringLiteral("Кон | 02.03.2021 | 05:00:00 | 1 | Откл./Вкл. сети 220 В"),
                    QStringLiteral("1˅ | ")};
  Fields& summary = s.hourly[0].summary;
  Set(summary, "S1TnarLab", "1000.000");
  Set(summary, "S2TnarLab", counterEnd);
  Set(summary, "DSTnarLab", counterDay);
}

// 02.03.2021 has no record of the day before: its row takes its record's
// own 20 h, less the flow errors' hours the counter ran on through of the
// record's 4 h below Qmin (`operating`; its hourly statement shows the
// day's other hours not operating, no counter's difference).
void OwnTimeLessFlowErrors(StatementSet& s, MeterFacts& facts, const char* operating) {
  facts.className = QStringLiteral("QX61ModifM02");
  s.zelt = {};
  const double worked = QByteArray(operating).toDouble();
  const QString idle = QString::number(24.0 - worked, 'f', 3);
  DumpRow& day = s.daily.rows[1];
  day.facts.recordBefore = false;
  day.facts.ownDayTime = true;
  day.facts.ownHours = 20.0;
  day.facts.flowHours = 4.0;
  Set(day.fields, "ErrorMarks", "<E");
  HourlyDump& h = s.hourly[0];
  const int working = int(worked);
  for (int n = working; n < 24; ++n) {
    Set(h.hours[std::size_t(n)].fields, "TimeLab", "0.000");
    Set(h.hours[std::size_t(n)].fields, "HourTimeLab", "0.000");
    Set(h.hours[std::size_t(n)].fields, "TimeErrLab", "1.000");
    Set(h.hours[std::size_t(n)].fields, "ErrLab", n >= 20 ? "1" : "4");
  }
  Set(h.totals, "ItTimeLab", QString::number(worked, 'f', 2).toLatin1().constData());
  Set(h.totals, "ItTimeErrLab", QString::number(24.0 - worked, 'f', 2).toLatin1().constData());
  for (const char* f : {"S1QLab", "DSQLab", "DSM1Lab", "DSM2Lab", "DSTnarLab", "DSTerrLab"}) Set(h.summary, f, "----");
  Set(h.summary, "TrabLab", operating);
  Set(h.summary, "TminLab", "4.000");
  Set(h.summary, "T4Lab", QString::number(20.0 - worked, 'f', 3).toLatin1().constData());
  h.answers.t4 = QString::number(20.0 - worked, 'f', 3);
  const QString footer = QString::number(23.5 + worked, 'f', 3);
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = idle.toLatin1().constData(),
                     .footerOperating = footer.toLatin1().constData(),
                     .footerIdle = QString::number(24.5 - worked, 'f', 3).toLatin1().constData(),
                     .counter = "----", .counterIdle = "----", .trab = footer.toLatin1().constData(),
                     .tmin = "4.000"});
  Set(s.daily.summary, "T4Lab", QString::number(20.5 - worked, 'f', 3).toLatin1().constData());
  s.daily.answers.t4 = QString::number(20.5 - worked, 'f', 3);
}

// 02.03 has no record of the day before, and its clock was set back an hour
// (`said`: its hourly statement says the hour has two records): its record
// keeps 21 h of its 25 and 4 h below Qmin, which its row takes; its hours
// show 21 h operating and 3 h below Qmin, the repeated hour one row.
void OwnTimeOfClockStepDay(StatementSet& s, MeterFacts& facts, bool said, const char* correctionLogged = nullptr) {
  facts.className = QStringLiteral("QX61ModifM02");
  // No stamp repeated (a day without its hours): the log's correction says it.
  if (correctionLogged)
    s.errors.lines = ClockCorrectionLines(QLatin1String(correctionLogged), QStringLiteral("10:00:00")) +
                     QStringList{QStringLiteral("Нач | 02.03.2021 | 21:00:00 | 12 | Q1 < Q1min"), QStringLiteral("12˄ | 12"),
                                 QStringLiteral("Кон | 03.03.2021 | 00:00:00 | 12 | Q1 < Q1min"), QStringLiteral("12˅ | ")};
  s.zelt = {};
  DumpRow& day = s.daily.rows[1];
  day.facts.recordBefore = false;
  day.facts.ownDayTime = true;
  day.facts.ownHours = 21.0;
  day.facts.flowHours = 4.0;
  Set(day.fields, "ErrorMarks", "<E");
  HourlyDump& h = s.hourly[0];
  if (said)
    h.statisticsMessages << QStringLiteral(
        "В часовой статистике за 02-Март-2021 10:00:00 найдено записей: 2. В ведомость занесена первая из них.");
  for (std::size_t n = 21; n < 24; ++n) {
    Set(h.hours[n].fields, "TimeLab", "0.000");
    Set(h.hours[n].fields, "HourTimeLab", "0.000");
    Set(h.hours[n].fields, "TimeErrLab", "1.000");
    Set(h.hours[n].fields, "ErrLab", "1");
  }
  Set(h.totals, "ItTimeLab", "21.00");
  Set(h.totals, "ItTimeErrLab", "3.00");
  for (const char* f : {"S1QLab", "DSQLab", "DSM1Lab", "DSM2Lab", "DSTnarLab", "DSTerrLab"}) Set(h.summary, f, "----");
  Set(h.summary, "TrabLab", "21.000");
  Set(h.summary, "TminLab", "3.000");
  Set(h.summary, "T4Lab", "0.000");
  h.answers.t4 = QStringLiteral("0.000");
  SetTimes(s.daily, {.row = 1, .operating = "21.000", .idle = "3.000", .footerOperating = "44.500",
                     .footerIdle = "3.500", .counter = "----", .counterIdle = "----", .trab = "44.500",
                     .tmin = "3.000"});
  Set(s.daily.summary, "T4Lab", "0.500");
  s.daily.answers.t4 = QStringLiteral("0.500");
}

// 02.03's counter ran 24 h, an hour of it with dT below dTmin, which the
// day row leaves out (`operating`), as its hours do (hour 11); no protocol.
void DayRowWithoutDtTime(StatementSet& s, MeterFacts& facts, const char* operating) {
  facts.className = QStringLiteral("QX61Modif");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  Set(h.hours[10].fields, "TimeLab", "0.000");
  Set(h.hours[10].fields, "HourTimeLab", "0.000");
  Set(h.hours[10].fields, "TimeErrLab", "1.000");
  Set(h.hours[10].fields, "ErrLab", "3");
  Set(h.totals, "ItTimeLab", "23.00");
  Set(h.totals, "ItTimeErrLab", "1.00");
  Set(s.hourly[0].summary, "T5Lab", "1.0");
  Set(s.hourly[0].summary, "DSTerrLab", "0.000");
  Set(s.hourly[0].summary, "TrabLab", "23.000");
  s.hourly[0].answers.t4 = QStringLiteral("1.000");
  Set(s.daily.rows[1].fields, "ErrorMarks", "T");
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = "1.000", .footerOperating = "46.500",
                     .footerIdle = "1.500", .counter = "46.500", .counterIdle = "1.500", .trab = "46.500",
                     .tmin = "0.000"});
  s.daily.answers.t4 = QStringLiteral("1.500");
}

// 02.03's counter ran 20 h, 4 of them through flow below Qmin from 20:00,
// which its hours leave to the flow errors beside 4 h stopped (16:00 to
// 20:00): they operated 16 h; the day row `operating`.
void CounterLessFlowErrors(StatementSet& s, MeterFacts& facts, const char* operating) {
  facts.className = QStringLiteral("QX61ModifM02");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  for (int n = 16; n < 24; ++n) {
    Set(h.hours[std::size_t(n)].fields, "TimeLab", "0.000");
    Set(h.hours[std::size_t(n)].fields, "HourTimeLab", "0.000");
    Set(h.hours[std::size_t(n)].fields, "TimeErrLab", "1.000");
    Set(h.hours[std::size_t(n)].fields, "ErrLab", n >= 20 ? "1" : "4");
  }
  Set(h.totals, "ItTimeLab", "16.00");
  Set(h.totals, "ItTimeErrLab", "8.00");
  Set(h.summary, "DSTnarLab", "20.000");
  Set(h.summary, "DSTerrLab", "4.000");
  Set(h.summary, "TrabLab", "16.000");
  Set(h.summary, "TminLab", "4.000");
  Set(h.summary, "T4Lab", "4.000");
  h.answers.t4 = QStringLiteral("4.000");
  const double worked = QByteArray(operating).toDouble();
  const QString footer = QString::number(23.5 + worked, 'f', 3), idle = QString::number(24.0 - worked, 'f', 3),
                footerIdle = QString::number(24.5 - worked, 'f', 3);
  Set(s.daily.rows[1].fields, "ErrorMarks", "<E");
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = idle.toLatin1().constData(),
                     .footerOperating = footer.toLatin1().constData(),
                     .footerIdle = footerIdle.toLatin1().constData(), .counter = footer.toLatin1().constData(),
                     .counterIdle = footerIdle.toLatin1().constData(), .trab = footer.toLatin1().constData(),
                     .tmin = "4.000"});
  const QString t4 = QString::number(20.5 - worked, 'f', 3);
  Set(s.daily.summary, "T4Lab", t4.toLatin1().constData());
  s.daily.answers.t4 = t4;
}

// The normal 'M' line's 02.03 row tells M2's restart alone: beside the
// heat and M1 counting on, the reading went back; the heat's readings
// still reach `end`.
void NormalMLineM2ResetAlone(StatementSet& s, MeterFacts& f, const char* end) {
  f.className = QStringLiteral("QX61NormalM02");
  s.daily.rows[1].notes << QStringLiteral(
      "! [1] Согласно суточной статистике за 02-03-21 произошёл сброс интегратора массы теплоносителя для "
      "второго трубопровода.");
  Set(s.daily.summary, "S2QLab", end);
  Set(s.zelt.totals[1], "Q", end);
}

void WorkTimeResetBelowRisingHeat(StatementSet& s) {
  s.daily.rows[1].notes << QStringLiteral(
      "! [1] Согласно суточной статистике за 02-03-21 произошёл сброс индикатора времени наработки.");
  Set(s.daily.summary, "S2QLab", "101.00");
  Set(s.zelt.totals[1], "Q", "101.00");
}

// Modification 07's hourly day summary: its operating-time counter reads
// 1000 h at the day's start and 16 h at its end (no roll-over of the
// day's 24 h), its heat reading rising 0.38 Gcal from 102.00; its hours
// post no restart. The heat integrator started again with the counter:
// the summary's heat `shown` may be the rows' 1.13.
void Modif07CounterRestartBelowRisingHeat(HourlyDump& h, MeterFacts& f, const char* shown) {
  f.className = QStringLiteral("QX61Modif07");
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", "1000.000");
  Set(h.summary, "S2TnarLab", "16.000");
  Set(h.summary, "S1QLab", "102.00");
  Set(h.summary, "DSQLab", shown);
}

// Modification 07's counter started again on 02.03 (1000 h the day before,
// 16 h at the day's end), the second pipe's volume readings rising from
// 2.4 to 39.9 m3 across it (the mass its summary shows, 39.5 t, is of
// 39.9 m3); the summary's volume `shown`. The page has no "Итого" of the
// volume to stand in.
// Near its limit of 100,000 h (`start` 99,999.760 h), the counter's end
// reading, the summary's 24 h, is no roll-over's count (24.24 h): the
// summary read it as started again. From 99,999.995 h a roll-over counted
// those 24 h.
void Modif07CounterRestartBelowRisingVolume(HourlyDump& h, MeterFacts& f, const char* shown,
                                            const char* start = "1000.000") {
  f.className = QStringLiteral("QX61Modif07");
  for (const char* field : {"S1TnarLab", "S2TnarLab", "S1V2Lab", "S2V2Lab", "DSV2Lab"})
    f.hourlyFields.insert(QLatin1String(field));
  f.counterLimits = {100000.0};
  Set(h.summary, "S1TnarLab", start);
  Set(h.summary, "S2TnarLab", "24.000");
  Set(h.summary, "S1V2Lab", "2.4");
  Set(h.summary, "S2V2Lab", "39.9");
  Set(h.summary, "DSV2Lab", shown);
}

// Modification 07's 02.03: the counter read 10 h the day before and `end`
// at the day's end, beside the 24 h its hours operated; the heat readings
// rose 0.63 Gcal, the summary's heat the rows' 1.13.
void Modif07CounterReadsTheHours(HourlyDump& h, MeterFacts& f, const char* end) {
  f.className = QStringLiteral("QX61Modif07");
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", "10.000");
  Set(h.summary, "S2TnarLab", end);
  Set(h.summary, "S1QLab", "101.75");
}

// The QX61Modif's 02.03: its counter read `start` the day before and 24 h
// at the day's end, beside the 24 h its hours operated; the heat readings
// rose 0.63 Gcal, the summary's heat the rows' 1.13.
void ModifCounterGainedShortOfTheHours(HourlyDump& h, MeterFacts& f, const char* start) {
  f.className = QStringLiteral("QX61Modif");
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", start);
  Set(h.summary, "S2TnarLab", "24.000");
  Set(h.summary, "S1QLab", "101.75");
}

// Modification 07's volume form: the second pipe's volume started again on
// 02.03, told in the words of its mass; its readings rose from 0 to 96.9,
// its rows 127.5 m3; the summary's volume `shown`.
void Modif07SecondVolumeReset(StatementSet& s, MeterFacts& f, const char* shown) {
  f.className = QStringLiteral("QX61Modif07");
  f.volumeColumns = true;
  for (const char* field : {"S1V2Lab", "S2V2Lab", "DSV2Lab"}) f.dailyFields.insert(QLatin1String(field));
  f.dailyFields.insert(QStringLiteral("ItV2Lab"));
  s.daily.rows[1].notes << QStringLiteral("! [1] Согласно суточной статистике за 02-03-21 произошёл сброс "
                                          "интегратора массы теплоносителя для второго трубопровода.");
  Set(s.daily.summary, "S1V2Lab", "0.0");
  Set(s.daily.summary, "S2V2Lab", "96.9");
  Set(s.daily.summary, "DSV2Lab", shown);
  Set(s.daily.footer, "ItV2Lab", "127.5");
}

// A QX-61/3 period whose operating-time counter reads 1.5 h at its start
// and `end` at its end; its rows operated 47.5 h. The daily statement
// posts no restart of that counter: an end reading below the rows' hours
// tells it, one above them does not.
void Qx613CounterEnds(StatementSet& s, MeterFacts& f, const char* end, const char* start = "1.500") {
  f.className = QStringLiteral("QX613Close");
  s.hourly.clear();
  s.zelt = {};
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.dailyFields.insert(QLatin1String(field));
  Set(s.daily.summary, "S1TnarLab", start);
  Set(s.daily.summary, "S2TnarLab", end);
}

// 02.03's operating-time counter reads near its limit, a float step of its
// readings (1/128 h) apart: its 24 h read as `counter`, the hours' as their
// differences, the day row the record's own 24 h.
void CounterNearTheLimitBesideTheRow(StatementSet& s, MeterFacts& f, const char* counter) {
  HourlyDump& h = s.hourly[0];
  for (const char* field : {"S1TnarLab", "S2TnarLab", "T4Lab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", "99950.000");
  Set(h.summary, "S2TnarLab", "99973.992");
  Set(h.summary, "DSTnarLab", counter);
  Set(h.summary, "TrabLab", counter);
  const QString idle = QString::number(24.0 - QByteArray(counter).toDouble(), 'f', 3);
  Set(h.summary, "DSTerrLab", idle.toLatin1().constData());
  Set(h.summary, "T4Lab", idle.toLatin1().constData());
  h.answers.t4 = idle;
}

// 02.03's hour 3 read near the counter's limit: 57 min of the log as
// 57.188, a float step of its readings; the line's Tраб `trab` of the log's
// minutes beside the rows' 23.95; the day row `row` (the log's 23.94, or
// the rows' 23.95), the counter's `counter`; no protocol.
void HourNearTheLimitBesideTheLine(StatementSet& s, const char* trab, const char* row = "23.94",
                                   const char* counter = "23.943") {
  s.zelt = {};
  const double operating = QByteArray(row).toDouble();
  const QByteArray idle2 = QByteArray::number(24.0 - operating, 'f', 2),
                   total = QByteArray::number(23.5 + operating, 'f', 3),
                   totalIdle = QByteArray::number(48.0 - 23.5 - operating, 'f', 3);
  SetTimes(s.daily, {.row = 1, .operating = row, .idle = idle2.constData(), .footerOperating = total.constData(),
                     .footerIdle = totalIdle.constData(), .counter = total.constData(),
                     .counterIdle = totalIdle.constData(), .trab = total.constData(), .tmin = "0.000"});
  Set(s.daily.summary, "T4Lab", totalIdle.constData());
  s.daily.answers.t4 = QString::fromLatin1(totalIdle);
  HourlyDump& h = s.hourly[0];
  Set(h.hours[2].fields, "TimeLab", "57.188");
  Set(h.hours[2].fields, "HourTimeLab", "0.953");
  Set(h.hours[2].fields, "TimeErrLab", "0.047");
  Set(h.hours[2].fields, "ErrLab", "4");
  Set(h.totals, "ItTimeLab", "23.95");
  Set(h.totals, "ItTimeErrLab", "0.05");
  Set(h.summary, "DSTnarLab", counter);
  Set(h.summary, "DSTerrLab", QByteArray::number(24.0 - QByteArray(counter).toDouble(), 'f', 3).constData());
  Set(h.summary, "TrabLab", trab);
  const QString idle = QString::number(24.0 - QByteArray(trab).toDouble(), 'f', 3);
  Set(h.summary, "T4Lab", idle.toLatin1().constData());
  h.answers.t4 = idle;
}

// The current templates' one-value balance cells: 01.03 +2.00, 02.03 of
// no positive part -0.50; the footer's cell `footer` (its positive part,
// +2.0, not the cells' sum); no hourly statement or protocol.
void OneValueBalanceCells(StatementSet& s, MeterFacts& f, const char* footer) {
  s.hourly.clear();
  s.zelt = {};
  f.deviationPair = true;
  for (const char* field : {"DMLab", "ItDMLab"}) f.dailyFields.insert(QLatin1String(field));
  Set(s.daily.rows[0].fields, "DMLab", "+2.00");
  DumpRow& second = s.daily.rows[1];
  Set(second.fields, "M1Lab", "39.50");
  Set(second.fields, "M2Lab", "40.00");
  Set(second.fields, "PlusDMLab", "0.00");
  Set(second.fields, "MinusDMLab", "-0.50");
  Set(second.fields, "DMLab", "-0.50");
  Set(s.daily.footer, "ItM1Lab", "99.5");
  Set(s.daily.footer, "ItM2Lab", "98.0");
  Set(s.daily.footer, "ItPlusDMLab", "2.0");
  Set(s.daily.footer, "ItMinusDMLab", "-0.5");
  Set(s.daily.footer, "ItDMLab", footer);
  s.daily.answers.deviation = QStringLiteral("+2.0");
}

// 02.03's counter, running on through 9 h above Qmax (hours 1-9), reads
// near its limit: its 23.993 h beside the log's 24, and the day row the
// counter's difference less those 9 h, `row`; the hours' "Итого" the log's
// 15 h (no protocol).
void RowOfACounterNearTheLimitLessFlowErrors(StatementSet& s, MeterFacts& f, const char* row) {
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  for (const char* field : {"S1TnarLab", "S2TnarLab", "T4Lab"}) f.hourlyFields.insert(QLatin1String(field));
  for (std::size_t k = 0; k < 9; ++k) {
    Fields& hour = h.hours[k].fields;
    Set(hour, "TimeLab", "0.000");
    Set(hour, "HourTimeLab", "0.000");
    Set(hour, "TimeErrLab", "1.000");
  }
  Set(h.totals, "ItTimeLab", "15.00");
  Set(h.totals, "ItTimeErrLab", "9.00");
  Set(h.summary, "S1TnarLab", "99975.000");
  Set(h.summary, "S2TnarLab", "99998.993");
  Set(h.summary, "DSTnarLab", "23.993");
  Set(h.summary, "DSTerrLab", "0.007");
  Set(h.summary, "TrabLab", "15.000");
  Set(h.summary, "TmaxLab", "9.000");
  Set(h.summary, "T4Lab", "0.000");
  h.answers.t4 = QStringLiteral("0.000");
  const QByteArray idle = QByteArray::number(24.0 - QByteArray(row).toDouble(), 'f', 3);
  const QByteArray footer = QByteArray::number(23.5 + QByteArray(row).toDouble(), 'f', 3);
  const QByteArray footerIdle = QByteArray::number(48.0 - footer.toDouble(), 'f', 3);
  SetTimes(s.daily, {.row = 1, .operating = row, .idle = idle.constData(), .footerOperating = footer.constData(),
                     .footerIdle = footerIdle.constData(), .counter = footer.constData(),
                     .counterIdle = footerIdle.constData(), .trab = footer.constData(), .tmin = "0.000"});
  Set(s.daily.summary, "TmaxLab", "9.000");
  Set(s.daily.rows[1].fields, "ErrorMarks", ">");
  const QByteArray t4 = QByteArray::number(footerIdle.toDouble() - 9.0, 'f', 3);
  Set(s.daily.summary, "T4Lab", t4.constData());
  s.daily.answers.t4 = QString::fromLatin1(t4);
}

// 02.03 of the normal liquid meter, every hour operating: its counter
// read 11.5 h at the day's start and `end` at its end, the day summary's
// difference the rows' 24 h (no protocol).
void LiquidCounterOfTheRows(StatementSet& s, MeterFacts& f, const char* end) {
  f.className = QStringLiteral("RW58Normal");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", "11.500");
  Set(h.summary, "S2TnarLab", end);
}

// 02.03 of volumes and masses, its net after a flow backwards: 40.00 t
// beside 47.00 m³ (no protocol); where `told`, its hour 4 read V1 going
// back, and has no M1.
void NetOfAFlowBackwards(StatementSet& s, MeterFacts& f, bool told) {
  VolumesBesideMasses(s, f);
  s.zelt = {};
  Set(s.daily.rows[1].fields, "V1Lab", "47.00");
  Set(s.daily.footer, "ItV1Lab", "108.5");
  if (!told) return;
  HourWithoutBalance(s.hourly[0], "0.5");
  s.hourly[0].statisticsMessages << QStringLiteral(
      "! [1] В часовую статистику за 02-03-21 03:00:00 занесена отрицательный объем жидкости V1, накопленный "
      "за час: (-1.0 M3)");
}

// The modified firmware's days of counters, day 1's row 22 h beside an
// hour below Qmin and an hour without work; the period's counter 9 min
// beyond the rows and the line's flow errors; 02.03's hourly page reads
// the counter from 99,990 h to `end`, a roll-over.
void CounterRolledOverBeyondADay(StatementSet& s, MeterFacts& f, const char* end) {
  f.className = QStringLiteral("QX61Modif");
  f.counterDays = true;
  s.zelt = {};
  SetTimes(s.daily, {.row = 0, .operating = "22.000", .idle = "2.000", .footerOperating = "46.000",
                     .footerIdle = "2.000", .counter = "47.150", .counterIdle = "0.850", .trab = "46.000",
                     .tmin = "1.000"});
  Set(s.daily.summary, "T4Lab", "1.000");
  s.daily.answers.t4 = QStringLiteral("1.000");
  Fields& h = s.hourly[0].summary;
  Set(h, "S1TnarLab", "99990.000");
  Set(h, "S2TnarLab", end);
}

// 02.03 of the normal liquid meter as LiquidCounterOfTheRows has it, its
// hour 18 without its record, the page's time the log's whole hour for it.
void LiquidCounterBesideAnHourWithoutRecord(StatementSet& s, MeterFacts& f, const char* end) {
  LiquidCounterOfTheRows(s, f, end);
  s.hourly[0].hours[17].facts.record = false;
}

// 02.03 of the modified liquid meter, every hour operating: its counter
// read `start` at the day's start and 24.000 at its end; the day summary
// the hours' 24 h.
void LiquidModifCounterReadingTheHours(StatementSet& s, MeterFacts& f, const char* start) {
  f.className = QStringLiteral("RW58Modif");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(h.summary, "S1TnarLab", start);
  Set(h.summary, "S2TnarLab", "24.000");
}

// The hours' t1 72.0 beside the day row's 75.0; where `firstKept`, the page
// kept the first of two records stamped 10:00.
void DayMeanBesideRepeatedHour(StatementSet& s, MeterFacts&, bool firstKept) {
  HourlyDump& h = s.hourly[0];
  for (DumpRow& r : h.hours) {
    Set(r.fields, "T1Lab", "72.0");
    Set(r.fields, "DTLab", "22.0");
  }
  Set(h.totals, "ItT1Lab", "72.0");
  Set(h.totals, "ItDTLab", "22.0");
  if (firstKept)
    h.statisticsMessages << QStringLiteral(
        "В часовой статистике за 02-Март-2021 10:00:00 найдено записей: 2. В ведомость занесена первая из них.");
}

// The hours' masses above the day summary's (1.70 t and 1.68 t an hour:
// 40.8 t and 40.3 t beside 40.0 t and 39.5 t) of a day the log tells a
// clock correction in, no stamp repeated: the hour lived twice lost its
// record; `className`'s statements.
void HoursAboveTheDayOfALostHour(StatementSet& s, MeterFacts& f, const char* className) {
  f.className = QLatin1String(className);
  s.zelt = {};
  HoursShortOfTheDay(s.hourly[0], "1.70", "1.68", "40.8", "40.3");
  s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("10:00:00"));
}

struct Case {
  const char* what;
  const char* rule;   // expected, empty: no break
  const char* field;  // of the break
  void (*change)(StatementSet&, MeterFacts&);
};

// The hourly summary of 02.03 of a QX-61/3 with the counter's readings
// `start` and `end` 24 h apart: its line operates 23.993 h, 0.007 h not,
// beside the hours' 24.00.
void LineACounterStepOff(StatementSet& s, MeterFacts& f, const char* start, const char* end) {
  f.className = QStringLiteral("QX613Open");
  for (const char* field : {"S1TnarLab", "S2TnarLab", "T4Lab"}) f.hourlyFields.insert(QLatin1String(field));
  HourlyDump& h = s.hourly[0];
  Set(h.summary, "S1TnarLab", start);
  Set(h.summary, "S2TnarLab", end);
  Set(h.summary, "TrabLab", "23.993");
  Set(h.summary, "T4Lab", "0.007");
  Set(h.summary, "DSTerrLab", "0.000");
  h.answers.t4 = QStringLiteral("0.007");
}

// 02.03 of the modified firmware, its hours from 19:00 without records:
// its counter's readings give 13.5 h, its error statistics 19.883 h. The
// summary's line takes the error statistics' time and tells it, naming the
// counter's `told` hours; the day row keeps the counter's 13.5 h (no
// protocol).
void LineTookErrorTime(StatementSet& s, MeterFacts& f, const char* told) {
  f.className = QStringLiteral("QX61Modif");
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  for (std::size_t k = 18; k < 24; ++k) h.hours[k].facts.record = false;
  Set(h.summary, "DSTnarLab", "13.500");
  Set(h.summary, "DSTerrLab", "10.500");
  Set(h.summary, "TrabLab", "19.883");
  Set(h.summary, "T4Lab", "4.117");
  h.answers.t4 = QStringLiteral("4.117");
  if (*told)
    h.summaryMessages << QStringLiteral(
                             "! [2] Несовпадение времени наработки. Согласно статистики ошибок счетчик работал c "
                             "01-Март-2021 по 02-Март-2021 в течение 19.883 часов. В суточной статистике "
                             "зафиксировано время наработки %1 часов.  | N1")
                             .arg(QString::fromLatin1(told));
  SetTimes(s.daily, {.row = 1, .operating = "13.500", .idle = "10.500", .footerOperating = "37.000",
                     .footerIdle = "11.000", .counter = "37.000", .counterIdle = "11.000", .trab = "37.000",
                     .tmin = "0.000"});
  Set(s.daily.summary, "T4Lab", "11.000");
  s.daily.answers.t4 = QStringLiteral("11.000");
}

const Case kCases[] = {
    {"as printed", "", "", [](StatementSet&, MeterFacts&) {}},
    // The line took the error statistics' time and says so; the row keeps
    // the counter's, as its message names it.
    {"the line's error-statistics time told beside the row's counter time", "", "",
     [](StatementSet& s, MeterFacts& f) { LineTookErrorTime(s, f, "13.500"); }},
    {"the line's error-statistics time told beside a row not the counter's told", "across", "TrabLab",
     [](StatementSet& s, MeterFacts& f) { LineTookErrorTime(s, f, "15.500"); }},
    {"the line's time other than the row's, untold", "across", "TrabLab",
     [](StatementSet& s, MeterFacts& f) { LineTookErrorTime(s, f, ""); }},
    // One value a cell: a total of the rows' positive parts where they have
    // any, though a row shows its negative part.
    {"a one-value balance total of the rows' positive parts", "", "",
     [](StatementSet& s, MeterFacts& f) { OneValueBalanceCells(s, f, "+2.0"); }},
    {"a one-value balance total off the rows' positive parts", "sum", "ItDMLab",
     [](StatementSet& s, MeterFacts& f) { OneValueBalanceCells(s, f, "+1.0"); }},
    // 02.03's positive part under its last digit: "0.00" beside "+0.00".
    {"a one-value balance cell of a positive part printed as none", "", "",
     [](StatementSet& s, MeterFacts& f) {
       OneValueBalanceCells(s, f, "+2.0");
       Set(s.daily.rows[1].fields, "DMLab", "+0.00");
     }},
    {"a one-value balance cell neither part", "balance", "DMLab",
     [](StatementSet& s, MeterFacts& f) {
       OneValueBalanceCells(s, f, "+2.0");
       Set(s.daily.rows[1].fields, "DMLab", "+0.20");
     }},
    {"a day's heat off the footer's sum", "sum", "ItQLab", [](StatementSet& s, MeterFacts&) {
       Set(Fields0(s), "QLab", "1.350");
       Set(s.zelt.records[0].fields, "Q", "1.350");
     }},
    {"dT not t1 - t2", "dT", "DTLab", [](StatementSet& s, MeterFacts&) { Set(Fields0(s), "DTLab", "26.0"); }},
    {"dT \"0\" beside t1 and t2", "dT", "DTLab", [](StatementSet& s, MeterFacts&) { Set(Fields0(s), "DTLab", "0"); }},
    {"dT beside a rejected t2", "dT", "DTLab", [](StatementSet& s, MeterFacts&) {
       Set(s.hourly[0].hours[5].fields, "T2Lab", "0");
       Set(s.hourly[0].hours[5].fields, "DTLab", "75.0");
     }},
    {"a day of 23.5 + 1.5 hours", "hours", "TimeLab+TimeErrLab",
     [](StatementSet& s, MeterFacts&) { Set(Fields0(s), "TimeErrLab", "1.500"); }},
    {"a day of 1234 operating hours", "range", "TimeLab", [](StatementSet& s, MeterFacts&) {
       Set(Fields0(s), "TimeLab", "1234.000");
       Set(Fields0(s), "TimeErrLab", "-1210.000");
       Set(s.daily.footer, "ItTimeLab", "1258.000");
       Set(s.daily.footer, "ItTimeErrLab", "-1210.000");
     }},
    {"a first day taking its hours where its record's own day time passes", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts&) {
       RowFacts& f = s.daily.rows[0].facts;
       f.recordBefore = false;
       f.ownDayTime = true;
       f.ownHours = 24.0;
     }},
    // Its record keeps half an hour of flow errors, which the own 24 h
    // leave room for.
    {"a first day's own day time less its record's flow errors", "", "",
     [](StatementSet& s, MeterFacts&) { OwnDayTimeBesideFlowErrors(s, 0.5); }},
    {"a first day's own day time less a quarter hour of its record's half hour of flow errors", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts&) { OwnDayTimeBesideFlowErrors(s, 0.25); }},
    // Modification 06 operates a day the mains went off by the error
    // statistics: 24 h less the half hour off, beside its record's 23 h.
    {"modification 06's first day on the error statistics' time, the mains off", "", "",
     [](StatementSet& s, MeterFacts& f) { MainsOffDayOwnTime(s, f, "QX61Modif06", "23:30:00"); }},
    {"modification 06's first day off the error statistics' time, the mains off an hour", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { MainsOffDayOwnTime(s, f, "QX61Modif06", "23:00:00"); }},
    {"another class's first day on the error statistics' time, the mains off", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { MainsOffDayOwnTime(s, f, "QX61Modif", "23:30:00"); }},
    // ... the work mode left a quarter hour too: 24 h less both stops.
    {"modification 06's first day on the error statistics' time, the mains off and the work mode left", "", "",
     [](StatementSet& s, MeterFacts& f) { MainsOffDayBesideWorkModeLeft(s, f, "00:15:00"); }},
    {"modification 06's first day beyond the error statistics' time, the work mode left longer", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { MainsOffDayBesideWorkModeLeft(s, f, "00:30:00"); }},
    // A record without flow-error hours of its own: the event log's half
    // hour below Qmin, which the counter ran through.
    {"a first day's own day time less the log's flow errors", "", "",
     [](StatementSet& s, MeterFacts&) { OwnDayTimeBesideLoggedFlowErrors(s, "00:30:00"); }},
    {"a first day's own day time less more than the log's quarter hour of flow errors", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts&) { OwnDayTimeBesideLoggedFlowErrors(s, "00:15:00"); }},
    // Kinds that may overlap: the row leaves room for the largest of them
    // (their least union, said 0.5 h here), not for all their 24 h.
    {"a first day's own day time beside overlapping kinds of flow errors", "", "",
     [](StatementSet& s, MeterFacts&) { OwnDayTimeBesideFlowErrors(s, 24.0, 0.5); }},
    {"a first day's own day time beside overlapping kinds, the larger an hour", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts&) { OwnDayTimeBesideFlowErrors(s, 24.0, 1.0); }},
    {"a day's operating time \"----\" beside days that show theirs", "lacks", "TimeLab",
     [](StatementSet& s, MeterFacts&) {
       Set(Fields0(s), "TimeLab", "----");
       Set(Fields0(s), "TimeErrLab", "----");
     }},
    {"a day's heat beyond the range of the readings", "range", "QLab", [](StatementSet& s, MeterFacts&) {
       Set(Fields0(s), "QLab", "42991212.000");
       Set(s.daily.footer, "ItQLab", "42991213.13");
       Set(s.zelt.records[0].fields, "Q", "42991212.000");
       Set(s.zelt.recordsSum, "Q", "42991213.13");
     }},
    {"the protocol sending a pipe the statement shows \"----\" for", "have", "G2", [](StatementSet& s, MeterFacts&) {
       for (DumpRow& r : s.daily.rows)
         for (const char* f : {"M2Lab", "PlusDMLab", "MinusDMLab"}) Set(r.fields, f, "----");
       for (const char* f : {"ItM2Lab", "ItPlusDMLab", "ItMinusDMLab"}) Set(s.daily.footer, f, "----");
     }},
    {"a negative mass", "negative", "M2Lab", [](StatementSet& s, MeterFacts&) {
       Set(Fields0(s), "M2Lab", "-58.00");
       Set(s.daily.footer, "ItM2Lab", "-18.5");
     }},
    {"a negative time without power", "negative", "TnopowerLab",
     [](StatementSet& s, MeterFacts&) { s.daily.answers.tnopower = QStringLiteral("-0.917"); }},
    {"\"0\" for a pipe the day rows show \"----\" for", "have", "ItM2Lab", [](StatementSet& s, MeterFacts&) {
       for (DumpRow& r : s.daily.rows)
         for (const char* f : {"M2Lab", "PlusDMLab", "MinusDMLab"}) Set(r.fields, f, "----");
       Set(s.daily.footer, "ItM2Lab", "0.0");
     }},
    {"+ΔM and −ΔM not the split of M1 - M2", "balance", "PlusDMLab+MinusDMLab",
     [](StatementSet& s, MeterFacts&) { Set(s.hourly[0].hours[3].fields, "PlusDMLab", "0.12"); }},
    // Hour 4's M1 not determined: its balance neither. The "Итого" holds
    // its M2, not its ΔM.
    {"an hour without its balance, accounted in the Итого as its row says", "", "",
     [](StatementSet& s, MeterFacts&) { HourWithoutBalance(s.hourly[0], "0.5"); }},
    {"an hour without its balance, and the Итого's +ΔM off", "balance", "ItPlusDMLab+ItMinusDMLab",
     [](StatementSet& s, MeterFacts&) { HourWithoutBalance(s.hourly[0], "1.5"); }},
    {"a t1 of 0 in the footer's mean", "mean", "ItT1Lab", [](StatementSet& s, MeterFacts&) {
       Set(Fields0(s), "T1Lab", "0");
       Set(Fields0(s), "DTLab", "0");
       Set(s.daily.footer, "ItT1Lab", "30.0");
       Set(s.daily.footer, "ItDTLab", "-17.0");
     }},
    {"a mean over no mass, 0.0 under rows of 70 and 75", "mean", "ItT1Lab", [](StatementSet& s, MeterFacts&) {
       Set(s.daily.footer, "ItT1Lab", "0.0");
       Set(s.daily.footer, "ItDTLab", "-47.0");
     }},
    {"the protocol's mean t1 outside its records' 70..75", "mean", "T1",
     [](StatementSet& s, MeterFacts&) { Set(s.zelt.recordsSum, "T1", "61.4"); }},
    {"the volume captions' protocol: its mean t1 by the mass it sends as V1", "", "",
     [](StatementSet& s, MeterFacts& f) { VolumeCaptions(s, f); }},
    {"the volume captions' protocol: a mean t1 by nothing", "mean", "T1", [](StatementSet& s, MeterFacts& f) {
       VolumeCaptions(s, f);
       Set(s.zelt.recordsSum, "T1", "73.0");
     }},
    // The normal liquid meter's summary shows its volume counters in the
    // mass texts: a reset its rows tell (the period's readings rising from
    // 0 across it) makes its volume the footer's, not their difference.
    {"the normal liquid meter's volume after a reset its rows tell, the footer's", "", "",
     [](StatementSet& s, MeterFacts& f) { LiquidVolumeReset(s, f, "102.5"); }},
    {"the normal liquid meter's volume after that reset, its readings' difference", "source", "DSM1Lab",
     [](StatementSet& s, MeterFacts& f) { LiquidVolumeReset(s, f, "67.6"); }},
    {"the heat counter reset, the summary's heat not the rows'", "source", "DSQLab", [](StatementSet& s, MeterFacts&) {
       Set(s.daily.summary, "S2QLab", "1.30");
       Set(s.daily.summary, "DSQLab", "1.30");
       Set(s.daily.consumption, "QtcLab", "1.300");
     }},
    {"a reset told by its message, the summary's heat taken over a roll-over", "source", "DSQLab",
     [](StatementSet& s, MeterFacts&) {
       s.daily.rows[1].notes << QStringLiteral(
           "! [1] Согласно суточной статистике за 02-03-21 произошёл сброс интегратора количества теплоты.");
       Set(s.daily.summary, "S2QLab", "101.50");
       Set(s.daily.summary, "DSQLab", "1.50");
       Set(s.daily.consumption, "QtcLab", "1.500");
     }},
    // The operating-time counter started again on 02.03, the heat reading
    // still rising to 101.00: the modified firmware's heat integrator
    // started again with it (its hours read none), the rows' 2.38 stand in.
    {"the modified firmware's heat beside its operating-time counter's reset, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) {
       f.className = QStringLiteral("QX61Modif");
       WorkTimeResetBelowRisingHeat(s);
     }},
    {"modification 07's heat beside its counter's restart read, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { Modif07CounterRestartBelowRisingHeat(s.hourly[0], f, "1.13"); }},
    {"modification 07's second volume beside its counter's restart read, its end reading since the restart", "",
     "", [](StatementSet& s, MeterFacts& f) { Modif07CounterRestartBelowRisingVolume(s.hourly[0], f, "39.9"); }},
    {"modification 07's second volume beside its counter's time since a restart near its limit, its end reading",
     "", "", [](StatementSet& s, MeterFacts& f) {
       Modif07CounterRestartBelowRisingVolume(s.hourly[0], f, "39.9", "99999.760");
     }},
    {"modification 07's second volume beside its counter's roll-over near its limit, its end reading",
     "reading", "DSV2Lab", [](StatementSet& s, MeterFacts& f) {
       Modif07CounterRestartBelowRisingVolume(s.hourly[0], f, "39.9", "99999.995");
     }},
    {"modification 07's second volume beside its counter's restart read, neither its end reading nor its "
     "readings' difference", "reading", "DSV2Lab",
     [](StatementSet& s, MeterFacts& f) { Modif07CounterRestartBelowRisingVolume(s.hourly[0], f, "42.0"); }},
    {"modification 07's heat beside its counter's restart read, neither the rows' nor its readings'", "reading",
     "DSQLab", [](StatementSet& s, MeterFacts& f) { Modif07CounterRestartBelowRisingHeat(s.hourly[0], f, "0.90"); }},
    // Reading the hours' 24 h, it gained 14: it started again while it
    // stood. Reading 24.5 h, it ran on past them and tells no restart.
    {"modification 07's heat beside a counter reading the hours it gained less than, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { Modif07CounterReadsTheHours(s.hourly[0], f, "24.000"); }},
    // Its first hour without its record, the page's time (the error
    // statistics' of that hour) covering the day: so too.
    {"modification 07's heat beside a counter reading the hours, the first without its record, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) {
       Modif07CounterReadsTheHours(s.hourly[0], f, "24.000");
       s.hourly[0].hours[0].facts.record = false;
     }},
    {"modification 07's heat beside a counter reading past the hours, the first without its record", "reading",
     "DSQLab", [](StatementSet& s, MeterFacts& f) {
       Modif07CounterReadsTheHours(s.hourly[0], f, "24.500");
       s.hourly[0].hours[0].facts.record = false;
     }},
    {"modification 07's heat beside a counter reading past the hours, not the rows'", "reading", "DSQLab",
     [](StatementSet& s, MeterFacts& f) { Modif07CounterReadsTheHours(s.hourly[0], f, "24.500"); }},
    // The QX61Modif's gained 14 h of them: it started again within the day
    // (its hours read it across hours without their record, and post no
    // reset). Gaining all 24, it ran through the day.
    {"the modified firmware's heat beside a counter gaining less than its hours operated, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { ModifCounterGainedShortOfTheHours(s.hourly[0], f, "10.000"); }},
    {"the modified firmware's heat beside a counter gaining what its hours operated, not the rows'", "reading",
     "DSQLab", [](StatementSet& s, MeterFacts& f) { ModifCounterGainedShortOfTheHours(s.hourly[0], f, "0.000"); }},
    {"modification 07's second volume after its reset told in the words of its mass, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { Modif07SecondVolumeReset(s, f, "127.5"); }},
    {"modification 07's second volume after that reset, its readings' difference", "source", "DSV2Lab",
     [](StatementSet& s, MeterFacts& f) { Modif07SecondVolumeReset(s, f, "96.9"); }},
    {"the normal 'M' line's heat beside M2's reset alone, its readings' difference", "", "",
     [](StatementSet& s, MeterFacts& f) { NormalMLineM2ResetAlone(s, f, "102.38"); }},
    {"the normal 'M' line's heat beside M2's reset alone, not its readings' difference", "reading", "DSQLab",
     [](StatementSet& s, MeterFacts& f) { NormalMLineM2ResetAlone(s, f, "101.00"); }},
    {"the normal firmware's heat beside that reset, not its readings' difference", "reading", "DSQLab",
     [](StatementSet& s, MeterFacts&) { WorkTimeResetBelowRisingHeat(s); }},
    {"the 'M' line's third channel restarted with its counter, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { ThirdChannelRestartedWithCounter(s.hourly[0], f, "6.0"); }},
    {"the 'M' line's third channel restarted with its counter, not the rows'", "source", "DSM3Lab",
     [](StatementSet& s, MeterFacts& f) { ThirdChannelRestartedWithCounter(s.hourly[0], f, "5.0"); }},
    {"the normal 'M' line's counter restarted with its integrators, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) {
       NormalMLineRestartBelowRisingCounter(s.hourly[0], f, "QX61NormalM02", "24.000");
     }},
    {"the normal 'M' line's counter restarted with its integrators, not the rows'", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) {
       NormalMLineRestartBelowRisingCounter(s.hourly[0], f, "QX61NormalM02", "13.000");
     }},
    {"the modified 'M' line's counter beside its heat's restart, not its readings' difference", "reading",
     "DSTnarLab", [](StatementSet& s, MeterFacts& f) {
       NormalMLineRestartBelowRisingCounter(s.hourly[0], f, "QX61ModifM02", "24.000");
     }},
    {"the 'M' line's period counter below its rows' time, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { MLinePeriodCounterBelowItsRows(s, f, "47.500"); }},
    {"the 'M' line's period counter below its rows' time, its end reading", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { MLinePeriodCounterBelowItsRows(s, f, "22.000"); }},
    {"the 'M' line's period counter rolled over below its rows' time, M1 the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { MLinePeriodCounterRolledOverBelowItsRows(s, f, "100.0"); }},
    {"the 'M' line's period counter rolled over below its rows' time, M1 not its readings' difference", "source",
     "DSM1Lab", [](StatementSet& s, MeterFacts& f) { MLinePeriodCounterRolledOverBelowItsRows(s, f, "48.6"); }},
    {"the 'M' line's third channel restarted with its counter by its readings, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { ThirdChannelRestartedByCounterReadings(s.hourly[0], f, "6.0"); }},
    {"the 'M' line's third channel restarted with its counter by its readings, not the rows'", "source", "DSM3Lab",
     [](StatementSet& s, MeterFacts& f) { ThirdChannelRestartedByCounterReadings(s.hourly[0], f, "0.9"); }},
    {"QX-61/3's third channel restarted with its counter, the rows'", "", "",
     [](StatementSet& s, MeterFacts& f) { ThirdChannelRestartedWithCounter(s.hourly[0], f, "6.0", "QX613Close"); }},
    {"QX-61/3's third channel restarted with its counter, not the rows'", "source", "DSM3Lab",
     [](StatementSet& s, MeterFacts& f) { ThirdChannelRestartedWithCounter(s.hourly[0], f, "5.0", "QX613Close"); }},
    // Readings rising 0.9 t, past the 0.5 t its rows counted, the last
    // hour without its record: the third channel ran on through the
    // counter's restart, its readings stand. With every hour there the
    // rows are the day's.
    {"QX-61/3's third channel rising past its rows short of an hour beside the counter's restart, its readings'", "",
     "", [](StatementSet& s, MeterFacts& f) { ThirdChannelRisingPastItsRows(s.hourly[0], f, "0.9", true); }},
    {"QX-61/3's third channel rising past its rows short of an hour beside the counter's restart, not the rows'",
     "reading", "DSM3Lab",
     [](StatementSet& s, MeterFacts& f) { ThirdChannelRisingPastItsRows(s.hourly[0], f, "0.5", true); }},
    {"QX-61/3's third channel rising past all its rows beside the counter's restart, not its readings'", "source",
     "DSM3Lab", [](StatementSet& s, MeterFacts& f) { ThirdChannelRisingPastItsRows(s.hourly[0], f, "0.9", false); }},
    {"QX-61/3's third channel rising past its rows beside its own restart told, not its readings'", "source",
     "DSM3Lab", [](StatementSet& s, MeterFacts& f) {
       ThirdChannelRisingPastItsRows(s.hourly[0], f, "0.9", true);
       s.hourly[0].summaryMessages << QStringLiteral(
           "! [1] Согласно суточной статистике за 02-03-21 произошёл сброс интегратора массы теплоносителя для "
           "третьего трубопровода.");
     }},
    // The modified 'M' line may restart a pipe alone: beside that, the third
    // channel's readings rising past its rows short of an hour stand.
    {"the 'M' line's third channel rising past its rows short of an hour beside M1's restart alone, its readings'",
     "", "", [](StatementSet& s, MeterFacts& f) { MLineThirdChannelBesidePipeRestart(s.hourly[0], f, "0.9", false); }},
    {"the 'M' line's third channel rising past its rows beside M1's and the counter's restart, not the rows'",
     "source", "DSM3Lab",
     [](StatementSet& s, MeterFacts& f) { MLineThirdChannelBesidePipeRestart(s.hourly[0], f, "0.9", true); }},
    // A first pipe's mass read going back is told as its own restart: the
    // meter's other integrators ran on.
    {"QX-61/3's third channel the rows' beside only a first pipe's restart", "reading", "DSM3Lab",
     [](StatementSet& s, MeterFacts& f) {
       ThirdChannelRestartedWithCounter(s.hourly[0], f, "6.0", "QX613Close");
       s.hourly[0].statisticsMessages = {QStringLiteral("! [1] Согласно часовой статистике за 02-03-21 11:00:00 "
                                                        "произошёл сброс интегратора массы теплоносителя для первого "
                                                        "трубопровода.")};
     }},
    {"a QX-61/3 counter ending below its rows' hours restarted, the rows' time", "", "",
     [](StatementSet& s, MeterFacts& f) { Qx613CounterEnds(s, f, "30.000"); }},
    {"a QX-61/3 counter ending above its rows' hours, the rows' time, not its difference", "reading", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { Qx613CounterEnds(s, f, "49.900"); }},
    // The rows operated 47.5 h: a counter that gained 30 h restarted
    // within the period, though it ends above them.
    {"a QX-61/3 counter gaining less than its rows' hours restarted, the rows' time", "", "",
     [](StatementSet& s, MeterFacts& f) { Qx613CounterEnds(s, f, "50.000", "20.000"); }},
    {"a QX-61/3 counter gaining its rows' hours, the rows' time, not its difference", "reading", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { Qx613CounterEnds(s, f, "50.000", "2.000"); }},
    // The row is the counter's difference less the flow errors it ran on
    // through: the hours' "Итого" of the log's minutes a float step off it.
    // The normal liquid meter's counter stands only where its log says: a
    // gain more than an hour short of the hours operated is a restart.
    {"a liquid counter's gain more than an hour short of its hours beside the rows' time", "", "",
     [](StatementSet& s, MeterFacts& f) { LiquidCounterOfTheRows(s, f, "24.000"); }},
    {"a liquid counter's gain within an hour of its hours beside the rows' time", "reading", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { LiquidCounterOfTheRows(s, f, "34.500"); }},
    // So where an hour without its record has the log's time.
    // A day's counter read as a roll-over minutes beyond the day, no
    // restart by the hour a clock set back may give: the period keeps them.
    {"the period's counter with a day's roll-over beyond the day", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterRolledOverBeyondADay(s, f, "14.160"); }},
    {"the period's counter beyond a day's roll-over within the day", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { CounterRolledOverBeyondADay(s, f, "14.000"); }},
    {"a liquid counter's gain more than an hour short of its hours beside an hour without its record", "", "",
     [](StatementSet& s, MeterFacts& f) { LiquidCounterBesideAnHourWithoutRecord(s, f, "24.000"); }},
    {"a liquid counter's gain within an hour of its hours beside an hour without its record", "reading",
     "DSTnarLab", [](StatementSet& s, MeterFacts& f) { LiquidCounterBesideAnHourWithoutRecord(s, f, "34.500"); }},
    // The modified liquid meter's counter reading just what the hours
    // operated, though it gained more than an hour less, started again.
    {"a modified liquid counter reading its hours, more than an hour beyond its gain", "", "",
     [](StatementSet& s, MeterFacts& f) { LiquidModifCounterReadingTheHours(s, f, "11.500"); }},
    {"a modified liquid counter reading its hours, within an hour of its gain", "reading", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { LiquidModifCounterReadingTheHours(s, f, "0.500"); }},
    {"a day mean outside its hours", "across", "T1Lab",
     [](StatementSet& s, MeterFacts& f) { DayMeanBesideRepeatedHour(s, f, false); }},
    {"a day mean outside its hours beside the first of a repeated hour's records", "", "",
     [](StatementSet& s, MeterFacts& f) { DayMeanBesideRepeatedHour(s, f, true); }},
    {"hours above the day of a lost hour's record", "across", "ItM1Lab",
     [](StatementSet& s, MeterFacts& f) { HoursAboveTheDayOfALostHour(s, f, "QX61ModifM02"); }},
    {"the adapter data's hours above its day of mean flows of a lost hour's record", "", "",
     [](StatementSet& s, MeterFacts& f) { HoursAboveTheDayOfALostHour(s, f, "Pn7701Modif"); }},
    {"a day row of the counter less its flow errors a float step off the hours' total", "", "",
     [](StatementSet& s, MeterFacts& f) { RowOfACounterNearTheLimitLessFlowErrors(s, f, "14.993"); }},
    {"a day row of the counter less its flow errors beyond a float step off the hours' total", "across",
     "ItTimeLab", [](StatementSet& s, MeterFacts& f) { RowOfACounterNearTheLimitLessFlowErrors(s, f, "14.950"); }},
    {"a day row of all its hours a float step of the counter's readings over the day summary's", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterNearTheLimitBesideTheRow(s, f, "23.992"); }},
    {"a day row of all its hours beyond a float step over the day summary's", "across", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { CounterNearTheLimitBesideTheRow(s, f, "23.950"); }},
    {"the line's Tраб of the log's minutes beside a row a float step off them", "", "",
     [](StatementSet& s, MeterFacts&) { HourNearTheLimitBesideTheLine(s, "23.943"); }},
    {"the line's Tраб further off the rows than their float steps", "source", "TrabLab",
     [](StatementSet& s, MeterFacts&) { HourNearTheLimitBesideTheLine(s, "23.900"); }},
    {"the line's Tраб of the log's minutes beside a day row of the rows a float step off them", "", "",
     [](StatementSet& s, MeterFacts&) { HourNearTheLimitBesideTheLine(s, "23.943", "23.95", "23.953"); }},
    {"the line's Tраб of the log's minutes beside a day row beyond the rows' float steps", "across", "TrabLab",
     [](StatementSet& s, MeterFacts&) { HourNearTheLimitBesideTheLine(s, "23.943", "23.97", "23.953"); }},
    {"the summary's heat not its end reading less its start reading", "reading", "DSQLab",
     [](StatementSet& s, MeterFacts&) { Set(s.daily.summary, "S2QLab", "102.88"); }},
    // The clock set back an hour on 02.03: its counter ran 25 h, the day
    // operated its 24.
    {"a day's counter 25 h apart, its operating time cut to the day", "", "",
     [](StatementSet& s, MeterFacts& f) { ClockStepCounter(s.hourly[0], f, "24.000"); }},
    {"a day's counter 25 h apart, its operating time neither theirs nor the day's", "reading", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { ClockStepCounter(s.hourly[0], f, "23.500"); }},
    {"the footer's heat not the counters' difference over days of counters", "source", "DSQLab",
     [](StatementSet& s, MeterFacts& f) {
       f.counterDays = true;
       Set(s.daily.footer, "ItQLab", "7.38");
       Set(s.zelt.recordsSum, "Q", "7.38");
       Set(Fields0(s), "QLab", "6.250");
       Set(s.zelt.records[0].fields, "Q", "6.250");
     }},
    {"the protocol's heat not the readings' difference over days of counters", "across", "Q",
     [](StatementSet& s, MeterFacts& f) { FirstDayHeatUnknown(s, f, "0.000"); }},
    {"a day's heat its readings cannot give, \"0\" in its row and record", "",  "",
     [](StatementSet& s, MeterFacts& f) { FirstDayHeatUnknown(s, f, "0"); }},
    {"a blank summary figure", "figure", "DSQLab", [](StatementSet& s, MeterFacts&) {
       Set(s.daily.summary, "DSQLab", "");
       Set(s.daily.consumption, "QtcLab", "");
     }},
    {"the summary's line not adding up", "hours", "TrabLab+TminLab+TmaxLab+T4Lab",
     [](StatementSet& s, MeterFacts&) { Set(s.daily.summary, "TminLab", "1.000"); }},
    {"the hourly period over hours the archive does not cover", "period", "HourPeriodText",
     [](StatementSet&, MeterFacts& f) { f.hourArchiveTo = 44257.5; }},
    {"the consumption's parts as their formulas give them", "", "",
     [](StatementSet& s, MeterFacts& f) { Rated(s, f); }},
    {"the heat of the hours not operating off the metered heat's rate", "consumption", "QerrLab",
     [](StatementSet& s, MeterFacts& f) {
       Rated(s, f);
       Set(s.daily.consumption, "QerrLab", "0.05");
       Set(s.daily.consumption, "QpotrLab", "2.55");
     }},
    // The period's heat not determined still rates the hours not operating,
    // by the heat the statement holds; no whole beside it.
    {"the hours not operating rated beside a heat not determined", "", "",
     [](StatementSet& s, MeterFacts& f) {
       RatedBesideHeatNotDetermined(s, f);
       Set(s.daily.consumption, "QpotrLab", "-");
     }},
    {"a whole beside a heat not determined", "consumption", "QpotrLab",
     [](StatementSet& s, MeterFacts& f) { RatedBesideHeatNotDetermined(s, f); }},
    {"the whole consumption not the sum of its parts", "consumption", "QpotrLab", [](StatementSet& s, MeterFacts& f) {
       Rated(s, f);
       Set(s.daily.consumption, "QpotrLab", "2.63");
     }},
    {"the hourly summary's heat of the day other than the daily row's", "across", "DSQLab",
     [](StatementSet& s, MeterFacts&) {
       Set(s.hourly[0].summary, "S2QLab", "102.58");
       Set(s.hourly[0].summary, "DSQLab", "1.33");
     }},
    {"a day's t1 outside the hours of its hourly statement", "across", "T1Lab", [](StatementSet& s, MeterFacts&) {
       Set(s.daily.rows[1].fields, "T1Lab", "0.0");
       Set(s.daily.rows[1].fields, "DTLab", "-50.0");
     }},
    {"volumes under a caption of masses", "caption", "GetMassPerHourCaption", [](StatementSet& s, MeterFacts& f) {
       f.volumeColumns = true;
       s.hourly[0].captions = {{QStringLiteral("GetMassPerHourCaption"),
                                QStringLiteral("Масса теплоносителя за час, М, тонн")}};
     }},
    {"the hourly summary's Tраб other than its hours'", "source", "TrabLab", HourlyLineOffItsHours},
    {"an hourly statement without the line, its Итого's time the daily row's", "", "",
     [](StatementSet& s, MeterFacts& f) { HourlyWithoutLine(s, f, "24.000"); }},
    {"an hourly statement without the line, its Итого's time other than the daily row's", "across", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) { HourlyWithoutLine(s, f, "14.000"); }},
    {"a liquid meter's mean flow over a day without flow", "", "",
     [](StatementSet& s, MeterFacts& f) { FlowsOfDays(s, f, "1.3"); }},
    {"a liquid meter's mean flow leaving out a day without flow", "mean", "ItQ1Lab",
     [](StatementSet& s, MeterFacts& f) { FlowsOfDays(s, f, "2.6"); }},
    {"a liquid meter's mean flow of the days whose flow passed", "", "",
     [](StatementSet& s, MeterFacts& f) { FlowOfADayRejected(s, f, "2.6"); }},
    {"a liquid meter's mean flow taking a rejected day's as 0", "mean", "ItQ1Lab",
     [](StatementSet& s, MeterFacts& f) { FlowOfADayRejected(s, f, "1.3"); }},
    {"the hours' Итого a float step of the counter off its difference", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterNearItsLimit(s, f, "23.992", "0.008", "47.492", "0.508"); }},
    {"the hours' Итого further off the counter's difference than its step", "across", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) { CounterNearItsLimit(s, f, "23.970", "0.030", "47.470", "0.530"); }},
    {"the hours' idle Итого their rows' float steps off the row's", "", "",
     [](StatementSet& s, MeterFacts& f) { HoursFloatStepsOffBesideTheCounter(s, f, "0.03"); }},
    {"the hours' idle Итого further off the row's than their rows' float steps", "across", "ItTimeErrLab",
     [](StatementSet& s, MeterFacts& f) { HoursFloatStepsOffBesideTheCounter(s, f, "0.10"); }},
    {"the rows beside the line's flow errors a float step over the period, by readings near the limit", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterRowsBesideFlowErrors(s, f, "99989.172", "36.682"); }},
    {"the rows beside the line's flow errors over the period by more than the readings' steps", "source",
     "DSTnarLab", [](StatementSet& s, MeterFacts& f) { CounterRowsBesideFlowErrors(s, f, "1000.000", "1047.500"); }},
    {"the counter's difference an hour above the rows, a clock correction logged on a day of the period", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterHourAboveTheRows(s, f, "02.03.2021"); }},
    {"the counter's difference an hour above the rows, no clock correction logged", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { CounterHourAboveTheRows(s, f, nullptr); }},
    {"the footer's time the float sum of rows printed to 3 decimals", "", "",
     [](StatementSet& s, MeterFacts& f) { RowsWithoutIdleTime(s, f, "30.284"); }},
    {"the footer's time more than its rows' hours", "range", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) { RowsWithoutIdleTime(s, f, "30.294"); }},
    {"a protocol's record other than its day", "across", "Tnar",
     [](StatementSet& s, MeterFacts&) { Set(s.zelt.records[1].fields, "Tnar", "0.000"); }},
    {"two operating times in one protocol", "across", "VALUE", [](StatementSet& s, MeterFacts&) {
       s.zelt.workCounters[1] = {{"ID", "Tnar"}, {"VALUE", "96.000"}, {"QVALUE", "0.0"}};
     }},
    // Every hour of the two days operated; the daily summary's line shows an
    // hour below Qmin (no protocol: it would carry two operating times).
    {"the line's operating time leaving out the flow errors the rows ran through", "", "",
     [](StatementSet& s, MeterFacts&) {
       s.zelt = {};
       SetTimes(s.daily, {.row = 0, .operating = "24.000", .idle = "0.000", .footerOperating = "48.000",
                          .footerIdle = "0.000", .counter = "48.000", .counterIdle = "0.000", .trab = "47.000",
                          .tmin = "1.000"});
       s.daily.answers.t4 = QStringLiteral("0.000");
     }},
    // Days of counters (modified firmware): day 1's counter ran 24 h
    // through an hour below Qmin, which its row leaves out (23 + 1); the
    // summary shows the counter's 48 h beside the line's Tраб 47 + Tmin 1.
    {"a day of counters leaving out the flow errors its counter ran through", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterThroughFlowErrors(s, f, "23.000", "1.000"); }},
    {"a day of counters taking the flow errors its counter ran through for operating", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { CounterThroughFlowErrors(s, f, "24.000", "0.000"); }},
    // The hourly statement's day: the counter ran 24 h through 45 min
    // below Qmin, which the day row leaves out (23.25 + 0.75).
    {"the rows leaving out the dT time the line prints to a tenth", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterThroughDtToATenth(s, f, "47.133"); }},
    {"the rows leaving out 0.4 h less than the dT time the line prints to a tenth", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { CounterThroughDtToATenth(s, f, "47.533"); }},
    {"the day row leaving out the flow errors the day's counter ran through", "", "",
     [](StatementSet& s, MeterFacts& f) {
       DayCounterThroughFlowErrors(s, f);
       HourLeavesOutFlowErrors(s);
       SetTimes(s.daily, {.row = 1, .operating = "23.250", .idle = "0.750", .footerOperating = "46.750",
                          .footerIdle = "1.250", .counter = "46.750", .counterIdle = "1.250", .trab = "46.750",
                          .tmin = "0.750"});
     }},
    {"the day row taking the flow errors the day's counter ran through for operating", "across", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { DayCounterThroughFlowErrors(s, f); }},
    // The same hour's 15 min read by a counter near its limit: 15.469 min,
    // a float step of its readings off the log's minutes.
    {"the hours' Итого a step of the rows' readings off the line's minutes", "", "",
     [](StatementSet& s, MeterFacts& f) { HourNearTheLimitBesideFlowErrors(s, f, "23.26"); }},
    {"the hours' Итого further off the line's minutes than the rows' steps", "across", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) { HourNearTheLimitBesideFlowErrors(s, f, "23.28"); }},
    // The counter ran on through flow errors beside hours stopped: the day
    // row operates what its hours show, not the counter's time cut to what
    // the flow errors leave of the day.
    {"the day row of what its hours show, less the flow errors its counter ran through", "", "",
     [](StatementSet& s, MeterFacts& f) { CounterLessFlowErrors(s, f, "16.000"); }},
    {"the day row between the counter's time and what its hours show", "across", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { CounterLessFlowErrors(s, f, "18.000"); }},
    // The counter's 24 h held an hour of dT below dTmin, which the day row
    // leaves out, as its hours do (23 + 1).
    {"the day row the counter's difference less its dT time, as its hours", "", "",
     [](StatementSet& s, MeterFacts& f) { DayRowWithoutDtTime(s, f, "23.000"); }},
    {"the day row an hour less than the counter's difference without its dT time", "across", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { DayRowWithoutDtTime(s, f, "22.000"); }},
    // A clock set back: a day row of the hours its page shows, the hour
    // stamped twice one row of one hour; the period's counter keeps it.
    {"a clock set back: the day row of its hours, the period's counter beyond the rows", "", "",
     [](StatementSet& s, MeterFacts& f) { ClockSetBackOnSecondDay(s, f, true, "23.000"); }},
    {"a clock set back: the day row of its counter beside its hours", "across", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) { ClockSetBackOnSecondDay(s, f, true, "24.000", "48.000"); }},
    // A page without the line: its "Итого" leaves out the repeated hour's
    // second run, which the day row takes.
    {"a clock set back: the day row of its counter an hour above the Итого of a page without the line", "", "",
     [](StatementSet& s, MeterFacts& f) {
       ClockSetBackOnSecondDay(s, f, true, "24.000", "48.000");
       f.hourlyFields.remove(QStringLiteral("TrabLab"));
       Set(s.daily.summary, "DSTerrLab", "0.000");
     }},
    {"a clock set back: the day row two hours above the Итого of a page without the line", "across", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) {
       ClockSetBackOnSecondDay(s, f, true, "24.000", "48.000");
       f.hourlyFields.remove(QStringLiteral("TrabLab"));
       Set(s.daily.summary, "DSTerrLab", "0.000");
       Set(s.hourly[0].totals, "ItTimeLab", "22.00");
     }},
    {"the Итого for the line of a page keeping a repeated hour's first run, within its hour of the row", "", "",
     [](StatementSet& s, MeterFacts& f) {
       FirstRunKeptBesideTheRowsOtherRun(s, f, "23.667", "0.333", "47.167", "0.833");
     }},
    {"the Итого for the line of a page keeping a repeated hour's first run, beyond its hour of the row", "across",
     "ItTimeLab", [](StatementSet& s, MeterFacts& f) {
       FirstRunKeptBesideTheRowsOtherRun(s, f, "22.500", "1.500", "46.000", "2.000");
     }},
    {"the day row an hour short of its counter where no hour was stamped twice", "across", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { ClockSetBackOnSecondDay(s, f, false, "23.000"); }},
    {"the period's counter beyond the rows more than the clock set back", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { ClockSetBackOnSecondDay(s, f, true, "23.000", "48.500"); }},
    // No hour stamped twice: the day's counter an hour beyond what the mains
    // left it tells the clock set back.
    {"a day's counter an hour beyond the mains' stops, the period's counter beyond the rows", "", "",
     [](StatementSet& s, MeterFacts& f) { ClockSetBackUnseenBesideMainsOff(s, f, "1024.000", "24.000", "47.500"); }},
    {"a day's counter within the mains' stops, the period's counter beyond the rows", "source", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { ClockSetBackUnseenBesideMainsOff(s, f, "1023.000", "23.000", "47.500"); }},
    {"a day's counter two hours beyond the mains' stops, the period's counter beyond the rows", "source",
     "DSTnarLab", [](StatementSet& s, MeterFacts& f) { ClockSetBackUnseenBesideMainsOff(s, f, "1025.000", "25.000", "48.500"); }},
    // Without the day before's record: the record's own 20 h less the 4 h
    // below Qmin it ran on through, 16 h as its hours show; or less none of
    // them (20 h): any of their part, no more.
    {"the record's own day time less all the flow errors it ran through", "", "",
     [](StatementSet& s, MeterFacts& f) { OwnTimeLessFlowErrors(s, f, "16.000"); }},
    {"the record's own day time less more than its flow errors", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { OwnTimeLessFlowErrors(s, f, "15.000"); }},
    // A clock set back: the record's own time of its 25 h beside its flow
    // errors comes to more than the 24 its hours show.
    {"a clock set back: the day row of its record's own time beside its flow errors", "", "",
     [](StatementSet& s, MeterFacts& f) { OwnTimeOfClockStepDay(s, f, true); }},
    {"the record's own time beside its flow errors over the day where no hour was stamped twice", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { OwnTimeOfClockStepDay(s, f, false); }},
    {"a clock set back: the day row of its record's own time beside the clock correction its log holds", "", "",
     [](StatementSet& s, MeterFacts& f) { OwnTimeOfClockStepDay(s, f, false, "02.03.2021"); }},
    {"the record's own time over the day beside a clock correction logged the day before", "hours", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { OwnTimeOfClockStepDay(s, f, false, "01.03.2021"); }},
    {"the day row cut to what the line's dT of one decimal leaves", "", "",
     [](StatementSet& s, MeterFacts& f) { DayCounterThroughDtTime(s, f, "23.250"); }},
    {"the day row an hour short of what the line's dT of one decimal leaves", "across", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { DayCounterThroughDtTime(s, f, "22.250"); }},
    {"the day row a float step under a counter within the line's rounded-down dT of its cut", "", "",
     [](StatementSet& s, MeterFacts& f) { DayCounterBesideDtRoundedDown(s, f, "23.163"); }},
    {"the day row beside a counter an hour over it below the cut", "across", "DSTnarLab",
     [](StatementSet& s, MeterFacts& f) { DayCounterBesideDtRoundedDown(s, f, "22.163"); }},
    {"the hourly \"Итого\" counting the flow errors the day row leaves out", "across", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) {
       DayCounterThroughFlowErrors(s, f);
       SetTimes(s.daily, {.row = 1, .operating = "23.250", .idle = "0.750", .footerOperating = "46.750",
                          .footerIdle = "1.250", .counter = "46.750", .counterIdle = "1.250", .trab = "46.750",
                          .tmin = "0.750"});
     }},
    {"the day row counting the hours after the archive's end as not operating", "across", "ItTimeErrLab",
     [](StatementSet& s, MeterFacts& f) { ArchiveEndsAtNoon(s, f, "12.000", "12.000"); }},
    {"the daily summary's flow errors past the archive's end", "across", "TminLab+TmaxLab",
     [](StatementSet& s, MeterFacts& f) { BelowQminPastArchiveEnd(s, f, "2.500"); }},
    {"a day without its M2 and balance, the sums of the other day", "", "",
     [](StatementSet& s, MeterFacts& f) { SecondMassUnknown(s, f, "0.5"); }},
    {"a day without its M2 and balance, the footer's balance with that day's M1", "balance",
     "ItPlusDMLab+ItMinusDMLab", [](StatementSet& s, MeterFacts& f) { SecondMassUnknown(s, f, "60.5"); }},
    {"a day row's operating time of the whole day beside its heat since a restart", "across", "TimeLab",
     [](StatementSet& s, MeterFacts&) { RestartOnSecondDay(s); }},
    {"the hours before a restart within a day not left out of the summary's operating time", "across", "T4Lab",
     [](StatementSet& s, MeterFacts&) { RestartOnSecondDay(s); }},
    {"masses sent beside the volumes printed", "", "", VolumesBesideMasses},
    {"a return mass sent below its volume at any water's density", "density", "G2",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       Set(s.daily.rows[1].fields, "V2Lab", "46.50");
     }},
    // Day 2's volume not known: the footer's volume is day 1's, its mass
    // both days'.
    {"a footer's mass beside the volume of the days whose volume is known", "", "",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       Set(s.daily.rows[1].fields, "V1Lab", "0");
       Set(s.daily.footer, "ItV1Lab", "61.5");
     }},
    // The same in a block's "Итого" of the two days.
    {"a block's mass beside the volume of the days whose volume is known", "", "",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       Set(s.daily.rows[1].fields, "V1Lab", "0");
       Set(s.daily.footer, "ItV1Lab", "61.5");
       BlockOfTheTwoDays(s);
     }},
    {"a block's mass beside a volume of fewer days than its own", "density", "M1Lab",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       BlockOfTheTwoDays(s);
       Set(s.daily.rows.back().fields, "V1Lab", "61.5");
     }},
    {"a footer's mass beside a volume of fewer days than its own", "density", "ItM1Lab",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       Set(s.daily.footer, "ItV1Lab", "61.5");
     }},
    // Day 2's temperatures rejected: its row prints the volumes and masses
    // "0", which the protocol sends so; the records sum is day 1's.
    {"a day's masses not known beside its volumes, sent as not known", "", "",
     [](StatementSet& s, MeterFacts& f) { MassesOfSecondDayUnknown(s, f); }},
    {"a day's mass sent \"0\" beside the mass and volume its row prints", "across", "G1",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       Set(s.zelt.records[1].fields, "G1", "0");
       Set(s.zelt.recordsSum, "G1", "60.0");
     }},
    // Day 1 ran nothing (0.00 t), day 2's masses are not known: the footer
    // and the records sum 0.0 t beside day 2's volumes.
    {"a records sum of no mass beside the volumes of a day whose masses are not known", "", "",
     [](StatementSet& s, MeterFacts& f) {
       MassesOfSecondDayUnknown(s, f);
       for (const char* field : {"M1Lab", "M2Lab", "PlusDMLab", "V1Lab", "V2Lab"}) Set(Fields0(s), field, "0.00");
       for (const char* field : {"G1", "G2", "dGplus"}) Set(s.zelt.records[0].fields, field, "0.00");
       for (const char* field : {"ItM1Lab", "ItM2Lab", "ItPlusDMLab"}) Set(s.daily.footer, field, "0.0");
       for (const char* field : {"G1", "G2", "dGplus"}) Set(s.zelt.recordsSum, field, "0.0");
       Set(s.daily.footer, "ItV1Lab", "41.0");
       Set(s.daily.footer, "ItV2Lab", "40.0");
     }},
    // A day whose hours read the pipe going back nets both ways: no density.
    {"a day's net mass beside its net volume after its hours' flow backwards", "", "",
     [](StatementSet& s, MeterFacts& f) { NetOfAFlowBackwards(s, f, true); }},
    {"a day's mass below its volume at any water's density, no flow backwards told", "density", "M1Lab",
     [](StatementSet& s, MeterFacts& f) { NetOfAFlowBackwards(s, f, false); }},
    {"a day's mass 0.00, sent so, beside the volume its row prints", "density", "M1Lab",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       Set(s.daily.rows[1].fields, "M1Lab", "0.00");
       Set(s.zelt.records[1].fields, "G1", "0.00");
     }},
    {"a records sum of masses below the footer's volumes at any water's density", "density", "G1",
     [](StatementSet& s, MeterFacts& f) {
       VolumesBesideMasses(s, f);
       Set(s.daily.footer, "ItV1Lab", "122.5");
     }},
    {"a day's mass above its volume in the hourly summary", "density", "DSM1Lab", [](StatementSet& s, MeterFacts& f) {
       f.hourlyFields.insert(QStringLiteral("DSV1Lab"));
       Set(s.hourly[0].summary, "DSV1Lab", "39.8");
     }},
    {"a day's mass beside its volume \"0\" (no figure)", "", "", [](StatementSet& s, MeterFacts& f) {
       f.hourlyFields.insert(QStringLiteral("DSV1Lab"));
       Set(s.hourly[0].summary, "DSV1Lab", "0");
     }},
    {"a day's volume the hours' where every hour has its record", "", "",
     [](StatementSet& s, MeterFacts& f) { DayVolumes(s, f, "40.0"); }},
    {"a day's volume off the hours' where every hour has its record", "source", "DSV1Lab",
     [](StatementSet& s, MeterFacts& f) { DayVolumes(s, f, "38.0", "38.00"); }},
    {"a day's volume its record's beside an hour's volume \"0\" (not known)", "", "",
     [](StatementSet& s, MeterFacts& f) {
       DayVolumes(s, f, "40.0");
       Set(s.hourly[0].hours[3].fields, "V1Lab", "0");
       Set(s.hourly[0].totals, "ItV1Lab", "38.3");
     }},
    // The volume integrator restarted within 02.03: the summary's volume is
    // the rows', unless an hour's is not known ("0" beside its mass).
    {"a day's volume off the rows' after its counter's reset", "source", "DSV1Lab",
     [](StatementSet& s, MeterFacts& f) {
       DayVolumes(s, f, "41.0", "41.00");
       s.hourly[0].summaryMessages << QStringLiteral(
           "! [2] Согласно суточной статистике за 02-03-21 произошёл сброс интегратора объема теплоносителя для "
           "первого трубопровода.");
     }},
    {"a day's volume its mass's after its counter's reset, an hour's volume \"0\"", "", "",
     [](StatementSet& s, MeterFacts& f) {
       DayVolumes(s, f, "41.0", "41.00");
       s.hourly[0].summaryMessages << QStringLiteral(
           "! [2] Согласно суточной статистике за 02-03-21 произошёл сброс интегратора объема теплоносителя для "
           "первого трубопровода.");
       Set(s.hourly[0].hours[3].fields, "V1Lab", "0");
       Set(s.hourly[0].totals, "ItV1Lab", "38.3");
     }},
    {"a day's volume \"----\" beside the hours'", "source", "DSV1Lab", [](StatementSet& s, MeterFacts& f) {
       DayVolumes(s, f, "----");
       s.hourly[0].hours[3].facts.record = false;
     }},
    {"a time of the line below 0", "negative", "T4Lab", [](StatementSet& s, MeterFacts&) {
       LineWith(s, "1.000", "-0.500");
     }},
    {"the line's times none below 0", "", "", [](StatementSet& s, MeterFacts&) { LineWith(s, "0.500", "0.000"); }},
    {"the operating time and the time without power over the period", "hours", "TrabLab+TnopowerLab",
     [](StatementSet& s, MeterFacts&) { s.daily.answers.tnopower = QStringLiteral("1.000"); }},
    {"the operating time and the time without power within the period", "", "",
     [](StatementSet& s, MeterFacts&) { s.daily.answers.tnopower = QStringLiteral("0.500"); }},
    {"a day the daily archive holds, whole in the hourly line", "", "",
     [](StatementSet& s, MeterFacts& f) { HoursEndAtNoonDayHeld(s, f, "24 ="); }},
    {"a day the daily archive holds, cut to the hourly archive in the line", "period", "HourPeriodText",
     [](StatementSet& s, MeterFacts& f) { HoursEndAtNoonDayHeld(s, f, "12 ="); }},
    {"a day outside the archive operating", "hours", "TimeLab+TimeErrLab",
     [](StatementSet& s, MeterFacts& f) {
       s.hourly.clear();
       f.hourArchiveFrom = f.archiveFrom = 44256.0;
       f.hourArchiveTo = f.archiveTo = 44257.0;
     }},
    {"a balance beside an M1 not known", "balance", "PlusDMLab", [](StatementSet& s, MeterFacts&) {
       HourWithoutBalance(s.hourly[0], "0.5");
       Set(s.hourly[0].hours[3].fields, "PlusDMLab", "0.02");
     }},
    {"an hour whose M1 reading went back, \"0\"", "", "",
     [](StatementSet& s, MeterFacts& f) { HourM1GoneBack(s, f, "0"); }},
    {"an hour whose M1 reading went back, a number", "unknown", "M1Lab",
     [](StatementSet& s, MeterFacts& f) { HourM1GoneBack(s, f, "0.00"); }},
    {"the modified firmware's M2 gone back, named V2, \"0\" beside its mean flow's volume", "", "",
     [](StatementSet& s, MeterFacts& f) { HourM2GoneBackNamedV2(s, f, "0"); }},
    {"the modified firmware's M2 gone back, named V2, a number", "unknown", "M2Lab",
     [](StatementSet& s, MeterFacts& f) { HourM2GoneBackNamedV2(s, f, "1.50"); }},
    {"a day whose M2 reading went back, a number", "unknown", "M2Lab", [](StatementSet& s, MeterFacts&) {
       s.daily.rows[0].notes << QStringLiteral(
           "! [1] Из суточной статистики за 01-03-21 00:00:00 получено отрицательная масса теплоносителя M2, "
           "накопленная за сутки: (-1.0 тонн) | N1");
     }},
    {"a day whose M2 reading went back, \"0\"", "", "", [](StatementSet& s, MeterFacts& f) {
       SecondMassUnknown(s, f, "0.5");
       s.daily.rows[0].notes << QStringLiteral(
           "! [1] Из суточной статистики за 01-03-21 00:00:00 получено отрицательная масса теплоносителя M2, "
           "накопленная за сутки: (-1.0 тонн) | N1");
     }},
    {"a day without its record that operated, its heat 0.000", "unknown", "QLab", [](StatementSet& s, MeterFacts&) {
       s.daily.rows[0].facts.record = false;
       Set(Fields0(s), "QLab", "0.000");
       Set(s.zelt.records[0].fields, "Q", "0.000");
       Set(s.daily.footer, "ItQLab", "1.13");
       Set(s.zelt.recordsSum, "Q", "1.13");
     }},
    {"a day without its record that operated, its heat \"0\"", "", "", [](StatementSet& s, MeterFacts&) {
       s.daily.rows[0].facts.record = false;
       Set(Fields0(s), "QLab", "0");
       Set(s.zelt.records[0].fields, "Q", "0");
       Set(s.daily.footer, "ItQLab", "1.13");
       Set(s.zelt.recordsSum, "Q", "1.13");
     }},
    {"an hour's mass beside its rejected t1", "rejected", "M1Lab", [](StatementSet& s, MeterFacts& f) {
       f.massesFromVolumes = true;
       Set(s.hourly[0].hours[5].fields, "T1Lab", "0");
       Set(s.hourly[0].hours[5].fields, "DTLab", "0");
     }},
    {"an hour's mass \"0\" beside its rejected t1", "", "", [](StatementSet& s, MeterFacts& f) {
       f.massesFromVolumes = true;
       HourWithoutBalance(s.hourly[0], "0.5");
       Set(s.hourly[0].hours[3].fields, "T1Lab", "0");
       Set(s.hourly[0].hours[3].fields, "DTLab", "0");
       // Its heat, of its flow at its temperatures, is not known either.
       Set(s.hourly[0].hours[3].fields, "QLab", "0");
       Set(s.hourly[0].totals, "ItQLab", "1.08");
     }},
    // 02.03's record's t1 failed its check: its mass is of the hours' t1,
    // unless every hour's failed too.
    {"a day's mass beside its rejected t1, of its hours' t1", "", "", [](StatementSet& s, MeterFacts& f) {
       f.massesFromVolumes = true;
       RejectedDayT1(s);
     }},
    {"a day's mass beside its rejected t1 and every hour's", "rejected", "M1Lab", [](StatementSet& s, MeterFacts& f) {
       f.massesFromVolumes = true;
       RejectedDayT1(s);
       for (DumpRow& r : s.hourly[0].hours) {
         Set(r.fields, "T1Lab", "0");
         Set(r.fields, "DTLab", "0");
         Set(r.fields, "M1Lab", "0");
       }
     }},
    {"a day of every hour's t2 rejected, its t2 0.0", "across", "T2Lab", [](StatementSet& s, MeterFacts&) {
       for (DumpRow& r : s.hourly[0].hours) {
         Set(r.fields, "T2Lab", "0");
         Set(r.fields, "DTLab", "0");
       }
       Set(s.daily.rows[1].fields, "T2Lab", "0.0");
       Set(s.daily.rows[1].fields, "DTLab", "75.0");
     }},
    {"a day of every hour's t2 rejected, its t2 \"0\"", "", "", [](StatementSet& s, MeterFacts&) {
       for (DumpRow& r : s.hourly[0].hours) {
         Set(r.fields, "T2Lab", "0");
         Set(r.fields, "DTLab", "0");
       }
       Set(s.hourly[0].totals, "ItT2Lab", "0");
       Set(s.hourly[0].totals, "ItDTLab", "0");
       Set(s.daily.rows[1].fields, "T2Lab", "0");
       Set(s.daily.rows[1].fields, "DTLab", "0");
       Set(s.daily.footer, "ItT2Lab", "45.0");
       Set(s.daily.footer, "ItDTLab", "27.0");
       Set(s.zelt.records[1].fields, "T2", "0");
       Set(s.zelt.recordsSum, "T2", "45.0");
     }},
    {"NAN in an hour's row", "nan", "M1Lab", [](StatementSet& s, MeterFacts&) {
       Set(s.hourly[0].hours[3].fields, "M1Lab", "NAN");
     }},
    {"nan sent in a record", "nan", "P1", [](StatementSet& s, MeterFacts&) {
       Set(s.zelt.records[0].fields, "P1", "nan");
     }},
    {"the line's Tраб other than the daily row's on a day of all its hours", "across", "TrabLab",
     [](StatementSet& s, MeterFacts&) {
       Set(s.hourly[0].summary, "TrabLab", "23.000");
       Set(s.hourly[0].summary, "T4Lab", "1.000");
       s.hourly[0].answers.t4 = QStringLiteral("1.000");
     }},
    {"a day short of an hour, the line's Tраб the hours' beside the row's day", "across", "TrabLab",
     [](StatementSet& s, MeterFacts&) {
       s.hourly[0].hours[4].facts.record = false;
       Set(s.hourly[0].summary, "TrabLab", "23.000");
       Set(s.hourly[0].summary, "T4Lab", "1.000");
       s.hourly[0].answers.t4 = QStringLiteral("1.000");
     }},
    {"a day short of an hour, the line's Tраб the row's day", "", "",
     [](StatementSet& s, MeterFacts&) { s.hourly[0].hours[4].facts.record = false; }},
    {"the hourly Итого's heat other than its own day summary's", "across", "ItQLab",
     [](StatementSet& s, MeterFacts&) { Set(s.hourly[0].summary, "DSQLab", "1.25"); }},
    {"the protocol's period heat other than the summary's", "across", "QVALUE",
     [](StatementSet& s, MeterFacts&) { s.zelt.workCounters[0][2].second = QStringLiteral("1.13"); }},
    {"the protocol's period over more hours than its days", "hours", "VALUE", [](StatementSet& s, MeterFacts&) {
       s.zelt.workCounters[0][1].second = QStringLiteral("72");
     }},
    {"a record's error marks other than its day row's", "across", "Tnar.ERRORS",
     [](StatementSet& s, MeterFacts&) { Set(s.zelt.records[0].fields, "Tnar.ERRORS", "<"); }},
    {"an hour below Qmin with its code and its day marked", "", "",
     [](StatementSet& s, MeterFacts& f) { HourBelowQmin(s, f, "1"); }},
    {"an hour not operating without a code, something logged in it", "codes", "ErrLab",
     [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "");
       s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 10:45:00 | 13 | Q1 < Q1min"), QStringLiteral("13˄ | 13"),
                         QStringLiteral("Кон | 02.03.2021 | 11:00:00 | 13 | Q1 < Q1min"), QStringLiteral("13˅ | ")};
     }},
    {"the line's Tmin without an hour's code 1", "codes", "TminLab",
     [](StatementSet& s, MeterFacts& f) { HourBelowQmin(s, f, "4"); }},
    {"the line's Tmin beside a day without the mark <", "codes", "ErrorMarks", [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "1");
       Set(s.daily.rows[1].fields, "ErrorMarks", "");
     }},
    {"a day marked E that operated whole", "codes", "ErrorMarks",
     [](StatementSet& s, MeterFacts&) { Set(s.daily.rows[1].fields, "ErrorMarks", "E"); }},
    {"a day marked E that did not operate whole", "", "", [](StatementSet& s, MeterFacts&) {
       Set(s.daily.rows[0].fields, "ErrorMarks", "E");
       Set(s.zelt.records[0].fields, "Tnar.ERRORS", "E");
     }},
    {"a day with the mains off operating its recorded time", "source", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { MainsOffDay(s, f, "23.000"); }},
    {"a day with the mains off operating its error statistics' time", "", "",
     [](StatementSet& s, MeterFacts& f) { MainsOffDay(s, f, "23.500"); }},
    {"the hourly summary's flow errors beyond the day's error periods", "across", "TminLab+TmaxLab",
     [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "1");
       Set(s.daily.summary, "TminLab", "0.167");  // the period's within the log
       s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 10:50:00 | 13 | Q1 < Q1min"), QStringLiteral("13˄ | 13"),
                         QStringLiteral("Кон | 02.03.2021 | 11:00:00 | 13 | Q1 < Q1min"), QStringLiteral("13˅ | ")};
     }},
    // The log is stamped by the meter's clock: set back an hour within the
    // period, the hour's 10:50-11:00 stands for 1 h 10 min.
    {"the hourly summary's flow errors beyond the log's periods by a clock set back", "", "",
     [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "1");
       s.hourly[0].statisticsMessages << QStringLiteral(
           "В часовой статистике за 02-Март-2021 10:00:00 найдено записей: 2. В ведомость занесена первая из них.");
       s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 10:50:00 | 13 | Q1 < Q1min"), QStringLiteral("13˄ | 13"),
                         QStringLiteral("Кон | 02.03.2021 | 11:00:00 | 13 | Q1 < Q1min"), QStringLiteral("13˅ | ")};
     }},
    // No stamp shows the step where its log does: the clock correction
    // (code 9) of that day stands for the hour it was set back.
    {"the hourly summary's flow errors beyond the log's periods by a clock correction it logs that day", "", "",
     [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "1");
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00")) +
                       QStringList{QStringLiteral("Нач | 02.03.2021 | 10:50:00 | 13 | Q1 < Q1min"),
                                   QStringLiteral("13˄ | 13"),
                                   QStringLiteral("Кон | 02.03.2021 | 11:00:00 | 13 | Q1 < Q1min"),
                                   QStringLiteral("13˅ | ")};
     }},
    // The clock set back at 10:00 to 09:00 within the period: its end, 09:40
    // by the clock as set, is dated before its start, 50 minutes later.
    {"the hourly summary's flow errors of a period its clock was set back within", "", "",
     [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "1");
       s.errors.lines = QStringList{QStringLiteral("Нач | 02.03.2021 | 09:50:00 | 13 | Q1 < Q1min"),
                                    QStringLiteral("13˄ | 13")} +
                        ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00")) +
                        QStringList{QStringLiteral("Кон | 02.03.2021 | 09:40:00 | 13 | Q1 < Q1min"),
                                    QStringLiteral("13˅ | ")};
     }},
    // 08:55 an hour on: 5 minutes, short of the summary's 15.
    {"the hourly summary's flow errors beyond a period whose end is dated before its start",
     "across", "TminLab+TmaxLab", [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "1");
       s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 09:50:00 | 13 | Q1 < Q1min"), QStringLiteral("13˄ | 13"),
                         QStringLiteral("Кон | 02.03.2021 | 08:55:00 | 13 | Q1 < Q1min"), QStringLiteral("13˅ | ")};
     }},
    {"the hourly summary's flow errors beyond the log's periods, its clock correction logged the day before",
     "across", "TminLab+TmaxLab", [](StatementSet& s, MeterFacts& f) {
       HourBelowQmin(s, f, "1");
       s.errors.lines = ClockCorrectionLines(QStringLiteral("01.03.2021"), QStringLiteral("09:00:00")) +
                       QStringList{QStringLiteral("Нач | 02.03.2021 | 10:50:00 | 13 | Q1 < Q1min"),
                                   QStringLiteral("13˄ | 13"),
                                   QStringLiteral("Кон | 02.03.2021 | 11:00:00 | 13 | Q1 < Q1min"),
                                   QStringLiteral("13˅ | ")};
     }},
    // The clock set back at 09:00 of 02.03.2021, the repeated hour keeping
    // one of its two records: the "Итого" (38.9 t, 1.10 MWh) short of the
    // counters' day (40.0 t, 1.13 MWh) by up to an hour's amounts (1.62 t,
    // 0.046 MWh), where the log holds the correction.
    {"the hourly Итого's mass an hour short of the day summary, the clock correction logged", "", "",
     [](StatementSet& s, MeterFacts&) {
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00"));
       HoursShortOfTheDay(s.hourly[0], "1.62", "1.60", "38.9", "38.4");
     }},
    {"the hourly Итого's mass an hour short of the day summary, no clock correction logged", "across", "ItM1Lab",
     [](StatementSet& s, MeterFacts&) { HoursShortOfTheDay(s.hourly[0], "1.62", "1.60", "38.9", "38.4"); }},
    {"the hourly Итого's heat an hour short of the day summary, the correction logged the day before", "across",
     "ItQLab", [](StatementSet& s, MeterFacts&) {
       s.errors.lines = ClockCorrectionLines(QStringLiteral("01.03.2021"), QStringLiteral("09:00:00"));
       HoursShortOfTheDay(s.hourly[0], "1.62", "1.60", "38.9", "38.4");
     }},
    {"the hourly Итого's mass three hours short of the day summary, one clock correction logged", "across",
     "ItM1Lab", [](StatementSet& s, MeterFacts&) {
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00"));
       HoursShortOfTheDay(s.hourly[0], "1.46", "1.44", "35.0", "34.6");
     }},
    // The lost hour ran more than any hour kept (5.0 t against 1.46 t), no
    // more than the pipe's Qmax of 10 t/h; the heat has no such bound.
    {"the hourly Итого's mass short of the day summary by more than its largest hour, within Qmax", "", "",
     [](StatementSet& s, MeterFacts& f) {
       f.pipeMostPerHour = 10.0;
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00"));
       HoursShortOfTheDay(s.hourly[0], "1.46", "1.44", "35.0", "34.6");
     }},
    {"the hourly Итого's mass short of the day summary by more than Qmax", "across", "ItM1Lab",
     [](StatementSet& s, MeterFacts& f) {
       f.pipeMostPerHour = 4.0;
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00"));
       HoursShortOfTheDay(s.hourly[0], "1.46", "1.44", "35.0", "35.6");
     }},
    {"the hourly Итого's heat short of the day summary by more than its largest hour, Qmax known", "across",
     "ItQLab", [](StatementSet& s, MeterFacts& f) {
       f.pipeMostPerHour = 10.0;
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00"));
       HoursShortOfTheDay(s.hourly[0], "1.62", "1.60", "38.9", "38.4");
       Set(s.hourly[0].totals, "ItQLab", "1.00");
     }},
    {"the hourly Итого's mass above the day summary, the clock correction logged", "across", "ItM1Lab",
     [](StatementSet& s, MeterFacts&) {
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00"));
       Set(s.hourly[0].summary, "DSM1Lab", "38.0");
     }},
    {"the hourly Итого's mass an hour short of the day summary, the repeated hour's two records shown", "across",
     "ItM1Lab", [](StatementSet& s, MeterFacts&) {
       s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("09:00:00"));
       s.hourly[0].statisticsMessages << QStringLiteral(
           "На 02-Март-2021 09:00:00 найдено записей: 2. Возможно, был произведен перевод часов назад.");
       HoursShortOfTheDay(s.hourly[0], "1.62", "1.60", "38.9", "38.4");
     }},
    {"the repeated hour's first run in flow errors throughout, its row not operating", "", "",
     [](StatementSet& s, MeterFacts& f) { FirstOfTwoRunsInFlowErrors(s, f, "0.000", "0.000", "1.000"); }},
    {"the repeated hour's first run in flow errors throughout, its row operating the second run's minutes",
     "stopped", "TimeLab",
     [](StatementSet& s, MeterFacts& f) { FirstOfTwoRunsInFlowErrors(s, f, "45.000", "0.750", "0.250"); }},
    // The hours' operating time 24.00 beside the line's 23.993 (0.007 h
    // not operating): within two steps of the counter's single-precision
    // readings near 99,990 h (28 s each), not near 1,000 h.
    {"the hours' time a counter step off the line's, by readings near the limit", "", "",
     [](StatementSet& s, MeterFacts& f) { LineACounterStepOff(s, f, "99966.000", "99990.000"); }},
    {"the hours' time off the line's by more than the readings' steps", "across", "ItTimeLab",
     [](StatementSet& s, MeterFacts& f) { LineACounterStepOff(s, f, "1000.000", "1024.000"); }},
    {"the records sum of G2 not the readings' difference over days that have it", "across", "G2",
     [](StatementSet& s, MeterFacts& f) {
       f.counterDays = true;
       Set(s.zelt.totals[0], "G2", "4900.0");
       Set(s.zelt.totals[1], "G2", "4998.5");
     }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class InvariantRule : public ::testing::TestWithParam<Case> {};

std::string TestName(const char* what) {
  std::string name = what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace

TEST_P(InvariantRule, FindsTheWrongFigure) {
  StatementSet s = Statements();
  MeterFacts facts = AllShown();
  GetParam().change(s, facts);
  const std::vector<Break> found = FindBreaks(s, facts);
  QStringList texts;
  for (const Break& b : found) texts << b.Text();
  if (*GetParam().rule == '\0') {
    EXPECT_TRUE(found.empty()) << texts.join(u'\n').toStdString();
    return;
  }
  bool seen = false;
  for (const Break& b : found)
    seen = seen || (b.rule == QLatin1String(GetParam().rule) && b.field == QLatin1String(GetParam().field));
  EXPECT_TRUE(seen) << "found:\n" << texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Statements, InvariantRule, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return TestName(info.param.what); });

// Hours none of which has its record give the day no time: the hourly
// summary's line is not held to their "Итого".
TEST(InvariantRuleScope, HourlyLineOfADayWithoutHourlyRecords) {
  StatementSet s = Statements();
  MeterFacts facts = AllShown();
  HourlyLineOffItsHours(s, facts);
  for (DumpRow& r : s.hourly[0].hours) r.facts.record = false;
  for (const Break& b : FindBreaks(s, facts))
    EXPECT_FALSE(b.rule == QLatin1String("source") && b.field == QLatin1String("TrabLab")) << b.Text().toStdString();
}

// The modified firmware's counter reads at 02.03's end above its start and
// below the 24 h its hours operated: it started again within the day, the
// heat integrator with it (its reading 0.50 since then), and the summary's
// amounts are its rows'. Where none of its hours has its record, the rows
// hold nothing: the readings' difference stands.
TEST(InvariantRuleScope, AfterAResetTheRowsOnlyWhereTheHoursHaveRecords) {
  for (const bool records : {true, false}) {
    SCOPED_TRACE(records);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif");
    for (const char* field : {"S1TnarLab", "S2TnarLab"}) facts.hourlyFields.insert(QLatin1String(field));
    HourlyDump& h = s.hourly[0];
    Set(h.summary, "S1TnarLab", "7.500");
    Set(h.summary, "S2TnarLab", "10.000");
    Set(h.summary, "S2QLab", "0.50");
    Set(h.summary, "DSQLab", "0.17");
    if (!records)
      for (DumpRow& r : h.hours) r.facts.record = false;
    bool rows = false;
    for (const Break& b : FindBreaks(s, facts))
      rows = rows || (b.rule == QLatin1String("source") && b.field == QLatin1String("DSQLab"));
    EXPECT_EQ(rows, records);
  }
}

// A closed QX-61/3's day whose heat restarted, its last hours without
// their record: its summary is the day's (its row's, which the across
// rules hold it to), not its rows' sum. Missing hours before others, or
// the open system's day, keep it to the rows.
TEST(InvariantRuleScope, AfterAResetTheRowsUnlessTheLastHoursAreMissing) {
  struct Case {
    const char* label;
    const char* className;
    std::vector<int> missing;  // hours without their record
    bool rows;                 // the summary held to the rows
  };
  const Case cases[] = {
      {"every hour there", "QX613Close", {}, true},
      {"the last hours missing", "QX613Close", {21, 22, 23}, false},
      {"the last hours missing, 411", "QX613Close411_04", {22, 23}, false},
      {"an hour missing before others", "QX613Close", {10}, true},
      {"the last hours missing, open system", "QX613Open", {21, 22, 23}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QLatin1String(c.className);
    HourlyDump& h = s.hourly[0];
    h.statisticsMessages << QStringLiteral(
        "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс интегратора количества теплоты.");
    Set(h.summary, "DSQLab", "0.17");
    for (int k : c.missing) h.hours[std::size_t(k)].facts.record = false;
    bool rows = false;
    for (const Break& b : FindBreaks(s, facts))
      rows = rows || (b.rule == QLatin1String("source") && b.field == QLatin1String("DSQLab"));
    EXPECT_EQ(rows, c.rows);
  }
}

// An hourly statement of a day past the archive (it ends at 02.03's
// midnight): its period is "0 =", 0 h, and its line adds up to those 0 h;
// a line of 24 h beside it does not.
TEST(InvariantRuleScope, HourlyPeriodOfNoHours) {
  for (const bool lineOfNone : {true, false}) {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.hourArchiveTo = 44257.0;
    HourlyDump& h = s.hourly[0];
    h.periodText = QStringLiteral("0 =");
    if (lineOfNone) Set(h.summary, "TrabLab", "0.000");
    bool period = false, line = false;
    for (const Break& b : FindBreaks(s, facts)) {
      if (b.place != Place::HourSummary) continue;
      period = period || b.rule == QLatin1String("period");
      line = line || (b.rule == QLatin1String("hours") && b.field.startsWith(QLatin1String("TrabLab+")));
    }
    EXPECT_FALSE(period) << lineOfNone;
    EXPECT_EQ(line, !lineOfNone);
  }
}

// The hours before a restart within a day are not operating, unless the
// line shows them apart as flow errors: 8 h of dT below dTmin where the
// line adds T5 (modification 07).
TEST(InvariantRuleScope, HoursBeforeARestartShownAsDtTime) {
  for (const bool dtApart : {false, true}) {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    RestartOnSecondDay(s);
    if (dtApart) {
      s.daily.answers.showT5 = false;
      Set(s.daily.summary, "T5Lab", "8.000");
    }
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.rule == QLatin1String("across") && b.field == QLatin1String("T4Lab"));
    EXPECT_EQ(seen, !dtApart) << (dtApart ? "the dT time shown apart" : "nothing shown apart");
  }
}

// The flow errors within the archive pass.
TEST(InvariantRuleScope, FlowErrorsWithinTheArchive) {
  StatementSet s = Statements();
  MeterFacts facts = AllShown();
  BelowQminPastArchiveEnd(s, facts, "0.500");
  for (const Break& b : FindBreaks(s, facts))
    EXPECT_NE(b.field, QStringLiteral("TminLab+TmaxLab")) << b.Text().toStdString();
}

// Overlapping flow errors the clock was set back within: each period ran the
// hour lived twice (from 08:58 1 h 03 min beside stamps 3 minutes apart), so
// the line's 2.1 h stands; so does a period begun at 09:30 in the hour's
// first run, logged before the correction stamped 09:00 (70 minutes beside
// stamps 10 apart); one begun after the step (39 1/2 minutes) has no such
// hour.
TEST(InvariantRuleScope, OverlappingFlowErrorsAcrossAClockStep) {
  const struct {
    const char* secondFrom;
    bool beforeTheStep;
  } cases[] = {{"08:59:00", true}, {"09:30:00", true}, {"09:00:30", false}};
  for (const auto& c : cases) {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    OverlappingAcrossClockStep(s, facts, c.secondFrom, c.beforeTheStep);
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.rule == QLatin1String("across") && b.field == QLatin1String("TminLab+TmaxLab"));
    EXPECT_EQ(seen, !c.beforeTheStep) << c.secondFrom;
  }
}

// The hourly "Итого" times are held to the day row's only where every hour
// within the archive has its record: hours after its end are none of them.
TEST(InvariantRuleScope, HourlyTimesOfADayWithHoursMissing) {
  const auto timeBreaks = [](const StatementSet& s, const MeterFacts& facts) {
    int n = 0;
    for (const Break& b : FindBreaks(s, facts))
      n += b.rule == QLatin1String("across") && b.field.startsWith(QLatin1String("ItTime"));
    return n;
  };
  {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    ArchiveEndsAtNoon(s, facts, "12.000", "0.000");
    EXPECT_EQ(timeBreaks(s, facts), 0);
  }
  {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    s.hourly[0].hours[4].facts.record = false;
    Set(s.daily.rows[1].fields, "TimeLab", "23.000");
    Set(s.daily.rows[1].fields, "TimeErrLab", "1.000");
    EXPECT_EQ(timeBreaks(s, facts), 0);
  }
}

// Every hour of 02.03.2021 has its record, its "Итого" 22.50 h beside the
// row's 13.50 h: a wrong figure where the hours took their counter's
// differences; where every hour's counter reading is NaN the hours operate
// what their error statistics leave, and the row the counter's difference.
TEST(InvariantRuleScope, HourlyTimesOfADayWhoseCounterReadsNaN) {
  const struct {
    const char* label;
    bool counterRead;
    int breaks;
  } cases[] = {
      {"the hours' counter read", true, 2},
      {"the hours' counter NaN", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StatementSet s = Statements();
    HourlyDump& h = s.hourly[0];
    for (DumpRow& r : h.hours) r.facts.counterRead = c.counterRead;
    Set(h.totals, "ItTimeLab", "22.50");
    Set(h.totals, "ItTimeErrLab", "1.50");
    Set(s.daily.rows[1].fields, "TimeLab", "13.50");
    Set(s.daily.rows[1].fields, "TimeErrLab", "10.50");
    int n = 0;
    for (const Break& b : FindBreaks(s, AllShown()))
      n += b.rule == QLatin1String("across") && b.field.startsWith(QLatin1String("ItTime")) &&
           b.expected.contains(QLatin1String("of the daily row"));
    EXPECT_EQ(n, c.breaks);
  }
}

// The same day's "Итого" 24.00 h beside its summary's Tраб: where the
// hours' counter reads NaN they operate what the error statistics leave,
// and the summary the counter's difference, no more than an hour off them.
TEST(InvariantRuleScope, HourlyTotalOfADayWhoseCounterReadsNaN) {
  const struct {
    const char* label;
    bool counterRead;
    const char* trab;
    int breaks;
  } cases[] = {
      {"the hours' counter read, half an hour off", true, "23.500", 1},
      {"the hours' counter NaN, half an hour off", false, "23.500", 0},
      {"the hours' counter NaN, more than an hour off", false, "22.500", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StatementSet s = Statements();
    HourlyDump& h = s.hourly[0];
    for (DumpRow& r : h.hours) r.facts.counterRead = c.counterRead;
    Set(h.summary, "TrabLab", c.trab);
    int n = 0;
    for (const Break& b : FindBreaks(s, AllShown()))
      n += b.rule == QLatin1String("across") && b.field == QLatin1String("ItTimeLab") &&
           b.expected.contains(QLatin1String("the day summary of the same page"));
    EXPECT_EQ(n, c.breaks);
  }
}

// A QX61Modif counter of 13.5 h, short of the day, beside 2.267 h of dT
// below dTmin, an hour without its record: the row is the counter's time
// less the dT time it runs on through, whichever hours it ran.
TEST(InvariantRuleScope, DayRowOfACounterShortOfTheDayLessItsDtTime) {
  const struct {
    const char* label;
    const char* row;
    int breaks;
  } cases[] = {
      {"the counter's time less T5", "11.23", 0},
      {"an hour off the counter's time less T5", "12.23", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif");
    HourlyDump& h = s.hourly[0];
    h.hours[5].facts.record = false;
    Set(h.summary, "DSTnarLab", "13.500");
    Set(h.summary, "T5Lab", "2.267");
    Set(s.daily.rows[1].fields, "TimeLab", c.row);
    int n = 0;
    for (const Break& b : FindBreaks(s, facts))
      n += b.rule == QLatin1String("across") && b.field == QLatin1String("DSTnarLab") &&
           b.expected.contains(QLatin1String("of the daily row"));
    EXPECT_EQ(n, c.breaks);
  }
}

// An hour without its record and no counter's difference: the summary's
// Tраб is the day's (its record's own time), not the hours' "Итого"; with
// the counter's difference beside it, the hours' again.
// The counters of 02.03.2021 start again within it, the operating-time
// counter reading 23 h by its end; the line shows 4 h below Qmin, which the
// counter ran on through. A row of that span operates the 20 h they leave,
// as the page's own difference does: one span, not the whole day's time;
// a row of 24 h is the whole day's. With the mains off 2 h the span's row
// leaves them out too (18 h), as any day row does.
TEST(InvariantRuleScope, ARestartedDaysTimeLeavesRoomForItsFlowErrors) {
  struct Case {
    const char* operating;
    bool mainsOff;  // 10:00-12:00
    bool oneSpanBreak;
  };
  const Case cases[] = {
      {"20.000", false, false},
      {"24.000", false, true},
      {"18.000", true, false},
      {"20.000", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operating) + (c.mainsOff ? ", the mains off" : ""));
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    RestartOnSecondDay(s);
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S1TnarLab", "20504.000");
    Set(summary, "S2TnarLab", "23.000");
    Set(summary, "DSTnarLab", c.operating);
    Set(summary, "TminLab", "4.000");
    Set(s.daily.rows[1].fields, "TimeLab", c.operating);
    if (c.mainsOff)
      s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 10:00:00 | 1 | Откл./Вкл. сети 220 В"),
                        QStringLiteral("1˄ | 1 - Откл./Вкл. сети 220 В"),
                        QStringLiteral("Кон | 02.03.2021 | 12:00:00 | 1 | Откл./Вкл. сети 220 В"),
                        QStringLiteral("1˅ | ")};
    bool oneSpanBreak = false;
    for (const Break& b : FindBreaks(s, facts))
      oneSpanBreak = oneSpanBreak || (b.rule == QLatin1String("across") && b.place == Place::Day &&
                                      b.field == QLatin1String("TimeLab"));
    EXPECT_EQ(oneSpanBreak, c.oneSpanBreak);
  }
}

// The counters of 02.03.2021 start again within it (23 h on the
// operating-time counter by its end, the heat's 0.75), the row keeping the
// day's heat, 1.125. A row time the line's Tраб gives the whole day is the
// day's, though it also fits the span since the restart (the hours before
// it operated nothing): no second span beside the heat. One that fits the
// span alone is of the span, and the day's heat beside it is a second one.
TEST(InvariantRuleScope, ARestartedDaysTimeOfTheWholeDayTellsNoSpan) {
  struct Case {
    const char* tmin;       // the line's flow errors
    const char* trab;       // the line's Tраб
    const char* operating;  // the row's
    bool heatBreak;
  };
  const Case cases[] = {
      {"4.000", "20.000", "20.000", false},
      {"3.000", "21.000", "21.000", false},
      {"3.000", "21.000", "20.000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trab) + " beside " + c.operating);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S2QLab", "0.75");
    Set(summary, "S1TnarLab", "20504.000");
    Set(summary, "S2TnarLab", "23.000");
    Set(summary, "TminLab", c.tmin);
    Set(summary, "TrabLab", c.trab);
    Set(s.daily.rows[1].fields, "TimeLab", c.operating);
    bool heatBreak = false;
    for (const Break& b : FindBreaks(s, facts))
      heatBreak = heatBreak ||
                  (b.rule == QLatin1String("across") && b.place == Place::Day && b.field == QLatin1String("QLab"));
    EXPECT_EQ(heatBreak, c.heatBreak);
  }
}

TEST(InvariantRuleScope, HourlyLineOfADayWithAnHourMissing) {
  for (const bool counter : {false, true}) {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    HourlyLineOffItsHours(s, facts);
    s.hourly[0].hours[4].facts.record = false;
    if (!counter) Set(s.hourly[0].summary, "DSTnarLab", "----");
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.rule == QLatin1String("source") && b.field == QLatin1String("TrabLab"));
    EXPECT_EQ(seen, counter) << (counter ? "with" : "without") << " the counter's difference";
  }
}

// The work mode left on 02.03.2021 from 10:00 to 10:30: no operating time,
// the hour 11's, the day's or the line's, takes those 30 minutes; beside
// the line's 0.5 h below Qmin the line's Tраб leaves room for both. A clock
// set back an hour that day (its hourly statement says so) gave the day an
// hour more of the meter's running, not its hour 11, unless hour 11 is the
// hour its clock ran twice (set back at 11:00 to 10:00, two records stamped
// 10:00): the log's 10:00-10:30 may be of its other run.
TEST(InvariantRuleScope, TheWorkModeLeftIsNoOperatingTime) {
  struct Case {
    const char* what;
    const char* hour11;  // HourTimeLab
    const char* trab;    // the hourly summary's TrabLab
    const char* tmin;    // the hourly summary's TminLab
    const char* row;     // the daily row's TimeLab
    int breaks;          // of the rule "stopped"
    int counter;         // of the counter's 24 h (DSTnarLab) against the daily row
    bool setBack = false;
    const char* stampedTwice = "05:00:00";  // the start of the hour whose stamp two records carry
    const char* correctionLogged = nullptr;  // the date of a clock correction in the log, or none
    const char* correctionAt = "05:00:00";   // its time
  };
  const Case cases[] = {
      {"every time leaves the 30 minutes out", "0.500", "23.500", "0.000", "23.500", 0, 0},
      {"hour 11 operating through them", "1.000", "23.500", "0.000", "23.500", 1, 0},
      {"the line and the day operating through them", "0.500", "24.000", "0.000", "24.000", 2, 1},
      {"the line's Tраб beside its flow errors and them", "0.500", "23.500", "0.500", "23.500", 1, 1},
      {"the line's Tраб leaving room for its flow errors and them", "0.500", "23.000", "0.500", "23.500", 0, 1},
      {"the line and the day of a clock set back, in its hour more", "0.500", "24.000", "0.000", "24.000", 0, 0,
       true},
      {"the line and the day of a clock set back, past its hour more", "0.500", "24.000", "0.000", "24.600", 1, 1,
       true},
      {"hour 11 of a clock set back operating through them", "1.000", "23.500", "0.000", "23.500", 1, 0, true},
      {"hour 11, run twice by the clock, operating one run", "1.000", "23.500", "0.000", "23.500", 0, 0, true,
       "10:00:00"},
      {"hour 11 after the hour run twice operating through them", "1.000", "23.500", "0.000", "23.500", 1, 0, true,
       "09:00:00"},
      {"hour 11 before the hour run twice operating through them", "1.000", "23.500", "0.000", "23.500", 1, 0, true,
       "11:00:00"},
      // No stamp repeated (a day without its hours): the log's correction,
      // which does not say by how much (a clock set back two hours).
      {"the line and the day of a clock correction logged, in its hour more", "0.500", "24.000", "0.000", "24.000",
       0, 0, false, "", "02.03.2021"},
      {"the line and the day of a clock correction logged, in two hours more", "0.500", "24.000", "0.000", "25.500",
       0, 1, false, "", "02.03.2021"},
      {"the line and the day beside a clock correction logged the day before", "0.500", "24.000", "0.000",
       "24.000", 2, 1, false, "", "01.03.2021"},
      // No stamp repeated (one of the two records lost): the correction,
      // logged at the start of the hour the clock lives again, tells it.
      {"hour 11, run twice by the log's correction, operating one run", "1.000", "23.500", "0.000", "23.500", 0,
       0, false, "", "02.03.2021", "10:00:00"},
      {"hour 11 after the hour the log's correction ran twice operating through them", "1.000", "23.500", "0.000",
       "23.500", 1, 0, false, "", "02.03.2021", "09:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 10:00:00 | 2 | Выход из режима <Работа> <Счёт>"),
                      QStringLiteral("2˄ | 2"),
                      QStringLiteral("Кон | 02.03.2021 | 10:30:00 | 2 | Выход из режима <Работа> <Счёт>"),
                      QStringLiteral("2˅ | ")};
    if (c.correctionLogged)
      s.errors.lines =
          ClockCorrectionLines(QLatin1String(c.correctionLogged), QLatin1String(c.correctionAt)) + s.errors.lines;
    Set(s.hourly[0].hours[10].fields, "HourTimeLab", c.hour11);
    Set(s.hourly[0].summary, "TrabLab", c.trab);
    Set(s.hourly[0].summary, "TminLab", c.tmin);
    Set(s.daily.rows[1].fields, "TimeLab", c.row);
    if (c.setBack)
      s.hourly[0].statisticsMessages << QStringLiteral("В часовой статистике за 02-Март-2021 ") +
                                            QLatin1String(c.stampedTwice) +
                                            QStringLiteral(" найдено записей: 2. В ведомость занесена их сумма.");
    int breaks = 0;
    int counter = 0;
    for (const Break& b : FindBreaks(s, facts)) {
      breaks += b.rule == QLatin1String("stopped");
      counter += b.rule == QLatin1String("across") && b.field == QLatin1String("DSTnarLab");
    }
    EXPECT_EQ(breaks, c.breaks);
    EXPECT_EQ(counter, c.counter);
  }
}

// The modified firmware's counters of 02.03.2021 start again within it, the
// operating-time counter reading 16 h by its end; dT below dTmin from 20:00
// on, which the counter runs on through: the row operates at most 12 h of
// them. A flow below Qmin over the same hours takes that time from dT.
// The mains off from 21:00 to 21:30 (their return logged alone) stop the
// counter: it ran through 3.5 h of the dT.
TEST(InvariantRuleScope, ARestartedDaysTimeLeavesOutTheDtHoursSinceTheRestart) {
  struct Case {
    const char* what;
    const char* operating;
    bool belowQmin;
    bool counterThroughDt;
    bool seen;
    bool mainsOff = false;
  };
  const Case cases[] = {
      {"the counter's 16 h less the 4 h of dT", "12.000", false, true, false},
      {"the counter's 16 h, dT in them", "16.000", false, true, true},
      {"the counter's 16 h, dT within a flow below Qmin", "16.000", true, true, false},
      {"a counter that stops for dT", "16.000", false, false, false},
      {"the counter's 16 h less the 3.5 h of dT it ran through, the mains off within dT", "12.500", false, true,
       false, true},
      {"the counter's 16 h less 3 h, the mains off within dT", "13.000", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.counterThroughDt = c.counterThroughDt;
    RestartOnSecondDay(s);
    Set(s.daily.rows[1].fields, "TimeLab", c.operating);
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 20:00:00 | 16 | dT<dTmin"), QStringLiteral("16˄ | 16")};
    if (c.belowQmin)
      s.errors.lines << QStringLiteral("Нач | 02.03.2021 | 19:00:00 | 12 | Q1 < Q1min") << QStringLiteral("12˄ | 12");
    // The return ends the dT period open then; it goes on at once.
    if (c.mainsOff)
      s.errors.lines << QStringLiteral("Кон | 02.03.2021 | 21:30:00 | 2 | Выход из режима <Работа> <Счёт>")
                     << QStringLiteral("2˅ | ") << QStringLiteral("Нач | 02.03.2021 | 21:30:00 | 16 | dT<dTmin")
                     << QStringLiteral("16˄ | 16");
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.rule == QLatin1String("restart") && b.field == QLatin1String("TimeLab"));
    EXPECT_EQ(seen, c.seen);
  }
}

// The counter of 02.03.2021 reads 16 h since a restart, dT below dTmin from
// 20:00 on. Modification 07's hours from 20:00 show no operating time (their
// own time left the dT out) and those before 1 h each: the counter's 16 h
// are what the hours operated since 04:00, it stood through the dT and the
// row operates all 16. Hours of half an hour before 20:00 read it nowhere:
// it ran on through the dT. The QX61Modif's counter runs on through it
// whatever its hours show.
TEST(InvariantRuleScope, ARestartedCounterReadingItsHoursOwnTimeStoodThroughDt) {
  struct Case {
    const char* what;
    const char* className;
    const char* hoursBeforeDt;  // HourTimeLab of the hours before 20:00
    bool seen;
  };
  const Case cases[] = {
      {"modification 07, the hours since 04:00 operating the counter's 16 h", "QX61Modif07", "1.000", false},
      {"modification 07, no span of the hours operating 16 h", "QX61Modif07", "0.500", true},
      {"the QX61Modif, the hours since 04:00 operating 16 h", "QX61Modif", "1.000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QLatin1String(c.className);
    facts.counterThroughDt = true;
    RestartOnSecondDay(s);
    Set(s.daily.rows[1].fields, "TimeLab", "16.00");
    for (std::size_t n = 0; n < s.hourly[0].hours.size(); ++n)
      Set(s.hourly[0].hours[n].fields, "HourTimeLab", n >= 20 ? "0.000" : c.hoursBeforeDt);
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 20:00:00 | 16 | dT<dTmin"), QStringLiteral("16˄ | 16")};
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.rule == QLatin1String("restart") && b.field == QLatin1String("TimeLab"));
    EXPECT_EQ(seen, c.seen);
  }
}

// Modification 07's 02.03: the counter read 10 h the day before and `end` at
// the day's end, beside the 12 h its hours operated (a flow error took the
// rest); the heat readings rose from 0.50 to 0.75 Gcal, the row's heat the
// reading since a restart, the summary's the rows' 1.13. Gaining 6 h, less
// than the hours, while reading 16 h within the day, it started again (and
// ran on through its flow error since): the summary is the rows', the row
// the reading's. Gaining 13 h it tells no restart, and the summary's heat is
// no figure of its readings.
TEST(InvariantAcross, AModif07CounterGainingLessThanItsHoursStartedAgain) {
  struct Case {
    const char* what;
    const char* end;
    bool seen;
  };
  const Case cases[] = {
      {"gained 6 h beside the hours' 12, reading 16 h", "16.000", false},
      {"gained 13 h beside the hours' 12", "23.000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    HourlyDump& h = s.hourly[0];
    Modif07CounterReadsTheHours(h, facts, c.end);
    Set(h.totals, "ItTimeLab", "12.00,час");
    Set(h.summary, "S1QLab", "0.50");
    Set(h.summary, "S2QLab", "0.75");
    Set(s.daily.rows[1].fields, "QLab", "0.750");
    QStringList texts;
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts)) {
      texts << b.Text();
      if (b.field != QLatin1String("DSQLab")) continue;
      seen = seen || b.rule == QLatin1String("reading") ||
             (b.rule == QLatin1String("across") &&
              ListingOf(facts.className, QStringLiteral("unit-case"), b).exception < 0);
    }
    EXPECT_EQ(seen, c.seen) << texts.join(u'\n').toStdString();
  }
}

// The counter of 02.03.2021 passes its limit, from 99981.492 to 6.500 h:
// 25 h over the limit, the summary's difference "----". On a day a clock
// set back an hour gave 25 h that is a roll-over, and the row's 24 h (the
// day's most) no time since a restart; on a day of 24 h the counter cannot
// have rolled over, and started again. The step shows in an hour stamped
// twice, or where no stamp repeats, in the log's clock correction of that
// day.
TEST(InvariantRuleScope, ARollOverOfAClockSetBackDayIsNoRestart) {
  struct Case {
    const char* what;
    bool stampedTwice;
    const char* correctionLogged;  // the date of a clock correction, or none
    bool seen;
  };
  const Case cases[] = {
      {"a clock set back", true, nullptr, false},
      {"no clock set back", false, nullptr, true},
      {"a clock correction logged that day", false, "02.03.2021", false},
      {"a clock correction logged the day before", false, "01.03.2021", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.counterThroughDt = true;
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S1TnarLab", "99981.492");
    Set(summary, "S2TnarLab", "6.500");
    Set(summary, "DSTnarLab", "----");
    Set(s.daily.rows[1].fields, "TimeLab", "24.00");
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 20:00:00 | 16 | dT<dTmin"), QStringLiteral("16˄ | 16")};
    if (c.correctionLogged)
      s.errors.lines =
          ClockCorrectionLines(QLatin1String(c.correctionLogged), QStringLiteral("05:00:00")) + s.errors.lines;
    if (c.stampedTwice)
      s.hourly[0].statisticsMessages << QStringLiteral(
          "В часовой статистике за 02-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена их сумма.");
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.rule == QLatin1String("restart") && b.field == QLatin1String("TimeLab"));
    EXPECT_EQ(seen, c.seen);
  }
}

// The counter of 02.03.2021 started again at 08:00 (16 h since then), its
// heat since then in the row; the row and the summary's DSTnar operate 12 h.
// dT below dTmin for 4 h within the span, which the counter ran on
// through, makes the row the span's; the same 4 h before the restart leave
// it the span's 16 h, and the row's 12 h another span than its heat's.
TEST(InvariantRuleScope, ARestartedRowsTimeIsItsSpanLessTheDtHoursWithinIt) {
  struct Case {
    const char* what;
    const char* dtFrom;
    const char* dtTo;
    bool seen;
  };
  const Case cases[] = {
      {"dT within the span since the restart", "10:00:00", "14:00:00", false},
      {"dT before the restart", "02:00:00", "06:00:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.counterThroughDt = true;
    RestartOnSecondDay(s);
    Set(s.hourly[0].summary, "DSTnarLab", "12.000");
    Set(s.daily.rows[1].fields, "TimeLab", "12.00");
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | ") + QLatin1String(c.dtFrom) + QStringLiteral(" | 16 | dT<dTmin"),
                      QStringLiteral("16˄ | 16"),
                      QStringLiteral("Кон | 02.03.2021 | ") + QLatin1String(c.dtTo) + QStringLiteral(" | 16 | dT<dTmin"),
                      QStringLiteral("16˅ | ")};
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.rule == QLatin1String("across") && b.place == Place::Day && b.field == QLatin1String("TimeLab"));
    EXPECT_EQ(seen, c.seen);
  }
}

// The counter of 02.03.2021 reads 16 h since a restart, out of the work
// mode from 16:00 on: it stood there, so its 16 h are 00:00-16:00 and hold
// the 4 h of dT below dTmin 04:00-08:00, which it ran on through. The row
// operates 12 h of them; 14 h is no span's.
TEST(InvariantAcross, ARestartedCountersSpanReachesBackOverTheHoursItStood) {
  struct Case {
    const char* what;
    const char* row;
    bool unexcused;
  };
  const Case cases[] = {
      {"the counter's 16 h before the stop less their dT", "12.00", false},
      {"2 h off that span", "14.00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif");
    facts.counterThroughDt = true;
    RestartOnSecondDay(s);
    Set(s.hourly[0].summary, "DSTnarLab", "16.000");
    Set(s.daily.rows[1].fields, "TimeLab", c.row);
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 04:00:00 | 16 | dT<dTmin"), QStringLiteral("16˄ | 16"),
                      QStringLiteral("Кон | 02.03.2021 | 08:00:00 | 16 | dT<dTmin"), QStringLiteral("16˅ | "),
                      QStringLiteral("Нач | 02.03.2021 | 16:00:00 | 2 | Выход из режима <Работа> <Счёт>"),
                      QStringLiteral("2˄ | 2")};
    QStringList texts;
    bool unexcused = false;
    for (const Break& b : FindBreaks(s, facts)) {
      texts << b.Text();
      if (b.rule == QLatin1String("across") && b.field == QLatin1String("DSTnarLab"))
        unexcused = unexcused || ListingOf(facts.className, QStringLiteral("unit-case"), b).exception < 0;
    }
    EXPECT_EQ(unexcused, c.unexcused) << texts.join(u'\n').toStdString();
  }
}

// The same counter reading 6 h, out of the work mode from 22:00 on and
// below Qmin 06:00-16:06, both of which it stood through: its 6 h are
// 16:06-22:00 and the 6 min before 06:00, and hold 4 h of the dT below
// dTmin from 05:00 to 20:00. The row operates 2 h, beside the line's Tраб
// of the whole day.
TEST(InvariantAcross, ARestartedCountersSpanReachesBackPastAFlowErrorItStood) {
  struct Case {
    const char* what;
    const char* row;
    bool unexcused;
  };
  const Case cases[] = {
      {"the counter's 6 h less their dT", "2.00", false},
      {"half an hour off that span", "2.50", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif");
    facts.counterThroughDt = true;
    RestartOnSecondDay(s);
    Set(s.hourly[0].summary, "S2TnarLab", "6.000");
    Set(s.hourly[0].summary, "DSTnarLab", "6.000");
    Set(s.hourly[0].summary, "TrabLab", "7.000");
    Set(s.daily.rows[1].fields, "TimeLab", c.row);
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 05:00:00 | 16 | dT<dTmin"), QStringLiteral("16˄ | 16"),
                      QStringLiteral("Нач | 02.03.2021 | 06:00:00 | 12 | Q1 < Q1min"), QStringLiteral("12˄ | 12"),
                      QStringLiteral("Кон | 02.03.2021 | 16:06:00 | 12 | Q1 < Q1min"), QStringLiteral("12˅ | "),
                      QStringLiteral("Кон | 02.03.2021 | 20:00:00 | 16 | dT<dTmin"), QStringLiteral("16˅ | "),
                      QStringLiteral("Нач | 02.03.2021 | 22:00:00 | 2 | Выход из режима <Работа> <Счёт>"),
                      QStringLiteral("2˄ | 2")};
    QStringList texts;
    bool unexcused = false;
    for (const Break& b : FindBreaks(s, facts)) {
      texts << b.Text();
      if (b.rule == QLatin1String("across") && b.field == QLatin1String("TrabLab"))
        unexcused = unexcused || ListingOf(facts.className, QStringLiteral("unit-case"), b).exception < 0;
    }
    EXPECT_EQ(unexcused, c.unexcused) << texts.join(u'\n').toStdString();
  }
}

// 02.03.2021's clock set back an hour: its counter ran 25 h, its heat
// 1.18 Gcal over them beside the 24 rows' 1.13. Where a repeated stamp
// took the place of an hour's lost record, the rows hold 24 of the 25
// hours; where the page took the repeated record into its row, all 25.
TEST(InvariantRuleScope, TheHoursOfAClockSetBackDayShortOfItsCounters) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "the repeated record in its row" : "a record lost behind the repeated stamp");
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    HourlyDump& h = s.hourly[0];
    ClockStepCounter(h, facts, "----");
    Set(h.summary, "S2QLab", "102.43");
    Set(h.summary, "DSQLab", "1.18");
    if (taken)
      h.statisticsMessages << QStringLiteral(
          "В часовой статистике за 02-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена их сумма.");
    bool seen = false;
    for (const Break& b : FindBreaks(s, facts))
      seen = seen || (b.place == Place::HourTotals && b.field == QLatin1String("ItQLab"));
    EXPECT_EQ(seen, taken);
  }
}

namespace {

// A rule of the statements on the figure it makes (listed as an exception)
// and on that figure off (a break no table names).
struct ExceptionCase {
  const char* what;
  const char* className;
  const char* field;  // of the rule's break
  bool excused;
  void (*change)(StatementSet&, MeterFacts&);
};

// The hourly "Итого" with the day before's last hour of 2.67 t and 1.66 t
// for the last row: 40.08 - 1.67 + 2.67 = 41.08 (`m1`), 39.60 - 1.65 +
// 1.66; the last row's balance is that hour's, 1.01.
void LastHourOfDayBefore(StatementSet& s, const char* m1) {
  HourlyDump& h = s.hourly[0];
  h.hourBefore = {QStringLiteral("24"), {{"M1Lab", "2.67"}, {"M2Lab", "1.66"}}, {}};
  Set(h.totals, "ItM1Lab", m1);
  Set(h.totals, "ItM2Lab", "39.6");
  Set(h.totals, "ItPlusDMLab", "1.5");
  Set(h.hours.back().fields, "PlusDMLab", "1.01");
}

// ... and the last row without its M1 only (its t1 rejected, say): its
// M2 and "0" balance, the "Итого"'s balance the other rows' and that
// hour's, 23 x 0.02 + 1.01 = 1.47 (`plus`).
void LastRowWithoutM1(StatementSet& s, const char* plus) {
  LastHourOfDayBefore(s, "41.1");
  HourlyDump& h = s.hourly[0];
  Set(h.hourBefore.fields, "PlusDMLab", "1.01");
  Set(h.hourBefore.fields, "MinusDMLab", "0.00");
  for (const char* f : {"M1Lab", "PlusDMLab", "MinusDMLab"}) Set(h.hours.back().fields, f, "0");
  Set(h.totals, "ItPlusDMLab", plus);
}

// ... where that hour ran a quarter of an hour (0.42 t) and the day's last
// hour 2.50 t: the "Итого" 23 x 1.67 + 0.42 = 38.83, the day summary's
// mass the rows' mean flow times 23.25 h (`dayMass`).
void ShareOfHourBefore(StatementSet& s, const char* dayMass) {
  HourlyDump& h = s.hourly[0];
  h.hourBefore = {QStringLiteral("24"), {{"M1Lab", "0.42"}, {"M2Lab", "1.66"}, {"HourTimeLab", "0.250"}}, {}};
  Set(h.hours.back().fields, "M1Lab", "2.50");
  Set(h.totals, "ItM1Lab", "38.8");
  Set(h.summary, "DSM1Lab", dayMass);
}

// The counter's difference holds an hour with dT below dTmin, and so does
// the period less the hours worked without it.
void CounterHoldsDtTime(StatementSet& s, const char* idle) {
  Set(s.daily.summary, "T5Lab", "1.0");
  Set(s.daily.summary, "DSTerrLab", idle);
}

// The counter's 47.498 h a float step short of the log's 47.500 h of dT:
// no hours worked outside it, the whole period not operating.
void CounterShortOfDtTime(StatementSet& s, const char* idle) {
  Set(s.daily.summary, "DSTnarLab", "47.498");
  Set(s.daily.summary, "T5Lab", "47.500");
  Set(s.daily.summary, "DSTerrLab", idle);
}


// The heat counter started again on 02.03, whose 05:00 hour has no record:
// the daily row takes its reading at the day's end, 0.75 (the footer's sum
// 2.00 with it). With every hour there (`allHours`) the 'M' line takes them.
void ReadingAfterReset(StatementSet& s, const char* dayHeat, bool allHours = false) {
  if (!allHours) s.hourly[0].hours[4].facts.record = false;
  Set(s.hourly[0].summary, "S2QLab", "0.75");
  Set(s.daily.rows[1].fields, "QLab", dayHeat);
  Set(s.zelt.records[1].fields, "Q", dayHeat);
  Set(s.daily.footer, "ItQLab", "2.00");
  Set(s.zelt.recordsSum, "Q", "2.00");
}

// The counters started again on 02.03 at 09:00 after a roll-over the day
// before: the heat reads 0.30 at the day's start and 1.10 at its end, above
// it. The hours tell the restart (`told`), the daily row takes the reading
// at the day's end (`dayHeat`), the day summary the rows' 1.13.
void UnseenRestart(StatementSet& s, const char* dayHeat, bool told) {
  HourlyDump& h = s.hourly[0];
  if (told)
    h.statisticsMessages << QStringLiteral(
        "! [1] Согласно часовой статистике за 02-03-21 09:00:00 произошёл сброс индикатора времени наработки.");
  Set(h.summary, "S1QLab", "0.30");
  Set(h.summary, "S2QLab", "1.10");
  Set(s.daily.rows[1].fields, "QLab", dayHeat);
  Set(s.zelt.records[1].fields, "Q", dayHeat);
  Set(s.daily.footer, "ItQLab", "2.35");
  Set(s.zelt.recordsSum, "Q", "2.35");
}

// ... the 05:00 hour without its record, the hours telling the heat's
// restart alone (the operating-time counter reading 4.5 h at the day's
// start and 28.5 h at its end, above the 23 hours' time: it tells none).
void HeatRestartToldAlone(StatementSet& s) {
  UnseenRestart(s, "1.100", false);
  HourlyDump& h = s.hourly[0];
  h.hours[4].facts.record = false;
  h.statisticsMessages << QStringLiteral(
      "! [1] Согласно часовой статистике за 02-03-21 09:00:00 произошёл сброс интегратора количества теплоты.");
  Set(h.summary, "S1TnarLab", "4.500");
  Set(h.summary, "S2TnarLab", "28.500");
}

// ... the hours telling nothing, the operating-time counter reading 4.5 h
// at the day's start and `end` at its end: below the 24 h the hours
// operated, it cannot have run through the day, and started again.
void UnseenRestartByTime(StatementSet& s, const char* end) {
  UnseenRestart(s, "1.100", false);
  Set(s.hourly[0].summary, "S1TnarLab", "4.500");
  Set(s.hourly[0].summary, "S2TnarLab", end);
}

// The heat counter rolled over on 02.03 and started again, its 05:00 hour
// without its record: from 8598.07 Gcal past its limit of 8598.451 to
// 0.75, what a roll-over alone would read beside the rows' 1.13. The hours
// tell the heat's restart (`told`); the daily row takes the reading since,
// 0.750.
void RestartAfterRollOver(StatementSet& s, MeterFacts& f, bool told) {
  ReadingAfterReset(s, "0.750");
  f.counterLimits = {8598.451};
  HourlyDump& h = s.hourly[0];
  if (told)
    h.statisticsMessages << QStringLiteral(
        "! [1] Согласно часовой статистике за 02-03-21 16:00:00 произошёл сброс интегратора количества теплоты.");
  Set(h.summary, "S1QLab", "8598.07");
}

// The normal 'M' firmware's day 02.03 of the same heat, 8598.07 Gcal then
// 0.75 (a roll-over of the rows' 1.13), its hours telling no reset; its
// operating-time counter reads 99,990 h at the start and `end` at the end:
// short of a roll-over of the day's 24 h, it started again, every
// integrator with it, and the row's 0.750 is the heat since.
void CounterRestartBesideAHeatLikeARollOver(StatementSet& s, MeterFacts& f, const char* end) {
  RestartAfterRollOver(s, f, false);
  f.counterLimits = {8598.451, 99999.99};
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  Set(s.hourly[0].summary, "S1TnarLab", "99990.000");
  Set(s.hourly[0].summary, "S2TnarLab", end);
}

// Modification 07's counters started again on 02.03, the operating-time
// counter's readings going back (20552 h, then 16 h: no roll-over of the
// day's 24 h), the heat's near its limit of 1000 Gcal (999.37, then 0.50),
// as a roll-over of the rows' 1.13 would read. The heat started again with
// the counter: the daily row takes its reading since then (`dayHeat`).
void CounterRestartAtTheHeatsLimit(StatementSet& s, MeterFacts& f, const char* dayHeat, const char* footer) {
  f.counterLimits = {1000.0, 99999.99};
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  HourlyDump& h = s.hourly[0];
  Set(h.summary, "S1TnarLab", "20552.000");
  Set(h.summary, "S2TnarLab", "16.000");
  Set(h.summary, "S1QLab", "999.37");
  Set(h.summary, "S2QLab", "0.50");
  Set(s.daily.rows[1].fields, "QLab", dayHeat);
  Set(s.zelt.records[1].fields, "Q", dayHeat);
  Set(s.daily.footer, "ItQLab", footer);
  Set(s.zelt.recordsSum, "Q", footer);
}

// Modification 07's counters near their limits on 02.03: the
// operating-time counter from `start` to 0.000 beside the hours' 14.317 h,
// the heat from 998.87 Gcal to 0.00 beside their 1.13, as a roll-over past
// its limit of 1000 would read. From 99985.594 h a roll-over counts 14.396
// h, five minutes more than the day operated: the counters started again
// (standing), and the daily row takes the readings since, 0.000 (`dayHeat`).
void CounterRestartShortOfItsLimit(StatementSet& s, MeterFacts& f, const char* start, const char* dayHeat,
                                   const char* footer) {
  f.counterLimits = {1000.0, 99999.99};
  for (const char* field : {"S1TnarLab", "S2TnarLab"}) f.hourlyFields.insert(QLatin1String(field));
  HourlyDump& h = s.hourly[0];
  Set(h.summary, "S1TnarLab", start);
  Set(h.summary, "S2TnarLab", "0.000");
  Set(h.summary, "DSTnarLab", "14.317");
  Set(h.summary, "S1QLab", "998.87");
  Set(h.summary, "S2QLab", "0.00");
  Set(s.daily.rows[1].fields, "QLab", dayHeat);
  Set(s.zelt.records[1].fields, "Q", dayHeat);
  Set(s.daily.footer, "ItQLab", footer);
  Set(s.zelt.recordsSum, "Q", footer);
}

// The counters started again on 02.03 in the hour ending 17:00, as its
// hours report; every hour 2.50 m3, the day summary's 60.0 the rows'. The
// daily row takes the volume of the hours since then (`dayVolume`).
void VolumeOfHoursSinceRestart(StatementSet& s, MeterFacts& f, const char* dayVolume) {
  f.volumeColumns = true;
  f.dailyFields.insert(QStringLiteral("V1Lab"));
  for (const char* field : {"V1Lab", "ItV1Lab", "DSV1Lab"}) f.hourlyFields.insert(QLatin1String(field));
  HourlyDump& h = s.hourly[0];
  h.statisticsMessages << QStringLiteral(
      "! [1] Согласно часовой статистике за 02-03-21 17:00:00 произошёл сброс индикатора времени наработки.");
  for (DumpRow& r : h.hours) Set(r.fields, "V1Lab", "2.50");
  Set(h.totals, "ItV1Lab", "60.0");
  Set(h.summary, "DSV1Lab", "60.0");
  Set(s.daily.rows[1].fields, "V1Lab", dayVolume);
}

// QX-61/3, 02.03, its 05:00 hour without its record: the heat read 0.30 at
// the day's start and 1.10 at its end; the hours tell the heat
// integrator's reset (`told`), nothing of the operating-time counter's.
// The row takes the reading at the day's end, the summary the rows' 1.13.
void HeatRestartAboveStart(StatementSet& s, MeterFacts& f, bool told) {
  UnseenRestart(s, "1.100", false);
  f.className = QStringLiteral("QX613Open");
  s.hourly[0].hours[4].facts.record = false;
  if (told)
    s.hourly[0].statisticsMessages << QStringLiteral(
        "! [1] Согласно часовой статистике за 02-03-21 09:00:00 произошёл сброс интегратора количества теплоты.");
}

// QX-61/3, 02.03: the counters started again before the hourly archive's
// first hour, 12:00; above Qmax since, its hours hold no mass nor volume,
// and the day summary adds up their 0. M1 reads 19.80 t at the day's end;
// the daily row's M1 is `rowMass`, its V1 20.26 m3.
void VolumeSinceRestartBeforeHours(StatementSet& s, MeterFacts& f, const char* rowMass) {
  f.className = QStringLiteral("QX613Open");
  f.volumeColumns = true;
  f.dailyFields.insert(QStringLiteral("V1Lab"));
  for (const char* field : {"V1Lab", "ItV1Lab", "DSV1Lab"}) f.hourlyFields.insert(QLatin1String(field));
  HourlyDump& h = s.hourly[0];
  for (std::size_t n = 0; n < h.hours.size(); ++n) {
    if (n < 12) h.hours[n].facts.record = false;
    for (const char* field : {"V1Lab", "M1Lab"}) Set(h.hours[n].fields, field, "0.00");
  }
  Set(h.totals, "ItV1Lab", "0.0");
  Set(h.totals, "ItM1Lab", "0.0");
  Set(h.summary, "S1M1Lab", "6612.6");
  Set(h.summary, "S2M1Lab", "19.8");
  Set(h.summary, "DSM1Lab", "0.0");
  Set(h.summary, "DSV1Lab", "0.0");
  Set(s.daily.rows[1].fields, "M1Lab", rowMass);
  Set(s.daily.rows[1].fields, "V1Lab", "20.26");
}

// The operating-time counter started again on 02.03, whose 05:00 hour has
// no record: by the day's end it reads 7 h, beside 18.783 h of dT below
// dTmin the line shows (in T4's place); the hours operated 0.783 h. The
// daily row takes the reading since the restart leaving room for those
// (`operating`).
void TimeSinceRestartBesideFlowErrors(StatementSet& s, const char* operating) {
  s.zelt = {};
  HourlyDump& h = s.hourly[0];
  h.hours[4].facts.record = false;
  Set(h.summary, "S1TnarLab", "21344.000");
  Set(h.summary, "S2TnarLab", "7.000");
  Set(h.summary, "DSTnarLab", "0.783 = 47.000 мин");
  Set(h.summary, "DSTerrLab", "23.217 = 1393.000 мин");
  Set(h.summary, "TrabLab", "0.783");
  Set(h.totals, "ItTimeLab", "0.78");
  Set(h.totals, "ItTimeErrLab", "23.22");
  h.answers.showT5 = false;
  h.answers.t4 = QStringLiteral("18.783");
  Set(s.daily.rows[1].fields, "TimeLab", operating);
}

// QX-61/3, 02.03: the operating-time counter read 99990 h at the day's
// start and started again within it (the hours tell it, or the heat's
// restart with which it restarted, in the message `told` ends with), its
// reading 0 h at the day's end; the hours, short of the 05:00 one, operate
// 10 h, what a roll-over past its limit would have counted. The row takes
// the reading since the restart, 0 h.
void RestartLikeARollOver(StatementSet& s, MeterFacts& f, const char* told, const char* className = "QX613Open") {
  TimeSinceRestartBesideFlowErrors(s, "0.00");
  f.className = QString::fromLatin1(className);
  f.counterLimits = {99999.99};
  HourlyDump& h = s.hourly[0];
  if (told)
    h.statisticsMessages << QStringLiteral("! [1] Согласно часовой статистике за 02-03-21 16:00:00 произошёл сброс ") +
                                QString::fromUtf8(told);
  Set(h.summary, "S1TnarLab", "99990.000");
  Set(h.summary, "S2TnarLab", "0.000");
  Set(h.summary, "DSTnarLab", "10.000 = 600.000 мин");
  Set(h.summary, "DSTerrLab", "14.000 = 840.000 мин");
  Set(h.summary, "TrabLab", "10.000");
  Set(h.totals, "ItTimeLab", "10.00");
  Set(h.totals, "ItTimeErrLab", "14.00");
  h.answers.t4 = QStringLiteral("14.000");
}

// The same day, the counter reading 99990.469 h at its start: a roll-over
// past its limit counts 9.521 h, four minutes more than the hours' 9.45 h
// (the work mode left at 09:27), beyond the counter's float steps: it
// started again, and the row takes the reading since, 0 h.
void RestartFourMinutesPastARollOver(StatementSet& s, MeterFacts& f) {
  RestartLikeARollOver(s, f, nullptr, "QX613Close411_a4");
  HourlyDump& h = s.hourly[0];
  Set(h.summary, "S1TnarLab", "99990.469");
  Set(h.summary, "DSTnarLab", "9.450 = 567.000 мин");
  Set(h.summary, "DSTerrLab", "14.550 = 873.000 мин");
  Set(h.summary, "TrabLab", "9.450");
  Set(h.totals, "ItTimeLab", "9.45");
  Set(h.totals, "ItTimeErrLab", "14.55");
  h.answers.t4 = QStringLiteral("14.550");
}

// QX-61/3, 02.03: the mains off up to 05:33, the counters started again
// meanwhile, the clock set back by an hour at 13:00 (the day lived 25 h),
// Q1 above Qmax from 13:59 to 22:23, which the counter ran on through; its
// 05:00 hour without its record. The counter reads 19.45 h at the day's
// end, an hour more than the 18.45 h the stops leave: it ran all of the
// day's run. The hours operate 10.067 h beside the line's 8.383 h of flow
// errors; the row (`operating`) takes the reading less those, 11.067 h.
// With `flowFrom` 00:00 (to 08:23) the flow errors came before the restart's
// span: the counter did not run through them, and the row is off it.
void RestartOnTheDayLivedLonger(StatementSet& s, MeterFacts& f, const char* operating,
                                const char* flowFrom = "13:59:00", const char* flowTo = "22:23:00") {
  f.counterLimits = {99999.99};
  s.zelt = {};
  s.errors.lines = QStringList{QStringLiteral("Нач | 02.03.2021 | 00:00:00 | 1 | Откл./Вкл. сети 220 В"),
                               QStringLiteral("1˄ | 1"),
                               QStringLiteral("Кон | 02.03.2021 | 05:33:00 | 1 | Откл./Вкл. сети 220 В"),
                               QStringLiteral("1˅ | ")} +
                   ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("13:00:00")) +
                   QStringList{QStringLiteral("Нач | 02.03.2021 | %1 | 11 | Q1 > Q1max").arg(QLatin1String(flowFrom)),
                               QStringLiteral("11˄ | 11"),
                               QStringLiteral("Кон | 02.03.2021 | %1 | 11 | Q1 > Q1max").arg(QLatin1String(flowTo)),
                               QStringLiteral("11˅ | ")};
  HourlyDump& h = s.hourly[0];
  h.hours[4].facts.record = false;
  Set(h.summary, "S1TnarLab", "20574.283");
  Set(h.summary, "S2TnarLab", "19.450");
  Set(h.summary, "DSTnarLab", "10.067 = 604.000 мин");
  Set(h.summary, "DSTerrLab", "13.933 = 836.000 мин");
  Set(h.summary, "TrabLab", "10.067");
  Set(h.summary, "TmaxLab", "8.383");
  Set(h.summary, "T4Lab", "5.550");
  h.answers.t4 = QStringLiteral("5.550");
  Set(h.totals, "ItTimeLab", "10.07");
  Set(h.totals, "ItTimeErrLab", "13.93");
  // The period's line beside that row's time.
  SetTimes(s.daily, {.row = 1, .operating = operating, .idle = "12.933", .footerOperating = "34.567",
                     .footerIdle = "13.433", .counter = "34.567", .counterIdle = "13.433", .trab = "34.567",
                     .tmin = "0.000"});
  Set(s.daily.summary, "TmaxLab", "8.383");
  Set(s.daily.summary, "T4Lab", "5.050");
  s.daily.answers.t4 = QStringLiteral("5.050");
}

// QX-61/3, 02.03: the hours tell the heat's restart at 07:00; the clock
// set back, the page kept the first of the 09:00 hour's two records, and
// the 10:00 hour has none. The heat reads 0.75 at the day's end; the rows
// before the restart hold 7 x 0.047 = 0.329. The row (`dayHeat`) takes
// those and the reading, 1.079, the summary the hours' 1.13.
void RestartBesideAnHourKeptOnce(StatementSet& s, const char* dayHeat) {
  ReadingAfterReset(s, dayHeat, true);
  HourlyDump& h = s.hourly[0];
  h.hours[10].facts.record = false;
  h.statisticsMessages
      << QStringLiteral("! [1] В часовой статистике за 02-Март-2021 09:00:00 найдено записей: 2. В ведомость занесена "
                        "первая из них.")
      << QStringLiteral(
             "! [1] Согласно часовой статистике за 02-03-21 07:00:00 произошёл сброс интегратора количества теплоты.");
}

// QX-61/3, 02.03: the heat read 8598.07 Gcal at the day's start, 0.38
// below its limit, and started again within the day (the hours tell the
// integrator's reset in the message `told` ends with, or none); it reads
// 0.75 at the day's end. The hours, short of the 05:00 one, add up 1.13,
// what a roll-over past the limit would have counted; the row takes the
// reading since the restart, 0.75.
void HeatRestartLikeARollOver(StatementSet& s, MeterFacts& f, const char* told) {
  ReadingAfterReset(s, "0.750");
  f.className = QStringLiteral("QX613Open");
  f.counterLimits = {8598.45};
  HourlyDump& h = s.hourly[0];
  if (told)
    h.statisticsMessages << QStringLiteral("! [1] Согласно часовой статистике за 02-03-21 16:00:00 произошёл сброс ") +
                                QString::fromUtf8(told);
  Set(h.summary, "S1QLab", "8598.07");
}

// QX61Modif, 02.03: the counters, near their limits at the day's start,
// started again within it (the hours tell the operating-time counter's
// reset, or `told` false nothing), every reading 0 at the day's end; the
// hours' heat, 1.13 Gcal, and time, 10 h, are what a roll-over past the
// limits would have counted. The row takes the readings since the restart:
// 0 Gcal, 0 h.
void ModifRestartLikeARollOver(StatementSet& s, MeterFacts& f, bool told) {
  RestartLikeARollOver(s, f, told ? "индикатора времени наработки." : nullptr);
  f.className = QStringLiteral("QX61Modif");
  f.counterLimits = {99999.99, 8598.46};
  HourlyDump& h = s.hourly[0];
  Set(h.summary, "S1QLab", "8597.33");
  Set(h.summary, "S2QLab", "0.00");
  Set(h.summary, "DSQLab", "1.13");
  Set(s.daily.rows[1].fields, "QLab", "0.000");
  Set(s.daily.rows[1].fields, "TimeErrLab", "24.00");
  Set(s.daily.footer, "ItTimeLab", "23.500");
  Set(s.daily.footer, "ItTimeErrLab", "24.500");
  // Every hour has its record; the hours' 10 h: the first ten operated,
  // the rest stood.
  h.hours[4].facts.record = true;
  for (std::size_t i = 10; i < h.hours.size(); ++i) {
    Set(h.hours[i].fields, "TimeLab", "0.000");
    Set(h.hours[i].fields, "HourTimeLab", "0.000");
    Set(h.hours[i].fields, "TimeErrLab", "1.000");
  }
}

// QX61Modif07, 02.03: out of the work mode until 14:00, below Qmin from
// 20:00 on; the operating-time counter started again and reads 7 h at the
// day's end, more than the 6 h the day leaves beside Qmin and the stop: it
// ran on through Qmin, whose 4 h of its span (17:00-24:00) are no operating
// time. The row's operating time `operating`.
void TimeSinceRestartThroughFlowErrors(StatementSet& s, MeterFacts& f, const char* operating) {
  TimeSinceRestartBesideFlowErrors(s, operating);
  f.className = QStringLiteral("QX61Modif07");
  s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 00:00:00 | 2 | Выход из режима <Работа> <Счёт>"),
                    QStringLiteral("2˄ | 2"),
                    QStringLiteral("Кон | 02.03.2021 | 14:00:00 | 2 | Выход из режима <Работа> <Счёт>"),
                    QStringLiteral("2˅ | "),
                    QStringLiteral("Нач | 02.03.2021 | 20:00:00 | 12 | Q1 < Q1min, при запрогр. Q1мин  > 2%"),
                    QStringLiteral("12˄ | 12")};
  HourlyDump& h = s.hourly[0];
  h.answers.showT5 = true;
  h.answers.t4 = QStringLiteral("0.000");
  Set(h.summary, "TminLab", "4.000");
}

// ... and the last row without masses of its own (its record's
// temperature rejected, say): "0" there, its balance "0", the "Итого"'s
// +ΔM that of the day before's hour, 23 x 0.02 + 1.01 = 1.47 (`plus`).
void LastRowWithoutMasses(StatementSet& s, const char* plus) {
  LastHourOfDayBefore(s, "41.1");
  for (const char* f : {"M1Lab", "M2Lab", "PlusDMLab", "MinusDMLab"}) Set(s.hourly[0].hours.back().fields, f, "0");
  Set(s.hourly[0].totals, "ItPlusDMLab", plus);
}

const ExceptionCase kExceptionCases[] = {
    {"the day's last hour taken from the day before", "QX61Normal", "ItM1Lab", true,
     [](StatementSet& s, MeterFacts&) { LastHourOfDayBefore(s, "41.1"); }},
    {"the day before's last hour's balance beside a last row without masses", "QX61Normal", "ItPlusDMLab", true,
     [](StatementSet& s, MeterFacts&) { LastRowWithoutMasses(s, "1.5"); }},
    {"the Итого's balance 1 t off the day before's last hour's", "QX61Normal", "ItPlusDMLab", false,
     [](StatementSet& s, MeterFacts&) { LastRowWithoutMasses(s, "2.5"); }},
    {"the hourly totals 5 t off the day before's last hour", "QX61Normal", "ItM1Lab", false,
     [](StatementSet& s, MeterFacts&) { LastHourOfDayBefore(s, "46.1"); }},
    {"the Итого's balance with the day before's last hour beside a last row without M1", "QX61Normal",
     "ItPlusDMLab+ItMinusDMLab", true, [](StatementSet& s, MeterFacts&) { LastRowWithoutM1(s, "1.5"); }},
    {"the Итого's balance 1 t off the day before's last hour's beside a last row without M1", "QX61Normal",
     "ItPlusDMLab+ItMinusDMLab", false, [](StatementSet& s, MeterFacts&) { LastRowWithoutM1(s, "2.5"); }},
    {"the day summary's mass with the day before's last hour's share", "QX61Normal", "ItM1Lab", true,
     [](StatementSet& s, MeterFacts&) { ShareOfHourBefore(s, "39.6"); }},
    {"the day summary's mass 1.9 t off the day before's last hour's share", "QX61Normal", "ItM1Lab", false,
     [](StatementSet& s, MeterFacts&) { ShareOfHourBefore(s, "41.5"); }},
    {"the counter's difference holding the dT time", "QX61Modif", "DSTnarLab+DSTerrLab", true,
     [](StatementSet& s, MeterFacts&) { CounterHoldsDtTime(s, "1.500"); }},
    {"DSTerr 2 h more than the dT time the counter holds", "QX61Modif", "DSTnarLab+DSTerrLab", false,
     [](StatementSet& s, MeterFacts&) { CounterHoldsDtTime(s, "3.500"); }},
    {"the counter a float step short of the dT time, the whole period not operating", "QX61Modif",
     "DSTnarLab+DSTerrLab", true, [](StatementSet& s, MeterFacts&) { CounterShortOfDtTime(s, "48.000"); }},
    {"the counter a float step short of the dT time, an hour of the period operating", "QX61Modif",
     "DSTnarLab+DSTerrLab", false, [](StatementSet& s, MeterFacts&) { CounterShortOfDtTime(s, "47.000"); }},
    {"a reset day's row on the counter's reading", "QX61Modif", "DSQLab", true,
     [](StatementSet& s, MeterFacts&) { ReadingAfterReset(s, "0.750"); }},
    {"a reset day's row off the counter's reading", "QX61Modif", "DSQLab", false,
     [](StatementSet& s, MeterFacts&) { ReadingAfterReset(s, "0.850"); }},
    {"a reset day the hours tell, its end reading above its start, the row on that reading", "QX61Modif", "DSQLab",
     true, [](StatementSet& s, MeterFacts&) { UnseenRestart(s, "1.100", true); }},
    {"the same day without the hours' reset, the row on its end reading", "QX61Modif", "DSQLab", false,
     [](StatementSet& s, MeterFacts&) { UnseenRestart(s, "1.100", false); }},
    {"a normal 'M' day short of an hour whose hours tell the heat's restart alone, the row on its end reading",
     "QX61NormalM02", "DSQLab", true, [](StatementSet& s, MeterFacts&) { HeatRestartToldAlone(s); }},
    {"the same day on the modified 'M' firmware, whose counters the heat's restart leaves", "QX61ModifM02",
     "DSQLab", false, [](StatementSet& s, MeterFacts&) { HeatRestartToldAlone(s); }},
    {"a reset day whose counter ends below the hours' time, the row on its end reading", "QX61Modif07", "DSQLab",
     true, [](StatementSet& s, MeterFacts&) { UnseenRestartByTime(s, "21.000"); }},
    {"the same day, its counter ending above the hours' time", "QX61Modif07", "DSQLab", false,
     [](StatementSet& s, MeterFacts&) { UnseenRestartByTime(s, "28.500"); }},
    {"a modification 07 reset day, its heat at its limit beside the counter's restart, the row on its reading",
     "QX61Modif07", "DSQLab", true,
     [](StatementSet& s, MeterFacts& f) { CounterRestartAtTheHeatsLimit(s, f, "0.500", "1.75"); }},
    {"the same day's row a tenth off that reading", "QX61Modif07", "DSQLab", false,
     [](StatementSet& s, MeterFacts& f) { CounterRestartAtTheHeatsLimit(s, f, "0.600", "1.85"); }},
    {"a modification 07 counter falling to 0, five minutes short of a roll-over of the day's hours: the row on the "
     "reading since",
     "QX61Modif07", "DSQLab", true,
     [](StatementSet& s, MeterFacts& f) { CounterRestartShortOfItsLimit(s, f, "99985.594", "0.000", "1.25"); }},
    {"the same counters falling by what a roll-over of the day's hours counts: the row off it", "QX61Modif07",
     "DSQLab", false,
     [](StatementSet& s, MeterFacts& f) { CounterRestartShortOfItsLimit(s, f, "99985.673", "0.000", "1.25"); }},
    {"a reset day's volume the hours' since the restart they report", "QX61Modif", "DSV1Lab", true,
     [](StatementSet& s, MeterFacts& f) { VolumeOfHoursSinceRestart(s, f, "20.00"); }},
    {"a reset day's volume an hour's more than the hours' since the restart", "QX61Modif", "DSV1Lab", false,
     [](StatementSet& s, MeterFacts& f) { VolumeOfHoursSinceRestart(s, f, "22.50"); }},
    {"an 'M' reset day's row on the counter's reading, short of an hour", "QX61ModifM02", "DSQLab", true,
     [](StatementSet& s, MeterFacts&) { ReadingAfterReset(s, "0.750"); }},
    {"an 'M' reset day's row on the counter's reading beside all its hours", "QX61ModifM02", "DSQLab", false,
     [](StatementSet& s, MeterFacts&) { ReadingAfterReset(s, "0.750", true); }},
    {"an 'M' reset day past a roll-over, the hours telling the heat's restart, the row on the reading since",
     "QX61ModifM401_00", "DSQLab", true, [](StatementSet& s, MeterFacts& f) { RestartAfterRollOver(s, f, true); }},
    {"the same 'M' day without the heat's reset told: a roll-over, the row off it", "QX61ModifM401_00", "DSQLab",
     false, [](StatementSet& s, MeterFacts& f) { RestartAfterRollOver(s, f, false); }},
    {"a normal 'M' day short of an hour whose counter fell short of a roll-over, the row on the heat since",
     "QX61NormalM02", "DSQLab", true,
     [](StatementSet& s, MeterFacts& f) { CounterRestartBesideAHeatLikeARollOver(s, f, "10.000"); }},
    {"the same day whose counter rolled over by the day's hours: the heat a roll-over, the row off it",
     "QX61NormalM02", "DSQLab", false,
     [](StatementSet& s, MeterFacts& f) { CounterRestartBesideAHeatLikeARollOver(s, f, "14.000"); }},
    {"an 'M' reset day's row on the counter's time since, leaving room for the line's flow errors",
     "QX61NormalM02", "DSTnarLab", true,
     [](StatementSet& s, MeterFacts&) { TimeSinceRestartBesideFlowErrors(s, "5.217"); }},
    {"an 'M' reset day's row on the counter's whole time since, beside the line's flow errors", "QX61NormalM02",
     "DSTnarLab", false, [](StatementSet& s, MeterFacts&) { TimeSinceRestartBesideFlowErrors(s, "7.000"); }},
    {"a QX61Modif07 reset day's row on the counter's time since, less the span's flow errors it ran through",
     "QX61Modif07", "DSTnarLab", true,
     [](StatementSet& s, MeterFacts& f) { TimeSinceRestartThroughFlowErrors(s, f, "3.000"); }},
    {"the same row 2 h above the counter's time since less the span's flow errors", "QX61Modif07", "DSTnarLab",
     false, [](StatementSet& s, MeterFacts& f) { TimeSinceRestartThroughFlowErrors(s, f, "5.000"); }},
    {"a QX-61/3 reset day the hours tell, their time what a roll-over would count, the row on the reading since",
     "QX613Open", "DSTnarLab", true,
     [](StatementSet& s, MeterFacts& f) { RestartLikeARollOver(s, f, "индикатора времени наработки."); }},
    {"the same day whose hours tell only the heat's reset, with which the counter restarted", "QX613Open",
     "DSTnarLab", true,
     [](StatementSet& s, MeterFacts& f) { RestartLikeARollOver(s, f, "интегратора количества теплоты."); }},
    {"the same day without the hours' reset: a roll-over, the row off it", "QX613Open", "DSTnarLab", false,
     [](StatementSet& s, MeterFacts& f) { RestartLikeARollOver(s, f, nullptr); }},
    {"the same day without the hours' reset, its counter's fall four minutes more than the hours' time: a restart, "
     "the row on the reading since",
     "QX613Close411_a4", "DSTnarLab", true,
     [](StatementSet& s, MeterFacts& f) { RestartFourMinutesPastARollOver(s, f); }},
    {"a QX-61/3 reset day the clock set back lived 25 h, the row on the counter's reading less the line's flow "
     "errors",
     "QX613Close411_a4", "DSTnarLab", true,
     [](StatementSet& s, MeterFacts& f) { RestartOnTheDayLivedLonger(s, f, "11.067"); }},
    {"the same day's row an hour above that", "QX613Close411_a4", "DSTnarLab", false,
     [](StatementSet& s, MeterFacts& f) { RestartOnTheDayLivedLonger(s, f, "12.067"); }},
    {"the same day's Tраб beside that row", "QX613Close411_a4", "TrabLab", true,
     [](StatementSet& s, MeterFacts& f) { RestartOnTheDayLivedLonger(s, f, "11.067"); }},
    {"the same row beside flow errors logged before the restart's span", "QX613Close411_a4", "DSTnarLab", false,
     [](StatementSet& s, MeterFacts& f) { RestartOnTheDayLivedLonger(s, f, "11.067", "00:00:00", "08:23:00"); }},
    {"a QX-61/3 reset day whose page kept one of an hour's two records, the row on the hours before the restart "
     "and the reading since",
     "QX613Close411_a4", "DSQLab", true, [](StatementSet& s, MeterFacts&) { RestartBesideAnHourKeptOnce(s, "1.079"); }},
    {"the same day's row a tenth above that", "QX613Close411_a4", "DSQLab", false,
     [](StatementSet& s, MeterFacts&) { RestartBesideAnHourKeptOnce(s, "1.179"); }},
    {"a QX-61/3 heat reset the hours tell, their heat what a roll-over would count, the row on the reading since",
     "QX613Open", "DSQLab", true,
     [](StatementSet& s, MeterFacts& f) { HeatRestartLikeARollOver(s, f, "интегратора количества теплоты."); }},
    {"the same day whose hours tell only the first pipe's mass reset: the heat a roll-over, the row off it",
     "QX613Open", "DSQLab", false,
     [](StatementSet& s, MeterFacts& f) {
       HeatRestartLikeARollOver(s, f, "интегратора массы теплоносителя для первого трубопровода.");
     }},
    {"the same heat reset day without the hours' reset: a roll-over, the row off it", "QX613Open", "DSQLab", false,
     [](StatementSet& s, MeterFacts& f) { HeatRestartLikeARollOver(s, f, nullptr); }},
    {"a QX-61/3 reset day's volume beside its mass since the restart, the hours it has holding none",
     "QX613Open", "DSV1Lab", true,
     [](StatementSet& s, MeterFacts& f) { VolumeSinceRestartBeforeHours(s, f, "19.80"); }},
    {"the same day's volume beside a row mass other than the reading since the restart", "QX613Open", "DSV1Lab",
     false, [](StatementSet& s, MeterFacts& f) { VolumeSinceRestartBeforeHours(s, f, "40.00"); }},
    {"a QX-61/3 day short of an hour whose hours tell the heat's reset, its end reading above its start, the row "
     "on that reading",
     "QX613Open", "DSQLab", true, [](StatementSet& s, MeterFacts& f) { HeatRestartAboveStart(s, f, true); }},
    {"the same QX-61/3 day without the heat's reset told: the row off the hours", "QX613Open", "DSQLab", false,
     [](StatementSet& s, MeterFacts& f) { HeatRestartAboveStart(s, f, false); }},
    {"a QX61Modif reset day the hours tell, its heat what a roll-over would count, the row on the reading since",
     "QX61Modif", "DSQLab", true, [](StatementSet& s, MeterFacts& f) { ModifRestartLikeARollOver(s, f, true); }},
    {"the same day without the hours' reset: the heat rolled over, the row off it", "QX61Modif", "DSQLab", false,
     [](StatementSet& s, MeterFacts& f) { ModifRestartLikeARollOver(s, f, false); }},
    {"a QX61Modif reset day the hours tell, the Итого's time what a roll-over would count", "QX61Modif",
     "ItTimeLab", true, [](StatementSet& s, MeterFacts& f) { ModifRestartLikeARollOver(s, f, true); }},
    {"the same day without the hours' reset: the Итого's time off the row", "QX61Modif", "ItTimeLab", false,
     [](StatementSet& s, MeterFacts& f) { ModifRestartLikeARollOver(s, f, false); }},
    {"the normal 'M' firmware's day whose hours tell only the heat's reset, with which every counter restarted",
     "QX61NormalM02", "DSTnarLab", true,
     [](StatementSet& s, MeterFacts& f) {
       RestartLikeARollOver(s, f, "интегратора количества теплоты.", "QX61NormalM02");
     }},
    {"the modified 'M' firmware's day whose hours tell only the heat's reset: a roll-over of its counter",
     "QX61ModifM02", "DSTnarLab", false,
     [](StatementSet& s, MeterFacts& f) {
       RestartLikeARollOver(s, f, "интегратора количества теплоты.", "QX61ModifM02");
     }},
    {"an hour not operating without a code, nothing logged in it", "QX61Modif", "ErrLab", true,
     [](StatementSet& s, MeterFacts& f) { HourBelowQmin(s, f, ""); }},
};

void PrintTo(const ExceptionCase& c, std::ostream* os) { *os << c.what; }

class InvariantException : public ::testing::TestWithParam<ExceptionCase> {};

}  // namespace

// The rule's break is named by its exception; the same break with another
// figure by none.
TEST_P(InvariantException, NamesOnlyTheRulesFigure) {
  StatementSet s = Statements();
  MeterFacts facts = AllShown();
  const QString className = QString::fromLatin1(GetParam().className);
  facts.className = className;
  GetParam().change(s, facts);
  QStringList texts;
  bool seen = false, allExcused = true, anyUnlisted = false;
  for (const Break& b : FindBreaks(s, facts)) {
    const Listing listing = ListingOf(className, QStringLiteral("unit-case"), b);
    texts << b.Text() + (listing.exception >= 0 ? QStringLiteral(" (exception)") : QString());
    if (b.field != QLatin1String(GetParam().field)) continue;
    seen = true;
    allExcused = allExcused && listing.exception >= 0;
    anyUnlisted = anyUnlisted || !listing.Listed();
  }
  ASSERT_TRUE(seen) << texts.join(u'\n').toStdString();
  if (GetParam().excused) {
    EXPECT_TRUE(allExcused) << texts.join(u'\n').toStdString();
  } else {
    EXPECT_TRUE(anyUnlisted) << texts.join(u'\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, InvariantException, ::testing::ValuesIn(kExceptionCases),
                         [](const ::testing::TestParamInfo<ExceptionCase>& info) {
                           return TestName(info.param.what);
                         });

// The counter ran on through the line's flow errors since the restart: the
// row's time since then lies between its 6 h less those 22 h (none) and
// the 2 h they leave of the day, not at the 2 h alone. (The day's 24 h
// beside heat since a restart: "a day row's operating time of the whole
// day beside its heat since a restart".)
TEST(InvariantAcross, ARowsTimeSinceARestartLeavesTheFlowErrorsSinceOffIt) {
  StatementSet s = Statements();
  MeterFacts facts = AllShown();
  HeatAndTimeSinceRestartBesideFlowErrors(s, facts, "0.000");
  for (const Break& b : FindBreaks(s, facts))
    EXPECT_FALSE(b.rule == QLatin1String("across") && b.field == QLatin1String("TimeLab")) << b.Text().toStdString();
}

// A QX61Modif07 counter that ran on through the flow errors after its
// restart: the row operates its reading less those of its span; the whole
// day's hours (or the reading itself) are a break.
TEST(InvariantAcross, ARowsTimeSinceARestartTheCounterRanThroughFlowErrorsLeavesThemOff) {
  const struct {
    const char* operating;
    bool breaks;
  } cases[] = {{"3.000", false}, {"6.000", true}, {"7.000", true}};
  for (const auto& c : cases) {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    TimeSinceRestartThroughFlowErrors(s, facts, c.operating);
    bool found = false;
    for (const Break& b : FindBreaks(s, facts))
      found = found || (b.rule == QLatin1String("across") && b.place == Place::Day && b.field == QLatin1String("TimeLab"));
    EXPECT_EQ(found, c.breaks) << c.operating;
  }
}

// ... its span reaching back over a stop of hours (the mains off 04:30-18:00,
// below Qmin before it and again after it): 7 h since 03:30, all of them
// below Qmin, operate nothing.
TEST(InvariantAcross, ARowsTimeSinceARestartBehindALongStopLeavesOffTheFlowErrorsBeforeIt) {
  const struct {
    const char* operating;
    bool breaks;
  } cases[] = {{"0.000", false}, {"1.000", true}};
  for (const auto& c : cases) {
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    TimeSinceRestartThroughFlowErrors(s, facts, c.operating);
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 00:00:00 | 12 | Q1 < Q1min, при запрогр. Q1мин  > 2%"),
                      QStringLiteral("12˄ | 12"),
                      QStringLiteral("Нач | 02.03.2021 | 04:30:00 | 1 | Откл./Вкл. сети 220 В"),
                      QStringLiteral("1˄ | 1"),
                      QStringLiteral("Кон | 02.03.2021 | 18:00:00 | 1 | Откл./Вкл. сети 220 В"),
                      QStringLiteral("1˅ | "),
                      QStringLiteral("Нач | 02.03.2021 | 18:00:00 | 12 | Q1 < Q1min, при запрогр. Q1мин  > 2%"),
                      QStringLiteral("12˄ | 12")};
    bool found = false;
    for (const Break& b : FindBreaks(s, facts))
      found = found || (b.rule == QLatin1String("across") && b.place == Place::Day && b.field == QLatin1String("TimeLab"));
    EXPECT_EQ(found, c.breaks) << c.operating;
  }
}

TEST(InvariantFigures, ReadAsPrinted) {
  struct {
    const char* text;
    Figure::Kind kind;
    double value, half;
  } const cases[] = {
      {"----", Figure::NoValue, 0, 0},       {"0", Figure::Zero, 0, 0},
      {"", Figure::Blank, 0, 0},             {"12.345", Figure::Number, 12.345, 0.0005},
      {"-0.0", Figure::Number, 0, 0.05},     {"+2.65", Figure::Number, 2.65, 0.005},
      {"23.75,час", Figure::Number, 23.75, 0.005},
      {"390.000 = 6.500 час.", Figure::Number, 6.5, 0.0005},
      {"6.500 = 390.000 мин", Figure::Number, 6.5, 0.0005},
      {"+2.65/-0.00", Figure::Pair, 0, 0},   {"----/----", Figure::Pair, 0, 0},
      {"NAN", Figure::Other, 0, 0},          {"1.5E012", Figure::Number, 1.5e12, 5e10},
  };
  for (const auto& c : cases) {
    const Figure f = ReadFigure(QString::fromUtf8(c.text));
    EXPECT_EQ(f.kind, c.kind) << c.text;
    EXPECT_DOUBLE_EQ(f.value, c.value) << c.text;
    EXPECT_DOUBLE_EQ(f.half, c.half) << c.text;
  }
}

// Each printed figure may be off by half a unit of its last digit, no more.
TEST(InvariantFigures, RoundingTolerance) {
  // Three hours of 0.333 Gcal against a total of two decimals.
  EXPECT_TRUE(Agrees(1.00, 0.999, 3 * 0.0005 + 0.005, 1.0));
  EXPECT_FALSE(Agrees(1.01, 0.999, 3 * 0.0005 + 0.005, 1.0));
  // t1 - t2 from one-decimal figures.
  EXPECT_TRUE(Agrees(25.2, 70.1 - 45.0, 0.15, 70.1));
  EXPECT_FALSE(Agrees(25.3, 70.1 - 45.0, 0.15, 70.1));
}

TEST(InvariantTables, Lookup) {
  const BreakPattern p{"QX61Normal Pn7701Modif", "QX61Normal-volumes-*", "sum dT", "daily", In(Place::Footer),
                       "ItQLab", ""};
  const Break b{QStringLiteral("sum"), QStringLiteral("daily"), Place::Footer, {}, QStringLiteral("ItQLab"), {}, {}};
  EXPECT_TRUE(p.Matches(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-volumes-reset"), b));
  EXPECT_FALSE(p.Matches(QStringLiteral("QX61Modif"), QStringLiteral("QX61Normal-volumes-reset"), b));
  EXPECT_FALSE(p.Matches(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-reset"), b));
  Break other = b;
  other.place = Place::Day;
  EXPECT_FALSE(p.Matches(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-volumes-reset"), other));
  other = b;
  other.statement = QStringLiteral("hourly 07.11.2021");
  EXPECT_FALSE(p.Matches(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-volumes-reset"), other));
  other = b;
  other.rule = QStringLiteral("mean");
  EXPECT_FALSE(p.Matches(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-volumes-reset"), other));
  EXPECT_TRUE(p.NamesClass(QStringLiteral("Pn7701Modif")));
  EXPECT_FALSE(p.NamesClass(QStringLiteral("QX61Normal-volumes")));
  // One hourly statement by its day.
  const BreakPattern day{"QX61Normal", "", "", "hourly:07.11.2021", kAnyPlace, "", ""};
  other = b;
  other.statement = QStringLiteral("hourly 07.11.2021");
  EXPECT_TRUE(day.Matches(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-errors"), other));
  other.statement = QStringLiteral("hourly 06.11.2021");
  EXPECT_FALSE(day.Matches(QStringLiteral("QX61Normal"), QStringLiteral("QX61Normal-errors"), other));
}

// The open entries name their breaks narrowly: one class, goldens by their
// names, one rule and statement kind, the places, fields and (where the
// place has rows) rows.
TEST(InvariantTables, OpenEntriesAreNarrow) {
  const auto words = [](const char* list) {
    return list ? QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts) : QStringList();
  };
  constexpr Places kRowPlaces = In(Place::Hour) | In(Place::Day) | In(Place::Totals) | In(Place::Record);
  for (const OpenBreak& e : OpenBreaks()) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(words(e.pattern.classes).size(), 1);
    EXPECT_FALSE(words(e.pattern.goldens).isEmpty());
    EXPECT_FALSE(QString::fromUtf8(e.pattern.goldens).contains(u'*'));
    EXPECT_EQ(words(e.pattern.rule).size(), 1);
    EXPECT_FALSE(words(e.pattern.statements).isEmpty());
    EXPECT_NE(e.pattern.places, kAnyPlace);
    EXPECT_FALSE(words(e.pattern.fields).isEmpty());
    if ((e.pattern.places & kRowPlaces) != 0) {
      EXPECT_FALSE(words(e.pattern.rows).isEmpty());
    }
    EXPECT_TRUE(e.what && *e.what);
  }
}

namespace {

// dT below dTmin from 14.06 20:24 and above Qmax from 21:30, both on past
// the day: the day record's 3.6 h and 2.5 h overlap by 2.5 h, as its hours
// show (an hour of 1 h of each). The day, without the day before's record,
// takes its record's own 20.4 h of operation, which leaves the 3.6 h the
// two share: no break. The same row off by an hour breaks.
TEST(StatementFacts, FlowKindsTheHoursShowOverlappingCountOnce) {
  const Scenario scenario{.name = QStringLiteral("overlapping-kinds"), .year = 2021, .month = 6, .dayOfMonth = 14,
                          .days = 2, .missingDays = {-1},
                          .events = {{{0, 20, 24}, 16, false}, {{0, 21, 30}, 11, false},
                                     {{1, 11, 13}, 16, true}, {{1, 11, 9}, 11, true}},
                          .daysBefore = 3};
  FixtureMeter fixture = MakeFixtureMeter(MeterNamed(QStringLiteral("QX613Close")), scenario);
  ASSERT_TRUE(fixture.meter) << fixture.problem.toStdString();
  MeterFacts facts = FactsOf(*fixture.meter);
  facts.hourArchiveFrom = fixture.hourArchiveFrom;
  facts.hourArchiveTo = fixture.hourArchiveTo;
  facts.archiveFrom = fixture.archiveFrom;
  facts.archiveTo = fixture.archiveTo;
  StatementSet s = CollectStatements(std::move(fixture.meter), fixture.run);
  DumpRow& day = s.daily.rows.front();
  ASSERT_EQ(day.label, QStringLiteral("14.06.2021"));
  ASSERT_FALSE(day.facts.recordBefore);
  EXPECT_NEAR(day.facts.flowHours, 6.1, 0.01);
  EXPECT_NEAR(day.facts.sharedFlowHours, 2.5, 0.01);
  ASSERT_EQ(FieldText(day.fields, "TimeLab"), QStringLiteral("20.40"));
  const auto timeBreaks = [&] {
    int n = 0;
    for (const Break& b : FindBreaks(s, facts))
      n += b.rule == QLatin1String("hours") && b.field == QLatin1String("TimeLab") && b.row == day.label;
    return n;
  };
  EXPECT_EQ(timeBreaks(), 0);
  Set(day.fields, "TimeLab", "21.40");
  Set(day.fields, "TimeErrLab", "2.60");
  EXPECT_GT(timeBreaks(), 0);
}

}  // namespace
// A day whose operating-time counter ends below the 24 h its hours
// operated started again within it (UnseenRestartByTime), the integrators
// with it: their day summary figures are the rows'. A volume of the
// record's mean flow over the hours (the modified firmware's: 57.0 beside
// the rows' 60.0) is no integrator's and no restart's (whatever other
// rules make of it).
TEST(InvariantRuleScope, AVolumeOfMeanFlowsIsNoIntegratorRestarted) {
  for (const bool meanFlows : {true, false}) {
    SCOPED_TRACE(meanFlows);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif");
    facts.volumesOfMeanFlows = meanFlows;
    UnseenRestartByTime(s, "21.000");
    facts.volumeColumns = true;
    for (const char* field : {"V1Lab", "ItV1Lab", "DSV1Lab"}) facts.hourlyFields.insert(QLatin1String(field));
    HourlyDump& h = s.hourly[0];
    for (DumpRow& r : h.hours) Set(r.fields, "V1Lab", "2.50");
    Set(h.totals, "ItV1Lab", "60.0");
    Set(h.summary, "DSV1Lab", "57.0");
    int breaks = 0;
    for (const Break& b : FindBreaks(s, facts))
      breaks += b.field == QLatin1String("DSV1Lab") && b.expected.contains(QStringLiteral("after a counter reset"));
    EXPECT_EQ(breaks, meanFlows ? 0 : 1);
  }
}

// 02.03.2021's clock set back, the log's correction at 10:00 and no stamp
// repeated (the hour lived twice kept one record): the rows' 40.1 t are 24
// of the 25 hours. QX61Normal's day summary, the daily record's mean flow
// over the 25 times 24 h, may come up to an hour's 1.67 t below them (39.0)
// though not 3 t (37.0); a summary of the counters' difference never below
// them (QX61ModifM02).
TEST(InvariantRuleScope, AMeanFlowOverALongerDayMayFallBelowTheHoursKept) {
  struct Case {
    const char *className, *summary;
    int breaks;
  } const cases[] = {{"QX61Normal", "39.0", 0}, {"QX61Normal", "37.0", 1}, {"QX61ModifM02", "39.0", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + c.summary);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QLatin1String(c.className);
    s.errors.lines = ClockCorrectionLines(QStringLiteral("02.03.2021"), QStringLiteral("10:00:00"));
    Set(s.hourly[0].summary, "DSM1Lab", c.summary);
    int breaks = 0;
    for (const Break& b : FindBreaks(s, facts))
      breaks += b.rule == QLatin1String("across") && b.field == QLatin1String("ItM1Lab");
    EXPECT_EQ(breaks, c.breaks);
  }
}

// A QX61Modif day whose counters started again (UnseenRestartByTime): an
// hour without its record leaves the rows' mass (60.0) or heat (1.50) short
// of the day's, which is its reading since the restart (57.0, 1.10 here);
// with every hour there the summary is the rows'.
TEST(InvariantRuleScope, AModifRestartDaysMassBesideAMissingHourIsNoRowsSum) {
  struct Case {
    const char *summary, *total, *rows, *printed;
  };
  for (const Case& c : {Case{"DSM1Lab", "ItM1Lab", "60.0", "57.0"}, Case{"DSQLab", "ItQLab", "1.50", "1.10"}})
    for (const bool hourMissing : {true, false}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.summary)).arg(hourMissing).toStdString());
      StatementSet s = Statements();
      MeterFacts facts = AllShown();
      facts.className = QStringLiteral("QX61Modif");
      UnseenRestartByTime(s, "21.000");
      HourlyDump& h = s.hourly[0];
      if (hourMissing) h.hours[5].facts.record = false;
      Set(h.totals, c.total, c.rows);
      Set(h.summary, c.summary, c.printed);
      int breaks = 0;
      for (const Break& b : FindBreaks(s, facts))
        breaks += b.field == QLatin1String(c.summary) && b.expected.contains(QStringLiteral("after a counter reset"));
      EXPECT_EQ(breaks, hourMissing ? 0 : 1);
    }
}

// The hourly line's Tраб 23.993 h (the log's) beside a day row of 23.980 h
// (the counter's), the summary showing no counter difference: within two
// steps of the counter's float readings near 99,990 h, not near 1,000 h.
TEST(InvariantRuleScope, TheLinesTimeACounterStepOffTheDayRow) {
  struct Case {
    const char *start, *end;
    bool breaks;
  };
  for (const Case& c : {Case{"99966.000", "99990.000", false}, Case{"1000.000", "1024.000", true}}) {
    SCOPED_TRACE(c.start);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    LineACounterStepOff(s, facts, c.start, c.end);
    Set(s.hourly[0].summary, "DSTnarLab", "----");
    Set(s.daily.rows[1].fields, "TimeLab", "23.980");
    bool breaks = false;
    for (const Break& b : FindBreaks(s, facts))
      breaks = breaks || (b.rule == QLatin1String("across") && b.field == QLatin1String("TrabLab") &&
                          b.expected.contains(QStringLiteral("TimeLab of the daily row")));
    EXPECT_EQ(breaks, c.breaks);
  }
}

// A QX61Modif07 day whose counters started again: an hour with its record
// but without the amount (its row "0", a NaN reading) leaves the rows' sum
// short of the day's, which is the reading since the restart; a "0" in
// another column does not.
TEST(InvariantRuleScope, AModif07RestartDaysAmountBesideAnHourWithoutItIsNoRowsSum) {
  struct Case {
    const char *summary, *total, *rows, *printed, *unknown;
    int breaks;
  };
  const Case cases[] = {{"DSM1Lab", "ItM1Lab", "60.0", "57.0", "M1Lab", 0},
                        {"DSQLab", "ItQLab", "1.50", "1.10", "QLab", 0},
                        {"DSM1Lab", "ItM1Lab", "60.0", "57.0", "M2Lab", 1},
                        {"DSQLab", "ItQLab", "1.50", "1.10", nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.summary), QLatin1String(c.unknown)).toStdString());
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif07");
    UnseenRestartByTime(s, "21.000");
    HourlyDump& h = s.hourly[0];
    if (c.unknown) Set(h.hours[5].fields, c.unknown, "0");
    Set(h.totals, c.total, c.rows);
    Set(h.summary, c.summary, c.printed);
    int breaks = 0;
    for (const Break& b : FindBreaks(s, facts))
      breaks += b.field == QLatin1String(c.summary) && b.expected.contains(QStringLiteral("after a counter reset"));
    EXPECT_EQ(breaks, c.breaks);
  }
}

// Day 1's M1 reading went back: its mass is "0" (no figure). Its volume is
// that mass reading's where the volumes are the masses' pipes, and not where
// they are the record's mean flows over the hours (the modified firmware):
// there 0.00 m3 beside no operating hour is a figure.
TEST(InvariantRuleScope, AMassGoneBackLeavesAVolumeOfMeanFlows) {
  for (const bool meanFlows : {true, false}) {
    SCOPED_TRACE(meanFlows);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.volumesOfMeanFlows = meanFlows;
    facts.dailyFields.insert(QStringLiteral("V1Lab"));
    DumpRow& day = s.daily.rows[0];
    day.notes << QStringLiteral(
        "Из суточной статистики за 01-03-21 00:00:00 получено отрицательная масса теплоносителя M1, накопленная за "
        "сутки: (-1.0 тонн)");
    Set(day.fields, "M1Lab", "0");
    Set(day.fields, "V1Lab", "0.00");
    int breaks = 0;
    for (const Break& b : FindBreaks(s, facts))
      breaks += b.rule == QLatin1String("unknown") && b.field == QLatin1String("V1Lab");
    EXPECT_EQ(breaks, meanFlows ? 0 : 1);
  }
}

// A counter that started again within 05.07.2023 and ran on through its flow
// errors (04:24-06:49), the mains off 10:46-15:02: its reading holds the flow
// errors after the restart, which lies where the day's last hours less the
// mains' stop come to the reading. A reading above the day less its stops
// started before the day: the rule holds none.
TEST(InvariantRuleScope, ACounterRestartedWithinTheDayHoldsTheFlowErrorsAfterIt) {
  ErrorsDump errors;
  errors.lines = {QStringLiteral("Нач | 05.07.2023 | 04:24:00 | 10 | 1%>Q1>-1% от Q1max"), QStringLiteral("10˄ | 10"),
                  QStringLiteral("Кон | 05.07.2023 | 06:49:00 | 10 | 1%>Q1>-1% от Q1max"), QStringLiteral("10˅ | "),
                  QStringLiteral("Нач | 05.07.2023 | 10:46:00 | 1 | Откл./Вкл. сети 220 В"), QStringLiteral("1˄ | 1"),
                  QStringLiteral("Кон | 05.07.2023 | 15:02:00 | 1 | Откл./Вкл. сети 220 В"), QStringLiteral("1˅ | ")};
  TDateTime day = 0.0;
  ASSERT_TRUE(platform::TryEncodeDate(2023, 7, 5, day));
  struct Case {
    double reading, held;
  };
  // 18.733 h: the restart at 01:00, before all 2.417 h of the flow errors;
  // 15.0 h: at 04:44, 2.083 h of them after it; 8.0 h: after 15:02, none.
  for (const Case& c : {Case{18.733, 2.417}, Case{15.0, 2.083}, Case{8.0, 0.0}, Case{20.0, 0.0}}) {
    SCOPED_TRACE(c.reading);
    EXPECT_NEAR(FlowHoursSinceRestart(errors, day, c.reading, day + 2.0), c.held, 0.001);
  }
}

// A QX61Modif day whose counters started again at 09:00 (the hours tell
// it, or only its readings do), M1 reading 99900.0 t at the day's start (a
// roll-over's reach at Qmax 10 t/h), 33.0 t at its end: an hour since the
// restart whose M1 reading the statistics reject (its row "0") leaves the
// rows' 38.4 t short, and the summary takes the reading since the restart;
// an hour before it does not, nor does a figure off that reading, nor a
// start reading of 5000.0 t, whose fall tells the reset by itself. Where no
// hour tells it, an hour whose counter read nothing may hold it: the
// reading since stands too.
TEST(InvariantRuleScope, AModifRestartDaysMassBesideAnHourWithoutItsMassIsTheReadingSince) {
  struct Case {
    const char* what;
    bool told;            // the hours tell the restart
    const char* unknown;  // the stamp of the hour whose reading failed; null: none
    int row;
    const char* printed;
    int breaks;
    const char* start = "99900.0";
    bool counterUnread = false;  // that hour's counter read nothing (NaN)
    const char* end = "33.0";
  };
  const Case cases[] = {
      // M1 reading on from 41.3 t by just the rows' 38.4 t: the restart the
      // hours tell was the counter's alone, the day's M1 the readings'.
      {"M1 running on by the rows, beside the counter's restart, their difference", true, "02-Март-2021 16:00:00",
       15, "38.4", 0, "41.3", false, "79.7"},
      {"M1 running on by the rows, beside the counter's restart, its end reading", true, "02-Март-2021 16:00:00",
       15, "79.7", 1, "41.3", false, "79.7"},
      {"an hour after the restart, the reading", true, "02-Март-2021 16:00:00", 15, "33.0", 0},
      {"the readings telling the reset, the rows", true, "02-Март-2021 16:00:00", 15, "38.4", 0, "5000.0"},
      {"the readings telling the reset, the reading", true, "02-Март-2021 16:00:00", 15, "33.0", 1, "5000.0"},
      {"the day's last hour, the reading", true, "03-Март-2021 ", 23, "33.0", 0},
      {"an hour after the restart, half a tonne off the reading", true, "02-Март-2021 16:00:00", 15, "33.5", 1},
      {"an hour before the restart, the reading", true, "02-Март-2021 04:00:00", 3, "33.0", 1},
      {"an hour before the restart, the rows", true, "02-Март-2021 04:00:00", 3, "38.4", 0},
      {"every hour with its mass, the reading", true, nullptr, 0, "33.0", 1},
      {"the restart only in the readings, the reading", false, "02-Март-2021 16:00:00", 15, "33.0", 1},
      {"the restart only in the readings, an hour's counter NaN, the reading", false, "02-Март-2021 16:00:00", 15,
       "33.0", 0, "99900.0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif");
    facts.counterLimits = {99999.99};
    facts.pipeCounterLimit = 99999.99;
    facts.pipeMostPerHour = 10.0;
    for (const char* f : {"S1M1Lab", "S2M1Lab"}) facts.hourlyFields.insert(QLatin1String(f));
    UnseenRestart(s, "1.100", c.told);
    HourlyDump& h = s.hourly[0];
    if (c.told)
      h.statisticsMessages << QStringLiteral(
          "! [1] Согласно часовой статистике за 02-03-21 09:00:00 произошёл сброс интегратора массы теплоносителя "
          "для первого трубопровода.");
    if (c.unknown) {
      h.statisticsMessages << QStringLiteral(
                                  "! [1] Неверное значение объёма (массы) теплоносителя (M1=NAN тонн) за ") +
                                  QString::fromUtf8(c.unknown);
      Set(h.hours[std::size_t(c.row)].fields, "M1Lab", "0");
      h.hours[std::size_t(c.row)].facts.counterRead = !c.counterUnread;
    }
    Set(h.totals, "ItM1Lab", c.unknown ? "38.4" : "40.1");
    Set(h.summary, "S1M1Lab", c.start);
    Set(h.summary, "S2M1Lab", c.end);
    Set(h.summary, "DSM1Lab", c.printed);
    int breaks = 0;
    // Beside readings that ran on, the rule of the readings' difference.
    for (const Break& b : FindBreaks(s, facts))
      breaks += (b.rule == QLatin1String("source") || b.rule == QLatin1String("reading")) &&
                b.field == QLatin1String("DSM1Lab");
    EXPECT_EQ(breaks, c.breaks);
  }
}

// The day summary's third pipe beside the day row's M3 of 02.03.2021, the
// day before's row 6.00 t; `shape` sets the class and the figures. Cases
// in pairs: the row a rule makes, excused, and one no span gives.
TEST(InvariantAcross, AThirdPipeRowBesideItsDaySummary) {
  struct Case {
    const char* what;
    void (*shape)(StatementSet&, MeterFacts&);
    const char* row;
    bool unexcused;
  };
  // A QX-61/3, 999,998.0 t at the day's start (its limit 999,999.9 t),
  // 2.3 t at its end, its hours 4.8 t, the hours telling the heat's restart
  // alone: the meter starts the third pipe with the others, so the row may
  // take its reading since then, though the fall would pass for a roll-over
  // near the hours' figure. The hour before the first has no record: the
  // hours do not give the day.
  const auto heatTold = [](StatementSet& s, MeterFacts& facts) {
    facts.className = QStringLiteral("QX613Close");
    facts.counterLimits = {999999.9};
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S1M3Lab", "999998.0");
    Set(summary, "S2M3Lab", "2.3");
    Set(summary, "DSM3Lab", "4.8");
    s.hourly[0].statisticsMessages = {
        QStringLiteral("Согласно часовой статистике за 02-03-21 15:00:00 произошёл сброс интегратора количества "
                       "теплоты.")};
    s.hourly[0].hourBefore.facts.record = false;
  };
  // A QX-61/3 page that kept the first of 10:00's two records (a clock set
  // back), its hours 0.25 t each, their day summary 5.8 t: the row, which
  // has the other run too, may stand above it by that run's hour.
  const auto hourLivedTwice = [](StatementSet& s, MeterFacts& facts) {
    facts.className = QStringLiteral("QX613Close");
    facts.hourlyFields.insert(QStringLiteral("M3Lab"));
    for (DumpRow& hour : s.hourly[0].hours) Set(hour.fields, "M3Lab", "0.25");
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S1M3Lab", "20.0");
    Set(summary, "S2M3Lab", "26.0");
    Set(summary, "DSM3Lab", "5.8");
    s.hourly[0].statisticsMessages = {QStringLiteral(
        "В часовой статистике за 02-Март-2021 10:00:00 найдено записей: 2. В ведомость занесена первая из них.")};
  };
  // The 'M' modified firmware's counter started again past the hours: no
  // hour tells it, its readings fall from 21,387.15 h to 12 h, the third
  // pipe's rise from 1.1 t to 3.0 t beside the hours' 2.5 t. The meter
  // starts the third pipe with the counter: the row may take its reading
  // since.
  const auto counterReadings = [](StatementSet& s, MeterFacts& facts) {
    facts.className = QStringLiteral("QX61ModifM401_00");
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S1TnarLab", "21387.150");
    Set(summary, "S2TnarLab", "12.000");
    Set(summary, "S1M3Lab", "1.1");
    Set(summary, "S2M3Lab", "3.0");
    Set(summary, "DSM3Lab", "2.5");
    s.hourly[0].hourBefore.facts.record = false;
  };
  const Case cases[] = {
      {"the heat's restart told, the reading since", heatTold, "2.25", false},
      {"the heat's restart told, no span's", heatTold, "3.50", true},
      {"an hour lived twice, the page's hours and the other run", hourLivedTwice, "6.00", false},
      {"an hour lived twice, two hours above them", hourLivedTwice, "6.30", true},
      {"the counter's readings restarted, the reading since", counterReadings, "3.00", false},
      {"the counter's readings restarted, no span's", counterReadings, "2.00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.dailyFields.insert(QStringLiteral("M3Lab"));
    for (const char* f : {"S1M3Lab", "S2M3Lab", "DSM3Lab"}) facts.hourlyFields.insert(QLatin1String(f));
    c.shape(s, facts);
    Set(s.daily.rows[0].fields, "M3Lab", "6.00");
    Set(s.daily.rows[1].fields, "M3Lab", c.row);
    QStringList texts;
    bool unexcused = false;
    for (const Break& b : FindBreaks(s, facts)) {
      texts << b.Text();
      if (b.rule == QLatin1String("across") && b.field == QLatin1String("DSM3Lab"))
        unexcused = unexcused || ListingOf(facts.className, QStringLiteral("unit-case"), b).exception < 0;
    }
    EXPECT_EQ(unexcused, c.unexcused) << texts.join(u'\n').toStdString();
  }
}

// The breaks of `rule` in `field` that no known exception names.
int Unexcused(const StatementSet& s, const MeterFacts& facts, const char* rule, const char* field,
              QStringList* texts = nullptr) {
  int n = 0;
  for (const Break& b : FindBreaks(s, facts)) {
    if (texts) *texts << b.Text();
    if (b.rule == QLatin1String(rule) && b.field == QLatin1String(field) &&
        ListingOf(facts.className, QStringLiteral("unit-case"), b).exception < 0)
      ++n;
  }
  return n;
}

// A QX-61/3 whose counters all started again on 02.03: the heat's reading
// fell to 0.40 Gcal, the third pipe's to 0.0 t (nothing through it since),
// the hours adding up to 4.3 t of it; the row's heat is the day's 1.125.
// A row M3 of the reading since the restart beside the day's heat is two
// spans in one row; the hours' 4.32 t is the day's.
TEST(InvariantAcross, AResetDaysThirdPipeOfTheRowsSpan) {
  struct Case {
    const char* m3;
    bool broken;
  };
  for (const Case& c : {Case{"0.00", true}, Case{"4.32", false}}) {
    SCOPED_TRACE(c.m3);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX613Close");
    facts.counterLimits = {999999.9};
    facts.dailyFields.insert(QStringLiteral("M3Lab"));
    for (const char* f : {"S1M3Lab", "S2M3Lab", "DSM3Lab"}) facts.hourlyFields.insert(QLatin1String(f));
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S2QLab", "0.40");
    Set(summary, "S1M3Lab", "322.0");
    Set(summary, "S2M3Lab", "0.0");
    Set(summary, "DSM3Lab", "4.3");
    Set(s.daily.rows[0].fields, "M3Lab", "6.00");
    Set(s.daily.rows[1].fields, "M3Lab", c.m3);
    QStringList texts;
    EXPECT_EQ(Unexcused(s, facts, "across", "QLab", &texts) > 0, c.broken) << texts.join(u'\n').toStdString();
  }
}

// Modification 07's 02.03 (as ARestartedCounterReadingItsHoursOwnTimeStoodThroughDt):
// its counter started again and reads 16 h, what its hours since 04:00
// recorded operating, their records keeping the dT from 20:00 out: it
// stood through the dT, and the row operates its 16 h. The 12 h the
// reading less the dT would give is no figure of that rule.
TEST(InvariantAcross, AModif07RowOfACounterThatStoodThroughDtTakesItsWholeReading) {
  struct Case {
    const char* row;
    bool broken;
  };
  for (const Case& c : {Case{"16.00", false}, Case{"12.00", true}}) {
    SCOPED_TRACE(c.row);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("QX61Modif07");
    facts.counterThroughDt = true;
    for (const char* f : {"S1TnarLab", "S2TnarLab"}) facts.hourlyFields.insert(QLatin1String(f));
    RestartOnSecondDay(s);
    Set(s.daily.rows[1].fields, "TimeLab", c.row);
    for (std::size_t n = 0; n < s.hourly[0].hours.size(); ++n)
      Set(s.hourly[0].hours[n].fields, "HourTimeLab", n >= 20 ? "0.000" : "1.000");
    s.errors.lines = {QStringLiteral("Нач | 02.03.2021 | 20:00:00 | 16 | dT<dTmin"), QStringLiteral("16˄ | 16")};
    QStringList texts;
    EXPECT_EQ(Unexcused(s, facts, "across", "DSTnarLab", &texts) + Unexcused(s, facts, "across", "TrabLab") > 0,
              c.broken)
        << texts.join(u'\n').toStdString();
  }
}

// The hourly "Итого" of 02.03 beside its day summary's M1 of 40.0 t, the
// meter counting at most 10 t an hour, on a day with an hour below Qmin
// (hour 11: code 1, a quarter of it not operating) and an hour whose M1 is
// not known (hour 4, "0"): off the day by what those hours could count at
// most, never by the whole counter. The normal firmware's "Итого" takes
// the day before's last hour (9.70 t, say) in place of the last row: off
// the day so changed by no more.
TEST(InvariantAcross, HourlyTotalOfADayWithErrorsNearItsSummary) {
  struct Case {
    const char* what;
    bool unknownHour;
    const char* hour11;  // its M1
    const char* before;  // the day before's last hour's M1
    double most;         // t an hour
    const char* total;   // ItM1Lab
    bool broken;
  };
  const Case cases[] = {
      {"an hour below Qmin, the rows the day's", false, "1.67", "1.70", 10.0, "40.1", false},
      {"an hour below Qmin taking the whole counter", false, "4315.42", "1.70", 10.0, "4355.5", true},
      {"an hour not known, one hour short", true, "1.67", "1.70", 10.0, "38.4", false},
      {"an hour not known, more short than the two hours could count", true, "1.67", "1.70", 10.0, "15.0", true},
      {"an hour not known, the day before's last hour for the last row", true, "1.67", "9.70", 2.0, "46.4", false},
      {"the same, more than the two hours could count off", true, "1.67", "9.70", 2.0, "53.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.pipeMostPerHour = c.most;
    HourlyDump& h = s.hourly[0];
    Set(h.hours[10].fields, "ErrLab", "1");
    Set(h.hours[10].fields, "HourTimeLab", "0.750");
    Set(h.hours[10].fields, "TimeLab", "45.000");
    Set(h.hours[10].fields, "TimeErrLab", "0.250");
    Set(h.hours[10].fields, "M1Lab", c.hour11);
    if (c.unknownHour) Set(h.hours[3].fields, "M1Lab", "0");
    Set(h.hourBefore.fields, "M1Lab", c.before);
    Set(h.totals, "ItM1Lab", c.total);
    QStringList texts;
    EXPECT_EQ(Unexcused(s, facts, "across", "ItM1Lab", &texts) > 0, c.broken) << texts.join(u'\n').toStdString();
  }
}

// Hour 11 of 02.03 operating no time: the heat a record without its own
// time accumulated stands, up to what the meter counts in an hour (1.4
// Gcal); the whole counter does not. Hour 6's t1 rejected: a QX-61/3's
// supply heat, or a normal firmware's heat, taken from it is no figure.
TEST(InvariantRuleScope, TheHeatOfAnHourBesideNoTimeOrARejectedT1) {
  struct Case {
    const char* what;
    const char* className;
    const char* field;
    const char* heat;
    bool idle;  // hour 11 without time, else hour 6 without its t1
    bool broken;
  };
  const Case cases[] = {
      {"heat without time, within an hour's", "QX61ModifM02", "QLab", "0.069", true, false},
      {"the whole counter without time", "QX61ModifM02", "QLab", "1985.591", true, true},
      {"QX-61/3 supply heat beside a rejected t1", "QX613Close", "Q1Lab", "0.169", false, true},
      {"QX-61/3 supply heat \"0\" beside it", "QX613Close", "Q1Lab", "0", false, false},
      {"the integrator's heat beside it", "QX613Close", "QLab", "0.017", false, false},
      {"the normal firmware's heat beside it", "QX61Normal", "QLab", "0.017", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QLatin1String(c.className);
    facts.massesFromVolumes = facts.className == QLatin1String("QX61Normal");
    facts.heatMostPerHour = 1.4;
    facts.hourlyFields.insert(QStringLiteral("Q1Lab"));
    Fields& hour = s.hourly[0].hours[c.idle ? 10 : 5].fields;
    if (c.idle) {
      Set(hour, "ErrLab", "4");
      Set(hour, "HourTimeLab", "0.000");
      Set(hour, "TimeLab", "0.000");
      Set(hour, "TimeErrLab", "1.000");
    } else {
      Set(hour, "T1Lab", "0");
      Set(hour, "DTLab", "0");
    }
    Set(hour, c.field, c.heat);
    QStringList texts;
    EXPECT_EQ(Unexcused(s, facts, "heat", c.field, &texts) > 0, c.broken) << texts.join(u'\n').toStdString();
  }
}

// The protocol's records stand for the daily rows in their order, each
// sent for its row's date, with its temperatures.
TEST(InvariantAcross, AZeltRecordOfItsRowsDateAndTemperatures) {
  struct Case {
    const char* what;
    const char* field;
    const char* sent;
    bool broken;
  };
  const Case cases[] = {
      {"the row's date", "Time", "02.03.2021", false},
      {"another day's date", "Time", "03.03.2021", true},
      {"the row's t1", "T1", "75.0", false},
      {"another t1", "T1", "75.5", true},
      {"another t2", "T2", "49.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    const MeterFacts facts = AllShown();
    Set(s.zelt.records[1].fields, c.field, c.sent);
    QStringList texts;
    EXPECT_EQ(Unexcused(s, facts, "across", c.field, &texts) > 0, c.broken) << texts.join(u'\n').toStdString();
  }
}

// The modified liquid meter's 02.03: its operating-time counter started
// again (20,528 h to 10 h); its second pipe's readings rose from 16.9 t to
// 24.1 t. Where its hours counted 58.8 t, far more than the readings' gain,
// the pipe started again with the counter (past a restart of its own the
// day before): the summary is no difference of the readings, and the row
// of the reading since then stands beside it. Where its hours counted what
// the readings gained, it ran on: the row's 24.11 t is no day of it.
TEST(InvariantRuleScope, APipeGainingLessThanItsHoursBesideACounterRestarted) {
  struct Case {
    const char* what;
    const char* hour;    // each hour's M2
    const char* hours;   // their "Итого" and day summary
    const char* row;     // the daily row's M2
    bool broken;
  };
  const Case cases[] = {
      {"the hours far beyond the gain, the row the reading since", "2.45", "58.8", "24.11", false},
      {"the hours the gain, the row the reading since", "0.30", "7.2", "24.11", true},
      {"the hours the gain, the row the day's", "0.30", "7.2", "7.20", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatementSet s = Statements();
    MeterFacts facts = AllShown();
    facts.className = QStringLiteral("RW58Modif");
    for (const char* f : {"S1M2Lab", "S2M2Lab", "DSM2Lab", "S1TnarLab", "S2TnarLab"})
      facts.hourlyFields.insert(QLatin1String(f));
    for (DumpRow& hour : s.hourly[0].hours) Set(hour.fields, "M2Lab", c.hour);
    Set(s.hourly[0].totals, "ItM2Lab", c.hours);
    Fields& summary = s.hourly[0].summary;
    Set(summary, "S1TnarLab", "20528.000");
    Set(summary, "S2TnarLab", "10.000");
    Set(summary, "S1M2Lab", "16.9");
    Set(summary, "S2M2Lab", "24.1");
    Set(summary, "DSM2Lab", c.hours);
    Set(s.daily.rows[1].fields, "M2Lab", c.row);
    QStringList texts;
    const int broken = Unexcused(s, facts, "reading", "DSM2Lab", &texts) + Unexcused(s, facts, "across", "DSM2Lab");
    EXPECT_EQ(broken > 0, c.broken) << texts.join(u'\n').toStdString();
  }
}
