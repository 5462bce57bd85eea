#include "tests/support/ViewerTruth.h"

#include "meters/RecordFieldText.h"
#include "viewer/forms/SementsView.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

namespace testsupport {

namespace {

QDateTime Parsed(const QString& iso) {
  return QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A grid column and the truth's value it shows, times `factor`. No key: a
// place the simulator leaves 0.
struct ShownValue {
  const char16_t* caption;
  const char* key;
  double factor = 1.0;
};

constexpr double kCal = kHeatToCalFactor;

// What each firmware's records show in the viewer's grids, by column caption.
const ShownValue kNormalHour[] = {
    {u"Q1(м³/ч)", "m1"}, {u"Q2(м³/ч)", "m2"}, {u"t1(°С)", "t1"},
    {u"t2(°С)", "t2"},   {u"t3(°С)", "t3"},   {u"P (Мкал/ч)", "heat", kCal},
};
const ShownValue kNormalDay[] = {
    {u"E (Гкал)", "e", kCal}, {u"Q1(м³/ч)", "m1"}, {u"Q2(м³/ч)", "m2"},         {u"t1(°С)", "t1"},
    {u"t2(°С)", "t2"},         {u"t3(°С)", "t3"},   {u"P (Мкал/ч)", "p", kCal},
};
// The modified firmware adds the second half of each record; flows of
// version 6 on are volumes.
const ShownValue kModifiedTail[] = {
    {u"p1(МПа)", "p1"}, {u"p2(МПа)", "p2"},   {u"Q1(т/ч)", "x1"},          {u"Q2(т/ч)", "x2"},
    {u"V1 (м³)", "x1"}, {u"V2 (м³)", "x2"},   {u"M1(тонн)", "q1"},         {u"M2(тонн)", "q2"},
    {u"Т нараб (ч)", "work"},                  {u"Ep(Гкал)", "ep", kCal},
};
// The 'M' records of the QX-61/3 line; pipe and flow captions follow the
// meter's scheme (masses or volumes).
const ShownValue kQX613Shared[] = {
    {u"E (Гкал)", "heat"}, {u"M1(тонн)", "m1"}, {u"V1 (м³)", "m1"},     {u"M2(тонн)", "m2"},
    {u"V2 (м³)", "m2"},    {u"t1(°С)", "t1"},   {u"t2(°С)", "t2"},      {u"t3(°С)", "t3"},
    {u"Tmin(ч)", "tmin"},  {u"Tmax(ч)", "tmax"}, {u"Tdt (ч)", "tdt"},   {u"p1(МПа)", "p1"},
    {u"p2(МПа)", "p2"},    {u"p3(МПа)", "p3"},   {u"Q1(т/ч)", "q1"},    {u"Q1(м³/ч)", "q1"},
    {u"Q2(т/ч)", "q2"},    {u"Q2(м³/ч)", "q2"},  {u"M3(тонн)", "m3"},   {u"V3 (м³)", "m3"},
    {u"dT °C", "dt"},
    // The scheme's extra value, under the scheme's name.
    {u"Eподп (Гкал)", "extra"}, {u"Vгв<40°C", "extra"},
};
// The record's own operating time and the counter's reading, in the hourly
// and the daily grid alike.
const ShownValue kQX613Times[] = {{u"Траб(ч)", "work"}, {u"Т нараб (ч)", "worktotal"}};
const ShownValue kLiquidHour[] = {
    {u"Q1(м³/ч)", "q1"}, {u"Q2(м³/ч)", "q2"}, {u"t1(°С)", "t1"}, {u"t2(°С)", "t2"}, {u"  p1  ", "p1"}, {u"  p2  ", "p2"},
};
const ShownValue kLiquidDay[] = {
    {u"Т нараб (ч)", "work"}, {u"Q1(м³/ч)", "q1"}, {u"Q2(м³/ч)", "q2"}, {u"t1(°С)", "t1"},
    {u"t2(°С)", "t2"},        {u"V1 (м³)", "v1"},  {u"V2 (м³)", "v2"},
};
// Hourly and daily records alike: the first half holds only temperatures.
const ShownValue kLiquidModified[] = {
    {u"Q1(м³/ч)", nullptr}, {u"Q2(м³/ч)", nullptr}, {u"t1(°С)", "t1"},  {u"t2(°С)", "t2"},
    {u"t3(°С)", "t3"},      {u"p1(МПа)", "p1"},     {u"p2(МПа)", "p2"}, {u"V1 (м³)", "v1"},
    {u"V2 (м³)", "v2"},     {u"M1(тонн)", "m1"},    {u"M2(тонн)", "m2"}, {u"Т нараб (ч)", "work"},
};

using Columns = std::vector<std::span<const ShownValue>>;

using Part = std::span<const ShownValue>;

// The columns of the firmware's grids; empty for a firmware not described.
Columns ColumnsOf(const QString& firmware, bool hourly) {
  const auto either = [hourly](Part hour, Part day) { return hourly ? hour : day; };
  if (firmware == u"normal") return {either(kNormalHour, kNormalDay)};
  if (firmware == u"modified") return {either(kNormalHour, kNormalDay), kModifiedTail};
  if (firmware == u"modified-m") return {kQX613Shared, kQX613Times};
  if (firmware == u"liquid") return {either(kLiquidHour, kLiquidDay)};
  if (firmware == u"liquid-modified") return {kLiquidModified};
  return {};
}

const ShownValue* FindColumn(const Columns& columns, const QString& caption) {
  for (std::span<const ShownValue> part : columns)
    for (const ShownValue& v : part)
      if (caption == QString::fromUtf16(v.caption)) return &v;
  return nullptr;
}

// Digits after the separator of a shown number.
int Decimals(const QString& cell) {
  const qsizetype dot = cell.indexOf(u'.');
  return dot < 0 ? 0 : int(cell.size() - dot - 1);
}

// The cell `shown` is the value `expected` as the grid rounds it; "----"
// only where the meter holds nothing.
bool Shows(const QString& shown, double expected) {
  if (shown == NoValueText) return expected == 0.0;
  bool ok = false;
  const double value = shown.trimmed().toDouble(&ok);
  if (!ok) return false;
  const double tolerance = 0.5 * std::pow(10.0, -Decimals(shown.trimmed())) + 1e-6 * std::abs(expected) + 1e-9;
  return std::abs(value - expected) <= tolerance;
}

// Every cell of every record row against the truth's records.
void ExpectGridShows(const TStringGridModel& grid, const QJsonArray& rows, const QString& firmware, bool hourly) {
  const char* name = hourly ? "hourly grid" : "daily grid";
  ASSERT_EQ(grid.RowCount() - 1, rows.size()) << name;
  if (rows.isEmpty()) return;
  const Columns columns = ColumnsOf(firmware, hourly);
  ASSERT_FALSE(columns.empty()) << name << ": no columns known of firmware " << firmware.toStdString();
  for (int c = 0; c < grid.ColCount(); ++c) {
    const QString caption = grid.Cells(c, 0);
    const ShownValue* value = FindColumn(columns, caption);
    const bool known = caption == u"№" || caption == u"Дата" || caption == u"Время" || value;
    if (!known) {
      ADD_FAILURE() << name << ": column \"" << caption.toStdString() << "\" of firmware " << firmware.toStdString()
                    << " is compared with nothing";
      continue;
    }
    int wrong = 0;
    QString first;
    for (int i = 0; i < rows.size(); ++i) {
      const QJsonObject row = rows[i].toObject();
      const QString cell = grid.Cells(c, i + 1);
      const QString iso = TruthIso(row);
      QString expected;
      bool right = true;
      if (caption == u"№") {
        expected = QString::number(i + 1);
        right = cell == expected;
      } else if (row[QStringLiteral("patched")].toBool()) {
        continue;  // the scenario changed that record's bytes on purpose
      } else if (caption == u"Дата") {
        expected = TruthDate(iso);
        right = cell == expected;
      } else if (caption == u"Время") {
        expected = TruthTime(iso);
        right = cell == expected;
      } else {
        const double truth = value->key ? row[QString::fromLatin1(value->key)].toDouble(0.0) * value->factor : 0.0;
        expected = QString::number(truth, 'g', 10);
        right = Shows(cell, truth);
      }
      if (right) continue;
      if (wrong++ == 0) first = QStringLiteral("%1: shows \"%2\", truth %3").arg(iso, cell, expected);
    }
    if (wrong > 0)
      ADD_FAILURE() << name << ", column \"" << caption.toStdString() << "\": " << wrong << " of " << rows.size()
                    << " records wrong, first " << first.toStdString();
  }
}

}  // namespace

QString TruthDate(const QString& iso) { return Parsed(iso).toString(QStringLiteral("dd.MM.yyyy")); }
QString TruthTime(const QString& iso) { return Parsed(iso).toString(QStringLiteral("HH:mm:ss")); }
QString TruthIso(const QJsonValue& row) { return row[QStringLiteral("time")].toString(); }

void ExpectArchivesShown(const TSegViewFrm& viewer, const QJsonObject& truth) {
  const QString firmware = truth[QStringLiteral("firmware")].toString();
  ExpectGridShows(*viewer.HourGrid, truth[QStringLiteral("hourly")].toArray(), firmware, true);
  ExpectGridShows(*viewer.SutkiGrid, truth[QStringLiteral("daily")].toArray(), firmware, false);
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
