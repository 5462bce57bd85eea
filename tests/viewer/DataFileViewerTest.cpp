// Data files through the viewer: refused files leave the shown meter as it
// was, every class the meter factory makes comes back from its file as
// itself, the save dialog's proposal, the questions about unsaved data, and
// a failed save that keeps the older file.

#include "common/Uses.h"
#include "link/MeterDetector.h"
#include "link/MeterFactory.h"
#include "meterdb/MeterDatabase.h"
#include "meters/Qx61normal.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Close411_a4.h"
#include "meters/lines/QX613Open.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "platform/SystemError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RawNamedFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/viewer/CaseNames.h"
#include "tests/viewer/ViewerFilesFixture.h"

#include <QDir>
#include <QLabel>
#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <sys/stat.h>

namespace {

using testsupport::Dialogs;
using testsupport::FileDialogs;
using viewertest::ViewerFilesTest;

const QString kError = QStringLiteral("Ошибка");

// Takes the file name, so it can stand directly as a BadFile message.
QString ShortReadText(const QString& name) {
  return QStringLiteral("Не удалось прочитать полный объём данных из файла ") + name +
         QStringLiteral(".\nВозможно, длина файла меньше необходимой.");
}

// The box text for a system error: the message, the error code and the system's description of
// that code.
QString SystemErrorBoxText(const QString& message, int code) {
  return message + QStringLiteral("\nКод ошибки:\t") + QString::number(code) + QStringLiteral("\nОписание:\t") +
         platform::SystemErrorText(code);
}

// Takes the bytes by value, so the good file that is passed in stays as it was.
QByteArray Patched(QByteArray bytes, int offset, std::uint8_t value) {
  bytes[offset] = char(value);
  return bytes;
}

// A 108-byte zeroed file with the "QXR" signature and the kind at byte 3.
QByteArray ClassicFile(std::uint8_t kind) {
  QByteArray bytes(44 + 64, '\0');
  bytes.replace(0, 3, "QXR");
  bytes[3] = char(kind);
  return bytes;
}

// ---------------------------------------------------------------- refusals

struct BadFile {
  const char* what;
  std::function<QByteArray(const QByteArray& good)> bytes;  // from a good file of the family
  // The sample family that SampleFile writes as the good file.
  std::string family;
  // Built from the bad file's path, because the boxes name the file.
  std::function<QString(const QString& name)> message;
  QString caption;
};

// Converts the prefix once, at construction; each call appends the name.
std::function<QString(const QString&)> Prefixed(const char* prefix) {
  return [text = QString::fromUtf8(prefix)](const QString& name) { return text + name; };
}

// The offsets are those of the current header: format version 4, model 6,
// region 13, modified 14, storage kind 16, hourly count 136.
const BadFile kBadFiles[] = {
    {"one byte", [](const QByteArray&) { return QByteArray("U"); }, "normal", ShortReadText, kError},
    {"two bytes", [](const QByteArray&) { return QByteArray("UN"); }, "normal", ShortReadText, kError},
    {"header cut short", [](const QByteArray& g) { return g.left(100); }, "normal", ShortReadText, kError},
    {"configuration block cut short", [](const QByteArray& g) { return g.left(148 + 100); }, "normal",
     ShortReadText, kError},
    {"signature", [](const QByteArray& g) { return Patched(g, 2, 'X'); }, "normal",
     Prefixed("Неверная сигнатура файла "), kError},
    {"format version", [](const QByteArray& g) { return Patched(g, 4, 2); }, "normal",
     Prefixed("Недопустимая версия файла "), kError},
    {"region", [](const QByteArray& g) { return Patched(g, 13, 'X'); }, "normal",
     Prefixed("Неизвестный код региона записан в файле "), kError},
    {"model 0", [](const QByteArray& g) { return Patched(g, 6, 0); }, "normal",
     Prefixed("Неизвестный тип прибора прочитан из файла "), kError},
    {"model 7", [](const QByteArray& g) { return Patched(g, 6, 7); }, "normal",
     Prefixed("Неизвестный тип прибора прочитан из файла "), kError},
    {"storage kind 4", [](const QByteArray& g) { return Patched(g, 16, 4); }, "normal",
     Prefixed("Неизвестный тип устройства хранения данных прочитан из файла "), kError},
    {"modified 2", [](const QByteArray& g) { return Patched(g, 14, 2); }, "modif",
     [](const QString&) { return UnknownFirmwareText; }, ReadingCaption},
    {"older format of kind 9", [](const QByteArray&) { return ClassicFile(9); }, "normal",
     Prefixed("Недопустимая версия файла "), kError},
    {"plain records, one byte more", [](const QByteArray& g) { return g + '\0'; }, "normal",
     Prefixed("Неверный размер файла "), kError},
    {"plain records, one byte less", [](const QByteArray& g) { return g.chopped(1); }, "normal",
     Prefixed("Неверный размер файла "), kError},
    {"modified records, one byte more", [](const QByteArray& g) { return g + '\0'; }, "modif",
     Prefixed("Неверный размер файла "), kError},
    {"modified records, one byte less", [](const QByteArray& g) { return g.chopped(1); }, "modif",
     Prefixed("Неверный размер файла "), kError},
    {"M normal records, one byte more", [](const QByteArray& g) { return g + '\0'; }, "normalm02",
     Prefixed("Неверный размер файла "), kError},
    {"M normal records, one byte less", [](const QByteArray& g) { return g.chopped(1); }, "normalm02",
     Prefixed("Неверный размер файла "), kError},
    {"M modified records, one byte more", [](const QByteArray& g) { return g + '\0'; }, "modifm401",
     Prefixed("Неверный размер файла "), kError},
    {"M modified records, one byte less", [](const QByteArray& g) { return g.chopped(1); }, "modifm401",
     Prefixed("Неверный размер файла "), kError},
    // 2049 hourly records fill the file as promised but not the store: the
    // file is not of the size a meter's data can have.
    {"more hourly records than the store holds",
     [](const QByteArray& g) {
       // Keeps the first 468 bytes, the fixed part, and drops the sample's records.
       QByteArray bytes = g.left(468);
       // 2049 is 0x0801, so byte 136 gets 0x01 and byte 137 gets 0x08: little-endian.
       bytes[136] = char(2049 & 0xFF);
       bytes[137] = char(2049 >> 8);
       // Clears the low bytes of the daily and event counts, so the appended bytes account for
       // hourly records alone.
       bytes[140] = bytes[144] = 0;
       // 2049 · 32 = 65568 bytes follow the header, as many as the count promises.
       return bytes + QByteArray(2049 * 32, '\0');
     },
     "normal", Prefixed("Неверный размер файла "), kError},
};

// A loaded file marked unsaved is the state that every refused file must leave untouched: the same
// object, file name, saved flag, title, abonent and row count.
TEST_F(ViewerFilesTest, ARefusedFileLeavesTheShownMeterAsItWas) {
  const QString first = SampleFile("modif06", QStringLiteral("first.QXR"));
  ASSERT_TRUE(view_->LoadDataFile(first));
  // Set to 0 so the test can show that a refused load does not set it to 1, as a successful load
  // does.
  view_->DataSaved = 0;  // changed since
  const QX61base* shown = CurrentMeter.get();
  const QString title = parent_.windowTitle();
  const QString abonent = view_->AbonentText->text();
  const int hourRows = view_->HourGrid->RowCount();

  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.what);
    QByteArray good;
    {
      const QString goodPath = SampleFile(c.family, QStringLiteral("good.QXR"));
      // The good bytes are read again for each case, since the family differs from case to case.
      good = datafileio::ReadAll(goodPath);
    }
    // Each case overwrites the same bad.QXR.
    const QString path = WriteFile(QStringLiteral("bad.QXR"), c.bytes(good));
    // The dialog double is strict: the box must be expected before the load shows it, and any
    // other box fails.
    Dialogs().Expect(c.caption, c.message(path));
    EXPECT_FALSE(view_->LoadDataFile(path));
    // Verified inside the loop, so a box that is missing or extra is reported under this case's
    // trace.
    Dialogs().VerifyAndClear();
    // Comparing pointers: the shown meter object is not replaced, not merely equal.
    EXPECT_EQ(CurrentMeter.get(), shown);
    EXPECT_EQ(CurrentMeter->FileName, first);
    EXPECT_EQ(view_->DataSaved, 0);
    EXPECT_TRUE(view_->HasData);
    EXPECT_EQ(parent_.windowTitle(), title);
    EXPECT_EQ(view_->AbonentText->text(), abonent);
    EXPECT_EQ(view_->HourGrid->RowCount(), hourRows);
  }
}

// A pipe named like a data file would hold the program at the open for
// ever: it is refused at once, as a folder is.
TEST_F(ViewerFilesTest, WhatCannotBeOpenedIsASystemError) {
  // A FIFO is expected to be refused with EINVAL, so the open does not wait for a writer.
  const QString pipe = Path(QStringLiteral("pipe.QXR"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QDir().mkdir(Path(QStringLiteral("folder.QXR")));
  const struct {
    QString path;
    int error;
  } cases[] = {{Path(QStringLiteral("missing.QXR")), ENOENT}, {pipe, EINVAL}, {Path(QStringLiteral("folder.QXR")), EISDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    Dialogs().Expect(kError, SystemErrorBoxText(QStringLiteral("Ошибка открытия файла ") + c.path, c.error));
    EXPECT_FALSE(view_->LoadDataFile(c.path));
    // Nothing was loaded before, and a failed open leaves no meter and no data.
    EXPECT_FALSE(CurrentMeter);
    EXPECT_FALSE(view_->HasData);
  }
}

// A good data file whose name the system keeps in bytes that are no UTF-8
// comes from the open dialog with a replacement character in their place:
// the box says why it cannot be opened by that name, not that it is missing.
TEST_F(ViewerFilesTest, ANameThatIsNoUtf8IsRefusedWithTheReason) {
  // The file name is made of raw bytes, one of which is not valid UTF-8. The contents are a good
  // normal sample, so only the name can be the reason for the refusal.
  const testsupport::RawNamedFile latin1(QFile::encodeName(dir_.path()) + "/caf\xE9.QXR",
                                         SampleFile("normal", QStringLiteral("good.QXR")));
  ASSERT_TRUE(latin1.Made());
  // The name as Qt decodes it, with a replacement character: this is what the dialog double hands
  // to the viewer.
  const QString chosen = latin1.Decoded();
  FileDialogs().ExpectAccept(chosen);
  Dialogs().Expect(kError, QStringLiteral("Ошибка открытия файла ") + chosen +
                               QStringLiteral("\nИмя файла записано не в кодировке UTF-8, и программа не может "
                                              "открыть файл под этим именем. Переименуйте файл."));
  EXPECT_FALSE(view_->OpenDataWithDialog());
  EXPECT_FALSE(CurrentMeter);
  EXPECT_FALSE(view_->HasData);
}

TEST_F(ViewerFilesTest, AFileIsNotTakenWhileAPassHoldsTheShownMeter) {
  ASSERT_TRUE(view_->LoadDataFile(SampleFile("normal", QStringLiteral("first.QXR"))));
  const QX61base* shown = CurrentMeter.get();
  // While the hold is in scope, the shown meter counts as busy and a load is refused with the box
  // below.
  MeterBusyHold hold(CurrentMeter.get());
  Dialogs().Expect(kError, QStringLiteral("Данные текущего прибора ещё обрабатываются.\n"
                                          "Повторите загрузку файла после окончания обработки."));
  EXPECT_FALSE(view_->LoadDataFile(SampleFile("modif", QStringLiteral("second.QXR"))));
  EXPECT_EQ(CurrentMeter.get(), shown);
  // The first file's name is kept, so the refused load did not write into the shown meter either.
  EXPECT_EQ(shown->FileName, Path(QStringLiteral("first.QXR")));
}

TEST_F(ViewerFilesTest, ALoadShowsTheMeterAndNamesItInTheCaption) {
  const QString path = SampleFile("normal", QStringLiteral("a.QXR"));
  // Cleared first, so the 1 checked below comes from the load.
  view_->DataSaved = 0;
  ASSERT_TRUE(view_->LoadDataFile(path));
  EXPECT_EQ(CurrentMeter->FileName, path);
  EXPECT_EQ(view_->DataSaved, 1);
  EXPECT_TRUE(view_->HasData);
  // The meter number 123456 in the caption comes from the sample file.
  EXPECT_EQ(parent_.windowTitle(), ProgramTitle + QStringLiteral(" [Данные прибора 123456]"));
  EXPECT_EQ(view_->AbonentText->text(), QStringLiteral("Абонент №7"));
  // One caption row plus the sample's 3 hourly records.
  EXPECT_EQ(view_->HourGrid->RowCount(), 1 + 3);
  // The meter's processing messages reach the viewer's page.
  ASSERT_TRUE(CurrentMeter->OnProcessingStage);
  // The viewer has set this callback; one call adds one message to its processing page.
  CurrentMeter->OnProcessingStage(1, QStringLiteral("сообщение"), QString());
  EXPECT_EQ(view_->ProcessingMessageCount(), 1);
}

// ---------------------------------------------------------------- round trip

// The reading window as the factory sees it: nothing to show.
class SilentFactoryView : public MeterFactoryView {
public:
  void SetCounterModifText(const QString&) override {}
  void SetTypeText(const QString&) override {}
  void SetDyText(const QString&) override {}
  void SetGmaxText(const QString&) override {}
  void SetBoundRateText(const QString&) override {}
  void SetStopWarningText(const QString&) override {}
  void AddLogLine(const QString&) override {}
  void BeepExclamation() override {}
  // The same number under which MakeCurrent stores the database record.
  QString MeterNumberText() const override { return QStringLiteral("012345"); }
  // Both adapter archives count as chosen for the adapter route.
  bool AdapterHourChecked() const override { return true; }
  bool AdapterDayChecked() const override { return true; }
  void ShowCatalogEntry() override {}
};

struct Made {
  const char* what;
  std::uint32_t adapterKind;  // 0 a detection
  std::uint32_t modified, model, region, channel3;
  // Signed, like the detector's Version; the adapter entry takes it unsigned.
  std::int32_t version;
  std::uint8_t status;
  const char* versionText;  // configuration bytes 241-249
  const std::type_info& expected;
};

// Every class the factory makes, by each route that makes it.
const Made kMade[] = {
    {"normal", 0, 0, 2, 0, 0, 0, 0x10, " 2    000", typeid(QX61Normal)},
    {"normal liquid of the M line", 0, 0, 5, 'M', 0, 1, 0x10, " 5    001", typeid(RW58Normal)},
    {"normal M line", 0, 0, 3, 'M', 0, 2, 0x10, "M3    002", typeid(QX61NormalM02)},
    {"QX-61/3 open", 0, 1, 4, 0, 1, 4, 0x14, " 4 1 0104", typeid(QX613Open)},
    {"QX-61/3 closed", 0, 1, 4, 'M', 1, 4, 0x10, "M4 1 0104", typeid(QX613Close)},
    {"modified liquid of the M line", 0, 1, 6, 'M', 0, 7, 0x10, "M6    007", typeid(RW58Modif)},
    {"411 of a QX-61/2M", 0, 1, 3, 'M', 1, 7, 0x10, "M411   07", typeid(QX61ModifM401_00)},
    {"411 modification 04", 0, 1, 2, 'M', 1, 7, 0x10, "M411   04", typeid(QX613Close411_04)},
    {"411 modification a4", 0, 1, 2, 'M', 1, 7, 0x10, "M411   a4", typeid(QX613Close411_a4)},
    {"M line, MTE firmware", 0, 1, 2, 'M', 0, 7, 0x10, "MTE    07", typeid(QX61Modif07)},
    {"M line, version 7", 0, 1, 2, 'M', 0, 7, 0x10, "M2    007", typeid(QX61ModifM02)},
    {"modified version 3", 0, 1, 2, 0, 0, 3, 0x10, " 2    003", typeid(QX61Modif)},
    {"modified version 6", 0, 1, 2, 0, 0, 6, 0x10, " 2    006", typeid(QX61Modif06)},
    {"modified version 7", 0, 1, 2, 0, 0, 7, 0x10, " 2    007", typeid(QX61Modif07)},
    {"adapter kind 2, xTE", 2, 1, 2, 'M', 0, 7, 0x10, "xTE    07", typeid(QX61Modif07)},
    {"adapter kind 3, QX-61/3 open", 3, 1, 4, 0, 1, 4, 0x14, " 4 1 0104", typeid(QX613Open)},
    {"adapter kind 1", 1, 0, 2, 0, 0, 0, 0x10, " 2    000", typeid(QX61Normal)},
    {"adapter kind 1, M line", 1, 1, 2, 'M', 0, 1, 0x10, "M2    001", typeid(QX61NormalM02)},
    {"adapter kind 1, modified", 1, 1, 2, 0, 0, 0, 0x10, " 2    000", typeid(Pn7701Modif)},
};

// Copies up to the string's end or kVersionTextLength bytes, whichever comes first, from byte 241
// on; the remaining bytes keep their default.
void SetVersionText(ConfigBlock& config, const char* text) {
  for (std::size_t i = 0; i < std::strlen(text) && i < ConfigBlock::kVersionTextLength; ++i)
    config.Bytes[241 + i] = std::uint8_t(text[i]);
}

// Makes each class by the factory's own route, saves it, loads it back and saves again.
class FactoryRoundTrip : public ViewerFilesTest, public ::testing::WithParamInterface<Made> {
protected:
  // Makes the object as a reading does and puts it in CurrentMeter.
  bool MakeCurrent(const Made& m) {
    tagCOUNTER_DESCR record;
    record.TYPE = std::int32_t(m.model);
    record.MODIF = std::int32_t(m.modified);
    // The record's TYPE and MODIF follow the case, and the factory is handed the stored copy by
    // reference.
    database_.Meters.Add(QStringLiteral("012345"), std::make_unique<tagCOUNTER_DESCR>(record));
    tagCOUNTER_DESCR& stored = *database_.Meters.Record(0);
    // Adapter kind 0 takes the detector route. Any other kind goes through an adapter record entry
    // with that DataSource.
    if (m.adapterKind == 0) {
      CMeterDetector detector;
      detector.Modified = m.modified;
      detector.Model = m.model;
      detector.RegionCode = m.region;
      detector.HasChannel3 = m.channel3;
      detector.Version = m.version;
      detector.StatusByte = m.status;
      // Line values that every detector case shares.
      detector.BaudRate = 2400;
      detector.Dn1 = 50;
      detector.Qmax1 = 25.0f;
      SetVersionText(detector.Config, m.versionText);
      // On success the factory puts the object in CurrentMeter; the bool says whether it made one.
      return factory_.CreateMeterObject(detector, stored);
    }
    QX61::RECORD_INFO entry;
    entry.DataSource = m.adapterKind;
    entry.SerialNumber = 12345;
    entry.Modified = m.modified;
    entry.Model = m.model;
    entry.RegionCode = m.region;
    entry.HasChannel3 = m.channel3;
    entry.Version = std::uint32_t(m.version);
    entry.StatusByte = m.status;
    entry.Dn1 = 50;
    entry.Qmax1 = 25.0f;
    SetVersionText(entry.Config, m.versionText);
    if (!factory_.CreateAdapterMeterObject(stored, entry)) return false;
    // As the adapter's read-out takes them from the meter's image.
    CurrentMeter->StatusByte = entry.StatusByte;
    CurrentMeter->Config = entry.Config;
    return true;
  }

  // Saves CurrentMeter through the viewer's dialog into `name`.
  bool SaveAs(const QString& name) {
    // The dialog double accepts this path in the fixture's folder.
    FileDialogs().ExpectAccept(Path(name));
    return view_->SaveDataWithDialog();
  }

  MeterDatabase database_;
  SilentFactoryView factoryView_;
  // Declared after database_ and factoryView_, because members are built in declaration order and
  // the factory holds references to both.
  MeterFactory factory_{factoryView_, database_};
};

TEST_P(FactoryRoundTrip, LoadsBackAsItsOwnClassWithTheSameData) {
  const Made& m = GetParam();
  ASSERT_TRUE(MakeCurrent(m));
  // As at the end of a reading: the fill refreshes what the pages show
  // from the configuration block (the cold-water temperature).
  view_->ShowMeterData();
  const QX61base& made = *CurrentMeter;
  ASSERT_EQ(typeid(made), m.expected) << typeid(made).name();
  // Every expected class must derive from QX61Normal for FillRecords to fill it; the ASSERT makes
  // a class that does not, fail here.
  auto* records = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  ASSERT_TRUE(records);
  samples::FillRecords(*records, 5, 3, 7);
  ASSERT_TRUE(SaveAs(QStringLiteral("made.QXR")));

  // The file is loaded back as the new current meter, replacing the made one.
  ASSERT_TRUE(view_->LoadDataFile(Path(QStringLiteral("made.QXR"))));
  const QX61base& loaded = *CurrentMeter;
  EXPECT_EQ(typeid(loaded), m.expected) << typeid(loaded).name();
  ASSERT_TRUE(SaveAs(QStringLiteral("again.QXR")));
  // Byte equality of the second save with the first shows that the load kept every field the save
  // writes.
  EXPECT_EQ(datafileio::ReadAll(Path(QStringLiteral("again.QXR"))),
            datafileio::ReadAll(Path(QStringLiteral("made.QXR"))));
}

INSTANTIATE_TEST_SUITE_P(Classes, FactoryRoundTrip, ::testing::ValuesIn(kMade), viewertest::CaseName());

// ---------------------------------------------------------------- saving

TEST_F(ViewerFilesTest, TheSaveDialogProposesTheMetersClockAndFolder) {
  // The meter's clock is 2007-03-01 plus 37230 s (10·3600 + 20·60 + 30) as a fraction of a day.
  // That time gives the proposed name 010307_102030.QXR.
  std::unique_ptr<QX61base> meter = samples::SampleMeter(*samples::FindFamily("normal"));
  TDateTime clock = 0;
  ASSERT_TRUE(platform::TryEncodeDate(2007, 3, 1, clock));
  meter->Current.Clock = clock + (10 * 3600 + 20 * 60 + 30) / 86400.0;
  // The sample meter becomes the current one, with no file behind it.
  ASSERT_TRUE(CurrentMeter.Replace(meter));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("kept")));

  const struct {
    const char* what;
    QString fileName;  // QX61base::FileName
    bool meterFolder;  // the meter's data folder exists
    QString folder;    // proposed
  } cases[] = {
      {"a reading, no data folder", QString(), false, dir_.path() + QStringLiteral("/")},
      {"a reading with its data folder", QString(), true, dir_.path() + QStringLiteral("/123456/")},
      {"a loaded file", Path(QStringLiteral("kept/a.QXR")), true, Path(QStringLiteral("kept"))},
      {"a loaded file whose folder is gone", Path(QStringLiteral("gone/a.QXR")), true, dir_.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Once made, the meter folder stays for the later cases.
    if (c.meterFolder) QDir(dir_.path()).mkpath(QStringLiteral("123456"));
    CurrentMeter->FileName = c.fileName;
    // Cancel makes the save return false, but the request is still recorded in Shown().
    FileDialogs().ExpectCancel();
    EXPECT_FALSE(view_->SaveDataWithDialog());
    const platform::FileDialogRequest& shown = FileDialogs().Shown().back();
    // With no file name, the proposal is the data folder with a trailing slash, or the
    // meter-number folder inside it when that exists. A loaded file proposes its own folder, and
    // the data folder when that folder is gone.
    EXPECT_EQ(shown.folder, c.folder);
    EXPECT_EQ(shown.fileName, QStringLiteral("010307_102030.QXR"));
    EXPECT_EQ(shown.mode, platform::FileDialogRequest::Mode::Save);
    EXPECT_EQ(shown.title, QStringLiteral("Сохранение данных теплосчётчика/счётчика жидкости"));
    EXPECT_EQ(shown.filter, QStringLiteral("Данные теплосчетчика/счётчика жидкости (*.QXR)|*.QXR"));
    EXPECT_EQ(shown.defaultExt, QStringLiteral("QXR"));
    EXPECT_TRUE(shown.overwritePrompt);
  }
}

TEST_F(ViewerFilesTest, AFailedSaveKeepsTheOlderFileAndTheDataUnsaved) {
  ASSERT_TRUE(view_->LoadDataFile(SampleFile("modifm401", QStringLiteral("a.QXR"))));
  view_->DataSaved = 0;
  const QString older = SampleFile("normal", QStringLiteral("older.QXR"));
  const QByteArray olderBytes = datafileio::ReadAll(older);
  // The user agrees to replace it each time.
  {
    // Writes past 600 bytes fail with EFBIG while this object is in scope.
    testsupport::FileSizeLimit full(600);  // the header goes in, the records do not
    FileDialogs().ExpectAccept(older);
    // The file exists, so the replace question comes before the write.
    Dialogs().ExpectReplaceQuestion(older);
    Dialogs().Expect(kError, SystemErrorBoxText(QStringLiteral("Ошибка записи в файл ") + older, EFBIG));
    EXPECT_FALSE(view_->SaveDataWithDialog());
  }
  // The failed write left the older file byte for byte as it was, and the data stay unsaved.
  EXPECT_EQ(datafileio::ReadAll(older), olderBytes);
  EXPECT_EQ(view_->DataSaved, 0);

  FileDialogs().ExpectAccept(older);
  Dialogs().ExpectReplaceQuestion(older);
  // Without the limit, the same save goes through and marks the data saved.
  EXPECT_TRUE(view_->SaveDataWithDialog());
  EXPECT_EQ(view_->DataSaved, 1);
  // The loaded data as a save without a limit writes them.
  ASSERT_TRUE(view_->SaveData(Path(QStringLiteral("whole.QXR"))));
  // The file written over the older one equals a fresh save of the same data.
  EXPECT_EQ(datafileio::ReadAll(older), datafileio::ReadAll(Path(QStringLiteral("whole.QXR"))));
  EXPECT_EQ(view_->OpenDataDialog.folder, dir_.path()) << "the open dialog follows the save";
  // The save dialog remembers the last chosen path.
  EXPECT_EQ(view_->SaveDataDialog.fileName, older);
}

// ---------------------------------------------------------------- questions

const QString kQuery = QStringLiteral("Запрос");
// The question on closing; opening asks in other words (next line).
const QString kCloseQuestion = QStringLiteral("Данные прибора не сохранены.\nСохранить их в файле?");
const QString kOpenQuestion = QStringLiteral("Данные теплосчётчика не сохранены.\nСохранить их в файле?");

TEST_F(ViewerFilesTest, NoAtTheCloseQuestionIsNotAskedAgain) {
  ASSERT_TRUE(view_->LoadDataFile(SampleFile("normal", QStringLiteral("a.QXR"))));
  // Shown, so close() hides a visible viewer and isVisible tells whether it stayed.
  parent_.show();
  view_->show();
  view_->DataSaved = 0;

  // Yes, then the save dialog cancelled: the viewer stays.
  Dialogs().Expect(kQuery, kCloseQuestion, platform::IDYES);
  FileDialogs().ExpectCancel();
  // Yes followed by a cancelled save dialog keeps the viewer open and the data unsaved.
  EXPECT_FALSE(view_->close());
  EXPECT_TRUE(view_->isVisible());
  EXPECT_EQ(view_->DataSaved, 0);

  Dialogs().Expect(kQuery, kCloseQuestion, platform::IDNO);
  EXPECT_TRUE(view_->close());
  // Answering No marks the data saved, so no later step asks again.
  EXPECT_EQ(view_->DataSaved, 1);
  // Nothing more is asked: the strict dialog double would fail on a box.
  bool canClose = false;
  view_->FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  FileDialogs().ExpectCancel();
  // No question comes first: the open dialog appears at once and is cancelled.
  EXPECT_FALSE(view_->OpenDataWithDialog());
}

TEST_F(ViewerFilesTest, OpeningAsksToSaveUnsavedDataFirst) {
  ASSERT_TRUE(view_->LoadDataFile(SampleFile("normal", QStringLiteral("a.QXR"))));
  const QString next = SampleFile("modif", QStringLiteral("next.QXR"));
  view_->DataSaved = 0;

  // Yes and a cancelled save: no open dialog.
  Dialogs().Expect(kQuery, kOpenQuestion, platform::IDYES);
  FileDialogs().ExpectCancel();
  EXPECT_FALSE(view_->OpenDataWithDialog());
  // Only the save dialog was shown; the open dialog never came.
  EXPECT_EQ(FileDialogs().Shown().size(), 1u);

  // No: the file is opened without saving.
  QStringList hints;
  // Collects each hint the load shows.
  view_->ShowHint = [&](const QString& text) { hints << text; };
  Dialogs().Expect(kQuery, kOpenQuestion, platform::IDNO);
  FileDialogs().ExpectAccept(next);
  EXPECT_TRUE(view_->OpenDataWithDialog());
  const platform::FileDialogRequest& open = FileDialogs().Shown().back();
  EXPECT_EQ(open.mode, platform::FileDialogRequest::Mode::Open);
  EXPECT_EQ(open.title, QStringLiteral("Загрузка данных теплосчётчика/счётчика жидкости"));
  EXPECT_EQ(open.filter, QStringLiteral("Данные памяти теплосчётчика/счётчика жидкости (*.QXR)|*.QXR"));
  EXPECT_EQ(open.defaultExt, QStringLiteral("QXR"));
  EXPECT_EQ(CurrentMeter->FileName, next);
  EXPECT_TRUE(view_->isVisibleTo(&parent_));
  EXPECT_EQ(view_->DataSaved, 1);
  // The load shows "Загрузка файла" with the path, then clears the hint with an empty text.
  EXPECT_EQ(hints, (QStringList{QStringLiteral("Загрузка файла ") + next, QString()}));
  EXPECT_EQ(view_->OpenDataDialog.fileName, next);
  // The open dialog remembers the chosen file and its folder.
  EXPECT_EQ(view_->OpenDataDialog.folder, dir_.path());
}

}  // namespace
