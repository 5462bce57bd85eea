#pragma once
// How many bytes the calling thread has read through the system so far (the
// kernel's count for it): a test tells by it whether a reader looked at a
// file, without timing anything.

#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

inline std::int64_t BytesReadByThisThread() {
  std::ifstream io("/proc/thread-self/io");
  std::string key;
  std::int64_t value = -1;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

}  // namespace testsupport
