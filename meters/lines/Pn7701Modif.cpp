#include "meters/lines/Pn7701Modif.h"

#include <algorithm>
#include <initializer_list>

namespace {
// The adapter kind whose data this class holds.
constexpr std::uint32_t kAdapterWithoutVersion = 1;

struct Category {
  QChar digit;
  std::initializer_list<int> codes;
};
// Codes 5, 6, 7, 9, 18, 19, 23 and 28..36 belong to no category; their time
// still counts into the combined error time.
const Category kCategories[] = {
    {QLatin1Char('1'), {12}},
    {QLatin1Char('2'), {11}},
    {QLatin1Char('3'), {16}},
    {QLatin1Char('4'), {1, 2, 3, 4, 8, 10, 13, 14, 15, 17, 20, 21, 22, 24, 25, 26, 27}},
};
}  // namespace

Pn7701Modif::Pn7701Modif() {
  Modified = 1;
  FormatVersion = 1;
  DataSource = kAdapterWithoutVersion;
}

bool Pn7701Modif::IsErrorTimeCode(int) const { return true; }

void Pn7701Modif::GetErrorCategoriesText(QString& text, float& seconds) {
  seconds = ErrorTotals[0].Seconds;
  text.resize(0);  // keeps the text's room: this runs for every hour
  for (const Category& category : kCategories) {
    const bool withTime = std::any_of(category.codes.begin(), category.codes.end(),
                                      [this](int code) { return ErrorTotals[code].Seconds > 0.0f; });
    if (!withTime) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += category.digit;
  }
}
