#pragma once
// Printing prepared pages through the report UI service (ReportUi.h): the
// print dialog, then every chosen page drawn on the printer at its own
// orientation.

#include "platform/report/PreparedPages.h"

namespace platform {

// False when there is nothing to print, no service is installed, the dialog
// was cancelled or the printer could not be started.
bool PrintPreparedPages(const TfrxPreparedPages& pages, const QString& documentName);

}  // namespace platform
