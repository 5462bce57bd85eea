#include "viewer/forms/SementsView.h"

#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "platform/File.h"

bool TSegViewFrm::SaveData(const QString& fileName) {
  if (!CurrentMeter) return false;
  platform::File file;
  if (!file.Create(fileName)) {
    ShowErrorBox(QStringLiteral("Ошибка создания файла ") + fileName);
    return false;
  }
  // The meter writes header, configuration, current values and records, and
  // closes the handle (Close puts the new file in place).
  return CurrentMeter->WriteToFile(file, fileName, true);
}
