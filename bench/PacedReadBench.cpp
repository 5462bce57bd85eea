// A direct read of a QX-61/2 with one month of hourly and daily records,
// the simulator sending its answers at the line's pace (4800 baud, 8E1: 11
// bits a byte). Reported against the pure line time of the bytes exchanged
// (both directions, counted from the serial trace, x 11 / 4800 s):
//   wall_s      ReadCounter to the end of the reading (disconnect and the
//               archive's post-processing included);
//   link_s      the first to the last byte of the exchange in the trace;
//   wall_ratio, link_ratio   each over line_s.
// The detection before the reading is not measured.
//
// Run by hand: build/bench/bench_PacedReadBench

#include "bench/SimulatorProcess.h"
#include "link/MeterDetector.h"
#include "link/line/LinkSettings.h"
#include "meters/Qx61normal.h"
#include "platform/MessageLoop.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr std::uint32_t kSerial = 123456;
constexpr int kBaud = 4800;
constexpr int kBitsPerByte = 11;  // start, 8 data, even parity, stop
constexpr int kHours = 30 * 24;
constexpr int kDays = 31;

QTemporaryDir* g_dir = nullptr;

QString TracePath() { return g_dir->filePath(QStringLiteral("serial-trace.txt")); }

QString WriteScenario() {
  const QString path = g_dir->filePath(QStringLiteral("month.scn"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
  QTextStream out(&file);
  out << "# QX-61/2, normal firmware version 5, one month of hourly and daily records; direct line at 4800 baud, even parity.\n"
         "# Faults: none. Answers at once, paced at the baud rate.\n"
         "[line]\nkind = direct\nbaud = 4800\nparity = even\n"
         "[meter]\nserial = " << kSerial << "\nfirmware = normal\nstatus = 0x10\nversion = \" 2 0   05\"\n"
         "answer_delay_ms = 0\n"
         "[config]\ndn_index1 = 2\nflow_code1 = 5\nqmin_percent1 = 4\ndn_index2 = 2\nflow_code2 = 5\nqmin_percent2 = 4\n"
         "[current]\nclock = 2021-08-01 09:30:05\nt1 = 70.5\nt2 = 45.25\ne = 1234.5\n"
         "[hourly]\nstart = 2021-07-01 01:00\ncount = " << kHours << "\n"
         "columns = m1 m2 t1 t2 t3 heat\nrows =\n    1.25 1.20 70.5 45.25 5.0 32.5\n"
         "[daily]\nstart = 2021-07-01\ncount = " << kDays << "\n"
         "columns = e m1 m2 t1 t2 t3 p\nrows =\n    1200.5 30.0 29.0 70.0 45.0 5.0 780.0\n"
         "[events]\nrows =\n    2021-07-21 10:15:00 12 start\n    2021-07-21 11:00:00 12 end\n";
  return path;
}

struct Exchange {
  qint64 bytes = 0;
  double last = 0;  // trace time of the last byte either way
};

// The bytes either way in the trace from `offset` on.
Exchange CountExchange(qint64 offset) {
  Exchange e;
  QFile file(TracePath());
  if (!file.open(QIODevice::ReadOnly)) return e;
  file.seek(offset);
  while (!file.atEnd()) {
    const QList<QByteArray> words = file.readLine().simplified().split(' ');
    if (words.size() < 3 || (words[1] != "<" && words[1] != ">")) continue;
    e.bytes += words.size() - 2;
    e.last = words[0].toDouble();
  }
  return e;
}

// The trace time of the first byte either way from `offset` on.
double FirstTimeFrom(qint64 offset) {
  QFile file(TracePath());
  if (!file.open(QIODevice::ReadOnly)) return 0;
  file.seek(offset);
  while (!file.atEnd()) {
    const QList<QByteArray> words = file.readLine().simplified().split(' ');
    if (words.size() >= 3 && (words[1] == "<" || words[1] == ">")) return words[0].toDouble();
  }
  return 0;
}

void BM_PacedMonthRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  const QString scenario = WriteScenario();
  if (scenario.isEmpty()) {
    state.SkipWithError("scenario not written");
    return;
  }
  for (auto _ : state) {
    benchsample::SimulatorProcess sim;
    const QString port = sim.Start(scenario, {});
    if (port.isEmpty()) {
      state.SkipWithError("simulator did not start");
      return;
    }
    CMeterDetector detector;
    if (!detector.Connect(port, kBaud, QString(), false, kSerial)) {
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

    const qint64 offset = QFile(TracePath()).size();
    const Clock::time_point start = Clock::now();
    meter.ReadCounter();
    platform::SleepDispatching(platform::INFINITE, [&] { return ended; });
    const Clock::time_point done = Clock::now();
    if (failed || meter.HourCount.Value() != kHours || meter.DayCount.Value() != kDays) {
      state.SkipWithError("the read did not bring every record");
      return;
    }
    const Exchange exchange = CountExchange(offset);
    const double line_s = double(exchange.bytes) * kBitsPerByte / kBaud;
    const double wall_s = Seconds(done - start).count();
    const double link_s = exchange.last - FirstTimeFrom(offset);
    state.SetIterationTime(wall_s);
    state.counters["bytes"] = double(exchange.bytes);
    state.counters["line_s"] = line_s;
    state.counters["wall_s"] = wall_s;
    state.counters["link_s"] = link_s;
    state.counters["wall_ratio"] = wall_s / line_s;
    state.counters["link_ratio"] = link_s / line_s;
  }
}
BENCHMARK(BM_PacedMonthRead)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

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
