#pragma once
// Where the program's files live. The program keeps its INI file, meter
// database, data folders and reading logs "beside the program": in the
// executable's folder when that folder is writable, otherwise in a per-user
// data folder (XDG data home) with the same layout. Files shipped with the
// program (templates, the busy animation) are read from the executable's folder.

#include <QString>

namespace platform {

// Folder of the running executable, without a trailing separator.
QString ExecutableFolder();
// The executable's file name without folder and extension.
QString ExecutableBaseName();

// The folder for the program's own files; created when it is the per-user one.
QString ProgramFolder();

// Tests point the program folder at a temporary folder (empty: undo).
void SetProgramFolderOverride(const QString& folder);

}  // namespace platform
