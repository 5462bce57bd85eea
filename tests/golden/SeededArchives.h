#pragma once
// Archives made at random from a seed: each seed gives one meter of the
// goldens' classes and variants and one scenario of the fixture model that
// mixes the shapes real archives have (an hourly ring starting mid-day
// inside a long daily archive, hours ending before the daily archive,
// resets and roll-overs of every counter, the third channel's, readings
// going back, NaN and out-of-range records, rejected temperatures, a clock
// step, error periods across midnight and the archive's ends, overlapping
// flow errors, the mains off, days and hours without records). The same
// seed gives the same archive on every machine.

#include "tests/golden/GoldenMeters.h"

#include <cstdint>
#include <vector>

namespace golden {

struct SeededCase {
  std::uint64_t seed = 0;
  MeterSpec spec;
  Scenario scenario;
  QString Name() const;  // "seed-<n>", as the tables name it
};

// The scenario of one seed for a meter of `spec`: its error periods of the
// codes its firmware logs.
Scenario SeededScenario(std::uint64_t seed, const MeterSpec& spec);

// Every class of the goldens (MeterClasses' order) with its settings: the
// class's own, then its variants'.
std::vector<std::vector<MeterSpec>> SeededSettingsByClass();

// Every seed of a run: the classes in turn, each class's settings in turn
// over its seeds, as many seeds a class.
const std::vector<SeededCase>& SeededCases();

}  // namespace golden
