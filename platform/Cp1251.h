#pragma once
// Windows-1251, the code page of every 8-bit text the meters, the data files,
// the meter database and older INI files hold. The conversion is a bijection
// on bytes (the one unassigned byte 0x98 maps to U+0098), so bytes read from
// a file come back unchanged when written again.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

QString Cp1251ToText(std::string_view bytes);
// Characters outside the code page become '?'.
std::string TextToCp1251(const QString& text);

// A fixed-size text field: read up to its first NUL, never past its end.
QString ReadCp1251Field(const std::uint8_t* field, std::size_t size);
// Writes at most `size` bytes of the text and fills the rest with NULs;
// a text that fills the field has no terminating NUL.
void WriteCp1251Field(std::uint8_t* field, std::size_t size, const QString& text);

}  // namespace platform
