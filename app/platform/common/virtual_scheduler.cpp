/*
 * Runs timers on a clock moved by hand. Armed timers sit in a map sorted by due time, then by
 * sequence number; advance takes out the earliest, sets the clock to its due time and runs it,
 * until none is due by the target. Posted events are settled before each step, so what a callback
 * queues is handled before the clock moves on. Handles hold only weak links to the entries.
 */
#include "common/virtual_scheduler.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "common/pending_work.h"

struct VirtualScheduler::Entry {
  Key key;
  Milliseconds interval;  // zero for a single shot
  std::function<void()> callback;
};

// Cancels through a weak link, so a handle that outlives its scheduler is harmless.
class VirtualScheduler::Control : public TimerControl {
 public:
  Control(VirtualScheduler& scheduler, std::weak_ptr<bool> alive, std::weak_ptr<Entry> entry)
      : scheduler_(scheduler), alive_(std::move(alive)), entry_(std::move(entry)) {}

  void cancel() override {
    auto entry = entry_.lock();
    if (entry && !alive_.expired()) scheduler_.remove(*entry);
    entry_.reset();
  }
  bool isActive() const override { return !entry_.expired() && !alive_.expired(); }

 private:
  VirtualScheduler& scheduler_;
  std::weak_ptr<bool> alive_;
  std::weak_ptr<Entry> entry_;
};

VirtualScheduler::VirtualScheduler(QDateTime startUtc) : startUtc_(std::move(startUtc)) {}

VirtualScheduler::~VirtualScheduler() = default;

QDateTime VirtualScheduler::currentDateTimeUtc() const {
  return startUtc_.addMSecs(now_.count());
}

ScheduledTimer VirtualScheduler::singleShot(Milliseconds delay, std::function<void()> callback) {
  return arm(delay, Milliseconds(0), std::move(callback));
}

ScheduledTimer VirtualScheduler::periodic(Milliseconds interval, std::function<void()> callback) {
  // A zero period would never let the clock move on.
  const Milliseconds period = std::max(interval, Milliseconds(1));
  return arm(period, period, std::move(callback));
}

ScheduledTimer VirtualScheduler::arm(Milliseconds delay, Milliseconds interval,
                                     std::function<void()> callback) {
  auto entry = std::make_shared<Entry>();
  // The zero is a placeholder; schedule fills in the sequence number.
  entry->key = {now_ + std::max(delay, Milliseconds(0)), 0};
  entry->interval = interval;
  entry->callback = std::move(callback);
  schedule(entry);
  return ScheduledTimer(std::make_unique<Control>(*this, alive_, entry));
}

void VirtualScheduler::schedule(const std::shared_ptr<Entry>& entry) {
  // A fresh number on each arming or repeat puts the timer behind those already waiting for the
  // same moment.
  entry->key.second = nextSequence_++;
  timers_.emplace(entry->key, entry);
}

void VirtualScheduler::remove(const Entry& entry) {
  // Sequence numbers are not reused, so this erases just this entry, or nothing when a single shot
  // has already been taken out to run.
  timers_.erase(entry.key);
}

void VirtualScheduler::advance(Milliseconds duration) {
  const Milliseconds target = now_ + std::max(duration, Milliseconds(0));
  for (;;) {
    // Comes before the choice of timer, because delivered events may arm or cancel timers.
    settle();
    if (timers_.empty() || timers_.begin()->first.first > target) break;
    std::shared_ptr<Entry> entry = timers_.begin()->second;
    timers_.erase(timers_.begin());
    now_ = std::max(now_, entry->key.first);
    // Re-armed before the callback runs, so the callback can cancel the next round, and counted
    // from the due time: armed at 0 with a 300 ms period, advance(1000) fires it at 300, 600 and
    // 900.
    if (entry->interval.count() > 0) {
      entry->key.first += entry->interval;
      schedule(entry);
    }
    // A copy, so the callback may cancel or re-arm its own timer while it runs.
    auto callback = entry->callback;
    callback();
  }
  now_ = target;
}

void VirtualScheduler::settle() const {
  deliverPostedEvents();
  while (waitsForBackgroundWork_ && PendingWork::count() > 0) {
    // Worker results return through this thread's event loop, so waiting without processing events
    // would not end.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    deliverPostedEvents();
  }
}

void VirtualScheduler::deliverPostedEvents() {
  QCoreApplication::sendPostedEvents();
}
