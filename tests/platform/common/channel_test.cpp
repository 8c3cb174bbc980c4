#include "common/channel.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/buffered_channel.h"
#include "common/virtual_scheduler.h"

TEST(Channel, DeliversAfterThePublisherReturnsInPublishingOrder) {
  Channel<int> channel;
  std::vector<int> first;
  std::vector<int> second;
  Subscription a = channel.subscribe([&](int value) { first.push_back(value); });
  Subscription b = channel.subscribe([&](int value) { second.push_back(value * 10); });

  channel.publish(1);
  channel.publish(2);
  EXPECT_TRUE(first.empty()) << "delivery is queued, never inside publish";
  VirtualScheduler::deliverPostedEvents();
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_EQ(second, (std::vector<int>{10, 20}));
}

TEST(Channel, LateSubscribersGetNoReplayAndCancelledOnesGetNothingQueued) {
  Channel<int> channel;
  std::vector<int> early;
  std::vector<int> late;
  Subscription earlySubscription = channel.subscribe([&](int value) { early.push_back(value); });
  channel.publish(1);
  Subscription lateSubscription = channel.subscribe([&](int value) { late.push_back(value); });
  earlySubscription.cancel();
  channel.publish(2);
  VirtualScheduler::deliverPostedEvents();

  EXPECT_TRUE(early.empty()) << "cancelled before the queued delivery ran";
  EXPECT_EQ(late, (std::vector<int>{2})) << "value 1 was published before it subscribed";
  EXPECT_EQ(channel.listenerCount(), 1u);
}

TEST(Channel, DroppingTheSubscriptionUnsubscribesAndAListenerMayCancelItself) {
  Channel<int> channel;
  int dropped = 0;
  {
    Subscription s = channel.subscribe([&](int) { ++dropped; });
  }
  std::vector<int> once;
  Subscription self;
  self = channel.subscribe([&](int value) {
    once.push_back(value);
    self.cancel();
  });
  channel.publish(1);
  channel.publish(2);
  VirtualScheduler::deliverPostedEvents();
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(once, (std::vector<int>{1}));
}

TEST(Channel, ADeliveryQueuedBeforeTheChannelIsDestroyedIsDropped) {
  std::vector<int> received;
  Subscription subscription;
  {
    Channel<int> channel;
    subscription = channel.subscribe([&](int value) { received.push_back(value); });
    channel.publish(7);
  }
  VirtualScheduler::deliverPostedEvents();
  EXPECT_TRUE(received.empty());
  subscription.cancel();
}

TEST(BufferedChannel, KeepsValuesUntilItsListenerSubscribesThenDeliversInOrder) {
  BufferedChannel<int> channel;
  channel.publish(10001);
  channel.publish(10002);
  std::vector<int> received;
  Subscription subscription = channel.subscribe([&](int value) { received.push_back(value); });
  channel.publish(10003);
  EXPECT_TRUE(received.empty());
  VirtualScheduler::deliverPostedEvents();
  EXPECT_EQ(received, (std::vector<int>{10001, 10002, 10003}));
}

TEST(BufferedChannel, RefusesASecondListenerButAcceptsOneAfterTheFirstCancels) {
  BufferedChannel<int> channel;
  std::vector<int> first;
  Subscription subscription = channel.subscribe([&](int value) { first.push_back(value); });
  EXPECT_THROW(channel.subscribe([](int) {}), std::logic_error);

  subscription.cancel();
  channel.publish(5);
  std::vector<int> second;
  Subscription next = channel.subscribe([&](int value) { second.push_back(value); });
  VirtualScheduler::deliverPostedEvents();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<int>{5}));
}
