#pragma once
// What the two liquid-meter classes (RW58Normal, RW58Modif) share: the
// current-values block and the list of error codes with error time.

#include "meters/CurrentValues.h"
#include "meters/StatementRecords.h"

#include <QString>

#include <array>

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

}  // namespace rw58
