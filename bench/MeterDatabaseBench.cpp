// The meter database "QXMeters.db" at 1,000, 10,000 and 40,000 meters, each
// with its record and two text lines: open and list (the first load of the
// list), edit one meter and save it, save the whole list. The cost must grow
// with the meters in step, not faster. The files go to a temporary folder,
// or to the folder named by KELVOR_BENCH_DIR.
// Run by hand: build/bench/bench_MeterDatabaseBench; two builds are
// compared in pairs with bench/pairs.py.

#include "bench/BenchFiles.h"
#include "meterdb/MeterDatabase.h"
#include "tests/meterdb/ExampleMeter.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString BenchFolder() { return benchsample::BenchFolder(QStringLiteral("meterdb-bench-XXXXXX")); }

// A database of `count` meters, written once per size.
QString DatabaseOf(int count) {
  const QString path = BenchFolder() + QStringLiteral("/QXMeters-%1.db").arg(count);
  if (QFile::exists(path)) return path;
  MeterDatabase db;
  db.DbFileName = path;
  for (int i = 0; i < count; ++i) {
    auto record = std::make_unique<tagCOUNTER_DESCR>(ExampleMeter());
    record->INFOLINES = QStringList{QStringLiteral("ул. Садовая, д. %1").arg(i), QStringLiteral("Тепловой узел")};
    db.Meters.Add(PaddedMeterNumber(QString::number(100000 + i)), std::move(record));
  }
  db.SaveMeterDatabase();
  return path;
}

void Loaded(MeterDatabase& db, int count) {
  db.DbFileName = DatabaseOf(count);
  db.LoadMeterDatabase();
}

void BM_OpenAndList(benchmark::State& state) {
  const int count = int(state.range(0));
  DatabaseOf(count);
  for (auto _ : state) {
    MeterDatabase db;
    Loaded(db, count);
    const QStringList texts = db.Meters.Texts();
    if (texts.size() != count) state.SkipWithError("not every meter was listed");
    benchmark::DoNotOptimize(texts);
  }
  state.SetComplexityN(count);
}

void BM_EditOneAndSave(benchmark::State& state) {
  const int count = int(state.range(0));
  MeterDatabase db;
  Loaded(db, count);
  tagCOUNTER_DESCR* record = db.Meters.Record(count / 2);
  const QString number = db.Meters.Text(count / 2);
  for (auto _ : state) {
    record->Gmax += 1.0f;
    db.SaveMeterToDatabase(number, *record);
  }
  state.SetComplexityN(count);
}

void BM_SaveAll(benchmark::State& state) {
  const int count = int(state.range(0));
  MeterDatabase db;
  Loaded(db, count);
  for (auto _ : state) {
    db.Meters.Record(0)->Gmax += 1.0f;
    db.SaveMeterDatabase();
  }
  state.SetComplexityN(count);
}

BENCHMARK(BM_OpenAndList)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EditOneAndSave)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SaveAll)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) { return benchsample::RunCountingDialogs(argc, argv); }
