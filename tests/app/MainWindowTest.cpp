// The program's forms and its main window on the offscreen platform: the
// forms and their pointers, menus and hints, the data commands, the tool-bar
// options, the recent list, closing, the reading guard, the start-up file,
// the prepared-report command and the About box. The program folder, the
// config and data homes are temporary folders.

#include "app/forms/AboutKelvorM.h"
#include "app/forms/ProgramForms.h"
#include "app/forms/SDIMain.h"
#include "common/Uses.h"
#include "export/forms/EditItemsForm.h"
#include "export/forms/EditPhonesForm.h"
#include "export/forms/XMLExportForm.h"
#include "link/forms/QueryContReadForm.h"
#include "link/forms/ReadForm.h"
#include "link/line/ContinueReadQuestion.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/DBProgress.h"
#include "meterdb/forms/EdParams.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/RecentFilesStore.h"
#include "platform/report/PreparedPages.h"
#include "platform/report/forms/PreviewForm.h"
#include "reports/ClassicReportsForm.h"
#include "reports/ReportsForm.h"
#include "reports/StatementPeers.h"
#include "reports/StatementSettings.h"
#include "reports/forms/DailyParams.h"
#include "reports/forms/DailyReportForm.h"
#include "reports/forms/HourReportForm.h"
#include "reports/StatementWindows.h"
#include "tests/meters/DataFileIo.h"
#include "tests/meters/SampleMeters.h"
#include "tests/support/ProgramHomes.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"
#include "viewer/forms/SementsView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;
using testsupport::Dialogs;

namespace {

// Drives the program's main window on temporary program, config and data homes, judging it only by
// what it exposes. Each test calls Start, which builds a fresh ProgramForms from the given
// command-line arguments, shows its main window and returns it. The global form pointers and
// accessors are read while the forms live and must all be null once forms_ is reset. Modal
// questions are answered by scripted dialog, file-dialog and report fakes armed before the
// triggering command, or by timers that act once a window is visible. Texts writes each separator
// as "-", so one list checks both order and separator places.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* a : actions) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

// homes_ is declared before forms_, so C++ destroys the forms first, while the temporary folders
// they write into still exist.
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Every test writes into the temporary homes, so a failed setup stops the test before any form
    // is built.
    ASSERT_TRUE(homes_.IsValid());
  }
  void TearDown() override {
    // Forms go first. The two statement-window pointers are then nulled explicitly because a test
    // may reassign them. The current meter is cleared so no loaded meter carries into the next
    // test.
    forms_.reset();
    HourReportWindow = nullptr;
    DailyReportWindow = nullptr;
    EXPECT_TRUE(CurrentMeter.Clear());
  }

  // The arguments reach ProgramForms as the command line. Tests that start more than once reset
  // forms_ before calling again, so only one set of forms is alive at a time.
  TSDIAppForm& Start(const QStringList& arguments = {}) {
    forms_ = std::make_unique<ProgramForms>(arguments);
    TSDIAppForm& main = forms_->MainWindow();
    main.show();
    return main;
  }
  QString IniPath() const { return ProgramIniFileName(); }
  // Writes the settings file that the forms read when built, so it must run before Start. An empty
  // text gives an empty file and thus the built-in defaults.
  void WriteIni(const QByteArray& text) {
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // Saves the "normal" sample meter into the program folder and returns its path. A failed save is
  // recorded as a failure, but the path is still returned.
  QString SampleFile(const QString& name) {
    const QString path = homes_.Program().filePath(name);
    EXPECT_TRUE(datafileio::Save(*samples::SampleMeter(*samples::FindFamily("normal")), path));
    return path;
  }

  testsupport::ProgramHomes homes_;
  std::unique_ptr<ProgramForms> forms_;
};

// While the forms live, every global pointer is set and each accessor returns the matching form.
// After reset, every one of them is null and the file-dialog translation is English again, so the
// translator lives exactly as long as the forms.
TEST_F(MainWindowTest, FormsLiveWithTheirPointersAndGoInReverse) {
  TSDIAppForm& main = Start();
  EXPECT_EQ(SDIAppForm, &main);
  for (const void* form : std::initializer_list<const void*>{
           AddEditCounterFrm, ReportsFrm, DBProgressFrm, SegViewFrm, ParamsFrm, DailyParamsFrm, AboutBox,
           DailyReportFrm, HourReportFrm, ReadFrm, QueryContReadFrm, ClassicReportsFrm, EditItemsFrm, EditPhonesFrm,
           XMLExportFrm})
    EXPECT_NE(form, nullptr);
  EXPECT_EQ(HourReportWindow, HourReportFrm);
  EXPECT_EQ(DailyReportWindow, DailyReportFrm);
  // The statement windows read the main window's settings.
  main.Settings.PrintClassicReport = 0;
  main.Settings.DailyItog = 1;
  EXPECT_EQ(CurrentStatementSettings().PrintClassicReport, 0);
  EXPECT_EQ(CurrentStatementSettings().DailyItog, 1);
  EXPECT_EQ(CurrentContinueReadQuestion(), QueryContReadFrm);
  EXPECT_EQ(CurrentZeltExportWindow(), XMLExportFrm);
  EXPECT_EQ(CurrentProcessingMessagesView(), SegViewFrm);
  EXPECT_TRUE(main.ClientArea()->isAncestorOf(SegViewFrm));
  EXPECT_EQ(main.windowTitle(), ProgramTitle);
  EXPECT_FALSE(SegViewFrm->isVisible());
  // The reading window's parameters command is the main window's.
  ASSERT_TRUE(ReadFrm->ParamsCommand);
  ASSERT_TRUE(ReadFrm->ReadAllErrorsSetting);

  // The toolkit's dialogs speak Russian while the program runs.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));

  // Destroying the forms must undo every registration. The settings the statement windows read
  // fall back to PrintClassicReport 1, even though the main window had set it to 0 above.
  forms_.reset();
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  for (const void* form : std::initializer_list<const void*>{
           SDIAppForm, AddEditCounterFrm, ReportsFrm, DBProgressFrm, SegViewFrm, ParamsFrm, DailyParamsFrm, AboutBox,
           DailyReportFrm, HourReportFrm, ReadFrm, QueryContReadFrm, ClassicReportsFrm, EditItemsFrm, EditPhonesFrm,
           XMLExportFrm, HourReportWindow, DailyReportWindow})
    EXPECT_EQ(form, nullptr);
  EXPECT_EQ(CurrentStatementSettings().PrintClassicReport, 1);
  EXPECT_EQ(CurrentContinueReadQuestion(), nullptr);
  EXPECT_EQ(CurrentZeltExportWindow(), nullptr);
  EXPECT_EQ(CurrentProcessingMessagesView(), nullptr);
}

// Dialog borders: the window manager offers no resizing, and draws no grip
// strip under them.
TEST_F(MainWindowTest, TheDialogsAndStatementWindowsAreNotResized) {
  Start();
  for (QWidget* window : std::initializer_list<QWidget*>{ParamsFrm, DailyParamsFrm, AboutBox, DailyReportFrm,
                                                         HourReportFrm, EditItemsFrm, EditPhonesFrm, XMLExportFrm}) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    // Activating the layout first makes its size constraints current before they are compared.
    // Equal minimum and maximum sizes mean a fixed size. The present size may not fall below the
    // layout's hint, so no child is clipped.
    if (window->layout()) window->layout()->activate();
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_GE(window->width(), window->minimumSizeHint().width());
    EXPECT_GE(window->height(), window->minimumSizeHint().height());
  }
}

TEST_F(MainWindowTest, MenusToolBarAndHints) {
  TSDIAppForm& main = Start();
  // Ampersands mark the mnemonic letters. Texts turns each separator into "-".
  EXPECT_EQ(Texts(main.menuBar()->actions()), (QStringList{"&Данные", "&Ведомости", "&Настройка"}));
  EXPECT_EQ(Texts(main.DataMenu->actions()), (QStringList{"&Считать из прибора...", "За&грузить из &файла...",
                                                           "Загрузить последние", "Сох&ранить в файле...", "-",
                                                           "Вы&ход"}));
  EXPECT_EQ(Texts(main.ReportsMenu->actions()), (QStringList{"Среднечасовая...", "Среднесуточная...", "-", "Из файла..."}));
  EXPECT_EQ(Texts(main.SetupMenu->actions()), (QStringList{"Параметры программы", "-", "&О программе..."}));

  QStringList toolbar;
  // The bar is read by icon text, the short labels, which differ from the menus' full texts.
  for (QAction* a : main.ActionToolBar->actions()) toolbar << (a->isSeparator() ? QStringLiteral("-") : a->iconText());
  EXPECT_EQ(toolbar, (QStringList{"Из приборов", "Из файла", "Сохранить", "-", "Среднечасовая", "Среднесуточная", "-",
                                  "Выход"}));
  // Every image as large as the bar's, whichever sizes the style has.
  for (QAction* a : main.ActionToolBar->actions()) {
    if (a->isSeparator()) continue;
    // actualSize never returns more than the requested size. Equality therefore means each icon
    // has an image at least as large as the bar's size.
    EXPECT_EQ(a->icon().actualSize(main.ActionToolBar->iconSize()), main.ActionToolBar->iconSize())
        << a->iconText().toStdString();
  }

  struct Hint {
    QAction* action;
    QString tip, status;
  };
  const Hint hints[] = {
      {main.ReadSegmentsAction, "Считывание данных", "Считывание данных из прибора или адаптера переноса"},
      {main.SaveSegmentsAction, "Сохранение данных файле", "Сохранение данных теплосчётчика в файле"},
      {main.FromQRPAction, "Прочитать ведомость из файла отчёта (*.QRP)", "Прочитать ведомость из файла отчёта (*.QRP)"},
  };
  for (const Hint& h : hints) {
    EXPECT_EQ(h.action->toolTip(), h.tip);
    EXPECT_EQ(h.action->statusTip(), h.status);
  }
  EXPECT_EQ(main.ReadSegmentsAction->shortcut(), QKeySequence("Ctrl+R"));
  // A hovered command's long hint shows in the first panel.
  main.ReadSegmentsAction->showStatusText(&main);
  // The first status panel takes the long status tip, not the short tool tip.
  EXPECT_EQ(main.StatusPanel0->text(), "Считывание данных из прибора или адаптера переноса");
}

TEST_F(MainWindowTest, DataCommandsFollowTheViewerAndTheStatementWindows) {
  TSDIAppForm& main = Start();
  // With the viewer hidden and empty, all three data commands start disabled.
  EXPECT_FALSE(main.SaveSegmentsAction->isEnabled());
  EXPECT_FALSE(main.PerHourReport->isEnabled());
  EXPECT_FALSE(main.PerSutkiReport->isEnabled());

  SegViewFrm->show();
  SegViewFrm->HourGrid->SetRowCount(1);
  SegViewFrm->SutkiGrid->SetRowCount(5);
  // UpdateDataActions recomputes the enables from the viewer's visibility and its grid row counts.
  // One hourly row is only the caption row, so the hourly command stays off, while five daily rows
  // turn the daily command on.
  main.UpdateDataActions();
  EXPECT_TRUE(main.SaveSegmentsAction->isEnabled());
  EXPECT_FALSE(main.PerHourReport->isEnabled()) << "an hourly grid of the caption row alone";
  EXPECT_TRUE(main.PerSutkiReport->isEnabled());
  // The daily command shows its statement window, which stays open until a later command closes
  // it.
  main.PerSutkiReport->trigger();
  EXPECT_TRUE(DailyReportFrm->isVisible());

  // The viewer calls the hook when it shows a meter.
  SegViewFrm->HourGrid->SetRowCount(3);
  SegViewFrm->UpdateDataActions();
  EXPECT_TRUE(main.PerHourReport->isEnabled());

  // Without statement windows their commands stay off.
  HourReportWindow = nullptr;
  DailyReportWindow = nullptr;
  main.UpdateDataActions();
  EXPECT_TRUE(main.SaveSegmentsAction->isEnabled());
  EXPECT_FALSE(main.PerHourReport->isEnabled());
  EXPECT_FALSE(main.PerSutkiReport->isEnabled());
  // Put back so the later steps and TearDown work with the real windows.
  HourReportWindow = HourReportFrm;
  DailyReportWindow = DailyReportFrm;

  // A reading, an open or a recent open closes them first.
  Dialogs().ExpectAny();  // the empty meter list
  // The empty meter list stops the reading before the statement windows are closed, so the daily
  // window stays visible. Opening a file closes them even though its file dialog is then
  // cancelled.
  main.ReadSegmentsAction->trigger();
  EXPECT_TRUE(DailyReportFrm->isVisible()) << "a reading that did not start leaves them";
  testsupport::FileDialogs().ExpectCancel();
  main.OpenSegmentsAction->trigger();
  EXPECT_FALSE(DailyReportFrm->isVisible());

  // Hiding the viewer turns every data command off, whatever the grids still hold.
  SegViewFrm->hide();
  SegViewFrm->UpdateDataActions();
  EXPECT_FALSE(main.SaveSegmentsAction->isEnabled());
  EXPECT_FALSE(main.PerHourReport->isEnabled());
  EXPECT_FALSE(main.PerSutkiReport->isEnabled());
}

TEST_F(MainWindowTest, ToolBarOptionsAsButtonStyles) {
  struct Case {
    QByteArray ini;
    Qt::ToolButtonStyle style;
  };
  const Case cases[] = {
      {"", Qt::ToolButtonTextBesideIcon},
      {"[PARAMS]\nBUTTONSLISTSTYLE=0\n", Qt::ToolButtonTextUnderIcon},
      {"[PARAMS]\nBUTTONSCAPTIONS=0\nBUTTONSLISTSTYLE=0\n", Qt::ToolButtonIconOnly},
  };
  // An empty file gives text beside the icons. BUTTONSLISTSTYLE=0 gives text under them. Both keys
  // at 0 give icons only. Forms are reset after each case so the next Start reads its own file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini.toStdString());
    WriteIni(c.ini);
    TSDIAppForm& main = Start();
    EXPECT_EQ(main.ActionToolBar->toolButtonStyle(), c.style);
    forms_.reset();
  }
}

TEST_F(MainWindowTest, RecentFilesInTheMenuAndTheDropDown) {
  const QString present = SampleFile("270721_143005.QXR");
  // The second path does not exist and contains an ampersand.
  ASSERT_TRUE(platform::RecentFilesStore().Write({present, "/gone/old & new.QXR"}));
  TSDIAppForm& main = Start();
  for (QMenu* menu : {main.RecentMenu, main.RecentToolbarMenu}) {
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), present);
    EXPECT_TRUE(items[0]->isEnabled());
    // The menu text doubles the ampersand so it does not become a mnemonic. The tool tip keeps the
    // path as stored, and the missing file's entry is disabled.
    EXPECT_EQ(items[1]->text(), "/gone/old && new.QXR");
    EXPECT_EQ(items[1]->toolTip(), "/gone/old & new.QXR");
    EXPECT_FALSE(items[1]->isEnabled());
  }
  // The open tool button drops down the second menu, so both menus are built from the same list.
  EXPECT_EQ(main.OpenToolButton->menu(), main.RecentToolbarMenu);

  // Choosing the entry loads the file into the viewer.
  main.RecentMenu->actions()[0]->trigger();
  EXPECT_TRUE(SegViewFrm->isVisible());
  EXPECT_TRUE(SegViewFrm->HasData);
  // Loading a recent file points the open dialog at that file's folder.
  EXPECT_EQ(SegViewFrm->OpenDataDialog.folder, homes_.Program().path());
  EXPECT_TRUE(main.SaveSegmentsAction->isEnabled());

  // A file saved later goes to the top of both lists, which are made anew.
  main.AddRecentFile("/data/saved.QXR");
  for (QMenu* menu : {main.RecentMenu, main.RecentToolbarMenu}) {
    const QList<QAction*> items = menu->actions();
    // Three entries: the new path first, then the earlier ones in their earlier order.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->toolTip(), "/data/saved.QXR");
    EXPECT_EQ(items[1]->toolTip(), present);
  }
}

TEST_F(MainWindowTest, ClosingAsksAboutUnsavedData) {
  struct Case {
    const char* label;
    int answer;
    bool closes;
  };
  // Without a meter object the save fails, as a cancelled save dialog does.
  const Case cases[] = {
      {"Cancel", IDCANCEL, false},
      {"Yes with a failed save", IDYES, false},
      {"No", IDNO, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Removing both files gives every case the same defaults, so whatever appears afterwards was
    // written by this close.
    QFile::remove(IniPath());
    QFile::remove(platform::RecentFilesStoreFileName());
    TSDIAppForm& main = Start();
    main.AddRecentFile("/data/a.QXR");
    SegViewFrm->show();
    // DataSaved 0 marks the shown data as unsaved, which makes the close ask before going on.
    SegViewFrm->DataSaved = 0;
    Dialogs().Expect("Запрос", "Параметры работы счетчика не сохранены.\nСохранить их в файле?", c.answer);
    main.close();
    Dialogs().VerifyAndClear();
    // Cancel keeps the window open. Yes runs a save that fails with no meter loaded, which also
    // keeps it open. Only No lets it close.
    EXPECT_EQ(main.isVisible(), !c.closes);
    // Settings and the recent list are written only by a close.
    const platform::IniFile ini(IniPath());
    // The close writes ANSWERTIMEOUT with the settings, so its presence shows whether they were
    // stored. When nothing was written, Read gives an empty list rather than no value.
    EXPECT_EQ(ini.ValueExists("PARAMS", "ANSWERTIMEOUT"), c.closes);
    EXPECT_EQ(platform::RecentFilesStore().Read(), c.closes ? std::optional<QStringList>(QStringList{"/data/a.QXR"})
                                                            : std::optional<QStringList>(QStringList()));
    // Marked saved again before the forms are destroyed, so the next case starts with no unsaved
    // data left behind.
    SegViewFrm->DataSaved = 1;
    forms_.reset();
  }
}

// Runs `script` once `dialog` is shown; it must close it.
void WhenShown(QWidget* dialog, std::function<void()> script) {
  // The dialog is shown modally by the command that follows, whose event loop runs this 5 ms
  // timer. The timer has no parent and removes itself with deleteLater after its single run.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, dialog, script = std::move(script)] {
    // Does nothing until the dialog is visible. Stopping the timer before running the script means
    // a nested event loop inside the script cannot fire it a second time.
    if (!dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    script();
  });
  poll->start(5);
}

// Each way the data on show are saved puts the file at the top of the
// recent list: "Сохранить", and Yes to each question about unsaved data.
TEST_F(MainWindowTest, EverySaveAddsItsFileToTheRecentList) {
  const QString data = SampleFile("270721_143005.QXR");
  // A meter stored under "300" makes the meter list non-empty, so the reading command gets past
  // the empty-list notice.
  MeterDatabase().SaveMeterToDatabase(QStringLiteral("300"), tagCOUNTER_DESCR{});
  struct Case {
    const char* label;
    std::function<void(TSDIAppForm&)> save;
  };
  const Case cases[] = {
      {"Сохранить", [](TSDIAppForm& main) { main.SaveSegmentsAction->trigger(); }},
      {"before a reading",
       [](TSDIAppForm& main) {
         // Yes saves first, then the reading window opens. The script closes it at once so the
         // trigger returns.
         Dialogs().Expect("Запрос", "Параметры работы прибора не сохранены.\nСохранить их в файле?", IDYES);
         WhenShown(ReadFrm, [] { QTest::mouseClick(ReadFrm->CloseBtn, Qt::LeftButton); });
         main.ReadSegmentsAction->trigger();
       }},
      {"before a file is opened",
       [](TSDIAppForm& main) {
         Dialogs().Expect("Запрос", "Данные теплосчётчика не сохранены.\nСохранить их в файле?", IDYES);
         testsupport::FileDialogs().ExpectCancel();  // the open dialog after the save
         main.OpenSegmentsAction->trigger();
       }},
      {"before a recent file is opened",
       [&data](TSDIAppForm& main) {
         Dialogs().Expect("Запрос", "Данные теплосчётчика не сохранены.\nСохранить их в файле?", IDYES);
         // The recent entry is found by its tool tip, which holds the loaded path as written.
         for (QAction* a : main.RecentMenu->actions())
           if (a->toolTip() == data) return a->trigger();
         ADD_FAILURE() << "the loaded file is not listed";
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Passing the sample file as the argument loads it at start-up, so the viewer has data to
    // save.
    TSDIAppForm& main = Start({data});
    ASSERT_TRUE(SegViewFrm->HasData);
    SegViewFrm->DataSaved = 0;
    // Each case saves under its own name, saved1.QXR to saved4.QXR, so a file left by an earlier
    // case cannot satisfy a later check.
    const QString saved = homes_.Program().filePath(QStringLiteral("saved%1.QXR").arg(++n));
    testsupport::FileDialogs().ExpectAccept(saved);
    c.save(main);
    // Checks that the save dialog was really asked for, and clears it so no expectation carries
    // over.
    testsupport::FileDialogs().VerifyAndClear();
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(main.Recent.Paths().contains(saved)) << main.Recent.Paths().join(u' ').toStdString();
    QStringList listed;
    for (const QAction* a : main.RecentMenu->actions()) listed << a->toolTip();
    EXPECT_TRUE(listed.contains(saved)) << "in the menu too";
    forms_.reset();
    // The meter loaded at start-up is cleared before the next Start loads it again.
    ASSERT_TRUE(CurrentMeter.Clear());
  }

  // Closing the program: the list it leaves behind.
  TSDIAppForm& main = Start({data});
  SegViewFrm->DataSaved = 0;
  const QString saved = homes_.Program().filePath(QStringLiteral("closing.QXR"));
  // On close, Yes saves through the accepted dialog. The list written at close must then begin
  // with that file.
  Dialogs().Expect("Запрос", "Параметры работы счетчика не сохранены.\nСохранить их в файле?", IDYES);
  testsupport::FileDialogs().ExpectAccept(saved);
  main.close();
  ASSERT_FALSE(main.isVisible());
  const std::optional<QStringList> stored = platform::RecentFilesStore().Read();
  ASSERT_TRUE(stored.has_value());
  // value(0) yields an empty string on an empty list, so the comparison fails there instead of
  // reading past the end.
  EXPECT_EQ(stored->value(0).toStdString(), saved.toStdString());
}

// The processing messages are of the data on show: once "Из приборов" has
// closed the viewer, the status bar no longer counts them, neither behind
// the reading window nor after it was closed without a reading.
TEST_F(MainWindowTest, TheStatusBarCountsOnlyTheMessagesOfDataOnShow) {
  const QString data = SampleFile("270721_143005.QXR");
  MeterDatabase().SaveMeterToDatabase(QStringLiteral("300"), tagCOUNTER_DESCR{});
  TSDIAppForm& main = Start({data});
  ASSERT_TRUE(SegViewFrm->HasData);
  // Three messages posted against the current meter. The third status panel counts them.
  for (int i = 0; i < 3; ++i)
    CurrentMeter->PostProcessingMessage(1, QStringLiteral("Сообщение %1").arg(i), QStringLiteral("Примечание"));
  EXPECT_EQ(main.StatusPanel2->text().toStdString(), "Имеются сообщения обработки (3)");

  QString behind;
  // Runs while the reading window is shown: after the viewer has been closed, but before the
  // reading window goes.
  WhenShown(ReadFrm, [&] {
    behind = main.StatusPanel2->text();
    QTest::mouseClick(ReadFrm->CloseBtn, Qt::LeftButton);
  });
  main.ReadSegmentsAction->trigger();
  EXPECT_FALSE(SegViewFrm->isVisible());
  EXPECT_EQ(behind.toStdString(), "");
  EXPECT_EQ(main.StatusPanel2->text().toStdString(), "");
}

TEST_F(MainWindowTest, ReadingWithAnEmptyMeterListShowsNoReadingWindow) {
  TSDIAppForm& main = Start();
  // The information dialog takes the place of the reading window, and the scripted dialog must see
  // exactly this text.
  Dialogs().Expect("Информация", "Список приборов пуст.\nСоздайте список приборов "
                                 "(Настройка-Параметры программы-Приборы). ");
  main.ReadSegmentsAction->trigger();
  EXPECT_FALSE(ReadFrm->isVisible());
}

TEST_F(MainWindowTest, StartupFile) {
  struct Case {
    const char* label;
    QString file;
    bool loads;
    QString folder;
  };
  const QString data = SampleFile("270721_143005.qxr");
  const QString other = homes_.Program().filePath("notes.txt");
  // An empty file with another extension. It is not loaded, but its existing folder still becomes
  // the dialogs' folder.
  QFile(other).open(QIODevice::WriteOnly);
  const Case cases[] = {
      {"data file, lower-case extension", data, true, homes_.Program().path()},
      {"another file", other, false, homes_.Program().path()},
      {"missing file", "/nowhere/x.QXR", false, platform::ExecutableFolder()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QFile::remove(platform::RecentFilesStoreFileName());
    // Only the first argument is taken as the file; the second must change nothing.
    TSDIAppForm& main = Start({c.file, "ignored"});
    EXPECT_EQ(SegViewFrm->isVisible(), c.loads);
    EXPECT_EQ(SegViewFrm->HasData, c.loads);
    // An existing file sets both dialogs to its folder, whether it was loaded or not. A missing
    // file leaves them at the executable's folder.
    EXPECT_EQ(SegViewFrm->OpenDataDialog.folder, c.folder);
    EXPECT_EQ(SegViewFrm->SaveDataDialog.folder, c.folder);
    // Only a loaded file enters the recent list.
    EXPECT_EQ(main.Recent.Paths(), c.loads ? QStringList{c.file} : QStringList());
    forms_.reset();
    ASSERT_TRUE(CurrentMeter.Clear());
  }
}

TEST_F(MainWindowTest, PreparedReportFromTheReportsMenu) {
  TSDIAppForm& main = Start();
  platform::TfrxPreparedPages pages;
  // Two empty pages are enough for the preview to count them.
  pages.Pages().resize(2);
  const QString file = homes_.Program().filePath("ведомость.fp3");
  ASSERT_TRUE(pages.SaveToFile(file));

  // Checks the open request for a report file, then answers it as accepted with the file saved
  // above.
  testsupport::FileDialogs().Expect([&](const platform::FileDialogRequest& r) {
    EXPECT_EQ(r.title, "Открытие файла отчета");
    EXPECT_EQ(r.filter, "Файл отчёта (*.FP3)|*.FP3");
    EXPECT_TRUE(r.fileName.isEmpty());
    return platform::FileDialogResult{true, file, 1, false};
  });
  int shown = 0;
  // The scripted report UI stands in for the real preview and records the page count it was given.
  testsupport::ReportUi().ExpectPreview([&](platform::TfrxPreviewForm& form) { shown = form.PageCount(); });
  main.FromQRPAction->trigger();
  EXPECT_EQ(shown, 2);
}

TEST_F(MainWindowTest, AboutBoxShowsTheBuildAndClosesWithEnter) {
  TSDIAppForm& main = Start();
  EXPECT_EQ(AboutBox->windowTitle(), "О программе");
  EXPECT_EQ(AboutBox->VersionLab->text(), VersionCaption());
  EXPECT_EQ(AboutBox->DateOfChange->text(), BuildCaption());
  EXPECT_EQ(AboutBox->OKButton->text(), "O&K");
  // An empty build text still gives the parentheses.
  EXPECT_EQ(BuildCaptionOf(QString()), "()");
  bool ran = false;
  // A zero timeout fires inside the About box's modal loop, after the box is shown. Return then
  // accepts it, so exec returns.
  QTimer::singleShot(0, [&] {
    ran = AboutBox->isVisible();
    QTest::keyClick(AboutBox, Qt::Key_Return);
  });
  main.HelpAbout->trigger();
  EXPECT_TRUE(ran);
  EXPECT_EQ(AboutBox->result(), QDialog::Accepted);
}

TEST_F(MainWindowTest, ParametersCommandTakesTheSettingsBackOnlyOnOk) {
  TSDIAppForm& main = Start();
  struct Case {
    const char* label;
    bool ok;
    Qt::ToolButtonStyle style;
    int storedCaptions;  // -1: not written
  };
  const Case cases[] = {
      {"Выход", false, Qt::ToolButtonTextBesideIcon, -1},
      {"O&K", true, Qt::ToolButtonIconOnly, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    bool shown = false;
    // Runs inside the parameters dialog's modal loop. It checks that captions start on, turns them
    // off, then leaves through OK or Exit.
    QTimer::singleShot(0, [&] {
      shown = ParamsFrm->isVisible();
      EXPECT_TRUE(ParamsFrm->UseButtonsCaptionsBox->isChecked());
      ParamsFrm->UseButtonsCaptionsBox->setChecked(false);
      QTest::mouseClick(c.ok ? ParamsFrm->OKBtn : ParamsFrm->ExitBtn, Qt::LeftButton);
    });
    // The reading window's parameters command is the same.
    ReadFrm->ParamsCommand();
    EXPECT_TRUE(shown);
    // Exit leaves the bar's style as it was and writes no BUTTONSCAPTIONS key. OK applies
    // icons-only and stores 0. Because the Exit case runs first, the box is checked again for the
    // OK case.
    EXPECT_EQ(main.ActionToolBar->toolButtonStyle(), c.style);
    EXPECT_EQ(platform::IniFile(IniPath()).ReadInteger("PARAMS", "BUTTONSCAPTIONS", -1), c.storedCaptions);
  }
}

TEST_F(MainWindowTest, PowerEventsAreNotedInTheReadingLog) {
  TSDIAppForm& main = Start();
  // Ending the session and a suspend query both answer 1, while a status change answers 0. Both
  // power events are logged in the reading window's memo, and no refusal line appears.
  EXPECT_EQ(main.WMQueryEndSession(), 1);
  EXPECT_EQ(main.WMPowerBroadcast(kPowerQuerySuspend), 1);
  EXPECT_EQ(main.WMPowerBroadcast(kPowerStatusChange), 0);
  const QString log = ReadFrm->StatusMemo->toPlainText();
  EXPECT_TRUE(log.contains("Запрос системы энергосбережения на переход в сберегающий режим")) << log.toStdString();
  EXPECT_TRUE(log.contains("Изменился режим работы системы энергосбережения"));
  EXPECT_FALSE(log.contains("Отказано"));
}

}  // namespace
