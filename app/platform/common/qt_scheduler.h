#pragma once

#include <QElapsedTimer>

#include "common/scheduler.h"

// The scheduler of the running program: QTimer on the Qt event loop.
class QtScheduler : public Scheduler {
 public:
  QtScheduler();

  Milliseconds now() const override;
  QDateTime currentDateTimeUtc() const override;
  ScheduledTimer singleShot(Milliseconds delay, std::function<void()> callback) override;
  ScheduledTimer periodic(Milliseconds interval, std::function<void()> callback) override;

 private:
  ScheduledTimer arm(Milliseconds interval, bool repeat, std::function<void()> callback);

  QElapsedTimer clock_;
};
