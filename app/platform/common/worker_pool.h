#pragma once

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <exception>
#include <type_traits>
#include <utility>

#include "common/pending_work.h"

// Where runOnWorkerPool runs its work. A driver that moves a virtual clock
// only once all background work has come back (the simulator) gains nothing
// from the pool and pays a thread hand-off per call, so it may have the work
// run at once on the calling thread instead, with the same results in the
// same order of the clock. The program always uses the pool.
class WorkerPoolMode {
 public:
  static bool runsInline() { return runsInline_.load(std::memory_order_relaxed); }

  // Work runs inline while one of these lives.
  class Inline {
   public:
    Inline() { runsInline_.store(true, std::memory_order_relaxed); }
    ~Inline() { runsInline_.store(false, std::memory_order_relaxed); }
    Inline(const Inline&) = delete;
    Inline& operator=(const Inline&) = delete;
  };

 private:
  static inline std::atomic<bool> runsInline_{false};
};

// Runs `work(arguments...)` on the application's worker pool and completes
// with its result on the caller's thread. The arguments travel by value; an
// exception thrown by the work is rethrown to the awaiting caller unchanged.
template <typename Work, typename... Arguments>
QCoro::Task<std::invoke_result_t<Work, Arguments...>> runOnWorkerPool(Work work,
                                                                      Arguments... arguments) {
  using Result = std::invoke_result_t<Work, Arguments...>;
  if (WorkerPoolMode::runsInline()) co_return work(std::move(arguments)...);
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
