// The data files' handle: a new content takes the file's name only at Close,
// and the errors it leaves for the error boxes.

#include "platform/File.h"
#include "platform/SystemError.h"
#include "tests/support/ThreadReads.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

std::span<const std::uint8_t> Span(const char* text) {
  return {reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)};
}

class FileTest : public ::testing::Test {
protected:
  QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir dir_;
};

TEST_F(FileTest, NewContentTakesTheNameOnlyAtClose) {
  const QString path = Path("data.QXR");
  Put(path, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

  platform::File file;
  ASSERT_TRUE(file.Create(path));
  ASSERT_TRUE(file.WriteAll(Span("new content")));
  EXPECT_EQ(Contents(path), QByteArray("old"));
  ASSERT_TRUE(file.Close());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Contents(path), QByteArray("new content"));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.QXR")});
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's permissions
}

TEST_F(FileTest, AbandonedWriteLeavesTheOldFile) {
  const QString path = Path("data.QXR");
  Put(path, "old");
  {
    platform::File discarded;
    ASSERT_TRUE(discarded.Create(path));
    ASSERT_TRUE(discarded.WriteAll(Span("partial")));
    discarded.Discard();
    EXPECT_FALSE(discarded.IsOpen());

    platform::File forgotten;  // never closed: its destructor discards
    ASSERT_TRUE(forgotten.Create(path));
    ASSERT_TRUE(forgotten.WriteAll(Span("partial")));
  }
  EXPECT_EQ(Contents(path), QByteArray("old"));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.QXR")});
}

TEST_F(FileTest, FailuresLeaveTheirErrorForTheBoxes) {
  platform::File file;
  EXPECT_FALSE(file.Open(Path("missing.QXR")));
  EXPECT_EQ(platform::GetLastError(), ENOENT);
  EXPECT_FALSE(file.Create(Path("no-folder/data.QXR")));
  EXPECT_EQ(platform::GetLastError(), ENOENT);
  EXPECT_FALSE(file.Create(dir_.path()));
  EXPECT_EQ(platform::GetLastError(), EISDIR);

  // A file that ends too soon is not a system error.
  const QString path = Path("short.QXR");
  Put(path, "abc");
  ASSERT_TRUE(file.Open(path));
  EXPECT_EQ(file.Size(), 3);
  std::array<std::uint8_t, 2> two{};
  ASSERT_TRUE(file.ReadExactly(two));
  EXPECT_EQ(file.Position(), 2);
  platform::SetLastError(EIO);
  EXPECT_FALSE(file.ReadExactly(two));
  EXPECT_EQ(platform::GetLastError(), 0);
  ASSERT_TRUE(file.Seek(0));
  ASSERT_TRUE(file.ReadExactly(two));
  EXPECT_EQ(two[0], 'a');
  EXPECT_FALSE(file.WriteAll(two));  // opened for reading
  EXPECT_EQ(platform::GetLastError(), EBADF);
  EXPECT_TRUE(file.Close());
}

// A pipe or a device with a data file's name would block the program at
// the open; they are refused before anything waits on them.
TEST_F(FileTest, OnlyRegularFilesAreOpened) {
  const QString fifo = Path("pipe.QXR");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path;
    int error;
  } cases[] = {{fifo, EINVAL}, {QStringLiteral("/dev/zero"), EINVAL}, {dir_.path(), EISDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    platform::File file;
    EXPECT_FALSE(file.Open(c.path));
    EXPECT_EQ(platform::GetLastError(), c.error);
    QByteArray bytes;
    EXPECT_FALSE(platform::ReadWholeFile(c.path, 1024, &bytes));
  }
}

TEST_F(FileTest, ReadWholeFileKeepsToItsLimit) {
  const QString path = Path("data.bin");
  Put(path, QByteArray(100, 'x'));
  QByteArray bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, 100, &bytes));
  EXPECT_EQ(bytes, QByteArray(100, 'x'));
  EXPECT_FALSE(platform::ReadWholeFile(path, 99, &bytes));
  EXPECT_EQ(platform::GetLastError(), EFBIG);
  EXPECT_FALSE(platform::ReadWholeFile(Path("missing"), 99, &bytes));
  EXPECT_EQ(platform::GetLastError(), ENOENT);
}

// A file larger than the limit is refused by its size, before it is read.
TEST_F(FileTest, AFileTooLargeIsRefusedUnread) {
  constexpr qsizetype kLimit = 64 * 1024;
  const QString path = Path("large.fp3");
  Put(path, QByteArray(2 * kLimit, 'x'));
  QByteArray bytes;
  const std::int64_t before = testsupport::BytesReadByThisThread();
  ASSERT_GE(before, 0);
  EXPECT_FALSE(platform::ReadWholeFile(path, kLimit, &bytes));
  EXPECT_EQ(platform::GetLastError(), EFBIG);
  EXPECT_LT(testsupport::BytesReadByThisThread() - before, kLimit);
}

// Libraries that write only by name write the new file, and may replace it
// with one of their own; Close puts whatever the name holds in place.
TEST_F(FileTest, ALibraryWritesTheNewFileByName) {
  const QString path = Path("book.xlsx");
  Put(path, "old");
  for (const bool replaces : {false, true}) {
    SCOPED_TRACE(replaces ? "replaced" : "written");
    platform::File file;
    ASSERT_TRUE(file.Create(path));
    const QString by_name = file.WritePath();
    ASSERT_FALSE(by_name.isEmpty());
    if (replaces) {
      Put(by_name + QStringLiteral(".own"), "library's own");
      ASSERT_EQ(std::rename(QFile::encodeName(by_name + QStringLiteral(".own")).constData(),
                            QFile::encodeName(by_name).constData()),
                0);
    } else {
      Put(by_name, "library's own");
    }
    EXPECT_EQ(Contents(path), QByteArray("old"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Contents(path), QByteArray("library's own"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("book.xlsx")});
    Put(path, "old");
  }

  // Nothing there by then: nothing is put in place.
  platform::File file;
  ASSERT_TRUE(file.Create(path));
  QFile::remove(file.WritePath());
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(platform::GetLastError(), ENOENT);
  EXPECT_EQ(Contents(path), QByteArray("old"));
}

TEST_F(FileTest, ANewNameIsNeverTakenFromAnotherFile) {
  const QString path = Path("QXMeters.damaged.db");
  platform::File file;
  ASSERT_TRUE(file.Create(path, platform::File::Placement::NewName));
  ASSERT_TRUE(file.WriteAll(Span("first")));
  Put(path, "taken meanwhile");
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(platform::GetLastError(), EEXIST);
  EXPECT_EQ(Contents(path), QByteArray("taken meanwhile"));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("QXMeters.damaged.db")});

  EXPECT_FALSE(file.Create(path, platform::File::Placement::NewName));
  EXPECT_EQ(platform::GetLastError(), EEXIST);
}

// The database's writer: the new file is locked before any opener can see
// it, and stays open and locked after it took the name.
TEST_F(FileTest, TheNewFileCanBeLockedAndKeptOpen) {
  const QString path = Path("QXMeters.db");
  platform::File file;
  ASSERT_TRUE(file.Create(path));
  ASSERT_TRUE(file.WriteAll(Span("compound")));
  ASSERT_TRUE(file.LockExclusive());
  int kept = -1;
  ASSERT_TRUE(file.CloseKeepingOpen(&kept));
  ASSERT_GE(kept, 0);
  EXPECT_EQ(Contents(path), QByteArray("compound"));
  const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_SH | LOCK_NB), 0) << "the kept descriptor holds the lock";
  ::close(kept);
  EXPECT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
  ::close(other);
}

// A settings file kept elsewhere under a link: the link stays, the file it
// names gets the new content.
// The new file a write had made when its process was killed: named by
// Create, still there after the process has gone.
QString LeftByAKilledWrite(const QString& path) {
  platform::File file;
  if (!file.Create(path) || !file.WriteAll(Span("half of it"))) return QString();
  const QByteArray name = QFile::encodeName(file.WritePath());
  const QByteArray aside = name + "-aside";
  if (::link(name.constData(), aside.constData()) != 0) return QString();
  file.Discard();
  return ::rename(aside.constData(), name.constData()) == 0 ? QFile::decodeName(name) : QString();
}

TEST_F(FileTest, OnlyWhatKilledWritesOfTheFileLeftIsRemoved) {
  const QString path = Path("QXMeters.db");
  Put(path, "the database");
  const QString left = LeftByAKilledWrite(path);
  ASSERT_FALSE(left.isEmpty());
  const QString other_left = LeftByAKilledWrite(Path("QXMeters.damaged.db"));
  ASSERT_FALSE(other_left.isEmpty());
  const QStringList kept{
      QStringLiteral("QXMeters.db"),
      QStringLiteral("QXMeters.db.tmp"),            // no number
      QStringLiteral("QXMeters.db.tmp123456789"),   // longer than any Create gives
      QStringLiteral("QXMeters.db.tmpABC"),         // Create writes its number in small letters
      QStringLiteral("QXMeters.db.tmp12.bak"),
      QStringLiteral("QXMeters.db.old"),
      QStringLiteral("XQXMeters.db.tmp12"),
      QStringLiteral("KelvorM.ini.tmp12"),
      QFileInfo(other_left).fileName(),             // another file's
  };
  for (const QString& name : kept.mid(1)) Put(dir_.filePath(name), "not ours");
  Put(Path("QXMeters.db.tmpdeadbeef"), "left as well");
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("QXMeters.db.tmp77")));
  const QString link = Path("QXMeters.db.tmp88");
  ASSERT_EQ(::symlink(QFile::encodeName(Path("QXMeters.db.old")).constData(), QFile::encodeName(link).constData()),
            0);
  QTemporaryDir elsewhere;
  const QString beside_another = elsewhere.filePath(QStringLiteral("QXMeters.db.tmp12"));
  Put(beside_another, "another folder's");

  EXPECT_EQ(platform::RemoveAbandonedWrites(path), 2);
  QStringList expected = kept;
  expected << QStringLiteral("QXMeters.db.tmp88");  // a link, not a file we made
  expected.sort();
  QStringList left_now = Entries();
  left_now.sort();
  EXPECT_EQ(left_now, expected);
  EXPECT_TRUE(QFileInfo(Path("QXMeters.db.tmp77")).isDir());
  EXPECT_EQ(Contents(beside_another), QByteArray("another folder's"));
  EXPECT_EQ(Contents(path), QByteArray("the database"));
}

TEST_F(FileTest, ALinkKeepsPointingAtTheFile) {
  QTemporaryDir elsewhere;
  const QString real = elsewhere.filePath(QStringLiteral("KelvorM.ini"));
  Put(real, "old");
  const QString link = Path("KelvorM.ini");
  ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()), 0);
  ASSERT_TRUE(platform::WriteWholeFile(link, "new"));
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
  EXPECT_EQ(Contents(real), QByteArray("new"));
}

}  // namespace
