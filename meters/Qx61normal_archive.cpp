// QX61Normal: access to the hourly and daily stores — the sort callbacks,
// the filling of gaps in the daily heat readings, the first and last dates,
// the search by date-time, and one text per grid column.

#include "common/Uses.h"
#include "meters/Qx61normal.h"
#include "meters/RecordFieldText.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::uint8_t kStatusBit0 = 0x01;
constexpr std::uint8_t kStatusBit1 = 0x02;
constexpr std::uint8_t kStatusBit6 = 0x40;

// ---- Which columns a meter has ----

bool HasQ2Column(const QX61base& m) { return HasSecondPipeModel(m.Model); }

bool HasT1Column(const QX61base& m) {
  return !(m.Modified != 0 && IsLiquidModel(m.Model) && (m.StatusByte & kStatusBit6));
}

bool HasT2Column(const QX61base& m) {
  if (m.Model >= kModelQX61_1 && m.Model <= kModelQX61_2M) return true;
  if (m.Model == kModelQX61_3 || m.Model == kModelRW5801) return !(m.Modified != 0 && (m.StatusByte & kStatusBit1));
  return false;
}

// The third temperature of a modified liquid meter, or of a QX-61/2M that
// measures it.
bool HasCommonT3Column(const QX61base& m) {
  if (m.Model == kModelQX61_2M) return (m.StatusByte & kStatusBit1) != 0;
  if (IsLiquidModel(m.Model)) return m.Modified != 0 && !(m.StatusByte & kStatusBit0);
  return false;
}

// The hourly t3 is also kept by a QX-61/3, the daily one is not.
bool HasHourT3Column(const QX61base& m) {
  return m.Model == kModelQX61_2 || m.Model == kModelQX61_3 || HasCommonT3Column(m);
}
bool HasDayT3Column(const QX61base& m) { return m.Model == kModelQX61_2 || HasCommonT3Column(m); }

bool HasLiquidPressureColumns(const QX61base& m) {
  return IsLiquidModel(m.Model) && m.Modified == 0;
}

int CompareStamps(TDateTime a, TDateTime b) {
  if (a == b) return 0;
  return a > b ? 1 : -1;  // also -1 when either is not a number
}

TDateTime DatePart(TDateTime stamp) { return std::trunc(stamp); }

}  // namespace

// ---- Sort callbacks ----

int QX61Normal::CompareHour(int i, int j) const {
  if (!HasStoreIndex(HourRecords, i) || !HasStoreIndex(HourRecords, j)) return 0;
  return CompareStamps(HourRecords[i].DateTime, HourRecords[j].DateTime);
}

int QX61Normal::CompareDaily(int i, int j) const {
  if (!HasStoreIndex(DayRecords, i) || !HasStoreIndex(DayRecords, j)) return 0;
  return CompareStamps(DayRecords[i].DateTime, DayRecords[j].DateTime);
}

int QX61Normal::CompareError(int i, int j) const {
  if (!HasStoreIndex(EventLog, i) || !HasStoreIndex(EventLog, j)) return 0;
  return CompareStamps(EventLog[i].DateTime, EventLog[j].DateTime);
}

void QX61Normal::SwapHour(int i, int j) {
  if (HasStoreIndex(HourRecords, i) && HasStoreIndex(HourRecords, j))
    std::swap(HourRecords[i], HourRecords[j]);
}

void QX61Normal::SwapDaily(int i, int j) {
  if (HasStoreIndex(DayRecords, i) && HasStoreIndex(DayRecords, j))
    std::swap(DayRecords[i], DayRecords[j]);
}

void QX61Normal::SwapError(int i, int j) {
  if (HasStoreIndex(EventLog, i) && HasStoreIndex(EventLog, j)) {
    std::swap(EventLog[i], EventLog[j]);
    EventLogChanged();
  }
}

// ---- Daily heat readings ----

void QX61Normal::FillDailyGaps() {
  if (IsSorting()) return;
  float kept = 0.0f;
  for (std::uint32_t i = 0; i < DayCount.Value(); ++i) {
    float& heat = DayRecords[i].Heat;
    if (heat != 0.0f)  // a value that is not a number counts as not 0
      kept = heat;
    else if (i > 0)
      heat = kept;
  }
}

// ---- First and last dates ----

TDateTime QX61Normal::FirstDailyDate() const {
  return DayCount.Value() > 0 ? DayRecords[0].DateTime : 0.0;
}

TDateTime QX61Normal::LastDailyDate() const {
  return DayCount.Value() > 0 ? DayRecords[DayCount.Value() - 1].DateTime : 0.0;
}

TDateTime QX61Normal::FirstHourDate() const {
  return HourCount.Value() > 0 ? DatePart(HourRecords[0].DateTime) : 0.0;
}

TDateTime QX61Normal::LastHourDate() const {
  const int count = int(HourCount.Value());
  if (count == 0) return 0.0;
  const TDateTime first = FirstHourDate();
  TDateTime last = DatePart(HourRecords[count - 1].DateTime);
  // A last record before the first one (a clock set back) does not end the
  // archive: the latest record from the first one's day on does.
  for (int k = count - 2; last < first && k >= 0; --k) last = DatePart(HourRecords[k].DateTime);
  return last;
}

// ---- Search ----

HourRecord* QX61Normal::FindHourRecord(int& index, TDateTime stamp) {
  HourRecord* found = FindStampedRecord(HourRecords, HourCount.Value(), hour_search_in_order_, index, stamp);
  if (!found) return found;
  const auto k = std::uint32_t(index);
  const auto readings = [this](std::uint32_t i, float* out) { return HourReadings(i, out); };
  const bool blank = statement::BlankAt(HourCount.Value(), k, readings) || LostHourAmounts(k, stamp);
  const bool doubled = HourAmountsDoubled(k);
  if (!blank && !doubled && !HourCounterDoubled(k)) return found;
  HourRecord& copy = hourCopies_.CopyOf(HourRecords, k);
  if (blank)
    statement::ReadNothing(copy);
  else if (doubled)
    statement::ReadNoAmounts(copy);
  return &copy;
}

DayRecord* QX61Normal::FindDailyRecord(int& index, TDateTime date) {
  DayRecord* found = FindStampedRecord(DayRecords, DayCount.Value(), day_search_in_order_, index, date);
  const auto readings = [this](std::uint32_t k, float* out) { return DayReadings(k, out); };
  const auto stamp = [this](std::uint32_t k) { return DayRecords[k].DateTime; };
  const auto k = std::uint32_t(index);
  if (!found || !(statement::BlankAt(DayCount.Value(), k, readings) || LostDayReadings(k) || CountedPastLostDay(k) ||
                  statement::DoubledRecordAt(*this, DayIncrements(), DayCount.Value(), k, stamp, readings)))
    return found;
  DayRecord& copy = dayCopies_.CopyOf(DayRecords, k);
  statement::ReadNothing(copy);
  return &copy;
}

bool QX61Normal::CountedPastLostDay(std::uint32_t k) const {
  const std::uint32_t count = std::min<std::uint32_t>(DayCount.Value(), std::uint32_t(DayRecords.size()));
  if (k + 1 >= count) return false;
  float own[statement::kMostReadings];
  const int n = DayReadings(k, own);
  if (n <= 0 || !std::all_of(own, own + n, [](float v) { return v == 0.0f; })) return false;
  const float next = DayCounterHours(k + 1);
  const double between = (DayRecords[k + 1].DateTime - DayRecords[k].DateTime) * 24.0;
  // A minute of slack for the reading's rounding.
  return std::isfinite(next) && double(next) > between + 1.0 / 60.0;
}

int QX61Normal::HourReadings(std::uint32_t, float*) const { return 0; }

// The mean flows and power of the hour, and the day's over its 24 hours.
int QX61Normal::HourOwnAmounts(std::uint32_t k, float* amounts) const {
  const HourRecord& r = HourRecords[k];
  amounts[0] = r.Pipe1;
  amounts[1] = r.Pipe2;
  amounts[2] = r.Heat;
  return 3;
}

int QX61Normal::DayOwnAmounts(std::uint32_t k, float* amounts) const {
  const DayRecord& r = DayRecords[k];
  amounts[0] = 24.0f * r.Pipe1;
  amounts[1] = 24.0f * r.Pipe2;
  amounts[2] = 24.0f * r.Power;
  return 3;
}

// A record of the hour's own amounts that reads 0 throughout, its
// temperatures too, in an hour the meter ran by its event log: no meter
// measures that, so it lost its readings. While stopped the whole hour the
// meter's zeros are its own, unless the record of an hour beside it, stopped
// the whole hour too, holds temperatures: the meter measured them through
// the stop, so its 0.0 °C are none.
bool QX61Normal::LostHourAmounts(std::uint32_t k, TDateTime stamp) {
  const std::uint32_t count = std::min<std::uint32_t>(HourCount.Value(), std::uint32_t(HourRecords.size()));
  // Integrator readings tell a lost record from a restart by the records
  // after it (BlankAt); records reading 0 up to the store's end have none
  // to tell them, and are held to their own values as below.
  const auto readsZero = [this](std::uint32_t i) {
    float readings[statement::kMostReadings];
    const int n = HourReadings(i, readings);
    return std::all_of(readings, readings + n, [](float v) { return v == 0.0f; });
  };
  float own[statement::kMostReadings];
  if (HourReadings(k, own) != 0)
    for (std::uint32_t i = k; i < count; ++i)
      if (!readsZero(i)) return false;
  const HourRecord& r = HourRecords[k];
  for (const float v : {r.Pipe1, r.T1, r.T2, r.Heat, r.Pipe2})
    if (v != 0.0f) return false;
  constexpr double kHour = 1.0 / 24.0, kMinute = kHour / 60.0;
  const std::vector<float> stopped = StoppedSecondsOfHours(stamp - kHour, 3);
  const auto stoodTheHour = [](float seconds) { return seconds >= statement::kHourSeconds - 0.5f; };
  if (!stoodTheHour(stopped[1])) return true;
  for (const int side : {-1, 1}) {
    const std::int64_t j = std::int64_t(k) + side;
    if (j < 0 || j >= std::int64_t(count)) continue;
    const HourRecord& beside = HourRecords[std::size_t(j)];
    const bool adjacent = std::fabs(beside.DateTime - (stamp + side * kHour)) < kMinute;
    const bool measured = (beside.T1 != 0.0f && !std::isnan(beside.T1)) || (beside.T2 != 0.0f && !std::isnan(beside.T2));
    if (adjacent && measured && stoodTheHour(stopped[std::size_t(1 + side)])) return true;
  }
  return false;
}

// No meter measures a day of 0 °C at both ends and no counter and no flow
// while it ran; a meter stopped the whole day may write such a record.
bool QX61Normal::LostDayReadings(std::uint32_t k) {
  const DayRecord& r = DayRecords[k];
  for (const float v : {r.Heat, r.Pipe1, r.T1, r.T2, r.Power, r.Pipe2, r.T3})
    if (v != 0.0f) return false;
  constexpr double kHour = 1.0 / 24.0;
  const std::vector<float> stopped = StoppedSecondsOfHours(DatePart(r.DateTime) + kHour, 24);
  return std::any_of(stopped.begin(), stopped.end(),
                     [](float seconds) { return seconds < statement::kHourSeconds - 0.5f; });
}

// The heat reading; the rest of the record is the day's means.
int QX61Normal::DayReadings(std::uint32_t k, float* readings) const {
  readings[0] = DayRecords[k].Heat;
  return 1;
}

std::span<const statement::CounterRule> QX61Normal::DayIncrements() const {
  static constexpr statement::CounterRule kHeat[] = {&QX61base::HeatIncrement};
  return kHeat;
}

std::uint32_t QX61Normal::HourIndexOf(const HourRecord* record) const {
  const long k = hourCopies_.IndexOf(record);
  return std::uint32_t(k >= 0 ? k : long(record - HourRecords.data()));
}

std::uint32_t QX61Normal::DayIndexOf(const DayRecord* record) const {
  const long k = dayCopies_.IndexOf(record);
  return std::uint32_t(k >= 0 ? k : long(record - DayRecords.data()));
}

// ---- Field texts (RecordFieldText.h) ----

bool QX61Normal::ReservedFlag() const { return true; }

QString QX61Normal::GetHourDateText(int i) const { return StoreDateText(HourRecords, i); }

QString QX61Normal::GetHourTimeText(int i) const { return StoreTimeText(HourRecords, i); }

QString QX61Normal::GetHourQ1Text(int i) const {
  return StoreValueText(HourRecords, i, true, &HourRecord::Pipe1, 3);
}

QString QX61Normal::GetHourQ2Text(int i) const {
  return StoreValueText(HourRecords, i, HasQ2Column(*this), &HourRecord::Pipe2, 3);
}

QString QX61Normal::GetHourT1Text(int i) const {
  return StoreValueText(HourRecords, i, HasT1Column(*this), &HourRecord::T1, 1);
}

QString QX61Normal::GetHourT2Text(int i) const {
  return StoreValueText(HourRecords, i, HasT2Column(*this), &HourRecord::T2, 1);
}

QString QX61Normal::GetHourT3Text(int i) const {
  return StoreValueText(HourRecords, i, HasHourT3Column(*this), &HourRecord::T3, 1);
}

QString QX61Normal::GetHourPowerText(int i) const {
  return StoreValueText(HourRecords, i, true, &HourRecord::Heat, 2, 10, kHeatToCalFactor);
}

QString QX61Normal::GetHourP1Text(int i) const {
  return StoreValueText(HourRecords, i, HasLiquidPressureColumns(*this), &HourRecord::Heat, 3);
}

QString QX61Normal::GetHourP2Text(int i) const {
  return StoreValueText(HourRecords, i, HasLiquidPressureColumns(*this), &HourRecord::T3, 3);
}

QString QX61Normal::GetDayDateText(int i) const { return StoreDateText(DayRecords, i); }

QString QX61Normal::GetDayHeatText(int i) const {
  return StoreValueText(DayRecords, i, true, &DayRecord::Heat, 5, 10, kHeatToCalFactor);
}

QString QX61Normal::GetDayQ1Text(int i) const {
  return StoreValueText(DayRecords, i, true, &DayRecord::Pipe1, 3);
}

QString QX61Normal::GetDayQ2Text(int i) const {
  return StoreValueText(DayRecords, i, HasQ2Column(*this), &DayRecord::Pipe2, 3);
}

QString QX61Normal::GetDayT1Text(int i) const {
  return StoreValueText(DayRecords, i, HasT1Column(*this), &DayRecord::T1, 1);
}

QString QX61Normal::GetDayT2Text(int i) const {
  return StoreValueText(DayRecords, i, HasT2Column(*this), &DayRecord::T2, 1);
}

QString QX61Normal::GetDayT3Text(int i) const {
  return StoreValueText(DayRecords, i, HasDayT3Column(*this), &DayRecord::T3, 1);
}

QString QX61Normal::GetDayPowerText(int i) const {
  return StoreValueText(DayRecords, i, true, &DayRecord::Power, 2, 10, kHeatToCalFactor);
}

QString QX61Normal::GetDayValueText(int i) const {
  return StoreValueText(DayRecords, i, IsLiquidModel(Model), &DayRecord::Heat, 3);
}

QString QX61Normal::GetDayP1Text(int i) const {
  return StoreValueText(DayRecords, i, IsLiquidModel(Model), &DayRecord::Power, 3);
}

QString QX61Normal::GetDayP2Text(int i) const {
  return StoreValueText(DayRecords, i, IsLiquidModel(Model), &DayRecord::T3, 3);
}
