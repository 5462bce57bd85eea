// The report captions and legends of the QX-61/3 line by class, scheme
// code, volume variant, caption form, variant byte and firmware version,
// and its list of error categories.

#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Close411_a4.h"
#include "meters/lines/QX613Open.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Selects which QX-61/3 meter class a case builds; Make turns each value into its concrete class.
enum class Cls { Close, Open, M411_04, M411_a4 };

// Returns a new meter owned by the caller. The switch covers every enumerator, so the trailing
// nullptr is reached only for a value outside the enum, and dereferencing it in the test would
// crash.
std::unique_ptr<QX613Base> Make(Cls c) {
  switch (c) {
    case Cls::Close: return std::make_unique<QX613Close>();
    case Cls::Open: return std::make_unique<QX613Open>();
    case Cls::M411_04: return std::make_unique<QX613Close411_04>();
    case Cls::M411_a4: return std::make_unique<QX613Close411_a4>();
  }
  return nullptr;
}

using Op = QString (QX61base::*)() const;

// One row of the caption table: the class to build, the settings the test writes before the call,
// the getter to call, and the exact text it must return, including its "\r\n" breaks and <sub>
// tags.
struct CaptionCase {
  const char* name;
  Cls cls;
  // Written to StatusByte as the scheme code. For example, 0x69, 0x01 and 0x40 each give the Close
  // meter's M1 and M2 other captions.
  std::uint8_t code;
  bool volume;
  std::uint32_t form;
  // Written to Config.Bytes[243]. Most cases leave it ' '. With code 0x01, '6' swaps the supply
  // and return captions of M1 and M2. With code 0x46 on the open meter, it turns the third pipe's
  // volume captions into mass ones.
  char byte243;
  // Firmware version. Only Open6EOldM3 uses 3, to show that code 0x6E on version 3 still captions
  // a mass.
  int version;
  // A pointer to a const QX61base member returning QString, so one test body covers every caption
  // getter.
  Op op;
  const char* expected;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class QX613Captions : public ::testing::TestWithParam<CaptionCase> {};

// Each field is set before the single call, so the getter sees the case's whole configuration.
// Model is 4 in every case, so no case covers another model.
TEST_P(QX613Captions, AreTheMetersOwnTexts) {
  const CaptionCase& c = GetParam();
  const std::unique_ptr<QX613Base> m = Make(c.cls);
  m->Model = 4;
  m->StatusByte = c.code;
  m->VolumeCaptions = c.volume;
  m->CaptionForm = c.form;
  m->Version = c.version;
  m->Config.Bytes[243] = std::uint8_t(c.byte243);
  // Calls the member through the pointer-to-member on the dereferenced meter. Comparing
  // std::string makes a failure show both texts.
  EXPECT_EQ(((*m).*(c.op))().toStdString(), c.expected);
}

// The last argument names each generated test after its case. The names must stay unique and made
// only of letters and digits, because gtest rejects duplicate or invalid parameter names.
INSTANTIATE_TEST_SUITE_P(
    Texts, QX613Captions,
    ::testing::Values(
        CaptionCase{"MMass", Cls::Close, 0x00, false, 0, ' ', 4, &QX61base::GetMCaption,
                    "Расход теплоносителя,\r\nМ, тонн"},
        CaptionCase{"MVolumeSub", Cls::Open, 0x44, true, 1, '5', 4, &QX61base::GetMCaption,
                    "Расход теплоносителя,V, м³"},
        CaptionCase{"PerHourVolume", Cls::Open, 0x44, true, 0, '5', 4, &QX61base::GetMassPerHourCaption,
                    "Расход теплоносителя за час, V, м³"},
        // Code 0x69: return pipe first, a third pipe second, make-up third.
        CaptionCase{"Close69M1", Cls::Close, 0x69, false, 0, ' ', 4, &QX61base::GetM1Caption, "Обр. труб.\r\nM1"},
        CaptionCase{"Close69M2", Cls::Close, 0x69, false, 0, ' ', 4, &QX61base::GetM2Caption, "3-й труб.\r\nM2"},
        CaptionCase{"Close69M3", Cls::Close, 0x69, false, 1, ' ', 4, &QX61base::GetM3Caption,
                    "Подп,\r\nM<sub>3</sub>,\r\nтонн"},
        CaptionCase{"Close69M2Legend", Cls::Close, 0x69, false, 0, ' ', 4, &QX61base::GetM2ItogiText,
                    "  Расход в третьем трубопроводе М2, т"},
        // Code 0x01: one channel from version 4 (the pipes swap roles), two
        // with variant '6'.
        CaptionCase{"Close01OneM1", Cls::Close, 0x01, false, 1, ' ', 4, &QX61base::GetM1Caption,
                    "Обратный трубопровод\r\nM<sub>1</sub>"},
        CaptionCase{"Close01OneM2", Cls::Close, 0x01, false, 1, ' ', 4, &QX61base::GetM2Caption,
                    "Подающий трубопровод\r\nM<sub>2</sub>"},
        CaptionCase{"Close01OneLegend", Cls::Close, 0x01, false, 0, ' ', 4, &QX61base::GetM1ItogiText,
                    "  Расход в обратном трубопроводе M1, т"},
        CaptionCase{"Close01TwoM1", Cls::Close, 0x01, false, 1, '6', 4, &QX61base::GetM1Caption,
                    "Подающий трубопровод\r\nM<sub>1</sub>"},
        CaptionCase{"Close01TwoM2", Cls::Close, 0x01, false, 1, '6', 4, &QX61base::GetM2Caption,
                    "Обратный трубопровод\r\nM<sub>2</sub>"},
        CaptionCase{"Close40M1", Cls::Close, 0x40, false, 1, ' ', 4, &QX61base::GetM1Caption,
                    "Трубопровод сист.\r\nотопления\r\nM<sub>1</sub>"},
        CaptionCase{"Close40M2", Cls::Close, 0x40, false, 1, ' ', 4, &QX61base::GetM2Caption,
                    "Трубопровод ГВС\r\nМ<sub>2</sub>"},
        CaptionCase{"Close00M3Legend", Cls::Close, 0x00, false, 0, ' ', 4, &QX61base::GetM3ItogiText,
                    "  Расход в трубопроводе XBC V3, м³"},
        CaptionCase{"Close02M3", Cls::Close, 0x02, false, 0, ' ', 4, &QX61base::GetM3Caption, "ГВС,\r\nМ3,\r\nтонн"},
        CaptionCase{"Close02M3Legend", Cls::Close, 0x02, false, 0, ' ', 4, &QX61base::GetM3ItogiText,
                    "  Расход в трубопроводе ГBC М3, т"},
        CaptionCase{"Close40E2", Cls::Close, 0x40, false, 0, ' ', 4, &QX61base::GetE2Caption,
                    "Нагрев хол. воды,Q, Гкал"},
        CaptionCase{"Close40E2Legend", Cls::Close, 0x40, false, 1, ' ', 4, &QX61base::GetE2ItogiText,
                    "Тепловая энергия на на нагрев холодной питьевой воды, Гкал"},
        CaptionCase{"Close28E2Legend", Cls::Close, 0x28, false, 1, ' ', 4, &QX61base::GetE2ItogiText,
                    "Тепловая энергия на подпитку Q<sub>п</sub>, ГКал"},
        CaptionCase{"Close02E2Sub", Cls::Close, 0x02, false, 1, ' ', 4, &QX61base::GetE2Caption, "ГВС,Q,\r\nГКал"},
        CaptionCase{"CloseDiffVolume", Cls::Close, 0x00, true, 1, ' ', 4, &QX61base::GetDiffCaption,
                    "Разность\r\nV<sub>1</sub>-V<sub>2</sub>"},
        // Code 0x46: volume from version 4 unless variant '6'.
        CaptionCase{"Open46M3", Cls::Open, 0x46, false, 0, ' ', 4, &QX61base::GetM3Caption,
                    "ГВС,\r\nV<sub>3</sub>,\r\nм³"},
        CaptionCase{"Open46M3Legend", Cls::Open, 0x46, false, 0, ' ', 4, &QX61base::GetM3ItogiText,
                    "  Расход в трубопроводе ГBC V3, м³"},
        CaptionCase{"Open46M3Column", Cls::Open, 0x46, false, 0, ' ', 4, &QX61base::GetM3ColumnCaption, "V3 (м³)"},
        CaptionCase{"Open46Variant6M3", Cls::Open, 0x46, false, 0, '6', 4, &QX61base::GetM3Caption,
                    "ГВС,\r\nМ<sub>3</sub>,\r\nтонн"},
        CaptionCase{"Open46Variant6Legend", Cls::Open, 0x46, false, 1, '6', 4, &QX61base::GetM3ItogiText,
                    "Масса в трубопроводе ГBC M<sub>3</sub>, т"},
        CaptionCase{"Open46Variant6Column", Cls::Open, 0x46, false, 0, '6', 4, &QX61base::GetM3ColumnCaption,
                    "M3(тонн)"},
        CaptionCase{"Open04M3", Cls::Open, 0x04, false, 0, ' ', 4, &QX61base::GetM3Caption,
                    "XВС,\r\nV<sub>3</sub>,\r\nм³"},
        CaptionCase{"Open6EOldM3", Cls::Open, 0x6E, false, 0, ' ', 3, &QX61base::GetM3Caption,
                    "Подп,\r\nМ<sub>3</sub>,\r\nтонн"},
        CaptionCase{"Open6EM3", Cls::Open, 0x6E, true, 0, '5', 4, &QX61base::GetM3Caption,
                    "Подп,\r\nМ<sub>3</sub>,\r\nм³"},
        CaptionCase{"Open6EM3Legend", Cls::Open, 0x6E, true, 1, '5', 4, &QX61base::GetM3ItogiText,
                    "Объём в подпиточном трубопроводе V<sub>3</sub>, м³"},
        CaptionCase{"Open6EE2", Cls::Open, 0x6E, false, 0, ' ', 4, &QX61base::GetE2Caption, "Подп,\r\nQ,\r\nГКал"},
        CaptionCase{"Open47M3", Cls::Open, 0x47, false, 0, ' ', 4, &QX61base::GetM3Caption, ""},
        CaptionCase{"OpenM1Volume", Cls::Open, 0x44, true, 1, '5', 4, &QX61base::GetM1Caption,
                    "Подающий трубопровод\r\nV<sub>1</sub>"},
        CaptionCase{"OpenM2Legend", Cls::Open, 0x44, true, 0, '5', 4, &QX61base::GetM2ItogiText,
                    "  Расход в обратном трубопроводе V2, м³"},
        CaptionCase{"OpenPlusDV", Cls::Open, 0x44, true, 0, '5', 4, &QX61base::GetPlusDMCaption, "+ΔV"},
        CaptionCase{"OpenDM", Cls::Open, 0x04, false, 1, ' ', 4, &QX61base::GetDMCaption, "ΔM"},
        CaptionCase{"OpenM4Sub", Cls::Open, 0x44, true, 1, '5', 4, &QX61base::GetM4Caption,
                    "V<sub>гв</sub><40°C, м³"},
        CaptionCase{"OpenM4Legend", Cls::Open, 0x04, false, 0, ' ', 4, &QX61base::GetM4ItogiText,
                    "Масса горячей воды с температурой <40°C"},
        // The 411 modification.
        CaptionCase{"M411M2", Cls::M411_04, 0x00, false, 1, ' ', 4, &QX61base::GetM2Caption,
                    "Обр. труб.\r\nM<sub>2</sub>"},
        CaptionCase{"M411M3", Cls::M411_a4, 0x00, false, 0, ' ', 4, &QX61base::GetM3Caption, "Подп.\r\nM3"},
        CaptionCase{"M411M3LegendVolume", Cls::M411_04, 0x00, true, 0, ' ', 4, &QX61base::GetM3ItogiText,
                    "  Расход в подпиточном трубопроводе V3, м³"},
        CaptionCase{"M411M3LegendMass", Cls::M411_04, 0x00, false, 0, ' ', 4, &QX61base::GetM3ItogiText,
                    "  Расход в подпиточном трубопроводе, М3, т"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// Only caption forms 0 and 2 are checked. Form 0 gives the tab-led plain legend in minutes, and
// form 2 the <sub> form in hours.
TEST(QX613TimeLegend, InBothForms) {
  QX613Close m;
  m.CaptionForm = 0;
  EXPECT_EQ(m.GetTimeNotworkLegend().toStdString(), "\t Время неработы Тнер=Тmax+Тmin+Tdt+Tош, мин");
  m.CaptionForm = 2;
  EXPECT_EQ(m.GetTimeNotworkLegend().toStdString(),
            "Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>dt</sub>+T<sub>ош</sub>, ч");
}

// codes are error codes each given time before the call; text is the comma-separated category list
// expected back.
struct CategoryCase {
  std::vector<int> codes;
  const char* text;
};

class QX613ErrorCategories : public ::testing::TestWithParam<CategoryCase> {};

// Each listed code gets 60 s of error time and entry 0 gets 120 s. The returned seconds must be
// 120 in every case, so that output follows entry 0's time and not the listed codes' 60 s each.
TEST_P(QX613ErrorCategories, ListTheCategoriesOfTheCodesWithTime) {
  QX613Close m;
  for (const int code : GetParam().codes) m.ErrorTotals[std::size_t(code)].Seconds = 60.0f;
  m.ErrorTotals[0].Seconds = 120.0f;
  // Both outputs start with values the call must replace. An expected empty list then shows the
  // text is overwritten, not appended to.
  QString text = QStringLiteral("stale");
  float seconds = -1.0f;
  m.GetErrorCategoriesText(text, seconds);
  EXPECT_EQ(text.toStdString(), GetParam().text);
  EXPECT_EQ(seconds, 120.0f);
}

// The lists come out in ascending order whatever order the codes are given in, e.g. {12, 11, 36}
// gives "1,2,4". Every code in the third case falls in no category, so its list is empty. Code 5
// adds nothing beside 16, which gives "3".
INSTANTIATE_TEST_SUITE_P(Codes, QX613ErrorCategories,
                         ::testing::Values(CategoryCase{{16, 5}, "3"}, CategoryCase{{12, 11, 36}, "1,2,4"},
                                           CategoryCase{{5, 6, 7, 9, 18, 19, 23, 29}, ""},
                                           CategoryCase{{1, 10, 16}, "1,3,4"}));

}  // namespace
