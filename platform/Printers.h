#pragma once
// The system's printers, as far as the program asks about them.

namespace platform {

// Whether the system lists at least one printer.
bool AnyPrinterInstalled();

}  // namespace platform
