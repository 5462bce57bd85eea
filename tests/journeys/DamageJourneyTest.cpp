// Damage and faults met through the program's real windows: a data file cut
// short and a file of another program opened over the data on show, and a
// reading from a port that does not exist. Each ends with a message; the
// program keeps running with the data it had, the file saved before is
// untouched, and no port stays open.

#include "app/forms/SDIMain.h"
#include "link/forms/ReadForm.h"
#include "link/line/COMwork.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/SystemErrorBox.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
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

// The files in the folder of the test's files.
QStringList FilesBeside(const QString& file) {
  return QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList RecentFiles(const TSDIAppForm& main) {
  QStringList files;
  for (const QAction* a : main.RecentMenu->actions()) files << a->text();
  return files;
}

// The disk fills up after this many bytes of a file: the header, the
// configuration and the current values fit, the records do not.
constexpr rlim_t kRoomOnDisk = 1024;

struct FullDiskSave {
  const char* name;
  const char* file;
  bool savedBefore;  // the file holds a good save of the same data
};

// The new file first, while the reading is not saved yet.
const FullDiskSave kFullDiskSaves[] = {
    {"to a new file", "new.QXR", false},
    {"over the file saved before", "good.QXR", true},
};

TEST(DamageJourney, ASaveThatFillsTheDiskLeavesTheDataAndTheEarlierFile) {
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

  QList<QByteArray> written;
  for (const FullDiskSave& c : kFullDiskSaves) {
    SCOPED_TRACE(c.name);
    const QString target = program.File(QString::fromLatin1(c.file));
    if (c.savedBefore) journeys::SaveAs(main, target);
    const QByteArray before = Bytes(target);
    ASSERT_EQ(before.isEmpty(), !c.savedBefore);
    const QStringList folder = FilesBeside(target);
    const int dataSaved = SegViewFrm->DataSaved;
    const QString title = main.windowTitle();
    const QStringList recent = RecentFiles(main);

    Dialogs().Expect(QStringLiteral("Ошибка"),
                     testsupport::SystemErrorBoxText(QStringLiteral("Ошибка записи в файл ") + target, EFBIG));
    {
      testsupport::FileSizeLimit full(kRoomOnDisk);
      journeys::SaveAs(main, target);
    }
    Dialogs().VerifyAndClear();
    EXPECT_EQ(FilesBeside(target), folder) << "a half-written file was left";
    EXPECT_EQ(Bytes(target), before);
    // Not taken for saved: the unsaved reading is still asked about.
    EXPECT_EQ(SegViewFrm->DataSaved, dataSaved);
    EXPECT_EQ(RecentFiles(main), recent);
    EXPECT_EQ(main.windowTitle(), title);
    EXPECT_TRUE(SegViewFrm->HasData);
    testsupport::ExpectViewerShows(*SegViewFrm, truth);

    // With room again the same save goes through.
    journeys::SaveAs(main, target);
    EXPECT_EQ(SegViewFrm->DataSaved, 1);
    EXPECT_EQ(RecentFiles(main).value(0), target);
    written << Bytes(target);
    ASSERT_GT(written.back().size(), static_cast<qsizetype>(kRoomOnDisk)) << "the save was not cut short";
    if (c.savedBefore) EXPECT_EQ(written.back(), before);
  }
  // The save after the failed one wrote the whole data set.
  EXPECT_EQ(written.value(0), written.value(1));
  testsupport::FileDialogs().ExpectAccept(program.File(QStringLiteral("new.QXR")));
  main.OpenSegmentsAction->trigger();
  testsupport::ExpectViewerShows(*SegViewFrm, truth);
  EXPECT_TRUE(program.Close());
}

// The reading window's port is a device path typed in the parameters
// dialog; one that is missing fails to open, one that is there but is no
// serial line is refused before it is opened. Either way the user reads why.
struct UnusablePort {
  const char* name;
  QString port;
  QString message;
};

const QString kPortRule = QStringLiteral(
    "Порт задаётся именем COMn (n от 1, это устройство /dev/ttyS<n-1>) "
    "или полным путём к символьному устройству в каталоге /dev/.");

const UnusablePort kUnusablePorts[] = {
    {"a device that does not exist", QStringLiteral("/dev/ttyS-journey-missing"),
     testsupport::SystemErrorBoxText(QStringLiteral("Не удается открыть порт /dev/ttyS-journey-missing."), ENOENT)},
    {"a device that is no serial port", QStringLiteral("/dev/null"),
     testsupport::SystemErrorBoxText(QStringLiteral("Не удается открыть порт /dev/null.\n"
                                                    "/dev/null не является последовательным портом. ") +
                                         kPortRule,
                                     ENOTTY)},
};

TEST(DamageJourney, ReadingFromAPortThatCannotBeUsed) {
  for (const UnusablePort& c : kUnusablePorts) {
    SCOPED_TRACE(c.name);
    journeys::ProgramUnderTest program;
    TSDIAppForm& main = program.Start();
    journeys::SetPortAndAddMeter(main, c.port, journeys::kMonthMeterNumber, QStringLiteral("Абонент 7"));
    const std::size_t shown = Dialogs().Shown().size();
    Dialogs().Expect(QStringLiteral("Ошибка"), c.message);
    journeys::WithModal(ReadFrm, [&] { main.ReadSegmentsAction->trigger(); },
                        [&] {
                          TReadFrm& form = *ReadFrm;
                          QTest::mouseClick(form.ReadBtn, Qt::LeftButton, {}, QPoint(5, 5));
                          testsupport::PumpUntil([&] { return form.ReadBtn->isEnabled(); });
                          // The window stays for another try, with the port closed.
                          EXPECT_TRUE(form.isVisible());
                          EXPECT_TRUE(form.CountersBox->isEnabled());
                          EXPECT_FALSE(IsPortOpen());
                          form.close();
                        });
    EXPECT_EQ(Dialogs().Shown().size(), shown + 1);
    EXPECT_FALSE(SegViewFrm->HasData);
    EXPECT_FALSE(main.SaveSegmentsAction->isEnabled());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(program.Close());
  }
}

}  // namespace
