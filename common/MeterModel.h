#pragma once
// The model codes (MeterModel) that the meter objects, the detector, the
// adapter's catalogue, the meter database ("TYPE") and the data files share.

#include <QString>

#include <cstdint>

enum MeterModel : int {
  kModelQX61_1 = 1,
  kModelQX61_2 = 2,
  kModelQX61_2M = 3,
  kModelQX61_3 = 4,  // also the QX-61/3A, told apart by its configuration and version
  kModelRW5801 = 5,
  kModelRW5802 = 6,
};

// The RW58 liquid meters.
constexpr bool IsLiquidModel(std::int64_t model) {
  return model == kModelRW5801 || model == kModelRW5802;
}

// The models that measure a second pipe.
constexpr bool HasSecondPipeModel(std::int64_t model) {
  return model == kModelQX61_2 || model == kModelQX61_2M || model == kModelQX61_3 ||
         model == kModelRW5802;
}

// "QX-61/1" ... "RW5802" ("QX-61/3A" for a QX-61/3 that is one); empty for
// any other code.
QString MeterModelName(std::int64_t model, bool model3A = false);
