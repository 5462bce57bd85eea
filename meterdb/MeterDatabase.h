#pragma once
// The meter database "QXMeters.db" and the meter list it fills.
//
// The file is a compound file: the storage "QXMETERS" holds one storage per
// meter, named by its number (six digits or more), with the streams
// "METER_DESCR" (tagCOUNTER_DESCR) and "INFO_LIST" (the meter's text lines).
// It is never held open: each operation opens it, works and closes it. A
// writing operation puts the new file in place only when it is complete, so
// a failed save leaves the database as it was.
//
// The parameters dialog owns one MeterDatabase; the reading window, the
// data-file loader and the viewer reach its list through the dialog. Every
// operation reports its own failures in a system-error box and raises nothing
// of its own. GUI thread only.

#include "meterdb/CounterDescr.h"
#include "platform/CompoundFile.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using StoragePtr = std::shared_ptr<platform::Storage>;

// The meters in memory: number text and record, kept sorted by text as
// entries are added (an entry whose text is changed keeps its place until the
// list is next loaded). The list owns the records; a record keeps its address
// while its entry exists.
class MeterList {
public:
  MeterList() = default;
  // A copy holds copies of the records: the list as it was, to go back to.
  MeterList(const MeterList& other) { *this = other; }
  MeterList& operator=(const MeterList& other);
  MeterList(MeterList&&) = default;
  MeterList& operator=(MeterList&&) = default;

  int Count() const { return static_cast<int>(entries_.size()); }
  const QString& Text(int index) const { return entries_.at(index).text; }
  // Null for an entry without a record.
  tagCOUNTER_DESCR* Record(int index) const { return entries_.at(index).record.get(); }
  // Returns the new entry's index.
  int Add(const QString& text, std::unique_ptr<tagCOUNTER_DESCR> record);
  void SetText(int index, const QString& text) { entries_.at(index).text = text; }
  void Delete(int index);
  void Clear() {
    entries_.clear();
    emptied_by_delete_ = false;
  }
  // Empty because its last entry was deleted (the user's deletions), not
  // cleared (a list the program drops to read it again).
  bool EmptiedByDelete() const { return entries_.empty() && emptied_by_delete_; }
  // -1 when no entry has this text.
  int IndexOf(const QString& text) const;
  QStringList Texts() const;

private:
  struct Entry {
    QString text;
    std::unique_ptr<tagCOUNTER_DESCR> record;
  };
  std::vector<Entry> entries_;
  bool emptied_by_delete_ = false;
};

// The progress window (TDBProgressFrm) and the count label as the dialog
// connects them; a call is skipped when its callback is not set.
struct DBProgressCallbacks {
  // Shows the window: a running (marquee) bar, or a stepped bar with the
  // range 0..max (max < 0 leaves the range as it is).
  std::function<void(bool running, int max)> Show;
  // TDBProgressFrm::ShowStep: caption, and the bar's position when >= 0.
  std::function<void(const QString& caption, int position)> ShowStep;
  std::function<void()> Close;
  // The "Кол-во элементов:" label (CounterCount).
  std::function<void(int count)> SetCounterCount;
};

// Below a storage; a missing parent or result place gives STG_E_INVALIDPOINTER.
int OpenOrCreateSubStorage(const StoragePtr& parent, const QString& name, StoragePtr* result);
int OpenSubStorage(const StoragePtr& parent, const QString& name, StoragePtr* result);
int OpenOrCreateStream(const StoragePtr& parent, const QString& name, std::shared_ptr<platform::Stream>* result);
int OpenStream(const StoragePtr& parent, const QString& name, std::shared_ptr<platform::Stream>* result);

// The program folder's "QXMeters.db".
QString DefaultDbFileName();

// A file's UnreadableElements, to look paths up in without regard to letter
// case. The set is made at the first lookup: a damaged directory may name
// hundreds of thousands of elements, and most loads look none of them up.
class DamagedPaths {
public:
  DamagedPaths() = default;
  explicit DamagedPaths(QStringList unreadable) : unreadable_(std::move(unreadable)) {}
  bool Contains(const QString& path) const;
  // Whether `path`, a storage above it or anything below it is named.
  bool Touches(const QString& path) const;

private:
  QStringList unreadable_;
  mutable std::optional<QSet<QString>> upper_;
  mutable std::optional<QSet<QString>> above_;  // every storage that holds a named element, upper case
};

// The name of a meter's storage and list entry: the number left-padded with
// '0' to six digits; longer numbers keep all their digits.
QString PaddedMeterNumber(const QString& number);

class MeterDatabase {
public:
  // Path of the database; set by the first operation when empty.
  QString DbFileName;
  // The meter list (the dialog's CountersListBox).
  MeterList Meters;
  DBProgressCallbacks Progress;

  // Opens the file, creating it with an empty "QXMETERS" when it is missing.
  // A file that exists is opened for reading only when asked, so that a
  // read-only file or medium can still be read. A meter's record shorter
  // than 108 bytes, and a text that its stream's shrunken size cuts (no NUL
  // within it, the chain going on), are named as damaged, as the
  // compound-file layer's own damage is, and read as far as they hold:
  // the record's bytes, the text's lines before the cut.
  static int OpenMeterDatabaseFile(const QString& path, StoragePtr* root,
                                   platform::StorageAccess access = platform::StorageAccess::ReadWrite);

  // Whether the database file exists (the conversion of the older list runs
  // only while it does not).
  bool DatabaseFileExists();

  // Fills the list from the file; called while the list is empty. A file
  // whose directory holds elements that cannot be read is reported, naming
  // them. One box at most: the first failure is reported, the rest follow
  // from it or say nothing further.
  // A list read with meters whose every entry was then deleted is not read
  // again (one cleared is): that empty list is the one the next whole-list
  // save writes.
  void LoadMeterDatabase();
  // Rewrites the file from the whole list. An empty list is written (an
  // empty "QXMETERS") only when the user emptied a list read from the file;
  // one never read, or read empty, leaves the file as it is.
  // It never removes a meter from the file that this copy did not delete:
  // when another running copy has changed the file since this one loaded it,
  // or the list was never read (a load that failed), the file's list is read
  // again, this copy's changes are applied to it, and the user is told. A
  // file found without meters (deleted or emptied meanwhile) gets this
  // copy's list. A meter the file holds damaged is never taken from it:
  // this copy's stays (the damaged file is kept beside). So does one whose
  // path, a storage above it or anything in it is named among the file's
  // unreadable elements, or that lacks a stream in a damaged file: its
  // record or name may be another's.
  void SaveMeterDatabase();
  // Writes one meter (number left-padded with '0' to six digits), leaving the
  // others; of a damaged file, every meter of the list it holds damaged, or
  // without one of its streams, is written as the list has it. A file that holds no meter (deleted or
  // emptied since the list was read) is no list of another copy's: it gets
  // the whole list, as a whole-list save would write it.
  void SaveMeterToDatabase(const QString& number, const tagCOUNTER_DESCR& record);
  // The writer of the one-time conversion of the older INI list:
  // ConvertIniMeterList fills the list, which is written and then emptied.
  // True on success; after a failure the converted entries stay in the list.
  bool SaveConvertedMeterList(const std::function<void()>& ConvertIniMeterList);

  void WriteAllMeters(const StoragePtr& meters);
  static void WriteMeterStreams(const StoragePtr& meters, const QString& name, const tagCOUNTER_DESCR& record);
  // `named`: what the file's damage touches; a record missing for that
  // reason was named already and gets no box of its own.
  void ReadAllMeters(const StoragePtr& meters, const DamagedPaths& named = {});
  // What reading one meter found.
  struct MeterStreams {
    int code = 0;       // 0 when the meter's storage could be opened, else that failure's code
    bool whole = true;  // its record and its lines read as stored, nothing of them damaged
    // The first failure to report (one named among `named` is not), empty for none.
    QString failure;
    int failure_code = 0;
  };
  static MeterStreams ReadMeterStreams(const StoragePtr& meters, const QString& name, tagCOUNTER_DESCR* record,
                                       const DamagedPaths& named = {});

private:
  using Snapshot = std::map<QString, tagCOUNTER_DESCR>;

  void EnsureDbFileName();
  // Opens the root and "QXMETERS" for writing; reports failures. A damaged
  // file's original is kept beside it first: the rewrite drops what could
  // not be read.
  bool OpenForWriting(StoragePtr* root, StoragePtr* meters);
  // Commits the root; reports a failure.
  static bool CommitDatabase(const StoragePtr& root);
  // A load's box: only its first failure is shown.
  void LoadBox(const QString& message, int code);
  // Of a file with unreadable elements: writes each meter of the list but
  // `except` that the file does not hold whole as the list has it, and
  // takes out what is left of `except` when it is not held whole.
  void RestoreDamagedMeters(const StoragePtr& root, const StoragePtr& meters, const QString& except);
  // The list was read from the file with meters, and every one of them has
  // been deleted since.
  bool EmptiedByUser() const;
  // Whether the "QXMETERS" storage holds any meter.
  static bool HoldsMeters(const StoragePtr& meters);
  // Whether the file holds the meter as written: read whole (into
  // `record`), neither it, a storage above it nor anything in it named
  // among `named`, and, in a `damaged_file`, with both its streams.
  static bool HeldWhole(const StoragePtr& meters, const QString& name, const DamagedPaths& named,
                        bool damaged_file, tagCOUNTER_DESCR* record);
  // Whether the meter's storage holds its record and its text: a meter of a
  // damaged file without one may have lost it to the damage.
  static bool HasBothStreams(const StoragePtr& meters, const QString& name);
  // Whether the open file is the one this copy loaded or last wrote.
  bool IsKnownFile(const StoragePtr& root) const;
  // Applies this copy's changes since `known_` to the meters of the open
  // file and makes the result the list; the message to show after the save
  // when the file held meters this copy had not known, else empty.
  QString MergeWithFile(const StoragePtr& root, const StoragePtr& meters);
  Snapshot TakeSnapshot() const;

  // The file as this copy last read or wrote it, and the list it held then.
  std::optional<platform::FileStamp> known_stamp_;
  Snapshot known_;
  bool load_box_shown_ = false;
};
