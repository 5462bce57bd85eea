/*
 * Reads and sets tty speeds through the termios2 ioctls, which carry the rate as a plain number in
 * c_ispeed and c_ospeed.
 */
#include "platform/SerialBaud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace platform::detail {

bool SetCustomBaudRate(int fd, unsigned baud) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  // BOTHER in the output field, and shifted by IBSHIFT in the input field, makes the driver take
  // the numeric speeds.
  t.c_cflag &= ~CBAUD;
  t.c_cflag |= BOTHER;
  t.c_cflag &= ~(CBAUD << IBSHIFT);
  t.c_cflag |= BOTHER << IBSHIFT;
  t.c_ispeed = baud;
  t.c_ospeed = baud;
  return ioctl(fd, TCSETS2, &t) == 0;
}

bool ReadBaudRate(int fd, unsigned* baud) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  *baud = t.c_ospeed;
  return true;
}

}  // namespace platform::detail
