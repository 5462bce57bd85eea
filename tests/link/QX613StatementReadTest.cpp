// A QX-61/3A read over the line from the simulator, then its daily
// statement: each day's heat and pipe masses are the differences of the
// daily readings the simulator built the meter's memory from, each day's
// operating time the day's own.

#include "link/MeterDetector.h"
#include "link/MeterFactory.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "meters/lines/QX613Close.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/SerialTestHook.h"
#include "tests/link/DetectedMeterRead.h"
#include "tests/support/DailyStatementPass.h"
#include "tests/support/FakeMeterFactoryView.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/SimulatorTruth.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Four days of rising readings before the hourly archive begins, so that
// the day rows take every quantity from the daily records.
const QStringList kOverrides = {
    QStringLiteral("daily.start=2023-02-01"),
    QStringLiteral("daily.count=4"),
    QStringLiteral("daily.rows=\n"
                   "    120.0 118.0 90.0 60.0 8.0 4080.0 24.0 0.0 0.0 0.0 0.6 0.4 0.5 30.0 5.0 4.9 2.4 2.4 1234.0\n"
                   "    131.5 128.0 90.0 60.0 8.0 4101.5 24.0 0.0 0.0 0.0 0.6 0.4 0.5 30.0 5.0 4.9 2.6 2.6 1258.0\n"
                   "    150.0 139.5 90.0 60.0 8.0 4130.0 24.0 0.0 0.0 0.0 0.6 0.4 0.5 30.0 5.0 4.9 2.9 2.9 1282.0\n"
                   "    162.5 152.0 90.0 60.0 8.0 4142.5 24.0 0.0 0.0 0.0 0.6 0.4 0.5 30.0 5.0 4.9 3.1 3.1 1306.0"),
};

TDateTime Date(int y, int m, int d) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, value));
  return value;
}

class QX613StatementRead : public linktest::DetectedMeterRead {
protected:
  void TearDown() override {
    meter_.reset();
    DetectedMeterRead::TearDown();
  }

  std::unique_ptr<QX613Close> meter_;
};

TEST_F(QX613StatementRead, DayHeatAndMassesAreTheDifferencesOfTheReadings) {
  const QJsonObject truth = testsupport::SimulatorTruth(QStringLiteral("qx61-3a-modified-m.scn"), kOverrides);
  const std::vector<testsupport::TrueRecord> days = testsupport::TrueRecords(truth[QStringLiteral("daily")]);
  ASSERT_EQ(days.size(), 4u);

  ASSERT_TRUE(Detect(QStringLiteral("qx61-3a-modified-m.scn"), 4800, 999999, kOverrides));
  const CMeterDetector& d = *detector_;
  ASSERT_EQ(d.Model, 4u);
  ASSERT_EQ(d.StatusByte & 0x04, 0);  // a closed system

  // What the meter factory does for such a meter.
  meter_ = std::make_unique<QX613Close>();
  QX613Close& m = *meter_;
  TakeDetected(m, 999999);
  m.SetVariantFlag(std::span<const std::uint8_t>(m.Config.Bytes).subspan(240), m.SchemeCode());
  ASSERT_TRUE(ReadToEnd(m));
  ASSERT_EQ(m.DayCount.Value(), 4u);

  testsupport::DailyPass pass;
  pass.from = Date(2023, 2, 2);
  pass.to = Date(2023, 2, 4);
  std::vector<HOURINFO> rows;
  pass.onDay = [&](TDateTime, const ReportTexts&) { rows.push_back(m.DayRow); };
  testsupport::RunDailyPass(m, pass);
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const testsupport::TrueRecord& before = days[i];
    const testsupport::TrueRecord& day = days[i + 1];
    EXPECT_NEAR(rows[i].Heat, day.Value("heat") - before.Value("heat"), 1e-3);
    EXPECT_NEAR(rows[i].M1, day.Value("m1") - before.Value("m1"), 1e-3);
    EXPECT_NEAR(rows[i].M2, day.Value("m2") - before.Value("m2"), 1e-3);
  }
}

// The 'M'-line demo meters as the simulator plays them, read as the program
// reads them (the meter factory makes the object), and their daily statement
// of the whole daily archive: each day's operating time is the day's own,
// the first day's from its record; from the second day on its heat and
// masses are the differences of the true readings, and the hours of its
// last day are the hourly records'. A demo meter's statement has nothing to
// report but the archive's start.
struct DemoMeter {
  const char* name;
  const char* scenario;
  std::vector<const char*> overrides;
};

const DemoMeter kDemoMeters[] = {
    {"AsShipped", "qx61-3a-modified-m.scn", {}},
    // README step 6.
    {"MLineQX613A", "qx61-3a-modified-m.scn", {"meter.version=\"M451   04\""}},
};

class MLineDemoStatement : public linktest::DetectedMeterRead,
                           public ::testing::WithParamInterface<DemoMeter> {
protected:
  void TearDown() override {
    EXPECT_TRUE(CurrentMeter.Clear());
    DetectedMeterRead::TearDown();
  }
};

TEST_P(MLineDemoStatement, EachDayAsTheMeterWorkedIt) {
  const DemoMeter& c = GetParam();
  const QString scenario = QString::fromLatin1(c.scenario);
  QStringList overrides;
  for (const char* o : c.overrides) overrides << QString::fromLatin1(o);
  const QJsonObject truth = testsupport::SimulatorTruth(scenario, overrides);
  const std::vector<testsupport::TrueRecord> days = testsupport::TrueRecords(truth[QStringLiteral("daily")]);
  ASSERT_GE(days.size(), 2u);

  ASSERT_TRUE(Detect(scenario, 4800, 999999, overrides));
  testsupport::FakeMeterFactoryView view;
  view.number = QStringLiteral("999999");
  MeterDatabase database;
  tagCOUNTER_DESCR record;
  record.AUTODETECTTYPE = 1;
  MeterFactory factory(view, database);
  ASSERT_TRUE(factory.CreateMeterObject(*detector_, record)) << view.log.join(u'|').toStdString();
  auto* m = dynamic_cast<QX61ModifM02*>(CurrentMeter.get());
  ASSERT_NE(m, nullptr);
  ApplyDescriptorToMeter(*m, record);
  m->PortName = sim_->Port();
  ASSERT_TRUE(ReadToEnd(*m));
  ASSERT_EQ(m->DayCount.Value(), days.size());
  QStringList messages;
  m->OnProcessingStage = [&messages](int, const QString& text, const QString&) { messages << text; };

  testsupport::DailyPass pass;
  pass.from = days.front().days;
  pass.to = days.back().days;
  std::vector<HOURINFO> rows;
  std::vector<QString> times;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    rows.push_back(m->DayRow);
    times.push_back(x.TimeLab);
  };
  testsupport::RunDailyPass(*m, pass);
  ASSERT_EQ(rows.size(), days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "day " << i);
    EXPECT_EQ(times[i].toStdString(), FixedText(days[i].Value("work"), 10, 2).toStdString());
    EXPECT_NEAR(rows[i].OperatingHours, days[i].Value("work"), 1e-4);
    if (i == 0) continue;  // no reading before the archive's first day
    for (const auto& [shown, name] : {std::pair{rows[i].Heat, "heat"}, std::pair{rows[i].M1, "m1"},
                                      std::pair{rows[i].M2, "m2"}, std::pair{rows[i].M3, "m3"}})
      EXPECT_NEAR(shown, days[i].Value(name) - days[i - 1].Value(name), 2e-3) << name;
  }
  // Only the period's start reading is missing: the archive has no day
  // before its first.
  const QString before = FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"), days.front().days - 1);
  EXPECT_EQ(messages.join(u'\n').toStdString(),
            (QStringLiteral("Отсутствуют данные суточной статистики на ") + before).toStdString());

  // The hourly statement of the archive's last day, all of whose hours and
  // the hour before it the hourly archive holds: each hour operated its own
  // time, its heat and mass the differences of its readings.
  const std::vector<testsupport::TrueRecord> hours = testsupport::TrueRecords(truth[QStringLiteral("hourly")]);
  const TDateTime day = days.back().days;
  const auto first = std::find_if(hours.begin(), hours.end(),
                                  [day](const testsupport::TrueRecord& r) { return std::fabs(r.days - day) < 1e-6; });
  ASSERT_TRUE(first != hours.begin() && hours.end() - first >= 24);
  messages.clear();
  m->ReportInProgress = true;
  m->BuildHourStatistics(day);
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(testing::Message() << "hour " << h);
    const testsupport::TrueRecord& now = first[h];
    const testsupport::TrueRecord& earlier = first[h - 1];
    EXPECT_NEAR(m->HourInfo[h].ErrorSeconds, (1.0 - now.Value("work")) * 3600.0, 1e-2);
    EXPECT_NEAR(m->HourInfo[h].Heat, now.Value("heat") - earlier.Value("heat"), 1e-3);
    EXPECT_NEAR(m->HourInfo[h].M1, now.Value("m1") - earlier.Value("m1"), 1e-3);
  }
  EXPECT_EQ(messages.join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MLineDemoStatement, ::testing::ValuesIn(kDemoMeters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
