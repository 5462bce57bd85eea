/*
 * Checks which error text a port error mask gets when more than one error bit is set.
 */
#include "link/line/LineErrors.h"

#include <gtest/gtest.h>

namespace {

// 0x0E gets the 0x08 text and 0x06 gets the 0x02 text, so the bits are tried as 0x08, 0x02, then
// 0x04; a mask with none of them gets the unknown-error text with the mask as eight hex digits.
TEST(LineErrors, TheFirstBitSetInTheirOrderNamesTheError) {
  const struct {
    platform::DWORD mask;
    const char* start;
  } cases[] = {
      {0x08, "Ошибка синхронизации порта"}, {0x0E, "Ошибка синхронизации порта"},
      {0x02, "Ошибка переполнения при чтении из порта."}, {0x06, "Ошибка переполнения при чтении из порта."},
      {0x04, "Ошибка четности порта"}, {0x10, "Принята неизвестная ошибка чтения из порта 00000010"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(LineErrorText(c.mask).startsWith(QString::fromUtf8(c.start))) << c.mask;
}

}  // namespace
