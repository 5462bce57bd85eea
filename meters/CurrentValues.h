#pragma once
// The meter's current values: the 64-byte block as the meter sends it and
// the decoded values kept in the meter object (and, verbatim, in data
// files). Only the in-memory records are here; decoding and file layout
// belong to the operations that use them.

#include "platform/DateTime.h"

#include <array>
#include <cstdint>

// All 64 bytes 0xFF mean that no current values were read.
struct RawCurrentBlock {
  static constexpr std::size_t kSize = 64;
  std::array<std::uint8_t, kSize> Bytes{};
};

struct CurrentValues {
  platform::TDateTime Clock = 0.0;  // meter clock, date plus time of day
  float WorkTime = 0.0f;            // operating time, seconds
  float Q1 = 0.0f;                  // flow of the supply pipe, per second
  float T1 = 0.0f;                  // °C
  float T2 = 0.0f;
  float DT = 0.0f;
  float P = 0.0f;   // power
  float E = 0.0f;   // heat integrator
  float V1 = 0.0f;  // volume integrator, m³
  float T3 = 0.0f;
  float V2 = 0.0f;
  float Q2 = 0.0f;
  float P1 = 0.0f;  // pressure, MPa
  float P2 = 0.0f;
  float M3 = 0.0f;  // make-up mass, t; 0 without a third channel
};
