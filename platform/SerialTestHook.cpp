/*
 * Stands in for modem lines and line-error counters when the serial port is a pseudo-terminal. One
 * process-wide HookState behind a mutex holds DSR, DCD, DTR, RTS, error counts and pending
 * injected failures. The port calls the detail functions and tests call the serialtest ones. An
 * optional simulator on a Unix socket sends LINES and ERRORS lines and receives DTR and RTS
 * changes. Error news wakes the port's reader through the eventfd registered at attach.
 */
#include "platform/SerialTestHook.h"

#include "platform/SerialHookPrivate.h"
#include "platform/SerialPort.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSteps = static_cast<int>(serialtest::Step::Count);

struct Failure {
  int error = 0;
  int count = 0;
};

struct HookState {
  std::mutex mutex;
  bool dsr = false;
  bool dcd = false;
  bool dtr = false;
  bool rts = false;
  std::uint32_t counters[5] = {};  // frame, overrun, parity, break, buffer overrun
  Failure failures[kSteps];
  std::uint64_t bytes_read = 0;
  // The port's reader eventfd, or -1 while no pty port is attached.
  int reader_wake = -1;
  int channel = -1;
  std::string partial;
};

HookState& State() {
  static HookState state;
  return state;
}

void WakeReaderLocked(HookState& s) {
  if (s.reader_wake < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(s.reader_wake, &one, sizeof one);
}

// Each bit counts once, and the reader is woken so that a pending WaitReadable returns Woken.
void CountErrorsLocked(HookState& s, DWORD mask) {
  if (mask & CE_FRAME) ++s.counters[0];
  if (mask & CE_OVERRUN) ++s.counters[1];
  if (mask & CE_RXPARITY) ++s.counters[2];
  if (mask & CE_BREAK) ++s.counters[3];
  if (mask & CE_RXOVER) ++s.counters[4];
  WakeReaderLocked(s);
}

void CloseChannelLocked(HookState& s) {
  if (s.channel >= 0) ::close(s.channel);
  s.channel = -1;
  s.partial.clear();
}

// The send does not block, and MSG_NOSIGNAL keeps a closed socket from raising SIGPIPE.
void SendLocked(HookState& s, const char* text) {
  if (s.channel < 0) return;
  // A simulator that does not keep up loses line news; it is a test tool.
  [[maybe_unused]] ssize_t n = ::send(s.channel, text, std::strlen(text), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void HandleLineLocked(HookState& s, const std::string& line) {
  int a = 0, b = 0;
  unsigned mask = 0;
  if (std::sscanf(line.c_str(), "LINES %d %d", &a, &b) == 2) {
    s.dsr = a != 0;
    s.dcd = b != 0;
  } else if (std::sscanf(line.c_str(), "ERRORS %i", &mask) == 1) {
    CountErrorsLocked(s, mask);
  }
}

// Reads whatever the simulator has sent. Returns how many lines it handled.
int DrainLocked(HookState& s) {
  int handled = 0;
  while (s.channel >= 0) {
    char buffer[256];
    const ssize_t n = ::recv(s.channel, buffer, sizeof buffer, MSG_DONTWAIT);
    // EAGAIN means everything sent so far has been taken. A count of 0, or any other error, closes
    // the channel.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
    if (n <= 0) {
      CloseChannelLocked(s);  // the simulator went away
      break;
    }
    s.partial.append(buffer, static_cast<std::size_t>(n));
    // Only complete lines are handled; bytes after the last line feed wait in partial for the next
    // read.
    for (std::size_t end; (end = s.partial.find('\n')) != std::string::npos;) {
      HandleLineLocked(s, s.partial.substr(0, end));
      s.partial.erase(0, end + 1);
      ++handled;
    }
  }
  return handled;
}

void ConnectChannelLocked(HookState& s) {
  CloseChannelLocked(s);
  // The simulator is optional. With the environment variable unset or empty, there is no channel
  // and the lines keep what tests set.
  const char* path = std::getenv("KELVOR_PTY_LINES");
  if (!path || !*path) return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path that does not fit sun_path together with its terminating null gives no channel.
  if (std::strlen(path) >= sizeof address.sun_path) return;
  std::strcpy(address.sun_path, path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return;
  }
  s.channel = fd;
  // The simulator answers a connection with the present state of its lines;
  // take it before the program asks for DSR or DCD.
  pollfd p{fd, POLLIN, 0};
  // Up to ten polls of 50 ms each, about half a second at most, until a whole line has been
  // handled.
  for (int tries = 0; tries < 10 && s.channel >= 0; ++tries) {
    if (::poll(&p, 1, 50) > 0 && DrainLocked(s) > 0) break;
  }
}

}  // namespace

namespace detail {

void PtyAttach(int reader_wake) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  s.reader_wake = reader_wake;
  ConnectChannelLocked(s);
}

void PtyDetach() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  s.reader_wake = -1;
  // Closing a tty drops DTR and RTS.
  s.dtr = false;
  s.rts = false;
  // The simulator is told before the channel closes.
  SendLocked(s, "DTR 0\nRTS 0\n");
  CloseChannelLocked(s);
}

bool PtyTakeFailure(int step, int* error) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  // Example: after FailNext(step, EIO, 2), the next two calls for that step fail with EIO and the
  // third passes.
  if (step < 0 || step >= kSteps || s.failures[step].count == 0) return false;
  --s.failures[step].count;
  *error = s.failures[step].error;
  return true;
}

void PtySetLine(bool dtr, bool on) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  (dtr ? s.dtr : s.rts) = on;
  SendLocked(s, dtr ? (on ? "DTR 1\n" : "DTR 0\n") : (on ? "RTS 1\n" : "RTS 0\n"));
}

DWORD PtyModemStatus() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  // Pending simulator lines are taken first, so the answer reflects the latest news.
  DrainLocked(s);
  return (s.dsr ? MS_DSR_ON : 0) | (s.dcd ? MS_RLSD_ON : 0);
}

void PtyCounters(std::uint32_t counts[5]) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  DrainLocked(s);
  std::memcpy(counts, s.counters, sizeof s.counters);
}

void PtyCountRead(std::size_t bytes) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  s.bytes_read += bytes;
}

int PtyChannelFd() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  return s.channel;
}

void PtyDrainChannel() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  DrainLocked(s);
}

}  // namespace detail

namespace serialtest {

void SetModemLines(bool dsr, bool dcd) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  s.dsr = dsr;
  s.dcd = dcd;
}

void InjectLineErrors(DWORD mask) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  CountErrorsLocked(s, mask);
}

// Replaces any earlier failure for the step; a count of 0 cancels it.
void FailNext(Step step, int error, int count) {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  const int i = static_cast<int>(step);
  if (i < 0 || i >= kSteps) return;
  s.failures[i] = {error, count};
}

bool Dtr() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  return s.dtr;
}

bool Rts() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  return s.rts;
}

std::uint64_t BytesRead() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  return s.bytes_read;
}

// Clears only the modem lines and pending failures. Counters, DTR, RTS, bytes read and the channel
// stay as they are.
void Reset() {
  HookState& s = State();
  std::lock_guard lock(s.mutex);
  s.dsr = s.dcd = false;
  for (Failure& f : s.failures) f = {};
}

}  // namespace serialtest
}  // namespace platform
