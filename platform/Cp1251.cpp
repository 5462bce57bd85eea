/*
 * Converts between Windows-1251 bytes and QString text, one byte to one UTF-16 unit. Decoding goes
 * through ByteToChar, and encoding looks characters up in a reverse map built from that same
 * function, so the two directions agree by construction. The field helpers apply these to
 * fixed-size, NUL-padded buffers.
 */
#include "platform/Cp1251.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
const char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char16_t ByteToChar(unsigned char b) {
  if (b < 0x80) return b;
  // The 64 letters from 0xC0 are consecutive in Unicode, so they are computed rather than tabled:
  // byte 0xC5 gives 0x0410 + 5 = 0x0415.
  if (b >= 0xC0) return static_cast<char16_t>(0x0410 + (b - 0xC0));
  return kHigh[b - 0x80];
}

const std::unordered_map<char16_t, unsigned char>& ReverseTable() {
  static const auto table = [] {
    std::unordered_map<char16_t, unsigned char> t;
    // Built once, on first call, by inverting ByteToChar over 0x80..0xFF, so any character that
    // decodes from a byte encodes back to that byte.
    for (int b = 0x80; b <= 0xFF; ++b) t[ByteToChar(static_cast<unsigned char>(b))] = static_cast<unsigned char>(b);
    return t;
  }();
  return table;
}

}  // namespace

QString Cp1251ToText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) text.append(QChar(ByteToChar(static_cast<unsigned char>(c))));
  return text;
}

std::string TextToCp1251(const QString& text) {
  const auto& reverse = ReverseTable();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    char16_t u = ch.unicode();
    if (u < 0x80) {
      bytes.push_back(static_cast<char>(u));
    } else if (auto it = reverse.find(u); it != reverse.end()) {
      bytes.push_back(static_cast<char>(it->second));
    } else {
      bytes.push_back('?');
    }
  }
  return bytes;
}

QString ReadCp1251Field(const std::uint8_t* field, std::size_t size) {
  const std::uint8_t* end = std::find(field, field + size, 0);
  return Cp1251ToText(std::string_view(reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field)));
}

void WriteCp1251Field(std::uint8_t* field, std::size_t size, const QString& text) {
  std::memset(field, 0, size);
  const std::string bytes = TextToCp1251(text);
  // Truncates without a terminator: size 4 and text "abcdef" store "abcd".
  std::memcpy(field, bytes.data(), std::min(size, bytes.size()));
}

}  // namespace platform
