#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {
std::function<bool(const QString&)>& Opener() {
  static std::function<bool(const QString&)> opener;
  return opener;
}
}  // namespace

bool ShellOpen(const QString& fileName) {
  if (Opener()) return Opener()(fileName);
  // A file URL: the name is never read as a command or a remote address.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

void SetShellOpener(std::function<bool(const QString&)> opener) { Opener() = std::move(opener); }

}  // namespace platform
