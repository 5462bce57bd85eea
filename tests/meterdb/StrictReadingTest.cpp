// Damaged databases judged by the strict reading of StrictDatabaseReader.h:
// every meter it reads whole is listed as it reads it, and the next save
// writes it so. The damage shapes met in the field first, then a few
// thousand random one-byte and four-byte changes of several databases.

#include "meterdb/MeterDatabase.h"
#include "platform/Dialogs.h"
#include "tests/meterdb/DirectoryDamage.h"
#include "tests/meterdb/ExampleMeter.h"
#include "tests/meterdb/StrictDatabaseReader.h"
#include "tests/support/RawBytes.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using testsupport::Le32;
using testsupport::PutLe32;

class SilentDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    ++shown;
    return platform::DismissAnswer(request.flags);
  }
  int shown = 0;
};

// Every mutant is saved, and a save syncs: on a memory file system when
// there is one.
QString ScratchFolder() {
  const QString shm = QStringLiteral("/dev/shm");
  return (QDir(shm).exists() ? shm : QDir::tempPath()) + QStringLiteral("/kelvor-strict-XXXXXX");
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The record and lines a strict reading found, as a list entry holds them.
tagCOUNTER_DESCR AsRecord(const strictdb::Meter& meter) {
  CounterDescrBytes bytes{};
  std::copy(meter.record.begin(), meter.record.end(), bytes.begin());
  tagCOUNTER_DESCR record;
  DecodeCounterDescr(bytes, &record);
  record.INFOLINES = meter.lines;
  return record;
}

// By their bytes: a record's floats may be NaN.
bool Same(const tagCOUNTER_DESCR& a, const tagCOUNTER_DESCR& b) {
  return EncodeCounterDescr(a) == EncodeCounterDescr(b) && a.INFOLINES == b.INFOLINES;
}

class StrictReadingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    platform::SetDialogService(&silent_);
  }
  void TearDown() override { platform::SetDialogService(&testsupport::Dialogs()); }

  QString DbPath() const { return dir_.filePath(QStringLiteral("QXMeters.db")); }

  // A database written by the program: meters 000001 ... `count`, each with
  // its lines; `long_lines` gives every third meter a text past the mini
  // stream's cutoff, `beside` a stream "README" among the meters, as
  // another program may leave one.
  QByteArray Written(int count, bool long_lines = false, bool beside = false) {
    QFile::remove(DbPath());
    MeterDatabase db;
    db.DbFileName = DbPath();
    for (int i = 1; i <= count; ++i) {
      tagCOUNTER_DESCR record = ExampleMeter();
      record.TYPE = 1 + i % 6;
      record.DY = 10 * i;
      record.ABONENT = QStringLiteral("абонент %1").arg(i);
      record.INFOLINES = QStringList{QStringLiteral("дом %1").arg(i)};
      if (long_lines && i % 3 == 0) record.INFOLINES << QString(2100, QChar(u'а' + i % 20));
      db.Meters.Add(PaddedMeterNumber(QString::number(i)), std::make_unique<tagCOUNTER_DESCR>(record));
    }
    db.SaveMeterDatabase();
    if (beside) {
      StoragePtr root, meters;
      std::shared_ptr<platform::Stream> readme;
      EXPECT_EQ(platform::StgOpenStorage(DbPath(), &root), 0);
      EXPECT_EQ(root->OpenStorage(QStringLiteral("QXMETERS"), &meters), 0);
      EXPECT_EQ(meters->CreateStream(QStringLiteral("README"), &readme), 0);
      EXPECT_EQ(readme->Write("not a meter", 11, nullptr), 0);
      readme.reset();
      meters.reset();
      EXPECT_EQ(root->Commit(), 0);
    }
    return ReadAll(DbPath());
  }

  // A database the program saved as years of use leave it: 64 meters
  // written whole, six deleted and the list saved, then, one meter at a
  // time as readings update them, ten edited (texts shorter than before,
  // whose streams keep their old ends past the NUL, and longer ones past
  // the mini stream's cutoff) and two added: 60 meters.
  QByteArray LivedIn() {
    Written(64, true);
    MeterDatabase db;
    db.DbFileName = DbPath();
    db.LoadMeterDatabase();
    for (const int gone : {5, 17, 23, 40, 41, 63})
      db.Meters.Delete(db.Meters.IndexOf(PaddedMeterNumber(QString::number(gone))));
    db.SaveMeterDatabase();
    // Every third meter's long text made short, the others' long.
    for (const int i : {2, 6, 10, 12, 24, 30, 36, 44, 50, 60}) {
      tagCOUNTER_DESCR* record = db.Meters.Record(db.Meters.IndexOf(PaddedMeterNumber(QString::number(i))));
      record->DY += 5;
      record->PHONE = QStringLiteral("8495%1").arg(i, 7, 10, QChar(u'0'));
      record->INFOLINES = i % 3 == 0 ? QStringList{QStringLiteral("д. %1").arg(i)}
                                     : QStringList{QStringLiteral("дом %1").arg(i), QString(2100, QChar(u'б'))};
      db.SaveMeterToDatabase(QString::number(i), *record);
    }
    for (const int added : {70, 71}) {
      tagCOUNTER_DESCR record = ExampleMeter();
      record.INFOLINES = QStringList{QStringLiteral("новый %1").arg(added)};
      db.SaveMeterToDatabase(QString::number(added), record);
    }
    return ReadAll(DbPath());
  }

  // Four meters, the second with a text of 120 lines in sectors of its own,
  // its NUL the only thing in its last sector: a size changed in its low
  // byte cuts it more often than not.
  QByteArray LongText() {
    QFile::remove(DbPath());
    MeterDatabase db;
    db.DbFileName = DbPath();
    for (int i = 1; i <= 4; ++i) {
      tagCOUNTER_DESCR record = ExampleMeter();
      record.TYPE = i;
      for (int k = 1; k <= (i == 2 ? 120 : 1); ++k)
        record.INFOLINES << QStringLiteral("строка %1 из 120: узел учёта.").arg(k, 3, 10, QChar(u'0'));
      db.Meters.Add(PaddedMeterNumber(QString::number(i)), std::make_unique<tagCOUNTER_DESCR>(record));
    }
    db.SaveMeterDatabase();
    return ReadAll(DbPath());
  }

  // What the program makes of `bytes` against the strict reading of them:
  // each meter read whole is listed as read, and the save of the list with
  // a meter added writes it so; a meter kept in a mini stream in doubt is
  // named if it is listed. Names the breaches.
  QStringList Judge(const QByteArray& bytes, std::vector<strictdb::Meter>* whole_out = nullptr) {
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files)) QFile::remove(dir_.filePath(name));
    WriteAll(DbPath(), bytes);
    const std::vector<strictdb::Meter> whole = strictdb::WholeMeters(bytes);
    if (whole_out) *whole_out = whole;
    QStringList breaches;
    MeterDatabase db;
    db.DbFileName = DbPath();
    db.LoadMeterDatabase();
    const DamagedPaths named(Unreadable());
    for (const QString& meter : strictdb::MetersInAMiniStreamInDoubt(bytes))
      if (db.Meters.IndexOf(meter) >= 0 && !named.Touches(QStringLiteral("QXMETERS/") + meter))
        breaches << meter + QStringLiteral(" is listed as read whole from a mini stream in doubt");
    for (const strictdb::Meter& meter : whole) {
      const int at = db.Meters.IndexOf(meter.name);
      if (at < 0)
        breaches << meter.name + QStringLiteral(" is not listed");
      else if (!Same(*db.Meters.Record(at), AsRecord(meter)))
        breaches << meter.name + QStringLiteral(" is listed otherwise");
    }
    db.Meters.Add(QStringLiteral("999999"), std::make_unique<tagCOUNTER_DESCR>(ExampleMeter()));
    db.SaveMeterDatabase();
    std::map<QString, tagCOUNTER_DESCR> saved;
    for (const strictdb::Meter& meter : strictdb::WholeMeters(ReadAll(DbPath())))
      saved.emplace(meter.name, AsRecord(meter));
    for (const strictdb::Meter& meter : whole) {
      const auto it = saved.find(meter.name);
      if (it == saved.end())
        breaches << meter.name + QStringLiteral(" is not saved");
      else if (!Same(it->second, AsRecord(meter)))
        breaches << meter.name + QStringLiteral(" is saved otherwise");
    }
    return breaches;
  }

  // What the file's open names as damaged.
  QStringList Unreadable() const {
    StoragePtr root;
    if (MeterDatabase::OpenMeterDatabaseFile(DbPath(), &root, platform::StorageAccess::Read) != 0) return {};
    return root->UnreadableElements();
  }

  SilentDialogs silent_;
  QTemporaryDir dir_{ScratchFolder()};
};

using namespace dirdamage;

// The damage met in the field, on databases of three, four and five meters
// as the program writes them: each meter the strict reading holds whole is
// kept, and the meters named here are among them.
TEST_F(StrictReadingTest, FieldDamageKeepsEveryMeterReadWhole) {
  const QString m1 = QStringLiteral("QXMETERS/000001"), m2 = QStringLiteral("QXMETERS/000002"),
                m3 = QStringLiteral("QXMETERS/000003");
  const struct {
    const char* what;
    std::function<void(QByteArray&)> damage;
    QStringList whole;  // meters the strict reading must hold whole
    bool beside = false;  // the base has a stream "README" among the meters
  } cases[] = {
      {"000002's child link at 000003", Link(m2, kChild, m3), {"000001", "000003"}},
      {"000001's child link at 000003", Link(m1, kChild, m3), {"000002", "000003"}},
      {"000003's record's right link at 000001", Link(m3 + QStringLiteral("/METER_DESCR"), kRight, m1),
       {"000001", "000002"}},
      {"000001's text's left link at 000003", Link(m1 + QStringLiteral("/INFO_LIST"), kLeft, m3),
       {"000002", "000003"}},
      {"QXMETERS' name length 0x12 made 0x16", NameLength(QStringLiteral("QXMETERS"), 0x16),
       {"000001", "000002", "000003"}},
      {"000002's name length 14 made 16", NameLength(m2, 16), {"000001", "000002", "000003"}},
      {"000002's name length made odd", NameLength(m2, 13), {"000001", "000002", "000003"}},
      {"000002's record's size shrunk to 100", StreamSize(m2 + QStringLiteral("/METER_DESCR"), 100),
       {"000001", "000002", "000003"}},
      {"000002's record's size shrunk to 60", StreamSize(m2 + QStringLiteral("/METER_DESCR"), 60),
       {"000001", "000002", "000003"}},
      // With five meters the stream's sibling in the meters' tree is the last meter.
      {"000001's child link at a stream beside the meters", Link(m1, kChild, QStringLiteral("QXMETERS/README")),
       {"000002", "000003"}, true},
  };
  for (const int count : {3, 4, 5}) {
    const QByteArray sound = Written(count), sound_beside = Written(count, false, true);
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 meters, %2").arg(count).arg(QString::fromLatin1(c.what)).toStdString());
      QByteArray bytes = c.beside ? sound_beside : sound;
      c.damage(bytes);
      std::vector<strictdb::Meter> whole;
      EXPECT_EQ(Judge(bytes, &whole).join(QStringLiteral("; ")).toStdString(), "");
      QStringList names;
      for (const strictdb::Meter& meter : whole) names << meter.name;
      for (const QString& name : c.whole) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    }
  }
}

// A record that is a whole stream of fewer than 108 bytes: what it holds.
TEST_F(StrictReadingTest, AShortRecordIsListedWithWhatItHolds) {
  Written(3);
  {
    StoragePtr root, meters, meter;
    std::shared_ptr<platform::Stream> record;
    ASSERT_EQ(platform::StgOpenStorage(DbPath(), &root), 0);
    ASSERT_EQ(root->OpenStorage(QStringLiteral("QXMETERS"), &meters), 0);
    ASSERT_EQ(meters->OpenStorage(QStringLiteral("000002"), &meter), 0);
    ASSERT_EQ(meter->CreateStream(QStringLiteral("METER_DESCR"), &record), 0);
    tagCOUNTER_DESCR written = ExampleMeter();
    written.ABONENT = QStringLiteral("короткая");
    const CounterDescrBytes bytes = EncodeCounterDescr(written);
    ASSERT_EQ(record->Write(bytes.data(), 60, nullptr), 0);
    ASSERT_EQ(root->Commit(), 0);
  }
  std::vector<strictdb::Meter> whole;
  EXPECT_EQ(Judge(ReadAll(DbPath()), &whole).join(QStringLiteral("; ")).toStdString(), "");
  const auto meter = std::find_if(whole.begin(), whole.end(),
                                  [](const strictdb::Meter& m) { return m.name == QStringLiteral("000002"); });
  ASSERT_NE(meter, whole.end());
  EXPECT_EQ(meter->record.size(), 60);
  EXPECT_EQ(AsRecord(*meter).ABONENT, QStringLiteral("короткая"));
}

// Random changes of one byte or of four over the directory, the header
// and the tables, and anywhere; of the root entry's first sector and size,
// which place the mini stream; and of several sectors at once. Over
// databases of several shapes: those the program writes (anew, after years
// of deletions and edits, with a text of many sectors), the fuzz target's
// seeds (among them a file of another writer's layout and one of 4,096-byte
// sectors).
TEST_F(StrictReadingTest, RandomDamageKeepsEveryMeterReadWhole) {
  struct Base {
    QString name;
    QByteArray bytes;
  };
  std::vector<Base> bases;
  bases.push_back({QStringLiteral("three meters"), Written(3)});
  bases.push_back({QStringLiteral("five meters"), Written(5)});
  bases.push_back({QStringLiteral("twelve meters, long texts"), Written(12, true)});
  bases.push_back({QStringLiteral("sixty meters after deletions and edits"), LivedIn()});
  bases.push_back({QStringLiteral("a text of 120 lines"), LongText()});
  const QString seeds = QStringLiteral(KELVOR_SOURCE_DIR "/fuzz/corpus/meter_database/");
  for (const char* seed : {"example.db", "forty_meters.db", "long_lines.db", "version4.db"})
    bases.push_back({QString::fromLatin1(seed), ReadAll(seeds + QString::fromLatin1(seed))});

  constexpr int kPerBase = 600;
  constexpr int kRootFieldsPerBase = 120;
  constexpr int kSectorsPerBase = 120;
  int judged = 0;
  long held_whole = 0, held_in_base = 0;
  QStringList breaches;
  for (size_t b = 0; b < bases.size(); ++b) {
    const QByteArray& sound = bases[b].bytes;
    ASSERT_FALSE(sound.isEmpty()) << bases[b].name.toStdString();
    ASSERT_EQ(Judge(sound).join(QStringLiteral("; ")).toStdString(), "") << bases[b].name.toStdString();
    const Directory d = ReadDirectory(sound);
    const int base_meters = static_cast<int>(strictdb::WholeMeters(sound).size());
    // Damage of one place counts toward the meters held whole; the mini
    // stream's fields and several sectors may cost them all.
    auto judge = [&](const QByteArray& bytes, const QString& what, bool one_place) {
      if (bytes == sound) return;
      ++judged;
      std::vector<strictdb::Meter> whole;
      const QStringList found = Judge(bytes, &whole);
      if (one_place) {
        held_whole += static_cast<int>(whole.size());
        held_in_base += base_meters;
      }
      for (const QString& breach : found) breaches << QStringLiteral("%1, %2: %3").arg(bases[b].name, what, breach);
    };
    std::mt19937 random(static_cast<std::uint32_t>(7919 * (b + 1)));
    auto below = [&](qsizetype n) { return static_cast<qsizetype>(random() % static_cast<std::uint32_t>(n)); };
    for (int k = 0; k < kPerBase; ++k) {
      QByteArray bytes = sound;
      const bool four = random() % 2 == 0;
      const int where = static_cast<int>(random() % 10);
      qsizetype at;
      if (where < 6) {  // a directory entry: its links and sizes first
        const qsizetype entry = d.entries[below(static_cast<qsizetype>(d.entries.size()))];
        static constexpr int kFields[] = {kLeft, kRight, kChild, kStart, kSize, kNameLength};
        at = entry + (random() % 3 ? kFields[below(6)] : below(125));
      } else if (where < 8) {  // the header and the sectors before the directory
        at = below(std::min<qsizetype>(sound.size(), d.entries[0]) - 4);
      } else {
        at = below(sound.size() - 4);
      }
      if (four) {
        const std::uint32_t kind = random() % 10;
        const std::uint32_t value = kind < 5   ? static_cast<std::uint32_t>(below(d.entries.size() + 2))
                                    : kind < 6 ? 0xFFFFFFFFu
                                               : static_cast<std::uint32_t>(random());
        PutLe32(bytes, at, value);
      } else {
        bytes[at] = static_cast<char>(random() % 2 ? bytes[at] ^ (1 << below(8)) : static_cast<char>(random()));
      }
      judge(bytes, QStringLiteral("%1 at %2").arg(four ? "four bytes" : "one byte").arg(at), true);
    }

    const qsizetype sector = qsizetype(1) << static_cast<std::uint8_t>(sound[30]);
    const qsizetype sectors = (sound.size() - 1) / sector;
    // The mini stream moved or cut: its first sector a few off or anywhere,
    // its size a few mini sectors off or anything.
    std::mt19937 mini_random(static_cast<std::uint32_t>(104729 * (b + 1)));
    for (int k = 0; k < kRootFieldsPerBase; ++k) {
      QByteArray bytes = sound;
      const bool start = mini_random() % 2 == 0;
      const qsizetype at = d.entries[0] + (start ? kStart : kSize);
      const std::uint32_t was = Le32(sound, at);
      const auto off = static_cast<std::int32_t>(mini_random() % 7) - 3;
      const std::uint32_t value =
          mini_random() % 3 == 0 ? static_cast<std::uint32_t>(mini_random() % (start ? sectors : sound.size()))
          : start                ? was + static_cast<std::uint32_t>(off)
                                 : was + static_cast<std::uint32_t>(off * 64);
      PutLe32(bytes, at, value);
      judge(bytes, QStringLiteral("the root's %1 %2 made %3").arg(start ? "first sector" : "size").arg(was).arg(value),
            false);
    }
    // Two to four sectors spoiled at once: zeros, noise, or another sector's bytes.
    for (int k = 0; k < kSectorsPerBase; ++k) {
      QByteArray bytes = sound;
      QStringList spoiled;
      for (int n = 2 + static_cast<int>(mini_random() % 3); n > 0; --n) {
        const qsizetype s = static_cast<qsizetype>(mini_random() % sectors);
        const qsizetype at = (s + 1) * sector, length = std::min(sector, sound.size() - at);
        const int how = static_cast<int>(mini_random() % 3);
        const qsizetype from = (static_cast<qsizetype>(mini_random() % sectors) + 1) * sector;
        for (qsizetype i = 0; i < length; ++i)
          bytes[at + i] = how == 0 ? '\0'
                          : how == 1 ? static_cast<char>(mini_random())
                                     : (from + i < sound.size() ? sound[from + i] : '\0');
        spoiled << QString::number(s);
      }
      judge(bytes, QStringLiteral("sectors %1 spoiled").arg(spoiled.join(u',')), false);
    }
  }
  EXPECT_GT(judged, 4000);
  // Most damage touches one meter at most: a reading that held few whole would judge little.
  EXPECT_GT(held_whole, held_in_base * 8 / 10);
  EXPECT_EQ(breaches.size(), 0) << breaches.mid(0, 4000).join(u'\n').toStdString();
}

}  // namespace
