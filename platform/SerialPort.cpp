/*
 * Drives a serial line through termios in the shape of the Windows communication calls.
 * ResolvePortName turns a name into a /dev path. Open then checks by device number that the path
 * is a terminal, opens and locks it, and resets per-open state; the settings, line and error calls
 * all work on that descriptor. On a pseudo-terminal, modem lines, error counters and injected
 * failures come from the test hook instead of ioctls. Each open port owns two eventfds that Purge
 * and Wake... signal, so a worker blocked in a wait returns Woken. Every failure passes through
 * Fail.
 */
#include "platform/SerialPort.h"

#include "platform/SerialBaud.h"
#include "platform/SerialHookPrivate.h"
#include "platform/SerialTestHook.h"
#include "platform/SerialTrace.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace platform {
namespace {

using serialtest::Step;

// Linux names the first standard serial port ttyS0.
const QString kComRule = QStringLiteral(
    "Порт задаётся именем COMn (n от 1, это устройство /dev/ttyS<n-1>) "
    "или полным путём к символьному устройству в каталоге /dev/.");

struct StandardRate {
  DWORD baud;
  speed_t code;
};

// These are the rates that have a termios B constant. Any other rate goes through termios2 in
// SetSettings.
const StandardRate kStandardRates[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

bool StandardCode(DWORD baud, speed_t* code) {
  for (const StandardRate& r : kStandardRates) {
    if (r.baud == baud) {
      *code = r.code;
      return true;
    }
  }
  return false;
}

// UNIX98 pty slaves have majors 136-143; the old BSD slaves major 3.
bool IsPtySlave(const struct stat& st) {
  const unsigned m = major(st.st_rdev);
  return (m >= 136 && m <= 143) || m == 3;
}

// /dev/tty, /dev/console and /dev/ptmx: aliases of other terminals and the
// pty multiplexer, whose opening makes a new pseudo-terminal.
constexpr unsigned kTtyAuxMajor = 5;

// A line the port may open: a pty slave, or a device of the kernel's tty
// class, which sysfs lists by device number (devpts slaves are not listed).
// Decided from the device number alone, before anything opens the device.
bool IsTerminal(const struct stat& st) {
  if (!S_ISCHR(st.st_mode)) return false;
  if (IsPtySlave(st)) return true;
  // Major 5 is refused outright, whatever sysfs says about it.
  if (major(st.st_rdev) == kTtyAuxMajor) return false;
  // Example: device 4:64 gives "/sys/dev/char/4:64/subsystem", a link that is resolved and must
  // end in "/class/tty".
  const std::string subsystem = "/sys/dev/char/" + std::to_string(major(st.st_rdev)) + ':' +
                                std::to_string(minor(st.st_rdev)) + "/subsystem";
  char resolved[PATH_MAX];
  // If the link cannot be resolved, the device is not taken as a terminal.
  if (!::realpath(subsystem.c_str(), resolved)) return false;
  const std::string_view path(resolved);
  const std::string_view tty_class = "/class/tty";
  return path.size() >= tty_class.size() && path.substr(path.size() - tty_class.size()) == tty_class;
}

// Adds 1 to an eventfd counter. The counter stays readable to the poll in WaitFor until Drain
// empties it.
void Signal(int wake_fd) {
  if (wake_fd < 0) return;
  const std::uint64_t one = 1;
  // A full counter already wakes the waiter; nothing to do on failure.
  [[maybe_unused]] ssize_t n = ::write(wake_fd, &one, sizeof one);
}

void Drain(int wake_fd) {
  std::uint64_t value;
  // One read takes and clears the whole counter, so several signals are consumed at once.
  [[maybe_unused]] ssize_t n = ::read(wake_fd, &value, sizeof value);
}

}  // namespace

PortPath ResolvePortName(const QString& name) {
  PortPath result;
  // Example: "com12" gives /dev/ttyS11. "COM0" and "COM1000" do not match, because n has one to
  // three digits and no leading zero.
  static const QRegularExpression com(QStringLiteral("^[Cc][Oo][Mm]([1-9][0-9]{0,2})$"));
  if (const QRegularExpressionMatch m = com.match(name); m.hasMatch()) {
    result.ok = true;
    result.path = QStringLiteral("/dev/ttyS") + QString::number(m.captured(1).toInt() - 1);
    return result;
  }
  // The length test refuses "/dev/" itself. Any ".." component is refused, so the path cannot
  // climb out of /dev.
  if (name.startsWith(QStringLiteral("/dev/")) && name.size() > 5 &&
      !name.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
    result.ok = true;
    result.path = name;
    return result;
  }
  result.refusal = QStringLiteral("Недопустимое имя порта \"") + name + QStringLiteral("\". ") + kComRule;
  return result;
}

bool IsTerminalDevice(const QString& path) {
  struct stat st {};
  return ::stat(path.toLocal8Bit().constData(), &st) == 0 && IsTerminal(st);
}

SerialPort::~SerialPort() { Close(); }

// Returns false so callers can write "return Fail(code)". errno is set as well, so it still holds
// the code after the call.
bool SerialPort::Fail(int code) {
  last_error_ = code;
  errno = code;
  return false;
}

// Only a port on a pty takes injected failures. True means the step must fail, with last_error_
// already set; each call uses up one injected failure.
bool SerialPort::Injected(int step) {
  int code = 0;
  if (pty_ && detail::PtyTakeFailure(step, &code)) return !Fail(code);
  return false;
}

bool SerialPort::Open(const QString& name) {
  // Closing first releases the device, lock and eventfds of an earlier Open, so reopening never
  // leaks them.
  Close();
  refusal_.clear();
  const PortPath where = ResolvePortName(name);
  if (!where.ok) {
    refusal_ = where.refusal;
    return Fail(EINVAL);
  }
  const QByteArray path = where.path.toLocal8Bit();
  struct stat st {};
  // Checked before opening: opening some devices already does something.
  if (::stat(path.constData(), &st) != 0) return Fail(errno);
  if (!S_ISCHR(st.st_mode)) {
    refusal_ = where.path + QStringLiteral(" не является символьным устройством. ") + kComRule;
    return Fail(ENODEV);
  }
  if (!IsTerminal(st)) {
    refusal_ = where.path + QStringLiteral(" не является последовательным портом. ") + kComRule;
    return Fail(ENOTTY);
  }
  const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(errno);
  // The name may have been pointed elsewhere since it was looked at.
  const int checked = ::fstat(fd, &st) != 0 ? errno : IsTerminal(st) ? 0 : ENOTTY;
  if (checked != 0) {
    ::close(fd);
    return Fail(checked);
  }
  // Not shared: a second opening, by us or by a cooperating program, fails.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // If another open descriptor holds the lock, the failure is reported as EBUSY.
    const int code = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return Fail(code);
  }
  pty_ = IsPtySlave(st);
  if (pty_) {
    int code = 0;
    if (detail::PtyTakeFailure(static_cast<int>(Step::Open), &code)) {
      ::close(fd);
      pty_ = false;
      return Fail(code);
    }
  }
  reader_wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  writer_wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (reader_wake_ < 0 || writer_wake_ < 0) {
    const int code = errno;
    // fd_ is set before Close so that Close also closes the device and whichever eventfd was
    // created.
    fd_ = fd;
    Close();
    return Fail(code);
  }
  fd_ = fd;
  path_ = where.path;
  // Time-outs, remembered parity and abort counts start afresh with each opening.
  timeouts_ = SerialTimeouts{};
  pty_parity_ = SerialParity::None;
  input_aborts_ = 0;
  output_aborts_ = 0;
  // A port opens with empty queues: bytes the line brought while it was
  // closed (the rest of an answer to a cancelled read) answer nothing.
  ::tcflush(fd_, TCIOFLUSH);
  {
    std::lock_guard lock(counter_mutex_);
    std::fill(std::begin(counters_), std::end(counters_), 0u);
    if (pty_) {
      detail::PtyAttach(reader_wake_);
      // The current counts become the baseline, so the first TakeLineErrors reports only errors
      // after Open. The same mutex guards counters_ there.
      detail::PtyCounters(counters_);
      has_counters_ = true;
    } else {
      struct serial_icounter_struct ic {};
      // Drivers without counters (some USB adapters) report no line errors.
      has_counters_ = ::ioctl(fd_, TIOCGICOUNT, &ic) == 0;
      if (has_counters_) {
        counters_[0] = ic.frame;
        counters_[1] = ic.overrun;
        counters_[2] = ic.parity;
        counters_[3] = ic.brk;
        counters_[4] = ic.buf_overrun;
      }
    }
  }
  SerialTrace::Opened(path_, pty_);
  last_error_ = 0;
  return true;
}

void SerialPort::Close() {
  if (fd_ >= 0) {
    // The hook is detached before the descriptor closes; this drops DTR and RTS in the hook and
    // closes the simulator channel.
    if (pty_) detail::PtyDetach();
    ::close(fd_);
    SerialTrace::Closed(path_);
  }
  if (reader_wake_ >= 0) ::close(reader_wake_);
  if (writer_wake_ >= 0) ::close(writer_wake_);
  // All three descriptors go back to -1, so Close can run again, as Open and the destructor do.
  fd_ = reader_wake_ = writer_wake_ = -1;
  pty_ = false;
}

bool SerialPort::GetSettings(SerialSettings* settings) {
  if (fd_ < 0) return Fail(EBADF);
  if (Injected(static_cast<int>(Step::GetSettings))) return false;
  struct termios t {};
  if (::tcgetattr(fd_, &t) != 0) return Fail(errno);
  unsigned baud = 0;
  // The rate is read through termios2, so a rate set without a B constant, such as 28800, reads
  // back as it is.
  if (!detail::ReadBaudRate(fd_, &baud)) return Fail(errno);
  settings->baud_rate = baud;
  // SetSettings sets PARENB only for Even, so PARENB maps to Even. On a pty, the parity
  // SetSettings remembered is reported instead.
  settings->parity = (t.c_cflag & PARENB) ? SerialParity::Even : SerialParity::None;
  if (pty_) {
    settings->parity = pty_parity_;
    settings->dtr = serialtest::Dtr();
    settings->rts = serialtest::Rts();
  } else {
    int bits = 0;
    // If the modem bits cannot be read, DTR and RTS are reported off rather than failing the call.
    if (::ioctl(fd_, TIOCMGET, &bits) != 0) bits = 0;
    settings->dtr = (bits & TIOCM_DTR) != 0;
    settings->rts = (bits & TIOCM_RTS) != 0;
  }
  return true;
}

bool SerialPort::SetSettings(const SerialSettings& settings) {
  if (fd_ < 0) return Fail(EBADF);
  if (Injected(static_cast<int>(Step::SetSettings))) return false;
  // Rate 0 would hang the line up; absurd rates are refused as a driver would.
  if (settings.baud_rate == 0 || settings.baud_rate > 4000000) return Fail(EINVAL);
  struct termios t {};
  if (::tcgetattr(fd_, &t) != 0) return Fail(errno);
  // Raw binary line. XON/XOFF goes off too: the meters' blocks are binary,
  // and 0x11/0x13 in them must reach the program.
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY |
                 INPCK | IGNPAR);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  // A pty has no parity: its driver drops the flag and the C library then
  // calls the change a failure. The port only remembers the parity there.
  if (settings.parity == SerialParity::Even && !pty_) t.c_cflag |= PARENB;
  // No termios read timer is set; waiting and time-outs happen in WaitReadable and in the reader.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  // A rate outside the table is first set as B38400 and then replaced through termios2. For
  // example, 28800 goes in as B38400 and ends with both speeds at 28800.
  speed_t code = B38400;
  const bool standard = StandardCode(settings.baud_rate, &code);
  cfsetispeed(&t, code);
  cfsetospeed(&t, code);
  if (::tcsetattr(fd_, TCSANOW, &t) != 0) return Fail(errno);
  if (!standard && !detail::SetCustomBaudRate(fd_, settings.baud_rate)) return Fail(errno);
  // Parity is remembered only after the line has accepted the settings. DTR and RTS are applied
  // last.
  pty_parity_ = settings.parity;
  SetDtr(settings.dtr);
  SetRts(settings.rts);
  return true;
}

bool SerialPort::GetTimeouts(SerialTimeouts* timeouts) {
  if (fd_ < 0) return Fail(EBADF);
  if (Injected(static_cast<int>(Step::GetTimeouts))) return false;
  *timeouts = timeouts_;
  return true;
}

bool SerialPort::SetTimeouts(const SerialTimeouts& timeouts) {
  if (fd_ < 0) return Fail(EBADF);
  if (Injected(static_cast<int>(Step::SetTimeouts))) return false;
  timeouts_ = timeouts;
  return true;
}

bool SerialPort::SetQueueSizes(DWORD input, DWORD output) {
  if (fd_ < 0) return Fail(EBADF);
  if (Injected(static_cast<int>(Step::SetQueueSizes))) return false;
  // A zero size is refused; any other size is accepted and changes nothing.
  if (input == 0 || output == 0) return Fail(EINVAL);
  return true;
}

bool SerialPort::Purge(bool input, bool output) {
  if (fd_ < 0) return Fail(EBADF);
  // Example: input only gives TCIFLUSH, and both give TCIOFLUSH. With neither, nothing is flushed
  // and nothing is signalled.
  const int which = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
  if ((input || output) && ::tcflush(fd_, which) != 0) return Fail(errno);
  if (input) {
    // The count moves before the signal, so a waiter woken by it already sees the new InputAborts
    // value.
    ++input_aborts_;
    Signal(reader_wake_);
  }
  if (output) {
    ++output_aborts_;
    Signal(writer_wake_);
  }
  return true;
}

bool SerialPort::SetLines(int bits, bool on) {
  if (fd_ < 0) return Fail(EBADF);
  if (pty_) {
    // On a pty, the hook keeps the line: bits equal to TIOCM_DTR mean DTR, and anything else means
    // RTS.
    detail::PtySetLine(bits == TIOCM_DTR, on);
    return true;
  }
  // TIOCMBIS sets and TIOCMBIC clears only the given bits, leaving the other modem lines as they
  // are.
  if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) return Fail(errno);
  return true;
}

bool SerialPort::SetDtr(bool on) { return SetLines(TIOCM_DTR, on); }

bool SerialPort::SetRts(bool on) { return SetLines(TIOCM_RTS, on); }

bool SerialPort::GetModemStatus(DWORD* status) {
  if (fd_ < 0) return Fail(EBADF);
  if (pty_) {
    *status = detail::PtyModemStatus();
    return true;
  }
  int bits = 0;
  if (::ioctl(fd_, TIOCMGET, &bits) != 0) return Fail(errno);
  DWORD s = 0;
  if (bits & TIOCM_CTS) s |= MS_CTS_ON;
  if (bits & TIOCM_DSR) s |= MS_DSR_ON;
  if (bits & TIOCM_RNG) s |= MS_RING_ON;
  if (bits & TIOCM_CAR) s |= MS_RLSD_ON;
  *status = s;
  return true;
}

bool SerialPort::TakeLineErrors(DWORD* mask) {
  *mask = 0;
  if (fd_ < 0) return Fail(EBADF);
  if (Injected(static_cast<int>(Step::LineErrorQuery))) return false;
  if (!has_counters_) return true;
  std::uint32_t now[5] = {};
  if (pty_) {
    detail::PtyCounters(now);
  } else {
    struct serial_icounter_struct ic {};
    if (::ioctl(fd_, TIOCGICOUNT, &ic) != 0) return Fail(errno);
    now[0] = ic.frame;
    now[1] = ic.overrun;
    now[2] = ic.parity;
    now[3] = ic.brk;
    now[4] = ic.buf_overrun;
  }
  // Index i of kBits belongs to index i of the counters. Example: a frame count of 3 at the last
  // call and 5 now gives CE_FRAME, and 5 becomes the new baseline. Any change, even a wrap-around,
  // is reported.
  static const DWORD kBits[5] = {CE_FRAME, CE_OVERRUN, CE_RXPARITY, CE_BREAK, CE_RXOVER};
  std::lock_guard lock(counter_mutex_);
  for (int i = 0; i < 5; ++i) {
    if (now[i] != counters_[i]) *mask |= kBits[i];
    counters_[i] = now[i];
  }
  return true;
}

SerialWait SerialPort::WaitFor(short events, int wake_fd, DWORD real_ms) {
  if (fd_ < 0) {
    Fail(EBADF);
    return SerialWait::Failed;
  }
  // The simulator's channel is watched only while waiting to read on a pty, so its line news is
  // taken without waiting for data.
  const int channel = (pty_ && events == POLLIN) ? detail::PtyChannelFd() : -1;
  struct pollfd fds[3] = {{fd_, events, 0}, {wake_fd, POLLIN, 0}, {channel, POLLIN, 0}};
  const nfds_t count = channel >= 0 ? 3 : 2;
  // INFINITE becomes poll's -1. Other values are clamped to INT_MAX so the int conversion cannot
  // overflow.
  const int timeout = real_ms == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(real_ms, INT_MAX));
  int n;
  do {
    n = ::poll(fds, count, timeout);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    Fail(errno);
    return SerialWait::Failed;
  }
  if (n == 0) return SerialWait::Timeout;
  // A wake wins over data that is ready at the same time. The eventfd is drained so the next wait
  // blocks again.
  if (fds[1].revents) {
    Drain(wake_fd);
    return SerialWait::Woken;
  }
  if (count == 3 && fds[2].revents) {
    // Simulator news also counts as a wake. The channel is drained so the next wait does not
    // return at once.
    detail::PtyDrainChannel();
    return SerialWait::Woken;
  }
  // Readiness, or an error or hang-up that the next read or write reports.
  return SerialWait::Ready;
}

SerialWait SerialPort::WaitReadable(DWORD real_ms) {
  if (Injected(static_cast<int>(Step::WaitReadable))) return SerialWait::Failed;
  return WaitFor(POLLIN, reader_wake_, real_ms);
}

SerialWait SerialPort::WaitWritable(DWORD real_ms) {
  if (Injected(static_cast<int>(Step::WaitWritable))) return SerialWait::Failed;
  return WaitFor(POLLOUT, writer_wake_, real_ms);
}

long SerialPort::Read(std::uint8_t* buffer, std::size_t size) {
  if (fd_ < 0) {
    Fail(EBADF);
    return -1;
  }
  if (Injected(static_cast<int>(Step::Read))) return -1;
  const ssize_t n = ::read(fd_, buffer, size);
  if (n < 0) {
    // EAGAIN means nothing is queued now, which is reported as 0, not as an error.
    if (errno == EAGAIN) return 0;
    Fail(errno);
    return -1;
  }
  if (n == 0) {
    // End of file on a tty: the other side is gone.
    Fail(EIO);
    return -1;
  }
  if (pty_) detail::PtyCountRead(static_cast<std::size_t>(n));
  SerialTrace::Bytes('<', buffer, static_cast<std::size_t>(n));
  return n;
}

long SerialPort::Write(const std::uint8_t* bytes, std::size_t size) {
  if (fd_ < 0) {
    Fail(EBADF);
    return -1;
  }
  // An injected EAGAIN behaves like a full output queue: 0 bytes and no error.
  if (Injected(static_cast<int>(Step::Write))) return last_error_ == EAGAIN ? 0 : -1;
  const ssize_t n = ::write(fd_, bytes, size);
  if (n < 0) {
    if (errno == EAGAIN) return 0;
    Fail(errno);
    return -1;
  }
  SerialTrace::Bytes('>', bytes, static_cast<std::size_t>(n));
  return n;
}

std::size_t SerialPort::InputQueued() const {
  int count = 0;
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

// Makes a WaitReadable in another thread return Woken without purging anything.
void SerialPort::WakeReader() { Signal(reader_wake_); }

void SerialPort::WakeWriter() { Signal(writer_wake_); }

}  // namespace platform
