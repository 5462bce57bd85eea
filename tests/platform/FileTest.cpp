// The data files' handle: a new content takes the file's name only at Close,
// and the errors it leaves for the error boxes.

#include "platform/File.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

}  // namespace
