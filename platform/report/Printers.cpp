/*
 * Forwards the printer question to the current report UI service, and answers false when no
 * service is installed.
 */
#include "platform/report/Printers.h"

#include "platform/report/ReportUi.h"

namespace platform {

bool AnyPrinterInstalled() {
  ReportUiService* service = CurrentReportUiService();
  return service && service->AnyPrinterInstalled();
}

}  // namespace platform
