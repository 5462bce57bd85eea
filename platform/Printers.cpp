/*
 * Asks Qt for the names of the system's printers and reports whether that list has any entries.
 */
#include "platform/Printers.h"

#include <QPrinterInfo>

namespace platform {

bool AnyPrinterInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

}  // namespace platform
