#pragma once
// The table beside the statement invariants (StatementInvariants.h):
// KnownExceptions(), where a rule of the statements makes a figure break an
// invariant on purpose, that rule in a few words.
//
// The check of a class fails on a break the table does not name, and on an
// entry of the class that no longer matches a break (an exception no
// statement needs any more).

#include "tests/golden/StatementInvariants.h"

#include <QString>

#include <vector>

namespace golden {

// Places as a set.
using Places = unsigned;
constexpr Places In(Place p) { return 1u << unsigned(p); }
constexpr Places kAnyPlace = ~0u;
constexpr Places kHourRows = In(Place::Hour);
constexpr Places kDayRows = In(Place::Day);
constexpr Places kHourTotals = In(Place::HourTotals);
constexpr Places kDailyTotals = In(Place::Totals) | In(Place::Footer);
constexpr Places kSummary = In(Place::Summary);
constexpr Places kSummaries = In(Place::Summary) | In(Place::HourSummary);

// What an entry matches. Blank-separated lists; empty: any.
struct BreakPattern {
  const char* classes;  // meter classes
  const char* goldens;  // golden names "<meter>-<scenario>", '*' a wildcard
  const char* rule;
  const char* statements;  // "hourly", "daily", "ZELT"
  Places places;
  const char* fields;
  const char* rows;  // row labels
  bool Matches(const QString& className, const QString& golden, const Break& b) const;
  bool NamesClass(const QString& className) const;
};

struct KnownException {
  BreakPattern pattern;
  const char* why;
};
const std::vector<KnownException>& KnownExceptions();

}  // namespace golden
