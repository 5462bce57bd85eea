// The adapter-data class's own error categories.

#include "meters/lines/Pn7701Modif.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(Pn7701ModifTexts, ErrorCategoriesFollowTheAdapterDataCodeTable) {
  struct Case {
    std::vector<int> codes;
    const char* text;
  };
  const Case cases[] = {
      {{}, ""},
      {{11, 25}, "2,4"},
      {{16, 12, 11, 3}, "1,2,3,4"},
      {{13}, "4"},  // Qmin on the heat meter's own table, "other" here
      {{5, 6, 7, 9, 18, 19, 23, 28, 30, 36}, ""},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<Pn7701Modif>();
    for (int code : c.codes) m->ErrorTotals[code].Seconds = 30.0f;
    m->ErrorTotals[0].Seconds = 120.0f;
    QString text = QStringLiteral("earlier");
    float seconds = 0.0f;
    m->GetErrorCategoriesText(text, seconds);
    EXPECT_EQ(text, QLatin1String(c.text));
    EXPECT_EQ(seconds, 120.0f);
  }
}

}  // namespace
