#pragma once
// Opening a document in the program the desktop registers for its type (the
// shell's "open"). Tests replace the opener to see what would be opened.

#include <QString>

#include <functional>

namespace platform {

// False when the desktop could not open it.
bool ShellOpen(const QString& fileName);

// Replaces the opener (empty: the desktop's own).
void SetShellOpener(std::function<bool(const QString& fileName)> opener);

}  // namespace platform
