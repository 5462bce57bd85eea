/*
 * Checks IniFile against real files: each test writes raw bytes with the fixture's helpers, opens
 * IniFile objects on the path, and compares read results or the exact bytes left on disk. Because
 * the helpers bypass IniFile, the expectations pin down line ends, Windows-1251 and
 * byte-order-marked encodings, quoting, and where edits land. Section and key names match
 * regardless of letter case throughout. The tests with two objects and two threads on one file
 * require that a call never works from content read before the other's latest write.
 */
#include "platform/IniFile.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

using platform::IniFile;

namespace {

// Every test gets a fresh temporary directory, removed with the fixture, so no file survives into
// another test.
class IniFileTest : public ::testing::Test {
protected:
  QString Path() const { return dir_.filePath(QStringLiteral("Kelvor.ini")); }

  // Opening WriteOnly truncates, so each call replaces the whole file with exactly these bytes,
  // untranslated; a failed ASSERT here leaves only this helper, not the test.
  void WriteBytes(const std::string& bytes) const {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // A missing file reads as a marker text that no expected content equals, so a byte comparison
  // also fails when nothing was written.
  std::string ReadBytes() const {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }

  QTemporaryDir dir_;
};

// What a line of the file reads as.
TEST_F(IniFileTest, ValuesAreRawTextWithoutOuterBlanksAndQuotes) {
  struct Case {
    const char* line;
    QString expected;
  };
  // Blanks around key and value go first; then one matching pair of the same quote at both ends is
  // removed, so an unpaired quote, inner quotes and a lone quote all stay. A key that is present
  // but empty gives an empty string, not the default dflt.
  const Case cases[] = {
      {"KEY=1,2,3", QStringLiteral("1,2,3")},
      {R"(KEY=C:\Data\QX;old)", QStringLiteral(R"(C:\Data\QX;old)")},
      {"KEY=AT&F;E0 V1", QStringLiteral("AT&F;E0 V1")},
      {"KEY=a=b", QStringLiteral("a=b")},
      {"  KEY \t=  padded value \t", QStringLiteral("padded value")},
      {R"(KEY="quoted, with comma")", QStringLiteral("quoted, with comma")},
      {R"(KEY=  " inner blanks "  )", QStringLiteral(" inner blanks ")},
      {"KEY='single'", QStringLiteral("single")},
      {R"(KEY="unpaired')", QStringLiteral(R"("unpaired')")},
      {R"(KEY=say "hi")", QStringLiteral(R"(say "hi")")},
      {R"(KEY=")", QStringLiteral(R"(")")},
      {"KEY=", QString()},
      {"key=other case", QStringLiteral("other case")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The lower-case [params] header is looked up as PARAMS, so each case also checks that section
    // names ignore case; a fresh IniFile per case sees only this line.
    WriteBytes(std::string("[params]\r\n") + c.line + "\r\n");
    EXPECT_EQ(IniFile(Path()).ReadString(QStringLiteral("PARAMS"), QStringLiteral("KEY"), QStringLiteral("dflt")),
              c.expected);
  }
}

TEST_F(IniFileTest, NumbersReadAsTheClassLibraryConvertsThem) {
  struct Case {
    const char* value;
    int expected;  // default 99
  };
  // $ and 0x mark hexadecimal, taken as a 32-bit pattern, so $FFFFFFFF gives -1 while decimal
  // 2147483648 is out of range and gives the default. Anything past 32 bits, trailing text, an
  // inner blank, a bare sign or prefix, or a decimal point gives 99; outer blanks and quotes are
  // removed first, as for strings.
  const Case cases[] = {
      {"12", 12},        {" -7 ", -7},     {"+5", 5},         {"\"5\"", 5},
      {"$1F", 31},       {"0x10", 16},     {"$FFFFFFFF", -1}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},    {"2147483648", 99}, {"4294967296", 99},
      {"$100000000", 99}, {"12abc", 99},   {"1 2", 99},       {"abc", 99},
      {"", 99},          {"-", 99},        {"0x", 99},        {"1.5", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteBytes(std::string("[S]\nN=") + c.value + "\n");
    EXPECT_EQ(IniFile(Path()).ReadInteger(QStringLiteral("S"), QStringLiteral("N"), 99), c.expected);
  }

  // ReadBool reads as an integer: 0 is false, 2 is true, and WORD, being no number, yields
  // whichever default is passed. ReadFloat accepts an exponent and a leading point but only a
  // point as separator, so 1,5 and 1.5x fall back to 7 like a missing key.
  WriteBytes("[S]\nZERO=0\nTWO=2\nWORD=yes\nF1=1.25\nF2=-2e3\nF3=.5\nF4=1,5\nF5=1.5x\n");
  const IniFile ini(Path());
  const QString s = QStringLiteral("S");
  EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("ZERO"), true));
  EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("TWO"), false));
  EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("WORD"), true));
  EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("WORD"), false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("F1"), 7), 1.25);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("F2"), 7), -2000);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("F3"), 7), 0.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("F4"), 7), 7);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("F5"), 7), 7);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("MISSING"), 7), 7);
}

TEST_F(IniFileTest, MissingFileReadsAsDefaultsAndIsCreatedByTheFirstWrite) {
  IniFile ini(Path());
  EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -4), -4);
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("S")));
  ini.DeleteKey(QStringLiteral("S"), QStringLiteral("K"));
  ini.EraseSection(QStringLiteral("S"));
  EXPECT_FALSE(QFile::exists(Path()));  // nothing to change, nothing written

  // The first write creates the file with the section header before the key and CRLF line ends.
  ini.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), 5);
  EXPECT_EQ(ReadBytes(), "[S]\r\nK=5\r\n");
}

// Values come back as written, and plain ones stand in the file unchanged.
TEST_F(IniFileTest, WrittenValuesReadBackUnchanged) {
  struct Case {
    QString value;
    std::string stored;  // the line in the file
  };
  // Values with outer blanks, or that begin and end with a quote, are written inside double
  // quotes, so that reading strips only the added pair: "quoted" gains a second pair and '' gets
  // one. Anything else, inner quotes included, is stored verbatim, non-ASCII text in Windows-1251,
  // and an empty value leaves V= alone.
  const Case cases[] = {
      {QStringLiteral("a,b;c"), "V=a,b;c"},
      {QStringLiteral(R"(C:\QX\Data\)"), R"(V=C:\QX\Data\)"},
      {QStringLiteral("AT&F=1"), "V=AT&F=1"},
      {QStringLiteral(R"(say "hi")"), R"(V=say "hi")"},
      {QStringLiteral(R"("quoted")"), R"(V=""quoted"")"},
      {QStringLiteral("''"), R"(V="''")"},
      {QStringLiteral(" padded "), R"(V=" padded ")"},
      {QString(), "V="},
      {QStringLiteral("Тест"), "V=\xD2\xE5\xF1\xF2"},
  };
  // One object writes and reads every case, so it must see its own writes; each write replaces V,
  // so the file always holds the header and one line.
  IniFile ini(Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    ini.WriteString(QStringLiteral("S"), QStringLiteral("V"), c.value);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("dflt")), c.value);
    EXPECT_EQ(ReadBytes(), "[S]\r\n" + c.stored + "\r\n");
  }
}

TEST_F(IniFileTest, LineBreaksInAValueCannotAddKeysOrSections) {
  IniFile ini(Path());
  ini.WriteString(QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("a\r\n[EVIL]\nX=1"));
  // Each CR and LF becomes a blank, so a\r\n turns into two blanks and the bracketed text stays
  // inside V's value instead of starting a section.
  EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("V"), QString()), QStringLiteral("a  [EVIL] X=1"));
  EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("S")});
}

// A write changes its own line only: comments, blank lines, other sections,
// the key's spelling in the file and the file's CRLF line ends stay.
TEST_F(IniFileTest, WritesEditTheFileInPlace) {
  WriteBytes(
      "; settings\r\n"
      "[Params]\r\n"
      "Rs232Port = COM1\r\n"
      "; modem\r\n"
      "MODEM_INIT=ATZ\r\n"
      "\r\n"
      "[CUSTOMERS]\r\n"
      "COUNT=1\r\n"
      "Item0=\xCE\xCE\xCE \xAB\xD2\xE5\xEF\xEB\xEE\xBB\r\n");  // ООО «Тепло»
  IniFile ini(Path());
  // Found as [Params]/Rs232Port despite the case; the line is rewritten as the file's spelling of
  // the key, '=' and the value, without the blanks that stood around '='.
  ini.WriteString(QStringLiteral("PARAMS"), QStringLiteral("RS232PORT"), QStringLiteral("COM3"));
  // A new key goes right after the section's last key line, so it lands before the blank line that
  // precedes [CUSTOMERS], not after it.
  ini.WriteInteger(QStringLiteral("params"), QStringLiteral("ANSWERTIMEOUT"), 7000);
  // A section that does not exist is appended at the end after a blank line, keeping the file's
  // CRLF ends.
  ini.WriteString(QStringLiteral("PHONES"), QStringLiteral("COUNT"), QStringLiteral("0"));
  EXPECT_EQ(ReadBytes(),
            "; settings\r\n"
            "[Params]\r\n"
            "Rs232Port=COM3\r\n"
            "; modem\r\n"
            "MODEM_INIT=ATZ\r\n"
            "ANSWERTIMEOUT=7000\r\n"
            "\r\n"
            "[CUSTOMERS]\r\n"
            "COUNT=1\r\n"
            "Item0=\xCE\xCE\xCE \xAB\xD2\xE5\xEF\xEB\xEE\xBB\r\n"
            "\r\n"
            "[PHONES]\r\n"
            "COUNT=0\r\n");
  // Reading decodes the file as Windows-1251 and matches these lower-case names against the
  // upper-case ones in the file.
  EXPECT_EQ(ini.ReadString(QStringLiteral("customers"), QStringLiteral("item0"), QString()),
            QStringLiteral("ООО «Тепло»"));
}

TEST_F(IniFileTest, LfFilesStayLfAndALastLineWithoutEndIsKept) {
  // LF ends and no end on the last line: Z=3 goes after Y=2, which gains an LF, and W=4 goes
  // before [B].
  WriteBytes("[A]\nX=1\n[B]\nY=2");
  IniFile ini(Path());
  ini.WriteString(QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("3"));
  ini.WriteString(QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("4"));
  EXPECT_EQ(ReadBytes(), "[A]\nX=1\nW=4\n[B]\nY=2\nZ=3\n");
}

TEST_F(IniFileTest, RussianNamesAndValuesInWindows1251) {
  // [Счётчик] / Ключ=Значение; another key differs only in letter case.
  WriteBytes("[\xD1\xF7\xB8\xF2\xF7\xE8\xEA]\r\n\xCA\xEB\xFE\xF7=\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\n");
  IniFile ini(Path());
  // Matching ignores case for Cyrillic letters too, ё included; the write below replaces the value
  // but keeps the file's spelling of both names.
  EXPECT_EQ(ini.ReadString(QStringLiteral("СЧЁТЧИК"), QStringLiteral("ключ"), QString()), QStringLiteral("Значение"));
  ini.WriteString(QStringLiteral("счётчик"), QStringLiteral("КЛЮЧ"), QStringLiteral("ёж"));
  EXPECT_EQ(ReadBytes(), "[\xD1\xF7\xB8\xF2\xF7\xE8\xEA]\r\n\xCA\xEB\xFE\xF7=\xB8\xE6\r\n");
}

// Iterating QChar yields UTF-16 code units, so each becomes exactly two bytes, high byte first
// when big_endian is set; no mark is added.
std::string Utf16(const QString& text, bool big_endian) {
  std::string bytes;
  for (const QChar c : text) {
    const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
    bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

// A file that starts with a byte-order mark is read in its encoding, its
// sections found, and written back in it with its mark; the lines a write
// does not touch stay byte for byte.
TEST_F(IniFileTest, AFileWithAByteOrderMarkIsReadAndWrittenInItsEncoding) {
  // The two texts differ only in the port and one appended key, so matching bytes show that the
  // untouched lines, the Cyrillic comment among them, were written back as they were in the file's
  // encoding.
  const QString before = QStringLiteral("[PARAMS]\r\n; Порт\r\nRS232PORT=COM3\r\nMODEM_INIT=ATZ\r\n");
  const QString after =
      QStringLiteral("[PARAMS]\r\n; Порт\r\nRS232PORT=COM4\r\nMODEM_INIT=ATZ\r\nRECENT_METER=Счётчик 1\r\n");
  struct Case {
    const char* what;
    std::string file, written;
  };
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF" + before.toStdString(), "\xEF\xBB\xBF" + after.toStdString()},
      {"UTF-16 LE", "\xFF\xFE" + Utf16(before, false), "\xFF\xFE" + Utf16(after, false)},
      {"UTF-16 BE", "\xFE\xFF" + Utf16(before, true), "\xFE\xFF" + Utf16(after, true)},
      // A last byte that halves a character stays last, after what is added.
      {"UTF-16 LE with a stray last byte", "\xFF\xFE" + Utf16(before, false) + "\x7F",
       "\xFF\xFE" + Utf16(after, false) + "\x7F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(c.file);
    IniFile ini(Path());
    // 0 means the file was read and decoded without failure.
    EXPECT_EQ(ini.ReadError(), 0);
    EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("PARAMS")});
    EXPECT_EQ(ini.ReadString(QStringLiteral("PARAMS"), QStringLiteral("RS232PORT"), QString()), QStringLiteral("COM3"));
    ini.WriteString(QStringLiteral("PARAMS"), QStringLiteral("RS232PORT"), QStringLiteral("COM4"));
    ini.WriteString(QStringLiteral("PARAMS"), QStringLiteral("RECENT_METER"), QStringLiteral("Счётчик 1"));
    EXPECT_EQ(ReadBytes(), c.written);
    EXPECT_EQ(ini.ReadString(QStringLiteral("PARAMS"), QStringLiteral("RECENT_METER"), QString()),
              QStringLiteral("Счётчик 1"));
  }
}

// Text this reader does not know (UTF-32) is not taken for Windows-1251: the
// reads give the defaults, the failure is told, and a write leaves the file.
TEST_F(IniFileTest, AFileInAnEncodingNotReadIsLeftAsItIs) {
  // The little-endian UTF-32 mark begins with the UTF-16 LE mark, so the first case checks that
  // such a file is not read as UTF-16.
  for (const std::string& mark : {std::string("\xFF\xFE\0\0", 4), std::string("\0\0\xFE\xFF", 4)}) {
    const std::string bytes = mark + std::string("[\0\0\0S\0\0\0]\0\0\0", 12);
    WriteBytes(bytes);
    IniFile ini(Path());
    // EILSEQ, the errno for an invalid byte sequence, reports that the text could not be decoded.
    EXPECT_EQ(ini.ReadError(), EILSEQ);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    // Instead of replacing a file it could not read, the write throws; the next check shows the
    // bytes untouched.
    EXPECT_THROW(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")), platform::Exception);
    EXPECT_EQ(ReadBytes(), bytes);
  }
  QFile::remove(Path());
  EXPECT_EQ(IniFile(Path()).ReadError(), 0);  // a missing file is no failure
}

TEST_F(IniFileTest, DeleteAndEraseRemoveEveryPartOfKeyAndSection) {
  WriteBytes(
      "[A]\nK=1\nk=2\nL=3\n"
      "[B]\nK=4\n; note of B\n\n"
      "[a]\nK=5\nM=6\n");
  IniFile ini(Path());
  // [a] differs from [A] only in case, so both form one section: K comes from [A]'s first line, M
  // from [a], and ReadSection lists each key name once, first spelling first.
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("M"), QString()), QStringLiteral("6"));
  EXPECT_EQ(ini.ReadSection(QStringLiteral("A")), (QStringList{"K", "L", "M"}));

  // Every line of the key in any spelling goes, in [A] and [a] alike, while K in [B] stays.
  ini.DeleteKey(QStringLiteral("a"), QStringLiteral("k"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("gone")), QStringLiteral("gone"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("K"), QString()), QStringLiteral("4"));
  EXPECT_EQ(ReadBytes(), "[A]\nL=3\n[B]\nK=4\n; note of B\n\n[a]\nM=6\n");

  // Erasing removes the header and everything up to the next header, comments and blank lines
  // included.
  ini.EraseSection(QStringLiteral("B"));
  EXPECT_EQ(ReadBytes(), "[A]\nL=3\n[a]\nM=6\n");
  // Both [A] and [a] go, leaving an empty file rather than no file.
  ini.EraseSection(QStringLiteral("A"));
  EXPECT_EQ(ReadBytes(), "");
}

TEST_F(IniFileTest, SectionListings) {
  WriteBytes(
      "LOOSE=0\n"
      "[COUNTERS]\nCOUNT=2\n;COUNTER_9=1\nCOUNTER_0=\"12\"\nno equals sign\ncounter_0=dup\n"
      "[EMPTY]\n"
      "[000012]\nTYPE=2\n");
  const IniFile ini(Path());
  // LOOSE, before any header, belongs to no section, and the name 000012 stays text with its
  // leading zeros.
  EXPECT_EQ(ini.ReadSections(), (QStringList{"COUNTERS", "EMPTY", "000012"}));
  // Commented lines and lines without '=' are no keys, and the later counter_0 repeats COUNTER_0,
  // so only the first spelling and value count.
  EXPECT_EQ(ini.ReadSection(QStringLiteral("counters")), (QStringList{"COUNT", "COUNTER_0"}));
  // Values come back unquoted, as ReadString gives them.
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("COUNTERS")), (QStringList{"COUNT=2", "COUNTER_0=12"}));
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("000012")));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("EMPTY")));  // no keys: as good as missing
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("COUNTERS"), QStringLiteral("counter_0")));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("COUNTERS"), QStringLiteral("COUNTER_9")));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("000012"), QStringLiteral("LOOSE")));
}

TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
  IniFile a(Path());
  IniFile b(Path());
  // Each object sees the other's writes, and a write keeps keys the other added, so no call may
  // work from content read before the other object's last write.
  a.WriteString(QStringLiteral("CUSTOMERS"), QStringLiteral("COUNT"), QStringLiteral("1"));
  EXPECT_EQ(b.ReadInteger(QStringLiteral("CUSTOMERS"), QStringLiteral("COUNT"), -1), 1);
  b.WriteInteger(QStringLiteral("PARAMS"), QStringLiteral("DAILYITOG"), 1);
  a.WriteInteger(QStringLiteral("CUSTOMERS"), QStringLiteral("LAST"), 0);
  EXPECT_EQ(a.ReadInteger(QStringLiteral("PARAMS"), QStringLiteral("DAILYITOG"), 0), 1);
  b.EraseSection(QStringLiteral("CUSTOMERS"));
  EXPECT_FALSE(a.SectionExists(QStringLiteral("CUSTOMERS")));
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKeys) {
  constexpr int kKeys = 25;
  // Each thread writes its own section through its own object; all 25 keys surviving in both
  // sections shows no write was based on a file read before the other thread's latest write.
  auto writer = [this](const QString& section) {
    IniFile ini(Path());
    for (int i = 0; i < kKeys; ++i) ini.WriteInteger(section, QStringLiteral("K%1").arg(i), i);
  };
  std::thread one(writer, QStringLiteral("ONE"));
  std::thread two(writer, QStringLiteral("TWO"));
  one.join();
  two.join();
  const IniFile ini(Path());
  EXPECT_EQ(ini.ReadSection(QStringLiteral("ONE")).size(), kKeys);
  EXPECT_EQ(ini.ReadSection(QStringLiteral("TWO")).size(), kKeys);
}

TEST_F(IniFileTest, WritesLeaveNoTemporaryFilesAndAFailedWriteThrows) {
  IniFile ini(Path());
  for (int i = 0; i < 3; ++i) ini.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), i);
  // Hidden is included so that dot-named files left over by a write would be listed too.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kelvor.ini"});

  // The parent folders do not exist, so the write cannot make the file; the message is a fixed
  // text followed by the path from FileName().
  IniFile nowhere(dir_.filePath(QStringLiteral("no/such/folder/Kelvor.ini")));
  try {
    nowhere.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    ADD_FAILURE() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Не удалось записать в файл ") + nowhere.FileName());
  }
}

}  // namespace
