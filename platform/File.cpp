#include "platform/File.h"

#include "platform/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int ErrnoOr(int fallback) { return errno != 0 ? errno : fallback; }

// After the rename, so that the new name itself survives a power cut.
void SyncFolderOf(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);  // the file is in place already; nothing to undo here
  ::close(dir);
}

}  // namespace

File::~File() {
  const int saved = errno;  // a destructor on an error path keeps its error
  Discard();
  errno = saved;
}

bool File::Open(const QString& path) {
  Discard();
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(ErrnoOr(EIO));
    return false;
  }
  fd_ = fd;
  writing_ = false;
  path_ = path;
  return true;
}

bool File::Create(const QString& path) {
  Discard();
  const QByteArray target = QFile::encodeName(path);
  struct stat old_stat;
  const bool old_exists = ::stat(target.constData(), &old_stat) == 0;
  if (old_exists && S_ISDIR(old_stat.st_mode)) {
    SetLastError(EISDIR);
    return false;
  }
  // A new name beside the old file: the rename at Close stays in one folder
  // and therefore on one file system.
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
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
  if (old_exists) ::fchmod(fd, old_stat.st_mode & 07777);
  fd_ = fd;
  writing_ = true;
  path_ = path;
  temp_path_ = QFile::decodeName(temp);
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

bool File::WriteAll(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || !writing_) {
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

bool File::Close() {
  if (fd_ < 0) return true;
  if (!writing_) {
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    return true;
  }
  const QByteArray temp = QFile::encodeName(temp_path_);
  const QByteArray target = QFile::encodeName(path_);
  int error = 0;
  // The bytes must be on the disk before the name points at them.
  if (::fsync(fd_) != 0) error = ErrnoOr(EIO);
  if (::close(fd_) != 0 && error == 0) error = ErrnoOr(EIO);
  fd_ = -1;
  if (error == 0 && ::rename(temp.constData(), target.constData()) != 0) error = ErrnoOr(EIO);
  if (error != 0) {
    ::unlink(temp.constData());
  } else {
    SyncFolderOf(path_);
  }
  writing_ = false;
  temp_path_.clear();
  path_.clear();
  if (error != 0) SetLastError(error);
  return error == 0;
}

void File::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (writing_) ::unlink(QFile::encodeName(temp_path_).constData());
  writing_ = false;
  temp_path_.clear();
  path_.clear();
}

}  // namespace platform
