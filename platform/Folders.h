#pragma once
// Folders and plain file tests on the file system.

#include <QString>

namespace platform {

// Whether `path` names an existing file (not a folder).
bool FileExists(const QString& path);
// Creates the folder with every missing parent; true when it exists now.
bool ForceDirectories(const QString& path);

}  // namespace platform
