// The data files' type on the desktop: the MIME database maps "*.qxr" to it,
// the desktop entry passes the file to the program and passes the desktop's
// own check, nothing is rewritten while unchanged, and a folder that cannot
// be written changes nothing.

#include "platform/DataFileType.h"

#include "tests/support/ObeyFilePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file shows up
// as a failed contains check.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// These paths are below the home folder given to RegisterDataFileType, where the desktop entry and
// the MIME package are expected.
const QString kEntry = "/applications/kelvorm-qxrfile.desktop";
const QString kPackage = "/mime/packages/QXRFile_QX-61.xml";

TEST(DataFileType, MimeDatabaseMapsQxrFilesToTheType) {
  // update-mime-database produces globs2, so without that tool the test cannot judge the result.
  ASSERT_FALSE(QStandardPaths::findExecutable("update-mime-database").isEmpty()) << "shared-mime-info missing";
  QTemporaryDir home;
  platform::RegisterDataFileType("/opt/kelvor/KelvorM", home.path());
  const QByteArray globs = ReadAll(home.filePath("mime/globs2"));
  EXPECT_TRUE(globs.contains(":application/x-qxrfile-qx-61:*.qxr\n")) << globs.toStdString();
  // Letter case is ignored: the glob carries no case-sensitive flag.
  EXPECT_FALSE(globs.contains("*.qxr:cs"));
}

TEST(DataFileType, DesktopEntryPassesTheFileAndIsValid) {
  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  ASSERT_FALSE(validate.isEmpty()) << "desktop-file-utils missing";
  struct Case {
    const char* label;
    QString executable;
    QByteArray exec;
  };
  // The third case's expected line shows two layers of escaping: inside the quotes, each quote,
  // dollar, backquote and backslash gets a backslash, that backslash is then doubled, and a
  // percent sign becomes %%.
  const Case cases[] = {
      {"plain", "/opt/kelvor/KelvorM", "Exec=\"/opt/kelvor/KelvorM\" %f\n"},
      {"blanks and Cyrillic", "/home/user/Мои программы/KelvorM", "Exec=\"/home/user/Мои программы/KelvorM\" %f\n"},
      {"quote, dollar, backquote, backslash, percent", "/opt/a\"b$c`d\\e%f/KelvorM",
       "Exec=\"/opt/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f/KelvorM\" %f\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    platform::RegisterDataFileType(c.executable, home.path());
    const QByteArray entry = ReadAll(home.path() + kEntry);
    EXPECT_TRUE(entry.contains(c.exec)) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-qxrfile-qx-61;\n"));
    QProcess check;
    check.start(validate, {home.path() + kEntry});
    // Waits with no time limit, so a slow validator is not mistaken for a failure.
    ASSERT_TRUE(check.waitForFinished(-1));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
  }
}

TEST(DataFileType, UnchangedFilesAreNotRewrittenNorTheCachesRebuilt) {
  QTemporaryDir home;
  platform::RegisterDataFileType("/opt/kelvor/KelvorM", home.path());
  ASSERT_TRUE(QFile::exists(home.filePath("mime/globs2")));
  // Removing globs2 and registering again with the same path shows the cache is not rebuilt,
  // because a rebuild would create the file again.
  ASSERT_TRUE(QFile::remove(home.filePath("mime/globs2")));
  platform::RegisterDataFileType("/opt/kelvor/KelvorM", home.path());
  EXPECT_FALSE(QFile::exists(home.filePath("mime/globs2")));

  // Another place of the program rewrites the entry.
  platform::RegisterDataFileType("/usr/local/bin/KelvorM", home.path());
  EXPECT_TRUE(ReadAll(home.path() + kEntry).contains("Exec=\"/usr/local/bin/KelvorM\" %f\n"));
}

TEST(DataFileType, UnwritableFolderChangesNothing) {
  QTemporaryDir home;
  // Read and enter only: the folder can be listed, but nothing can be created in it.
  ASSERT_TRUE(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::ExeOwner));
  {
    const testsupport::ObeyFilePermissions obey;
    platform::RegisterDataFileType("/opt/kelvor/KelvorM", home.path());
  }
  // Write permission is given back before the check so QTemporaryDir can still delete the folder
  // when it goes out of scope.
  QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST(DataFileType, PathWithALineBreakGetsNoEntry) {
  QTemporaryDir home;
  // A line break would end the Exec line early, so only the MIME package is expected to be
  // written.
  platform::RegisterDataFileType("/opt/odd\nname/KelvorM", home.path());
  EXPECT_TRUE(QFile::exists(home.path() + kPackage));
  EXPECT_FALSE(QFile::exists(home.path() + kEntry));
}

}  // namespace
