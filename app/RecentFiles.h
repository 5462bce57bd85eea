#pragma once
// The main window's list of the data files last opened or saved, newest
// first: what its sub-menu "Загрузить последние" and the drop-down of "Из
// файла" show. An entry whose file did not exist when it was made is shown
// disabled. Paths compare exactly: Linux file names are case-sensitive.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct RecentEntry {
  QString Path;  // the caption and the hint of the entry's action
  bool Enabled = false;

  bool operator==(const RecentEntry&) const = default;
};

class RecentFileList {
public:
  using FileExists = std::function<bool(const QString& path)>;

  // At most this many after an addition; a longer stored list loads whole
  // and shrinks by one per addition no further than to its own length.
  static constexpr int kMaxEntries = 8;

  // Replaces the entries with the stored ones. Returns false when nothing
  // was stored (the store then gets an empty list written).
  bool Load(const std::optional<QStringList>& stored, const FileExists& exists);
  // Puts `path` at the top. Already at the top: nothing changes (false).
  // Further down: moved up. New: inserted, and the last entry dropped when
  // the list then holds more than kMaxEntries (or than it held before, when
  // that was more).
  bool Add(const QString& path, const FileExists& exists);

  const std::vector<RecentEntry>& Entries() const { return entries_; }
  QStringList Paths() const;

private:
  std::vector<RecentEntry> entries_;
};

// What the program does with the data file named on its command line.
struct StartupFileAction {
  bool Load = false;      // load it into the viewer
  QString DialogsFolder;  // the open and save dialogs' folder
};
// `programFolder`: the dialogs' folder when no such file exists. Only an
// existing file with the extension ".QXR" (any letter case) is loaded, and
// a ".QXR" name whose bytes were no UTF-8 (it holds the replacement
// character), which the load then refuses with the reason.
StartupFileAction DecideStartupFile(const QString& path, bool exists, const QString& programFolder);
