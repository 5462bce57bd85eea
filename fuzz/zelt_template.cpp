// The ZELT export on any template: the bytes are "TE.HTML", and the export
// runs as the dialog's OK button runs it, for a sample meter's days, the
// save dialog naming a file beside the template. Message boxes are answered
// silently.
//
// A run that writes must write a well-formed document that the loader takes
// again and the serializer writes back unchanged; a run that refuses the
// template must write nothing.

#include "export/ZeltExport.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/FileDialogs.h"
#include "platform/XmlDocument.h"
#include "tests/meters/SampleMeters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class SaveAs : public platform::FileDialogService {
public:
  explicit SaveAs(QString path) : path_(std::move(path)) {}
  platform::FileDialogResult Execute(const platform::FileDialogRequest&) override {
    platform::FileDialogResult result;
    result.accepted = true;
    result.fileName = path_;
    return result;
  }

private:
  QString path_;
};

void Breach(const char* what) { fuzzsupport::Breach("zelt template", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::EnsureApplication();
  static QTemporaryDir folder;
  static fuzzsupport::SilentDialogs dialogs;
  static SaveAs save_as(folder.filePath(QStringLiteral("statement.html")));
  static const std::unique_ptr<QX61Normal> meter = samples::SampleMeter(*samples::FindFamily("normal"), 72, 3, 4);
  platform::SetDialogService(&dialogs);
  platform::SetFileDialogService(&save_as);
  platform::SetProgramFolderOverride(folder.path());

  const QString statement = folder.filePath(QStringLiteral("statement.html"));
  QFile::remove(statement);
  {
    QFile page(folder.filePath(QStringLiteral("TE.HTML")));
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    page.write(reinterpret_cast<const char*>(data), qint64(size));
  }

  ZeltExportRequest request;
  request.DateFrom = samples::DayStamp(0);
  request.DateTo = samples::DayStamp(2);
  request.TemplateFolder = folder.path();
  request.SealConstant = QStringLiteral("ABCDEFGHIJ01234567");
  request.Customer = QStringLiteral("Потребитель & <сын>");
  const ZeltRunEnd end = RunZeltExport(*meter, request);

  QFile written(statement);
  if (end == ZeltRunEnd::StayOpen) {
    if (written.exists()) Breach("a refused run wrote its statement");
    return 0;
  }
  if (!written.open(QIODevice::ReadOnly)) Breach("the statement was not written");
  QByteArray bytes = written.readAll();
  if (!bytes.startsWith("\xEF\xBB\xBF")) Breach("no byte-order mark");
  bytes.remove(0, 3);
  platform::XmlDocument again;
  try {
    again.LoadFromBytes(bytes, statement);
  } catch (const platform::Exception&) {
    Breach("the statement is no document the loader takes");
  }
  if (again.Markup() != bytes) Breach("the statement does not write back as it was");
  return 0;
}
