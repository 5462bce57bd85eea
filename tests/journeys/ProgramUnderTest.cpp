/*
 * Drives the program through its real windows for the journey tests. ProgramUnderTest owns the
 * program's forms, an optional scaled clock and the cutting short of unanswered requests, and it
 * resets the serial test hook on both ends of its life. WithModal polls until a named dialog is
 * the active modal one, then runs the user's clicks inside it. SetPortAndAddMeter, ReadMeter,
 * DailyStatementText and SaveAs chain these into steps the tests share. Start must come before
 * Main or Close, since both go through forms_.
 */
#include "tests/journeys/ProgramUnderTest.h"

#include "app/forms/ProgramForms.h"
#include "app/forms/SDIMain.h"
#include "link/forms/ReadForm.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/SerialTestHook.h"
#include "platform/report/forms/PreviewForm.h"
#include "platform/forms/DateFromTo97.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/StatementWindows.h"
#include "tests/support/Pumping.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"
#include "tests/support/ViewerTruth.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace journeys {

ProgramUnderTest::ProgramUnderTest() {
  EXPECT_TRUE(homes_.IsValid() && files_.isValid());
  platform::serialtest::Reset();
}

// forms_ goes first, so the program's windows are gone before the expiry helper and the clock
// scope they were created under.
ProgramUnderTest::~ProgramUnderTest() {
  forms_.reset();
  expire_.reset();
  clock_scope_.reset();
  HourReportWindow = nullptr;
  DailyReportWindow = nullptr;
  EXPECT_TRUE(CurrentMeter.Clear());
  platform::serialtest::Reset();
}

TSDIAppForm& ProgramUnderTest::Start(const QStringList& arguments) {
  forms_ = std::make_unique<ProgramForms>(arguments);
  forms_->MainWindow().ShowAsPlaced();
  return forms_->MainWindow();
}

// A refused close keeps forms_ and returns false, so the program is left running.
bool ProgramUnderTest::Close() {
  TSDIAppForm& main = Main();
  const bool closed = main.close();
  EXPECT_TRUE(closed) << "the main window refused to close";
  if (!closed) return false;
  forms_.reset();
  // What a program that ended leaves behind: no current meter.
  EXPECT_TRUE(CurrentMeter.Clear());
  return true;
}

// Valid only between Start and the next Close or destruction, since forms_ is null otherwise.
TSDIAppForm& ProgramUnderTest::Main() { return forms_->MainWindow(); }

// The scope makes the program read ticks from clock_. The expiry advances the clock one past
// kAnswerMarginMs, the answer time-out that SetPortAndAddMeter types, so a request that gets no
// answer times out at once instead of waiting out the margin.
void ProgramUnderTest::CutShortUnanswered(testsupport::MeterSimulator& sim) {
  clock_scope_ = std::make_unique<platform::ScopedTickSource>(&clock_);
  expire_ = std::make_unique<testsupport::ExpireUnanswered>(clock_, sim, testsupport::kAnswerMarginMs + 1);
}

QString ProgramUnderTest::File(const QString& name) const { return files_.filePath(name); }

const QString kMonthScenario = QStringLiteral("qx61-2-normal-4800.scn");
const QString kMonthMeterNumber = QStringLiteral("123456");

QStringList MonthOfDailyReadings() {
  constexpr int kDays = 30;
  // Starts with a newline, so the first row sits on its own line after "daily.rows=".
  QString rows = QStringLiteral("\n");
  double heat = 1200.5, mass1 = 30.0, mass2 = 29.0, hours = 780.0;
  for (int day = 0; day < kDays; ++day) {
    // Columns: e m1 m2 t1 t2 t3 p (integrators rise, temperatures vary).
    rows += QStringLiteral("    %1 %2 %3 %4 %5 5.0 %6\n")
                .arg(heat)
                .arg(mass1)
                .arg(mass2)
                .arg(70.0 + (day % 5) * 0.5)
                .arg(45.0 + (day % 3) * 0.25)
                .arg(hours);
    // The integrators rise by uneven steps. Heat goes 1200.5, then 1210.75 (+10.25), then 1222.5
    // (+11.75). mass1 goes 30, 60.5, 92. mass2 goes 29, 58.75, 89.5. Hours go up by 24 a day from
    // 780.
    heat += 10.25 + (day % 4) * 1.5;
    mass1 += 30.5 + (day % 3);
    mass2 += 29.75 + (day % 2);
    hours += 24.0;
  }
  return {QStringLiteral("daily.start=2021-06-01"), QStringLiteral("daily.count=%1").arg(kDays),
          QStringLiteral("daily.rows=") + rows};
}

void WithModal(QWidget* dialog, const std::function<void()>& open, std::function<void()> script) {
  ASSERT_NE(dialog, nullptr);
  // Work done before the dialog (a statement prepared, say) dispatches
  // messages: the script waits until the dialog is the modal one.
  bool ran = false;
  // The timer fires while open() is still running the dialog, so the script's clicks land inside
  // it. When open() returns, ran tells whether the dialog ever came.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Checked on each tick, so the script runs at most once even if the dialog stays modal.
    if (ran || QApplication::activeModalWidget() != dialog) return;
    ran = true;
    poll.stop();
    script();
  });
  poll.start(5);
  open();
  EXPECT_TRUE(ran) << dialog->objectName().toStdString() << " " << dialog->windowTitle().toStdString()
                   << ": the dialog did not come";
}

void SetPortAndAddMeter(TSDIAppForm& main, const QString& port, const QString& number, const QString& subscriber,
                        const QString& address) {
  WithModal(ParamsFrm, [&] { main.ProgParamsAction->trigger(); },
            [&] {
              TParamsFrm& params = *ParamsFrm;
              // The port is typed into the combo's editor, as a user would, rather than picked
              // from a list.
              QLineEdit* portEdit = params.RS232Box->lineEdit();
              ASSERT_NE(portEdit, nullptr) << "the port cannot be typed";
              portEdit->selectAll();
              QTest::keyClicks(portEdit, port);
              // Generous for a busy machine: the simulator always answers.
              params.AnswerTimeOutEd->selectAll();
              QTest::keyClicks(params.AnswerTimeOutEd, QString::number(testsupport::kAnswerMarginMs));
              // Nested: the meter dialog is modal on top of the parameters dialog, which stays
              // open until its OK.
              WithModal(AddEditCounterFrm, [&] { QTest::mouseClick(params.AddBtn, Qt::LeftButton); },
                        [&] {
                          TAddEditCounterFrm& meter = *AddEditCounterFrm;
                          QTest::keyClicks(meter.NumberEdit, number);
                          meter.AbonentEd->setText(subscriber);
                          meter.InfoEdit->setText(address);
                          QTest::mouseClick(meter.OKBtn, Qt::LeftButton);
                        });
              QTest::mouseClick(params.OKBtn, Qt::LeftButton);
            });
}

// A read counts as done only when the reading window closes by itself. If ReadBtn is enabled again
// while the window is still shown, the read ended without success and its log goes into the
// failure.
bool ReadMeter(TSDIAppForm& main, const QString& number) {
  bool read = false;
  WithModal(ReadFrm, [&] { main.ReadSegmentsAction->trigger(); },
            [&] {
              TReadFrm& form = *ReadFrm;
              form.PageControl->setCurrentWidget(form.MeterSheet);
              const int index = form.CountersBox->findText(number);
              // If the number is not listed, nothing is read and the window stays open, so the
              // read is reported as failed.
              if (index >= 0) {
                form.CountersBox->setCurrentIndex(index);
                QTest::mouseClick(form.ReadBtn, Qt::LeftButton, {}, QPoint(5, 5));
                testsupport::PumpUntil([&] { return !form.isVisible() || form.ReadBtn->isEnabled(); });
              }
              read = !form.isVisible();
              if (read) return;
              ADD_FAILURE() << "meter " << number.toStdString() << " not read; log:\n"
                            << form.StatusMemo->toPlainText().toStdString();
              // Closes the window so WithModal's open() returns.
              form.close();
            });
  return read;
}

void ExportFromPreview(platform::TfrxPreviewForm& preview, const QString& entry, const QString& file) {
  // Emitted as when the user opens the menu, before its entries are searched.
  preview.ExportMenu()->aboutToShow();
  for (QAction* a : preview.ExportMenu()->actions()) {
    if (a->text() != entry) continue;
    // The scripted file dialog is armed before the trigger, so the export's save dialog answers
    // with file.
    testsupport::FileDialogs().ExpectAccept(file);
    a->trigger();
    return;
  }
  ADD_FAILURE() << "no export entry " << entry.toStdString();
}

QString PdfText(const QString& file) {
  // -layout keeps the statement's columns aligned for FiguresOfLine, and "-" sends the text to
  // standard output, which comes back here.
  return QString::fromUtf8(testsupport::RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file,
                                                                                  QStringLiteral("-")}));
}

QString DailyStatementText(TSDIAppForm& main, const QJsonArray& days, const QString& file) {
  main.PerSutkiReport->trigger();
  TDailyReportFrm& daily = *DailyReportFrm;
  EXPECT_TRUE(daily.isVisible());
  // The period runs from the first to the last truth day, so the statement covers the whole daily
  // archive.
  TypeInto(daily.DateFromTo->FromEdit, testsupport::TruthDate(testsupport::TruthIso(days.first())));
  TypeInto(daily.DateFromTo->ToEdit, testsupport::TruthDate(testsupport::TruthIso(days.last())));
  // Registered before PreviewBtn is clicked, so the preview is met with the PDF export.
  testsupport::ReportUi().ExpectPreview([&](platform::TfrxPreviewForm& preview) {
    ExportFromPreview(preview, QStringLiteral("Документ PDF…"), file);
  });
  QTest::mouseClick(daily.PreviewBtn, Qt::LeftButton);
  return PdfText(file);
}

void SaveAs(TSDIAppForm& main, const QString& path, const std::function<void()>& thenExpect) {
  testsupport::FileDialogs().ExpectAccept(path);
  // The replace question is expected only when the file already exists.
  if (QFileInfo::exists(path)) testsupport::Dialogs().ExpectReplaceQuestion(path);
  // Lets the caller queue further dialog expectations before the save runs.
  if (thenExpect) thenExpect();
  ASSERT_TRUE(main.SaveSegmentsAction->isEnabled());
  main.SaveSegmentsAction->trigger();
}

}  // namespace journeys
