#include "common/virtual_scheduler.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "async/fire_and_forget.h"

using namespace std::chrono_literals;

TEST(VirtualScheduler, FiresTimersInDueOrderAndArmingOrderOnTies) {
  VirtualScheduler scheduler;
  std::vector<QString> fired;
  auto late = scheduler.singleShot(
      300ms, [&] { fired.push_back("late@" + QString::number(scheduler.now().count())); });
  auto firstTie = scheduler.singleShot(100ms, [&] { fired.push_back("tie1"); });
  auto secondTie = scheduler.singleShot(100ms, [&] { fired.push_back("tie2"); });

  scheduler.advance(99ms);
  EXPECT_TRUE(fired.empty());
  scheduler.advance(1ms);
  EXPECT_EQ(fired, (std::vector<QString>{"tie1", "tie2"}));
  scheduler.advance(1000ms);
  EXPECT_EQ(fired.back(), "late@300");
  EXPECT_EQ(scheduler.now(), 1100ms);
  EXPECT_FALSE(late.isActive());
  EXPECT_EQ(scheduler.activeTimerCount(), 0u);
}

TEST(VirtualScheduler, PeriodicTimerCatchesUpOnALongAdvanceAndStopsWhenCancelled) {
  VirtualScheduler scheduler;
  std::vector<long> ticks;
  ScheduledTimer timer =
      scheduler.periodic(1000ms, [&] { ticks.push_back(scheduler.now().count()); });

  scheduler.advance(3500ms);
  EXPECT_EQ(ticks, (std::vector<long>{1000, 2000, 3000}));
  timer.cancel();
  scheduler.advance(5000ms);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_FALSE(timer.isActive());
}

TEST(VirtualScheduler, DroppingTheHandleCancelsAndACallbackMayCancelItself) {
  VirtualScheduler scheduler;
  int dropped = 0;
  {
    auto handle = scheduler.singleShot(10ms, [&] { ++dropped; });
  }
  int selfCancelled = 0;
  ScheduledTimer periodic;
  periodic = scheduler.periodic(10ms, [&] {
    ++selfCancelled;
    periodic.cancel();
  });
  scheduler.advance(100ms);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(selfCancelled, 1);
}

TEST(VirtualScheduler, TimersArmedByCallbacksFireWithinTheSameAdvance) {
  VirtualScheduler scheduler;
  std::vector<long> times;
  ScheduledTimer second;
  auto first = scheduler.singleShot(100ms, [&] {
    times.push_back(scheduler.now().count());
    second = scheduler.singleShot(50ms, [&] { times.push_back(scheduler.now().count()); });
  });
  scheduler.advance(200ms);
  EXPECT_EQ(times, (std::vector<long>{100, 150}));
}

TEST(VirtualScheduler, WallClockFollowsTheVirtualClock) {
  const QDateTime start(QDate(2024, 5, 1), QTime(9, 3, 7), Qt::UTC);
  VirtualScheduler scheduler(start);
  scheduler.advance(1250ms);
  EXPECT_EQ(scheduler.currentDateTimeUtc(), start.addMSecs(1250));
}

namespace {
QCoro::Task<> sleepThenRecord(Scheduler& scheduler, std::vector<long>& wokeAt) {
  co_await scheduler.sleep(10000ms);
  wokeAt.push_back(scheduler.now().count());
  co_await scheduler.sleep(0ms);
  wokeAt.push_back(scheduler.now().count());
}
}  // namespace

TEST(VirtualScheduler, SleepResumesTheCoroutineAtTheVirtualTime) {
  VirtualScheduler scheduler;
  std::vector<long> wokeAt;
  fireAndForget(sleepThenRecord(scheduler, wokeAt));
  scheduler.advance(9999ms);
  EXPECT_TRUE(wokeAt.empty());
  scheduler.advance(1ms);
  EXPECT_EQ(wokeAt, (std::vector<long>{10000, 10000}));
}
