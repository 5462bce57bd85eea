#include "meters/lines/Pn7701Modif.h"

namespace {
// The adapter kind whose data this class holds.
constexpr std::uint32_t kAdapterWithoutVersion = 1;
}  // namespace

Pn7701Modif::Pn7701Modif() {
  Modified = 1;
  FormatVersion = 1;
  DataSource = kAdapterWithoutVersion;
}
