// Current values, settings, model, firmware and scheme of the root meter
// class. Neutral bodies until the decoding and settings code arrives.

#include "meters/QX61base.h"

void QX61base::DecodeCurrent() {}
void QX61base::CheckDateTime(TDateTime, TDateTime) {}
void QX61base::ResetData() {}
void QX61base::SetDescriptor(const tagCOUNTER_DESCR&) {}
bool QX61base::HasConfigBit5() const { return false; }
bool QX61base::LacksConfigBit5() const { return false; }
bool QX61base::IsOneChannel() const { return false; }
bool QX61base::HasSecondChannel() const { return false; }
bool QX61base::IsOpenSystem() const { return false; }
bool QX61base::IsClosedSystem() const { return false; }
bool QX61base::IsOpenWithMakeup() const { return false; }

void QX61base::SetSerialNumber(std::int32_t) {}
void QX61base::SetSerialText() {}
void QX61base::SetQmax(float) {}
void QX61base::SetDn(std::uint32_t) {}
void QX61base::SetDn2(std::uint32_t) {}
void QX61base::SetDn3(std::uint32_t) {}
void QX61base::SetRolloverLimits() {}
void QX61base::SetAddressFromInfo(const tagCOUNTER_DESCR*) {}
void QX61base::StartTimeout() {}

QString QX61base::GetVersionText() const { return QString(); }
bool QX61base::IsVersionTextValid() const { return false; }
bool QX61base::IsModel3A() const { return false; }
bool QX61base::IsModel3AVersion4() const { return false; }
QString QX61base::GetModelName() const { return QString(); }
QString QX61base::GetSchemeName() const { return QString(); }
int QX61base::GetHeatScheme() const { return 0; }
bool QX61base::IsLiquidMeter() const { return false; }
bool QX61base::IsMteFirmware() const { return false; }
bool QX61base::IsMoscowNotMte() const { return false; }
bool QX61base::IsModification411() const { return false; }
bool QX61base::HasT1() const { return false; }
bool QX61base::HasT2() const { return false; }
bool QX61base::HasT3() const { return false; }
bool QX61base::HasSecondPipe() const { return false; }
bool QX61base::HasSecondHeat() const { return false; }
bool QX61base::IsOpenSourceScheme() const { return false; }
bool QX61base::IsOpenColdWaterSchemeV4() const { return false; }
bool QX61base::IsMakeupScheme() const { return false; }
bool QX61base::Channel3Applies() const { return false; }
bool QX61base::HasMakeupChannel3() const { return false; }
bool QX61base::HasChannel3Mass() const { return false; }

QString QX61base::GetQmaxText() const { return QString(); }
QString QX61base::GetQ2maxText() const { return QString(); }
QString QX61base::GetQminText() const { return QString(); }
float QX61base::GetQmin() const { return 0.0f; }
QString QX61base::GetQ2minText() const { return QString(); }
QString QX61base::GetDn2Text() const { return QString(); }
float QX61base::QminByDn(std::uint32_t) { return 0.0f; }
std::uint32_t QX61base::GetColdWaterTemperature() { return 0; }
QString QX61base::GetColdWaterTempText() { return QString(); }
QString QX61base::GetColdWaterTempWithUnit() { return QString(); }
float QX61base::GetPulseWeight() const { return 0.0f; }
QString QX61base::GetPulseWeightText() const { return QString(); }
QString QX61base::GetHeatLimitText() const { return QString(); }
QString QX61base::GetVolumeLimitText() const { return QString(); }
