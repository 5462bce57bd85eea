// The invariant check itself: each rule on a small daily statement with one
// wrong figure (and the same statement right), the reading of printed
// figures with their half units, and the tables' lookup.

#include "tests/golden/InvariantTables.h"
#include "tests/golden/StatementInvariants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using namespace golden;

namespace {

DumpRow Day(const QString& date, const Fields& fields) { return {date, fields, {}}; }

// The daily statement of two days with every field shown; `change` puts
// one wrong figure in.
struct Case {
  const char* what;
  const char* rule;   // expected, empty: no break
  const char* field;  // of the break
  void (*change)(DailyDump&);
};

DailyDump TwoDays() {
  DailyDump d;
  d.rows = {Day(QStringLiteral("01.03.2021"), {{"QLab", "1.250"}, {"M1Lab", "60.00"}, {"M2Lab", "58.00"},
                                              {"T1Lab", "70.0"}, {"T2Lab", "45.0"}, {"DTLab", "25.0"},
                                              {"TimeLab", "23.500"}, {"TimeErrLab", "0.500"}}),
            Day(QStringLiteral("02.03.2021"), {{"QLab", "1.125"}, {"M1Lab", "40.00"}, {"M2Lab", "39.50"},
                                              {"T1Lab", "75.0"}, {"T2Lab", "50.0"}, {"DTLab", "25.0"},
                                              {"TimeLab", "24.000"}, {"TimeErrLab", "0.000"}})};
  d.footer = {{"ItQLab", "2.38"},      {"ItM1Lab", "100.0"}, {"ItM2Lab", "97.5"},   {"ItT1Lab", "72.0"},
              {"ItT2Lab", "47.0"},     {"ItDTLab", "25.0"},  {"ItTimeLab", "47.500"}, {"ItTimeErrLab", "0.500"}};
  d.summary = {{"S1QLab", "100.00"}, {"S2QLab", "102.38"}, {"DSQLab", "2.38"}, {"DSTnarLab", "47.500"},
               {"DSTerrLab", "0.500"}, {"TrabLab", "47.500"}, {"TminLab", "0.000"}, {"TmaxLab", "0.000"}};
  d.answers = {"+2.5", "0.500", "0.0", true, {}};
  d.allHours = QStringLiteral("48 =");
  d.consumption = {{"QtcLab", "2.380"}};
  return d;
}

Fields& Fields0(DailyDump& d) { return d.rows[0].fields; }
void Set(Fields& fields, const char* name, const char* text) {
  for (auto& [n, t] : fields)
    if (n == QLatin1String(name)) t = QString::fromUtf8(text);
}

// Every hour of the two days operated; the summary's line shows an hour
// below Qmin beside `operating` and `idle` hours.
void OperatedThroughQmin(DailyDump& d, const char* operating, const char* idle) {
  Set(Fields0(d), "TimeLab", "24.000");
  Set(Fields0(d), "TimeErrLab", "0.000");
  Set(d.footer, "ItTimeLab", "48.000");
  Set(d.footer, "ItTimeErrLab", "0.000");
  Set(d.summary, "DSTnarLab", "48.000");
  Set(d.summary, "DSTerrLab", "0.000");
  Set(d.summary, "TrabLab", operating);
  Set(d.summary, "TminLab", "1.000");
  d.answers.t4 = QString::fromLatin1(idle);
}

MeterFacts AllShown() {
  MeterFacts facts;
  facts.className = QStringLiteral("QX61Normal");
  for (const char* f : {"QLab", "M1Lab", "M2Lab", "T1Lab", "T2Lab", "DTLab", "TimeLab", "TimeErrLab", "ItQLab",
                        "ItM1Lab", "ItM2Lab", "ItT1Lab", "ItT2Lab", "ItDTLab", "ItTimeLab", "ItTimeErrLab", "S1QLab",
                        "S2QLab", "DSQLab", "DSTnarLab", "DSTerrLab", "TrabLab", "TminLab", "TmaxLab", "QtcLab"})
    facts.dailyFields.insert(QLatin1String(f));
  return facts;
}

const Case kCases[] = {
    {"as printed", "", "", [](DailyDump&) {}},
    {"a day's heat off the footer's sum", "sum", "ItQLab", [](DailyDump& d) { Set(Fields0(d), "QLab", "1.350"); }},
    {"dT not t1 - t2", "dT", "DTLab", [](DailyDump& d) { Set(Fields0(d), "DTLab", "26.0"); }},
    {"dT \"0\" beside t1 and t2", "dT", "DTLab", [](DailyDump& d) { Set(Fields0(d), "DTLab", "0"); }},
    {"a day of 23.5 + 1.5 hours", "hours", "TimeLab+TimeErrLab",
     [](DailyDump& d) { Set(Fields0(d), "TimeErrLab", "1.500"); }},
    {"a day of 1234 operating hours", "range", "TimeLab", [](DailyDump& d) {
       Set(Fields0(d), "TimeLab", "1234.000");
       Set(Fields0(d), "TimeErrLab", "-1210.000");
       Set(d.footer, "ItTimeLab", "1258.000");
       Set(d.footer, "ItTimeErrLab", "-1210.000");
     }},
    {"a negative mass", "negative", "M2Lab", [](DailyDump& d) {
       Set(Fields0(d), "M2Lab", "-58.00");
       Set(d.footer, "ItM2Lab", "-18.5");
     }},
    {"\"0\" for a pipe the day rows show \"----\" for", "have", "ItM2Lab", [](DailyDump& d) {
       Set(d.rows[0].fields, "M2Lab", "----");
       Set(d.rows[1].fields, "M2Lab", "----");
       Set(d.footer, "ItM2Lab", "0.0");
     }},
    {"a t1 of 0 in the footer's mean", "mean", "ItT1Lab", [](DailyDump& d) {
       Set(Fields0(d), "T1Lab", "0");
       Set(Fields0(d), "DTLab", "0");
       Set(d.footer, "ItT1Lab", "30.0");
       Set(d.footer, "ItDTLab", "-17.0");
     }},
    {"the heat counter reset, the summary's heat not the rows'", "source", "DSQLab", [](DailyDump& d) {
       Set(d.summary, "S2QLab", "1.30");
       Set(d.summary, "DSQLab", "1.30");
       Set(d.consumption, "QtcLab", "1.300");
     }},
    {"a blank summary figure", "figure", "DSQLab", [](DailyDump& d) {
       Set(d.summary, "DSQLab", "");
       Set(d.consumption, "QtcLab", "");
     }},
    {"the summary's line not adding up", "hours", "TrabLab+TminLab+TmaxLab+T4Lab", [](DailyDump& d) {
       Set(d.summary, "TminLab", "1.000");
     }},
    // The rows operated all 48 hours, one of them below Qmin.
    {"the line's operating time leaving out the flow errors the rows ran through", "", "",
     [](DailyDump& d) { OperatedThroughQmin(d, "47.000", "0.000"); }},
    {"the line's operating time less than the flow errors leave", "source", "TrabLab",
     [](DailyDump& d) { OperatedThroughQmin(d, "46.000", "1.000"); }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class InvariantRule : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(InvariantRule, FindsTheWrongFigure) {
  StatementSet s;
  s.daily = TwoDays();
  GetParam().change(s.daily);
  const std::vector<Break> found = FindBreaks(s, AllShown());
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
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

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
}
