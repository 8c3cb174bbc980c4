/*
 * Turns a single-shot timer into an awaitable sleep and builds the process-wide scheduler on first
 * use.
 */
#include "common/scheduler.h"

#include "common/qt_scheduler.h"

namespace {

class SleepAwaiter {
 public:
  SleepAwaiter(Scheduler& scheduler, Milliseconds delay) : scheduler_(scheduler), delay_(delay) {}

  // Never ready, so even a zero delay suspends.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) {
    timer_ = scheduler_.singleShot(delay_, [awaiting] { awaiting.resume(); });
  }
  void await_resume() const noexcept {}

 private:
  Scheduler& scheduler_;
  Milliseconds delay_;
  // Must be kept: dropping the handle would cancel the timer, and the coroutine would not resume.
  ScheduledTimer timer_;
};

}  // namespace

QCoro::Task<> Scheduler::sleep(Milliseconds delay) {
  co_await SleepAwaiter(*this, delay);
}

Scheduler& Scheduler::real() {
  static QtScheduler scheduler;
  return scheduler;
}
