#include "link/line/COMwork.h"

#include "common/Uses.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"
#include "platform/SerialPort.h"
#include "platform/Sleep.h"
#include "platform/Sync.h"
#include "platform/ThreadPriority.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

using platform::DWORD;
using platform::HWND;
using platform::LPARAM;
using platform::UINT;
using platform::WPARAM;

std::uint8_t ModemState = 0;
std::uint32_t ModemResult = 0;

namespace {

constexpr DWORD kReadSize = 128;  // one meter block
constexpr DWORD kQueueSize = 8192;
constexpr DWORD kMaxDword = 0xFFFFFFFFu;
// The length of the answer awaited (SetPortReadLength); the reader looks at
// it while a read runs, since the request may go out after the read began.
std::atomic<DWORD> g_read_length{kReadSize};
// Bytes the reader has taken from the port and not handed over yet.
std::atomic<DWORD> g_reader_holds{0};

// How often a reader re-reads a test's manual clock, which moves without
// waking anybody.
constexpr DWORD kManualClockSliceMs = 2;

void ErrorBox(const QString& text) {
  platform::MessageBox(text, QStringLiteral("Ошибка"), platform::MB_OK | platform::MB_ICONERROR);
}

// The receive buffers. A handler may still run when its reader has been
// abandoned by a ClosePort inside it; the next reader takes the other buffer,
// so a reopening inside that handler never overwrites the bytes it holds.
std::uint8_t g_receive_buffers[2][kReadSize];
int g_receive_turn = 0;

// A port thread: created without running, started once, never frees itself.
class PortThread {
public:
  PortThread(platform::SerialPort& port, platform::Event& stop, platform::ThreadPriority priority)
      : port_(port), stop_(stop), priority_(priority) {}
  virtual ~PortThread() {
    if (thread_.joinable()) thread_.join();
  }
  PortThread(const PortThread&) = delete;
  PortThread& operator=(const PortThread&) = delete;

  std::atomic<HWND> NotifyWindow{0};
  std::atomic<bool> Started{false};
  std::atomic<bool> Failed{false};

  // Throws std::system_error when the system refuses a thread.
  void Start() {
    thread_ = std::thread([this] { Run(); });
  }
  bool Running() const { return thread_.joinable(); }
  // True when the thread has ended within `ms` (real time).
  bool WaitForEnd(DWORD ms) { return !Running() || platform::WaitFor(finished_, ms); }
  void Terminate() {
    terminated_ = true;
    WakeUp();
  }
  virtual void WakeUp() = 0;

protected:
  virtual void Execute() = 0;
  bool Terminated() const { return terminated_.load(); }
  bool Stopping() const { return terminated_.load() || stop_.IsSet(); }
  void Notify(UINT msg, WPARAM wparam) { platform::PostMessage(NotifyWindow.load(), msg, wparam, 0); }
  // Set-up done: Failed is final before Started shows.
  void ReportStarted(bool failed) {
    Failed = failed;
    Started = true;
    platform::WakeMessageLoop();
  }

  platform::SerialPort& port_;
  platform::Event& stop_;

private:
  void Run() {
    platform::SetCurrentThreadPriority(priority_);
    Execute();
    finished_.Set();
  }

  platform::ThreadPriority priority_;
  std::thread thread_;
  std::atomic<bool> terminated_{false};
  platform::Event finished_{true};
};

class TWriteComThread : public PortThread {
public:
  TWriteComThread(platform::SerialPort& port, platform::Event& stop)
      : PortThread(port, stop, platform::ThreadPriority::AboveNormal) {}

  // PostThreadMessage: false once the thread has stopped taking messages.
  bool Post(UINT msg, WPARAM wparam, LPARAM lparam) {
    std::lock_guard lock(queue_mutex_);
    if (!accepting_) return false;
    queue_.Post(msg, wparam, lparam);
    return true;
  }
  void WakeUp() override { port_.WakeWriter(); }

protected:
  void Execute() override {
    ReportStarted(false);
    std::uint8_t* block = nullptr;
    for (;;) {
      if (platform::WaitAny({&stop_, &queue_}, platform::INFINITE) == 0) break;
      std::optional<platform::ThreadMessageQueue::Message> m = queue_.Take();
      if (!m || m->msg != WM_PORT_WRITE) continue;
      KeepAwakeOn();
      block = reinterpret_cast<std::uint8_t*>(m->lparam);
      const DWORD length = static_cast<DWORD>(m->wparam);
      if (!WriteBuffer(block, length)) break;
      delete[] block;
      block = nullptr;
      Notify(WM_PORT_WRITE_DONE, length);
      if (Terminated()) break;
    }
    port_.Purge(false, true);
    delete[] block;
    {
      std::lock_guard lock(queue_mutex_);
      accepting_ = false;
    }
    for (const auto& m : queue_.TakeAll())
      if (m.msg == WM_PORT_WRITE) delete[] reinterpret_cast<std::uint8_t*>(m.lparam);
  }

private:
  // Writes one buffer; false when the thread must end (stop or error).
  bool WriteBuffer(const std::uint8_t* bytes, DWORD length) {
    DWORD done = 0;
    while (done < length) {
      // One write of the bytes not yet written.
      const std::uint32_t aborts = port_.OutputAborts();
      DWORD moved = 0;
      bool aborted = false;
      for (;;) {
        if (Stopping()) return false;
        const long n = port_.Write(bytes + done + moved, length - done - moved);
        if (n < 0) {
          Notify(WM_PORT_WRITE_ERROR, static_cast<WPARAM>(port_.LastError()));
          return false;
        }
        moved += static_cast<DWORD>(n);
        if (done + moved == length) break;
        if (port_.WaitWritable(platform::INFINITE) == platform::SerialWait::Failed) {
          // The bytes of this write may be on their way: starting it again
          // would send them twice, and a lasting failure would spin. Report
          // and end instead.
          Notify(WM_PORT_WRITE_ERROR, static_cast<WPARAM>(port_.LastError()));
          return false;
        }
        if (port_.OutputAborts() != aborts) {
          aborted = true;
          break;
        }
      }
      done += moved;
      if (moved > 0) Notify(WM_PORT_WRITTEN, moved);
      // A purge aborted the write: reported, and the rest is written.
      if (aborted) Notify(WM_PORT_WRITE_ERROR, platform::ERROR_OPERATION_ABORTED);
    }
    return true;
  }

  std::mutex queue_mutex_;
  bool accepting_ = true;
  platform::ThreadMessageQueue queue_;
};

class TReadComThread : public PortThread {
public:
  TReadComThread(platform::SerialPort& port, platform::Event& stop, const platform::SerialTimeouts& timeouts)
      : PortThread(port, stop, platform::ThreadPriority::Highest),
        timeouts_(timeouts),
        buffer_(g_receive_buffers[g_receive_turn ^= 1]) {}
  void WakeUp() override { port_.WakeReader(); }

protected:
  void Execute() override {
    DWORD mask = 0;
    // Takes the line errors of before the opening, so only new ones count.
    if (!port_.TakeLineErrors(&mask)) {
      ReportStarted(true);
      return;
    }
    ReportStarted(false);
    KeepAwakeOn();
    while (!Terminated()) {
      DWORD count = 0;
      const Outcome outcome = ReadOnce(&count);
      if (outcome != Outcome::Complete) g_reader_holds = 0;
      if (outcome == Outcome::Leave) break;
      if (outcome == Outcome::Restart) continue;
      if (count > 0) {
        // Withdrawn or abandoned when the port closes meanwhile, so closing
        // never waits for a GUI thread that is itself waiting for us.
        const platform::SendStatus status = platform::SendMessageAbortable(
            NotifyWindow.load(), WM_PORT_DATA, reinterpret_cast<WPARAM>(buffer_), count, &stop_);
        g_reader_holds = 0;
        // A wait for input still waiting looks again (TakeWaitingInput).
        platform::WakeMessageLoop();
        if (status == platform::SendStatus::Aborted) break;
      } else if (ReturnsAtOnce()) {
        // Reads that return at once with nothing would spin: wait for input.
        if (port_.WaitReadable(platform::INFINITE) == platform::SerialWait::Failed) {
          Notify(WM_PORT_READ_ERROR, static_cast<WPARAM>(port_.LastError()));
          break;
        }
      }
    }
    port_.Purge(true, false);
  }

private:
  enum class Outcome { Complete, Restart, Leave };

  bool ReturnsAtOnce() const {
    return timeouts_.read_interval == kMaxDword && timeouts_.read_multiplier == 0 &&
           timeouts_.read_constant == 0;
  }

  // The line errors since the last look, posted; false when the query failed.
  bool CheckLineErrors() {
    DWORD mask = 0;
    if (!port_.TakeLineErrors(&mask)) {
      Notify(WM_PORT_WRITE_ERROR, static_cast<WPARAM>(port_.LastError()));
      return false;
    }
    if (mask != 0) Notify(WM_PORT_COMM_ERROR, mask);
    return true;
  }

  // One read of up to 128 bytes with the Windows read time-outs:
  // - interval: after the first byte, the read ends when no byte has come
  //   for longer than the interval;
  // - total: multiplier x 128 + constant from the start of the read;
  // - both totals 0: no total limit; interval 0: no interval limit;
  // - interval MAXDWORD with both totals 0: return at once with what is there;
  // - interval and multiplier MAXDWORD with a constant: return as soon as a
  //   byte is there, or after the constant.
  Outcome ReadOnce(DWORD* count) {
    const platform::SerialTimeouts& t = timeouts_;
    const bool at_once = ReturnsAtOnce();
    const bool first_byte = t.read_interval == kMaxDword && t.read_multiplier == kMaxDword &&
                            t.read_constant != 0 && t.read_constant != kMaxDword;
    DWORD total = 0;
    if (first_byte) {
      total = t.read_constant;
    } else if (!at_once) {
      const std::uint64_t sum = std::uint64_t{t.read_multiplier} * kReadSize + t.read_constant;
      total = static_cast<DWORD>(std::min<std::uint64_t>(sum, kMaxDword - 1));
    }
    const DWORD interval = (first_byte || at_once || t.read_interval == kMaxDword) ? 0 : t.read_interval;
    const DWORD start = platform::GetTickCount();
    const std::uint32_t aborts = port_.InputAborts();
    DWORD got = 0;
    DWORD last = start;
    for (;;) {
      if (Stopping()) return Outcome::Leave;
      if (!CheckLineErrors()) return Outcome::Leave;
      if (port_.InputAborts() != aborts) {
        // A purge aborted the read; its bytes are dropped, as the driver does.
        Notify(WM_PORT_READ_ERROR, platform::ERROR_OPERATION_ABORTED);
        return Outcome::Restart;
      }
      // Bytes found now came at the latest now.
      const DWORD seen = platform::GetTickCount();
      const long n = port_.Read(buffer_ + got, kReadSize - got);
      if (n < 0) {
        Notify(WM_PORT_READ_ERROR, static_cast<WPARAM>(port_.LastError()));
        return Outcome::Leave;
      }
      if (n > 0) {
        got += static_cast<DWORD>(n);
        g_reader_holds = got;
        last = seen;
        if (got >= std::clamp<DWORD>(g_read_length.load(), 1, kReadSize) || first_byte) break;
        continue;
      }
      if (at_once) break;
      const DWORD now = platform::GetTickCount();
      bool limited = false;
      DWORD remaining = 0;
      if (total != 0) {
        const DWORD elapsed = platform::TicksBetween(start, now);
        if (elapsed >= total) break;
        remaining = total - elapsed;
        limited = true;
      }
      if (interval != 0 && got > 0) {
        const DWORD silent = platform::TicksBetween(last, now);
        if (silent > interval) break;
        const DWORD left = interval + 1 - silent;
        remaining = limited ? std::min(remaining, left) : left;
        limited = true;
      }
      DWORD real = platform::INFINITE;
      if (limited) {
        const std::int64_t delay = platform::RealDelayMs(remaining);
        real = delay < 0 ? kManualClockSliceMs : static_cast<DWORD>(std::max<std::int64_t>(delay, 1));
      }
      if (port_.WaitReadable(real) == platform::SerialWait::Failed) {
        Notify(WM_PORT_READ_ERROR, static_cast<WPARAM>(port_.LastError()));
        return Outcome::Leave;
      }
    }
    *count = got;
    return Outcome::Complete;
  }

  const platform::SerialTimeouts timeouts_;
  std::uint8_t* const buffer_;
};

platform::SerialPort PortHandle;
std::unique_ptr<platform::Event> PortStopEvent;
std::unique_ptr<TWriteComThread> PortWriteThread;
std::unique_ptr<TReadComThread> PortReadThread;
DWORD g_pending_timeouts[3] = {500, 0, 0};

// Fails an opening step: the box with the system's code, the device closed.
bool RefuseOpening(const QString& text) {
  const int code = PortHandle.LastError();
  PortHandle.Close();
  ShowErrorBox(text, code);
  return false;
}

template <typename Thread>
void EndThread(std::unique_ptr<Thread>& thread, DWORD wait_ms) {
  if (!thread) return;
  thread->WakeUp();
  if (!thread->WaitForEnd(wait_ms)) thread->Terminate();
  thread.reset();  // waits for the thread's end
}

}  // namespace

void SetPortTimeouts(DWORD interval, DWORD multiplier, DWORD constant) {
  g_pending_timeouts[0] = interval;
  g_pending_timeouts[1] = multiplier;
  g_pending_timeouts[2] = constant;
}

void SetPortReadLength(DWORD bytes) { g_read_length = std::clamp<DWORD>(bytes, 1, kReadSize); }

bool OpenPort(const QString& name, DWORD baud_rate) {
  g_read_length = kReadSize;
  ModemState = 0;
  ModemResult = 0;
  if (IsPortOpen()) ClosePort();
  if (!PortHandle.Open(name)) {
    QString text = QStringLiteral("Не удается открыть порт ") + name + QStringLiteral(".");
    if (!PortHandle.RefusalText().isEmpty()) text += QLatin1Char('\n') + PortHandle.RefusalText();
    ShowErrorBox(text, PortHandle.LastError());
    return false;
  }
  platform::SerialSettings settings;
  if (!PortHandle.GetSettings(&settings))
    return RefuseOpening(QStringLiteral("Не удалось получить параметры работы порта ") + name + QStringLiteral("."));
  platform::SerialTimeouts timeouts;
  if (!PortHandle.GetTimeouts(&timeouts))
    return RefuseOpening(QStringLiteral("Не удалось получить временные параметры работы порта ") + name +
                         QStringLiteral("."));
  timeouts.read_interval = g_pending_timeouts[0];
  timeouts.read_multiplier = g_pending_timeouts[1];
  timeouts.read_constant = g_pending_timeouts[2];
  timeouts.write_multiplier = 0;
  timeouts.write_constant = 0;
  if (!PortHandle.SetTimeouts(timeouts))
    return RefuseOpening(QStringLiteral("Не удалось установить временные параметры работы порта ") + name +
                         QStringLiteral("."));
  settings.baud_rate = baud_rate;
  settings.parity = platform::SerialParity::Even;
  settings.dtr = false;
  settings.rts = false;
  if (!PortHandle.SetSettings(settings))
    return RefuseOpening(QStringLiteral("Не удалось установить параметры работы порта ") + name + QStringLiteral("."));
  if (!PortHandle.SetQueueSizes(kQueueSize, kQueueSize))
    return RefuseOpening(QStringLiteral("Не удалось установить размеры буфера на приём и передаче через порт ") +
                         name + QStringLiteral("."));
  return true;
}

bool StartPort(const QString& name, HWND window, DWORD baud_rate) {
  if (!OpenPort(name, baud_rate)) return false;
  PortStopEvent = std::make_unique<platform::Event>(true, false);
  platform::SerialTimeouts timeouts;
  PortHandle.GetTimeouts(&timeouts);
  bool creating_writer = true;
  try {
    if (!PortWriteThread) PortWriteThread = std::make_unique<TWriteComThread>(PortHandle, *PortStopEvent);
    creating_writer = false;
    if (!PortReadThread)
      PortReadThread = std::make_unique<TReadComThread>(PortHandle, *PortStopEvent, timeouts);
    PortWriteThread->NotifyWindow = window;
    PortReadThread->NotifyWindow = window;
    PortReadThread->Start();
    creating_writer = true;
    PortWriteThread->Start();
  } catch (const std::system_error& e) {
    ClosePort();
    ShowErrorBox((creating_writer ? QStringLiteral("Ошибка создания потока для записи в порт.")
                                  : QStringLiteral("Ошибка создания потока для чтения из порта.")) +
                     name + QStringLiteral("."),
                 e.code().value());
    return false;
  } catch (const std::bad_alloc&) {
    ClosePort();
    ShowErrorBox((creating_writer ? QStringLiteral("Ошибка создания потока для записи в порт.")
                                  : QStringLiteral("Ошибка создания потока для чтения из порта.")) +
                     name + QStringLiteral("."),
                 ENOMEM);
    return false;
  }
  const auto both_started = [] { return PortReadThread->Started && PortWriteThread->Started; };
  while (!both_started()) {
    // A quit request ends dispatching waits at once; the threads start anyway.
    if (platform::SleepDispatching(platform::INFINITE, both_started) == platform::WaitResult::Quit)
      std::this_thread::yield();
  }
  if (PortWriteThread->Failed) {
    ClosePort();
    ErrorBox(QStringLiteral("Ошибка потока записи в порт."));
    return false;
  }
  if (PortReadThread->Failed) {
    ClosePort();
    ErrorBox(QStringLiteral("Ошибка потока чтения из порта."));
    return false;
  }
  return true;
}

void SetPortNotifyWindow(HWND window) {
  if (PortWriteThread) PortWriteThread->NotifyWindow = window;
  if (PortReadThread) PortReadThread->NotifyWindow = window;
}

void ClosePort() {
  if (!IsPortOpen()) return;
  if (PortStopEvent) PortStopEvent->Set();
  const DWORD wait_ms = (PortReadThread && PortWriteThread) ? 250 : 500;
  EndThread(PortReadThread, wait_ms);
  EndThread(PortWriteThread, wait_ms);
  PortHandle.Close();
  PortStopEvent.reset();
}

bool WritePort(const std::uint8_t* bytes, std::size_t length) {
  if (!IsPortOpen()) {
    ErrorBox(QStringLiteral("Попытка записи в закрытый порт"));
    return false;
  }
  if (!PortWriteThread) {
    ErrorBox(QStringLiteral("Попытка записи в закрытый порт. Поток записи в порт уже закрыт!"));
    return false;
  }
  if (length == 0) return false;
  if (length > kMaxPortWrite) {
    ErrorBox(QStringLiteral("Слишком длинный блок для записи в порт: ") + platform::IntToStr(static_cast<std::int64_t>(length)) +
             QStringLiteral(" байт (не более ") + platform::IntToStr(kMaxPortWrite) + QStringLiteral(")."));
    return false;
  }
  std::uint8_t* block = new (std::nothrow) std::uint8_t[length];
  if (!block) {
    ErrorBox(QStringLiteral("Не хватает памяти для выполнения операции записи в порт"));
    return false;
  }
  std::memcpy(block, bytes, length);
  const LPARAM address = reinterpret_cast<LPARAM>(block);
  if (!PortWriteThread->Post(WM_PORT_WRITE, length, address)) {
    platform::Sleep(100);
    if (!PortWriteThread->Post(WM_PORT_WRITE, length, address)) {
      delete[] block;
      ErrorBox(QStringLiteral("Не удалось передать сообщения в поток записи в порт."));
      return false;
    }
  }
  return true;
}

bool IsPortOpen() { return PortHandle.IsOpen(); }

bool IsDsrOn() {
  DWORD status = 0;
  return IsPortOpen() && PortHandle.GetModemStatus(&status) && (status & platform::MS_DSR_ON) != 0;
}

bool IsCarrierOn() {
  DWORD status = 0;
  return IsPortOpen() && PortHandle.GetModemStatus(&status) && (status & platform::MS_RLSD_ON) != 0;
}

void SetModemLineMode() {
  if (!IsPortOpen()) return;
  platform::SerialSettings settings;
  if (!PortHandle.GetSettings(&settings)) return;
  settings.parity = platform::SerialParity::None;
  settings.dtr = true;
  settings.rts = true;
  PortHandle.SetSettings(settings);
}

void SetDtr() {
  if (IsPortOpen()) PortHandle.SetDtr(true);
}

void ClearDtr() {
  if (IsPortOpen()) PortHandle.SetDtr(false);
}

void PurgePort(bool input, bool output) {
  if (IsPortOpen()) PortHandle.Purge(input, output);
}

bool PortInputWaiting() {
  return IsPortOpen() && (g_reader_holds.load() > 0 || PortHandle.InputQueued() > 0);
}

bool TakeWaitingInput(platform::Waitable& event, DWORD limit_ms) {
  if (!PortInputWaiting()) return false;
  return platform::WaitDispatching({&event}, limit_ms, [] { return !PortInputWaiting(); }).result ==
         platform::WaitResult::Signaled;
}

void WaitPumping(DWORD ms) {
  if (!IsPortOpen()) return;
  platform::SleepDispatching(ms == 0 ? platform::INFINITE : ms, [] { return !IsPortOpen(); });
}
