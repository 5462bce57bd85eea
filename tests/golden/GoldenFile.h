#pragma once
// Text compared with a file under tests/golden/. With KELVOR_REWRITE_GOLDENS=1
// in the environment the file is written instead (and the test passes); a
// rewritten golden is reviewed in the commit's diff like code.

#include <QString>

#include <gtest/gtest.h>

namespace golden {

// The file's path under tests/golden/ of the source tree.
QString GoldenPath(const QString& relative);

// Success when `actual` equals the file's text, else a failure naming the
// file and showing the first lines that differ.
::testing::AssertionResult MatchesGolden(const QString& relative, const QString& actual);

// The first differing lines of two texts, for a failure message; empty when
// they are equal.
QString FirstDifferences(const QString& expected, const QString& actual, int maxLines = 12);

}  // namespace golden
