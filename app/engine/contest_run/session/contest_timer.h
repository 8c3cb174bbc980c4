#pragma once

#include <chrono>
#include <functional>

#include "common/channel.h"
#include "common/scheduler.h"

// The run clock: ticks once a second, announces the elapsed time and ends the
// run when its length is reached.
class ContestTimer {
 public:
  using Seconds = std::chrono::seconds;

  ContestTimer(std::function<void()> onFinished, Scheduler& scheduler);

  // Counts from zero; each tick publishes the whole seconds since the start
  // (a late tick catches up) and calls onFinished once `minutes` are reached.
  void start(int minutes);
  // Stops ticking; elapsed() keeps its last value.
  void stop();

  Seconds elapsed() const { return elapsed_; }
  // The length of the current or last run.
  Seconds limit() const { return limit_; }
  Channel<Seconds>& elapseTimeStream() { return elapsedChannel_; }

 private:
  void tick();

  std::function<void()> onFinished_;
  Scheduler& scheduler_;
  Seconds limit_{0};
  Seconds elapsed_{0};
  Milliseconds startedAt_{0};
  ScheduledTimer ticker_;
  Channel<Seconds> elapsedChannel_;
};
