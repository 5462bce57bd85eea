#pragma once
// Grid cell texts of one stored record value, for every record store of the
// meter classes: fixed-point with `precision` significant digits and
// `digits` decimals, or "----" where the column does not apply. An index
// outside the store's capacity has no record and shows "----"; one between
// the count and the capacity shows what the store holds there.

#include "common/Uses.h"
#include "platform/Format.h"

#include <array>
#include <cstddef>

// kWh to Mcal, and MWh to Gcal.
inline constexpr double kHeatToCalFactor = 0.8598456;

template <class Record, std::size_t N>
bool HasStoreIndex(const std::array<Record, N>&, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < N;
}

template <class Record, std::size_t N, class Field>
QString StoreValueText(const std::array<Record, N>& store, int i, bool shown, Field Record::*field,
                       int digits, int precision = 10, double factor = 1.0) {
  if (!shown || !HasStoreIndex(store, i)) return NoValueText;
  return platform::FixedText(double(store[i].*field) * factor, precision, digits);
}

template <class Record, std::size_t N>
QString StoreDateText(const std::array<Record, N>& store, int i) {
  if (!HasStoreIndex(store, i)) return NoValueText;
  return platform::DateToStr(store[i].DateTime);
}

template <class Record, std::size_t N>
QString StoreTimeText(const std::array<Record, N>& store, int i) {
  if (!HasStoreIndex(store, i)) return NoValueText;
  return platform::FormatDateTime(QStringLiteral("hh:nn:ss"), store[i].DateTime);
}
