// The statement goldens: every meter class the data-file loader (and so the
// meter factory) can make, and the variants of their settings, over the
// fixture scenarios, writes its hourly, daily, ZELT and errors statements
// with their processing messages, and the text must equal its file under
// tests/golden/statements/. Run with KELVOR_REWRITE_GOLDENS=1 to write the
// files after a wanted change.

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

void CheckGolden(const GoldenCase& c) {
  SCOPED_TRACE(c.scenario.name.toStdString());
  FixtureMeter fixture = MakeFixtureMeter(c.spec, c.scenario);
  ASSERT_TRUE(fixture.problem.isEmpty()) << fixture.problem.toStdString();
  const QString head = QStringLiteral("# %1 (%2), scenario %3, caption form %4; empty texts are left out\n\n")
                           .arg(c.spec.name, c.spec.className, c.scenario.name)
                           .arg(c.scenario.captionForm);
  EXPECT_TRUE(MatchesGolden(c.FileName(), head + StatementsText(std::move(fixture.meter), fixture.run)));
}

std::string TestName(const ::testing::TestParamInfo<MeterSpec>& info) {
  std::string name = info.param.name.toStdString();
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

class MeterGolden : public ::testing::TestWithParam<MeterSpec> {};

}  // namespace

TEST_P(MeterGolden, Scenarios) {
  for (const GoldenCase& c : GoldenCases())
    if (c.spec.name == GetParam().name) CheckGolden(c);
}

INSTANTIATE_TEST_SUITE_P(Classes, MeterGolden, ::testing::ValuesIn(MeterClasses()), TestName);
INSTANTIATE_TEST_SUITE_P(Variants, MeterGolden, ::testing::ValuesIn(MeterVariants()), TestName);
