#include "main_app/exit_flow.h"

#include <exception>

#include "async/completes_within.h"
#include "common/error_text.h"
#include "logging/logging_bootstrap.h"

namespace {

QCoro::Task<> flushLogsStep() {
  flushLogs();
  co_return;
}

// Everything by reference to the caller's named locals: g++ 12 destroys a
// temporary argument of a co_awaited call twice.
QCoro::Task<> runBounded(const QString& name, const ExitCleanupStep& step, Milliseconds limit,
                         const ExitCleanupFailure& onFailure, Scheduler& scheduler) {
  try {
    const bool inTime = co_await completesWithin(step(), limit, scheduler);
    if (!inTime) {
      onFailure(name, QStringLiteral("did not finish within %1 ms").arg(limit.count()));
    }
  } catch (...) {
    onFailure(name, errorText(std::current_exception()));
  }
}

}  // namespace

QCoro::Task<> runBoundedExitCleanup(ExitCleanupStep stopRun, ExitCleanupStep deinitAudio,
                                    ExitCleanupFailure onFailure, Scheduler& scheduler) {
  const QString runStep = QStringLiteral("run stop");
  const QString audioStep = QStringLiteral("audio deinit");
  const QString flushStep = QStringLiteral("log flush");
  const ExitCleanupStep flush = flushLogsStep;
  if (stopRun) co_await runBounded(runStep, stopRun, Milliseconds(1000), onFailure, scheduler);
  co_await runBounded(audioStep, deinitAudio, Milliseconds(2000), onFailure, scheduler);
  co_await runBounded(flushStep, flush, Milliseconds(1500), onFailure, scheduler);
}

QCoro::Task<> runBoundedExitCleanup(ExitCleanupStep deinitAudio, ExitCleanupFailure onFailure,
                                    Scheduler& scheduler) {
  return runBoundedExitCleanup(nullptr, std::move(deinitAudio), std::move(onFailure), scheduler);
}
