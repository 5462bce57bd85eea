#pragma once
// What the data viewer shows against a meter's truth (SimulatorTruth): every
// cell of every record on the hourly and daily pages (by the truth's
// firmware, each column caption names the value it shows; a column nothing
// is known of fails), and the heat meters' current values (clock and
// temperatures).

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class TSegViewFrm;

namespace testsupport {

// A truth time ("2021-07-20 01:00:00") as the viewer writes its parts.
QString TruthDate(const QString& iso);
QString TruthTime(const QString& iso);
QString TruthIso(const QJsonValue& row);

// The hourly and daily pages alone.
void ExpectArchivesShown(const TSegViewFrm& viewer, const QJsonObject& truth);
void ExpectViewerShows(const TSegViewFrm& viewer, const QJsonObject& truth);

}  // namespace testsupport
