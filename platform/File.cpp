#include "platform/File.h"

#include "platform/SystemError.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int ErrnoOr(int fallback) { return errno != 0 ? errno : fallback; }

// What a name that is not a regular file is refused with.
int NotRegularError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a write of `path` replaces: a symbolic link keeps pointing where
// it did, so the file it names gets the new content.
QByteArray ReplacedTarget(const QByteArray& path) {
  struct stat st;
  if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  QByteArray target = path;
  if (char* real = ::realpath(path.constData(), nullptr)) {
    target = real;
    std::free(real);
  }
  return target;
}

// A new file's name beside `target`; RemoveAbandonedWrites knows it by this form.
const QByteArray kTempMark = QByteArrayLiteral(".tmp");
QByteArray TempNameFor(const QByteArray& target) {
  return target + kTempMark + QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

bool IsTempNameFor(const QByteArray& name, const QByteArray& base) {
  if (!name.startsWith(base + kTempMark)) return false;
  const QByteArray tag = name.mid(base.size() + kTempMark.size());
  return !tag.isEmpty() && tag.size() <= 8 &&
         std::all_of(tag.begin(), tag.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// After the rename, so that the new name itself survives a power cut.
int SyncFolderOf(const QByteArray& path) {
  const int dir = ::open(FolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return ErrnoOr(EIO);
  int error = 0;
  if (::fsync(dir) != 0 && errno != EINVAL) error = ErrnoOr(EIO);  // EINVAL: a folder that cannot be synced
  ::close(dir);
  return error;
}

}  // namespace

File::~File() {
  const int saved = errno;  // a destructor on an error path keeps its error
  Discard();
  errno = saved;
}

bool File::Open(const QString& path) {
  Discard();
  const QByteArray name = QFile::encodeName(path);
  // Looked at before opening: opening a pipe blocks, opening a device may
  // act on it.
  struct stat st;
  if (::stat(name.constData(), &st) != 0) {
    SetLastError(ErrnoOr(EIO));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    SetLastError(NotRegularError(st.st_mode));
    return false;
  }
  // Something else may have taken the name since: the open must not wait
  // for it either.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(ErrnoOr(EIO));
    return false;
  }
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    const int code = known ? NotRegularError(st.st_mode) : ErrnoOr(EIO);
    ::close(fd);
    SetLastError(code);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  writing_ = false;
  path_ = path;
  return true;
}

bool File::Create(const QString& path, Placement placement) {
  Discard();
  QByteArray target = QFile::encodeName(path);
  struct stat st;
  bool exists = ::lstat(target.constData(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode) && placement == Placement::Replace) {
    target = ReplacedTarget(target);
    exists = ::stat(target.constData(), &st) == 0;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    SetLastError(EISDIR);
    return false;
  }
  if (exists && placement == Placement::NewName) {
    SetLastError(EEXIST);
    return false;
  }
  // A new name beside the old file: the rename at Close stays in one folder
  // and therefore on one file system.
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TempNameFor(target);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      SetLastError(ErrnoOr(EIO));
      return false;
    }
  }
  if (fd < 0) {
    SetLastError(EEXIST);
    return false;
  }
  fd_ = fd;
  writing_ = true;
  by_name_ = false;
  placement_ = placement;
  path_ = path;
  target_ = target;
  temp_ = temp;
  mode_ = exists && S_ISREG(st.st_mode) ? static_cast<int>(st.st_mode & 07777) : -1;
  return true;
}

bool File::ReadExactly(std::span<std::uint8_t> out) {
  if (fd_ < 0) {
    SetLastError(EBADF);
    return false;
  }
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd_, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(ErrnoOr(EIO));
      return false;
    }
    if (n == 0) {
      SetLastError(0);  // the file ended: a short file, not a system error
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool File::ReadToEnd(std::int64_t max_size, QByteArray* bytes) {
  if (fd_ < 0 || writing_) {
    SetLastError(EBADF);
    return false;
  }
  std::int64_t size = Size();
  if (size < 0) return false;
  // A file already too large is refused before a byte of it is read.
  size = std::max<std::int64_t>(size - std::max<std::int64_t>(Position(), 0), 0);
  if (size > max_size) {
    SetLastError(EFBIG);
    return false;
  }
  QByteArray data;
  // Read until the end, whatever the size said: the file may grow meanwhile.
  data.resize(static_cast<qsizetype>(std::min(size, max_size) + 1));
  qsizetype got = 0;
  for (;;) {
    if (got == data.size()) {
      if (got > max_size) {
        SetLastError(EFBIG);
        return false;
      }
      data.resize(static_cast<qsizetype>(std::min<std::int64_t>(max_size + 1, std::int64_t(got) * 2 + 4096)));
    }
    const ssize_t n = ::read(fd_, data.data() + got, static_cast<std::size_t>(data.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(ErrnoOr(EIO));
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  if (got > max_size) {
    SetLastError(EFBIG);
    return false;
  }
  data.truncate(got);
  *bytes = std::move(data);
  return true;
}

bool File::WriteAll(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || !writing_ || by_name_) {
    SetLastError(EBADF);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(ErrnoOr(EIO));
      return false;
    }
    if (n == 0) {
      SetLastError(ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool File::WriteAll(const QByteArray& bytes) {
  return WriteAll({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
}

std::int64_t File::Position() const {
  if (fd_ < 0) return -1;
  return ::lseek(fd_, 0, SEEK_CUR);
}

std::int64_t File::Size() const {
  struct stat st;
  if (fd_ < 0) {
    SetLastError(EBADF);
    return -1;
  }
  if (::fstat(fd_, &st) != 0) {
    SetLastError(ErrnoOr(EIO));
    return -1;
  }
  return st.st_size;
}

bool File::Seek(std::int64_t position) {
  if (fd_ < 0 || position < 0) {
    SetLastError(fd_ < 0 ? EBADF : EINVAL);
    return false;
  }
  if (::lseek(fd_, position, SEEK_SET) < 0) {
    SetLastError(ErrnoOr(EIO));
    return false;
  }
  return true;
}

QString File::WritePath() {
  if (fd_ < 0 || !writing_) return QString();
  by_name_ = true;
  return QFile::decodeName(temp_);
}

bool File::LockExclusive() {
  if (fd_ < 0 || !writing_) {
    SetLastError(EBADF);
    return false;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    SetLastError(ErrnoOr(EIO));
    return false;
  }
  return true;
}

bool File::Close() {
  if (fd_ < 0) return true;
  if (!writing_) {
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    return true;
  }
  return FinishWrite(nullptr);
}

bool File::CloseKeepingOpen(int* descriptor) {
  if (fd_ < 0 || !writing_ || descriptor == nullptr) {
    SetLastError(EBADF);
    return false;
  }
  return FinishWrite(descriptor);
}

int File::PutInPlace() {
  if (placement_ == Placement::Replace) return ::rename(temp_.constData(), target_.constData()) == 0 ? 0 : ErrnoOr(EIO);
  // A link fails where the name is taken, which a rename would not.
  if (::link(temp_.constData(), target_.constData()) != 0) return ErrnoOr(EIO);
  ::unlink(temp_.constData());
  return 0;
}

bool File::FinishWrite(int* keep) {
  int fd = fd_;
  fd_ = -1;
  int error = 0;
  if (by_name_) {
    // The library wrote through its own handle, perhaps into a file that
    // replaced ours: what the name holds now is the content.
    ::close(fd);
    fd = ::open(temp_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0)
      error = ErrnoOr(EIO);
    else if (::fstat(fd, &st) != 0)
      error = ErrnoOr(EIO);
    else if (!S_ISREG(st.st_mode))
      error = EINVAL;
  }
  if (error == 0 && mode_ >= 0) ::fchmod(fd, static_cast<mode_t>(mode_));  // the old file's permissions
  // The bytes must be on the disk before the name points at them.
  if (error == 0 && ::fsync(fd) != 0) error = ErrnoOr(EIO);
  if (fd >= 0 && (keep == nullptr || error != 0)) {
    if (::close(fd) != 0 && error == 0) error = ErrnoOr(EIO);
    fd = -1;
  }
  bool placed = false;
  if (error == 0) {
    error = PutInPlace();
    placed = error == 0;
  }
  if (error == 0) error = SyncFolderOf(target_);
  if (error != 0) {
    if (fd >= 0) ::close(fd);
    if (!placed) ::unlink(temp_.constData());
  } else if (keep != nullptr) {
    *keep = fd;
  }
  writing_ = false;
  by_name_ = false;
  temp_.clear();
  target_.clear();
  path_.clear();
  if (error != 0) SetLastError(error);
  return error == 0;
}

void File::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (writing_) ::unlink(temp_.constData());
  writing_ = false;
  by_name_ = false;
  temp_.clear();
  target_.clear();
  path_.clear();
}

int RemoveAbandonedWrites(const QString& path) {
  const QByteArray target = ReplacedTarget(QFile::encodeName(path));
  const QByteArray folder = FolderOf(target);
  const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
  DIR* dir = ::opendir(folder.constData());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    struct stat st;
    if (!IsTempNameFor(name, base) || ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  File file;
  return file.Create(path) && file.WriteAll(bytes) && file.Close();
}

bool ReadWholeFile(const QString& path, std::int64_t max_size, QByteArray* bytes) {
  File file;
  return file.Open(path) && file.ReadToEnd(max_size, bytes);
}

}  // namespace platform
