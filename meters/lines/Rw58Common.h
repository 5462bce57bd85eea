#pragma once
// What the two liquid-meter classes (RW58Normal, RW58Modif) share: the
// current-values block and the list of error codes with error time.

#include "meters/CurrentValues.h"
#include "meters/QX61base.h"
#include "meters/ReportTexts.h"
#include "meters/StatementRecords.h"
#include "meters/StatementWalks.h"

#include <QString>

#include <array>
#include <cmath>

namespace rw58 {

// Where the pressures and t3 of the current-values block are: the normal
// firmware sends p1, p2 at 16..23 and has no t3; the modified one sends t3
// at 16 and p1, p2 at 56..63.
enum class CurrentLayout { Normal, Modified };

// The values of the raw block; the clock from the BCD groups at 40 (time)
// and 44 (date), which are also returned for the caller's date check. The
// quantities a liquid meter lacks are 0.
CurrentValues DecodeCurrentBlock(const RawCurrentBlock& raw, CurrentLayout layout,
                                 platform::TDateTime& date, platform::TDateTime& time);

// The codes 1..28 that have error time in the totals, ascending and
// comma-separated. Codes above 28 are not listed: the device's code set
// ends there.
QString ErrorCodesText(const std::array<ErrorTotal, kErrorTotalCount>& totals);

// The statements of both classes.

// The meter as the hour-count message names it.
inline const QString kDeviceName = QStringLiteral("счетчик жидкости");

// A temperature of a column the statement shows, checked; a blanked
// column's is neither taken nor checked (0, not valid).
using ValueCheck = void (QX61base::*)(float&, bool&, int, int, platform::TDateTime);
void TakeColumnTemperature(QX61base& meter, bool shown, float value, float& to, bool& ok,
                           int paramCode, platform::TDateTime when,
                           ValueCheck check = &QX61base::CheckTemperature);

// The day's means over the hours with a record (the temperatures only where
// positive, over the hours whose temperature counts: t1, t2, t3; the flows
// over the hours whose flow passed its check); a day without any is
// cleared.
void TakeHourMeans(HOURINFO& day, int filled, const std::array<int, 3>& temperatureHours,
                   const std::array<int, 2>& flowHours);

// The day's volumes from the daily volume integrators.
extern const statement::Integrator kDayVolume1, kDayVolume2;

// The columns of the rows and the sums and whether they show.
struct Columns {
  bool onePipe = false;   // the second pipe's texts are "----"
  bool dashT1 = false;    // the column shows "----"
  bool dashT2 = false;
  bool dashT3 = false;
  bool dashP = false;     // p1 and p2
  // The modified firmware's records: masses, volumes and t3, no flows.
  bool modified = false;
};
// The sums of a block of days (the totals row) or of the period (the
// footer, whose temperature and pressure sums then become their means),
// formatted into that row's texts. Means are the sums over the days.
void BuildSums(QX61Normal& meter, bool footer, const Columns& columns);

// The t1, t2 and, on the modified firmware, t3 texts of an hour or a day
// row: "----" in a blanked column, else "0" for a value missing or rejected.
void TemperatureTexts(ReportTexts& x, const HOURINFO& values, const Columns& columns, bool t1Ok,
                      bool t2Ok, bool t3Ok = false);

// The p1 and p2 texts of an hour, a day or a summary: "----" when the
// columns are blanked.
void FormatPressureTexts(QString& p1, QString& p2, const HOURINFO& values, bool blank);

// Whether a day's operating-time counter that counted `counted` hours
// started again within it: the normal firmware's counter stands just when
// its error log says, so a day whose error statistics operated
// `byErrors` hours gives no fewer; more than an hour fewer is a restart a
// roll-over read in between hides. A clock set forward that day skipped
// an hour the log leaves running (`clockStepHours`).
inline bool CounterStartedAgain(float counted, float byErrors, float clockStepHours = 0.0f) {
  return counted >= 0.0f && counted < byErrors - 1.0f - clockStepHours;
}

// An hour row's texts over QX61Normal's: the flows (normal firmware) or the
// volumes, the temperatures and the pressures.
void HourRowTexts(QX61base& meter, const HOURINFO& row, const Columns& columns);

// A liquid meter's summary walk: its ends are the daily records of whole
// days; it has no heat ("----" in its texts, none of the period) and
// neither a deviation pair nor the check of the current readings. The
// texts of the ends and the differences are "----" until the readings give
// them, so that nothing of an earlier statement stays.
template <class Walk>
class Summary : public Walk {
public:
  using Walk::Walk;

protected:
  void FindEnds() override {
    this->before = std::floor(this->from) - 1.0;
    this->to = std::floor(this->to);
    Walk::FindEnds();
  }
  void PresetTexts() override {
    ReportTexts& x = this->m.ReportTextBlock;
    x.S1QLab = x.S1M1Lab = x.S1M2Lab = x.S1TnarLab = NoValueText;
    x.S2QLab = x.S2M1Lab = x.S2M2Lab = x.S2TnarLab = NoValueText;
    x.DSQLab = x.DSM1Lab = x.DSM2Lab = x.DSTnarLab = x.DSTerrLab = NoValueText;
    this->m.PeriodHeatGcal = 0.0f;
  }
  void Finish() override {}
};

}  // namespace rw58
