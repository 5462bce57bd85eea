#pragma once
// What the fuzz targets share: silent message boxes, the application object
// that meter objects need for their hidden windows, and the end of a run
// whose check failed (an abort, so that libFuzzer keeps the input).

#include "platform/Dialogs.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

// Answers every box as closing it would.
class SilentDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    ++shown;
    return platform::DismissAnswer(request.flags);
  }
  int shown = 0;
};

// Made once, on the first call.
inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

[[noreturn]] inline void Breach(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

}  // namespace fuzzsupport
