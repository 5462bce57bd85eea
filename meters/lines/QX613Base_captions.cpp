// The report captions and legends of the QX-61/3 line, and its list of
// error categories. The texts are the meter program's own, letter for
// letter: they mix look-alike letters (Cyrillic "М" in "М3", Latin "B" and
// "C" in "ГBC", Latin "X" in "XВС"), and users know the statements so.

#include "meters/lines/QX613Base.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Open.h"

#include <array>

namespace {

// The two spellings of one legend: plain is used when CaptionForm is 0, subscript otherwise (HTML
// subscript tags).
struct LegendPair {
  const char* plain;
  const char* subscript;
};

// Legends 1..14 (index 0 unused).
const std::array<LegendPair, 15> kLegends = {{
    {"", ""},
    {"  Расход в подающем трубопроводе M1, т", "Масса в подающем трубопроводе M<sub>1</sub>, т"},
    {"  Расход в подающем трубопроводе M2, т", "Масса в подающем трубопроводе M<sub>2</sub>, т"},
    {"  Расход в обратном трубопроводе M1, т", "Масса в обратном трубопроводе M<sub>1</sub>, т"},
    {"  Расход в обратном трубопроводе M2, т", "Масса в обратном трубопроводе M<sub>2</sub>, т"},
    {"  Расход в подпиточном трубопроводе, М3, т", "Расход в подпиточном трубопроводе M<sub>3</sub>, т"},
    {"  Расход в подающем трубопроводе V1, м³", "Объём в подающем трубопроводе V<sub>1</sub>, м³"},
    {"  Расход в обратном трубопроводе V2, м³", "Объём в обратном трубопроводе V<sub>2</sub>, м³"},
    {"  Расход в подпиточном трубопроводе V3, м³", "Объём в подпиточном трубопроводе V<sub>3</sub>, м³"},
    {"  Расход в трубопроводе XBC V3, м³", "Объем в трубопроводе XBC V<sub>3</sub>, м³"},
    {"  Расход в трубопроводе ГBC М3, т", "Масса в трубопроводе ГBC M<sub>3</sub>, т"},
    {"  Расход в трубопроводе ГBC V3, м³", "Объём в трубопроводе ГBC V<sub>3</sub>, м³"},
    {"  Расход в третьем трубопроводе М2, т", "Масса в третьем трубопроводе М<sub>2</sub>, т"},
    {"  Количество тепловой энергии на ГВС, ГКал ", "Тепловая энергия на ГВС Q<sub>гвс</sub>, ГКал "},
    {"  Количество тепловой энергии на подпитку, ГКал ",
     "Тепловая энергия на подпитку Q<sub>п</sub>, ГКал"},
}};

// Scheme codes 0x01 and 0x03 are the one-channel codes the closed-system captions test before
// their general lists.
bool OneChannelCode(int code) { return code == 0x01 || code == 0x03; }

}  // namespace

// ---- QX613Base ----

QString QX613Base::Legend(int n) const {
  // Both 0 (the empty placeholder) and numbers past 14 give an empty string, so the lookup stays
  // inside the array.
  if (n < 1 || n >= int(kLegends.size())) return QString();
  return Form(QString::fromUtf8(kLegends[std::size_t(n)].plain), QString::fromUtf8(kLegends[std::size_t(n)].subscript));
}

QString QX613Base::GetMCaption() const {
  // The plain form breaks the header over lines with "\r\n", while the subscript form keeps it on
  // one line. Either form names volumes when PipesShowVolumes says the pipe columns hold them.
  if (PipesShowVolumes()) return Form(QStringLiteral("Расход теплоносителя,\r\nV, м³"), QStringLiteral("Расход теплоносителя,V, м³"));
  return Form(QStringLiteral("Расход теплоносителя,\r\nМ, тонн"), QStringLiteral("Масса теплоносителя,М, тонн"));
}

QString QX613Base::GetMassPerHourCaption() const {
  return PipesShowVolumes() ? QStringLiteral("Расход теплоносителя за час, V, м³")
                        : QStringLiteral("Масса теплоносителя за час, М, тонн");
}

// The plain form gives minutes and the subscript form hours.
QString QX613Base::GetTimeNotworkLegend() const {
  return Form(QStringLiteral("\t Время неработы Тнер=Тmax+Тmin+Tdt+Tош, мин"),
              QStringLiteral("Время неработы Т<sub>нер</sub>=Т<sub>max</sub>+Т<sub>min</sub>+T<sub>dt</sub>+"
                             "T<sub>ош</sub>, ч"));
}

void QX613Base::GetErrorCategoriesText(QString& text, float& seconds) {
  // Category by error code: 1 flow below Qmin, 2 above Qmax, 3 dT below
  // dTmin, 4 other errors, 0 none.
  static constexpr std::array<int, 37> kCategory = {
      0,                             // combined time
      4, 4, 4, 4, 0, 0, 0, 4, 0,     // 1-9
      1, 2, 1, 4, 4, 4, 3, 4, 0, 0,  // 10-19
      4, 4, 4, 0, 4, 4, 4, 4, 4, 0,  // 20-29
      4, 4, 4, 4, 4, 4, 4,           // 30-36
  };
  // Seconds is reset before the totals are read.
  seconds = 0.0f;
  std::array<bool, 5> present{};
  // Code 0 is the combined time, so the loop starts at 1. A code whose category is 0 sets
  // present[0], which is never joined.
  for (int code = 1; code < kErrorTotalCount; ++code)
    if (ErrorTotals[std::size_t(code)].Seconds > 0.0f) present[std::size_t(kCategory[std::size_t(code)])] = true;
  // Categories are listed in rising order, each at most once. Seconds above 0 for codes 10 and 16
  // give "1,3", and none at all give an empty text.
  QStringList parts;
  for (int category = 1; category <= 4; ++category)
    if (present[std::size_t(category)]) parts << QString::number(category);
  text = parts.join(QLatin1Char(','));
  // The time reported is the combined total in entry 0, not a sum of the codes counted above.
  seconds = ErrorTotals[0].Seconds;
}

// ---- QX613Close ----

QString QX613Close::GetM1Caption() const {
  const int code = SchemeCode();
  const bool second = HasSecondChannel();
  // Tested ahead of the list below: 0x69, or a one-channel code without a second channel, makes M1
  // the return pipe. A one-channel code with a second channel falls through to the supply caption.
  if (code == 0x69 || (OneChannelCode(code) && !second))
    return Form(QStringLiteral("Обр. труб.\r\nM1"), QStringLiteral("Обратный трубопровод\r\nM<sub>1</sub>"));
  // Code 0x40 keeps the short plain text but names the heating-system pipe in the subscript form.
  if (code == 0x40)
    return Form(QStringLiteral("Под. труб.\r\nM1"), QStringLiteral("Трубопровод сист.\r\nотопления\r\nM<sub>1</sub>"));
  if (code == 0x00 || code == 0x02 || code == 0x28 || code == 0x29 || code == 0x68 || OneChannelCode(code))
    return Form(QStringLiteral("Под. труб.\r\nM1"), QStringLiteral("Подающий трубопровод\r\nM<sub>1</sub>"));
  // An unlisted code gets the short plain text whatever CaptionForm is.
  return QStringLiteral("Под. труб.\r\nM1");
}

QString QX613Close::GetM2Caption() const {
  const int code = SchemeCode();
  const bool second = HasSecondChannel();
  // The same one-channel test as GetM1Caption, so M1 and M2 swap supply and return together.
  if (OneChannelCode(code) && !second)
    return Form(QStringLiteral("Под. труб.\r\nM2"), QStringLiteral("Подающий трубопровод\r\nM<sub>2</sub>"));
  if (code == 0x40) return Form(QStringLiteral("Труб. ГВС,\r\nM2"), QStringLiteral("Трубопровод ГВС\r\nМ<sub>2</sub>"));
  // 0x68 and 0x69 show M2 as a third pipe, and this must come before the general list.
  if (code == 0x68 || code == 0x69) return Form(QStringLiteral("3-й труб.\r\nM2"), QStringLiteral("3-й труб.\r\nM<sub>2</sub>"));
  if (code == 0x00 || code == 0x02 || code == 0x28 || code == 0x29 || OneChannelCode(code))
    return Form(QStringLiteral("Обр. труб.\r\nM2"), QStringLiteral("Обратный трубопровод\r\nM<sub>2</sub>"));
  // An unlisted code gets the short plain text whatever CaptionForm is.
  return QStringLiteral("Обр. труб.\r\nM2");
}

QString QX613Close::GetM3Caption() const {
  const int code = SchemeCode();
  // Codes 0x00, 0x01 and 0x40 caption a volume in м³, codes 0x02 and 0x03 a mass in tonnes, and
  // any other code the make-up pipe.
  if (code == 0x00 || code == 0x01 || code == 0x40)
    return Form(QStringLiteral("ХВС,\r\nV3,\r\nм³"), QStringLiteral("ХВС,\r\nV<sub>3</sub>,\r\nм³"));
  if (code == 0x02 || code == 0x03)
    return Form(QStringLiteral("ГВС,\r\nМ3,\r\nтонн"), QStringLiteral("ГВС,\r\nМ<sub>3</sub>,\r\nтонн"));
  return Form(QStringLiteral("Подп,\r\nM3,\r\nтонн"), QStringLiteral("Подп,\r\nM<sub>3</sub>,\r\nтонн"));
}

QString QX613Base::DiffCaption() const {
  if (PipesShowVolumes()) return Form(QStringLiteral("Разность\r\nV1-V2"), QStringLiteral("Разность\r\nV<sub>1</sub>-V<sub>2</sub>"));
  return Form(QStringLiteral("Разность\r\nM1-M2"), QStringLiteral("Разность\r\nM<sub>1</sub>-M<sub>2</sub>"));
}

QString QX613Close::GetDiffCaption() const { return DiffCaption(); }

QString QX613Close::GetE2Caption() const {
  const int scheme = GetHeatScheme();
  // The heat scheme is tested before the scheme code, so a scheme 4–6 meter with code 0x40 still
  // shows the make-up caption. These two captions ignore CaptionForm.
  if (scheme >= 4 && scheme <= 6) return QStringLiteral("Подп,\r\nQ,\r\nГКал");
  if (SchemeCode() == 0x40) return QStringLiteral("Нагрев хол. воды,Q, Гкал");
  return Form(QStringLiteral("ГВС,\r\nQ,\r\nГКал"), QStringLiteral("ГВС,Q,\r\nГКал"));
}

QString QX613Close::GetM1ItogiText() const {
  const int code = SchemeCode();
  // The same test as GetM1Caption's first branch, so the totals legend matches the column: 3 for
  // the return pipe, else 1.
  return Legend(code == 0x69 || (OneChannelCode(code) && !HasSecondChannel()) ? 3 : 1);
}

QString QX613Close::GetM2ItogiText() const {
  const int code = SchemeCode();
  // The legend follows GetM2Caption's order: 2 for a one-channel meter without a second channel,
  // 12 for the third-pipe codes, 4 otherwise.
  if (OneChannelCode(code) && !HasSecondChannel()) return Legend(2);
  if (code == 0x68 || code == 0x69) return Legend(12);
  return Legend(4);
}

QString QX613Close::GetM3ItogiText() const {
  const int code = SchemeCode();
  // The legend follows GetM3Caption's grouping of codes: 9, 10, then 5 for the rest.
  if (code == 0x00 || code == 0x01 || code == 0x40) return Legend(9);
  if (code == 0x02 || code == 0x03) return Legend(10);
  return Legend(5);
}

QString QX613Close::GetE2ItogiText() const {
  const int scheme = GetHeatScheme();
  // The heat scheme is tested first, as in GetE2Caption. The 0x40 text is a literal with no
  // subscript form.
  if (scheme >= 4 && scheme <= 6) return Legend(14);
  if (SchemeCode() == 0x40) return QStringLiteral("Тепловая энергия на на нагрев холодной питьевой воды, Гкал");
  return Legend(13);
}

// ---- QX613Open ----

QString QX613Open::GetM1Caption() const {
  // An open meter's pipes keep their supply and return roles for every scheme code, and only the
  // quantity shown changes.
  if (PipesShowVolumes()) return Form(QStringLiteral("Под. труб.\r\nV1"), QStringLiteral("Подающий трубопровод\r\nV<sub>1</sub>"));
  return Form(QStringLiteral("Под. труб.\r\nM1"), QStringLiteral("Подающий трубопровод\r\nM<sub>1</sub>"));
}

QString QX613Open::GetM2Caption() const {
  if (PipesShowVolumes()) return Form(QStringLiteral("Обр. труб.\r\nV2"), QStringLiteral("Обратный трубопровод\r\nV<sub>2</sub>"));
  return Form(QStringLiteral("Обр. труб.\r\nM2"), QStringLiteral("Обратный трубопровод\r\nM<sub>2</sub>"));
}

QString QX613Open::GetDiffCaption() const { return DiffCaption(); }
// These three balance captions take no CaptionForm variant.
QString QX613Open::GetPlusDMCaption() const { return PipesShowVolumes() ? QStringLiteral("+ΔV") : QStringLiteral("+ΔM"); }
QString QX613Open::GetMinusDMCaption() const { return PipesShowVolumes() ? QStringLiteral("-ΔV") : QStringLiteral("-ΔM"); }
QString QX613Open::GetDMCaption() const { return PipesShowVolumes() ? QStringLiteral("ΔV") : QStringLiteral("ΔM"); }

QString QX613Open::GetM4Caption() const {
  // Only VolumeCaptions decides this caption; unlike the pipe captions, a statement in the volume
  // form does not turn it to volume.
  if (VolumeCaptions) return Form(QStringLiteral("Vгв<40°C, м³"), QStringLiteral("V<sub>гв</sub><40°C, м³"));
  return Form(QStringLiteral("Mгв<40°C, т"), QStringLiteral("M<sub>гв</sub><40°C, т"));
}

QString QX613Open::GetM4ItogiText() const {
  if (VolumeCaptions)
    return Form(QStringLiteral("Объем горячей воды с температурой <40°C"),
                QStringLiteral("Объем горячей воды с температурой <40°C, V<sub>гв</sub>, м³"));
  return Form(QStringLiteral("Масса горячей воды с температурой <40°C"),
              QStringLiteral("Масса горячей воды с температурой <40°C, M<sub>гв</sub>, т"));
}

QString QX613Open::GetE2Caption() const {
  const int code = SchemeCode();
  return code == 0x2E || code == 0x6E ? QStringLiteral("Подп,\r\nQ,\r\nГКал") : QStringLiteral("ГВС,\r\nQ,\r\nГКал");
}

// Which third pipe an open scheme has: 0 none, else the legend number.
int QX613Open::ThirdPipeLegend() const {
  // The result chooses both the column caption and the totals legend, so the two always agree.
  const int code = SchemeCode();
  const bool variant6 = Config.VersionChar(3) == '6';
  switch (code) {
    case 0x04:
    case 0x05:
    case 0x44:
    case 0x45: return 9;
    case 0x06: return 10;
    // Code 0x46 gives 10 for variant '6' or Version below 4, else 11. With variant '5' and Version
    // 4 the result is 11.
    case 0x46: return variant6 || Version < 4 ? 10 : 11;
    case 0x26:
    case 0x2E: return 5;
    // Code 0x6E gives 5 below Version 4 and 8 from 4 on.
    case 0x6E: return Version < 4 ? 5 : 8;
    default: return 0;
  }
}

QString QX613Open::GetM3Caption() const {
  // Each case is a legend number from ThirdPipeLegend. The captions have only the subscript
  // spelling, whatever CaptionForm is.
  switch (ThirdPipeLegend()) {
    case 9: return QStringLiteral("XВС,\r\nV<sub>3</sub>,\r\nм³");
    case 10: return QStringLiteral("ГВС,\r\nМ<sub>3</sub>,\r\nтонн");
    case 11: return QStringLiteral("ГВС,\r\nV<sub>3</sub>,\r\nм³");
    case 5: return QStringLiteral("Подп,\r\nМ<sub>3</sub>,\r\nтонн");
    case 8: return QStringLiteral("Подп,\r\nМ<sub>3</sub>,\r\nм³");
    // Legend 0, no third pipe, gives an empty caption.
    default: return QString();
  }
}

// Volume legends 6 and 7 replace mass legends 1 and 4 whenever the pipe columns hold volumes.
QString QX613Open::GetM1ItogiText() const { return Legend(PipesShowVolumes() ? 6 : 1); }
QString QX613Open::GetM2ItogiText() const { return Legend(PipesShowVolumes() ? 7 : 4); }
QString QX613Open::GetM3ItogiText() const {
  const int legend = ThirdPipeLegend();
  // 0 is mapped to an empty text before Legend is called.
  return legend == 0 ? QString() : Legend(legend);
}
QString QX613Open::GetE2ItogiText() const {
  // The same codes as GetE2Caption choose the make-up heat legend 14; any other code gets the
  // hot-water legend 13.
  const int code = SchemeCode();
  return Legend(code == 0x2E || code == 0x6E ? 14 : 13);
}

// ---- QX613Close411_04 ----

QString QX613Close411_04::GetM2Caption() const {
  // This class's M2 is always the return pipe, and the scheme code is not read.
  return Form(QStringLiteral("Обр. труб.\r\nM2"), QStringLiteral("Обр. труб.\r\nM<sub>2</sub>"));
}
QString QX613Close411_04::GetM3Caption() const {
  return Form(QStringLiteral("Подп.\r\nM3"), QStringLiteral("Подп.\r\nM<sub>3</sub>"));
}
QString QX613Close411_04::GetM2ItogiText() const { return Legend(4); }
// The legend reads VolumeCaptions, which never becomes 1 without SetVariantFlag, so the mass
// legend 5 is the one shown unless that call is made.
QString QX613Close411_04::GetM3ItogiText() const { return Legend(VolumeCaptions ? 8 : 5); }
