#include "async/fire_and_forget.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/error_text.h"
#include "common/virtual_scheduler.h"

using namespace std::chrono_literals;

namespace {

QCoro::Task<> failAfter(Scheduler& scheduler, Milliseconds delay) {
  co_await scheduler.sleep(delay);
  throw std::runtime_error("device vanished");
}

struct HandlerGuard {
  ~HandlerGuard() { setUncaughtAsyncErrorHandler(nullptr); }
};

}  // namespace

TEST(FireAndForget, AnErrorEscapingTheWorkReachesTheHandlerWhenItHappens) {
  HandlerGuard guard;
  std::vector<QString> reported;
  setUncaughtAsyncErrorHandler(
      [&](const std::exception_ptr& error) { reported.push_back(errorText(error)); });
  VirtualScheduler scheduler;

  fireAndForget(failAfter(scheduler, 100ms));
  EXPECT_TRUE(reported.empty());
  scheduler.advance(100ms);
  EXPECT_EQ(reported, (std::vector<QString>{QStringLiteral("device vanished")}));
}

TEST(FireAndForget, WorkThatFailsBeforeItsFirstWaitIsReportedToo) {
  HandlerGuard guard;
  int reported = 0;
  setUncaughtAsyncErrorHandler([&](const std::exception_ptr&) { ++reported; });
  VirtualScheduler scheduler;
  fireAndForget(failAfter(scheduler, 0ms));
  scheduler.runPending();
  EXPECT_EQ(reported, 1);
}

TEST(ErrorText, NamesTheErrorWhateverWasThrown) {
  auto textOf = [](auto thrown) {
    try {
      throw thrown;
    } catch (...) {
      return errorText(std::current_exception());
    }
  };
  EXPECT_EQ(textOf(std::runtime_error("disk full")), QStringLiteral("disk full"));
  EXPECT_EQ(textOf(QStringLiteral("plain text")), QStringLiteral("plain text"));
  EXPECT_EQ(textOf(42), QStringLiteral("unknown error"));
}
