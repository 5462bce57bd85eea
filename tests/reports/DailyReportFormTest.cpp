// The daily statement window offscreen: the period typed and clamped with
// the viewer double calling back, the period check, the panels and actions
// for each kind of meter (both windows), the exports clicked through, the
// ZELT hand-over, the parameters dialog round trip and a missing meter.

#include "reports/forms/DailyParams.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/forms/HourReportForm.h"

#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "platform/Shell.h"
#include "platform/forms/DateFromTo97.h"
#include "platform/forms/DialogOwner.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/forms/PreviewForm.h"
#include "tests/meters/SampleMeters.h"
#include "tests/reports/StatementTestSupport.h"
#include "tests/reports/StatementWindowFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"
#include "tests/support/Typing.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace windowtest;
using platform::DateToStr;
using testsupport::Dialogs;
using testsupport::FileDialogs;
using testsupport::ReportUi;
using testsupport::TypeInto;

namespace {

// The application hint line and the desktop's "open" while a test runs.
struct HintsAndShell {
  // Every text given to the application hint line, in order, including the empty text that clears
  // it.
  QStringList hints;
  // Names handed to the desktop's open; the opener always returns true, so an opening never fails
  // in these tests.
  QStringList opened;
  HintsAndShell() {
    platform::SetApplicationHintHook([this](const QString& hint) { hints << hint; });
    platform::SetShellOpener([this](const QString& name) {
      opened << name;
      return true;
    });
  }
  ~HintsAndShell() {
    // Both hooks capture this object, so they are emptied before it goes away.
    platform::SetShellOpener({});
    platform::SetApplicationHintHook({});
  }
};

// Members are built in declaration order and destroyed in reverse. The holders, the viewer double
// and the hooks therefore exist before the form is made and outlive it.
class DailyReportFormTest : public ::testing::Test {
protected:
  // The form is shown at once so that visibility and focus behave as they do in use.
  DailyReportFormTest() { form_.show(); }

  statementtest::InstalledHolders holders_;
  ViewerDouble viewer_;
  HintsAndShell peers_;
  TDailyReportFrm form_;
};

TEST_F(DailyReportFormTest, TypedDatesArePulledIntoTheMeterDaysInTheirOrder) {
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2));  // days 1 January to 31 March 2021
  struct Case {
    const char* label;
    bool start;
    const char* typed;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"start inside", true, "05.02.2021", "05.02.2021", "10.02.2021"},
      {"start before the first day", true, "15.12.2020", "01.01.2021", "10.02.2021"},
      {"start after the end: the end moves along", true, "20.02.2021", "20.02.2021", "20.02.2021"},
      {"start after the last day: the last day, the end moved along", true, "05.04.2021", "31.03.2021",
       "31.03.2021"},
      {"end inside", false, "20.03.2021", "01.02.2021", "20.03.2021"},
      {"end before the start", false, "25.01.2021", "01.02.2021", "01.02.2021"},
      {"end after the last day", false, "10.05.2021", "01.02.2021", "31.03.2021"},
      {"end before the first day: that correction comes last", false, "15.12.2020", "01.02.2021", "01.01.2021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from 1 to 10 February. The viewer's record is cleared after SetPeriod, so
    // only the typing's calls are counted.
    form_.SetPeriod(Day(2021, 2, 1), Day(2021, 2, 10));
    viewer_.calls.clear();
    viewer_.maxDepth = 0;
    TypeInto(c.start ? form_.DateFromTo->FromEdit : form_.DateFromTo->ToEdit, QString::fromLatin1(c.typed));
    EXPECT_EQ(DateToStr(form_.PeriodStart()), c.from);
    EXPECT_EQ(DateToStr(form_.PeriodEnd()), c.to);
    EXPECT_EQ(form_.DateFromTo->FromEdit->text(), c.from);
    EXPECT_EQ(form_.DateFromTo->ToEdit->text(), c.to);
    const QString moved = QString::fromLatin1(c.start ? c.from : c.to);
    // The moved end comes first (SutkiFrom or SutkiTo with its new date), then one Select for the
    // whole period. For "end before the first day" this is SutkiTo 01.01.2021 and then Select
    // 01.02.2021-01.01.2021.
    const QStringList expected{(c.start ? QStringLiteral("SutkiFrom ") : QStringLiteral("SutkiTo ")) + moved,
                               QStringLiteral("Select ") + c.from + u'-' + c.to};
    EXPECT_EQ(viewer_.calls, expected);
    // The viewer's call back raised nothing in the window.
    EXPECT_EQ(viewer_.maxDepth, 1);
  }
  // The label reads the period left by the last case, 1 February to 1 January. The end's
  // correction to the first day comes after the check against the start, so the period ends before
  // it begins.
  EXPECT_EQ(form_.FromToDateLab->text(), "C 1 февраля 2021 г. по 1 января 2021 г.");
}

// Typing a date sets the heating season and the water temperature: 5 in season, 15 outside. April
// and October are in season, May to September are not.
TEST_F(DailyReportFormTest, TheLabelAndTheHeatingSeasonFollowThePeriod) {
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2, [](QX61Normal& m) {
    // The last day is moved to the end of 2021 so that dates up to December fall inside the
    // meter's days.
    static_cast<Dated<QX61Normal>&>(m).lastDay = Day(2021, 12, 31);
  }));
  struct Case {
    const char* label;
    bool start;
    const char* typed;
    const char* caption;
    bool season;
    float thol;
  };
  const Case cases[] = {
      {"April", true, "01.04.2021", "C 1 апреля 2021 г. по 31 октября 2021 г.", true, 5.0f},
      {"May, ending in October", true, "01.05.2021", "C 1 мая 2021 г. по 31 октября 2021 г.", false, 15.0f},
      {"September", true, "30.09.2021", "C 30 сентября 2021 г. по 31 октября 2021 г.", false, 15.0f},
      {"October", true, "01.10.2021", "C 1 октября 2021 г. по 31 октября 2021 г.", true, 5.0f},
      {"the end moved: the start month holds", false, "15.11.2021",
       "C 10 июня 2021 г. по 15 ноября 2021 г.", false, 15.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from 10 June to 31 October. The season follows the start month, so May with
    // an October end is out of season, and moving only the end keeps June's verdict.
    form_.SetPeriod(Day(2021, 6, 10), Day(2021, 10, 31));
    // A temperature entered in the parameters dialog is replaced.
    CurrentMeter->TholWater = 7.3f;
    // The flag starts opposite to the expected one, so the check shows that the typing set it.
    CurrentMeter->OtopSezon = !c.season;
    TypeInto(c.start ? form_.DateFromTo->FromEdit : form_.DateFromTo->ToEdit, QString::fromLatin1(c.typed));
    EXPECT_EQ(form_.FromToDateLab->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(CurrentMeter->OtopSezon, c.season);
    EXPECT_EQ(CurrentMeter->TholWater, c.thol);
  }
}

// The line under the picker reads the period as it is being typed, before
// Enter: the typed date as Enter will take it. The picker's period and the
// viewer wait for Enter.
TEST_F(DailyReportFormTest, TheLabelFollowsTheTypingBeforeEnter) {
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2));  // days 1 January to 31 March 2021
  struct Case {
    const char* label;
    bool start;
    const char* typed;
    const char* caption;
  };
  const Case cases[] = {
      {"a start", true, "05.02.2021", "C 5 февраля 2021 г. по 10 февраля 2021 г."},
      {"an end", false, "20.03.2021", "C 1 февраля 2021 г. по 20 марта 2021 г."},
      {"a start before the first day", true, "15.12.2020", "C 1 января 2021 г. по 10 февраля 2021 г."},
      {"an end before the start", false, "25.01.2021", "C 1 февраля 2021 г. по 1 февраля 2021 г."},
      {"not yet a date", true, "05.0", "C 1 февраля 2021 г. по 10 февраля 2021 г."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The same starting period as the typed-date test, so the captions can be compared case by
    // case.
    form_.SetPeriod(Day(2021, 2, 1), Day(2021, 2, 10));
    viewer_.calls.clear();
    QLineEdit* edit = c.start ? form_.DateFromTo->FromEdit : form_.DateFromTo->ToEdit;
    // Focus and a full selection make the keys replace the edit's text; they are typed one by one
    // and never followed by Enter.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    // The label already applies the clamping. A start before the first day reads 1 January, and an
    // end before the start reads the start. "05.0" is not a date, so the label keeps the period as
    // set.
    EXPECT_EQ(form_.FromToDateLab->text(), QString::fromUtf8(c.caption));
    // Neither end of the period nor the viewer changes until Enter.
    EXPECT_EQ(DateToStr(form_.PeriodStart()), "01.02.2021");
    EXPECT_EQ(DateToStr(form_.PeriodEnd()), "10.02.2021");
    EXPECT_TRUE(viewer_.calls.isEmpty());
  }
}

// Counts what the ZELT export window is handed, and what it would show
// above and with which application title.
struct ZeltDouble : ZeltExportWindow {
  // Each hand-over in order: the make-up switch, the period as from-to, then "shown".
  QStringList calls;
  // A QPointer reads as null if the widget is destroyed, rather than dangling.
  QPointer<QWidget> owner;
  QString title;
  // Registered as the export window only while this double lives; the destructor unregisters it.
  ZeltDouble() { SetZeltExportWindow(this); }
  ~ZeltDouble() override { SetZeltExportWindow(nullptr); }
  void SetPeriod(TDateTime from, TDateTime to) override { calls << DateToStr(from) + u'-' + DateToStr(to); }
  void SetShowMakeupHeat(bool show) override { calls << (show ? QStringLiteral("makeup") : QStringLiteral("no makeup")); }
  void ShowModal() override {
    calls << QStringLiteral("shown");
    // Owner and title are read at the moment of showing, since a later test compares the title
    // during the show with the one afterwards.
    owner = platform::DialogOwner();
    title = platform::ApplicationTitle();
  }
};

// Dates up to 45 days apart pass: a statement of up to 46 days, both ends
// counted (1 January to 15 February), in the preview and in the hand-over to
// the ZELT export window. A longer period is refused with a box that names
// the limit, and nothing is output.
TEST_F(DailyReportFormTest, PeriodsOfUpTo46DaysPass) {
  SettingsFor settings(0);
  ZeltDouble zelt;
  struct Route {
    const char* label;
    QToolButton* button;
  };
  // Both routes must go through the same period check.
  const Route routes[] = {{"preview", form_.PreviewBtn}, {"ZELT export", form_.XMLExportToolBtn}};
  struct Case {
    const char* label;
    TDateTime from, to;
    bool passes;
  };
  // Both ends are counted: 1 January to 15 February is 31 + 15 = 46 days, 16 February makes 47 and
  // is refused, and one day counts as 1.
  const Case cases[] = {
      {"1 January to 14 February: 45 days", Day(2021, 1, 1), Day(2021, 2, 14), true},
      {"1 January to 15 February: 46 days", Day(2021, 1, 1), Day(2021, 2, 15), true},
      {"1 January to 16 February: 47 days", Day(2021, 1, 1), Day(2021, 2, 16), false},
      {"one day", Day(2021, 3, 5), Day(2021, 3, 5), true},
  };
  // An open system of modified firmware: the ZELT export is offered.
  CurrentFor meter(Make<QX61Modif>(kModelQX61_2, [](QX61Modif& m) { m.Modified = 1; }));
  // The window is shown for the meter after it becomes current, so the actions' states reflect
  // that meter.
  form_.ShowForMeter();
  ASSERT_TRUE(form_.ZELTHTMLAction->isEnabled());
  for (const Route& r : routes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.label) + ", " + c.label);
      form_.SetPeriod(c.from, c.to);
      viewer_.calls.clear();
      zelt.calls.clear();
      bool previewed = false;
      // A refused period expects the limit box. A passing preview scripts a preview that only
      // records it was reached. A passing ZELT route needs no script.
      if (!c.passes)
        Dialogs().Expect(QStringLiteral("KelvorM"), QStringLiteral("Период отчёта должен быть не больше 46 дней."));
      else if (r.button == form_.PreviewBtn)
        ReportUi().ExpectPreview([&](platform::TfrxPreviewForm&) { previewed = true; });
      r.button->click();
      // Output means the preview was opened on the preview route, or "shown" was handed over on
      // the ZELT route.
      const bool output = r.button == form_.PreviewBtn ? previewed : zelt.calls.contains(QStringLiteral("shown"));
      EXPECT_EQ(output, c.passes);
      if (r.button == form_.XMLExportToolBtn && c.passes) {
        EXPECT_TRUE(zelt.calls.contains(DateToStr(c.from) + u'-' + DateToStr(c.to)))
            << zelt.calls.join(u' ').toStdString();
      }
      // A refused period leaves the viewer as it was.
      EXPECT_EQ(viewer_.calls.contains(QStringLiteral("ShowDailySheet")), c.passes);
      if (!c.passes) {
        ASSERT_FALSE(Dialogs().Shown().empty());
        // The refusal box is an error box with only OK, and it is system-modal.
        EXPECT_EQ(Dialogs().Shown().back().flags, platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
      }
      // Scripted boxes are cleared for each route and period, so no expectation carries over.
      Dialogs().VerifyAndClear();
    }
  }
}

// Twelve meter cases pass through both windows. Each decides which of the four parameter boxes
// shows, the state of the two check boxes, the window's height and the daily window's actions.
TEST(StatementWindowPanels, EachMeterGetsItsPanelAndActionsInBothWindows) {
  ViewerDouble viewer;
  TDailyReportFrm daily;
  THourReportFrm hourly;
  // kKept: both check boxes stay as they were reset; kPlain checks ShowEp; kMakeup checks BlankT3.
  enum Boxes { kKept, kPlain, kMakeup };
  struct Case {
    const char* label;
    std::function<std::unique_ptr<QX61base>()> make;
    bool makeup, noMoscow, liquidModif, liquidNormal;
    Boxes boxes;
    bool outputs, params, zelt;
  };
  // A factory is returned rather than a meter, so each case makes a fresh meter when it becomes
  // current.
  const auto qx613 = [](bool channel3Off, char region = 0) {
    return [=] {
      return Make<QX613Close>(kModelQX61_3, [=](QX613Close& m) {
        m.StatusByte = 0x68;  // heat scheme 5
        m.Channel3Off = channel3Off;
        m.HasChannel3 = 1;
        m.RegionCode = region;
      });
    };
  };
  // Order matters here. The two no-meter cases follow a liquid meter and an 'M' line meter,
  // because without a meter the parameters and ZELT actions keep the states the previous meter
  // gave them.
  const Case cases[] = {
      {"QX-61/3, scheme 5, channel 3 on", qx613(false), true, false, false, false, kMakeup, true, false, false},
      {"QX-61/3, scheme 5, channel 3 off", qx613(true), false, false, false, false, kPlain, true, false, false},
      {"QX-61/3 of the 'M' line", qx613(false, 'M'), true, false, false, false, kMakeup, true, true, true},
      {"open system outside the 'M' line", [] { return Make<QX61Normal>(kModelQX61_2); }, false, true, false, false,
       kKept, true, false, false},
      {"open system, modified firmware",
       [] { return Make<QX61Modif>(kModelQX61_2, [](QX61Modif& m) { m.Modified = 1; }); }, false, true, false,
       false, kKept, true, false, true},
      {"open system, version text not valid",
       [] { return Make<QX61Normal>(kModelQX61_2, [](QX61Normal& m) { SetVersionText(m, "X2   X000"); }); }, false,
       false, false, false, kPlain, true, false, false},
      {"closed system", [] { return Make<QX61Normal>(kModelQX61_1); }, false, false, false, false, kPlain, true, false,
       false},
      {"RW5801, normal firmware", [] { return Make<RW58Normal>(kModelRW5801); }, false, false, false, true, kKept, true,
       false, false},
      {"RW5802, modified firmware",
       [] { return Make<RW58Modif>(kModelRW5802, [](RW58Modif& m) { m.Modified = 1; }); }, false, false, true, false,
       kKept, true, false, false},
      // Without a meter the parameters and the ZELT export keep their state.
      {"no meter after a liquid one", [] { return std::unique_ptr<QX61base>(); }, false, false, false, false, kPlain,
       false, false, false},
      {"'M' line, not MTE", [] { return Make<QX61Normal>(kModelQX61_2, [](QX61Normal& m) { m.RegionCode = 'M'; }); },
       false, false, false, false, kPlain, true, true, true},
      {"no meter after the 'M' line", [] { return std::unique_ptr<QX61base>(); }, false, false, false, false, kPlain,
       false, true, true},
  };
  // For each window, the height of the first case without a panel is recorded. Later cases without
  // a panel must match it, and cases with a panel must be taller once it is known. The first case
  // has a panel and so checks nothing.
  int plainHeight[2] = {0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CurrentFor meter(c.make());
    const std::pair<TStatementForm*, std::function<void()>> windows[] = {
        {&daily, [&] { daily.ShowForMeter(); }},
        {&hourly, [&] { hourly.ShowForMeter(); }},
    };
    for (int w = 0; w < 2; ++w) {
      TStatementForm& form = *windows[w].first;
      SCOPED_TRACE(w == 0 ? "daily" : "hourly");
      // Both boxes are cleared before each showing, so their state afterwards is what ShowForMeter
      // set.
      form.ShowEpCheckBox->setChecked(false);
      form.BlankT3CheckBox->setChecked(false);
      windows[w].second();
      EXPECT_EQ(form.AddParamsBox->isVisible(), c.makeup);
      EXPECT_EQ(form.AddNoMoscowQX43_2ParamsBox->isVisible(), c.noMoscow);
      EXPECT_EQ(form.AddWMModifParamsBox->isVisible(), c.liquidModif);
      EXPECT_EQ(form.AddWMnoModifParamsBox->isVisible(), c.liquidNormal);
      EXPECT_EQ(form.ShowEpCheckBox->isChecked(), c.boxes == kPlain);
      EXPECT_EQ(form.BlankT3CheckBox->isChecked(), c.boxes == kMakeup);
      // The window is the tool bar, the date group and the one panel shown.
      const bool panel = c.makeup || c.noMoscow || c.liquidModif || c.liquidNormal;
      if (!panel) {
        if (plainHeight[w] == 0) plainHeight[w] = form.height();
        EXPECT_EQ(form.height(), plainHeight[w]);
      } else if (plainHeight[w] != 0) {
        EXPECT_GT(form.height(), plainHeight[w]);
      }
      // Each visible box must fit inside the window and be at least as high as its size hint, so
      // nothing is clipped.
      for (QGroupBox* box : {form.AddParamsBox, form.AddNoMoscowQX43_2ParamsBox, form.AddWMModifParamsBox,
                             form.AddWMnoModifParamsBox})
        if (box->isVisible()) {
          EXPECT_LE(box->geometry().bottom(), form.height());
          EXPECT_GE(box->height(), box->sizeHint().height());
        }
    }
    // Only the daily window has the parameters and ZELT actions; the hourly window's outputs
    // follow the meter in the same way.
    EXPECT_EQ(daily.PrintAction->isEnabled(), c.outputs);
    EXPECT_EQ(daily.ToExelAction->isEnabled(), c.outputs);
    EXPECT_EQ(daily.ParamsAction->isEnabled(), c.params);
    EXPECT_EQ(daily.ZELTHTMLAction->isEnabled(), c.zelt);
    EXPECT_EQ(hourly.PreviewAction->isEnabled(), c.outputs);
    EXPECT_EQ(hourly.ToWordAction->isEnabled(), c.outputs);
  }
}

// The buttons show the captions as they stand, whatever the actions' states.
TEST(StatementWindowButtons, KeepTheirCaptionsWithAcceleratorAndEllipsis) {
  ViewerDouble viewer;
  TDailyReportFrm daily;
  THourReportFrm hourly;
  // Captions keep their accelerator and ellipsis. The two windows place the print accelerator on
  // different letters.
  const std::pair<QToolButton*, const char*> buttons[] = {
      {daily.PrintBtn, "Пе&чать..."},
      {daily.PreviewBtn, "Про&смотр..."},
      {daily.ToWordBtn, "В MS &Word..."},
      {daily.ToExelBtn, "В MS &Excel..."},
      {daily.XMLExportToolBtn, "В HTML..."},
      {daily.ToolButton1, "&Параметры..."},
      {daily.ExitBtn, "&Закрыть"},
      {hourly.PrintBtn, "&Печать..."},
      {hourly.PreviewBtn, "Про&смотр..."},
      {hourly.ToWordBtn, "В MS &Word..."},
      {hourly.ExitBtn, "&Закрыть"},
  };
  // A meter enables the outputs and disables the parameters; none disables the outputs.
  for (const bool withMeter : {true, false}) {
    SCOPED_TRACE(withMeter ? "with a meter" : "without a meter");
    // nullptr leaves no current meter for the second round.
    CurrentFor meter(withMeter ? Make<QX61Normal>(kModelQX61_2) : nullptr);
    daily.ShowForMeter();
    hourly.ShowForMeter();
    for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text(), QString::fromUtf8(caption));
  }
  // The images alike, as large as the bar's: none smaller and higher than its neighbours.
  for (const auto& [button, caption] : buttons) {
    // Both the declared size and the icon's actual size at it must be 24 by 24, so an image
    // smaller than that fails.
    EXPECT_EQ(button->iconSize(), QSize(24, 24)) << caption;
    EXPECT_EQ(button->icon().actualSize(button->iconSize()), QSize(24, 24)) << caption;
  }
}

// ---- Output -------------------------------------------------------------------

// The texts of a workbook's cells, as openpyxl reads them.
QString WorkbookText(const QString& file) {
  // openpyxl, run by an outside Python, prints every non-empty cell of every sheet as UTF-8, one
  // per line.
  const char* script =
      "import openpyxl, sys\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "cells = [str(c.value) for ws in wb.worksheets for row in ws.iter_rows() for c in row if c.value is not None]\n"
      "sys.stdout.buffer.write('\\n'.join(cells).encode('utf-8'))\n";
  // The interpreter comes from KELVOR_PYTHON; the script goes after -c and the file becomes
  // sys.argv[1].
  return QString::fromUtf8(
      testsupport::RunProgram(QStringLiteral(KELVOR_PYTHON), {QStringLiteral("-c"), QString::fromLatin1(script), file}));
}

// Returns the first size bytes, or an empty array if the file cannot be opened, so a missing file
// fails the comparison.
QByteArray Head(const QString& file, int size) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.read(size) : QByteArray();
}

// Three exports are clicked through in turn on one period, each writing its own file.
TEST_F(DailyReportFormTest, ExportsClickedThroughWriteTheirFiles) {
  SettingsFor settings(0);
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2));
  form_.ShowForMeter();
  form_.SetPeriod(Day(2021, 3, 3), Day(2021, 3, 9));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  // Word, with "open after the export" checked.
  FileDialogs().ExpectAccept(dir.filePath(QStringLiteral("word")), true);
  form_.ToWordBtn->click();
  const QString docx = dir.filePath(QStringLiteral("word.docx"));
  // A .docx is a zip archive and starts with PK. The extension is added to the name accepted
  // without one.
  EXPECT_EQ(Head(docx, 2), "PK");
  // Only this first export asked to open its file (the true argument), so the shell gets just this
  // one name.
  EXPECT_EQ(peers_.opened, QStringList{docx});

  // RTF, from the Word button's menu.
  ASSERT_EQ(form_.ExportWordPopupMenu->actions().size(), 1);
  QAction* rtf = form_.ExportWordPopupMenu->actions().first();
  EXPECT_EQ(rtf->text(), "Документ RTF...");
  FileDialogs().ExpectAccept(dir.filePath(QStringLiteral("menu.rtf")));
  rtf->trigger();
  // An RTF file begins with {\rtf.
  EXPECT_EQ(Head(dir.filePath(QStringLiteral("menu.rtf")), 5), "{\\rtf");

  // Excel.
  const QString xlsx = dir.filePath(QStringLiteral("book.xlsx"));
  FileDialogs().ExpectAccept(xlsx);
  form_.ToExelBtn->click();
  const QString cells = WorkbookText(xlsx);
  // The period's last day, 9 March, must appear in some cell.
  EXPECT_TRUE(cells.contains(QStringLiteral("09.03.2021"))) << cells.toStdString();

  EXPECT_EQ(peers_.opened.size(), 1);
  // Each export sets the hint and then clears it with an empty text: three pairs in all.
  EXPECT_EQ(peers_.hints, (QStringList{"Экспорт ведомости...", "", "Экспорт ведомости...", "", "Экспорт ведомости...", ""}));
  // Each export asks the viewer for the daily sheet once.
  EXPECT_EQ(viewer_.calls.count(QStringLiteral("ShowDailySheet")), 3);
  EXPECT_EQ(CurrentMeter->CaptionForm, 1u);
}

// The ZELT window gets the make-up switch, then the period, then is shown. With a make-up panel
// the switch follows the heat-column box; without one it is always on.
TEST_F(DailyReportFormTest, TheZeltExportGetsTheMakeupSwitchAndThePeriod) {
  SettingsFor settings(1);
  ZeltDouble zelt;
  // Taken before any export, to show that each export leaves the application title as it was.
  const QString programTitle = platform::ApplicationTitle();
  struct Case {
    const char* label;
    std::function<std::unique_ptr<QX61base>()> make;
    bool showEp, inTonnes;
    const char* makeup;
    bool volumes;
  };
  // A QX-61/3 of the 'M' line with channel 3 on, which shows the make-up panel and enables the
  // ZELT export.
  const auto qx613 = [] {
    return Make<QX613Close>(kModelQX61_3, [](QX613Close& m) {
      m.StatusByte = 0x68;
      m.Channel3Off = 0;
      m.HasChannel3 = 1;
      m.RegionCode = 'M';
    });
  };
  const auto openModified = [] { return Make<QX61Modif>(kModelQX61_2, [](QX61Modif& m) { m.Modified = 1; }); };
  const Case cases[] = {
      {"make-up panel, heat column checked", qx613, true, false, "makeup", false},
      {"make-up panel, heat column clear", qx613, false, false, "no makeup", false},
      {"no make-up panel: always", openModified, false, false, "makeup", true},
      {"open system in tonnes", openModified, false, true, "makeup", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CurrentFor meter(c.make());
    form_.ShowForMeter();
    ASSERT_TRUE(form_.ZELTHTMLAction->isEnabled());
    form_.SetPeriod(Day(2021, 3, 3), Day(2021, 3, 9));
    form_.ShowEpCheckBox->setChecked(c.showEp);
    form_.ShowInTonnCheckBox->setChecked(c.inTonnes);
    zelt.calls.clear();
    peers_.hints.clear();
    form_.XMLExportToolBtn->click();
    EXPECT_EQ(zelt.calls, (QStringList{QString::fromLatin1(c.makeup), "03.03.2021-09.03.2021", "shown"}));
    // The hint is set for the hand-over and cleared afterwards.
    EXPECT_EQ(peers_.hints, (QStringList{"Передача ведомости...", ""}));
    // The export's boxes (the reserved file name) carry this caption.
    EXPECT_EQ(zelt.title, QStringLiteral("Передача ведомости..."));
    EXPECT_EQ(platform::ApplicationTitle(), programTitle);
    // By these cases, volume columns are reported only for the open system outside tonnes.
    EXPECT_EQ(CurrentMeter->ReportVolumeColumns, c.volumes);
  }
}

// The statement windows stay on top: whatever their actions open must show
// above the window that opened it.
TEST(StatementWindowDialogs, WhatAnActionOpensShowsAboveItsWindow) {
  statementtest::InstalledHolders holders;
  ViewerDouble viewer;
  ZeltDouble zelt;
  SettingsFor settings(1);  // classic printing asks for a printer
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2, [](QX61Normal& m) { m.RegionCode = 'M'; }));
  TDailyReportFrm daily;
  THourReportFrm hourly;
  TDailyParamsFrm params(nullptr);
  // The parameters action opens the dialog this points to; it is reset to null before params goes
  // away.
  DailyParamsFrm = &params;
  daily.ShowForMeter();
  hourly.ShowForMeter();
  const auto shortPeriod = [&] { daily.SetPeriod(Day(2021, 3, 3), Day(2021, 3, 9)); };
  // Owner of the last message box, or null when none was shown.
  const auto boxOwner = [] { return Dialogs().Owners().empty() ? nullptr : Dialogs().Owners().back().data(); };
  QPointer<QWidget> owner;
  // Scripts one file dialog that records its owner and returns an empty result.
  const auto fileDialogOwner = [&] {
    FileDialogs().Expect([&](const platform::FileDialogRequest&) {
      owner = platform::DialogOwner();
      return platform::FileDialogResult{};
    });
  };
  struct Case {
    const char* label;
    TStatementForm* window;
    std::function<void()> prepare;
    QAction* action;
    std::function<QWidget*()> shownAbove;
  };
  // Cases run in order and share state. The second case removes the printer and the third restores
  // it, and the short period set in the second holds for the later daily cases.
  const Case cases[] = {
      {"the period-limit box", &daily,
       [&] {
         // Two months is beyond the 46-day limit.
         daily.SetPeriod(Day(2021, 1, 1), Day(2021, 3, 1));
         Dialogs().Expect(platform::ApplicationTitle(), QStringLiteral("Период отчёта должен быть не больше 46 дней."));
       },
       daily.PrintAction, boxOwner},
      {"the no-printer box", &daily,
       [&] {
         shortPeriod();
         ReportUi().SetPrinterInstalled(false);
         Dialogs().ExpectAny();
       },
       daily.PrintAction, boxOwner},
      {"the preview", &daily,
       [&] {
         ReportUi().SetPrinterInstalled(true);
         ReportUi().ExpectPreview([&](platform::TfrxPreviewForm&) { owner = platform::DialogOwner(); });
       },
       daily.PreviewAction, [&] { return owner.data(); }},
      {"the save dialog of an export", &daily, fileDialogOwner, daily.ToWordAction, [&] { return owner.data(); }},
      {"the ZELT export dialog", &daily, {}, daily.ZELTHTMLAction, [&] { return zelt.owner.data(); }},
      {"the calculation parameters", &daily,
       [&] {
         // The dialog runs modally inside trigger, so the check is posted to run from its loop,
         // and reject ends it so that trigger returns.
         QTimer::singleShot(0, [&] {
           // The real dialog: a transient of the window, on top as it is.
           const QWindow* above = params.windowHandle() ? params.windowHandle()->transientParent() : nullptr;
           // The daily window counts as owner only when the dialog's window is a transient of it.
           owner = above == daily.windowHandle() ? &daily : nullptr;
           EXPECT_TRUE(params.windowFlags() & Qt::WindowStaysOnTopHint);
           params.reject();
         });
       },
       daily.ParamsAction, [&] { return owner.data(); }},
      {"the hourly date box", &hourly,
       [&] {
         // A date the hourly preview refuses, so a box comes up and its owner is checked.
         hourly.SetDate(Day(2020, 1, 1));
         Dialogs().ExpectAny();
       },
       hourly.PreviewAction, boxOwner},
      {"the hourly preview", &hourly,
       [&] {
         hourly.SetDate(Day(2021, 3, 5));
         ReportUi().ExpectPreview([&](platform::TfrxPreviewForm&) { owner = platform::DialogOwner(); });
       },
       hourly.PreviewAction, [&] { return owner.data(); }},
      {"the hourly save dialog", &hourly, fileDialogOwner, hourly.ToWordAction, [&] { return owner.data(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    owner = nullptr;
    zelt.owner = nullptr;
    if (c.prepare) c.prepare();
    c.action->trigger();
    EXPECT_EQ(c.shownAbove(), c.window);
  }
  // After reject the dialog must no longer be visible.
  EXPECT_FALSE(params.isVisible());
  DailyParamsFrm = nullptr;
}

// Every dialog that saves something of the current meter starts in that
// meter's own data folder, whichever meter was loaded before and wherever
// another dialog was left: the statement windows' exports, the viewer's
// workbooks and the preview's save and export dialogs. A meter without a
// folder of its own gets the program folder.
TEST(StatementWindowDialogs, SaveDialogsStartInTheMetersDataFolder) {
  // The program folder is overridden with a temporary one holding folders named for two serial
  // numbers; meter 4321 has none.
  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  platform::SetProgramFolderOverride(program.path());
  for (const char* folder : {"123456", "246810"}) ASSERT_TRUE(QDir(program.path()).mkdir(QLatin1String(folder)));
  statementtest::InstalledHolders holders;
  QWidget parent;
  // Parented to a local widget, which deletes it when the test ends.
  auto* viewer = new TSegViewFrm(&parent);
  // Made after the real viewer, so the windows talk to the double; the real
  // one writes its workbooks.
  ViewerDouble viewerDouble;
  SettingsFor settings(0);
  TDailyReportFrm daily;
  THourReportFrm hourly;

  // A dialog opened inside the daily statement's preview.
  const auto inPreview = [&](std::function<void(platform::TfrxPreviewForm&)> open) {
    // daily is captured by reference and open by value, so the returned lambda works after this
    // call has returned.
    return [&daily, open] {
      ReportUi().ExpectPreview(open);
      daily.PreviewAction->trigger();
    };
  };
  const auto previewExport = [&](int entry) {
    return inPreview([entry](platform::TfrxPreviewForm& preview) {
      // The menu's aboutToShow is emitted by hand, as opening it would, before its entries are
      // counted.
      preview.ExportMenu()->aboutToShow();
      ASSERT_LT(entry, preview.ExportMenu()->actions().size());
      preview.ExportMenu()->actions()[entry]->trigger();
    });
  };
  struct Case {
    std::string label;
    std::function<void()> open;
  };
  std::vector<Case> cases = {
      {"daily, Word", [&] { daily.ToWordAction->trigger(); }},
      {"daily, Excel", [&] { daily.ToExelAction->trigger(); }},
      {"hourly, Word", [&] { hourly.ToWordAction->trigger(); }},
      {"hourly, RTF", [&] { hourly.ExportWordPopupMenu->actions().first()->trigger(); }},
      {"viewer, hourly workbook", [&] { viewer->HoursToExelBtn->click(); }},
      {"viewer, daily workbook", [&] { viewer->DailyToEXLBtn->click(); }},
      {"preview, save", inPreview([](platform::TfrxPreviewForm& preview) { preview.SaveAction()->trigger(); })},
  };
  // One case for each registered export filter, addressed by its place in the list.
  const std::vector<platform::TfrxCustomExportFilter*> filters = platform::RegisteredExportFilters();
  for (std::size_t i = 0; i < filters.size(); ++i)
    cases.push_back({"preview, export " + filters[i]->Description().toStdString(), previewExport(int(i))});

  // The meters loaded in turn, each with the folder its dialogs start in.
  const struct {
    int number;
    QString folder;
  } meters[] = {
      {123456, program.path() + QStringLiteral("/123456/")},
      {246810, program.path() + QStringLiteral("/246810/")},
      {4321, program.path() + u'/'},  // no folder of its own
  };
  // Every case runs for each meter in turn, so a dialog that kept the previous meter's folder
  // fails on the next one.
  for (const Case& c : cases) {
    for (const auto& m : meters) {
      SCOPED_TRACE(c.label + ", meter " + std::to_string(m.number));
      CurrentFor meter(Make<QX61Normal>(kModelQX61_2, [&](QX61Normal& q) {
        samples::FillRecords(q, 3, 2, 0);  // rows for the viewer's workbooks
        q.SetSerialNumber(m.number);
      }));
      viewer->ShowMeterData();
      daily.ShowForMeter();
      daily.SetPeriod(Day(2021, 3, 3), Day(2021, 3, 9));
      hourly.ShowForMeter();
      hourly.SetDate(Day(2021, 3, 5));
      // The scripted file dialog is cancelled, so nothing is written; exactly one dialog must be
      // asked for.
      FileDialogs().ExpectCancel();
      c.open();
      ASSERT_EQ(FileDialogs().Shown().size(), 1u);
      const platform::FileDialogRequest& asked = FileDialogs().Shown().back();
      // The folder is given apart from the proposed file name.
      EXPECT_FALSE(asked.fileName.contains(u'/')) << "the proposal names no folder of its own";
      // The folder ends with a slash. Meter 4321 gets the program folder itself.
      EXPECT_EQ(asked.folder, m.folder);
      FileDialogs().VerifyAndClear();
      ReportUi().VerifyAndClear();
    }
  }
  // The override is removed so that later tests see the real program folder.
  platform::SetProgramFolderOverride(QString());
}

TEST_F(DailyReportFormTest, OnlyClassicPrintingAsksForAPrinter) {
  SettingsFor settings(1);
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2));
  // Set to 1 first, so the check below shows that the refused print attempt left it at 0.
  CurrentMeter->CaptionForm = 1;
  form_.ShowForMeter();
  form_.SetPeriod(Day(2021, 3, 3), Day(2021, 3, 9));
  ReportUi().SetPrinterInstalled(false);
  Dialogs().Expect(QStringLiteral("Информация"),
                   QStringLiteral("В системе не определен принтер по умолчанию.\nПечать и выбор принтера невозможны"));
  form_.PrintBtn->click();
  EXPECT_EQ(CurrentMeter->CaptionForm, 0u);
  bool previewed = false;
  ReportUi().ExpectPreview([&](platform::TfrxPreviewForm&) { previewed = true; });
  // Without a printer the preview still opens; only printing needed one.
  form_.PreviewBtn->click();
  EXPECT_TRUE(previewed);
}

TEST_F(DailyReportFormTest, TheParametersDialogShowsAndGivesBackTheMeterValues) {
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2, [](QX61Normal& m) { m.RegionCode = 'M'; }));
  // Owned by the statement window, which opens it through DailyParamsFrm.
  TDailyParamsFrm dialog(&form_);
  DailyParamsFrm = &dialog;
  form_.ShowForMeter();
  ASSERT_TRUE(form_.ParamsAction->isEnabled());
  struct Case {
    const char* label;
    float thol, air;
    const char* tholShown;
    const char* airShown;
    const char* tholTyped;  // null: closed as shown
    const char* airTyped;
    float tholStored, airStored;
  };
  // Shown texts follow the dialog's formats: 7.3 as its shortest text, -25.5 and 0.0 with one
  // decimal, 12.34 as 12.3. Values closed unchanged read back to what they were.
  const Case cases[] = {
      {"closed unchanged: the values stay as they were", 7.3f, -25.5f, "7.3", "-25.5", nullptr, nullptr, 7.3f, -25.5f},
      {"whole numbers", 15.0f, 0.0f, "15", "0.0", nullptr, nullptr, 15.0f, 0.0f},
      {"new values", 5.0f, 12.34f, "5", "12.3", "12", "-3.5", 12.0f, -3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CurrentMeter->TholWater = c.thol;
    CurrentMeter->AirT = c.air;
    CurrentMeter->OtopSezon = true;
    CurrentMeter->NotWork15 = false;
    QString tholShown, airShown;
    // Posted to run inside the modal dialog that trigger starts. It reads both texts, types where
    // the case gives text, flips both boxes and presses OK.
    QTimer::singleShot(0, [&] {
      tholShown = dialog.TholWaterEdit->text();
      airShown = dialog.AirTEdit->text();
      if (c.tholTyped) dialog.TholWaterEdit->setText(QString::fromLatin1(c.tholTyped));
      if (c.airTyped) dialog.AirTEdit->setText(QString::fromLatin1(c.airTyped));
      // The meter starts with the season on and NotWork15 off in every case, so the checks below
      // show the dialog wrote both boxes back.
      dialog.OtopSezonCheck->setChecked(false);
      dialog.TNotWork15->setChecked(true);
      dialog.BitBtn1->click();
    });
    form_.ParamsAction->trigger();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(tholShown, c.tholShown);
    EXPECT_EQ(airShown, c.airShown);
    EXPECT_EQ(CurrentMeter->TholWater, c.tholStored);
    EXPECT_EQ(CurrentMeter->AirT, c.airStored);
    EXPECT_FALSE(CurrentMeter->OtopSezon);
    EXPECT_TRUE(CurrentMeter->NotWork15);
  }
  DailyParamsFrm = nullptr;
}

TEST_F(DailyReportFormTest, WithoutAMeterNothingIsOutput) {
  TDailyParamsFrm dialog(&form_);
  DailyParamsFrm = &dialog;
  form_.ShowForMeter();
  for (QAction* action : {form_.PrintAction, form_.PreviewAction, form_.ToWordAction, form_.ToExelAction})
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  EXPECT_FALSE(form_.ExportWordPopupMenu->isEnabled());
  // These two keep their state, enabled as the window was made.
  EXPECT_TRUE(form_.ParamsAction->isEnabled());
  EXPECT_TRUE(form_.ZELTHTMLAction->isEnabled());
  // Pressed, or reached anyway (a meter gone since the showing): no box, no dialog.
  bool dialogShown = false;
  // The posted check finds the dialog only if some call below opened it.
  QTimer::singleShot(0, [&] {
    dialogShown = dialog.isVisible();
    if (dialogShown) dialog.reject();
  });
  // A period beyond the limit, so a call that got as far as the period check would raise its box.
  form_.SetPeriod(Day(2021, 1, 1), Day(2021, 3, 1));
  // The handlers are called directly, bypassing the disabled actions.
  form_.PrintActionExecute();
  form_.ToRtfItemClick();
  form_.ZELTHTMLAction->trigger();
  form_.ParamsAction->trigger();
  // qWait(0) processes posted events, so the check runs even when no dialog loop did.
  QTest::qWait(0);
  EXPECT_FALSE(dialogShown);
  EXPECT_FALSE(viewer_.calls.contains(QStringLiteral("ShowDailySheet")));
  DailyParamsFrm = nullptr;
}

// Showing for a meter activates the viewer's daily sheet once, and a window activation event does
// it again. The form also registers itself as DailyReportWindow.
TEST_F(DailyReportFormTest, ActivationBringsTheViewersDailyPage) {
  CurrentFor meter(Make<QX61Normal>(kModelQX61_2));
  form_.ShowForMeter();
  EXPECT_EQ(viewer_.calls, QStringList{"ActivateDailySheet"});
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&form_, &activate);
  EXPECT_EQ(viewer_.calls.count(QStringLiteral("ActivateDailySheet")), 2);
  EXPECT_EQ(DailyReportWindow, &form_);
}

}  // namespace
