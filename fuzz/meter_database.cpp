// The meter database reader on any file: load it, write the list back and
// load it again. Message boxes are answered silently.

#include "meterdb/MeterDatabase.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class SilentDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override { return platform::DismissAnswer(request.flags); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentDialogs dialogs;
  static QTemporaryDir folder;
  platform::SetDialogService(&dialogs);
  const QString path = folder.filePath(QStringLiteral("QXMeters.db"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  MeterDatabase db;
  db.DbFileName = path;
  db.LoadMeterDatabase();
  db.SaveMeterDatabase();
  MeterDatabase again;
  again.DbFileName = path;
  again.LoadMeterDatabase();
  return 0;
}
