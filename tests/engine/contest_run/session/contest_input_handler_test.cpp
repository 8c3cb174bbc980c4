#include "contest_run/session/contest_input_handler.h"

#include <gtest/gtest.h>

#include "common/virtual_scheduler.h"

TEST(ContestInputHandler, CommandsWaitForTheInputAreaAndResetTheFields) {
  ContestInputHandler input;
  input.callsign = "K1ABC";
  input.exchange = "001";
  input.onRstFilled();
  EXPECT_TRUE(input.isRstFilled);
  input.onSwitchCallsignAndExchange();
  input.clear();
  EXPECT_EQ(input.callsign, "");
  EXPECT_EQ(input.exchange, "");
  EXPECT_FALSE(input.isRstFilled);

  QList<int> received;
  const Subscription area = input.inputControlStream().subscribe(
      [&](InputControl command) { received.append(static_cast<int>(command)); });
  VirtualScheduler::deliverPostedEvents();
  EXPECT_EQ(received, (QList<int>{10001, 10003, 10002})) << "buffered until the area listens";
  EXPECT_THROW(input.inputControlStream().subscribe([](InputControl) {}), std::logic_error);

  input.onRstFilled();
  VirtualScheduler::deliverPostedEvents();
  EXPECT_EQ(received.last(), 10001);
}
