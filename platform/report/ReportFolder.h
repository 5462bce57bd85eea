#pragma once
// The folder where the dialogs that save report output start (an export
// filter's dialog, the preview's "Сохранить") when the name they propose
// names no folder of its own. Which folder that is depends on the data the
// program shows, of which the report engine knows nothing: the program
// installs a source, asked each time such a dialog opens. Without a source,
// or when it answers an empty text, the dialog starts where the toolkit
// chooses (the folder a dialog was last left in).

#include <QString>

namespace platform {

using ReportFolderSource = QString (*)();

// Installs the source (null removes it).
void SetReportFolderSource(ReportFolderSource source);
// The installed source's answer now; empty without a source.
QString ReportFolder();

}  // namespace platform
