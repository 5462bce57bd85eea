#include "platform/report/LazyTemplate.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

using namespace platform;

// Set-up waiting for the report runs on it once it is loaded, whether it was
// asked for before the first use or after; the loader runs once.
TEST(LazyTemplate, LoadsAtFirstUseAndSetsItUp) {
  int loads = 0;
  LazyTemplate lazy([&] {
    ++loads;
    return std::make_unique<TfrxReport>();
  });
  std::vector<TfrxReport*> setUp;
  lazy.WhenLoaded([&](TfrxReport& r) { setUp.push_back(&r); });
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(setUp.empty());

  TfrxReport* report = lazy.get();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(setUp, std::vector<TfrxReport*>{report}) << "set up before it is handed out";
  lazy.WhenLoaded([&](TfrxReport& r) { setUp.push_back(&r); });
  EXPECT_EQ(setUp, (std::vector<TfrxReport*>{report, report}));
  EXPECT_EQ(&*lazy, report);
  EXPECT_EQ(loads, 1);
}

TEST(LazyTemplate, AFailingLoaderFailsTheUseAndIsTriedAgain) {
  int loads = 0;
  LazyTemplate lazy([&]() -> std::unique_ptr<TfrxReport> {
    if (++loads == 1) throw Exception(QStringLiteral("broken"));
    return std::make_unique<TfrxReport>();
  });
  EXPECT_THROW(lazy.get(), Exception);
  EXPECT_NE(lazy.get(), nullptr);
  EXPECT_THROW(LazyTemplate().get(), Exception) << "no loader";
}
