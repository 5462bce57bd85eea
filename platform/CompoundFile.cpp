#include "platform/CompoundFile.h"

#include "platform/File.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace platform {
namespace storage_detail {

// Names compare without regard to letter case (simple case folding, as
// QString::compare does); children of a large storage are found by their
// folded name.

// The code point of `name` at `*at`, folded; `*at` moves past it.
inline char32_t NextFolded(QStringView name, qsizetype* at) {
  char32_t c = name[*at].unicode();
  if (name[*at].isHighSurrogate() && *at + 1 < name.size() && name[*at + 1].isLowSurrogate()) {
    c = QChar::surrogateToUcs4(name[*at], name[*at + 1]);
    ++*at;
  }
  ++*at;
  return QChar::toCaseFolded(c);
}

QString FoldedName(QStringView name) {
  QString folded;
  folded.reserve(name.size());
  for (qsizetype i = 0; i < name.size();) {
    const char32_t f = NextFolded(name, &i);
    if (QChar::requiresSurrogates(f)) {
      folded.append(QChar(QChar::highSurrogate(f)));
      folded.append(QChar(QChar::lowSurrogate(f)));
    } else {
      folded.append(QChar(static_cast<char16_t>(f)));
    }
  }
  return folded;
}

// Whether two names fold alike, and a hash of a name's folded form: for
// many names without a folded copy of each.
bool SameFolded(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (NextFolded(a, &i) != NextFolded(b, &j)) return false;
  return i == a.size() && j == b.size();
}

std::uint64_t FoldedHash(QStringView name, std::uint64_t seed) {
  std::uint64_t h = seed ^ 0xCBF29CE484222325ull;
  for (qsizetype i = 0; i < name.size();) h = (h ^ NextFolded(name, &i)) * 0x100000001B3ull;
  return h;
}

struct Node {
  QString name;
  ElementType type = ElementType::Storage;
  QByteArray data;  // a stream's bytes
  // A stream's chain in the file went on past the sectors its size takes.
  bool carries_on = false;
  bool removed = false;  // destroyed or replaced: handles to it answer ESTALE

  // In the order they were read or created.
  const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
  // Null when no child has this name.
  const std::shared_ptr<Node>* Child(QStringView name) const {
    if (index_.isEmpty()) {
      for (const auto& child : children_)
        if (QStringView(child->name).compare(name, Qt::CaseInsensitive) == 0) return &child;
      return nullptr;
    }
    const auto it = index_.constFind(FoldedName(name));
    return it == index_.constEnd() ? nullptr : &children_[*it];
  }
  // False, leaving the child out, when the name is taken.
  bool AddChild(std::shared_ptr<Node> child) {
    if (index_.isEmpty() && children_.size() < kLookedThrough) {
      if (Child(child->name)) return false;
      children_.push_back(std::move(child));
      return true;
    }
    if (index_.isEmpty())
      for (size_t i = 0; i < children_.size(); ++i) index_.insert(FoldedName(children_[i]->name), i);
    const QString key = FoldedName(child->name);
    if (index_.contains(key)) return false;
    index_.insert(key, children_.size());
    children_.push_back(std::move(child));
    return true;
  }
  // The child of this name, out of the list; null when there is none.
  std::shared_ptr<Node> TakeChild(const QString& name) {
    const std::shared_ptr<Node>* found = Child(name);
    if (found == nullptr) return nullptr;
    const auto at = static_cast<size_t>(found - children_.data());
    if (!index_.isEmpty()) {
      index_.remove(FoldedName(children_[at]->name));
      for (size_t& i : index_)
        if (i > at) --i;
    }
    std::shared_ptr<Node> child = std::move(children_[at]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    return child;
  }

private:
  // A storage of fewer children is looked through, not indexed: most hold a
  // few streams, and an index each would cost more than it saves.
  static constexpr size_t kLookedThrough = 16;

  std::vector<std::shared_ptr<Node>> children_;
  QHash<QString, size_t> index_;  // folded name -> place in children_, once there are many
};

struct OpenFile {
  QString path;
  int fd = -1;  // holds the lock; after a commit, the new file's descriptor
  StorageAccess access = StorageAccess::ReadWrite;
  std::shared_ptr<Node> root;
  FileStamp stamp;
  QStringList unreadable;
  QByteArray original;  // the bytes as opened, only while elements are unreadable

  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace storage_detail

namespace {

using storage_detail::Node;
using storage_detail::OpenFile;

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Deeper nesting than this is taken for a damaged directory.
constexpr int kMaxDepth = 64;

int ErrnoOr(int fallback) { return errno != 0 ? errno : fallback; }

// Asks for huge pages under a buffer of megabytes not yet written: a 64 MB
// file read into pages of 4 KB takes 16,000 page faults, which cost more than
// reading and parsing it. Only a hint; memory the heap hands out again is
// in place already.
void AdviseHugePages(QByteArray& buffer) {
  constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
  if (buffer.size() < qsizetype(2 * kHuge)) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
  const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(buffer.size())) & ~(kHuge - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void MarkRemoved(Node& node) {
  node.removed = true;
  for (const auto& child : node.Children()) MarkRemoved(*child);
}

// After a Commit every chain ends where its stream does.
void ClearCarriesOn(Node& node) {
  node.carries_on = false;
  for (const auto& child : node.Children()) ClearCarriesOn(*child);
}

// ---- the format ------------------------------------------------------------
// The compound file binary format: a 512-byte header, then sectors chained
// through the allocation table (FAT), whose own sectors the header and the
// DIFAT sectors list; the directory of 128-byte entries, whose sibling links
// form a tree per storage; streams under the cutoff kept in 64-byte sectors
// of the mini stream (the root entry's stream) through the mini FAT. Written
// as version 3 (512-byte sectors); version 4 (4096-byte sectors) is read.
// Nothing of a file is trusted: every sector belongs to one structure or
// one chain at most, every entry to one place in the directory's tree, and
// what breaks that is damaged.

constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr qsizetype kHeaderSize = 512;
constexpr int kHeaderDifatEntries = 109;
constexpr qsizetype kDirEntrySize = 128;
constexpr int kEntryStorage = 1;
constexpr int kEntryStream = 2;
constexpr int kEntryRoot = 5;
// What this program writes; the mini sectors and the cutoff are the
// format's own, in every version.
constexpr int kSectorShift = 9;
constexpr int kMiniSectorShift = 6;
constexpr std::uint32_t kMiniStreamCutoff = 4096;

struct DirEntry {
  // The name up to its NUL, at most 32 characters: at `name_at` in the
  // layout's names (Layout::NameOf).
  std::uint32_t name_at = 0;
  std::uint8_t name_length = 0;
  // The length field gives the name with its NUL: an even count of bytes,
  // 64 at most, that ends where the name does.
  bool name_fits = false;
  // Nothing but zeros follows the name's NUL (no rest of a longer name that
  // a NUL cut), or the length field agrees.
  bool name_whole = false;
  std::uint8_t type = 0;  // 0 unused, 1 storage, 2 stream, 5 the root; anything else no element
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;

  bool IsElement() const { return type == kEntryStorage || type == kEntryStream; }
};

// Little-endian field; bytes past the end of the file read as zero (a short
// last sector).
std::uint32_t LeField(const QByteArray& bytes, qsizetype at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    const qsizetype p = at + i;
    value = (value << 8) | (p >= 0 && p < bytes.size() ? static_cast<std::uint8_t>(bytes[p]) : 0u);
  }
  return value;
}

// A little-endian field within bytes known to be there.
std::uint32_t Le(const std::uint8_t* p, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

void PutLe(QByteArray& bytes, qsizetype at, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The order of sibling names in the directory: shorter first, then by their
// letters in upper case.
bool NameBefore(QStringView a, QStringView b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].toUpper().unicode();
    const char16_t y = b[i].toUpper().unicode();
    if (x != y) return x < y;
  }
  return false;
}

std::uint64_t SectorsFor(std::uint64_t bytes, std::uint64_t unit) { return (bytes + unit - 1) / unit; }

// The directory entry in the 128 bytes at `p`, its name put after `names`;
// a version 4 file's sizes take 64 bits.
DirEntry ReadDirEntry(const std::uint8_t* p, bool wide_size, std::vector<char16_t>* names) {
  DirEntry e;
  e.name_at = static_cast<std::uint32_t>(names->size());
  int length = 0;
  for (; length < 32; ++length) {
    const auto unit = static_cast<char16_t>(Le(p + 2 * length, 2));
    if (unit == 0) break;
    names->push_back(unit);
  }
  e.name_length = static_cast<std::uint8_t>(length);
  const std::uint32_t field = Le(p + 64, 2);
  e.name_fits = field % 2 == 0 && field >= 2 && field <= 64 && field / 2 - 1 == static_cast<std::uint32_t>(length);
  e.name_whole = e.name_fits ||
                 (length < 32 && std::all_of(p + 2 * length, p + 64, [](std::uint8_t b) { return b == 0; }));
  e.type = p[66];
  e.left = Le(p + 68, 4);
  e.right = Le(p + 72, 4);
  e.child = Le(p + 76, 4);
  e.start = Le(p + 116, 4);
  e.size = Le(p + 120, 4);
  // Version 3 files may hold anything in the upper half.
  if (wide_size) e.size |= static_cast<std::uint64_t>(Le(p + 124, 4)) << 32;
  return e;
}

// A file's allocation tables, mini stream and directory as its bytes hold
// them.
struct Layout {
  // What a sector holds of the format's own.
  enum Structure : std::uint8_t { kNone, kTable, kMiniStream };

  qsizetype sector_size = 0;
  std::uint64_t sectors = 0;  // after the header; the last one may be short
  std::vector<std::uint32_t> fat;
  std::vector<std::uint32_t> mini_fat;
  QByteArray mini_stream;  // the root entry's stream, as far as its chain holds it
  // The root entry's size takes more than its chain holds (or the file).
  bool mini_stream_short = false;
  std::vector<DirEntry> entries;  // in file order
  std::vector<char16_t> names;    // the entries' names, one after the other
  // Per sector: a table's (the FAT's, the DIFAT's, the directory's, the
  // mini FAT's), the mini stream's, or none.
  std::vector<Structure> structure;
  // Per sector of the mini stream: its place along the mini stream's chain.
  std::vector<std::uint32_t> mini_stream_place;

  qsizetype SectorAt(std::uint32_t n) const { return static_cast<qsizetype>(n + 1) * sector_size; }
  QStringView NameOf(const DirEntry& e) const { return QStringView(names.data() + e.name_at, e.name_length); }
};

// The header fields the format fixes. A file that sets one of them otherwise
// is damaged: read with another sector size or cutoff, every element would
// come from the wrong bytes. Returns the sector shift, 0 for a damaged header.
int SectorShiftOf(const QByteArray& bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.constData(), kSignature, sizeof kSignature) != 0) return 0;
  const std::uint32_t major = LeField(bytes, 26, 2);
  const std::uint32_t shift = LeField(bytes, 30, 2);
  if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return 0;
  if (LeField(bytes, 28, 2) != 0xFFFE || LeField(bytes, 32, 2) != kMiniSectorShift ||
      LeField(bytes, 56, 4) != kMiniStreamCutoff)
    return 0;
  if (LeField(bytes, 34, 4) != 0 || LeField(bytes, 38, 2) != 0) return 0;  // reserved
  // Version 3 keeps no count of directory sectors.
  if (major == 3 && LeField(bytes, 40, 4) != 0) return 0;
  return static_cast<int>(shift);
}

// False when the header is damaged, or the allocation tables, the directory
// or the mini FAT cannot be followed: each of their sectors must lie in the
// file and belong to one of them only.
bool ReadLayout(const QByteArray& bytes, Layout* layout) {
  const int shift = SectorShiftOf(bytes);
  if (shift == 0) return false;
  Layout& l = *layout;
  l.sector_size = qsizetype(1) << shift;
  // Sector n starts at (n + 1) * sector_size.
  l.sectors = bytes.size() > l.sector_size ? static_cast<std::uint64_t>((bytes.size() - 1) / l.sector_size) : 0;
  l.structure.assign(l.sectors, Layout::kNone);
  auto take = [&](std::uint32_t s) {
    if (s >= l.sectors || l.structure[s] != Layout::kNone) return false;
    l.structure[s] = Layout::kTable;
    return true;
  };

  const std::uint32_t fat_count = LeField(bytes, 44, 4);
  if (fat_count > l.sectors) return false;
  std::vector<std::uint32_t> fat_sectors;
  for (int i = 0; i < kHeaderDifatEntries && fat_sectors.size() < fat_count; ++i)
    fat_sectors.push_back(LeField(bytes, 76 + 4 * i, 4));
  const int per_difat = static_cast<int>(l.sector_size / 4) - 1;
  for (std::uint32_t difat = LeField(bytes, 68, 4); fat_sectors.size() < fat_count;
       difat = LeField(bytes, l.SectorAt(difat) + 4 * per_difat, 4)) {
    if (!take(difat)) return false;
    for (int i = 0; i < per_difat && fat_sectors.size() < fat_count; ++i)
      fat_sectors.push_back(LeField(bytes, l.SectorAt(difat) + 4 * i, 4));
  }
  l.fat.reserve(fat_sectors.size() * static_cast<size_t>(l.sector_size / 4));
  for (const std::uint32_t s : fat_sectors) {
    if (!take(s)) return false;
    for (qsizetype i = 0; i < l.sector_size / 4; ++i) l.fat.push_back(LeField(bytes, l.SectorAt(s) + 4 * i, 4));
  }

  // Room for the whole directory at once: it may hold hundreds of thousands.
  std::uint64_t dir_sectors = 0;
  for (std::uint32_t s = LeField(bytes, 48, 4); s < l.fat.size() && dir_sectors < l.sectors; s = l.fat[s])
    ++dir_sectors;
  const auto per_sector = static_cast<std::uint64_t>(l.sector_size / kDirEntrySize);
  l.entries.reserve(dir_sectors * per_sector);
  l.names.reserve(dir_sectors * per_sector * 8);
  std::vector<std::uint8_t> short_sector;  // the file's last sector, cut short, padded with zeros
  for (std::uint32_t s = LeField(bytes, 48, 4); s != kEndOfChain; s = l.fat[s]) {
    if (s >= l.fat.size() || !take(s)) return false;
    const auto* sector = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + l.SectorAt(s);
    if (l.SectorAt(s) + l.sector_size > bytes.size()) {
      short_sector.assign(static_cast<size_t>(l.sector_size), 0);
      std::copy(sector, sector + (bytes.size() - l.SectorAt(s)), short_sector.begin());
      sector = short_sector.data();
    }
    for (qsizetype at = 0; at < l.sector_size; at += kDirEntrySize)
      l.entries.push_back(ReadDirEntry(sector + at, shift == 12, &l.names));
  }
  if (l.entries.empty()) return false;

  for (std::uint32_t s = LeField(bytes, 60, 4); s != kEndOfChain; s = l.fat[s]) {
    if (s >= l.fat.size() || !take(s)) return false;
    for (qsizetype i = 0; i < l.sector_size / 4; ++i) l.mini_fat.push_back(LeField(bytes, l.SectorAt(s) + 4 * i, 4));
  }

  // The mini stream is no table: read as far as its chain goes, the small
  // streams in what it lacks are damaged, not the file.
  const DirEntry& root = l.entries[0];
  const qsizetype mini_size = static_cast<qsizetype>(std::min<std::uint64_t>(root.size, bytes.size()));
  l.mini_stream.reserve(mini_size);
  l.mini_stream_place.assign(l.sectors, 0);
  std::uint32_t place = 0;
  for (std::uint32_t s = root.start; l.mini_stream.size() < mini_size; s = l.fat[s], ++place) {
    if (s >= l.fat.size() || s >= l.sectors || l.structure[s] != Layout::kNone) break;
    const qsizetype n = std::min(l.sector_size, mini_size - l.mini_stream.size());
    if (l.SectorAt(s) + n > bytes.size()) break;
    l.structure[s] = Layout::kMiniStream;
    l.mini_stream_place[s] = place;
    l.mini_stream.append(bytes.constData() + l.SectorAt(s), n);
  }
  l.mini_stream_short = static_cast<std::uint64_t>(l.mini_stream.size()) < root.size;
  return true;
}

// ---- reading -------------------------------------------------------------

// The file at `fd`, to its end; a file that shrinks meanwhile is taken as far
// as it goes.
int ReadWholeFile(int fd, QByteArray* bytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return ErrnoOr(EIO);
  if (st.st_size > kMaxCompoundFileSize) return STG_E_TOOLARGE;
  bytes->resize(static_cast<qsizetype>(st.st_size));
  AdviseHugePages(*bytes);
  qsizetype got = 0;
  while (got < bytes->size()) {
    const ssize_t n = ::pread(fd, bytes->data() + got, static_cast<size_t>(bytes->size() - got), got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoOr(EIO);
    }
    if (n == 0) break;  // shrank under us: parse what is there
    got += n;
  }
  bytes->resize(got);
  return 0;
}


// Where the streams' chains run. A stream is whole on its own when its
// chain runs through as many sectors of the file as its size takes, none of
// them twice and none of the format's tables. Every sector and mini sector
// belongs to one whole chain at most: whole chains that share a sector are
// all damaged, there being no telling which link is wrong; a chain that is
// not whole (it ends or comes round too early, leaves the file, or runs into
// a table) is the broken one, and a whole chain it runs into is read. A
// large stream's chain into the mini stream spoils the small streams kept in
// that sector as well. Every stream entry of the directory counts, wherever
// it stands: an entry the links no longer place still says which sectors
// its stream had. The map costs a fixed number of steps per sector and per
// stream, however the chains are tangled.
class ChainMap {
public:
  void Build(const Layout& layout, qsizetype file_size) {
    const auto n = static_cast<std::uint32_t>(layout.entries.size());
    sound_.assign(n, false);
    carries_on_.assign(n, false);
    crossed_.assign(n, kNoEntry);
    Table fat(&layout.fat, std::min<std::uint64_t>(layout.sectors, layout.fat.size()));
    Table mini(&layout.mini_fat,
               std::min<std::uint64_t>(SectorsFor(static_cast<std::uint64_t>(layout.mini_stream.size()), kMiniSector),
                                       layout.mini_fat.size()));
    spoiled_.assign(mini.count, false);
    // The large streams first: what they spoil of the mini stream is known
    // before a small stream is followed.
    fat.Measure([&](std::uint32_t s) { return layout.structure[s] == Layout::kNone; });
    Follow(layout, file_size, fat, false);
    mini.Measure([&](std::uint32_t s) { return !spoiled_[s]; });
    Follow(layout, file_size, mini, true);
  }

  // A stream entry whose chain holds its bytes and no one else's.
  bool Sound(std::uint32_t entry) const { return sound_[entry]; }
  // A sound stream whose chain goes on to a sector of the file past the
  // sectors its size takes.
  bool CarriesOn(std::uint32_t entry) const { return carries_on_[entry]; }
  // A large stream's chain runs into the mini stream: which of the two
  // chains is wrong there is no telling, so the mini stream's own chain may
  // have been taken from another stream's sectors.
  bool MiniStreamRunInto() const { return mini_stream_run_into_; }
  // A stream whose chain starts where this one's does (a copy of its entry),
  // kNoEntry for none.
  std::uint32_t Crossed(std::uint32_t entry) const { return crossed_[entry]; }

private:
  static constexpr std::uint64_t kMiniSector = std::uint64_t(1) << kMiniSectorShift;
  static constexpr std::uint32_t kFar = 0xFFFFFFFF;

  // A whole chain: its entry, first sector and length in sectors.
  struct Whole {
    std::uint32_t entry;
    std::uint32_t start;
    std::uint32_t length;
  };

  // One allocation table. Each usable sector has one next: the sectors form
  // trees whose roots are a sector whose next is not usable, or a sector
  // of a ring.
  struct Table {
    Table(const std::vector<std::uint32_t>* table, std::uint64_t count) : next(table), count(count) {}

    // Per sector: the distinct usable sectors a chain from it runs through
    // before it ends, leaves them or comes round (`run`, 0 for a sector not
    // usable), the sector it stops at when that is a sector of the file it
    // may not use (`stop`, kNoEntry for none), and the ring it lies on with
    // its place there. Each sector is followed once.
    template <typename Usable>
    void Measure(Usable usable) {
      run.assign(count, 0);
      stop.assign(count, kNoEntry);
      ring_of.assign(count, kNoEntry);
      ring_place.assign(count, 0);
      rings.clear();
      ring_first.assign(1, 0);
      enum : std::uint8_t { kNew, kOnPath, kDone };
      std::vector<std::uint8_t> state(count, kNew);
      std::vector<std::uint32_t> at_step(count, 0);  // of a sector on the path: its place along it
      std::vector<std::uint32_t> path;
      auto ok = [&](std::uint32_t s) { return s < count && usable(s); };
      for (std::uint32_t first = 0; first < count; ++first) {
        if (state[first] != kNew || !ok(first)) continue;
        path.clear();
        std::uint32_t s = first;
        while (ok(s) && state[s] == kNew) {
          state[s] = kOnPath;
          at_step[s] = static_cast<std::uint32_t>(path.size());
          path.push_back(s);
          s = (*next)[s];
        }
        size_t tail = path.size();
        if (ok(s) && state[s] == kOnPath) {  // came round: each sector of the ring reaches all of it
          tail = at_step[s];
          const auto length = static_cast<std::uint32_t>(path.size() - tail);
          const auto ring = static_cast<std::uint32_t>(ring_first.size() - 1);
          for (size_t k = tail; k < path.size(); ++k) {
            run[path[k]] = length;
            ring_of[path[k]] = ring;
            ring_place[path[k]] = static_cast<std::uint32_t>(k - tail);
            rings.push_back(path[k]);
            state[path[k]] = kDone;
          }
          ring_first.push_back(static_cast<std::uint32_t>(rings.size()));
        }
        for (size_t k = tail; k-- > 0;) {
          const std::uint32_t here = path[k];
          const std::uint32_t after = (*next)[here];
          if (ok(after)) {
            run[here] = run[after] + 1;
            stop[here] = stop[after];
          } else {
            run[here] = 1;
            stop[here] = after < count ? after : kNoEntry;
          }
          state[here] = kDone;
        }
      }
    }

    bool Usable(std::uint32_t s) const { return s < count && run[s] > 0; }
    bool OnRing(std::uint32_t s) const { return ring_of[s] != kNoEntry; }
    // Of a sector not on a ring: the next one toward its root, kNoEntry at a root.
    std::uint32_t Up(std::uint32_t s) const {
      const std::uint32_t after = (*next)[s];
      return Usable(after) ? after : kNoEntry;
    }
    std::uint32_t RingLength(std::uint32_t ring) const { return ring_first[ring + 1] - ring_first[ring]; }
    // The sector `steps` places on from `s` along its ring.
    std::uint32_t RingAt(std::uint32_t s, std::uint64_t steps) const {
      const std::uint32_t ring = ring_of[s];
      return rings[ring_first[ring] + (ring_place[s] + steps) % RingLength(ring)];
    }

    const std::vector<std::uint32_t>* next;
    std::uint64_t count;  // sectors that lie in the file
    std::vector<std::uint32_t> run;
    std::vector<std::uint32_t> stop;
    std::vector<std::uint32_t> ring_of;     // kNoEntry off the rings
    std::vector<std::uint32_t> ring_place;  // along its ring
    std::vector<std::uint32_t> rings;       // the rings' sectors, ring after ring, each in chain order
    std::vector<std::uint32_t> ring_first;  // where each ring starts in `rings`, and the end
  };

  void Follow(const Layout& layout, qsizetype file_size, const Table& t, bool small) {
    const std::uint64_t unit = small ? kMiniSector : static_cast<std::uint64_t>(layout.sector_size);
    std::vector<Whole> whole;
    for (std::uint32_t i = 1; i < layout.entries.size(); ++i) {
      const DirEntry& e = layout.entries[i];
      if (e.type != kEntryStream || e.size == 0 || (e.size < kMiniStreamCutoff) != small) continue;
      if (e.size > static_cast<std::uint64_t>(file_size)) continue;
      const std::uint64_t needed = SectorsFor(e.size, unit);
      if (e.start >= t.count || t.run[e.start] < needed) {
        // A large chain that stops at the mini stream leaves its small streams in doubt.
        if (!small && e.start < t.count && t.stop[e.start] != kNoEntry &&
            layout.structure[t.stop[e.start]] == Layout::kMiniStream)
          Spoil(layout, t.stop[e.start]);
        else if (!small && e.start < t.count && layout.structure[e.start] == Layout::kMiniStream)
          Spoil(layout, e.start);
        continue;
      }
      whole.push_back({i, e.start, static_cast<std::uint32_t>(needed)});
    }
    Share(t, whole);
  }

  // Counts the whole chains through every sector at once, and keeps those
  // whose sectors no other whole chain runs through. Chains that meet go on
  // together (each sector has one next): a chain counts one from its first
  // sector toward its tree's root and gives it back past its last, summed
  // from the trees' leaves to their roots; past a root on a ring it counts
  // round the ring.
  void Share(const Table& t, const std::vector<Whole>& whole) {
    const auto count = static_cast<std::uint32_t>(t.count);
    // The trees, walked from their roots: each sector's branches toward its leaves.
    std::vector<std::uint32_t> first_branch(count + 1, 0), branches;
    for (std::uint32_t s = 0; s < count; ++s)
      if (t.Usable(s) && !t.OnRing(s))
        if (const std::uint32_t up = t.Up(s); up != kNoEntry) ++first_branch[up + 1];
    for (std::uint32_t s = 0; s < count; ++s) first_branch[s + 1] += first_branch[s];
    branches.resize(first_branch[count]);
    {
      std::vector<std::uint32_t> fill(first_branch.begin(), first_branch.end() - 1);
      for (std::uint32_t s = 0; s < count; ++s)
        if (t.Usable(s) && !t.OnRing(s))
          if (const std::uint32_t up = t.Up(s); up != kNoEntry) branches[fill[up]++] = s;
    }
    // The chains by their first sectors.
    std::vector<std::uint32_t> first_chain(count + 1, 0), chains(whole.size());
    for (const Whole& w : whole) ++first_chain[w.start + 1];
    for (std::uint32_t s = 0; s < count; ++s) first_chain[s + 1] += first_chain[s];
    {
      std::vector<std::uint32_t> fill(first_chain.begin(), first_chain.end() - 1);
      for (std::uint32_t k = 0; k < whole.size(); ++k) chains[fill[whole[k].start]++] = k;
    }

    std::vector<std::int64_t> sum(count, 0);  // chains through a sector, within its tree
    std::vector<std::int64_t> round(t.rings.size() + t.ring_first.size(), 0);  // per ring, differences along it
    std::vector<std::uint32_t> order;  // every usable sector, each after the one above it
    order.reserve(count);
    std::vector<std::uint32_t> path;   // from the root down to the sector walked
    struct Step {
      std::uint32_t sector;
      std::uint32_t branch;  // the next branch to walk
    };
    std::vector<Step> walk;
    auto add_round = [&](std::uint32_t ring, std::uint32_t from, std::uint32_t length) {
      // `length` places of the ring from place `from` on, in its difference array.
      const std::uint32_t size = t.RingLength(ring);
      const std::uint32_t base = t.ring_first[ring] + ring;  // each ring's array has one place more
      const std::uint32_t to = from + length;
      ++round[base + from];
      if (to <= size) {
        --round[base + to];
      } else {
        --round[base + size];
        ++round[base];
        --round[base + to - size];
      }
    };
    auto arrive = [&](std::uint32_t s) {
      path.push_back(s);
      order.push_back(s);
      const auto depth = static_cast<std::uint32_t>(path.size() - 1);
      const std::uint32_t root = path.front();
      for (std::uint32_t k = first_chain[s]; k < first_chain[s + 1]; ++k) {
        const Whole& w = whole[chains[k]];
        ++sum[s];
        if (w.length <= depth) {
          --sum[path[depth - w.length]];  // the sector just past its last
          carries_on_[w.entry] = true;
        } else if (w.length == depth + 1) {
          carries_on_[w.entry] = (*t.next)[root] < count;  // ends at the root
        } else {
          add_round(t.ring_of[root], (t.ring_place[root] + 1) % t.RingLength(t.ring_of[root]), w.length - depth - 1);
          carries_on_[w.entry] = true;
        }
      }
    };
    for (std::uint32_t root = 0; root < count; ++root) {
      if (!t.Usable(root) || (!t.OnRing(root) && t.Up(root) != kNoEntry)) continue;
      arrive(root);
      walk.push_back({root, first_branch[root]});
      while (!walk.empty()) {
        Step& step = walk.back();
        if (step.branch < first_branch[step.sector + 1]) {
          const std::uint32_t below = branches[step.branch++];
          arrive(below);
          walk.push_back({below, first_branch[below]});
          continue;
        }
        const std::uint32_t done = step.sector;
        walk.pop_back();
        path.pop_back();
        if (!walk.empty()) sum[walk.back().sector] += sum[done];
      }
    }
    // Chains through a sector, and how far each sector is from one that
    // several run through (kFar for none ahead of it).
    std::vector<std::uint32_t> to_shared(count, kFar);
    auto shared = [&](std::uint32_t s) {
      std::int64_t through = sum[s];
      if (t.OnRing(s)) {
        const std::uint32_t ring = t.ring_of[s];
        through += round[t.ring_first[ring] + ring + t.ring_place[s]];
      }
      return through >= 2;
    };
    for (std::uint32_t ring = 0; ring + 1 < t.ring_first.size(); ++ring) {
      const std::uint32_t size = t.RingLength(ring);
      const std::uint32_t base = t.ring_first[ring] + ring;
      for (std::uint32_t k = 1; k < size; ++k) round[base + k] += round[base + k - 1];
      std::uint32_t last_shared = kFar;  // the place of one shared, walked backwards twice round
      for (std::uint32_t k = 2 * size; k-- > 0;) {
        const std::uint32_t s = t.rings[t.ring_first[ring] + k % size];
        if (shared(s)) last_shared = k;
        if (k < size && last_shared != kFar) to_shared[s] = last_shared - k;
      }
    }
    for (const std::uint32_t s : order) {
      if (t.OnRing(s)) continue;
      if (shared(s))
        to_shared[s] = 0;
      else if (const std::uint32_t up = t.Up(s); up != kNoEntry && to_shared[up] != kFar)
        to_shared[s] = to_shared[up] + 1;
    }

    std::vector<std::uint32_t> by_start(count, kNoEntry);
    for (const Whole& w : whole) {
      sound_[w.entry] = to_shared[w.start] >= w.length;
      if (!sound_[w.entry]) carries_on_[w.entry] = false;
      // A copy of an entry: the same chain from the same sector.
      if (std::uint32_t& other = by_start[w.start]; other == kNoEntry) {
        other = w.entry;
      } else {
        crossed_[w.entry] = other;
        if (crossed_[other] == kNoEntry) crossed_[other] = w.entry;
      }
    }
  }

  // The mini sectors kept in sector `s` of the mini stream.
  void Spoil(const Layout& layout, std::uint32_t s) {
    mini_stream_run_into_ = true;
    const std::uint64_t per = static_cast<std::uint64_t>(layout.sector_size) / kMiniSector;
    const std::uint64_t first = layout.mini_stream_place[s] * per;
    for (std::uint64_t m = first; m < first + per && m < spoiled_.size(); ++m) spoiled_[m] = true;
  }

  std::vector<bool> sound_;
  std::vector<bool> carries_on_;
  std::vector<std::uint32_t> crossed_;
  std::vector<bool> spoiled_;  // mini sectors in a sector a large stream's chain runs through
  bool mini_stream_run_into_ = false;
};

// The tree of elements the directory's links place. No link is taken on
// trust: from the root, through each storage's child link and its
// children's left and right links, every entry is reached once at most. A
// link out of the directory, to the root, to an entry of no element type or
// to an entry reached before is damage, and so is a name whose length field
// disagrees with it; the name still stands when it reads whole up to its
// NUL. An entry reached again from another storage's tree stays in the one
// of the two where the reader's rule gives it a place, when that is one of
// them only (with all that was reached through it there). Else it keeps its
// first place when the second link cannot be its own: one back to an entry
// it was reached through (up the tree, round a ring, a storage to itself),
// one within the same storage's tree, or an entry's sibling link to what
// its child link holds. Otherwise it could stand in either: it is left out
// with all it was reached through, in both places. What damage touches is
// named (Unreadable), and left out but for a name read whole and a stream
// the reader's rule keeps: the storage whose tree holds a stray link; an
// entry of no element type, one whose name or its length field is damaged
// or one no element may have; storages nested deeper than kMaxDepth; the
// second of a name given twice in one storage; streams whose chains are
// damaged (ChainMap) or that the reader's own rule finds damaged; and every
// element no link of the walk reaches. A mini stream in doubt (its chain
// ends before the root entry's size, or another stream's chain runs into
// it) may hold any sectors' bytes: every small stream read from it is kept
// and named, and so is the root. Every entry is looked at a fixed
// number of times, so that a damaged directory costs no more than a sound
// one of its size.
class Directory {
public:
  Directory(const QByteArray& bytes, const Layout& layout, const ChainMap& chains, const DamagedStreamRule& rule,
            const ElementPlaceRule& place)
      : layout_(layout), chains_(chains), bytes_(bytes), rule_(rule), place_(place),
        n_(static_cast<std::uint32_t>(layout.entries.size())),
        mini_stream_in_doubt_(layout.mini_stream_short || chains.MiniStreamRunInto()) {}

  // Fills `root`; STG_E_INVALIDFILE when the first entry is no root.
  int Load(Node* root) {
    const DirEntry& top = layout_.entries[0];
    if (top.type != kEntryRoot && !top.IsElement()) return STG_E_INVALIDFILE;
    Walk();
    LeaveOutWhatIsInDoubt();
    Place(root);
    return 0;
  }

  // What the damage touched, each with its path from the root
  // ("QXMETERS/000124/INFO_LIST"), in directory order. Of a lost branch its
  // top is named; an element no link reaches is named where the links that
  // still name it put it, else in a storage whose links are damaged or that
  // holds nothing (of those that hold its kind), else by its own name; one
  // that would so stand where the reader's rule gives it no place, or
  // nowhere, is named in the last storage before it in the directory where
  // it has a place and that holds nothing of its name, when there is one.
  // A mini stream in doubt names the root.
  QStringList Unreadable() const;

private:
  static constexpr int kNotReached = -1;
  // What a storage holds, by kind.
  enum Holds : std::uint8_t { kStorages = 1, kStreams = 2 };

  const DirEntry& Entry(std::uint32_t i) const { return layout_.entries[i]; }
  QStringView Name(std::uint32_t i) const { return layout_.NameOf(layout_.entries[i]); }

  // The links from the root: where each entry is reached first and through
  // which entry's link, and what is wrong on the way.
  void Walk() {
    reached_in_.assign(n_, kNotReached);
    reached_in_[0] = 0;
    via_.assign(n_, kNoEntry);
    depth_.assign(n_, 0);
    left_out_.assign(n_, false);
    named_whole_.assign(n_, false);
    damaged_links_.assign(n_, false);
    struct Step {
      std::uint32_t entry;
      std::uint32_t storage;
      std::uint32_t from;  // the entry whose link this is
    };
    std::vector<Step> pending{{Entry(0).child, 0, 0}};
    order_.push_back(0);
    while (!pending.empty()) {
      const Step step = pending.back();
      pending.pop_back();
      const std::uint32_t i = step.entry;
      if (i == kNoEntry) continue;
      if (i == 0 || i >= n_) {
        Stray(step.storage, i, BadLink::kNoElement);
        continue;
      }
      if (reached_in_[i] != kNotReached) {
        again_.push_back({step.storage, i, step.from});
        continue;
      }
      reached_in_[i] = static_cast<int>(step.storage);
      via_[i] = step.from;
      order_.push_back(i);
      const DirEntry& e = Entry(i);
      if (!e.IsElement()) {  // its links are no element's: followed no further
        Stray(step.storage, i, BadLink::kNoElement);
        continue;
      }
      // A name that reads whole up to its NUL stands when only its length
      // field disagrees; the field's damage is named.
      if (!IsValidElementName(Name(i)) || !e.name_whole)
        left_out_[i] = true;
      else if (!e.name_fits)
        named_whole_[i] = true;
      // Its siblings after what it holds: each storage's entries are
      // reached in the order of its tree (an entry, its left, its right).
      pending.push_back({e.right, step.storage, i});
      pending.push_back({e.left, step.storage, i});
      if (e.type != kEntryStorage) continue;
      depth_[i] = depth_[step.storage] + 1;
      if (depth_[i] > kMaxDepth)
        left_out_[i] = true;
      else
        pending.push_back({e.child, i, i});
    }
  }

  // Decides each second reach. The walk's entries were reached in an order
  // in which all an entry was reached through follows it as one run.
  void LeaveOutWhatIsInDoubt() {
    std::vector<std::uint32_t> at(n_, 0), through(n_, 1);
    for (size_t k = 0; k < order_.size(); ++k) at[order_[k]] = static_cast<std::uint32_t>(k);
    for (size_t k = order_.size(); k-- > 1;) through[via_[order_[k]]] += through[order_[k]];
    // Whether `below` was reached through `above` (or is it).
    auto reached_through = [&](std::uint32_t below, std::uint32_t above) {
      return at[above] <= at[below] && at[below] < at[above] + through[above];
    };
    std::vector<std::uint32_t> doubted;
    for (const Again& a : again_) {
      const std::uint32_t i = a.entry;
      const auto first = static_cast<std::uint32_t>(reached_in_[i]);
      if (!Entry(i).IsElement()) {
        Stray(a.storage, i, BadLink::kNoElement);
      } else if (a.storage != first && !reached_through(a.from, i) &&
                 HasPlaceIn(first, i) != HasPlaceIn(a.storage, i)) {
        // Reached from two storages' trees and at home in one of them only:
        // the link from the other is the stray one.
        if (HasPlaceIn(a.storage, i)) {
          // It was reached first through the stray link: it moves, with what
          // was reached through it in that storage's tree.
          for (std::uint32_t k = at[i]; k < at[i] + through[i]; ++k)
            if (reached_in_[order_[k]] == static_cast<int>(first))
              reached_in_[order_[k]] = static_cast<int>(a.storage);
          Stray(first, i, BadLink::kBack);
        } else {
          Stray(a.storage, i, BadLink::kBack);
        }
      } else if (reached_through(a.from, i) || a.storage == first || via_[i] == a.from) {
        Stray(a.storage, i, BadLink::kBack);
      } else {
        Stray(a.storage, i, BadLink::kInDoubt);
        damaged_links_[reached_in_[i]] = true;
        doubted.push_back(i);
      }
    }
    // Each left out with what it was reached through: runs of the order,
    // nested or apart.
    std::sort(doubted.begin(), doubted.end(), [&](std::uint32_t a, std::uint32_t b) { return at[a] < at[b]; });
    size_t covered = 0;
    for (const std::uint32_t i : doubted) {
      const size_t from = std::max<size_t>(at[i], covered);
      const size_t to = at[i] + through[i];
      for (size_t k = from; k < to; ++k) left_out_[order_[k]] = true;
      covered = std::max(covered, to);
    }
  }

  // The tree of what is left: each storage's children in name order; of two
  // entries of one name, the one reached later comes first (as the file was
  // always read) and the other is left out.
  void Place(Node* root) {
    placed_in_.assign(n_, kNotPlaced);
    std::vector<std::uint32_t> placeable;
    for (size_t k = 1; k < order_.size(); ++k) {
      const std::uint32_t i = order_[k];
      if (Entry(i).IsElement() && !left_out_[i]) placeable.push_back(i);
    }
    // Grouped by storage, each group in reverse order of reaching.
    std::vector<std::uint32_t> first(n_ + 1, 0);
    for (const std::uint32_t i : placeable) ++first[reached_in_[i] + 1];
    for (std::uint32_t s = 0; s < n_; ++s) first[s + 1] += first[s];
    std::vector<std::uint32_t> children(placeable.size());
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (auto it = placeable.rbegin(); it != placeable.rend(); ++it) children[fill[reached_in_[*it]]++] = *it;

    node_.assign(n_, nullptr);
    node_[0] = root;
    std::vector<const QString*> path;
    auto place_children = [&](std::uint32_t storage) {
      Node* parent = node_[storage];
      if (parent == nullptr) return;  // left out, with all it holds
      const auto begin = children.begin() + first[storage];
      const auto end = children.begin() + first[storage + 1];
      std::stable_sort(begin, end,
                       [&](std::uint32_t a, std::uint32_t b) { return NameBefore(Name(a), Name(b)); });
      for (auto it = begin; it != end; ++it) {
        const DirEntry& e = Entry(*it);
        StreamDamage damage = StreamDamage::None;
        auto child = std::make_shared<Node>();
        child->name = Name(*it).toString();
        Node* placed = child.get();
        if (e.type == kEntryStorage) {
          child->type = ElementType::Storage;
        } else {
          child->type = ElementType::Stream;
          if (!ReadData(*it, &child->data)) continue;
          child->carries_on = chains_.CarriesOn(*it);
          if (rule_ && !parent->Child(child->name)) damage = Verdict(storage, *child, &path);
          if (damage == StreamDamage::LeftOut) continue;
        }
        if (!parent->AddChild(std::move(child))) continue;
        if (damage == StreamDamage::Named || (mini_stream_in_doubt_ && InMiniStream(e))) named_whole_[*it] = true;
        placed_in_[*it] = static_cast<int>(storage);
        if (e.type == kEntryStorage) node_[*it] = placed;
      }
    };
    place_children(0);
    for (size_t k = 1; k < order_.size(); ++k)
      if (Entry(order_[k]).type == kEntryStorage) place_children(order_[k]);
  }

  // What the reader's rule finds of `stream`, about to be put in `storage`.
  StreamDamage Verdict(std::uint32_t storage, const Node& stream, std::vector<const QString*>* path) const {
    path->clear();
    path->push_back(&stream.name);
    for (int s = static_cast<int>(storage); s > 0; s = placed_in_[s]) path->push_back(&node_[s]->name);
    std::reverse(path->begin(), path->end());
    return rule_(*path, stream.data, stream.carries_on);
  }

  // Of the elements no link reaches, each whose place (`place`, by entry;
  // negative for none) is nowhere, or a storage read where the reader's
  // rule gives it none, moves to the last storage read before it in the
  // directory where it has a place and that holds nothing of its name:
  // writers put an element's entry after its storage's. The rule is asked
  // only of a storage that holds no element of its kind (`holds`, by
  // storage). One pass in directory order: the storages read are looked
  // through back from each element, and for each name and type once at
  // most, so that a directory of many lost names costs no more than its size.
  void RehomeByRule(const std::vector<std::uint8_t>& holds, std::vector<int>* place) const {
    if (!place_) return;
    auto storage_path = [&](std::uint32_t s, std::vector<const QString*>* path) {
      path->clear();
      for (std::uint32_t k = s; k != 0 && path->size() <= n_; k = static_cast<std::uint32_t>(placed_in_[k]))
        path->push_back(&node_[k]->name);
      std::reverse(path->begin(), path->end());
    };
    std::vector<const QString*> path;
    std::uint32_t path_of = kNoEntry;  // the storage whose path `path` holds
    auto has_place = [&](std::uint32_t s, std::uint32_t i) {
      if (s != path_of) storage_path(s, &path);
      path_of = s;
      return place_(path, Name(i), Entry(i).type == kEntryStorage ? ElementType::Storage : ElementType::Stream);
    };
    auto read = [&](int s) { return s == 0 || (s > 0 && node_[s] != nullptr); };
    std::vector<std::uint32_t> storages;  // read, in directory order; listed once a search needs them
    // By folded name and type: the first element of it, whose name the rule
    // is asked with, how many storages have been looked through for it, and
    // the last of those where it may stand.
    struct Search {
      std::uint32_t first;
      size_t looked = 0;
      int home = -1;
      std::uint32_t next = kNoEntry;  // another search of the same hash
    };
    std::vector<Search> searches;
    std::unordered_map<std::uint64_t, std::uint32_t> by_hash;
    auto search_for = [&](std::uint32_t i) -> Search& {
      const bool storage = Entry(i).type == kEntryStorage;
      auto [it, fresh] = by_hash.try_emplace(storage_detail::FoldedHash(Name(i), storage ? 1 : 2),
                                             static_cast<std::uint32_t>(searches.size()));
      if (!fresh)
        for (std::uint32_t k = it->second;; k = searches[k].next) {
          const std::uint32_t first = searches[k].first;
          if ((Entry(first).type == kEntryStorage) == storage && storage_detail::SameFolded(Name(first), Name(i)))
            return searches[k];
          if (searches[k].next == kNoEntry) {
            searches[k].next = static_cast<std::uint32_t>(searches.size());
            break;
          }
        }
      searches.push_back(Search{i});
      return searches.back();
    };
    size_t before = 0;  // storages before the element
    for (std::uint32_t i = 1; i < n_; ++i) {
      if (!Entry(i).IsElement() || reached_in_[i] != kNotReached || Name(i).isEmpty()) continue;
      const int at = (*place)[i];
      const bool storage = Entry(i).type == kEntryStorage;
      if (at >= 0 && !read(at)) continue;
      if (at >= 0 && (holds[at] & (storage ? kStorages : kStreams)) != 0) continue;  // it stands among its like
      if (at >= 0 && has_place(static_cast<std::uint32_t>(at), i)) continue;
      if (storages.empty())
        for (std::uint32_t s = 0; s < n_; ++s)
          if (read(static_cast<int>(s)) && (s == 0 || Entry(s).type == kEntryStorage)) storages.push_back(s);
      while (before < storages.size() && storages[before] < i) ++before;
      Search& search = search_for(i);
      // Of the storages read since, the last that may hold it, if any.
      for (size_t k = before; k > search.looked; --k) {
        const std::uint32_t s = storages[k - 1];
        if (node_[s]->Child(Name(search.first)) == nullptr && has_place(s, search.first)) {
          search.home = static_cast<int>(s);
          break;
        }
      }
      search.looked = before;
      if (search.home >= 0) (*place)[i] = search.home;
    }
  }

  // Whether entry `i` has a place in the storage reached as `storage`, by
  // the reader's rule (always without one).
  bool HasPlaceIn(std::uint32_t storage, std::uint32_t i) const {
    if (!place_) return true;
    std::vector<QString> names;
    for (std::uint32_t s = storage; s != 0 && names.size() <= n_; s = static_cast<std::uint32_t>(reached_in_[s]))
      names.push_back(Name(s).toString());
    std::vector<const QString*> path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path.push_back(&*it);
    return place_(path, Name(i), Entry(i).type == kEntryStorage ? ElementType::Storage : ElementType::Stream);
  }

  // `size` bytes from the chain that starts at `start` and links through
  // `table`: sector s, `unit` bytes long, lies at `base` + s * unit within
  // `from`. False when the chain leaves the table or the bytes.
  static bool ReadChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size,
                        qsizetype unit, qsizetype base, const QByteArray& from, QByteArray* data) {
    data->resize(static_cast<qsizetype>(size));
    std::uint32_t s = start;
    for (qsizetype done = 0; done < data->size(); s = table[s]) {
      if (s >= table.size()) return false;
      const qsizetype at = base + static_cast<qsizetype>(s) * unit;
      const qsizetype n = std::min<qsizetype>(unit, data->size() - done);
      if (at + n > from.size()) return false;
      std::memcpy(data->data() + done, from.constData() + at, static_cast<size_t>(n));
      done += n;
    }
    return true;
  }

  // False for a stream whose bytes cannot be read whole from its own chain.
  bool ReadData(std::uint32_t entry, QByteArray* data) const {
    const DirEntry& e = Entry(entry);
    if (e.size == 0) return true;
    if (!chains_.Sound(entry)) return false;
    if (e.size >= kMiniStreamCutoff)
      return ReadChain(layout_.fat, e.start, e.size, layout_.sector_size, layout_.sector_size, bytes_, data);
    return ReadChain(layout_.mini_fat, e.start, e.size, qsizetype(1) << kMiniSectorShift, 0, layout_.mini_stream,
                     data);
  }

  static constexpr int kNotPlaced = -1;

  static bool InMiniStream(const DirEntry& e) { return e.size > 0 && e.size < kMiniStreamCutoff; }

  // A link that is damage: in the tree of `storage`, to `target`.
  struct BadLink {
    enum Kind : std::uint8_t {
      kNoElement,  // out of the directory, to the root, or to an entry of no element type
      kBack,       // to an entry that keeps its first place
      kInDoubt,    // to an entry left out in both places
    };
    std::uint32_t storage;
    std::uint32_t target;
    Kind kind;
  };
  // A link to an entry reached before, from `from` in the tree of `storage`.
  struct Again {
    std::uint32_t storage;
    std::uint32_t entry;
    std::uint32_t from;
  };

  void Stray(std::uint32_t storage, std::uint32_t target, BadLink::Kind kind) {
    bad_links_.push_back({storage, target, kind});
    damaged_links_[storage] = true;
  }

  const Layout& layout_;
  const ChainMap& chains_;
  const QByteArray& bytes_;
  const DamagedStreamRule& rule_;
  const ElementPlaceRule& place_;
  const std::uint32_t n_;
  const bool mini_stream_in_doubt_;
  std::vector<int> reached_in_;         // the storage an entry was reached in first; 0 for the root
  std::vector<std::uint32_t> via_;      // the entry whose link reached it first
  std::vector<int> depth_;              // of a storage: how deep below the root
  std::vector<std::uint32_t> order_;    // the entries reached, in the order reached, the root first
  std::vector<bool> left_out_;
  // Read whole from a damaged entry: a name whose length field disagrees, a
  // stream the reader's rule finds damaged but keeps, a small stream of a
  // mini stream in doubt.
  std::vector<bool> named_whole_;
  std::vector<Again> again_;
  std::vector<BadLink> bad_links_;
  std::vector<bool> damaged_links_;  // storages whose tree holds a bad link
  std::vector<int> placed_in_;       // the storage an element was put in; kNotPlaced
  std::vector<Node*> node_;          // of a storage put in the tree: its node
};

// The names in their order, each once. By their hashes first: a directory
// may name hundreds of thousands.
QStringList WithoutRepeats(const QStringList& names) {
  if (names.size() < 2) return names;
  std::vector<std::pair<size_t, qsizetype>> hashed;
  hashed.reserve(static_cast<size_t>(names.size()));
  for (qsizetype i = 0; i < names.size(); ++i) hashed.emplace_back(qHash(names[i]), i);
  std::sort(hashed.begin(), hashed.end());
  std::vector<bool> repeated(static_cast<size_t>(names.size()), false);
  for (size_t run = 0; run < hashed.size();) {
    size_t end = run + 1;
    while (end < hashed.size() && hashed[end].first == hashed[run].first) ++end;
    for (size_t a = run; a < end; ++a)
      for (size_t b = run; b < a && !repeated[hashed[a].second]; ++b)
        if (!repeated[hashed[b].second] && names[hashed[a].second] == names[hashed[b].second])
          repeated[hashed[a].second] = true;
    run = end;
  }
  if (std::find(repeated.begin(), repeated.end(), true) == repeated.end()) return names;
  QStringList once;
  once.reserve(names.size());
  for (qsizetype i = 0; i < names.size(); ++i)
    if (!repeated[i]) once << names[i];
  return once;
}

QStringList Directory::Unreadable() const {
  const std::uint32_t n = n_;
  auto element = [&](std::uint32_t i) { return Entry(i).IsElement(); };

  // The links that may still name an entry the walk did not reach: those
  // of every entry it did reach and of every element.
  constexpr int kUnknown = -1;
  std::vector<int> child_of(n, kUnknown), sibling_of(n, kUnknown);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (i != 0 && !element(i) && reached_in_[i] == kNotReached) continue;
    const DirEntry& e = Entry(i);
    if (e.type != kEntryStream && e.child < n && child_of[e.child] == kUnknown) child_of[e.child] = static_cast<int>(i);
    for (const std::uint32_t s : {e.left, e.right})
      if (s < n && sibling_of[s] == kUnknown) sibling_of[s] = static_cast<int>(i);
  }
  // A stream's entry links no child: one that does was a storage whose type
  // was damaged. What it links stands in it when no storage links it.
  for (std::uint32_t i = 1; i < n; ++i)
    if (Entry(i).type == kEntryStream && Entry(i).child < n && child_of[Entry(i).child] == kUnknown)
      child_of[Entry(i).child] = static_cast<int>(i);

  // Where nothing else places an element: a storage reached whose links are
  // damaged or that holds nothing, and that holds elements of its kind
  // (siblings are alike: meters beside meters, streams beside streams). Of
  // several, the last before the element in the directory: writers put an
  // element's entry after its storage's.
  std::vector<std::uint8_t> holds(n, 0);
  for (std::uint32_t i = 1; i < n; ++i)
    if (element(i) && reached_in_[i] != kNotReached)
      holds[reached_in_[i]] |= Entry(i).type == kEntryStorage ? kStorages : kStreams;
  std::vector<int> suspects[2];  // for a storage, for a stream
  for (std::uint32_t i = 0; i < n; ++i) {
    const bool storage = i == 0 || (Entry(i).type == kEntryStorage && reached_in_[i] != kNotReached);
    if (!storage || !(damaged_links_[i] || Entry(i).child == kNoEntry)) continue;
    if (holds[i] != kStreams) suspects[0].push_back(static_cast<int>(i));
    if (holds[i] != kStorages) suspects[1].push_back(static_cast<int>(i));
  }
  auto suspect_for = [&](std::uint32_t i) {
    const std::vector<int>& fit = suspects[Entry(i).type == kEntryStream ? 1 : 0];
    const auto after = std::lower_bound(fit.begin(), fit.end(), static_cast<int>(i));
    if (after != fit.begin()) return *(after - 1);
    return fit.size() == 1 ? fit.front() : kUnknown;
  };

  // The storage each entry stands in: where the walk reached it; else below
  // the entry whose child it is; else beside the stream whose chain it
  // shares under the same name (a copy of its entry); else where the
  // sibling that links it stands; else a suspect. Decided once per entry:
  // a run of siblings takes the place its end finds.
  constexpr int kUndecided = -2;
  std::vector<int> place(n, kUndecided);
  std::vector<std::uint32_t> on_run(n, 0);
  std::vector<std::uint32_t> run;
  for (std::uint32_t i = 0; i < n; ++i) {
    run.clear();
    int found = kUnknown;
    bool decided = false;
    for (std::uint32_t j = i;; j = static_cast<std::uint32_t>(sibling_of[j])) {
      if (place[j] != kUndecided) {
        found = place[j];
        decided = true;
        break;
      }
      if (on_run[j] == i + 1) break;
      on_run[j] = i + 1;
      run.push_back(j);
      if (j != 0 && reached_in_[j] != kNotReached) {
        found = reached_in_[j];
        break;
      }
      if (child_of[j] != kUnknown) {
        found = child_of[j];
        break;
      }
      if (const std::uint32_t twin = chains_.Crossed(j); twin != kNoEntry && j != 0 &&
                                                         reached_in_[twin] != kNotReached &&
                                                         Name(twin) == Name(j)) {
        found = reached_in_[twin];
        break;
      }
      if (sibling_of[j] == kUnknown) break;
    }
    if (found == kUnknown && !decided && i != 0) found = suspect_for(i);
    for (const std::uint32_t j : run) place[j] = found;
  }
  RehomeByRule(holds, &place);

  // A path ends where a damaged directory would come round again; empty
  // names stand for nothing in it.
  std::vector<std::uint32_t> on_path(n, 0);
  std::uint32_t path_mark = 0;
  std::vector<QStringView> parts;
  auto path_of = [&](int i, QStringView below) {
    parts.clear();
    if (!below.isEmpty()) parts.push_back(below);
    ++path_mark;
    qsizetype length = below.size();
    for (int j = i; j > 0 && on_path[j] != path_mark; j = place[j]) {
      on_path[j] = path_mark;
      if (Name(j).isEmpty()) continue;
      parts.push_back(Name(j));
      length += Name(j).size() + 1;
    }
    if (parts.empty()) return Name(0).isEmpty() ? QStringLiteral("Root Entry") : Name(0).toString();
    QString path;
    path.reserve(length);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
      if (!path.isEmpty()) path += u'/';
      path += *it;
    }
    return path;
  };

  std::vector<bool> lost(n, false);
  for (std::uint32_t i = 1; i < n; ++i) lost[i] = element(i) && placed_in_[i] == kNotPlaced;
  // Each lost branch is named by its top: the lost entry whose storage was
  // read, or, for a branch that loops into itself, its first entry on the loop.
  enum Mark : std::uint8_t { kUnseen, kOnWalk, kDone };
  std::vector<Mark> mark(n, kUnseen);
  std::vector<bool> top(n, false);
  std::vector<std::uint32_t> walk;
  for (std::uint32_t i = 1; i < n; ++i) {
    if (!lost[i] || mark[i] != kUnseen) continue;
    walk.clear();
    std::uint32_t j = i;
    for (;;) {
      mark[j] = kOnWalk;
      walk.push_back(j);
      const int above = place[j];
      if (above <= 0 || !lost[above]) {
        top[j] = true;
        break;
      }
      if (mark[above] == kDone) break;
      if (mark[above] == kOnWalk) {
        const auto loop = std::find(walk.begin(), walk.end(), static_cast<std::uint32_t>(above));
        top[*std::min_element(loop, walk.end())] = true;
        break;
      }
      j = static_cast<std::uint32_t>(above);
    }
    for (const std::uint32_t w : walk) mark[w] = kDone;
  }

  // Named in directory order: the tops, then where a bad link leads, in the
  // storage that holds the link (an entry in doubt in each of its places; a
  // link back to what keeps its place names that storage alone).
  std::vector<std::pair<std::uint32_t, QString>> links;
  for (const BadLink& link : bad_links_) {
    const bool named_target = link.kind != BadLink::kBack && link.target != 0 && link.target < n;
    links.emplace_back(named_target ? link.target : link.storage,
                       path_of(static_cast<int>(link.storage), named_target ? Name(link.target) : QStringView()));
  }
  std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList named;
  named.reserve(static_cast<qsizetype>(std::count(top.begin(), top.end(), true)) +
                static_cast<qsizetype>(links.size()) + 1);
  if (mini_stream_in_doubt_) named << path_of(0, QStringView());
  auto link = links.begin();
  for (std::uint32_t i = 1; i < n; ++i) {
    if (top[i] || (named_whole_[i] && placed_in_[i] != kNotPlaced))
      named << path_of(static_cast<int>(i), QStringView());
    for (; link != links.end() && link->first <= i; ++link) named << link->second;
  }
  for (; link != links.end(); ++link) named << link->second;
  return WithoutRepeats(named);
}

FileStamp StampOf(int fd, const QByteArray& bytes) {
  FileStamp stamp;
  stamp.size = bytes.size();
  struct stat st;
  if (::fstat(fd, &st) == 0)
    stamp.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  const XXH128_hash_t content = XXH3_128bits(bytes.constData(), static_cast<size_t>(bytes.size()));
  stamp.content_low = content.low64;
  stamp.content_high = content.high64;
  return stamp;
}

// ---- writing -------------------------------------------------------------

struct OutEntry {
  const Node* node;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint32_t start = kEndOfChain;
};

// A balanced tree over sorted[lo, hi); its top.
std::uint32_t BalancedTree(std::vector<OutEntry>& out, const std::vector<std::uint32_t>& sorted, size_t lo,
                           size_t hi) {
  if (lo >= hi) return kNoEntry;
  const size_t mid = lo + (hi - lo) / 2;
  out[sorted[mid]].left = BalancedTree(out, sorted, lo, mid);
  out[sorted[mid]].right = BalancedTree(out, sorted, mid + 1, hi);
  return sorted[mid];
}

// The entries of `node`'s subtree in directory order (each element, then
// what it holds). A storage's children form a tree in name order: the first
// at its top, as the program always wrote them, the others balanced to its
// right, so that a reader that follows the links by recursion goes about as
// deep as the logarithm of their number, not as their number.
void ListEntries(const Node& node, std::uint32_t at, std::vector<OutEntry>* out) {
  std::vector<std::uint32_t> sorted;
  for (const auto& child : node.Children()) {
    sorted.push_back(static_cast<std::uint32_t>(out->size()));
    out->push_back({child.get()});
    if (child->type == ElementType::Storage) ListEntries(*child, sorted.back(), out);
  }
  if (sorted.empty()) return;
  std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
    return NameBefore((*out)[a].node->name, (*out)[b].node->name);
  });
  (*out)[sorted.front()].right = BalancedTree(*out, sorted, 1, sorted.size());
  (*out)[at].child = sorted.front();
}

int SerializeCompoundFile(const Node& root, QByteArray* bytes) {
  constexpr std::uint64_t kSector = std::uint64_t(1) << kSectorShift;
  constexpr std::uint64_t kMiniSector = std::uint64_t(1) << kMiniSectorShift;
  constexpr std::uint64_t kPerSector = kSector / 4;  // table entries in a sector

  std::vector<OutEntry> out{{&root}};
  ListEntries(root, 0, &out);
  if (out.size() > kNoEntry - 1) return STG_E_TOOLARGE;

  // Streams under the cutoff go to the mini stream, the others to sectors of their own.
  std::vector<std::uint32_t> mini_fat;
  std::uint64_t mini_bytes = 0;
  std::vector<std::uint32_t> large;
  std::uint64_t data_sectors = 0;
  for (std::uint32_t i = 1; i < out.size(); ++i) {
    const Node& node = *out[i].node;
    const auto size = static_cast<std::uint64_t>(node.data.size());
    if (node.type != ElementType::Stream || size == 0) continue;
    if (size < kMiniStreamCutoff) {
      out[i].start = static_cast<std::uint32_t>(mini_fat.size());
      const std::uint64_t n = SectorsFor(size, kMiniSector);
      for (std::uint64_t k = 1; k < n; ++k) mini_fat.push_back(static_cast<std::uint32_t>(mini_fat.size() + 1));
      mini_fat.push_back(kEndOfChain);
      mini_bytes += n * kMiniSector;
    } else {
      large.push_back(i);
      data_sectors += SectorsFor(size, kSector);
    }
  }
  const std::uint64_t mini_stream_sectors = SectorsFor(mini_bytes, kSector);
  const std::uint64_t mini_fat_sectors = SectorsFor(mini_fat.size() * 4, kSector);
  const std::uint64_t dir_sectors = SectorsFor(out.size() * kDirEntrySize, kSector);
  const std::uint64_t used = data_sectors + mini_stream_sectors + mini_fat_sectors + dir_sectors;
  // The allocation table lists its own sectors and those of the DIFAT.
  std::uint64_t fat_sectors = 0, difat_sectors = 0;
  for (;;) {
    const std::uint64_t fat = SectorsFor(used + fat_sectors + difat_sectors, kPerSector);
    const std::uint64_t difat = fat > kHeaderDifatEntries ? SectorsFor(fat - kHeaderDifatEntries, kPerSector - 1) : 0;
    if (fat == fat_sectors && difat == difat_sectors) break;
    fat_sectors = fat;
    difat_sectors = difat;
  }
  const std::uint64_t total = used + fat_sectors + difat_sectors;
  if (kHeaderSize + total * kSector > static_cast<std::uint64_t>(kMaxCompoundFileSize)) return STG_E_TOOLARGE;

  QByteArray file(static_cast<qsizetype>(kHeaderSize + total * kSector), Qt::Uninitialized);
  AdviseHugePages(file);
  std::memset(file.data(), 0, static_cast<size_t>(file.size()));
  std::vector<std::uint32_t> fat(fat_sectors * kPerSector, kFreeSector);
  std::uint32_t next = 0;  // the next free sector
  // A run of `count` sectors chained in order; its first sector.
  auto allocate = [&](std::uint64_t count, std::uint32_t marker = 0) {
    const std::uint32_t first = count ? next : kEndOfChain;
    for (std::uint64_t k = 0; k < count; ++k, ++next)
      fat[next] = marker ? marker : (k + 1 < count ? next + 1 : kEndOfChain);
    return first;
  };
  auto sector_at = [](std::uint32_t n) { return static_cast<qsizetype>(kHeaderSize + std::uint64_t(n) * kSector); };

  for (const std::uint32_t i : large) {
    const QByteArray& data = out[i].node->data;
    out[i].start = allocate(SectorsFor(static_cast<std::uint64_t>(data.size()), kSector));
    std::memcpy(file.data() + sector_at(out[i].start), data.constData(), static_cast<size_t>(data.size()));
  }
  const std::uint32_t mini_stream_start = allocate(mini_stream_sectors);
  for (std::uint32_t i = 1; i < out.size(); ++i) {
    const Node& node = *out[i].node;
    if (node.type == ElementType::Stream && !node.data.isEmpty() && node.data.size() < kMiniStreamCutoff)
      std::memcpy(file.data() + sector_at(mini_stream_start) + out[i].start * kMiniSector, node.data.constData(),
                  static_cast<size_t>(node.data.size()));
  }
  const std::uint32_t mini_fat_start = allocate(mini_fat_sectors);
  for (size_t k = 0; k < mini_fat.size(); ++k) PutLe(file, sector_at(mini_fat_start) + 4 * k, mini_fat[k], 4);
  for (size_t k = mini_fat.size(); k < mini_fat_sectors * kPerSector; ++k)
    PutLe(file, sector_at(mini_fat_start) + 4 * k, kFreeSector, 4);

  const std::uint32_t dir_start = allocate(dir_sectors);
  for (size_t k = 0; k < dir_sectors * kSector / kDirEntrySize; ++k) {
    const qsizetype at = sector_at(dir_start) + static_cast<qsizetype>(k * kDirEntrySize);
    if (k >= out.size()) {  // unused
      PutLe(file, at + 68, kNoEntry, 4);
      PutLe(file, at + 72, kNoEntry, 4);
      PutLe(file, at + 76, kNoEntry, 4);
      continue;
    }
    const OutEntry& e = out[k];
    const QString name = k == 0 ? QStringLiteral("Root Entry") : e.node->name;
    for (qsizetype c = 0; c < name.size(); ++c) PutLe(file, at + 2 * c, name[c].unicode(), 2);
    PutLe(file, at + 64, (name.size() + 1) * 2, 2);
    const bool storage = e.node->type == ElementType::Storage;
    file[at + 66] = static_cast<char>(k == 0 ? kEntryRoot : storage ? kEntryStorage : kEntryStream);
    file[at + 67] = 1;  // black
    PutLe(file, at + 68, e.left, 4);
    PutLe(file, at + 72, e.right, 4);
    PutLe(file, at + 76, e.child, 4);
    if (k == 0) {
      PutLe(file, at + 116, mini_stream_start, 4);
      PutLe(file, at + 120, mini_bytes, 8);
    } else if (!storage) {
      PutLe(file, at + 116, e.start, 4);
      PutLe(file, at + 120, static_cast<std::uint64_t>(e.node->data.size()), 8);
    }
  }

  const std::uint32_t fat_start = allocate(fat_sectors, kFatSector);
  const std::uint32_t difat_start = allocate(difat_sectors, kDifatSector);
  for (size_t k = 0; k < fat.size(); ++k) PutLe(file, sector_at(fat_start) + 4 * k, fat[k], 4);
  // The FAT's sectors: the first 109 in the header, the rest in DIFAT sectors.
  for (std::uint64_t k = 0; k < kHeaderDifatEntries; ++k)
    PutLe(file, 76 + 4 * k, k < fat_sectors ? fat_start + k : kFreeSector, 4);
  for (std::uint64_t d = 0; d < difat_sectors; ++d) {
    const qsizetype at = sector_at(static_cast<std::uint32_t>(difat_start + d));
    for (std::uint64_t k = 0; k + 1 < kPerSector; ++k) {
      const std::uint64_t listed = kHeaderDifatEntries + d * (kPerSector - 1) + k;
      PutLe(file, at + 4 * k, listed < fat_sectors ? fat_start + listed : kFreeSector, 4);
    }
    PutLe(file, at + 4 * (kPerSector - 1), d + 1 < difat_sectors ? difat_start + d + 1 : kEndOfChain, 4);
  }

  std::memcpy(file.data(), kSignature, sizeof kSignature);
  PutLe(file, 24, 0x3E, 2);  // minor version
  PutLe(file, 26, 3, 2);     // major version
  PutLe(file, 28, 0xFFFE, 2);
  PutLe(file, 30, kSectorShift, 2);
  PutLe(file, 32, kMiniSectorShift, 2);
  PutLe(file, 44, fat_sectors, 4);
  PutLe(file, 48, dir_start, 4);
  PutLe(file, 56, kMiniStreamCutoff, 4);
  PutLe(file, 60, mini_fat_start, 4);
  PutLe(file, 64, mini_fat_sectors, 4);
  PutLe(file, 68, difat_start, 4);
  PutLe(file, 72, difat_sectors, 4);
  *bytes = std::move(file);
  return 0;
}

// Writes the file through the program's one write path, locked before it
// gets its name. Returns its descriptor in *new_fd.
int ReplaceFile(const QString& path, const QByteArray& bytes, File::Placement placement, int* new_fd) {
  File file;
  if (file.Create(path, placement) && file.WriteAll(bytes) && file.LockExclusive() && file.CloseKeepingOpen(new_fd))
    return 0;
  return ErrnoOr(EIO);
}

// Opens and locks the file at `path`. A writer may put a new file in place
// between our open and our lock; the lock is then on the old one, so look again.
int OpenLocked(const QString& path, StorageAccess access, int* result) {
  const QByteArray name = QFile::encodeName(path);
  const bool write = access == StorageAccess::ReadWrite;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(name.constData(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return ErrnoOr(EIO);
    if (::flock(fd, (write ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      const int code = errno;
      ::close(fd);
      return code == EWOULDBLOCK ? STG_E_LOCKED : code;
    }
    struct stat held, named;
    if (::fstat(fd, &held) != 0) {
      const int code = ErrnoOr(EIO);
      ::close(fd);
      return code;
    }
    if (::stat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      *result = fd;
      return 0;
    }
    ::close(fd);
  }
  return STG_E_LOCKED;
}

}  // namespace

bool IsValidElementName(QStringView name) {
  if (name.isEmpty() || name.size() > kMaxElementNameLength) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c == u'\0') return false;
  return true;
}

// ---- Stream ----------------------------------------------------------------

Stream::Stream(std::shared_ptr<OpenFile> file, std::shared_ptr<Node> node)
    : file_(std::move(file)), node_(std::move(node)) {}

Stream::~Stream() = default;

std::int64_t Stream::Size() const { return node_->data.size(); }

bool Stream::ChainCarriesOn() const { return node_->carries_on; }

int Stream::Seek(std::int64_t position) {
  if (node_->removed) return STG_E_REVERTED;
  if (position < 0) return EINVAL;
  position_ = position;
  return 0;
}

int Stream::Read(void* buffer, std::int64_t count, std::int64_t* done) {
  if (done) *done = 0;
  if (node_->removed) return STG_E_REVERTED;
  if (count < 0 || (buffer == nullptr && count > 0)) return STG_E_INVALIDPOINTER;
  const std::int64_t available = std::max<std::int64_t>(0, node_->data.size() - position_);
  const std::int64_t n = std::min(count, available);
  if (n > 0) std::memcpy(buffer, node_->data.constData() + position_, static_cast<size_t>(n));
  position_ += n;
  if (done) *done = n;
  return 0;
}

int Stream::Write(const void* data, std::int64_t count, std::int64_t* done) {
  if (done) *done = 0;
  if (node_->removed) return STG_E_REVERTED;
  if (count < 0 || (data == nullptr && count > 0)) return STG_E_INVALIDPOINTER;
  if (position_ > kMaxCompoundFileSize || count > kMaxCompoundFileSize - position_) return STG_E_TOOLARGE;
  const std::int64_t end = position_ + count;
  if (end > node_->data.size()) node_->data.resize(static_cast<qsizetype>(end), '\0');
  if (count > 0) std::memcpy(node_->data.data() + position_, data, static_cast<size_t>(count));
  node_->carries_on = false;
  position_ = end;
  if (done) *done = count;
  return 0;
}

// ---- Storage ---------------------------------------------------------------

Storage::Storage(std::shared_ptr<OpenFile> file, std::shared_ptr<Node> node)
    : file_(std::move(file)), node_(std::move(node)) {}

Storage::~Storage() = default;

int Storage::Find(const QString& name, ElementType type, std::shared_ptr<Node>* found) const {
  if (node_->removed) return STG_E_REVERTED;
  if (!IsValidElementName(name)) return STG_E_INVALIDNAME;
  const std::shared_ptr<Node>* child = node_->Child(name);
  if (child == nullptr) return STG_E_FILENOTFOUND;
  if ((*child)->type != type) return type == ElementType::Storage ? STG_E_NOTSTORAGE : STG_E_NOTSTREAM;
  *found = *child;
  return 0;
}

int Storage::Create(const QString& name, ElementType type, std::shared_ptr<Node>* created) {
  if (node_->removed) return STG_E_REVERTED;
  if (!IsValidElementName(name)) return STG_E_INVALIDNAME;
  if (std::shared_ptr<Node> replaced = node_->TakeChild(name)) MarkRemoved(*replaced);
  auto node = std::make_shared<Node>();
  node->name = name;
  node->type = type;
  node_->AddChild(node);
  *created = std::move(node);
  return 0;
}

int Storage::OpenStorage(const QString& name, std::shared_ptr<Storage>* result) {
  if (result == nullptr) return STG_E_INVALIDPOINTER;
  std::shared_ptr<Node> node;
  if (int rc = Find(name, ElementType::Storage, &node); rc != 0) return rc;
  *result = std::make_shared<Storage>(file_, std::move(node));
  return 0;
}

int Storage::OpenStream(const QString& name, std::shared_ptr<Stream>* result) {
  if (result == nullptr) return STG_E_INVALIDPOINTER;
  std::shared_ptr<Node> node;
  if (int rc = Find(name, ElementType::Stream, &node); rc != 0) return rc;
  *result = std::make_shared<Stream>(file_, std::move(node));
  return 0;
}

int Storage::CreateStorage(const QString& name, std::shared_ptr<Storage>* result) {
  if (result == nullptr) return STG_E_INVALIDPOINTER;
  std::shared_ptr<Node> node;
  if (int rc = Create(name, ElementType::Storage, &node); rc != 0) return rc;
  *result = std::make_shared<Storage>(file_, std::move(node));
  return 0;
}

int Storage::CreateStream(const QString& name, std::shared_ptr<Stream>* result) {
  if (result == nullptr) return STG_E_INVALIDPOINTER;
  std::shared_ptr<Node> node;
  if (int rc = Create(name, ElementType::Stream, &node); rc != 0) return rc;
  *result = std::make_shared<Stream>(file_, std::move(node));
  return 0;
}

int Storage::DestroyElement(const QString& name) {
  if (node_->removed) return STG_E_REVERTED;
  if (!IsValidElementName(name)) return STG_E_INVALIDNAME;
  const std::shared_ptr<Node> child = node_->TakeChild(name);
  if (!child) return STG_E_FILENOTFOUND;
  MarkRemoved(*child);
  return 0;
}

int Storage::EnumElements(std::vector<StorageElement>* result) const {
  if (result == nullptr) return STG_E_INVALIDPOINTER;
  if (node_->removed) return STG_E_REVERTED;
  result->clear();
  for (const auto& child : node_->Children())
    result->push_back({child->name, child->type, child->type == ElementType::Stream ? child->data.size() : 0});
  return 0;
}

int Storage::Commit() {
  if (node_->removed) return STG_E_REVERTED;
  if (node_ != file_->root) return 0;
  if (file_->access != StorageAccess::ReadWrite) return STG_E_ACCESSDENIED;
  QByteArray bytes;
  if (int rc = SerializeCompoundFile(*node_, &bytes); rc != 0) return rc;
  int new_fd = -1;
  if (int rc = ReplaceFile(file_->path, bytes, File::Placement::Replace, &new_fd); rc != 0) return rc;
  ::close(file_->fd);  // ends the lock on the old file; the new one is locked already
  file_->fd = new_fd;
  file_->stamp = StampOf(new_fd, bytes);
  file_->unreadable.clear();
  file_->original.clear();
  ClearCarriesOn(*node_);
  return 0;
}

QStringList Storage::UnreadableElements() const {
  return node_ == file_->root ? file_->unreadable : QStringList();
}

FileStamp Storage::Stamp() const { return file_->stamp; }

int Storage::KeepOriginal(QString* copy_path) {
  if (copy_path == nullptr) return STG_E_INVALIDPOINTER;
  if (node_ != file_->root || file_->unreadable.isEmpty() || file_->original.isEmpty()) return ENOENT;
  const QFileInfo info(file_->path);
  const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".damaged");
  const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  for (int n = 1; n <= 1000; ++n) {
    const QString candidate = stem + (n == 1 ? QString() : u'-' + QString::number(n)) + suffix;
    File copy;
    if (copy.Create(candidate, File::Placement::NewName) && copy.WriteAll(file_->original) && copy.Close()) {
      *copy_path = candidate;
      return 0;
    }
    if (errno != EEXIST && errno != EISDIR) return ErrnoOr(EIO);
  }
  return EEXIST;
}

// ---- files -----------------------------------------------------------------

int StgIsStorageFile(const QString& path, bool* is_storage) {
  if (is_storage == nullptr) return STG_E_INVALIDPOINTER;
  *is_storage = false;
  File file;
  if (!file.Open(path)) return ErrnoOr(EIO);
  std::uint8_t head[sizeof kSignature];
  if (file.ReadExactly(head))
    *is_storage = std::memcmp(head, kSignature, sizeof head) == 0;
  else if (errno != 0)  // a shorter file is simply not one
    return errno;
  return 0;
}

int StgOpenStorage(const QString& path, std::shared_ptr<Storage>* root, StorageAccess access,
                   const DamagedStreamRule& rule, const ElementPlaceRule& place) {
  if (root == nullptr) return STG_E_INVALIDPOINTER;
  auto file = std::make_shared<OpenFile>();
  file->path = path;
  file->access = access;
  if (int rc = OpenLocked(path, access, &file->fd); rc != 0) return rc;
  // Under the exclusive lock no Commit of this file runs: a new file still
  // beside it was left by one that was killed.
  if (access == StorageAccess::ReadWrite) RemoveAbandonedWrites(path);
  QByteArray bytes;
  if (int rc = ReadWholeFile(file->fd, &bytes); rc != 0) return rc;
  if (bytes.isEmpty() && access == StorageAccess::ReadWrite) {
    // An empty file holds nothing to lose: a writer may give it its first content.
    file->root = std::make_shared<Node>();
  } else {
    Layout layout;
    if (!ReadLayout(bytes, &layout)) return STG_E_INVALIDFILE;
    ChainMap chains;
    chains.Build(layout, bytes.size());
    auto loaded = std::make_shared<Node>();
    Directory directory(bytes, layout, chains, rule, place);
    if (int rc = directory.Load(loaded.get()); rc != 0) return rc;
    file->root = std::move(loaded);
    file->unreadable = directory.Unreadable();
  }
  file->stamp = StampOf(file->fd, bytes);
  if (!file->unreadable.isEmpty()) file->original = bytes;
  auto node = file->root;
  *root = std::make_shared<Storage>(std::move(file), std::move(node));
  return 0;
}

int StgCreateDocfile(const QString& path, std::shared_ptr<Storage>* root) {
  if (root == nullptr) return STG_E_INVALIDPOINTER;
  auto file = std::make_shared<OpenFile>();
  file->path = path;
  file->root = std::make_shared<Node>();
  QByteArray bytes;
  if (int rc = SerializeCompoundFile(*file->root, &bytes); rc != 0) return rc;
  if (int rc = ReplaceFile(path, bytes, File::Placement::NewName, &file->fd); rc != 0) return rc;
  file->stamp = StampOf(file->fd, bytes);
  auto node = file->root;
  *root = std::make_shared<Storage>(std::move(file), std::move(node));
  return 0;
}

}  // namespace platform
