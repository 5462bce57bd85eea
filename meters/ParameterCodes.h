#pragma once
// Codes that the statement passes hand to the range checks of QX61base:
// which parameter a value is (it names the parameter and its unit in the
// message) and which processing stage found it (the viewer's operation
// column). Both are plain ints in the checks' signatures, side by side, so
// callers name them here rather than passing bare numbers.

#include <QString>

enum ParameterCode : int {
  ParamT1 = 1,
  ParamT2 = 2,
  ParamT3 = 3,
  ParamQ1 = 4,
  ParamQ2 = 5,
  ParamM1 = 6,
  ParamM2 = 7,
  ParamWorkTime = 8,
  ParamHeat = 9,
  ParamPower = 10,
  ParamP1 = 11,
  ParamP2 = 12,
  ParamP3 = 13,
  ParamHeat2 = 14,  // named by the heat scheme: Eгвс, Eподп or E
  ParamV1 = 15,
  ParamV2 = 16,
  ParamHotWaterVolume = 17,
  ParamHotWaterMass = 18,
  // The hours of a flow error an 'M' record keeps.
  ParamTmaxHours = 19,
  ParamTminHours = 20,
  ParamTdtHours = 21,
};

enum ProcessingStage : int {
  StageFillTable = 1,  // also every reset message
  StageTotals = 2,
  StageErrors = 3,
  StageIntegrators = 4,  // CheckIntegratorReadings
};

struct ParameterNameUnit {
  QString Name;
  QString Unit;
};

// Name and unit of a parameter code; both empty for an unknown code.
// heatScheme is QX61base::GetHeatScheme() (0 for every model but QX-61/3).
ParameterNameUnit ParameterNameAndUnit(int paramCode, int heatScheme);

// Ending of the second-heat reset message: Eхвс for heat schemes 2 and 7,
// Eподп for every other.
QString SecondHeatResetEnding(int heatScheme);
