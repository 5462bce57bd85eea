// QX61Modif: the error-code tables of the modified firmware and the
// lookups of the extension records that the statements read.

#include "meters/Qx61modif.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool OneOf(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The extension record beside the record of `records` dated exactly `stamp`.
template <class Record, std::size_t N, std::size_t M>
ModifExtRecord* FindExtension(std::array<Record, N>& records, std::array<ModifExtRecord, M>& ext,
                              std::uint32_t count, int& index, TDateTime stamp) {
  // Scans no further than the smallest of the record count and both array sizes; for example, a
  // count of 100 with N = 50 and M = 60 gives 50.
  const int end = int(std::min<std::size_t>({count, N, M}));
  // Resumes from the caller's index, with a negative index read as 0, so records before it are
  // never searched.
  for (int k = std::max(index, 0); k < end; ++k) {
    if (records[k].DateTime == stamp) {
      // On a match, `index` moves to the found position so the next lookup starts there. On a miss
      // it is left unchanged and null is returned.
      index = k;
      return &ext[k];
    }
  }
  return nullptr;
}

}  // namespace

bool QX61Modif::IsErrorTimeCode(int code) const {
  return OneOf(code, {4, 8, 10, 11, 12, 13, 14, 15, 16, 17});
}

void QX61Modif::GetErrorCategoriesText(QString& text, float& seconds) {
  static const std::initializer_list<int> kCategories[] = {
      {10, 12},
      {11},
      {16},
      {1, 2, 3, 4, 8, 13, 14, 15, 17, 20, 21, 22, 24, 25, 26, 27},
  };
  text.resize(0);
  int digit = 1;
  // Each category's position gives its digit, from '1' to '4'. For example, time logged under
  // codes 11 and 16 gives "2,3".
  for (const std::initializer_list<int>& codes : kCategories) {
    const bool marked = std::any_of(codes.begin(), codes.end(),
                                    [this](int code) { return ErrorTotals[code].Seconds > 0.0f; });
    if (marked) {
      if (!text.isEmpty()) text += QLatin1Char(',');
      text += QLatin1Char(char('0' + digit));
    }
    ++digit;
  }
  // The seconds always come from code 0's total, whichever categories were marked.
  seconds = ErrorTotals[0].Seconds;
}

ModifExtRecord* QX61Modif::FindHourExtRecord(int& index, TDateTime stamp) {
  return FindExtension(HourRecords, HourExtRecords, HourCount.Value(), index, stamp);
}

ModifExtRecord* QX61Modif::FindDailyExtRecord(int& index, TDateTime date) {
  return FindExtension(DayRecords, DayExtRecords, DayCount.Value(), index, date);
}
