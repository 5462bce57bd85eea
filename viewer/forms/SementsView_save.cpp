// TSegViewFrm: saving the current meter's data with the save dialog.

#include "viewer/forms/SementsView.h"

#include "meters/CurrentMeter.h"
#include "platform/Paths.h"
#include "viewer/DataFileSave.h"

bool TSegViewFrm::SaveDataWithDialog() {
  if (!CurrentMeter) return false;
  SaveDataDialog.folder = DataFileSaveFolder(*CurrentMeter);
  SaveDataDialog.fileName = DataFileSaveName(*CurrentMeter);
  const platform::FileDialogResult chosen = platform::ExecuteFileDialog(SaveDataDialog);
  if (!chosen.accepted) return false;
  SaveDataDialog.fileName = chosen.fileName;
  OpenDataDialog.folder = platform::ExtractFileDir(chosen.fileName);
  // Nothing is deleted first: SaveData replaces an existing file only with
  // a complete new one.
  if (!SaveData(chosen.fileName)) return false;
  DataSaved = 1;
  if (DataFileSaved) DataFileSaved(chosen.fileName);
  return true;
}
