// The calculation parameters dialog offscreen: what it loads from a meter,
// its formula panels, and the check of its two inputs on every way of
// closing.

#include "reports/forms/DailyParams.h"

#include "tests/reports/StatementWindowFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace windowtest;
using testsupport::Dialogs;

namespace {

// Every case is tried with each of the three ways of closing: the OK button, Escape and the
// window's own close. The same range check must therefore stop all three. One dialog object is
// reused throughout and hidden again at the end of each round.
TEST(DailyParamsForm, TheInputsCloseTheDialogOnlyWhenBothAreInRange) {
  TDailyParamsFrm dialog;
  enum Way { kOk, kEscape, kClose };
  struct Case {
    const char* thol;
    const char* air;
    const char* message;  // null: the dialog closes
    // After the error box, focus must be on the field that failed: true means the water field,
    // false the air field.
    bool tholFocused;
  };
  // By these cases the water temperature is accepted from -50 to 50 and the air from -60 to 30,
  // both ends included. Just past an end, as 50.5 or -50.01, gives the range message. A comma
  // decimal or an empty text does not read at all and gives the input-error message instead.
  const Case cases[] = {
      {"50", "30", nullptr, false},
      {"-50", "-60", nullptr, false},
      {"50.5", "0", "Недопустимая величина: 50.5", true},
      {"-50.01", "0", "Недопустимая величина: -50.01", true},
      {"5,0", "0", "Ошибка ввода параметра: 5,0", true},
      {"", "0", "Ошибка ввода параметра: ", true},
      {"5", "-61", "Недопустимая величина: -61", false},
      {"5", "30.5", "Недопустимая величина: 30.5", false},
      // The air temperature is not checked while the water's is wrong.
      {"abc", "xyz", "Ошибка ввода параметра: abc", true},
  };
  for (const Way way : {kOk, kEscape, kClose}) {
    for (const Case& c : cases) {
      // The way is traced as its enum number (0 OK, 1 Escape, 2 close) next to both texts, since a
      // case has no name of its own.
      SCOPED_TRACE(testing::Message() << "way " << way << ": " << c.thol << " / " << c.air);
      dialog.show();
      dialog.activateWindow();
      dialog.TholWaterEdit->setText(QString::fromUtf8(c.thol));
      dialog.AirTEdit->setText(QString::fromUtf8(c.air));
      // The box is scripted before the closing attempt, because the error box comes up during that
      // attempt.
      if (c.message) Dialogs().Expect(QStringLiteral("Ошибка ввода"), QString::fromUtf8(c.message));
      switch (way) {
        case kOk: dialog.BitBtn1->click(); break;
        case kEscape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        case kClose: dialog.close(); break;
      }
      // Visibility after the attempt is the verdict: refused input keeps the dialog open, and
      // accepted input closes it.
      EXPECT_EQ(dialog.isVisible(), c.message != nullptr);
      if (c.message) {
        EXPECT_EQ(Dialogs().Shown().back().Icon(), platform::MB_ICONERROR);
        QWidget* focused = c.tholFocused ? static_cast<QWidget*>(dialog.TholWaterEdit) : dialog.AirTEdit;
        EXPECT_EQ(dialog.focusWidget(), focused);
      }
      // The scripted boxes are cleared for each case so one case's expectation cannot carry into
      // the next; hide returns the dialog to its starting state for the next show.
      Dialogs().VerifyAndClear();
      dialog.hide();
    }
  }
}

// With a third channel, a QX-61/2 shows the dependent or the independent formula and the system
// label. Without a third channel, or on a QX-61/1, the label stays hidden and the leak term
// depends on the channel alone.
TEST(DailyParamsForm, TheMeterChoosesTheLeakTermAndTheSystemLabel) {
  TDailyParamsFrm dialog;
  struct Case {
    const char* label;
    std::uint32_t model;
    bool channel3, dependent;
    const char* leak;       // the one leak panel shown
    const char* system;     // null: ZavisLabel hidden
  };
  const Case cases[] = {
      {"QX-61/2, third channel, dependent", kModelQX61_2, true, true, "=G1-G2", "ЗАВИСИМАЯ СИСТЕМА"},
      {"QX-61/2, third channel, independent", kModelQX61_2, true, false, "=(G1-G2)+G3", "НЕЗАВИСИМАЯ СИСТЕМА"},
      {"QX-61/2, two channels", kModelQX61_2, false, true, "=G1-G2", nullptr},
      {"QX-61/1, third channel", kModelQX61_1, true, true, "=G3", nullptr},
      {"QX-61/1, no third channel", kModelQX61_1, false, false, "=0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The lambda sets the meter's fields before it becomes current; ContractLoads feed the load
    // labels checked below.
    CurrentFor meter(Make<QX61Normal>(c.model, [&](QX61Normal& m) {
      m.HasChannel3 = c.channel3;
      m.DependentSystem = c.dependent;
      m.ContractLoads = {120.5f, 3.25f, 0.4567f, 0.1f, 0.0f};
    }));
    // LoadFromMeter runs on the same dialog for every case, so a panel shown for one meter must be
    // hidden again for the next.
    dialog.LoadFromMeter();
    QStringList shown;
    // isVisibleTo is used because the dialog itself is never shown here; it tells whether the
    // panel would show once the dialog is.
    for (QLabel* panel : {dialog.ZavisPanel, dialog.NezavisPanel, dialog.OdnopotochPanel, dialog.OdnopotochPanelG3})
      if (panel->isVisibleTo(&dialog)) shown << panel->text();
    // Exactly one of the four panels may be visible, and it is identified by its text.
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.leak)});
    EXPECT_EQ(dialog.ZavisLabel->isVisibleTo(&dialog), c.system != nullptr);
    if (c.system) {
      EXPECT_EQ(dialog.ZavisLabel->text(), QString::fromUtf8(c.system));
    }
    // Loads show with three decimals: 120.5 gives 120.500 and 0.4567 rounds to 0.457. The second
    // load, 3.25, appears on none of the labels checked.
    EXPECT_EQ(dialog.QtvLab->text(), "120.500");
    EXPECT_EQ(dialog.QotopLab->text(), "0.457");
    EXPECT_EQ(dialog.QventLab->text(), "0.100");
    EXPECT_EQ(dialog.QgvsLab->text(), "0.000");
    EXPECT_FALSE(dialog.GutLab->isVisibleTo(&dialog));
  }
}

// With OtopSezon set on the meter, clearing the season box on a QX-61/2 shows 0 for the pipe-loss
// term and hides the three annual parts; the QX-61/1 keeps Q.
TEST(DailyParamsForm, OutsideTheHeatingSeasonThePipeLossesAreZero) {
  TDailyParamsFrm dialog;
  struct Case {
    std::uint32_t model;
    bool season;
    const char* q;
    bool annualShown;
  };
  const Case cases[] = {
      // The QX-61/1's formula stands as it is.
      {kModelQX61_1, false, "Q", true},
      {kModelQX61_2, true, "Q", true},
      {kModelQX61_2, false, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.model << " " << c.season);
    CurrentFor meter(Make<QX61Normal>(c.model, [](QX61Normal& m) { m.OtopSezon = true; }));
    dialog.LoadFromMeter();
    // The box is changed after LoadFromMeter, so the labels must follow the box's change itself,
    // not only the loaded value.
    dialog.OtopSezonCheck->setChecked(c.season);
    EXPECT_EQ(dialog.Label7->text(), c.q);
    for (QLabel* part : {dialog.Label6, dialog.Label8, dialog.Label9})
      EXPECT_EQ(part->isVisibleTo(&dialog), c.annualShown);
  }
}

}  // namespace
