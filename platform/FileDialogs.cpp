/*
 * Routes every open and save dialog through one installed service, held as an atomic pointer that
 * is not owned. With no service, Show prints the title to standard error and answers cancelled,
 * keeping the check box state the request gave. ExecuteFileDialog adds the save-side work on top
 * of the service: the default extension and the replace question, repeating the dialog until an
 * answer stands. QtNameFilters and WithDefaultExtension are the conversions it and the Qt service
 * share.
 */
#include "platform/FileDialogs.h"

#include "platform/Dialogs.h"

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

namespace {

FileDialogResult Show(const FileDialogRequest& request) {
  // The pointer is loaded once, so the test and the call use the same service even if another
  // thread installs or removes one in between.
  if (FileDialogService* service = g_service) return service->Execute(request);
  std::fprintf(stderr, "[file dialog cancelled] %s\n", request.title.toLocal8Bit().constData());
  FileDialogResult cancelled;
  cancelled.checkBoxChecked = request.checkBoxChecked;
  return cancelled;
}

}  // namespace

FileDialogResult ExecuteFileDialog(const FileDialogRequest& request) {
  if (request.mode != FileDialogRequest::Mode::Save) return Show(request);
  // A toolkit's dialog takes any dot for the start of an extension and asks
  // about the name typed; both are done here, on the name really written.
  FileDialogRequest showing = request;
  // Each round starts from the user's last answer, so after a No the dialog reopens with the name
  // (extension included), file type and box state as they were left.
  for (;;) {
    FileDialogResult answer = Show(showing);
    if (!answer.accepted) return answer;
    answer.fileName = WithDefaultExtension(answer.fileName, request.defaultExt);
    if (!request.overwritePrompt || !QFileInfo::exists(answer.fileName) || ConfirmReplaceFile(answer.fileName))
      return answer;
    showing.fileName = answer.fileName;
    showing.filterIndex = answer.filterIndex;
    showing.checkBoxChecked = answer.checkBoxChecked;
  }
}

QStringList QtNameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(u'|');
  // Entries come in description/mask pairs; a trailing description with no mask after it is
  // dropped, so "a|*.x|b" gives one entry.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // The description often repeats the mask in brackets; Qt reads the mask
    // from the brackets, so they are replaced by our own.
    static const QRegularExpression kBracketed(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    description.remove(kBracketed);
    QStringList masks;
    for (const QString& mask : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      const QString m = mask.trimmed();
      // "*.FP3" adds "*.FP3" and "*.fp3"; the upper-case variant equals the first and is skipped,
      // which is why contains is checked.
      for (const QString& variant : {m, m.toLower(), m.toUpper()})
        if (!masks.contains(variant)) masks << variant;
    }
    out << QStringLiteral("%1 (%2)").arg(description, masks.join(u' '));
  }
  return out;
}

QString WithDefaultExtension(const QString& fileName, const QString& defaultExt) {
  if (fileName.isEmpty() || defaultExt.isEmpty()) return fileName;
  // "docx" becomes ".docx", so "report" gets ".docx" while "REPORT.DOCX" is returned unchanged.
  const QString ext = defaultExt.startsWith(u'.') ? defaultExt : u'.' + defaultExt;
  if (fileName.endsWith(ext, Qt::CaseInsensitive)) return fileName;
  return fileName + ext;
}

bool ConfirmReplaceFile(const QString& fileName) {
  return MessageBox(QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(fileName),
                    QStringLiteral("Подтверждение"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace platform
