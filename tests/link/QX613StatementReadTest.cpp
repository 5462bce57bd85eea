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
#include "tests/link/DetectedMeterRead.h"
#include "tests/support/DailyStatementPass.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/SimulatorTruth.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>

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

// The README's QX-61/3A of the 'M' line, its daily statement from the
// archive's first day, the window's default period: that day's record has
// no record before it, and its own hours (+76) hold the operating-time
// counter's 1234 h. No such figure is the day's operating time, and without
// an hourly record of the day nothing else gives one: 0 operating and 0 not
// operating hours, the range check and the row's message saying why.
TEST_F(QX613StatementRead, TheArchivesFirstDayTakesNoCountersReading) {
  const QStringList version = {QStringLiteral("meter.version=\"M451   04\"")};
  ASSERT_TRUE(Detect(QStringLiteral("qx61-3a-modified-m.scn"), 4800, 999999, version));
  meter_ = std::make_unique<QX613Close>();
  QX613Close& m = *meter_;
  TakeDetected(m, 999999);
  m.SetVariantFlag(std::span<const std::uint8_t>(m.Config.Bytes).subspan(240), m.SchemeCode());
  ASSERT_TRUE(ReadToEnd(m));
  std::vector<QString> messages;
  m.OnProcessingStage = [&messages](int, const QString& text, const QString&) { messages.push_back(text); };

  testsupport::DailyPass pass;
  pass.from = Date(2023, 1, 20);
  pass.to = Date(2023, 1, 22);
  std::vector<std::pair<QString, QString>> times;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { times.emplace_back(x.TimeLab, x.TimeErrLab); };
  QString footerIdle;
  pass.onFooter = [&](const ReportTexts& x) { footerIdle = x.ItTimeErrLab; };
  testsupport::RunDailyPass(m, pass);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[0].first.toStdString(), "0.00");
  EXPECT_EQ(times[0].second.toStdString(), "0.00");
  EXPECT_FALSE(footerIdle.startsWith(u'-')) << footerIdle.toStdString();
  const QString checked = QStringLiteral(
      "Неверное значение времени наработки за сутки (Время наработки=1234.000 час) за 20-Январь-2023 ");
  EXPECT_NE(std::find(messages.begin(), messages.end(), checked), messages.end());
  const QString unknown = QStringLiteral(
      "Время наработки за 20-Январь-2023 не определено ни по суточной, ни по часовой статистике. В "
      "ведомость занесено нулевое время наработки.");
  EXPECT_NE(std::find(messages.begin(), messages.end(), unknown), messages.end());
}

}  // namespace
