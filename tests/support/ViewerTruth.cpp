#include "tests/support/ViewerTruth.h"

#include "viewer/forms/SementsView.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>

#include <gtest/gtest.h>

namespace testsupport {

namespace {
QDateTime Parsed(const QString& iso) {
  return QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}  // namespace

QString TruthDate(const QString& iso) { return Parsed(iso).toString(QStringLiteral("dd.MM.yyyy")); }
QString TruthTime(const QString& iso) { return Parsed(iso).toString(QStringLiteral("HH:mm:ss")); }
QString TruthIso(const QJsonValue& row) { return row[QStringLiteral("time")].toString(); }

void ExpectArchivesShown(const TSegViewFrm& viewer, const QJsonObject& truth) {
  const QJsonArray hourly = truth[QStringLiteral("hourly")].toArray();
  const QJsonArray daily = truth[QStringLiteral("daily")].toArray();
  EXPECT_EQ(viewer.HourGrid->RowCount() - 1, hourly.size());
  if (!hourly.isEmpty()) {
    const int last = viewer.HourGrid->RowCount() - 1;
    // Columns: the row's number, the date, the time.
    EXPECT_EQ(viewer.HourGrid->Cells(1, 1), TruthDate(TruthIso(hourly.first())));
    EXPECT_EQ(viewer.HourGrid->Cells(2, 1), TruthTime(TruthIso(hourly.first())));
    EXPECT_EQ(viewer.HourGrid->Cells(1, last), TruthDate(TruthIso(hourly.last())));
    EXPECT_EQ(viewer.HourGrid->Cells(2, last), TruthTime(TruthIso(hourly.last())));
  }
  EXPECT_EQ(viewer.SutkiGrid->RowCount() - 1, daily.size());
  if (!daily.isEmpty()) {
    EXPECT_EQ(viewer.SutkiGrid->Cells(1, 1), TruthDate(TruthIso(daily.first())));
    EXPECT_EQ(viewer.SutkiGrid->Cells(1, viewer.SutkiGrid->RowCount() - 1), TruthDate(TruthIso(daily.last())));
  }
}

void ExpectViewerShows(const TSegViewFrm& viewer, const QJsonObject& truth) {
  ExpectArchivesShown(viewer, truth);
  const QJsonObject current = truth[QStringLiteral("current")].toObject();
  const QString clock = current[QStringLiteral("clock")].toString();
  EXPECT_EQ(viewer.DateText->text(), TruthDate(clock));
  EXPECT_EQ(viewer.TimeText->text(), TruthTime(clock));
  // Temperatures are shown with one decimal.
  EXPECT_NEAR(viewer.T1Text->text().toDouble(), current[QStringLiteral("t1")].toDouble(), 0.051);
  EXPECT_NEAR(viewer.T2Text->text().toDouble(), current[QStringLiteral("t2")].toDouble(), 0.051);
}

}  // namespace testsupport
