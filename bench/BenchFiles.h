#pragma once
// What the file benchmarks share: a dialog service that counts the message
// boxes instead of showing them (any box makes the run fail), and the folder
// their files go to: a temporary one, or one in the folder named by
// KELVOR_BENCH_DIR (to measure a particular disk).

#include "platform/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

namespace benchsample {

class CountingDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest&) override {
    ++shown;
    return platform::IDOK;
  }
  int shown = 0;
};

// `pattern` names the folder made in KELVOR_BENCH_DIR ("name-XXXXXX").
inline QString BenchFolder(const QString& pattern) {
  static QTemporaryDir dir(qEnvironmentVariableIsSet("KELVOR_BENCH_DIR")
                               ? qEnvironmentVariable("KELVOR_BENCH_DIR") + u'/' + pattern
                               : QString());
  return dir.path();
}

// A file benchmark's main: the benchmarks run with the boxes counted; the
// run fails when any was shown. Meter objects own hidden windows, hence the
// application.
inline int RunCountingDialogs(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  CountingDialogs dialogs;
  platform::SetDialogService(&dialogs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::SetDialogService(nullptr);
  return dialogs.shown == 0 ? 0 : 1;
}

}  // namespace benchsample
