/*
 * Keeps the per-user registration of the data-file type current and refreshes the desktop caches
 * only when it changes. RegisterDataFileType resolves the data folder and writes the MIME package
 * through WriteWhenChanged. It runs update-mime-database only after a real rewrite, then does the
 * same for the desktop entry with update-desktop-database. ExecArgument quotes the executable for
 * the entry's Exec line. RunTool runs each cache tool found on PATH with its output discarded and
 * a timeout.
 */
#include "platform/DataFileType.h"

#include "platform/File.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {

// Thirty seconds; a tool still running after that is killed.
constexpr int kToolTimeoutMs = 30000;

// An argument of the entry's Exec key: in double quotes, with '"', '`', '$'
// and '\' escaped for the Exec rules, then '\' doubled again for the
// key's string rules; '%' stands for itself as "%%".
QString ExecArgument(const QString& path) {
  QString quoted;
  for (const QChar c : path) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  // The doubling must come after the escaping loop, so the added escape backslashes are doubled
  // too. For a\b% the loop gives a\\b%, this gives a\\\\b%, and the next line gives a\\\\b%%.
  quoted.replace(u'\\', QStringLiteral("\\\\"));
  quoted.replace(u'%', QStringLiteral("%%"));
  return u'"' + quoted + u'"';
}

enum class Written { Unchanged, Rewritten, Failed };

// A file whose content differs, or that is missing, is rewritten.
Written WriteWhenChanged(const QString& fileName, const QByteArray& content) {
  QByteArray current;
  // The read is capped at the new content's size. A larger existing file fails with EFBIG and is
  // rewritten without being read whole. A missing or unreadable file is rewritten as well.
  if (ReadWholeFile(fileName, content.size(), &current) && current == content) return Written::Unchanged;
  if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return Written::Failed;
  return WriteWholeFile(fileName, content) ? Written::Rewritten : Written::Failed;
}

void RunTool(const QString& name, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(name);
  if (program.isEmpty()) return;
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, arguments);
  // A tool that fails to start is not waited for. Output goes to the null device so it never
  // reaches the program's own terminal.
  if (process.waitForStarted() && !process.waitForFinished(kToolTimeoutMs)) process.kill();
}

}  // namespace

QByteArray DataFileMimePackage() {
  return QByteArrayLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         kDataFileMimeType.toUtf8() +
         QStringLiteral("\">\n"
                        "    <comment>Данные теплосчётчика QX-61</comment>\n"
                        "    <glob pattern=\"*.qxr\"/>\n"
                        "  </mime-type>\n"
                        "</mime-info>\n")
             .toUtf8();
}

QByteArray DataFileDesktopEntry(const QString& executable) {
  // %f is not a numbered marker, so arg fills only %1 and %2 and leaves %f for the desktop to
  // replace with the opened file.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=KelvorM\n"
             "Comment=Программа обработки показаний теплосчётчиков QX-61 и счетчиков жидкости RW58XX\n"
             "Exec=%1 %f\n"
             "MimeType=%2;\n"
             "NoDisplay=true\n"
             "Terminal=false\n")
      .arg(ExecArgument(executable), kDataFileMimeType)
      .toUtf8();
}

bool RegisterDataFileType(const QString& executable, const QString& dataHome) {
  const QString home =
      dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : dataHome;
  // Without a data folder nothing is written at all.
  if (home.isEmpty()) return false;
  const QString mimeFolder = home + QStringLiteral("/mime");
  const Written mime = WriteWhenChanged(mimeFolder + QStringLiteral("/packages/QXRFile_QX-61.xml"), DataFileMimePackage());
  // A package that is already up to date triggers no cache rebuild, so ordinary starts run no
  // tools.
  if (mime == Written::Rewritten) RunTool(QStringLiteral("update-mime-database"), {mimeFolder});
  // A line break would end the Exec key early and start a new key line. The entry is then skipped,
  // and the result depends only on the MIME package.
  if (executable.contains(u'\n') || executable.contains(u'\r')) return mime != Written::Failed;
  const QString applications = home + QStringLiteral("/applications");
  const Written entry =
      WriteWhenChanged(applications + QStringLiteral("/kelvorm-qxrfile.desktop"), DataFileDesktopEntry(executable));
  if (entry == Written::Rewritten) RunTool(QStringLiteral("update-desktop-database"), {applications});
  return mime != Written::Failed && entry != Written::Failed;
}

}  // namespace platform
