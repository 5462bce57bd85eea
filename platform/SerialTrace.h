#pragma once
// A debug trace of every byte that crosses the serial line: when the
// environment variable KELVOR_SERIAL_TRACE names a file, each read and write
// is appended to it as a timestamped line of hexadecimal bytes ('>' to the
// device, '<' from it), in the simulator's transcript format. This is not the
// reading log the user saves.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace platform::SerialTrace {

void Opened(const QString& path, bool pty);
void Closed(const QString& path);
void Bytes(char direction, const std::uint8_t* bytes, std::size_t count);

}  // namespace platform::SerialTrace
