#include "platform/DataFileType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {
namespace {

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
  quoted.replace(u'\\', QStringLiteral("\\\\"));
  quoted.replace(u'%', QStringLiteral("%%"));
  return u'"' + quoted + u'"';
}

// True when the file was (re)written: its content differed or it was missing.
bool WriteWhenChanged(const QString& fileName, const QByteArray& content) {
  QFile current(fileName);
  if (current.open(QIODevice::ReadOnly) && current.readAll() == content) return false;
  current.close();
  if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(content) != content.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void RunTool(const QString& name, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(name);
  if (program.isEmpty()) return;
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, arguments);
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

void RegisterDataFileType(const QString& executable, const QString& dataHome) {
  const QString home =
      dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : dataHome;
  if (home.isEmpty()) return;
  const QString mimeFolder = home + QStringLiteral("/mime");
  if (WriteWhenChanged(mimeFolder + QStringLiteral("/packages/QXRFile_QX-61.xml"), DataFileMimePackage()))
    RunTool(QStringLiteral("update-mime-database"), {mimeFolder});
  if (executable.contains(u'\n') || executable.contains(u'\r')) return;
  const QString applications = home + QStringLiteral("/applications");
  if (WriteWhenChanged(applications + QStringLiteral("/kelvorm-qxrfile.desktop"), DataFileDesktopEntry(executable)))
    RunTool(QStringLiteral("update-desktop-database"), {applications});
}

}  // namespace platform
