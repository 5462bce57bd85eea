#pragma once
// Damage done by hand to a sound database's directory, by the paths of its
// elements: a link set to another entry, a name's length field, a stream's
// size, a name changed, the mini stream's first sector. For the tests that
// judge what the reader makes of it.

#include "tests/support/RawBytes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace dirdamage {

// Fields of a directory entry.
constexpr int kLeft = 68;
constexpr int kRight = 72;
constexpr int kChild = 76;
constexpr int kNameLength = 64;
constexpr int kStart = 116;  // first sector
constexpr int kSize = 120;

using Damage = std::function<void(QByteArray&)>;

struct Directory {
  std::vector<qsizetype> entries;        // the offset of each entry
  std::map<QString, std::uint32_t> ids;  // path -> entry, of the elements the links place

  qsizetype At(const QString& path) const { return entries.at(ids.at(path)); }
};

// The directory of a sound file: its entries along the directory's chain,
// and where its links place them.
inline Directory ReadDirectory(const QByteArray& b) {
  using testsupport::Le32;
  Directory d;
  const qsizetype sector = qsizetype(1) << (b[30] | b[31] << 8);
  std::vector<std::uint32_t> fat;
  for (std::uint32_t i = 0; i < 109 && i < Le32(b, 44); ++i) {
    const qsizetype at = (qsizetype(Le32(b, 76 + 4 * i)) + 1) * sector;
    for (qsizetype k = 0; k < sector; k += 4) fat.push_back(Le32(b, at + k));
  }
  for (std::uint32_t s = Le32(b, 48); s < fat.size(); s = fat[s])
    for (qsizetype k = 0; k < sector; k += 128) d.entries.push_back((qsizetype(s) + 1) * sector + k);
  std::function<void(std::uint32_t, const QString&)> walk = [&](std::uint32_t i, const QString& above) {
    if (i >= d.entries.size()) return;
    const qsizetype at = d.entries[i];
    QString name;
    for (int k = 0; k < 32 && (b[at + 2 * k] || b[at + 2 * k + 1]); ++k)
      name.append(QChar(static_cast<char16_t>(static_cast<std::uint8_t>(b[at + 2 * k]) |
                                              static_cast<std::uint8_t>(b[at + 2 * k + 1]) << 8)));
    const QString path = above.isEmpty() ? name : above + u'/' + name;
    d.ids[path] = i;
    walk(Le32(b, at + kLeft), above);
    walk(Le32(b, at + kRight), above);
    if (b[at + 66] == 1) walk(Le32(b, at + kChild), path);
  };
  walk(Le32(b, d.entries[0] + kChild), QString());
  return d;
}

// A link of the entry at `from` set to the entry at `to`.
inline Damage Link(const QString& from, int field, const QString& to) {
  return [=](QByteArray& b) {
    const Directory d = ReadDirectory(b);
    testsupport::PutLe32(b, d.At(from) + field, d.ids.at(to));
  };
}

inline Damage NameLength(const QString& path, std::uint16_t length) {
  return [=](QByteArray& b) {
    const qsizetype at = ReadDirectory(b).At(path) + kNameLength;
    b[at] = static_cast<char>(length & 0xFF);
    b[at + 1] = static_cast<char>(length >> 8);
  };
}

inline Damage StreamSize(const QString& path, std::uint32_t size) {
  return [=](QByteArray& b) { testsupport::PutLe32(b, ReadDirectory(b).At(path) + kSize, size); };
}

// The root entry's first sector, where the mini stream starts, moved by `by`.
inline Damage MiniStreamStart(std::int32_t by) {
  return [=](QByteArray& b) {
    const qsizetype at = ReadDirectory(b).entries[0] + kStart;
    testsupport::PutLe32(b, at, testsupport::Le32(b, at) + static_cast<std::uint32_t>(by));
  };
}

// The low byte of the name's character `index` set to `value`: one byte
// that changes a name into another ('2' for '1'), or cuts it (0).
inline Damage NameByte(const QString& path, int index, char value) {
  return [=](QByteArray& b) { b[ReadDirectory(b).At(path) + 2 * index] = value; };
}

// The entry renamed `name`, its length field with it.
inline Damage Renamed(const QString& path, const QString& name) {
  return [=](QByteArray& b) {
    const qsizetype at = ReadDirectory(b).At(path);
    for (int k = 0; k < 32; ++k) {
      const char16_t c = k < name.size() ? name[k].unicode() : 0;
      b[at + 2 * k] = static_cast<char>(c & 0xFF);
      b[at + 2 * k + 1] = static_cast<char>(c >> 8);
    }
    const auto length = static_cast<std::uint16_t>(2 * (name.size() + 1));
    b[at + kNameLength] = static_cast<char>(length & 0xFF);
    b[at + kNameLength + 1] = static_cast<char>(length >> 8);
  };
}

}  // namespace dirdamage
