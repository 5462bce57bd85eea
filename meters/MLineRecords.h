#pragma once
// What the 'M' line's two record kinds (NormalM02ExtRecord of
// QX61NormalM02, ModifM02ExtRecord of QX61ModifM02) have in common: the
// first 32 bytes of their device records, and the walks over their stores
// that take the place of QX61Normal's over HourRecords and DayRecords.

#include "common/MeterEncodings.h"
#include "meters/RecordFieldText.h"
#include "platform/DateTime.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace mline {

// Device record: +0 MeterBcdDate; hourly +5 the BCD hour. An hour from 24
// on gives NullTime.
inline TDateTime HourOfRecord(const std::uint8_t* record) {
  const int hour = BcdToInt(record[5]);
  return hour < 24 ? (hour * 3600) / 86400.0 : NullTime;
}

// 16-bit values as the records carry them (signed temperatures, unsigned
// pressures).
inline float Hundredths(int value) { return float(value * 0.01); }
inline float HoursFromSeconds(std::uint32_t seconds) { return float(seconds / 3600.0); }
inline float HoursFromTwoSecondUnits(std::uint32_t units) { return float(units / 1800.0); }

// The first 32 bytes of a device record, stamped: +8 and +12 the pipes'
// values, +16 to +20 temperatures in 1/100 °C, +28 heat. Hourly: +6 the
// operating seconds, +22 to +26 error times in seconds. Daily: +4 the
// operating hours as a meter float, the error times in 2-second units.
template <class Record>
Record Decode(const std::uint8_t* r, TDateTime stamp, bool daily) {
  Record out;
  out.DateTime = stamp;
  out.Time32 = daily ? MeterFloatToSingle(r + 4) : HoursFromSeconds(BigEndianU16(r + 6));
  out.Pipe1 = MeterFloatToSingle(r + 8);
  out.Pipe2 = MeterFloatToSingle(r + 12);
  out.T1 = Hundredths(BigEndianI16(r + 16));
  out.T2 = Hundredths(BigEndianI16(r + 18));
  out.T3 = Hundredths(BigEndianI16(r + 20));
  float (*const hours)(std::uint32_t) = daily ? HoursFromTwoSecondUnits : HoursFromSeconds;
  out.TmaxHours = hours(BigEndianU16(r + 22));
  out.TminHours = hours(BigEndianU16(r + 24));
  out.TdtHours = hours(BigEndianU16(r + 26));
  out.Heat = MeterFloatToSingle(r + 28);
  return out;
}

// ---- Walks over a store of `count` records ----

template <class Record, std::size_t N>
TDateTime FirstStamp(const std::array<Record, N>& store, std::uint32_t count) {
  return count > 0 ? store[0].DateTime : 0.0;
}

template <class Record, std::size_t N>
TDateTime LastStamp(const std::array<Record, N>& store, std::uint32_t count) {
  return count > 0 ? store[count - 1].DateTime : 0.0;
}

template <class Record, std::size_t N>
TDateTime FirstDay(const std::array<Record, N>& store, std::uint32_t count) {
  return count > 0 ? std::trunc(store[0].DateTime) : 0.0;
}

// The last record's day; when that lies before the first record's day (a
// clock set back), the latest day from the first one's on, walking back.
template <class Record, std::size_t N>
TDateTime LastDay(const std::array<Record, N>& store, std::uint32_t count) {
  if (count == 0) return 0.0;
  const TDateTime first = FirstDay(store, count);
  TDateTime last = std::trunc(store[count - 1].DateTime);
  for (int k = int(count) - 2; last < first && k >= 0; --k) last = std::trunc(store[k].DateTime);
  return last;
}

// 0 equal, 1 when a is later, −1 otherwise (also when either is not a
// number).
inline int CompareStamps(TDateTime a, TDateTime b) {
  if (a == b) return 0;
  return a > b ? 1 : -1;
}

// Hourly records by their date-time; daily ones (`byDay`) by their day
// alone. An index outside the store compares equal.
template <class Record, std::size_t N>
int CompareRecords(const std::array<Record, N>& store, int i, int j, bool byDay) {
  if (!HasStoreIndex(store, i) || !HasStoreIndex(store, j)) return 0;
  const TDateTime a = store[i].DateTime, b = store[j].DateTime;
  return byDay ? CompareStamps(std::trunc(a), std::trunc(b)) : CompareStamps(a, b);
}

template <class Record, std::size_t N>
void SwapRecords(std::array<Record, N>& store, int i, int j) {
  if (HasStoreIndex(store, i) && HasStoreIndex(store, j)) std::swap(store[i], store[j]);
}

// A daily heat reading of 0 after the first record takes the last reading
// that was not 0 (one that is not a number counts as not 0).
template <class Record, std::size_t N>
void FillHeatGaps(std::array<Record, N>& store, std::uint32_t count) {
  float kept = 0.0f;
  for (std::uint32_t i = 0; i < count && i < N; ++i) {
    float& heat = store[i].Heat;
    if (heat != 0.0f)
      kept = heat;
    else if (i > 0)
      heat = kept;
  }
}

}  // namespace mline
