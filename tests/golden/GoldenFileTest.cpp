// What a failing golden shows: the first lines that differ, numbered, with
// a missing line named as such.

#include "tests/golden/GoldenFile.h"

#include <gtest/gtest.h>

using golden::FirstDifferences;

TEST(GoldenFile, ShowsTheFirstDifferingLines) {
  struct Case {
    const char* label;
    QString golden, now;
    int maxLines;
    QString shown;
  };
  const Case cases[] = {
      {"equal texts", "a\nb\n", "a\nb\n", 12, ""},
      {"a changed line", "a\nb\nc\n", "a\nB\nc\n", 12, "line 2\n  golden: b\n  now:    B\n"},
      {"a line more", "a\n", "a\nz", 12, "line 2\n  golden: \n  now:    z\n"},
      {"a line less", "a\nb\nc", "a\nb", 12, "line 3\n  golden: c\n  now:    <end of text>\n"},
      {"only the first ones", "1\n2\n3\n", "x\ny\nz\n", 2, "line 1\n  golden: 1\n  now:    x\nline 2\n  golden: 2\n  now:    y\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstDifferences(c.golden, c.now, c.maxLines), c.shown) << c.label;
}
