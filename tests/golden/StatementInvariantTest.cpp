// The statement invariants over every golden: each class's statements,
// in every scenario and variant its goldens run, may break an invariant
// only where the table of known exceptions names the rule that makes them
// (with the figure it makes), or the table of open breaks the wrong figure;
// and every entry of the class in either table still matches a break.
// KELVOR_PRINT_BREAKS=1 prints every break found, listed or not.

#include "tests/golden/GoldenMeters.h"
#include "tests/golden/InvariantTables.h"
#include "tests/golden/StatementFacts.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

using namespace golden;

// The test's name shows the class's.
void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

struct Found {
  QString golden;
  Break what;
};

QString GoldenName(const GoldenCase& c) { return c.spec.name + u'-' + c.scenario.name; }

std::vector<Found> BreaksOfClass(const QString& className) {
  std::vector<Found> found;
  for (const GoldenCase& c : GoldenCases()) {
    if (c.spec.className != className) continue;
    FixtureMeter fixture = MakeFixtureMeter(c.spec, c.scenario);
    EXPECT_TRUE(fixture.problem.isEmpty()) << GoldenName(c).toStdString() << ": " << fixture.problem.toStdString();
    if (!fixture.meter) continue;
    MeterFacts facts = FactsOf(*fixture.meter);
    facts.hourArchiveFrom = fixture.hourArchiveFrom;
    facts.hourArchiveTo = fixture.hourArchiveTo;
    facts.archiveFrom = fixture.archiveFrom;
    facts.archiveTo = fixture.archiveTo;
    facts.truth = fixture.truth;
    const StatementSet statements = CollectStatements(std::move(fixture.meter), fixture.run);
    for (const Break& b : FindBreaks(statements, facts)) found.push_back({GoldenName(c), b});
  }
  return found;
}

std::vector<QString> ClassNames() {
  std::vector<QString> names;
  for (const MeterSpec& s : MeterClasses()) names.push_back(s.className);
  return names;
}

class Invariants : public ::testing::TestWithParam<QString> {};

}  // namespace

TEST_P(Invariants, HoldOrAreListed) {
  const QString className = GetParam();
  const std::vector<Found> found = BreaksOfClass(className);
  std::set<int> usedExceptions, usedOpen;
  QStringList unlisted;
  const bool printAll = qEnvironmentVariable("KELVOR_PRINT_BREAKS") == QLatin1String("1");
  for (const Found& f : found) {
    const Listing listing = ListingOf(className, f.golden, f.what);
    if (printAll)
      std::cout << className.toStdString() << ' ' << f.golden.toStdString() << ": " << f.what.Text().toStdString()
                << (listing.exception >= 0 ? " (exception)" : listing.open >= 0 ? " (open)" : "") << '\n';
    usedExceptions.insert(listing.exception);
    usedOpen.insert(listing.open);
    if (!listing.Listed()) unlisted << f.golden + QStringLiteral(": ") + f.what.Text();
  }
  EXPECT_TRUE(unlisted.isEmpty()) << unlisted.size() << " breaks of " << className.toStdString()
                                  << " that no table names:\n"
                                  << unlisted.join(u'\n').toStdString();
  for (std::size_t i = 0; i < KnownExceptions().size(); ++i) {
    if (KnownExceptions()[i].pattern.NamesClass(className)) {
      EXPECT_TRUE(usedExceptions.count(int(i))) << "known exception no longer seen for " << className.toStdString()
                                                << ": " << KnownExceptions()[i].why;
    }
  }
  for (std::size_t i = 0; i < OpenBreaks().size(); ++i) {
    if (OpenBreaks()[i].pattern.NamesClass(className)) {
      EXPECT_TRUE(usedOpen.count(int(i))) << "open break of " << className.toStdString()
                                          << " no longer seen (mended? remove its entry): " << OpenBreaks()[i].what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, Invariants, ::testing::ValuesIn(ClassNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
