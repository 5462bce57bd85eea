#pragma once
// A file named in bytes rather than text, such as a name that is no UTF-8
// ("café" written in Latin-1): Qt neither lists nor removes it, so
// QTemporaryDir cannot clean it away. Made empty or moved there from a file
// of an ordinary name; removed when the object goes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

class RawNamedFile {
public:
  // An empty file at `name`.
  explicit RawNamedFile(QByteArray name) : name_(std::move(name)) {
    const int fd = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    made_ = fd >= 0;
    if (made_) ::close(fd);
  }
  // The file `from`, renamed to `name`.
  RawNamedFile(QByteArray name, const QString& from) : name_(std::move(name)) {
    made_ = std::rename(QFile::encodeName(from).constData(), name_.constData()) == 0;
  }
  ~RawNamedFile() {
    if (made_) ::unlink(name_.constData());
  }
  RawNamedFile(const RawNamedFile&) = delete;
  RawNamedFile& operator=(const RawNamedFile&) = delete;

  bool Made() const { return made_; }
  // The name as the program's arguments and the file dialogs give it.
  QString Decoded() const { return QFile::decodeName(name_); }

private:
  QByteArray name_;
  bool made_ = false;
};

}  // namespace testsupport
