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

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

using StoragePtr = std::shared_ptr<platform::Storage>;

// The meters in memory: number text and record, kept sorted by text as
// entries are added (an entry whose text is changed keeps its place until the
// list is next loaded). The list owns the records; a record keeps its address
// while its entry exists.
class MeterList {
public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const QString& Text(int index) const { return entries_.at(index).text; }
  // Null for an entry without a record.
  tagCOUNTER_DESCR* Record(int index) const { return entries_.at(index).record.get(); }
  // Returns the new entry's index.
  int Add(const QString& text, std::unique_ptr<tagCOUNTER_DESCR> record);
  void SetText(int index, const QString& text) { entries_.at(index).text = text; }
  void Delete(int index);
  void Clear() { entries_.clear(); }
  // -1 when no entry has this text.
  int IndexOf(const QString& text) const;
  QStringList Texts() const;

private:
  struct Entry {
    QString text;
    std::unique_ptr<tagCOUNTER_DESCR> record;
  };
  std::vector<Entry> entries_;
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

class MeterDatabase {
public:
  // Path of the database; set by the first operation when empty.
  QString DbFileName;
  // The meter list (the dialog's CountersListBox).
  MeterList Meters;
  DBProgressCallbacks Progress;

  // Opens the file, creating it with an empty "QXMETERS" when it is missing.
  static int OpenMeterDatabaseFile(const QString& path, StoragePtr* root);

  // Fills the list from the file; called while the list is empty.
  void LoadMeterDatabase();
  // Rewrites the file from the whole list; an empty list leaves the file as it is.
  void SaveMeterDatabase();
  // Writes one meter (number left-padded with '0' to six digits), leaving the others.
  void SaveMeterToDatabase(const QString& number, const tagCOUNTER_DESCR& record);
  // The writer of the one-time conversion of the older INI list:
  // ConvertIniMeterList fills the list, which is written and then emptied.
  // True on success; after a failure the converted entries stay in the list.
  bool SaveConvertedMeterList(const std::function<void()>& ConvertIniMeterList);

  void WriteAllMeters(const StoragePtr& meters);
  static void WriteMeterStreams(const StoragePtr& meters, const QString& name, const tagCOUNTER_DESCR& record);
  void ReadAllMeters(const StoragePtr& meters);
  // 0 when the meter's storage could be opened, else that failure's code.
  static int ReadMeterStreams(const StoragePtr& meters, const QString& name, tagCOUNTER_DESCR* record);

private:
  void EnsureDbFileName();
  // Opens the root and "QXMETERS" for writing (`rebuild`: "QXMETERS" anew,
  // empty); reports failures.
  bool OpenForWriting(bool rebuild, StoragePtr* root, StoragePtr* meters);
  // Commits the root; reports a failure.
  static bool CommitDatabase(const StoragePtr& root);
};
