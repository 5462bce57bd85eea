/*
 * File and folder tests through QFileInfo and QDir; an empty path yields false.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool ForceDirectories(const QString& path) { return !path.isEmpty() && QDir().mkpath(path); }

}  // namespace platform
