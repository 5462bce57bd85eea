#pragma once
// Loading a data file (".QXR") up to a filled meter object: the signature,
// the header's checks, the class that reads the file and the file's size,
// then the object's own read of the body. Plain code: the viewer makes the
// result the current meter (TSegViewFrm::LoadDataFile), the tests and the
// fuzz target run it without one.
//
// The class comes first and the size check takes the record sizes of that
// class's family, so a file passes exactly when the object about to read it
// finds what it needs. For the current format the class is the meter
// factory's choice (MeterFactory::CreateMeterOfClass): an object made for a
// reading loads back from its file as an object of its own class.

#include "common/ConfigBlock.h"
#include "meters/DataFileFormat.h"

#include <QString>

#include <cstdint>
#include <memory>

class QX61base;

// The class chosen for a file, or why it is refused.
struct DataFileChoice {
  // New and unfilled; null when refused.
  std::unique_ptr<QX61base> Meter;
  // The refusal's box (error icon, system-modal).
  QString Message;
  QString Caption;
};

// Current format: format version, region, model and storage kind, then the
// class, then the size (`fileSize` bytes on disk) against the header's
// counts. `fileName` only goes into the messages.
DataFileChoice ChooseUniversalDataFileClass(const UniversalFileHeader& header,
                                            const ConfigBlock& config, std::int64_t fileSize,
                                            const QString& fileName);
// Older format: the device kind and sub-kind, then the size.
DataFileChoice ChooseClassicDataFileClass(const ClassicFileHeader& header, std::int64_t fileSize,
                                          const QString& fileName);

// Bytes of one hourly and one daily record in the files of this meter's
// class family (32/36, 64/68, 52/52 or 84/84).
struct DataFileRecordSizes {
  std::uint64_t Hour;
  std::uint64_t Day;
};
DataFileRecordSizes RecordSizesOfClass(const QX61base& meter);

// The size a file of this meter class must have: the fixed part, the
// records the counts promise and the events, in 64 bits.
std::uint64_t ExpectedDataFileSize(const QX61base& meter, std::uint64_t fixedPart,
                                   std::uint64_t hours, std::uint64_t days, std::uint64_t events);

// A meter read from a file.
struct LoadedDataFile {
  std::unique_ptr<QX61base> Meter;  // null when the load failed
  bool CurrentFormat = false;       // "UNW" (the record sync runs only for it)
};

// Opens the file and runs the whole load. Every failure has been shown to
// the user (the checks' boxes here, the body's by the meter's read) and
// leaves a null meter; the file is closed in every case.
LoadedDataFile LoadDataFileMeter(const QString& fileName);
