#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "common/scheduler.h"

// A scheduler on a virtual clock that only moves when `advance` is called, so
// minutes of run time pass in microseconds of test time. Timers fire in order
// of their due time, timers due at the same time in the order they were armed.
// Events posted to the Qt event loop (queued channel deliveries and the like)
// are delivered before and after every timer that fires.
class VirtualScheduler : public Scheduler {
 public:
  explicit VirtualScheduler(QDateTime startUtc = QDateTime(QDate(2024, 1, 1), QTime(0, 0),
                                                           Qt::UTC));
  ~VirtualScheduler() override;

  Milliseconds now() const override { return now_; }
  QDateTime currentDateTimeUtc() const override;
  ScheduledTimer singleShot(Milliseconds delay, std::function<void()> callback) override;
  ScheduledTimer periodic(Milliseconds interval, std::function<void()> callback) override;

  // Moves the clock forward by `duration`, firing every timer that falls due.
  void advance(Milliseconds duration);
  // Fires the timers already due and delivers posted events, without moving the clock.
  void runPending() { advance(Milliseconds(0)); }
  // How many timers are armed and not yet spent or cancelled.
  std::size_t activeTimerCount() const { return timers_.size(); }

  // Delivers every event posted to the Qt event loop, including those posted meanwhile.
  static void deliverPostedEvents();

  // When on, the clock also waits, before each timer it fires and before
  // its time moves on, until the background work counted by PendingWork has
  // come back to this thread. A run then unfolds the same way however fast
  // the worker pool and the database are. Off by default.
  void setWaitsForBackgroundWork(bool waits) { waitsForBackgroundWork_ = waits; }

 private:
  struct Entry;
  class Control;
  using Key = std::pair<Milliseconds, std::uint64_t>;

  ScheduledTimer arm(Milliseconds delay, Milliseconds interval, std::function<void()> callback);
  void schedule(const std::shared_ptr<Entry>& entry);
  void remove(const Entry& entry);
  void settle() const;

  QDateTime startUtc_;
  Milliseconds now_{0};
  std::uint64_t nextSequence_ = 0;
  bool waitsForBackgroundWork_ = false;
  std::map<Key, std::shared_ptr<Entry>> timers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
