// The statement goldens: every meter class the data-file loader (and so the
// meter factory) can make, over the fixture scenarios, writes its hourly,
// daily, ZELT and errors statements with their processing messages, and the
// text must equal its file under tests/golden/statements/. Run with
// KELVOR_REWRITE_GOLDENS=1 to write the files after a wanted change.

#include "tests/golden/GoldenFile.h"
#include "tests/golden/GoldenMeters.h"
#include "tests/golden/StatementDump.h"

#include <gtest/gtest.h>

#include <ostream>

namespace golden {
// The test's name shows the meter's.
void PrintTo(const MeterSpec& spec, std::ostream* os) { *os << spec.name.toStdString(); }
}  // namespace golden

using namespace golden;

namespace {

QString GoldenText(const MeterSpec& spec, const Scenario& scenario, FixtureMeter fixture) {
  const QString head = QStringLiteral("# %1 (%2), scenario %3, caption form %4; empty texts are left out\n\n")
                           .arg(spec.name, spec.className, scenario.name)
                           .arg(scenario.captionForm);
  return head + StatementsText(std::move(fixture.meter), fixture.run);
}

void CheckGolden(const MeterSpec& spec, const Scenario& scenario) {
  SCOPED_TRACE(scenario.name.toStdString());
  FixtureMeter fixture = MakeFixtureMeter(spec, scenario);
  ASSERT_TRUE(fixture.problem.isEmpty()) << fixture.problem.toStdString();
  const QString file = QStringLiteral("statements/%1-%2.txt").arg(spec.name, scenario.name);
  EXPECT_TRUE(MatchesGolden(file, GoldenText(spec, scenario, std::move(fixture))));
}

std::string TestName(const ::testing::TestParamInfo<MeterSpec>& info) {
  std::string name = info.param.name.toStdString();
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

class ClassGolden : public ::testing::TestWithParam<MeterSpec> {};
class VariantGolden : public ::testing::TestWithParam<MeterSpec> {};

}  // namespace

TEST_P(ClassGolden, EveryScenario) {
  for (const Scenario& scenario : Scenarios()) CheckGolden(GetParam(), scenario);
}

// The variants differ in settings the scenario with the most rules at work
// shows best; the volume form changes every statement, with the plain
// captions of the classic templates and either kind of "Итого" blocks, so
// it takes every scenario.
TEST_P(VariantGolden, Scenarios) {
  const MeterSpec& spec = GetParam();
  if (!spec.volumeColumns) {
    CheckGolden(spec, ScenarioNamed(QStringLiteral("errors")));
    return;
  }
  for (const Scenario& scenario : Scenarios()) CheckGolden(spec, scenario);
}

TEST(ExtraGolden, Scenarios) {
  for (const ExtraCase& c : ExtraCases()) CheckGolden(MeterClassNamed(c.meter), c.scenario);
}

INSTANTIATE_TEST_SUITE_P(Statements, ClassGolden, ::testing::ValuesIn(MeterClasses()), TestName);
INSTANTIATE_TEST_SUITE_P(Statements, VariantGolden, ::testing::ValuesIn(MeterVariants()), TestName);
