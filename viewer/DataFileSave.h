#pragma once
// What the save dialog proposes for the current meter's data, and the save
// itself. Plain code; the viewer shows the dialog
// (TSegViewFrm::SaveDataWithDialog).

#include <QString>

class QX61base;

// Data not loaded from a file (a fresh reading): the meter's data folder.
// Otherwise the folder of the file loaded, or the program folder when that
// folder no longer exists.
QString DataFileSaveFolder(const QX61base& meter);
// The meter's own clock as "ddmmyy_hhnnss" + ".QXR" (not the PC's clock:
// the name tells when the data were read).
QString DataFileSaveName(const QX61base& meter);

// Writes the meter's data file (an existing one is replaced only by a
// complete new one). Every failure is shown in an error box; false then.
bool SaveDataFile(QX61base& meter, const QString& fileName);
