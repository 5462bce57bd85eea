#pragma once
// Questions about paths and folders, and making a folder.

#include <QString>

namespace platform {

// The folder part of the path, without the trailing separator; empty when
// the path names no folder.
QString ExtractFileDir(const QString& path);
// Whether the path names an existing folder, or a symbolic link to one.
bool DirectoryExists(const QString& path);
// Whether anything (file, folder, device) is at `path`; a symbolic link
// counts by what it points to.
bool PathExists(const QString& path);
// Whether `path` came from a name that the system keeps in bytes that are no
// UTF-8: decoding put the replacement character (U+FFFD) in their place, so
// that the text names no file and the file cannot be opened by it.
bool IsUndecodableFileName(const QString& path);
// Makes the one folder `path`; its parent must exist. False when it could
// not be made, also when something is there already.
bool CreateDir(const QString& path);

}  // namespace platform
