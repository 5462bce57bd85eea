#pragma once
// The two tables beside the statement invariants (StatementInvariants.h):
//
// - KnownExceptions(): where a rule of the statements makes a figure differ
//   from an invariant on purpose. An entry names the rule's exact figure
//   (an Excuse, which the check works out for each break): a break whose
//   figure is any other is no exception.
// - OpenBreaks(): the breaks the statements show today that no such rule
//   explains, each a wrong figure being mended, named narrowly (class,
//   golden, rule, statement, place, fields, rows). A mend removes its
//   entries.
//
// The check of a class fails on a break that neither table names, and on an
// entry of the class that no longer matches a break (a mended figure whose
// entry was left, or an exception no statement needs any more).

#include "tests/golden/StatementInvariants.h"

#include <QString>

#include <cstdint>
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
  // "hourly", "daily", "ZELT", or one hourly statement: "hourly:07.11.2021"
  const char* statements;
  Places places;
  const char* fields;
  const char* rows;  // row labels
  bool Matches(const QString& className, const QString& golden, const Break& b) const;
  bool NamesClass(const QString& className) const;
};

struct KnownException {
  BreakPattern pattern;
  unsigned exact;  // the Excuse whose figure the break must print; 0: the pattern names the figure itself
  const char* why;
  bool Matches(const QString& className, const QString& golden, const Break& b) const;
};
const std::vector<KnownException>& KnownExceptions();

struct OpenBreak {
  BreakPattern pattern;
  const char* what;  // the wrong figure, in one line
};
const std::vector<OpenBreak>& OpenBreaks();

// The breaks the seeded archives (SeededArchives.h) show today that no
// known exception explains: per class and rule, the fields and the seeds
// that show them. A mend removes its seeds (the check fails on a seed of an
// entry that no longer shows such a break).
struct GeneratedBreak {
  const char* className;
  const char* rule;
  const char* fields;  // blank-separated
  const char* seeds;   // blank-separated numbers
  const char* what;    // the wrong figure, in one line
  bool Matches(const QString& className, const Break& b) const;
  std::vector<std::uint64_t> Seeds() const;
};
const std::vector<GeneratedBreak>& GeneratedBreaks();

// The entry that names a break: a known exception first, else an open
// break; -1 for a table that names none.
struct Listing {
  int exception = -1;
  int open = -1;
  bool Listed() const { return exception >= 0 || open >= 0; }
};
Listing ListingOf(const QString& className, const QString& golden, const Break& b);

}  // namespace golden
