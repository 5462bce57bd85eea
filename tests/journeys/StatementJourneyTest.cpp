// Statements of a meter just read, through the program's real windows: the
// daily statement window for one month (preview, PDF, Excel) against the
// simulator's daily records, the hourly statement of one day to Excel, and
// the ZELT export of the month with its seal recomputed by the export's own
// Python check.

#include "app/ProgramSettings.h"
#include "app/forms/SDIMain.h"
#include "export/forms/XMLExportForm.h"
#include "meters/RecordFieldText.h"
#include "platform/IniFile.h"
#include "platform/AppPaths.h"
#include "platform/Shell.h"
#include "platform/forms/DateEdit97.h"
#include "platform/forms/DateFromTo97.h"
#include "platform/report/forms/PreviewForm.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/StatementPeers.h"
#include "reports/forms/HourReportForm.h"
#include "viewer/StringGridModel.h"
#include "viewer/forms/StringGridView.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using journeys::ProgramUnderTest;
using testsupport::FileDialogs;
using testsupport::MeterSimulator;
using testsupport::ReportUi;

// The constant the export's Python check seals with.
const char kSealConstant[] = "ABCDEFGHIJ01234567";

QString Source(const char* path) { return QStringLiteral(KELVOR_SOURCE_DIR "/") + QString::fromLatin1(path); }

// A workbook's rows as openpyxl reads them.
std::vector<QStringList> WorkbookRows(const QString& file) {
  const QByteArray json = testsupport::RunProgram(QStringLiteral(KELVOR_PYTHON),
                                                  {Source("tests/journeys/workbook_rows.py"), file});
  std::vector<QStringList> rows;
  for (const QJsonValue& row : QJsonDocument::fromJson(json).array()) {
    QStringList cells;
    for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
    rows.push_back(cells);
  }
  return rows;
}

struct DayRow {
  QString date;
  QString heatText;
  double heat = 0;
};
struct TotalsRow {
  double heat = 0;
  double daysBefore = 0;  // the heat of the day rows since the previous totals row
};
struct StatementRows {
  std::vector<DayRow> days;
  std::vector<TotalsRow> totals;
};

// The daily statement's day and totals rows with their heat, the column
// under the caption of the heat quantity.
StatementRows ReadStatementRows(const std::vector<QStringList>& rows) {
  StatementRows out;
  int heatColumn = -1;
  double sinceTotals = 0;
  const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
  for (const QStringList& row : rows) {
    if (heatColumn < 0) {
      for (int c = 0; c < row.size(); ++c)
        if (row[c].contains(QStringLiteral("тепловой энергии Q"))) heatColumn = c;
      continue;
    }
    if (row.size() <= heatColumn) continue;
    bool number = false;
    const double heat = row[heatColumn].toDouble(&number);
    if (!number) continue;
    if (date.match(row.first()).hasMatch()) {
      out.days.push_back({row.first(), row[heatColumn], heat});
      sinceTotals += heat;
    } else if (row.first() == QStringLiteral("Итого")) {
      out.totals.push_back({heat, sinceTotals});
      sinceTotals = 0;
    }
  }
  EXPECT_GE(heatColumn, 0) << "no heat column";
  return out;
}

class StatementJourney : public ::testing::Test {
protected:
  // The month's meter, with the scenario's settings replaced by `overrides`
  // besides, read through the program.
  void ReadTheMonth(const QStringList& overrides = {}) {
    MeterSimulator::Options options;
    options.overrides = journeys::MonthOfDailyReadings() + overrides;
    sim_ = std::make_unique<MeterSimulator>(journeys::kMonthScenario, options);
    ASSERT_TRUE(sim_->Start());
    truth_ = testsupport::SimulatorTruth(journeys::kMonthScenario, options.overrides);
    // The seal's constant agreed with the utility, as an installation sets it.
    platform::IniFile(ProgramIniFileName()).WriteString(QStringLiteral("PARAMS"), QStringLiteral("ZELT_SEAL_CONSTANT"),
                                                        QString::fromLatin1(kSealConstant));
    program_.CutShortUnanswered(*sim_);
    main_ = &program_.Start();
    journeys::SetPortAndAddMeter(*main_, sim_->Port(), journeys::kMonthMeterNumber, QStringLiteral("Абонент 7"));
    ASSERT_TRUE(journeys::ReadMeter(*main_, journeys::kMonthMeterNumber));
  }

  // The daily window for the truth's month.
  TDailyReportFrm& DailyWindowForTheMonth() {
    main_->PerSutkiReport->trigger();
    TDailyReportFrm& daily = *DailyReportFrm;
    EXPECT_TRUE(daily.isVisible());
    const QJsonArray days = truth_[QStringLiteral("daily")].toArray();
    journeys::TypeInto(daily.DateFromTo->FromEdit, testsupport::TruthDate(testsupport::TruthIso(days.first())));
    journeys::TypeInto(daily.DateFromTo->ToEdit, testsupport::TruthDate(testsupport::TruthIso(days.last())));
    return daily;
  }

  std::unique_ptr<MeterSimulator> sim_;  // outlives the program
  ProgramUnderTest program_;
  QJsonObject truth_;
  TSDIAppForm* main_ = nullptr;
};

TEST_F(StatementJourney, DailyStatementOfAMonthPreviewPdfAndExcel) {
  ASSERT_NO_FATAL_FAILURE(ReadTheMonth());
  TDailyReportFrm& daily = DailyWindowForTheMonth();

  // The viewer's daily page selects the period's rows, the same meter's.
  const QJsonArray month = truth_[QStringLiteral("daily")].toArray();
  EXPECT_EQ(SegViewFrm->PageControl->currentWidget(), SegViewFrm->SutkiSheet);
  const TGridRect period = SegViewFrm->SutkiGrid->Selection();
  EXPECT_EQ(SegViewFrm->SutkiGrid->Cells(1, period.Top), testsupport::TruthDate(testsupport::TruthIso(month.first())));
  EXPECT_EQ(SegViewFrm->SutkiGrid->Cells(1, period.Bottom), testsupport::TruthDate(testsupport::TruthIso(month.last())));

  int pages = 0;
  const QString pdf = program_.File(QStringLiteral("june.pdf"));
  ReportUi().ExpectPreview([&](platform::TfrxPreviewForm& preview) {
    pages = preview.PageCount();
    journeys::ExportFromPreview(preview, QStringLiteral("Документ PDF…"), pdf);
  });
  QTest::mouseClick(daily.PreviewBtn, Qt::LeftButton);
  const QString text = journeys::PdfText(pdf);
  EXPECT_GE(pages, 1);
  EXPECT_EQ(text.count(u'\f'), pages) << "the PDF's pages are the preview's";

  const QString xlsx = program_.File(QStringLiteral("june.xlsx"));
  FileDialogs().ExpectAccept(xlsx);
  QTest::mouseClick(daily.ToExelBtn, Qt::LeftButton);
  const StatementRows rows = ReadStatementRows(WorkbookRows(xlsx));

  // Every day of the truth, in order; each day's heat the difference of its
  // reading and the day before's, in Gcal.
  const QJsonArray days = truth_[QStringLiteral("daily")].toArray();
  ASSERT_EQ(int(rows.days.size()), days.size());
  for (int i = 0; i < days.size(); ++i) {
    const QString date = testsupport::TruthDate(testsupport::TruthIso(days[i]));
    EXPECT_EQ(rows.days[i].date, date);
    if (i > 0) {
      const double e = days[i][QStringLiteral("e")].toDouble() - days[i - 1][QStringLiteral("e")].toDouble();
      EXPECT_NEAR(rows.days[i].heat, e * kHeatToCalFactor, 0.0006) << date.toStdString();
    }
    // The PDF shows the day with the workbook's heat.
    const QStringList lines = text.split(u'\n').filter(QRegularExpression(QStringLiteral("^\\s*") + date));
    ASSERT_EQ(lines.size(), 1) << date.toStdString();
    EXPECT_TRUE(lines.first().split(u' ', Qt::SkipEmptyParts).contains(rows.days[i].heatText)) << lines.first().toStdString();
  }

  // Each totals row sums the days since the one before; the last one the month.
  ASSERT_GE(rows.totals.size(), 1u);
  double monthHeat = 0;
  for (const DayRow& day : rows.days) monthHeat += day.heat;
  EXPECT_NEAR(rows.totals.back().heat, monthHeat, 0.01);
  for (std::size_t t = 0; t + 1 < rows.totals.size(); ++t)
    EXPECT_NEAR(rows.totals[t].heat, rows.totals[t].daysBefore, 0.01) << "totals row " << t;
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("^\\s*Итого\\s"), QRegularExpression::MultilineOption)),
            int(rows.totals.size()));
}

// The hourly statement of a whole day of the hourly archive.
TEST_F(StatementJourney, HourlyStatementOfADayToExcel) {
  ASSERT_NO_FATAL_FAILURE(ReadTheMonth());
  const QJsonArray hours = truth_[QStringLiteral("hourly")].toArray();
  // The second day of the archive is a whole one.
  const QString day = testsupport::TruthDate(testsupport::TruthIso(hours[24]));
  main_->PerHourReport->trigger();
  THourReportFrm& hourly = *HourReportFrm;
  ASSERT_TRUE(hourly.isVisible());
  journeys::TypeInto(hourly.ReportDateEdit->Edit, day);

  // The viewer shows the day's rows of its hourly page.
  EXPECT_EQ(SegViewFrm->PageControl->currentWidget(), SegViewFrm->HourSheet);
  const TGridRect selected = SegViewFrm->HourGrid->Selection();
  int dayRows = 0;
  for (int r = selected.Top; r <= selected.Bottom; ++r) dayRows += SegViewFrm->HourGrid->Cells(1, r) == day;
  EXPECT_EQ(dayRows, selected.Bottom - selected.Top + 1) << "a row of another day selected";

  const QString xlsx = program_.File(QStringLiteral("day.xlsx"));
  ReportUi().ExpectPreview([&](platform::TfrxPreviewForm& preview) {
    journeys::ExportFromPreview(preview, QStringLiteral("Книга Microsoft Excel…"), xlsx);
  });
  QTest::mouseClick(hourly.PreviewBtn, Qt::LeftButton);
  // The hour rows (numbered by the hour they end) up to the totals row; the
  // header's row numbering the columns 1, 2, 3 ... is none.
  QStringList hourRows;
  bool inTable = false;
  for (const QStringList& row : WorkbookRows(xlsx)) {
    if (row.isEmpty()) continue;
    if (row.first().startsWith(QStringLiteral("Время суток"))) inTable = true;
    if (row.first() == QStringLiteral("Итого")) break;
    bool number = false;
    row.first().toInt(&number);
    QStringList filled = row;
    filled.removeAll(QString());
    bool columnNumbers = filled.size() > 2;
    for (int i = 0; columnNumbers && i < filled.size(); ++i) columnNumbers = filled[i] == QString::number(i + 1);
    if (inTable && number && !columnNumbers) hourRows << row.first();
  }
  QStringList wanted;
  for (int h = 1; h <= 24; ++h) wanted << QString::number(h);
  EXPECT_EQ(hourRows, wanted);
  EXPECT_EQ(dayRows, 24);
}

// The errors statement of the first two event rows the user selects.
TEST_F(StatementJourney, ErrorsStatementOfASelection) {
  ASSERT_NO_FATAL_FAILURE(ReadTheMonth());
  TSegViewFrm& viewer = *SegViewFrm;
  viewer.PageControl->setCurrentWidget(viewer.ErrorsSheet);
  const QJsonArray events = truth_[QStringLiteral("events")].toArray();
  ASSERT_EQ(events.size(), 3);
  QTableView& grid = *viewer.ErrorsGridView;
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 1)).center());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    grid.visualRect(grid.model()->index(1, 1)).center());
  EXPECT_EQ(viewer.ErrorsGrid->Selection().Top, 1);
  EXPECT_EQ(viewer.ErrorsGrid->Selection().Bottom, 2);

  const QString pdf = program_.File(QStringLiteral("errors.pdf"));
  ReportUi().ExpectPreview([&](platform::TfrxPreviewForm& preview) {
    journeys::ExportFromPreview(preview, QStringLiteral("Документ PDF…"), pdf);
  });
  QTest::mouseClick(viewer.Button2, Qt::LeftButton);
  const QString text = journeys::PdfText(pdf);
  for (int i = 0; i < events.size(); ++i) {
    const QString iso = testsupport::TruthIso(events[i]);
    const QString line = testsupport::TruthDate(iso) + QStringLiteral("\\s+") + testsupport::TruthTime(iso);
    EXPECT_EQ(text.contains(QRegularExpression(line)), i < 2) << line.toStdString();
  }
}

TEST_F(StatementJourney, ZeltExportOfTheMonthIsSealedAndOpened) {
  // The utility's statement is offered for meters of the Moscow region.
  // Its normal firmware keeps the 'M' records, the month's daily readings
  // under their names there.
  ASSERT_NO_FATAL_FAILURE(ReadTheMonth({QStringLiteral("meter.version=\"M2 0   05\""),
                                        QStringLiteral("meter.firmware=normal-m"),
                                        QStringLiteral("daily.columns=heat m1 m2 t1 t2 t3 worktotal")}));
  TDailyReportFrm& daily = DailyWindowForTheMonth();
  QStringList opened;
  platform::SetShellOpener([&opened](const QString& name) {
    opened << name;
    return true;
  });
  const QString html = program_.File(QStringLiteral("june.html"));
  journeys::WithModal(XMLExportFrm, [&] { QTest::mouseClick(daily.XMLExportToolBtn, Qt::LeftButton); },
                      [&] {
                        TXMLExportFrm& zelt = *XMLExportFrm;
                        // The test program has no templates beside it: the shipped samples.
                        zelt.TemplateFolder = Source("resources/zelt");
                        zelt.CustomersComboBox->setEditText(QStringLiteral("ООО Тепло"));
                        if (!zelt.OpenCheckBox->isChecked()) QTest::mouseClick(zelt.OpenCheckBox, Qt::LeftButton);
                        FileDialogs().ExpectAccept(html);
                        QTest::mouseClick(zelt.ExportBtn, Qt::LeftButton);
                        if (zelt.isVisible()) {
                          ADD_FAILURE() << "the ZELT dialog stayed open";
                          QTest::mouseClick(zelt.CancelBtn, Qt::LeftButton);
                        }
                      });
  platform::SetShellOpener(nullptr);
  EXPECT_EQ(opened, QStringList{html});
  const QString days = QString::number(truth_[QStringLiteral("daily")].toArray().size());
  const QByteArray checked = testsupport::RunProgram(
      QStringLiteral(KELVOR_PYTHON), {Source("tests/export/zelt/check_zelt_files.py"), QStringLiteral("--file"), html,
                                      days, QString::fromLatin1(kSealConstant)});
  EXPECT_TRUE(checked.startsWith("ok")) << checked.toStdString();
}

}  // namespace
