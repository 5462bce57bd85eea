// The meter database reader on any file: load it, write the list back and
// load it again. Message boxes are answered silently and counted.
//
// What was loaded is compared with what a reading of the file's bytes of our
// own finds: its directory (every storage and stream it holds, wherever it
// stands), each storage's own sibling tree from its child link (an element
// may stand in every storage whose tree reaches it, under a name that reads
// whole: its length field agreeing, or nothing but zeros past its NUL) and
// each stream's bytes along its chain, taken only from a chain that is whole
// on its own (as many sectors as its size takes, none twice, none of the
// file's tables, none of the mini stream that a large stream's chain runs
// into) and shares no sector with another such chain. Every element read
// must stand where such a tree puts it and every stream hold the bytes of
// such a chain; an element left out, a link that reaches an entry twice or
// none, a name whose length field disagrees, a mini stream shorter than the
// root's size, a record shorter than 108 bytes or a meter's text cut by a
// shrunken size must have been reported; of a cut text, nothing past the
// lines before the cut may be listed. The meters are judged by the strict
// reading of tests/meterdb/StrictDatabaseReader.h: every meter it holds
// whole must be listed as it reads it, its lines too (those the file holds
// whole, or those before a cut), and the save must write it so; a meter
// whose record or text it finds in a mini stream in doubt, and a record of
// no model the program knows, must be named if listed. The first rewrite of
// a damaged file must have kept the original beside it, and every meter of
// the list must be found again after its save. A breach aborts, so
// libFuzzer keeps the input.

#include "common/MeterModel.h"
#include "fuzz/support/FuzzSupport.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "tests/meterdb/StrictDatabaseReader.h"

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

using Element = std::pair<int, QString>;  // kind (1 storage, 2 stream) and upper-case name or path

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct RawEntry {
  int kind;
  QString name;  // upper case, up to its NUL
  bool name_fits;  // the length field: even, at most 64, ending at the NUL
  bool name_whole;  // nothing but zeros past the NUL
  std::uint32_t left, right, child;
  std::uint32_t start;
  std::uint64_t size;
};

struct RawDatabase {
  std::vector<RawEntry> entries;  // entry 0 is the root, whatever kind it claims
  // Streams whose chain is whole and their own, with their bytes, and
  // whether the chain goes on past them.
  std::map<std::uint32_t, QByteArray> sound;
  std::set<std::uint32_t> carries_on;
  // Each storage's own sibling tree (the root's at 0): the elements it
  // holds under names that read whole.
  std::map<std::uint32_t, std::vector<std::uint32_t>> trees;
  // The elements the trees hold, following each storage reached from the
  // root once.
  std::size_t placed = 0;
  // A link damaged: an entry reached twice or in two trees, a link to no
  // element, a name that does not fit its field, a storage too deep.
  bool damaged_links = false;
  // The mini stream's chain holds less than the root entry's size.
  bool mini_stream_short = false;

  // Every storage and stream entry of the directory but the root's.
  std::multiset<Element> Elements() const {
    std::multiset<Element> elements;
    for (std::size_t i = 1; i < entries.size(); ++i)
      if (entries[i].kind == 1 || entries[i].kind == 2) elements.insert({entries[i].kind, entries[i].name});
    return elements;
  }
  // The entries of this kind that the trees may put at this path.
  std::vector<std::uint32_t> At(const QString& upper_path, int kind) const {
    std::vector<std::uint32_t> storages{0};
    const QStringList names = upper_path.split(u'/');
    for (qsizetype k = 0; k < names.size(); ++k) {
      std::vector<std::uint32_t> below;
      for (const std::uint32_t s : storages) {
        const auto tree = trees.find(s);
        if (tree == trees.end()) continue;
        for (const std::uint32_t i : tree->second)
          if (entries[i].name == names[k] && (k + 1 < names.size() ? entries[i].kind == 1 : entries[i].kind == kind))
            below.push_back(i);
      }
      std::sort(below.begin(), below.end());
      below.erase(std::unique(below.begin(), below.end()), below.end());
      storages = std::move(below);
    }
    return storages;
  }
};

// A name that reads whole, and one an element may have.
bool NameReads(const RawEntry& e) {
  return (e.name_fits || e.name_whole) && !e.name.isEmpty() && e.name.size() <= 31 && !e.name.contains(u'/') &&
         !e.name.contains(u'\\') && !e.name.contains(u':') && !e.name.contains(u'!');
}

// Each storage's own sibling tree, from its child link through left and
// right links, trusting none: what each holds, and whether a link is
// damaged.
void ReadTrees(RawDatabase& db) {
  const auto n = static_cast<std::uint32_t>(db.entries.size());
  auto element = [&](std::uint32_t i) { return db.entries[i].kind == 1 || db.entries[i].kind == 2; };
  std::vector<int> held(n, 0);
  std::vector<int> depth(n, 0);
  std::vector<std::uint32_t> storages{0};
  std::vector<bool> followed(n, false);
  followed[0] = true;
  for (std::size_t k = 0; k < storages.size(); ++k) {
    const std::uint32_t s = storages[k];
    std::vector<std::uint32_t>& tree = db.trees[s];
    std::set<std::uint32_t> seen;
    std::vector<std::uint32_t> pending{db.entries[s].child};
    while (!pending.empty()) {
      const std::uint32_t i = pending.back();
      pending.pop_back();
      if (i == kNone) continue;
      if (i == 0 || i >= n || !element(i) || !seen.insert(i).second) {
        db.damaged_links = true;
        continue;
      }
      if (++held[i] > 1) db.damaged_links = true;  // in the trees of two storages
      const RawEntry& e = db.entries[i];
      pending.push_back(e.left);
      pending.push_back(e.right);
      if (!e.name_fits) db.damaged_links = true;
      if (!NameReads(e)) continue;
      tree.push_back(i);
      ++db.placed;
      if (e.kind != 1 || followed[i]) continue;
      depth[i] = depth[s] + 1;
      if (depth[i] > 64) {
        db.damaged_links = true;
        continue;
      }
      followed[i] = true;
      storages.push_back(i);
    }
  }
}

// Nothing when the header, the FAT, the directory chain or the mini FAT
// cannot be followed.
std::optional<RawDatabase> ReadRaw(const RawFile& f) {
  if (f.Size() < 512 || f.U32(0) != 0xE011CFD0u) return std::nullopt;
  const std::uint16_t shift = f.U16(30);
  if (shift != 9 && shift != 12) return std::nullopt;
  const std::uint64_t sector = 1ull << shift;
  const std::uint64_t count = (f.Size() - 1) / sector;  // sectors after the header
  auto offset = [&](std::uint32_t s) { return (s + 1ull) * sector; };
  std::set<std::uint32_t> tables;  // sectors of the FAT, the DIFAT, the directory and the mini FAT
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
      RawEntry entry{f.U8(e + 66), QString(), false, false, f.U32(e + 68), f.U32(e + 72), f.U32(e + 76),
                     f.U32(e + 116), f.U32(e + 120)};
      if (shift == 12) entry.size |= std::uint64_t(f.U32(e + 124)) << 32;
      for (int i = 0; i < 32; ++i) {
        const char16_t unit = f.U16(e + 2 * i);
        if (unit == 0) break;
        entry.name.append(QChar(unit));
      }
      const std::uint16_t length = f.U16(e + 64);
      entry.name_fits = length % 2 == 0 && length >= 2 && length <= 64 && length / 2 - 1 == entry.name.size();
      entry.name_whole = entry.name.size() < 32;
      for (std::uint64_t k = e + 2 * entry.name.size(); k < e + 64; ++k)
        entry.name_whole = entry.name_whole && f.U8(k) == 0;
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
  // The mini stream, as far as its chain goes; where each of its sectors lies.
  QByteArray mini_stream;
  std::map<std::uint32_t, std::uint64_t> mini_stream_at;  // file sector -> its place along the mini stream
  const std::uint64_t mini_size = std::min<std::uint64_t>(db.entries[0].size, f.Size());
  for (std::uint32_t s = db.entries[0].start; std::uint64_t(mini_stream.size()) < mini_size; s = next[s]) {
    if (!in_file(s) || tables.contains(s) || mini_stream_at.contains(s)) break;
    const QByteArray part = f.Bytes(offset(s), std::min<std::uint64_t>(sector, mini_size - mini_stream.size()));
    if (part.isEmpty()) break;
    mini_stream_at.emplace(s, mini_stream_at.size());
    mini_stream += part;
  }

  db.mini_stream_short = std::uint64_t(mini_stream.size()) < db.entries[0].size;

  // Each stream's chain as far as its size takes it: whole on its own when
  // it runs through that many sectors, none twice, none of the tables (a
  // large chain into the mini stream spoils the small streams kept there).
  // A whole chain that shares a sector with another whole chain is spoilt.
  struct Chain {
    bool mini;
    std::vector<std::uint32_t> sectors;
    bool carries_on;
  };
  std::map<std::uint32_t, Chain> whole;
  std::map<std::uint32_t, int> uses, mini_uses;
  std::set<std::uint64_t> spoiled;  // places along the mini stream
  for (const bool small : {false, true}) {
    for (std::uint32_t i = 1; i < db.entries.size(); ++i) {
      const RawEntry& e = db.entries[i];
      if (e.kind == 2 && e.size == 0 && !small) db.sound.emplace(i, QByteArray());
      if (e.kind != 2 || e.size == 0 || e.size > f.Size() || (e.size < 4096) != small) continue;
      Chain chain{small, {}, false};
      const std::uint64_t unit = small ? 64 : sector;
      std::set<std::uint32_t> visited;
      std::uint32_t s = e.start;
      bool broken = false;
      for (std::uint64_t k = 0; k < (e.size + unit - 1) / unit; ++k) {
        if (!small && in_file(s) && mini_stream_at.contains(s)) {
          spoiled.insert(mini_stream_at.at(s));
          broken = true;
          break;
        }
        const bool usable = small ? s < mini_next.size() && s * 64ull < std::uint64_t(mini_stream.size()) &&
                                        !spoiled.contains(s * 64ull / sector)
                                  : in_file(s) && !tables.contains(s);
        if (!usable || !visited.insert(s).second) {
          broken = true;
          break;
        }
        chain.sectors.push_back(s);
        s = small ? mini_next[s] : next[s];
      }
      if (broken) continue;
      chain.carries_on = small ? s < mini_next.size() && s * 64ull < std::uint64_t(mini_stream.size()) : in_file(s);
      for (const std::uint32_t c : chain.sectors) ++(small ? mini_uses : uses)[c];
      whole.emplace(i, std::move(chain));
    }
  }
  for (const auto& [i, chain] : whole) {
    const std::map<std::uint32_t, int>& used = chain.mini ? mini_uses : uses;
    if (std::any_of(chain.sectors.begin(), chain.sectors.end(), [&](std::uint32_t s) { return used.at(s) != 1; }))
      continue;
    const std::uint64_t size = db.entries[i].size;
    const std::uint64_t unit = chain.mini ? 64 : sector;
    QByteArray bytes;
    for (const std::uint32_t s : chain.sectors) {
      const std::uint64_t n = std::min<std::uint64_t>(unit, size - bytes.size());
      bytes += chain.mini ? mini_stream.mid(static_cast<qsizetype>(s * 64ull), static_cast<qsizetype>(n))
                          : f.Bytes(offset(s), n);
    }
    if (std::uint64_t(bytes.size()) != size) continue;
    db.sound.emplace(i, bytes);
    if (chain.carries_on) db.carries_on.insert(i);
  }
  ReadTrees(db);
  return db;
}

// An element as the reader placed it.
struct Loaded {
  int kind;
  QString path;      // upper case
  QByteArray bytes;  // a stream's
};

void LoadedElements(const StoragePtr& storage, const QString& above, std::vector<Loaded>* loaded) {
  std::vector<platform::StorageElement> children;
  storage->EnumElements(&children);
  for (const auto& child : children) {
    const QString path = (above.isEmpty() ? QString() : above + u'/') + child.name.toUpper();
    if (child.type == platform::ElementType::Storage) {
      loaded->push_back({1, path, {}});
      StoragePtr below;
      if (storage->OpenStorage(child.name, &below) == 0) LoadedElements(below, path, loaded);
      continue;
    }
    std::shared_ptr<platform::Stream> stream;
    if (storage->OpenStream(child.name, &stream) != 0) continue;
    QByteArray bytes(static_cast<qsizetype>(stream->Size()), '\0');
    std::int64_t done = 0;
    stream->Read(bytes.data(), bytes.size(), &done);
    loaded->push_back({2, path, bytes.left(static_cast<qsizetype>(done))});
  }
}

void Breach(const char* what) { fuzzsupport::Breach("meter database", what); }

// The meters the strict reading holds whole, each as the list would hold it
// (a short record's missing bytes zero).
std::map<QString, tagCOUNTER_DESCR> StrictMeters(const QByteArray& bytes) {
  std::map<QString, tagCOUNTER_DESCR> meters;
  for (const strictdb::Meter& meter : strictdb::WholeMeters(bytes)) {
    CounterDescrBytes record{};
    std::copy(meter.record.begin(), meter.record.end(), record.begin());
    tagCOUNTER_DESCR read;
    DecodeCounterDescr(record, &read);
    read.INFOLINES = meter.lines;
    meters.emplace(meter.name, read);
  }
  return meters;
}

// By their bytes: a record's floats may be NaN.
bool Same(const tagCOUNTER_DESCR& a, const tagCOUNTER_DESCR& b) {
  return EncodeCounterDescr(a) == EncodeCounterDescr(b) && a.INFOLINES == b.INFOLINES;
}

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

  const std::map<QString, tagCOUNTER_DESCR> whole = StrictMeters(input);
  bool damaged = false;
  {
    StoragePtr root;
    if (MeterDatabase::OpenMeterDatabaseFile(path, &root, platform::StorageAccess::Read) == 0) {
      damaged = !root->UnreadableElements().isEmpty();
      std::vector<Loaded> loaded;
      LoadedElements(root, QString(), &loaded);
      if (const auto raw = ReadRaw(RawFile(data, size))) {
        std::multiset<Element> names;
        for (const Loaded& element : loaded) names.insert({element.kind, element.path.section(u'/', -1)});
        const std::multiset<Element> held = raw->Elements();
        if (!std::includes(names.begin(), names.end(), held.begin(), held.end()) && !damaged)
          Breach("an element of the directory was left out without a word");
        if (raw->damaged_links && !damaged) Breach("a damaged directory link was taken without a word");
        if (loaded.size() != raw->placed && !damaged)
          Breach("an element the links place was left out without a word");
        for (const Loaded& element : loaded) {
          const std::vector<std::uint32_t> at = raw->At(element.path, element.kind);
          if (at.empty()) Breach("an element was read where the directory's links do not place it");
          if (element.kind == 2 && std::none_of(at.begin(), at.end(), [&](std::uint32_t i) {
                const auto sound = raw->sound.find(i);
                return sound != raw->sound.end() && sound->second == element.bytes;
              }))
            Breach("a stream was read from a chain that is not whole and its own");
        }
        // A text with no end within its size while its chain goes on was cut by the size.
        for (int m = 0; m < db.Meters.Count(); ++m) {
          const std::vector<std::uint32_t> at =
              raw->At(QStringLiteral("QXMETERS/%1/INFO_LIST").arg(db.Meters.Text(m).toUpper()), 2);
          if (at.size() != 1 || !raw->sound.contains(at[0])) continue;
          const QByteArray& text = raw->sound.at(at[0]);
          const bool carries_on = raw->carries_on.contains(at[0]);
          if (!strictdb::TextCut(text, carries_on)) continue;
          if (!damaged) Breach("a text cut by its stream's size was read without a word");
          const QStringList& lines = db.Meters.Record(m)->INFOLINES;
          if (!lines.isEmpty() && lines != strictdb::TextLines(text, carries_on))
            Breach("a text cut by its stream's size was read past the lines before the cut");
        }
        for (const std::uint32_t meters : raw->At(QStringLiteral("QXMETERS"), 1))
          for (const std::uint32_t meter : raw->trees.at(meters)) {
            if (raw->entries[meter].kind != 1 || !raw->trees.contains(meter)) continue;
            for (const std::uint32_t record : raw->trees.at(meter))
              if (raw->entries[record].kind == 2 && raw->entries[record].name == QStringLiteral("METER_DESCR") &&
                  raw->sound.contains(record) &&
                  raw->sound.at(record).size() < static_cast<qsizetype>(kCounterDescrSize) && !damaged)
                Breach("a record shorter than its 108 bytes was read without a word");
          }
        if (raw->mini_stream_short && !damaged) Breach("a mini stream shorter than the root's size was read without a word");
      }
      // What may be another's bytes is named.
      const DamagedPaths named(root->UnreadableElements());
      auto listed_whole = [&](const QString& meter) {
        return db.Meters.IndexOf(meter) >= 0 && !named.Touches(QStringLiteral("QXMETERS/") + meter);
      };
      for (const QString& meter : strictdb::MetersInAMiniStreamInDoubt(input))
        if (listed_whole(meter)) Breach("a meter kept in a mini stream in doubt was listed as read whole");
      for (int m = 0; m < db.Meters.Count(); ++m) {
        const std::int32_t type = db.Meters.Record(m)->TYPE;
        if ((type < 0 || type > kModelRW5802) && listed_whole(db.Meters.Text(m)))
          Breach("a record of no model the program knows was listed as read whole");
      }
      // What the damage does not touch is read as it stands.
      for (const auto& [name, record] : whole) {
        const int m = db.Meters.IndexOf(name);
        if (m < 0) Breach("a meter the strict reading holds whole was not listed");
        if (!record.INFOLINES.isEmpty() && db.Meters.Record(m)->INFOLINES.isEmpty())
          Breach("the lines of a meter the strict reading holds whole were dropped");
        if (!Same(*db.Meters.Record(m), record)) Breach("a meter the strict reading holds whole was read otherwise");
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
  QFile saved(path);
  const std::map<QString, tagCOUNTER_DESCR> after =
      StrictMeters(saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray());
  for (const auto& [name, record] : whole) {
    const auto it = after.find(name);
    if (it == after.end() || !Same(it->second, record))
      Breach("a meter the strict reading holds whole was not saved as it reads it");
  }
  return 0;
}
