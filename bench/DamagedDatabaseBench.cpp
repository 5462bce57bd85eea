// Meter databases whose directories nothing links to any more: 16,000 meter
// storages each the child of the previous one (a 2 MB file), the same closed
// into a ring, and 128,000 in one chain of siblings (16 MB), and 500,000
// (64 MB, the size limit). Each is opened as the
// compound-file layer does (the open names what it cannot read) and loaded
// as the parameters dialog does (with its one message box). Every entry's
// place is decided in one pass: each must take well under a second, also
// the first open of the 64 MB file in a new process (its allocator and pages
// fresh): timed in a child process, which the benchmark starts anew for
// each iteration ("process_ms" adds the child's start and end).
// Run by hand: build/bench/bench_DamagedDatabaseBench

#include "bench/BenchFiles.h"
#include "meterdb/MeterDatabase.h"
#include "tests/support/RawBytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using testsupport::Le32;
using testsupport::PutLe32;

constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr qsizetype kEntrySize = 128;
// Directory entry fields.
constexpr int kLeft = 68, kRight = 72, kChild = 76;

enum class Unlinked { ChildChain, ChildRing, SiblingChain };

// "QXMETERS" with `count` meter storages, written by the program, then
// relinked: "QXMETERS" links none of them, and they link each other as
// `how` says. Our writer puts the directory in one run of sectors, the root
// first, "QXMETERS" second and its storages after it in the order made.
QString DamagedDatabase(int count, Unlinked how) {
  const QString path = benchsample::BenchFolder(QStringLiteral("damaged-db-bench-XXXXXX")) +
                       QStringLiteral("/QXMeters-%1-%2.db").arg(count).arg(static_cast<int>(how));
  if (QFile::exists(path)) return path;
  {
    StoragePtr root, meters, meter;
    if (platform::StgCreateDocfile(path, &root) != 0 || root->CreateStorage(QStringLiteral("QXMETERS"), &meters) != 0)
      return QString();
    for (int i = 0; i < count; ++i)
      if (meters->CreateStorage(PaddedMeterNumber(QString::number(i + 1)), &meter) != 0) return QString();
    if (root->Commit() != 0) return QString();
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return QString();
  QByteArray bytes = file.readAll();
  const qsizetype directory = 512 + qsizetype(Le32(bytes, 48)) * 512;
  auto entry = [&](std::uint32_t index) { return directory + qsizetype(index) * kEntrySize; };
  const std::uint32_t first = 2, last = first + static_cast<std::uint32_t>(count) - 1;
  PutLe32(bytes, entry(1) + kChild, kNoEntry);
  for (std::uint32_t i = first; i <= last; ++i) {
    const std::uint32_t next = i < last ? i + 1 : how == Unlinked::ChildRing ? first : kNoEntry;
    PutLe32(bytes, entry(i) + kLeft, kNoEntry);
    PutLe32(bytes, entry(i) + kRight, how == Unlinked::SiblingChain ? next : kNoEntry);
    PutLe32(bytes, entry(i) + kChild, how == Unlinked::SiblingChain ? kNoEntry : next);
  }
  file.seek(0);
  if (file.write(bytes) != bytes.size()) return QString();
  return path;
}

void BM_Open(benchmark::State& state, Unlinked how) {
  const int count = int(state.range(0));
  const QString path = DamagedDatabase(count, how);
  if (path.isEmpty()) return state.SkipWithError("the file could not be made");
  const qsizetype named = how == Unlinked::SiblingChain ? count : 1;
  for (auto _ : state) {
    StoragePtr root;
    if (platform::StgOpenStorage(path, &root, platform::StorageAccess::Read) != 0)
      return state.SkipWithError("the file did not open");
    if (root->UnreadableElements().size() != named) return state.SkipWithError("not every lost branch was named");
  }
}

void BM_LoadAsTheDialogDoes(benchmark::State& state, Unlinked how) {
  const int count = int(state.range(0));
  const QString path = DamagedDatabase(count, how);
  if (path.isEmpty()) return state.SkipWithError("the file could not be made");
  // The load's box is expected here: counted apart from the run's own.
  platform::DialogService* const run_dialogs = platform::CurrentDialogService();
  benchsample::CountingDialogs dialogs;
  platform::SetDialogService(&dialogs);
  for (auto _ : state) {
    MeterDatabase db;
    db.DbFileName = path;
    db.LoadMeterDatabase();
    if (db.Meters.Count() != 0) state.SkipWithError("an unlinked meter was listed");
  }
  platform::SetDialogService(run_dialogs);
  if (dialogs.shown != static_cast<int>(state.iterations())) state.SkipWithError("not one box per load");
}

constexpr char kFirstOpen[] = "--first-open";

// The child: opens the file once and prints how long that took, in ns.
int FirstOpen(const char* path) {
  const auto start = std::chrono::steady_clock::now();
  StoragePtr root;
  if (platform::StgOpenStorage(QString::fromLocal8Bit(path), &root, platform::StorageAccess::Read) != 0) return 1;
  if (root->UnreadableElements().isEmpty()) return 1;
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()));
  return 0;
}

void BM_FirstOpenInANewProcess(benchmark::State& state) {
  const QString path = DamagedDatabase(int(state.range(0)), Unlinked::SiblingChain);
  if (path.isEmpty()) return state.SkipWithError("the file could not be made");
  double process_ms = 0;
  for (auto _ : state) {
    QProcess child;
    QElapsedTimer whole;
    whole.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFirstOpen), path});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) return state.SkipWithError("the child failed");
    process_ms += double(whole.nsecsElapsed()) / 1e6;
    bool ok = false;
    const double ns = child.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok) return state.SkipWithError("the child said no time");
    state.SetIterationTime(ns / 1e9);
  }
  state.counters["process_ms"] = benchmark::Counter(process_ms / double(state.iterations()));
}

BENCHMARK_CAPTURE(BM_Open, child_chain, Unlinked::ChildChain)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, child_ring, Unlinked::ChildRing)->Arg(16000)->Unit(benchmark::kMillisecond);
// And one as large as a compound file may be (64 MB), nearly all directory.
BENCHMARK_CAPTURE(BM_Open, sibling_chain, Unlinked::SiblingChain)
    ->Arg(128000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAsTheDialogDoes, child_chain, Unlinked::ChildChain)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAsTheDialogDoes, sibling_chain, Unlinked::SiblingChain)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenInANewProcess)->Arg(500000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kFirstOpen) == 0) return FirstOpen(argv[2]);
  return benchsample::RunCountingDialogs(argc, argv);
}
