/*
 * Checks that MeterModelName names each of the six model constants, adds the A suffix only for
 * QX-61/3 with the flag set, and gives an empty string for other numbers.
 */
#include "common/MeterModel.h"

#include <gtest/gtest.h>

namespace {

TEST(MeterModelName, NamesTheSixModelsAndNothingElse) {
  struct Row {
    std::int64_t model;
    bool model3A;
    const char* name;
  };
  const Row rows[] = {
      {kModelQX61_1, false, "QX-61/1"},
      {kModelQX61_2M, false, "QX-61/2M"},
      {kModelQX61_3, false, "QX-61/3"},
      {kModelQX61_3, true, "QX-61/3A"},
      {kModelRW5802, false, "RW5802"},
      {kModelQX61_2, true, "QX-61/2"},  // only a QX-61/3 can be a QX-61/3A
      {0, false, ""},
      {7, false, ""},
      {100, false, ""},  // the adapter's QX57 entries
  };
  for (const Row& row : rows)
    EXPECT_EQ(MeterModelName(row.model, row.model3A), QString::fromLatin1(row.name)) << row.model;
}

}  // namespace
