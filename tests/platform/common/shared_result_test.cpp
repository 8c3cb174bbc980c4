#include "common/shared_result.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <QString>
#include <chrono>
#include <stdexcept>

#include "common/await_task.h"

namespace {

using namespace std::chrono_literals;

QCoro::Task<QString> slowValue(int& runs) {
  ++runs;
  co_await QCoro::sleepFor(5ms);
  co_return QStringLiteral("ready");
}

QCoro::Task<QString> slowFailure(int& runs) {
  ++runs;
  co_await QCoro::sleepFor(5ms);
  throw std::runtime_error("probe failed");
}

TEST(SharedResultTest, AwaitersWhileRunningAndAfterwardsShareOneRun) {
  int runs = 0;
  SharedResult<QString> result(slowValue(runs));
  QCoro::Task<QString> first = result.get();
  QCoro::Task<QString> second = result.get();
  EXPECT_FALSE(result.isFinished());

  EXPECT_EQ(awaitTask(std::move(second)), QStringLiteral("ready"));
  EXPECT_EQ(awaitTask(std::move(first)), QStringLiteral("ready"));
  EXPECT_TRUE(result.isFinished());
  EXPECT_EQ(awaitTask(result.get()), QStringLiteral("ready"));
  EXPECT_EQ(runs, 1);
}

TEST(SharedResultTest, EveryAwaiterGetsTheSameError) {
  int runs = 0;
  SharedResult<QString> result(slowFailure(runs));
  QCoro::Task<QString> pending = result.get();

  EXPECT_THROW(awaitTask(std::move(pending)), std::runtime_error);
  try {
    awaitTask(result.get());
    FAIL() << "the finished result must rethrow";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "probe failed");
  }
  EXPECT_EQ(runs, 1);
}

}  // namespace
