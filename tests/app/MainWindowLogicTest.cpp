// The main window's decisions without a window: the guards and questions of
// its reading, close and recent-file commands, the start-up file, the
// enabled data commands, prepared reports and the session's queries.

#include "app/MainWindowLogic.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/report/forms/PreviewForm.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedReportUi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;
using testsupport::Dialogs;

namespace {

// The windows as the commands see them; every call is noted.
struct FakePeers : MainWindowPeers {
  // One meter by default, so the list is empty only when a case sets 0.
  int meters = 1;
  int metersInDatabase = 0;
  bool viewerVisible = false;
  // 1 means the data are saved and 0 unsaved, as the cases use it.
  int dataSaved = 1;
  bool hasData = false;
  bool saveSucceeds = false;
  bool loadSucceeds = true;
  std::set<QString> files;
  QStringList calls;
  QString dialogsFolder;

  bool MeterListEmpty() override { return meters == 0; }
  // Loading replaces the list size with the database's, so a case can model an empty list that the
  // database fills or leaves empty.
  void LoadMeterDatabase() override {
    calls << "LoadMeterDatabase";
    meters = metersInDatabase;
  }
  bool ViewerVisible() override { return viewerVisible; }
  int DataSaved() override { return dataSaved; }
  void SetDataSaved(int saved) override { dataSaved = saved; }
  bool HasData() override { return hasData; }
  // A successful save marks the data saved, which the cases' dataSavedAfter checks.
  bool SaveDataWithDialog() override {
    calls << "Save";
    if (saveSucceeds) dataSaved = 1;
    return saveSucceeds;
  }
  // A successful load makes HasData true for the later steps of the command.
  bool LoadDataFile(const QString& path) override {
    calls << "Load " + path;
    if (loadSucceeds) hasData = true;
    return loadSucceeds;
  }
  void ShowViewer() override {
    calls << "ShowViewer";
    viewerVisible = true;
  }
  void CloseViewer() override {
    calls << "CloseViewer";
    viewerVisible = false;
  }
  void CompareWithMeterDatabase() override { calls << "Compare"; }
  void SetDataDialogsFolder(const QString& folder) override { dialogsFolder = folder; }
  void CloseStatementWindows() override { calls << "CloseStatements"; }
  void RunReadingWindow() override { calls << "ReadingWindow"; }
  // Existence is answered from `files`, so no real data files are needed.
  bool FileExists(const QString& path) override { return files.count(path) > 0; }
  void AddRecentFile(const QString& path) override { calls << "Recent " + path; }
  void UpdateDataActions() override { calls << "UpdateDataActions"; }
};

TEST(MainWindowReading, GuardsBeforeTheReadingWindow) {
  struct Case {
    const char* label;
    int meters, metersInDatabase;
    bool viewerVisible;
    int dataSaved;
    // Nonzero is the scripted answer to kReadSaveQuestion.
    int answer;  // 0: no question expected
    bool saveSucceeds;
    bool reads;
    QStringList calls;
    int dataSavedAfter;
  };
  // The steps that open the reading window, in their required order: the viewer and statement
  // windows close first.
  const QStringList reading{"CloseViewer", "CloseStatements", "ReadingWindow"};
  // E.g. "unsaved, No": the viewer is shown with dataSaved 0, the answer is No, nothing is saved,
  // reading proceeds and dataSaved ends at 1. So declining marks the data saved, while "unsaved
  // but hidden" leaves it at 0.
  const Case cases[] = {
      {"empty list and database", 0, 0, false, 1, 0, false, false, {"LoadMeterDatabase"}, 1},
      {"empty list, meters in the database", 0, 2, false, 1, 0, false, true, QStringList{"LoadMeterDatabase"} + reading, 1},
      {"saved data on show: the viewer still closes", 1, 0, true, 1, 0, false, true, reading, 1},
      {"unsaved, Cancel", 1, 0, true, 0, IDCANCEL, false, false, {}, 0},
      {"unsaved, No", 1, 0, true, 0, IDNO, false, true, reading, 1},
      {"unsaved, Yes, save cancelled or failed", 1, 0, true, 0, IDYES, false, false, {"Save"}, 0},
      {"unsaved, Yes, saved", 1, 0, true, 0, IDYES, true, true, QStringList{"Save"} + reading, 1},
      {"unsaved but hidden: no question", 1, 0, false, 0, 0, false, true, reading, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakePeers peers;
    peers.meters = c.meters;
    peers.metersInDatabase = c.metersInDatabase;
    peers.viewerVisible = c.viewerVisible;
    peers.dataSaved = c.dataSaved;
    peers.saveSucceeds = c.saveSucceeds;
    // The empty-list box is expected only when both the list and the database are empty.
    if (c.meters == 0 && c.metersInDatabase == 0)
      Dialogs().Expect("Информация", "Список приборов пуст.\nСоздайте список приборов "
                                     "(Настройка-Параметры программы-Приборы). ");
    if (c.answer) Dialogs().Expect("Запрос", kReadSaveQuestion, c.answer);
    EXPECT_EQ(ReadSegments(peers), c.reads);
    EXPECT_EQ(peers.calls, c.calls);
    EXPECT_EQ(peers.dataSaved, c.dataSavedAfter);
    // Cleared after each case, so an expectation a case did not use fails under that case's trace.
    Dialogs().VerifyAndClear();
  }
}

TEST(MainWindowReading, TheSaveQuestionOffersYesNoCancel) {
  FakePeers peers;
  peers.viewerVisible = true;
  peers.dataSaved = 0;
  Dialogs().Expect("Запрос", "Параметры работы прибора не сохранены.\nСохранить их в файле?", IDCANCEL);
  ReadSegments(peers);
  // Beyond the text, the one box shown must offer Yes, No and Cancel with the question icon.
  ASSERT_EQ(Dialogs().Shown().size(), 1u);
  EXPECT_EQ(Dialogs().Shown()[0].Buttons(), platform::MB_YESNOCANCEL);
  EXPECT_EQ(Dialogs().Shown()[0].Icon(), platform::MB_ICONQUESTION);
}

TEST(MainWindowClosing, SaveQuestion) {
  struct Case {
    const char* label;
    bool viewerVisible;
    int dataSaved, answer;
    bool saveSucceeds, closes;
  };
  // The question comes only with the viewer shown and the data unsaved. Cancel and a failed save
  // keep the window open.
  const Case cases[] = {
      {"saved", true, 1, 0, false, true},
      {"viewer hidden", false, 0, 0, false, true},
      {"Cancel", true, 0, IDCANCEL, false, false},
      {"No", true, 0, IDNO, false, true},
      {"Yes, save failed or cancelled", true, 0, IDYES, false, false},
      {"Yes, saved", true, 0, IDYES, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakePeers peers;
    peers.viewerVisible = c.viewerVisible;
    peers.dataSaved = c.dataSaved;
    peers.saveSucceeds = c.saveSucceeds;
    if (c.answer)
      Dialogs().Expect("Запрос", "Параметры работы счетчика не сохранены.\nСохранить их в файле?", c.answer);
    EXPECT_EQ(MainWindowMayClose(peers), c.closes);
    Dialogs().VerifyAndClear();
  }
}

TEST(MainWindowRecentFiles, UnsavedDataAreOfferedForSavingFirst) {
  struct Case {
    const char* label;
    int answer;
    bool saveSucceeds, loads;
  };
  const Case cases[] = {
      {"No", IDNO, false, true},
      {"Yes, saved", IDYES, true, true},
      {"Yes, save cancelled", IDYES, false, false},
  };
  const QString path = "/data/270721_143005.QXR";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakePeers peers;
    peers.viewerVisible = true;
    peers.dataSaved = 0;
    peers.saveSucceeds = c.saveSucceeds;
    peers.files = {path};
    // The question comes because the viewer is shown with unsaved data. The load runs only after
    // No or a successful save.
    Dialogs().Expect("Запрос", kOpenSaveQuestion, c.answer);
    EXPECT_EQ(OpenRecentFile(peers, path), c.loads);
    EXPECT_EQ(peers.calls.contains("Load " + path), c.loads);
    Dialogs().VerifyAndClear();
  }
}

TEST(MainWindowRecentFiles, LoadsShowsComparesAndMovesTheEntryUp) {
  FakePeers peers;
  const QString path = "/data/meters/270721_143005.QXR";
  peers.files = {path};
  EXPECT_TRUE(OpenRecentFile(peers, path));
  // Statement windows close before the load. After a good load the viewer shows, the data are
  // compared, the entry moves up, and the data commands are updated.
  EXPECT_EQ(peers.calls, (QStringList{"CloseStatements", "Load " + path, "ShowViewer", "Compare", "Recent " + path,
                                      "UpdateDataActions"}));
  EXPECT_EQ(peers.dialogsFolder, "/data/meters");
}

TEST(MainWindowRecentFiles, FailedLoadStillSetsTheDialogsFolder) {
  FakePeers peers;
  const QString path = "/data/meters/broken.QXR";
  peers.files = {path};
  peers.loadSucceeds = false;
  EXPECT_FALSE(OpenRecentFile(peers, path));
  // The calls stop at Load, yet the dialogs folder is still set from the path.
  EXPECT_EQ(peers.calls, (QStringList{"CloseStatements", "Load " + path}));
  EXPECT_EQ(peers.dialogsFolder, "/data/meters");
}

// The title is saved and restored around the test, because the missing-file box takes the
// application title as its caption.
TEST(MainWindowRecentFiles, MissingFileIsReportedAndNothingElseHappens) {
  const QString title = platform::ApplicationTitle();
  platform::SetApplicationTitle("Заголовок программы");
  FakePeers peers;
  peers.dialogsFolder = "/before";
  Dialogs().Expect("Заголовок программы", "Файл не найден: /gone/old.QXR");
  EXPECT_FALSE(OpenRecentFile(peers, "/gone/old.QXR"));
  // Statement windows close even when the file is gone; nothing else runs and the dialogs folder
  // keeps its value.
  EXPECT_EQ(peers.calls, QStringList{"CloseStatements"});
  EXPECT_EQ(peers.dialogsFolder, "/before");
  ASSERT_EQ(Dialogs().Shown().size(), 1u);
  EXPECT_EQ(Dialogs().Shown()[0].Icon(), platform::MB_ICONERROR);
  platform::SetApplicationTitle(title);
}

TEST(MainWindowStartupFile, OnlyAnExistingDataFileLoadsOrOneWhoseNameCannotBeGiven) {
  struct Case {
    const char* label;
    QString path;
    bool exists;
    bool loads;
    QString folder;
  };
  // The extension is matched case-insensitively. A missing file leaves the dialogs folder at the
  // fallback argument "/opt/kelvor", while an existing one sets its own folder.
  const Case cases[] = {
      {"lower-case extension", "/data/a/270721_143005.qxr", true, true, "/data/a"},
      {"mixed-case extension", "/data/a/b.QxR", true, true, "/data/a"},
      {"another extension", "/data/a/notes.txt", true, false, "/data/a"},
      {"no extension", "/data/a/QXR", true, false, "/data/a"},
      {"missing file", "/data/a/gone.QXR", false, false, "/opt/kelvor"},
      // A name in bytes that are no UTF-8: the load is tried, and says why it fails.
      {"data file whose name was no UTF-8", QStringLiteral("/data/a/caf\uFFFD.QXR"), false, true, "/opt/kelvor"},
      {"other file whose name was no UTF-8", QStringLiteral("/data/a/caf\uFFFD.txt"), false, false, "/opt/kelvor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakePeers peers;
    if (c.exists) peers.files = {c.path};
    OpenStartupFile(peers, c.path, "/opt/kelvor");
    EXPECT_EQ(peers.calls.contains("Load " + c.path), c.loads);
    EXPECT_EQ(peers.calls.contains("Recent " + c.path), c.loads);
    EXPECT_EQ(peers.dialogsFolder, c.folder);
  }
}

TEST(MainWindowDataActions, EnabledStates) {
  struct Case {
    const char* label;
    DataActionInputs in;
    std::optional<DataActionStates> states;
  };
  // A baseline with every input on and 25 rows per grid; each case changes one thing through
  // `with`.
  DataActionInputs shown;
  shown.ViewerVisible = shown.ViewerEnabled = shown.HourWindowExists = shown.DailyWindowExists = true;
  shown.HourRows = shown.DailyRows = 25;
  auto with = [&](auto change) {
    DataActionInputs in = shown;
    change(in);
    return in;
  };
  // From the cases: a one-row hourly grid turns off the second state and a one-row daily grid the
  // third. Terminating, a disabled window or destruction gives no states at all.
  const Case cases[] = {
      {"viewer with data", shown, DataActionStates{true, true, true}},
      {"hourly grid of one row", with([](auto& in) { in.HourRows = 1; }), DataActionStates{true, false, true}},
      {"daily grid of one row", with([](auto& in) { in.DailyRows = 1; }), DataActionStates{true, true, false}},
      {"viewer hidden", with([](auto& in) { in.ViewerVisible = false; }), DataActionStates{false, false, false}},
      {"viewer disabled: the daily command stays",
       with([](auto& in) { in.ViewerEnabled = false; }), DataActionStates{false, false, true}},
      {"no statement windows",
       with([](auto& in) { in.HourWindowExists = in.DailyWindowExists = false; }), DataActionStates{true, false, false}},
      {"terminating", with([](auto& in) { in.Terminating = true; }), std::nullopt},
      {"window disabled", with([](auto& in) { in.WindowDisabled = true; }), std::nullopt},
      {"being destroyed", with([](auto& in) { in.Destroying = true; }), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(DataActionStatesFor(c.in), c.states);
  }
}

TEST(MainWindowSession, AnswersWithThePortOpenAndClosed) {
  // While the port is open the end-session query is refused with 0; otherwise it is allowed with
  // 1.
  EXPECT_EQ(QueryEndSessionAnswer(true), 0);
  EXPECT_EQ(QueryEndSessionAnswer(false), 1);

  struct Case {
    int event;
    bool portOpen;
    long answer;
    QStringList lines;
  };
  const QString query = "Запрос системы энергосбережения на переход в сберегающий режим";
  // Suspend with the port open is denied and logs an extra line. Other events answer 0, and an
  // unknown event is logged with its number, e.g. 7.
  const Case cases[] = {
      {kPowerQuerySuspend, true, kBroadcastQueryDeny, {query, "Отказано-идет чтение из порта"}},
      {kPowerQuerySuspend, false, 1, {query}},
      {kPowerStatusChange, true, 0, {"Изменился режим работы системы энергосбережения"}},
      {7, false, 0, {"Событие системы энергосбережения 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    const PowerBroadcastAnswer a = PowerBroadcastAnswerFor(c.event, c.portOpen);
    EXPECT_EQ(a.Answer, c.answer);
    EXPECT_EQ(a.LogLines, c.lines);
  }
  // Pins the deny constant's value, so changing it fails here.
  EXPECT_EQ(kBroadcastQueryDeny, 0x424D5144);
}

TEST(MainWindowSession, SettingChangeRestoresTheProgramsFormats) {
  const platform::FormatSettings saved = platform::CurrentFormatSettings();
  platform::FormatSettings russian = saved;
  russian.DecimalSeparator = u',';
  russian.DateSeparator = u'/';
  russian.TimeSeparator = u'-';
  russian.ShortDateFormat = "dd.MM.yy";
  // Other separators are set first, so the test shows that SettingChangeAnswer resets them rather
  // than leaving them in place.
  platform::SetFormatSettings(russian);

  EXPECT_EQ(SettingChangeAnswer(), 1);
  const platform::FormatSettings now = platform::CurrentFormatSettings();
  // The program's own formats: point decimals, dot-separated dates and colon times, visible in
  // FloatToStrF's "1.50".
  EXPECT_EQ(now.DecimalSeparator, u'.');
  EXPECT_EQ(now.DateSeparator, u'.');
  EXPECT_EQ(now.TimeSeparator, u':');
  EXPECT_EQ(now.ShortDateFormat, "dd.mm.yyyy");
  EXPECT_EQ(platform::FloatToStrF(1.5, platform::FloatFormat::Fixed, 15, 2), "1.50");
  // Restored so that later tests see the formats they started with.
  platform::SetFormatSettings(saved);
}

TEST(MainWindowPreparedReport, OnlyOurFp3FilesArePreviewed) {
  QTemporaryDir dir;
  platform::TfrxPreparedPages pages;
  pages.Name = "Ведомость";
  pages.Pages().push_back({});
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  // The same pages are written under a lower-case and an upper-case .fp3 name, and under another
  // extension. A .fp3 not written by SaveToBytes is added alongside.
  const QString lower = write("отчёт.fp3", pages.SaveToBytes());
  const QString upper = write("ОТЧЁТ.FP3", pages.SaveToBytes());
  const QString other = write("отчёт.qrp", pages.SaveToBytes());
  const QString foreign = write("чужой.fp3", "<preparedreport><page/></preparedreport>");

  for (const QString& file : {lower, upper}) {
    SCOPED_TRACE(file.toStdString());
    int shownPages = -1;
    // The scripted preview records the shown page count; the single saved page must come back as
    // 1.
    testsupport::ReportUi().ExpectPreview([&](platform::TfrxPreviewForm& form) { shownPages = form.PageCount(); });
    EXPECT_EQ(ShowPreparedReportFile(file), PreparedReportOutcome::Shown);
    EXPECT_EQ(shownPages, 1);
    testsupport::ReportUi().VerifyAndClear();
  }
  // Another extension is ignored with no box. A foreign .fp3 is refused with an error naming the
  // file.
  EXPECT_EQ(ShowPreparedReportFile(other), PreparedReportOutcome::Ignored);
  Dialogs().Expect("Ошибка", "Не удалось прочитать файл отчёта " + foreign);
  EXPECT_EQ(ShowPreparedReportFile(foreign), PreparedReportOutcome::Refused);
}

}  // namespace
