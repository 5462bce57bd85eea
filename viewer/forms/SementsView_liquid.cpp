// The liquid meters' view (RW5801, RW5802).

#include "viewer/forms/SementsView.h"

// The liquid meters' own list rows, summary panel and grid layouts come
// with the liquid-meter view. Until then their list and grids are emptied,
// so that nothing of a meter shown before stays on the pages.
void TSegViewFrm::ShowLiquidMeterData() {
  CurrentsList->SetRowCount(1);
  HourGrid->Reshape(0, 1, 0);
  SutkiGrid->Reshape(0, 1, 0);
}
