/*
 * Appends a debug trace of serial traffic to the file named by KELVOR_SERIAL_TRACE. File() opens
 * that file once, on first use. Opened, Closed and Bytes format their lines under one mutex, so
 * lines written by different threads never interleave. Each line carries the seconds since the
 * first timestamp was taken and is flushed at once.
 */
#include "platform/SerialTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::SerialTrace {
namespace {

std::mutex g_mutex;

// Opened on first use; stays open for the program's life.
std::FILE* File() {
  // The static initialiser runs once, so the variable is read only on the first call. If it is
  // unset or empty then, tracing stays off for the program's life.
  static std::FILE* file = [] {
    const char* path = std::getenv("KELVOR_SERIAL_TRACE");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

double Seconds() {
  // The origin is fixed by the first call, so the first traced line shows about 0.
  static const auto origin = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

void Line(const QString& text) {
  std::FILE* file = File();
  if (!file) return;
  std::lock_guard lock(g_mutex);
  std::fprintf(file, "%11.6f # %s\n", Seconds(), text.toUtf8().constData());
  std::fflush(file);
}

}  // namespace

void Opened(const QString& path, bool pty) {
  Line(QStringLiteral("open ") + path + (pty ? QStringLiteral(" (pty)") : QString()));
}

void Closed(const QString& path) { Line(QStringLiteral("close ") + path); }

void Bytes(char direction, const std::uint8_t* bytes, std::size_t count) {
  std::FILE* file = File();
  if (!file || count == 0) return;
  std::lock_guard lock(g_mutex);
  std::fprintf(file, "%11.6f %c", Seconds(), direction);
  // Each byte is written as two upper-case hex digits, e.g. direction '>' with bytes 0x01 0xAB
  // gives "   0.000123 > 01 AB".
  for (std::size_t i = 0; i < count; ++i) std::fprintf(file, " %02X", bytes[i]);
  std::fputc('\n', file);
  std::fflush(file);
}

}  // namespace platform::SerialTrace
