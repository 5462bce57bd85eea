// The meter list through the parameters dialog of the real program: meters
// added and confirmed, the program started again, every meter deleted. A
// list emptied and confirmed stays empty, in the same run and after a
// restart; one emptied and left with "Вы&ход" stays empty in memory while
// the file keeps its meters for the next start.

#include "app/forms/SDIMain.h"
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

namespace {

using testsupport::Dialogs;

const QStringList kMeters{QStringLiteral("123456"), QStringLiteral("654321")};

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
    while (params.DeleteBtn->isEnabled()) {
      Dialogs().Expect(QStringLiteral("Подтверждение удаления"),
                       QStringLiteral("Параметры теплосчетчика с номером ") + Listed().first() +
                           QStringLiteral(" будут удалены. \nВы уверены?"),
                       platform::IDYES);
      QTest::mouseClick(params.DeleteBtn, Qt::LeftButton);
    }
    EXPECT_EQ(Listed(), QStringList());
    QTest::mouseClick(params.*button, Qt::LeftButton);
  });
}

// The dialog shows the list `expected` and is left.
void ExpectListed(TSDIAppForm& main, const QStringList& expected) {
  InParameters(main, [&](TParamsFrm& params) {
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(params.CounterCount->text(), QString::number(expected.size()));
    QTest::mouseClick(params.ExitBtn, Qt::LeftButton);
  });
}

TEST(MeterListJourney, EveryMeterDeleted) {
  const struct {
    const char* what;
    QPushButton* TParamsFrm::*leave;
    QStringList afterRestart;
  } cases[] = {
      {"and confirmed: deleted for good", &TParamsFrm::OKBtn, {}},
      {"and left with Exit: the file keeps them", &TParamsFrm::ExitBtn, kMeters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journeys::ProgramUnderTest program;
    AddMeters(program.Start());
    ASSERT_TRUE(program.Close());

    TSDIAppForm& main = program.Start();
    DeleteEveryMeter(main, c.leave);
    ExpectListed(main, {});  // not read again while the list is empty
    ASSERT_TRUE(program.Close());

    ExpectListed(program.Start(), c.afterRestart);
    EXPECT_TRUE(program.Close());
  }
}

}  // namespace
