// The texts of the QX-61/3 line that the data viewer shows: the names and
// units of the current parameters, the grid captions and the 'M' record's
// fields the line adds. Every text is copied letter for letter (Latin "C" in
// "°C", the slip "т/с" below version 4 and the second pipe's "V1-"): users
// know the screens as they are.

#include "meters/RecordFieldText.h"
#include "meters/lines/QX613Base.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Passed to Config.VersionChar in GetM3ColumnCaption. There a '6' at this index keeps the M3
// caption under heat scheme 2, whatever the version.
constexpr std::size_t kVariantCharIndex = 3;  // configuration byte 243

// Searches the brace list in order. An empty list gives false.
bool IsOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// Shared texts, returned and assigned by the methods below so that each caption and unit is
// spelled in one place.
const QString kDegrees = QStringLiteral("°C");
const QString kTonnes = QStringLiteral("тонн");
const QString kCubicMetres = QStringLiteral("м³");
const QString kM3Caption = QStringLiteral("M3(тонн)");
const QString kV3Caption = QStringLiteral("V3 (м³)");

// What ThirdPipeName returns. A default-built one holds two empty strings, which is the answer for
// an unknown scheme.
struct NameUnit {
  QString Name;
  QString Unit;
};

// The third temperature (index 4) by heat scheme 1..9; scheme 3 and 8 say
// more by the scheme code.
QString ThirdTemperatureName(int scheme, int code) {
  // Schemes outside 1..9 give an empty name. For example, scheme 3 with code 0x45 gives the plain
  // cold-water text, while scheme 3 with code 0x06 gives the text that adds outdoor air.
  switch (scheme) {
    case 1: return QStringLiteral("T3-Температура в трубопроводе подпитки");
    case 2: return QStringLiteral("T3-Температура в трубопроводе ГВС");
    case 3:
      return IsOneOf(code, {0x05, 0x45}) ? QStringLiteral("T3-Температура в трубопроводе ХВС")
                                         : QStringLiteral("T3-Температура в трубопроводе ХВС или наружн. воздуха");
    case 4: return QStringLiteral("T3-Температура наружн. воздуха");
    case 5: return QStringLiteral("T3-Температура теплоносителя");
    case 6: return QStringLiteral("T3-Температура в трубопроводе подпитки или наружн. воздуха");
    case 7: return QStringLiteral("T3-Температура в трубопроводе тупикового ГВС");
    case 8:
      // Under scheme 8 only code 0x40 names the heat-exchanger outlet. Every other code names the
      // outdoor air.
      return code == 0x40 ? QStringLiteral("T3-Температура на выходе из теплообменника для системы ГВС")
                          : QStringLiteral("T3-Температура наружного воздуха");
    case 9: return QStringLiteral("T3-Температура в трубопроводе подпитки");
    default: return QString();
  }
}

// The third pipe (index 13) by heat scheme; volumes for the cold-water
// schemes and, from version 4, for the codes 0x46 and 0x6E.
NameUnit ThirdPipeName(int scheme, int code, int version) {
  // Both are built on each call because four branches return them.
  const NameUnit makeupMass{QStringLiteral("M3-Масса теплоносителя в трубопроводе подпитки"), kTonnes};
  const NameUnit hotWaterMass{QStringLiteral("M3-Масса теплоносителя в трубопроводе тупикового ГВС"),
                              kTonnes};
  switch (scheme) {
    case 1:
    case 4:
    case 5:
    case 6: return makeupMass;
    case 9:
      // Example: scheme 9, code 0x6E, version 3 gives the makeup-pipe mass in tonnes, while
      // version 4 gives V3 in m³. Any other code under scheme 9 stays a mass.
      if (code == 0x6E && version >= 4)
        return {QStringLiteral("V3-Объем теплоносителя в трубопроводе подпитки"), kCubicMetres};
      return makeupMass;
    case 2:
      if (code == 0x46 && version >= 4)
        return {QStringLiteral("V3-Объем теплоносителя в трубопроводе тупикового ГВС"), kCubicMetres};
      return hotWaterMass;
    case 3:
    // The cold-water schemes give a volume whatever the code and the version.
    case 8: return {QStringLiteral("V3-Объем в трубопроводе ХВС"), kCubicMetres};
    case 7: return hotWaterMass;
    // An unknown scheme gives an empty name and an empty unit.
    default: return {};
  }
}

}  // namespace

QString QX613Base::GetFlowUnit() const {
  static constexpr std::array<int, 13> kCubicCodes = {0x00, 0x01, 0x02, 0x03, 0x28, 0x29, 0x40,
                                                       0x44, 0x45, 0x46, 0x68, 0x69, 0x6E};
  // Membership of SchemeCode in the thirteen codes decides the unit. Code 0x00 gives "м³/ч"; code
  // 0x2E is not listed and gives "т/ч".
  const bool cubic = std::find(kCubicCodes.begin(), kCubicCodes.end(), SchemeCode()) != kCubicCodes.end();
  return cubic ? QStringLiteral("м³/ч") : QStringLiteral("т/ч");
}

void QX613Base::GetParameterName(unsigned index, QString& name, QString& unit) const {
  // Below version 4 the flow unit is fixed and GetFlowUnit is not consulted. The grid captions Q1
  // and Q2 below call GetFlowUnit whatever the version.
  const QString flowUnit = Version >= 4 ? GetFlowUnit() : QStringLiteral("т/с");
  // Used by indexes 8 and 9 only, so that the unit follows VolumeCaptions together with the name.
  const QString pipeUnit = VolumeCaptions ? kCubicMetres : kTonnes;
  // name and unit are out parameters, so every branch sets both. A unit left from an earlier call
  // never stays.
  switch (index) {
    case 0: name = QStringLiteral("Q1-Расход теплоносителя в прямом трубопроводе"); unit = flowUnit; return;
    case 1: name = QStringLiteral("Q2-Расход теплоносителя в обратном трубопроводе"); unit = flowUnit; return;
    case 2: name = QStringLiteral("T1-Температура в подающем трубопроводе"); unit = kDegrees; return;
    case 3: name = QStringLiteral("T2-Температура в обратном трубопроводе"); unit = kDegrees; return;
    // The name follows the heat scheme and the code, but the unit is °C even when an unknown
    // scheme leaves the name empty.
    case 4: name = ThirdTemperatureName(GetHeatScheme(), SchemeCode()); unit = kDegrees; return;
    case 5: name = QStringLiteral("dT-Разность температур теплоносителя"); unit = kDegrees; return;
    case 6: name = QStringLiteral("P-Потребляемая тепловая мощность"); unit = QStringLiteral("Мкал/ч"); return;
    case 7: name = QStringLiteral("E-Количество теплоты"); unit = QStringLiteral("Мкал"); return;
    case 8:
      name = VolumeCaptions ? QStringLiteral("V1-Объем теплоносителя в подающем трубопроводе")
                            : QStringLiteral("M1-Масса теплоносителя в подающем трубопроводе");
      unit = pipeUnit;
      return;
    case 9:
      name = VolumeCaptions ? QStringLiteral("V1-Объем теплоносителя в обратном трубопроводе")
                            : QStringLiteral("M2-Масса теплоносителя в обратном трубопроводе");
      unit = pipeUnit;
      return;
    // The clock and the date have no unit, so the unit is cleared rather than left as it was.
    case 10: name = QStringLiteral("Суточное время"); unit.clear(); return;
    case 11: name = QStringLiteral("Дата"); unit.clear(); return;
    case 12:
      name = QStringLiteral("Время работы теплосчетчика в режиме <Работа> и <Счет>");
      unit = QStringLiteral("час");
      return;
    case 13: {
      // Only this index depends on the version as well as the scheme and the code.
      const NameUnit pipe = ThirdPipeName(GetHeatScheme(), SchemeCode(), Version);
      name = pipe.Name;
      unit = pipe.Unit;
      return;
    }
    case 14: name = QStringLiteral("р1-давление в первом канале измерения"); unit = QStringLiteral("МПа"); return;
    case 15: name = QStringLiteral("р2-давление во втором канале измерения"); unit = QStringLiteral("МПа"); return;
    // Indexes above 15 give two empty strings.
    default: name.clear(); unit.clear(); return;
  }
}

// Pipe 0 is the first pipe. Any other value, including negatives, gives the second.
QString QX613Base::GetMassColumnCaption(int pipe) const {
  if (VolumeCaptions) return pipe == 0 ? QStringLiteral("V1 (м³)") : QStringLiteral("V2 (м³)");
  return pipe == 0 ? QStringLiteral("M1(тонн)") : QStringLiteral("M2(тонн)");
}

QString QX613Base::GetExtraColumnCaption() const {
  // An empty caption means the scheme has no extra column. Scheme 3 has one only from version 4,
  // and scheme 8 only with code 0x40.
  switch (GetHeatScheme()) {
    case 1: return QStringLiteral("V1 (м³)");
    case 2:
    case 7: return QStringLiteral("Eгвс (Гкал)");
    case 3:
      if (Version < 4) return QString();
      return VolumeCaptions ? QStringLiteral("Vгв<40°C") : QStringLiteral("Mгв<40°C");
    case 4:
    case 5:
    case 6:
    case 9: return QStringLiteral("Eподп (Гкал)");
    case 8: return SchemeCode() == 0x40 ? QStringLiteral("Eг (Гкал)") : QString();
    default: return QString();
  }
}

QString QX613Base::GetM3ColumnCaption() const {
  const int code = SchemeCode();
  switch (GetHeatScheme()) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7: return kM3Caption;
    case 3:
    case 8: return kV3Caption;
    case 2:
      // Either the variant '6' or code 0x06 forces the mass caption before the version is looked
      // at. Example: scheme 2, code 0x46, version 4 and another variant character give "V3 (м³)".
      if (Config.VersionChar(kVariantCharIndex) == '6' || code == 0x06) return kM3Caption;
      return Version < 4 ? kM3Caption : kV3Caption;  // code 0x46
    case 9:
      // Code 0x2E keeps the mass caption at any version.
      if (code == 0x2E) return kM3Caption;
      return Version < 4 ? kM3Caption : kV3Caption;  // code 0x6E
    default: return QString();
  }
}

// Example: code 0x00 gives "Q1(м³/ч)", and code 0x2E gives "Q1(т/ч)".
QString QX613Base::GetQ1ColumnCaption() const { return QStringLiteral("Q1(") + GetFlowUnit() + QLatin1Char(')'); }
QString QX613Base::GetQ2ColumnCaption() const { return QStringLiteral("Q2(") + GetFlowUnit() + QLatin1Char(')'); }

// Each hour and day pair reads the same ModifM02ExtRecord field with the same arguments and
// differs only in the record store, HourMRecords or DayMRecords.
QString QX613Base::GetHourEpText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::Extra, 3);
}
QString QX613Base::GetDayEpText(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Extra, 3);
}
QString QX613Base::GetHourM3AltText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::M3, 3);
}
QString QX613Base::GetDayM3Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::M3, 3);
}
QString QX613Base::GetHourP3Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::P3, 3);
}
QString QX613Base::GetDayP3Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::P3, 3);
}
QString QX613Base::GetHourDTText(int i) const {
  // DtRaw is the only field passed with the two further arguments 10 and 0.01, the same in both
  // stores.
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::DtRaw, 1, 10, 0.01);
}
QString QX613Base::GetDayDTText(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::DtRaw, 1, 10, 0.01);
}
