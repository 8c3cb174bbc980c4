/*
 * Implements the scheduler on Qt timers and a monotonic clock started at construction. Both kinds
 * of timer go through arm, which creates a QTimer and returns a handle that can stop it. The
 * QTimer has no parent: it is deleted after its single shot or when the handle cancels it.
 */
#include "common/qt_scheduler.h"

#include <QPointer>
#include <QTimer>

namespace {

class QtTimerControl : public TimerControl {
 public:
  explicit QtTimerControl(QTimer* timer) : timer_(timer) {}
  ~QtTimerControl() override { cancel(); }

  void cancel() override {
    if (timer_) {
      timer_->stop();
      // Not deleted at once, because cancel may run inside this timer's own timeout.
      timer_->deleteLater();
      timer_.clear();
    }
  }
  bool isActive() const override { return timer_ && timer_->isActive(); }

 private:
  // Becomes null by itself once the QTimer is deleted, so cancelling after a spent single shot
  // touches nothing.
  QPointer<QTimer> timer_;
};

}  // namespace

QtScheduler::QtScheduler() {
  clock_.start();
}

Milliseconds QtScheduler::now() const {
  return Milliseconds(clock_.elapsed());
}

QDateTime QtScheduler::currentDateTimeUtc() const {
  return QDateTime::currentDateTimeUtc();
}

ScheduledTimer QtScheduler::singleShot(Milliseconds delay, std::function<void()> callback) {
  return arm(delay, false, std::move(callback));
}

ScheduledTimer QtScheduler::periodic(Milliseconds interval, std::function<void()> callback) {
  return arm(interval, true, std::move(callback));
}

ScheduledTimer QtScheduler::arm(Milliseconds interval, bool repeat,
                                std::function<void()> callback) {
  auto* timer = new QTimer();
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(!repeat);
  // A negative delay counts as zero: -5 ms is armed as 0.
  timer->setInterval(std::max<Milliseconds::rep>(0, interval.count()));
  QObject::connect(timer, &QTimer::timeout, timer, [timer, repeat, callback = std::move(callback)] {
    if (!repeat) {
      // Spent: the handle stays valid but reports inactive.
      timer->deleteLater();
    }
    // A copy, so the callback may cancel its own timer while it runs.
    auto run = callback;
    run();
  });
  timer->start();
  return ScheduledTimer(std::make_unique<QtTimerControl>(timer));
}
