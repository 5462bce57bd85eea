#pragma once
// Baud rates termios has no constant for (the adapter's 28800), set through
// termios2. Kept apart: <asm/termbits.h> clashes with <termios.h>.

namespace platform::detail {

// Sets both speeds of an open tty to `baud`. False: errno holds the code.
bool SetCustomBaudRate(int fd, unsigned baud);
// The output speed of an open tty in baud, whatever way it was set.
bool ReadBaudRate(int fd, unsigned* baud);

}  // namespace platform::detail
