// The meter database reader on any file: load it, write the list back and
// load it again. Message boxes are answered silently and counted.
//
// What was loaded is compared with what a walk of the file's directory of
// our own finds (every storage and stream it holds, wherever it stands):
// an element the reader left out must have been reported, and the first
// rewrite of such a file must have kept the original beside it, and every
// meter of the list must be found again after its save. A breach aborts, so
// libFuzzer keeps the input.

#include "fuzz/support/FuzzSupport.h"
#include "meterdb/MeterDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// ---- the directory, read from the raw bytes ---------------------------------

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

private:
  const std::uint8_t* data_;
  std::size_t size_;
};

using Element = std::pair<int, QString>;  // kind (1 storage, 2 stream) and upper-case name

// Every storage and stream entry of the directory but the root's; nothing
// when the header or a chain cannot be followed.
std::optional<std::multiset<Element>> DirectoryElements(const RawFile& f) {
  if (f.Size() < 512 || f.U32(0) != 0xE011CFD0u) return std::nullopt;
  const std::uint16_t shift = f.U16(30);
  if (shift != 9 && shift != 12) return std::nullopt;
  const std::uint64_t sector = 1ull << shift;
  const std::uint64_t count = (f.Size() - 1) / sector;  // sectors after the header
  auto offset = [&](std::uint32_t s) { return (s + 1ull) * sector; };

  std::vector<std::uint32_t> fat_sectors;
  const std::uint32_t fat_count = f.U32(44);
  if (fat_count > count) return std::nullopt;
  for (std::uint32_t i = 0; i < 109 && fat_sectors.size() < fat_count; ++i) fat_sectors.push_back(f.U32(76 + 4 * i));
  std::set<std::uint32_t> seen;
  for (std::uint32_t d = f.U32(68); fat_sectors.size() < fat_count; d = f.U32(offset(d) + sector - 4)) {
    if (d >= count || !seen.insert(d).second) return std::nullopt;
    for (std::uint64_t i = 0; i + 1 < sector / 4 && fat_sectors.size() < fat_count; ++i)
      fat_sectors.push_back(f.U32(offset(d) + 4 * i));
  }
  std::map<std::uint32_t, std::uint32_t> next;
  std::uint32_t index = 0;
  for (const std::uint32_t s : fat_sectors) {
    if (s >= count) return std::nullopt;
    for (std::uint64_t i = 0; i < sector / 4; ++i, ++index) next[index] = f.U32(offset(s) + 4 * i);
  }

  std::multiset<Element> elements;
  seen.clear();
  bool root_entry = true;  // entry 0 is the root itself, whatever type it claims
  for (std::uint32_t s = f.U32(48); s != 0xFFFFFFFEu; s = next[s]) {
    if (s >= count || !next.contains(s) || !seen.insert(s).second) return std::nullopt;
    for (std::uint64_t e = offset(s); e < offset(s) + sector; e += 128) {
      const int kind = f.U8(e + 66);
      if (std::exchange(root_entry, false) || (kind != 1 && kind != 2)) continue;
      QString name;
      for (int i = 0; i < std::min(f.U16(e + 64) / 2, 32); ++i) {
        const char16_t unit = f.U16(e + 2 * i);
        if (unit == 0) break;
        name.append(QChar(unit));
      }
      elements.insert({kind, name.toUpper()});
    }
  }
  return elements;
}

void LoadedElements(const StoragePtr& storage, std::multiset<Element>* elements) {
  std::vector<platform::StorageElement> children;
  storage->EnumElements(&children);
  for (const auto& child : children) {
    const bool is_storage = child.type == platform::ElementType::Storage;
    elements->insert({is_storage ? 1 : 2, child.name.toUpper()});
    StoragePtr below;
    if (is_storage && storage->OpenStorage(child.name, &below) == 0) LoadedElements(below, elements);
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
      const auto held = DirectoryElements(RawFile(data, size));
      std::multiset<Element> loaded;
      LoadedElements(root, &loaded);
      if (held && !std::includes(loaded.begin(), loaded.end(), held->begin(), held->end()) && !damaged)
        Breach("an element of the directory was left out without a word");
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
