/*
 * Checks the conversion between CP1251 bytes and Qt text both ways: all 256 byte values must
 * survive a round trip, known letters must match their bytes, and the fixed-size field helpers
 * must stay within the given length.
 */
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Cp1251, EveryByteRoundTrips) {
  std::string all;
  // Each byte value from 0 to 255 appears once, so the round trip also covers NUL and the values
  // above 127.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = Cp1251ToText(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(TextToCp1251(text), all);
}

TEST(Cp1251, KnownLetters) {
  EXPECT_EQ(Cp1251ToText("\xC0\xFF\xA8\xB8\xB9"), QStringLiteral("АяЁё№"));
  EXPECT_EQ(TextToCp1251(QStringLiteral("Теплосчётчик")),
            std::string("\xD2\xE5\xEF\xEB\xEE\xF1\xF7\xB8\xF2\xF7\xE8\xEA"));
  EXPECT_EQ(TextToCp1251(QStringLiteral("a€b")), std::string("a\x88" "b"));
  EXPECT_EQ(TextToCp1251(QStringLiteral("中")), std::string("?"));
}

TEST(Cp1251, FixedFieldsStayInsideTheirBytes) {
  std::uint8_t field[8] = {'1', '2', '3', 0, 'x', 'x', 'x', 'x'};
  EXPECT_EQ(ReadCp1251Field(field, sizeof field), QStringLiteral("123"));
  const std::uint8_t full[4] = {'A', 'B', 'C', 'D'};  // no NUL: stop at the field's end
  EXPECT_EQ(ReadCp1251Field(full, sizeof full), QStringLiteral("ABCD"));

  std::uint8_t out[5] = {9, 9, 9, 9, 9};
  // Five letters into a four-byte field: only four are written, and out's fifth byte, 9, stays as
  // it was.
  WriteCp1251Field(out, 4, QStringLiteral("Абвгд"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), std::string("\xC0\xE1\xE2\xE3\x09"));
  // A shorter text fills the rest of the field with zero bytes.
  WriteCp1251Field(out, 4, QStringLiteral("7"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), std::string("7\0\0\0\x09", 5));
}

}  // namespace
