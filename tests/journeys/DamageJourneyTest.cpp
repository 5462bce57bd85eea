// Damage and faults met through the program's real windows: a data file cut
// short and a file of another program opened over the data on show, and a
// reading from a port that does not exist. Each ends with a message; the
// program keeps running with the data it had, the file saved before is
// untouched, and no port stays open.

#include "app/forms/SDIMain.h"
#include "link/forms/ReadForm.h"
#include "link/line/COMwork.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::Dialogs;
using testsupport::MeterSimulator;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct DamagedFile {
  const char* name;
  std::function<QByteArray(const QByteArray& good)> make;
};

const DamagedFile kDamaged[] = {
    {"cut short", [](const QByteArray& good) { return good.left(good.size() / 2); }},
    {"another program's", [](const QByteArray&) { return QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n").repeated(40); }},
};

TEST(DamageJourney, DamagedFilesLeaveTheDataOnShowAndTheSavedFile) {
  MeterSimulator::Options options;
  options.overrides = journeys::MonthOfDailyReadings();
  MeterSimulator sim(journeys::kMonthScenario, options);
  ASSERT_TRUE(sim.Start());
  const QJsonObject truth = testsupport::SimulatorTruth(journeys::kMonthScenario, options.overrides);
  journeys::ProgramUnderTest program;
  program.CutShortUnanswered(sim);
  TSDIAppForm& main = program.Start();
  journeys::SetPortAndAddMeter(main, sim.Port(), journeys::kMonthMeterNumber, QStringLiteral("Абонент 7"));
  ASSERT_TRUE(journeys::ReadMeter(main, journeys::kMonthMeterNumber));
  const QString saved = program.File(QStringLiteral("good.QXR"));
  journeys::SaveAs(main, saved);
  const QByteArray good = Bytes(saved);
  ASSERT_FALSE(good.isEmpty());

  for (const DamagedFile& c : kDamaged) {
    SCOPED_TRACE(c.name);
    const QString damaged = program.File(QStringLiteral("damaged.QXR"));
    ASSERT_TRUE(Write(damaged, c.make(good)));
    const std::size_t shown = Dialogs().Shown().size();
    Dialogs().ExpectAny();
    testsupport::FileDialogs().ExpectAccept(damaged);
    main.OpenSegmentsAction->trigger();
    ASSERT_EQ(Dialogs().Shown().size(), shown + 1);
    EXPECT_FALSE(Dialogs().Shown().back().text.isEmpty());
    EXPECT_TRUE(SegViewFrm->HasData);
    testsupport::ExpectViewerShows(*SegViewFrm, truth);
    EXPECT_EQ(Bytes(saved), good);
  }
  EXPECT_TRUE(program.Close());
}

TEST(DamageJourney, ReadingFromAPortThatDoesNotExist) {
  journeys::ProgramUnderTest program;
  TSDIAppForm& main = program.Start();
  journeys::SetPortAndAddMeter(main, QStringLiteral("/dev/ttyS-journey-missing"), journeys::kMonthMeterNumber,
                               QStringLiteral("Абонент 7"));
  Dialogs().ExpectAny();
  journeys::WithModal(ReadFrm, [&] { main.ReadSegmentsAction->trigger(); },
                      [&] {
                        TReadFrm& form = *ReadFrm;
                        QTest::mouseClick(form.ReadBtn, Qt::LeftButton, {}, QPoint(5, 5));
                        testsupport::PumpUntil([&] { return form.ReadBtn->isEnabled(); });
                        EXPECT_TRUE(form.isVisible());
                        EXPECT_FALSE(IsPortOpen());
                        form.close();
                      });
  EXPECT_FALSE(Dialogs().Shown().empty());
  EXPECT_FALSE(SegViewFrm->HasData);
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(program.Close());
}

}  // namespace
