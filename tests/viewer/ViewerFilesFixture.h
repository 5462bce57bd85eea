#pragma once
// A viewer over a parent window, the program folder in a temporary folder,
// and the data files of the sample meters (tests/meters/SampleMeters.h).

#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "tests/meters/DataFileIo.h"
#include "tests/meters/SampleMeters.h"
#include "viewer/forms/SementsView.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace viewertest {

class ViewerFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    platform::SetProgramFolderOverride(dir_.path());
    parent_.resize(1100, 700);
    view_ = new TSegViewFrm(&parent_);
  }
  void TearDown() override {
    EXPECT_TRUE(CurrentMeter.Clear());
    platform::SetProgramFolderOverride(QString());
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The sample meter of `family` as a file of the program folder.
  QString SampleFile(const std::string& family, const QString& name) const {
    const QString path = Path(name);
    EXPECT_TRUE(datafileio::Save(*samples::SampleMeter(*samples::FindFamily(family)), path));
    return path;
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    EXPECT_TRUE(datafileio::WriteAll(path, bytes));
    return path;
  }

  QTemporaryDir dir_;
  QWidget parent_;
  TSegViewFrm* view_ = nullptr;  // the parent's child
};

}  // namespace viewertest
