#pragma once
// What the daily and the hourly statement windows decide, without widgets:
// the option panels and the actions for the current meter, the order in
// which typed dates are pulled into the meter's data, the period and date
// checks with their messages, the label texts and the heating season of a
// period.

#include "platform/DateTime.h"

#include <QString>

#include <optional>

class QX61base;

// The option panels of a statement window for one meter.
struct StatementPanels {
  bool Makeup = false;        // AddParamsBox: a QX-61/3 make-up scheme, channel 3 on
  bool NoMoscow = false;      // AddNoMoscowQX43_2ParamsBox: an open system outside the 'M' line
  bool LiquidModif = false;   // AddWMModifParamsBox
  bool LiquidNormal = false;  // AddWMnoModifParamsBox
  // What showing does to ShowEpCheckBox and BlankT3CheckBox.
  enum class MakeupBoxes {
    Keep,
    Plain,   // ShowEp checked, BlankT3 clear
    Makeup,  // ShowEp clear, BlankT3 checked
  };
  MakeupBoxes Boxes = MakeupBoxes::Plain;
};

// Both windows choose alike; null: no meter, every panel hidden.
StatementPanels ChooseStatementPanels(const QX61base* meter);

// The daily window's actions. Without a meter nothing can be output, and
// the parameters and the ZELT export keep the state they had.
struct DailyActionStates {
  bool Outputs = false;       // print, preview, Word, RTF, Excel
  std::optional<bool> Params;  // ParamsAction; unset: kept
  std::optional<bool> Zelt;    // ZELTHTMLAction; unset: kept
};
DailyActionStates ChooseDailyActions(const QX61base* meter);

// The daily period after an edit of one of its ends.
struct DailyPeriod {
  platform::TDateTime From = 0;
  platform::TDateTime To = 0;
};
// A typed start of the daily period pulled into the meter's days
// [minDate, maxDate], the tests made on the typed date, a later one
// replacing an earlier correction. The start is kept when it falls after
// the end: the end moves along to it, so that the period stays valid.
DailyPeriod PeriodOfTypedStart(platform::TDateTime start, platform::TDateTime end, platform::TDateTime minDate,
                               platform::TDateTime maxDate);
// A typed end pulled into the start and the meter's days in the same way.
platform::TDateTime ClampPeriodEnd(platform::TDateTime end, platform::TDateTime start, platform::TDateTime minDate,
                                   platform::TDateTime maxDate);

// Whole days between a statement's first and last day up to this pass: a
// period of at most 46 days, both ends counted, as its refusal says.
constexpr int kMaxPeriodDays = 45;
// The period check; a longer period is refused with a box.
bool CheckStatementPeriod(platform::TDateTime from, platform::TDateTime to);

// The daily window's label: "C " + from + " по " + to, long date format.
QString PeriodCaption(platform::TDateTime from, platform::TDateTime to);
// The date in the long date format of the program's settings.
QString LongDateText(platform::TDateTime date);

// The heating season and the cold-water temperature by the month a period
// starts in.
struct HeatingSeason {
  bool OtopSezon = false;
  float TholWater = 15.0f;
};
HeatingSeason HeatingSeasonOf(platform::TDateTime from);

// A typed statement day pulled into the meter's hourly days: before the
// first day, that day's midnight; after maxDate, maxDate.
platform::TDateTime ClampReportDay(platform::TDateTime day, platform::TDateTime minDate, platform::TDateTime maxDate);
// The hourly window's date check; outside the data a two-line box.
bool CheckStatementDay(platform::TDateTime day, platform::TDateTime minDate, platform::TDateTime maxDate);
