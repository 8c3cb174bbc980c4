#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

using Milliseconds = std::chrono::milliseconds;

// What a scheduler keeps for one armed timer.
class TimerControl {
 public:
  virtual ~TimerControl() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

// The handle of an armed timer. Dropping the handle cancels the timer, so a
// callback never outlives the object that armed it.
class ScheduledTimer {
 public:
  ScheduledTimer() = default;
  explicit ScheduledTimer(std::unique_ptr<TimerControl> control) : control_(std::move(control)) {}
  ScheduledTimer(ScheduledTimer&&) noexcept = default;
  ScheduledTimer& operator=(ScheduledTimer&& other) noexcept {
    if (this != &other) {
      cancel();
      control_ = std::move(other.control_);
    }
    return *this;
  }
  ScheduledTimer(const ScheduledTimer&) = delete;
  ScheduledTimer& operator=(const ScheduledTimer&) = delete;
  ~ScheduledTimer() { cancel(); }

  void cancel() {
    if (control_) control_->cancel();
  }
  bool isActive() const { return control_ && control_->isActive(); }

 private:
  std::unique_ptr<TimerControl> control_;
};

// All timing of the application goes through a scheduler: the real one runs on
// the Qt event loop, tests use a virtual clock they advance by hand.
class Scheduler {
 public:
  virtual ~Scheduler() = default;

  // Monotonic time since the scheduler was created.
  virtual Milliseconds now() const = 0;
  // The wall-clock time, in UTC.
  virtual QDateTime currentDateTimeUtc() const = 0;
  // Calls `callback` once, `delay` from now, on the event loop.
  virtual ScheduledTimer singleShot(Milliseconds delay, std::function<void()> callback) = 0;
  // Calls `callback` every `interval` until cancelled.
  virtual ScheduledTimer periodic(Milliseconds interval, std::function<void()> callback) = 0;

  // Resumes the awaiting coroutine `delay` from now. Destroying the suspended
  // coroutine cancels the wait.
  QCoro::Task<> sleep(Milliseconds delay);

  // The process-wide scheduler on the Qt event loop.
  static Scheduler& real();
};
