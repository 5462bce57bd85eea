#include "platform/CompoundFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {
namespace storage_detail {

// Names compare without regard to letter case (simple case folding, as
// QString::compare does); children are found by their folded name.
QString FoldedName(const QString& name) {
  QString folded;
  folded.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    char32_t c = name[i].unicode();
    if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(name[i], name[i + 1]);
      ++i;
    }
    const char32_t f = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(f)) {
      folded.append(QChar(QChar::highSurrogate(f)));
      folded.append(QChar(QChar::lowSurrogate(f)));
    } else {
      folded.append(QChar(static_cast<char16_t>(f)));
    }
  }
  return folded;
}

struct Node {
  QString name;
  ElementType type = ElementType::Storage;
  QByteArray data;  // a stream's bytes
  bool removed = false;  // destroyed or replaced: handles to it answer ESTALE

  // In the order they were read or created.
  const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
  // Null when no child has this name.
  const std::shared_ptr<Node>* Child(const QString& name) const {
    const auto it = index_.constFind(FoldedName(name));
    return it == index_.constEnd() ? nullptr : &children_[*it];
  }
  // False, leaving the child out, when the name is taken.
  bool AddChild(std::shared_ptr<Node> child) {
    const QString key = FoldedName(child->name);
    if (index_.contains(key)) return false;
    index_.insert(key, children_.size());
    children_.push_back(std::move(child));
    return true;
  }
  // The child of this name, out of the list; null when there is none.
  std::shared_ptr<Node> TakeChild(const QString& name) {
    const auto it = index_.constFind(FoldedName(name));
    if (it == index_.constEnd()) return nullptr;
    const size_t at = *it;
    index_.erase(it);
    std::shared_ptr<Node> child = std::move(children_[at]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t& i : index_)
      if (i > at) --i;
    return child;
  }

private:
  std::vector<std::shared_ptr<Node>> children_;
  QHash<QString, size_t> index_;  // folded name -> place in children_
};

struct OpenFile {
  QString path;
  int fd = -1;  // holds the lock; after a commit, the new file's descriptor
  StorageAccess access = StorageAccess::ReadWrite;
  std::shared_ptr<Node> root;
  FileStamp stamp;
  QStringList unreadable;
  QByteArray original;  // the bytes as opened, kept only while elements are unreadable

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

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Unreferences a GObject when it goes out of scope.
struct GObjectRef {
  gpointer object;
  explicit GObjectRef(gpointer o) : object(o) {}
  ~GObjectRef() {
    if (object) g_object_unref(object);
  }
  GObjectRef(const GObjectRef&) = delete;
  GObjectRef& operator=(const GObjectRef&) = delete;
};

int ErrnoOr(int fallback) { return errno != 0 ? errno : fallback; }

void MarkRemoved(Node& node) {
  node.removed = true;
  for (const auto& child : node.Children()) MarkRemoved(*child);
}

// ---- reading -------------------------------------------------------------

int ReadWholeFile(int fd, QByteArray* bytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return ErrnoOr(EIO);
  if (st.st_size > kMaxCompoundFileSize) return STG_E_TOOLARGE;
  bytes->resize(static_cast<qsizetype>(st.st_size));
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

// Copies the children of `in` into `node`. `budget` bounds the bytes all
// streams may take together, `file_size` any single stream.
int LoadChildren(GsfInfile* in, Node& node, int depth, std::int64_t file_size, std::int64_t* budget) {
  if (depth > kMaxDepth) return STG_E_INVALIDFILE;
  const int count = gsf_infile_num_children(in);
  for (int i = 0; i < count; ++i) {
    const char* raw_name = gsf_infile_name_by_index(in, i);
    GsfInput* child_input = gsf_infile_child_by_index(in, i);
    if (raw_name == nullptr || child_input == nullptr) {
      if (child_input) g_object_unref(child_input);
      return STG_E_INVALIDFILE;
    }
    GObjectRef child_ref(child_input);
    auto child = std::make_shared<Node>();
    child->name = QString::fromUtf8(raw_name);
    // A name no element may have cannot be opened: left out, it is named as
    // unreadable with what else the directory holds and the reader missed.
    if (!IsValidElementName(child->name)) continue;
    const bool is_storage =
        GSF_IS_INFILE(child_input) && gsf_infile_num_children(GSF_INFILE(child_input)) >= 0;
    if (is_storage) {
      child->type = ElementType::Storage;
      if (int rc = LoadChildren(GSF_INFILE(child_input), *child, depth + 1, file_size, budget); rc != 0) return rc;
    } else {
      child->type = ElementType::Stream;
      const gsf_off_t size = gsf_input_size(child_input);
      if (size < 0 || size > file_size || size > *budget) return STG_E_INVALIDFILE;
      *budget -= size;
      child->data.resize(static_cast<qsizetype>(size));
      if (size > 0 &&
          gsf_input_read(child_input, static_cast<size_t>(size), reinterpret_cast<guint8*>(child->data.data())) ==
              nullptr)
        return STG_E_INVALIDFILE;
    }
    // A damaged directory may name an element twice; the first one counts.
    node.AddChild(std::move(child));
  }
  return 0;
}

int ParseCompoundFile(const QByteArray& bytes, std::shared_ptr<Node>* root) {
  if (bytes.size() < static_cast<qsizetype>(sizeof kSignature) ||
      std::memcmp(bytes.constData(), kSignature, sizeof kSignature) != 0)
    return STG_E_INVALIDFILE;
  InitGsf();
  GsfInput* input =
      gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), bytes.size(), FALSE);
  if (input == nullptr) return ENOMEM;
  GObjectRef input_ref(input);
  GError* error = nullptr;
  GsfInfile* infile = gsf_infile_msole_new(input, &error);
  if (error) g_error_free(error);
  if (infile == nullptr) return STG_E_INVALIDFILE;
  GObjectRef infile_ref(infile);
  auto node = std::make_shared<Node>();
  std::int64_t budget = kMaxCompoundFileSize;
  if (int rc = LoadChildren(infile, *node, 0, bytes.size(), &budget); rc != 0) return rc;
  *root = std::move(node);
  return 0;
}


// ---- the directory, walked without the library ------------------------------

constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr qsizetype kHeaderSize = 512;
constexpr int kHeaderDifatEntries = 109;
constexpr qsizetype kDirEntrySize = 128;
constexpr int kEntryStorage = 1;
constexpr int kEntryStream = 2;

struct DirEntry {
  QString name;
  int type = 0;  // 0 unused, 1 storage, 2 stream, 5 the root; anything else no element
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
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

// The directory's entries in file order; false when the header, the
// allocation table or the directory's own chain cannot be followed.
bool ReadDirectory(const QByteArray& bytes, std::vector<DirEntry>* entries) {
  if (bytes.size() < kHeaderSize) return false;
  const std::uint32_t shift = LeField(bytes, 30, 2);
  if (shift != 9 && shift != 12) return false;
  const qsizetype sector_size = qsizetype(1) << shift;
  // Sector n starts at (n + 1) * sector_size; the last one may be short.
  const std::uint64_t sectors =
      bytes.size() > sector_size ? static_cast<std::uint64_t>((bytes.size() - 1) / sector_size) : 0;
  auto sector_at = [&](std::uint32_t n) { return static_cast<qsizetype>(n + 1) * sector_size; };

  const std::uint32_t fat_count = LeField(bytes, 44, 4);
  if (fat_count > sectors) return false;
  std::vector<std::uint32_t> fat_sectors;
  for (int i = 0; i < kHeaderDifatEntries && fat_sectors.size() < fat_count; ++i)
    fat_sectors.push_back(LeField(bytes, 76 + 4 * i, 4));
  std::uint32_t difat = LeField(bytes, 68, 4);
  const int per_difat = static_cast<int>(sector_size / 4) - 1;
  for (std::uint64_t steps = 0; fat_sectors.size() < fat_count; ++steps) {
    if (difat >= sectors || steps >= sectors) return false;
    for (int i = 0; i < per_difat && fat_sectors.size() < fat_count; ++i)
      fat_sectors.push_back(LeField(bytes, sector_at(difat) + 4 * i, 4));
    difat = LeField(bytes, sector_at(difat) + 4 * per_difat, 4);
  }
  std::vector<std::uint32_t> fat;
  for (const std::uint32_t s : fat_sectors) {
    if (s >= sectors) return false;
    for (qsizetype i = 0; i < sector_size / 4; ++i) fat.push_back(LeField(bytes, sector_at(s) + 4 * i, 4));
  }

  std::vector<bool> seen(sectors, false);
  for (std::uint32_t s = LeField(bytes, 48, 4); s != kEndOfChain; s = fat[s]) {
    if (s >= sectors || s >= fat.size() || seen[s]) return false;
    seen[s] = true;
    for (qsizetype at = sector_at(s); at < sector_at(s) + sector_size; at += kDirEntrySize) {
      DirEntry e;
      const int units = std::min<int>(static_cast<int>(LeField(bytes, at + 64, 2)) / 2, 32);
      for (int i = 0; i < units; ++i) {
        const auto unit = static_cast<char16_t>(LeField(bytes, at + 2 * i, 2));
        if (unit == 0) break;
        e.name.append(QChar(unit));
      }
      e.type = static_cast<int>(LeField(bytes, at + 66, 1));
      e.left = LeField(bytes, at + 68, 4);
      e.right = LeField(bytes, at + 72, 4);
      e.child = LeField(bytes, at + 76, 4);
      entries->push_back(std::move(e));
    }
  }
  return true;
}

void CountLoaded(const Node& node, const QString& path, QHash<QString, int>* count) {
  for (const auto& child : node.Children()) {
    const QString child_path = path.isEmpty() ? child->name : path + u'/' + child->name;
    ++(*count)[child_path.toUpper()];
    CountLoaded(*child, child_path, count);
  }
}

// The elements the directory holds (storages and streams, wherever they
// stand) that are missing from what the library loaded.
QStringList FindUnreadable(const QByteArray& bytes, const Node& loaded) {
  std::vector<DirEntry> entries;
  if (!ReadDirectory(bytes, &entries) || entries.empty()) return {kUnreadableDirectory};
  const auto n = static_cast<std::uint32_t>(entries.size());
  auto element = [&](std::uint32_t i) { return entries[i].type == kEntryStorage || entries[i].type == kEntryStream; };

  // The tree as the links give it, from the root: the storage each reached
  // entry stands in. Entries of no known kind place nothing below or beside them.
  constexpr int kUnknown = -1;
  std::vector<int> parent(n, kUnknown);
  std::vector<bool> reached(n, false);
  reached[0] = true;
  std::vector<std::pair<std::uint32_t, int>> pending{{entries[0].child, 0}};
  while (!pending.empty()) {
    const auto [i, in] = pending.back();
    pending.pop_back();
    if (i >= n || reached[i]) continue;
    reached[i] = true;
    parent[i] = in;
    if (!element(i)) continue;
    pending.push_back({entries[i].left, in});
    pending.push_back({entries[i].right, in});
    if (entries[i].type == kEntryStorage) pending.push_back({entries[i].child, static_cast<int>(i)});
  }

  // An entry the walk did not reach stands where the links that still name
  // it put it: below the entry whose child it is, beside the one whose
  // sibling it is.
  std::vector<int> child_of(n, kUnknown), sibling_of(n, kUnknown);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (i != 0 && !element(i)) continue;
    const DirEntry& e = entries[i];
    if (e.type != kEntryStream && e.child < n && child_of[e.child] == kUnknown) child_of[e.child] = static_cast<int>(i);
    for (const std::uint32_t s : {e.left, e.right})
      if (s < n && sibling_of[s] == kUnknown) sibling_of[s] = static_cast<int>(i);
  }
  auto parent_of = [&](std::uint32_t i) -> int {
    for (std::uint32_t steps = 0; steps < n; ++steps) {
      if (reached[i]) return parent[i];
      if (child_of[i] != kUnknown) return child_of[i];
      if (sibling_of[i] == kUnknown) return kUnknown;
      i = static_cast<std::uint32_t>(sibling_of[i]);
    }
    return kUnknown;
  };
  auto path_of = [&](std::uint32_t i) {
    QStringList parts;
    for (int j = static_cast<int>(i), steps = 0; j > 0 && steps < static_cast<int>(n); ++steps) {
      parts.prepend(entries[j].name);
      j = parent_of(static_cast<std::uint32_t>(j));
    }
    return parts.join(u'/');
  };

  QHash<QString, int> loaded_count;
  CountLoaded(loaded, QString(), &loaded_count);
  std::vector<bool> lost(n, false);
  for (std::uint32_t i = 1; i < n; ++i) {
    if (!element(i)) continue;
    int& count = loaded_count[path_of(i).toUpper()];
    if (count > 0)
      --count;
    else
      lost[i] = true;
  }
  QStringList unreadable;
  for (std::uint32_t i = 1; i < n; ++i) {
    if (!lost[i]) continue;
    const int up = parent_of(i);
    if (up > 0 && lost[up]) continue;  // named with the branch it belongs to
    unreadable << path_of(i);
  }
  return unreadable;
}

FileStamp StampOf(int fd, const QByteArray& bytes) {
  FileStamp stamp;
  stamp.size = bytes.size();
  struct stat st;
  if (::fstat(fd, &st) == 0)
    stamp.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  return stamp;
}

// ---- writing -------------------------------------------------------------

bool SaveChildren(GsfOutfile* out, const Node& node) {
  for (const auto& child : node.Children()) {
    const QByteArray name = child->name.toUtf8();
    GsfOutput* output = gsf_outfile_new_child(out, name.constData(), child->type == ElementType::Storage);
    if (output == nullptr) return false;
    GObjectRef output_ref(output);
    bool ok = true;
    if (child->type == ElementType::Storage)
      ok = SaveChildren(GSF_OUTFILE(output), *child);
    else if (!child->data.isEmpty())
      ok = gsf_output_write(output, static_cast<size_t>(child->data.size()),
                            reinterpret_cast<const guint8*>(child->data.constData()));
    if (!gsf_output_close(output)) ok = false;
    if (!ok) return false;
  }
  return true;
}

int SerializeCompoundFile(const Node& root, QByteArray* bytes) {
  InitGsf();
  GsfOutput* sink = gsf_output_memory_new();
  if (sink == nullptr) return ENOMEM;
  GObjectRef sink_ref(sink);
  GsfOutfile* outfile = gsf_outfile_msole_new(sink);
  if (outfile == nullptr) return EIO;
  bool ok;
  {
    GObjectRef outfile_ref(outfile);
    ok = SaveChildren(outfile, root);
    if (!gsf_output_close(GSF_OUTPUT(outfile))) ok = false;
  }
  // Closing the outfile closes its sink as well.
  if (!gsf_output_is_closed(sink) && !gsf_output_close(sink)) ok = false;
  if (!ok) return EIO;
  const gsf_off_t size = gsf_output_size(sink);
  if (size > kMaxCompoundFileSize) return STG_E_TOOLARGE;
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
  *bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  return 0;
}

int WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoOr(EIO);
    }
    done += n;
  }
  return 0;
}

void SyncFolder(const QByteArray& file) {
  const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);  // the rename is done; a failure here cannot be mended
  ::close(dir);
}

// Writes `bytes` into a new file beside `path` and puts it in place: over the
// old file, or, with `no_replace`, only where no file is. The new file is
// locked before it becomes visible. Returns its descriptor in *new_fd.
int ReplaceFile(const QString& path, const QByteArray& bytes, bool no_replace, int old_fd, int* new_fd) {
  const QByteArray target = QFile::encodeName(path);
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = target + ".new" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return ErrnoOr(EIO);
  }
  if (fd < 0) return EEXIST;

  auto fail = [&](int code) {
    ::close(fd);
    ::unlink(temp.constData());
    return code;
  };
  struct stat old_stat;
  if (old_fd >= 0 && ::fstat(old_fd, &old_stat) == 0) ::fchmod(fd, old_stat.st_mode & 07777);
  if (int rc = WriteAll(fd, bytes); rc != 0) return fail(rc);
  if (::fsync(fd) != 0) return fail(ErrnoOr(EIO));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(ErrnoOr(EIO));
  if (no_replace) {
    if (::link(temp.constData(), target.constData()) != 0) return fail(ErrnoOr(EIO));
    ::unlink(temp.constData());
  } else if (::rename(temp.constData(), target.constData()) != 0) {
    return fail(ErrnoOr(EIO));
  }
  SyncFolder(target);
  *new_fd = fd;
  return 0;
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

bool IsValidElementName(const QString& name) {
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
  if (int rc = ReplaceFile(file_->path, bytes, false, file_->fd, &new_fd); rc != 0) return rc;
  ::close(file_->fd);  // ends the lock on the old file; the new one is locked already
  file_->fd = new_fd;
  file_->stamp = StampOf(new_fd, bytes);
  file_->unreadable.clear();
  file_->original.clear();
  return 0;
}

QStringList Storage::UnreadableElements() const {
  return node_ == file_->root ? file_->unreadable : QStringList();
}

FileStamp Storage::Stamp() const { return file_->stamp; }

int Storage::KeepOriginal(QString* copy_path) {
  if (copy_path == nullptr) return STG_E_INVALIDPOINTER;
  if (node_ != file_->root || file_->unreadable.isEmpty()) return ENOENT;
  const QFileInfo info(file_->path);
  const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".damaged");
  const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  for (int n = 1; n <= 1000; ++n) {
    const QString candidate = stem + (n == 1 ? QString() : u'-' + QString::number(n)) + suffix;
    const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return ErrnoOr(EIO);
    }
    int rc = WriteAll(fd, file_->original);
    if (rc == 0 && ::fsync(fd) != 0) rc = ErrnoOr(EIO);
    ::close(fd);
    if (rc != 0) {
      ::unlink(QFile::encodeName(candidate).constData());
      return rc;
    }
    SyncFolder(QFile::encodeName(candidate));
    *copy_path = candidate;
    return 0;
  }
  return EEXIST;
}

// ---- files -----------------------------------------------------------------

int StgIsStorageFile(const QString& path, bool* is_storage) {
  if (is_storage == nullptr) return STG_E_INVALIDPOINTER;
  *is_storage = false;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrnoOr(EIO);
  unsigned char head[sizeof kSignature];
  size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = ::read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = ErrnoOr(EIO);
      ::close(fd);
      return code;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  *is_storage = got == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0;
  return 0;
}

int StgOpenStorage(const QString& path, std::shared_ptr<Storage>* root, StorageAccess access) {
  if (root == nullptr) return STG_E_INVALIDPOINTER;
  auto file = std::make_shared<OpenFile>();
  file->path = path;
  file->access = access;
  if (int rc = OpenLocked(path, access, &file->fd); rc != 0) return rc;
  QByteArray bytes;
  if (int rc = ReadWholeFile(file->fd, &bytes); rc != 0) return rc;
  if (int rc = ParseCompoundFile(bytes, &file->root); rc != 0) return rc;
  file->stamp = StampOf(file->fd, bytes);
  file->unreadable = FindUnreadable(bytes, *file->root);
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
  if (int rc = ReplaceFile(path, bytes, true, -1, &file->fd); rc != 0) return rc;
  file->stamp = StampOf(file->fd, bytes);
  auto node = file->root;
  *root = std::make_shared<Storage>(std::move(file), std::move(node));
  return 0;
}

}  // namespace platform
