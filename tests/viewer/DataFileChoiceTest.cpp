// The data-file loader's checks without a viewer: the class each header
// gets, the file size that class's records need (one byte more or less is
// refused), and every refusal with its message.

#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/Qx61normal.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Close411_a4.h"
#include "meters/lines/QX613Open.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "tests/viewer/CaseNames.h"
#include "viewer/DataFileLoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

// Every choice is given this path; each refusal message ends with it, so the expected texts add it
// at the end.
const QString kName = QStringLiteral("/data/000123/010203_040506.QXR");
const QString kError = QStringLiteral("Ошибка");
// The message and caption (next line) for a header that no class fits. They differ from the
// "Ошибка" caption that the format and size refusals use.
const QString kNoClass = QStringLiteral("Мало памяти или неизвестная версия внутренней программы прибора!!!");
const QString kNoClassCaption = QStringLiteral("Считывание данных теплосчётчика");
// The region byte that the cases call the M line, set as `.region = M`.
constexpr std::uint8_t M = 'M';

// Record sizes of the four file families.
struct Family {
  // Bytes per hourly and per daily record; SizeOf multiplies them by the record counts that Header
  // writes.
  std::uint64_t hour, day;
};
constexpr Family kPlain{32, 36};
constexpr Family kModif{64, 68};
// In both M families, hourly and daily records have the same size.
constexpr Family kNormalM{52, 52};
constexpr Family kModifM{84, 84};

// The header and configuration values in which the cases differ. The defaults alone, as in the
// first case `{}`, give QX61Normal with plain records.
struct Facts {
  std::uint8_t storage = 0;
  std::uint16_t modified = 0;
  std::uint8_t region = 0;
  std::uint8_t model = 2;
  std::uint8_t channel3 = 0;
  std::uint8_t version = 0;
  std::uint8_t status = 0x10;
  // Config copies these nine characters into the block from byte 241 on.
  std::string_view versionText = " 2    000";  // configuration bytes 241-249
};

// The counts default to 3 hourly, 2 daily and 4 events, and SizeOf assumes exactly these.
// FormatVersion 1 is the version that the refusals below accept; 0 and 2 are refused.
UniversalFileHeader Header(const Facts& f, std::uint32_t hours = 3, std::uint32_t days = 2,
                           std::uint32_t events = 4) {
  UniversalFileHeader h;
  h.FormatVersion = 1;
  h.Model = f.model;
  h.HasChannel3 = f.channel3;
  h.Version = f.version;
  h.RegionCode = f.region;
  h.Modified = f.modified;
  h.DataSource = f.storage;
  h.StatusByte = f.status;
  h.HourCount = hours;
  h.DayCount = days;
  h.EventCount = events;
  return h;
}

ConfigBlock Config(const Facts& f) {
  ConfigBlock c;
  // Only the version text is set; every other byte keeps ConfigBlock's default.
  for (std::size_t i = 0; i < f.versionText.size(); ++i) c.Bytes[241 + i] = std::uint8_t(f.versionText[i]);
  return c;
}

// The fixed part (468 here, 108 for the classic header) plus 3 hourly records, 2 daily records and
// 4 events of 12 bytes each. Example for kPlain: 468 + 3·32 + 2·36 + 4·12 = 468 + 96 + 72 + 48 =
// 684. For kModifM: 468 + 252 + 168 + 48 = 936.
std::int64_t SizeOf(Family family, std::uint64_t fixed = 468) {
  return std::int64_t(fixed + 3 * family.hour + 2 * family.day + 4 * 12);
}

// `what` becomes the test name through CaseName. `expected` is compared with the dynamic type of
// the chosen object.
struct ClassCase {
  const char* what;
  Facts facts;
  const std::type_info& expected;
  Family family;
};

// Several pairs differ in one field only. Storage 0 against 2 with "xTE" gives QX61ModifM02
// against QX61Modif07. Versions 5 and 7 both give QX61Modif07. Adapter kind 1 with modified 1 and
// model 4 still takes plain records.
const ClassCase kClassCases[] = {
    {"normal", {}, typeid(QX61Normal), kPlain},
    {"normal liquid", {.model = 5}, typeid(RW58Normal), kPlain},
    {"normal liquid of the M line", {.region = M, .model = 6}, typeid(RW58Normal), kPlain},
    {"normal M line", {.region = M, .model = 3}, typeid(QX61NormalM02), kNormalM},
    {"QX-61/3 closed, region 0", {.modified = 1, .model = 4, .status = 0x10}, typeid(QX613Close), kModifM},
    {"QX-61/3 open, region 0", {.modified = 1, .model = 4, .status = 0x14}, typeid(QX613Open), kModifM},
    {"QX-61/3 open, M line", {.modified = 1, .region = M, .model = 4, .channel3 = 1, .status = 0x14},
     typeid(QX613Open), kModifM},
    {"modified liquid of the M line", {.modified = 1, .region = M, .model = 5}, typeid(RW58Modif), kModif},
    {"411 of a QX-61/2M", {.modified = 1, .region = M, .model = 3, .channel3 = 1, .version = 7},
     typeid(QX61ModifM401_00), kModifM},
    {"411 modification 04, version 7",
     {.modified = 1, .region = M, .model = 2, .channel3 = 1, .version = 7, .versionText = "M411   04"},
     typeid(QX613Close411_04), kModifM},
    {"411 modification 03", {.modified = 1, .region = M, .model = 2, .channel3 = 1, .versionText = "M411   03"},
     typeid(QX61ModifM401_00), kModifM},
    {"411 modification a4", {.modified = 1, .region = M, .model = 2, .channel3 = 1, .versionText = "M411   a4"},
     typeid(QX613Close411_a4), kModifM},
    {"M line, MTE firmware", {.modified = 1, .region = M, .model = 2, .version = 2, .versionText = "MTE    07"},
     typeid(QX61Modif07), kModif},
    {"M line, version 7 without MTE", {.modified = 1, .region = M, .model = 2, .version = 7},
     typeid(QX61ModifM02), kModifM},
    {"M line from a direct reading, xTE", {.modified = 1, .region = M, .model = 2, .versionText = "xTE    07"},
     typeid(QX61ModifM02), kModifM},
    {"M line from adapter kind 2, xTE",
     {.storage = 2, .modified = 1, .region = M, .model = 2, .versionText = "xTE    07"}, typeid(QX61Modif07),
     kModif},
    {"M line from adapter kind 3, xTE",
     {.storage = 3, .modified = 1, .region = M, .model = 2, .versionText = "xTE    07"}, typeid(QX61Modif07),
     kModif},
    {"modified version 3", {.modified = 1, .version = 3}, typeid(QX61Modif), kModif},
    {"modified version 6", {.modified = 1, .version = 6}, typeid(QX61Modif06), kModif},
    {"modified version 5", {.modified = 1, .version = 5}, typeid(QX61Modif07), kModif},
    {"modified version 7", {.modified = 1, .version = 7}, typeid(QX61Modif07), kModif},
    {"adapter kind 1", {.storage = 1}, typeid(QX61Normal), kPlain},
    {"adapter kind 1, M line", {.storage = 1, .region = M}, typeid(QX61NormalM02), kNormalM},
    {"adapter kind 1, modified", {.storage = 1, .modified = 1, .model = 4}, typeid(Pn7701Modif), kPlain},
    {"adapter kind 1, modified M line", {.storage = 1, .modified = 1, .region = M}, typeid(QX61NormalM02),
     kNormalM},
};

class UniversalClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(UniversalClass, ChosenAndSizedByItsFamily) {
  const ClassCase& c = GetParam();
  const UniversalFileHeader header = Header(c.facts);
  const ConfigBlock config = Config(c.facts);
  const std::int64_t size = SizeOf(c.family);

  // The result holds either a Meter, or a Message and Caption saying why there is none.
  const DataFileChoice choice = ChooseUniversalDataFileClass(header, config, size, kName);
  // ASSERT ends this case when no meter is chosen and prints the refusal text. Without it, the
  // dereference on the next line would be on nothing.
  ASSERT_TRUE(choice.Meter) << choice.Message.toStdString();
  const QX61base& meter = *choice.Meter;
  // typeid on the dereferenced object gives its most-derived class, so a subclass of the expected
  // class fails too.
  EXPECT_EQ(typeid(meter), c.expected) << typeid(meter).name();

  // A file one byte shorter or longer than the family's records need is refused by its size alone,
  // with the same header and configuration.
  for (const std::int64_t wrong : {size - 1, size + 1}) {
    const DataFileChoice refused = ChooseUniversalDataFileClass(header, config, wrong, kName);
    EXPECT_FALSE(refused.Meter) << wrong;
    EXPECT_EQ(refused.Message, QStringLiteral("Неверный размер файла ") + kName);
    EXPECT_EQ(refused.Caption, kError);
  }
}

// CaseName turns each case's `what` into its test name.
INSTANTIATE_TEST_SUITE_P(Headers, UniversalClass, ::testing::ValuesIn(kClassCases), viewertest::CaseName());

struct Refusal {
  const char* what;
  UniversalFileHeader header;
  QString message;
  QString caption;
};

// A default header (model 2, format version 1, counts 3/2/4) with one change made by the lambda.
// The `auto` parameter makes this a template.
UniversalFileHeader With(auto change) {
  UniversalFileHeader h = Header({});
  change(h);
  return h;
}

// Every case passes size 468, the fixed part alone. This is not the size that counts 3/2/4 need,
// so the expected messages show that these header checks come before the size check.
TEST(UniversalChecks, EachRefusalWithItsMessage) {
  const Refusal cases[] = {
      {"format version 0", With([](auto& h) { h.FormatVersion = 0; }),
       QStringLiteral("Недопустимая версия файла ") + kName, kError},
      {"format version 2", With([](auto& h) { h.FormatVersion = 2; }),
       QStringLiteral("Недопустимая версия файла ") + kName, kError},
      {"region 'X'", With([](auto& h) { h.RegionCode = 'X'; }),
       QStringLiteral("Неизвестный код региона записан в файле ") + kName, kError},
      {"model 0", With([](auto& h) { h.Model = 0; }),
       QStringLiteral("Неизвестный тип прибора прочитан из файла ") + kName, kError},
      {"model 7", With([](auto& h) { h.Model = 7; }),
       QStringLiteral("Неизвестный тип прибора прочитан из файла ") + kName, kError},
      {"storage 4", With([](auto& h) { h.DataSource = 4; }),
       QStringLiteral("Неизвестный тип устройства хранения данных прочитан из файла ") + kName, kError},
      {"modified 2", With([](auto& h) { h.Modified = 2; }), kNoClass, kNoClassCaption},
      {"modified 2 of adapter kind 1", With([](auto& h) { h.Modified = 2;
         // Adapter kind 1 does not rescue modified 2; it gets the same no-class message.
         h.DataSource = 1; }), kNoClass,
       kNoClassCaption},
      // 2^27 hourly records of 32 bytes add 2^32: in 32 bits the sum would
      // be that of a file without records.
      {"a count whose size wraps in 32 bits", With([](auto& h) {
         // 2^27 · 32 = 2^32, so a 32-bit sum would come back to 468 and match the size given. The
         // refusal shows that the size is reckoned wider than 32 bits.
         h.HourCount = 1u << 27;
         h.DayCount = h.EventCount = 0;
       }),
       QStringLiteral("Неверный размер файла ") + kName, kError},
  };
  for (const Refusal& c : cases) {
    const DataFileChoice choice = ChooseUniversalDataFileClass(c.header, ConfigBlock{}, 468, kName);
    EXPECT_FALSE(choice.Meter) << c.what;
    EXPECT_EQ(choice.Message, c.message) << c.what;
    EXPECT_EQ(choice.Caption, c.caption) << c.what;
  }
}

// The same counts as Header, so SizeOf fits with fixed part 108.
ClassicFileHeader Classic(std::uint8_t kind, std::uint8_t subKind) {
  ClassicFileHeader h;
  h.Kind = kind;
  h.SubKind = subKind;
  h.HourCount = 3;
  h.DayCount = 2;
  h.EventCount = 4;
  return h;
}

// Kind 1 takes any sub-kind (0 and 7 both give QX61Normal). In kind 2, the sub-kind picks the
// class.
TEST(ClassicChecks, KindsChooseTheClassAndTheSize) {
  const struct {
    std::uint8_t kind, subKind;
    const std::type_info& expected;
    Family family;
  } cases[] = {
      {1, 0, typeid(QX61Normal), kPlain},
      {1, 7, typeid(QX61Normal), kPlain},
      {2, 1, typeid(QX61Modif06), kModif},
      {2, 2, typeid(Pn7701Modif), kPlain},
      {3, 0, typeid(QX61Modif), kModif},
  };
  for (const auto& c : cases) {
    // For kPlain: 108 + 96 + 72 + 48 = 324.
    const std::int64_t size = SizeOf(c.family, 108);
    const DataFileChoice choice = ChooseClassicDataFileClass(Classic(c.kind, c.subKind), size, kName);
    ASSERT_TRUE(choice.Meter) << int(c.kind) << "/" << int(c.subKind);
    const QX61base& meter = *choice.Meter;
    EXPECT_EQ(typeid(meter), c.expected) << int(c.kind) << "/" << int(c.subKind);
    for (const std::int64_t wrong : {size - 1, size + 1})
      EXPECT_EQ(ChooseClassicDataFileClass(Classic(c.kind, c.subKind), wrong, kName).Message,
                QStringLiteral("Неверный размер файла ") + kName);
  }
}

// Both calls pass a size that fits plain records, so neither refusal is about size. Kind 4 gets
// the version message; kind 2 with sub-kind 3 gets the no-class message.
TEST(ClassicChecks, UnknownKindsAreRefused) {
  const DataFileChoice kind4 = ChooseClassicDataFileClass(Classic(4, 0), SizeOf(kPlain, 108), kName);
  EXPECT_FALSE(kind4.Meter);
  EXPECT_EQ(kind4.Message, QStringLiteral("Недопустимая версия файла ") + kName);
  EXPECT_EQ(kind4.Caption, kError);

  const DataFileChoice subKind3 = ChooseClassicDataFileClass(Classic(2, 3), SizeOf(kPlain, 108), kName);
  EXPECT_FALSE(subKind3.Meter);
  EXPECT_EQ(subKind3.Message, kNoClass);
  EXPECT_EQ(subKind3.Caption, kNoClassCaption);
}

}  // namespace
