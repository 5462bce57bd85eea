#pragma once
// The number of records in use in one of a meter's fixed stores. It can
// never pass the store's capacity: an assignment above it is cut to the
// capacity, one below 0 gives 0, and Add refuses at the capacity. Indices
// taken from a count therefore never run past the store, whatever a data
// file, an adapter image or the meter announces.
//
// There is deliberately no ++ or --: a new record is written at index
// `count` only after Add answered true.

#include <cstdint>

class RecordCount {
public:
  constexpr explicit RecordCount(std::uint32_t capacity) : capacity_(capacity) {}
  RecordCount(const RecordCount&) = default;

  // Keeps this store's capacity; only the number is taken over.
  RecordCount& operator=(const RecordCount& other) { return *this = std::int64_t{other.value_}; }
  // Wide and signed, so that `count - 1` on an empty store gives 0 here,
  // not a huge unsigned number that would be cut to a full store.
  RecordCount& operator=(std::int64_t value) {
    if (value < 0)
      value_ = 0;
    else if (value > std::int64_t{capacity_})
      value_ = capacity_;
    else
      value_ = std::uint32_t(value);
    return *this;
  }

  constexpr operator std::int64_t() const { return value_; }
  constexpr std::uint32_t Value() const { return value_; }
  constexpr std::uint32_t Capacity() const { return capacity_; }
  constexpr bool IsFull() const { return value_ >= capacity_; }

  // Counts one more record; false, and nothing changes, when the store is
  // full.
  [[nodiscard]] bool Add() {
    if (IsFull()) return false;
    ++value_;
    return true;
  }

private:
  std::uint32_t capacity_;
  std::uint32_t value_ = 0;
};
