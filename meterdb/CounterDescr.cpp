/*
 * Converts a meter's record to and from its fixed 108-byte little-endian layout, and its line list
 * to and from UTF-16LE text. EncodeCounterDescr and DecodeCounterDescr put each field at a fixed
 * offset through the PutU32/GetU32 family, with floats carried as their bit pattern, so the two
 * must keep the same offsets. INFOLINES travels separately through EncodeInfoList and
 * DecodeInfoList. InfoTextLength finds the NUL that ends the text, and InfoListEnds and
 * DecodeInfoListBeforeCut use it to tell a whole text from one cut short. StoresKnownModel reads
 * only the first four bytes to judge the record's model.
 */
#include "meterdb/CounterDescr.h"

#include "common/MeterModel.h"
#include "common/Uses.h"
#include "platform/Cp1251.h"

#include <algorithm>
#include <bit>

namespace {

// Field offsets of the stored record.
constexpr std::size_t kType = 0;
constexpr std::size_t kModif = 4;
constexpr std::size_t kDy = 8;
constexpr std::size_t kGmax = 12;
constexpr std::size_t kAbonent = 16;
constexpr std::size_t kAbonentSize = 36;  // 35 characters and a NUL
constexpr std::size_t kBoundRate = 52;
// 56: four bytes that held the line list's address; zero on write, ignored on read.
constexpr std::size_t kAutoDetectType = 60;
constexpr std::size_t kMoskowVer = 61;
// 62-63 reserved
constexpr std::size_t kQtv = 64;
constexpr std::size_t kGut = 68;
constexpr std::size_t kQotop = 72;
constexpr std::size_t kQvent = 76;
constexpr std::size_t kQgvs = 80;
constexpr std::size_t kConType = 84;
constexpr std::size_t kZavisSystem = 85;
constexpr std::size_t kChan3Off = 86;
constexpr std::size_t kChan2Off = 87;
constexpr std::size_t kPhone = 88;
constexpr std::size_t kPhoneSize = 16;  // NUL only when shorter
constexpr std::size_t kReadPort = 104;
// 105-107 reserved

void PutU32(CounterDescrBytes& b, std::size_t at, std::uint32_t v) {
  // Lowest byte first: 0x01020304 at offset 12 puts 04 at byte 12 and 01 at byte 15.
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  b[at + 2] = static_cast<std::uint8_t>(v >> 16);
  b[at + 3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t GetU32(const CounterDescrBytes& b, std::size_t at) {
  // Each byte is widened to uint32 before its shift, so the top byte is placed in unsigned
  // arithmetic.
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Signed values pass through their unsigned form, so -1 is stored as four 0xFF bytes and reads
// back as -1.
void PutI32(CounterDescrBytes& b, std::size_t at, std::int32_t v) { PutU32(b, at, static_cast<std::uint32_t>(v)); }
std::int32_t GetI32(const CounterDescrBytes& b, std::size_t at) { return static_cast<std::int32_t>(GetU32(b, at)); }
// bit_cast moves the float's 32 bits unchanged, so no conversion rounds the stored value.
void PutFloat(CounterDescrBytes& b, std::size_t at, float v) { PutU32(b, at, std::bit_cast<std::uint32_t>(v)); }
float GetFloat(const CounterDescrBytes& b, std::size_t at) { return std::bit_cast<float>(GetU32(b, at)); }

}  // namespace

CounterDescrBytes EncodeCounterDescr(const tagCOUNTER_DESCR& r) {
  // Zero-initialised, so bytes that no field writes (56-59, 62-63, 105-107) are stored as zero.
  CounterDescrBytes b{};
  PutI32(b, kType, r.TYPE);
  PutI32(b, kModif, r.MODIF);
  PutI32(b, kDy, r.DY);
  PutFloat(b, kGmax, r.Gmax);
  // Only 35 bytes are offered to the writer, so byte 51 keeps its zero and the stored subscriber
  // number always ends with a NUL.
  platform::WriteCp1251Field(&b[kAbonent], kAbonentSize - 1, r.ABONENT);
  PutI32(b, kBoundRate, r.BOUNDRATE);
  b[kAutoDetectType] = r.AUTODETECTTYPE;
  b[kMoskowVer] = r.MOSKOWVER;
  PutFloat(b, kQtv, r.Qtv);
  PutFloat(b, kGut, r.Gut);
  PutFloat(b, kQotop, r.Qotop);
  PutFloat(b, kQvent, r.Qvent);
  PutFloat(b, kQgvs, r.Qgvs);
  b[kConType] = r.CONTYPE;
  b[kZavisSystem] = r.ZAVIS_SYSTEM;
  b[kChan3Off] = r.CHAN3OFF;
  b[kChan2Off] = r.CHAN2OFF;
  // All 16 bytes may be filled, so a 16-character number has no NUL after it; the reader is given
  // the same 16-byte limit.
  platform::WriteCp1251Field(&b[kPhone], kPhoneSize, r.PHONE);
  b[kReadPort] = r.READPORT;
  return b;
}

// Reads from the same offsets Encode writes; INFOLINES is left untouched for the caller to fill
// from "INFO_LIST".
void DecodeCounterDescr(const CounterDescrBytes& b, tagCOUNTER_DESCR* r) {
  r->TYPE = GetI32(b, kType);
  r->MODIF = GetI32(b, kModif);
  r->DY = GetI32(b, kDy);
  r->Gmax = GetFloat(b, kGmax);
  // Only what a writer can store: a 36th character would be cut at the next save.
  r->ABONENT = platform::ReadCp1251Field(&b[kAbonent], kAbonentSize - 1);
  r->BOUNDRATE = GetI32(b, kBoundRate);
  r->AUTODETECTTYPE = b[kAutoDetectType];
  r->MOSKOWVER = b[kMoskowVer];
  r->Qtv = GetFloat(b, kQtv);
  r->Gut = GetFloat(b, kGut);
  r->Qotop = GetFloat(b, kQotop);
  r->Qvent = GetFloat(b, kQvent);
  r->Qgvs = GetFloat(b, kQgvs);
  r->CONTYPE = b[kConType];
  r->ZAVIS_SYSTEM = b[kZavisSystem];
  r->CHAN3OFF = b[kChan3Off];
  r->CHAN2OFF = b[kChan2Off];
  r->PHONE = platform::ReadCp1251Field(&b[kPhone], kPhoneSize);
  r->READPORT = b[kReadPort];
}

bool StoresKnownModel(const QByteArray& record) {
  // Fewer than four bytes hold no model code at all.
  if (record.size() < 4) return false;
  CounterDescrBytes b{};
  // Only the type field is copied into a zeroed buffer, so GetI32 can read it at offset 0 whatever
  // the record's length.
  std::copy_n(record.constData(), 4, b.begin());
  const std::int32_t type = GetI32(b, kType);
  // 0 passes because a record not yet given a model holds it; any other code passes only when
  // MeterModelName gives it a name.
  return type == 0 || !MeterModelName(type).isEmpty();
}

QByteArray EncodeInfoList(const QStringList& lines) {
  QString text;
  // Every line, the last one too, ends with CR LF: {"a","b"} becomes "a\r\nb\r\n" followed by a
  // NUL.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  text += QChar(0);
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (const QChar c : text) {
    // Each UTF-16 unit becomes two bytes, low first: "a" gives 61 00.
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}

namespace {

// The UTF-16LE characters before the first NUL (all of them when none).
qsizetype InfoTextLength(const QByteArray& bytes) {
  qsizetype i = 0;
  while (i + 1 < bytes.size() && (bytes[i] != 0 || bytes[i + 1] != 0)) i += 2;
  return i / 2;
}

}  // namespace

// The NUL pair lies wholly inside the bytes: for 61 00 00 00 the length is 1 and 1*2+1 = 3 < 4;
// for 61 00 alone, 3 < 2 fails.
bool InfoListEnds(const QByteArray& bytes) { return InfoTextLength(bytes) * 2 + 1 < bytes.size(); }

QStringList DecodeInfoList(const QByteArray& bytes) {
  // Only the units before the NUL are decoded; bytes after it are left over from a longer earlier
  // text.
  QString text(InfoTextLength(bytes), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i)
    text[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                          static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      line += c;
      continue;
    }
    lines << line;
    line.clear();
    // CR followed by LF is one break; a lone CR or LF also ends a line, so "a\r\rb" gives "a", "",
    // "b".
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  // A text ending in a break leaves line empty here, so no empty line is added; a last line
  // without a break is kept.
  if (!line.isEmpty()) lines << line;
  return lines;
}

QStringList DecodeInfoListBeforeCut(const QByteArray& bytes) {
  qsizetype end = InfoTextLength(bytes);
  // A break is a CR or LF unit whose high byte is zero.
  auto is_break = [&](qsizetype i) {
    return bytes[2 * i + 1] == 0 && (bytes[2 * i] == '\r' || bytes[2 * i] == '\n');
  };
  while (end > 0 && !is_break(end - 1)) --end;
  return DecodeInfoList(bytes.left(2 * end));
}

QString RecordInfoLine(const tagCOUNTER_DESCR& record) {
  // The first line alone; an empty list gives an empty string.
  return record.INFOLINES.isEmpty() ? QString() : record.INFOLINES.first();
}

QString RecordAddress(const tagCOUNTER_DESCR& record) { return AddressOfInfoLine(RecordInfoLine(record)); }
