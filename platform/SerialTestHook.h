#pragma once
// The test hook of the serial layer. A pseudo-terminal has no modem lines
// and no line-error counters, so on one the serial layer takes them from
// here; on a real serial device none of this is consulted.
//
// Two ways in:
// - in the process: the functions below (tests);
// - from the simulator: when the environment variable KELVOR_PTY_LINES names
//   a Unix stream socket, the layer connects to it whenever it opens a pty.
//   The simulator sends "LINES <dsr> <dcd>" and "ERRORS <mask>" lines; the
//   layer sends "DTR <0|1>" and "RTS <0|1>" lines when the program moves them.

#include "platform/WinTypes.h"

#include <cstdint>

namespace platform::serialtest {

// Steps whose next calls on a pty can be made to fail with a given code.
enum class Step {
  Open,
  GetSettings,
  SetSettings,
  GetTimeouts,
  SetTimeouts,
  SetQueueSizes,
  LineErrorQuery,
  Read,
  Write,  // an error code of EAGAIN makes the write move nothing, once
  WaitReadable,
  WaitWritable,
  Count
};

// DSR and DCD as the program will see them.
void SetModemLines(bool dsr, bool dcd);
// Counts line errors of the CE_ bits in `mask` and wakes the reader.
void InjectLineErrors(DWORD mask);
// The next `count` calls of `step` fail with `error`.
void FailNext(Step step, int error, int count = 1);

// What the program did to the lines, and how much it read.
bool Dtr();
bool Rts();
std::uint64_t BytesRead();

// Back to no lines, no errors, no failures (the simulator channel stays).
void Reset();

}  // namespace platform::serialtest
