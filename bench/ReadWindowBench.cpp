// A read of a small meter (60 hourly records, the normal firmware) and of one
// with a month of hourly and daily records, from the simulator pacing its
// answers at the line's speed, at 4800 and at 2400 baud: the time from the
// start of the read-out to its end against the line time of the bytes the
// line carries meanwhile (from the serial trace; 11 bits a byte with even
// parity). A pty hands the program's requests to the simulator at once, so
// each read runs twice:
//   requests paced: the simulator hears the requests at the line's speed
//     too (--pace-requests), and the line carries both directions;
//   requests at once: the line time is that of the answers alone.
// A read from the reading window must cost little more than the line itself.
//
// Run by hand: build/bench/bench_ReadWindowBench
// Reported: read_s (the read-out), line_s (the line time of what the line
// carries), ratio (read_s / line_s), turn_s (the program's own share: from
// the last byte of each answer read to the next request written),
// outside_s (before the first byte and after the last one on the line) and
// the bytes of both directions.

#include "bench/SimulatorProcess.h"
#include "link/MeterDetector.h"
#include "meters/Qx61normal.h"
#include "platform/MessageLoop.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr std::uint32_t kSerial = 123456;
constexpr double kBitsPerByte = 11.0;  // start, 8 data, parity, stop

QTemporaryDir* g_dir = nullptr;

QString TracePath() { return g_dir->filePath(QStringLiteral("serial-trace.txt")); }


struct TraceBytes {
  int sent = 0;
  int received = 0;
  double turn_s = 0;  // the program's: from the last byte of an answer to the next request
  double first = -1;  // the first and the last byte on the line
  double last = -1;
};

// The bytes written and read from `offset` of the trace on.
TraceBytes CountTrace(qint64 offset) {
  TraceBytes bytes;
  QFile file(TracePath());
  if (!file.open(QIODevice::ReadOnly)) return bytes;
  file.seek(offset);
  double last_read = -1;
  while (!file.atEnd()) {
    const QList<QByteArray> words = file.readLine().simplified().split(' ');
    if (words.size() < 3) continue;
    const double t = words[0].toDouble();
    if (words[1] == ">" || words[1] == "<") {
      if (bytes.first < 0) bytes.first = t;
      bytes.last = t;
    }
    if (words[1] == ">") {
      bytes.sent += int(words.size()) - 2;
      if (last_read >= 0) bytes.turn_s += t - last_read;
      last_read = -1;
    }
    if (words[1] == "<") {
      bytes.received += int(words.size()) - 2;
      last_read = t;
    }
  }
  return bytes;
}

// Whether the simulator hears the program's requests at the line's speed.
enum Requests { kRequestsAtOnce = 0, kRequestsPaced = 1 };

// One paced read of the shipped QX-61/2 scenario, with `settings` replaced
// ("section.key=value"), that must bring `hours` hourly and `days` daily
// records.
void PacedRead(benchmark::State& state, int baud, Requests requests, const QStringList& settings, int hours,
               int days) {
  using Clock = std::chrono::steady_clock;
  QStringList arguments{QStringLiteral("--set"), QStringLiteral("line.baud=%1").arg(baud), QStringLiteral("--set"),
                        QStringLiteral("meter.answer_delay_ms=0")};
  if (requests == kRequestsPaced) arguments << QStringLiteral("--pace-requests");
  for (const QString& setting : settings) arguments << QStringLiteral("--set") << setting;
  for (auto _ : state) {
    // Answers paced at the line's speed; the meter answers at once.
    benchsample::SimulatorProcess sim;
    const QString port =
        sim.Start(QStringLiteral(KELVOR_SOURCE_DIR "/tools/metersim/scenarios/qx61-2-normal-4800.scn"), arguments);
    if (port.isEmpty()) {
      state.SkipWithError("simulator did not start");
      return;
    }
    CMeterDetector detector;
    if (!detector.Connect(port, platform::DWORD(baud), QString(), false, kSerial)) {
      state.SkipWithError("no meter detected");
      return;
    }
    QX61Normal meter;
    meter.SetSerialNumber(kSerial);
    meter.BaudRate = detector.BaudRate;
    meter.PortName = port;
    meter.Model = detector.Model;
    meter.StatusByte = detector.StatusByte;
    bool ended = false;
    bool failed = false;
    meter.OnReadDone = [&](QX61base*) { ended = true; };
    meter.OnReadFailed = [&](QX61base*) { ended = failed = true; };

    const qint64 trace_offset = QFile(TracePath()).size();
    const Clock::time_point start = Clock::now();
    meter.ReadCounter();
    platform::SleepDispatching(platform::INFINITE, [&] { return ended; });
    const Clock::time_point done = Clock::now();
    if (failed || int(meter.HourCount.Value()) != hours || int(meter.DayCount.Value()) != days) {
      state.SkipWithError("the read did not bring every record");
      return;
    }
    const TraceBytes bytes = CountTrace(trace_offset);
    const double read_s = std::chrono::duration<double>(done - start).count();
    const int carried = bytes.received + (requests == kRequestsPaced ? bytes.sent : 0);
    const double line_s = carried * kBitsPerByte / baud;
    state.SetIterationTime(read_s);
    state.counters["read_s"] = read_s;
    state.counters["line_s"] = line_s;
    state.counters["ratio"] = read_s / line_s;
    state.counters["turn_s"] = bytes.turn_s;
    // Before the first byte and after the last one: set-up and wind-down.
    state.counters["outside_s"] = read_s - (bytes.last - bytes.first);
    state.counters["sent"] = bytes.sent;
    state.counters["received"] = bytes.received;
  }
}

// Arguments: the baud rate, then Requests.
void BM_PacedSmallMeterRead(benchmark::State& state) {
  PacedRead(state, int(state.range(0)), Requests(state.range(1)), {}, 60, 10);
}
BENCHMARK(BM_PacedSmallMeterRead)
    ->ArgsProduct({{4800, 2400}, {kRequestsPaced, kRequestsAtOnce}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// A month of hourly and daily records (30 x 24 and 31).
void BM_PacedMonthRead(benchmark::State& state) {
  PacedRead(state, int(state.range(0)), Requests(state.range(1)),
            {QStringLiteral("current.clock=2021-08-01 09:30:05"), QStringLiteral("hourly.start=2021-07-01 01:00"),
             QStringLiteral("hourly.count=720"), QStringLiteral("daily.start=2021-07-01"),
             QStringLiteral("daily.count=31")},
            720, 31);
}
BENCHMARK(BM_PacedMonthRead)
    ->ArgsProduct({{4800, 2400}, {kRequestsPaced, kRequestsAtOnce}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  g_dir = &dir;
  // The serial layer opens its trace at its first use: set before that.
  qputenv("KELVOR_SERIAL_TRACE", TracePath().toLocal8Bit());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
