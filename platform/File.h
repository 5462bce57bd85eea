#pragma once
// Files, opened by one side (the viewer), read or written by another (the
// meter object), closed by whoever finishes with it. Errors are left in the
// calling thread's last error (platform/SystemError.h) for the error boxes.
//
// This is the program's one way of writing a file. A file opened with Create
// is written to a new file beside the one named; Close makes it durable
// (every write checked, the data synced) and only then gives it the name,
// syncing the folder after the rename. A failed or abandoned save removes
// the new file and leaves the previous one as it was. Libraries that write
// only by name write to WritePath() and leave the rest to Close.
//
// Only regular files are opened for reading: a folder, a pipe or a device is
// refused at once (EISDIR, EINVAL) instead of blocking the program.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class File {
public:
  // Where Close puts a new file.
  enum class Placement {
    Replace,  // over the file of that name, if any
    NewName,  // only where no file has that name (EEXIST otherwise)
  };

  File() = default;
  ~File();  // a file being written that was not closed is discarded
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing regular file for reading. False, with the system
  // error, when it cannot be opened (a file already open here is closed first).
  bool Open(const QString& path);
  // Starts writing a new content for `path` (the file need not exist; an
  // existing one stays as it is until Close). False, with the system error,
  // when the new file cannot be made in that folder. A symbolic link keeps
  // pointing where it did: the file it names gets the new content.
  bool Create(const QString& path, Placement placement = Placement::Replace);

  bool IsOpen() const { return fd_ >= 0; }
  bool IsWriting() const { return writing_; }
  const QString& Path() const { return path_; }

  // Reads exactly `out.size()` bytes. False when fewer were there: the last
  // error is the system error, or 0 when the file simply ended.
  bool ReadExactly(std::span<std::uint8_t> out);
  // Reads from the position to the end. False, with the system error (EFBIG
  // when more than `max_size` bytes are there), otherwise.
  bool ReadToEnd(std::int64_t max_size, QByteArray* bytes);
  // Writes all bytes. False, with the system error (never 0), when not all
  // were written.
  bool WriteAll(std::span<const std::uint8_t> bytes);
  bool WriteAll(const QByteArray& bytes);

  // Position and size in bytes. Size: -1, with the system error, on failure.
  std::int64_t Position() const;
  std::int64_t Size() const;
  bool Seek(std::int64_t position);

  // Writing: the name of the new file until Close. A library that can only
  // write by name writes (and may replace) the file there; Close then takes
  // whatever that name holds.
  QString WritePath();
  // Writing: locks the new file exclusively (flock) before it gets its name,
  // so that no other opener ever finds it unlocked.
  bool LockExclusive();

  // Reading: closes the handle. Writing: makes the written file durable and
  // puts it in place under the name given to Create; false, with the system
  // error, when any step fails (the new file is then removed).
  bool Close();
  // Writing: as Close, but the new file stays open (and locked, after
  // LockExclusive); its descriptor goes to the caller, who closes it.
  bool CloseKeepingOpen(int* descriptor);
  // Closes without putting anything in place: a file being written is
  // removed and the old one stays.
  void Discard();

private:
  bool FinishWrite(int* keep);
  int PutInPlace();

  int fd_ = -1;
  bool writing_ = false;
  bool by_name_ = false;  // a library wrote the new file by its name
  Placement placement_ = Placement::Replace;
  QString path_;       // the name the caller gave
  QByteArray target_;  // writing: the name that gets the new file
  QByteArray temp_;    // writing: where the bytes go until Close
  int mode_ = -1;      // writing: the replaced file's permissions, if any
};

// Removes the new files that writes of `path` left beside it when their
// process was killed before Close: regular files named as Create names them
// (the file's name, ".tmp" and a hexadecimal number), nothing else. Only for
// a caller that knows no write of `path` runs meanwhile (one that holds the
// file's exclusive lock). Returns how many it removed.
int RemoveAbandonedWrites(const QString& path);

// The whole content through File::Create, WriteAll and Close. False, with
// the system error, when it could not be written; the old file then stays.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// The whole content of a regular file of at most `max_size` bytes. False,
// with the system error (EFBIG when the file is larger), otherwise.
bool ReadWholeFile(const QString& path, std::int64_t max_size, QByteArray* bytes);

}  // namespace platform
