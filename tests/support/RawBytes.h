#pragma once
// Little-endian words in a file's bytes, for the tests and benchmarks that
// damage a file by hand.

#include <QByteArray>

#include <cstdint>

namespace testsupport {

inline void PutLe32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

inline std::uint32_t Le32(const QByteArray& bytes, qsizetype at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace testsupport
