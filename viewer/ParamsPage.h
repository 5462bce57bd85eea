#pragma once
// The texts of the viewer's current-values page for a heat meter: the
// caption and unit labels and value fields of its summary panel (Panel1),
// and the rows of its list (meter information, then current values). A
// QX-61/3 names its parameters by heat scheme; every other heat meter takes
// the panel's design texts with its region's volume or mass captions.

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

class QX61base;

// The parameter rows of Panel1, in the panel's order.
enum PanelParam : std::size_t {
  kParamE,
  kParamP,
  kParamQ1,
  kParamQ2,
  kParamV1,
  kParamV2,
  kParamT1,
  kParamT2,
  kParamDT,
  kParamT3,
  kParamP1,
  kParamP2,
  kParamM3,
  kPanelParamCount
};

struct PanelLabels {
  QString Caption;
  QString Units;
};

// One row of the list: caption, value, unit.
struct ParamsListRow {
  QString Caption;
  QString Value;
  QString Unit;
};

struct ParamsPageTexts {
  std::array<PanelLabels, kPanelParamCount> Labels;
  std::array<QString, kPanelParamCount> Values;
  // The panel's head rows.
  QString Type, Abonent, Dn, Qmax, Qmin, Date, Time, Version, StatusByte, OperatingHours;
  QString ColdWaterTemp;
  bool ColdWaterShown = true;  // TprogCaptLab, TprogStaticText, T3ProgUnitsLab
  std::vector<ParamsListRow> ListRows;
  int CurrentsHeaderIndex = 0;  // the row that heads the current values
};

// The panel's labels as the form layout gives them.
std::array<PanelLabels, kPanelParamCount> DesignPanelLabels();

// The labels of a QX-61/3: name and unit of each parameter from the meter.
// A meter object of another class keeps the design labels.
std::array<PanelLabels, kPanelParamCount> QX613PanelLabels(const QX61base& meter);

// Whether the "T3прог" list row is shown, and whether the panel's
// cold-water controls are: a single blank hides both, an empty text only
// the row.
bool ColdWaterRowShown(const QString& text);
bool ColdWaterControlsShown(const QString& text);

// Everything the page shows of a heat meter. Non-const: the cold-water
// text refreshes the meter's ColdWaterTemp.
ParamsPageTexts BuildParamsPage(QX61base& meter, const QString& currentsHeaderCaption);
