// Current values, settings, model, firmware and scheme of the root meter
// class: the answers the reading window, the viewer, the statements and the
// export take about a meter.

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "link/line/LinkSettings.h"
#include "meters/QX61base.h"
#include "platform/Clock.h"
#include "platform/Format.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Byte offsets of the raw current-values block as the meter sends it.
namespace raw {
// Each field takes four bytes, so the block must hold 64 bytes to reach the end of P2. Time and
// Date are BCD; every other field goes through MeterFloatToSingle in DecodeCurrent.
constexpr std::size_t Q1 = 0;
constexpr std::size_t Q2 = 4;
constexpr std::size_t T1 = 8;
constexpr std::size_t T2 = 12;
constexpr std::size_t T3 = 16;
constexpr std::size_t DT = 20;
constexpr std::size_t P = 24;
constexpr std::size_t E = 28;
constexpr std::size_t V1 = 32;
constexpr std::size_t V2 = 36;
constexpr std::size_t Time = 40;
constexpr std::size_t Date = 44;
constexpr std::size_t WorkTime = 48;
constexpr std::size_t M3 = 52;
constexpr std::size_t P1 = 56;
constexpr std::size_t P2 = 60;
}  // namespace raw

// Integrator roll-over limits by the DN of channel 1, with the texts the
// viewer measures to size its heat and volume columns (the widest value).
struct RolloverRow {
  std::uint32_t Dn;
  float Heat;
  float HeatGcal;
  float Volume;
  // The texts spell HeatGcal and Volume, not Heat: for DN 40 HeatText is "85984.51" while Heat is
  // 99999.99.
  const char* HeatText;
  const char* VolumeText;
};

// Each row matches one DN exactly, so a DN that falls between two rows, such as 32, finds no row.
const RolloverRow kRolloverLimits[] = {
    {6, 9999.999f, 8598.451f, 9999.999f, "8598.451", "9999.999"},
    {10, 9999.999f, 8598.451f, 9999.999f, "8598.451", "9999.999"},
    {15, 9999.999f, 8598.451f, 99999.99f, "8598.451", "99999.99"},
    {25, 9999.999f, 8598.451f, 99999.99f, "8598.451", "99999.99"},
    {40, 99999.99f, 85984.51f, 999999.9f, "85984.51", "999999.9"},
    {50, 99999.99f, 85984.51f, 999999.9f, "85984.51", "999999.9"},
    {80, 99999.99f, 85984.51f, 999999.9f, "85984.51", "999999.9"},
    {100, 999999.9f, 859845.1f, 999999.9f, "859845.1", "999999.9"},
    {150, 999999.9f, 859845.1f, 9999999.0f, "859845.1", "9999999"},
    {200, 9999999.0f, 8598451.0f, 9999999.0f, "8598451", "9999999"},
    {300, 9999999.0f, 8598451.0f, 9999999.0f, "8598451", "9999999"},
    {400, 9999999.0f, 8598451.0f, 9999999.0f, "8598451", "9999999"},
};
// The limit texts of a DN outside the table.
const char* const kUnknownLimitText = "999999";

// Linear search that answers null for a DN absent from the table. SetRolloverLimits then keeps the
// limits it already had, and the two limit texts fall back to kUnknownLimitText.
const RolloverRow* FindRolloverRow(std::uint32_t dn) {
  for (const RolloverRow& row : kRolloverLimits)
    if (row.Dn == dn) return &row;
  return nullptr;
}

// Minimum flow of a QX-61/3A channel by its DN, m³/h.
struct QminRow {
  std::uint32_t Dn;
  float Qmin;
};
// Also matched exactly: DN 6 has no row here, so QminByDn gives it kDefaultQmin.
const QminRow kQminByDn[] = {
    {10, 0.004f}, {15, 0.01f}, {25, 0.025f}, {40, 0.06f}, {50, 0.1f},  {80, 0.25f},
    {100, 0.4f},  {150, 1.0f}, {200, 1.6f},  {300, 4.0f}, {400, 6.0f},
};
constexpr float kDefaultQmin = 0.004f;

// Heat schemes of a QX-61/3 by the scheme code (StatusByte & 0x6F); any
// other code is scheme 0.
struct SchemeRow {
  std::uint8_t Code;
  int Scheme;
};
// Several codes share a scheme because the mask keeps more bits than the scheme needs. For
// example, StatusByte 0xB6 masks to 0x26, which is scheme 1.
const SchemeRow kSchemes[] = {
    {0x26, 1}, {0x06, 2}, {0x46, 2}, {0x04, 3}, {0x05, 3}, {0x44, 3}, {0x45, 3},
    {0x28, 4}, {0x29, 4}, {0x68, 5}, {0x69, 6}, {0x02, 7}, {0x03, 7}, {0x00, 8},
    {0x01, 8}, {0x40, 8}, {0x2E, 9}, {0x6E, 9},
};

// Clears bits 0x10 and 0x80 of StatusByte before any scheme lookup, so those bits never change the
// scheme.
constexpr std::uint8_t kSchemeMask = 0x6F;
constexpr std::uint32_t kRegionM = 'M';
// Tprog outside 1..29 °C is taken as the usual 15 °C.
constexpr std::uint32_t kDefaultColdWaterTemp = 15;

bool IsOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

QString FlowText(double value) { return platform::FixedText(value, 10, 1); }
QString MinFlowText(double value) { return platform::FixedText(value, 10, 3); }

}  // namespace

// ---- Current values ----

void QX61base::DecodeCurrent() {
  const std::uint8_t* b = RawCurrent.Bytes.data();
  // Clock is set from the sum even when a part failed to decode. CheckDateTime only logs the
  // problem and does not stop the rest of the decoding.
  const TDateTime date = BcdToDate(b + raw::Date);
  const TDateTime time = BcdToTime(b + raw::Time);
  Current.Clock = date + time;
  CheckDateTime(date, time);
  Current.Q1 = MeterFloatToSingle(b + raw::Q1);
  Current.Q2 = MeterFloatToSingle(b + raw::Q2);
  Current.T1 = MeterFloatToSingle(b + raw::T1);
  Current.T2 = MeterFloatToSingle(b + raw::T2);
  Current.T3 = MeterFloatToSingle(b + raw::T3);
  Current.DT = MeterFloatToSingle(b + raw::DT);
  Current.P = MeterFloatToSingle(b + raw::P);
  Current.E = MeterFloatToSingle(b + raw::E);
  Current.V1 = MeterFloatToSingle(b + raw::V1);
  Current.V2 = MeterFloatToSingle(b + raw::V2);
  Current.WorkTime = MeterFloatToSingle(b + raw::WorkTime);
  Current.P1 = MeterFloatToSingle(b + raw::P1);
  Current.P2 = MeterFloatToSingle(b + raw::P2);
  // Without a third channel those bytes carry nothing.
  Current.M3 = HasChannel3 ? MeterFloatToSingle(b + raw::M3) : 0.0f;
}

// Date and time are checked separately, so a block with both parts bad posts two log lines.
void QX61base::CheckDateTime(TDateTime date, TDateTime time) {
  if (date == NullDate) PostLogLine(QStringLiteral("Из теплосчётчика прочитана дата неверного формата."));
  if (time == NullTime) PostLogLine(QStringLiteral("Из теплосчётчика прочитано время неверного формата."));
}

// The counts are zeroed before EventLogChanged, so listeners see an empty log. The raw block is
// refilled with 0xFF, so a DecodeCurrent before the next read sees those bytes instead of the old
// values.
void QX61base::ResetData() {
  HourCount = 0;
  DayCount = 0;
  EventCount = 0;
  EventLogChanged();
  RawCurrent.Bytes.fill(0xFF);
}

// ---- Settings ----

void QX61base::SetAddressFromInfo(const QStringList* infoLines) {
  // A null list blanks the address. A non-empty list takes the address from its first line only
  // and ignores the rest.
  if (infoLines == nullptr) {
    Address = DoubleBlankText;
    return;
  }
  if (infoLines->isEmpty()) return;  // nothing to take: the address stays
  Address = AddressOfInfoLine(infoLines->first());
}

void QX61base::SetSerialNumber(std::int32_t number) {
  SerialNumber = number;
  SetSerialText();
}

// Pads to six digits and never cuts: 1234 gives "001234", and 1234567 stays seven digits.
void QX61base::SetSerialText() {
  SerialText = SerialDigits();
  if (SerialText.size() < 6) SerialText.prepend(QString(6 - SerialText.size(), QLatin1Char('0')));
}

// SerialNumber is cast to unsigned, so -1 prints as 4294967295.
QString QX61base::SerialDigits() const { return platform::IntToStr(static_cast<std::uint32_t>(SerialNumber)); }

// Both Qmax1 and Dn1 feed SetRolloverLimits, so this setter and SetDn each rerun it.
void QX61base::SetQmax(float flow) {
  Qmax1 = flow;
  SetRolloverLimits();
}

void QX61base::SetDn(std::uint32_t mm) {
  Dn1 = mm;
  SetRolloverLimits();
}

// Dn2 feeds no limit, so nothing is recomputed here.
void QX61base::SetDn2(std::uint32_t mm) { Dn2 = mm; }

// The limit is chosen by range rather than by table, so any DN gets one: 25 gives 99999.99, 40 to
// 100 give 999999.9, and 150 gives 9999999.
void QX61base::SetDn3(std::uint32_t mm) {
  Dn3 = mm;
  if (mm < 26)
    Volume3Limit = 99999.99f;
  else if (mm <= 100)
    Volume3Limit = 999999.9f;
  else
    Volume3Limit = 9999999.0f;
}

// The rollover limits change only for a DN found in the table; otherwise they keep their previous
// values. The hourly maxima are recomputed on every call: Qmax1 = 50 gives HeatPerHourMax 50 * 140
// / 1000 = 7.0, computed in double and then narrowed to float.
void QX61base::SetRolloverLimits() {
  if (const RolloverRow* row = FindRolloverRow(Dn1)) {
    HeatLimit = row->Heat;
    HeatLimitGcal = row->HeatGcal;
    VolumeLimit = row->Volume;
  }
  QmaxPerHour = Qmax1;
  HeatPerHourMax = static_cast<float>(double(Qmax1) * 140.0 / 1000.0);
}

// Each call restarts the wait from the current tick count.
void QX61base::StartTimeout() {
  // MakeDeadline never answers 0, which would mean "no deadline".
  ReplyDeadline = platform::MakeDeadline(platform::GetTickCount(),
                                         static_cast<platform::DWORD>(LinkParams.AnswerTimeout));
}

// ---- Firmware, model and scheme ----

QString QX61base::GetVersionText() const {
  return IsVersionTextValid() ? Config.VersionText() : DoubleBlankText;
}

bool QX61base::IsVersionTextValid() const { return Config.IsVersionTextValid(); }

// Byte 243 is tested as it stands, whether the version text is valid or not.
bool QX61base::IsModel3A() const {
  return Model == kModelQX61_3 && Config.VersionChar(3) == '5' && Version >= 3;
}

// Same tests as IsModel3A with a higher version bound, so a true answer here implies IsModel3A.
bool QX61base::IsModel3AVersion4() const {
  return Model == kModelQX61_3 && Config.VersionChar(3) == '5' && Version >= 4;
}

QString QX61base::GetModelName() const {
  QString name = MeterModelName(Model, IsModel3A());
  if (name.isEmpty()) name = QStringLiteral("??????");
  // A QX-61/3 always gets a blank and the scheme name. For scheme 0 GetSchemeName answers empty,
  // so the name then ends in the blank. Other models get the suffix only when both Modified and
  // HasChannel3 are set.
  if (Model == kModelQX61_3) return name + QLatin1Char(' ') + GetSchemeName();
  if (Modified != 0 && HasChannel3 != 0) name += QStringLiteral("(подп.)");
  return name;
}

QString QX61base::GetSchemeName() const {
  // Only scheme 8 uses code, to tell its 0x40 variant from 0x00 and 0x01.
  const int code = StatusByte & kSchemeMask;
  switch (GetHeatScheme()) {
    case 1: return QStringLiteral("Откр (Ист)");
    case 2: return QStringLiteral("Откр (ГВС)");
    case 3: return QStringLiteral("Откр (ХВС)");
    // In schemes 4 to 6, a switched-off channel 3 drops the suffix, so all three schemes then
    // print the same text.
    case 4: return Channel3Off ? QStringLiteral("Закр") : QStringLiteral("Закр (Подп.1)");
    case 5: return Channel3Off ? QStringLiteral("Закр") : QStringLiteral("Закр (Подп.2)");
    case 6: return Channel3Off ? QStringLiteral("Закр") : QStringLiteral("Закр (Подп.3)");
    case 7: return QStringLiteral("Закр (ГВС)");
    case 8: return code == 0x40 ? QStringLiteral("Закр (ХВС к2)") : QStringLiteral("Закр (ХВС к1)");
    case 9: return QStringLiteral("Откр (Подп.)");
    default: return QString();
  }
}

int QX61base::GetHeatScheme() const {
  // Every other model is scheme 0 whatever StatusByte holds. The channel-3 questions below rely on
  // this when they fall back to IsModification411.
  if (Model != kModelQX61_3) return 0;
  const std::uint8_t code = StatusByte & kSchemeMask;
  for (const SchemeRow& row : kSchemes)
    if (row.Code == code) return row.Scheme;
  return 0;
}

bool QX61base::IsLiquidMeter() const { return IsLiquidModel(Model); }

bool QX61base::IsMteFirmware() const {
  // Liquid meters and meters of other regions never count as MTE. For the rest, only the second
  // and third characters of the version text are tested.
  if (IsLiquidMeter() || RegionCode != kRegionM) return false;
  const QString text = GetVersionText();  // two blanks when not valid
  return text.size() >= 3 && text[1] == QLatin1Char('T') && text[2] == QLatin1Char('E');
}

// A liquid meter of region M counts here, because IsMteFirmware answers false for it.
bool QX61base::IsMoscowNotMte() const { return RegionCode == kRegionM && !IsMteFirmware(); }

bool QX61base::IsModification411() const {
  // Compares the exact dynamic type, so a class derived from that one answers false. A null class
  // pointer also gives false.
  return modification411_class_ != nullptr && typeid(*this) == *modification411_class_;
}

bool QX61base::HasConfigBit5() const { return (StatusByte & 0x20) != 0; }
bool QX61base::LacksConfigBit5() const { return (StatusByte & 0x20) == 0; }
bool QX61base::IsOneChannel() const { return Model == kModelQX61_1 || Model == kModelRW5801; }
bool QX61base::HasSecondChannel() const { return true; }
bool QX61base::IsOpenSystem() const { return Model == kModelQX61_2; }
// kModelQX61_2 is open, while kModelQX61_1 and kModelQX61_2M are closed; kModelQX61_3 and the RW
// models are neither in this class.
bool QX61base::IsClosedSystem() const { return Model == kModelQX61_1 || Model == kModelQX61_2M; }

bool QX61base::IsOpenWithMakeup() const {
  return Model != kModelQX61_3 && Modified == 1 && IsOpenSystem();
}

bool QX61base::HasT1() const {
  // Only a modified liquid meter with bit 0x40 of StatusByte lacks T1; HasT2 tests bit 0x02 the
  // same way.
  return !(IsLiquidMeter() && Modified != 0 && (StatusByte & 0x40) != 0);
}

bool QX61base::HasT2() const {
  return !(IsLiquidMeter() && Modified != 0 && (StatusByte & 0x02) != 0);
}

bool QX61base::HasT3() const {
  switch (Model) {
    case kModelQX61_2:
    case kModelQX61_3: return true;
    case kModelQX61_2M: return (StatusByte & 0x02) != 0;
    case kModelRW5801:
    // The RW models need the modification and bit 0x01 of StatusByte clear.
    case kModelRW5802: return Modified != 0 && (StatusByte & 0x01) == 0;
    default: return false;
  }
}

bool QX61base::HasSecondPipe() const { return HasSecondPipeModel(Model); }

bool QX61base::HasSecondHeat() const {
  // Scheme 8 has a second heat only in its 0x40 variant, matching the channel-2 text of
  // GetSchemeName. Schemes 1 and 3 never have one.
  const int scheme = GetHeatScheme();
  if (IsOneOf(scheme, {2, 4, 5, 6, 7, 9})) return true;
  if (scheme == 8) return (StatusByte & kSchemeMask) == 0x40;
  if (scheme == 0) return IsModification411();
  return false;
}

bool QX61base::IsOpenSourceScheme() const { return GetHeatScheme() == 1; }

bool QX61base::IsOpenColdWaterSchemeV4() const {
  // Version character 3 must differ from '6' here, whereas IsModel3A needs it to be '5'.
  return GetHeatScheme() == 3 && Version >= 4 && Config.VersionChar(3) != '6';
}

bool QX61base::IsMakeupScheme() const { return IsOneOf(GetHeatScheme(), {4, 5, 6}); }

// Differs from HasMakeupChannel3 only in scheme 1, where channel 3 applies but is not a makeup
// channel.
bool QX61base::Channel3Applies() const {
  if (Model != kModelQX61_3) return IsModification411();
  return Channel3Off == 0 && IsOneOf(GetHeatScheme(), {1, 4, 5, 6, 9});
}

bool QX61base::HasMakeupChannel3() const {
  if (Model != kModelQX61_3) return IsModification411();
  return Channel3Off == 0 && IsOneOf(GetHeatScheme(), {4, 5, 6, 9});
}

bool QX61base::HasChannel3Mass() const {
  if (Model != kModelQX61_3) return IsModification411();
  const int scheme = GetHeatScheme();
  if (IsOneOf(scheme, {4, 5, 6})) return Channel3Off == 0;
  // Scheme 9 ignores Channel3Off: code 0x2E has the mass and 0x6E does not. Schemes other than 4
  // to 6 and 9 always have it.
  if (scheme == 9) return (StatusByte & kSchemeMask) != 0x6E;
  return true;
}

// ---- Flows and temperatures ----
// The channel questions go through the virtual IsOneChannel and
// IsOpenSystem, so the QX-61/3 line's answers apply here.

QString QX61base::GetQmaxText() const { return FlowText(Qmax1); }

QString QX61base::GetQ2maxText() const {
  // The order of tests matters. An open system shows Qmax2 even if it is one-channel, a non-3A
  // one-channel meter shows blanks, and a two-channel closed meter repeats Qmax1.
  if (IsOpenSystem()) return FlowText(Qmax2);
  if (IsOneChannel() && !IsModel3A()) return DoubleBlankText;
  return FlowText(IsModel3A() ? Qmax2 : Qmax1);
}

// 3A meters take Qmin from the DN table; the others take a percentage of Qmax1, e.g. 2 % of 6
// gives 0.12.
float QX61base::GetQmin() const {
  if (IsModel3A()) return QminByDn(Dn1);
  return static_cast<float>(Qmin1Percent * double(Qmax1) / 100.0);
}

QString QX61base::GetQminText() const { return MinFlowText(GetQmin()); }

QString QX61base::GetQ2minText() const {
  const bool model3A = IsModel3A();
  // Follows the same order as GetQ2maxText, with 3A meters looking up Dn2 in the table instead of
  // using a percentage.
  if (IsOpenSystem() && !model3A) return MinFlowText(Qmin2Percent * double(Qmax2) / 100.0);
  if (IsOneChannel() && !model3A) return DoubleBlankText;
  if (model3A) return MinFlowText(QminByDn(Dn2));
  return MinFlowText(Qmin1Percent * double(Qmax1) / 100.0);
}

QString QX61base::GetDn2Text() const {
  // Blanks appear only for a one-channel meter that is neither open nor 3A.
  if (!IsOpenSystem() && IsOneChannel() && !IsModel3A()) return DoubleBlankText;
  return platform::IntToStr(Dn2);
}

float QX61base::QminByDn(std::uint32_t mm) {
  for (const QminRow& row : kQminByDn)
    if (row.Dn == mm) return row.Qmin;
  return kDefaultQmin;
}

std::uint32_t QX61base::GetColdWaterTemperature() {
  // Integer division truncates: 1550 hundredths is 15 degrees, 99 gives 0 and so the default 15,
  // and 3000 gives 30 and so also 15. The result is stored in ColdWaterTemp, which is why this
  // method and the two text getters are not const.
  const std::uint32_t degrees = Config.ColdWaterHundredths() / 100u;
  ColdWaterTemp = degrees >= 1 && degrees <= 29 ? degrees : kDefaultColdWaterTemp;
  return ColdWaterTemp;
}

QString QX61base::GetColdWaterTempText() { return platform::FixedText(GetColdWaterTemperature(), 10, 1); }

QString QX61base::GetColdWaterTempWithUnit() { return GetColdWaterTempText() + QStringLiteral("°С"); }

float QX61base::GetPulseWeight() const {
  // Ignores Channel3Off, unlike GetPulseWeightText.
  return HasChannel3 ? Config.PulseWeight3() : 0.0f;
}

QString QX61base::GetPulseWeightText() const {
  // Empty when there is no channel 3, or when a QX-61/3 has it switched off.
  if (!HasChannel3 || (Model == kModelQX61_3 && Channel3Off)) return QString();
  return platform::FixedText(GetPulseWeight(), 3, 1);
}

QString QX61base::GetHeatLimitText() const {
  // Same DN lookup as SetRolloverLimits, but an unknown DN shows "999999" while the numeric limits
  // keep their previous values.
  const RolloverRow* row = FindRolloverRow(Dn1);
  return QString::fromLatin1(row ? row->HeatText : kUnknownLimitText);
}

QString QX61base::GetVolumeLimitText() const {
  const RolloverRow* row = FindRolloverRow(Dn1);
  return QString::fromLatin1(row ? row->VolumeText : kUnknownLimitText);
}
