/*
 * Drives a CatalogReader on a port, pumping events until it reports done or failed, and collects
 * its entries. ExpectCatalogueShows then checks the reading window's catalogue grid, cell by cell,
 * against the simulator's JSON truth.
 */
#include "tests/support/AdapterCatalogue.h"

#include "link/Pn7701Catalog.h"
#include "tests/support/Pumping.h"
#include "tests/support/ViewerTruth.h"
#include "viewer/StringGridModel.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace testsupport {

std::vector<QX61::RECORD_INFO> ReadAdapterCatalogue(const QString& port) {
  std::vector<QX61::RECORD_INFO> entries;
  // Either the done or the failure callback raises this counter, and either one ends the pump
  // below.
  int ended = 0;
  CatalogReader reader;
  reader.PortName = port;
  reader.OnEntry = [&](std::uint32_t, const QX61::RECORD_INFO& r) { entries.push_back(r); };
  reader.OnCatalogDone = [&] { ++ended; };
  reader.OnFailed = [&] {
    ADD_FAILURE() << "catalogue read failed";
    ++ended;
  };
  EXPECT_TRUE(reader.Open());
  // Whatever the pump's outcome, the entries gathered so far are returned.
  EXPECT_TRUE(PumpUntil([&] { return ended > 0; }));
  return entries;
}

void ExpectCatalogueShows(const TStringGridModel& grid, const QJsonArray& entries) {
  // Row 0 holds the headers, and a count mismatch ends this function at once.
  ASSERT_EQ(grid.RowCount() - 1, entries.size());
  EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Прибор"));
  // Dates in the truth are day counts from this epoch, with the fraction of the day as the time.
  const QDate epoch(1899, 12, 30);
  for (int i = 0; i < entries.size(); ++i) {
    const QJsonObject e = entries[i].toObject();
    const int row = i + 1;
    // A type_id of 0xE0 or more pads the serial to 8 digits, otherwise to 6, so serial 4711 shows
    // as "00004711" or "004711".
    const bool qx57 = e[QStringLiteral("type_id")].toInt() >= 0xE0;
    EXPECT_EQ(grid.Cells(0, row), QString::number(row));
    EXPECT_EQ(grid.Cells(1, row),
              QStringLiteral("%1").arg(e[QStringLiteral("serial")].toInteger(), qx57 ? 8 : 6, 10, QLatin1Char('0')));
    EXPECT_EQ(grid.Cells(2, row),
              QStringLiteral("0x") +
                  QStringLiteral("%1").arg(e[QStringLiteral("status")].toInt(), 2, 16, QLatin1Char('0')).toUpper());
    const double read = e[QStringLiteral("read_time")].toDouble();
    // With a read time of 45000.5, the date is 45000 days after the epoch and the fraction gives
    // 43200 s, so 12:00:00.
    const QDateTime readTime(epoch.addDays(qint64(read)), QTime(0, 0).addSecs(qRound((read - qint64(read)) * 86400)));
    EXPECT_EQ(grid.Cells(3, row), readTime.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    const QJsonObject areas = e[QStringLiteral("areas")].toObject();
    const char* names[] = {"hourly", "daily", "events"};
    for (int a = 0; a < 3; ++a) {
      const QJsonValue area = areas[QString::fromLatin1(names[a])];
      QString expected = QStringLiteral("Нет");
      if (area[QStringLiteral("first_date")].isNull()) {
        // A descriptor without a date takes it from the area's first records.
        const QJsonValue first = e[QStringLiteral("meter")][QString::fromLatin1(names[a])][0];
        expected = TruthDate(TruthIso(first)).replace(QLatin1Char('.'), QLatin1Char('-'));
      } else if (!area.isUndefined()) {
        expected = epoch.addDays(qint64(area[QStringLiteral("first_date")].toDouble())).toString(QStringLiteral("dd-MM-yyyy"));
      }
      EXPECT_EQ(grid.Cells(4 + a, row), expected) << names[a] << " of row " << row;
    }
  }
}

}  // namespace testsupport
