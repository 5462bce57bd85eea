#include "platform/CompoundFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ObeyFilePermissions.h"
#include "tests/support/RawBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <span>

using namespace platform;

namespace {

using testsupport::Le32;
using testsupport::PutLe32;
using StoragePtr = std::shared_ptr<Storage>;
using StreamPtr = std::shared_ptr<Stream>;

class CompoundFileTest : public ::testing::Test {
protected:
  QString Path() const { return dir_.filePath(QStringLiteral("test.db")); }

  QByteArray FileBytes() const {
    QFile file(Path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  static void WriteStream(const StoragePtr& parent, const QString& name, const QByteArray& bytes) {
    StreamPtr stream;
    ASSERT_EQ(parent->CreateStream(name, &stream), 0);
    std::int64_t done = 0;
    ASSERT_EQ(stream->Write(bytes.constData(), bytes.size(), &done), 0);
    ASSERT_EQ(done, bytes.size());
  }

  static QByteArray ReadStream(const StoragePtr& parent, const QString& name) {
    StreamPtr stream;
    EXPECT_EQ(parent->OpenStream(name, &stream), 0);
    if (!stream) return {};
    QByteArray bytes(static_cast<qsizetype>(stream->Size()), '\0');
    std::int64_t done = -1;
    EXPECT_EQ(stream->Read(bytes.data(), bytes.size(), &done), 0);
    EXPECT_EQ(done, bytes.size());
    return bytes;
  }

  // A file holding A/ (with stream S and storage B/ holding stream T) and a
  // root stream R, committed and closed.
  void MakeSample() {
    StoragePtr root, a, b;
    ASSERT_EQ(StgCreateDocfile(Path(), &root), 0);
    ASSERT_EQ(root->CreateStorage(QStringLiteral("A"), &a), 0);
    WriteStream(a, QStringLiteral("S"), QByteArray("stream S"));
    ASSERT_EQ(a->CreateStorage(QStringLiteral("B"), &b), 0);
    WriteStream(b, QStringLiteral("T"), QByteArray(5000, 'x'));  // past the small-block limit
    WriteStream(root, QStringLiteral("R"), QByteArray());
    ASSERT_EQ(root->Commit(), 0);
  }

  // QXMETERS/ holding the storages A, B and C with a stream S each.
  QByteArray MeterLikeFile() {
    {
      StoragePtr root, meters;
      EXPECT_EQ(StgCreateDocfile(Path(), &root), 0);
      EXPECT_EQ(root->CreateStorage(QStringLiteral("QXMETERS"), &meters), 0);
      for (const char* name : {"A", "B", "C"}) {
        StoragePtr meter;
        EXPECT_EQ(meters->CreateStorage(QString::fromLatin1(name), &meter), 0);
        WriteStream(meter, QStringLiteral("S"), QByteArray(name));
      }
      EXPECT_EQ(root->Commit(), 0);
    }
    return FileBytes();
  }

  void WriteFile(const QByteArray& bytes) const {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  QTemporaryDir dir_;
};

// The directory entry of the first element named `name`, in file order.
qsizetype EntryAt(const QByteArray& bytes, const QString& name) {
  const QByteArray key = QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2) + QByteArray(2, 0);
  for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1))
    if (at % 128 == 0 && static_cast<std::uint8_t>(bytes[at + 64]) == key.size()) return at;
  return -1;
}

// The number of the directory entry at `at`, along the directory's sectors
// (a small file: sectors of 512 bytes, one sector of the allocation table).
std::uint32_t EntryIndex(const QByteArray& bytes, qsizetype at) {
  const qsizetype fat = (qsizetype(Le32(bytes, 76)) + 1) * 512;
  std::uint32_t index = 0;
  for (std::uint32_t sector = Le32(bytes, 48); sector < 0xFFFFFFFA; sector = Le32(bytes, fat + 4 * sector)) {
    const qsizetype start = (qsizetype(sector) + 1) * 512;
    if (at >= start && at < start + 512) return index + static_cast<std::uint32_t>((at - start) / 128);
    index += 4;
  }
  ADD_FAILURE() << "no directory entry at " << at;
  return 0;
}

// Entry fields: the child link at 76, the first sector at 116, the size at 120.
constexpr int kChildLink = 76;
constexpr int kStart = 116;
constexpr int kSize = 120;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

TEST(CompoundFileNames, LengthAndForbiddenCharacters) {
  const struct {
    QString name;
    bool valid;
  } cases[] = {
      {QStringLiteral("QXMETERS"), true},
      {QStringLiteral("000123"), true},
      {QString(31, u'Ж'), true},
      {QString(32, u'a'), false},
      {QString(), false},
      {QStringLiteral("a/b"), false},
      {QStringLiteral("a\\b"), false},
      {QStringLiteral("a:b"), false},
      {QStringLiteral("a!b"), false},
      {QString(QChar(0)), false},
      // A character outside the basic plane takes two of the 31.
      {QString(15, u'a') + QString::fromUcs4(U"\U0001F600") + QString(14, u'a'), true},
      {QString(16, u'a') + QString::fromUcs4(U"\U0001F600") + QString(14, u'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidElementName(c.name), c.valid) << c.name.toStdString();
}

TEST_F(CompoundFileTest, WrittenTreeReadsBack) {
  MakeSample();
  bool is_storage = false;
  ASSERT_EQ(StgIsStorageFile(Path(), &is_storage), 0);
  EXPECT_TRUE(is_storage);

  StoragePtr root, a, b;
  ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
  std::vector<StorageElement> elements;
  ASSERT_EQ(root->EnumElements(&elements), 0);
  ASSERT_EQ(elements.size(), 2u);
  std::sort(elements.begin(), elements.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
  EXPECT_EQ(elements[0].name, QStringLiteral("A"));
  EXPECT_EQ(elements[0].type, ElementType::Storage);
  EXPECT_EQ(elements[1].name, QStringLiteral("R"));
  EXPECT_EQ(elements[1].type, ElementType::Stream);
  EXPECT_EQ(elements[1].size, 0);

  ASSERT_EQ(root->OpenStorage(QStringLiteral("a"), &a), 0) << "names compare without letter case";
  EXPECT_EQ(ReadStream(a, QStringLiteral("S")), QByteArray("stream S"));
  ASSERT_EQ(a->OpenStorage(QStringLiteral("B"), &b), 0);
  EXPECT_EQ(ReadStream(b, QStringLiteral("T")), QByteArray(5000, 'x'));
}

TEST_F(CompoundFileTest, EmptyStorageSurvives) {
  {
    StoragePtr root, empty;
    ASSERT_EQ(StgCreateDocfile(Path(), &root), 0);
    ASSERT_EQ(root->CreateStorage(QStringLiteral("EMPTY"), &empty), 0);
    ASSERT_EQ(root->Commit(), 0);
  }
  StoragePtr root, empty;
  ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
  ASSERT_EQ(root->OpenStorage(QStringLiteral("EMPTY"), &empty), 0);
  std::vector<StorageElement> elements{{}};
  ASSERT_EQ(empty->EnumElements(&elements), 0);
  EXPECT_TRUE(elements.empty());
}

TEST_F(CompoundFileTest, OpenErrors) {
  MakeSample();
  StoragePtr root, a;
  StreamPtr stream;
  ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
  ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
  const struct {
    const char* what;
    int got;
    int expected;
  } cases[] = {
      {"missing storage", root->OpenStorage(QStringLiteral("NONE"), &a), STG_E_FILENOTFOUND},
      {"missing stream", a->OpenStream(QStringLiteral("NONE"), &stream), STG_E_FILENOTFOUND},
      {"stream opened as storage", root->OpenStorage(QStringLiteral("R"), &a), STG_E_NOTSTORAGE},
      {"storage opened as stream", root->OpenStream(QStringLiteral("A"), &stream), STG_E_NOTSTREAM},
      {"bad name", root->CreateStorage(QStringLiteral("a:b"), &a), STG_E_INVALIDNAME},
      {"long name", root->CreateStream(QString(32, u'n'), &stream), STG_E_INVALIDNAME},
      {"no result place", root->OpenStorage(QStringLiteral("A"), nullptr), STG_E_INVALIDPOINTER},
      {"destroy missing", root->DestroyElement(QStringLiteral("NONE")), STG_E_FILENOTFOUND},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(CompoundFileTest, FileErrors) {
  StoragePtr root;
  bool is_storage = true;
  EXPECT_EQ(StgOpenStorage(Path(), &root), ENOENT);
  EXPECT_EQ(StgIsStorageFile(Path(), &is_storage), ENOENT);

  QFile text(Path());
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a compound file at all, just text");
  text.close();
  ASSERT_EQ(StgIsStorageFile(Path(), &is_storage), 0);
  EXPECT_FALSE(is_storage);
  EXPECT_EQ(StgOpenStorage(Path(), &root), STG_E_INVALIDFILE);
  EXPECT_EQ(StgCreateDocfile(Path(), &root), EEXIST);
  EXPECT_EQ(FileBytes(), QByteArray("not a compound file at all, just text"));

  // The right signature over a damaged body.
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\xFF'));
  text.close();
  ASSERT_EQ(StgIsStorageFile(Path(), &is_storage), 0);
  EXPECT_TRUE(is_storage);
  EXPECT_EQ(StgOpenStorage(Path(), &root), STG_E_INVALIDFILE);
}

TEST_F(CompoundFileTest, CreateReplacesAndDestroyRevokesHandles) {
  MakeSample();
  StoragePtr root, a, b, again;
  StreamPtr s;
  ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
  ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
  ASSERT_EQ(a->OpenStorage(QStringLiteral("B"), &b), 0);
  ASSERT_EQ(a->OpenStream(QStringLiteral("S"), &s), 0);

  // A storage replaced by a stream of the same name (in another letter case).
  WriteStream(root, QStringLiteral("a"), QByteArray("now a stream"));
  std::vector<StorageElement> elements;
  ASSERT_EQ(root->EnumElements(&elements), 0);
  EXPECT_EQ(elements.size(), 2u);
  EXPECT_EQ(ReadStream(root, QStringLiteral("A")), QByteArray("now a stream"));

  // Handles below the replaced storage are dead, not dangling.
  char byte = 0;
  std::int64_t done = 0;
  EXPECT_EQ(a->OpenStorage(QStringLiteral("B"), &again), STG_E_REVERTED);
  EXPECT_EQ(b->EnumElements(&elements), STG_E_REVERTED);
  EXPECT_EQ(s->Read(&byte, 1, &done), STG_E_REVERTED);
  EXPECT_EQ(s->Write(&byte, 1, &done), STG_E_REVERTED);

  ASSERT_EQ(root->DestroyElement(QStringLiteral("R")), 0);
  ASSERT_EQ(root->Commit(), 0);
  root.reset();
  a.reset();
  b.reset();
  s.reset();
  ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
  ASSERT_EQ(root->EnumElements(&elements), 0);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].type, ElementType::Stream);
}

TEST_F(CompoundFileTest, RewriteKeepsTheTailAndSeekPastEndFillsZeros) {
  StoragePtr root;
  ASSERT_EQ(StgCreateDocfile(Path(), &root), 0);
  WriteStream(root, QStringLiteral("S"), QByteArray("0123456789"));
  StreamPtr s;
  ASSERT_EQ(root->OpenStream(QStringLiteral("S"), &s), 0);
  std::int64_t done = 0;
  ASSERT_EQ(s->Write("ab", 2, &done), 0);
  EXPECT_EQ(ReadStream(root, QStringLiteral("S")), QByteArray("ab23456789"));
  ASSERT_EQ(s->Seek(12), 0);
  ASSERT_EQ(s->Write("z", 1, &done), 0);
  EXPECT_EQ(ReadStream(root, QStringLiteral("S")), QByteArray("ab23456789\0\0z", 13));

  char buffer[8];
  ASSERT_EQ(s->Seek(10), 0);
  ASSERT_EQ(s->Read(buffer, sizeof buffer, &done), 0);
  EXPECT_EQ(done, 3) << "a read at the end is short, not an error";
  EXPECT_EQ(s->Seek(-1), EINVAL);
}

TEST_F(CompoundFileTest, ChangesReachTheFileOnlyOnCommit) {
  MakeSample();
  const QByteArray before = FileBytes();
  {
    StoragePtr root;
    ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
    ASSERT_EQ(root->DestroyElement(QStringLiteral("A")), 0);
    StoragePtr a;
    ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), STG_E_FILENOTFOUND);
  }  // released without Commit
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(CompoundFileTest, OpenFileIsLockedAcrossCommits) {
  MakeSample();
  StoragePtr first, second;
  ASSERT_EQ(StgOpenStorage(Path(), &first), 0);
  EXPECT_EQ(StgOpenStorage(Path(), &second), STG_E_LOCKED);
  ASSERT_EQ(first->Commit(), 0);  // a new file is in place now
  EXPECT_EQ(StgOpenStorage(Path(), &second), STG_E_LOCKED);
  first.reset();
  EXPECT_EQ(StgOpenStorage(Path(), &second), 0);

  // A sub-storage handle keeps the file open on its own.
  StoragePtr a;
  ASSERT_EQ(second->OpenStorage(QStringLiteral("A"), &a), 0);
  second.reset();
  EXPECT_EQ(StgOpenStorage(Path(), &first), STG_E_LOCKED);
  a.reset();
  EXPECT_EQ(StgOpenStorage(Path(), &first), 0);
}

// A commit that cannot write its new file leaves the old one, and no stray
// file beside it.
TEST_F(CompoundFileTest, FailedCommitKeepsTheOldFile) {
  MakeSample();
  const QByteArray before = FileBytes();
  StoragePtr root;
  ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
  WriteStream(root, QStringLiteral("BIG"), QByteArray(200000, 'b'));

  int rc;
  {
    testsupport::FileSizeLimit limit(16384);
    rc = root->Commit();
  }

  EXPECT_EQ(rc, EFBIG);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("test.db")});
  EXPECT_EQ(root->Commit(), 0) << "the open file is still usable";
}

// The reading library leaves out what a damaged directory cannot place;
// the open names it, by its path from the root where that can be told.
TEST_F(CompoundFileTest, WhatADamagedDirectoryHoldsButCannotBeReadIsNamed) {
  const struct {
    const char* what;
    std::function<void(QByteArray&)> damage;
    QStringList unreadable;
  } cases[] = {
      {"sound", [](QByteArray&) {}, {}},
      {"a name given twice", [](QByteArray& b) { b[EntryAt(b, QStringLiteral("C"))] = 'A'; },
       {QStringLiteral("QXMETERS/A")}},
      {"a name no element may have", [](QByteArray& b) { b[EntryAt(b, QStringLiteral("C"))] = '!'; },
       {QStringLiteral("QXMETERS/!")}},
      // The storage whose link is damaged is named, and the storages no
      // link reaches any more are named in it.
      {"storage's child link to the root",
       [](QByteArray& b) { PutLe32(b, EntryAt(b, QStringLiteral("QXMETERS")) + kChildLink, 0); },
       {QStringLiteral("QXMETERS"), QStringLiteral("QXMETERS/A"), QStringLiteral("QXMETERS/B"),
        QStringLiteral("QXMETERS/C")}},
      // Nothing links them: they are named in the one storage left empty.
      {"storage's child link cut",
       [](QByteArray& b) { PutLe32(b, EntryAt(b, QStringLiteral("QXMETERS")) + kChildLink, kNoEntry); },
       {QStringLiteral("QXMETERS/A"), QStringLiteral("QXMETERS/B"), QStringLiteral("QXMETERS/C")}},
      {"a stream's link cut",
       [](QByteArray& b) { PutLe32(b, EntryAt(b, QStringLiteral("B")) + kChildLink, kNoEntry); },
       {QStringLiteral("QXMETERS/B/S")}},
      // B was reached through A, its sibling: the link back to A is the
      // damage, named where it stands; A keeps its place with all below it.
      // B's own stream, no longer linked, is named in B.
      {"a storage's child link back to an entry it was reached through",
       [](QByteArray& b) {
         PutLe32(b, EntryAt(b, QStringLiteral("B")) + kChildLink, EntryIndex(b, EntryAt(b, QStringLiteral("A"))));
       },
       {QStringLiteral("QXMETERS/B"), QStringLiteral("QXMETERS/B/S")}},
      // Its siblings now stand below it, with its lost branch; its own
      // stream, no longer linked, is named in the storage left empty.
      {"a storage cut off and made its own child",
       [](QByteArray& b) {
         PutLe32(b, EntryAt(b, QStringLiteral("QXMETERS")) + kChildLink, kNoEntry);
         const qsizetype a = EntryAt(b, QStringLiteral("A"));
         PutLe32(b, a + kChildLink, EntryIndex(b, a));
       },
       {QStringLiteral("A"), QStringLiteral("QXMETERS/S")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = MeterLikeFile();
    c.damage(bytes);
    WriteFile(bytes);
    StoragePtr root;
    ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
    QStringList unreadable = root->UnreadableElements();
    unreadable.sort();
    EXPECT_EQ(unreadable, c.unreadable);
    root.reset();
    QFile::remove(Path());
  }
}

// A name that reads whole up to its NUL stands, whatever its length field
// says, and the field's damage is named; a name a NUL cut, the rest of it
// following, is left out.
TEST_F(CompoundFileTest, ANameReadWholeStandsWhenOnlyItsLengthFieldIsDamaged) {
  constexpr int kNameLength = 64;
  const struct {
    const char* what;
    std::function<void(QByteArray&)> damage;
    QStringList meters;
    QStringList unreadable;
  } cases[] = {
      {"a length field two characters over",
       [](QByteArray& b) { b[EntryAt(b, QStringLiteral("B")) + kNameLength] = 8; },
       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {QStringLiteral("QXMETERS/B")}},
      {"an odd length field", [](QByteArray& b) { b[EntryAt(b, QStringLiteral("B")) + kNameLength] = 3; },
       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {QStringLiteral("QXMETERS/B")}},
      {"the storage's own, cut", [](QByteArray& b) { b[EntryAt(b, QStringLiteral("QXMETERS")) + kNameLength] = 10; },
       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {QStringLiteral("QXMETERS")}},
      {"a name cut by a NUL", [](QByteArray& b) { b[EntryAt(b, QStringLiteral("QXMETERS")) + 4] = 0; }, {},
       {QStringLiteral("QX")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = MeterLikeFile();
    c.damage(bytes);
    WriteFile(bytes);
    StoragePtr root, meters, meter;
    ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
    EXPECT_EQ(root->UnreadableElements(), c.unreadable);
    QStringList read;
    if (root->OpenStorage(QStringLiteral("QXMETERS"), &meters) == 0) {
      std::vector<StorageElement> elements;
      ASSERT_EQ(meters->EnumElements(&elements), 0);
      for (const auto& e : elements) read << e.name;
      ASSERT_EQ(meters->OpenStorage(QStringLiteral("B"), &meter), 0);
      EXPECT_EQ(ReadStream(meter, QStringLiteral("S")), QByteArray("B"));
    }
    read.sort();
    EXPECT_EQ(read, c.meters);
    root.reset();
    QFile::remove(Path());
  }
}

// An entry the trees of two storages reach stays in the one where the
// reader's rule gives it a place, when that is one of them only: the link
// from the other is the stray one, and that storage is named. A stream no
// link reaches is named in the storage before it where it has a place and
// that holds nothing of its name.
TEST_F(CompoundFileTest, AReaderRuleOfPlacesDecidesAnEntryTwoTreesReach) {
  // Storages have their place in QXMETERS, streams in the storages there.
  const ElementPlaceRule place = [](std::span<const QString* const> storage, QStringView, ElementType type) {
    const bool in_meters = !storage.empty() && *storage[0] == QStringLiteral("QXMETERS");
    return type == ElementType::Storage ? storage.size() <= 1 : in_meters && storage.size() == 2;
  };
  constexpr int kLeft = 68;
  const struct {
    const char* what;
    std::function<void(QByteArray&)> damage;
    QStringList unreadable;
  } cases[] = {
      // C is A's sibling in the tree below QXMETERS: read there first, its
      // sibling B with it, they would stand below A.
      {"A's child link at a storage beside it",
       [](QByteArray& b) {
         PutLe32(b, EntryAt(b, QStringLiteral("A")) + kChildLink, EntryIndex(b, EntryAt(b, QStringLiteral("C"))));
       },
       {QStringLiteral("QXMETERS/A"), QStringLiteral("QXMETERS/A/S")}},
      {"a stream's link at a storage",
       [](QByteArray& b) {
         const qsizetype s = EntryAt(b, QStringLiteral("S"));  // A's, the first in the directory
         PutLe32(b, s + kLeft, EntryIndex(b, EntryAt(b, QStringLiteral("C"))));
       },
       {QStringLiteral("QXMETERS/A")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = MeterLikeFile();
    c.damage(bytes);
    WriteFile(bytes);
    for (const bool ruled : {false, true}) {
      SCOPED_TRACE(ruled ? "with the rule" : "without");
      StoragePtr root, meters;
      ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read, {}, ruled ? place : ElementPlaceRule()), 0);
      ASSERT_EQ(root->OpenStorage(QStringLiteral("QXMETERS"), &meters), 0);
      std::vector<StorageElement> elements;
      ASSERT_EQ(meters->EnumElements(&elements), 0);
      QStringList read;
      for (const auto& e : elements) read << e.name;
      read.sort();
      if (!ruled) {
        EXPECT_NE(read, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}))
            << "the rule decides";
        continue;
      }
      EXPECT_EQ(read, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
      EXPECT_EQ(root->UnreadableElements(), c.unreadable);
      StoragePtr meter;
      ASSERT_EQ(meters->OpenStorage(QStringLiteral("C"), &meter), 0);
      EXPECT_EQ(ReadStream(meter, QStringLiteral("S")), QByteArray("C"));
    }
    QFile::remove(Path());
  }
}

// Names differing only in letter case name one element. Of the two, the one
// met later in the sibling tree is read (as the file was always read) and
// the other is named as left out, by its own name.
TEST_F(CompoundFileTest, ANameGivenTwiceInOtherLettersIsReadOnce) {
  QByteArray bytes = MeterLikeFile();
  bytes[EntryAt(bytes, QStringLiteral("C"))] = 'a';
  WriteFile(bytes);
  StoragePtr root, meters;
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
  EXPECT_EQ(root->UnreadableElements(), QStringList{QStringLiteral("QXMETERS/A")});
  ASSERT_EQ(root->OpenStorage(QStringLiteral("QXMETERS"), &meters), 0);
  std::vector<StorageElement> elements;
  ASSERT_EQ(meters->EnumElements(&elements), 0);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].name, QStringLiteral("a"));
  EXPECT_EQ(elements[1].name, QStringLiteral("B"));
}

// A storage of a few children and one of many find, replace and destroy
// them by their names in any letter case, in the order they were made.
TEST_F(CompoundFileTest, NamesAreFoundInAnyLetterCaseAmongFewAndManyChildren) {
  for (const int count : {3, 40}) {
    SCOPED_TRACE(count);
    StoragePtr root, holder;
    ASSERT_EQ(StgCreateDocfile(Path(), &root), 0);
    ASSERT_EQ(root->CreateStorage(QStringLiteral("Holder"), &holder), 0);
    QStringList names;
    for (int i = 0; i < count; ++i) {
      names << QStringLiteral("Name%1").arg(i);
      WriteStream(holder, names.back(), names.back().toUtf8());
    }
    EXPECT_EQ(ReadStream(holder, QStringLiteral("nAME1")), QByteArray("Name1"));
    WriteStream(holder, QStringLiteral("NAME0"), QByteArray("replaced"));
    ASSERT_EQ(holder->DestroyElement(QStringLiteral("name1")), 0);
    EXPECT_EQ(holder->DestroyElement(QStringLiteral("NAME1")), STG_E_FILENOTFOUND);
    ASSERT_EQ(root->Commit(), 0);
    holder.reset();
    root.reset();

    ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
    ASSERT_EQ(root->OpenStorage(QStringLiteral("HOLDER"), &holder), 0);
    EXPECT_EQ(ReadStream(holder, QStringLiteral("name0")), QByteArray("replaced"));
    StreamPtr gone;
    EXPECT_EQ(holder->OpenStream(QStringLiteral("Name1"), &gone), STG_E_FILENOTFOUND);
    EXPECT_EQ(ReadStream(holder, QStringLiteral("NAME%1").arg(count - 1)), names.back().toUtf8());
    std::vector<StorageElement> elements;
    ASSERT_EQ(holder->EnumElements(&elements), 0);
    EXPECT_EQ(elements.size(), static_cast<size_t>(count - 1));
    root.reset();
    holder.reset();
    QFile::remove(Path());
  }
}

// Storages nested deeper than the reader follows are left out from there
// down and named; the rest of the file reads.
TEST_F(CompoundFileTest, NestingTooDeepCostsOnlyWhatIsBelow) {
  {
    StoragePtr root, level;
    ASSERT_EQ(StgCreateDocfile(Path(), &root), 0);
    WriteStream(root, QStringLiteral("KEEP"), QByteArray("kept"));
    level = root;
    for (int depth = 1; depth <= 70; ++depth) {
      StoragePtr below;
      ASSERT_EQ(level->CreateStorage(QStringLiteral("L"), &below), 0);
      level = below;
    }
    ASSERT_EQ(root->Commit(), 0);
  }
  StoragePtr root;
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
  EXPECT_EQ(root->UnreadableElements(), QStringList{QStringList(65, QStringLiteral("L")).join(u'/')});
  EXPECT_EQ(ReadStream(root, QStringLiteral("KEEP")), QByteArray("kept"));
  StoragePtr level = root;
  for (int depth = 1; depth <= 64; ++depth) {
    StoragePtr below;
    ASSERT_EQ(level->OpenStorage(QStringLiteral("L"), &below), 0) << depth;
    level = below;
  }
  StoragePtr too_deep;
  EXPECT_EQ(level->OpenStorage(QStringLiteral("L"), &too_deep), STG_E_FILENOTFOUND);
}

// The mini stream's chain placed by the root entry alone: its first sector
// moved, its size past its sectors, or a large stream's chain running into
// it leaves every small stream read from it in doubt, another's bytes as
// likely as its own. They are kept as read and named, with the root.
TEST_F(CompoundFileTest, EverySmallStreamOfAMiniStreamInDoubtIsNamed) {
  // L in sectors 0-9; the mini stream in 10 and 11: S1 in its first
  // sector's eight mini sectors, S2 in the second's.
  const QByteArray large(5000, 'l'), first(500, '1'), second(100, '2');
  {
    StoragePtr root, a;
    ASSERT_EQ(StgCreateDocfile(Path(), &root), 0);
    ASSERT_EQ(root->CreateStorage(QStringLiteral("A"), &a), 0);
    WriteStream(a, QStringLiteral("L"), large);
    WriteStream(a, QStringLiteral("S1"), first);
    WriteStream(a, QStringLiteral("S2"), second);
    ASSERT_EQ(root->Commit(), 0);
  }
  const QByteArray sound = FileBytes();
  const qsizetype root_entry = EntryAt(sound, QStringLiteral("Root Entry"));
  ASSERT_EQ(Le32(sound, root_entry + kStart), 10u);
  const qsizetype fat = (qsizetype(Le32(sound, 76)) + 1) * 512;
  const QString L = QStringLiteral("A/L"), S1 = QStringLiteral("A/S1"), S2 = QStringLiteral("A/S2"),
                root_named = QStringLiteral("Root Entry");
  const struct {
    const char* what;
    std::function<void(QByteArray&)> damage;
    QStringList unreadable;  // sorted
    QStringList read;        // the streams kept, sorted
    QStringList as_written;  // those of them that hold what was written
  } cases[] = {
      {"sound", [](QByteArray&) {}, {}, {L, S1, S2}, {L, S1, S2}},
      // S1 from S2's sector, S2 past the mini stream's end.
      {"its first sector one further on", [&](QByteArray& b) { PutLe32(b, root_entry + kStart, 11); },
       {S1, S2, root_named}, {L, S1}, {L}},
      // L's last two sectors taken for the mini stream: L runs into it, S1
      // with it; S2 from L's bytes.
      {"its first sector within a large stream's chain", [&](QByteArray& b) { PutLe32(b, root_entry + kStart, 8); },
       {L, S1, S2, root_named}, {S2}, {}},
      {"its size past its sectors", [&](QByteArray& b) { PutLe32(b, root_entry + kSize, 2000); },
       {S1, S2, root_named}, {L, S1, S2}, {L, S1, S2}},
      // Which of the two chains went astray there is no telling.
      {"a large stream's chain into it", [&](QByteArray& b) { PutLe32(b, fat + 4 * 4, 10); },
       {L, S1, S2, root_named}, {S2}, {S2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = sound;
    c.damage(bytes);
    WriteFile(bytes);
    StoragePtr root, a;
    ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
    QStringList unreadable = root->UnreadableElements();
    unreadable.sort();
    EXPECT_EQ(unreadable, c.unreadable);
    ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
    std::vector<StorageElement> elements;
    ASSERT_EQ(a->EnumElements(&elements), 0);
    QStringList read;
    for (const auto& e : elements) read << QStringLiteral("A/") + e.name;
    read.sort();
    EXPECT_EQ(read, c.read);
    const std::map<QString, QByteArray> written{{L, large}, {S1, first}, {S2, second}};
    for (const QString& path : read)
      EXPECT_EQ(ReadStream(a, path.mid(2)) == written.at(path), c.as_written.contains(path)) << path.toStdString();
  }
}

// A stream's size field below what its chain holds: the chain carries on,
// which is no damage by itself. A reader that finds such a stream damaged by
// rules of its own has the open take it out, or keep what it holds; either
// is named, and the original is kept as for any damage.
TEST_F(CompoundFileTest, AChainPastItsSizeAndAnElementItsReaderTakesOut) {
  {
    StoragePtr root, a;
    ASSERT_EQ(StgCreateDocfile(Path(), &root), 0);
    ASSERT_EQ(root->CreateStorage(QStringLiteral("A"), &a), 0);
    WriteStream(a, QStringLiteral("S"), QByteArray(5000, 's'));  // ten sectors
    WriteStream(a, QStringLiteral("T"), QByteArray(200, 't'));   // four mini sectors
    WriteStream(a, QStringLiteral("U"), QByteArray(200, 'u'));
    ASSERT_EQ(root->Commit(), 0);
  }
  QByteArray bytes = FileBytes();
  PutLe32(bytes, EntryAt(bytes, QStringLiteral("S")) + kSize, 4100);  // nine sectors
  PutLe32(bytes, EntryAt(bytes, QStringLiteral("T")) + kSize, 100);   // two mini sectors
  WriteFile(bytes);

  {
    StoragePtr root, a;
    StreamPtr s, t, u;
    ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
    EXPECT_TRUE(root->UnreadableElements().isEmpty());
    ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
    ASSERT_EQ(a->OpenStream(QStringLiteral("S"), &s), 0);
    ASSERT_EQ(a->OpenStream(QStringLiteral("T"), &t), 0);
    ASSERT_EQ(a->OpenStream(QStringLiteral("U"), &u), 0);
    EXPECT_EQ(s->Size(), 4100);
    EXPECT_TRUE(s->ChainCarriesOn());
    EXPECT_TRUE(t->ChainCarriesOn());
    EXPECT_FALSE(u->ChainCarriesOn());
    ASSERT_EQ(t->Write("x", 1, nullptr), 0);
    EXPECT_FALSE(t->ChainCarriesOn()) << "written: the chain is this session's";
  }

  QStringList seen;
  const DamagedStreamRule rule = [&](std::span<const QString* const> path, const QByteArray& data, bool carries_on) {
    QStringList names;
    for (const QString* name : path) names << *name;
    seen << names.join(u'/') + QStringLiteral(" %1 %2").arg(data.size()).arg(carries_on);
    if (!carries_on) return StreamDamage::None;
    return *path.back() == QStringLiteral("S") ? StreamDamage::LeftOut : StreamDamage::Named;
  };
  StoragePtr root, a;
  StreamPtr s;
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::ReadWrite, rule), 0);
  seen.sort();
  EXPECT_EQ(seen, (QStringList{QStringLiteral("A/S 4100 1"), QStringLiteral("A/T 100 1"), QStringLiteral("A/U 200 0")}));
  EXPECT_EQ(root->UnreadableElements(), (QStringList{QStringLiteral("A/S"), QStringLiteral("A/T")}));
  ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
  EXPECT_EQ(a->OpenStream(QStringLiteral("S"), &s), STG_E_FILENOTFOUND);
  EXPECT_EQ(ReadStream(a, QStringLiteral("T")), QByteArray(100, 't'));
  QString copy;
  ASSERT_EQ(root->KeepOriginal(&copy), 0);
  QFile kept(copy);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), bytes);

  ASSERT_EQ(root->Commit(), 0);
  EXPECT_TRUE(root->UnreadableElements().isEmpty());
  a.reset();
  root.reset();
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
  ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
  EXPECT_EQ(a->OpenStream(QStringLiteral("S"), &s), STG_E_FILENOTFOUND);
  EXPECT_EQ(ReadStream(a, QStringLiteral("T")), QByteArray(100, 't'));
}

// Each copy takes the first name free beside the file; a folder takes a
// name as a file does. A small file and one of megabytes (held apart from
// the heap) are kept alike.
TEST_F(CompoundFileTest, ADamagedOriginalIsKeptBesideIt) {
  for (const qsizetype extra : {qsizetype(0), qsizetype(3 * 1024 * 1024)}) {
    SCOPED_TRACE(extra);
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    MeterLikeFile();
    if (extra > 0) {
      StoragePtr root;
      ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
      WriteStream(root, QStringLiteral("LARGE"), QByteArray(extra, 'L'));
      ASSERT_EQ(root->Commit(), 0);
    }
    QByteArray bytes = FileBytes();
    PutLe32(bytes, EntryAt(bytes, QStringLiteral("QXMETERS")) + kChildLink, kNoEntry);
    WriteFile(bytes);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("test.damaged.db")));

    StoragePtr root;
    ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
    QString first, second;
    ASSERT_EQ(root->KeepOriginal(&first), 0);
    ASSERT_EQ(root->KeepOriginal(&second), 0);
    EXPECT_EQ(first, dir_.filePath(QStringLiteral("test.damaged-2.db")));
    EXPECT_EQ(second, dir_.filePath(QStringLiteral("test.damaged-3.db")));
    for (const QString& copy : {first, second}) {
      QFile file(copy);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), bytes);
    }
    if (extra > 0) {
      EXPECT_EQ(ReadStream(root, QStringLiteral("LARGE")), QByteArray(extra, 'L'));
    }

    // The rewritten file is sound: nothing more to keep.
    ASSERT_EQ(root->Commit(), 0);
    EXPECT_TRUE(root->UnreadableElements().isEmpty());
    QString none;
    EXPECT_EQ(root->KeepOriginal(&none), ENOENT);
    root.reset();
    ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
    EXPECT_TRUE(root->UnreadableElements().isEmpty());
  }
}

// A Commit killed before its rename leaves its new file beside the old one;
// the next opener for writing, holding the lock, removes it. A reader
// leaves it: a writer may be at work.
TEST_F(CompoundFileTest, WhatAKilledCommitLeftIsRemovedByTheNextWriter) {
  MakeSample();
  const QString left = Path() + QStringLiteral(".tmp5eed");
  {
    QFile file(left);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(600, 'x'));
  }
  StoragePtr root, a;
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
  root.reset();
  EXPECT_TRUE(QFile::exists(left));
  ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
  EXPECT_FALSE(QFile::exists(left));
  ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
  EXPECT_EQ(ReadStream(a, QStringLiteral("S")), QByteArray("stream S"));
}

TEST_F(CompoundFileTest, ReadersShareTheFileAndCannotCommit) {
  MakeSample();
  StoragePtr first, second, writer;
  ASSERT_EQ(StgOpenStorage(Path(), &first, StorageAccess::Read), 0);
  ASSERT_EQ(StgOpenStorage(Path(), &second, StorageAccess::Read), 0);
  EXPECT_EQ(StgOpenStorage(Path(), &writer), STG_E_LOCKED);
  EXPECT_EQ(first->Commit(), STG_E_ACCESSDENIED);
  EXPECT_EQ(first->Stamp(), second->Stamp());
  first.reset();
  second.reset();
  ASSERT_EQ(StgOpenStorage(Path(), &writer), 0);
  EXPECT_EQ(StgOpenStorage(Path(), &first, StorageAccess::Read), STG_E_LOCKED);
}

// Another writer's commit changes the stamp; a committer's own stamp is the
// one the next opener sees.
TEST_F(CompoundFileTest, TheStampFollowsTheFile) {
  MakeSample();
  FileStamp loaded;
  {
    StoragePtr root;
    ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
    loaded = root->Stamp();
  }
  EXPECT_EQ(loaded.size, FileBytes().size());
  FileStamp committed;
  {
    StoragePtr root;
    ASSERT_EQ(StgOpenStorage(Path(), &root), 0);
    EXPECT_EQ(root->Stamp(), loaded);
    WriteStream(root, QStringLiteral("R"), QByteArray("changed"));
    ASSERT_EQ(root->Commit(), 0);
    committed = root->Stamp();
  }
  EXPECT_NE(committed, loaded);
  StoragePtr root;
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
  EXPECT_EQ(root->Stamp(), committed);
  root.reset();

  // One byte changed in place, the size and the modification time as they
  // were (a coarse clock, or a writer that sets them back): still seen.
  const QByteArray name = QFile::encodeName(Path());
  struct stat before;
  ASSERT_EQ(::stat(name.constData(), &before), 0);
  QByteArray bytes = FileBytes();
  bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 1);
  WriteFile(bytes);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
  EXPECT_EQ(root->Stamp().size, committed.size);
  EXPECT_EQ(root->Stamp().modified_ns, committed.modified_ns);
  EXPECT_NE(root->Stamp(), committed);
}

TEST_F(CompoundFileTest, AReadOnlyFileOpensForReading) {
  MakeSample();
  ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  testsupport::ObeyFilePermissions obey;
  StoragePtr root, a;
  EXPECT_EQ(StgOpenStorage(Path(), &root), EACCES);
  ASSERT_EQ(StgOpenStorage(Path(), &root, StorageAccess::Read), 0);
  ASSERT_EQ(root->OpenStorage(QStringLiteral("A"), &a), 0);
  EXPECT_EQ(ReadStream(a, QStringLiteral("S")), QByteArray("stream S"));
}

}  // namespace
