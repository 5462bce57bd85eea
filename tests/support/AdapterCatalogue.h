#pragma once
// The catalogue of the transfer adapter at a port, as the catalogue reader
// gives it: every entry, in order. A read that fails, or does not end within
// the test's patience (kPatienceMs), fails the test. And the reading window's
// catalogue grid against the simulator's truth of the adapter.

#include "link/line/Pn7701CatalogRecord.h"

#include <QJsonArray>
#include <QString>

#include <vector>

class TStringGridModel;

namespace testsupport {

std::vector<QX61::RECORD_INFO> ReadAdapterCatalogue(const QString& port);

// The grid's seven columns (row number, meter number, status, reading time,
// first dates of the three statistics) row by row against the truth's
// "entries", and no row more or less.
void ExpectCatalogueShows(const TStringGridModel& grid, const QJsonArray& entries);

}  // namespace testsupport
