#pragma once

#include <atomic>

// Counts background work (the worker pool, the database thread) whose result
// the UI thread has not taken up yet. One lives in each coroutine that waits
// for such work, from before the hand-off until the result is back. A driver
// that runs the program on a virtual clock lets this drain before it moves the
// clock, so that what happens when does not depend on the other threads' speed.
class PendingWork {
 public:
  PendingWork() { count_.fetch_add(1, std::memory_order_relaxed); }
  ~PendingWork() { count_.fetch_sub(1, std::memory_order_relaxed); }
  PendingWork(const PendingWork&) = delete;
  PendingWork& operator=(const PendingWork&) = delete;

  static int count() { return count_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<int> count_{0};
};
