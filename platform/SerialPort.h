#pragma once
// A serial device on POSIX termios, shaped after the Windows communication
// calls the link code is written against (port state, modem status, purge,
// line errors), plus the waits a worker thread needs to read and write it.
//
// Port names: "COMn" (any letter case, n from 1) is /dev/ttyS<n-1>; a full
// path under /dev/ is taken as it is; only terminal devices are opened
// (IsTerminalDevice).
//
// A pseudo-terminal has no modem lines and no line-error counters: on one,
// DTR/RTS, DSR/DCD and the error counters come from the test hook
// (SerialTestHook.h). Nothing outside this layer asks which kind it is on.

#include "platform/WinTypes.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace platform {

// Modem status bits (GetCommModemStatus).
constexpr DWORD MS_CTS_ON = 0x0010;
constexpr DWORD MS_DSR_ON = 0x0020;
constexpr DWORD MS_RING_ON = 0x0040;
constexpr DWORD MS_RLSD_ON = 0x0080;

// Line-error bits (ClearCommError).
constexpr DWORD CE_RXOVER = 0x0001;
constexpr DWORD CE_OVERRUN = 0x0002;
constexpr DWORD CE_RXPARITY = 0x0004;
constexpr DWORD CE_FRAME = 0x0008;
constexpr DWORD CE_BREAK = 0x0010;

enum class SerialParity { None, Even };

// The part of the port state the program sets. Always 8 data bits, one stop
// bit, no flow control of any kind.
struct SerialSettings {
  DWORD baud_rate = 0;
  SerialParity parity = SerialParity::Even;
  bool dtr = false;
  bool rts = false;
};

// Read and write time-outs in the Windows sense. termios cannot express
// them; the port keeps them for the reader, which applies them itself.
struct SerialTimeouts {
  DWORD read_interval = 0;
  DWORD read_multiplier = 0;
  DWORD read_constant = 0;
  DWORD write_multiplier = 0;
  DWORD write_constant = 0;
};

// The device path of a port name, or why the name is refused.
struct PortPath {
  bool ok = false;
  QString path;
  QString refusal;  // Russian, for the user; empty when ok
};
PortPath ResolvePortName(const QString& name);

// Whether `path` names, through any symbolic links, a device the port may
// open: a serial line (a device of the kernel's tty class other than the
// /dev/tty, /dev/console and /dev/ptmx aliases) or a pseudo-terminal slave.
// Decided without opening the device: opening some devices does something.
bool IsTerminalDevice(const QString& path);

enum class SerialWait { Ready, Timeout, Woken, Failed };

class SerialPort {
public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the device for reading and writing, not shared with other
  // programs, with its queues emptied. False: LastError() holds the system code and, for a name that
  // is refused before any device is touched, RefusalText() says why.
  bool Open(const QString& name);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int LastError() const { return last_error_; }
  const QString& RefusalText() const { return refusal_; }

  bool GetSettings(SerialSettings* settings);
  bool SetSettings(const SerialSettings& settings);
  bool GetTimeouts(SerialTimeouts* timeouts);
  bool SetTimeouts(const SerialTimeouts& timeouts);
  // Linux keeps fixed driver queues; the sizes are only checked.
  bool SetQueueSizes(DWORD input, DWORD output);

  // Aborts the pending read and/or write (their waits return Woken and the
  // abort counters move) and clears the driver's queues.
  bool Purge(bool input, bool output);
  bool SetDtr(bool on);
  bool SetRts(bool on);
  // MS_DSR_ON, MS_RLSD_ON, ... of the lines that are on.
  bool GetModemStatus(DWORD* status);
  // Takes the line errors counted since the last call as CE_ bits (0 when
  // none, and always 0 on a device whose driver keeps no counters).
  bool TakeLineErrors(DWORD* mask);

  // Worker threads. Waits take real milliseconds (INFINITE for none) and
  // return Woken when Wake... was called or the port was purged.
  SerialWait WaitReadable(DWORD real_ms);
  SerialWait WaitWritable(DWORD real_ms);
  // Bytes read or written, 0 when none can be moved now, -1 on an error.
  long Read(std::uint8_t* buffer, std::size_t size);
  long Write(const std::uint8_t* bytes, std::size_t size);
  // Bytes received and not read yet; 0 when none or the port is closed.
  std::size_t InputQueued() const;
  void WakeReader();
  void WakeWriter();
  std::uint32_t InputAborts() const { return input_aborts_.load(); }
  std::uint32_t OutputAborts() const { return output_aborts_.load(); }

private:
  bool Fail(int code);
  bool Injected(int step);
  SerialWait WaitFor(short events, int wake_fd, DWORD real_ms);
  bool SetLines(int bits, bool on);

  int fd_ = -1;
  int reader_wake_ = -1;
  int writer_wake_ = -1;
  bool pty_ = false;
  bool has_counters_ = false;
  SerialParity pty_parity_ = SerialParity::None;
  int last_error_ = 0;
  QString refusal_;
  QString path_;
  SerialTimeouts timeouts_;
  std::atomic<std::uint32_t> input_aborts_{0};
  std::atomic<std::uint32_t> output_aborts_{0};
  std::mutex counter_mutex_;
  std::uint32_t counters_[5] = {};  // frame, overrun, parity, break, buffer overrun
};

}  // namespace platform
