/*
 * Checks how a meter's fixed binary record and its separately stored info-line text are turned
 * into bytes and back. The expected bytes are built by hand from patches on a zeroed array, so
 * each field's offset and width is written out. Encoding and decoding are both checked against
 * these bytes, along with what they do to unused bytes, texts too long for their fields and texts
 * cut short.
 */
#include "meterdb/CounterDescr.h"

#include "tests/meterdb/ExampleMeter.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

struct Patch {
  std::size_t offset;
  std::initializer_list<std::uint8_t> bytes;
};

// Starts from an all-zero record, so every byte that no patch names is expected to be zero.
CounterDescrBytes Fixture(std::initializer_list<Patch> patches) {
  CounterDescrBytes b{};
  for (const Patch& p : patches) {
    std::size_t at = p.offset;
    for (std::uint8_t byte : p.bytes) b.at(at++) = byte;
  }
  return b;
}

// The example meter, by hand: values little-endian, floats as IEEE single bits.
const CounterDescrBytes kExampleBytes = Fixture({
    {0, {0x02, 0, 0, 0}},                                        // TYPE 2
    {4, {0x01, 0, 0, 0}},                                        // MODIF 1
    {8, {0x28, 0, 0, 0}},                                        // DY 40
    {12, {0x00, 0x00, 0x80, 0x41}},                              // Gmax 16.0
    {16, {'0', '0', '0', '0', '0', '/', '0', '0', '0', '0'}},    // ABONENT
    {52, {0x60, 0x09, 0, 0}},                                    // BOUNDRATE 2400
    {60, {0x01}},                                                // AUTODETECTTYPE
    {72, {0x00, 0x00, 0x00, 0x3E}},                              // Qotop 0.125
    {80, {0xCD, 0xCC, 0x4C, 0x3D}},                              // Qgvs 0.05
    {84, {0x01, 0x01}},                                          // CONTYPE, ZAVIS_SYSTEM
    {88, {'8', '4', '9', '5', '1', '2', '3', '4', '5', '6', '7'}},  // PHONE
    {104, {0x03}},                                               // READPORT
});

// INFOLINES is set to "kept" beforehand to show that decoding leaves the info lines alone.
TEST(CounterDescr, LayoutMatchesTheStoredRecord) {
  EXPECT_EQ(EncodeCounterDescr(ExampleMeter()), kExampleBytes);
  tagCOUNTER_DESCR decoded;
  decoded.INFOLINES = QStringList{QStringLiteral("kept")};
  DecodeCounterDescr(kExampleBytes, &decoded);
  tagCOUNTER_DESCR expected = ExampleMeter();
  expected.INFOLINES = QStringList{QStringLiteral("kept")};  // not part of the record
  EXPECT_EQ(decoded, expected);
}

// Every byte not patched stays zero, so a default record encodes as zeros; TYPE -1 takes all four
// of its bytes as 0xFF, its 32-bit two's complement.
TEST(CounterDescr, OtherFieldsHaveTheirPlaces) {
  tagCOUNTER_DESCR r;
  r.MOSKOWVER = 1;
  r.Qtv = 1.0f;     // 0x3F800000
  r.Gut = -2.0f;    // 0xC0000000
  r.Qvent = 0.5f;   // 0x3F000000
  r.CHAN3OFF = 1;
  r.CHAN2OFF = 1;
  r.TYPE = -1;
  EXPECT_EQ(EncodeCounterDescr(r), Fixture({
                                       {0, {0xFF, 0xFF, 0xFF, 0xFF}},
                                       {61, {0x01}},
                                       {64, {0x00, 0x00, 0x80, 0x3F}},
                                       {68, {0x00, 0x00, 0x00, 0xC0}},
                                       {76, {0x00, 0x00, 0x00, 0x3F}},
                                       {86, {0x01, 0x01}},
                                   }));
}

// Bytes 56-59 held the writer's line-list address and the reserved bytes
// are whatever an older writer left: reading ignores them, writing zeroes them.
TEST(CounterDescr, PointerAndReservedBytesAreIgnored) {
  CounterDescrBytes dirty = kExampleBytes;
  // 0xA5 marks the pointer and reserved bytes: decoding has to ignore them, and encoding has to
  // give zeros there again.
  for (std::size_t at : {56u, 57u, 58u, 59u, 62u, 63u, 105u, 106u, 107u}) dirty[at] = 0xA5;
  tagCOUNTER_DESCR decoded;
  DecodeCounterDescr(dirty, &decoded);
  EXPECT_EQ(decoded, ExampleMeter());
  EXPECT_EQ(EncodeCounterDescr(decoded), kExampleBytes);
}

TEST(CounterDescr, TextFieldsStayInTheirBytes) {
  // ABONENT takes bytes 16 to 51: at most 35 characters in Windows-1251 and a NUL, so the extra
  // "XYZ" is dropped.
  const QString abonent35 = QString(34, u'1') + u'Ж';
  const QString phone16 = QStringLiteral("8495123456789012");
  tagCOUNTER_DESCR r = ExampleMeter();
  r.ABONENT = abonent35 + QStringLiteral("XYZ");
  // PHONE takes 16 bytes from 88 with no room for a NUL, so only the first 16 characters are kept
  // and READPORT at 104 is untouched.
  r.PHONE = phone16 + QStringLiteral("345");
  const CounterDescrBytes b = EncodeCounterDescr(r);
  EXPECT_EQ(b[16 + 34], 0xC6) << "Ж in Windows-1251";
  EXPECT_EQ(b[16 + 35], 0) << "ABONENT keeps its NUL";
  EXPECT_EQ(b[52], 0x60) << "BOUNDRATE untouched";
  EXPECT_EQ(b[88 + 15], '2');
  EXPECT_EQ(b[104], 3) << "a full PHONE does not spill into READPORT";

  tagCOUNTER_DESCR back;
  DecodeCounterDescr(b, &back);
  EXPECT_EQ(back.ABONENT, abonent35);
  EXPECT_EQ(back.PHONE, phone16) << "no NUL: the field's end stops the text";
  EXPECT_EQ(back.READPORT, 3);

  // A foreign record with no NUL in ABONENT at all.
  CounterDescrBytes full = kExampleBytes;
  // Fills all 36 ABONENT bytes with no NUL; decoding still gives 35 characters, and BOUNDRATE at
  // 52 is read as before.
  for (std::size_t at = 16; at < 52; ++at) full[at] = 'A';
  DecodeCounterDescr(full, &back);
  EXPECT_EQ(back.ABONENT, QString(35, u'A'));
  EXPECT_EQ(back.BOUNDRATE, 2400);
}

TEST(InfoList, StoredAsUtf16WithCrLfAndNul) {
  // Each line is stored as UTF-16 little-endian followed by CR LF, and the list ends with a
  // two-byte NUL: 10 + 4 + 4 + 2 = 20 bytes; an empty list is just the NUL.
  const QByteArray expected("\x14\x04\x3E\x04\x3C\x04\x20\x00\x31\x00\x0D\x00\x0A\x00"  // "Дом 1" CR LF
                            "\x0D\x00\x0A\x00"                                          // empty line
                            "\x00\x00",
                            20);
  EXPECT_EQ(EncodeInfoList({QStringLiteral("Дом 1"), QString()}), expected);
  EXPECT_EQ(EncodeInfoList({}), QByteArray("\0\0", 2));
}

// Writes each character low byte first, the order the stored list uses.
QByteArray Utf16(const QString& text) {
  QByteArray b;
  for (QChar c : text) b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  return b;
}

// Reading stops at the first NUL; CR LF, a lone CR and a lone LF each end a line, a last line with
// no break and no NUL is kept, an odd last byte is dropped, and lines have no length limit.
TEST(InfoList, ReadUpToTheNul) {
  const QString long_line = QString(300, u'ы');
  const struct {
    const char* what;
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"two lines", Utf16(QStringLiteral("Адрес\r\nкв. 5\r\n")) + QByteArray(2, 0), {"Адрес", "кв. 5"}},
      {"old text after the NUL", Utf16(QStringLiteral("\r\n")) + QByteArray(2, 0) + Utf16("twenty characters..."), {""}},
      {"no NUL", Utf16(QStringLiteral("a\rb\nc")), {"a", "b", "c"}},
      {"trailing odd byte", Utf16(QStringLiteral("ab")) + QByteArray(1, 'x'), {"ab"}},
      {"empty lines inside", Utf16(QStringLiteral("a\r\n\r\n\nb\r\n")) + QByteArray(2, 0), {"a", "", "", "b"}},
      {"NUL first", QByteArray(2, 0) + Utf16("x"), {}},
      {"nothing", QByteArray(), {}},
      {"longer than 255 characters", Utf16(long_line + QStringLiteral("\r\n")) + QByteArray(2, 0), {long_line}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeInfoList(c.bytes), c.lines) << c.what;
}

// A text cut short keeps the lines a break ends before the cut.
TEST(InfoList, ACutTextKeepsTheLinesBeforeTheCut) {
  const struct {
    const char* what;
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"cut inside the third line", Utf16(QStringLiteral("Адрес\r\nкв. 5\r\nтел")), {"Адрес", "кв. 5"}},
      {"cut between CR and LF", Utf16(QStringLiteral("Адрес\r\nкв. 5\r")), {"Адрес", "кв. 5"}},
      {"cut inside a character", Utf16(QStringLiteral("Адрес\nкв")) + QByteArray(1, 'x'), {"Адрес"}},
      {"cut inside the first line", Utf16(QStringLiteral("Адр")), {}},
      {"cut after a break", Utf16(QStringLiteral("Адрес\r\n")), {"Адрес"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeInfoListBeforeCut(c.bytes), c.lines) << c.what;
}

}  // namespace
