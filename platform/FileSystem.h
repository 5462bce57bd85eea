#pragma once
// Questions about paths and folders, as the program asks them.

#include <QString>

namespace platform {

// Whether anything (file, folder, device) is at `path`; a symbolic link
// counts by what it points to.
bool PathExists(const QString& path);
// Whether `path` is a folder, or a symbolic link to one.
bool DirectoryExists(const QString& path);
// Makes the one folder `path`; its parent must exist. False when it could
// not be made, also when something is there already.
bool CreateDir(const QString& path);

}  // namespace platform
