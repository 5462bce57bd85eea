#pragma once
// The texts of the viewer's current-values page for a liquid meter (RW5801,
// RW5802): the captions of its panel (RWDevicesPanel), whose pressure rows
// depend on the firmware, the panel's values, and the list's rows. Every
// value is the meter's own text.

#include "viewer/ParamsPage.h"

#include <QString>

#include <vector>

class QX61base;

// The panel's captions as the list repeats them.
struct LiquidCaptions {
  QString Volume1, Volume2, Flow1, Flow2, T1, T2, T3;
  QString P1, P2, P1Units, P2Units;
};

// The design texts, with the pressure captions and units of the meter's
// firmware (modified: pressures in "МПa"; normal: two plain inputs, "-").
LiquidCaptions LiquidPanelCaptions(const QX61base& meter);

struct LiquidPageTexts {
  LiquidCaptions Captions;
  QString Type, Config, Dn1, Qmax, Qmin, Abonent, Date, Time, OperatingHours;
  QString V1, V2, Q1, Q2, T1, T2, T3, P1, P2;
  std::vector<ParamsListRow> ListRows;
  int CurrentsHeaderIndex = 0;  // the row that heads the current values
};

LiquidPageTexts BuildLiquidPage(const QX61base& meter, const QString& currentsHeaderCaption);
