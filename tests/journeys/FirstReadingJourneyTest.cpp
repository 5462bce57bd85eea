// A first start through the program's real windows: no settings and no
// meter database; the port and a meter set in the parameters dialog; the
// meter read over the direct line from the simulator; the viewer's pages
// against the simulator's truth; the data saved; the program closed and
// started again; the file reopened from the recent-files menu.

#include "app/forms/SDIMain.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meterdb/forms/EdParams.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QListView>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QJsonArray>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using journeys::ProgramUnderTest;
using testsupport::MeterSimulator;


// The errors page: one row per event edge, in the meter's order, dated as
// the truth dates them.
void ExpectErrorsPage(const TSegViewFrm& viewer, const QJsonArray& events) {
  ASSERT_EQ(viewer.ErrorsGrid->RowCount() - 1, events.size());
  for (int i = 0; i < events.size(); ++i) {
    const QString iso = testsupport::TruthIso(events[i]);
    QStringList row;
    for (int col = 0; col < viewer.ErrorsGrid->ColCount(); ++col) row << viewer.ErrorsGrid->Cells(col, i + 1);
    EXPECT_TRUE(row.contains(testsupport::TruthDate(iso))) << row.join(u'|').toStdString();
  }
}

TEST(FirstReadingJourney, ReadSaveRestartAndReopenFromTheRecentMenu) {
  MeterSimulator::Options options;
  options.overrides = journeys::MonthOfDailyReadings();
  MeterSimulator sim(journeys::kMonthScenario, options);
  ASSERT_TRUE(sim.Start());
  const QJsonObject truth = testsupport::SimulatorTruth(journeys::kMonthScenario, journeys::MonthOfDailyReadings());

  ProgramUnderTest program;
  program.CutShortUnanswered(sim);
  TSDIAppForm& main = program.Start();
  EXPECT_FALSE(main.SaveSegmentsAction->isEnabled());
  EXPECT_TRUE(main.RecentMenu->actions().isEmpty());

  journeys::SetPortAndAddMeter(main, sim.Port(), journeys::kMonthMeterNumber, QStringLiteral("Абонент 7"));
  EXPECT_EQ(main.Settings.ComPortName, sim.Port());

  ASSERT_TRUE(journeys::ReadMeter(main, journeys::kMonthMeterNumber));
  EXPECT_FALSE(IsPortOpen()) << "the reading left the port open";
  ASSERT_TRUE(SegViewFrm->isVisible());
  testsupport::ExpectViewerShows(*SegViewFrm, truth);
  ExpectErrorsPage(*SegViewFrm, truth[QStringLiteral("events")].toArray());
  EXPECT_TRUE(main.SaveSegmentsAction->isEnabled());
  EXPECT_TRUE(main.PerSutkiReport->isEnabled());
  EXPECT_TRUE(main.PerHourReport->isEnabled());

  const QString file = program.File(QStringLiteral("june.QXR"));
  journeys::SaveAs(main, file);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(SegViewFrm->DataSaved, 1);
  ASSERT_TRUE(program.Close());

  // The next start: the port, the meter list and the recent file survived.
  TSDIAppForm& again = program.Start();
  EXPECT_EQ(again.Settings.ComPortName, sim.Port());
  EXPECT_EQ(LinkParams.AnswerTimeout, testsupport::kAnswerMarginMs);
  const QList<QAction*> recent = again.RecentMenu->actions();
  ASSERT_FALSE(recent.isEmpty());
  EXPECT_EQ(recent.first()->text(), file);
  EXPECT_FALSE(SegViewFrm->HasData);
  recent.first()->trigger();
  ASSERT_TRUE(SegViewFrm->HasData);
  testsupport::ExpectViewerShows(*SegViewFrm, truth);
  ExpectErrorsPage(*SegViewFrm, truth[QStringLiteral("events")].toArray());
  // The parameters dialog lists the meter added before the restart.
  journeys::WithModal(ParamsFrm, [&] { again.ProgParamsAction->trigger(); },
                      [&] {
                        const QAbstractItemModel* listed = ParamsFrm->CountersListBox->model();
                        EXPECT_EQ(listed->rowCount(), 1);
                        EXPECT_EQ(listed->index(0, 0).data().toString(), journeys::kMonthMeterNumber);
                        QTest::mouseClick(ParamsFrm->ExitBtn, Qt::LeftButton);
                      });
  EXPECT_TRUE(program.Close());
}

}  // namespace
