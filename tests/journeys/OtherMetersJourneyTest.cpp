// A liquid meter and a QX-61/3 meter through the program's real windows:
// added, read over the direct line from the simulator, shown by the viewer
// as the simulator's truth has them, and their daily statement of the whole
// daily archive written as PDF with every day.

#include "app/forms/SDIMain.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::MeterSimulator;

struct MeterCase {
  const char* name;
  const char* scenario;
  const char* number;
  bool heatMeter;  // its current values on the heat meters' page
};

const MeterCase kMeters[] = {
    {"liquid RW5801", "rw5801-normal-archive.scn", "058010", false},
    {"QX-61/3A", "qx61-3a-modified-m.scn", "999999", true},
};

class OtherMetersJourney : public ::testing::TestWithParam<MeterCase> {};

TEST_P(OtherMetersJourney, ReadShownAndStated) {
  const MeterCase& c = GetParam();
  const QString scenario = QString::fromLatin1(c.scenario);
  const QString number = QString::fromLatin1(c.number);
  MeterSimulator sim(scenario);
  ASSERT_TRUE(sim.Start());
  const QJsonObject truth = testsupport::SimulatorTruth(scenario);

  journeys::ProgramUnderTest program;
  program.CutShortUnanswered(sim);
  TSDIAppForm& main = program.Start();
  journeys::SetPortAndAddMeter(main, sim.Port(), number, QStringLiteral("Абонент 9"));
  ASSERT_TRUE(journeys::ReadMeter(main, number));
  if (c.heatMeter)
    testsupport::ExpectViewerShows(*SegViewFrm, truth);
  else
    testsupport::ExpectArchivesShown(*SegViewFrm, truth);

  const QJsonArray days = truth[QStringLiteral("daily")].toArray();
  ASSERT_FALSE(days.isEmpty());
  const QString text = journeys::DailyStatementText(main, days, program.File(QStringLiteral("daily.pdf")));
  for (const QJsonValue& day : days) {
    const QString date = testsupport::TruthDate(testsupport::TruthIso(day));
    EXPECT_TRUE(text.contains(date)) << date.toStdString();
  }
  EXPECT_TRUE(text.contains(number)) << text.toStdString();
  // The reading was not saved: closing asks, and is told not to save.
  testsupport::Dialogs().Expect(QStringLiteral("Запрос"),
                                QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?"),
                                platform::IDNO);
  EXPECT_TRUE(program.Close());
}

INSTANTIATE_TEST_SUITE_P(Meters, OtherMetersJourney, ::testing::ValuesIn(kMeters),
                         [](const auto& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

}  // namespace
