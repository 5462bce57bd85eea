// Liquid meters read over the line from the simulator and adapter data read
// from the simulated transfer adapter, then their statements: each day's
// amounts are the differences of the daily readings the simulator built the
// memory from, each hour's values are the hourly records', and a day
// without a daily record says so.

#include "link/MeterDetector.h"
#include "link/MeterFactory.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "meters/StatementValues.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/SerialTestHook.h"
#include "tests/link/DetectedMeterRead.h"
#include "tests/support/AdapterCatalogue.h"
#include "tests/support/DailyStatementPass.h"
#include "tests/support/FakeMeterFactoryView.h"
#include "tests/support/MeterSimulator.h"
#include "tests/support/Pumping.h"
#include "tests/support/SavedLinkSettings.h"
#include "tests/support/SimulatorTruth.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace platform;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");

TDateTime Date(int y, int m, int d) {
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, value));
  return value;
}

struct Posted {
  int stage;
  QString text;
};

// The processing messages of a meter, kept.
void KeepMessages(QX61base& m, std::vector<Posted>& posted) {
  m.OnProcessingStage = [&posted](int stage, const QString& text, const QString&) {
    posted.push_back({stage, text});
  };
}
int CountContaining(const std::vector<Posted>& posted, const QString& part) {
  int n = 0;
  for (const Posted& p : posted) n += p.text.contains(part) ? 1 : 0;
  return n;
}

// The truth's records of one archive whose time falls on `day`.
std::vector<testsupport::TrueRecord> OnDay(const std::vector<testsupport::TrueRecord>& records,
                                           TDateTime day) {
  std::vector<testsupport::TrueRecord> found;
  for (const testsupport::TrueRecord& r : records)
    if (std::floor(r.days + 1e-9) == day) found.push_back(r);
  return found;
}

class LiquidStatementRead : public linktest::DetectedMeterRead {
protected:
  // Detects the scenario's meter, a liquid meter of `model` with four days
  // of daily records, and reads it into `m` as the factory sets the object
  // up; the archives' truth into days_ and hours_, the meter's processing
  // messages into posted_.
  void ReadFourDays(const QString& scenario, std::int32_t serial, std::uint32_t model, QX61Normal& m) {
    KeepMessages(m, posted_);
    const QJsonObject truth = testsupport::SimulatorTruth(scenario);
    EXPECT_TRUE(Detect(scenario, 2400, std::uint32_t(serial)));
    TakeDetected(m, serial);
    EXPECT_TRUE(ReadToEnd(m));
    ASSERT_EQ(m.Model, model);
    days_ = testsupport::TrueRecords(truth[QStringLiteral("daily")]);
    hours_ = testsupport::TrueRecords(truth[QStringLiteral("hourly")]);
    ASSERT_EQ(days_.size(), 4u);
    ASSERT_EQ(m.DayCount.Value(), 4u);
    ASSERT_EQ(m.HourCount.Value(), hours_.size());
  }

  std::vector<Posted> posted_;
  std::vector<testsupport::TrueRecord> days_, hours_;
};

// Runs a daily pass over `from` .. `to` and keeps each day's row.
std::vector<HOURINFO> DayRows(QX61Normal& m, TDateTime from, TDateTime to) {
  std::vector<HOURINFO> rows;
  testsupport::DailyPass pass;
  pass.from = from;
  pass.to = to;
  pass.onDay = [&](TDateTime, const ReportTexts&) { rows.push_back(m.DayRow); };
  testsupport::RunDailyPass(m, pass);
  return rows;
}

TEST_F(LiquidStatementRead, NormalFirmwareVolumesFlowsAndHours) {
  RW58Normal m;
  ASSERT_NO_FATAL_FAILURE(ReadFourDays(QStringLiteral("rw5801-normal-archive.scn"), 58010, 5, m));
  const auto& days = days_;
  const auto& hours = hours_;
  std::vector<Posted>& posted = posted_;

  // 3-5 March from the readings, 6 March without a record.
  const std::vector<HOURINFO> rows = DayRows(m, Date(2024, 3, 3), Date(2024, 3, 6));
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(rows[i].NoRecord);
    EXPECT_NEAR(rows[i].V1, days[i + 1].Value("v1") - days[i].Value("v1"), 1e-3);
    EXPECT_NEAR(rows[i].Q1, days[i + 1].Value("q1"), 1e-5);
    EXPECT_NEAR(rows[i].T1, days[i + 1].Value("t1"), 1e-4);
  }
  EXPECT_TRUE(rows[3].NoRecord);
  EXPECT_EQ(CountContaining(posted, m.MsgNoDailyData +
                                        FormatDateTime(kLongDateTime, Date(2024, 3, 6))),
            2);  // the day row's and the summary's end
  EXPECT_EQ(m.ReportTextBlock.DSM1Lab, NoValueText);

  // The hourly statement of 4 March: every hour's record; the half hour of
  // flow above Qmax at 10:30 halves that hour's mass.
  posted.clear();
  const TDateTime day = Date(2024, 3, 4);
  m.BuildHourStatistics(day);
  EXPECT_EQ(m.FilledHourCount, 24);
  const auto dayHours = OnDay(hours, day);
  ASSERT_EQ(dayHours.size(), 24u);
  double q1 = 0.0;
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    EXPECT_NEAR(m.HourInfo[h].Q1, dayHours[h].Value("q1"), 1e-5);
    EXPECT_NEAR(m.HourInfo[h].P1, dayHours[h].Value("p1"), 1e-5);
    q1 += dayHours[h].Value("q1");
  }
  EXPECT_NEAR(m.DayRow.Q1, q1 / 24.0, 1e-4);
  EXPECT_NEAR(m.HourInfo[10].M1 / m.HourInfo[12].M1, 0.5, 1e-5);
  EXPECT_NEAR(m.TmaxHours, 0.5, 1e-5);
  EXPECT_EQ(m.HourInfo[10].ErrorCodes, QStringLiteral("11"));
  EXPECT_TRUE(posted.empty());
}

TEST_F(LiquidStatementRead, ModifiedFirmwareVolumesMassesAndOperatingTime) {
  RW58Modif m;
  ASSERT_NO_FATAL_FAILURE(ReadFourDays(QStringLiteral("rw5802-modified-archive.scn"), 58020, 6, m));
  const auto& days = days_;
  const auto& hours = hours_;
  std::vector<Posted>& posted = posted_;

  const std::vector<HOURINFO> rows = DayRows(m, Date(2024, 3, 3), Date(2024, 3, 6));
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const testsupport::TrueRecord& before = days[i];
    const testsupport::TrueRecord& now = days[i + 1];
    for (const auto& [value, name] : {std::pair{rows[i].V1, "v1"}, std::pair{rows[i].V2, "v2"},
                                      std::pair{rows[i].M1, "m1"}, std::pair{rows[i].M2, "m2"},
                                      std::pair{rows[i].OperatingHours, "work"}})
      EXPECT_NEAR(value, now.Value(name) - before.Value(name), 1e-3) << name;
    EXPECT_NEAR(rows[i].T3, now.Value("t3"), 1e-4);
  }
  EXPECT_TRUE(rows[3].NoRecord);
  EXPECT_EQ(CountContaining(posted, m.MsgNoDailyData +
                                        FormatDateTime(kLongDateTime, Date(2024, 3, 6))),
            2);

  // The period of the three days with records: the integrators' differences.
  posted.clear();
  DayRows(m, Date(2024, 3, 3), Date(2024, 3, 5));
  const ReportTexts& x = m.ReportTextBlock;
  EXPECT_EQ(x.DSV1Lab, FixedText(days[3].Value("v1") - days[0].Value("v1"), 10, 1));
  EXPECT_EQ(x.DSM2Lab, FixedText(days[3].Value("m2") - days[0].Value("m2"), 10, 1));
  EXPECT_EQ(x.DSTnarLab, FixedText(days[3].Value("work") - days[0].Value("work"), 10, 3));
  EXPECT_EQ(x.TrabLab, QStringLiteral("72.000"));
  EXPECT_TRUE(posted.empty()) << posted.front().text.toStdString();

  // The hourly statement of 5 March: the day's sums of the hours' amounts.
  const TDateTime day = Date(2024, 3, 5);
  m.BuildHourStatistics(day);
  EXPECT_EQ(m.FilledHourCount, 24);
  const auto dayHours = OnDay(hours, day);
  ASSERT_EQ(dayHours.size(), 24u);
  double v1 = 0.0, m2 = 0.0;
  for (const auto& h : dayHours) {
    v1 += h.Value("v1");
    m2 += h.Value("m2");
  }
  EXPECT_NEAR(m.DayRow.V1, v1, 1e-3);
  EXPECT_NEAR(m.DayRow.M2, m2, 1e-3);
  EXPECT_NEAR(m.DayRow.OperatingHours, 24.0, 1e-4);
  for (int h = 0; h < 24; ++h) EXPECT_NEAR(m.HourInfo[h].T3, dayHours[h].Value("t3"), 1e-4) << h;
}

// The adapter data: a kind-1 adapter holding a QX-61/2 that the meter
// database knows as modified, read through the object the factory makes for
// its entry.
TEST(AdapterDataStatementRead, DayHeatAndHourHeatFromTheStoredRecords) {
  serialtest::Reset();
  testsupport::SavedLinkSettings saved;
  LinkParams.AnswerTimeout = 6000;
  QTemporaryDir dir;
  platform::SetProgramFolderOverride(dir.path());
  const QString scenario = QStringLiteral("adapter-pn7701-1.scn");
  const QStringList overrides = {
      QStringLiteral("a:entry.hourly_patch="),
      QStringLiteral("a:meter.version=\" 2 1   05\""),
      QStringLiteral("a:daily.start=2021-07-14"),
      QStringLiteral("a:daily.count=3"),
      QStringLiteral("a:daily.columns=e m1 m2 t1 t2"),
      QStringLiteral("a:daily.rows=\n    100.0 2.0 1.5 60.0 40.0\n    101.2 2.1 1.6 61.0 41.0\n"
                     "    102.5 2.2 1.7 62.0 42.0"),
      QStringLiteral("a:hourly.start=2021-07-15 01:00"),
      QStringLiteral("a:hourly.count=24"),
      QStringLiteral("a:hourly.columns=m1 m2 t1 t2 heat"),
      QStringLiteral("a:hourly.rows=\n    2.0 1.5 60.0 40.0 50.0\n    2.4 1.8 62.0 41.0 60.0"),
  };
  const QJsonObject truth = testsupport::SimulatorTruth(scenario, overrides);
  QJsonObject stored;
  for (const QJsonValue& e : truth[QStringLiteral("entries")].toArray())
    if (e[QStringLiteral("serial")].toInteger() == 200101) stored = e[QStringLiteral("meter")].toObject();
  ASSERT_FALSE(stored.isEmpty());

  testsupport::MeterSimulator::Options options;
  options.overrides = overrides;
  auto sim = std::make_unique<testsupport::MeterSimulator>(scenario, options);
  ASSERT_TRUE(sim->Start());
  QX61::RECORD_INFO entry;
  for (const QX61::RECORD_INFO& e : testsupport::ReadAdapterCatalogue(sim->Port()))
    if (e.SerialNumber == 200101) entry = e;
  ASSERT_EQ(entry.SerialNumber, 200101u);

  // Without the version answer the entry cannot tell; the meter database
  // knows the meter as modified.
  ASSERT_EQ(entry.Modified, 0u);
  tagCOUNTER_DESCR record;
  record.TYPE = static_cast<std::int32_t>(entry.Model);
  record.MODIF = 1;
  record.DY = static_cast<std::int32_t>(entry.Dn1);
  record.Gmax = entry.Qmax1;
  testsupport::FakeMeterFactoryView view;
  MeterDatabase database;
  MeterFactory factory(view, database);
  ASSERT_TRUE(factory.CreateAdapterMeterObject(record, entry));
  auto* m = dynamic_cast<Pn7701Modif*>(CurrentMeter.get());
  ASSERT_NE(m, nullptr) << typeid(*CurrentMeter.get()).name() << " modified " << entry.Modified;
  std::vector<Posted> posted;
  KeepMessages(*m, posted);
  int ended = 0;
  m->OnReadDone = [&ended](QX61base*) { ++ended; };
  m->OnReadFailed = [&ended](QX61base*) { ended += 100; };
  m->SetSerialNumber(200101);
  m->ModemLink = false;
  m->PortName = sim->Port();
  sim->Clear();
  ASSERT_TRUE(m->ReadAdapter());
  ASSERT_TRUE(testsupport::PumpUntil([&ended] { return ended > 0; }));
  ASSERT_EQ(ended, 1);
  EXPECT_EQ(m->DataSource, 1u);

  const auto days = testsupport::TrueRecords(stored[QStringLiteral("daily")]);
  const auto hours = testsupport::TrueRecords(stored[QStringLiteral("hourly")]);
  ASSERT_EQ(days.size(), 3u);
  ASSERT_EQ(m->DayCount.Value(), 3u);
  ASSERT_EQ(m->HourCount.Value(), 24u);

  // 15 and 16 July from the readings (MWh), 17 July without a record.
  const std::vector<HOURINFO> rows = DayRows(*m, Date(2021, 7, 15), Date(2021, 7, 17));
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_NEAR(rows[i].Heat, (days[i + 1].Value("e") - days[i].Value("e")) * statement::kHeatFactor,
                1e-4)
        << i;
  EXPECT_TRUE(rows[2].NoRecord);
  EXPECT_EQ(CountContaining(posted, m->MsgNoDailyData +
                                        FormatDateTime(kLongDateTime, Date(2021, 7, 17))),
            2);

  // The hourly statement of 15 July: each hour's heat is its record's.
  m->BuildHourStatistics(Date(2021, 7, 15));
  EXPECT_EQ(m->FilledHourCount, 24);
  double heat = 0.0;
  for (int h = 0; h < 24; ++h) {
    const double own = hours[std::size_t(h)].Value("heat") * statement::kHeatFactor * 0.001;
    EXPECT_NEAR(m->HourInfo[h].Heat, own, 1e-7) << h;
    heat += own;
  }
  EXPECT_NEAR(m->DayRow.Heat, heat, 1e-5);
  EXPECT_NEAR(m->DayRow.OperatingHours, 24.0, 1e-4);

  sim.reset();
  ClosePort();
  EXPECT_TRUE(CurrentMeter.Clear());
  platform::SetProgramFolderOverride(QString());
  serialtest::Reset();
}

}  // namespace
