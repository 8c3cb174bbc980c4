#include "contest_run/session/contest_input_handler.h"

#include <gtest/gtest.h>

#include "common/virtual_scheduler.h"

TEST(ContestInputHandler, CommandsWaitForTheInputAreaAndClearResetsRst) {
  ContestInputHandler input;
  input.onRstFilled();
  EXPECT_TRUE(input.isRstFilled);
  input.onSwitchCallsignAndExchange();
  input.clear();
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

TEST(ContestInputHandler, OperationKeysReachTheirListenersAtOnceAndNobodyAfterCancelling) {
  ContestInputHandler input;
  input.operationKeyPressed(OperationEvent::cq);  // nobody listens: dropped

  QList<OperationEvent> first;
  QList<OperationEvent> second;
  Subscription one =
      input.subscribeOperationKeys([&](const OperationEvent& event) { first.append(event); });
  const Subscription two =
      input.subscribeOperationKeys([&](const OperationEvent& event) { second.append(event); });
  input.operationKeyPressed(OperationEvent::submit);
  EXPECT_EQ(first, QList<OperationEvent>{OperationEvent::submit}) << "no wait for the event loop";
  EXPECT_EQ(second, QList<OperationEvent>{OperationEvent::submit});

  one.cancel();
  input.operationKeyPressed(OperationEvent::agn);
  EXPECT_EQ(first.size(), 1);
  EXPECT_EQ(second.last(), OperationEvent::agn);
}
