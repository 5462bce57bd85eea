// Figures the fixture meters' statements and statement exports must agree
// on, also over archives the common scenarios do not hold (faults of a real
// archive put into the fixture's records): no statement contradicts itself
// or another one of the same period.

#include "meters/QX61base.h"
#include "common/Uses.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normalm02.h"
#include "platform/Format.h"
#include "tests/golden/GoldenMeters.h"
#include "tests/golden/StatementDump.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace golden;

namespace {

FixtureMeter Make(const QString& meter, const Scenario& scenario) {
  FixtureMeter f = MakeFixtureMeter(MeterNamed(meter), scenario);
  EXPECT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  EXPECT_EQ(MeterNamed(meter).name, meter);
  return f;
}

double Number(const QString& text) {
  double value = NAN;
  return platform::TryStrToFloat(text.trimmed(), value) ? value : NAN;
}

// The messages the meter posts while it lives.
struct Messages {
  explicit Messages(QX61base& m) {
    m.OnProcessingStage = [this](int, const QString& text, const QString&) { texts << text; };
  }
  QStringList texts;
  int Containing(const char* part) const {
    return int(texts.filter(QString::fromUtf8(part)).size());
  }
};

// A scenario of four plain days.
Scenario PlainDays() {
  Scenario s = ScenarioNamed(QStringLiteral("reset"));
  s.resetAt.reset();
  return s;
}

ReportTexts RunDaily(FixtureMeter& f) {
  testsupport::DailyPass pass;
  pass.from = f.run.from;
  pass.to = f.run.to;
  pass.blockDays = f.run.blockDays;
  testsupport::RunDailyPass(*f.meter, pass);
  return f.meter->ReportTextBlock;
}

// A roll-over of every integrator (the operating-time counter's too), then,
// days later, a reset of them: the readings at the period's ends pass for a
// roll-over alone, but the rows found the reset, and the period's
// differences are what they add up.
TEST(FigureAgreement, ARollOverAndALaterResetGiveTheFootersDifferences) {
  Scenario s = ScenarioNamed(QStringLiteral("rollover"));
  s.days = 8;
  s.resetAt = When{5, 9};
  struct Case {
    const char* meter;
    QString ReportTexts::*m1Sum;  // the footer's sum the pipe-1 difference takes
    bool heat = true;
    bool counterRows = true;  // the rows' hours are the counter's
  };
  const Case cases[] = {
      {"QX61Normal", &ReportTexts::ItM1Lab},    {"QX61Modif", &ReportTexts::ItM1Lab},
      {"QX61Modif07", &ReportTexts::ItM1Lab},   {"QX61NormalM02", &ReportTexts::ItM1Lab},
      {"QX61ModifM02", &ReportTexts::ItM1Lab},  {"QX613Close", &ReportTexts::ItM1Lab},
      {"QX613Open", &ReportTexts::ItM1Lab},     {"RW58Normal", &ReportTexts::ItV1Lab, false},
      {"RW58Modif", &ReportTexts::ItM1Lab, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meter);
    FixtureMeter f = Make(QString::fromLatin1(c.meter), s);
    if (!f.meter) continue;
    const ReportTexts x = RunDaily(f);
    if (c.heat) {
      EXPECT_EQ(x.DSQLab.toStdString(), x.ItQLab.toStdString());
      EXPECT_EQ(platform::FixedText(f.meter->PeriodHeatGcal, 10, 2).toStdString(),
                x.ItQLab.toStdString());
    }
    EXPECT_EQ(x.DSM1Lab.toStdString(), (x.*c.m1Sum).toStdString());
    // The operating-time counter's difference, where the summary shows
    // one, is the rows' hours too.
    if (c.counterRows && !std::isnan(Number(x.DSTnarLab))) {
      EXPECT_NEAR(Number(x.DSTnarLab), Number(x.ItTimeLab), 0.0015) << x.DSTnarLab.toStdString();
    }
  }
}

// Modification 06: a daily heat reading far out of range (5e7 MWh) gives
// no day heat of its difference; the day takes the device's own heat of
// the day, as without the day before, and so does the day after it.
TEST(FigureAgreement, Modif06DayHeatOfAReadingOutOfRangeIsTheDevicesOwn) {
  FixtureMeter f = Make(QStringLiteral("QX61Modif06"), PlainDays());
  if (!f.meter) return;
  auto& m = dynamic_cast<QX61Modif06&>(*f.meter);
  const TDateTime bad = f.run.from + 1;
  for (std::uint32_t i = 0; i < m.DayCount.Value(); ++i)
    if (m.DayRecords[i].DateTime == bad) m.DayRecords[i].Heat = 5e7f;
  Messages posted(m);
  testsupport::DailyPass pass;
  pass.from = f.run.from;
  pass.to = f.run.to;
  pass.blockDays = 0;
  double rows = 0.0;
  pass.onDay = [&](TDateTime day, const ReportTexts& x) {
    const double heat = Number(x.QLab);
    rows += heat;
    if (day != bad && day != bad + 1) return;
    int k = 0;
    while (m.DayRecords[std::size_t(k)].DateTime != day) ++k;
    EXPECT_NEAR(heat, m.DayExtRecords[std::size_t(k)].Ep * 0.8598456, 0.0015) << x.QLab.toStdString();
  };
  testsupport::RunDailyPass(m, pass);
  EXPECT_NEAR(Number(m.ReportTextBlock.ItQLab), rows, 0.01);
  EXPECT_LT(rows, 20.0);
  EXPECT_GE(posted.Containing("Неверное значение количества теплоты (E=50000000.000"), 2);
}

// The 'M' line's records keep their own hours of the flow errors: one out
// of range for its hour or day (Tmax 181,741.75 h in a day, Tmin 12,345.5 h
// in an hour) is no reading, 0, with its message.
TEST(FigureAgreement, MLineFlowErrorHoursOutOfRangeAreNoReading) {
  for (const char* name : {"QX61NormalM02", "QX61ModifM02", "QX613Close"}) {
    SCOPED_TRACE(name);
    FixtureMeter f = Make(QString::fromLatin1(name), PlainDays());
    if (!f.meter) continue;
    const TDateTime bad = f.run.from + 1;
    const auto spoil = [&](auto& hours, auto& days) {
      for (std::uint32_t i = 0; i < f.meter->DayCount.Value(); ++i)
        if (days[i].DateTime == bad) days[i].TmaxHours = 181741.75f;
      for (std::uint32_t i = 0; i < f.meter->HourCount.Value(); ++i)
        if (std::fabs(hours[i].DateTime - (bad + 5.0 / 24.0)) < 1e-6) hours[i].TminHours = 12345.5f;
    };
    if (auto* n = dynamic_cast<QX61NormalM02*>(f.meter.get()))
      spoil(n->HourMRecords, n->DayMRecords);
    else if (auto* mm = dynamic_cast<QX61ModifM02*>(f.meter.get()))
      spoil(mm->HourMRecords, mm->DayMRecords);
    Messages posted(*f.meter);
    QX61base& m = *f.meter;
    m.ReportInProgress = true;
    m.BuildHourStatistics(bad);
    EXPECT_EQ(m.TminHours, 0.0f);
    const ReportTexts x = RunDaily(f);
    EXPECT_EQ(x.TmaxLab.toStdString(), "0.000");
    EXPECT_EQ(x.TminLab.toStdString(), "0.000");
    EXPECT_GE(posted.Containing("(Tmax=181741.750 час) за 16-Ноябрь-2021"), 1);
    EXPECT_GE(posted.Containing("(Tmin=12345.500 час) за 16-Ноябрь-2021 05:00:00"), 1);
  }
}

// A QX-61/1 of the modified firmware has no return pipe: its day rows, as
// their "Итого" rows, the footer and the summary, show "----" for it and
// the statement export sends nothing for it, also where its records carry
// the second integrator's readings.
TEST(FigureAgreement, OnePipeModifiedFirmwareShowsNoReturnPipe) {
  MeterSpec spec = MeterNamed(QStringLiteral("QX61Modif"));
  spec.model = 1;
  FixtureMeter f = MakeFixtureMeter(spec, ScenarioNamed(QStringLiteral("errors")));
  ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  const StatementSet set = CollectStatements(std::move(f.meter), f.run);
  for (const DumpRow& row : set.daily.rows) {
    SCOPED_TRACE(row.label.toStdString());
    for (const char* field : {"M2Lab", "PlusDMLab", "MinusDMLab"})
      EXPECT_EQ(FieldText(row.fields, field).toStdString(), "----") << field;
  }
  EXPECT_EQ(FieldText(set.daily.summary, "DSM2Lab").toStdString(), "----");
  for (const HourlyDump& day : set.hourly)
    EXPECT_EQ(FieldText(day.summary, "DSM2Lab").toStdString(), "----");
  for (const DumpRow& record : set.zelt.records) {
    SCOPED_TRACE(record.label.toStdString());
    for (const char* field : {"G2", "dGplus", "dGminus"})
      EXPECT_TRUE(FieldText(record.fields, field).isEmpty()) << field;
  }
  for (const char* field : {"G2", "dGplus", "dGminus"})
    EXPECT_TRUE(FieldText(set.zelt.recordsSum, field).isEmpty()) << field;
}

// The statement export of the normal firmware sends the masses in the
// volume form too, as the mass form sends them; a liquid meter's protocol
// counts the operating hours its records add up.
TEST(FigureAgreement, TheExportSendsTheMassesAndTheRowsOperatingHours) {
  const Scenario& errors = ScenarioNamed(QStringLiteral("errors"));
  const auto zelt = [&](const char* meter) {
    FixtureMeter f = Make(QString::fromLatin1(meter), errors);
    return CollectStatements(std::move(f.meter), f.run).zelt;
  };
  const ZeltDump mass = zelt("QX61Normal"), volumes = zelt("QX61Normal-volumes");
  ASSERT_EQ(mass.records.size(), volumes.records.size());
  for (std::size_t i = 0; i < mass.records.size(); ++i)
    for (const char* field : {"G1", "G2", "dGminus", "dGplus"})
      EXPECT_EQ(FieldText(volumes.records[i].fields, field).toStdString(),
                FieldText(mass.records[i].fields, field).toStdString())
          << mass.records[i].label.toStdString() << " " << field;
  for (const char* field : {"G1", "G2", "dGminus", "dGplus"})
    EXPECT_EQ(FieldText(volumes.recordsSum, field).toStdString(),
              FieldText(mass.recordsSum, field).toStdString())
        << field;
  EXPECT_NE(FieldText(volumes.recordsSum, "G1").toStdString(), "0.0");

  Scenario month = ScenarioNamed(QStringLiteral("clean-month"));
  const ZeltDump liquid = [&] {
    FixtureMeter f = Make(QStringLiteral("RW58Normal"), month);
    return CollectStatements(std::move(f.meter), f.run).zelt;
  }();
  QString counted;
  for (const Fields& counter : liquid.workCounters)
    if (FieldText(counter, "ID") == QStringLiteral("Tnar")) counted = FieldText(counter, "VALUE");
  EXPECT_EQ(counted.toStdString(), FieldText(liquid.recordsSum, "Tnar").toStdString());
  EXPECT_EQ(counted.toStdString(), "744.000");
}

// A block of days none of which has its daily record: its "Итого" row adds
// up the hours its rows show, and the footer is the sum of the "Итого" rows.
TEST(FigureAgreement, ABlockWithoutDailyRecordsAddsUpItsHours) {
  Scenario s = PlainDays();
  s.blockDays = 2;
  s.missingDays = {2, 3};
  for (const char* name : {"QX61Normal", "QX61Modif06", "RW58Normal", "Pn7701Modif"}) {
    SCOPED_TRACE(name);
    FixtureMeter f = Make(QString::fromLatin1(name), s);
    if (!f.meter) continue;
    const StatementSet set = CollectStatements(std::move(f.meter), f.run);
    double rows = 0.0, blocks = 0.0;
    for (const DumpRow& row : set.daily.rows) {
      const double hours = Number(FieldText(row.fields, "TimeLab"));
      if (row.label != QStringLiteral("Итого")) {
        rows += hours;
        continue;
      }
      EXPECT_NEAR(hours, rows, 0.0015) << FieldText(row.fields, "TimeLab").toStdString();
      blocks += hours;
      rows = 0.0;
    }
    EXPECT_NEAR(Number(FieldText(set.daily.footer, "ItTimeLab")), blocks, 0.0015);
    EXPECT_GT(blocks, 48.0);
  }
}

// The hourly statement of a day the archive ends in (at 21:00) or starts in
// (at 03:00, the day without its daily record, which would make it a whole
// day): its summary line "Tотч.пер = Tраб + Tmin + Tmax + ..." is over the
// hours within the archive, those its rows account for.
TEST(FigureAgreement, TheHourlyLineIsOverTheHoursWithinTheArchive) {
  Scenario ending = PlainDays();
  ending.hourlyDays = {3};
  ending.archiveEnd = When{3, 21};
  Scenario starting = ScenarioNamed(QStringLiteral("first-day"));
  starting.counterAsHourWork.clear();
  starting.counterAsDayWork.clear();
  starting.hourlyDays = {0};
  starting.missingHours = {{0, 1}, {0, 2}, {0, 3}};
  starting.missingDays = {0};
  for (const Scenario* scenario : {&ending, &starting}) {
    for (const MeterSpec& spec : MeterClasses()) {
      SCOPED_TRACE(spec.name.toStdString() + " " + scenario->name.toStdString());
      FixtureMeter f = MakeFixtureMeter(spec, *scenario);
      ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
      const HourlyDump h = CollectStatements(std::move(f.meter), f.run).hourly.front();
      if (h.periodText.isEmpty()) continue;  // the class prints no line
      const double period = Number(QString(h.periodText).remove(u'='));
      double line = 0.0;
      for (const QString& text : {FieldText(h.summary, "TrabLab"), FieldText(h.summary, "TminLab"),
                                  FieldText(h.summary, "TmaxLab"), h.answers.t4,
                                  h.answers.showT5 ? QStringLiteral("0") : h.answers.t5})
        line += Number(text);
      EXPECT_NEAR(line, period, 0.0015);
      int accounted = 0;
      for (const DumpRow& row : h.hours)
        accounted += Number(FieldText(row.fields, "HourTimeLab")) +
                         Number(FieldText(row.fields, "TimeErrLab")) > 0.5;
      EXPECT_EQ(period, accounted);
      EXPECT_LT(period, 24.0);
    }
  }
}

// dT stands beside the temperatures shown: none beside a rejected one (the
// daily record's t2 of 08.11 is 210 °C, and the day misses an hour, so the
// row takes the record's temperatures; no computed return temperature
// stands in for these meters); the hourly "Итого" of an MTE meter of the
// 'M' line in the mass form is t1 less the t2 it shows.
TEST(FigureAgreement, DifferencesAreOfTheTemperaturesShown) {
  Scenario s = ScenarioNamed(QStringLiteral("errors"));
  s.missingHours = {{2, 5}};
  for (const char* name : {"QX61Normal", "QX61Modif", "QX613Open"}) {
    SCOPED_TRACE(name);
    FixtureMeter f = Make(QString::fromLatin1(name), s);
    if (!f.meter) continue;
    const StatementSet set = CollectStatements(std::move(f.meter), f.run);
    bool seen = false;
    for (const DumpRow& row : set.daily.rows) {
      if (row.label != QStringLiteral("08.11.2021")) continue;
      seen = true;
      EXPECT_EQ(FieldText(row.fields, "T2Lab").toStdString(), "0");
      EXPECT_EQ(FieldText(row.fields, "DTLab").toStdString(), "0");
    }
    EXPECT_TRUE(seen);
  }

  MeterSpec mte = MeterNamed(QStringLiteral("QX61NormalM02"));
  mte.model = 2;
  mte.versionText = "MTE0   02";
  FixtureMeter f = MakeFixtureMeter(mte, ScenarioNamed(QStringLiteral("errors")));
  ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  ASSERT_FALSE(f.meter->ReportVolumeColumns);
  for (const HourlyDump& h : CollectStatements(std::move(f.meter), f.run).hourly) {
    const Fields& x = h.totals;
    EXPECT_NEAR(Number(FieldText(x, "ItDTLab")),
                Number(FieldText(x, "ItT1Lab")) - Number(FieldText(x, "ItT2Lab")), 0.11)
        << FieldText(x, "ItT1Lab").toStdString() << " " << FieldText(x, "ItT2Lab").toStdString()
        << " " << FieldText(x, "ItDTLab").toStdString();
  }
}

// The means of the rows: mass-weighted, without the days whose
// temperature was rejected; plain where no mass flowed. And the hourly mean
// flow of a liquid meter without its hour whose flow was rejected.
TEST(FigureAgreement, MeansAreOfTheRowsThatCount) {
  // No mass flowed: the footer's and the export's t1 are the rows' plain
  // mean.
  {
    FixtureMeter f = Make(QStringLiteral("QX61Normal"), PlainDays());
    ASSERT_TRUE(f.meter);
    auto& m = dynamic_cast<QX61Normal&>(*f.meter);
    for (std::uint32_t i = 0; i < m.DayCount.Value(); ++i) m.DayRecords[i].Pipe1 = 0.0f;
    const StatementSet set = CollectStatements(std::move(f.meter), f.run);
    double sum = 0.0;
    int days = 0;
    for (const DumpRow& row : set.daily.rows)
      if (row.label != QStringLiteral("Итого")) {
        sum += Number(FieldText(row.fields, "T1Lab"));
        ++days;
      }
    ASSERT_EQ(days, 4);
    EXPECT_NEAR(Number(FieldText(set.daily.footer, "ItT1Lab")), sum / days, 0.051);
    EXPECT_NEAR(Number(FieldText(set.zelt.recordsSum, "T1")), sum / days, 0.051);
  }
  // The 'M' line and the QX-61/3: 08.11 misses an hour and its daily
  // record's t1 (250 °C) is rejected.
  Scenario s = ScenarioNamed(QStringLiteral("errors"));
  s.missingHours = {{2, 5}};
  for (const char* name : {"QX61NormalM02", "QX61ModifM02", "QX613Close"}) {
    SCOPED_TRACE(name);
    FixtureMeter f = Make(QString::fromLatin1(name), s);
    if (!f.meter) continue;
    const TDateTime bad = f.run.from + 2;
    const auto spoil = [&](auto& days) {
      for (std::uint32_t i = 0; i < f.meter->DayCount.Value(); ++i)
        if (days[i].DateTime == bad) days[i].T1 = 250.0f;
    };
    if (auto* n = dynamic_cast<QX61NormalM02*>(f.meter.get()))
      spoil(n->DayMRecords);
    else if (auto* mm = dynamic_cast<QX61ModifM02*>(f.meter.get()))
      spoil(mm->DayMRecords);
    const StatementSet set = CollectStatements(std::move(f.meter), f.run);
    double low = HUGE_VAL, high = -HUGE_VAL;
    bool rejected = false;
    for (const DumpRow& row : set.daily.rows) {
      if (row.label == QStringLiteral("Итого")) continue;
      const QString t1 = FieldText(row.fields, "T1Lab");
      if (t1 == ZeroText) {
        rejected = true;
        continue;
      }
      low = std::min(low, Number(t1));
      high = std::max(high, Number(t1));
    }
    ASSERT_TRUE(rejected);
    const double footer = Number(FieldText(set.daily.footer, "ItT1Lab"));
    EXPECT_GE(footer, low - 0.05);
    EXPECT_LE(footer, high + 0.05);
  }
  // RW58Normal, 08.11: hour 14's Q2 is below 0, rejected.
  Scenario hourly = ScenarioNamed(QStringLiteral("errors"));
  hourly.hourlyDays = {2};
  FixtureMeter f = Make(QStringLiteral("RW58Normal"), hourly);
  ASSERT_TRUE(f.meter);
  const HourlyDump h = CollectStatements(std::move(f.meter), f.run).hourly.front();
  double sum = 0.0;
  int hours = 0;
  for (const DumpRow& row : h.hours) {
    const QString q2 = FieldText(row.fields, "Q2Lab");
    if (q2 == ZeroText) continue;
    sum += Number(q2);
    ++hours;
  }
  ASSERT_EQ(hours, 23);
  EXPECT_NEAR(Number(FieldText(h.totals, "ItQ2Lab")), sum / hours, 0.051);
}

// An end of a fault and one of the mains that were never opened, on the
// day of the hourly statement: the passes walk the day's hours more than
// once, each statement tells of each close once.
TEST(FigureAgreement, AnUnopenedCloseIsToldOncePerStatement) {
  Scenario s = PlainDays();
  s.hourlyDays = {1};
  s.events = {{{1, 5, 20}, 14, true}, {{1, 9, 40}, 1, true}};
  const auto count = [](const QStringList& messages, const char* close) {
    return int(messages.filter(QString::fromUtf8(close)).size());
  };
  for (const MeterSpec& spec : MeterClasses()) {
    SCOPED_TRACE(spec.name.toStdString());
    FixtureMeter f = MakeFixtureMeter(spec, s);
    ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    const StatementSet set = CollectStatements(std::move(f.meter), f.run);
    ASSERT_FALSE(set.hourly.empty());
    const HourlyDump& h = set.hourly.front();
    QStringList hourly = h.statisticsMessages + h.totalsMessages + h.summaryMessages;
    for (const DumpRow& row : h.hours) hourly += row.notes;
    QStringList daily = set.daily.footerMessages + set.daily.summaryMessages +
                        set.daily.consumptionMessages;
    for (const DumpRow& row : set.daily.rows) daily += row.notes;
    QStringList zelt = set.zelt.afterRecordsMessages;
    for (const DumpRow& record : set.zelt.records) zelt += record.notes;
    for (const char* close : {"Закрытие неоткрытой ошибки на 16-11-2021 05:20:00  Код ошибки: 14",
                              "Закрытие неоткрытой ошибки на 16-11-2021 09:40:00  Код ошибки: 1"}) {
      SCOPED_TRACE(close);
      EXPECT_EQ(count(hourly, close), 1) << "the hourly statement";
      EXPECT_EQ(count(daily, close), 1) << "the daily statement";
      EXPECT_EQ(count(zelt, close), 1) << "the statement export";
    }
  }
}

}  // namespace
