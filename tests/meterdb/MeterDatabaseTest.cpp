/*
 * Tests MeterDatabase, which keeps a sorted MeterList of meter numbers with their records and
 * stores it in the structured-storage file QXMeters.db. In that file, each meter is a sub-storage
 * below "QXMETERS" that holds a METER_DESCR record stream and, when the meter has lines, an
 * INFO_LIST text stream. Each test writes through one MeterDatabase object and then reads the
 * result back through a fresh object or straight through the storage layer, so nothing is taken
 * from the writer's memory. Damage is made by editing the file's bytes or its directory. Expected
 * error and information boxes are queued with the scripted dialogs before the call that shows
 * them.
 */
#include "meterdb/MeterDatabase.h"

#include "common/MeterModel.h"
#include "platform/AppPaths.h"
#include "platform/SystemError.h"
#include "tests/meterdb/DirectoryDamage.h"
#include "tests/meterdb/ExampleMeter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ObeyFilePermissions.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <stdexcept>

namespace {

using platform::Stream;

// Caption of the error boxes the tests expect; ExpectError pairs it with the composed text.
const QString kError = QStringLiteral("Ошибка");

// A damaged file is described in the program's own words.
QString ErrorText(const QString& message, int code) {
  // The storage code for a malformed file gets a fixed description naming the damaged database;
  // any other code takes the system's text for that code.
  const QString description = code == platform::STG_E_INVALIDFILE
                                  ? QStringLiteral("Файл базы данных QXMeters.db повреждён")
                                  : platform::SystemErrorText(code);
  // Builds the expected box text: the message, then a line with the code and a line with the
  // description, each label followed by a tab.
  return message + QStringLiteral("\nКод ошибки:\t") + QString::number(code) + QStringLiteral("\nОписание:\t") +
         description;
}

// Declares the error box that the following call under test is expected to show.
void ExpectError(const QString& message, int code) { testsupport::Dialogs().Expect(kError, ErrorText(message, code)); }

// Information boxes have their own caption and take the text as given, with no code or description
// lines.
void ExpectInformation(const QString& text) { testsupport::Dialogs().Expect(QStringLiteral("Информация"), text); }

// Text of the box shown by either kind of save when the file or its folder cannot be written;
// AReadOnlyDatabaseIsReadAndItsSavesSaySo expects it with EACCES.
const QString kReadOnly =
    QStringLiteral("Файл базы данных QXMeters.db доступен только для чтения. Изменения не сохранены.");

// Starts from ExampleMeter, so every other field has a known value, and overrides only the model
// and the lines; two records built from equal arguments compare equal, which the round-trip checks
// rely on.
tagCOUNTER_DESCR Record(std::int32_t type, const QStringList& lines = {}) {
  tagCOUNTER_DESCR r = ExampleMeter();
  r.TYPE = type;
  r.INFOLINES = lines;
  return r;
}

// Fixture that gives each test its own empty temporary folder as the program folder, so
// QXMeters.db starts absent and no test sees another's files.
class MeterDatabaseTest : public ::testing::Test {
protected:
  // Runs before any MeterDatabase is built, so DbFileName resolves into dir_, as
  // LoadCreatesAMissingFile checks.
  void SetUp() override { platform::SetProgramFolderOverride(dir_.path()); }
  // Undoes SetUp's override before dir_ and its files are removed.
  void TearDown() override { platform::SetProgramFolderOverride(QString()); }

  QString DbPath() const { return dir_.filePath(QStringLiteral("QXMeters.db")); }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
  // returning void; a failed open yields an empty array, which the caller's comparison then
  // reports.
  QByteArray FileBytes() const {
    QFile file(DbPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // QIODevice::WriteOnly truncates, so afterwards the file holds exactly these bytes; a failed
  // ASSERT here leaves only this helper, not the test.
  void WriteFile(const QByteArray& bytes) const {
    QFile file(DbPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Only changes the list in memory, nothing is written; the list gets its own copy, so the caller
  // may change the record afterwards without touching the list.
  static void Add(MeterDatabase& db, const QString& number, const tagCOUNTER_DESCR& record) {
    db.Meters.Add(number, std::make_unique<tagCOUNTER_DESCR>(record));
  }

  // A new file of the meters 000001, 000002 and 000003.
  void WriteThreeMeters() const {
    // Removed first because a whole-list save by an object that never loaded takes in the file's
    // meters (AListThatWasNeverReadKeepsTheFilesMeters); starting from no file leaves exactly
    // these three.
    QFile::remove(DbPath());
    MeterDatabase db;
    for (const char* number : {"000001", "000002", "000003"}) Add(db, QString::fromLatin1(number), Record(2));
    db.SaveMeterDatabase();
  }

  // The same meters told apart: each its own model and line ("дом 1" ...).
  void WriteThreeMetersWithLines() const {
    QFile::remove(DbPath());
    MeterDatabase db;
    // PaddedMeterNumber makes 1..3 into "000001".."000003", and each meter gets model i and line
    // "дом i", so a record or text swapped between meters shows up in a comparison.
    for (int i = 1; i <= 3; ++i)
      Add(db, PaddedMeterNumber(QString::number(i)), Record(i, {QStringLiteral("дом %1").arg(i)}));
    db.SaveMeterDatabase();
  }

  // The file damaged where it stands.
  void Damaged(const dirdamage::Damage& damage) const {
    // Works on the whole file as the last save left it; the damage functor edits the bytes in
    // memory, and the result replaces the file.
    QByteArray bytes = FileBytes();
    damage(bytes);
    WriteFile(bytes);
  }

  // A fresh database object loaded from the file, as the next program start sees it.
  static std::unique_ptr<MeterDatabase> Reloaded() {
    // A new object carries none of the writer's state, such as what it read or whether it loaded,
    // so the result shows what the file alone gives.
    auto db = std::make_unique<MeterDatabase>();
    db->LoadMeterDatabase();
    return db;
  }

  // Names below "QXMETERS" in the file, through the storage layer.
  QStringList StoredMeters() const {
    // root stays in scope so the file stays open while the names are enumerated.
    StoragePtr root;
    const StoragePtr meters = OpenMeters(&root);
    std::vector<platform::StorageElement> elements;
    // When OpenMeters failed, the failure has already been recorded and an empty list is returned.
    if (meters) meters->EnumElements(&elements);
    QStringList names;
    for (const auto& e : elements) names << e.name;
    // Sorted so that comparisons do not depend on the directory's order.
    names.sort();
    return names;
  }

  // Opens the file for direct changes (Commit the root to keep them) and
  // returns "QXMETERS".
  StoragePtr OpenMeters(StoragePtr* root) const {
    // Returns the root through the out-parameter so the caller can Commit direct edits on it;
    // failures are only EXPECTed, which leaves meters null.
    StoragePtr meters;
    EXPECT_EQ(platform::StgOpenStorage(DbPath(), root), 0);
    EXPECT_EQ(OpenSubStorage(*root, QStringLiteral("QXMETERS"), &meters), 0);
    return meters;
  }

  // Opens one meter's sub-storage by its stored six-digit name; returns null on failure, with the
  // failure already recorded.
  static StoragePtr Meter(const StoragePtr& meters, const QString& name) {
    StoragePtr meter;
    EXPECT_EQ(OpenSubStorage(meters, name, &meter), 0);
    return meter;
  }

  // Removed with its contents when the fixture is destroyed, after TearDown.
  QTemporaryDir dir_;
};

TEST_F(MeterDatabaseTest, LoadCreatesAMissingFile) {
  MeterDatabase db;
  db.LoadMeterDatabase();
  // The file name comes from the overridden program folder.
  EXPECT_EQ(db.DbFileName, DbPath());
  EXPECT_EQ(db.Meters.Count(), 0);
  // Load creates the file with an empty "QXMETERS", so StoredMeters opens it without error and
  // finds no meters.
  EXPECT_TRUE(StoredMeters().isEmpty());  // the file holds an empty "QXMETERS"
}

TEST_F(MeterDatabaseTest, RecordsAndLinesRoundTrip) {
  MeterDatabase db;
  tagCOUNTER_DESCR first = Record(2, {QStringLiteral("г. Москва, ул. Тверская, д. 1"), QStringLiteral("Котельная №2")});
  // 34 sevens and one 'Я' make 35 characters.
  first.ABONENT = QString(34, u'7') + u'Я';  // 35 characters, the most it holds
  first.PHONE = QStringLiteral("8495123456789012");  // 16 characters
  first.READPORT = 3;
  first.CONTYPE = 1;
  first.ZAVIS_SYSTEM = 1;
  first.CHAN2OFF = 1;
  first.CHAN3OFF = 1;
  first.MOSKOWVER = 1;
  // 1.5, 2.25 and 0.75 are exact in binary floating point, so the reloaded values can be compared
  // for equality.
  first.Qtv = 1.5f;
  first.Gut = 2.25f;
  first.Qvent = 0.75f;
  // Added in reverse order; the list sorts itself, so 000100 comes back at index 0.
  Add(db, QStringLiteral("000200"), first);
  Add(db, QStringLiteral("000100"), Record(4));
  db.SaveMeterDatabase();

  const auto back = Reloaded();
  ASSERT_EQ(back->Meters.Count(), 2);
  EXPECT_EQ(back->Meters.Text(0), QStringLiteral("000100"));
  EXPECT_EQ(back->Meters.Text(1), QStringLiteral("000200"));
  // Whole-record equality covers every field set above, as well as the lines with their Cyrillic
  // text.
  EXPECT_EQ(*back->Meters.Record(0), Record(4));
  EXPECT_EQ(*back->Meters.Record(1), first);
}

TEST_F(MeterDatabaseTest, NumbersArePaddedToSixDigitsAndLongerOnesKept) {
  MeterDatabase db;
  // "123" is padded with three zeros to the six digits "000123"; "1234567" already has seven
  // digits and is stored as given.
  db.SaveMeterToDatabase(QStringLiteral("123"), Record(1));
  db.SaveMeterToDatabase(QStringLiteral("1234567"), Record(3));
  EXPECT_EQ(StoredMeters(), (QStringList{"000123", "1234567"}));

  const auto back = Reloaded();
  EXPECT_EQ(back->Meters.Texts(), (QStringList{"000123", "1234567"}));
  // A resave from the loaded list must keep both names as they are. Index 1 is then "1234567", the
  // second in sorted order, whose record has model 3.
  back->SaveMeterDatabase();
  EXPECT_EQ(StoredMeters(), (QStringList{"000123", "1234567"}));
  EXPECT_EQ(*Reloaded()->Meters.Record(1), Record(3));
}

TEST_F(MeterDatabaseTest, OneMeterIsWrittenBesideTheOthers) {
  MeterDatabase db;
  Add(db, QStringLiteral("000001"), Record(1, {QStringLiteral("один")}));
  Add(db, QStringLiteral("000002"), Record(2, {QStringLiteral("два")}));
  db.SaveMeterDatabase();
  // Rewrites only 000002's record and lines, which leaves 000001 as the whole-list save wrote it.
  db.SaveMeterToDatabase(QStringLiteral("000002"), Record(5, {QStringLiteral("пять")}));
  // "3" is padded to "000003" and stored as a new meter beside the other two.
  db.SaveMeterToDatabase(QStringLiteral("3"), Record(3));

  const auto back = Reloaded();
  ASSERT_EQ(back->Meters.Count(), 3);
  EXPECT_EQ(*back->Meters.Record(0), Record(1, {QStringLiteral("один")}));
  EXPECT_EQ(*back->Meters.Record(1), Record(5, {QStringLiteral("пять")}));
  EXPECT_EQ(back->Meters.Text(2), QStringLiteral("000003"));
}

TEST_F(MeterDatabaseTest, WholeListSaveRebuildsTheMeters) {
  MeterDatabase db;
  Add(db, QStringLiteral("000001"), Record(1));
  Add(db, QStringLiteral("000002"), Record(2));
  Add(db, QStringLiteral("000003"), Record(3));
  db.SaveMeterDatabase();

  // The delete and the rename change only the list in memory; the whole-list save then drops
  // 000002 and stores the renamed meter as 000009, with 000003 gone from the file.
  db.Meters.Delete(db.Meters.IndexOf(QStringLiteral("000002")));
  db.Meters.SetText(db.Meters.IndexOf(QStringLiteral("000003")), QStringLiteral("000009"));
  db.SaveMeterDatabase();
  EXPECT_EQ(StoredMeters(), (QStringList{"000001", "000009"}));
}

TEST_F(MeterDatabaseTest, SavingAnEmptyListLeavesTheFile) {
  MeterDatabase db;
  Add(db, QStringLiteral("000001"), Record(1));
  db.SaveMeterDatabase();
  const QByteArray before = FileBytes();

  // A fresh object that never loaded and holds nothing; its save leaves the file byte for byte as
  // it was.
  MeterDatabase empty;
  empty.SaveMeterDatabase();
  EXPECT_EQ(FileBytes(), before);
}

// Deleting every meter of a list read from the file is a change like any
// other: the list is not filled from the file again while it is empty (the
// dialog, the viewer and the reading command load it while it is), and the
// save writes an empty "QXMETERS".
TEST_F(MeterDatabaseTest, AListTheUserEmptiedIsSavedEmpty) {
  WriteThreeMeters();
  const auto cleared = Reloaded();
  cleared->Meters.Clear();  // dropped by the program, not deleted: read again
  // Clear empties the list without counting as a user's deletion, so this load reads the three
  // meters again.
  cleared->LoadMeterDatabase();
  EXPECT_EQ(cleared->Meters.Count(), 3);

  const auto db = Reloaded();
  while (db->Meters.Count() > 0) db->Meters.Delete(0);
  // After the user's deletions the load must leave the emptied list as it is.
  db->LoadMeterDatabase();
  EXPECT_EQ(db->Meters.Count(), 0) << "the meters came back from the file";
  // The save writes an empty "QXMETERS", which a fresh load then reads as no meters.
  db->SaveMeterDatabase();
  EXPECT_TRUE(StoredMeters().isEmpty());
  EXPECT_EQ(Reloaded()->Meters.Count(), 0);

  // Read empty now: another copy's meter is read at the next load.
  {
    // Saved by another object after db's save, so the file now differs from what db last wrote.
    const auto other = Reloaded();
    Add(*other, QStringLiteral("000009"), Record(5));
    other->SaveMeterDatabase();
  }
  // db's list is empty and unchanged since its save, so this load takes the other copy's meter.
  db->LoadMeterDatabase();
  EXPECT_EQ(db->Meters.Texts(), QStringList{QStringLiteral("000009")});
}

// An empty list that is not the user's leaves the file as it is.
TEST_F(MeterDatabaseTest, AnEmptyListReadEmptyIsNotWritten) {
  const auto db = Reloaded();  // creates the file with its storage
  const QByteArray before = FileBytes();
  // Adding a meter and deleting it again leaves the list as it was read, empty, so the save finds
  // nothing to write.
  Add(*db, QStringLiteral("000001"), Record(1));
  db->Meters.Delete(0);
  db->SaveMeterDatabase();
  EXPECT_EQ(FileBytes(), before);
}

// The user emptied the list while another copy added a meter: the save
// keeps that meter and says so; the deleted ones stay deleted.
TEST_F(MeterDatabaseTest, AnEmptiedListTakesInAnotherCopysNewMeter) {
  WriteThreeMeters();
  const auto db = Reloaded();
  {
    const auto other = Reloaded();
    Add(*other, QStringLiteral("000009"), Record(5));
    other->SaveMeterDatabase();
  }
  while (db->Meters.Count() > 0) db->Meters.Delete(0);
  // The box says the file was read again and this copy's changes were applied to it: deleting
  // 000001..000003 still leaves the other copy's 000009.
  ExpectInformation(QStringLiteral("Файл базы данных QXMeters.db был изменён другой копией программы.\n"
                                   "Список приборов прочитан из файла заново, изменения этой копии внесены в него."));
  db->SaveMeterDatabase();
  EXPECT_EQ(StoredMeters(), QStringList{QStringLiteral("000009")});
  EXPECT_EQ(db->Meters.Texts(), QStringList{QStringLiteral("000009")});
}

TEST_F(MeterDatabaseTest, LinesOfAnyLengthComeBackWhole) {
  MeterDatabase db;
  // 600 characters in one line, 1200 bytes in UTF-16, checked to come back without being cut.
  const QString line = QString(600, u'щ');
  db.SaveMeterToDatabase(QStringLiteral("1"), Record(2, {line, QStringLiteral("вторая")}));
  EXPECT_EQ(Reloaded()->Meters.Record(0)->INFOLINES, (QStringList{line, QStringLiteral("вторая")}));
}

// The stream is rewritten from its start without being shortened; the text
// ends at the NUL.
TEST_F(MeterDatabaseTest, ShorterLinesOverALongerText) {
  MeterDatabase db;
  db.SaveMeterToDatabase(QStringLiteral("1"), Record(2, {QString(20, u'x')}));
  db.SaveMeterToDatabase(QStringLiteral("1"), Record(2, {QString()}));

  EXPECT_EQ(Reloaded()->Meters.Record(0)->INFOLINES, QStringList{QString()});
  StoragePtr root;
  std::shared_ptr<Stream> info;
  ASSERT_EQ(OpenStream(Meter(OpenMeters(&root), QStringLiteral("000001")), QStringLiteral("INFO_LIST"), &info), 0);
  // 20 characters, a two-unit line break and a NUL make 23 UTF-16 units, 46 bytes. The second save
  // writes only a line break and a NUL from the stream's start, so the size stays 46 and the
  // reader has to stop at the NUL.
  EXPECT_EQ(info->Size(), (20 + 3) * 2);
}

TEST_F(MeterDatabaseTest, MeterWithoutLinesHasNoInfoStream) {
  MeterDatabase db;
  db.SaveMeterToDatabase(QStringLiteral("1"), Record(2));
  {
    StoragePtr root;
    std::shared_ptr<Stream> info;
    // ENOENT shows that no INFO_LIST stream is created for a record without lines.
    EXPECT_EQ(OpenStream(Meter(OpenMeters(&root), QStringLiteral("000001")), QStringLiteral("INFO_LIST"), &info),
              ENOENT);
  }

  const auto back = Reloaded();  // no message either
  ASSERT_EQ(back->Meters.Count(), 1);
  EXPECT_TRUE(back->Meters.Record(0)->INFOLINES.isEmpty());
}

// A meter without its record is told of and listed with its lines; a
// record cut short, or one of no model the program knows (another's bytes),
// is damage, named and kept in the original at the next save, its meter
// listed with what it holds. One box per load: the first.
TEST_F(MeterDatabaseTest, MissingShortAndForeignRecordsAreReportedOnceAndStillListed) {
  const QString no_record = QStringLiteral("Ошибка открытия потока в файле QXMeters.db");
  const QString damaged_record = QStringLiteral(
      "Ошибка четния параметров теплосчетчика из файла QXMeters.db\n"
      "Не удалось прочитать: QXMETERS/000002/METER_DESCR");
  // Each case names one damage: without_record removes 000001's METER_DESCR, cut_short replaces
  // 000002's METER_DESCR with 100 bytes of a model-4 record, type sets 000002's model, and message
  // and code set the expected box.
  const struct {
    const char* what;
    bool without_record, cut_short;
    std::int32_t type;  // of 000002's record
    QString message;    // none for a sound file
    int code;
  } cases[] = {
      {"a meter without its record", true, false, 4, no_record, ENOENT},
      {"a record cut short", false, true, 4, damaged_record, platform::STG_E_INVALIDFILE},
      {"both", true, true, 4, damaged_record, platform::STG_E_INVALIDFILE},
      {"a model past the last", false, false, kModelRW5802 + 1, damaged_record, platform::STG_E_INVALIDFILE},
      {"a model below 0", false, false, -1, damaged_record, platform::STG_E_INVALIDFILE},
      {"another meter's text as its model", false, false, 0x043E0434, damaged_record, platform::STG_E_INVALIDFILE},
      // What a new record and the older list's conversion give.
      {"no model yet", false, false, 0, QString(), 0},
  };
  // Each case starts from a removed file, and the copy is removed at the end, so no damage or copy
  // from an earlier case carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(DbPath());
    MeterDatabase db;
    // The lines give each meter something to list even without its record.
    db.SaveMeterToDatabase(QStringLiteral("1"), Record(2, {QStringLiteral("без записи")}));
    db.SaveMeterToDatabase(QStringLiteral("2"), Record(c.type, {QStringLiteral("короткая запись")}));
    {
      StoragePtr root;
      const StoragePtr meters = OpenMeters(&root);
      if (c.without_record) {
        // Removing only the record stream leaves the meter's sub-storage and its INFO_LIST in
        // place.
        ASSERT_EQ(Meter(meters, QStringLiteral("000001"))->DestroyElement(QStringLiteral("METER_DESCR")), 0);
      }
      if (c.cut_short) {
        std::shared_ptr<Stream> descr;
        ASSERT_EQ(Meter(meters, QStringLiteral("000002"))->CreateStream(QStringLiteral("METER_DESCR"), &descr), 0);
        const CounterDescrBytes bytes = EncodeCounterDescr(Record(4));
        // Only the first 100 bytes of the encoded record are written, so the stream is shorter
        // than a full record.
        ASSERT_EQ(descr->Write(bytes.data(), 100, nullptr), 0);
      }
      // Commit writes the direct edits to the file before root is released.
      ASSERT_EQ(root->Commit(), 0);
    }
    const QByteArray damaged = FileBytes();
    // Only damage (STG_E_INVALIDFILE) makes the next save keep a copy of the original; a missing
    // record (ENOENT) is reported, but no copy is made.
    const bool named = c.code == platform::STG_E_INVALIDFILE;

    // The sound case, model 0, queues no box.
    if (!c.message.isEmpty()) ExpectError(c.message, c.code);
    const auto back = Reloaded();
    // Settles the load's boxes here so they cannot be mistaken for the save's.
    testsupport::Dialogs().VerifyAndClear();
    ASSERT_EQ(back->Meters.Count(), 2);
    tagCOUNTER_DESCR only_lines;
    only_lines.INFOLINES = QStringList{QStringLiteral("без записи")};
    // Without its record, 000001 comes back as a default record holding only its lines; otherwise
    // it comes back as written.
    EXPECT_EQ(*back->Meters.Record(0), c.without_record ? only_lines : Record(2, only_lines.INFOLINES));
    tagCOUNTER_DESCR cut = Record(c.type, {QStringLiteral("короткая запись")});
    if (c.cut_short) cut.READPORT = 0;  // byte 104, past the 100 the record holds
    EXPECT_EQ(*back->Meters.Record(1), cut) << "what the damaged record holds is read";

    const QString copy = dir_.filePath(QStringLiteral("QXMeters.damaged.db"));
    if (named)
      ExpectInformation(QStringLiteral("Файл базы данных QXMeters.db повреждён: не все его записи удалось "
                                       "прочитать.\nПеред сохранением исходный файл сохранён как ") +
                        copy);
    back->SaveMeterDatabase();
    QFile kept(copy);
    // A copy that cannot be opened compares as an empty array, which is what the ENOENT and sound
    // cases expect.
    EXPECT_EQ(kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray(), named ? damaged : QByteArray());
    QFile::remove(copy);
  }
}

// A text whose stream's size shrank while its chain goes on is cut: named,
// its meter listed with the lines a line break ends before the cut, and
// saved so; the original is kept.
TEST_F(MeterDatabaseTest, ATextCutByItsSizeKeepsItsLinesBeforeTheCut) {
  QStringList lines;
  // Three-digit zero padding gives all 120 lines the same length of 31 characters.
  for (int i = 1; i <= 120; ++i) lines << QStringLiteral("строка %1: узел учёта на вводе").arg(i, 3, 10, QChar(u'0'));
  QFile::remove(DbPath());
  {
    MeterDatabase db;
    Add(db, QStringLiteral("000001"), Record(1, {QStringLiteral("дом 1")}));
    Add(db, QStringLiteral("000002"), Record(2, lines));
    db.SaveMeterDatabase();
  }
  // 4400 bytes is less than the 7920 bytes (120 × 66) the text holds, so the stream's size says
  // less than its sector chain carries.
  Damaged(dirdamage::StreamSize(QStringLiteral("QXMETERS/000002/INFO_LIST"), 4400));
  const QByteArray damaged = FileBytes();
  // 31 characters and the line break: 66 bytes a line, the 67th is cut.
  const QStringList before_cut = lines.mid(0, 66);

  ExpectError(QStringLiteral("Ошибка четния параметров теплосчетчика из файла QXMeters.db\n"
                             "Не удалось прочитать: QXMETERS/000002/INFO_LIST"),
              platform::STG_E_INVALIDFILE);
  const auto db = Reloaded();
  testsupport::Dialogs().VerifyAndClear();
  ASSERT_EQ(db->Meters.Texts(), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
  // 4400 / 66 gives 66 whole lines with 44 bytes over; the partial 67th line is dropped because no
  // line break ends it.
  EXPECT_EQ(*db->Meters.Record(1), Record(2, before_cut));

  const QString copy = dir_.filePath(QStringLiteral("QXMeters.damaged.db"));
  ExpectInformation(QStringLiteral("Файл базы данных QXMeters.db повреждён: не все его записи удалось прочитать.\n"
                                   "Перед сохранением исходный файл сохранён как ") +
                    copy);
  db->SaveMeterDatabase();
  QFile kept(copy);
  // The copy holds the file as damaged, taken before the rewrite.
  EXPECT_EQ(kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray(), damaged);
  const auto back = Reloaded();  // the rewritten file is sound: no box
  ASSERT_EQ(back->Meters.Count(), 2);
  EXPECT_EQ(*back->Meters.Record(1), Record(2, before_cut));
}

TEST_F(MeterDatabaseTest, OnlyStoragesBelowTheMetersStorageAreMeters) {
  MeterDatabase db;
  db.SaveMeterToDatabase(QStringLiteral("1"), Record(2));
  {
    StoragePtr root;
    std::shared_ptr<Stream> stray;
    // A stream, not a storage, under "QXMETERS" with a meter-like name; the load must skip it.
    ASSERT_EQ(OpenMeters(&root)->CreateStream(QStringLiteral("000777"), &stray), 0);
    ASSERT_EQ(root->Commit(), 0);
  }
  EXPECT_EQ(Reloaded()->Meters.Texts(), QStringList{QStringLiteral("000001")});
}

TEST_F(MeterDatabaseTest, AFileOfAnotherKindFailsEveryOperation) {
  // INI-style text, not a compound file.
  const QByteArray text("[COUNTERS]\r\nCOUNT=0\r\n");
  WriteFile(text);
  const QString cannot_open = QStringLiteral("Не удалось открыть файл базы данных QXMeters.db");
  const QString cannot_create = QStringLiteral("Не удалось создать файл базы данных QXMeters.db");
  MeterDatabase db;

  // Each operation reports STG_E_INVALIDFILE: the load with the "open" message, and each save with
  // the "create" message.
  ExpectError(cannot_open, platform::STG_E_INVALIDFILE);
  db.LoadMeterDatabase();
  EXPECT_EQ(db.Meters.Count(), 0);

  Add(db, QStringLiteral("000001"), Record(1));
  ExpectError(cannot_create, platform::STG_E_INVALIDFILE);
  db.SaveMeterDatabase();
  ExpectError(cannot_create, platform::STG_E_INVALIDFILE);
  db.SaveMeterToDatabase(QStringLiteral("2"), Record(2));
  ExpectError(cannot_create, platform::STG_E_INVALIDFILE);
  EXPECT_FALSE(db.SaveConvertedMeterList(nullptr));

  // None of the failed saves replaced the foreign file.
  EXPECT_EQ(FileBytes(), text);
}

TEST_F(MeterDatabaseTest, AFolderThatDoesNotExist) {
  MeterDatabase db;
  // Set directly to a path in a folder that does not exist.
  db.DbFileName = dir_.filePath(QStringLiteral("gone/QXMeters.db"));
  ExpectError(QStringLiteral("Не удалось открыть файл базы данных QXMeters.db"), ENOENT);
  db.LoadMeterDatabase();
  ExpectError(QStringLiteral("Не удалось создать файл базы данных QXMeters.db"), ENOENT);
  db.SaveMeterToDatabase(QStringLiteral("1"), Record(1));
  // The failed save creates neither the folder nor the file.
  EXPECT_FALSE(QDir(dir_.filePath(QStringLiteral("gone"))).exists());
}

TEST_F(MeterDatabaseTest, AFileWithoutTheMetersStorage) {
  {
    StoragePtr root;
    // The root is released at the end of this scope, leaving a compound file without "QXMETERS".
    ASSERT_EQ(platform::StgCreateDocfile(DbPath(), &root), 0);
  }
  // ENOENT comes from opening "QXMETERS", because the file itself opens.
  ExpectError(QStringLiteral("Не удалось открыть хранилище QXMETERS"), ENOENT);
  MeterDatabase db;
  db.LoadMeterDatabase();

  // Writing creates it.
  db.SaveMeterToDatabase(QStringLiteral("5"), Record(1));
  EXPECT_EQ(StoredMeters(), QStringList{QStringLiteral("000005")});
}

TEST_F(MeterDatabaseTest, AFileHeldByAnotherProgram) {
  MeterDatabase db;
  db.SaveMeterToDatabase(QStringLiteral("1"), Record(2));
  StoragePtr held;
  // held keeps the file open across the other object's calls, so its load and its save both get
  // EBUSY.
  ASSERT_EQ(platform::StgOpenStorage(DbPath(), &held), 0);

  ExpectError(QStringLiteral("Не удалось открыть файл базы данных QXMeters.db"), EBUSY);
  MeterDatabase other;
  other.LoadMeterDatabase();
  ExpectError(QStringLiteral("Не удалось создать файл базы данных QXMeters.db"), EBUSY);
  other.SaveMeterToDatabase(QStringLiteral("2"), Record(2));

  // Once held is released, the load succeeds and shows that the failed save added nothing.
  held.reset();
  EXPECT_EQ(Reloaded()->Meters.Count(), 1);
}

TEST_F(MeterDatabaseTest, AFailedSaveKeepsTheDatabase) {
  MeterDatabase db;
  Add(db, QStringLiteral("000001"), Record(1, {QStringLiteral("был")}));
  db.SaveMeterDatabase();
  const QByteArray before = FileBytes();

  // Adds meters 000002..000059, 58 in all, each with a 200-character line (400 bytes in UTF-16);
  // together they need far more than the 512 bytes the limit allows beyond the current size.
  for (int i = 2; i < 60; ++i) Add(db, QString::number(i).rightJustified(6, u'0'), Record(2, {QString(200, u'ж')}));
  ExpectError(QStringLiteral("Ошибка записи параметров теплосчетчика в файл QXMeters.db"), EFBIG);
  {
    // The limit ends with this block, so the second save runs without it.
    testsupport::FileSizeLimit limit(before.size() + 512);
    db.SaveMeterDatabase();
  }
  EXPECT_EQ(FileBytes(), before);
  // No temporary, partial or copied file is left beside the database.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("QXMeters.db")});
  EXPECT_EQ(db.Meters.Count(), 59) << "the list in memory is kept for the next save";

  db.SaveMeterDatabase();
  // 1 + 58 = 59 meters after the unlimited save.
  EXPECT_EQ(Reloaded()->Meters.Count(), 59);
}

// The three meters' storages stand in one chain of siblings; cutting the
// first one's link loses the other two to the reading library.
QByteArray CutAfterFirstMeter(QByteArray bytes) {
  // Twelve bytes of UTF-16 for the six characters plus a two-byte NUL: the name as a directory
  // entry stores it.
  const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char*>(u"000001"), 12) + QByteArray(2, 0);
  const qsizetype entry = bytes.indexOf(name);
  // Offset of the right-sibling link within a 128-byte directory entry of the compound file
  // format.
  constexpr int kRightLink = 72;
  // Directory entries start at multiples of 128, so a match anywhere else would be a chance hit in
  // data.
  EXPECT_TRUE(entry >= 0 && entry % 128 == 0);
  // If 000001 had no right sibling, the cut would change nothing and the test would prove nothing.
  EXPECT_NE(bytes.mid(entry + kRightLink, 4), QByteArray(4, '\xFF')) << "the chain starts elsewhere";
  // 0xFFFFFFFF is the format's value for no entry.
  bytes.replace(entry + kRightLink, 4, QByteArray(4, '\xFF'));
  return bytes;
}

TEST_F(MeterDatabaseTest, ADamagedDatabaseIsReportedAndItsOriginalKeptBeforeTheFirstRewrite) {
  // Two kinds of first rewrite after the damaged load: the whole list with 000004 added, or the
  // single meter 000005.
  const struct {
    const char* what;
    std::function<void(MeterDatabase&)> write;
    QStringList stored;
  } cases[] = {
      {"whole list",
       [](MeterDatabase& db) {
         Add(db, QStringLiteral("000004"), Record(4));
         db.SaveMeterDatabase();
       },
       {"000001", "000004"}},
      {"one meter", [](MeterDatabase& db) { db.SaveMeterToDatabase(QStringLiteral("5"), Record(5)); },
       {"000001", "000005"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteThreeMeters();
    // Each case damages a freshly written three-meter file.
    const QByteArray damaged = CutAfterFirstMeter(FileBytes());
    WriteFile(damaged);

    ExpectError(QStringLiteral("Ошибка четния параметров теплосчетчика из файла QXMeters.db\n"
                               "Не удалось прочитать: QXMETERS/000002, QXMETERS/000003"),
                platform::STG_E_INVALIDFILE);
    const auto db = Reloaded();
    // Only 000001 can still be reached from the cut chain.
    EXPECT_EQ(db->Meters.Texts(), QStringList{QStringLiteral("000001")});

    const QString copy = dir_.filePath(QStringLiteral("QXMeters.damaged.db"));
    ExpectInformation(QStringLiteral("Файл базы данных QXMeters.db повреждён: не все его записи удалось прочитать.\n"
                                     "Перед сохранением исходный файл сохранён как ") +
                      copy);
    // The copy is made before this first rewrite, so it holds the damaged bytes.
    c.write(*db);
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    // The unread 000002 and 000003 are not written back.
    EXPECT_EQ(StoredMeters(), c.stored);
    EXPECT_EQ(Reloaded()->Meters.Texts(), c.stored) << "the rewritten file is sound";
    // Removed so the next case's save makes a copy of its own.
    QFile::remove(copy);
  }
}

// A directory naming one meter twice: one storage of that name is the meter,
// the other is reported and kept in the copy of the original.
TEST_F(MeterDatabaseTest, AMeterNamedTwiceInTheDirectoryIsReadOnceAndReported) {
  {
    MeterDatabase db;
    Add(db, QStringLiteral("000001"), Record(1));
    Add(db, QStringLiteral("000002"), Record(2));
    Add(db, QStringLiteral("000003"), Record(3));
    db.SaveMeterDatabase();
  }
  QByteArray bytes = FileBytes();
  // Fourteen bytes cover the six characters and the literal's NUL terminator.
  const QByteArray third = QByteArray::fromRawData(reinterpret_cast<const char*>(u"000003"), 14);
  const qsizetype entry = bytes.indexOf(third);
  ASSERT_TRUE(entry >= 0 && entry % 128 == 0);
  // Byte 10 is the low byte of the sixth UTF-16 character, the last digit.
  bytes[entry + 10] = '2';  // "000003" becomes "000002"
  WriteFile(bytes);

  ExpectError(QStringLiteral("Ошибка четния параметров теплосчетчика из файла QXMeters.db\n"
                             "Не удалось прочитать: QXMETERS/000002"),
              platform::STG_E_INVALIDFILE);
  const auto db = Reloaded();
  // One of the two entries named 000002 is listed, and the other goes unread and is named in the
  // box.
  EXPECT_EQ(db->Meters.Texts(), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));

  ExpectInformation(QStringLiteral("Файл базы данных QXMeters.db повреждён: не все его записи удалось прочитать.\n"
                                   "Перед сохранением исходный файл сохранён как ") +
                    dir_.filePath(QStringLiteral("QXMeters.damaged.db")));
  db->SaveMeterDatabase();
  // After the rewrite two meters remain; 000003's storage is not brought back.
  EXPECT_EQ(Reloaded()->Meters.Texts(), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
}

// A directory may lose thousands of elements at once: the load's box names
// the first twenty and counts the others.
TEST_F(MeterDatabaseTest, TheLoadNamesTwentyUnreadableMetersAndCountsTheRest) {
  {
    MeterDatabase db;
    // 25 meters, five more than the twenty the box names.
    for (int i = 1; i <= 25; ++i) Add(db, PaddedMeterNumber(QString::number(i)), Record(1));
    db.SaveMeterDatabase();
  }
  QByteArray bytes = FileBytes();
  // Sixteen bytes of UTF-16 for "QXMETERS" plus a two-byte terminator.
  const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char*>(u"QXMETERS"), 16) + QByteArray(2, 0);
  const qsizetype entry = bytes.indexOf(name);
  ASSERT_TRUE(entry >= 0 && entry % 128 == 0);
  // Offset of the child link, the root of a storage's tree of children; setting it to 0xFFFFFFFF
  // cuts all 25 meters off from "QXMETERS" at once.
  constexpr int kChildLink = 76;
  bytes.replace(entry + kChildLink, 4, QByteArray(4, '\xFF'));
  WriteFile(bytes);

  QStringList named;
  for (int i = 1; i <= 20; ++i) named << QStringLiteral("QXMETERS/") + PaddedMeterNumber(QString::number(i));
  ExpectError(QStringLiteral("Ошибка четния параметров теплосчетчика из файла QXMeters.db\nНе удалось прочитать: ") +
                  named.join(QStringLiteral(", ")) + QStringLiteral(" и ещё 5"),
              platform::STG_E_INVALIDFILE);
  // None of the cut-off meters is read.
  EXPECT_EQ(Reloaded()->Meters.Count(), 0);
}

TEST_F(MeterDatabaseTest, AnotherCopysChangesAreTakenIntoAWholeListSave) {
  WriteThreeMeters();

  const auto mine = Reloaded();
  // Both copies load the same three meters.
  const auto other = Reloaded();
  Add(*other, QStringLiteral("000010"), Record(1));
  *other->Meters.Record(other->Meters.IndexOf(QStringLiteral("000002"))) = Record(5);
  other->Meters.Delete(other->Meters.IndexOf(QStringLiteral("000003")));
  // The file now holds the other copy's changes: 000010 added, 000002 as model 5, 000003 deleted.
  other->SaveMeterDatabase();

  Add(*mine, QStringLiteral("000020"), Record(3));
  // This copy deletes 000001 and adds 000020 in memory only.
  mine->Meters.Delete(mine->Meters.IndexOf(QStringLiteral("000001")));
  // One meter written in between (a reading's update) leaves the check in force.
  mine->Meters.Record(mine->Meters.IndexOf(QStringLiteral("000003")))->DY = 80;
  mine->SaveMeterToDatabase(QStringLiteral("000003"), *mine->Meters.Record(mine->Meters.IndexOf(QStringLiteral("000003"))));
  ExpectInformation(QStringLiteral("Файл базы данных QXMeters.db был изменён другой копией программы.\n"
                                   "Список приборов прочитан из файла заново, изменения этой копии внесены в него."));
  // The merge keeps the other copy's addition and edit, applies this copy's deletion of 000001 and
  // addition of 000020, and keeps 000003, which was edited here, despite the other copy's
  // deletion.
  mine->SaveMeterDatabase();

  const QStringList expected{"000002", "000003", "000010", "000020"};
  EXPECT_EQ(StoredMeters(), expected);
  EXPECT_EQ(mine->Meters.Texts(), expected);
  const auto back = Reloaded();
  // Index 0 is 000002.
  EXPECT_EQ(*back->Meters.Record(0), Record(5)) << "the other copy's edit";
  EXPECT_EQ(back->Meters.Record(1)->DY, 80) << "this copy's edit of a meter the other deleted";
  // Index 2 is 000010, which the other copy added as model 1.
  EXPECT_EQ(*back->Meters.Record(2), Record(1));

  mine->SaveMeterDatabase();  // the file is this copy's own now: no message
  EXPECT_EQ(StoredMeters(), expected);
}

// A list that was never read is no list of the file's meters: a whole-list
// save after a failed load takes every meter of the file in.
TEST_F(MeterDatabaseTest, AListThatWasNeverReadKeepsTheFilesMeters) {
  // Shared by the first case's block and release lambdas, so release closes the descriptor that
  // block opened.
  int held = -1;
  const struct {
    const char* what;
    std::function<void()> block, release;
    QString load_message;
    int load_error;
  } cases[] = {
      {"locked by another copy",
       [&] {
         // An exclusive, non-blocking flock held by the test makes the load fail with EBUSY; the
         // ASSERT fails the test if the lock cannot be taken.
         held = ::open(QFile::encodeName(DbPath()).constData(), O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
       },
       [&] { ::close(held); }, QStringLiteral("Не удалось открыть файл базы данных QXMeters.db"), EBUSY},
      {"unreadable", [&] { ASSERT_TRUE(QFile::setPermissions(DbPath(), QFile::WriteOwner)); },
       [&] { ASSERT_TRUE(QFile::setPermissions(DbPath(), QFile::ReadOwner | QFile::WriteOwner)); },
       QStringLiteral("Не удалось открыть файл базы данных QXMeters.db"), EACCES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // WriteThreeMeters removes the file first, so each case starts from the same three meters.
    WriteThreeMeters();

    MeterDatabase db;
    // Applied before the load and lifted before the save, so only the load fails.
    c.block();
    ExpectError(c.load_message, c.load_error);
    {
      testsupport::ObeyFilePermissions obey;
      db.LoadMeterDatabase();
    }
    c.release();
    EXPECT_EQ(db.Meters.Count(), 0);

    Add(db, QStringLiteral("000009"), Record(5));
    // The box says the list had not been read and that the file's meters were saved together with
    // this copy's changes.
    ExpectInformation(QStringLiteral("Список приборов не был прочитан из файла базы данных QXMeters.db.\n"
                                     "Приборы из файла сохранены вместе с изменениями этой копии."));
    db.SaveMeterDatabase();
    const QStringList all{"000001", "000002", "000003", "000009"};
    EXPECT_EQ(StoredMeters(), all);
    // The list in memory takes in the file's meters alongside its own.
    EXPECT_EQ(db.Meters.Texts(), all) << "the list shows what the file holds";
    // Index 3 is 000009, after 000001..000003.
    EXPECT_EQ(*Reloaded()->Meters.Record(3), Record(5));
  }
}

// Between this copy's load and its save the file is lost (deleted, emptied,
// left without meters), damaged or made unreadable. Whatever this copy then
// saves, the whole list with a meter added, edited or deleted, or one
// meter (and then the list): a file that holds no meters, or holds them
// damaged, ends up with this copy's list as it reads it, every meter with
// its record and lines, and the damaged file is kept beside. None of it is
// taken for another copy's changes. A file that cannot be read at all is
// left as it is.
TEST_F(MeterDatabaseTest, AFileLostOrDamagedBetweenLoadAndSaveKeepsThisCopysMeters) {
  using namespace dirdamage;
  // Text of the box shown when the damaged original is copied aside before the save.
  const QString kept = QStringLiteral("Файл базы данных QXMeters.db повреждён: не все его записи удалось "
                                      "прочитать.\nПеред сохранением исходный файл сохранён как ") +
                       dir_.filePath(QStringLiteral("QXMeters.damaged.db"));
  const QString m1 = QStringLiteral("QXMETERS/000001"), m2 = QStringLiteral("QXMETERS/000002"),
                m3 = QStringLiteral("QXMETERS/000003");
  // kSilent: the save shows no box; kOriginalKept: it shows the copy box; kRefused: it cannot open
  // the file and leaves it as it is.
  enum Outcome { kSilent, kOriginalKept, kRefused };
  const struct {
    const char* what;
    std::function<void()> lose;  // the file, after this copy's load
    Outcome outcome;
  } losses[] = {
      {"deleted", [&] { QFile::remove(DbPath()); }, kSilent},
      {"emptied", [&] { WriteFile(QByteArray()); }, kSilent},
      {"left without meters",
       [&] {
         QFile::remove(DbPath());
         MeterDatabase other;
         // Removing the file first means this load makes a new file with an empty "QXMETERS".
         other.LoadMeterDatabase();  // creates the file with its storage
       },
       kSilent},
      {"damaged, two meters lost to the reader", [&] { WriteFile(CutAfterFirstMeter(FileBytes())); }, kOriginalKept},
      {"a meter's child link at a meter further on", [&] { Damaged(Link(m1, kChild, m3)); }, kOriginalKept},
      {"the meters' storage's name length one bit over",
       [&] { Damaged(NameLength(QStringLiteral("QXMETERS"), 0x16)); }, kOriginalKept},
      {"a meter renamed as the next by one byte", [&] { Damaged(NameByte(m1, 5, '2')); }, kOriginalKept},
      {"a meter's text renamed as its record",
       [&] { Damaged(Renamed(m3 + QStringLiteral("/INFO_LIST"), QStringLiteral("METER_DESCR"))); }, kOriginalKept},
      {"a record's name cut by a NUL", [&] { Damaged(NameByte(m2 + QStringLiteral("/METER_DESCR"), 4, 0)); },
       kOriginalKept},
      {"a record's size shrunk to 100", [&] { Damaged(StreamSize(m2 + QStringLiteral("/METER_DESCR"), 100)); },
       kOriginalKept},
      // Renamed whole, a stream names no damage of its own: the meter lacks
      // it in a file damaged elsewhere.
      {"a meter's record renamed by one byte, another's size shrunk",
       [&] {
         // Two damages in one file: a renamed stream alone is not taken as damage, so it is the
         // shrunk record that marks the file as damaged.
         Damaged(NameByte(m1 + QStringLiteral("/METER_DESCR"), 10, 'S'));
         Damaged(StreamSize(m3 + QStringLiteral("/METER_DESCR"), 100));
       },
       kOriginalKept},
      {"a meter's text renamed by one byte, another's size shrunk",
       [&] {
         Damaged(NameByte(m1 + QStringLiteral("/INFO_LIST"), 8, 'S'));
         Damaged(StreamSize(m3 + QStringLiteral("/METER_DESCR"), 100));
       },
       kOriginalKept},
      // The first two meters then read from the mini stream's second
      // sector: another meter's text and zeros.
      {"the mini stream's first sector one further on", [&] { Damaged(MiniStreamStart(1)); }, kOriginalKept},
      {"made unreadable", [&] { ASSERT_TRUE(QFile::setPermissions(DbPath(), QFile::WriteOwner)); }, kRefused},
  };
  const struct {
    const char* what;
    std::function<void(MeterDatabase&)> save;
    // How many saves the mode makes, so a refused file expects one error box per save.
    int saves = 1;
  } modes[] = {
      {"a meter added",
       [](MeterDatabase& db) {
         Add(db, QStringLiteral("000009"), Record(5, {QStringLiteral("дом 9")}));
         db.SaveMeterDatabase();
       }},
      {"a meter edited",
       [](MeterDatabase& db) {
         // Changed in memory only; the whole-list save writes it.
         db.Meters.Record(db.Meters.IndexOf(QStringLiteral("000002")))->DY = 77;
         db.SaveMeterDatabase();
       }},
      {"a meter deleted",
       [](MeterDatabase& db) {
         db.Meters.Delete(db.Meters.IndexOf(QStringLiteral("000003")));
         db.SaveMeterDatabase();
       }},
      {"one meter saved",
       [](MeterDatabase& db) {
         tagCOUNTER_DESCR* record = db.Meters.Record(db.Meters.IndexOf(QStringLiteral("000002")));
         record->DY = 77;
         // "2" is padded to 000002, so this writes the edited record over that meter.
         db.SaveMeterToDatabase(QStringLiteral("2"), *record);
       }},
      // A reading's update, then the parameters dialog's OK: nothing of the
      // first is taken for another copy's changes by the second.
      {"one meter saved, then the list",
       [](MeterDatabase& db) {
         tagCOUNTER_DESCR* record = db.Meters.Record(db.Meters.IndexOf(QStringLiteral("000002")));
         record->DY = 77;
         db.SaveMeterToDatabase(QStringLiteral("2"), *record);
         db.SaveMeterDatabase();
       },
       2},
  };
  // 14 losses times 5 modes; each pair starts from a fresh three-meter file with lines and a new
  // load.
  for (const auto& loss : losses) {
    for (const auto& mode : modes) {
      SCOPED_TRACE(std::string(loss.what) + ", " + mode.what);
      WriteThreeMetersWithLines();
      const auto db = Reloaded();
      // The list as loaded, taken before the loss; a refused save must leave the file holding
      // exactly this.
      const MeterList read = db->Meters;
      loss.lose();
      // Queued before the save; the loop below adds one error box per save for kRefused and none
      // otherwise.
      if (loss.outcome == kOriginalKept) ExpectInformation(kept);
      for (int k = 0; k < mode.saves && loss.outcome == kRefused; ++k)
        ExpectError(QStringLiteral("Не удалось создать файл базы данных QXMeters.db"), EACCES);
      {
        testsupport::ObeyFilePermissions obey;
        mode.save(*db);
      }
      testsupport::Dialogs().VerifyAndClear();
      // Gives back read and write permission after the made-unreadable loss so the reload can open
      // the file.
      ASSERT_TRUE(QFile::setPermissions(DbPath(), QFile::ReadOwner | QFile::WriteOwner));
      // If refused, the file should hold what was loaded; otherwise it should hold this copy's
      // list as it stands after the save.
      const MeterList& expected = loss.outcome == kRefused ? read : db->Meters;
      const auto back = Reloaded();
      EXPECT_EQ(back->Meters.Texts(), expected.Texts());
      // Records are compared only while the names match, so a wrong list is reported once by the
      // line above rather than by mismatched pairs.
      for (int i = 0; i < expected.Count() && back->Meters.Texts() == expected.Texts(); ++i)
        EXPECT_EQ(*back->Meters.Record(i), *expected.Record(i)) << expected.Text(i).toStdString();
      QFile::remove(dir_.filePath(QStringLiteral("QXMeters.damaged.db")));
    }
  }
}

TEST_F(MeterDatabaseTest, AReadOnlyDatabaseIsReadAndItsSavesSaySo) {
  const struct {
    const char* what;
    QFile::Permissions file;
    QFile::Permissions folder;
  } cases[] = {
      {"file without write permission", QFile::ReadOwner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
      {"folder without write permission", QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::ExeOwner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      MeterDatabase db;
      Add(db, QStringLiteral("000001"), Record(2));
      db.SaveMeterDatabase();
    }
    const QByteArray before = FileBytes();
    // Without write permission on the file, it cannot be changed in place.
    ASSERT_TRUE(QFile::setPermissions(DbPath(), c.file));
    // Without write permission on the folder, no file in it can be created, removed or replaced,
    // even though the file itself stays writable.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), c.folder));
    {
      testsupport::ObeyFilePermissions obey;
      const auto db = Reloaded();
      EXPECT_EQ(db->Meters.Texts(), QStringList{QStringLiteral("000001")});
      Add(*db, QStringLiteral("000002"), Record(3));
      ExpectError(kReadOnly, EACCES);
      db->SaveMeterDatabase();
      ExpectError(kReadOnly, EACCES);
      db->SaveMeterToDatabase(QStringLiteral("3"), Record(3));
    }
    // Permissions are restored so the file can be read and the next case can write.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::setPermissions(DbPath(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(FileBytes(), before);
    // Neither save left another file beside the database.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("QXMeters.db")});
    // Removed because the next case's object never loads, and a whole-list save would otherwise
    // take in this file's meter.
    QFile::remove(DbPath());
  }
}

// Records progress callbacks as text lines so a whole sequence can be compared with one list.
struct ProgressLog {
  QStringList calls;
  std::vector<int> counts;

  // The lambdas capture this, so the log must outlive any database holding these callbacks.
  DBProgressCallbacks Callbacks() {
    DBProgressCallbacks c;
    c.Show = [this](bool running, int max) {
      calls << QStringLiteral("show %1 %2").arg(running ? "running" : "stepped").arg(max);
    };
    c.ShowStep = [this](const QString& caption, int position) { calls << caption + u' ' + QString::number(position); };
    c.Close = [this] { calls << QStringLiteral("close"); };
    // Counts reported through SetCounterCount are kept apart from the window calls.
    c.SetCounterCount = [this](int count) { counts.push_back(count); };
    return c;
  }
};

TEST_F(MeterDatabaseTest, ProgressOfLoadAndSave) {
  ProgressLog log;
  MeterDatabase db;
  db.Progress = log.Callbacks();
  Add(db, QStringLiteral("000001"), Record(1));
  // A null record; the save skips it.
  db.Meters.Add(QStringLiteral("000002"), nullptr);  // an entry without a record is not written
  Add(db, QStringLiteral("000003"), Record(3));
  db.SaveMeterDatabase();
  // The maximum, 3, counts all entries, but steps come only at indexes 0 and 2, because index 1
  // has no record to write.
  EXPECT_EQ(log.calls, (QStringList{"show stepped 3", "Сохранение базы данных... 0", "Сохранение базы данных... 2",
                                    "close"}));
  EXPECT_EQ(StoredMeters(), (QStringList{"000001", "000003"}));

  log.calls.clear();
  MeterDatabase loaded;
  loaded.Progress = log.Callbacks();
  loaded.LoadMeterDatabase();
  // The load shows a running window with a maximum of 100.
  EXPECT_EQ(log.calls, (QStringList{"show running 100", "Открытие базы данных... 10", "Открытие базы данных... 10",
                                    "close"}));
  // 2 is the number of meters the load read.
  EXPECT_EQ(log.counts, std::vector<int>{2});

  log.calls.clear();
  loaded.SaveMeterToDatabase(QStringLiteral("4"), Record(4));
  EXPECT_TRUE(log.calls.isEmpty()) << "one meter is written without the progress window";
}

TEST_F(MeterDatabaseTest, ConvertedListIsWrittenAndEmptied) {
  ProgressLog log;
  MeterDatabase db;
  db.Progress = log.Callbacks();
  // The converter fills the list inside the call; the window opens with -1 as its maximum, and a
  // step follows for each of the two meters written.
  const bool ok = db.SaveConvertedMeterList([&] {
    Add(db, QStringLiteral("000015"), Record(2, {QStringLiteral("из INI")}));
    Add(db, QStringLiteral("000016"), Record(2));
  });
  EXPECT_TRUE(ok);
  // The list is emptied after the converted meters are written.
  EXPECT_EQ(db.Meters.Count(), 0);
  EXPECT_EQ(log.calls, (QStringList{"show stepped -1", "Сохранение базы данных... 0", "Сохранение базы данных... 1",
                                    "close"}));
  const auto back = Reloaded();
  EXPECT_EQ(back->Meters.Texts(), (QStringList{"000015", "000016"}));
  EXPECT_EQ(back->Meters.Record(0)->INFOLINES, QStringList{QStringLiteral("из INI")});
}

TEST_F(MeterDatabaseTest, AFailingConversionClosesTheWindowAndLeavesAnEmptyDatabase) {
  ProgressLog log;
  MeterDatabase db;
  db.Progress = log.Callbacks();
  EXPECT_THROW(db.SaveConvertedMeterList([&] {
    Add(db, QStringLiteral("000015"), Record(2));
    // The exception leaves SaveConvertedMeterList for the caller.
    throw std::runtime_error("'24OO' is not a valid integer value");
  }),
               std::runtime_error);
  // The window still closes, with no save steps shown.
  EXPECT_EQ(log.calls, (QStringList{"show stepped -1", "close"}));
  EXPECT_EQ(db.Meters.Count(), 1) << "what was converted stays for a later save";
  EXPECT_TRUE(StoredMeters().isEmpty());  // the file exists, with no meters, and is not held

  db.SaveMeterDatabase();
  // A later whole-list save writes what was converted.
  EXPECT_EQ(StoredMeters(), QStringList{QStringLiteral("000015")});
}

TEST_F(MeterDatabaseTest, HelpersRefuseMissingArguments) {
  StoragePtr none, out;
  std::shared_ptr<Stream> stream;
  // A null parent storage is refused by all four helpers.
  EXPECT_EQ(OpenOrCreateSubStorage(none, QStringLiteral("A"), &out), platform::STG_E_INVALIDPOINTER);
  EXPECT_EQ(OpenSubStorage(none, QStringLiteral("A"), &out), platform::STG_E_INVALIDPOINTER);
  EXPECT_EQ(OpenOrCreateStream(none, QStringLiteral("A"), &stream), platform::STG_E_INVALIDPOINTER);
  EXPECT_EQ(OpenStream(none, QStringLiteral("A"), &stream), platform::STG_E_INVALIDPOINTER);

  StoragePtr root;
  ASSERT_EQ(platform::StgCreateDocfile(DbPath(), &root), 0);
  // A null out-pointer is refused too.
  EXPECT_EQ(OpenOrCreateSubStorage(root, QStringLiteral("A"), nullptr), platform::STG_E_INVALIDPOINTER);
  // Open-or-create replaces an element of the other kind.
  ASSERT_EQ(root->CreateStream(QStringLiteral("A"), &stream), 0);
  // The stream named "A" is replaced by a storage of the same name.
  ASSERT_EQ(OpenOrCreateSubStorage(root, QStringLiteral("A"), &out), 0);
  std::vector<platform::StorageElement> elements;
  ASSERT_EQ(root->EnumElements(&elements), 0);
  // One element remains, and it is the storage.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].type, platform::ElementType::Storage);
}

TEST(MeterList, KeepsItselfSortedAsEntriesAreAdded) {
  MeterList list;
  // Add returns the index where the entry lands: "000300" goes to 0 and "000100" before it to 0;
  // "1000000" goes to 2, since '1' sorts after '0'; "000200" goes between them at 1.
  EXPECT_EQ(list.Add(QStringLiteral("000300"), nullptr), 0);
  EXPECT_EQ(list.Add(QStringLiteral("000100"), nullptr), 0);
  EXPECT_EQ(list.Add(QStringLiteral("1000000"), nullptr), 2);
  EXPECT_EQ(list.Add(QStringLiteral("000200"), nullptr), 1);
  EXPECT_EQ(list.Texts(), (QStringList{"000100", "000200", "000300", "1000000"}));
  list.SetText(0, QStringLiteral("000999"));  // keeps its place
  EXPECT_EQ(list.IndexOf(QStringLiteral("000999")), 0);
  // After SetText the old text is no longer found.
  EXPECT_EQ(list.IndexOf(QStringLiteral("000100")), -1);
  list.Delete(0);
  EXPECT_EQ(list.Texts(), (QStringList{"000200", "000300", "1000000"}));
  // After the delete three entries remain, so index 3 is one past the end.
  EXPECT_THROW(list.Delete(3), std::out_of_range);
}

}  // namespace
