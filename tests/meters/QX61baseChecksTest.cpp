/*
 * Drives QX61base's value checks, counter increments and message texts through a BareMeter, one
 * table of cases per test. Each case is run on a fresh meter, so no limit, flag or posted message
 * carries over from another case. A Checked meter hooks OnProcessingStage and keeps every stage,
 * message and hint in the order posted, and the tests compare them to the exact expected texts.
 * Range checks and increments are reached through member-function pointers, so one loop serves
 * every method that shares a signature. The limits a check or an increment reads (HeatLimit,
 * VolumeLimit, Qmax values) are set on the meter before the call.
 */
#include "meters/ParameterCodes.h"
#include "meters/QX61base.h"
#include "platform/DateTime.h"

#include "tests/meters/BareMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::TDateTime;

// NaN for an impossible date: every message that carries it then differs.
TDateTime At(int year, int month, int day, int hour, int minute, int second) {
  // Both outputs start at 0 so nothing undefined is added. If either encoding fails, the quiet NaN
  // is returned instead.
  TDateTime date = 0, time = 0;
  // The `||` short-circuits, so the time is not encoded when the date already failed.
  if (!platform::TryEncodeDate(year, month, day, date) ||
      !platform::TryEncodeTime(hour, minute, second, 0, time))
    return std::numeric_limits<double>::quiet_NaN();
  // The date part holds whole days and the time part a fraction of one, so their sum is the
  // moment; for Midnight the fraction is 0.
  return date + time;
}

// Functions, not constants: the calendar's own tables may not be set up
// while this file's constants are.
TDateTime Midnight() { return At(2021, 7, 27, 0, 0, 0); }
// A time other than midnight makes the messages end in "13:05:09"; at Midnight the expected texts
// end in the date and a trailing space instead.
TDateTime Afternoon() { return At(2021, 7, 27, 13, 5, 9); }

// Expected as the hint of every message a range check or an error-hours check posts.
const std::string SuspiciousHint =
    "Возможен сбой памяти теплосчетчика или ошибка в работе системы теплоснабжения";
// Expected as the hint of every message CheckIntegratorReadings posts.
const std::string MemoryFaultHint =
    "Возможен сбой памяти теплосчетчика или ошибка считывания данных";
// Expected as the hint of every reset message.
const std::string ResetHint =
    "Возможно, показания интегратора были сброшены вручную при настройке теплосчётчика, либо "
    "теплосчётчик неисправен.";

// One call of OnProcessingStage, with its three arguments kept as passed.
struct Posted {
  int stage;
  QString message;
  QString hint;
};

// A meter whose processing messages are kept in order.
struct Checked {
  // The meter lives on the heap and is owned here, so the callback below and the tests reach the
  // same object through `meter`.
  std::unique_ptr<BareMeter> meter = std::make_unique<BareMeter>();
  std::vector<Posted> posted;

  Checked() {
    // The lambda captures `this`, so moving a Checked would leave the callback appending to the
    // moved-from object's vector; each test builds its Checked in place and never moves it.
    meter->OnProcessingStage = [this](int stage, const QString& message, const QString& hint) {
      // Appending keeps the order of the posts, which IntegratorReadings relies on when it indexes
      // `posted[i]`.
      posted.push_back({stage, message, hint});
    };
  }
};

// ---------------------------------------------------------------- range checks

using RangeCheck = void (QX61base::*)(float&, bool&, int, int, TDateTime);

// Each case gives the value in, the value and flag expected out, and the one message expected, or
// none. In range, a value is kept. A failing value becomes 0 with the flag false. Some values in
// range are adjusted with the flag still true: a pressure below 0.001 MPa becomes 0, and work
// times are cut to the period.
TEST(QX61baseChecks, RangeChecks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* label;
    RangeCheck check;
    float in;
    int paramCode;
    TDateTime when;
    float out;
    bool ok;
    // The flag and value are still checked when this is null; only the posts are then expected to
    // be empty.
    const char* message;  // null: nothing posted
  };
  // Bounds seen here are inclusive: temperature 0..200, T3 −70..150, flow up to 5000, heat and
  // mass up to 1e7, pressure up to 10. Work-time messages show hours: 259201 s / 3600 is 72.0003,
  // printed "72.000", and 4081 s gives 1.1336, printed "1.134". A day's 90000 s is cut to 86400
  // with no message. An unknown parameter code still fails and posts, with an empty name and unit
  // ("=300.00 ").
  const Case cases[] = {
      {"temperature at 0", &QX61base::CheckTemperature, 0.0f, ParamT1, Midnight(), 0.0f, true,
       nullptr},
      {"temperature at 200", &QX61base::CheckTemperature, 200.0f, ParamT1, Midnight(), 200.0f, true,
       nullptr},
      {"temperature above 200, midnight: no time", &QX61base::CheckTemperature, 200.01f, ParamT1,
       Midnight(), 0.0f, false,
       "Неверное значение температуры (T1=200.01 град) за 27-Июль-2021 "},
      {"temperature below 0, afternoon: with time", &QX61base::CheckTemperature, -0.5f, ParamT2,
       Afternoon(), 0.0f, false,
       "Неверное значение температуры (T2=-0.50 град) за 27-Июль-2021 13:05:09"},
      {"temperature NaN", &QX61base::CheckTemperature, nan, ParamT1, Midnight(), 0.0f, false,
       "Неверное значение температуры (T1=NAN град) за 27-Июль-2021 "},
      {"unknown parameter code", &QX61base::CheckTemperature, 300.0f, 99, Midnight(), 0.0f, false,
       "Неверное значение температуры (=300.00 ) за 27-Июль-2021 "},
      {"temperature 3 at -70", &QX61base::CheckTemperature3, -70.0f, ParamT3, Midnight(), -70.0f,
       true, nullptr},
      {"temperature 3 at 150", &QX61base::CheckTemperature3, 150.0f, ParamT3, Midnight(), 150.0f,
       true, nullptr},
      {"temperature 3 below -70", &QX61base::CheckTemperature3, -70.01f, ParamT3, Midnight(), 0.0f,
       false, "Неверное значение температуры (T3=-70.01 град) за 27-Июль-2021 "},
      {"temperature 3 above 150", &QX61base::CheckTemperature3, 150.5f, ParamT3, Midnight(), 0.0f,
       false, "Неверное значение температуры (T3=150.50 град) за 27-Июль-2021 "},
      {"flow at 5000", &QX61base::CheckFlow, 5000.0f, ParamQ1, Midnight(), 5000.0f, true, nullptr},
      {"flow above 5000", &QX61base::CheckFlow, 5000.5f, ParamQ2, Midnight(), 0.0f, false,
       "Неверное расхода теплоносителя (Q2=5000.500 M3/ч) за 27-Июль-2021 "},
      {"heat at 1e7", &QX61base::CheckHeat, 1e7f, ParamHeat, Midnight(), 1e7f, true, nullptr},
      {"heat below 0", &QX61base::CheckHeat, -1.0f, ParamHeat, Midnight(), 0.0f, false,
       "Неверное значение количества теплоты (E=-1.000 ГКал) за 27-Июль-2021 "},
      {"mass at 1e7", &QX61base::CheckVolumeMass, 1e7f, ParamM1, Midnight(), 1e7f, true, nullptr},
      {"mass above 1e7", &QX61base::CheckVolumeMass, 10000001.0f, ParamM1, Midnight(), 0.0f, false,
       "Неверное значение объёма (массы) теплоносителя (M1=10000001.000 тонн) за 27-Июль-2021 "},
      {"hot-water volume above 1e7", &QX61base::CheckVolumeMass, 11000000.0f,
       ParamHotWaterVolume, Afternoon(), 0.0f, false,
       "Неверное значение объёма (массы) теплоносителя (Vгв<40°C=11000000.000 M3) за "
       "27-Июль-2021 13:05:09"},
      {"pressure below 0 becomes 0", &QX61base::CheckPressure, -3.0f, ParamP1, Midnight(), 0.0f,
       true, nullptr},
      {"pressure below 0.001 becomes 0", &QX61base::CheckPressure, 0.0009f, ParamP1, Midnight(),
       0.0f, true, nullptr},
      {"pressure at 0.001 kept", &QX61base::CheckPressure, 0.001f, ParamP1, Midnight(), 0.001f,
       true, nullptr},
      {"pressure at 10", &QX61base::CheckPressure, 10.0f, ParamP2, Midnight(), 10.0f, true,
       nullptr},
      {"pressure above 10", &QX61base::CheckPressure, 10.5f, ParamP1, Midnight(), 0.0f, false,
       "Неверное значение давления (p1=10.50 МПа) за 27-Июль-2021 "},
      {"day's work time kept", &QX61base::CheckDailyWorkTime, 3000.0f, ParamWorkTime, Midnight(),
       3000.0f, true, nullptr},
      {"day's work time cut to 86400", &QX61base::CheckDailyWorkTime, 90000.0f, ParamWorkTime,
       Midnight(), 86400.0f, true, nullptr},
      {"day's work time at 259200 cut", &QX61base::CheckDailyWorkTime, 259200.0f, ParamWorkTime,
       Midnight(), 86400.0f, true, nullptr},
      {"day's work time above 259200", &QX61base::CheckDailyWorkTime, 259201.0f, ParamWorkTime,
       Midnight(), 0.0f, false,
       "Неверное значение времени наработки за сутки (Время наработки=72.000 час) за "
       "27-Июль-2021 "},
      {"day's work time below 0", &QX61base::CheckDailyWorkTime, -1.0f, ParamWorkTime, Midnight(),
       0.0f, false,
       "Неверное значение времени наработки за сутки (Время наработки=0.000 час) за "
       "27-Июль-2021 "},
      {"hour's work time kept", &QX61base::CheckHourlyWorkTime, 1800.0f, ParamWorkTime, Midnight(),
       1800.0f, true, nullptr},
      {"hour's work time cut to 3600", &QX61base::CheckHourlyWorkTime, 3700.0f, ParamWorkTime,
       Midnight(), 3600.0f, true, nullptr},
      {"hour's work time at 4080 cut", &QX61base::CheckHourlyWorkTime, 4080.0f, ParamWorkTime,
       Midnight(), 3600.0f, true, nullptr},
      {"hour's work time above 4080", &QX61base::CheckHourlyWorkTime, 4081.0f, ParamWorkTime,
       Afternoon(), 0.0f, false,
       "Неверное значение времени наработки за час (Время наработки=1.134 час) за 27-Июль-2021 "
       "13:05:09"},
  };
  // A new Checked per case, so `posted` starts empty and the default limits of BareMeter apply.
  for (const Case& c : cases) {
    Checked m;
    float value = c.in;
    // The flag starts opposite to the expected one, so a check that left it unwritten would fail
    // the case.
    bool ok = !c.ok;
    (m.meter.get()->*c.check)(value, ok, c.paramCode, StageTotals, c.when);
    // Compared exactly: every expected output is either the input unchanged, 0, or a cut value
    // such as 86400.
    EXPECT_EQ(value, c.out) << c.label;
    EXPECT_EQ(ok, c.ok) << c.label;
    // A clipped or zeroed value with no message is accepted; only an out-of-range value posts.
    if (!c.message) {
      EXPECT_TRUE(m.posted.empty()) << c.label;
      continue;
    }
    // ASSERT stops the case before `posted[0]` is read from an empty or overfull vector.
    ASSERT_EQ(m.posted.size(), 1u) << c.label;
    // The stage given to the check, StageTotals, is the one posted with its message.
    EXPECT_EQ(m.posted[0].stage, StageTotals) << c.label;
    EXPECT_EQ(m.posted[0].message.toStdString(), c.message) << c.label;
    EXPECT_EQ(m.posted[0].hint.toStdString(), SuspiciousHint) << c.label;
  }
}

// A record's hours of a flow error: the ranges of its hour's (its day's)
// operating time, in hours.
TEST(QX61baseChecks, ErrorHours) {
  // Same shape as the range checks, with `daily` choosing between the hour's bounds and the day's
  // bounds and their wordings.
  struct Case {
    const char* label;
    float in;
    bool daily;
    float out;
    bool ok;
    const char* message;  // null: nothing posted
  };
  // An hour's error time of 1.1 h is cut to 1 h and a day's 30 h to 24 h, silently; far above or
  // below 0 fails. The message carries the time for a day's value as well, since Afternoon is
  // passed.
  const Case cases[] = {
      {"an hour's, kept", 0.25f, false, 0.25f, true, nullptr},
      {"an hour's, a little above the hour: cut to it", 1.1f, false, 1.0f, true, nullptr},
      {"an hour's, far above the hour", 12345.5f, false, 0.0f, false,
       "Неверное значение времени ошибки за час (Tmin=12345.500 час) за 27-Июль-2021 13:05:09"},
      {"a day's, cut to the day", 30.0f, true, 24.0f, true, nullptr},
      {"a day's, far above the day", 181741.75f, true, 0.0f, false,
       "Неверное значение времени ошибки за сутки (Tmin=181741.750 час) за 27-Июль-2021 "
       "13:05:09"},
      {"a day's, below 0", -0.5f, true, 0.0f, false,
       "Неверное значение времени ошибки за сутки (Tmin=-0.500 час) за 27-Июль-2021 13:05:09"},
  };
  for (const Case& c : cases) {
    Checked m;
    float value = c.in;
    bool ok = !c.ok;
    // The stage here is StageFillTable, and Tmin is the name printed for ParamTminHours.
    m.meter->CheckErrorHours(value, ok, ParamTminHours, StageFillTable, Afternoon(), c.daily);
    EXPECT_EQ(value, c.out) << c.label;
    EXPECT_EQ(ok, c.ok) << c.label;
    // The count is asserted before indexing, and no message is expected for any case that passes.
    ASSERT_EQ(m.posted.size(), c.message ? 1u : 0u) << c.label;
    if (c.message) {
      EXPECT_EQ(m.posted[0].message.toStdString(), c.message) << c.label;
    }
  }
}

// Only ParamHeat2's name depends on the heat scheme: schemes 2 and 7 give "Eгвс", 4, 5, 6 and 9
// give "Eподп", and the rest give "E". ParamHeat stays "E" even under scheme 2, and codes 0 and 99
// give an empty name and unit.
TEST(QX61baseChecks, ParameterNamesThatDependOnTheHeatScheme) {
  struct Case {
    int paramCode;
    int heatScheme;
    const char* name;
    const char* unit;
  };
  const Case cases[] = {
      {ParamHeat2, 0, "E", "ГКал"},     {ParamHeat2, 1, "E", "ГКал"},
      {ParamHeat2, 2, "Eгвс", "ГКал"},  {ParamHeat2, 3, "E", "ГКал"},
      {ParamHeat2, 4, "Eподп", "ГКал"}, {ParamHeat2, 5, "Eподп", "ГКал"},
      {ParamHeat2, 6, "Eподп", "ГКал"}, {ParamHeat2, 7, "Eгвс", "ГКал"},
      {ParamHeat2, 8, "E", "ГКал"},     {ParamHeat2, 9, "Eподп", "ГКал"},
      {ParamHeat, 2, "E", "ГКал"},      {0, 0, "", ""},
      {99, 4, "", ""},
  };
  for (const Case& c : cases) {
    // The call needs no meter, so no fixture is built.
    const ParameterNameUnit p = ParameterNameAndUnit(c.paramCode, c.heatScheme);
    EXPECT_EQ(p.Name.toStdString(), c.name) << c.paramCode << " scheme " << c.heatScheme;
    EXPECT_EQ(p.Unit.toStdString(), c.unit) << c.paramCode << " scheme " << c.heatScheme;
  }
}

// ---------------------------------------------------------------- integrator readings

TEST(QX61baseChecks, IntegratorReadings) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* label;
    float heat, v1, v2, hours;
    std::vector<const char*> messages;
  };
  // Every bound here is inclusive. The messages come in the order T, E, V1, V2, whatever order the
  // arguments take, and each carries the time as "13-05-09". Operating hours are not held to
  // HeatLimit: 12000 h passes and 100000 h fails. A NaN heat is printed "NAN".
  const Case cases[] = {
      {"all at their bounds", 9999.999f, 99999.99f, 0.0f, 99999.99f, {}},
      {"all zero", 0.0f, 0.0f, 0.0f, 0.0f, {}},
      {"all outside: in the order T, E, V1, V2",
       10000.5f,
       -0.5f,
       100000.5f,
       -1.0f,
       {"Неверное значение времени наработки T 13-05-09:-1.000",
        "Неверное значение интегратора к-ва теплоты E на 13-05-09:10000.500",
        "Неверное значение интегратора объема V1 (массы M1) теплоносителя на 13-05-09:-0.500",
        "Неверное значение интегратора объема V2(массы M2) теплоносителя на 13-05-09:100000.500"}},
      // The operating hours have their own counter's range: a meter that ran
      // past the small pipes' heat limit in hours is not faulty.
      {"hours above the heat limit", 1.0f, 1.0f, 1.0f, 12000.0f, {}},
      {"hours past the counter's roll-over",
       1.0f,
       1.0f,
       1.0f,
       100000.0f,
       {"Неверное значение времени наработки T 13-05-09:100000.000"}},
      {"heat NaN", nan, 1.0f, 1.0f, 1.0f,
       {"Неверное значение интегратора к-ва теплоты E на 13-05-09:NAN"}},
  };
  for (const Case& c : cases) {
    Checked m;
    // Both limits are set on each fresh meter before the call, since the readings are judged
    // against them.
    m.meter->HeatLimit = 9999.999f;
    m.meter->VolumeLimit = 99999.99f;
    m.meter->CheckIntegratorReadings(Afternoon(), c.heat, c.v1, c.v2, c.hours);
    // An exact count: an extra or a missing message fails the case before any text is compared.
    ASSERT_EQ(m.posted.size(), c.messages.size()) << c.label;
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      // Every integrator message goes out at StageIntegrators with the memory-fault hint, not the
      // range checks' hint.
      EXPECT_EQ(m.posted[i].stage, StageIntegrators) << c.label;
      EXPECT_EQ(m.posted[i].message.toStdString(), c.messages[i]) << c.label;
      EXPECT_EQ(m.posted[i].hint.toStdString(), MemoryFaultHint) << c.label;
    }
  }
}

// Both validity tests accept 0 and the limit itself, and reject anything below 0 or above the
// limit.
TEST(QX61baseChecks, ReadingValidityBounds) {
  auto m = std::make_unique<BareMeter>();
  m->HeatLimit = 9999.999f;
  m->VolumeLimit = 99999.99f;
  EXPECT_TRUE(m->IsHeatReadingValid(0.0f));
  EXPECT_TRUE(m->IsHeatReadingValid(9999.999f));
  EXPECT_FALSE(m->IsHeatReadingValid(10000.0f));
  EXPECT_FALSE(m->IsHeatReadingValid(-0.001f));
  EXPECT_TRUE(m->IsVolumeReadingValid(99999.99f));
  EXPECT_FALSE(m->IsVolumeReadingValid(100000.0f));
  EXPECT_FALSE(m->IsVolumeReadingValid(-0.001f));
}

// ---------------------------------------------------------------- increments

using Increment = float (QX61base::*)(int, bool&, float, float) const;

// Used as the expected result of a work-time increment that yields no number; compared with
// std::isnan below.
constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();

// Each case calls one increment with the hours between readings, the later and earlier readings,
// and the expected result and reset flag. A reading that dropped rolls over when the earlier one
// plus what the hours could add reaches the limit. It is a reset when the later reading is no more
// than the hours could add since 0, and is otherwise returned as the negative drop.
TEST(QX61baseChecks, Increments) {
  struct Case {
    const char* label;
    Increment op;
    int hours;
    float later, earlier;
    float expected;
    bool reset;
    // Zero means exact equality; a nonzero value switches to EXPECT_NEAR.
    float tolerance = 0.0f;
    // Runs after the shared fixture, so it overrides only the limits it sets.
    void (*setup)(QX61base&) = nullptr;
  };
  // Every limit and ceiling differs, so a case fails when an increment takes
  // another one's.
  const auto fixture = [](QX61base& m) {
    m.HeatPerHourMax = 0.5f;
    m.HeatLimit = 1000.0f;
    m.HeatLimitGcal = 800.0f;
    m.QmaxPerHour = 10.0f;
    m.VolumeLimit = 100000.0f;
    m.Qmax3 = 2.0f;
    m.Volume3Limit = 99999.99f;
  };
  // Worked numbers, heat with limit 1000 and 0.5 per hour: 990 plus 20 h × 0.5 reaches 1000, so 3
  // after 990 is 1000 − 990 + 3 = 13. With 19 h, 990 + 9.5 falls short and 3 ≤ 9.5, so it is a
  // reset returning 3. Volume with Qmax 10: 99900 + 10 h × 10 = 100000 gives 150; with 9 h, 90 ≤
  // 90 is still a reset. Volume 3 with Qmax3 2 over 5 h: 99999.99 − 99990 + 4 = 13.99. With Qmax3
  // 0 no ceiling applies, and the drop is returned with no reset. Work time allows 2 h in 1 h and
  // 30 h in 24 h, but 2.5 h in 1 h gives no number. A work time a minute short of the limit does
  // not roll over, and 0.5 ≤ 1 h makes it a reset.
  const Case cases[] = {
      {"heat: grown", &QX61base::HeatIncrement, 1, 100.5f, 100.0f, 0.5f, false},
      {"heat: unchanged", &QX61base::HeatIncrement, 1, 100.0f, 100.0f, 0.0f, false},
      {"heat: reaches the limit in time, roll-over", &QX61base::HeatIncrement, 20, 3.0f, 990.0f,
       13.0f, false},
      {"heat: an hour short of the limit, reset", &QX61base::HeatIncrement, 19, 3.0f, 990.0f, 3.0f,
       true},
      {"heat: roll-over near the limit", &QX61base::HeatIncrement, 24, 5.0f, 9999.0f, 5.999f,
       false, 1e-3f,
       [](QX61base& m) {
         // The heat limit of 9999.999 with 0.84 per hour lets 24 h from 9999 reach the limit, so 5
         // after it is 9999.999 − 9999 + 5 = 5.999.
         m.HeatPerHourMax = 0.84f;
         m.HeatLimit = 9999.999f;
       }},
      {"heat: drop far from the limit, reset", &QX61base::HeatIncrement, 24, 5.0f, 100.0f, 5.0f,
       true, 0.0f,
       [](QX61base& m) {
         // Same limits, but 100 + 24 × 0.84 is far below the limit and 5 ≤ 20.16, so the drop to 5
         // is a reset.
         m.HeatPerHourMax = 0.84f;
         m.HeatLimit = 9999.999f;
       }},
      // Left above what its hours could add since 0: a reading gone back,
      // not a counter starting again.
      {"heat: a drop to more than the hours could add, no reset", &QX61base::HeatIncrement, 2,
       99.0f, 100.0f, -1.0f, false},
      {"heat Gcal: grown", &QX61base::HeatIncrementGcal, 1, 12.25f, 12.0f, 0.25f, false},
      {"heat Gcal: roll-over at its own limit", &QX61base::HeatIncrementGcal, 20, 3.0f, 790.0f,
       13.0f, false},
      {"heat Gcal: reset", &QX61base::HeatIncrementGcal, 19, 3.0f, 790.0f, 3.0f, true},
      {"volume: grown", &QX61base::VolumeIncrement, 1, 20.0f, 12.0f, 8.0f, false},
      {"volume: roll-over at Qmax per hour", &QX61base::VolumeIncrement, 10, 50.0f, 99900.0f,
       150.0f, false},
      {"volume: reset", &QX61base::VolumeIncrement, 9, 50.0f, 99900.0f, 50.0f, true},
      {"volume: a 1 t drop of a large reading, no reset", &QX61base::VolumeIncrement, 1, 5100.0f,
       5101.0f, -1.0f, false},
      {"volume: a drop to just what the hours could add, reset", &QX61base::VolumeIncrement, 9,
       90.0f, 99900.0f, 90.0f, true},
      // Near the limit a small drop would pass for a roll-over of nearly the
      // whole range; its reading is more than the hours could add since 0.
      {"volume: a 1 t drop just below the limit, no roll-over", &QX61base::VolumeIncrement, 1,
       99994.0f, 99995.0f, -1.0f, false},
      {"heat: a drop just below the limit, no roll-over", &QX61base::HeatIncrement, 20, 989.0f,
       995.0f, -6.0f, false},
      {"volume 3: grown", &QX61base::Volume3Increment, 1, 12.0f, 10.0f, 2.0f, false},
      {"volume 3: roll-over at Qmax3", &QX61base::Volume3Increment, 5, 4.0f, 99990.0f, 13.99f,
       false, 1e-2f},
      {"volume 3: reset", &QX61base::Volume3Increment, 4, 4.0f, 99990.0f, 4.0f, true},
      {"volume 3: a drop to more than the hours could add, no reset", &QX61base::Volume3Increment,
       4, 9.0f, 99990.0f, -99981.0f, false},
      {"volume 3, Qmax3 0: the drop as it is", &QX61base::Volume3Increment, 1000, 4.0f, 99990.0f,
       -99986.0f, false, 0.0f, [](QX61base& m) { m.Qmax3 = 0.0f; }},
      {"volume 3, Qmax3 0: grown", &QX61base::Volume3Increment, 1, 12.0f, 10.0f, 2.0f, false, 0.0f,
       [](QX61base& m) { m.Qmax3 = 0.0f; }},
      {"work time: grown", &QX61base::WorkTimeIncrement, 24, 124.0f, 100.0f, 24.0f, false},
      {"work time: roll-over at 99999.99 h", &QX61base::WorkTimeIncrement, 10, 5.0f, 99990.0f,
       14.99f, false, 1e-2f},
      {"work time: reset", &QX61base::WorkTimeIncrement, 9, 5.0f, 99990.0f, 5.0f, true},
      // A rise of more than the meter counts in the hours (a quarter above
      // its ceiling) was not counted: its negative, as a reading gone back;
      // the counter's is no reading (NaN). The hourly ceiling of heat is in
      // Gcal (0.5): in MWh an hour counts 0.58.
      {"heat: a rise within the quarter above the ceiling", &QX61base::HeatIncrement, 1, 100.7f, 100.0f,
       0.7f, false, 1e-4f},
      {"heat: a rise beyond it", &QX61base::HeatIncrement, 1, 100.8f, 100.0f, -0.8f, false, 1e-4f},
      {"heat Gcal: a rise beyond the quarter above the ceiling", &QX61base::HeatIncrementGcal, 1, 12.7f,
       12.0f, -0.7f, false, 1e-4f},
      {"heat Gcal: the whole reading after one that read 0", &QX61base::HeatIncrementGcal, 24, 500.0f, 0.0f,
       -500.0f, false},
      {"volume: a rise at a quarter above Qmax", &QX61base::VolumeIncrement, 1, 112.5f, 100.0f, 12.5f,
       false},
      {"volume: a rise beyond it", &QX61base::VolumeIncrement, 1, 113.0f, 100.0f, -13.0f, false},
      {"volume: a doubled reading", &QX61base::VolumeIncrement, 1, 10000.0f, 5000.0f, -5000.0f, false},
      {"volume: the hours of a gap", &QX61base::VolumeIncrement, 3, 137.0f, 100.0f, 37.0f, false},
      {"volume: the second pipe's larger Qmax", &QX61base::VolumeIncrement, 1, 124.0f, 100.0f, 24.0f,
       false, 0.0f, [](QX61base& m) { m.Qmax2 = 20.0f; }},
      {"volume: no Qmax known, no ceiling", &QX61base::VolumeIncrement, 1, 5000.0f, 100.0f, 4900.0f,
       false, 0.0f, [](QX61base& m) { m.QmaxPerHour = 0.0f; }},
      {"volume 3: a rise beyond Qmax3", &QX61base::Volume3Increment, 1, 13.0f, 10.0f, -3.0f, false},
      {"work time: the hour a clock set back lived twice", &QX61base::WorkTimeIncrement, 1, 102.0f, 100.0f,
       2.0f, false},
      {"work time: a day a quarter over", &QX61base::WorkTimeIncrement, 24, 130.0f, 100.0f, 30.0f, false},
      {"work time: more than an hour beyond the hour", &QX61base::WorkTimeIncrement, 1, 102.5f, 100.0f,
       kNoNumber, false},
      {"work time: the whole reading after one that read 0", &QX61base::WorkTimeIncrement, 24, 5000.0f,
       0.0f, kNoNumber, false},
      // A counter kept in seconds that rose by exactly the hour to its limit
      // (359,996,364 s, read in single precision as 359,996,352 s): in hours
      // a float step short of 99998.99, yet it rolled over.
      {"work time: a seconds counter's hour to its limit", &QX61base::WorkTimeIncrement, 1, 0.0f,
       float(359996364.0f) / 3600.0f, 1.0078125f, false},
      {"work time: reset a minute short of the limit", &QX61base::WorkTimeIncrement, 1, 0.5f, 99998.96f, 0.5f,
       true},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<BareMeter>();
    // The shared limits come first and the case's setup second, so an override is never
    // overwritten.
    fixture(*m);
    if (c.setup) c.setup(*m);
    bool reset = !c.reset;  // the flag is always written
    const float result = (m.get()->*c.op)(c.hours, reset, c.later, c.earlier);
    // NaN never compares equal to itself, so a NaN result is tested with isnan instead of
    // EXPECT_EQ.
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(result)) << c.label << ": " << result;
    else if (c.tolerance == 0.0f)
      EXPECT_EQ(result, c.expected) << c.label;
    else
      EXPECT_NEAR(result, c.expected, c.tolerance) << c.label;
    // Checked on every case, NaN results included, since the flag starts opposite to the expected
    // value.
    EXPECT_EQ(reset, c.reset) << c.label;
  }
}

// Over a roll-over the increments are the counter's (single-precision)
// limit less the earlier reading plus the later one, not a float step off
// it: near 100,000 a float counts in 1/128, and the days' increments add up
// to the period's.
TEST(QX61baseChecks, IncrementsOverARollOverAddUp) {
  // `limit` is the float limit widened to double, so the expected sums match what single-precision
  // arithmetic at the limit should yield.
  struct Case {
    const char* label;
    Increment op;
    double limit;
    float start, middle, end;
  };
  // In every case the start is near the limit and the middle and end are small readings past the
  // roll-over; the first two differ only in whether the middle reading is 0.
  const Case cases[] = {
      // Operating hours near 99,990 h: 10.820 h and 5.033 h, 15.854 h.
      {"work time", &QX61base::WorkTimeIncrement, double(99999.99f), 99989.171875f, 0.0f, 5.033333f},
      {"work time, the day ending past the limit", &QX61base::WorkTimeIncrement, double(99999.99f),
       99989.171875f, 2.5f, 5.033333f},
      {"volume", &QX61base::VolumeIncrement, double(99999.99f), 99989.171875f, 1.25f, 17.75f},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<BareMeter>();
    // With Qmax 10, 24 h could add 240, so 99989.17 + 240 passes the limit and the first drop is a
    // roll-over, not a reset.
    m->QmaxPerHour = 10.0f;
    m->VolumeLimit = 99999.99f;
    // Starts true, so the EXPECT_FALSE below shows the first call cleared it.
    bool reset = true;
    const float first = (m.get()->*c.op)(24, reset, c.middle, c.start);
    EXPECT_FALSE(reset) << c.label;
    // The middle to the end is ordinary growth, 5.033 − 0 or 17.75 − 1.25, with no roll-over.
    const float second = (m.get()->*c.op)(24, reset, c.end, c.middle);
    // The whole 48 h from start to end takes a single roll-over, which the two daily increments
    // must add up to.
    const float period = (m.get()->*c.op)(48, reset, c.end, c.start);
    EXPECT_NEAR(first, c.limit - double(c.start) + double(c.middle), 1e-5) << c.label;
    EXPECT_NEAR(period, c.limit - double(c.start) + double(c.end), 1e-5) << c.label;
    // Sums in double, so the comparison tests the increments themselves and not float rounding in
    // the sum.
    EXPECT_NEAR(double(first) + double(second), double(period), 1e-5) << c.label;
  }
}

// ---------------------------------------------------------------- reset messages

using ResetMessage = void (QX61base::*)(TDateTime);

// An hourly message begins with the date as "27-07-21" and the time, a daily one with the date
// alone; each method adds its own ending.
TEST(QX61baseChecks, ResetMessages) {
  const std::string hourly = "Согласно часовой статистике за 27-07-21 13:05:09";
  const std::string daily = "Согласно суточной статистике за 27-07-21";
  struct Case {
    const char* label;
    ResetMessage op;
    bool hourly;
    const char* ending;
    void (*setup)(QX61base&) = nullptr;
  };
  // VolumeCaptions switches the hot-water ending from the mass wording to the volume wording. It
  // is set only in the one case whose setup sets it.
  const Case cases[] = {
      {"hour heat", &QX61base::ReportHourHeatReset, true,
       " произошёл сброс интегратора количества теплоты."},
      {"hour heat 2", &QX61base::ReportHourHeat2Reset, true,
       " произошёл сброс интегратора количества теплоты Eподп."},
      {"day heat", &QX61base::ReportDayHeatReset, false,
       " произошёл сброс интегратора количества теплоты."},
      {"day heat 2", &QX61base::ReportDayHeat2Reset, false,
       " произошёл сброс интегратора количества теплоты Eподп."},
      {"hour mass 1", &QX61base::ReportHourMass1Reset, true,
       " произошёл сброс интегратора массы теплоносителя для первого трубопровода."},
      {"day mass 1", &QX61base::ReportDayMass1Reset, false,
       " произошёл сброс интегратора массы теплоносителя для первого трубопровода."},
      {"hour volume 1", &QX61base::ReportHourVolume1Reset, true,
       " произошёл сброс интегратора объема теплоносителя для первого трубопровода."},
      {"hour hot water, volume captions", &QX61base::ReportHourHotWaterReset, true,
       " произошёл сброс интегратора объема горячей воды с температуры меньше 40 \uF0B0C",
       [](QX61base& m) { m.VolumeCaptions = true; }},
      {"hour hot water, mass captions", &QX61base::ReportHourHotWaterReset, true,
       " произошёл сброс интегратора массы горячей воды с температуры меньше 40 \uF0B0C"},
      {"day volume 1", &QX61base::ReportDayVolume1Reset, false,
       " произошёл сброс интегратора объема теплоносителя для первого трубопровода."},
      {"hour mass 2", &QX61base::ReportHourMass2Reset, true,
       " произошёл сброс интегратора массы теплоносителя для второго трубопровода."},
      {"day mass 2", &QX61base::ReportDayMass2Reset, false,
       " произошёл сброс интегратора массы теплоносителя для второго трубопровода."},
      {"day volume 2", &QX61base::ReportDayVolume2Reset, false,
       " произошёл сброс интегратора массы теплоносителя для второго трубопровода."},
      {"day liquid volume 1", &QX61base::ReportDayLiquidVolume1Reset, false,
       " произошёл сброс интегратора объема жидкости для первого трубопровода."},
      {"day liquid volume 2", &QX61base::ReportDayLiquidVolume2Reset, false,
       " произошёл сброс интегратора объема жидкости для второго трубопровода."},
      {"day liquid mass 1", &QX61base::ReportDayLiquidMass1Reset, false,
       " произошёл сброс интегратора массы жидкости для первого трубопровода."},
      {"day liquid mass 2", &QX61base::ReportDayLiquidMass2Reset, false,
       " произошёл сброс интегратора массы жидкости для второго трубопровода."},
      {"day mass 3", &QX61base::ReportDayMass3Reset, false,
       " произошёл сброс интегратора массы теплоносителя для третьего трубопровода."},
      {"hour work time", &QX61base::ReportHourWorkTimeReset, true,
       " произошёл сброс индикатора времени наработки."},
      {"day work time", &QX61base::ReportDayWorkTimeReset, false,
       " произошёл сброс индикатора времени наработки."},
  };
  // Each case runs twice, with ReportInProgress off and on, to show which messages depend on it.
  for (const Case& c : cases) {
    const std::string expected = (c.hourly ? hourly : daily) + c.ending;
    for (bool inReport : {false, true}) {
      Checked m;
      // The setup runs on the fresh meter before the method is called, so the captions flag
      // applies to that call.
      if (c.setup) c.setup(*m.meter);
      m.meter->ReportInProgress = inReport;
      (m.meter.get()->*c.op)(Afternoon());
      // Hourly reset messages are posted only while a report is in progress; daily ones are posted
      // either way.
      if (c.hourly && !inReport) {
        EXPECT_TRUE(m.posted.empty()) << c.label;
        continue;
      }
      // Exactly one message per call, at StageFillTable, with the reset hint.
      ASSERT_EQ(m.posted.size(), 1u) << c.label << " in report " << inReport;
      EXPECT_EQ(m.posted[0].stage, StageFillTable) << c.label;
      EXPECT_EQ(m.posted[0].message.toStdString(), expected) << c.label;
      EXPECT_EQ(m.posted[0].hint.toStdString(), ResetHint) << c.label;
    }
  }
}

// Schemes 2 and 7 end in "Eхвс" and every other scheme 0..9 in "Eподп". These are the same schemes
// that name ParamHeat2 "Eгвс" above.
TEST(QX61baseChecks, SecondHeatResetEndingByHeatScheme) {
  const std::string coldWater = " произошёл сброс интегратора количества теплоты Eхвс.";
  const std::string makeup = " произошёл сброс интегратора количества теплоты Eподп.";
  for (int scheme = 0; scheme <= 9; ++scheme)
    EXPECT_EQ(SecondHeatResetEnding(scheme).toStdString(),
              scheme == 2 || scheme == 7 ? coldWater : makeup)
        << "scheme " << scheme;
}

}  // namespace
