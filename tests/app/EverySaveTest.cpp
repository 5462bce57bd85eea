// Every save of the program on a full disk and into a read-only folder: the
// save says that it failed, the old file stays byte for byte, no temporary
// file is left, and with room again the same save writes the whole file.
// A new kind of save joins the table.
//
// The full disk is a file-size limit of half the new file: the files are
// small, so that a writer that buffers them hits the limit only when it
// flushes, where a failure is easily lost.

#include "export/ZeltExport.h"
#include "meterdb/MeterDatabase.h"
#include "platform/DataFileType.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/RecentFilesStore.h"
#include "platform/XmlDocument.h"
#include "platform/report/ExportFilters.h"
#include "tests/meterdb/ExampleMeter.h"
#include "tests/meters/SampleMeters.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ObeyFilePermissions.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "viewer/DataFileLoad.h"
#include "viewer/DataFileSave.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::Dialogs;

// Returns the whole file, or the marker "<missing>" when it cannot be opened, so a save that
// deleted the old file never compares equal to old content, even empty content.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first, because nested names such as "mime/packages/..." need them.
// ASSERT_TRUE in a void helper returns only from this helper; the calling test still goes on.
void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Hidden and system entries are listed too, so a leftover temporary file whose name starts with a
// dot is counted. Sorting makes two listings comparable with EXPECT_EQ.
QStringList FilesIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  names.sort();
  return names;
}

// Whether `save` reported success: it answered true and showed no error box.
bool Succeeded(const std::function<bool()>& save) {
  // Only boxes shown during this call count: the scan starts at the count taken before it, so
  // error boxes from earlier saves in the same test do not fail this one. One error box turns even
  // a true answer into false.
  const std::size_t before = Dialogs().Shown().size();
  const bool answer = save();
  for (std::size_t i = before; i < Dialogs().Shown().size(); ++i)
    if (Dialogs().Shown()[i].Icon() == platform::MB_ICONERROR) return false;
  return answer;
}

// Builds the same report on every call, so it serves both as export input and as the expected
// value of the fp3 round trip (loaded == Pages()).
platform::TfrxPreparedPages Pages() {
  platform::TfrxPreparedPages pages;
  pages.Name = QStringLiteral("Ведомость");
  platform::TfrxPreparedPage page;  // a small page keeps every file small
  page.Width = 100;
  page.Height = 40;
  for (int i = 0; i < 3; ++i) {
    platform::TfrxPreparedObject memo;
    memo.Name = QStringLiteral("Memo%1").arg(i);
    // Rows 8 units apart, each 7 high: tops at 5, 13 and 21, all inside the 40-high page.
    memo.Rect = QRectF(5, 5 + 8 * i, 80, 7);
    memo.Text = QStringLiteral("Строка %1 ведомости").arg(i);
    memo.Frame.Typ = platform::ftAll;
    page.Objects.push_back(memo);
  }
  pages.Pages().push_back(page);
  return pages;
}

// Makes a table save function for an export filter, with its dialog off and the file name in the
// given folder. The captured `file` pointer must outlive the lambda; string literals do.
template <class Filter>
std::function<bool(const QString&)> ExportTo(const char* file) {
  return [file](const QString& folder) {
    Filter filter;
    filter.ShowDialog = false;
    filter.FileName = folder + u'/' + QLatin1String(file);
    return filter.Export(Pages());
  };
}

// A zip package that ends with its directory.
bool WholeZip(const QByteArray& bytes) {
  // A zip's end-of-central-directory record is 22 bytes when it has no comment. A complete package
  // therefore has its last "PK\x05\x06" exactly 22 bytes before the end. A package cut off at
  // flush has it elsewhere or not at all.
  return bytes.startsWith("PK\x03\x04") && bytes.lastIndexOf("PK\x05\x06") == bytes.size() - 22;
}

const QStringList kMeters{"000011", "000012", "000013"};
const QStringList kRecent{"/data/первый.QXR", "/data/второй.QXR", "/data/третий.QXR"};
const QString kPort = QStringLiteral("/dev/serial/by-id/usb-Преобразователь_интерфейса-if00-port0");

// One row of the table. `file` may name a subfolder, and the test then works in that subfolder.
struct SaveKind {
  const char* name;
  const char* file;  // in the folder given to the functions
  // What the save needs besides, and an older file of its own kind when the
  // save rewrites one (else the file holds a few unrelated bytes).
  std::function<void(const QString& folder)> prepare;
  // Saves; true when the save reported success.
  std::function<bool(const QString& folder)> save;
  // Whether the file holds the whole save.
  std::function<bool(const QString& path)> whole;
};

std::vector<SaveKind> SaveKinds() {
  return {
      {"INI file", "KelvorM.ini", nullptr,
       [](const QString& folder) {
         // IniFile reports a failed write by throwing platform::Exception; the catch turns it into
         // the false the table expects.
         try {
           platform::IniFile(folder + QStringLiteral("/KelvorM.ini"))
               .WriteString(QStringLiteral("PARAMS"), QStringLiteral("RS232PORT"), kPort);
         } catch (const platform::Exception&) {
           return false;
         }
         return true;
       },
       [](const QString& path) {
         return platform::IniFile(path).ReadString(QStringLiteral("PARAMS"), QStringLiteral("RS232PORT"), {}) == kPort;
       }},
      {"meter database", "QXMeters.db",
       [](const QString& folder) {
         // Writes an older database that holds only 000001, so the save under test loads it and
         // rewrites it with more meters.
         MeterDatabase db;
         db.DbFileName = folder + QStringLiteral("/QXMeters.db");
         db.Meters.Add(QStringLiteral("000001"), std::make_unique<tagCOUNTER_DESCR>(ExampleMeter()));
         db.SaveMeterDatabase();
       },
       [](const QString& folder) {
         // The lambda itself always answers true, so a failed database save shows up only as an
         // error box caught by Succeeded.
         return Succeeded([&] {
           MeterDatabase db;
           db.DbFileName = folder + QStringLiteral("/QXMeters.db");
           db.LoadMeterDatabase();
           for (const QString& number : kMeters)
             db.Meters.Add(number, std::make_unique<tagCOUNTER_DESCR>(ExampleMeter()));
           db.SaveMeterDatabase();
           return true;
         });
       },
       [](const QString& path) {
         MeterDatabase db;
         db.DbFileName = path;
         db.LoadMeterDatabase();
         // Whole only when the reloaded list is 000001 followed by the three added numbers, in
         // that order.
         return db.Meters.Texts() == QStringList{"000001"} + kMeters;
       }},
      {"data file", "data.QXR", nullptr,
       [](const QString& folder) {
         const auto meter = samples::SampleMeter(*samples::FindFamily("normal"));
         return Succeeded([&] { return SaveDataFile(*meter, folder + QStringLiteral("/data.QXR")); });
       },
       [](const QString& path) {
         const LoadedDataFile loaded = LoadDataFileMeter(path);
         return loaded.Meter && loaded.Meter->HourCount == 3 && loaded.Meter->EventCount == 4;
       }},
      {"prepared report", "report.fp3", nullptr,
       [](const QString& folder) { return Pages().SaveToFile(folder + QStringLiteral("/report.fp3")); },
       [](const QString& path) {
         platform::TfrxPreparedPages loaded;
         return loaded.LoadFromFile(path) && loaded == Pages();
       }},
      {"ZELT statement", "statement.html",
       [](const QString& folder) {
         // The ZELT export reads its templates from TemplateFolder, so prepare copies the three
         // HTML templates into the save folder.
         for (const char* name : {"TE.HTML", "CO.HTML", "GVS.HTML"})
           QFile::copy(QStringLiteral(KELVOR_SOURCE_DIR "/resources/zelt/") + QLatin1String(name),
                       folder + u'/' + QLatin1String(name));
       },
       [](const QString& folder) {
         const auto meter = samples::SampleMeter(*samples::FindFamily("normal"), 72, 3, 4);
         ZeltExportRequest request;
         request.DateFrom = samples::DayStamp(0);
         request.DateTo = samples::DayStamp(2);
         request.TemplateFolder = folder;
         request.SealConstant = QStringLiteral("ABCDEFGHIJ01234567");
         const QString path = folder + QStringLiteral("/statement.html");
         // The scripted file dialog answers with the path. When the file already exists, as on the
         // later saves into `dir`, the replace question is expected too.
         testsupport::FileDialogs().ExpectAccept(path);
         if (QFile::exists(path)) Dialogs().ExpectReplaceQuestion(path);
         return Succeeded([&] { return RunZeltExport(*meter, request) == ZeltRunEnd::Close; });
       },
       [](const QString& path) {
         const QByteArray bytes = Bytes(path);
         platform::XmlDocument document;
         // The first three bytes are the UTF-8 byte order mark and are skipped before parsing.
         // Both the mark and the closing tag must be present, so a file cut off at either end
         // fails.
         document.LoadFromBytes(bytes.mid(3), path);
         return bytes.startsWith("\xEF\xBB\xBF") && document.Markup().contains("</AV_PROTOCOL>");
       }},
      {"PDF", "report.pdf", nullptr, ExportTo<platform::TfrxPDFExport>("report.pdf"),
       [](const QString& path) {
         const QByteArray bytes = Bytes(path);
         // A whole PDF starts with its header and ends with the end-of-file marker; a truncated
         // one lacks the end.
         return bytes.startsWith("%PDF-") && bytes.endsWith("%%EOF\n");
       }},
      {"JPEG", "report.jpg", nullptr, ExportTo<platform::TfrxJPEGExport>("report.jpg"),
       [](const QString& path) {
         const QByteArray bytes = Bytes(path);
         // JPEG data run from the start-of-image marker FF D8 to the end-of-image marker FF D9.
         return bytes.startsWith("\xFF\xD8") && bytes.endsWith("\xFF\xD9");
       }},
      {"XLSX", "report.xlsx", nullptr, ExportTo<platform::TfrxXLSXExport>("report.xlsx"),
       [](const QString& path) { return WholeZip(Bytes(path)); }},
      {"DOCX", "report.docx", nullptr, ExportTo<platform::TfrxDOCXExport>("report.docx"),
       [](const QString& path) { return WholeZip(Bytes(path)); }},
      {"ODS", "report.ods", nullptr, ExportTo<platform::TfrxODSExport>("report.ods"),
       [](const QString& path) { return WholeZip(Bytes(path)); }},
      {"RTF", "report.rtf", nullptr, ExportTo<platform::TfrxRTFExport>("report.rtf"),
       [](const QString& path) {
         // Trimmed so that trailing whitespace after the closing brace still counts as whole.
         const QByteArray bytes = Bytes(path).trimmed();
         return bytes.startsWith("{\\rtf1") && bytes.endsWith('}');
       }},
      {"data-file type", "mime/packages/QXRFile_QX-61.xml", nullptr,
       [](const QString& folder) { return platform::RegisterDataFileType(QStringLiteral("/opt/kelvor/KelvorM"), folder); },
       [](const QString& path) { return Bytes(path) == platform::DataFileMimePackage(); }},
      {"desktop entry", "applications/kelvorm-qxrfile.desktop", nullptr,
       [](const QString& folder) { return platform::RegisterDataFileType(QStringLiteral("/opt/kelvor/KelvorM"), folder); },
       [](const QString& path) {
         return Bytes(path) == platform::DataFileDesktopEntry(QStringLiteral("/opt/kelvor/KelvorM"));
       }},
      {"recent files", "Recent Files", nullptr,
       [](const QString& folder) { return platform::RecentFilesStore(folder + QStringLiteral("/Recent Files")).Write(kRecent); },
       [](const QString& path) { return platform::RecentFilesStore(path).Read() == kRecent; }},
  };
}

// Each kind is first saved into a clean reference folder to learn its size and the files a good
// save leaves behind. It is then saved into `dir` under a full disk, into a read-only folder, and
// once more with room again.
TEST(EverySave, FailsWholeOrSucceedsWhole) {
  // Unscripted boxes are allowed because the failing saves are expected to show error boxes that
  // no case scripts.
  Dialogs().AllowUnscripted();
  const QByteArray kOld = "the previous content\n";
  for (const SaveKind& kind : SaveKinds()) {
    SCOPED_TRACE(kind.name);
    QTemporaryDir reference, dir;
    if (kind.prepare) kind.prepare(reference.path());
    ASSERT_TRUE(kind.save(reference.path()));
    const QString reference_file = reference.filePath(QLatin1String(kind.file));
    ASSERT_TRUE(kind.whole(reference_file));
    const qint64 size = QFileInfo(reference_file).size();
    // The limit below is half this size. A small file makes a buffering writer fail only at flush,
    // which is the case under test.
    ASSERT_LT(size, 16 * 1024) << "a small file, which a buffering writer holds until it flushes";

    const QString path = dir.filePath(QLatin1String(kind.file));
    // The file's own folder, which for nested names like "applications/..." lies below dir.
    const QString folder = QFileInfo(path).absolutePath();
    if (kind.prepare) kind.prepare(dir.path());
    // The stale content is written only when prepare made no older file of the kind's own.
    if (!QFile::exists(path)) Put(path, kOld);
    const QByteArray old = Bytes(path);
    const QStringList files = FilesIn(folder);

    {
      // Limits file size to half the reference, e.g. a 6000-byte file gets 3000 bytes, so no
      // complete write fits. The scope ends before the checks so the limit is lifted.
      testsupport::FileSizeLimit full_disk(static_cast<rlim_t>(size / 2));
      EXPECT_FALSE(kind.save(dir.path())) << "full disk";
    }
    EXPECT_EQ(Bytes(path), old) << "full disk";
    EXPECT_EQ(FilesIn(folder), files) << "full disk";

    {
      testsupport::ObeyFilePermissions obey;
      // Owner read and execute only: the old file can still be read and the folder listed, but
      // nothing can be created in the folder.
      ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
      EXPECT_FALSE(kind.save(dir.path())) << "read-only folder";
      // Write permission is restored inside the scope, before the checks and the final save, which
      // need a writable folder.
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(Bytes(path), old) << "read-only folder";
    EXPECT_EQ(FilesIn(folder), files) << "read-only folder";

    EXPECT_TRUE(kind.save(dir.path())) << "room again";
    EXPECT_TRUE(kind.whole(path)) << "room again";
    // With room again, the folder must hold exactly what the reference folder holds. So nothing
    // left by the failed attempts survives, and the save creates no extra files.
    EXPECT_EQ(FilesIn(folder), FilesIn(QFileInfo(reference_file).absolutePath())) << "room again";
  }
}

}  // namespace
