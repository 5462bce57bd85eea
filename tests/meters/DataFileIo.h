#pragma once
// The viewer's part of loading and saving a data file, as far as the meter
// classes' file operations need it: create the file and let the meter write
// itself; open a file, read its header by the signature and let the meter
// read the rest.

#include "meters/DataFileFormat.h"
#include "meters/QX61base.h"
#include "platform/File.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cstdint>

namespace datafileio {

inline bool Save(QX61base& meter, const QString& path) {
  platform::File file;
  return file.Create(path) && meter.WriteToFile(file, path, true);
}

inline bool ReadUniversalHeader(platform::File& file, UniversalFileHeader& header) {
  std::array<std::uint8_t, UniversalFileHeader::kSize> bytes{};
  return file.ReadExactly(bytes) && header.ReadFrom(bytes);
}

// Opens `path` and reads its current-format header, leaving the position
// right after it; false when that is not possible.
inline bool OpenWithHeader(platform::File& file, const QString& path,
                           UniversalFileHeader& header) {
  return file.Open(path) && ReadUniversalHeader(file, header);
}

// False also when the file has no header of either format (the loader's
// own refusals, which are not the meter's).
inline bool Load(QX61base& meter, const QString& path) {
  platform::File file;
  if (!file.Open(path)) return false;
  std::array<std::uint8_t, UniversalFileHeader::kSize> head{};
  std::span<std::uint8_t> bytes(head);
  if (!file.ReadExactly(bytes.first(3)) || !file.Seek(0)) return false;
  if (head[0] == 'U' && head[1] == 'N' && head[2] == 'W') {
    UniversalFileHeader header;
    return ReadUniversalHeader(file, header) && meter.ReadFromFile(file, path, true, header);
  }
  if (head[0] == 'Q' && head[1] == 'X' && head[2] == 'R') {
    ClassicFileHeader header;
    if (!file.ReadExactly(bytes.first(ClassicFileHeader::kSize))) return false;
    header.ReadFrom(bytes);
    return meter.ReadBodyFromFile(file, path, true, header);
  }
  return false;
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(bytes) == bytes.size();
}

}  // namespace datafileio
