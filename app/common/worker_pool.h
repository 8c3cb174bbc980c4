#pragma once

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>
#include <utility>

#include "common/pending_work.h"

// Runs `work(arguments...)` on the application's worker pool and completes
// with its result on the caller's thread. The arguments travel by value; an
// exception thrown by the work is rethrown to the awaiting caller unchanged.
template <typename Work, typename... Arguments>
QCoro::Task<std::invoke_result_t<Work, Arguments...>> runOnWorkerPool(Work work,
                                                                      Arguments... arguments) {
  using Result = std::invoke_result_t<Work, Arguments...>;
  struct Outcome {
    Result value{};
    std::exception_ptr error;
  };
  const PendingWork pending;
  Outcome outcome = co_await QtConcurrent::run(
      [work = std::move(work)](Arguments... values) {
        Outcome done;
        try {
          done.value = work(std::move(values)...);
        } catch (...) {
          done.error = std::current_exception();
        }
        return done;
      },
      std::move(arguments)...);
  if (outcome.error) std::rethrow_exception(outcome.error);
  co_return std::move(outcome.value);
}
