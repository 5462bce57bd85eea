/*
 * Matches a statement break against the known-exception and open-break tables. Each pattern field
 * is a blank-separated list: an empty or null list matches any value, and an item holding '*'
 * matches as a wildcard.
 */
#include "tests/golden/InvariantTables.h"

#include <QRegularExpression>
#include <QStringList>

namespace golden {

namespace {

QStringList Items(const char* list) {
  return list ? QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts) : QStringList();
}

bool AnyMatches(const char* list, const QString& value) {
  const QStringList items = Items(list);
  if (items.isEmpty()) return true;
  for (const QString& item : items) {
    if (item == value) return true;
    if (item.contains(u'*') &&
        QRegularExpression(QRegularExpression::wildcardToRegularExpression(item)).match(value).hasMatch())
      return true;
  }
  return false;
}

}  // namespace

// Unlike the other fields, an empty class list names no class.
bool BreakPattern::NamesClass(const QString& className) const { return Items(classes).contains(className); }

bool BreakPattern::Matches(const QString& className, const QString& golden, const Break& b) const {
  // A statement such as "hourly 07.11.2021" is matched either by its kind "hourly" or as
  // "hourly:07.11.2021", the form the tables write.
  const QString kind = b.statement.section(u' ', 0, 0);
  const QString statement = QString(b.statement).replace(u' ', u':');
  return NamesClass(className) && AnyMatches(goldens, golden) && AnyMatches(rule, b.rule) &&
         (AnyMatches(statements, kind) || AnyMatches(statements, statement)) && (places & In(b.place)) != 0 &&
         AnyMatches(fields, b.field) && AnyMatches(rows, b.row);
}

bool KnownException::Matches(const QString& className, const QString& golden, const Break& b) const {
  // With exact 0 any figure passes; otherwise the break must carry at least one of those Excuse
  // bits.
  return pattern.Matches(className, golden, b) && (exact == 0 || (b.excuses & exact) != 0);
}

bool GeneratedBreak::Matches(const QString& name, const Break& b) const {
  return name == QLatin1String(className) && b.rule == QLatin1String(rule) && AnyMatches(fields, b.field);
}

std::vector<std::uint64_t> GeneratedBreak::Seeds() const {
  std::vector<std::uint64_t> out;
  for (const QString& item : Items(seeds)) out.push_back(item.toULongLong());
  return out;
}

Listing ListingOf(const QString& className, const QString& golden, const Break& b) {
  Listing l;
  // The loop stops at the first matching entry, so earlier entries win; an open break is only
  // looked up when no exception matched.
  for (std::size_t i = 0; i < KnownExceptions().size() && l.exception < 0; ++i)
    if (KnownExceptions()[i].Matches(className, golden, b)) l.exception = int(i);
  if (l.exception >= 0) return l;
  for (std::size_t i = 0; i < OpenBreaks().size() && l.open < 0; ++i)
    if (OpenBreaks()[i].pattern.Matches(className, golden, b)) l.open = int(i);
  return l;
}

}  // namespace golden
