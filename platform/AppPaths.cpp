/*
 * Locates the running executable and picks the folder for the program's own files. A test override
 * wins; otherwise the executable's folder is used when writable, else a subfolder of the user's
 * data location, created on demand. The override sits behind a mutex.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
QString g_override;

QString ExecutablePath() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  // Without an application object, the running binary's path comes from the Linux process link,
  // resolved to its real file.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}  // namespace

QString ExecutableFolder() { return QFileInfo(ExecutablePath()).absolutePath(); }

QString ExecutableBaseName() { return QFileInfo(ExecutablePath()).completeBaseName(); }

QString ProgramFolder() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_override.isEmpty()) return g_override;
  }
  const QString exe_folder = ExecutableFolder();
  if (QFileInfo(exe_folder).isWritable()) return exe_folder;
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // An empty standard location falls back to the usual per-user data folder under home.
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  const QString folder = base + QStringLiteral("/KelvorM");
  QDir().mkpath(folder);
  return folder;
}

void SetProgramFolderOverride(const QString& folder) {
  std::lock_guard lock(g_mutex);
  g_override = folder;
}

}  // namespace platform
