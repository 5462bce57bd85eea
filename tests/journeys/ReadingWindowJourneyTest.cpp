// The reading window as a user meets it, through the program's real windows
// against the simulator: a reading that fails or is cancelled leaves the main
// window showing nothing, and saying so; the meter the user chose stays
// chosen, and the meter last read is offered at the next start; the port is
// the one of the settings, not what a cancelled parameters dialog still
// shows; the address of the database record goes
// with the data read, as it does with a file loaded.

#include "app/ProgramSettings.h"
#include "app/forms/SDIMain.h"
#include "common/Uses.h"
#include "link/forms/ReadForm.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using journeys::ProgramUnderTest;
using journeys::WithModal;
using testsupport::Dialogs;
using testsupport::MeterSimulator;
using testsupport::PumpUntil;

const QString kNumber = QStringLiteral("123456");
const QString kAddress = QStringLiteral("ул. Садовая, 5");

// The parameters dialog's port box typed with `port`, then closed with
// `button` (its OK or its "Выход").
void TypePort(TSDIAppForm& main, const QString& port, bool confirm) {
  WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
            [&] {
              QLineEdit* edit = ParamsFrm->RS232Box->lineEdit();
              ASSERT_NE(edit, nullptr);
              edit->selectAll();
              QTest::keyClicks(edit, port);
              QTest::mouseClick(confirm ? ParamsFrm->OKBtn : ParamsFrm->ExitBtn, Qt::LeftButton);
            });
}

// What the main window shows of the data: its caption ends with the meter's
// number exactly when the viewer shows data, and then only are "Сохранить"
// and the statements offered.
void ExpectNothingOnShow(TSDIAppForm& main) {
  EXPECT_EQ(main.windowTitle().toStdString(), ProgramTitle.toStdString());
  EXPECT_FALSE(SegViewFrm->isVisible());
  EXPECT_FALSE(main.SaveSegmentsAction->isEnabled());
  EXPECT_FALSE(main.PerHourReport->isEnabled());
  EXPECT_FALSE(main.PerSutkiReport->isEnabled());
}

class ReadingWindowJourney : public ::testing::Test {
protected:
  // The journeys' meter with a long hourly archive, so that a reading lasts.
  void SetUp() override {
    MeterSimulator::Options options;
    options.overrides = {QStringLiteral("hourly.count=700")};
    sim_ = std::make_unique<MeterSimulator>(journeys::kMonthScenario, options);
    ASSERT_TRUE(sim_->Start());
  }

  // The program started afresh, its port set and the meter added with its
  // address.
  TSDIAppForm& StartWithTheMeter(ProgramUnderTest& program) {
    program.CutShortUnanswered(*sim_);
    TSDIAppForm& main = program.Start();
    journeys::SetPortAndAddMeter(main, sim_->Port(), kNumber, QStringLiteral("Абонент 3"));
    WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
              [&] {
                TParamsFrm& params = *ParamsFrm;
                WithModal(AddEditCounterFrm, [&] { QTest::mouseClick(params.EditBtn, Qt::LeftButton); },
                          [&] {
                            AddEditCounterFrm->InfoEdit->setText(kAddress);
                            QTest::mouseClick(AddEditCounterFrm->OKBtn, Qt::LeftButton);
                          });
                QTest::mouseClick(params.OKBtn, Qt::LeftButton);
              });
    return main;
  }

  std::unique_ptr<MeterSimulator> sim_;
};

// After data were on show, a reading that ends without data.
TEST_F(ReadingWindowJourney, AFailedOrCancelledReadingLeavesNothingOnShow) {
  struct Case {
    const char* what;
    const char* port;                       // the port of the reading
    std::function<void(TReadFrm&)> during;  // once the reading runs
  };
  const Case cases[] = {
      {"cancelled during the read-out", nullptr,
       [](TReadFrm& form) {
         ASSERT_TRUE(PumpUntil([&] {
           return form.StatusMemo->toPlainText().contains(QStringLiteral("Считываем часовую статистику..."));
         }));
         QTest::mouseClick(form.CancelReadCounterBtn, Qt::LeftButton);
       }},
      {"a port that cannot be opened", "/dev/ttyUSB7", [](TReadFrm&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramUnderTest program;
    TSDIAppForm& main = StartWithTheMeter(program);
    ASSERT_TRUE(journeys::ReadMeter(main, kNumber));
    EXPECT_TRUE(main.windowTitle().endsWith(kNumber + u']'));
    if (c.port) TypePort(main, QString::fromLatin1(c.port), true);
    Dialogs().Expect(QStringLiteral("Запрос"),
                     QStringLiteral("Параметры работы прибора не сохранены.\nСохранить их в файле?"), platform::IDNO);
    WithModal(ReadFrm, [&] { main.ReadSegmentsAction->trigger(); },
              [&] {
                TReadFrm& form = *ReadFrm;
                form.PageControl->setCurrentWidget(form.MeterSheet);
                if (c.port) Dialogs().ExpectAny();  // the port's error
                QTest::mouseClick(form.ReadBtn, Qt::LeftButton, {}, QPoint(5, 5));
                c.during(form);
                ASSERT_TRUE(PumpUntil([&] { return form.ReadBtn->isEnabled(); }));
                // What the user sees behind the reading window.
                ExpectNothingOnShow(main);
                QTest::mouseClick(form.CloseBtn, Qt::LeftButton);
              });
    ExpectNothingOnShow(main);
    ASSERT_TRUE(program.Close());
  }
}

// Meters added in the parameters dialog preselect the number box once; the
// user's choice holds at the next showing.
TEST_F(ReadingWindowJourney, TheMeterTheUserChoseStaysChosen) {
  ProgramUnderTest program;
  TSDIAppForm& main = program.Start();
  journeys::SetPortAndAddMeter(main, sim_->Port(), QStringLiteral("111111"), QStringLiteral("Абонент 1"));
  journeys::SetPortAndAddMeter(main, sim_->Port(), QStringLiteral("222222"), QStringLiteral("Абонент 2"));
  for (const char* chosen : {"111111", "222222", "111111"}) {
    SCOPED_TRACE(chosen);
    WithModal(ReadFrm, [&] { main.ReadSegmentsAction->trigger(); },
              [&] {
                QComboBox* box = ReadFrm->CountersBox;
                box->setCurrentIndex(box->findText(QString::fromLatin1(chosen)));
                QTest::mouseClick(ReadFrm->CloseBtn, Qt::LeftButton);
              });
    WithModal(ReadFrm, [&] { main.ReadSegmentsAction->trigger(); },
              [&] {
                EXPECT_EQ(ReadFrm->CountersBox->currentText().toStdString(), chosen);
                QTest::mouseClick(ReadFrm->CloseBtn, Qt::LeftButton);
              });
  }
  ASSERT_TRUE(program.Close());
}

// The meter last read is offered at the next start, also after a run that
// never opened the reading window: such a run keeps the setting it read.
TEST_F(ReadingWindowJourney, TheMeterLastReadIsKeptFromOneStartToTheNext) {
  const auto recentMeter = [] {
      return platform::IniFile(ProgramIniFileName())
        .ReadString(QStringLiteral("PARAMS"), QStringLiteral("RECENT_METER"), QStringLiteral("(none)"))
        .toStdString();
  };
  ProgramUnderTest program;
  program.CutShortUnanswered(*sim_);
  TSDIAppForm& first = program.Start();
  // Listed before the meter read: the reading window's first choice.
  journeys::SetPortAndAddMeter(first, sim_->Port(), QStringLiteral("111111"), QStringLiteral("Абонент 1"));
  journeys::SetPortAndAddMeter(first, sim_->Port(), kNumber, QStringLiteral("Абонент 3"));
  ASSERT_TRUE(journeys::ReadMeter(first, kNumber));
  Dialogs().Expect(QStringLiteral("Запрос"),
                   QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?"), platform::IDNO);
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(recentMeter(), kNumber.toStdString());

  // A run that reads nothing, its parameters confirmed on the way.
  TSDIAppForm& second = program.Start();
  WithModal(ParamsFrm, [&] { second.ProgParamsAction->trigger(); },
            [&] { QTest::mouseClick(ParamsFrm->OKBtn, Qt::LeftButton); });
  EXPECT_EQ(recentMeter(), kNumber.toStdString());
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(recentMeter(), kNumber.toStdString());

  TSDIAppForm& third = program.Start();
  WithModal(ReadFrm, [&] { third.ReadSegmentsAction->trigger(); },
            [&] {
              EXPECT_EQ(ReadFrm->CountersBox->currentText().toStdString(), kNumber.toStdString());
              QTest::mouseClick(ReadFrm->CloseBtn, Qt::LeftButton);
            });
  ASSERT_TRUE(program.Close());
}

// A port typed in the parameters dialog and then left with "Выход" is not
// the program's port.
TEST_F(ReadingWindowJourney, TheReadingTakesThePortOfTheSettings) {
  ProgramUnderTest program;
  TSDIAppForm& main = StartWithTheMeter(program);
  TypePort(main, QStringLiteral("/dev/ttyUSB7"), false);
  ASSERT_TRUE(journeys::ReadMeter(main, kNumber));
  testsupport::ExpectViewerShows(*SegViewFrm, testsupport::SimulatorTruth(journeys::kMonthScenario,
                                                                          {QStringLiteral("hourly.count=700")}));
  testsupport::Dialogs().Expect(QStringLiteral("Запрос"),
                                QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?"),
                                platform::IDNO);
  ASSERT_TRUE(program.Close());
}

// The meter read carries its record's address: the parameters dialog finds
// nothing differing, and the daily statement prints it.
TEST_F(ReadingWindowJourney, TheAddressOfTheRecordGoesWithTheReading) {
  ProgramUnderTest program;
  TSDIAppForm& main = StartWithTheMeter(program);
  ASSERT_TRUE(journeys::ReadMeter(main, kNumber));
  ASSERT_TRUE(CurrentMeter);
  EXPECT_EQ(CurrentMeter->Address, kAddress);
  // No box: the data and the database agree.
  WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
            [&] { QTest::mouseClick(ParamsFrm->OKBtn, Qt::LeftButton); });

  const QJsonArray days = testsupport::SimulatorTruth(journeys::kMonthScenario)[QStringLiteral("daily")].toArray();
  ASSERT_FALSE(days.isEmpty());
  const QString text = journeys::DailyStatementText(main, days, program.File(QStringLiteral("daily.pdf")));
  EXPECT_TRUE(text.contains(kAddress)) << text.toStdString();

  testsupport::Dialogs().Expect(QStringLiteral("Запрос"),
                                QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?"),
                                platform::IDNO);
  ASSERT_TRUE(program.Close());
}

}  // namespace
