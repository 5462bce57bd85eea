#pragma once
// The MD5 digest (RFC 1321).

#include <QString>

#include <string>

namespace platform {

// The digest of the bytes as 32 lower-case hexadecimal digits, byte by byte
// in digest order, high nibble first.
QString Md5Hex(const std::string& bytes);

}  // namespace platform
