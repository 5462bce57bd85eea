// The viewer's save of CurrentMeter into a data file: the file as the
// meter writes it, and an older file of that name kept whole when the new
// one cannot be made or written.

#include "meters/CurrentMeter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/viewer/ViewerMeters.h"
#include "viewer/forms/SementsView.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::Dialogs;

class SaveDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    std::unique_ptr<QX61base> meter = viewertest::BuildMeter({viewertest::Make<QX61Normal>, 2}, 30, 5, 4);
    ASSERT_TRUE(CurrentMeter.Replace(meter));
  }
  void TearDown() override { ASSERT_TRUE(CurrentMeter.Clear()); }

  QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QWidget parent_;
  TSegViewFrm viewer_{&parent_};
};

TEST_F(SaveDataTest, WritesTheMetersFile) {
  const QString path = dir_.filePath(QStringLiteral("saved.QXR"));
  ASSERT_TRUE(viewer_.SaveData(path));
  const QByteArray bytes = Contents(path);
  ASSERT_GE(bytes.size(), 148);
  EXPECT_EQ(bytes.left(3), QByteArray("UNW"));
  // Header, configuration, current values and 30 + 5 + 4 records.
  EXPECT_EQ(bytes.size(), 148 + 256 + 64 + 30 * 32 + 5 * 36 + 4 * 12);
}

TEST_F(SaveDataTest, FailuresLeaveTheOlderFileWhole) {
  const QString path = dir_.filePath(QStringLiteral("older.QXR"));
  {
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(QByteArray(5000, 'x'));
  }
  const QByteArray before = Contents(path);
  {
    // The disk fills up in the middle of the records.
    testsupport::FileSizeLimit limit(1000);
    Dialogs().ExpectAny();
    EXPECT_FALSE(viewer_.SaveData(path));
  }
  EXPECT_EQ(Contents(path), before);

  const QString missing = dir_.filePath(QStringLiteral("no-such-folder/new.QXR"));
  Dialogs().ExpectAny();
  EXPECT_FALSE(viewer_.SaveData(missing));
  EXPECT_TRUE(Dialogs().Shown().back().text.startsWith(QStringLiteral("Ошибка создания файла ") + missing));
  EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
