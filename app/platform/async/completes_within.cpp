#include "async/completes_within.h"

#include <coroutine>
#include <exception>
#include <memory>

#include "async/fire_and_forget.h"

namespace {

// Whichever of the work and the time limit comes first settles the race and
// resumes the waiting coroutine.
struct Race {
  bool settled = false;
  bool finished = false;
  std::exception_ptr error;
  std::coroutine_handle<> waiter;

  void settle(bool workFinished, std::exception_ptr workError) {
    if (settled) return;
    settled = true;
    finished = workFinished;
    error = std::move(workError);
    if (waiter) std::exchange(waiter, {}).resume();
  }
};

struct RaceAwaiter {
  std::shared_ptr<Race> race;
  bool await_ready() const noexcept { return race->settled; }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept { race->waiter = awaiting; }
  void await_resume() const noexcept {}
};

QCoro::Task<> watch(QCoro::Task<> work, std::shared_ptr<Race> race) {
  std::exception_ptr error;
  try {
    co_await std::move(work);
  } catch (...) {
    error = std::current_exception();
  }
  race->settle(true, std::move(error));
}

}  // namespace

QCoro::Task<bool> completesWithin(QCoro::Task<> work, Milliseconds limit, Scheduler& scheduler) {
  auto race = std::make_shared<Race>();
  fireAndForget(watch(std::move(work), race));
  const ScheduledTimer deadline =
      scheduler.singleShot(limit, [race] { race->settle(false, nullptr); });
  RaceAwaiter settled{race};
  co_await settled;
  if (race->error) std::rethrow_exception(race->error);
  co_return race->finished;
}
