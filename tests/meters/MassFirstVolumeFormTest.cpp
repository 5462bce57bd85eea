// The volume form of the statements for the classes whose archives give
// masses first (the modified firmware, modification 06, the adapter data):
// each day row writes the day's own volumes, so nothing of an earlier row or
// statement shows in the volume columns, and the "Итого" row and the footer
// average the days' temperatures instead of adding them up; each hour row
// shows the hour's volumes by the rule of its class's day row; the summaries
// show the volumes the rows added up.

#include "meters/Qx61modif06.h"
#include "meters/lines/Pn7701Modif.h"

#include "tests/meters/StatementFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace statementtest;

// The archive's days: the first only gives the statement's first day its
// previous record. Masses differ from volumes, so a mass in a volume field
// shows.
struct Day {
  float t1, t2;
  float v1, v2;  // m³ of the day
  float m1, m2;  // t of the day
};
const Day kDays[] = {{75.0f, 45.0f, 48.0f, 36.0f, 47.0f, 35.0f},
                     {80.0f, 50.0f, 48.0f, 36.0f, 47.0f, 35.0f},
                     {70.0f, 40.0f, 60.0f, 36.0f, 59.0f, 35.0f}};
constexpr int kDayCount = 3;

// The daily record of day k: heat reading in MWh and, for the classes that
// take volumes from flows, the day's mean flows over 24 operating hours.
DayRecord Record(int k, bool flows) {
  const Day& d = kDays[k];
  return DayRecord{Day1() + k, 100.0f + float(k), flows ? d.v1 / 24.0f : 0.0f, d.t1, d.t2,
                   0.0f, flows ? d.v2 / 24.0f : 0.0f, 0.0f};
}

// Mass and operating-time (s) integrator readings in the extension records.
std::unique_ptr<QX61base> Modif() {
  auto m = std::make_unique<QX61Modif>();
  m->Model = 2;
  float m1 = 1000.0f, m2 = 900.0f;
  for (int k = 0; k < kDayCount; ++k) {
    m1 += kDays[k].m1;
    m2 += kDays[k].m2;
    (void)m->DayCount.Add();
    m->DayRecords[k] = Record(k, true);
    m->DayExtRecords[k] = ModifExtRecord{0.6f, 0.4f, 0.0f, 0.0f, m1, m2, 86400.0f * float(k + 1), 0.0f};
  }
  return m;
}

// The day's own volumes, masses and operating hours in the extension records.
std::unique_ptr<QX61base> Modif06() {
  auto m = std::make_unique<QX61Modif06>();
  m->Model = 2;
  for (int k = 0; k < kDayCount; ++k) {
    const Day& d = kDays[k];
    (void)m->DayCount.Add();
    m->DayRecords[k] = Record(k, false);
    m->DayExtRecords[k] = ModifExtRecord{0.6f, 0.4f, d.v1, d.v2, d.m1, d.m2, 24.0f, 1.0f};
  }
  return m;
}

// Flows only; masses come from them.
std::unique_ptr<QX61base> Adapter() {
  auto m = std::make_unique<Pn7701Modif>();
  m->Model = 2;
  for (int k = 0; k < kDayCount; ++k) {
    (void)m->DayCount.Add();
    m->DayRecords[k] = Record(k, true);
  }
  return m;
}

TEST(MassFirstVolumeForm, DayRowsShowTheDaysVolumesAndTotalsMeanTemperatures) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QX61base>()> make;
    // V1Lab, V2Lab, DVLab, PlusDVLab, MinusDVLab of the two days.
    std::vector<std::string> day1, day2;
  };
  const Case cases[] = {
      {"modified firmware", Modif, {"48.00", "36.00", "+12.00", "12.00", "0.00"},
       {"60.00", "36.00", "+24.00", "24.00", "0.00"}},
      {"modification 06", Modif06, {"48.00", "36.00", "+12.00", "12.00", "0.00"},
       {"60.00", "36.00", "+24.00", "24.00", "0.00"}},
      {"adapter data", Adapter, {"48.00", "36.00", "+12.00", "12.00", "0.00"},
       {"60.00", "36.00", "+24.00", "24.00", "0.00"}},
  };
  const QString leftover = QStringLiteral("left over");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QX61base> m = c.make();
    m->ReportVolumeColumns = true;
    ReportTexts& x = m->ReportTextBlock;
    const auto volumes = [&x] {
      return std::vector<std::string>{x.V1Lab.toStdString(), x.V2Lab.toStdString(),
                                      x.DVLab.toStdString(), x.PlusDVLab.toStdString(),
                                      x.MinusDVLab.toStdString()};
    };
    m->ReportInProgress = true;
    m->ClearTotals();
    for (int day = 1; day <= 2; ++day) {
      x.V1Lab = x.V2Lab = x.DVLab = x.PlusDVLab = x.MinusDVLab = leftover;
      m->BuildDayRow(Day1() + day);
      EXPECT_EQ(volumes(), day == 1 ? c.day1 : c.day2) << "day " << day;
    }

    m->BuildTotalsRow();
    EXPECT_EQ(x.T1Lab.toStdString(), "75.0");
    EXPECT_EQ(x.T2Lab.toStdString(), "45.0");
    EXPECT_EQ(x.DTLab.toStdString(), "30.0");
    EXPECT_EQ(x.V1Lab.toStdString(), "108.0");
    EXPECT_EQ(x.PlusDVLab.toStdString(), "36.0");

    m->BuildDailyFooter();
    EXPECT_EQ(x.ItT1Lab.toStdString(), "75.0");
    EXPECT_EQ(x.ItT2Lab.toStdString(), "45.0");
    EXPECT_EQ(x.ItV1Lab.toStdString(), "108.0");
    EXPECT_EQ(x.ItV2Lab.toStdString(), "72.0");
    EXPECT_EQ(x.ItDVLab.toStdString(), "+36.0");
  }
}

// The period summary under the daily statement: no volume readings at the
// ends, the footer's volumes and their pair.
TEST(MassFirstVolumeForm, PeriodSummaryShowsTheFootersVolumes) {
  const std::pair<const char*, std::function<std::unique_ptr<QX61base>()>> cases[] = {
      {"modified firmware", Modif}, {"modification 06", Modif06}, {"adapter data", Adapter}};
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QX61base> m = make();
    m->ReportVolumeColumns = true;
    m->CaptionForm = 0;  // the classic templates: both parts of the pair
    m->ReportInProgress = true;
    m->ClearTotals();
    for (int day = 1; day <= 2; ++day) m->BuildDayRow(Day1() + day);
    m->BuildDailyFooter();
    m->BuildWorkTimeSummary(false, Day1() + 1, Day1() + 2);

    const ReportTexts& x = m->ReportTextBlock;
    for (const QString* reading : {&x.S1V1Lab, &x.S2V1Lab, &x.S1V2Lab, &x.S2V2Lab})
      EXPECT_EQ(reading->toStdString(), "----");
    EXPECT_EQ(x.DSV1Lab.toStdString(), "108.0");
    EXPECT_EQ(x.DSV2Lab.toStdString(), "72.0");
    EXPECT_EQ(m->GetDeviationText().toStdString(), "+36.0/-0.0");
  }
}

// One day of hours: 2 and 1.5 m³/h a whole hour each, but 2.5 m³/h in the
// second pipe in the fourth hour.
constexpr float kHourFlow1 = 2.0f;
float HourFlow2(int h) { return h == 3 ? 2.5f : 1.5f; }

// An hourly record of the pipes' flows, t1 70, t2 50 and 40 kWh; gives its
// index.
std::uint32_t AddHour(QX61Normal& m, TDateTime stamp, int h) {
  (void)m.HourCount.Add();
  const std::uint32_t i = m.HourCount.Value() - 1;
  m.HourRecords[i] = HourRecord{stamp, kHourFlow1, 70.0f, 50.0f, 40.0f, HourFlow2(h), 0.0f};
  return i;
}

// Stamped with the hour's end, the hour before the day's first included;
// mass and operating-time (s) readings in the extension records.
std::unique_ptr<QX61base> ModifHours() {
  auto m = std::make_unique<QX61Modif>();
  m->Model = 2;
  for (int h = -1; h < 24; ++h) {
    const float hours = float(h + 1);
    m->HourExtRecords[AddHour(*m, At(Day1() + 1, h + 1), h)] =
        ModifExtRecord{0.6f, 0.4f, 0.0f, 0.0f, 1000.0f + 2.0f * hours, 900.0f + 1.5f * hours, 3600.0f * hours, 0.0f};
  }
  return m;
}

// Stamped with the hour's start; the hour's own volumes, masses and
// operating hours in the extension records.
std::unique_ptr<QX61base> Modif06Hours() {
  auto m = std::make_unique<QX61Modif06>();
  m->Model = 2;
  for (int h = 0; h < 24; ++h)
    m->HourExtRecords[AddHour(*m, At(Day1() + 1, h), h)] =
        ModifExtRecord{0.6f, 0.4f, kHourFlow1, HourFlow2(h), 1.9f, 1.4f, 1.0f, 0.04f};
  return m;
}

// The flows alone, stamped with the hour's end.
std::unique_ptr<QX61base> AdapterHours() {
  auto m = std::make_unique<Pn7701Modif>();
  m->Model = 2;
  for (int h = 0; h < 24; ++h) (void)AddHour(*m, At(Day1() + 1, h + 1), h);
  return m;
}

TEST(MassFirstVolumeForm, HourRowsShowTheHoursVolumes) {
  const std::pair<const char*, std::function<std::unique_ptr<QX61base>()>> cases[] = {
      {"modified firmware: mean flows over the operating hours", ModifHours},
      {"modification 06: the hour's own volumes", Modif06Hours},
      {"adapter data: the flows of the masses", AdapterHours}};
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QX61base> m = make();
    m->ReportVolumeColumns = true;
    m->ReportInProgress = true;
    const TDateTime day = Day1() + 1;
    m->BuildHourStatistics(day);
    ReportTexts& x = m->ReportTextBlock;
    const auto volumes = [&x](const QString& v1, const QString& v2, const QString& plus, const QString& minus) {
      return std::vector<std::string>{v1.toStdString(), v2.toStdString(), plus.toStdString(), minus.toStdString()};
    };
    m->FormatHourRow(0);
    EXPECT_EQ(volumes(x.V1Lab, x.V2Lab, x.PlusDVLab, x.MinusDVLab),
              (std::vector<std::string>{"2.00", "1.50", "0.50", "0.00"}));
    m->FormatHourRow(3);
    EXPECT_EQ(volumes(x.V1Lab, x.V2Lab, x.PlusDVLab, x.MinusDVLab),
              (std::vector<std::string>{"2.00", "2.50", "0.00", "-0.50"}));
    m->FormatHourSummary();
    EXPECT_EQ(volumes(x.ItV1Lab, x.ItV2Lab, x.ItPlusDVLab, x.ItMinusDVLab),
              (std::vector<std::string>{"48.0", "37.0", "11.5", "-0.5"}));

    // The day's summary pairs the hours' differences; without the daily
    // records the modified firmware's day volumes are the hours' (its
    // "Итого"), though its masses, readings' differences, are "----".
    m->CaptionForm = 0;
    m->BuildDayWorkTimeSummary(day);
    EXPECT_EQ(m->GetDeviationText().toStdString(), "+11.5/-0.5");
    if (dynamic_cast<Pn7701Modif*>(m.get())) continue;
    EXPECT_EQ(volumes(x.S1V1Lab, x.S2V2Lab, x.DSV1Lab, x.DSV2Lab),
              (std::vector<std::string>{"----", "----", "48.0", "37.0"}));
    EXPECT_EQ(x.DSM1Lab.toStdString(), "----");
  }
}

// The hourly statement's day summary and the day row of that day agree:
// here a day whose hours have no record, so the hours' sums have nothing.
TEST(MassFirstVolumeForm, HourlyDaySummaryTakesTheDayRowsVolumes) {
  const std::pair<const char*, std::function<std::unique_ptr<QX61base>()>> cases[] = {
      {"modified firmware: mean flows over the counter's hours", Modif},
      {"modification 06: the day's own volumes", Modif06}};
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QX61base> m = make();
    m->ReportVolumeColumns = true;
    m->ReportInProgress = true;
    const TDateTime day = Day1() + 2;
    ReportTexts& x = m->ReportTextBlock;
    m->BuildDayRow(day);
    EXPECT_EQ(x.V1Lab.toStdString() + " " + x.V2Lab.toStdString(), "60.00 36.00");
    m->BuildHourStatistics(day);
    m->FormatHourSummary();
    m->BuildDayWorkTimeSummary(day);
    EXPECT_EQ(x.DSV1Lab.toStdString() + " " + x.DSV2Lab.toStdString(), "60.0 36.0");
  }
}

}  // namespace
