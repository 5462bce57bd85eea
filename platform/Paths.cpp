/*
 * Answers path and folder questions through Qt's QFileInfo and QDir. ExtractFileDir works on the
 * text alone, splitting it at the last slash.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString ExtractFileDir(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return QString();
  // Example: "/a/b" gives "/a", "/a" gives "/" rather than an empty string, and "a" gives empty.
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

bool DirectoryExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool PathExists(const QString& path) { return QFileInfo::exists(path); }

bool IsUndecodableFileName(const QString& path) {
  return path.contains(QChar::ReplacementCharacter) && !PathExists(path);
}

bool CreateDir(const QString& path) { return QDir().mkdir(path); }

}  // namespace platform
