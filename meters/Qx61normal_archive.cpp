// QX61Normal: access to the hourly and daily stores — the sort callbacks,
// the filling of gaps in the daily heat readings, the first and last dates,
// the search by date-time, and one text per grid column.

#include "common/Uses.h"
#include "meters/Qx61normal.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// kWh to Mcal, and MWh to Gcal.
constexpr double kHeatFactor = 0.8598456;

constexpr std::uint8_t kStatusBit0 = 0x01;
constexpr std::uint8_t kStatusBit1 = 0x02;
constexpr std::uint8_t kStatusBit6 = 0x40;

bool IsLiquidModel(std::uint32_t model) { return model == 5 || model == 6; }

// ---- Which columns a meter has ----

bool HasQ2Column(const QX61base& m) {
  return m.Model == 2 || m.Model == 3 || m.Model == 4 || m.Model == 6;
}

bool HasT1Column(const QX61base& m) {
  return !(m.Modified != 0 && IsLiquidModel(m.Model) && (m.StatusByte & kStatusBit6));
}

bool HasT2Column(const QX61base& m) {
  if (m.Model >= 1 && m.Model <= 3) return true;
  if (m.Model == 4 || m.Model == 5) return !(m.Modified != 0 && (m.StatusByte & kStatusBit1));
  return false;
}

// The third temperature of a modified liquid meter, or of a QX-61/2M that
// measures it.
bool HasCommonT3Column(const QX61base& m) {
  if (m.Model == 3) return (m.StatusByte & kStatusBit1) != 0;
  if (IsLiquidModel(m.Model)) return m.Modified != 0 && !(m.StatusByte & kStatusBit0);
  return false;
}

// The hourly t3 is also kept by a QX-61/3, the daily one is not.
bool HasHourT3Column(const QX61base& m) {
  return m.Model == 2 || m.Model == 4 || HasCommonT3Column(m);
}
bool HasDayT3Column(const QX61base& m) { return m.Model == 2 || HasCommonT3Column(m); }

bool HasLiquidPressureColumns(const QX61base& m) {
  return IsLiquidModel(m.Model) && m.Modified == 0;
}

int CompareStamps(TDateTime a, TDateTime b) {
  if (a == b) return 0;
  return a > b ? 1 : -1;  // also -1 when either is not a number
}

TDateTime DatePart(TDateTime stamp) { return std::trunc(stamp); }

// An index outside a store's capacity has no record at all.
bool InStore(int i, std::uint32_t capacity) { return i >= 0 && std::uint32_t(i) < capacity; }

}  // namespace

// ---- Sort callbacks ----

int QX61Normal::CompareHour(int i, int j) const {
  if (!InStore(i, MaxHourRecords) || !InStore(j, MaxHourRecords)) return 0;
  return CompareStamps(HourRecords[i].DateTime, HourRecords[j].DateTime);
}

int QX61Normal::CompareDaily(int i, int j) const {
  if (!InStore(i, MaxDayRecords) || !InStore(j, MaxDayRecords)) return 0;
  return CompareStamps(DayRecords[i].DateTime, DayRecords[j].DateTime);
}

int QX61Normal::CompareError(int i, int j) const {
  if (!InStore(i, MaxEventRecords) || !InStore(j, MaxEventRecords)) return 0;
  return CompareStamps(EventLog[i].DateTime, EventLog[j].DateTime);
}

void QX61Normal::SwapHour(int i, int j) {
  if (InStore(i, MaxHourRecords) && InStore(j, MaxHourRecords))
    std::swap(HourRecords[i], HourRecords[j]);
}

void QX61Normal::SwapDaily(int i, int j) {
  if (InStore(i, MaxDayRecords) && InStore(j, MaxDayRecords))
    std::swap(DayRecords[i], DayRecords[j]);
}

void QX61Normal::SwapError(int i, int j) {
  if (InStore(i, MaxEventRecords) && InStore(j, MaxEventRecords))
    std::swap(EventLog[i], EventLog[j]);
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

namespace {

// The first record at or after `index` stamped exactly `stamp`: in a store in
// date order the first record not before `stamp` is the only candidate (the
// statements search every hour of every day); otherwise record by record.
template <class Record, std::size_t N>
Record* FindRecord(std::array<Record, N>& store, std::uint32_t count, bool inOrder, int& index,
                   TDateTime stamp) {
  Record* const first = store.data() + std::clamp(index, 0, int(count));
  Record* const last = store.data() + count;
  Record* found = inOrder ? std::partition_point(first, last,
                                                 [stamp](const Record& r) { return r.DateTime < stamp; })
                          : std::find_if(first, last,
                                         [stamp](const Record& r) { return r.DateTime == stamp; });
  if (found == last || found->DateTime != stamp) return nullptr;
  index = int(found - store.data());
  return found;
}

}  // namespace

HourRecord* QX61Normal::FindHourRecord(int& index, TDateTime stamp) {
  return FindRecord(HourRecords, HourCount.Value(), hour_search_in_order_, index, stamp);
}

DayRecord* QX61Normal::FindDailyRecord(int& index, TDateTime date) {
  return FindRecord(DayRecords, DayCount.Value(), day_search_in_order_, index, date);
}

// ---- Field texts ----
// Fixed-point with 10 significant digits; "----" where the column does not
// apply. A record between the count and the capacity shows what the store
// holds there.

namespace {

QString HourValue(const QX61Normal& m, int i, bool shown, float HourRecord::*field, int digits,
                  double factor = 1.0) {
  if (!shown || !InStore(i, QX61base::MaxHourRecords)) return NoValueText;
  return platform::FixedText(double(m.HourRecords[i].*field) * factor, 10, digits);
}

QString DayValue(const QX61Normal& m, int i, bool shown, float DayRecord::*field, int digits,
                 double factor = 1.0) {
  if (!shown || !InStore(i, QX61base::MaxDayRecords)) return NoValueText;
  return platform::FixedText(double(m.DayRecords[i].*field) * factor, 10, digits);
}

}  // namespace

bool QX61Normal::ReservedFlag() const { return true; }

QString QX61Normal::GetHourDateText(int i) const {
  if (!InStore(i, MaxHourRecords)) return NoValueText;
  return platform::DateToStr(HourRecords[i].DateTime);
}

QString QX61Normal::GetHourTimeText(int i) const {
  if (!InStore(i, MaxHourRecords)) return NoValueText;
  return platform::FormatDateTime(QStringLiteral("hh:nn:ss"), HourRecords[i].DateTime);
}

QString QX61Normal::GetHourQ1Text(int i) const {
  return HourValue(*this, i, true, &HourRecord::Pipe1, 3);
}

QString QX61Normal::GetHourQ2Text(int i) const {
  return HourValue(*this, i, HasQ2Column(*this), &HourRecord::Pipe2, 3);
}

QString QX61Normal::GetHourT1Text(int i) const {
  return HourValue(*this, i, HasT1Column(*this), &HourRecord::T1, 1);
}

QString QX61Normal::GetHourT2Text(int i) const {
  return HourValue(*this, i, HasT2Column(*this), &HourRecord::T2, 1);
}

QString QX61Normal::GetHourT3Text(int i) const {
  return HourValue(*this, i, HasHourT3Column(*this), &HourRecord::T3, 1);
}

QString QX61Normal::GetHourPowerText(int i) const {
  return HourValue(*this, i, true, &HourRecord::Heat, 2, kHeatFactor);
}

QString QX61Normal::GetHourP1Text(int i) const {
  return HourValue(*this, i, HasLiquidPressureColumns(*this), &HourRecord::Heat, 3);
}

QString QX61Normal::GetHourP2Text(int i) const {
  return HourValue(*this, i, HasLiquidPressureColumns(*this), &HourRecord::T3, 3);
}

QString QX61Normal::GetDayDateText(int i) const {
  if (!InStore(i, MaxDayRecords)) return NoValueText;
  return platform::DateToStr(DayRecords[i].DateTime);
}

QString QX61Normal::GetDayHeatText(int i) const {
  return DayValue(*this, i, true, &DayRecord::Heat, 5, kHeatFactor);
}

QString QX61Normal::GetDayQ1Text(int i) const {
  return DayValue(*this, i, true, &DayRecord::Pipe1, 3);
}

QString QX61Normal::GetDayQ2Text(int i) const {
  return DayValue(*this, i, HasQ2Column(*this), &DayRecord::Pipe2, 3);
}

QString QX61Normal::GetDayT1Text(int i) const {
  return DayValue(*this, i, HasT1Column(*this), &DayRecord::T1, 1);
}

QString QX61Normal::GetDayT2Text(int i) const {
  return DayValue(*this, i, HasT2Column(*this), &DayRecord::T2, 1);
}

QString QX61Normal::GetDayT3Text(int i) const {
  return DayValue(*this, i, HasDayT3Column(*this), &DayRecord::T3, 1);
}

QString QX61Normal::GetDayPowerText(int i) const {
  return DayValue(*this, i, true, &DayRecord::Power, 2, kHeatFactor);
}

QString QX61Normal::GetDayValueText(int i) const {
  return DayValue(*this, i, IsLiquidModel(Model), &DayRecord::Heat, 3);
}

QString QX61Normal::GetDayP1Text(int i) const {
  return DayValue(*this, i, IsLiquidModel(Model), &DayRecord::Power, 3);
}

QString QX61Normal::GetDayP2Text(int i) const {
  return DayValue(*this, i, IsLiquidModel(Model), &DayRecord::T3, 3);
}
