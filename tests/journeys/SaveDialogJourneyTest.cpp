// Every save dialog of the program, through its real windows, for a meter
// whose address holds a dot: the file written ends with its type's
// extension whether the user takes the name proposed or types one, also
// when the name holds dots (an address, a date); a name that ends with the
// extension already, in any letter case, is written as typed. (The JPEG
// export has no dialog: it writes the name proposed, extension and all.)

#include "app/forms/SDIMain.h"
#include "export/forms/XMLExportForm.h"
#include "platform/Shell.h"
#include "platform/forms/DateEdit97.h"
#include "platform/forms/DateFromTo97.h"
#include "platform/report/forms/PreviewForm.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/forms/HourReportForm.h"
#include "tests/journeys/ProgramUnderTest.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"
#include "tests/support/SimulatorTruth.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::FileDialogs;
using testsupport::ReportUi;

// How the user names the file in the dialog (the name without its folder).
struct Naming {
  // Names the case in the SCOPED_TRACE of each run, beside the dialog's label.
  const char* label;
  // Gets the request the dialog was shown with and the extension the run expects, and returns a
  // bare file name; the run joins it to its own folder before answering.
  std::function<QString(const platform::FileDialogRequest& shown, const QString& ext)> name;
};

// Every save dialog below is run once with each of these three namings.
const Naming kNamings[] = {
    {"the name proposed", [](const platform::FileDialogRequest& shown, const QString&) {
       // The folder of the proposed name is dropped and its extension kept, so when the program
       // proposes a name that already ends with the extension, it is expected to be written
       // unchanged.
       return QFileInfo(shown.fileName).fileName();
     }},
    {"a name typed with dots", [](const platform::FileDialogRequest&, const QString&) {
       // Holds no extension, only dots. With "docx" the file expected is "ул. Садовая, 12 за
       // 20.07.2021.docx", so the program must not take "2021" for an extension.
       return QStringLiteral("ул. Садовая, 12 за 20.07.2021");
     }},
    {"a name typed with the extension in capitals", [](const platform::FileDialogRequest&, const QString& ext) {
       // With "docx" this gives "Ведомость.DOCX", which the run expects written as typed because
       // the comparison ignores letter case.
       return QStringLiteral("Ведомость.") + ext.toUpper();
     }},
};

// Each test starts with the meter already read, so the data file save and the viewer's workbook
// buttons have data to write.
class SaveDialogJourney : public ::testing::Test {
protected:
  void SetUp() override {
    // A meter of the 'M' line, so that the daily window offers the ZELT
    // export too.
    testsupport::MeterSimulator::Options options;
    // The scenario's overrides, built once, so that the simulator and the truth below see the same
    // readings.
    options.overrides = journeys::MonthOfDailyReadings() +
                        QStringList{QStringLiteral("meter.version=\"M2 0   05\""),
                                    QStringLiteral("meter.firmware=normal-m"),
                                    QStringLiteral("daily.columns=heat m1 m2 t1 t2 t3 worktotal")};
    sim_ = std::make_unique<testsupport::MeterSimulator>(journeys::kMonthScenario, options);
    ASSERT_TRUE(sim_->Start());
    truth_ = testsupport::SimulatorTruth(journeys::kMonthScenario, options.overrides);
    // Called before Start, with the simulator made just above.
    program_.CutShortUnanswered(*sim_);
    main_ = &program_.Start();
    journeys::SetPortAndAddMeter(*main_, sim_->Port(), journeys::kMonthMeterNumber, QStringLiteral("77/1405"),
                                 QStringLiteral("ул. Садовая, 12"));
    ASSERT_TRUE(journeys::ReadMeter(*main_, journeys::kMonthMeterNumber));
    // A stub opener that reports success and opens nothing, so a file the program opens after
    // writing it stays closed. TearDown puts the default back.
    platform::SetShellOpener([](const QString&) { return true; });
  }
  void TearDown() override { platform::SetShellOpener(nullptr); }

  // Opens the daily window and types the first and the last day of the truth's daily records as
  // its period.
  TDailyReportFrm& DailyWindow() {
    main_->PerSutkiReport->trigger();
    TDailyReportFrm& daily = *DailyReportFrm;
    const QJsonArray days = truth_[QStringLiteral("daily")].toArray();
    journeys::TypeInto(daily.DateFromTo->FromEdit, testsupport::TruthDate(testsupport::TruthIso(days.first())));
    journeys::TypeInto(daily.DateFromTo->ToEdit, testsupport::TruthDate(testsupport::TruthIso(days.last())));
    return daily;
  }

  THourReportFrm& HourlyWindow() {
    main_->PerHourReport->trigger();
    THourReportFrm& hourly = *HourReportFrm;
    const QJsonArray hours = truth_[QStringLiteral("hourly")].toArray();
    // Entry 24 is the 25th hourly record, the first hour of the archive's second day.
    journeys::TypeInto(hourly.ReportDateEdit->Edit, testsupport::TruthDate(testsupport::TruthIso(hours[24])));
    return hourly;
  }

  std::unique_ptr<testsupport::MeterSimulator> sim_;  // outlives the program
  journeys::ProgramUnderTest program_;
  QJsonObject truth_;
  TSDIAppForm* main_ = nullptr;
};

// The preview of the daily statement with `inPreview` run in it.
std::function<void()> InDailyPreview(TDailyReportFrm& daily, std::function<void(platform::TfrxPreviewForm&)> inPreview) {
  // `daily` is taken by reference, so the returned function must run while that window lives. The
  // preview script is registered before the trigger so that it is waiting when the preview shows.
  return [&daily, inPreview] {
    ReportUi().ExpectPreview(inPreview);
    daily.PreviewAction->trigger();
  };
}

std::function<void(platform::TfrxPreviewForm&)> PreviewExport(const QString& entry) {
  return [entry](platform::TfrxPreviewForm& preview) {
    // Emits the menu's aboutToShow as opening it would, so entries added on that signal are in the
    // list searched below.
    preview.ExportMenu()->aboutToShow();
    for (QAction* a : preview.ExportMenu()->actions())
      if (a->text() == entry) {
        a->trigger();
        return;
      }
    // Not fatal: the run goes on.
    ADD_FAILURE() << "no export entry " << entry.toStdString();
  };
}

// 15 dialogs times 3 namings gives 45 runs.
TEST_F(SaveDialogJourney, EverySavedFileEndsWithItsTypesExtension) {
  // Both windows are opened once and stay open for all the runs.
  TDailyReportFrm& daily = DailyWindow();
  THourReportFrm& hourly = HourlyWindow();
  TSegViewFrm& viewer = *SegViewFrm;

  struct SaveDialog {
    const char* label;
    const char* ext;
    std::function<void()> open;
  };
  const SaveDialog dialogs[] = {
      {"daily window, Word", "docx", [&] { daily.ToWordAction->trigger(); }},
      {"daily window, RTF", "rtf", [&] { daily.ExportWordPopupMenu->actions().first()->trigger(); }},
      {"daily window, Excel", "xlsx", [&] { daily.ToExelAction->trigger(); }},
      {"hourly window, Word", "docx", [&] { hourly.ToWordAction->trigger(); }},
      {"hourly window, RTF", "rtf", [&] { hourly.ExportWordPopupMenu->actions().first()->trigger(); }},
      {"preview, save", "fp3", InDailyPreview(daily, [](platform::TfrxPreviewForm& p) { p.SaveAction()->trigger(); })},
      {"preview, PDF", "pdf", InDailyPreview(daily, PreviewExport(QStringLiteral("Документ PDF…")))},
      {"preview, ODS", "ods", InDailyPreview(daily, PreviewExport(QStringLiteral("Электронная таблица OpenDocument…")))},
      {"preview, Word", "docx", InDailyPreview(daily, PreviewExport(QStringLiteral("Документ Microsoft Word…")))},
      {"preview, RTF", "rtf", InDailyPreview(daily, PreviewExport(QStringLiteral("Документ RTF…")))},
      {"preview, Excel", "xlsx", InDailyPreview(daily, PreviewExport(QStringLiteral("Книга Microsoft Excel…")))},
      {"viewer, hourly workbook", "xlsx", [&] { viewer.HoursToExelBtn->click(); }},
      {"viewer, daily workbook", "xlsx", [&] { viewer.DailyToEXLBtn->click(); }},
      {"data file", "QXR", [&] { main_->SaveSegmentsAction->trigger(); }},
      {"ZELT statement", "html",
       [&] {
         // OpenCheckBox is checked and the opener is the stub from SetUp. If the dialog is still
         // up after the export, Cancel closes it, because WithModal's script must close it.
         journeys::WithModal(XMLExportFrm, [&] { daily.ZELTHTMLAction->trigger(); },
                             [&] {
                               TXMLExportFrm& zelt = *XMLExportFrm;
                               zelt.TemplateFolder = QStringLiteral(KELVOR_SOURCE_DIR "/resources/zelt");
                               zelt.CustomersComboBox->setEditText(QStringLiteral("ООО Тепло"));
                               zelt.OpenCheckBox->setChecked(true);  // no box saying where it went
                               QTest::mouseClick(zelt.ExportBtn, Qt::LeftButton);
                               if (zelt.isVisible()) QTest::mouseClick(zelt.CancelBtn, Qt::LeftButton);
                             });
       }},
  };

  // Numbers the runs 1 to 45. Each run writes into a folder of its own, so the folder's listing
  // shows only that run's file.
  int run = 0;
  for (const SaveDialog& dialog : dialogs) {
    for (const Naming& naming : kNamings) {
      SCOPED_TRACE(std::string(dialog.label) + ", " + naming.label);
      const QString folder = program_.File(QStringLiteral("saves/%1").arg(++run));
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString ext = QString::fromLatin1(dialog.ext);
      QString typed;
      // Registered before the dialog opens. It records the name typed and answers with that name
      // in the run's folder.
      FileDialogs().Expect([&](const platform::FileDialogRequest& shown) {
        typed = naming.name(shown, ext);
        platform::FileDialogResult answer;
        answer.accepted = true;
        answer.fileName = folder + u'/' + typed;
        return answer;
      });
      dialog.open();
      FileDialogs().VerifyAndClear();
      // Stays empty when the expected dialog was never shown.
      ASSERT_FALSE(typed.isEmpty());
      // The expected file keeps the typed name when it already ends with "." plus the extension in
      // any case. Otherwise the extension is appended, e.g. "Ведомость.DOCX" stays as typed, and a
      // name with dots gets ".docx".
      const QString written =
          typed.endsWith(u'.' + ext, Qt::CaseInsensitive) ? typed : typed + u'.' + ext;
      // Exactly one file is expected, so a second file or a differently named one both fail.
      EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{written}) << "typed: " << typed.toStdString();
    }
  }
}

}  // namespace
