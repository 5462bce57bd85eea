#pragma once
// An open file handle with the data files' conventions: opened by one side
// (the viewer), read or written by another (the meter object), closed by
// whoever finishes with it. Errors are left in the calling thread's last
// error (platform/SystemError.h) for the error boxes.
//
// A file opened with Create is written to a new file beside the one named
// and takes that name only when Close is called after everything was
// written: a failed or abandoned save never destroys the previous file.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class File {
public:
  File() = default;
  ~File();  // a file being written that was not closed is discarded
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file for reading. False, with the system error, when
  // it cannot be opened (a file already open here is closed first).
  bool Open(const QString& path);
  // Starts writing a new content for `path` (the file need not exist; an
  // existing one stays as it is until Close). False, with the system error,
  // when the new file cannot be made in that folder.
  bool Create(const QString& path);

  bool IsOpen() const { return fd_ >= 0; }
  bool IsWriting() const { return writing_; }
  const QString& Path() const { return path_; }

  // Reads exactly `out.size()` bytes. False when fewer were there: the last
  // error is the system error, or 0 when the file simply ended.
  bool ReadExactly(std::span<std::uint8_t> out);
  // Writes all bytes. False, with the system error (never 0), when not all
  // were written.
  bool WriteAll(std::span<const std::uint8_t> bytes);

  // Position and size in bytes. Size: -1, with the system error, on failure.
  std::int64_t Position() const;
  std::int64_t Size() const;
  bool Seek(std::int64_t position);

  // Reading: closes the handle. Writing: makes the written file durable and
  // puts it in place under the name given to Create, replacing the old file;
  // false, with the system error, when that fails (the old file then stays).
  bool Close();
  // Closes without putting anything in place: a file being written is
  // removed and the old one stays.
  void Discard();

private:
  int fd_ = -1;
  bool writing_ = false;
  QString path_;       // the name the caller gave
  QString temp_path_;  // writing: where the bytes go until Close
};

}  // namespace platform
