#pragma once
// The two tables beside the statement invariants (StatementInvariants.h):
//
// - KnownExceptions(): where a rule of the statements makes a figure break
//   an invariant on purpose, that rule in a few words;
// - OpenBreaks(): the breaks the statements show today that no such rule
//   explains, each a wrong figure to mend. A mend removes its entry.
//
// The check of a class fails on a break that neither table names, and on an
// entry of the class that no longer matches a break (a mended figure whose
// entry was left, or an exception no statement needs any more).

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

struct OpenBreak {
  BreakPattern pattern;
  const char* what;  // what is wrong, in one line
};
const std::vector<OpenBreak>& OpenBreaks();

}  // namespace golden
