#pragma once
// The system's printers, as far as the program asks about them.

namespace platform {

// Whether the system lists at least one printer; the report UI service
// (platform/report/ReportUi.h) asks the toolkit. False without a service.
bool AnyPrinterInstalled();

}  // namespace platform
