#pragma once
// Archive records as the statements take them. A record that lost its
// readings (every integrator reading 0, its stamp kept) between records
// whose readings count on past it holds no reading: the statements take it
// as NaN, as a record read so (every figure of it "not determined"), never
// as counters started again from 0 nor as the next hour's (day's)
// consumption. So is an operating-time counter whose reading rose beyond
// the hours since the record before while the record after reads that one
// on (a record of doubled readings): read as it stands, the record after
// would pass for the counter's restart. The increments hold the other
// doubled readings to what the meter counts. The stores keep the records
// as read; the record lookups hand out copies of the ones taken so.

#include "meters/ArchiveRecords.h"
#include "meters/QX61base.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace statement {

inline constexpr int kMostReadings = 8;

// Whether record `k` of a store of `count` records lost its readings: each
// of its integrator readings 0, between the nearest record before it that
// reads other than 0 throughout and the nearest such one after it, which
// reads each reading of the one before that is above 0 on, no lower (those
// between that read 0 lost theirs too). A meter whose counters start at 0
// reads nothing before them; counters started again from 0 read less after
// (one small before may read more: the others tell). `readings(i, out)` writes
// record i's integrator readings (at most kMostReadings) and gives how many;
// none (0): its records hold no integrator readings. `rolledOver(b, a,
// before, after)`, where given, tells records b and a whose readings count
// on through a roll-over of their counters (the counter's own increment
// says so), which reads lower after too.
struct NoRollOver {
  bool operator()(std::uint32_t, std::uint32_t, const float*, const float*) const { return false; }
};
template <class Readings, class RolledOver = NoRollOver>
bool BlankAt(std::uint32_t count, std::uint32_t k, const Readings& readings, const RolledOver& rolledOver = {}) {
  using Values = std::array<float, kMostReadings>;
  const auto allZero = [&](std::uint32_t i, Values& out) {
    const int n = readings(i, out.data());
    if (n <= 0) return false;
    for (int f = 0; f < n; ++f)
      if (out[std::size_t(f)] != 0.0f) return false;
    return true;
  };
  Values own{}, before{}, after{};
  if (k >= count || !allZero(k, own)) return false;
  std::uint32_t b = k;
  do {
    if (b == 0) return false;
    --b;
  } while (allZero(b, before));
  std::uint32_t a = k;
  do {
    if (++a >= count) return false;
  } while (allZero(a, after));
  const int n = readings(k, own.data());
  if (rolledOver(b, a, before.data(), after.data())) return true;
  bool countsOn = false;
  for (std::size_t f = 0; f < std::size_t(n); ++f) {
    if (!(before[f] > 0.0f)) continue;
    if (!(after[f] >= before[f])) return false;
    countsOn = true;
  }
  return countsOn;
}

// The increment that holds a counter's reading to what the meter counts.
using CounterRule = float (QX61base::*)(int, bool&, float, float) const;

// An integrator of a store's records and, for one whose doubled reading is
// no reading, the increment that holds it to what the meter counts (null:
// only its reading of 0 is looked at).
template <class Record>
struct ReadingField {
  float Record::*field;
  CounterRule increment = nullptr;
};

// Whether the counters of the first `count` records of `store` (its
// integrators `fields`) read on across `stamp`: the latest record before it
// and the first at or after it each reading other than NaN, the later one
// each reading of the earlier that is above 0 on, no lower. Counters that
// read so were not started again from 0 at a record of another store
// between the two (a day's hours that lost their readings, the daily
// records around them kept).
template <class Record, std::size_t N, class Field>
bool ReadOnAcross(const std::array<Record, N>& store, std::uint32_t count, std::span<const Field> fields,
                  double stamp) {
  const Record* before = nullptr;
  const Record* after = nullptr;
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, std::uint32_t(N)); ++i) {
    const Record& r = store[i];
    if (r.DateTime < stamp && (!before || r.DateTime > before->DateTime)) before = &r;
    if (r.DateTime >= stamp && (!after || r.DateTime < after->DateTime)) after = &r;
  }
  if (!before || !after) return false;
  bool countsOn = false;
  for (const Field& f : fields) {
    const float b = before->*f.field, a = after->*f.field;
    if (std::isnan(b) || std::isnan(a)) return false;
    if (!(b > 0.0f)) continue;
    if (a < b) return false;
    countsOn = true;
  }
  return countsOn;
}

// ReadOnAcross of daily records (stamped with their date, reading at the
// day's end) for an hourly record stamped with its hour's start (reading at
// its end); half an hour off either.
template <class Record, std::size_t N, std::size_t F>
std::function<bool(double)> DaysReadOnAcrossHour(const std::array<Record, N>& days, const RecordCount& count,
                                                 const ReadingField<Record> (&fields)[F]) {
  return [&days, &count, &fields](double stamp) {
    return ReadOnAcross(days, count.Value(), std::span<const ReadingField<Record>>(fields), stamp + 0.5 / 24.0 - 1.0);
  };
}

// DoubledAt's test of a counter's readings v0, v1 and v2, `first` hours
// and `first + second` hours after v0's.
inline bool ReadDoubled(const QX61base& m, CounterRule increment, long first, long second, float v0, float v1,
                        float v2) {
  // Only a reading above the next one's may be doubled: the common case
  // costs a comparison.
  if (std::isnan(v0) || std::isnan(v1) || std::isnan(v2) || v1 < v0 || !(v2 < v1)) return false;
  // Against a reading of 0 (a record that lost its readings, a counter
  // started again) a rise tells no doubling: the whole reading.
  if (!(v0 > 0.0f)) return false;
  bool reset = false;
  const float rose = (m.*increment)(int(first), reset, v1, v0);
  // A rise beyond what the meter counts: negative, or for the operating
  // time no reading.
  if (!(std::isnan(rose) || rose < 0.0f)) return false;
  const float across = (m.*increment)(int(first + second), reset, v2, v0);
  // Twice a reading between the two, the record after's rolled over too: a
  // reading further above is out of the counter's range, which its own
  // check tells.
  return !reset && across >= 0.0f && double(v1) <= 2.0 * (double(v0) + double(across)) * (1.0 + 1e-6);
}

// Whether record `k` (of `count`) of a counter read doubled: its reading
// rose beyond what the meter counts (`increment`) in the hours since the
// record before, to no more than twice what the record after reads, while
// that one reads the record before on within what the meter counts in the
// hours of both (the next one right again). `stamp(i)`
// and `reading(i)` give record i's.
template <class Stamp, class Reading>
bool DoubledAt(const QX61base& m, CounterRule increment, std::uint32_t count,
               std::uint32_t k, const Stamp& stamp, const Reading& reading) {
  if (k == 0 || k + 1 >= count) return false;
  const long first = std::lround((stamp(k) - stamp(k - 1)) * 24.0);
  const long second = std::lround((stamp(k + 1) - stamp(k)) * 24.0);
  if (first <= 0 || second <= 0) return false;
  return ReadDoubled(m, increment, first, second, reading(k - 1), reading(k), reading(k + 1));
}

// Whether record `k` (of `count`) read doubled in one of its readings
// (DoubledAt), `increments[f]` holding reading f of `readings` (as for
// BlankAt; null: a reading no increment holds). Such a record reads above the
// next one while the one before does not (a counter started again or rolled
// over reads below that one too): none of its readings is to be taken.
template <class Stamp, class Readings>
bool DoubledRecordAt(const QX61base& m, std::span<const CounterRule> increments, std::uint32_t count,
                     std::uint32_t k, const Stamp& stamp, const Readings& readings) {
  if (k == 0 || k + 1 >= count) return false;
  std::array<std::array<float, kMostReadings>, 3> around{};
  const int n = readings(k, around[1].data());
  if (n <= 0 || readings(k - 1, around[0].data()) != n || readings(k + 1, around[2].data()) != n) return false;
  for (std::size_t f = 0; f < std::min(std::size_t(n), increments.size()); ++f) {
    const auto reading = [&](std::uint32_t i) { return around[i + 1 - k][f]; };
    if (increments[f] && DoubledAt(m, increments[f], count, k, stamp, reading)) return true;
  }
  return false;
}

// The integrators with an increment (bit f for fields[f]) of record `k` of
// `store` that read doubled (DoubledAt).
template <class Record, std::size_t N>
std::uint32_t SpikedAt(const QX61base& m, const std::array<Record, N>& store, std::uint32_t count, std::uint32_t k,
                       std::span<const ReadingField<Record>> fields) {
  const std::uint32_t n = std::min<std::uint32_t>(count, std::uint32_t(N));
  const auto stamp = [&](std::uint32_t i) { return store[i].DateTime; };
  std::uint32_t spiked = 0;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const ReadingField<Record>& r = fields[f];
    const auto reading = [&](std::uint32_t i) { return store[i].*r.field; };
    if (r.increment && DoubledAt(m, r.increment, n, k, stamp, reading)) spiked |= 1u << f;
  }
  return spiked;
}

// Which of a day's hourly records of the hour's own amounts read doubled
// (its amounts twice the hour's, the records around it right): the hours'
// amounts exceed the day's by half of that record's, in each amount the day
// counted, and by half of no other record's. `hours[i]` holds record i's
// amounts, `day` the day's, `n` of each. -1: none, or none to tell.
int DoubledOwnHour(std::span<const std::array<float, kMostReadings>> hours, const float* day, int n);

// Every reading of a record NaN, its stamp kept.
void ReadNothing(HourRecord& record);
void ReadNothing(DayRecord& record);
void ReadNothing(ModifExtRecord& record);
void ReadNothing(NormalM02ExtRecord& record);
void ReadNothing(ModifM02ExtRecord& record);
// The hour's own amounts (flows, masses, volumes, heat) of a record NaN, its
// temperatures, pressures and operating time kept.
void ReadNoAmounts(HourRecord& record);
void ReadNoAmounts(ModifExtRecord& record);

// A store's records as taken: a copy, at the record's own index, of each
// one handed out without (some of) its readings. The copies live as long as
// the meter; a pointer into them maps back to the store by that index.
template <class Record, std::size_t N>
class TakenCopies {
public:
  // A copy of `store`'s record `k`, to take its readings off.
  Record& CopyOf(const std::array<Record, N>& store, std::uint32_t k) {
    if (!copies_) copies_ = std::make_unique<std::array<Record, N>>();
    (*copies_)[k] = store[k];
    return (*copies_)[k];
  }
  // The index of `record` among the copies, or -1 for a record of the store.
  long IndexOf(const Record* record) const {
    if (!copies_ || !record || record < copies_->data() || record >= copies_->data() + N) return -1;
    return long(record - copies_->data());
  }
  // The copy at index `k`, made by CopyOf.
  Record* At(std::uint32_t k) const { return copies_ ? &(*copies_)[k] : nullptr; }

private:
  std::unique_ptr<std::array<Record, N>> copies_;
};

// Whether another store's record read at the moment `record` was read holds
// readings other than 0: the counters had not started again, so a record of
// 0s lost its readings even where the one after reads lower (counters
// started again after it).
template <class Record>
using ReadElsewhere = std::function<bool(const Record&)>;

// Whether `visit` holds for one of the last hourly records of daily record
// `day`'s day among the first `count` of `hours` (read when `day` was; a
// clock set back may stamp two so), tried in the store's order.
template <class Record, std::size_t N, class Visit>
bool AnyLastHourOf(const Record& day, const std::array<Record, N>& hours, std::uint32_t count, const Visit& visit) {
  constexpr double kHour = 1.0 / 24.0, kSecond = kHour / 3600.0;
  const double lastHour = day.DateTime + 1.0 - kHour;
  for (std::uint32_t k = 0; k < std::min<std::uint32_t>(count, std::uint32_t(N)); ++k)
    if (std::fabs(hours[k].DateTime - lastHour) <= kSecond && visit(hours[k])) return true;
  return false;
}

// Whether a last hourly record of daily record `day`'s day (AnyLastHourOf)
// reads one of its integrators `fields` above 0: a ReadElsewhere of the
// daily records.
template <class Record, std::size_t N>
bool LastHourReadsOn(const std::array<Record, N>& hours, std::uint32_t count,
                     std::span<const ReadingField<std::type_identity_t<Record>>> fields, const Record& day) {
  return AnyLastHourOf(day, hours, count, [&](const Record& last) {
    return std::any_of(fields.begin(), fields.end(), [&](const ReadingField<Record>& f) { return last.*f.field > 0.0f; });
  });
}

// The readings (in `fields`' order) of the first last hourly record of
// daily record `day`'s day (AnyLastHourOf), and how many (0: no such
// record).
template <class Record, std::size_t N, std::size_t F>
int ReadingsOfTheLastHourOf(const Record& day, const std::array<Record, N>& hours, std::uint32_t count,
                            const ReadingField<Record> (&fields)[F], float* out) {
  const std::size_t n = std::min<std::size_t>(F, kMostReadings);
  const bool found = AnyLastHourOf(day, hours, count, [&](const Record& last) {
    for (std::size_t f = 0; f < n; ++f) out[f] = last.*fields[f].field;
    return true;
  });
  return found ? int(n) : 0;
}

// Writes the readings of a record of another store read after `record`
// and past the store's last one (in `fields`' order) and gives how many
// (0: none).
template <class Record>
using LaterReadings = std::function<int(const Record& record, float* out)>;

// What the meter's other store tells of a store's records, each where
// given. `later`: records reading 0 up to the store's end are lost ones
// where it reads on. `readsOn`: a record of 0s lost its readings, though
// the one after reads lower. `readOnAcross(stamp)`: the other store's
// counters read on across the stamp, so a record there of every
// integrator 0 lost its readings, whatever the records after it read.
// `alongside`: the readings of the other store's record read at the moment
// the record was; they tell the store's last record (none after it) read
// doubled.
template <class Record>
struct OtherStore {
  LaterReadings<Record> later;
  ReadElsewhere<Record> readsOn;
  std::function<bool(double)> readOnAcross;
  LaterReadings<Record> alongside;
};

// Whether the last record `k` of `store` read doubled in a counter with its
// increment (ReadDoubled), the record `alongside` gives read at that moment
// standing for the one after. Its other readings went wrong with it, though
// counters started again not long before leave their doubled rises within
// what the meter counts: none of them is to be taken.
template <class Record, std::size_t N>
bool LastReadDoubled(const QX61base& m, const std::array<Record, N>& store, std::uint32_t k,
                     std::span<const ReadingField<Record>> fields, const LaterReadings<Record>& alongside) {
  if (k == 0 || k >= N) return false;
  const long hours = std::lround((store[k].DateTime - store[k - 1].DateTime) * 24.0);
  if (hours <= 0) return false;
  std::array<float, kMostReadings> at{};
  int n = -1;
  for (std::size_t f = 0; f < std::min(fields.size(), std::size_t(kMostReadings)); ++f) {
    const ReadingField<Record>& r = fields[f];
    const float v0 = store[k - 1].*r.field, v1 = store[k].*r.field;
    if (!r.increment || !(v1 > v0)) continue;
    // The other store is looked up only for a rise the meter cannot count.
    bool reset = false;
    const float rose = (m.*r.increment)(int(hours), reset, v1, v0);
    if (!(std::isnan(rose) || rose < 0.0f)) continue;
    if (n < 0) n = alongside(store[k], at.data());
    if (int(f) < n && ReadDoubled(m, r.increment, hours, 0, v0, v1, at[f])) return true;
  }
  return false;
}

// Record `k` of `store` (of `count`) as the statements take it, `fields`
// its integrators: itself where it holds its readings, else its copy in
// `copies`, every reading NaN where it lost them all, the doubled ones
// (SpikedAt) where it reads so; `other` as OtherStore tells.
template <class Record, std::size_t N>
Record* Take(const QX61base& m, std::array<Record, N>& store, std::uint32_t count, TakenCopies<Record, N>& copies,
             std::uint32_t k, std::span<const ReadingField<Record>> fields, const OtherStore<Record>& other = {}) {
  const std::size_t fieldCount = std::min<std::size_t>(fields.size(), kMostReadings);
  const auto readings = [&](std::uint32_t i, float* out) {
    if (i >= count) {
      // The later store's record, only as far as this store's readings go.
      std::array<float, kMostReadings> all{};
      const int n = other.later(store[k], all.data());
      if (n < int(fieldCount)) return 0;
      std::copy_n(all.begin(), fieldCount, out);
      return int(fieldCount);
    }
    for (std::size_t f = 0; f < fieldCount; ++f) out[f] = store[i].*fields[f].field;
    return int(fieldCount);
  };
  // A counter with its increment (the operating-time counter) rolled over
  // between the records around: they count on, though lower after. Only a
  // record that lost its temperatures too: counters started again at the
  // record, near their limits, leave it those.
  const auto rolledOver = [&](std::uint32_t b, std::uint32_t a, const float* before, const float* after) {
    if (other.readsOn && other.readsOn(store[k])) return true;
    if (a >= count || store[k].T1 != 0.0f || store[k].T2 != 0.0f) return false;
    const long hours = std::lround((store[a].DateTime - store[b].DateTime) * 24.0);
    bool rolled = false;
    for (std::size_t f = 0; f < std::min<std::size_t>(fields.size(), kMostReadings); ++f) {
      if (!fields[f].increment || !(after[f] < before[f])) continue;
      bool reset = false;
      const float d = (m.*fields[f].increment)(int(hours), reset, after[f], before[f]);
      if (reset || !(d >= 0.0f)) return false;
      rolled = true;
    }
    return hours > 0 && rolled;
  };
  const auto readsZero = [&] {
    std::array<float, kMostReadings> own{};
    const int n = readings(k, own.data());
    return n > 0 && std::all_of(own.begin(), own.begin() + n, [](float v) { return v == 0.0f; });
  };
  if (BlankAt(other.later ? count + 1 : count, k, readings, rolledOver) ||
      (k < count && other.readOnAcross && readsZero() && other.readOnAcross(store[k].DateTime)) ||
      (k + 1 == count && other.alongside && LastReadDoubled(m, store, k, fields, other.alongside))) {
    Record& copy = copies.CopyOf(store, k);
    ReadNothing(copy);
    return &copy;
  }
  const std::uint32_t spiked = SpikedAt(m, store, count, k, fields);
  if (spiked == 0) return &store[k];
  // The record read doubled: so did each of its other integrators that
  // reads above the next record while not below the one before, though a
  // small reading (a counter started again not long before) doubled stays
  // within what the meter counts and would pass for an hour's amount, the
  // next one's drop for a restart.
  Record& copy = copies.CopyOf(store, k);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const float before = store[k - 1].*fields[f].field, own = store[k].*fields[f].field,
                after = store[k + 1].*fields[f].field;
    if ((spiked & (1u << f)) || (before <= own && after < own))
      copy.*fields[f].field = std::numeric_limits<float>::quiet_NaN();
  }
  return &copy;
}

// A store of records and its taken copies: the lookups' records as the
// statements take them, and back.
template <class Record, std::size_t N>
class TakenStore {
public:
  TakenStore(std::array<Record, N>& store, std::span<const ReadingField<Record>> fields,
             OtherStore<Record> other = {})
      : store_(store), fields_(fields), other_(std::move(other)) {}
  TakenStore(const TakenStore&) = delete;
  TakenStore& operator=(const TakenStore&) = delete;

  // Record `k` of the store's first `count`, as taken. Taking changes no
  // record of the store: a reader may take.
  Record* At(const QX61base& m, std::uint32_t count, std::uint32_t k) const {
    return Take(m, store_, count, copies_, k, fields_, other_);
  }
  // A record a lookup found in the store (or null), as taken.
  Record* Of(const QX61base& m, std::uint32_t count, const Record* found) const {
    return found ? At(m, count, IndexOf(found)) : nullptr;
  }
  // The record before `record` (taken or not) in the store, as taken; null
  // for the store's first.
  Record* Before(const QX61base& m, std::uint32_t count, const Record* record) const {
    const std::uint32_t k = IndexOf(record);
    return k > 0 ? At(m, count, k - 1) : nullptr;
  }
  // The store's own record a taken copy stands for, to walk its neighbours
  // from; any other record as it is.
  const Record* InStore(const Record* record) const {
    const long k = copies_.IndexOf(record);
    return k >= 0 ? &store_[std::size_t(k)] : record;
  }
  // The index of a record of the store, or of its taken copy.
  std::uint32_t IndexOf(const Record* record) const {
    const long k = copies_.IndexOf(record);
    return std::uint32_t(k >= 0 ? k : long(record - store_.data()));
  }

private:
  std::array<Record, N>& store_;
  std::span<const ReadingField<Record>> fields_;
  OtherStore<Record> other_;
  mutable TakenCopies<Record, N> copies_;
};

// The hourly store's LaterReadings: the readings (in `fields`' order) of
// the first of the `count` daily records of `days` dated `hour`'s day or
// later, or 0 where there is none. A daily record holds the readings at its
// day's end, so at or after those of any hour of that day.
template <class Record, std::size_t N, std::size_t F>
int ReadingsOfTheDayOf(const Record& hour, const std::array<Record, N>& days, std::uint32_t count,
                       const ReadingField<Record> (&fields)[F], float* out) {
  const double day = std::floor(hour.DateTime);
  const Record* first = nullptr;
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, std::uint32_t(N)); ++i)
    if (days[i].DateTime >= day && (!first || days[i].DateTime < first->DateTime)) first = &days[i];
  if (!first) return 0;
  const std::size_t n = std::min<std::size_t>(F, kMostReadings);
  for (std::size_t f = 0; f < n; ++f) out[f] = first->*fields[f].field;
  return int(n);
}

// The integrators of the 'M' line's records: the pipes, the heat, the
// extra quantity and the third channel, and the operating-time counter (the
// daily records keep it at +32, the modified firmware's hourly ones at +76).
extern const ReadingField<ModifM02ExtRecord> kModifMHourFields[6];
extern const ReadingField<ModifM02ExtRecord> kModifMDayFields[6];
extern const ReadingField<NormalM02ExtRecord> kNormalMHourFields[3];
extern const ReadingField<NormalM02ExtRecord> kNormalMDayFields[4];

}  // namespace statement
