// The recent-file list: its additions and limits, the per-user store it
// lives in between runs, and what survives a rewrite.

#include "app/RecentFiles.h"

#include "platform/RecentFilesStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Paths named "/present/..." exist.
bool Exists(const QString& path) { return path.startsWith("/present/"); }

// Builds n paths that all start with "/present/", so Exists reports each one as present; n = 3
// gives /present/0.QXR to /present/2.QXR.
QStringList Numbered(int n) {
  QStringList paths;
  for (int i = 0; i < n; ++i) paths << QStringLiteral("/present/%1.QXR").arg(i);
  return paths;
}

TEST(RecentFileList, Additions) {
  struct Case {
    const char* label;
    QStringList before;
    QString added;
    bool changed;
    QStringList after;
  };
  // After an add the list keeps eight when eight were stored, yet a stored twelve plus one new
  // stays at twelve, the oldest dropped in both. Matching is case sensitive, so .qxr and .QXR
  // stand side by side. Add returns false only when the path was already on top.
  const QStringList five = Numbered(5);
  const Case cases[] = {
      {"already at the top", five, five[0], false, five},
      {"further down moves up", five, five[3], true, {five[3], five[0], five[1], five[2], five[4]}},
      {"other letter case is another file", five, "/present/3.qxr", true,
       QStringList{"/present/3.qxr"} + five},
      {"a ninth drops the oldest", Numbered(8), "/present/new.QXR", true,
       QStringList{"/present/new.QXR"} + Numbered(7)},
      {"a stored twelve stay twelve", Numbered(12), "/present/new.QXR", true,
       QStringList{"/present/new.QXR"} + Numbered(11)},
      {"into an empty list", {}, "/present/a.QXR", true, {"/present/a.QXR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecentFileList list;
    list.Load(c.before, Exists);
    EXPECT_EQ(list.Add(c.added, Exists), c.changed);
    EXPECT_EQ(list.Paths(), c.after);
  }
}

TEST(RecentFileList, EntriesOfMissingFilesAreDisabled) {
  RecentFileList list;
  // Load returns true when given a list and takes each entry's enabled flag from the predicate;
  // the empty path stays as a disabled entry rather than being dropped.
  EXPECT_TRUE(list.Load(QStringList{"/present/a.QXR", "/gone/b.QXR", ""}, Exists));
  EXPECT_EQ(list.Entries(), (std::vector<RecentEntry>{{"/present/a.QXR", true}, {"/gone/b.QXR", false}, {"", false}}));
  // A new entry for the path made once the file is back is enabled.
  list.Add("/gone/b.QXR", [](const QString&) { return true; });
  // The re-added path goes to the front with its flag from the predicate passed to Add, not from
  // the earlier Load.
  EXPECT_EQ(list.Entries().front(), (RecentEntry{"/gone/b.QXR", true}));
}

TEST(RecentFileList, NothingStoredGivesAnEmptyList) {
  RecentFileList list;
  list.Load(Numbered(3), Exists);
  // A nullopt, nothing stored, makes Load return false and also clears the three entries loaded
  // before it.
  EXPECT_FALSE(list.Load(std::nullopt, Exists));
  EXPECT_TRUE(list.Entries().empty());
}

// Points XDG_CONFIG_HOME at a fresh temporary folder for each test, so the store reads and writes
// there and not in the user's settings; TearDown puts the earlier value back.
class RecentFilesStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    saved_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

  QTemporaryDir dir_;
  QByteArray saved_;
};

TEST_F(RecentFilesStoreTest, LivesInTheUsersConfigFolder) {
  const platform::RecentFilesStore store;
  EXPECT_EQ(store.FileName(), dir_.path() + "/KelvorM/KelvorM2.1/Recent Files");
  // Read gives nullopt before any write but an empty list after writing one, so never stored and
  // stored empty stay apart.
  EXPECT_EQ(store.Read(), std::nullopt);
  ASSERT_TRUE(store.Write({}));
  EXPECT_EQ(store.Read(), QStringList());
}

TEST_F(RecentFilesStoreTest, PathsComeBackAsWritten) {
  const platform::RecentFilesStore store;
  // Characters a key=value file could misread, such as '=', a backslash, a line break and '&',
  // plus non-ASCII text and an empty path, must read back unchanged and in order.
  const QStringList paths{"/home/пользователь/данные/270721_143005.QXR", "/tmp/a=b/c\\d.QXR",
                          "/tmp/line\nbreak.QXR", "/tmp/数据 & more.QXR", ""};
  ASSERT_TRUE(store.Write(paths));
  EXPECT_EQ(store.Read(), paths);
}

TEST_F(RecentFilesStoreTest, RewriteLeavesNoStaleEntries) {
  const platform::RecentFilesStore store;
  ASSERT_TRUE(store.Write(Numbered(12)));
  ASSERT_TRUE(store.Write(Numbered(2)));
  QFile file(store.FileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The smaller write replaces the whole file, so File_2 to File_11 from the twelve-entry write
  // are gone.
  EXPECT_EQ(file.readAll(), "NumFiles=2\nFile_0=/present/0.QXR\nFile_1=/present/1.QXR\n");
}

TEST_F(RecentFilesStoreTest, StoredValuesAreChecked) {
  struct Case {
    const char* label;
    QByteArray content;
    std::optional<QStringList> read;
  };
  // Without NumFiles Read gives nullopt, and an unusable count gives an empty list; a missing
  // File_1 reads as an empty string, so later paths keep their positions.
  const Case cases[] = {
      {"no count", "File_0=/a.QXR\n", std::nullopt},
      {"a value missing", "NumFiles=3\nFile_0=/a.QXR\nFile_2=/c.QXR\n", QStringList{"/a.QXR", "", "/c.QXR"}},
      {"count not a number", "NumFiles=many\nFile_0=/a.QXR\n", QStringList()},
      {"negative count", "NumFiles=-1\n", QStringList()},
      {"count beyond reason", "NumFiles=2000000000\n", QStringList()},
      {"twelve", "NumFiles=12\n" + [] {
         QByteArray b;
         for (int i = 0; i < 12; ++i) b += "File_" + QByteArray::number(i) + "=/f" + QByteArray::number(i) + "\n";
         return b;
       }(), [] {
         QStringList l;
         for (int i = 0; i < 12; ++i) l << QStringLiteral("/f%1").arg(i);
         return l;
       }()},
  };
  const platform::RecentFilesStore store;
  // This write creates the file and its folders, so each case can open it with truncation and
  // replace all of its content.
  ASSERT_TRUE(store.Write({}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QFile file(store.FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.content);
    file.close();
    EXPECT_EQ(store.Read(), c.read);
  }
}

}  // namespace
