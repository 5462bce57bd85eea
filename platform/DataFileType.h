#pragma once
// The data files' type on the desktop, for the current user: the shared MIME
// database learns the type of "*.qxr" files (any letter case) and a desktop
// entry opens them with this program, the file as its first argument. Runs
// at every start; each file is rewritten only when its content changed, and
// only then the desktop's caches are rebuilt (update-mime-database,
// update-desktop-database when installed), each run directly, without a
// shell. The program works without the type: a failure only makes the
// registration answer false.

#include <QString>

namespace platform {

// The MIME type of the data files ("QXRFile_QX-61" on Windows).
inline const QString kDataFileMimeType = QStringLiteral("application/x-qxrfile-qx-61");

// The MIME package and the desktop entry for `executable`.
QByteArray DataFileMimePackage();
QByteArray DataFileDesktopEntry(const QString& executable);

// Registers the type under `dataHome` (empty: $XDG_DATA_HOME, else
// ~/.local/share): "mime/packages/QXRFile_QX-61.xml" and
// "applications/kelvorm-qxrfile.desktop". An executable path the desktop
// entry cannot carry (a line break in it) leaves the entry out. False when a
// file could not be written (the old one then stays) or there is no data folder.
bool RegisterDataFileType(const QString& executable, const QString& dataHome = QString());

}  // namespace platform
