/*
 * Keeps the recent data-file list as a vector of paths, each with an enabled flag taken from an
 * existence check when the entry is loaded or added. It also decides what happens to the data file
 * named at start-up.
 */
#include "app/RecentFiles.h"

#include "platform/Paths.h"

#include <QFileInfo>

#include <algorithm>

bool RecentFileList::Load(const std::optional<QStringList>& stored, const FileExists& exists) {
  entries_.clear();
  if (!stored) return false;
  // An empty path is kept but disabled, without calling `exists`.
  for (const QString& path : *stored) entries_.push_back({path, !path.isEmpty() && exists(path)});
  return true;
}

bool RecentFileList::Add(const QString& path, const FileExists& exists) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const RecentEntry& e) { return e.Path == path; });
  // A path that is already first returns false without its existence being checked again.
  if (found == entries_.begin() && found != entries_.end()) return false;
  // The limit is taken before the change. With 10 stored entries it stays 10, so adding a new path
  // drops the last one and the list keeps its loaded length.
  const std::size_t limit = std::max<std::size_t>(kMaxEntries, entries_.size());
  if (found != entries_.end()) entries_.erase(found);
  entries_.insert(entries_.begin(), RecentEntry{path, exists(path)});
  if (entries_.size() > limit) entries_.pop_back();
  return true;
}

QStringList RecentFileList::Paths() const {
  QStringList paths;
  for (const RecentEntry& e : entries_) paths << e.Path;
  return paths;
}

StartupFileAction DecideStartupFile(const QString& path, bool exists, const QString& programFolder) {
  const bool dataFile = QFileInfo(path).suffix().compare(QStringLiteral("QXR"), Qt::CaseInsensitive) == 0;
  // A name in bytes that are no UTF-8 arrives with replacement characters
  // and names no file; the load says why rather than nothing happening.
  if (!exists) return {dataFile && path.contains(QChar::ReplacementCharacter), programFolder};
  return {dataFile, platform::ExtractFileDir(path)};
}
