/*
 * Thin wrappers answering path questions through Qt's QFileInfo and QDir, with no state of their
 * own.
 */
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

bool PathExists(const QString& path) { return QFileInfo::exists(path); }

bool DirectoryExists(const QString& path) { return QFileInfo(path).isDir(); }

bool CreateDir(const QString& path) { return QDir().mkdir(path); }

}  // namespace platform
