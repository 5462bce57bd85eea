#include "platform/CompoundFile.h"

#include <QFile>
#include <QFileInfo>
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

namespace platform {
namespace storage_detail {

struct Node {
  QString name;
  ElementType type = ElementType::Storage;
  QByteArray data;  // a stream's bytes
  std::vector<std::shared_ptr<Node>> children;
  bool removed = false;  // destroyed or replaced: handles to it answer ESTALE
};

struct OpenFile {
  QString path;
  int fd = -1;  // holds the lock; after a commit, the new file's descriptor
  std::shared_ptr<Node> root;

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
  for (auto& child : node.children) MarkRemoved(*child);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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
    const bool duplicate = std::any_of(node.children.begin(), node.children.end(),
                                       [&](const auto& c) { return SameName(c->name, child->name); });
    if (!duplicate) node.children.push_back(std::move(child));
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

// ---- writing -------------------------------------------------------------

bool SaveChildren(GsfOutfile* out, const Node& node) {
  for (const auto& child : node.children) {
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
int OpenLocked(const QString& path, int* result) {
  const QByteArray name = QFile::encodeName(path);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return ErrnoOr(EIO);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
  for (const auto& child : node_->children) {
    if (!SameName(child->name, name)) continue;
    if (child->type != type) return type == ElementType::Storage ? STG_E_NOTSTORAGE : STG_E_NOTSTREAM;
    *found = child;
    return 0;
  }
  return STG_E_FILENOTFOUND;
}

int Storage::Create(const QString& name, ElementType type, std::shared_ptr<Node>* created) {
  if (node_->removed) return STG_E_REVERTED;
  if (!IsValidElementName(name)) return STG_E_INVALIDNAME;
  DestroyElement(name);
  auto node = std::make_shared<Node>();
  node->name = name;
  node->type = type;
  node_->children.push_back(node);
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
  auto& children = node_->children;
  const auto it =
      std::find_if(children.begin(), children.end(), [&](const auto& child) { return SameName(child->name, name); });
  if (it == children.end()) return STG_E_FILENOTFOUND;
  MarkRemoved(**it);
  children.erase(it);
  return 0;
}

int Storage::EnumElements(std::vector<StorageElement>* result) const {
  if (result == nullptr) return STG_E_INVALIDPOINTER;
  if (node_->removed) return STG_E_REVERTED;
  result->clear();
  for (const auto& child : node_->children)
    result->push_back({child->name, child->type, child->type == ElementType::Stream ? child->data.size() : 0});
  return 0;
}

int Storage::Commit() {
  if (node_->removed) return STG_E_REVERTED;
  if (node_ != file_->root) return 0;
  QByteArray bytes;
  if (int rc = SerializeCompoundFile(*node_, &bytes); rc != 0) return rc;
  int new_fd = -1;
  if (int rc = ReplaceFile(file_->path, bytes, false, file_->fd, &new_fd); rc != 0) return rc;
  ::close(file_->fd);  // ends the lock on the old file; the new one is locked already
  file_->fd = new_fd;
  return 0;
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

int StgOpenStorage(const QString& path, std::shared_ptr<Storage>* root) {
  if (root == nullptr) return STG_E_INVALIDPOINTER;
  auto file = std::make_shared<OpenFile>();
  file->path = path;
  if (int rc = OpenLocked(path, &file->fd); rc != 0) return rc;
  QByteArray bytes;
  if (int rc = ReadWholeFile(file->fd, &bytes); rc != 0) return rc;
  if (int rc = ParseCompoundFile(bytes, &file->root); rc != 0) return rc;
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
  auto node = file->root;
  *root = std::make_shared<Storage>(std::move(file), std::move(node));
  return 0;
}

}  // namespace platform
