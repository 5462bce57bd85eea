// The transfer adapter through the program's real windows, for each adapter
// kind: the catalogue read on the reading window's adapter page against the
// simulator's truth; "Прочитать всё" with the meters the database lacks added
// as the run asks, one data file per stored meter in that meter's folder,
// named by its clock; each file reopened through the main window's open
// command and shown as the truth has that meter; the erase, after which the
// catalogue is empty; the port closed.

#include "app/forms/SDIMain.h"
#include "link/forms/ReadForm.h"
#include "link/line/COMwork.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61normal.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/Rw58modif.h"
#include "platform/AppPaths.h"
#include "platform/MessageLoop.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/AdapterCatalogue.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <typeindex>
#include <vector>

namespace {

using testsupport::MeterSimulator;
using testsupport::PumpUntil;

// A stored meter the run reads: its number as the catalogue shows it and the
// class its data come back as.
struct StoredMeter {
  QString number;
  std::type_index meterClass;
  bool heatMeter;  // its current values on the heat meters' page
};

struct AdapterCase {
  const char* name;
  const char* scenario;
  // The entries the run reads, in catalogue order; a QX57 entry after them
  // ends the run unread.
  std::vector<StoredMeter> read;
};

void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.name; }

// The classes are the factory's for each entry: without the version answer
// a normal firmware's data; with it, the class the entry's configuration
// block names (a modified QX-61/2 of version 5, a closed-system QX-61/3, a
// liquid meter whose entry says modified).
const std::vector<AdapterCase> kAdapters = {
    {"PN7701 kind 1",
     "adapter-pn7701-1.scn",
     {{QStringLiteral("200101"), typeid(QX61Normal), true}, {QStringLiteral("000031"), typeid(QX61Normal), true}}},
    {"PN7701 kind 2",
     "adapter-pn7701-2.scn",
     {{QStringLiteral("123456"), typeid(QX61Modif07), true}, {QStringLiteral("654321"), typeid(QX613Close), true}}},
    {"PN7801 kind 3",
     "adapter-pn7801-3.scn",
     {{QStringLiteral("111111"), typeid(QX61Modif07), true},
      {QStringLiteral("222222"), typeid(RW58Modif), false},
      {QStringLiteral("333333"), typeid(QX613Close), true}}},
};

// The class of every meter object a run makes, by meter number: looked at
// whenever the message loop turns, which an adapter read-out does between
// any two answers.
class ClassesMade {
public:
  ClassesMade() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (CurrentMeter) classes.emplace(CurrentMeter->SerialText, typeid(*CurrentMeter.get()));
    });
    poll_.start(0);
  }
  void Stop() { poll_.stop(); }
  std::map<QString, std::type_index> classes;

private:
  QTimer poll_;
};

// Confirms every meter dialog that comes up modal while it lives, noting the
// number each was given.
class ConfirmMeterDialogs {
public:
  ConfirmMeterDialogs() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (QApplication::activeModalWidget() != AddEditCounterFrm || !AddEditCounterFrm->isVisible()) return;
      numbers << AddEditCounterFrm->NumberEdit->text();
      QTest::mouseClick(AddEditCounterFrm->OKBtn, Qt::LeftButton);
    });
    poll_.start(5);
  }
  QStringList numbers;

private:
  QTimer poll_;
};

// Where a read-all run keeps a meter's data: its folder beside the program,
// the file named by the meter's own clock.
QString DataFilePath(const QString& number, const QJsonObject& meter) {
  const QDateTime clock = QDateTime::fromString(meter[QStringLiteral("current")][QStringLiteral("clock")].toString(),
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return platform::ProgramFolder() + u'/' + number + u'/' + clock.toString(QStringLiteral("ddMMyy_HHmmss")) +
         QStringLiteral(".QXR");
}

QStringList DataFilesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, {QStringLiteral("*.QXR")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  return files;
}

bool ReadCatalogue(TReadFrm& form) {
  QTest::mouseClick(form.ReadCatalogBtn, Qt::LeftButton);
  return PumpUntil([&] { return form.ReadCatalogBtn->isEnabled(); });
}

QString MeterClassName(const QX61base* meter) { return meter ? QString::fromLatin1(typeid(*meter).name()) : QString(); }

class AdapterJourney : public ::testing::TestWithParam<AdapterCase> {
protected:
  // The erase's three counted seconds pass in a few tenths.
  void SetUp() override { platform::SetTimerSpeedupForTests(10); }
  void TearDown() override { platform::SetTimerSpeedupForTests(1); }
};

TEST_P(AdapterJourney, CatalogueReadAllReopenedAndErased) {
  const AdapterCase& c = GetParam();
  const QString scenario = QString::fromLatin1(c.scenario);
  MeterSimulator sim(scenario);
  ASSERT_TRUE(sim.Start());
  const QJsonArray entries = testsupport::SimulatorTruth(scenario)[QStringLiteral("entries")].toArray();
  ASSERT_GE(entries.size(), static_cast<qsizetype>(c.read.size()));

  journeys::ProgramUnderTest program;
  program.CutShortUnanswered(sim);
  TSDIAppForm& main = program.Start();
  // The first stored meter is known already; the run asks for the others.
  journeys::SetPortAndAddMeter(main, sim.Port(), c.read.front().number, QStringLiteral("Абонент 5"));
  QStringList added;
  for (size_t i = 1; i < c.read.size(); ++i) {
    added << c.read[i].number;
    testsupport::Dialogs().Expect(QStringLiteral("Прибор не найден"),
                                  QStringLiteral("Прибор с номером %1 отсутствует в базе данных приборов.\n"
                                                 "Необходимо определить его параметры.")
                                      .arg(c.read[i].number));
  }

  ConfirmMeterDialogs confirm;
  ClassesMade made;
  journeys::WithModal(ReadFrm, [&] { main.ReadSegmentsAction->trigger(); },
                      [&] {
                        TReadFrm& form = *ReadFrm;
                        form.PageControl->setCurrentWidget(form.AdapterSheet);
                        ASSERT_TRUE(ReadCatalogue(form));
                        ASSERT_TRUE(form.CatalogueLoaded()) << form.StatusMemo->toPlainText().toStdString();
                        testsupport::ExpectCatalogueShows(*form.CatalogGrid, entries);

                        QTest::mouseClick(form.ReadAdapAllBtn, Qt::LeftButton);
                        EXPECT_TRUE(PumpUntil([&] { return !form.ReadingAll() && form.ReadCatalogBtn->isEnabled(); }));
                        made.Stop();
                        EXPECT_TRUE(form.isVisible()) << "the run closed the reading window";
                        EXPECT_FALSE(IsPortOpen()) << "the run left the port open";

                        testsupport::Dialogs().Expect(QStringLiteral("Запрос"),
                                                      QStringLiteral("Память адаптера будет полностью очищена!\n"
                                                                     "Вы уверены?"),
                                                      platform::IDYES);
                        QTest::mouseClick(form.ClearMemBtn, Qt::LeftButton);
                        EXPECT_TRUE(PumpUntil([&] {
                          return form.StatusMemo->toPlainText().contains(QStringLiteral("Очистка памяти завершена!"));
                        })) << form.StatusMemo->toPlainText().toStdString();
                        ASSERT_TRUE(ReadCatalogue(form));
                        EXPECT_TRUE(form.CatalogueLoaded());
                        EXPECT_EQ(form.CatalogEntryCount(), 0);
                        EXPECT_EQ(form.CatalogGrid->RowCount(), 1);
                        EXPECT_FALSE(form.ReadAdapAllBtn->isEnabled());
                        QTest::mouseClick(form.CloseAdapBtn, Qt::LeftButton);
                      });
  EXPECT_FALSE(ReadFrm->isVisible());
  // The run saved what it read and the erase emptied the meter object:
  // nothing is offered to save or state.
  EXPECT_FALSE(SegViewFrm->HasData);
  EXPECT_FALSE(main.SaveSegmentsAction->isEnabled());
  EXPECT_FALSE(main.PerSutkiReport->isEnabled());
  EXPECT_FALSE(IsPortOpen()) << "the port was left open";
  EXPECT_EQ(confirm.numbers, added);

  // One file per stored meter read, and no other.
  QStringList expected;
  for (size_t i = 0; i < c.read.size(); ++i)
    expected << DataFilePath(c.read[i].number, entries[static_cast<qsizetype>(i)][QStringLiteral("meter")].toObject());
  QStringList sorted = expected;
  sorted.sort();
  EXPECT_EQ(DataFilesUnder(platform::ProgramFolder()), sorted);

  // Each file through the main window's open command, after the adapter was
  // emptied: the meter's class, its number in the title, its values.
  for (size_t i = 0; i < c.read.size(); ++i) {
    const StoredMeter& stored = c.read[i];
    SCOPED_TRACE(stored.number.toStdString());
    testsupport::FileDialogs().ExpectAccept(expected[static_cast<qsizetype>(i)]);
    main.OpenSegmentsAction->trigger();
    ASSERT_TRUE(SegViewFrm->HasData);
    EXPECT_EQ(SegViewFrm->DataSaved, 1);
    ASSERT_TRUE(CurrentMeter);
    // The class that read the data, and the one the file comes back as.
    const auto read = made.classes.find(stored.number);
    ASSERT_NE(read, made.classes.end()) << "no meter object was made for it";
    EXPECT_EQ(read->second, stored.meterClass) << read->second.name();
    EXPECT_EQ(std::type_index(typeid(*CurrentMeter.get())), stored.meterClass)
        << MeterClassName(CurrentMeter.get()).toStdString();
    EXPECT_EQ(CurrentMeter->SerialText, stored.number);
    EXPECT_TRUE(main.windowTitle().endsWith(stored.number + u']')) << main.windowTitle().toStdString();
    const QJsonObject truth = entries[static_cast<qsizetype>(i)][QStringLiteral("meter")].toObject();
    if (stored.heatMeter)
      testsupport::ExpectViewerShows(*SegViewFrm, truth);
    else
      testsupport::ExpectArchivesShown(*SegViewFrm, truth);
  }
  ASSERT_TRUE(program.Close());

  // The meters the run added are in the database the next start reads.
  TSDIAppForm& again = program.Start();
  journeys::WithModal(ParamsFrm, [&] { again.ProgParamsAction->trigger(); },
                      [&] {
                        const QAbstractItemModel* listed = ParamsFrm->CountersListBox->model();
                        QStringList numbers;
                        for (int row = 0; row < listed->rowCount(); ++row)
                          numbers << listed->index(row, 0).data().toString();
                        numbers.sort();
                        QStringList read;
                        for (const StoredMeter& stored : c.read) read << stored.number;
                        read.sort();
                        EXPECT_EQ(numbers, read);
                        QTest::mouseClick(ParamsFrm->ExitBtn, Qt::LeftButton);
                      });
  EXPECT_TRUE(program.Close());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdapterJourney, ::testing::ValuesIn(kAdapters), [](const auto& info) {
  QString name = QString::fromLatin1(info.param.name);
  name.remove(u' ');
  return name.toStdString();
});

}  // namespace
