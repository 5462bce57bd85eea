// STAND-IN until the reading window's branch lands with the real SaveData:
// delete this file at that merge.

#include "viewer/SementsView.h"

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
  return CurrentMeter->WriteToFile(file, fileName, true);
}
