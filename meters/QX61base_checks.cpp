// Range checks of archive values, integrator increments and the reset
// messages of the root meter class. Neutral bodies until the check code
// arrives.

#include "meters/QX61base.h"

void QX61base::CheckTemperature3(float&, bool&, int, int, TDateTime) {}

void QX61base::ReportSuspiciousValue(int, int, const QString&, TDateTime, const QString&) {}
void QX61base::CheckTemperature(float&, bool&, int, int, TDateTime) {}
void QX61base::CheckFlow(float&, bool&, int, int, TDateTime) {}
void QX61base::CheckHeat(float&, bool&, int, int, TDateTime) {}
void QX61base::CheckVolumeMass(float&, bool&, int, int, TDateTime) {}
void QX61base::CheckPressure(float&, bool&, int, int, TDateTime) {}
void QX61base::CheckDailyWorkTime(float&, bool&, int, int, TDateTime) {}
void QX61base::CheckHourlyWorkTime(float&, bool&, int, int, TDateTime) {}
bool QX61base::IsHeatReadingValid(float) const { return false; }
bool QX61base::IsVolumeReadingValid(float) const { return false; }
void QX61base::CheckIntegratorReadings(TDateTime, float, float, float, float) {}
float QX61base::HeatIncrement(int, bool&, float, float) const { return 0.0f; }
float QX61base::HeatIncrementGcal(int, bool&, float, float) const { return 0.0f; }
float QX61base::VolumeIncrement(int, bool&, float, float) const { return 0.0f; }
float QX61base::Volume3Increment(int, bool&, float, float) const { return 0.0f; }
float QX61base::WorkTimeIncrement(int, bool&, float, float) const { return 0.0f; }
void QX61base::ReportHourHeatReset(TDateTime) {}
void QX61base::ReportHourHeat2Reset(TDateTime) {}
void QX61base::ReportDayHeatReset(TDateTime) {}
void QX61base::ReportDayHeat2Reset(TDateTime) {}
void QX61base::ReportHourMass1Reset(TDateTime) {}
void QX61base::ReportDayMass1Reset(TDateTime) {}
void QX61base::ReportHourVolume1Reset(TDateTime) {}
void QX61base::ReportHourHotWaterReset(TDateTime) {}
void QX61base::ReportDayVolume1Reset(TDateTime) {}
void QX61base::ReportHourMass2Reset(TDateTime) {}
void QX61base::ReportDayMass2Reset(TDateTime) {}
void QX61base::ReportDayVolume2Reset(TDateTime) {}
void QX61base::ReportDayLiquidVolume1Reset(TDateTime) {}
void QX61base::ReportDayLiquidVolume2Reset(TDateTime) {}
void QX61base::ReportDayLiquidMass1Reset(TDateTime) {}
void QX61base::ReportDayLiquidMass2Reset(TDateTime) {}
void QX61base::ReportDayMass3Reset(TDateTime) {}
void QX61base::ReportHourWorkTimeReset(TDateTime) {}
void QX61base::ReportDayWorkTimeReset(TDateTime) {}
