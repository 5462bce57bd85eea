/*
 * Implements the helpers of the archive-truth model: summing Amounts field by field, mapping a
 * Quantity to its field, and finding hours and days by their stamps. Stamps are day fractions, so
 * each lookup takes a stamp within half a second as equal rather than comparing exactly.
 * HourEnding binary-searches the time-ordered hours. HoursEnding walks on from that hit to collect
 * every hour under the same stamp, as when the clock was set back. Day scans the days in order.
 */
#include "tests/golden/ArchiveTruth.h"

#include <algorithm>
#include <cmath>

namespace golden {

// Adds all nine fields. A sum of hours or days thus carries the operating times as well as the
// amounts.
Amounts& Amounts::operator+=(const Amounts& a) {
  heat += a.heat;
  e2 += a.e2;
  m1 += a.m1;
  m2 += a.m2;
  m3 += a.m3;
  v1 += a.v1;
  v2 += a.v2;
  work += a.work;
  liquidWork += a.liquidWork;
  return *this;
}

// Returns a reference so callers can write the chosen field. The return after the switch only
// serves a value outside the enum, which falls back to heat.
double& AmountRef(Amounts& a, Quantity q) {
  switch (q) {
    case Quantity::Heat: return a.heat;
    case Quantity::E2: return a.e2;
    case Quantity::M1: return a.m1;
    case Quantity::M2: return a.m2;
    case Quantity::M3: return a.m3;
    case Quantity::V1: return a.v1;
    case Quantity::V2: return a.v2;
    case Quantity::Work: return a.work;
    case Quantity::LiquidWork: return a.liquidWork;
  }
  return a.heat;
}

// Copies first because AmountRef needs a non-const Amounts; the copy is dropped after the read.
double AmountOf(const Amounts& a, Quantity q) {
  Amounts copy = a;
  return AmountRef(copy, q);
}

bool TrueDay::RestartedAlone(Quantity q) const {
  return std::find(restartedAlone.begin(), restartedAlone.end(), q) != restartedAlone.end();
}

namespace {
// Stamps are whole seconds: a half of one tells them apart.
constexpr double kHalfSecond = 0.5 / 86400.0;
}  // namespace

// Searches from half a second before `end`, so an hour whose stored end falls a little below the
// stamp is still found. The fabs test then rejects the next later hour. For example, with `end` at
// noon, an hour ending 0.2 s after noon matches, and one ending at 13:00 gives null.
const TrueHour* ArchiveTruth::HourEnding(TDateTime end) const {
  const auto it = std::lower_bound(hours.begin(), hours.end(), end - kHalfSecond,
                                   [](const TrueHour& h, TDateTime t) { return h.end < t; });
  return it != hours.end() && std::fabs(it->end - end) < kHalfSecond ? &*it : nullptr;
}

// Steps the pointer through the contiguous vector from the first match. It stops at the vector's
// end or at the first hour whose stamp differs. For a set-back hour this yields both entries; it
// yields none when HourEnding gives null.
std::vector<const TrueHour*> ArchiveTruth::HoursEnding(TDateTime end) const {
  std::vector<const TrueHour*> out;
  for (const TrueHour* h = HourEnding(end); h && h != hours.data() + hours.size() && std::fabs(h->end - end) < kHalfSecond;
       ++h)
    out.push_back(h);
  return out;
}

// Linear scan that returns the first day within half a second of `date`, or null.
const TrueDay* ArchiveTruth::Day(TDateTime date) const {
  for (const TrueDay& d : days)
    if (std::fabs(d.date - date) < kHalfSecond) return &d;
  return nullptr;
}

}  // namespace golden
