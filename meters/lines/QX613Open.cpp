/*
 * The open-system meter fixes its channel flags and reads each channel straight from Pipe1 or
 * Pipe2 of the record. Its consumption texts differ from the line's only under heat scheme 3.
 */
#include "meters/lines/QX613Open.h"

#include "common/Uses.h"
#include "platform/Format.h"

bool QX613Open::IsOneChannel() const { return false; }
bool QX613Open::IsOpenSystem() const { return true; }
bool QX613Open::IsClosedSystem() const { return false; }

float QX613Open::SelectHourChannel1(ModifM02ExtRecord record) const { return record.Pipe1; }
float QX613Open::SelectHourChannel2(ModifM02ExtRecord record) const { return record.Pipe2; }
float QX613Open::SelectDayChannel1(ModifM02ExtRecord record) const { return record.Pipe1; }
float QX613Open::SelectDayChannel2(ModifM02ExtRecord record) const { return record.Pipe2; }

void QX613Open::BuildConsumptionTexts() {
  if (GetHeatScheme() != 3) {
    QX613Base::BuildConsumptionTexts();
    return;
  }
  ReportTexts& x = ReportTextBlock;
  // Heat counts as shown only when DSQLab holds a value, neither "----" nor "0". Both heat labels
  // then get PeriodHeatGcal with two decimals. The five other labels are "----" in any case.
  const bool heatShown = x.DSQLab != NoValueText && x.DSQLab != ZeroText;
  x.QtcLab = x.QpotrLab = heatShown ? platform::FixedText(PeriodHeatGcal, 10, 2) : NoValueText;
  x.QgminLab = x.QgmaxLab = x.QtvLab = x.QutLab = x.QerrLab = NoValueText;
}
