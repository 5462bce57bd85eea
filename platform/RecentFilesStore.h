#pragma once
// The per-user store of the recent-file list: the place the registry key
// "Software\KelvorM\KelvorM2.1\Recent Files" has on Windows. On Linux it is a
// small UTF-8 file under the XDG config folder ($XDG_CONFIG_HOME, else
// ~/.config): "KelvorM/KelvorM2.1/Recent Files", with the key's values as
// lines "NumFiles=n" and "File_i=path". Paths keep every character: a
// backslash, a line feed and a carriage return are written as \\, \n and \r.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

class RecentFilesStore {
public:
  // The store in the current user's config folder.
  RecentFilesStore();
  // A store at an explicit file (tests).
  explicit RecentFilesStore(QString fileName);

  const QString& FileName() const { return file_name_; }

  // The stored paths, newest first; none when the store holds no "NumFiles"
  // (missing or unreadable file). A "File_i" that is missing reads as an
  // empty path; a count beyond kMaxStoredEntries is not believed.
  std::optional<QStringList> Read() const;
  // Replaces the whole store (the key is deleted and written anew), so that
  // entries removed since are not left behind. False when it cannot be
  // written; the previous file then stays.
  bool Write(const QStringList& paths) const;

  // More entries than any list of the program ever holds.
  static constexpr int kMaxStoredEntries = 1000;

private:
  QString file_name_;
};

// The file of the current user's store.
QString RecentFilesStoreFileName();

}  // namespace platform
