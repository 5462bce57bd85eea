// The meter list through the parameters dialog of the real program: meters
// added and confirmed, the program started again, every meter deleted. A
// list emptied and confirmed stays empty, in the same run and after a
// restart; one emptied and left with "Вы&ход" is whole again, in the same
// run and after a restart. Whatever the dialog changed (a deletion, an
// addition, an edit), "Вы&ход" takes it back: the next OK writes the list as
// it was.

#include "app/forms/SDIMain.h"
#include "meterdb/MeterDatabase.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using testsupport::Dialogs;

// The two numbers every test adds, in this order; the dialog is expected to list them in it, and
// the addition case expects 333333 to appear between them.
const QStringList kMeters{QStringLiteral("123456"), QStringLiteral("654321")};

// Reads the number column of the open parameters dialog row by row, so it may only be called while
// ParamsFrm is shown.
QStringList Listed() {
  const QAbstractItemModel* listed = ParamsFrm->CountersListBox->model();
  QStringList texts;
  for (int row = 0; row < listed->rowCount(); ++row) texts << listed->index(row, 0).data().toString();
  return texts;
}

// "Параметры программы", `script` on the dialog; the script closes it.
void InParameters(TSDIAppForm& main, const std::function<void(TParamsFrm&)>& script) {
  journeys::WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); }, [&] { script(*ParamsFrm); });
}

// Each number goes through its own add dialog, and the final OK closes the parameters dialog;
// Stored() right after this finds both meters in the file.
void AddMeters(TSDIAppForm& main) {
  InParameters(main, [](TParamsFrm& params) {
    for (const QString& number : kMeters)
      journeys::WithModal(AddEditCounterFrm, [&] { QTest::mouseClick(params.AddBtn, Qt::LeftButton); },
                          [&] {
                            QTest::keyClicks(AddEditCounterFrm->NumberEdit, number);
                            QTest::mouseClick(AddEditCounterFrm->OKBtn, Qt::LeftButton);
                          });
    QTest::mouseClick(params.OKBtn, Qt::LeftButton);
  });
}

// Deletes every meter, each confirmed with "Да", then leaves with `button`.
void DeleteEveryMeter(TSDIAppForm& main, QPushButton* TParamsFrm::*button) {
  InParameters(main, [&](TParamsFrm& params) {
    EXPECT_EQ(Listed(), kMeters);
    // The loop runs until the delete button is disabled, which the final check expects to mean an
    // empty list.
    while (params.DeleteBtn->isEnabled()) {
      // The confirmation must be queued before the click, because the box comes up during it; it
      // names Listed().first(), the row that the next deletion removes.
      Dialogs().Expect(QStringLiteral("Подтверждение удаления"),
                       QStringLiteral("Параметры теплосчетчика с номером ") + Listed().first() +
                           QStringLiteral(" будут удалены. \nВы уверены?"),
                       platform::IDYES);
      QTest::mouseClick(params.DeleteBtn, Qt::LeftButton);
    }
    EXPECT_EQ(Listed(), QStringList());
    // The pointer to member picks OKBtn or ExitBtn, so one helper serves both ways of leaving.
    QTest::mouseClick(params.*button, Qt::LeftButton);
  });
}

// The dialog shows the list `expected` and is left.
void ExpectListed(TSDIAppForm& main, const QStringList& expected) {
  InParameters(main, [&](TParamsFrm& params) {
    EXPECT_EQ(Listed(), expected);
    // The count label has to agree with the rows, e.g. "0" after everything is deleted and
    // confirmed.
    EXPECT_EQ(params.CounterCount->text(), QString::number(expected.size()));
    QTest::mouseClick(params.ExitBtn, Qt::LeftButton);
  });
}

TEST(MeterListJourney, EveryMeterDeleted) {
  // afterRestart is the list expected both later in the same run and after the next start, so one
  // value checks both.
  const struct {
    const char* what;
    QPushButton* TParamsFrm::*leave;
    QStringList afterRestart;
  } cases[] = {
      {"and confirmed: deleted for good", &TParamsFrm::OKBtn, {}},
      {"and left with Exit: taken back", &TParamsFrm::ExitBtn, kMeters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journeys::ProgramUnderTest program;
    AddMeters(program.Start());
    ASSERT_TRUE(program.Close());

    TSDIAppForm& main = program.Start();
    DeleteEveryMeter(main, c.leave);
    ExpectListed(main, c.afterRestart);  // an emptied list is not read again
    ASSERT_TRUE(program.Close());

    // A fresh start reads the list from the file: empty after OK, and both meters still there
    // after Exit.
    ExpectListed(program.Start(), c.afterRestart);
    EXPECT_TRUE(program.Close());
  }
}

// The meters in the file: number and record.
std::map<QString, tagCOUNTER_DESCR> Stored() {
  // A separate MeterDatabase loads the file on its own, so it sees what was written and not the
  // program's list in memory. Keying by number makes the comparison independent of order, and
  // EXPECT_EQ on these maps needs tagCOUNTER_DESCR to be comparable with ==.
  MeterDatabase db;
  db.LoadMeterDatabase();
  std::map<QString, tagCOUNTER_DESCR> stored;
  for (int i = 0; i < db.Meters.Count(); ++i) stored.emplace(db.Meters.Text(i), *db.Meters.Record(i));
  return stored;
}

// The confirmation text is built from the first row at call time, so this must be called right
// before each click. In the case that deletes two meters, the second call names the meter that is
// left.
void AnswerTheDeletion() {
  Dialogs().Expect(QStringLiteral("Подтверждение удаления"),
                   QStringLiteral("Параметры теплосчетчика с номером ") + Listed().first() +
                       QStringLiteral(" будут удалены. \nВы уверены?"),
                   platform::IDYES);
}

TEST(MeterListJourney, ExitTakesBackWhatTheDialogChanged) {
  const struct {
    const char* what;
    std::function<void(TParamsFrm&)> change;
    QStringList listedBeforeExit;
  } cases[] = {
      {"a deletion",
       [](TParamsFrm& params) {
         AnswerTheDeletion();
         QTest::mouseClick(params.DeleteBtn, Qt::LeftButton);
       },
       {kMeters[1]}},
      {"every meter deleted",
       [](TParamsFrm& params) {
         // Two rounds, one for each meter in kMeters, to empty the list.
         for (int i = 0; i < 2; ++i) {
           AnswerTheDeletion();
           QTest::mouseClick(params.DeleteBtn, Qt::LeftButton);
         }
       },
       {}},
      {"an addition",
       [](TParamsFrm& params) {
         journeys::WithModal(AddEditCounterFrm, [&] { QTest::mouseClick(params.AddBtn, Qt::LeftButton); },
                             [] {
                               QTest::keyClicks(AddEditCounterFrm->NumberEdit, QStringLiteral("333333"));
                               QTest::mouseClick(AddEditCounterFrm->OKBtn, Qt::LeftButton);
                             });
       },
       {kMeters[0], QStringLiteral("333333"), kMeters[1]}},
      {"an edit of the number, the address and the phone",
       [](TParamsFrm& params) {
         journeys::WithModal(AddEditCounterFrm, [&] { QTest::mouseClick(params.EditBtn, Qt::LeftButton); },
                             [] {
                               TAddEditCounterFrm& meter = *AddEditCounterFrm;
                               // The old number is selected first so that the typed digits replace
                               // it rather than add to it.
                               meter.NumberEdit->selectAll();
                               QTest::keyClicks(meter.NumberEdit, QStringLiteral("111111"));
                               meter.InfoEdit->setText(QStringLiteral("ул. Новая, 1"));  // QTest types ASCII only
                               QTest::keyClicks(meter.PhoneNumEd, QStringLiteral("84950000000"));
                               QTest::mouseClick(meter.OKBtn, Qt::LeftButton);
                             });
         // The edited address is on show before Exit; the reopened dialog expects the first
         // meter's empty address again.
         EXPECT_EQ(params.InfoEdit->text(), QStringLiteral("ул. Новая, 1"));
       },
       {QStringLiteral("111111"), kMeters[1]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journeys::ProgramUnderTest program;
    TSDIAppForm& main = program.Start();
    AddMeters(main);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);

    InParameters(main, [&](TParamsFrm& params) {
      params.PageControl->setCurrentIndex(1);
      c.change(params);
      EXPECT_EQ(Listed(), c.listedBeforeExit);
      QTest::mouseClick(params.ExitBtn, Qt::LeftButton);
    });
    // Fails if a queued deletion box was never shown, then clears the queue for the next dialog.
    Dialogs().VerifyAndClear();
    InParameters(main, [&](TParamsFrm& params) {
      EXPECT_EQ(Listed(), kMeters);
      EXPECT_EQ(params.CounterCount->text(), QStringLiteral("2"));
      EXPECT_TRUE(params.InfoEdit->text().isEmpty()) << "the first meter's own address";
      // This OK writes the list the dialog holds, so the next line shows whether Exit really
      // restored it before the write.
      QTest::mouseClick(params.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(Stored(), stored) << "every meter in the file as it was";
    EXPECT_TRUE(program.Close());
  }
}

}  // namespace
