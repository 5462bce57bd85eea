#pragma once
// Compound files (OLE structured storage): a root storage holding named
// storages and streams, as the meter database keeps them.
//
// The file is read whole when it is opened and kept in memory while it is
// open. A file opened for writing carries an exclusive lock, one opened for
// reading a shared one; an opener the lock keeps out gets EBUSY. Changes stay
// in memory until the root's Commit, which writes a new file beside the old
// one and renames it over the old one only when it is complete, so a failed
// or interrupted write leaves the previous file as it was. Releasing the root
// without Commit drops the changes.
//
// The file is read and written here, by the published format: version 3
// (512-byte sectors) is written, version 4 is read as well. A header that
// sets a field the format fixes otherwise, or allocation tables, a
// directory chain or a mini FAT whose sectors cannot be followed or
// overlap, make the file unreadable (STG_E_INVALIDFILE). Any other damage
// costs only what it touches: an open trusts no directory link (every entry
// is reached once at most from the root, only through links to entries of
// an element type, under a name that reads whole) and no sector chain (a
// chain that loops, ends early, leaves the file, or runs through a sector
// of another chain or of the format's own structures; a chain into the mini
// stream spoils the small streams kept there too). It leaves out what such
// damage touches and lists it (UnreadableElements), and so does a reader's
// rule of its own given to the open (DamagedStreamRule); an element read
// whole from a damaged entry (a name's length field that disagrees with the
// name, a stream its reader's rule finds damaged but keeps) is listed too,
// and so is every small stream of a mini stream in doubt: one whose chain
// ends before the root entry's size or that another stream's chain runs
// into may have been read from any sectors.
// A reader's rule of where its elements have a place (ElementPlaceRule)
// decides an entry that two storages' trees reach. Writing such a file back
// would lose the elements left out for good, so a writer keeps the original
// first (KeepOriginal). The file's bytes are kept for that only while it
// has unreadable elements. Opening a file for writing also
// removes what a killed Commit left beside it (see RemoveAbandonedWrites in
// platform/File.h).
//
// Every call returns 0 on success or an errno code that ShowErrorBox can
// describe. Handles keep the open file (and its lock) alive; a handle to an
// element that has since been destroyed or replaced answers ESTALE.
// One thread at a time per open file.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

namespace storage_detail {
struct Node;
struct OpenFile;
}  // namespace storage_detail

// Result codes beyond the plain system ones.
constexpr int STG_E_INVALIDNAME = EINVAL;     // element name the format cannot hold
constexpr int STG_E_INVALIDPOINTER = EFAULT;  // missing storage or result place
constexpr int STG_E_FILENOTFOUND = ENOENT;    // no element (or file) of that name
constexpr int STG_E_NOTSTORAGE = ENOTDIR;     // the element is a stream
constexpr int STG_E_NOTSTREAM = EISDIR;       // the element is a storage
constexpr int STG_E_LOCKED = EBUSY;           // another opener holds the file
constexpr int STG_E_INVALIDFILE = EUCLEAN;    // not a compound file, or a damaged one
constexpr int STG_E_REVERTED = ESTALE;        // the element was destroyed or replaced
constexpr int STG_E_TOOLARGE = EFBIG;         // past kMaxCompoundFileSize
constexpr int STG_E_ACCESSDENIED = EACCES;    // a Commit of a file opened for reading

// Larger files are refused when opened; streams cannot grow past it either.
constexpr std::int64_t kMaxCompoundFileSize = 64 * 1024 * 1024;
// Element names are at most 31 UTF-16 characters.
constexpr int kMaxElementNameLength = 31;

// Not empty, at most 31 UTF-16 characters, none of '/', '\', ':', '!' or NUL.
bool IsValidElementName(QStringView name);

enum class ElementType { Storage, Stream };

enum class StorageAccess { Read, ReadWrite };

// A file's identity as it was opened or last committed: another writer that
// replaced the file in between changes at least one of them.
struct FileStamp {
  std::int64_t size = -1;
  std::int64_t modified_ns = 0;  // modification time, ns since the epoch
  // A 128-bit hash of the whole file (XXH3): any change of its bytes shows.
  std::uint64_t content_low = 0;
  std::uint64_t content_high = 0;

  bool operator==(const FileStamp&) const = default;
};

// What a reader's own rule finds of a stream whose chain is whole.
enum class StreamDamage {
  None,
  Named,    // damaged, read as far as it holds: kept, and listed as unreadable
  LeftOut,  // damaged beyond use: taken out and listed
};

// A reader's own rule for a stream whose chain is whole. Given its path from
// below the root ({"QXMETERS", "000124", "INFO_LIST"}, the names as stored),
// its bytes and whether its chain goes on past them. Called during the open,
// once per stream it places.
using DamagedStreamRule = std::function<StreamDamage(std::span<const QString* const> path, const QByteArray& bytes,
                                                     bool chain_carries_on)>;

// A reader's own rule of where its elements have a place: false when an
// element of this name and type has none in the storage at `storage` (its
// path from below the root, the names as stored; empty for the root). An
// entry that the trees of two storages reach stays in the one where it has
// a place, when that is one of them only; the link from the other is the
// stray one.
using ElementPlaceRule =
    std::function<bool(std::span<const QString* const> storage, QStringView name, ElementType type)>;

struct StorageElement {
  QString name;
  ElementType type;
  std::int64_t size;  // bytes of a stream, 0 for a storage
};

class Stream {
public:
  Stream(std::shared_ptr<storage_detail::OpenFile> file, std::shared_ptr<storage_detail::Node> node);
  ~Stream();

  std::int64_t Size() const;
  // Whether the file's chain of this stream went on past the sectors its
  // size takes (a size that shrank, or another writer's leftover); false
  // once the stream is written or the file committed.
  bool ChainCarriesOn() const;
  std::int64_t Position() const { return position_; }
  // Any position from 0 up; writing past the end fills the gap with zeros.
  int Seek(std::int64_t position);
  // Reads up to `count` bytes from the position; fewer at the end of the stream.
  int Read(void* buffer, std::int64_t count, std::int64_t* done);
  // Overwrites from the position, growing the stream as needed (never shrinking it).
  int Write(const void* data, std::int64_t count, std::int64_t* done);

private:
  std::shared_ptr<storage_detail::OpenFile> file_;
  std::shared_ptr<storage_detail::Node> node_;
  std::int64_t position_ = 0;
};

class Storage {
public:
  Storage(std::shared_ptr<storage_detail::OpenFile> file, std::shared_ptr<storage_detail::Node> node);
  ~Storage();

  // Open existing elements; names compare without regard to letter case.
  int OpenStorage(const QString& name, std::shared_ptr<Storage>* result);
  int OpenStream(const QString& name, std::shared_ptr<Stream>* result);
  // Create an empty element, replacing any element of that name.
  int CreateStorage(const QString& name, std::shared_ptr<Storage>* result);
  int CreateStream(const QString& name, std::shared_ptr<Stream>* result);
  int DestroyElement(const QString& name);
  // The children in the order they were read or created.
  int EnumElements(std::vector<StorageElement>* result) const;

  // Root: writes the whole file (see above). Below the root there is nothing
  // to commit. A root opened for reading answers STG_E_ACCESSDENIED.
  int Commit();

  // Root only (empty below it and after a Commit): what the damage the open
  // found touches, each with its path from the root ("QXMETERS/000124",
  // "QXMETERS/000124/INFO_LIST"): the top of every branch left out, an
  // entry in doubt in each of its places, the storage whose tree holds a
  // stray link, the target of a link to no element, an element read whole
  // from a damaged entry (its name's length field, its reader's rule), the
  // root and every small stream read when its mini stream is in doubt
  // (shorter than the root's size, or run into by another stream's chain).
  // An element no link reaches is named where the links that still name it
  // put it, or in a storage whose links are damaged or that holds nothing;
  // else by its own name. Where that is nowhere, or a storage where the
  // reader's rule gives it no place, it is named in the last storage before
  // it in the directory where it has a place and that holds nothing of its
  // name, if any.
  QStringList UnreadableElements() const;
  // Root only: the file as it was opened, or as the last Commit wrote it.
  FileStamp Stamp() const;
  // Root of a file with unreadable elements: writes the file's bytes as they
  // were opened to a new file beside it under the first free name
  // ("QXMeters.db" gives "QXMeters.damaged.db", then "QXMeters.damaged-2.db"
  // ...; a folder takes a name as a file does) and gives its path. ENOENT
  // when there is nothing to keep.
  int KeepOriginal(QString* copy_path);

private:
  int Create(const QString& name, ElementType type, std::shared_ptr<storage_detail::Node>* created);
  int Find(const QString& name, ElementType type, std::shared_ptr<storage_detail::Node>* found) const;

  std::shared_ptr<storage_detail::OpenFile> file_;
  std::shared_ptr<storage_detail::Node> node_;
};

// *is_storage tells whether the file starts with the compound-file signature;
// the result is a code only when the file cannot be read (or is no regular file).
int StgIsStorageFile(const QString& path, bool* is_storage);
// Opens an existing compound file: for reading under a shared lock, for
// writing under an exclusive one. An empty file opened for writing is an
// empty compound file (one emptied by a crash can be written again). `rule`
// may find streams damaged by the reader's own rules, `place` where the
// reader's elements have their place.
int StgOpenStorage(const QString& path, std::shared_ptr<Storage>* root,
                   StorageAccess access = StorageAccess::ReadWrite, const DamagedStreamRule& rule = {},
                   const ElementPlaceRule& place = {});
// Creates a new, empty compound file and opens it; EEXIST when the file exists.
int StgCreateDocfile(const QString& path, std::shared_ptr<Storage>* root);

}  // namespace platform
