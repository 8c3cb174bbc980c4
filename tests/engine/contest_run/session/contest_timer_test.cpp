/*
 * Runs the contest timer on a virtual clock and gathers its ticks and its finish in one list of
 * strings, so that their order is checked as well as their number.
 */
#include "contest_run/session/contest_timer.h"

#include <gtest/gtest.h>

#include "common/virtual_scheduler.h"

namespace {

using Seconds = std::chrono::seconds;

class ContestTimerTest : public ::testing::Test {
 protected:
  ContestTimerTest() {
    subscription_ = timer_.elapseTimeStream().subscribe(
        [this](Seconds elapsed) { events_.append(QString::number(elapsed.count())); });
  }

  void advance(Milliseconds time) {
    scheduler_.advance(time);
    VirtualScheduler::deliverPostedEvents();
  }

  // Declared before the timer, which takes the scheduler by reference and so must be destroyed
  // first.
  VirtualScheduler scheduler_;
  QStringList events_;
  ContestTimer timer_{[this] {
                        // Delivers ticks still queued, so that "60" is listed before "finished".
                        VirtualScheduler::deliverPostedEvents();
                        events_.append("finished");
                        timer_.stop();
                      },
                      scheduler_};
  Subscription subscription_;
};

}  // namespace

TEST_F(ContestTimerTest, AOneMinuteRunEndsWithTheSixtiethTick) {
  timer_.start(1);
  advance(Milliseconds(59'000));
  EXPECT_EQ(events_.size(), 59);
  EXPECT_EQ(events_.last(), "59");
  advance(Milliseconds(1000));
  // Skips the first 58 ticks.
  EXPECT_EQ(events_.mid(58), (QStringList{"59", "60", "finished"}));
  advance(Milliseconds(10'000));
  // Sixty ticks and one finish.
  EXPECT_EQ(events_.size(), 61) << "stopped";
  EXPECT_EQ(timer_.elapsed(), Seconds(60));
}

TEST_F(ContestTimerTest, StopKeepsTheElapsedTimeAndARestartCountsFromZero) {
  timer_.start(5);
  advance(Milliseconds(3500));
  timer_.stop();
  advance(Milliseconds(5000));
  // The half second after the third tick is not counted.
  EXPECT_EQ(timer_.elapsed(), Seconds(3));
  EXPECT_EQ(events_, (QStringList{"1", "2", "3"}));

  events_.clear();
  timer_.start(5);
  advance(Milliseconds(1000));
  EXPECT_EQ(events_, QStringList{"1"});
  EXPECT_EQ(timer_.elapsed(), Seconds(1));
}
