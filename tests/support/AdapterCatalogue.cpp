#include "tests/support/AdapterCatalogue.h"

#include "link/Pn7701Catalog.h"
#include "tests/support/Pumping.h"

#include <gtest/gtest.h>

namespace testsupport {

std::vector<QX61::RECORD_INFO> ReadAdapterCatalogue(const QString& port) {
  std::vector<QX61::RECORD_INFO> entries;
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
  EXPECT_TRUE(PumpUntil([&] { return ended > 0; }));
  return entries;
}

}  // namespace testsupport
