/*
 * Checks that the clean-up at exit is bounded in time: a step that hangs is reported and left
 * behind, a step that throws is reported, and the following step still runs. Time comes from a
 * virtual scheduler, so a minute passes at once and limits are exact to the millisecond. Tests
 * start the clean-up, advance the clock past the limit and only then await the task; the recorder
 * notes each report with its virtual time. The last test of completesWithin covers the race
 * between work and limit on its own.
 */
#include "main_app/exit_flow.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "async/completes_within.h"
#include "common/await_task.h"
#include "common/virtual_scheduler.h"

namespace {

struct Reported {
  QString name;
  QString error;
};

class ExitFlowTest : public ::testing::Test {
 protected:
  ExitCleanupFailure recorder() {
    return [this](const QString& name, const QString& error) {
      // Both lists grow together, so the same index gives a report and the time it was made.
      reports_.append({name, error});
      reportedAt_.append(scheduler_.now());
    };
  }

  VirtualScheduler scheduler_;
  QList<Reported> reports_;
  QList<Milliseconds> reportedAt_;
};

// A step of its own frame: a capturing lambda coroutine would read its
// captures from a lambda the clean-up has already dropped.
QCoro::Task<> sleepThenMark(Scheduler& scheduler, Milliseconds time, bool& finished) {
  // The flag is set after the sleep, so it tells a step that ran to its end from one that was
  // merely started.
  co_await scheduler.sleep(time);
  finished = true;
}

}  // namespace

TEST_F(ExitFlowTest, AHangingAudioShutdownIsAbandonedAfterTwoSeconds) {
  bool audioFinished = false;
  QCoro::Task<> cleanup = runBoundedExitCleanup(
      [&] { return sleepThenMark(scheduler_, Milliseconds(60'000), audioFinished); }, recorder(),
      scheduler_);
  // One millisecond short of the limit nothing may be reported yet; the next one reaches 2000
  // exactly.
  scheduler_.advance(Milliseconds(1999));
  EXPECT_TRUE(reports_.isEmpty());
  scheduler_.advance(Milliseconds(1));
  // Awaited after the clock has moved: nothing else advances virtual time, so awaiting earlier
  // would never end.
  awaitTask(std::move(cleanup));
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0].name, "audio deinit");
  EXPECT_EQ(reportedAt_[0], Milliseconds(2000));

  // The step sleeps on after it was given up and still sets its flag once its 60 seconds are over.
  scheduler_.advance(Milliseconds(60'000));
  EXPECT_TRUE(audioFinished) << "abandoned, not cancelled";
}

TEST_F(ExitFlowTest, AFailingStepIsReportedAndTheNextStillRuns) {
  awaitTask(runBoundedExitCleanup(
      []() -> QCoro::Task<> {
        throw std::runtime_error("device busy");
        // Never reached, but it makes the lambda a coroutine, so the exception is carried by the
        // task instead of leaving the call itself.
        co_return;
      },
      recorder(), scheduler_));
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0].name, "audio deinit");
  EXPECT_TRUE(reports_[0].error.contains("device busy")) << reports_[0].error.toStdString();
  // A step that ends early has to take its two-second timer with it.
  EXPECT_EQ(scheduler_.activeTimerCount(), 0u) << "no limit left armed";
}

TEST_F(ExitFlowTest, QuickStepsReportNothing) {
  bool audioFinished = false;
  QCoro::Task<> cleanup = runBoundedExitCleanup(
      [&] { return sleepThenMark(scheduler_, Milliseconds(500), audioFinished); }, recorder(),
      scheduler_);
  scheduler_.advance(Milliseconds(500));
  awaitTask(std::move(cleanup));
  EXPECT_TRUE(audioFinished);
  EXPECT_TRUE(reports_.isEmpty());
  EXPECT_EQ(scheduler_.activeTimerCount(), 0u);
}

TEST(CompletesWithin, WorkThatEndsFirstWinsAndItsErrorPropagates) {
  VirtualScheduler scheduler;
  // This coroutine reads its capture from the lambda, which works because the lambda is a named
  // local that outlives both runs.
  auto finishing = [&]() -> QCoro::Task<> { co_await scheduler.sleep(Milliseconds(100)); };
  QCoro::Task<bool> inTime = completesWithin(finishing(), Milliseconds(200), scheduler);
  scheduler.advance(Milliseconds(100));
  EXPECT_TRUE(awaitTask(std::move(inTime)));

  // The clock stands at 100 here: the limit falls at 150, the work would end at 200, so the limit
  // wins.
  QCoro::Task<bool> late = completesWithin(finishing(), Milliseconds(50), scheduler);
  scheduler.advance(Milliseconds(50));
  EXPECT_FALSE(awaitTask(std::move(late)));
  // Moves on to 200, where the work left behind by the lost race ends.
  scheduler.advance(Milliseconds(50));

  auto failing = []() -> QCoro::Task<> {
    throw std::logic_error("broken");
    co_return;
  };
  // An error of the work comes out as itself; it is not turned into a "false" that would look like
  // a timeout.
  EXPECT_THROW(awaitTask(completesWithin(failing(), Milliseconds(50), scheduler)),
               std::logic_error);
}

TEST_F(ExitFlowTest, TheRunIsStoppedFirstAndAHangingStopIsAbandonedAfterOneSecond) {
  bool runStopped = false;
  bool audioFinished = false;
  QCoro::Task<> cleanup = runBoundedExitCleanup(
      [&] { return sleepThenMark(scheduler_, Milliseconds(60'000), runStopped); },
      [&] { return sleepThenMark(scheduler_, Milliseconds(10), audioFinished); }, recorder(),
      scheduler_);
  // Exactly the limit of the run stop. Audio starts at this point and needs 10 ms more, so the
  // whole clean-up ends at 1010.
  scheduler_.advance(Milliseconds(1000));
  EXPECT_FALSE(audioFinished) << "audio waits for the run stop";
  scheduler_.advance(Milliseconds(10));
  awaitTask(std::move(cleanup));
  EXPECT_TRUE(audioFinished);
  // A single report: the audio step has its own limit and is not charged for the second lost
  // before it.
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0].name, "run stop");
  EXPECT_EQ(reportedAt_[0], Milliseconds(1000));

  scheduler_.advance(Milliseconds(60'000));
  EXPECT_TRUE(runStopped) << "abandoned, not cancelled";
}
