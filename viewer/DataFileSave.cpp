#include "viewer/DataFileSave.h"

#include "common/Uses.h"
#include "meters/QX61base.h"
#include "platform/AppPaths.h"
#include "platform/File.h"
#include "platform/Paths.h"

QString DataFileSaveFolder(const QX61base& meter) {
  if (meter.FileName.isEmpty()) return DataFolder(meter.SerialText);
  const QString folder = platform::ExtractFileDir(meter.FileName);
  return platform::DirectoryExists(folder) ? folder : platform::ProgramFolder();
}

QString DataFileSaveName(const QX61base& meter) {
  return TimestampFileName(meter.GetClock(), QStringLiteral(".QXR"));
}

bool SaveDataFile(QX61base& meter, const QString& fileName) {
  platform::File file;
  if (!file.Create(fileName)) {
    ShowErrorBox(QStringLiteral("Ошибка создания файла ") + fileName);
    return false;
  }
  // The meter writes header, configuration, current values and records, and
  // closes the handle (Close puts the new file in place).
  return meter.WriteToFile(file, fileName, true);
}
