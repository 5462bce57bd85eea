#include "meterdb/MeterDatabase.h"

#include "common/Uses.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <algorithm>
#include <span>
#include <stdexcept>

using platform::Stream;

namespace {

const QString kFileName = QStringLiteral("QXMeters.db");
const QString kMetersStorage = QStringLiteral("QXMETERS");
const QString kDescrStream = QStringLiteral("METER_DESCR");
const QString kInfoStream = QStringLiteral("INFO_LIST");

// Messages, as the users know them.
const QString kCannotCreateMetersStorage = QStringLiteral("Не удалось создать хранилище QXMETERS");
const QString kCannotCreateFile = QStringLiteral("Не удалось создать файл базы данных QXMeters.db");
const QString kCannotOpenFile = QStringLiteral("Не удалось открыть файл базы данных QXMeters.db");
const QString kCannotOpenMetersStorage = QStringLiteral("Не удалось открыть хранилище QXMETERS");
const QString kCannotOpenMeterStorage = QStringLiteral("Ошибка открытия хранилища в файле QXMeters.db");
const QString kCannotOpenStream = QStringLiteral("Ошибка открытия потока в файле QXMeters.db");
const QString kCannotWriteDescr = QStringLiteral("Ошибка записи параметров теплосчетчика в файл QXMeters.db");
const QString kCannotReadDescr = QStringLiteral("Ошибка четния параметров теплосчетчика из файла QXMeters.db");
const QString kUnreadableElements = QStringLiteral("\nНе удалось прочитать: ");
const QString kReadOnlyFile =
    QStringLiteral("Файл базы данных QXMeters.db доступен только для чтения. Изменения не сохранены.");
const QString kCannotKeepOriginal =
    QStringLiteral("Не удалось сохранить копию повреждённого файла QXMeters.db. Изменения не сохранены.");
const QString kOriginalKept = QStringLiteral(
    "Файл базы данных QXMeters.db повреждён: не все его записи удалось прочитать.\n"
    "Перед сохранением исходный файл сохранён как %1");
const QString kChangedByAnotherCopy = QStringLiteral(
    "Файл базы данных QXMeters.db был изменён другой копией программы.\n"
    "Список приборов прочитан из файла заново, изменения этой копии внесены в него.");
const QString kListNotRead = QStringLiteral(
    "Список приборов не был прочитан из файла базы данных QXMeters.db.\n"
    "Приборы из файла сохранены вместе с изменениями этой копии.");
const QString kInformationCaption = QStringLiteral("Информация");
// The description of a damaged file in its boxes, in place of the system's text.
const QString kDamagedFile = QStringLiteral("Файл базы данных QXMeters.db повреждён");

const QString kLoadStep = QStringLiteral("Открытие базы данных...");
const QString kSaveStep = QStringLiteral("Сохранение базы данных...");

// Shows the progress window for a phase and closes it however the phase ends.
class ProgressPhase {
public:
  ProgressPhase(const DBProgressCallbacks& progress, bool running, int max) : progress_(progress) {
    if (progress_.Show) progress_.Show(running, max);
  }
  ~ProgressPhase() {
    if (progress_.Close) progress_.Close();
  }
  ProgressPhase(const ProgressPhase&) = delete;
  ProgressPhase& operator=(const ProgressPhase&) = delete;

private:
  const DBProgressCallbacks& progress_;
};

// The unreadable elements as the load's message names them: a damaged
// directory may hold thousands, which no box can show.
QString NamesOf(const QStringList& lost) {
  constexpr int kNamed = 20;
  if (lost.size() <= kNamed) return lost.join(QStringLiteral(", "));
  return lost.mid(0, kNamed).join(QStringLiteral(", ")) + QStringLiteral(" и ещё ") +
         QString::number(lost.size() - kNamed);
}

// A write refused by the file's or the medium's permissions.
bool IsReadOnlyError(int code) { return code == EACCES || code == EPERM || code == EROFS; }

// A failure's box. A damaged file is described in the program's words: the
// system's text for the code means nothing to a user.
void ShowDatabaseError(const QString& message, int code) {
  if (code == platform::STG_E_INVALIDFILE)
    ShowErrorBox(message, code, kDamagedFile);
  else
    ShowErrorBox(message, code);
}

// Whether the load's box named a meter's storage (or what holds it).
bool NamedMeter(const DamagedPaths& named, const QString& meter) {
  return named.Contains(kMetersStorage) || named.Contains(kMetersStorage + u'/' + meter);
}

// Whether the load's box named a meter's stream or a storage above it.
bool Named(const DamagedPaths& named, const QString& meter, const QString& stream) {
  return NamedMeter(named, meter) || named.Contains(kMetersStorage + u'/' + meter + u'/' + stream);
}

// A text with no NUL within its stream while the chain goes on lost what
// its stream's size no longer takes (a size that shrank).
bool TextCut(const QByteArray& bytes, bool chain_carries_on) { return chain_carries_on && !InfoListEnds(bytes); }

// The database's own rules for the streams of a meter whose chains are
// whole: a record shorter than its 108 bytes, or a cut text, is damaged:
// named at the load, and the original is kept at the next save. What
// either holds is read: the record's bytes as far as they go, the text's
// lines before the cut. A record of no model the program knows holds
// another's bytes: named, and read as it stands.
platform::StreamDamage DatabaseStreamDamage(std::span<const QString* const> path, const QByteArray& bytes,
                                            bool chain_carries_on) {
  using platform::StreamDamage;
  if (path.size() != 3 || path[0]->compare(kMetersStorage, Qt::CaseInsensitive) != 0) return StreamDamage::None;
  if (path[2]->compare(kDescrStream, Qt::CaseInsensitive) == 0)
    return bytes.size() < static_cast<qsizetype>(kCounterDescrSize) || !StoresKnownModel(bytes) ? StreamDamage::Named
                                                                                                : StreamDamage::None;
  if (path[2]->compare(kInfoStream, Qt::CaseInsensitive) == 0 && TextCut(bytes, chain_carries_on))
    return StreamDamage::Named;
  return StreamDamage::None;
}

// Where the database's elements have their place: "QXMETERS" in the root,
// the meters in "QXMETERS", a meter's record and text in the meter, and
// nothing else in a meter. A link to one of them from any other storage's
// tree is a stray one: a meter's link to a stream of another program's
// beside the meters must not cost the meters reached through that stream.
bool HasDatabasePlace(std::span<const QString* const> storage, QStringView name, platform::ElementType type) {
  // Asked of every lost element: names as written are compared as bytes first.
  auto is = [](QStringView a, const QString& b) {
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
  };
  const bool below_meters = !storage.empty() && is(*storage[0], kMetersStorage);
  if (type == platform::ElementType::Storage)
    return is(name, kMetersStorage) ? storage.empty() : below_meters && storage.size() == 1;
  const bool in_meter = below_meters && storage.size() == 2;
  if (is(name, kDescrStream) || is(name, kInfoStream)) return in_meter;
  return !in_meter;
}

}  // namespace

QString PaddedMeterNumber(const QString& number) { return number.rightJustified(6, u'0'); }

bool DamagedPaths::Contains(const QString& path) const {
  if (unreadable_.isEmpty()) return false;
  if (!upper_) {
    upper_.emplace();
    upper_->reserve(unreadable_.size());
    for (const QString& named : unreadable_) upper_->insert(named.toUpper());
  }
  return upper_->contains(path.toUpper());
}

bool DamagedPaths::Touches(const QString& path) const {
  if (unreadable_.isEmpty()) return false;
  if (!above_) {
    above_.emplace();
    for (const QString& named : unreadable_)
      for (qsizetype slash = named.indexOf(u'/'); slash >= 0; slash = named.indexOf(u'/', slash + 1))
        above_->insert(named.left(slash).toUpper());
  }
  const QString upper = path.toUpper();
  if (Contains(upper) || above_->contains(upper)) return true;
  for (qsizetype slash = upper.indexOf(u'/'); slash >= 0; slash = upper.indexOf(u'/', slash + 1))
    if (upper_->contains(upper.left(slash))) return true;
  return false;
}

// ---- MeterList ---------------------------------------------------------------

int MeterList::Add(const QString& text, std::unique_ptr<tagCOUNTER_DESCR> record) {
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), text, [](const QString& t, const Entry& e) {
    return t.compare(e.text, Qt::CaseInsensitive) < 0;
  });
  const auto index = at - entries_.begin();
  entries_.insert(at, Entry{text, std::move(record)});
  return static_cast<int>(index);
}

MeterList& MeterList::operator=(const MeterList& other) {
  if (this == &other) return *this;
  std::vector<Entry> entries;
  entries.reserve(other.entries_.size());
  for (const Entry& e : other.entries_)
    entries.push_back({e.text, e.record ? std::make_unique<tagCOUNTER_DESCR>(*e.record) : nullptr});
  entries_ = std::move(entries);
  emptied_by_delete_ = other.emptied_by_delete_;
  return *this;
}

void MeterList::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("MeterList::Delete");
  entries_.erase(entries_.begin() + index);
  if (entries_.empty()) emptied_by_delete_ = true;
}

int MeterList::IndexOf(const QString& text) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_[i].text == text) return i;
  return -1;
}

QStringList MeterList::Texts() const {
  QStringList texts;
  for (const Entry& e : entries_) texts << e.text;
  return texts;
}

// ---- element helpers ---------------------------------------------------------

int OpenOrCreateSubStorage(const StoragePtr& parent, const QString& name, StoragePtr* result) {
  if (!parent || result == nullptr) return platform::STG_E_INVALIDPOINTER;
  if (parent->OpenStorage(name, result) == 0) return 0;
  return parent->CreateStorage(name, result);
}

int OpenSubStorage(const StoragePtr& parent, const QString& name, StoragePtr* result) {
  if (!parent || result == nullptr) return platform::STG_E_INVALIDPOINTER;
  return parent->OpenStorage(name, result);
}

int OpenOrCreateStream(const StoragePtr& parent, const QString& name, std::shared_ptr<Stream>* result) {
  if (!parent || result == nullptr) return platform::STG_E_INVALIDPOINTER;
  if (parent->OpenStream(name, result) == 0) return 0;
  return parent->CreateStream(name, result);
}

int OpenStream(const StoragePtr& parent, const QString& name, std::shared_ptr<Stream>* result) {
  if (!parent || result == nullptr) return platform::STG_E_INVALIDPOINTER;
  return parent->OpenStream(name, result);
}

QString DefaultDbFileName() { return platform::ProgramFolder() + u'/' + kFileName; }

// ---- MeterDatabase -------------------------------------------------------------

int MeterDatabase::OpenMeterDatabaseFile(const QString& path, StoragePtr* root, platform::StorageAccess access) {
  if (platform::PathExists(path)) {
    bool is_storage = false;
    if (int rc = platform::StgIsStorageFile(path, &is_storage); rc != 0) return rc;
    // fails for a file of another kind
    return platform::StgOpenStorage(path, root, access, DatabaseStreamDamage, HasDatabasePlace);
  }
  if (int rc = platform::StgCreateDocfile(path, root); rc != 0) return rc;
  // A new file always holds an empty "QXMETERS".
  StoragePtr meters;
  int rc = OpenOrCreateSubStorage(*root, kMetersStorage, &meters);
  meters.reset();
  if (rc == 0) rc = (*root)->Commit();
  if (rc != 0) {
    ShowDatabaseError(kCannotCreateMetersStorage, rc);
    root->reset();
  }
  return rc;
}

void MeterDatabase::EnsureDbFileName() {
  if (DbFileName.isEmpty()) DbFileName = DefaultDbFileName();
}

bool MeterDatabase::DatabaseFileExists() {
  EnsureDbFileName();
  return platform::PathExists(DbFileName);
}

void MeterDatabase::LoadMeterDatabase() {
  EnsureDbFileName();
  // The user's own empty list is the working copy, not a list to fill.
  if (EmptiedByUser()) return;
  // Until the load succeeds, this copy knows nothing of the file.
  known_stamp_.reset();
  known_.clear();
  load_box_shown_ = false;
  StoragePtr root;
  if (int rc = OpenMeterDatabaseFile(DbFileName, &root, platform::StorageAccess::Read); rc != 0) {
    LoadBox(kCannotOpenFile, rc);
    return;
  }
  const QStringList lost = root->UnreadableElements();
  if (!lost.isEmpty()) LoadBox(kCannotReadDescr + kUnreadableElements + NamesOf(lost), platform::STG_E_INVALIDFILE);
  StoragePtr meters;
  if (int rc = OpenSubStorage(root, kMetersStorage, &meters); rc != 0) {
    LoadBox(kCannotOpenMetersStorage, rc);
    return;
  }
  {
    ProgressPhase phase(Progress, true, 100);
    ReadAllMeters(meters, DamagedPaths(lost));
  }
  known_stamp_ = root->Stamp();
  known_ = TakeSnapshot();
}

void MeterDatabase::LoadBox(const QString& message, int code) {
  if (load_box_shown_) return;
  load_box_shown_ = true;
  ShowDatabaseError(message, code);
}

void MeterDatabase::ReadAllMeters(const StoragePtr& meters, const DamagedPaths& named) {
  std::vector<platform::StorageElement> elements;
  meters->EnumElements(&elements);
  for (const auto& element : elements) {
    if (element.type != platform::ElementType::Storage) continue;
    auto record = std::make_unique<tagCOUNTER_DESCR>();
    if (Progress.ShowStep) Progress.ShowStep(kLoadStep, 10);
    const MeterStreams read = ReadMeterStreams(meters, element.name, record.get(), named);
    if (!read.failure.isEmpty()) LoadBox(read.failure, read.failure_code);
    if (read.code == 0) Meters.Add(element.name, std::move(record));
  }
  if (Progress.SetCounterCount) Progress.SetCounterCount(Meters.Count());
}

MeterDatabase::MeterStreams MeterDatabase::ReadMeterStreams(const StoragePtr& meters, const QString& name,
                                                            tagCOUNTER_DESCR* record, const DamagedPaths& named) {
  MeterStreams read;
  auto failed = [&](const QString& message, int code) {
    if (read.failure.isEmpty()) {
      read.failure = message;
      read.failure_code = code;
    }
  };
  StoragePtr meter;
  if (int rc = OpenSubStorage(meters, name, &meter); rc != 0) {
    failed(kCannotOpenMeterStorage, rc);
    read.code = rc;
    read.whole = false;
    return read;
  }

  std::shared_ptr<Stream> stream;
  if (int rc = OpenStream(meter, kDescrStream, &stream); rc == 0) {
    CounterDescrBytes bytes{};  // zeros where nothing could be read
    std::int64_t done = 0;
    rc = stream->Read(bytes.data(), bytes.size(), &done);
    // A short record is a damaged one as much as a failed read.
    if (rc == 0 && done < static_cast<std::int64_t>(bytes.size())) rc = ENODATA;
    if (rc != 0) {
      failed(kCannotReadDescr, rc);
      read.whole = false;
    }
    DecodeCounterDescr(bytes, record);
    stream.reset();
  } else if (Named(named, name, kDescrStream)) {
    read.whole = false;  // reported already
  } else {
    failed(kCannotOpenStream, rc);  // a meter stored without its record: read as it stands
  }

  record->INFOLINES.clear();
  if (OpenStream(meter, kInfoStream, &stream) == 0) {
    // The whole stream: the text ends at its NUL, however long it is.
    QByteArray bytes(static_cast<qsizetype>(stream->Size()), '\0');
    std::int64_t done = 0;
    if (stream->Read(bytes.data(), bytes.size(), &done) == 0 && done > 0) {
      bytes.truncate(static_cast<qsizetype>(done));
      if (TextCut(bytes, stream->ChainCarriesOn())) {
        // Named at the open; the line the cut falls in is not the user's text.
        record->INFOLINES = DecodeInfoListBeforeCut(bytes);
        read.whole = false;
      } else {
        record->INFOLINES = DecodeInfoList(bytes);
      }
    }
  } else if (Named(named, name, kInfoStream)) {
    read.whole = false;  // missing for its damage, not for want of lines
  }
  return read;
}

bool MeterDatabase::OpenForWriting(StoragePtr* root, StoragePtr* meters) {
  EnsureDbFileName();
  if (int rc = OpenMeterDatabaseFile(DbFileName, root); rc != 0) {
    // Refused writing is "read-only" only for a file that can be read.
    bool is_storage = false;
    const bool read_only = IsReadOnlyError(rc) && platform::PathExists(DbFileName) &&
                           platform::StgIsStorageFile(DbFileName, &is_storage) == 0;
    ShowDatabaseError(read_only ? kReadOnlyFile : kCannotCreateFile, rc);
    return false;
  }
  if (!(*root)->UnreadableElements().isEmpty()) {
    QString copy;
    if (int rc = (*root)->KeepOriginal(&copy); rc != 0) {
      ShowDatabaseError(kCannotKeepOriginal, rc);
      root->reset();
      return false;
    }
    platform::MessageBox(kOriginalKept.arg(copy), kInformationCaption,
                         platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
  }
  if (int rc = OpenOrCreateSubStorage(*root, kMetersStorage, meters); rc != 0) {
    ShowDatabaseError(kCannotOpenMetersStorage, rc);
    root->reset();
    return false;
  }
  return true;
}

bool MeterDatabase::CommitDatabase(const StoragePtr& root) {
  if (int rc = root->Commit(); rc != 0) {
    ShowDatabaseError(IsReadOnlyError(rc) ? kReadOnlyFile : kCannotWriteDescr, rc);
    return false;
  }
  return true;
}

bool MeterDatabase::EmptiedByUser() const { return Meters.EmptiedByDelete() && known_stamp_ && !known_.empty(); }

bool MeterDatabase::IsKnownFile(const StoragePtr& root) const { return known_stamp_ && *known_stamp_ == root->Stamp(); }

MeterDatabase::Snapshot MeterDatabase::TakeSnapshot() const {
  Snapshot snapshot;
  for (int i = 0; i < Meters.Count(); ++i)
    if (const tagCOUNTER_DESCR* record = Meters.Record(i)) snapshot.emplace(Meters.Text(i), *record);
  return snapshot;
}

QString MeterDatabase::MergeWithFile(const StoragePtr& root, const StoragePtr& meters) {
  // The file's meters read whole; a damaged one is never taken, this copy's
  // stays in its place. In a damaged file a meter that the damage touches
  // or that lacks a stream may hold another's record or stand under
  // another's name: it is not taken either.
  Snapshot theirs;
  std::vector<platform::StorageElement> elements;
  meters->EnumElements(&elements);
  const QStringList unreadable = root->UnreadableElements();
  bool whole = unreadable.isEmpty();
  const DamagedPaths named(unreadable);
  for (const auto& element : elements) {
    if (element.type != platform::ElementType::Storage) continue;
    tagCOUNTER_DESCR record;
    if (HeldWhole(meters, element.name, named, !unreadable.isEmpty(), &record))
      theirs.emplace(element.name, std::move(record));
    else
      whole = false;
  }
  // A meter missing from the file is taken as deleted by another copy only
  // when the file was read whole and is a list at all: a file without
  // meters may as well have been lost or emptied as edited, and taking that
  // for deletions would lose this copy's meters.
  const bool deletions = whole && !theirs.empty();

  // What this copy left as it was takes the file's state, deletions
  // included; what it added, changed or deleted stays so.
  bool counted = true;  // the count shown is still the list's
  for (int i = Meters.Count() - 1; i >= 0; --i) {
    tagCOUNTER_DESCR* record = Meters.Record(i);
    if (record == nullptr) continue;
    const auto known = known_.find(Meters.Text(i));
    if (known == known_.end() || !(known->second == *record)) continue;
    const auto now = theirs.find(Meters.Text(i));
    if (now != theirs.end()) {
      *record = now->second;
    } else if (deletions) {
      Meters.Delete(i);
      counted = false;
    }
  }
  for (const auto& [text, record] : theirs) {
    if (known_.contains(text) || Meters.IndexOf(text) >= 0) continue;
    Meters.Add(text, std::make_unique<tagCOUNTER_DESCR>(record));
    counted = false;
  }
  if (!counted && Progress.SetCounterCount) Progress.SetCounterCount(Meters.Count());

  // Told only when the file held what this copy had not known.
  bool news = false;
  for (const auto& [text, record] : theirs) {
    const auto known = known_.find(text);
    news = news || known == known_.end() || !(known->second == record);
  }
  for (const auto& entry : known_) news = news || (deletions && !theirs.contains(entry.first));
  if (!news) return QString();
  return known_stamp_ ? kChangedByAnotherCopy : kListNotRead;
}

void MeterDatabase::SaveMeterDatabase() {
  // An empty list is written only when it is the user's: a list that was
  // never read (a load that failed), or read empty, leaves the file as it is.
  if (Meters.Count() == 0 && !EmptiedByUser()) return;
  StoragePtr root, meters;
  if (!OpenForWriting(&root, &meters)) return;
  // A list that was never read, or a file changed since, is merged: the
  // save keeps every meter of the file that this copy did not delete.
  const QString merged = IsKnownFile(root) ? QString() : MergeWithFile(root, meters);
  meters.reset();
  root->DestroyElement(kMetersStorage);  // rebuilt from the list
  if (int rc = OpenOrCreateSubStorage(root, kMetersStorage, &meters); rc != 0) {
    ShowDatabaseError(kCannotOpenMetersStorage, rc);
    return;
  }
  {
    ProgressPhase phase(Progress, false, Meters.Count());
    WriteAllMeters(meters);
  }
  meters.reset();
  if (!CommitDatabase(root)) return;
  known_stamp_ = root->Stamp();
  known_ = TakeSnapshot();
  if (!merged.isEmpty())
    platform::MessageBox(merged, kInformationCaption,
                         platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
}

void MeterDatabase::SaveMeterToDatabase(const QString& number, const tagCOUNTER_DESCR& record) {
  StoragePtr root, meters;
  if (!OpenForWriting(&root, &meters)) return;
  // Written into a file that another copy changed, the stamp stays old, so
  // that the next whole-list save still takes that copy's changes in.
  const bool known = IsKnownFile(root);
  const QString name = PaddedMeterNumber(number);
  // A file without meters was lost (deleted, emptied) as well as edited:
  // this meter alone would be all it held, and the next whole-list save
  // would take that for another copy's deletions.
  const bool lost = !HoldsMeters(meters) && Meters.Count() > (Meters.IndexOf(name) >= 0 ? 1 : 0);
  if (lost)
    WriteAllMeters(meters);
  else
    RestoreDamagedMeters(root, meters, name);
  WriteMeterStreams(meters, name, record);
  meters.reset();
  if (!CommitDatabase(root)) return;
  if (lost) {
    // The file is this copy's list now.
    known_stamp_ = root->Stamp();
    known_ = TakeSnapshot();
    if (Meters.IndexOf(name) >= 0) known_.insert_or_assign(name, record);
    return;
  }
  if (known) known_stamp_ = root->Stamp();
  if (Meters.IndexOf(name) >= 0) known_.insert_or_assign(name, record);
}

bool MeterDatabase::HasBothStreams(const StoragePtr& meters, const QString& name) {
  StoragePtr meter;
  std::shared_ptr<Stream> stream;
  return OpenSubStorage(meters, name, &meter) == 0 && OpenStream(meter, kDescrStream, &stream) == 0 &&
         OpenStream(meter, kInfoStream, &stream) == 0;
}

bool MeterDatabase::HoldsMeters(const StoragePtr& meters) {
  std::vector<platform::StorageElement> elements;
  meters->EnumElements(&elements);
  return std::any_of(elements.begin(), elements.end(),
                     [](const platform::StorageElement& e) { return e.type == platform::ElementType::Storage; });
}

void MeterDatabase::RestoreDamagedMeters(const StoragePtr& root, const StoragePtr& meters, const QString& except) {
  const QStringList unreadable = root->UnreadableElements();
  if (unreadable.isEmpty()) return;
  const DamagedPaths named(unreadable);
  // What is left of a meter the damage touches, or that lacks a stream, may
  // be another's: its storage is rebuilt from the list, as the merge of a
  // whole-list save would take this copy's. The one being written is
  // rebuilt by the caller.
  auto rebuild = [&](const QString& name, const tagCOUNTER_DESCR* record) {
    tagCOUNTER_DESCR theirs;
    if (HeldWhole(meters, name, named, true, &theirs)) return;
    if (StoragePtr meter; meters->OpenStorage(name, &meter) == 0) {
      meter.reset();
      meters->DestroyElement(name);
    }
    if (record) WriteMeterStreams(meters, name, *record);
  };
  for (int i = 0; i < Meters.Count(); ++i) {
    const tagCOUNTER_DESCR* record = Meters.Record(i);
    if (record != nullptr && Meters.Text(i) != except) rebuild(Meters.Text(i), record);
  }
  rebuild(except, nullptr);
}

bool MeterDatabase::HeldWhole(const StoragePtr& meters, const QString& name, const DamagedPaths& named,
                              bool damaged_file, tagCOUNTER_DESCR* record) {
  return ReadMeterStreams(meters, name, record, named).whole && !named.Touches(kMetersStorage + u'/' + name) &&
         (!damaged_file || HasBothStreams(meters, name));
}

bool MeterDatabase::SaveConvertedMeterList(const std::function<void()>& ConvertIniMeterList) {
  StoragePtr root, meters;
  if (!OpenForWriting(&root, &meters)) return false;
  {
    ProgressPhase phase(Progress, false, -1);
    if (ConvertIniMeterList) ConvertIniMeterList();
    WriteAllMeters(meters);
  }
  meters.reset();
  // Emptied only once written: the next load reads the list from the file,
  // while after a failure a later whole-list save can still write it.
  if (!CommitDatabase(root)) return false;
  Meters.Clear();
  return true;
}

void MeterDatabase::WriteAllMeters(const StoragePtr& meters) {
  for (int i = 0; i < Meters.Count(); ++i) {
    const tagCOUNTER_DESCR* record = Meters.Record(i);
    if (record == nullptr) continue;
    if (Progress.ShowStep) Progress.ShowStep(kSaveStep, i);
    WriteMeterStreams(meters, Meters.Text(i), *record);
  }
}

void MeterDatabase::WriteMeterStreams(const StoragePtr& meters, const QString& name,
                                      const tagCOUNTER_DESCR& record) {
  StoragePtr meter;
  if (int rc = OpenOrCreateSubStorage(meters, name, &meter); rc != 0) {
    ShowDatabaseError(kCannotOpenMeterStorage, rc);
    return;
  }

  std::shared_ptr<Stream> stream;
  if (int rc = OpenOrCreateStream(meter, kDescrStream, &stream); rc == 0) {
    const CounterDescrBytes bytes = EncodeCounterDescr(record);
    std::int64_t done = 0;
    rc = stream->Write(bytes.data(), bytes.size(), &done);
    if (rc != 0) ShowDatabaseError(kCannotWriteDescr, rc);
    stream.reset();
  } else {
    ShowDatabaseError(kCannotOpenStream, rc);
  }

  // Rewritten from its start and not shortened: readers stop at the NUL.
  if (!record.INFOLINES.isEmpty() && OpenOrCreateStream(meter, kInfoStream, &stream) == 0) {
    const QByteArray bytes = EncodeInfoList(record.INFOLINES);
    std::int64_t done = 0;
    stream->Write(bytes.constData(), bytes.size(), &done);
  }
}
