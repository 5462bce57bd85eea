#pragma once
// The main of benchmarks that draw or build windows: an application object
// on the offscreen platform (no screen needed).

#include <QApplication>

#include <benchmark/benchmark.h>

namespace benchsample {

inline int RunBenchmarks(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchsample
