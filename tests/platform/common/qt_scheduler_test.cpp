#include "common/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace std::chrono_literals;

TEST(QtScheduler, SingleShotFiresOnceOnTheEventLoopAndCancelStopsIt) {
  QtScheduler scheduler;
  int fired = 0;
  int cancelled = 0;
  ScheduledTimer once = scheduler.singleShot(5ms, [&] { ++fired; });
  ScheduledTimer stopped = scheduler.singleShot(5ms, [&] { ++cancelled; });
  stopped.cancel();
  EXPECT_EQ(fired, 0) << "a timer never fires inside the call that arms it";
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 2000));
  QTest::qWait(20);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(once.isActive());
}

TEST(QtScheduler, PeriodicRepeatsUntilItsHandleIsDropped) {
  QtScheduler scheduler;
  int ticks = 0;
  {
    ScheduledTimer periodic = scheduler.periodic(2ms, [&] { ++ticks; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
  }
  const int ticksWhenDropped = ticks;
  QTest::qWait(20);
  EXPECT_EQ(ticks, ticksWhenDropped);
}

TEST(QtScheduler, ClockIsMonotonic) {
  QtScheduler scheduler;
  const Milliseconds before = scheduler.now();
  QTest::qWait(5);
  EXPECT_GE(scheduler.now() - before, 4ms);
}
