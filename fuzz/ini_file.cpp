// The INI file on any bytes: every value is read, one key is written, and
// the file is read again. The key written must read back as written, and
// every other key of every section must keep its value; no section or key
// may appear or vanish but the one written. A file the reader cannot read
// must refuse the write and keep its bytes.

#include "fuzz/support/FuzzSupport.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Section and key, upper-case (names compare without regard to case), and value.
using Values = std::map<std::pair<QString, QString>, QString>;

Values ReadEverything(const platform::IniFile& ini) {
  Values values;
  for (const QString& section : ini.ReadSections())
    for (const QString& key : ini.ReadSection(section))
      values[{section.toUpper(), key.toUpper()}] = ini.ReadString(section, key, QString());
  return values;
}

void Breach(const char* what) { fuzzsupport::Breach("ini file", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("KelvorM.ini"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  platform::IniFile ini(path);
  if (ini.ReadError() != 0) {
    try {
      ini.WriteString(QStringLiteral("PARAMS"), QStringLiteral("RS232PORT"), QStringLiteral("COM2"));
      Breach("a file that cannot be read was written");
    } catch (const platform::Exception&) {
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) ||
        file.readAll() != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
      Breach("a file that cannot be read changed");
    return 0;
  }
  const Values before = ReadEverything(ini);

  // A key the file has, chosen by the last byte, or a new one. Names with a
  // line break in them are left out: the program cannot write such a name
  // (the break becomes a blank), so it never asks for one.
  QString section = QStringLiteral("PARAMS"), key = QStringLiteral("RS232PORT");
  std::vector<std::pair<QString, QString>> writable;
  for (const QString& s : ini.ReadSections())
    for (const QString& k : ini.ReadSection(s))
      if (!(s + k).contains(u'\r') && !(s + k).contains(u'\n')) writable.emplace_back(s, k);
  if (!writable.empty() && size > 0) std::tie(section, key) = writable[data[size - 1] % writable.size()];
  const QString value = QStringLiteral("Значение =; \"x\" ");
  ini.WriteString(section, key, value);

  Values after = ReadEverything(ini);
  const std::pair<QString, QString> written{section.toUpper(), key.toUpper()};
  if (ini.ReadString(section, key, QString()) != value) Breach("the key written reads back otherwise");
  after.erase(written);
  Values expected = before;
  expected.erase(written);
  if (after != expected) Breach("a value that was not written changed");
  return 0;
}
