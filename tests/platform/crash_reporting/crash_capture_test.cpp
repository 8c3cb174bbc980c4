#include "crash_reporting/crash_capture.h"

#include <gtest/gtest.h>

#include "common/virtual_scheduler.h"
#include "support/log_capture.h"

namespace {

using namespace std::chrono_literals;

CrashReport errorReport(const QString& text) {
  CrashReport report;
  report.errorType = QStringLiteral("std::runtime_error");
  report.errorText = text;
  return report;
}

class CrashCaptureTest : public ::testing::Test {
 protected:
  CrashCapture make(std::vector<CrashCapture::Handler> handlers) {
    return CrashCapture(
        CrashCaptureConfig::release(),
        [this](const CrashReport& report, std::function<void()> confirm) {
          shown_.append(report.errorText);
          confirm_ = std::move(confirm);
        },
        std::move(handlers), scheduler_);
  }

  VirtualScheduler scheduler_;
  QStringList shown_;
  std::function<void()> confirm_;
  LogCapture log_;
};

QCoro::Task<bool> waitThenSucceed(Scheduler& scheduler, Milliseconds time, int& handled) {
  co_await scheduler.sleep(time);
  ++handled;
  co_return true;
}

}  // namespace

TEST_F(CrashCaptureTest, TheSameErrorAgainWithinThreeSecondsIsIgnored) {
  CrashCapture capture = make({});
  capture.capture(errorReport("disk full"));
  scheduler_.advance(2999ms);
  capture.capture(errorReport("disk full"));
  EXPECT_EQ(shown_, QStringList{"disk full"});
  capture.capture(errorReport("another"));
  capture.capture(errorReport("disk full"));
  EXPECT_EQ(shown_, (QStringList{"disk full", "another", "disk full"}))
      << "only a repeat of the last error is dropped";
  scheduler_.advance(3000ms);
  capture.capture(errorReport("disk full"));
  EXPECT_EQ(shown_.size(), 4);
}

TEST_F(CrashCaptureTest, AConfirmedReportRunsTheHandlersInTurnUnderTheTimeLimit) {
  int handled = 0;
  CrashCapture capture = make(
      {[this, &handled](const CrashReport&) { return waitThenSucceed(scheduler_, 10s, handled); },
       [this, &handled](const CrashReport&) { return waitThenSucceed(scheduler_, 30s, handled); }});
  capture.capture(errorReport("boom"));
  EXPECT_EQ(handled, 0) << "nothing is sent before the operator confirms";
  ASSERT_TRUE(confirm_);
  confirm_();
  scheduler_.advance(10s);
  EXPECT_EQ(handled, 1);
  scheduler_.advance(20s);
  EXPECT_EQ(log_.linesWithMessage("crash handlers did not finish in time").size(), 1)
      << "30 s for all of them";
  scheduler_.advance(10s);
  EXPECT_EQ(handled, 2) << "abandoned, not cancelled";
}
