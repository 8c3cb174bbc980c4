#include "contest_run/session/contest_timer.h"

ContestTimer::ContestTimer(std::function<void()> onFinished, Scheduler& scheduler)
    : onFinished_(std::move(onFinished)), scheduler_(scheduler) {}

void ContestTimer::start(int minutes) {
  limit_ = std::chrono::minutes(minutes);
  elapsed_ = Seconds(0);
  startedAt_ = scheduler_.now();
  ticker_ = scheduler_.periodic(Seconds(1), [this] { tick(); });
}

void ContestTimer::stop() {
  ticker_.cancel();
}

void ContestTimer::tick() {
  elapsed_ = std::chrono::duration_cast<Seconds>(scheduler_.now() - startedAt_);
  elapsedChannel_.publish(elapsed_);
  if (elapsed_ >= limit_) onFinished_();
}
