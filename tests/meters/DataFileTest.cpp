// The meter classes' data-file operations: the fixed part of the current
// format at its offsets, round trips of every class family, and the files
// they must refuse: cut short inside each part, counts beyond the stores,
// and a failed save that must leave the previous file as it was. The
// layouts byte for byte are checked against an independent writer in
// datafile/golden_files.py.

#include "common/Uses.h"
#include "meters/DataFileFormat.h"
#include "platform/SystemError.h"
#include "tests/meters/DataFileIo.h"
#include "tests/meters/SampleMeters.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using samples::Families;
using samples::Family;

// Reads a little-endian 32-bit value: the loop starts at the highest byte and shifts each lower
// one in, so the bytes 01 00 00 00 at `offset` give 1.
std::uint32_t U32At(const QByteArray& b, int offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[offset + i]);
  return v;
}

// Little-endian 16-bit value: the byte at `offset` is the low one, so 10 00 gives 0x10.
std::uint16_t U16At(const QByteArray& b, int offset) {
  return std::uint16_t(std::uint8_t(b[offset]) | (std::uint8_t(b[offset + 1]) << 8));
}

// The text of the box expected when a file ends before a read is complete; `path` must be the same
// string the meter is given.
QString ShortReadText(const QString& path) {
  return QStringLiteral("Не удалось прочитать полный объём данных из файла ") + path +
         QStringLiteral(".\nВозможно, длина файла меньше необходимой.");
}

// The box expected for a failed system call: the message, then the code and
// `platform::SystemErrorText` of that code.
QString SystemErrorBoxText(const QString& message, int code) {
  return message + QStringLiteral("\nКод ошибки:\t") + QString::number(code) +
         QStringLiteral("\nОписание:\t") + platform::SystemErrorText(code);
}

// The record bytes a store holds, for comparing stores of two objects.
template <class Record, std::size_t N>
QByteArray StoreBytes(const std::array<Record, N>& store, std::uint32_t count) {
  // Only the first `count` records are serialized, so `count` must not exceed N; each record takes
  // `Record::kSize` bytes in order.
  QByteArray bytes(int(count * Record::kSize), '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::uint32_t i = 0; i < count; ++i)
    store[i].WriteTo(std::span<std::uint8_t>(out + i * Record::kSize, Record::kSize));
  return bytes;
}

// Every store a class writes, as bytes.
QByteArray AllStores(const QX61Normal& m) {
  // Hourly stores are cut to HourCount and daily ones to DayCount, so records past the counts
  // never take part in a comparison.
  QByteArray all = StoreBytes(m.HourRecords, m.HourCount.Value()) +
                   StoreBytes(m.DayRecords, m.DayCount.Value()) +
                   StoreBytes(m.EventLog, m.EventCount.Value());
  // Each cast that succeeds appends its stores, always in the same order, so two objects of one
  // class yield comparable byte strings.
  if (auto* modif = dynamic_cast<const QX61Modif*>(&m))
    all += StoreBytes(modif->HourExtRecords, m.HourCount.Value()) +
           StoreBytes(modif->DayExtRecords, m.DayCount.Value());
  if (auto* nm = dynamic_cast<const QX61NormalM02*>(&m))
    all += StoreBytes(nm->HourMRecords, m.HourCount.Value()) +
           StoreBytes(nm->DayMRecords, m.DayCount.Value());
  if (auto* mm = dynamic_cast<const QX61ModifM02*>(&m))
    all += StoreBytes(mm->HourMRecords, m.HourCount.Value()) +
           StoreBytes(mm->DayMRecords, m.DayCount.Value());
  // For a plain object this holds the three base stores only.
  return all;
}

// Each test gets its own temporary folder, removed with the fixture, so file names can repeat
// across tests.
class DataFileTest : public ::testing::Test {
protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }
  // Hidden files are listed too, so a leftover file from a failed save would show up here.
  QStringList FolderEntries() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
};

// 468 bytes is the fixed part: a 148-byte header, a 256-byte configuration block and 64 bytes of
// current values, as the part offsets in the cut-short test add up.
TEST_F(DataFileTest, EmptyMeterOfEveryClassWritesTheFixedPartOnly) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    auto meter = family.make();
    const QString path = PathOf(QString::fromStdString(family.name) + ".QXR");
    ASSERT_TRUE(datafileio::Save(*meter, path));

    const QByteArray bytes = datafileio::ReadAll(path);
    ASSERT_EQ(bytes.size(), 468);
    EXPECT_EQ(bytes.left(3), QByteArray("UNW"));
    // The fourth byte is checked twice, against the caption's first character and against '('
    // itself, so a change to either one is caught.
    EXPECT_EQ(bytes[3], BuildCaption().at(0).toLatin1());
    EXPECT_EQ(bytes[3], '(');
    EXPECT_EQ(U16At(bytes, 4), 1);       // format version
    EXPECT_EQ(U16At(bytes, 18), 0x10);   // status byte of a new object
    EXPECT_EQ(U16At(bytes, 110), 20);    // Dn3 of a new object
    EXPECT_EQ(bytes[118], 1);            // channel 3 off
    EXPECT_EQ(bytes[119], 1);            // channel 2 off
    EXPECT_EQ(U16At(bytes, 14), meter->Modified);
    EXPECT_EQ(bytes[7], char(meter->HasChannel3));
    // The three 32-bit fields at 136 to 147 are zero in the file of an empty meter.
    EXPECT_EQ(U32At(bytes, 136), 0u);
    EXPECT_EQ(U32At(bytes, 140), 0u);
    EXPECT_EQ(U32At(bytes, 144), 0u);
  }
}

TEST_F(DataFileTest, EveryClassReadsBackWhatItWrote) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    // Counts that fill several whole reads and leave no two records alike.
    auto written = samples::SampleMeter(family, 37, 11, 50);
    const QString path = PathOf(QString::fromStdString(family.name) + ".QXR");
    ASSERT_TRUE(datafileio::Save(*written, path));
    const QByteArray bytes = datafileio::ReadAll(path);
    // Event records take 12 bytes. The hourly and daily sizes come from the family, so for 37, 11
    // and 50 records the length grows by 37·hourSize + 11·daySize + 600.
    EXPECT_EQ(bytes.size(), qsizetype(468 + 37 * family.hourSize + 11 * family.daySize + 50 * 12));

    auto read = family.make();
    ASSERT_TRUE(datafileio::Load(*read, path));
    EXPECT_EQ(read->HourCount, 37);
    EXPECT_EQ(read->DayCount, 11);
    EXPECT_EQ(read->EventCount, 50);
    EXPECT_EQ(AllStores(*read), AllStores(*written));
    EXPECT_EQ(read->Config, written->Config);
    EXPECT_EQ(read->Current.Clock, written->Current.Clock);
    EXPECT_EQ(read->Current.M3, written->Current.M3);
    EXPECT_EQ(read->Model, family.model);
    EXPECT_EQ(read->Version, family.version);
    EXPECT_EQ(read->SerialText, QStringLiteral("123456"));
    EXPECT_EQ(read->SubscriberNumber, QStringLiteral("Абонент №7"));
    EXPECT_EQ(read->StatusByte, 0xA5);
    EXPECT_EQ(read->DataSource, 2u);
    EXPECT_EQ(read->Qmax2, 12.25f);
    EXPECT_EQ(read->ContractLoads, written->ContractLoads);
    EXPECT_EQ(read->Channel3Off, 0u);
    // Set from the file's DN3 and from its DN1 and Qmax1.
    EXPECT_EQ(read->Volume3Limit, written->Volume3Limit);
    // A zero HeatLimit on both sides would pass the equality below, so a non-zero value is
    // required first.
    EXPECT_NE(read->HeatLimit, 0.0f);
    EXPECT_EQ(read->HeatLimit, written->HeatLimit);
    EXPECT_EQ(read->VolumeLimit, written->VolumeLimit);
    EXPECT_EQ(read->QmaxPerHour, 30.5f);

    // Read and written again: the same file.
    const QString again = PathOf(QString::fromStdString(family.name) + ".again.QXR");
    ASSERT_TRUE(datafileio::Save(*read, again));
    // Saving the loaded object must give a byte-identical file, so any field the read drops or
    // alters shows up here.
    EXPECT_EQ(datafileio::ReadAll(again), bytes);
  }
}

TEST_F(DataFileTest, FullStoresOfTheLargestClassRoundTrip) {
  const Family& family = *samples::FindFamily("modifm02");
  auto written = samples::SampleMeter(family, QX61base::MaxHourRecords, QX61base::MaxDayRecords,
                                      QX61base::MaxEventRecords);
  const QString path = PathOf("full.QXR");
  ASSERT_TRUE(datafileio::Save(*written, path));
  // This family uses 84 bytes for both its hourly and its daily records, so 2048 of each plus
  // 16384 events of 12 bytes follow the 468 fixed bytes.
  EXPECT_EQ(datafileio::ReadAll(path).size(), 468 + 2048 * 84 * 2 + 16384 * 12);
  auto read = family.make();
  ASSERT_TRUE(datafileio::Load(*read, path));
  EXPECT_EQ(AllStores(*read), AllStores(*written));
}

TEST_F(DataFileTest, SubscriberNumberKeepsToItsField) {
  struct Case {
    QString written;
    // The field starts at byte 20 and is 32 bytes long, so its last byte, at 51, is the NUL.
    QByteArray field;  // the 31 bytes before the NUL, Windows-1251
    QString read;
  } cases[] = {
      {QString(31, QChar(0x0416)), QByteArray(31, '\xC6'), QString(31, QChar(0x0416))},  // "Ж"
      {QString(40, QLatin1Char('7')), QByteArray(31, '7'), QString(31, QLatin1Char('7'))},
  };
  for (const Case& c : cases) {
    auto meter = std::make_unique<QX61Normal>();
    meter->SubscriberNumber = c.written;
    // DN1 follows the field, so 0x4141 puts "AA" right after it, and a read that runs past the
    // field's end would show those letters.
    meter->Dn1 = 0x4141;  // "AA" right after the field
    const QString path = PathOf("subscriber.QXR");
    ASSERT_TRUE(datafileio::Save(*meter, path));
    const QByteArray bytes = datafileio::ReadAll(path);
    EXPECT_EQ(bytes.mid(20, 31), c.field);
    EXPECT_EQ(bytes[51], '\0');

    auto read = std::make_unique<QX61Normal>();
    ASSERT_TRUE(datafileio::Load(*read, path));
    EXPECT_EQ(read->SubscriberNumber, c.read);
  }
}

TEST_F(DataFileTest, SubscriberNumberWithoutNulIsReadToTheFieldsEnd) {
  auto meter = std::make_unique<QX61Normal>();
  meter->Dn1 = 0x4141;
  const QString path = PathOf("no-nul.QXR");
  ASSERT_TRUE(datafileio::Save(*meter, path));
  QByteArray bytes = datafileio::ReadAll(path);
  // The whole 32-byte field, terminator included, is overwritten, so the name must stop at the
  // field's end: it is read as 32 'Z's and DN1 stays "AA".
  bytes.replace(20, 32, QByteArray(32, 'Z'));  // no NUL up to the DN1 bytes "AA"
  ASSERT_TRUE(datafileio::WriteAll(path, bytes));

  auto read = std::make_unique<QX61Normal>();
  ASSERT_TRUE(datafileio::Load(*read, path));
  EXPECT_EQ(read->SubscriberNumber, QString(32, QLatin1Char('Z')));
  EXPECT_EQ(read->Dn1, 0x4141u);
}

// A file cut short inside one of its parts: the read-error box, the handle
// closed, and only the counts of the arrays read whole are taken.
TEST_F(DataFileTest, FileCutShortInsideEachPartIsRefused) {
  constexpr std::uint32_t kHours = 3, kDays = 2, kEvents = 4;
  for (const Family& family : Families()) {
    // Whatever a non-'M' family's record size in memory is, its main arrays are written with
    // 32-byte hourly and 36-byte daily records.
    const std::size_t hourly = family.mLine ? family.hourSize : 32;
    const std::size_t daily = family.mLine ? family.daySize : 36;
    // A 64-byte hourly family writes two extension arrays of 32 bytes per record after the events.
    const bool extended = !family.mLine && family.hourSize == 64;
    struct Part {
      const char* name;
      std::size_t start;  // file offset where the part begins
      std::uint32_t hours, days, events;  // counts expected after the failed read
    };
    // Part starts for 3/2/4 records of a 32-byte family: 148, 404, 468, then 468+96=564 for the
    // daily array and 564+72=636 for the events.
    std::size_t at = 148;
    std::vector<Part> parts = {{"configuration block", at, 0, 0, 0}};
    parts.push_back({"current values", at += 256, 0, 0, 0});
    parts.push_back({"hourly array", at += 64, 0, 0, 0});
    // A count is expected only once its array has been read whole: cut inside the daily array, the
    // 3 hours are taken and the 2 days are not.
    parts.push_back({"daily array", at += kHours * hourly, kHours, 0, 0});
    parts.push_back({"event array", at += kDays * daily, kHours, kDays, 0});
    if (extended) {
      parts.push_back({"hourly extension array", at += kEvents * 12, kHours, kDays, kEvents});
      parts.push_back({"daily extension array", at += kHours * 32, kHours, kDays, kEvents});
    }
    const QString full = PathOf("full.QXR");
    ASSERT_TRUE(datafileio::Save(*samples::SampleMeter(family, kHours, kDays, kEvents), full));
    const QByteArray bytes = datafileio::ReadAll(full);

    for (const Part& part : parts) {
      SCOPED_TRACE(family.name + ", inside the " + part.name);
      const QString path = PathOf("cut.QXR");
      // Cutting 5 bytes past a part's start ends the file inside that part.
      ASSERT_TRUE(datafileio::WriteAll(path, bytes.left(qsizetype(part.start + 5))));
      platform::File file;
      UniversalFileHeader header;
      // Opening with the header and then calling ReadFromFile directly keeps the handle in the
      // test, so it can check that the meter closed it.
      ASSERT_TRUE(datafileio::OpenWithHeader(file, path, header));

      // The expected box is registered before the call and verified after it, so a missing, extra
      // or differently worded box fails.
      testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), ShortReadText(path));
      auto meter = family.make();
      EXPECT_FALSE(meter->ReadFromFile(file, path, true, header));
      EXPECT_FALSE(file.IsOpen());
      EXPECT_EQ(meter->HourCount, std::int64_t{part.hours});
      EXPECT_EQ(meter->DayCount, std::int64_t{part.days});
      EXPECT_EQ(meter->EventCount, std::int64_t{part.events});
      testsupport::Dialogs().VerifyAndClear();
    }
  }
}

TEST_F(DataFileTest, OlderFileCutShortInsideItsArraysIsRefused) {
  // Kind 3 (modified, version 3): 2 hourly, 1 daily, 1 event record.
  ClassicFileHeader header;
  header.Kind = ClassicFileHeader::kVersion3Kind;
  header.Model = 1;
  header.HourCount = 2;
  header.DayCount = 1;
  header.EventCount = 1;
  // Layout of kind 3: a 44-byte header, 64 bytes, 2 hourly records of 32, 1 daily of 36, 1 event
  // of 12, then 2 hourly and 1 daily extension records of 32 each; every byte past the header is
  // 0x11.
  QByteArray bytes(int(44 + 64 + 2 * 32 + 36 + 12 + 2 * 32 + 32), '\x11');
  header.WriteTo(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), 44));
  // Each end falls inside one part in turn: the 64-byte block, the second hourly record, the daily
  // record, the event, the hourly extension, and the last byte.
  const std::size_t ends[] = {44 + 10, 44 + 64 + 40, 44 + 64 + 64 + 20, 44 + 64 + 64 + 36 + 5,
                              44 + 64 + 64 + 36 + 12 + 40, std::size_t(bytes.size()) - 1};
  // The hour count is taken once the hourly array is whole, so it is 0 for the first two cuts and
  // 2 for the rest.
  const std::uint32_t hours[] = {0, 0, 2, 2, 2, 2};
  for (std::size_t k = 0; k < std::size(ends); ++k) {
    SCOPED_TRACE(ends[k]);
    const QString path = PathOf("older.QXR");
    ASSERT_TRUE(datafileio::WriteAll(path, bytes.left(qsizetype(ends[k]))));
    testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), ShortReadText(path));
    auto meter = std::make_unique<QX61Modif>();
    EXPECT_FALSE(datafileio::Load(*meter, path));
    EXPECT_EQ(meter->HourCount, std::int64_t{hours[k]});
    testsupport::Dialogs().VerifyAndClear();
  }
  const QString path = PathOf("older.QXR");
  ASSERT_TRUE(datafileio::WriteAll(path, bytes));
  auto meter = std::make_unique<QX61Modif>();
  EXPECT_TRUE(datafileio::Load(*meter, path));
  EXPECT_EQ(meter->Version, 3);
  EXPECT_EQ(meter->EventCount, 1);
}

// Counts beyond a store's capacity refuse the file before anything is
// taken from it, in every layout.
TEST_F(DataFileTest, CountsBeyondTheStoresAreRefused) {
  struct Case {
    std::uint32_t hours, days, events;
  } cases[] = {
      {2049, 0, 0}, {0, 2049, 0}, {0, 0, 16385}, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (const char* name : {"normal", "modif", "normalm02", "modifm02"}) {
    const Family& family = *samples::FindFamily(name);
    const QString path = PathOf("oversized.QXR");
    ASSERT_TRUE(datafileio::Save(*samples::SampleMeter(family, 2, 2, 2), path));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(c.hours) + "/" +
                   std::to_string(c.days) + "/" + std::to_string(c.events));
      platform::File file;
      UniversalFileHeader header;
      ASSERT_TRUE(datafileio::OpenWithHeader(file, path, header));
      // Only the in-memory header is changed, and the file still holds 2 of each record, so the
      // refusal comes from the counts and not from the file's length.
      header.HourCount = c.hours;
      header.DayCount = c.days;
      header.EventCount = c.events;

      testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Неверный размер файла ") + path);
      auto meter = family.make();
      EXPECT_FALSE(meter->ReadFromFile(file, path, true, header));
      EXPECT_FALSE(file.IsOpen());
      // A new object's Model is 0, so a zero after the refusal shows that nothing was taken from
      // the header.
      EXPECT_EQ(meter->Model, 0u);  // nothing taken
      EXPECT_EQ(meter->HourCount, 0);
      EXPECT_EQ(meter->DayCount, 0);
      EXPECT_EQ(meter->EventCount, 0);
      testsupport::Dialogs().VerifyAndClear();
    }
  }

  ClassicFileHeader older;
  older.Kind = ClassicFileHeader::kNormalKind;
  older.EventCount = 16385;
  // The file holds exactly 16385 events, so the older format is refused for its count and not by a
  // short read.
  QByteArray bytes(int(44 + 64 + 16385 * 12), '\0');
  older.WriteTo(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), 44));
  const QString path = PathOf("older.QXR");
  ASSERT_TRUE(datafileio::WriteAll(path, bytes));
  testsupport::Dialogs().Expect(QStringLiteral("Ошибка"), QStringLiteral("Неверный размер файла ") + path);
  auto meter = std::make_unique<QX61Normal>();
  EXPECT_FALSE(datafileio::Load(*meter, path));
  EXPECT_EQ(meter->EventCount, 0);
}

TEST_F(DataFileTest, FailedSaveLeavesThePreviousFileAsItWas) {
  const Family& family = *samples::FindFamily("modif");
  const QString path = PathOf("meter.QXR");
  ASSERT_TRUE(datafileio::Save(*samples::SampleMeter(family, 1, 1, 1), path));
  const QByteArray before = datafileio::ReadAll(path);

  // Bigger than the disk lets us write, at every point of the write.
  auto bigger = samples::SampleMeter(family, 500, 100, 300);
  // The limits stop the write inside the fixed part, just past 500 hourly records of 32 bytes
  // (468+16000+10), and further on.
  for (rlim_t limit : {rlim_t(100), rlim_t(468 + 500 * 32 + 10), rlim_t(30000)}) {
    SCOPED_TRACE(limit);
    testsupport::Dialogs().Expect(
        QStringLiteral("Ошибка"),
        SystemErrorBoxText(QStringLiteral("Ошибка записи в файл ") + path, EFBIG));
    platform::File file;
    ASSERT_TRUE(file.Create(path));
    {
      // The limit holds only within this block and is lifted before the file and folder are
      // checked.
      testsupport::FileSizeLimit full(limit);
      EXPECT_FALSE(bigger->WriteToFile(file, path, true));
    }
    EXPECT_FALSE(file.IsOpen());
    // The write fails with EFBIG, yet the old contents and the single folder entry remain, because
    // the new data does not replace `path` unless the write completes.
    EXPECT_EQ(datafileio::ReadAll(path), before);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("meter.QXR")});  // nothing left behind
    testsupport::Dialogs().VerifyAndClear();
  }

  // A save that succeeds replaces the file whole.
  ASSERT_TRUE(datafileio::Save(*bigger, path));
  // A modified-family record is 64 bytes hourly and 68 daily, its 32- and 36-byte main record plus
  // a 32-byte extension; 468 + 32000 + 6800 + 3600 bytes.
  EXPECT_EQ(datafileio::ReadAll(path).size(), 468 + 500 * 64 + 100 * 68 + 300 * 12);
  EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("meter.QXR")});
}

TEST_F(DataFileTest, WriteWithoutCloseLeavesTheFileForTheCallerToClose) {
  const QString path = PathOf("open.QXR");
  auto meter = std::make_unique<QX61Normal>();
  platform::File file;
  ASSERT_TRUE(file.Create(path));
  // With `false` the meter leaves the handle open, and the caller must close it.
  ASSERT_TRUE(meter->WriteToFile(file, path, false));
  EXPECT_TRUE(file.IsOpen());
  // Until Close the written data is not yet at `path`.
  EXPECT_FALSE(QFileInfo::exists(path));  // not in place until closed
  ASSERT_TRUE(file.Close());
  // A new QX61Normal writes only the 468-byte fixed part.
  EXPECT_EQ(datafileio::ReadAll(path).size(), 468);
}

}  // namespace
