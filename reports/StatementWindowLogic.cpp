/*
 * Plain functions with no state of their own turn the current meter and the typed dates into the
 * windows' decisions. The panel and action choices read the meter's type tests. The date helpers
 * clamp into the meter's bounds, and the two checks show an error box only when they refuse.
 */
#include "reports/StatementWindowLogic.h"

#include "common/MeterModel.h"
#include "meters/QX61base.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

#include <cmath>

using platform::TDateTime;

namespace {

void ShowRangeError(const QString& text) {
  platform::MessageBox(text, platform::ApplicationTitle(),
                       platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
}

}  // namespace

StatementPanels ChooseStatementPanels(const QX61base* meter) {
  StatementPanels panels;
  if (!meter) return panels;
  if (meter->IsLiquidMeter()) {
    // A liquid meter shows exactly one of its two panels, chosen by Modified, and leaves the
    // make-up boxes as they are.
    panels.Boxes = StatementPanels::MakeupBoxes::Keep;
    (meter->Modified != 0 ? panels.LiquidModif : panels.LiquidNormal) = true;
    return panels;
  }
  panels.Makeup = meter->Model == kModelQX61_3 && meter->Channel3Off == 0 && meter->IsMakeupScheme();
  panels.NoMoscow = !meter->IsMoscowNotMte() && meter->IsOpenSystem() && meter->IsVersionTextValid();
  // Make-up takes precedence over the open-system panel for the boxes; with neither panel, Boxes
  // stays Plain.
  if (panels.Makeup)
    panels.Boxes = StatementPanels::MakeupBoxes::Makeup;
  else if (panels.NoMoscow)
    panels.Boxes = StatementPanels::MakeupBoxes::Keep;
  return panels;
}

DailyActionStates ChooseDailyActions(const QX61base* meter) {
  DailyActionStates states;
  if (!meter) return states;
  states.Outputs = true;
  if (meter->IsLiquidMeter()) {
    states.Params = states.Zelt = false;
    return states;
  }
  states.Params = meter->IsMoscowNotMte();
  // Reads the Params value just set, so a Moscow meter always gets ZELT as well.
  states.Zelt = *states.Params || meter->IsOpenWithMakeup();
  return states;
}

DailyPeriod PeriodOfTypedStart(TDateTime start, TDateTime end, TDateTime minDate, TDateTime maxDate) {
  DailyPeriod period{start, end};
  if (start < minDate) period.From = minDate;
  if (start > maxDate) period.From = maxDate;
  // Both bound tests look at the typed start, so the later one prevails. E.g. start 10, end 5,
  // bounds 1..20: From stays 10 and To moves to 10.
  if (period.To < period.From) period.To = period.From;
  return period;
}

TDateTime ClampPeriodEnd(TDateTime end, TDateTime start, TDateTime minDate, TDateTime maxDate) {
  TDateTime result = end;
  // The bound tests come after this one and prevail over it, so a maxDate or minDate replaces the
  // start.
  if (end < start) result = start;
  if (end > maxDate) result = maxDate;
  if (end < minDate) result = minDate;
  return result;
}

bool CheckStatementPeriod(TDateTime from, TDateTime to) {
  // trunc drops the time part of the difference. From day 1 00:00 to day 46 23:59 gives 45.99,
  // truncated to 45, and is accepted.
  if (std::trunc(to - from) <= kMaxPeriodDays) return true;
  ShowRangeError(QStringLiteral("Период отчёта должен быть не больше 46 дней."));
  return false;
}

QString LongDateText(TDateTime date) { return platform::FormatDateTime(QStringLiteral("dddddd"), date); }

QString PeriodCaption(TDateTime from, TDateTime to) {
  return QStringLiteral("C ") + LongDateText(from) + QStringLiteral(" по ") + LongDateText(to);
}

HeatingSeason HeatingSeasonOf(TDateTime from) {
  const int month = platform::DecodeDate(from).month;
  HeatingSeason season;
  // October through April is the heating season, with cold water at 5 degrees; May to September
  // gives 15.
  season.OtopSezon = month <= 4 || month >= 10;
  season.TholWater = season.OtopSezon ? 5.0f : 15.0f;
  return season;
}

TDateTime ClampReportDay(TDateTime day, TDateTime minDate, TDateTime maxDate) {
  // Only whole days are compared here, so a time on minDate's own day stays. An earlier day
  // becomes that day's midnight.
  if (std::floor(day) < std::floor(minDate)) day = std::floor(minDate);
  if (day > maxDate) day = maxDate;
  return day;
}

bool CheckStatementDay(TDateTime day, TDateTime minDate, TDateTime maxDate) {
  if (std::floor(day) >= std::floor(minDate) && day <= maxDate) return true;
  ShowRangeError(QStringLiteral("Введённая дата ведомости вне диапазоны имеющихся данных.\n"
                                "Необходимо задать дату в диапазоне от ") +
                 LongDateText(minDate) + QStringLiteral(" до ") + LongDateText(maxDate));
  return false;
}
