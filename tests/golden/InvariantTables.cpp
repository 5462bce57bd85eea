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

bool BreakPattern::NamesClass(const QString& className) const { return Items(classes).contains(className); }

bool BreakPattern::Matches(const QString& className, const QString& golden, const Break& b) const {
  const QString statement = b.statement.section(u' ', 0, 0);
  return NamesClass(className) && AnyMatches(goldens, golden) && AnyMatches(rule, b.rule) &&
         AnyMatches(statements, statement) && (places & In(b.place)) != 0 && AnyMatches(fields, b.field) &&
         AnyMatches(rows, b.row);
}

}  // namespace golden
