// The trigger of the older list's conversion and what it shows; what the
// converted records hold is checked by python3-olefile (check_conversion.py).

#include "meterdb/IniMeterList.h"

#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the program folder at a temporary directory, where both the ini and the database file
// land.
class IniMeterListTest : public ::testing::Test {
protected:
  void SetUp() override { platform::SetProgramFolderOverride(dir_.path()); }
  void TearDown() override { platform::SetProgramFolderOverride(QString()); }

  // Writes `text` to Meters.ini in the temporary folder and returns an ini reader over that file.
  platform::IniFile Ini(const QByteArray& text) const {
    const QString name = dir_.filePath(QStringLiteral("Meters.ini"));
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return platform::IniFile(name);
  }

  QString DbPath() const { return dir_.filePath(QStringLiteral("QXMeters.db")); }

  QTemporaryDir dir_;
};

// An empty file, a count of 0 with an entry listed anyway, and a non-numeric count all mean there
// is no list to convert: no database name is set and no file is made.
TEST_F(IniMeterListTest, NoOlderListLeavesEverythingAlone) {
  for (const char* text : {"", "[COUNTERS]\r\nCOUNT=0\r\nCOUNTER_0=5\r\n", "[COUNTERS]\r\nCOUNT=none\r\n"}) {
    SCOPED_TRACE(text);
    MeterDatabase db;
    ConvertOlderMeterListOnce(Ini(text), db, QStringLiteral("Meters"));
    EXPECT_TRUE(db.DbFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(DbPath()));
  }
}

TEST_F(IniMeterListTest, TheConversionTellsTheUserAndShowsItsSteps) {
  const platform::IniFile ini = Ini("[COUNTERS]\r\nCOUNT=3\r\nCOUNTER_0=5\r\nCOUNTER_1=6\r\nCOUNTER_2=5\r\n");
  QStringList calls;
  MeterDatabase db;
  // Records every progress call in order, so the sequence of steps can be compared whole.
  db.Progress.Show = [&](bool running, int max) { calls << QStringLiteral("show %1 %2").arg(running).arg(max); };
  db.Progress.ShowStep = [&](const QString& caption, int position) { calls << caption + u' ' + QString::number(position); };
  db.Progress.Close = [&] { calls << QStringLiteral("close"); };
  db.Progress.SetCounterCount = [&](int count) { calls << QStringLiteral("count %1").arg(count); };

  // The notice names the old file and the new one; the old name comes from the "Meters" argument.
  testsupport::Dialogs().Expect(platform::ApplicationTitle(),
                                QStringLiteral("База данных теплосчетчиков (файл Meters.ini) \nбудет конвертирована в "
                                               "новый формат (файл QXMeters.db).\nЭта процедура может занять "
                                               "некоторое время."));
  ConvertOlderMeterListOnce(ini, db, QStringLiteral("Meters"));
  // First a busy show, then one conversion step for each of the three listed entries, the count
  // after duplicates are merged (2), one save step per meter, and finally close.
  EXPECT_EQ(calls, (QStringList{"show 0 -1", "show 0 3", "Конвертация базы данных... 0",
                                "Конвертация базы данных... 1", "Конвертация базы данных... 2", "count 2",
                                "Сохранение базы данных... 0", "Сохранение базы данных... 1", "close"}));
  EXPECT_EQ(db.DbFileName, DbPath());
  // The conversion fills only the file; `Meters` stays empty until loaded.
  EXPECT_EQ(db.Meters.Count(), 0) << "loaded from the new file when first needed";
  db.LoadMeterDatabase();
  // The number 5, listed twice, becomes the single entry "000005".
  EXPECT_EQ(db.Meters.Texts(), (QStringList{"000005", "000006"})) << "a meter named twice is one meter";
}

}  // namespace
