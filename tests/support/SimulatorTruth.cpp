/*
 * Runs the simulator's Python script with --print-truth to get a scenario's values as JSON, and
 * compares the program's decoded values with them. Relative names are resolved in the source
 * tree's scenario folder, and overrides are passed as --set options. Values are compared with a
 * tolerance sized for single-precision floats.
 */
#include "tests/support/SimulatorTruth.h"

#include "platform/DateTime.h"
#include "tests/support/Pumping.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace testsupport {

std::vector<TrueRecord> TrueRecords(const QJsonValue& rows) {
  std::vector<TrueRecord> out;
  // If `rows` is not an array, the result is an empty vector; a row with no "days" gets 0.
  for (const QJsonValue& row : rows.toArray()) out.push_back({row[QStringLiteral("days")].toDouble(), row.toObject()});
  return out;
}

QJsonObject SimulatorTruth(const QString& scenario, const QStringList& overrides) {
  const QString path = QFileInfo(scenario).isAbsolute()
                           ? scenario
                           : QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/scenarios/") + scenario;
  QStringList args{QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/metersim.py"), path,
                   QStringLiteral("--print-truth")};
  for (const QString& o : overrides) args << QStringLiteral("--set") << o;
  QProcess python;
  python.start(QStringLiteral(KELVOR_PYTHON), args);
  // A time-out and a non-zero exit are reported the same way, with the script's standard error as
  // the reason.
  if (!python.waitForFinished(kPatienceMs) || python.exitCode() != 0) {
    ADD_FAILURE() << "no truth for " << path.toStdString() << ": "
                  << python.readAllStandardError().toStdString();
    return {};
  }
  // Output that is not a JSON object gives an empty object, with no failure recorded here.
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The tolerance is absolute plus relative: for a truth of 100 it is 1e-6 + 1e-3 = 0.001001, so
// 100.0009 passes and 100.0011 fails.
bool NearTruth(double read, double truth) { return std::fabs(read - truth) <= 1e-6 + 1e-5 * std::fabs(truth); }

void ExpectCurrentValues(const CurrentValues& current, const QJsonObject& truth) {
  // A name missing from the truth is compared against 0.
  const auto value = [&truth](const char* name) { return truth.value(QString::fromLatin1(name)).toDouble(0.0); };
  const std::pair<double, const char*> values[] = {
      {current.Q1, "q1"}, {current.Q2, "q2"}, {current.T1, "t1"}, {current.T2, "t2"},
      {current.T3, "t3"}, {current.DT, "dt"}, {current.P, "p"},   {current.E, "e"},
      {current.V1, "v1"}, {current.V2, "v2"}, {current.WorkTime, "work"}};
  for (const auto& [got, name] : values) EXPECT_TRUE(NearTruth(got, value(name))) << name << ": " << got;
  const QDateTime clock = QDateTime::fromString(truth[QStringLiteral("clock")].toString(), Qt::ISODate);
  platform::TDateTime expected = 0;
  // ASSERT_TRUE returns from this function on failure, so the clock is not compared when the date
  // cannot be encoded.
  ASSERT_TRUE(platform::TryEncodeDate(clock.date().year(), clock.date().month(), clock.date().day(), expected));
  // The time of day is added as a fraction of a day: 12:00:00 adds 43200 / 86400 = 0.5.
  expected += QTime(0, 0).secsTo(clock.time()) / 86400.0;
  EXPECT_TRUE(NearTruth(current.Clock, expected));
}

}  // namespace testsupport
