// The texts the parameters dialog shows for the meter's two temperatures:
// what is shown reads back to what the meter holds (the dialog writes back
// what it shows).

#include "reports/DailyParamsLogic.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyParamsTexts, TheColdWaterTemperatureShowsItsShortestExactText) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {5.0f, "5"}, {15.0f, "15"}, {7.3f, "7.3"}, {0.1f, "0.1"}, {-49.99f, "-49.99"}, {12.345678f, "12.345678"},
  };
  for (const auto& c : cases) EXPECT_EQ(TholWaterText(c.value), c.text) << c.value;
  // Every value of the dialog's range in hundredths reads back exactly.
  for (int i = -5000; i <= 5000; ++i) {
    const float value = static_cast<float>(i) / 100.0f;
    float back = 0;
    ASSERT_TRUE(ReadParamValue(TholWaterText(value), back)) << value;
    ASSERT_EQ(back, value) << TholWaterText(value).toStdString();
  }
}

TEST(DailyParamsTexts, TheAirTemperatureShowsOneDecimalWithoutTwoDigitRounding) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {-25.5f, "-25.5"}, {-3.5f, "-3.5"}, {12.34f, "12.3"}, {0.0f, "0.0"}, {-60.0f, "-60.0"}, {29.96f, "30.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(AirTText(c.value), c.text) << c.value;
}

}  // namespace
