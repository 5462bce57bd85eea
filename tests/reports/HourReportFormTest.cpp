// The hourly statement window offscreen: the typed day pulled into the
// meter's hourly days with the viewer double calling SetDate back, Enter
// committing without output, the date line following the typing, the date
// check and its message, the caption form set at showing, and the Word and
// RTF exports.

#include "reports/forms/HourReportForm.h"

#include "platform/Application.h"
#include "platform/Shell.h"
#include "platform/forms/DateEdit97.h"
#include "tests/reports/StatementTestSupport.h"
#include "tests/reports/StatementWindowFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"
#include "tests/support/Typing.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace windowtest;
using platform::DateToStr;
using testsupport::Dialogs;
using testsupport::FileDialogs;
using testsupport::ReportUi;
using testsupport::TypeInto;

namespace {

class HourReportFormTest : public ::testing::Test {
protected:
  HourReportFormTest() {
    form_.ShowForMeter();
    form_.SetDate(Day(2021, 3, 5));
  }

  void TypeDate(const QString& text) { TypeInto(form_.ReportDateEdit->Edit, text); }

  statementtest::InstalledHolders holders_;
  ViewerDouble viewer_;
  // Hourly records from 1 March 01:00 to 10 March 14:00.
  CurrentFor meter_{Make<QX61Normal>(kModelQX61_2)};
  THourReportFrm form_;
};

TEST_F(HourReportFormTest, ATypedDayIsPulledIntoTheHourlyDaysAndEnterOutputsNothing) {
  struct Case {
    const char* typed;
    const char* day;
    const char* label;
    const char* viewer;  // what the viewer is handed
  };
  const Case cases[] = {
      {"07.03.2021", "07.03.2021", "7 марта 2021 г.", "07.03.2021 00:00"},
      {"28.02.2021", "01.03.2021", "1 марта 2021 г.", "01.03.2021 00:00"},  // the first day's midnight
      {"11.03.2021", "10.03.2021", "10 марта 2021 г.", "10.03.2021 14:00"},  // the last hour
      {"01.03.2021", "01.03.2021", "1 марта 2021 г.", "01.03.2021 00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    viewer_.calls.clear();
    viewer_.maxDepth = 0;
    TypeDate(QString::fromLatin1(c.typed));
    EXPECT_EQ(DateToStr(form_.ReportDate()), c.day);
    EXPECT_EQ(form_.ReportDateEdit->Edit->text(), c.day);
    EXPECT_EQ(form_.DateLab->text(), QString::fromUtf8(c.label));
    EXPECT_EQ(viewer_.calls, QStringList{QStringLiteral("Hours ") + c.viewer});
    EXPECT_EQ(viewer_.maxDepth, 1);
  }
  // Nothing was printed or previewed: the report double fails on any.
}

// The line under the field reads the day as it is being typed, before Enter:
// the typed day as Enter will take it, or the field's day while the text is
// no date. The field's day and the viewer wait for Enter.
TEST_F(HourReportFormTest, TheDateLineFollowsTheTypingBeforeEnter) {
  struct Case {
    const char* typed;
    const char* label;
  };
  const Case cases[] = {
      {"07.03.2021", "7 марта 2021 г."},
      {"28.02.2021", "1 марта 2021 г."},   // before the first hourly day
      {"11.03.2021", "10 марта 2021 г."},  // after the last
      {"07.0", "5 марта 2021 г."},         // not yet a date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    form_.SetDate(Day(2021, 3, 5));
    viewer_.calls.clear();
    QLineEdit* edit = form_.ReportDateEdit->Edit;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(form_.DateLab->text(), QString::fromUtf8(c.label));
    EXPECT_EQ(DateToStr(form_.ReportDate()), "05.03.2021");
    EXPECT_TRUE(viewer_.calls.isEmpty());
  }
  // A date typed and then cut back to no date: the field's day again.
  QLineEdit* edit = form_.ReportDateEdit->Edit;
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("07.03.2021"));
  for (int i = 0; i < 6; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "07.0");
  EXPECT_EQ(form_.DateLab->text(), QStringLiteral("5 марта 2021 г."));
}

TEST_F(HourReportFormTest, TheDateCheckTakesBothBoundsAndNamesThemWhenItFails) {
  SettingsFor settings(0);
  struct Case {
    TDateTime day;
    bool passes;
  };
  const Case cases[] = {
      {Day(2021, 3, 1), true},
      {Day(2021, 3, 10), true},
      {Day(2021, 2, 28), false},
      {Day(2021, 3, 11), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DateToStr(c.day).toStdString());
    form_.SetDate(c.day);  // as the viewer sets it: not clamped
    bool previewed = false;
    if (c.passes)
      ReportUi().ExpectPreview([&](platform::TfrxPreviewForm&) { previewed = true; });
    else
      Dialogs().Expect(QStringLiteral("KelvorM"),
                       QStringLiteral("Введённая дата ведомости вне диапазоны имеющихся данных.\n"
                                      "Необходимо задать дату в диапазоне от 1 марта 2021 г. до 10 марта 2021 г."));
    form_.PreviewBtn->click();
    EXPECT_EQ(previewed, c.passes);
  }
}

TEST_F(HourReportFormTest, ShowingSetsTheCaptionFormFromTheSetting) {
  for (int classic : {0, 1}) {
    SCOPED_TRACE(classic);
    SettingsFor settings(classic);
    CurrentMeter->CaptionForm = 7;
    form_.ShowForMeter();
    EXPECT_EQ(CurrentMeter->CaptionForm, classic ? 0u : 1u);
  }
}

TEST_F(HourReportFormTest, WordAndRtfExportsWriteTheirFiles) {
  SettingsFor settings(1);
  QStringList hints;
  platform::SetApplicationHintHook([&](const QString& hint) { hints << hint; });
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  FileDialogs().ExpectAccept(dir.filePath(QStringLiteral("hour.docx")));
  form_.ToWordBtn->click();
  ASSERT_EQ(form_.ExportWordPopupMenu->actions().size(), 1);
  FileDialogs().ExpectAccept(dir.filePath(QStringLiteral("hour.rtf")));
  form_.ExportWordPopupMenu->actions().first()->trigger();
  platform::SetApplicationHintHook({});
  QFile docx(dir.filePath(QStringLiteral("hour.docx")));
  ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
  EXPECT_EQ(docx.read(2), "PK");
  QFile rtf(dir.filePath(QStringLiteral("hour.rtf")));
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  EXPECT_EQ(rtf.read(5), "{\\rtf");
  EXPECT_EQ(hints, (QStringList{"Экспорт ведомости...", "", "Экспорт ведомости...", ""}));
  EXPECT_EQ(viewer_.calls.count(QStringLiteral("ShowHourSheet")), 2);
  EXPECT_EQ(CurrentMeter->CaptionForm, 0u);
}

TEST_F(HourReportFormTest, ActivationBringsTheViewersHourlyPage) {
  viewer_.calls.clear();
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&form_, &activate);
  EXPECT_EQ(viewer_.calls, QStringList{"ActivateHourSheet"});
  EXPECT_EQ(HourReportWindow, &form_);
}

}  // namespace
