// A liquid meter and a QX-61/3 meter through the program's real windows:
// added, read over the direct line from the simulator, shown by the viewer
// as the simulator's truth has them, and their daily statement of the whole
// daily archive written as PDF with every day; the QX-61/3's readings at
// the time of reading as the simulator served them, going on from the
// readings of the period's end.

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

#include <vector>

namespace {

using testsupport::MeterSimulator;

struct MeterCase {
  const char* name;
  const char* scenario;
  const char* number;
  bool heatMeter;  // its current values on the heat meters' page and in the statement's readings
};

// The figures of the statement's line that begins with `caption`, in their
// order ("----" and a volume's mark left out).
std::vector<double> FiguresOfLine(const QString& text, const QString& caption) {
  std::vector<double> figures;
  for (const QString& line : text.split(u'\n')) {
    if (!line.trimmed().startsWith(caption)) continue;
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])\\d+\\.\\d+"));
    for (const QRegularExpressionMatch& m : number.globalMatch(line.mid(caption.size())))
      figures.push_back(m.captured().toDouble());
    break;
  }
  return figures;
}

// The integrator readings of the daily statement: at the period's end and
// at the time of reading, the last column, which the simulator's current
// values give (the heat in Gcal from its MWh).
void ExpectReadingsGoOn(const QString& text, const QJsonObject& current) {
  const auto at = [&](const char* name) { return current[QLatin1String(name)].toDouble(); };
  struct Reading {
    QString caption;
    double current;
    double tolerance;
  };
  const Reading readings[] = {
      {QStringLiteral("Количество тепловой энергии, Гкал"), at("e") * 0.8598456, 0.0005},
      {QStringLiteral("Расход в подающем трубопроводе M1, т"), at("v1"), 0.0005},
      {QStringLiteral("Расход в обратном трубопроводе M2, т"), at("v2"), 0.0005},
      {QStringLiteral("Время нараб, Тнараб, час"), at("work") / 3600.0, 0.0005},
      {QStringLiteral("Расход в подпиточном трубопроводе, М3, т"), at("m3"), 0.05},
  };
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.caption.toStdString());
    const std::vector<double> figures = FiguresOfLine(text, r.caption);
    ASSERT_EQ(figures.size(), 2u) << text.toStdString();  // the period's end and now
    EXPECT_NEAR(figures[1], r.current, r.tolerance);
    EXPECT_GE(figures[1], figures[0]) << "the reading fell after the period's end";
  }
}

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
  if (c.heatMeter) ExpectReadingsGoOn(text, truth[QStringLiteral("current")].toObject());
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
