#pragma once
// The values the simulator built a meter's or an adapter's memory from
// (metersim.py --print-truth), for tests that compare what the program
// decoded with them.

#include "meters/CurrentValues.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

// One record as the simulator keeps it: its day count and named values.
struct TrueRecord {
  double days = 0;
  QJsonObject values;
  double Value(const char* name) const { return values.value(QString::fromLatin1(name)).toDouble(0.0); }
};

std::vector<TrueRecord> TrueRecords(const QJsonValue& rows);

// The truth of a scenario (a file name in tools/metersim/scenarios/, or a
// path), with the scenario's settings replaced by `overrides`. An empty object
// (and a test failure) when the simulator cannot give it.
QJsonObject SimulatorTruth(const QString& scenario, const QStringList& overrides = {});

// Decoded values are single-precision: equal within float rounding.
bool NearTruth(double read, double truth);

// The meter's decoded current values against the truth's "current" object.
void ExpectCurrentValues(const CurrentValues& current, const QJsonObject& truth);

}  // namespace testsupport
