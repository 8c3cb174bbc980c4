#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/await_task.h"
#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"
#include "support/bench_application.h"

namespace {

AppDatabase::PathProvider fileAt(QString path) {
  return [path]() -> QCoro::Task<std::optional<QString>> { co_return path; };
}

// First start: the built-in table is parsed, written to an empty cache and
// assigned (goal: under 50 ms).
void BM_SeedDxccCache(benchmark::State& state) {
  ensureApplication();
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir folder;
    AppDatabase database(fileAt(folder.filePath(QStringLiteral("voxtrail_database.sqlite"))));
    DxccManager dxcc(database);
    state.ResumeTiming();
    awaitTask(dxcc.loadDxcc());
    benchmark::DoNotOptimize(dxcc.findCallsignDxccId(QStringLiteral("W1AW")));
  }
}
BENCHMARK(BM_SeedDxccCache)->Unit(benchmark::kMillisecond)->Iterations(10);

// Later starts: the table is read back from the cache (goal: under 50 ms).
void BM_LoadDxccFromCache(benchmark::State& state) {
  ensureApplication();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("voxtrail_database.sqlite"));
  {
    AppDatabase database(fileAt(path));
    DxccManager dxcc(database);
    awaitTask(dxcc.loadDxcc());
  }
  for (auto _ : state) {
    AppDatabase database(fileAt(path));
    DxccManager dxcc(database);
    awaitTask(dxcc.loadDxcc());
    benchmark::DoNotOptimize(dxcc.findCallsignDxccId(QStringLiteral("W1AW")));
  }
}
BENCHMARK(BM_LoadDxccFromCache)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
