#pragma once
// Printing prepared pages: the print dialog (through the report UI service),
// then every chosen page drawn on the printer at its own orientation.

#include "platform/report/PreparedPages.h"

namespace platform {

// False when there is nothing to print, the dialog was cancelled or the
// printer could not be started.
bool PrintPreparedPages(const TfrxPreparedPages& pages, const QString& documentName);

}  // namespace platform
