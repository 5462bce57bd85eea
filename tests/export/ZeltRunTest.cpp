// The export run: the save dialog, the checks of the chosen name, the file
// and what the user is told.

#include "tests/export/ZeltFixture.h"

#include "common/Uses.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <sys/stat.h>

using namespace zelttest;
using testsupport::Dialogs;
using testsupport::FileDialogs;

namespace {

// Returns an empty array when the file cannot be opened, so a missing output file fails any
// comparison with a non-empty export instead of stopping the test.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is truncated first, so no earlier content remains; ASSERT_TRUE in a void helper returns
// only from the helper, so the calling test goes on even if the open fails.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The fixture points the clock and the program folder at fixed values and puts three templates in
// the temporary folder, so every run finds its templates and its output can be compared byte for
// byte with Expected.
class ZeltRunTest : public ZeltTest {
protected:
  ZeltRunTest() {
    // The override keeps the address of now_, which lives as long as the fixture, so every clock
    // read during a test sees the same moment.
    platform::SetNowOverride(&now_);
    platform::SetProgramFolderOverride(dir.path());
    // Writes the templates for types 0, 1 and 2; templates_ lists the three names FilesInFolder
    // then reports, in name order.
    for (int type = 0; type < 3; ++type) WriteTemplate(type, Page(kTwoChannels));
  }
  // Resets the program folder and the shell opener so a later test sees neither this test's folder
  // nor an opener lambda that captured this test's locals.
  ~ZeltRunTest() override {
    platform::SetProgramFolderOverride(QString());
    platform::SetShellOpener(nullptr);
  }

  // The bytes one export of this request gives (the clock is pinned).
  QByteArray Expected() {
    // Builds the statement on a separate CannedMeter filled with the same named texts, so the
    // meter under test keeps its busy state and call record as the test left them.
    CannedMeter twin;
    FillNamedTexts(twin);
    return ZeltExport(twin, request).BuildStatement();
  }

  // QDir::System makes a named pipe show up too; sorting by name puts the upper-case template
  // names before "old.html".
  QStringList FilesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::System, QDir::Name); }
  const QStringList templates_ = {"CO.HTML", "GVS.HTML", "TE.HTML"};

  // Adding 0.5 to Day's result moves the pinned moment half a day into that day.
  TDateTime now_ = Day(2024, 4, 2) + 0.5;
};

// The dialog callback records meter.IsBusy(), so the test requires the meter to stay busy while
// the save dialog is open and to be released once RunZeltExport returns.
TEST_F(ZeltRunTest, SavesWhereTheUserChoseAndSaysSo) {
  const QString path = dir.filePath(QStringLiteral("out.html"));
  bool busy_meanwhile = false;
  FileDialogs().Expect([&](const platform::FileDialogRequest& r) {
    busy_meanwhile = meter.IsBusy();
    EXPECT_EQ(r.mode, platform::FileDialogRequest::Mode::Save);
    EXPECT_EQ(r.title, QStringLiteral("Экспорт в ЗЕЛТ HTML"));
    EXPECT_EQ(r.filter, QStringLiteral("HTML файлы|*.html"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("html"));
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(r.fileName, QStringLiteral("001234 за Март 2024 на ТЭ.html"));
    // The proposed folder carries a trailing slash.
    EXPECT_EQ(r.folder, dir.path() + QLatin1Char('/'));
    platform::FileDialogResult result;
    result.accepted = true;
    result.fileName = path;
    return result;
  });
  // The information text is the fixed prefix followed by the full chosen path.
  Dialogs().Expect(QStringLiteral("Информация"), QStringLiteral("Протокол сохранен в файле ") + path);
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::Close);
  EXPECT_TRUE(busy_meanwhile);
  EXPECT_FALSE(meter.IsBusy());
  EXPECT_EQ(ReadAll(path), Expected());
  EXPECT_EQ(Dialogs().Shown().back().flags,
            platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
}

// The 200000-byte old file is longer than the export, so matching Expected exactly shows the file
// was truncated, not just overwritten from its start with the old tail left behind.
TEST_F(ZeltRunTest, ALongerFileIsReplacedWhole) {
  const QString path = dir.filePath(QStringLiteral("old.html"));
  WriteAll(path, QByteArray(200000, 'x'));
  FileDialogs().ExpectAccept(path);
  // The chosen path exists, so a replace question comes before the write and the closing message
  // after it.
  Dialogs().ExpectReplaceQuestion(path);
  Dialogs().ExpectAny();
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::Close);
  EXPECT_EQ(ReadAll(path), Expected());
}

TEST_F(ZeltRunTest, CancellingWritesNothing) {
  // A cancelled dialog still ends with Close, and the folder holds only the three templates.
  FileDialogs().ExpectCancel();
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::Close);
  EXPECT_EQ(FilesInFolder(), templates_);
}

// The names differ from the templates only in case, or lie in another folder, or are the very
// template GVS.HTML; each is refused with an error box while the run still ends with Close.
TEST_F(ZeltRunTest, TemplateNamesAreRefused) {
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  const QString names[] = {dir.filePath(QStringLiteral("te.html")), dir.filePath(QStringLiteral("sub/Co.Html")),
                           dir.filePath(QStringLiteral("GVS.HTML"))};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    // GVS.HTML is read before each attempt, so even choosing that file itself must leave its bytes
    // unchanged.
    const QByteArray before = ReadAll(dir.filePath(QStringLiteral("GVS.HTML")));
    FileDialogs().ExpectAccept(name);
    // Whether te.html counts as existing depends on the filesystem's case handling, so the replace
    // question is queued only when QFile::exists says the file is there.
    if (QFile::exists(name)) Dialogs().ExpectReplaceQuestion(name);
    Dialogs().Expect(QStringLiteral("KelvorM"), QStringLiteral("Имя файла ") + name +
                                                    QStringLiteral(" зарезервировано.\nВыберите другое имя"));
    EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::Close);
    EXPECT_EQ(FilesInFolder(), templates_);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("sub"))).isEmpty());
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("GVS.HTML"))), before);
    EXPECT_EQ(Dialogs().Shown().back().flags, platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
  }
}

// The cases show the check matches only the last path component, ignoring ASCII case: an added
// suffix, a shorter extension, look-alike Cyrillic letters, a trailing slash, a prefix or a
// trailing blank are all not reserved.
TEST_F(ZeltRunTest, IsReservedTemplateNameLooksAtTheNameOnly) {
  const struct {
    const char* path;
    bool reserved;
  } cases[] = {
      {"TE.HTML", true},          {"/a/b/te.html", true},  {"x/Gvs.Html", true},   {"cO.hTmL", true},
      {"/a/CO.HTML.bak", false},  {"/a/TE.HTM", false},    {"/a/ТЕ.HTML", false},  {"/a/TE.HTML/", false},
      {"/a/xTE.HTML", false},     {"TE.HTML ", false},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromUtf8(c.path);
    // One message box is queued for each reserved path, so a true result shows the refusal itself.
    if (c.reserved) Dialogs().ExpectAny();
    EXPECT_EQ(IsReservedTemplateName(path), c.reserved) << c.path;
  }
}

// The run fails partway through the write, yet the old file keeps "old", no other file is left in
// the folder, and StayOpen lets the user pick again.
TEST_F(ZeltRunTest, AFailedWriteKeepsTheOldFileAndTheDialog) {
  const QString path = dir.filePath(QStringLiteral("old.html"));
  WriteAll(path, "old");
  const QByteArray bytes = Expected();
  {
    // The size limit is half the export's length and lasts only for this block, so the reads and
    // the second run below are not capped.
    testsupport::FileSizeLimit limit(static_cast<rlim_t>(bytes.size() / 2));
    FileDialogs().ExpectAccept(path);
    Dialogs().ExpectReplaceQuestion(path);
    Dialogs().ExpectAny();
    EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::StayOpen);
  }
  EXPECT_EQ(ReadAll(path), QByteArray("old"));
  EXPECT_EQ(FilesInFolder(), (QStringList{"CO.HTML", "GVS.HTML", "TE.HTML", "old.html"}));
  const platform::MessageBoxRequest& box = Dialogs().Shown().back();
  EXPECT_EQ(box.caption, QStringLiteral("KelvorM"));
  EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
  EXPECT_EQ(box.Icon(), platform::MB_ICONERROR);

  // A folder that does not exist.
  const QString nowhere = dir.filePath(QStringLiteral("none/out.html"));
  // Nothing exists at this path, so no replace question is queued, only the error box that names
  // the path.
  FileDialogs().ExpectAccept(nowhere);
  Dialogs().ExpectAny();
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::StayOpen);
  EXPECT_TRUE(Dialogs().Shown().back().text.contains(nowhere));
}

TEST_F(ZeltRunTest, OpeningTheFileReplacesTheMessage) {
  QStringList opened;
  // The opener records each name and reports failure; no information box is queued, so opening the
  // file takes the place of the message even when the opener fails.
  platform::SetShellOpener([&opened](const QString& name) {
    opened << name;
    return false;  // the desktop cannot: the file stays written all the same
  });
  request.OpenAfterExport = true;
  const QString path = dir.filePath(QStringLiteral("open.html"));
  FileDialogs().ExpectAccept(path);
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::Close);
  EXPECT_EQ(opened, QStringList{path});
  EXPECT_EQ(ReadAll(path), Expected());
}

// A period whose last day lies before its first is refused before the
// meter is asked for anything.
TEST_F(ZeltRunTest, AReversedPeriodIsRefused) {
  // The last day is set one day before the first.
  request.DateTo = request.DateFrom - 1;
  Dialogs().Expect(QStringLiteral("KelvorM"), QStringLiteral("Последний день периода раньше первого."));
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::StayOpen);
  // An empty call record and no report in progress show the period was checked before the meter
  // was used.
  EXPECT_TRUE(meter.Calls.empty());
  EXPECT_FALSE(meter.ReportInProgress);
}

// The page with `depth` elements nested in its body.
QByteArray DeepPage(int depth) {
  // Every "<p>x</p>" in the page is replaced; depth 3 gives "<i><i><i>x</i></i></i>".
  QByteArray page = Page(kTwoChannels);
  const QByteArray body = "<p>x</p>";
  return page.replace(body, QByteArray("<i>").repeated(depth) + "x" + QByteArray("</i>").repeated(depth));
}

TEST_F(ZeltRunTest, ADeeplyNestedTemplateIsExported) {
  // Nesting 10000 deep is accepted and written with all its closing tags, while the failure test
  // below refuses 50000.
  WriteTemplate(kZeltTE, DeepPage(10000));
  const QString path = dir.filePath(QStringLiteral("deep.html"));
  FileDialogs().ExpectAccept(path);
  Dialogs().ExpectAny();
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::Close);
  EXPECT_TRUE(ReadAll(path).contains(QByteArray("</i>").repeated(10000)));
}

TEST_F(ZeltRunTest, ATemplateThatFailsIsReportedAndNothingWritten) {
  // Each case rewrites TE.HTML, then expects StayOpen, an error box naming the template's path and
  // the case's phrase, and no new file in the folder.
  const QString fifo = dir.filePath(QStringLiteral("TE.HTML"));
  const struct {
    const char* what;
    std::function<void()> write;
    const char* says;
  } cases[] = {
      {"no protocol script", [&] { WriteTemplate(kZeltTE, "<html><head/></html>"); }, "AVProtocol"},
      {"not well-formed", [&] { WriteTemplate(kZeltTE, "<html><head>&nbsp;</head></html>"); }, "nbsp"},
      {"nested 50,000 deep", [&] { WriteTemplate(kZeltTE, DeepPage(50000)); }, "вложены глубже"},
      {"nested 1,000,000 deep", [&] { WriteTemplate(kZeltTE, DeepPage(1000000)); }, "вложены глубже"},
      {"larger than a page", [&] { WriteTemplate(kZeltTE, Page(kTwoChannels) + QByteArray(9 << 20, ' ')); },
       "больше 8 МБ"},
      {"a pipe",
       [&] {
         // The pipe case comes last because it turns TE.HTML into a FIFO; opening a FIFO with no
         // writer blocks, so the run has to reject it by file type.
         QFile::remove(fifo);
         ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
       },
       "не обычный файл"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    Dialogs().ExpectAny();
    EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::StayOpen);
    const platform::MessageBoxRequest& box = Dialogs().Shown().back();
    EXPECT_EQ(box.caption, QStringLiteral("KelvorM"));
    EXPECT_TRUE(box.text.contains(dir.filePath(QStringLiteral("TE.HTML")))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.says))) << box.text.toStdString();
    EXPECT_EQ(FilesInFolder(), templates_);
  }
}

// The constant changes every seal: one of another form exports nothing.
TEST_F(ZeltRunTest, ASealConstantOfAnotherFormIsRefused) {
  // Lengths are 0, 17, 19, then three of 18 characters holding a hyphen, a blank or a Cyrillic
  // letter, so the check counts characters and wants each one to be a Latin letter or digit.
  for (const char* constant : {"", "ABCDEFGHIJ0123456", "ABCDEFGHIJ012345678", "ABCDEFGHIJ01234-67",
                               "ABCDEFGHIJ0123456 ", "ABCDEFGHIJ0123456Ж"}) {
    SCOPED_TRACE(constant);
    request.SealConstant = QString::fromUtf8(constant);
    Dialogs().Expect(QStringLiteral("KelvorM"),
                     QStringLiteral("Константа печати ZELT_SEAL_CONSTANT в разделе PARAMS файла настроек должна "
                                    "состоять из 18 латинских букв и цифр.\nВедомость не экспортирована."));
    EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::StayOpen);
    // The meter's call record stays empty, so the constant is checked before the meter is asked
    // for anything.
    EXPECT_TRUE(meter.Calls.empty());
    EXPECT_EQ(FilesInFolder(), templates_);
  }
  // Eighteen mixed-case Latin letters and digits pass; the run reaches the save dialog, and
  // cancelling ends it with Close.
  request.SealConstant = QStringLiteral("abcdefghij0123456Z");
  FileDialogs().ExpectCancel();
  EXPECT_EQ(RunZeltExport(meter, request), ZeltRunEnd::Close);
}

TEST_F(ZeltRunTest, TheProposedNameIsABareName) {
  const struct {
    QString address;
    QString name;
  } cases[] = {
      {"  ", "001234 за Март 2024 на ТЭ.html"},
      {"", "001234 за Март 2024 на ТЭ.html"},
      {"ул. Мира, 5", "ул. Мира, 5,001234 за Март 2024 на ТЭ.html"},
      {" ул. Мира ", " ул. Мира ,001234 за Март 2024 на ТЭ.html"},
      {"../../etc", ".._.._etc,001234 за Март 2024 на ТЭ.html"},
      {"..", "..,001234 за Март 2024 на ТЭ.html"},
      {"a\\b\tc\nd", "a_b_c_d,001234 за Март 2024 на ТЭ.html"},
  };
  for (const auto& c : cases) {
    meter.Address = c.address;
    EXPECT_EQ(ZeltExport(meter, request).DefaultStatementFileName(), c.name) << c.address.toStdString();
  }
  // Month and year come from DateFrom: the last day of a year gives that year's last month.
  request.TypeItem = kZeltGVS;
  request.DateFrom = Day(2023, 12, 31);
  meter.Address.clear();
  EXPECT_EQ(ZeltExport(meter, request).DefaultStatementFileName(), QStringLiteral("001234 за Декабрь 2023 на ГВС.html"));
}

// The save dialog starts in the folder of the meter's data file when it
// still exists, else in the meter's data folder, else in the program folder.
TEST_F(ZeltRunTest, TheSaveDialogStartsNearTheMetersData) {
  // Only "data" and the meter's "001234" folder exist, so a data file in a missing folder or no
  // data file at all falls back to the meter's folder, which carries a trailing slash.
  QDir(dir.path()).mkdir(QStringLiteral("data"));
  QDir(dir.path()).mkdir(QStringLiteral("001234"));
  const struct {
    QString file;
    QString folder;
  } cases[] = {
      {dir.filePath(QStringLiteral("data/x.QXR")), dir.filePath(QStringLiteral("data"))},
      {dir.filePath(QStringLiteral("gone/x.QXR")), dir.filePath(QStringLiteral("001234/"))},
      {QString(), dir.filePath(QStringLiteral("001234/"))},
  };
  for (const auto& c : cases) {
    meter.FileName = c.file;
    FileDialogs().ExpectCancel();
    // The result is ignored; only the folder the dialog was asked to open matters.
    RunZeltExport(meter, request);
    EXPECT_EQ(FileDialogs().Shown().back().folder, c.folder) << c.file.toStdString();
  }
  // No folder was made for serial 99, so the dialog starts in the program folder.
  meter.SetSerialNumber(99);
  FileDialogs().ExpectCancel();
  RunZeltExport(meter, request);
  EXPECT_EQ(FileDialogs().Shown().back().folder, dir.path() + QLatin1Char('/'));
}

}  // namespace
