// Paths and folders: what counts as there, and that a folder is made one
// level at a time.

#include "platform/Paths.h"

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
