#pragma once
// The catalogue of the transfer adapter at a port, as the catalogue reader
// gives it: every entry, in order. A read that fails, or does not end within
// the test's patience (kPatienceMs), fails the test.

#include "link/line/Pn7701CatalogRecord.h"

#include <QString>

#include <vector>

namespace testsupport {

std::vector<QX61::RECORD_INFO> ReadAdapterCatalogue(const QString& port);

}  // namespace testsupport
