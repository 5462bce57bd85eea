// The statement invariants over archives made from seeds (SeededArchives.h):
// every class's statements of its seeded archives (its variants' too) may
// break an invariant only where the table of known exceptions names the
// rule that makes them, or the table of the seeds' breaks
// (GeneratedBreaks.cpp) the class, rule, field and seed; and every seed of
// that table still shows its break. A failing seed makes a good golden.
// KELVOR_PRINT_BREAKS=1 prints every break found, listed or not, as
// "<class> <rule> <field> seed-<n>: <break>"; KELVOR_SEED=<n> prints that
// seed's scenario and statements; KELVOR_SEEDS_PER_METER=<n> runs n seeds
// of each class instead of the suite's 60; KELVOR_SEED_SHARD=<i>/<n> runs
// the i-th of n shares of them.

#include "tests/golden/InvariantTables.h"
#include "tests/golden/SeededArchives.h"
#include "tests/golden/StatementFacts.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <tuple>

using namespace golden;

// PrintTo(const QString&) for the test's name: StatementInvariantTest.cpp's.
void PrintTo(const QString& text, std::ostream* os);

namespace {

// The fields a class's templates show do not change with the archive:
// asked once per meter setting, season and third channel's roll-over
// limit (a scenario's diameter sets it).
MeterFacts FactsOfFixture(const QX61base& meter, const QString& specName) {
  static std::map<std::tuple<QString, bool, float>, MeterFacts> known;
  const auto key = std::tuple{specName, bool(meter.OtopSezon), meter.Volume3Limit};
  auto it = known.find(key);
  if (it == known.end()) it = known.emplace(key, FactsOf(meter)).first;
  return it->second;
}

struct Found {
  std::uint64_t seed;
  QString spec;
  Break what;
};

// KELVOR_SEED_SHARD=<i>/<n>: only the i-th of n shares of the seeds (by a
// seed's round over the meters), so that one wide run can be spread over
// several processes.
std::pair<std::uint64_t, std::uint64_t> AskedShard() {
  const QStringList parts = qEnvironmentVariable("KELVOR_SEED_SHARD").split(u'/');
  bool okIndex = false, okCount = false;
  if (parts.size() != 2) return {0, 1};
  const std::uint64_t index = parts[0].toULongLong(&okIndex), count = parts[1].toULongLong(&okCount);
  return okIndex && okCount && count > 0 && index < count ? std::pair{index, count} : std::pair<std::uint64_t, std::uint64_t>{0, 1};
}

std::vector<Found> BreaksOfClass(const QString& className) {
  std::vector<Found> found;
  const auto [shard, shards] = AskedShard();
  const std::uint64_t classes = MeterClasses().size();
  for (const SeededCase& c : SeededCases()) {
    if (c.spec.className != className || (c.seed / classes) % shards != shard) continue;
    FixtureMeter fixture = MakeFixtureMeter(c.spec, c.scenario);
    EXPECT_TRUE(fixture.problem.isEmpty()) << c.Name().toStdString() << ": " << fixture.problem.toStdString();
    if (!fixture.meter) continue;
    MeterFacts facts = FactsOfFixture(*fixture.meter, c.spec.name);
    facts.hourArchiveFrom = fixture.hourArchiveFrom;
    facts.hourArchiveTo = fixture.hourArchiveTo;
    facts.archiveFrom = fixture.archiveFrom;
    facts.archiveTo = fixture.archiveTo;
    facts.truth = fixture.truth;
    const StatementSet statements = CollectStatements(std::move(fixture.meter), fixture.run);
    for (const Break& b : FindBreaks(statements, facts)) found.push_back({c.seed, c.spec.name, b});
  }
  return found;
}

std::vector<QString> ClassNames() {
  std::vector<QString> names;
  for (const MeterSpec& s : MeterClasses()) names.push_back(s.className);
  return names;
}

class SeededArchives : public ::testing::TestWithParam<QString> {};

}  // namespace

namespace {

// The scenario of a seed, as its fields would be written in a golden's
// scenario list.
QString Described(const Scenario& s) {
  const auto when = [](const When& w) { return QStringLiteral("{%1, %2, %3}").arg(w.day).arg(w.hour).arg(w.minute); };
  const auto whens = [&](const std::vector<When>& list) {
    QStringList out;
    for (const When& w : list) out << when(w);
    return out.join(u' ');
  };
  const auto days = [](const std::vector<int>& list) {
    QStringList out;
    for (int d : list) out << QString::number(d);
    return out.join(u' ');
  };
  QStringList out;
  out << QStringLiteral("%1-%2-%3, %4 days, %5 before, blocks of %6, caption form %7")
             .arg(s.year)
             .arg(s.month)
             .arg(s.dayOfMonth)
             .arg(s.days)
             .arg(s.daysBefore)
             .arg(s.blockDays)
             .arg(s.captionForm);
  const auto optional = [&](const char* name, const std::optional<When>& w) {
    if (w) out << QLatin1String(name) + QStringLiteral(" ") + when(*w);
  };
  const auto list = [&](const char* name, const QString& items) {
    if (!items.isEmpty()) out << QLatin1String(name) + QStringLiteral(" ") + items;
  };
  optional("hourlyFrom", s.hourlyFrom);
  optional("hourlyTo", s.hourlyTo);
  optional("archiveEnd", s.archiveEnd);
  optional("resetAt", s.resetAt);
  optional("rolloverAt", s.rolloverAt);
  optional("channel3RolloverAt", s.channel3RolloverAt);
  optional("clockStepBack", s.clockStepBack);
  list("moreResets", whens(s.moreResets));
  list("missingHours", whens(s.missingHours));
  list("missingDays", days(s.missingDays));
  list("nanHours", whens(s.nanHours));
  list("hotSupply", whens(s.hotSupply));
  list("hotSupplyDays", days(s.hotSupplyDays));
  list("hotReturnDays", days(s.hotReturnDays));
  list("rejectedTemperatureDays", days(s.rejectedTemperatureDays));
  list("negativeFlow1", whens(s.negativeFlow1));
  list("negativeFlow2", whens(s.negativeFlow2));
  list("negativeChannel3", whens(s.negativeChannel3));
  list("noFlowDays", days(s.noFlowDays));
  list("blankHours", whens(s.blankHours));
  list("blankDays", days(s.blankDays));
  list("doubledHours", whens(s.doubledHours));
  list("doubledDays", days(s.doubledDays));
  list("dippedHours", whens(s.dippedHours));
  if (s.outage) out << QStringLiteral("outage %1 - %2").arg(when(s.outage->from), when(s.outage->to));
  static const char* const integrators[] = {"Heat", "Pipe1", "Pipe2", "Pipe3", "WorkTime"};
  QStringList alone;
  for (const IntegratorReset& r : s.resetsAlone) alone << when(r.at) + u' ' + QLatin1String(integrators[int(r.which)]);
  list("resetsAlone", alone.join(QStringLiteral(", ")));
  if (s.clockStepHours != 1) out << QStringLiteral("clockStepHours %1").arg(s.clockStepHours);
  list("nearQmaxDays", days(s.nearQmaxDays));
  list("nearQminDays", days(s.nearQminDays));
  list("negativeHeat", whens(s.negativeHeat));
  if (s.massesFollowTemperature) out << QStringLiteral("massesFollowTemperature");
  QStringList events;
  for (const EventSpec& e : s.events) events << when(e.at) + (e.end ? QStringLiteral(" end ") : QStringLiteral(" start ")) + QString::number(e.code);
  list("events", events.join(QStringLiteral(", ")));
  if (s.noHourlyRecords) out << QStringLiteral("noHourlyRecords");
  if (s.noRecordsWhileOff) out << QStringLiteral("noRecordsWhileOff");
  if (s.counterThroughFlowErrors) out << QStringLiteral("counterThroughFlowErrors");
  if (s.steadyFlows) out << QStringLiteral("steadyFlows");
  return out.join(u'\n');
}

}  // namespace

namespace {

// KELVOR_SEED=<n>: that seed's meter, scenario and statements, as a golden
// file would hold them, printed by its class's test.
void PrintAskedSeed(const QString& className) {
  bool ok = false;
  const std::uint64_t seed = qEnvironmentVariable("KELVOR_SEED").toULongLong(&ok);
  if (!ok) return;
  for (const SeededCase& c : SeededCases()) {
    if (c.seed != seed || c.spec.className != className) continue;
    FixtureMeter fixture = MakeFixtureMeter(c.spec, c.scenario);
    std::cout << "# " << c.spec.name.toStdString() << ", " << c.Name().toStdString() << '\n'
              << Described(c.scenario).toStdString() << "\n\n"
              << StatementsText(std::move(fixture.meter), fixture.run).toStdString();
  }
}

}  // namespace

TEST_P(SeededArchives, HoldOrAreListed) {
  const QString className = GetParam();
  PrintAskedSeed(className);
  const bool printAll = qEnvironmentVariable("KELVOR_PRINT_BREAKS") == QLatin1String("1");
  std::set<std::pair<std::size_t, std::uint64_t>> seen;  // (entry, seed)
  QStringList unlisted;
  for (const Found& f : BreaksOfClass(className)) {
    const QString seed = QStringLiteral("seed-%1").arg(f.seed);
    // Named as a golden is: the exceptions of a variant's goldens hold for
    // its seeds too.
    const bool excused = ListingOf(className, f.spec + u'-' + seed, f.what).exception >= 0;
    bool listed = excused;
    for (std::size_t i = 0; i < GeneratedBreaks().size() && !excused; ++i) {
      const GeneratedBreak& e = GeneratedBreaks()[i];
      const std::vector<std::uint64_t> seeds = e.Seeds();
      if (!e.Matches(className, f.what) || std::find(seeds.begin(), seeds.end(), f.seed) == seeds.end()) continue;
      seen.insert({i, f.seed});
      listed = true;
    }
    if (printAll)
      std::cout << className.toStdString() << ' ' << f.what.rule.toStdString() << ' ' << f.what.field.toStdString()
                << ' ' << seed.toStdString() << ": " << f.what.Text().toStdString()
                << (excused ? " (exception)" : listed ? " (listed)" : "") << '\n';
    if (!listed) unlisted << seed + QStringLiteral(": ") + f.what.Text();
  }
  EXPECT_TRUE(unlisted.isEmpty()) << unlisted.size() << " breaks of " << className.toStdString()
                                  << "'s seeded archives that no table names:\n"
                                  << unlisted.join(u'\n').toStdString();
  for (std::size_t i = 0; i < GeneratedBreaks().size(); ++i) {
    const GeneratedBreak& e = GeneratedBreaks()[i];
    if (className != QLatin1String(e.className)) continue;
    for (const std::uint64_t seed : e.Seeds())
      EXPECT_TRUE(seen.count({i, seed})) << "seed-" << seed << " no longer shows the " << e.rule << " break of "
                                         << e.className << " in " << e.fields << " (mended? remove the seed): " << e.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, SeededArchives, ::testing::ValuesIn(ClassNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

