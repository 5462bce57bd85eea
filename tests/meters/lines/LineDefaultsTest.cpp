// The liquid-meter and adapter-data classes after construction: the
// defaults of their bases, and what marks adapter data.

#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct DefaultsCase {
  const char* name;
  std::function<std::unique_ptr<QX61Normal>()> make;
  std::uint32_t modified;
  std::uint32_t dataSource;
  bool modifMemoryMap;  // QX61Modif's 1024-block rings, else the normal firmware's
};

void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.name; }

class LineDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(LineDefaults, AreThoseOfTheBaseAndTheClass) {
  const DefaultsCase& c = GetParam();
  const std::unique_ptr<QX61Normal> meter = c.make();
  EXPECT_EQ(meter->Modified, c.modified);
  EXPECT_EQ(meter->DataSource, c.dataSource);
  EXPECT_EQ(meter->FormatVersion, 1u);
  const MemoryMapTable& expected = c.modifMemoryMap ? kModifMemoryMap : kNormalMemoryMap;
  for (std::size_t s = 0; s < expected.size(); ++s) EXPECT_EQ(meter->MemoryMap[s].EndBlock, expected[s].EndBlock);
  EXPECT_EQ(meter->EventFirstBlock, c.modifMemoryMap ? kModifEventFirstBlock : kNormalEventFirstBlock);
  EXPECT_FALSE(meter->IsModification411());
  EXPECT_EQ(meter->HasChannel3, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, LineDefaults,
    ::testing::Values(
        DefaultsCase{"RW58Normal", [] { return std::make_unique<RW58Normal>(); }, 0, 0, false},
        DefaultsCase{"RW58Modif", [] { return std::make_unique<RW58Modif>(); }, 1, 0, true},
        // Adapter data keeps the normal firmware's records but counts as
        // modified, taken from an adapter without version answer.
        DefaultsCase{"Pn7701Modif", [] { return std::make_unique<Pn7701Modif>(); }, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
