#pragma once
// INI files of the export dialog's pick lists, as the bytes on disk: the
// file is Windows-1251 text with CRLF line ends, so the Cyrillic texts below
// are spelled byte by byte.

#include "platform/AppPaths.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace picklisttest {

// "ООО Ромашка, филиал" and the same in lower case.
inline const QString kRomashka = QStringLiteral("ООО Ромашка, филиал");
inline const std::string kRomashkaBytes = "\xCE\xCE\xCE \xD0\xEE\xEC\xE0\xF8\xEA\xE0, \xF4\xE8\xEB\xE8\xE0\xEB";
inline const QString kRomashkaLower = QStringLiteral("ооо ромашка, филиал");
inline const std::string kRomashkaLowerBytes =
    "\xEE\xEE\xEE \xF0\xEE\xEC\xE0\xF8\xEA\xE0, \xF4\xE8\xEB\xE8\xE0\xEB";
// "Иванов", "Петров".
inline const QString kIvanov = QStringLiteral("Иванов");
inline const std::string kIvanovBytes = "\xC8\xE2\xE0\xED\xEE\xE2";
inline const QString kPetrov = QStringLiteral("Петров");
inline const std::string kPetrovBytes = "\xCF\xE5\xF2\xF0\xEE\xE2";

inline void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

inline std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

// The program folder, and so the program's INI file, in a test's folder for
// the object's life.
class ProgramFolderOverride {
public:
  explicit ProgramFolderOverride(const QString& folder) { platform::SetProgramFolderOverride(folder); }
  ~ProgramFolderOverride() { platform::SetProgramFolderOverride(QString()); }
  ProgramFolderOverride(const ProgramFolderOverride&) = delete;
  ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;
};

}  // namespace picklisttest
