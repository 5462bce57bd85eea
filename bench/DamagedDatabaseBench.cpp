// Meter databases whose directories nothing links to any more: 16,000 meter
// storages each the child of the previous one (a 2 MB file), the same closed
// into a ring, and 128,000 in one chain of siblings (16 MB), and 500,000
// (64 MB, the size limit). Each is opened as the compound-file layer does
// (the open names what it cannot read) and loaded as the parameters dialog
// does (with its one message box). And "QXMETERS" that links one meter but
// none of up to 500,000 streams of distinct names beside it: each is named
// where the database's rule of places gives it a home, so these are opened
// as the database opens its file (the plain open asks no rule). Every
// entry's place is decided in one pass: each must take well under a second,
// also the first open of the 64 MB files in a new process (its allocator and
// pages fresh): timed in a child process, which the benchmark starts anew
// for each iteration ("process_ms" adds the child's start and end).
// Run by hand: build/bench/bench_DamagedDatabaseBench

#include "bench/BenchFiles.h"
#include "meterdb/MeterDatabase.h"
#include "tests/meterdb/ExampleMeter.h"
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

enum class Unlinked { ChildChain, ChildRing, SiblingChain, LostStreams };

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

// "QXMETERS" holding the meter 000001 with its record, and `count` empty
// streams of distinct names after it, written by the program, then
// relinked: "QXMETERS" links the meter alone, and the streams link each other
// in one chain of siblings that nothing reaches.
QString LostStreamsDatabase(int count) {
  const QString path = benchsample::BenchFolder(QStringLiteral("damaged-db-bench-XXXXXX")) +
                       QStringLiteral("/QXMeters-%1-lost-streams.db").arg(count);
  if (QFile::exists(path)) return path;
  auto lost_name = [](int i) { return QStringLiteral("L%1").arg(i, 7, 10, QLatin1Char('0')); };
  {
    MeterDatabase db;
    db.DbFileName = path;
    db.SaveMeterToDatabase(QStringLiteral("000001"), ExampleMeter());
    StoragePtr root, meters;
    std::shared_ptr<platform::Stream> stream;
    if (platform::StgOpenStorage(path, &root) != 0 || root->OpenStorage(QStringLiteral("QXMETERS"), &meters) != 0)
      return QString();
    for (int i = 0; i < count; ++i)
      if (meters->CreateStream(lost_name(i), &stream) != 0) return QString();
    if (root->Commit() != 0) return QString();
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return QString();
  QByteArray bytes = file.readAll();
  const qsizetype directory = 512 + qsizetype(Le32(bytes, 48)) * 512;
  auto entry = [&](std::uint32_t index) { return directory + qsizetype(index) * kEntrySize; };
  auto named = [&](std::uint32_t index, const QString& name) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + entry(index)), name.size()) == name;
  };
  // Each element, then what it holds: the meter second, its record, then the lost ones.
  const std::uint32_t meter = 2, first = 4, last = first + static_cast<std::uint32_t>(count) - 1;
  if (!named(meter, QStringLiteral("000001")) || !named(first, lost_name(0)) || !named(last, lost_name(count - 1)))
    return QString();
  PutLe32(bytes, entry(1) + kChild, meter);
  PutLe32(bytes, entry(meter) + kLeft, kNoEntry);
  PutLe32(bytes, entry(meter) + kRight, kNoEntry);
  for (std::uint32_t i = first; i <= last; ++i) {
    PutLe32(bytes, entry(i) + kLeft, kNoEntry);
    PutLe32(bytes, entry(i) + kRight, i < last ? i + 1 : kNoEntry);
  }
  file.seek(0);
  if (file.write(bytes) != bytes.size()) return QString();
  return path;
}

QString DatabaseOfShape(int count, Unlinked how) {
  return how == Unlinked::LostStreams ? LostStreamsDatabase(count) : DamagedDatabase(count, how);
}

// What the open names: the top of each lost branch.
qsizetype NamedByOpen(int count, Unlinked how) {
  return how == Unlinked::SiblingChain || how == Unlinked::LostStreams ? count : 1;
}

// Opens the file for reading, plainly or as the meter database opens it
// (with its rules of damage and places).
int OpenToRead(const QString& path, bool as_database, StoragePtr* root) {
  return as_database ? MeterDatabase::OpenMeterDatabaseFile(path, root, platform::StorageAccess::Read)
                     : platform::StgOpenStorage(path, root, platform::StorageAccess::Read);
}

void BM_Open(benchmark::State& state, Unlinked how, bool as_database) {
  const int count = int(state.range(0));
  const QString path = DatabaseOfShape(count, how);
  if (path.isEmpty()) return state.SkipWithError("the file could not be made");
  for (auto _ : state) {
    StoragePtr root;
    if (OpenToRead(path, as_database, &root) != 0) return state.SkipWithError("the file did not open");
    if (root->UnreadableElements().size() != NamedByOpen(count, how))
      return state.SkipWithError("not every lost branch was named");
  }
}

void BM_LoadAsTheDialogDoes(benchmark::State& state, Unlinked how) {
  const int count = int(state.range(0));
  const QString path = DatabaseOfShape(count, how);
  if (path.isEmpty()) return state.SkipWithError("the file could not be made");
  // Only the meter the lost streams leave linked is listed.
  const int listed = how == Unlinked::LostStreams ? 1 : 0;
  // The load's box is expected here: counted apart from the run's own.
  platform::DialogService* const run_dialogs = platform::CurrentDialogService();
  benchsample::CountingDialogs dialogs;
  platform::SetDialogService(&dialogs);
  for (auto _ : state) {
    MeterDatabase db;
    db.DbFileName = path;
    db.LoadMeterDatabase();
    if (db.Meters.Count() != listed) state.SkipWithError("an unlinked meter was listed");
  }
  platform::SetDialogService(run_dialogs);
  if (dialogs.shown != static_cast<int>(state.iterations())) state.SkipWithError("not one box per load");
}

constexpr char kFirstOpen[] = "--first-open";
constexpr char kFirstOpenAsDatabase[] = "--first-open-as-database";

// The child: opens the file once, plainly or as the database does, and
// prints how long that took, in ns.
int FirstOpen(const char* path, bool as_database) {
  const auto start = std::chrono::steady_clock::now();
  StoragePtr root;
  if (OpenToRead(QString::fromLocal8Bit(path), as_database, &root) != 0) return 1;
  if (root->UnreadableElements().isEmpty()) return 1;
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()));
  return 0;
}

void BM_FirstOpenInANewProcess(benchmark::State& state, Unlinked how) {
  const QString path = DatabaseOfShape(int(state.range(0)), how);
  if (path.isEmpty()) return state.SkipWithError("the file could not be made");
  // The lost streams find their homes by the database's rule.
  const char* open = how == Unlinked::LostStreams ? kFirstOpenAsDatabase : kFirstOpen;
  double process_ms = 0;
  for (auto _ : state) {
    QProcess child;
    QElapsedTimer whole;
    whole.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(open), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) return state.SkipWithError("the child failed");
    process_ms += double(whole.nsecsElapsed()) / 1e6;
    bool ok = false;
    const double ns = child.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok) return state.SkipWithError("the child said no time");
    state.SetIterationTime(ns / 1e9);
  }
  state.counters["process_ms"] = benchmark::Counter(process_ms / double(state.iterations()));
}

BENCHMARK_CAPTURE(BM_Open, child_chain, Unlinked::ChildChain, false)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, child_ring, Unlinked::ChildRing, false)->Arg(16000)->Unit(benchmark::kMillisecond);
// And one as large as a compound file may be (64 MB), nearly all directory.
BENCHMARK_CAPTURE(BM_Open, sibling_chain, Unlinked::SiblingChain, false)
    ->Arg(128000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAsTheDialogDoes, child_chain, Unlinked::ChildChain)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAsTheDialogDoes, sibling_chain, Unlinked::SiblingChain)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, sibling_chain_as_the_database_does, Unlinked::SiblingChain, true)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, lost_streams_as_the_database_does, Unlinked::LostStreams, true)
    ->Arg(32000)
    ->Arg(128000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAsTheDialogDoes, lost_streams, Unlinked::LostStreams)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstOpenInANewProcess, sibling_chain, Unlinked::SiblingChain)
    ->Arg(500000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstOpenInANewProcess, lost_streams, Unlinked::LostStreams)
    ->Arg(500000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kFirstOpen) == 0) return FirstOpen(argv[2], false);
  if (argc == 3 && std::strcmp(argv[1], kFirstOpenAsDatabase) == 0) return FirstOpen(argv[2], true);
  return benchsample::RunCountingDialogs(argc, argv);
}
