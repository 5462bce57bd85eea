/*
 * Loads a data file into a new meter object. LoadDataFileMeter opens the file, tells the format by
 * its first three bytes, rewinds, and hands the file to that format's loader. Each loader reads
 * the header and gets a class choice, which also checks the file's size against the header's
 * record and event counts. The chosen meter then reads the body itself. Check and read failures
 * are shown in error boxes, the file is discarded and an empty result is returned.
 */
#include "viewer/DataFileLoad.h"

#include "common/MeterModel.h"
#include "common/Uses.h"
#include "link/MeterFactory.h"
#include "meters/ArchiveRecords.h"
#include "meters/EventRecord.h"
#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normal.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/Pn7701Modif.h"
#include "platform/Dialogs.h"
#include "platform/File.h"
#include "platform/Paths.h"

#include <array>
#include <new>

namespace {

// Besides 0, the only region code a current-format header may carry; it also picks the 'M' classes
// for adapter kind 1.
constexpr std::uint8_t kRegionM = 'M';
// The only current-format version accepted; any other is refused before a class is chosen.
constexpr std::uint8_t kFormatVersion = 1;
// Storage kinds: 0 read from the meter, 1-3 the kind of transfer adapter.
// Kind 1 (no version answer) keeps its own classes; kinds 2 and 3 carry the
// meter's whole configuration block, whose byte 241 they do not keep.
constexpr std::uint8_t kAdapterWithoutVersion = 1;
// Storage kinds above this are refused as unknown devices.
constexpr std::uint8_t kLastStorageKind = 3;

const QString kErrorCaption = QStringLiteral("Ошибка");
// The system's error for such a name would be "no such file", which is not so.
const QString kUndecodableNameText = QStringLiteral(
    "\nИмя файла записано не в кодировке UTF-8, и программа не может открыть файл под этим именем. "
    "Переименуйте файл.");

// The message is the text with the file name appended, under the error caption.
DataFileChoice Refuse(const QString& text, const QString& fileName) {
  return {nullptr, text + fileName, kErrorCaption};
}

// The refusal for a header whose fields match no class, or when the object could not be allocated.
DataFileChoice NoClass() { return {nullptr, UnknownFirmwareText, ReadingCaption}; }

template <class Meter>
std::unique_ptr<QX61base> Construct() {
  // An allocation failure becomes a null pointer, so it reaches the user as the no-class refusal
  // rather than an exception.
  try {
    return std::make_unique<Meter>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Data that an adapter without version answer collected: the object's own
// region and modified flag tell its class.
std::unique_ptr<QX61base> AdapterKind1Class(std::uint8_t modified, std::uint8_t region) {
  // The region is tested first, so region 'M' gives QX61NormalM02 even when the modified flag is
  // set.
  if (region == kRegionM) return Construct<QX61NormalM02>();
  return modified == 0 ? Construct<QX61Normal>() : Construct<Pn7701Modif>();
}

// The class, then the size by its family.
DataFileChoice CheckSize(std::unique_ptr<QX61base> meter, std::uint64_t fixedPart,
                         std::uint64_t hours, std::uint64_t days, std::uint64_t events,
                         std::int64_t fileSize, const QString& fileName) {
  // Any null class, from an unmatched header or a failed allocation, is refused before sizes are
  // computed.
  if (!meter) return NoClass();
  // A negative size from a failed size query fails here as a wrong size. Example: a QX61Normal
  // file with 10 hours, 2 days and 3 events must hold exactly the fixed part +
  // 10·HourRecord::kSize + 2·DayRecord::kSize + 3·EventRecord::kSize bytes.
  if (fileSize < 0 ||
      std::uint64_t(fileSize) != ExpectedDataFileSize(*meter, fixedPart, hours, days, events))
    return Refuse(QStringLiteral("Неверный размер файла "), fileName);
  return {std::move(meter), QString(), QString()};
}

void ShowRefusal(const DataFileChoice& choice) {
  platform::MessageBox(choice.Message, choice.Caption,
                       platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
}

LoadedDataFile Failed(platform::File& file) {
  file.Discard();
  return {};
}

LoadedDataFile LoadUniversalDataFile(platform::File& file, const QString& fileName) {
  std::array<std::uint8_t, UniversalFileHeader::kSize> head{};
  std::array<std::uint8_t, ConfigBlock::kSize> block{};
  // The configuration block directly follows the header. A file too short for either is reported
  // as a read error.
  if (!file.ReadExactly(head) || !file.ReadExactly(block)) {
    ShowFileReadError(fileName);
    return Failed(file);
  }
  UniversalFileHeader header;
  header.ReadFrom(head);
  ConfigBlock config;
  config.ReadFrom(block);
  // The meter's read starts right after the header.
  const std::int64_t fileSize = file.Size();
  // The block was read only to choose the class. A failed seek is handled like a failed read.
  if (fileSize < 0 || !file.Seek(UniversalFileHeader::kSize)) {
    ShowFileReadError(fileName);
    return Failed(file);
  }
  DataFileChoice choice = ChooseUniversalDataFileClass(header, config, fileSize, fileName);
  if (!choice.Meter) {
    ShowRefusal(choice);
    return Failed(file);
  }
  // A failed body read returns the empty result at once, with no box shown here.
  if (!choice.Meter->ReadFromFile(file, fileName, true, header)) return {};
  return {std::move(choice.Meter), true};
}

LoadedDataFile LoadClassicDataFile(platform::File& file, const QString& fileName) {
  std::array<std::uint8_t, ClassicFileHeader::kSize> head{};
  // Unlike the current format, the file stays positioned after the header, and ReadBodyFromFile
  // continues from there.
  if (!file.ReadExactly(head)) {
    ShowFileReadError(fileName);
    return Failed(file);
  }
  ClassicFileHeader header;
  header.ReadFrom(head);
  const std::int64_t fileSize = file.Size();
  // Only the query's failure is handled here; the size itself is compared in CheckSize.
  if (fileSize < 0) {
    ShowFileReadError(fileName);
    return Failed(file);
  }
  DataFileChoice choice = ChooseClassicDataFileClass(header, fileSize, fileName);
  if (!choice.Meter) {
    ShowRefusal(choice);
    return Failed(file);
  }
  if (!choice.Meter->ReadBodyFromFile(file, fileName, true, header)) return {};
  return {std::move(choice.Meter), false};
}

}  // namespace

// Any meter outside the three extended families gets the plain hour and day record sizes.
DataFileRecordSizes RecordSizesOfClass(const QX61base& meter) {
  // Most derived family first: the 'M' classes of the modified firmware
  // derive from QX61Modif.
  if (dynamic_cast<const QX61ModifM02*>(&meter))
    return {ModifM02ExtRecord::kSize, ModifM02ExtRecord::kSize};
  if (dynamic_cast<const QX61NormalM02*>(&meter))
    return {NormalM02ExtRecord::kSize, NormalM02ExtRecord::kSize};
  // Here each record is the plain record followed by the modified firmware's extension record.
  if (dynamic_cast<const QX61Modif*>(&meter))
    return {HourRecord::kSize + ModifExtRecord::kSize, DayRecord::kSize + ModifExtRecord::kSize};
  return {HourRecord::kSize, DayRecord::kSize};
}

std::uint64_t ExpectedDataFileSize(const QX61base& meter, std::uint64_t fixedPart,
                                   std::uint64_t hours, std::uint64_t days, std::uint64_t events) {
  const DataFileRecordSizes sizes = RecordSizesOfClass(meter);
  // The sum is taken in 64 bits from the header's counts, then compared with the file size in
  // CheckSize.
  return fixedPart + hours * sizes.Hour + days * sizes.Day + events * EventRecord::kSize;
}

DataFileChoice ChooseUniversalDataFileClass(const UniversalFileHeader& header,
                                            const ConfigBlock& config, std::int64_t fileSize,
                                            const QString& fileName) {
  // The loader reads single bytes of the wider fields.
  const auto formatVersion = std::uint8_t(header.FormatVersion & 0xFF);
  const auto storage = std::uint8_t(header.DataSource & 0xFF);
  const auto modified = std::uint8_t(header.Modified & 0xFF);
  const auto status = std::uint8_t(header.StatusByte & 0xFF);

  // The checks run in this order, so a file with several bad fields is refused for the first one.
  if (formatVersion != kFormatVersion)
    return Refuse(QStringLiteral("Недопустимая версия файла "), fileName);
  // A region of 0 means no region line.
  if (header.RegionCode != 0 && header.RegionCode != kRegionM)
    return Refuse(QStringLiteral("Неизвестный код региона записан в файле "), fileName);
  // The model must lie in the inclusive range from kModelQX61_1 to kModelRW5802.
  if (header.Model < kModelQX61_1 || header.Model > kModelRW5802)
    return Refuse(QStringLiteral("Неизвестный тип прибора прочитан из файла "), fileName);
  if (storage > kLastStorageKind)
    return Refuse(QStringLiteral("Неизвестный тип устройства хранения данных прочитан из файла "),
                  fileName);

  std::unique_ptr<QX61base> meter;
  // A modified flag above 1 leaves the meter null, which CheckSize turns into the no-class
  // refusal.
  if (modified <= 1) {
    // Adapter kind 1 chooses by region and flag alone. Every other kind goes to the factory, whose
    // last argument is true for any adapter kind (storage not 0).
    if (storage == kAdapterWithoutVersion)
      meter = AdapterKind1Class(modified, header.RegionCode);
    else
      meter = MeterFactory::CreateMeterOfClass({modified, header.Model, header.RegionCode,
                                                header.HasChannel3, header.Version, status,
                                                config, storage != 0});
  }
  // The fixed part is the current format's, before the hourly, daily and event records.
  return CheckSize(std::move(meter), UniversalFileHeader::kFixedPartSize, header.HourCount,
                   header.DayCount, header.EventCount, fileSize, fileName);
}

DataFileChoice ChooseClassicDataFileClass(const ClassicFileHeader& header, std::int64_t fileSize,
                                          const QString& fileName) {
  std::unique_ptr<QX61base> meter;
  switch (header.Kind) {
    case ClassicFileHeader::kNormalKind:
      meter = Construct<QX61Normal>();
      break;
    case ClassicFileHeader::kVersion6OrAdapterKind:
      // Sub-kinds other than 1 and 2, or a failed allocation, leave the meter null and return the
      // no-class refusal straight away.
      if (header.SubKind == 1) meter = Construct<QX61Modif06>();
      if (header.SubKind == 2) meter = Construct<Pn7701Modif>();
      if (!meter) return NoClass();
      break;
    case ClassicFileHeader::kVersion3Kind:
      meter = Construct<QX61Modif>();
      break;
    default:
      // An unknown device kind is reported as an invalid file version.
      return Refuse(QStringLiteral("Недопустимая версия файла "), fileName);
  }
  return CheckSize(std::move(meter), ClassicFileHeader::kFixedPartSize, header.HourCount,
                   header.DayCount, header.EventCount, fileSize, fileName);
}

LoadedDataFile LoadDataFileMeter(const QString& fileName) {
  platform::File file;
  if (!file.Open(fileName)) {
    // An undecodable name gets the explanatory text appended instead of the plain open-error box.
    if (platform::IsUndecodableFileName(fileName))
      ShowRefusal(Refuse(QStringLiteral("Ошибка открытия файла "), fileName + kUndecodableNameText));
    else
      ShowErrorBox(QStringLiteral("Ошибка открытия файла ") + fileName);
    return {};
  }
  std::array<std::uint8_t, 3> signature{};
  if (!file.ReadExactly(signature)) {
    ShowFileReadError(fileName);
    return Failed(file);
  }
  // "UNW" selects the current format and "QXR" the older one; anything else is refused.
  const bool current = signature == std::array<std::uint8_t, 3>{'U', 'N', 'W'};
  const bool older = signature == std::array<std::uint8_t, 3>{'Q', 'X', 'R'};
  if (!current && !older) {
    ShowRefusal(Refuse(QStringLiteral("Неверная сигнатура файла "), fileName));
    return Failed(file);
  }
  // Both loaders read their header from offset 0, signature included, so the file is rewound
  // first.
  if (!file.Seek(0)) {
    ShowFileReadError(fileName);
    return Failed(file);
  }
  return current ? LoadUniversalDataFile(file, fileName) : LoadClassicDataFile(file, fileName);
}
