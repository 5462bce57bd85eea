// Paths and folders: what counts as there, and that a folder is made one
// level at a time.

#include "platform/Paths.h"
#include "tests/support/RawNamedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PathsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile file(Path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir().mkdir(Path("folder")));
    ASSERT_TRUE(QFile::link(Path("folder"), Path("link-to-folder")));
    ASSERT_TRUE(QFile::link(Path("file"), Path("link-to-file")));
    ASSERT_TRUE(QFile::link(Path("nothing"), Path("dangling-link")));
  }
  QString Path(const QString& name) const { return dir_.path() + u'/' + name; }

  QTemporaryDir dir_;
};

TEST_F(PathsTest, WhatIsThere) {
  struct Case {
    const char* name;
    bool exists;
    bool directory;
  };
  const Case cases[] = {
      {"file", true, false},           {"folder", true, true},
      {"link-to-folder", true, true},  {"link-to-file", true, false},
      {"dangling-link", false, false}, {"nothing", false, false},
      {"folder/nothing", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::PathExists(Path(c.name)), c.exists);
    EXPECT_EQ(platform::DirectoryExists(Path(c.name)), c.directory);
  }
}

// A name the system keeps in bytes that are no UTF-8 is decoded with the
// replacement character in their place; a name that truly holds that
// character (written in UTF-8) is an ordinary one.
TEST_F(PathsTest, ANameThatWasNoUtf8IsKnownByWhatDecodingLeft) {
  const testsupport::RawNamedFile latin1(QFile::encodeName(dir_.path()) + "/caf\xE9.QXR");
  ASSERT_TRUE(latin1.Made());
  QFile truly(Path(QStringLiteral("caf\uFFFD-utf8.QXR")));
  ASSERT_TRUE(truly.open(QIODevice::WriteOnly));
  const struct {
    QString path;
    bool undecodable;
  } cases[] = {
      {latin1.Decoded(), true},
      {truly.fileName(), false},
      {Path(QStringLiteral("caf\u00E9.QXR")), false},  // the same name in UTF-8: simply missing
      {Path(QStringLiteral("file")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(platform::IsUndecodableFileName(c.path), c.undecodable);
  }
}

TEST_F(PathsTest, CreateDirMakesOneLevel) {
  struct Case {
    const char* name;
    bool made;
  };
  const Case cases[] = {
      {"new", true},           // parent exists
      {"folder/new", true},    // inside an existing folder
      {"missing/new", false},  // parent missing: not made
      {"folder", false},       // already there
      {"file", false},         // a file is there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::CreateDir(Path(c.name)), c.made);
    if (c.made) {
      EXPECT_TRUE(platform::DirectoryExists(Path(c.name)));
    }
  }
  EXPECT_FALSE(platform::PathExists(Path("missing")));
}

}  // namespace
