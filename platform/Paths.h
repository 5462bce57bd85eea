#pragma once
// Folder questions about a path, without touching the file itself.

#include <QString>

namespace platform {

// The folder part of the path, without the trailing separator; empty when
// the path names no folder.
QString ExtractFileDir(const QString& path);
// Whether the path names an existing folder.
bool DirectoryExists(const QString& path);

}  // namespace platform
