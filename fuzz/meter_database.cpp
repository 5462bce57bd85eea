// The meter database reader on any file: load it, write the list back and
// load it again. Message boxes are answered silently and counted.
//
// What was loaded is compared with what a reading of the file's bytes of our
// own finds: its directory (every storage and stream it holds, wherever it
// stands) and each stream's bytes along its chain, taken only from a chain
// that is whole and its own (no sector twice, none of the file's tables,
// none that another stream's chain runs through). An element the reader left
// out must have been reported, every stream it read must hold the bytes of
// such a chain, the first rewrite of a damaged file must have kept the
// original beside it, and every meter of the list must be found again after
// its save. A breach aborts, so libFuzzer keeps the input.

#include "fuzz/support/FuzzSupport.h"
#include "meterdb/MeterDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// ---- the file, read from the raw bytes --------------------------------------

class RawFile {
public:
  RawFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint32_t U32(std::uint64_t at) const {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | (at + i < size_ ? data_[at + i] : 0u);
    return v;
  }
  std::uint16_t U16(std::uint64_t at) const { return static_cast<std::uint16_t>(U32(at) & 0xFFFF); }
  std::uint8_t U8(std::uint64_t at) const { return at < size_ ? data_[at] : 0; }
  std::size_t Size() const { return size_; }
  QByteArray Bytes(std::uint64_t at, std::uint64_t count) const {
    return at + count <= size_ ? QByteArray(reinterpret_cast<const char*>(data_ + at), static_cast<qsizetype>(count))
                               : QByteArray();
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
};

using Element = std::pair<int, QString>;  // kind (1 storage, 2 stream) and upper-case name

struct RawEntry {
  int kind;
  QString name;  // upper case
  std::uint32_t start;
  std::uint64_t size;
};

struct RawDatabase {
  std::vector<RawEntry> entries;  // entry 0 is the root, whatever kind it claims
  // Streams whose chain is whole and their own, with their bytes.
  std::map<std::uint32_t, QByteArray> sound;

  // Every storage and stream entry of the directory but the root's.
  std::multiset<Element> Elements() const {
    std::multiset<Element> elements;
    for (std::size_t i = 1; i < entries.size(); ++i)
      if (entries[i].kind == 1 || entries[i].kind == 2) elements.insert({entries[i].kind, entries[i].name});
    return elements;
  }
  // Whether a sound stream of this name holds these bytes.
  bool HoldsStream(const QString& upper_name, const QByteArray& bytes) const {
    for (const auto& [i, data] : sound)
      if (entries[i].name == upper_name && data == bytes) return true;
    return false;
  }
};

// Nothing when the header, a table, the directory or the mini stream cannot
// be followed.
std::optional<RawDatabase> ReadRaw(const RawFile& f) {
  if (f.Size() < 512 || f.U32(0) != 0xE011CFD0u) return std::nullopt;
  const std::uint16_t shift = f.U16(30);
  if (shift != 9 && shift != 12) return std::nullopt;
  const std::uint64_t sector = 1ull << shift;
  const std::uint64_t count = (f.Size() - 1) / sector;  // sectors after the header
  auto offset = [&](std::uint32_t s) { return (s + 1ull) * sector; };
  std::set<std::uint32_t> tables;  // sectors of the FAT, the DIFAT, the directory, the mini FAT and mini stream
  auto own = [&](std::uint32_t s) { return s < count && tables.insert(s).second; };

  std::vector<std::uint32_t> fat_sectors;
  const std::uint32_t fat_count = f.U32(44);
  if (fat_count > count) return std::nullopt;
  for (std::uint32_t i = 0; i < 109 && fat_sectors.size() < fat_count; ++i) fat_sectors.push_back(f.U32(76 + 4 * i));
  for (std::uint32_t d = f.U32(68); fat_sectors.size() < fat_count; d = f.U32(offset(d) + sector - 4)) {
    if (!own(d)) return std::nullopt;
    for (std::uint64_t i = 0; i + 1 < sector / 4 && fat_sectors.size() < fat_count; ++i)
      fat_sectors.push_back(f.U32(offset(d) + 4 * i));
  }
  std::vector<std::uint32_t> next;
  for (const std::uint32_t s : fat_sectors) {
    if (!own(s)) return std::nullopt;
    for (std::uint64_t i = 0; i < sector / 4; ++i) next.push_back(f.U32(offset(s) + 4 * i));
  }
  auto in_file = [&](std::uint32_t s) { return s < count && s < next.size(); };

  RawDatabase db;
  for (std::uint32_t s = f.U32(48); s != 0xFFFFFFFEu; s = next[s]) {
    if (!in_file(s) || !own(s)) return std::nullopt;
    for (std::uint64_t e = offset(s); e < offset(s) + sector; e += 128) {
      RawEntry entry{f.U8(e + 66), QString(), f.U32(e + 116), f.U32(e + 120)};
      if (shift == 12) entry.size |= std::uint64_t(f.U32(e + 124)) << 32;
      for (int i = 0; i < std::min(f.U16(e + 64) / 2, 32); ++i) {
        const char16_t unit = f.U16(e + 2 * i);
        if (unit == 0) break;
        entry.name.append(QChar(unit));
      }
      entry.name = entry.name.toUpper();
      db.entries.push_back(entry);
    }
  }
  if (db.entries.empty()) return std::nullopt;

  std::vector<std::uint32_t> mini_next;
  for (std::uint32_t s = f.U32(60); s != 0xFFFFFFFEu; s = next[s]) {
    if (!in_file(s) || !own(s)) return std::nullopt;
    for (std::uint64_t i = 0; i < sector / 4; ++i) mini_next.push_back(f.U32(offset(s) + 4 * i));
  }
  QByteArray mini_stream;
  const std::uint64_t mini_size = db.entries[0].size;
  if (mini_size > f.Size()) return std::nullopt;
  for (std::uint32_t s = db.entries[0].start; std::uint64_t(mini_stream.size()) < mini_size; s = next[s]) {
    if (!in_file(s) || !own(s)) return std::nullopt;
    const QByteArray part = f.Bytes(offset(s), std::min<std::uint64_t>(sector, mini_size - mini_stream.size()));
    if (part.isEmpty()) return std::nullopt;
    mini_stream += part;
  }

  // Each stream's chain, as far as it goes in the file without meeting a
  // table or itself again; the sectors every chain runs through.
  struct Chain {
    bool mini;
    std::vector<std::uint32_t> sectors;
    bool whole;
  };
  std::map<std::uint32_t, Chain> chains;
  std::map<std::uint32_t, int> uses, mini_uses;
  for (std::uint32_t i = 1; i < db.entries.size(); ++i) {
    const RawEntry& e = db.entries[i];
    if (e.kind == 2 && e.size == 0) db.sound.emplace(i, QByteArray());
    if (e.kind != 2 || e.size == 0 || e.size > f.Size()) continue;
    Chain chain{e.size < 4096, {}, true};
    const std::uint64_t unit = chain.mini ? 64 : sector;
    std::set<std::uint32_t> visited;
    std::uint32_t s = e.start;
    for (std::uint64_t k = 0; k < (e.size + unit - 1) / unit; ++k) {
      const bool exists = chain.mini ? s < mini_next.size() && s * 64ull < std::uint64_t(mini_stream.size()) : in_file(s);
      if (!exists || (!chain.mini && tables.contains(s)) || !visited.insert(s).second) {
        chain.whole = false;
        break;
      }
      chain.sectors.push_back(s);
      ++(chain.mini ? mini_uses : uses)[s];
      s = chain.mini ? mini_next[s] : next[s];
    }
    chains.emplace(i, std::move(chain));
  }
  for (const auto& [i, chain] : chains) {
    const std::map<std::uint32_t, int>& used = chain.mini ? mini_uses : uses;
    if (!chain.whole || std::any_of(chain.sectors.begin(), chain.sectors.end(),
                                    [&](std::uint32_t s) { return used.at(s) != 1; }))
      continue;
    const std::uint64_t size = db.entries[i].size;
    const std::uint64_t unit = chain.mini ? 64 : sector;
    QByteArray bytes;
    for (const std::uint32_t s : chain.sectors) {
      const std::uint64_t n = std::min<std::uint64_t>(unit, size - bytes.size());
      bytes += chain.mini ? mini_stream.mid(static_cast<qsizetype>(s * 64ull), static_cast<qsizetype>(n))
                          : f.Bytes(offset(s), n);
    }
    if (std::uint64_t(bytes.size()) == size) db.sound.emplace(i, bytes);
  }
  return db;
}

struct LoadedStream {
  QString name;  // upper case
  QByteArray bytes;
};

void LoadedElements(const StoragePtr& storage, std::multiset<Element>* elements, std::vector<LoadedStream>* streams) {
  std::vector<platform::StorageElement> children;
  storage->EnumElements(&children);
  for (const auto& child : children) {
    const bool is_storage = child.type == platform::ElementType::Storage;
    elements->insert({is_storage ? 1 : 2, child.name.toUpper()});
    if (is_storage) {
      StoragePtr below;
      if (storage->OpenStorage(child.name, &below) == 0) LoadedElements(below, elements, streams);
      continue;
    }
    std::shared_ptr<platform::Stream> stream;
    if (storage->OpenStream(child.name, &stream) != 0) continue;
    QByteArray bytes(static_cast<qsizetype>(stream->Size()), '\0');
    std::int64_t done = 0;
    stream->Read(bytes.data(), bytes.size(), &done);
    streams->push_back({child.name.toUpper(), bytes.left(static_cast<qsizetype>(done))});
  }
}

void Breach(const char* what) { fuzzsupport::Breach("meter database", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzsupport::SilentDialogs dialogs;
  static QTemporaryDir folder;
  platform::SetDialogService(&dialogs);
  QDir(folder.path()).removeRecursively();
  QDir().mkpath(folder.path());
  const QString path = folder.filePath(QStringLiteral("QXMeters.db"));
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(input);
  }

  dialogs.shown = 0;
  MeterDatabase db;
  db.DbFileName = path;
  db.LoadMeterDatabase();
  const int boxes_on_load = dialogs.shown;

  bool damaged = false;
  {
    StoragePtr root;
    if (platform::StgOpenStorage(path, &root, platform::StorageAccess::Read) == 0) {
      damaged = !root->UnreadableElements().isEmpty();
      const auto raw = ReadRaw(RawFile(data, size));
      std::multiset<Element> loaded;
      std::vector<LoadedStream> streams;
      LoadedElements(root, &loaded, &streams);
      if (raw) {
        const std::multiset<Element> held = raw->Elements();
        if (!std::includes(loaded.begin(), loaded.end(), held.begin(), held.end()) && !damaged)
          Breach("an element of the directory was left out without a word");
        for (const LoadedStream& stream : streams)
          if (!raw->HoldsStream(stream.name, stream.bytes))
            Breach("a stream was read from a chain that is not whole and its own");
      }
      if (damaged && boxes_on_load == 0) Breach("a damaged database loaded without a message");
    }
  }

  const bool rewrites = db.Meters.Count() > 0;
  db.SaveMeterDatabase();
  if (damaged && rewrites) {
    QFile kept(folder.filePath(QStringLiteral("QXMeters.damaged.db")));
    if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != input) Breach("the damaged original was not kept");
  }

  MeterDatabase again;
  again.DbFileName = path;
  again.LoadMeterDatabase();
  for (const QString& meter : db.Meters.Texts())
    if (again.Meters.IndexOf(meter) < 0) Breach("a meter of the list was lost by its save");
  return 0;
}
