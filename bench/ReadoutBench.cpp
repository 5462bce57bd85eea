// A full read of a modified-firmware meter whose hourly, daily and event
// archives are all full, from the simulator over an unpaced pseudo-terminal.
// Reported: the program's own turnaround per block, from the last byte of a
// 128-byte answer read from the line to the next request written to it (both
// taken from the serial trace, so the reader and writer threads and the GUI
// thread's handling are inside it, the simulator is not); the time of the
// link (ReadCounter to the last current value), of the post-processing (the
// sorts) and of the whole read.
//
// Run by hand: build/bench/bench_ReadoutBench
// The current values' short answers are handed on once complete; the
// interval time-out (READCOMTIMEOUT, 20 ms here) ends only a short one.

#include "bench/SimulatorProcess.h"
#include "link/line/COMwork.h"
#include "link/line/LinkSettings.h"
#include "link/MeterDetector.h"
#include "meters/Qx61modif.h"
#include "platform/MessageLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kSerial = 4711;
constexpr int kFullRecords = 2048;  // hourly and daily: both banks full
constexpr int kFullEvents = 16384;  // 512 blocks of 16 events in each bank

QTemporaryDir* g_dir = nullptr;

QString TracePath() { return g_dir->filePath(QStringLiteral("serial-trace.txt")); }

// A QX-61/1 with the modified firmware, every ring full.
QString WriteScenario() {
  const QString path = g_dir->filePath(QStringLiteral("full-modified.scn"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
  QTextStream out(&file);
  out << "# QX-61/1, modified firmware version 3, every archive full; direct line at 4800 baud, even parity.\n"
         "# Faults: none. Answers at once.\n"
         "[line]\nkind = direct\nbaud = 4800\nparity = even\n"
         "[meter]\nserial = " << kSerial << "\nfirmware = modified\nstatus = 0x10\n"
         "version = \" 1 1   03\"\nanswer_delay_ms = 0\n"
         "[config]\ndn_index1 = 1\nflow_code1 = 3\nqmin_percent1 = 2\n"
         "[current]\nclock = 2022-03-01 09:15:00\nt1 = 65.0\nt2 = 40.0\ne = 321.5\n"
         "[hourly]\nstart = 2021-06-01 00:00\ncount = " << kFullRecords << "\n"
         "columns = m1 m2 t1 t2 heat p1 p2 x1 x2 q1 q2 work ep\n"
         "rows =\n    0.50 0.48 65.0 40.0 14.5 0.6 0.4 0.5 0.48 0.000139 0.000133 3600 14.5\n"
         "[daily]\nstart = 2016-06-01\ncount = " << kFullRecords << "\n"
         "columns = e m1 m2 t1 t2 p p1 p2 x1 x2 q1 q2 work ep\n"
         "rows =\n    300.0 12.0 11.5 65.0 40.0 350.0 0.6 0.4 12.0 11.5 0.5 0.48 86400 350.0\n"
         "[events]\nrows =\n";
  const QDateTime first(QDate(2019, 1, 1), QTime(0, 0));
  for (int k = 0; k < kFullEvents; ++k) {
    out << "    " << first.addSecs(qint64(k) * 1800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << ' '
        << (7 + k / 2 % 5) << (k % 2 ? " end\n" : " start\n");
  }
  return path;
}


// Turnarounds in microseconds: from the last read of a 128-byte answer to
// the next write, in the trace from `offset` on.
std::vector<double> Turnarounds(qint64 offset) {
  std::vector<double> out;
  QFile file(TracePath());
  if (!file.open(QIODevice::ReadOnly)) return out;
  file.seek(offset);
  int received = 0;
  double last_read = 0;
  while (!file.atEnd()) {
    const QList<QByteArray> words = file.readLine().simplified().split(' ');
    if (words.size() < 3) continue;
    const double t = words[0].toDouble();
    if (words[1] == "<") {
      received += int(words.size()) - 2;
      last_read = t;
    } else if (words[1] == ">") {
      if (received == 128) out.push_back((t - last_read) * 1e6);
      received = 0;
    }
  }
  return out;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_FullReadModifiedFirmware(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const QString scenario = WriteScenario();
  if (scenario.isEmpty()) {
    state.SkipWithError("scenario not written");
    return;
  }
  LinkParams.ReadComTimeout = 20;
  for (auto _ : state) {
    benchsample::SimulatorProcess sim;
    const QString port = sim.Start(scenario, {QStringLiteral("--no-pacing")});
    if (port.isEmpty()) {
      state.SkipWithError("simulator did not start");
      return;
    }
    CMeterDetector detector;
    if (!detector.Connect(port, 4800, QString(), false, kSerial) || !detector.Modified) {
      state.SkipWithError("no modified meter detected");
      return;
    }
    QX61Modif meter;
    meter.SetSerialNumber(kSerial);
    meter.BaudRate = detector.BaudRate;
    meter.PortName = port;
    meter.Model = detector.Model;
    meter.StatusByte = detector.StatusByte;
    bool ended = false;
    bool failed = false;
    Clock::time_point link_end;
    meter.OnLogLine = [&](const QString& text) {
      if (text == QStringLiteral("Все текущие данные считаны!")) link_end = Clock::now();
    };
    meter.OnReadDone = [&](QX61base*) { ended = true; };
    meter.OnReadFailed = [&](QX61base*) { ended = failed = true; };

    const qint64 trace_offset = QFile(TracePath()).size();
    const Clock::time_point start = Clock::now();
    meter.ReadCounter();
    platform::SleepDispatching(platform::INFINITE, [&] { return ended; });
    const Clock::time_point done = Clock::now();
    if (failed || meter.HourCount.Value() != 2046 || meter.DayCount.Value() != 2046 ||
        meter.EventCount.Value() != 16368) {
      state.SkipWithError("the read did not bring every record");
      return;
    }
    const std::vector<double> turns = Turnarounds(trace_offset);
    using Seconds = std::chrono::duration<double>;
    state.SetIterationTime(Seconds(done - start).count());
    state.counters["blocks"] = double(turns.size());
    state.counters["turn_median_us"] = Percentile(turns, 0.5);
    state.counters["turn_p90_us"] = Percentile(turns, 0.9);
    state.counters["turn_p99_us"] = Percentile(turns, 0.99);
    state.counters["turn_max_us"] = Percentile(turns, 1.0);
    state.counters["link_s"] = Seconds(link_end - start).count();
    state.counters["postprocess_s"] = Seconds(done - link_end).count();
  }
}
BENCHMARK(BM_FullReadModifiedFirmware)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  g_dir = &dir;
  // The serial layer opens its trace at its first use: set before that.
  qputenv("KELVOR_SERIAL_TRACE", TracePath().toLocal8Bit());
  // The meter object's hidden windows and the port's messages need the
  // GUI thread's event loop.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
