#include "platform/IniFile.h"

#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/SystemError.h"

#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Read-modify-write of any INI file by any object of this process runs under
// this lock, so two objects writing at once do not lose each other's keys.
std::mutex g_write_mutex;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; }

// Only blanks and tabs: a no-break space (0xA0) is part of the text.
QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.mid(first, last - first);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

bool WrappedInQuotes(const QString& value) {
  return value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back();
}

// A line break inside a name or value would start a new line in the file.
QString OneLine(QString text) {
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

// How the file's text is stored: Windows-1251 unless a byte-order mark says
// otherwise (the mark is kept on write).
enum class Encoding { kCp1251, kUtf8, kUtf16Le, kUtf16Be };

struct Line {
  enum Kind { kOther, kSection, kKey };

  std::string raw;  // the line's bytes in the file's encoding, without its line end
  std::string eol;  // "\r\n", "\n", or "" for a last line without one (as text)
  Kind kind = kOther;
  QString name;        // section or key name
  QString value;       // key value, blanks removed, quotes kept
  int section = -1;    // index of the section line the line belongs to
};

struct Document {
  std::vector<Line> lines;
  std::string eol = "\r\n";  // line end of lines the program adds
  Encoding encoding = Encoding::kCp1251;
  std::string tail;          // a last byte that halves a UTF-16 character: kept after the lines
  int read_error = 0;        // the file is there but could not be read: why
};

bool IsUtf16(Encoding encoding) { return encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be; }

std::string_view ByteOrderMark(Encoding encoding) {
  switch (encoding) {
    case Encoding::kCp1251: break;
    case Encoding::kUtf8: return "\xEF\xBB\xBF";
    case Encoding::kUtf16Le: return "\xFF\xFE";
    case Encoding::kUtf16Be: return "\xFE\xFF";
  }
  return {};
}

// UTF-16 code units as they are, lone surrogates too, so that a line read
// comes back byte for byte.
QString Utf16ToText(std::string_view bytes, bool big_endian) {
  QString text(static_cast<qsizetype>(bytes.size() / 2), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const auto hi = static_cast<std::uint8_t>(bytes[2 * i + (big_endian ? 0 : 1)]);
    const auto lo = static_cast<std::uint8_t>(bytes[2 * i + (big_endian ? 1 : 0)]);
    text[i] = QChar(static_cast<char16_t>(hi << 8 | lo));
  }
  return text;
}

std::string TextToUtf16(const QString& text, bool big_endian) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
  for (const QChar c : text) {
    const auto hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
    bytes += big_endian ? hi : lo;
    bytes += big_endian ? lo : hi;
  }
  return bytes;
}

QString Decode(std::string_view bytes, Encoding encoding) {
  switch (encoding) {
    case Encoding::kCp1251: break;
    case Encoding::kUtf8: return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case Encoding::kUtf16Le: return Utf16ToText(bytes, false);
    case Encoding::kUtf16Be: return Utf16ToText(bytes, true);
  }
  return Cp1251ToText(bytes);
}

std::string Encode(const QString& text, Encoding encoding) {
  switch (encoding) {
    case Encoding::kCp1251: break;
    case Encoding::kUtf8: return text.toUtf8().toStdString();
    case Encoding::kUtf16Le: return TextToUtf16(text, false);
    case Encoding::kUtf16Be: return TextToUtf16(text, true);
  }
  return TextToCp1251(text);
}

// Larger files are not taken for INI files.
constexpr std::int64_t kMaxIniFileSize = 16 * 1024 * 1024;

void Parse(Line& line, Encoding encoding) {
  const QString text = Decode(line.raw, encoding);
  const QString trimmed = TrimBlanks(text);
  line.kind = Line::kOther;
  line.name.clear();
  line.value.clear();
  if (trimmed.isEmpty() || trimmed.front() == u';') return;
  if (trimmed.front() == u'[') {
    qsizetype close = trimmed.lastIndexOf(u']');
    if (close < 0) close = trimmed.size();
    line.kind = Line::kSection;
    line.name = TrimBlanks(trimmed.mid(1, close - 1));
    return;
  }
  const qsizetype eq = trimmed.indexOf(u'=');
  if (eq <= 0) return;
  line.name = TrimBlanks(trimmed.left(eq));
  if (line.name.isEmpty()) return;
  line.kind = Line::kKey;
  line.value = TrimBlanks(trimmed.mid(eq + 1));
}

// Which section line each line belongs to.
void AssignSections(Document& doc) {
  int current = -1;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    Line& line = doc.lines[i];
    if (line.kind == Line::kSection) current = static_cast<int>(i);
    line.section = current;
  }
}

Line MakeLine(const QString& text, const std::string& eol, Encoding encoding) {
  Line line;
  line.raw = Encode(text, encoding);
  line.eol = eol;
  Parse(line, encoding);
  return line;
}

bool IsBlankLine(const Document& doc, const Line& line) { return TrimBlanks(Decode(line.raw, doc.encoding)).isEmpty(); }

// The encoding a byte-order mark at the start names, and the mark's length.
// UTF-32 is not read: *known is false.
Encoding EncodingOf(const QByteArray& bytes, qsizetype* mark, bool* known) {
  *known = true;
  *mark = 0;
  if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) {
    *known = false;
    return Encoding::kCp1251;
  }
  for (const Encoding encoding : {Encoding::kUtf8, Encoding::kUtf16Le, Encoding::kUtf16Be}) {
    const std::string_view bom = ByteOrderMark(encoding);
    if (bytes.startsWith(QByteArrayView(bom.data(), static_cast<qsizetype>(bom.size())))) {
      *mark = static_cast<qsizetype>(bom.size());
      return encoding;
    }
  }
  return Encoding::kCp1251;
}

// A missing or unreadable file is an empty one, as for the profile functions.
Document Load(const QString& file_name) {
  Document doc;
  QByteArray bytes;
  if (!ReadWholeFile(file_name, kMaxIniFileSize, &bytes)) {
    // Reads give the defaults; a write must not replace what it could not read.
    if (GetLastError() != ENOENT) doc.read_error = GetLastError();
    return doc;
  }
  qsizetype start = 0;
  bool known = true;
  doc.encoding = EncodingOf(bytes, &start, &known);
  if (!known) {
    doc.read_error = EILSEQ;
    return doc;
  }
  // Lines end at LF, in code units of the encoding.
  const qsizetype unit = IsUtf16(doc.encoding) ? 2 : 1;
  qsizetype end_of_text = bytes.size();
  if ((end_of_text - start) % unit != 0) doc.tail.assign(1, bytes[--end_of_text]);
  auto code = [&](qsizetype at) {
    if (unit == 1) return static_cast<char16_t>(static_cast<std::uint8_t>(bytes[at]));
    const auto first = static_cast<std::uint8_t>(bytes[at]), second = static_cast<std::uint8_t>(bytes[at + 1]);
    return static_cast<char16_t>(doc.encoding == Encoding::kUtf16Be ? first << 8 | second : second << 8 | first);
  };
  bool eol_seen = false;
  while (start < end_of_text) {
    qsizetype end = start;
    while (end < end_of_text && code(end) != u'\n') end += unit;
    Line line;
    if (end == end_of_text) {
      line.raw.assign(bytes.constData() + start, static_cast<std::size_t>(end_of_text - start));
      start = end_of_text;
    } else {
      qsizetype text_end = end;
      line.eol = "\n";
      if (text_end > start && code(text_end - unit) == u'\r') {
        text_end -= unit;
        line.eol = "\r\n";
      }
      line.raw.assign(bytes.constData() + start, static_cast<std::size_t>(text_end - start));
      start = end + unit;
      if (!eol_seen) {
        doc.eol = line.eol;
        eol_seen = true;
      }
    }
    Parse(line, doc.encoding);
    doc.lines.push_back(std::move(line));
  }
  AssignSections(doc);
  return doc;
}

void Save(const QString& file_name, const Document& doc) {
  std::string bytes(ByteOrderMark(doc.encoding));
  for (const Line& line : doc.lines) {
    bytes += line.raw;
    bytes += Encode(QString::fromLatin1(line.eol.data(), static_cast<qsizetype>(line.eol.size())), doc.encoding);
  }
  bytes += doc.tail;
  if (doc.read_error != 0 || !WriteWholeFile(file_name, QByteArray::fromStdString(bytes)))
    throw Exception(QStringLiteral("Не удалось записать в файл ") + file_name);
}

bool InSection(const Document& doc, const Line& line, const QString& section) {
  return line.section >= 0 && SameName(doc.lines[static_cast<std::size_t>(line.section)].name, section);
}

// The first line of the key in any part of the section (a section may stand
// in the file more than once; its parts read as one).
const Line* FindKey(const Document& doc, const QString& section, const QString& ident) {
  for (const Line& line : doc.lines) {
    if (line.kind == Line::kKey && SameName(line.name, ident) && InSection(doc, line, section)) return &line;
  }
  return nullptr;
}

QString ValueText(const Line& line) {
  return WrappedInQuotes(line.value) ? line.value.mid(1, line.value.size() - 2) : line.value;
}

QStringList KeyNames(const Document& doc, const QString& section) {
  QStringList names;
  for (const Line& line : doc.lines) {
    if (line.kind == Line::kKey && InSection(doc, line, section) && !names.contains(line.name, Qt::CaseInsensitive)) {
      names.append(line.name);
    }
  }
  return names;
}

// The text to store so that reading gives `value` back: blanks at the ends
// and a pair of outer quotes would otherwise be taken away.
QString StoredValue(const QString& value) {
  if (value.isEmpty()) return value;
  if (IsBlank(value.front()) || IsBlank(value.back()) || WrappedInQuotes(value)) {
    return u'"' + value + u'"';
  }
  return value;
}

void SetKey(Document& doc, const QString& section, const QString& ident, const QString& value) {
  for (Line& line : doc.lines) {
    if (line.kind == Line::kKey && SameName(line.name, ident) && InSection(doc, line, section)) {
      const int owner = line.section;
      line = MakeLine(line.name + u'=' + value, line.eol, doc.encoding);
      line.section = owner;
      return;
    }
  }
  // A new key goes after the last non-blank line of the section's first part.
  std::size_t header = doc.lines.size();
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind == Line::kSection && SameName(doc.lines[i].name, section)) {
      header = i;
      break;
    }
  }
  if (header < doc.lines.size()) {
    std::size_t after = header;
    for (std::size_t i = header + 1; i < doc.lines.size() && doc.lines[i].section == static_cast<int>(header); ++i) {
      if (!IsBlankLine(doc, doc.lines[i])) after = i;
    }
    if (doc.lines[after].eol.empty()) doc.lines[after].eol = doc.eol;
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
                     MakeLine(ident + u'=' + value, doc.eol, doc.encoding));
  } else {
    if (!doc.lines.empty()) {
      if (doc.lines.back().eol.empty()) doc.lines.back().eol = doc.eol;
      if (!IsBlankLine(doc, doc.lines.back())) doc.lines.push_back(MakeLine(QString(), doc.eol, doc.encoding));
    }
    doc.lines.push_back(MakeLine(u'[' + section + u']', doc.eol, doc.encoding));
    doc.lines.push_back(MakeLine(ident + u'=' + value, doc.eol, doc.encoding));
  }
  AssignSections(doc);
}

// Removes the lines for which `drop` is true; true when any was removed.
template <typename Pred>
bool RemoveLines(Document& doc, Pred drop) {
  std::vector<Line> kept;
  kept.reserve(doc.lines.size());
  for (const Line& line : doc.lines) {
    if (!drop(line)) kept.push_back(line);
  }
  if (kept.size() == doc.lines.size()) return false;
  doc.lines = std::move(kept);
  AssignSections(doc);
  return true;
}

// The value of an ASCII digit in the base, or -1.
int DigitValue(QChar c, int base) {
  int digit = -1;
  if (c >= u'0' && c <= u'9') digit = c.unicode() - u'0';
  else if (c >= u'a' && c <= u'f') digit = c.unicode() - u'a' + 10;
  else if (c >= u'A' && c <= u'F') digit = c.unicode() - u'A' + 10;
  return digit < base ? digit : -1;
}

std::optional<int> ParseInteger(const QString& text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == u'$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hex ? 16 : 10);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
  }
  std::int64_t value;
  if (hex) {
    // Hexadecimal spells the 32 bits: $FFFFFFFF is -1.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  } else {
    if (magnitude > 2147483648ull || (!negative && magnitude == 2147483648ull)) return std::nullopt;
    value = static_cast<std::int64_t>(magnitude);
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

IniFile::IniFile(QString file_name) : file_name_(std::move(file_name)) {}

int IniFile::ReadError() const { return Load(file_name_).read_error; }

QString IniFile::ReadString(const QString& section, const QString& ident, const QString& default_value) const {
  const Document doc = Load(file_name_);
  const Line* line = FindKey(doc, TrimBlanks(section), TrimBlanks(ident));
  return line ? ValueText(*line) : default_value;
}

int IniFile::ReadInteger(const QString& section, const QString& ident, int default_value) const {
  return ParseInteger(ReadString(section, ident, QString())).value_or(default_value);
}

bool IniFile::ReadBool(const QString& section, const QString& ident, bool default_value) const {
  return ReadInteger(section, ident, default_value ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString& section, const QString& ident, double default_value) const {
  static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
  const QString text = ReadString(section, ident, QString());
  if (!number.match(text).hasMatch()) return default_value;
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  return ok ? value : default_value;
}

void IniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  std::lock_guard lock(g_write_mutex);
  Document doc = Load(file_name_);
  SetKey(doc, TrimBlanks(OneLine(section)), TrimBlanks(OneLine(ident)), StoredValue(OneLine(value)));
  Save(file_name_, doc);
}

void IniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString& section, const QString& ident) {
  std::lock_guard lock(g_write_mutex);
  Document doc = Load(file_name_);
  const QString sec = TrimBlanks(section);
  const QString key = TrimBlanks(ident);
  if (RemoveLines(doc, [&](const Line& line) {
        return line.kind == Line::kKey && SameName(line.name, key) && InSection(doc, line, sec);
      })) {
    Save(file_name_, doc);
  }
}

void IniFile::EraseSection(const QString& section) {
  std::lock_guard lock(g_write_mutex);
  Document doc = Load(file_name_);
  const QString sec = TrimBlanks(section);
  if (RemoveLines(doc, [&](const Line& line) {
        return (line.kind == Line::kSection && SameName(line.name, sec)) || InSection(doc, line, sec);
      })) {
    Save(file_name_, doc);
  }
}

QStringList IniFile::ReadSection(const QString& section) const {
  return KeyNames(Load(file_name_), TrimBlanks(section));
}

QStringList IniFile::ReadSections() const {
  const Document doc = Load(file_name_);
  QStringList names;
  for (const Line& line : doc.lines) {
    if (line.kind == Line::kSection && !names.contains(line.name, Qt::CaseInsensitive)) names.append(line.name);
  }
  return names;
}

QStringList IniFile::ReadSectionValues(const QString& section) const {
  const Document doc = Load(file_name_);
  const QString sec = TrimBlanks(section);
  QStringList result;
  for (const QString& name : KeyNames(doc, sec)) result.append(name + u'=' + ValueText(*FindKey(doc, sec, name)));
  return result;
}

bool IniFile::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool IniFile::ValueExists(const QString& section, const QString& ident) const {
  return ReadSection(section).contains(TrimBlanks(ident), Qt::CaseInsensitive);
}

}  // namespace platform
