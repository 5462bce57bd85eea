/*
 * Keeps the recent-file list as key=value text lines. Write escapes each path, then writes a count
 * line and one numbered line per path in a single file write. Read collects the lines into a hash
 * and unescapes entries 0 to count-1. Escape and Unescape undo each other, so any path survives
 * the round trip.
 */
#include "platform/RecentFilesStore.h"

#include "platform/File.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace platform {
namespace {

const QString kCountName = QStringLiteral("NumFiles");
const QString kFilePrefix = QStringLiteral("File_");
// A thousand long paths fit many times over.
constexpr std::int64_t kMaxFileSize = 16 * 1024 * 1024;

// Each backslash is doubled before line breaks are escaped, so an escaped line feed cannot be
// confused with a path's own backslash followed by n.
QString Escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'\\') {
      out += QStringLiteral("\\\\");
    } else if (c == u'\n') {
      out += QStringLiteral("\\n");
    } else if (c == u'\r') {
      out += QStringLiteral("\\r");
    } else {
      out += c;
    }
  }
  return out;
}

QString Unescape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end is kept. After any other backslash the next character is
    // taken, with n and r turned back into line breaks.
    if (text[i] != u'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const QChar next = text[++i];
    out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
  }
  return out;
}

}  // namespace

QString RecentFilesStoreFileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/KelvorM/KelvorM2.1/Recent Files");
}

RecentFilesStore::RecentFilesStore() : file_name_(RecentFilesStoreFileName()) {}

RecentFilesStore::RecentFilesStore(QString fileName) : file_name_(std::move(fileName)) {}

std::optional<QStringList> RecentFilesStore::Read() const {
  QByteArray bytes;
  if (!ReadWholeFile(file_name_, kMaxFileSize, &bytes)) return std::nullopt;
  QHash<QString, QString> values;
  for (const QByteArray& raw : bytes.split('\n')) {
    const QString line = QString::fromUtf8(raw);
    const qsizetype eq = line.indexOf(u'=');
    // Lines without '=' or with an empty key, such as the empty piece after the final line feed,
    // are skipped. A repeated key keeps its last value.
    if (eq <= 0) continue;
    values.insert(line.left(eq), line.mid(eq + 1));
  }
  const auto count = values.constFind(kCountName);
  if (count == values.cend()) return std::nullopt;
  bool ok = false;
  const int n = count->toInt(&ok);
  // A count that is not a number or is out of range gives an empty list, unlike a missing count,
  // which gives none.
  if (!ok || n < 0 || n > kMaxStoredEntries) return QStringList();
  QStringList paths;
  for (int i = 0; i < n; ++i) paths << Unescape(values.value(kFilePrefix + QString::number(i)));
  return paths;
}

bool RecentFilesStore::Write(const QStringList& paths) const {
  if (!QDir().mkpath(QFileInfo(file_name_).absolutePath())) return false;
  QByteArray bytes = (kCountName + u'=' + QString::number(paths.size()) + u'\n').toUtf8();
  for (int i = 0; i < paths.size(); ++i)
    bytes += (kFilePrefix + QString::number(i) + u'=' + Escape(paths[i]) + u'\n').toUtf8();
  return WriteWholeFile(file_name_, bytes);
}

}  // namespace platform
