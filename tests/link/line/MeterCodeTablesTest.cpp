/*
 * Checks the DN and Qmax lookups by DN index, by code and index, and by DN, including inputs
 * outside the tables.
 */
#include "link/line/MeterCodeTables.h"

#include <gtest/gtest.h>

namespace {

// Indices 0 to 11 have values of their own; 12 and every index outside the table, negative ones
// too, give 10.
TEST(MeterCodeTables, DnByIndex) {
  const struct {
    int index, dn;
  } cases[] = {{0, 10}, {1, 15}, {5, 80}, {10, 400}, {11, 6}, {12, 10}, {127, 10}, {-1, 10}, {-128, 10}};
  for (const auto& c : cases) EXPECT_EQ(DnByIndex(c.index), c.dn) << c.index;
}

// Code 11 gives the same 4000 as code 10 at index 10, so codes above 10 are clamped to 10.
TEST(MeterCodeTables, QmaxByCodeCutsAndClampsItsIndices) {
  const struct {
    int code, index;
    float qmax;
  } cases[] = {
      {0, 0, 0.25f},  {10, 0, 2.5f},   {8, 1, 4.0f},   {8, 2, 10.0f},  {6, 4, 25.0f},
      {10, 10, 4000}, {11, 10, 4000},  {0, 11, 400},   // DN index 11 uses the DN 400 row
      {127, 127, 4000}, {-1, 2, 1.6f}, {3, -5, 0.5f},  // negative codes count as 0
  };
  for (const auto& c : cases) EXPECT_EQ(QmaxByCode(c.code, c.index), c.qmax) << c.code << ',' << c.index;
}

// DN 6, which index 11 gives, yields 2.5 like DN 10, not a value from the DN 400 row that
// QmaxByCode uses for index 11.
TEST(MeterCodeTables, QmaxByDn) {
  EXPECT_EQ(QmaxByDn(15), 6.0f);
  EXPECT_EQ(QmaxByDn(80), 160.0f);
  EXPECT_EQ(QmaxByDn(400), 4000.0f);
  EXPECT_EQ(QmaxByDn(10), 2.5f);
  EXPECT_EQ(QmaxByDn(6), 2.5f);
}

}  // namespace
