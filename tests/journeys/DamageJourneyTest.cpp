// Damage and faults met through the program's real windows: a data file cut
// short and a file of another program opened over the data on show; a save
// that fills the disk, to a new file and over the file saved before; a
// meter database cut short, of another program, partly unreadable or
// without read permission; a reading from a port that does not exist or is
// no serial line. Each ends with its message; the program keeps running with
// the data it had, the earlier file is untouched (a partly readable database
// is written anew only after its original was kept beside it and the user
// was told), and no port stays open.

#include "app/forms/SDIMain.h"
#include "link/forms/ReadForm.h"
#include "link/line/COMwork.h"
#include "meterdb/MeterDatabase.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "platform/AppPaths.h"
#include "platform/forms/DialogOwner.h"
#include "platform/forms/QtDialogs.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/ObeyFilePermissions.h"
#include "tests/support/RawNamedFile.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/SystemErrorBox.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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
  const char* message;  // the box's text, followed by the file's name
};

const DamagedFile kDamaged[] = {
    {"cut short", [](const QByteArray& good) { return good.left(good.size() / 2); }, "Неверный размер файла "},
    {"another program's", [](const QByteArray&) { return QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n").repeated(40); },
     "Неверная сигнатура файла "},
};

// The month's meter read through the program's windows from the simulator,
// the program still running with the reading on show.
class DamageJourney : public ::testing::Test {
protected:
  void SetUp() override {
    options_.overrides = journeys::MonthOfDailyReadings();
    sim_ = std::make_unique<MeterSimulator>(journeys::kMonthScenario, options_);
    ASSERT_TRUE(sim_->Start());
    truth_ = testsupport::SimulatorTruth(journeys::kMonthScenario, options_.overrides);
    program_.CutShortUnanswered(*sim_);
    TSDIAppForm& main = program_.Start();
    journeys::SetPortAndAddMeter(main, sim_->Port(), journeys::kMonthMeterNumber, QStringLiteral("Абонент 7"));
    ASSERT_TRUE(journeys::ReadMeter(main, journeys::kMonthMeterNumber));
  }

  MeterSimulator::Options options_;
  std::unique_ptr<MeterSimulator> sim_;
  QJsonObject truth_;
  journeys::ProgramUnderTest program_;
};

TEST_F(DamageJourney, DamagedFilesLeaveTheDataOnShowAndTheSavedFile) {
  TSDIAppForm& main = program_.Main();
  const QString saved = program_.File(QStringLiteral("good.QXR"));
  journeys::SaveAs(main, saved);
  const QByteArray good = Bytes(saved);
  ASSERT_FALSE(good.isEmpty());

  for (const DamagedFile& c : kDamaged) {
    SCOPED_TRACE(c.name);
    const QString damaged = program_.File(QStringLiteral("damaged.QXR"));
    ASSERT_TRUE(Write(damaged, c.make(good)));
    const std::size_t shown = Dialogs().Shown().size();
    Dialogs().Expect(QStringLiteral("Ошибка"), QString::fromUtf8(c.message) + damaged);
    testsupport::FileDialogs().ExpectAccept(damaged);
    main.OpenSegmentsAction->trigger();
    ASSERT_EQ(Dialogs().Shown().size(), shown + 1);
    EXPECT_TRUE(SegViewFrm->HasData);
    testsupport::ExpectViewerShows(*SegViewFrm, truth_);
    EXPECT_EQ(Bytes(saved), good);
  }
  EXPECT_TRUE(program_.Close());
}

// A data file whose name the system keeps in bytes that are no UTF-8
// ("café" in Latin-1), named on the command line: the program arrives at a
// name with a replacement character, which names no file. It says why it
// cannot open it, rather than nothing.
TEST(UndecodableNameJourney, ADataFileNamedOnTheCommandLineIsRefusedWithTheReason) {
  journeys::ProgramUnderTest program;
  const testsupport::RawNamedFile latin1(QFile::encodeName(program.File(QStringLiteral("caf"))) + "\xE9.QXR");
  ASSERT_TRUE(latin1.Made());
  const QString argument = latin1.Decoded();
  ASSERT_TRUE(argument.contains(QChar::ReplacementCharacter));

  Dialogs().Expect(QStringLiteral("Ошибка"),
                   QStringLiteral("Ошибка открытия файла ") + argument +
                       QStringLiteral("\nИмя файла записано не в кодировке UTF-8, и программа не может открыть файл "
                                      "под этим именем. Переименуйте файл."));
  TSDIAppForm& main = program.Start({argument});
  Dialogs().VerifyAndClear();
  EXPECT_FALSE(SegViewFrm->HasData);
  EXPECT_TRUE(main.RecentMenu->actions().isEmpty());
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

TEST_F(DamageJourney, ASaveThatFillsTheDiskLeavesTheDataAndTheEarlierFile) {
  TSDIAppForm& main = program_.Main();

  QList<QByteArray> written;
  for (const FullDiskSave& c : kFullDiskSaves) {
    SCOPED_TRACE(c.name);
    const QString target = program_.File(QString::fromLatin1(c.file));
    if (c.savedBefore) journeys::SaveAs(main, target);
    const QByteArray before = Bytes(target);
    ASSERT_EQ(before.isEmpty(), !c.savedBefore);
    const QStringList folder = FilesBeside(target);
    const int dataSaved = SegViewFrm->DataSaved;
    const QString title = main.windowTitle();
    const QStringList recent = RecentFiles(main);

    {
      testsupport::FileSizeLimit full(kRoomOnDisk);
      journeys::SaveAs(main, target, [&] {
        Dialogs().Expect(QStringLiteral("Ошибка"),
                         testsupport::SystemErrorBoxText(QStringLiteral("Ошибка записи в файл ") + target, EFBIG));
      });
    }
    Dialogs().VerifyAndClear();
    EXPECT_EQ(FilesBeside(target), folder) << "a half-written file was left";
    EXPECT_EQ(Bytes(target), before);
    // Not taken for saved: the unsaved reading is still asked about.
    EXPECT_EQ(SegViewFrm->DataSaved, dataSaved);
    EXPECT_EQ(RecentFiles(main), recent);
    EXPECT_EQ(main.windowTitle(), title);
    EXPECT_TRUE(SegViewFrm->HasData);
    testsupport::ExpectViewerShows(*SegViewFrm, truth_);

    // With room again the same save goes through.
    journeys::SaveAs(main, target);
    EXPECT_EQ(SegViewFrm->DataSaved, 1);
    EXPECT_EQ(RecentFiles(main).value(0), target);
    written << Bytes(target);
    ASSERT_GT(written.back().size(), static_cast<qsizetype>(kRoomOnDisk)) << "the save was not cut short";
    if (c.savedBefore) {
      EXPECT_EQ(written.back(), before);
    }
  }
  // The save after the failed one wrote the whole data set.
  EXPECT_EQ(written.value(0), written.value(1));
  testsupport::FileDialogs().ExpectAccept(program_.File(QStringLiteral("new.QXR")));
  main.OpenSegmentsAction->trigger();
  testsupport::ExpectViewerShows(*SegViewFrm, truth_);
  EXPECT_TRUE(program_.Close());
}

// A meter read and saved by a program that then closed, leaving its meter
// database; each test damages that database before the next start.
class DamagedDatabaseJourney : public DamageJourney {
protected:
  void SetUp() override {
    DamageJourney::SetUp();
    if (HasFatalFailure()) return;
    journeys::SaveAs(program_.Main(), saved_);
    ASSERT_TRUE(program_.Close());
    database_ = DefaultDbFileName();
    healthy_ = Bytes(database_);
    ASSERT_FALSE(healthy_.isEmpty());
  }

  const QString saved_ = program_.File(QStringLiteral("good.QXR"));
  QString database_;
  QByteArray healthy_;
};

// A damaged database's box ends with the program's words for it.
QString DamagedDatabaseBoxText(const QString& message) {
  return message + QStringLiteral("\nКод ошибки:\t") + QString::number(EUCLEAN) +
         QStringLiteral("\nОписание:\tФайл базы данных QXMeters.db повреждён");
}

const QString kDatabaseOpenFailed = QStringLiteral("Не удалось открыть файл базы данных QXMeters.db");
const QString kDatabaseWriteFailed = QStringLiteral("Не удалось создать файл базы данных QXMeters.db");
const QString kDatabaseKeptAside = QStringLiteral(
    "Файл базы данных QXMeters.db повреждён: не все его записи удалось прочитать.\n"
    "Перед сохранением исходный файл сохранён как %1");

struct DamagedDatabase {
  const char* name;
  std::function<QByteArray(QByteArray healthy)> make;
  // The box at each load of the meter list.
  QString loadMessage;
  // The box when the list is written after the parameters dialog: an error,
  // or, for a file that was read in part, the note that the original was
  // kept beside it (its name for %1) before the file was written anew.
  QString saveMessage;
  bool keptAside;
};

// The directory entry of the storage holding the meters points to its first
// meter through a field at this offset.
constexpr qsizetype kChildLinkOffset = 76;

QByteArray WithMetersUnlinked(QByteArray bytes) {
  const qsizetype entry = bytes.indexOf(QByteArray("Q\0X\0M\0E\0T\0E\0R\0S\0\0\0", 18));
  if (entry >= 0) bytes[entry + kChildLinkOffset] = char(0x40);
  return bytes;
}

// Made when a test runs: the meter number is another file's constant.
std::vector<DamagedDatabase> DamagedDatabases() {
  return {
      {"cut short", [](QByteArray healthy) { return healthy.left(healthy.size() / 2); },
       DamagedDatabaseBoxText(kDatabaseOpenFailed), DamagedDatabaseBoxText(kDatabaseWriteFailed), false},
      {"another program's",
       [](QByteArray) { return QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n").repeated(40); },
       DamagedDatabaseBoxText(kDatabaseOpenFailed), DamagedDatabaseBoxText(kDatabaseWriteFailed), false},
      {"its meter unlinked from the directory", WithMetersUnlinked,
       DamagedDatabaseBoxText(QStringLiteral("Ошибка четния параметров теплосчетчика из файла QXMeters.db\n"
                                             "Не удалось прочитать: QXMETERS, QXMETERS/") +
                              journeys::kMonthMeterNumber),
       kDatabaseKeptAside, true},
  };
}

const QString kAddedMeter = QStringLiteral("654321");

// Where the program keeps a damaged database's original before writing it anew.
QString KeptAsideDatabase() { return platform::ProgramFolder() + QStringLiteral("/QXMeters.damaged.db"); }

// With the damaged database in place: the program starts, opens the data
// file saved before and shows it, and in the parameters dialog a meter is
// added and confirmed. Every load of the list says why it failed, once, in a
// box over the program's window.
void UseTheProgramWith(journeys::ProgramUnderTest& program, const DamagedDatabase& c, const QString& saved,
                       const QJsonObject& truth) {
  TSDIAppForm& main = program.Start();

  Dialogs().Expect(QStringLiteral("Ошибка"), c.loadMessage);
  testsupport::FileDialogs().ExpectAccept(saved);
  main.OpenSegmentsAction->trigger();
  EXPECT_EQ(Dialogs().Owners(), (std::vector<QPointer<QWidget>>{&main}));
  Dialogs().VerifyAndClear();
  EXPECT_TRUE(SegViewFrm->HasData);
  testsupport::ExpectViewerShows(*SegViewFrm, truth);
  EXPECT_TRUE(main.SaveSegmentsAction->isEnabled());

  Dialogs().Expect(QStringLiteral("Ошибка"), c.loadMessage);
  if (c.keptAside)
    Dialogs().Expect(QStringLiteral("Информация"), c.saveMessage.arg(KeptAsideDatabase()));
  else
    Dialogs().Expect(QStringLiteral("Ошибка"), c.saveMessage);
  journeys::WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
                      [&] {
                        TParamsFrm& params = *ParamsFrm;
                        EXPECT_EQ(params.CountersListBox->model()->rowCount(), 0);
                        journeys::WithModal(AddEditCounterFrm,
                                            [&] { QTest::mouseClick(params.AddBtn, Qt::LeftButton); },
                                            [&] {
                                              QTest::keyClicks(AddEditCounterFrm->NumberEdit, kAddedMeter);
                                              QTest::mouseClick(AddEditCounterFrm->OKBtn, Qt::LeftButton);
                                            });
                        QTest::mouseClick(params.OKBtn, Qt::LeftButton);
                      });
  // The load's box comes while the parameters dialog is being shown, before
  // it is on the screen; the save's after it closed.
  for (const QPointer<QWidget>& owner : Dialogs().Owners())
    EXPECT_TRUE(owner == &main) << "a box over " << (owner ? qPrintable(owner->objectName()) : "no window");
  Dialogs().VerifyAndClear();
  // The meter stays in the program's list, which is not read again.
  journeys::WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
                      [&] {
                        const QAbstractItemModel* listed = ParamsFrm->CountersListBox->model();
                        EXPECT_EQ(listed->rowCount(), 1);
                        EXPECT_EQ(listed->index(0, 0).data().toString(), kAddedMeter);
                        QTest::mouseClick(ParamsFrm->ExitBtn, Qt::LeftButton);
                      });
  EXPECT_TRUE(SegViewFrm->HasData);
  EXPECT_TRUE(program.Close());
}

TEST_F(DamagedDatabaseJourney, IsReportedAndLeftAsItWasOrKeptAside) {
  for (const DamagedDatabase& c : DamagedDatabases()) {
    SCOPED_TRACE(c.name);
    const QByteArray damaged = c.make(healthy_);
    ASSERT_NE(damaged, healthy_);
    ASSERT_TRUE(Write(database_, damaged));
    UseTheProgramWith(program_, c, saved_, truth_);
    const QString keptAs = KeptAsideDatabase();
    if (c.keptAside) {
      // Written anew with what could be read, after the user was told.
      EXPECT_EQ(Bytes(keptAs), damaged);
      MeterDatabase written;
      written.DbFileName = database_;
      written.LoadMeterDatabase();
      EXPECT_EQ(written.Meters.Texts(), QStringList{kAddedMeter});
      ASSERT_TRUE(QFile::remove(keptAs));
    } else {
      EXPECT_EQ(Bytes(database_), damaged);
      EXPECT_FALSE(QFile::exists(keptAs));
    }
  }
}

// The program's real boxes, each looked at once it is up and then closed:
// its text, the window it belongs to and where it opened.
class LookedAtBoxes : public platform::DialogService {
public:
  struct Box {
    QString text;
    QPointer<QWidget> owner;
    QPointer<QWindow> transientParent;
    QRect frame;
  };

  LookedAtBoxes() { platform::SetDialogService(this); }
  ~LookedAtBoxes() override { platform::SetDialogService(&Dialogs()); }

  int MessageBox(const platform::MessageBoxRequest& request) override {
    Box seen{request.text, platform::DialogOwner(), nullptr, {}};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll.stop();
      seen.transientParent = box->windowHandle()->transientParent();
      seen.frame = box->frameGeometry();
      box->close();
    });
    poll.start(5);
    const int answer = real_.MessageBox(request);
    boxes.push_back(seen);
    return answer;
  }

  std::vector<Box> boxes;

private:
  platform::QtDialogService real_;
};

// Read first through "Параметры программы", a damaged database's box belongs
// to the main window and opens over its middle: the parameters dialog that
// loads the list is not on the screen yet.
TEST_F(DamagedDatabaseJourney, TheFirstLoadThroughTheParametersShowsItsBoxOverTheMainWindow) {
  ASSERT_TRUE(Write(database_, healthy_.left(healthy_.size() / 2)));
  TSDIAppForm& main = program_.Start();
  {
    LookedAtBoxes looked;
    journeys::WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
                        [&] {
                          EXPECT_EQ(ParamsFrm->CountersListBox->model()->rowCount(), 0);
                          QTest::mouseClick(ParamsFrm->ExitBtn, Qt::LeftButton);
                        });
    ASSERT_EQ(looked.boxes.size(), 1u);
    const LookedAtBoxes::Box& box = looked.boxes.front();
    EXPECT_EQ(box.text.toStdString(), DamagedDatabaseBoxText(kDatabaseOpenFailed).toStdString());
    EXPECT_EQ(box.owner, &main);
    EXPECT_EQ(box.transientParent, main.windowHandle());
    const QPoint offCentre = box.frame.center() - main.frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2)
        << "box at " << box.frame.x() << "," << box.frame.y() << " " << box.frame.width() << "x"
        << box.frame.height() << ", main window at " << main.frameGeometry().x() << "," << main.frameGeometry().y()
        << " " << main.frameGeometry().width() << "x" << main.frameGeometry().height();
  }
  EXPECT_TRUE(program_.Close());
  EXPECT_EQ(Bytes(database_), healthy_.left(healthy_.size() / 2));
}

TEST_F(DamagedDatabaseJourney, WithoutReadPermissionIsReportedAndLeftAsItWas) {
  ASSERT_TRUE(QFile::setPermissions(database_, QFile::WriteOwner));
  {
    testsupport::ObeyFilePermissions obey;
    if (QFile readable(database_); readable.open(QIODevice::ReadOnly)) {
      ASSERT_TRUE(QFile::setPermissions(database_, QFile::ReadOwner | QFile::WriteOwner));
      GTEST_SKIP() << "this process reads files without read permission";
    }
    const DamagedDatabase c{"without read permission", nullptr,
                            testsupport::SystemErrorBoxText(kDatabaseOpenFailed, EACCES),
                            testsupport::SystemErrorBoxText(kDatabaseWriteFailed, EACCES), false};
    UseTheProgramWith(program_, c, saved_, truth_);
  }
  ASSERT_TRUE(QFile::setPermissions(database_, QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_EQ(Bytes(database_), healthy_);
}

// The reading window's port is typed in the parameters dialog: a device
// path that is missing fails to open; one that is there but is no serial
// line, and a name that is neither COMn nor a path in /dev, are refused
// before anything is opened. Either way the user reads why.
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
    {"a name that is no port", QStringLiteral("ttyUSB0"),
     testsupport::SystemErrorBoxText(QStringLiteral("Не удается открыть порт ttyUSB0.\n"
                                                    "Недопустимое имя порта \"ttyUSB0\". ") +
                                         kPortRule,
                                     EINVAL)},
};

TEST(UnusablePortJourney, ReadingFromAPortThatCannotBeUsed) {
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
