// The daily statement builder: the meter calls it makes and their order, the
// rows and "Итого" rows of each block mode and their sums as the PDF reads
// them on a meter with full archives, the bold totals rows, the mass or
// volume columns, the names of every daily template, and the template given
// back when the builder goes.

#include "meters/lines/Rw58normal.h"
#include "reports/FastDailyReport.h"
#include "reports/FastHourReport.h"
#include "tests/reports/StatementTestSupport.h"
#include "tests/support/StatementArchive.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace platform;
using namespace statementtest;

namespace {

using HeatSpy = StatementSpy<QX61Normal>;
using LiquidSpy = StatementSpy<RW58Normal>;

// A daily template of each style, with the caption form its window sets.
struct Style {
  const char* label;
  std::uint32_t captionForm;
  TfrxReport* report;
  TfrxUserDataSet* rows;
};
Style CurrentStyle(InstalledHolders& h) { return {"current", 1, h.current.frxDailyRpt, &h.current.frxUserDailyDataSet}; }
Style ClassicStyle(InstalledHolders& h) { return {"classic", 0, h.classic.frxDailyRpt, &h.classic.frxUserDailyDataSet}; }

QStringList Days(std::initializer_list<const char*> dates) {
  QStringList out;
  for (const char* d : dates) out << QStringLiteral("BuildDayRow ") + QString::fromLatin1(d);
  return out;
}

TEST(DailyBuilderCalls, TheMeterIsAskedForRowsTotalsFooterAndSummaryInStatementOrder) {
  InstalledHolders holders;
  // Wednesday 3 to Tuesday 9 March 2021 in calendar weeks: a block ends on
  // Sunday the 7th.
  const TDateTime from = Date(2021, 3, 3), to = Date(2021, 3, 9);
  const QStringList firstBlock = Days({"03.03", "04.03", "05.03", "06.03", "07.03"});
  const QStringList secondBlock = Days({"08.03", "09.03"});
  const QStringList rows = QStringList{"ClearTotals"} + firstBlock + QStringList{"BuildTotalsRow", "ClearTotalsRow"} +
                           secondBlock + QStringList{"BuildTotalsRow", "ClearTotalsRow", "BuildDailyFooter"};
  const QString summary = QStringLiteral("BuildWorkTimeSummary 0 03.03-09.03");

  struct Case {
    const char* label;
    bool liquid;
    std::uint32_t captionForm;
    TfrxReport* report;
    TfrxUserDataSet* rows;
    QStringList calls;
  };
  const Case cases[] = {
      // Rows end with TimeErrLab.
      {"current", false, 1, holders.current.frxDailyRpt, &holders.current.frxUserDailyDataSet,
       rows + QStringList{summary, "BuildConsumptionTexts"}},
      // Rows end with TimeLab.
      {"classic", false, 0, holders.classic.frxDailyRpt, &holders.classic.frxUserDailyDataSet,
       rows + QStringList{summary, "BuildConsumptionTexts"}},
      // The summary runs with the totals band, and not again with the empty
      // summary band.
      {"liquid", true, 1, holders.current.frxDailyRW58Report, &holders.current.frxUserDailyDataSet,
       rows + QStringList{summary}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QStringList calls;
    if (c.liquid) {
      Current<LiquidSpy> meter(MakeMeter<LiquidSpy>(kModelRW5801, c.captionForm));
      TFastDailyReport builder(from, to, c.report, c.rows, 1);
      PreviewAndClose(builder);
      calls = meter->calls;
      EXPECT_TRUE(meter->ReportInProgress);
    } else {
      Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, c.captionForm));
      TFastDailyReport builder(from, to, c.report, c.rows, 1);
      PreviewAndClose(builder);
      calls = meter->calls;
      EXPECT_TRUE(meter->ReportInProgress);
    }
    EXPECT_EQ(calls, c.calls);
    // Each totals row counts the days of its own block.
    const QStringList t1 = Texts(*c.report, QStringLiteral("T1Lab"));
    EXPECT_TRUE(t1.contains(QStringLiteral("T1Lab Итого1:5")) && t1.contains(QStringLiteral("T1Lab Итого2:2"))) << t1.join(u'|').toStdString();
  }
}

TEST(DailyBuilderCalls, EachTotalsRowShowsItsOwnBlockAndIsBold) {
  InstalledHolders holders;
  for (const Style& c : {CurrentStyle(holders), ClassicStyle(holders)}) {
    SCOPED_TRACE(c.label);
    Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, c.captionForm));
    // Ten days in blocks of seven.
    TFastDailyReport builder(Date(2021, 3, 1), Date(2021, 3, 10), c.report, c.rows, 0);
    PreviewAndClose(builder);
    EXPECT_EQ(Texts(*c.report, QStringLiteral("QLab")),
              (QStringList{"QLab 01.03", "QLab 02.03", "QLab 03.03", "QLab 04.03", "QLab 05.03", "QLab 06.03",
                           "QLab 07.03", "QLab Итого1:7", "QLab 08.03", "QLab 09.03", "QLab 10.03",
                           "QLab Итого2:3"}));
    const auto dates = Objects(*c.report, QStringLiteral("DateLab"));
    ASSERT_EQ(dates.size(), 12u);
    for (const TfrxPreparedObject* date : dates) {
      const bool totals = date->Text == QStringLiteral("Итого");
      const auto row = RowOf(*c.report, date);
      EXPECT_GE(row.size(), 8u);
      for (const TfrxPreparedObject* cell : row)
        EXPECT_EQ(cell->Font.Bold, totals) << date->Text.toStdString() << " " << cell->Name.toStdString();
    }
    // The statement's own totals row is not a block's.
    EXPECT_EQ(Text(*c.report, QStringLiteral("ItQLab")), "ItQLab footer");
  }
}

TEST(DailyBuilderValues, MassColumnsShowVolumesWhileTheMeterAsksForThem) {
  InstalledHolders holders;
  struct Case {
    Style style;
    bool volumes;
    // name printed -> field expected
    std::vector<std::pair<const char*, const char*>> shown;
  };
  const Case cases[] = {
      {CurrentStyle(holders), false,
       {{"M1Lab", "M1Lab 01.03"}, {"PlusDMLab", "PlusDMLab 01.03"}, {"MinusDMLab", "MinusDMLab 01.03"},
        {"ItM2Lab", "ItM2Lab footer"}, {"S1M1Lab", "S1M1Lab summary"}}},
      {CurrentStyle(holders), true,
       {{"M1Lab", "V1Lab 01.03"}, {"PlusDMLab", "PlusDVLab 01.03"}, {"MinusDMLab", "MinusDVLab 01.03"},
        {"ItM2Lab", "ItV2Lab footer"}, {"S1M1Lab", "S1V1Lab summary"}}},
      {ClassicStyle(holders), false,
       {{"M2Lab", "M2Lab 01.03"}, {"dMLab", "DMLab 01.03"}, {"ItdMLab", "ItDMLab footer"},
        {"DSM2Lab", "DSM2Lab summary"}}},
      {ClassicStyle(holders), true,
       {{"M2Lab", "V2Lab 01.03"}, {"dMLab", "DVLab 01.03"}, {"ItdMLab", "ItDVLab footer"},
        {"DSM2Lab", "DSV2Lab summary"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style.label);
    SCOPED_TRACE(c.volumes ? "volumes" : "masses");
    Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, c.style.captionForm));
    meter->ReportVolumeColumns = c.volumes;
    TFastDailyReport builder(Date(2021, 3, 1), Date(2021, 3, 1), c.style.report, c.style.rows, 0);
    PreviewAndClose(builder);
    for (const auto& [name, text] : c.shown)
      EXPECT_EQ(Text(*c.style.report, QString::fromLatin1(name)), text) << name;
  }
}

// The classic summary's legend of the deviation pair speaks of what the
// pair holds: the masses, or the volumes in the volume form; daily and
// hourly alike.
TEST(DailyBuilderValues, ClassicLegendOfTheDeviationPairFollowsTheForm) {
  InstalledHolders holders;
  const QString lead = QStringLiteral("Разность показаний на трубопроводах абонента ");
  for (const bool hourly : {false, true}) {
    for (const bool volumes : {false, true}) {
      SCOPED_TRACE(hourly ? "hourly" : "daily");
      SCOPED_TRACE(volumes ? "volumes" : "masses");
      Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, 0));
      meter->ReportVolumeColumns = volumes;
      TfrxReport* report = hourly ? holders.classic.frxHourRpt : holders.classic.frxDailyRpt;
      if (hourly) {
        TFastHourReport builder(Date(2021, 3, 1), report, &holders.classic.frxUserHoursDataSet);
        PreviewAndClose(builder);
      } else {
        TFastDailyReport builder(Date(2021, 3, 1), Date(2021, 3, 1), report, &holders.classic.frxUserDailyDataSet, 0);
        PreviewAndClose(builder);
      }
      QStringList legends;
      for (const TfrxPreparedPage& page : report->PreparedPages().Pages())
        for (const TfrxPreparedObject& o : page.Objects)
          if (o.Text.startsWith(lead)) legends << o.Text.mid(lead.size());
      EXPECT_EQ(legends, QStringList{volumes ? QStringLiteral("dV=V1-V2, м³,") : QStringLiteral("dM=M1-M2, т,")});
    }
  }
}

// Every name of every daily template gets an answer of its own; only the
// names no builder answers, and those answered with dashes on purpose, print
// "----".
TEST(DailyBuilderValues, EveryNameOfEveryDailyTemplateIsAnswered) {
  InstalledHolders holders;
  const QStringList dashed = {"RTerrLab", "RQ1Lab", "RQ2Lab", "RV1Lab", "RV2Lab", "RM1minusM2Lab", "RV1minusV2Lab"};
  for (TTemplateHolder* holder : {static_cast<TTemplateHolder*>(&holders.current), static_cast<TTemplateHolder*>(&holders.classic)}) {
    const bool classic = holder == &holders.classic;
    for (TfrxReport* report : holder->Templates()) {
      if (!report->Name().startsWith(QLatin1String("frxDaily"))) continue;
      SCOPED_TRACE((holder->Caption() + u'.' + report->Name()).toStdString());
      Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, classic ? 0 : 1));
      meter->HasChannel3 = 1;
      TFastDailyReport builder(Date(2021, 3, 1), Date(2021, 3, 2), report, &holder->frxUserDailyDataSet, 0);
      PreviewAndClose(builder);
      for (const QString& name : templatetest::BracketedNames(*report)) {
        const bool unanswered = templatetest::UnansweredNames().contains(name) || dashed.contains(name) ||
                                (classic && name == QLatin1String("TimeErrLab"));
        for (const QString& text : Texts(*report, name)) {
          if (unanswered) {
            EXPECT_EQ(text, "----") << name.toStdString();
          } else {
            EXPECT_NE(text, "----") << name.toStdString();
            EXPECT_NE(text, "-----") << name.toStdString();
          }
        }
      }
    }
  }
}

TEST(DailyBuilderValues, TheTemplateIsGivenBackWhenTheBuilderGoes) {
  InstalledHolders holders;
  TfrxReport* report = holders.classic.frxDailyRpt;
  {
    Current<HeatSpy> meter(MakeMeter<HeatSpy>(kModelQX61_2, 0));
    // The last row is an "Итого" row: the rows are left bold.
    TFastDailyReport builder(Date(2021, 3, 1), Date(2021, 3, 10), report, &holders.classic.frxUserDailyDataSet, 0);
    PreviewAndClose(builder);
  }
  holders.classic.frxUserDailyDataSet.RangeEndCount = 2;
  ASSERT_TRUE(report->PrepareReport());
  EXPECT_EQ(Texts(*report, QStringLiteral("DateLab")), (QStringList{"-----", "-----"}));
  for (const TfrxPreparedObject* o : Objects(*report, QStringLiteral("QLab"))) EXPECT_FALSE(o->Font.Bold);
}

// ---- Through the PDF ---------------------------------------------------------

// The first cells of the table's rows as the PDF reads: "D" a day (in date
// order from the period's start), "I" a totals row; the last "I" is the
// statement's totals row. The table ends where the operating-time summary
// begins.
QString RowPattern(const QString& text, QStringList* dates) {
  static const QRegularExpression kRow(QStringLiteral("^\\s*(\\d\\d\\.\\d\\d\\.\\d{4}|Итого)(\\s|$)"));
  QString pattern;
  for (const QString& line : text.split(u'\n')) {
    if (line.contains(QStringLiteral("Время работы"))) break;
    const QRegularExpressionMatch m = kRow.match(line);
    if (!m.hasMatch()) continue;
    if (m.captured(1) == QStringLiteral("Итого")) {
      pattern += u'I';
    } else {
      pattern += u'D';
      dates->append(m.captured(1));
    }
  }
  return pattern;
}

TEST(DailyBuilderPdf, RowsAndTotalsRowsFollowTheBlockMode) {
  InstalledHolders holders;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString week = QStringLiteral("DDDDDDDI");
  struct Case {
    const char* label;
    int mode;
    TDateTime from, to;
    bool classic;
    QString rows;  // without the statement's totals row
  };
  const Case cases[] = {
      {"calendar, Monday to Sunday", 1, Date(2021, 3, 1), Date(2021, 3, 7), false, "DDDDDDD"},
      {"calendar, Wednesday to Tuesday", 1, Date(2021, 3, 3), Date(2021, 3, 9), false, "DDDDDIDDI"},
      {"calendar, Wednesday to Tuesday, classic", 1, Date(2021, 3, 3), Date(2021, 3, 9), true, "DDDDDIDDI"},
      {"calendar, two whole weeks", 1, Date(2021, 3, 1), Date(2021, 3, 14), false, week + week},
      {"blocks of 7, ten days", 0, Date(2021, 3, 1), Date(2021, 3, 10), false, week + "DDDI"},
      {"blocks of 7, seven days", 0, Date(2021, 3, 3), Date(2021, 3, 9), false, "DDDDDDD"},
      {"blocks of 7, 46 days", 0, Date(2021, 3, 1), Date(2021, 4, 15), false, week.repeated(6) + "DDDDI"},
      {"one day", 0, Date(2021, 3, 5), Date(2021, 3, 5), false, "D"},
      {"one day, calendar", 1, Date(2021, 3, 7), Date(2021, 3, 7), false, "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Current<QX61Normal> meter(MakeMeter<QX61Normal>(kModelQX61_2, c.classic ? 0 : 1));
    TTemplateHolder& holder = c.classic ? static_cast<TTemplateHolder&>(holders.classic) : holders.current;
    TfrxReport* report = c.classic ? holders.classic.frxDailyRpt : holders.current.frxDailyRpt;
    TFastDailyReport builder(c.from, c.to, report, &holder.frxUserDailyDataSet, c.mode);
    holders.current.frxPDFExport.FileName = dir.filePath(QString::fromUtf8(c.label) + ".pdf");
    ASSERT_TRUE(builder.Export(&holders.current.frxPDFExport));

    QStringList dates;
    EXPECT_EQ(RowPattern(PdfText(holders.current.frxPDFExport.FileName), &dates), c.rows + u'I');
    QStringList expected;
    for (TDateTime d = c.from; d <= c.to; d += 1) expected << DateToStr(d);
    EXPECT_EQ(dates, expected);
  }
}

// The table's rows as the PDF reads them: the first cell ("Итого" or a
// date) and the number after it, the heat of the row.
struct PdfRow {
  QString first;
  double heat;
  double halfUnit;  // half a unit of the printed figure's last place
};
std::vector<PdfRow> HeatColumn(const QString& text) {
  static const QRegularExpression kRow(
      QStringLiteral("^\\s*(\\d\\d\\.\\d\\d\\.\\d{4}|Итого)\\s+(-?\\d+\\.\\d+)(\\s|$)"));
  std::vector<PdfRow> rows;
  for (const QString& line : text.split(u'\n')) {
    if (line.contains(QStringLiteral("Время работы"))) break;
    const QRegularExpressionMatch m = kRow.match(line);
    if (!m.hasMatch()) continue;
    const QString figure = m.captured(2);
    const int decimals = int(figure.size() - figure.indexOf(u'.') - 1);
    rows.push_back({m.captured(1), figure.toDouble(), 0.5 * std::pow(10.0, -decimals)});
  }
  return rows;
}

TEST(DailyBuilderPdf, EachTotalsRowSumsItsOwnBlockAndTheLastOneTheWholePeriod) {
  InstalledHolders holders;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* label;
    int mode;
    TDateTime from, to;
    bool classic;
    std::vector<int> blocks;  // days per block
  };
  const Case cases[] = {
      {"blocks of 7, ten days", 0, Date(2021, 3, 1), Date(2021, 3, 10), false, {7, 3}},
      {"calendar, Wednesday to Tuesday", 1, Date(2021, 3, 3), Date(2021, 3, 9), false, {5, 2}},
      {"calendar, Wednesday to Tuesday, classic", 1, Date(2021, 3, 3), Date(2021, 3, 9), true, {5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto made = MakeMeter<QX61Normal>(kModelQX61_2, c.classic ? 0 : 1);
    made->SetDn(50);
    made->SetQmax(36.0f);
    made->SetRolloverLimits();
    testsupport::ArchiveShape shape;
    shape.firstDay = c.from;
    shape.days = int(c.to - c.from) + 1;
    shape.hourlyRecords = (shape.days + 1) * 24;
    testsupport::FillArchive(*made, shape);
    Current<QX61Normal> meter(std::move(made));

    TTemplateHolder& holder = c.classic ? static_cast<TTemplateHolder&>(holders.classic) : holders.current;
    TfrxReport* report = c.classic ? holders.classic.frxDailyRpt : holders.current.frxDailyRpt;
    TFastDailyReport builder(c.from, c.to, report, &holder.frxUserDailyDataSet, c.mode);
    holders.current.frxPDFExport.FileName = dir.filePath(QString::fromUtf8(c.label) + ".pdf");
    ASSERT_TRUE(builder.Export(&holders.current.frxPDFExport));

    const std::vector<PdfRow> rows = HeatColumn(PdfText(holders.current.frxPDFExport.FileName));
    // Each block's days, its "Итого", then the statement's totals row.
    std::size_t at = 0;
    // The printed figures are rounded: the sums may differ by half a unit
    // of each figure's last place.
    double period = 0, periodSlack = 0;
    for (int days : c.blocks) {
      double block = 0, slack = 0;
      for (int d = 0; d < days; ++d, ++at) {
        ASSERT_LT(at, rows.size());
        EXPECT_NE(rows[at].first, QStringLiteral("Итого"));
        block += rows[at].heat;
        slack += rows[at].halfUnit;
      }
      ASSERT_LT(at, rows.size());
      EXPECT_EQ(rows[at].first, QStringLiteral("Итого"));
      EXPECT_GT(block, 0.0);
      EXPECT_NEAR(rows[at].heat, block, slack + rows[at].halfUnit);
      ++at;
      period += block;
      periodSlack += slack;
    }
    ASSERT_EQ(rows.size(), at + 1);
    EXPECT_EQ(rows[at].first, QStringLiteral("Итого"));
    EXPECT_NEAR(rows[at].heat, period, periodSlack + rows[at].halfUnit);
  }
}

}  // namespace
