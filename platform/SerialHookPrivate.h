#pragma once
// Between the serial port and its test hook: what a port on a pty asks of
// the hook instead of the driver.

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

namespace platform::detail {

// The port on a pty registers while it is open; `reader_wake` is the
// descriptor that wakes its reader.
void PtyAttach(int reader_wake);
void PtyDetach();

// A failure injected for `step` (a serialtest::Step): true and the code.
bool PtyTakeFailure(int step, int* error);

void PtySetLine(bool dtr, bool on);  // dtr false: RTS
DWORD PtyModemStatus();
// Cumulative counts: frame, overrun, parity, break, buffer overrun.
void PtyCounters(std::uint32_t counts[5]);
void PtyCountRead(std::size_t bytes);

// The simulator's socket, to be watched by the reader's wait (-1: none), and
// what to do when it is readable.
int PtyChannelFd();
void PtyDrainChannel();

}  // namespace platform::detail
