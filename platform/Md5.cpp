/*
 * Hashes the string's raw bytes with Qt's MD5 and returns the 16-byte digest as lower-case hex
 * text.
 */
#include "platform/Md5.h"

#include <QCryptographicHash>

namespace platform {

QString Md5Hex(const std::string& bytes) {
  const QByteArray digest =
      QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                               QCryptographicHash::Md5);
  return QString::fromLatin1(digest.toHex());
}

}  // namespace platform
