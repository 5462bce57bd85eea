#pragma once
// An INI file with the behaviour of the Windows profile functions, which the
// program's INI files were made for:
// - section and key names compare without regard to letter case;
// - a value is the raw text after the first '=' with the blanks around it
//   removed: commas, '&', '\', ';' and '=' inside it are data; a value wrapped
//   in a pair of equal quotes (" or ') is read without them;
// - lines whose first non-blank character is ';' are comments;
// - every write goes to the file at once and every read looks at the file as
//   it is now, so several objects on one file see each other's writes;
// - the file is Windows-1251 text, or UTF-8 or UTF-16 (either byte order)
//   after a byte-order mark, and is written back in its encoding with its
//   mark; CRLF and LF line ends are both read, and lines a write does not
//   touch are written back byte for byte.
// A write replaces the file through platform::File, so an interrupted write
// leaves the old file whole. A write that fails throws platform::Exception, as
// the class library's INI object does; so does a write to a file that is
// there but cannot be read (reads give the defaults), which would lose it.

#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
  explicit IniFile(QString file_name);

  const QString& FileName() const { return file_name_; }

  // 0 when the file reads, or is missing; otherwise why it cannot be read (a
  // system error code; EILSEQ for UTF-32 text, which is not read). Reads then
  // give the defaults and writes throw, leaving the file as it is.
  int ReadError() const;

  // A missing file, section or key gives the default.
  QString ReadString(const QString& section, const QString& ident, const QString& default_value) const;
  // Decimal, or hexadecimal after "$" or "0x"; text that is no 32-bit
  // integer (blank, words, out of range) gives the default.
  int ReadInteger(const QString& section, const QString& ident, int default_value) const;
  // An integer: 0 is false, any other number true.
  bool ReadBool(const QString& section, const QString& ident, bool default_value) const;
  // A decimal number with '.' as the separator; anything else gives the default.
  double ReadFloat(const QString& section, const QString& ident, double default_value) const;

  // Replaces the key's value, or adds the key (and its section) when missing.
  // Line breaks in the value become blanks: a value is one line. A value that
  // would not read back as written (blanks at its ends, or wrapped in quotes)
  // is stored inside a pair of double quotes.
  void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  void WriteBool(const QString& section, const QString& ident, bool value);

  // Removes the key (every line of it); nothing happens when it is missing.
  void DeleteKey(const QString& section, const QString& ident);
  // Removes the section with its keys and comments.
  void EraseSection(const QString& section);

  // The section's key names, in file order, each once.
  QStringList ReadSection(const QString& section) const;
  // The file's section names, in file order, each once.
  QStringList ReadSections() const;
  // "key=value" for each key of the section, values as ReadString gives them.
  QStringList ReadSectionValues(const QString& section) const;
  // True when the section has at least one key (an empty one counts as missing).
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;

  // Writes are never held back; kept for callers that flush after writing.
  void UpdateFile() {}

private:
  QString file_name_;
};

}  // namespace platform
