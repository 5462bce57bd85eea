// The liquid meters' view (RW5801, RW5802).

#include "meters/CurrentMeter.h"
#include "viewer/GridLayouts.h"
#include "viewer/LiquidPage.h"
#include "viewer/forms/SementsView.h"

#include <QFrame>
#include <QLabel>

// Fills the liquid page from the current meter. BuildLiquidPage makes every text, so this method
// only places them. It does nothing when no meter is loaded.
void TSegViewFrm::ShowLiquidMeterData() {
  const QX61base* meter = CurrentMeter.get();
  if (!meter) return;
  const LiquidPageTexts page = BuildLiquidPage(*meter, CurrentsHeaderCaption);

  WMP1CaptionLab->setText(page.Captions.P1);
  WMP2CaptionLab->setText(page.Captions.P2);
  WMP1UnitsLab->setText(page.Captions.P1Units);
  WMP2UnitsLab->setText(page.Captions.P2Units);
  // Pairs each label with the page text it shows. The pointers stay valid because page lives until
  // the method returns.
  const std::pair<QLabel*, const QString*> values[] = {
      {WMTypeText, &page.Type},   {WMConfigText, &page.Config}, {WMDY1Lab, &page.Dn1},
      {WMGmaxText, &page.Qmax},   {WMGminText, &page.Qmin},     {WMAbonentText, &page.Abonent},
      {WMDateText, &page.Date},   {WMTimeText, &page.Time},     {WMCountText, &page.OperatingHours},
      {WMV1Text, &page.V1},       {WMV2Text, &page.V2},         {WMQ1Text, &page.Q1},
      {WMQ2Text, &page.Q2},       {WMT1Text, &page.T1},         {WMT2Text, &page.T2},
      {WMT3Text, &page.T3},       {WMP1Text, &page.P1},         {WMP2Text, &page.P2},
  };
  for (const auto& [label, text] : values) label->setText(*text);
  // The panel takes its size from the new texts. PlaceParamsPanels then puts it beside the list.
  RWDevicesPanel->adjustSize();
  PlaceParamsPanels();

  ShowListRows(page.ListRows, page.CurrentsHeaderIndex);

  // The grids are filled by the meter's liquid archive layout, and text is measured with this
  // form's own MeasureText.
  FillLayoutGrids(*HourGrid, *SutkiGrid, *meter, LiquidArchiveLayout(*meter),
                  [this](const QString& text) { return MeasureText(text); });
}
