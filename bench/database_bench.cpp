#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QTemporaryDir>
#include <optional>

#include "common/await_task.h"
#include "db/app_database.h"
#include "support/bench_application.h"

namespace {

// What logging one contact costs: the insert that returns the stored row and
// the read of the run's contacts that follows it (goal: under 2 ms together).
void BM_InsertQsoAndReadRun(benchmark::State& state) {
  ensureApplication();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("voxtrail_database.sqlite"));
  AppDatabase database([path]() -> QCoro::Task<std::optional<QString>> { co_return path; });
  const QString runId = QStringLiteral("2f1c0c8e-8d53-4c55-9d43-0c7b8f8f1d2a");
  qint64 seconds = 0;

  for (auto _ : state) {
    const QsoTableCompanion row{++seconds,
                                runId,
                                QStringLiteral("DL1ABC"),
                                QStringLiteral("W1AW"),
                                QStringLiteral("W1AW"),
                                QStringLiteral("599 14"),
                                QStringLiteral("599 14")};
    benchmark::DoNotOptimize(awaitTask(database.insertQso(row)));
    benchmark::DoNotOptimize(awaitTask(database.selectRunQsos(runId)));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertQsoAndReadRun)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
