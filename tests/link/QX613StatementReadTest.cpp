// A QX-61/3A read over the line from the simulator, then its daily
// statement: each day's heat and pipe masses are the differences of the
// daily readings the simulator built the meter's memory from.

#include "link/MeterDetector.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meters/lines/QX613Close.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/SerialTestHook.h"
#include "tests/support/DailyStatementPass.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/SimulatorTruth.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <span>

using namespace platform;

namespace {

constexpr std::uint32_t kScale = 20;
constexpr int kReadLimitMs = 60000;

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

class QX613StatementRead : public ::testing::Test {
protected:
  void SetUp() override {
    serialtest::Reset();
    LinkParams.AnswerTimeout = 6000;
    LinkParams.MaxTryCount = 5;
    LinkParams.ReadComTimeout = 500;
    LinkParams.TimeoutMult = 0;
    LinkParams.TimeoutConst = 0;
    scope_ = std::make_unique<ScopedTickSource>(clock_.get());
    detector_ = std::make_unique<CMeterDetector>();
  }
  void TearDown() override {
    meter_.reset();
    ClosePort();
    detector_.reset();
    sim_.reset();
    scope_.reset();
    serialtest::Reset();
  }

  std::unique_ptr<ScaledTickSource> clock_ = std::make_unique<ScaledTickSource>(kScale);
  std::unique_ptr<ScopedTickSource> scope_;
  std::unique_ptr<testsupport::MeterSimulator> sim_;
  std::unique_ptr<CMeterDetector> detector_;
  std::unique_ptr<QX613Close> meter_;
  testsupport::SavedLinkSettings saved_settings_;
};

TEST_F(QX613StatementRead, DayHeatAndMassesAreTheDifferencesOfTheReadings) {
  const QJsonObject truth = testsupport::SimulatorTruth(QStringLiteral("qx61-3a-modified-m.scn"), kOverrides);
  const std::vector<testsupport::TrueRecord> days = testsupport::TrueRecords(truth[QStringLiteral("daily")]);
  ASSERT_EQ(days.size(), 4u);

  testsupport::MeterSimulator::Options options;
  options.time_scale = kScale;
  options.overrides = kOverrides;
  sim_ = std::make_unique<testsupport::MeterSimulator>(QStringLiteral("qx61-3a-modified-m.scn"), options);
  ASSERT_TRUE(sim_->Start());
  ASSERT_TRUE(detector_->Connect(sim_->Port(), 4800, QString(), false, 999999)) << detector_->ErrorText.toStdString();
  const CMeterDetector& d = *detector_;
  ASSERT_EQ(d.Model, 4u);
  ASSERT_EQ(d.StatusByte & 0x04, 0);  // a closed system

  // What the meter factory does for such a meter.
  meter_ = std::make_unique<QX613Close>();
  QX613Close& m = *meter_;
  m.SetSerialNumber(999999);
  m.BaudRate = d.BaudRate;
  m.PortName = sim_->Port();
  m.StatusByte = d.StatusByte;
  m.Model = d.Model;
  m.Version = d.Version;
  m.Config = d.Config;
  m.SetVariantFlag(std::span<const std::uint8_t>(m.Config.Bytes).subspan(240), m.SchemeCode());
  int ended = 0;
  m.OnReadDone = [&ended](QX61base*) { ++ended; };
  m.OnReadFailed = [&ended](QX61base*) { ended += 100; };
  ASSERT_TRUE(m.ReadCounter());
  ASSERT_TRUE(testsupport::PumpUntil([&ended] { return ended > 0; }, kReadLimitMs));
  ASSERT_EQ(ended, 1);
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

}  // namespace
