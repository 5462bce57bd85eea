#include "platform/FileDialogs.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cstdio>

namespace platform {
namespace {
std::atomic<FileDialogService*> g_service{nullptr};
}

void SetFileDialogService(FileDialogService* service) { g_service = service; }

FileDialogService* CurrentFileDialogService() { return g_service; }

FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) {
  if (FileDialogService* service = g_service) return service->Execute(request);
  std::fprintf(stderr, "[file dialog cancelled] %s\n", request.title.toLocal8Bit().constData());
  FileDialogResult cancelled;
  cancelled.checkBoxChecked = request.checkBoxChecked;
  return cancelled;
}

QStringList QtNameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(u'|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // The description often repeats the mask in brackets; Qt reads the mask
    // from the brackets, so they are replaced by our own.
    static const QRegularExpression kBracketed(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    description.remove(kBracketed);
    QStringList masks;
    for (const QString& mask : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      const QString m = mask.trimmed();
      for (const QString& variant : {m, m.toLower(), m.toUpper()})
        if (!masks.contains(variant)) masks << variant;
    }
    out << QStringLiteral("%1 (%2)").arg(description, masks.join(u' '));
  }
  return out;
}

QString WithDefaultExtension(const QString& fileName, const QString& defaultExt) {
  if (fileName.isEmpty() || defaultExt.isEmpty()) return fileName;
  if (!QFileInfo(fileName).suffix().isEmpty()) return fileName;
  QString ext = defaultExt;
  if (ext.startsWith(u'.')) ext.remove(0, 1);
  return fileName + u'.' + ext;
}

}  // namespace platform
