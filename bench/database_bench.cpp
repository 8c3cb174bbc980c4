#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <exception>
#include <optional>

#include "db/app_database.h"

namespace {

// Database results arrive through the event loop, so one has to exist.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "database_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

template <typename T>
QCoro::Task<> store(QCoro::Task<T> task, std::optional<T>& result, std::exception_ptr& error) {
  try {
    result = co_await std::move(task);
  } catch (...) {
    error = std::current_exception();
  }
}

template <typename T>
T wait(QCoro::Task<T> task) {
  std::optional<T> result;
  std::exception_ptr error;
  store(std::move(task), result, error);
  while (!result && !error) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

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
    benchmark::DoNotOptimize(wait(database.insertQso(row)));
    benchmark::DoNotOptimize(wait(database.selectRunQsos(runId)));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertQsoAndReadRun)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
