/*
 * Writes the current meter's data to a named file; with no meter loaded it fails.
 */
#include "viewer/forms/SementsView.h"

#include "meters/CurrentMeter.h"
#include "viewer/DataFileSave.h"

bool TSegViewFrm::SaveData(const QString& fileName) { return CurrentMeter && SaveDataFile(*CurrentMeter, fileName); }
