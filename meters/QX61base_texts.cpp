// Current-value texts, report captions and legends, and the plain report
// helpers of the root meter class. Neutral bodies until the text code
// arrives.

#include "meters/QX61base.h"

QString QX61base::GetMCaption() const { return QString(); }
QString QX61base::GetM1Caption() const { return QString(); }
QString QX61base::GetM2Caption() const { return QString(); }
QString QX61base::GetM3Caption() const { return QString(); }
QString QX61base::GetDiffCaption() const { return QString(); }
QString QX61base::GetDiffLegend() const { return QString(); }
QString QX61base::GetE2Caption() const { return QString(); }
QString QX61base::GetE2ItogiText() const { return QString(); }
QString QX61base::GetM1ItogiText() const { return QString(); }
QString QX61base::GetM2ItogiText() const { return QString(); }
QString QX61base::GetM3ItogiText() const { return QString(); }
QString QX61base::GetTprogCaption() const { return QString(); }
QString QX61base::GetClockDateText() const { return QString(); }
QString QX61base::GetClockTimeText() const { return QString(); }
TDateTime QX61base::GetClock() const { return 0.0; }
QString QX61base::GetOperatingHoursText() const { return QString(); }
QString QX61base::GetQ1Text() const { return QString(); }
QString QX61base::GetQ2Text() const { return QString(); }
QString QX61base::GetT1Text() const { return QString(); }
QString QX61base::GetT2Text() const { return QString(); }
QString QX61base::GetT3Text() const { return QString(); }
QString QX61base::GetDTText() const { return QString(); }
QString QX61base::GetPowerText() const { return QString(); }
QString QX61base::GetHeatText() const { return QString(); }
QString QX61base::GetV1Text() const { return QString(); }
QString QX61base::GetV2Text() const { return QString(); }
QString QX61base::GetP1Text() const { return QString(); }
QString QX61base::GetP2Text() const { return QString(); }
QString QX61base::GetChannel3Text() const { return QString(); }
QString QX61base::GetSystemTypeText() const { return QString(); }
QString QX61base::GetMassColumnCaption(int) const { return QString(); }
QString QX61base::GetExtraColumnCaption() const { return QString(); }
QString QX61base::GetM3ColumnCaption() const { return QString(); }
QString QX61base::GetAllHoursText(TDateTime, TDateTime) const { return QString(); }
QString QX61base::GetPeriodCaption() const { return QString(); }
QString QX61base::GetTimeWorkCaption() const { return QString(); }
QString QX61base::GetTrabCaption() const { return QString(); }
QString QX61base::GetHourPeriodCaption() const { return QString(); }
QString QX61base::GetHourPeriodText() const { return QString(); }
QString QX61base::GetTminCaption() const { return QString(); }
QString QX61base::GetTmaxCaption() const { return QString(); }
QString QX61base::GetT4Caption() const { return QString(); }
QString QX61base::GetT4ValueText() const { return QString(); }
QString QX61base::GetT5Caption() const { return QString(); }
QString QX61base::GetT5ValueText() const { return QString(); }
bool QX61base::ShowT5() const { return false; }
QString QX61base::GetTnopowerCaption() const { return QString(); }
bool QX61base::ShowTnopower() const { return false; }
QString QX61base::GetQItogiText() const { return QString(); }
QString QX61base::GetTimeWorkHoursText() const { return QString(); }
QString QX61base::GetTimeWorkMinutesText() const { return QString(); }
QString QX61base::GetTimeNotworkHoursText() const { return QString(); }
QString QX61base::GetTimeNotworkMinutesText() const { return QString(); }
QString QX61base::GetPlusDMCaption() const { return QString(); }
QString QX61base::GetMinusDMCaption() const { return QString(); }
QString QX61base::GetDMCaption() const { return QString(); }
QString QX61base::GetM4Caption() const { return QString(); }
QString QX61base::GetMassPerHourCaption() const { return QString(); }
QString QX61base::GetM4ItogiText() const { return QString(); }
QString QX61base::GetQ1ColumnCaption() const { return QString(); }
QString QX61base::GetQ2ColumnCaption() const { return QString(); }
QString QX61base::GetDTminText() const { return QString(); }
bool QX61base::HasColdWaterTemp() const { return false; }

QString QX61base::GetPeriodHoursText(TDateTime, TDateTime) const { return QString(); }
QString QX61base::GetReadingTimeText() const { return QString(); }
QString QX61base::GetHeatReadingText() const { return QString(); }
QString QX61base::GetMass1ReadingText() const { return QString(); }
QString QX61base::GetMass2ReadingText() const { return QString(); }
QString QX61base::GetWorkTimeReadingText() const { return QString(); }
QString QX61base::GetEmptyCellText() const { return QString(); }
QString QX61base::GetCubicMetresNote() const { return QString(); }
QString QX61base::GetKtText() const { return QString(); }
QString QX61base::GetK1Text() const { return QString(); }
QString QX61base::GetK2Text() const { return QString(); }
QString QX61base::GetK3Text() const { return QString(); }
QString QX61base::GetK4Text() const { return QString(); }
QString QX61base::GetHeatFormula() const { return QString(); }
QString QX61base::GetConfigFloatText(int, int, int) const { return QString(); }
void QX61base::BuildErrorMarks(float) {}
