#pragma once
// Test names of parameterized cases from their `what` text: letters and
// digits kept, anything else an underscore.

#include <cctype>
#include <string>

namespace viewertest {

struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string name;
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
  }
};

}  // namespace viewertest
