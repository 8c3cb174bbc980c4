#include "common/state_holder.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

TEST(StateHolder, NotifiesOnlyForANewDifferentValue) {
  StateHolder<QString> holder(QStringLiteral("loading"));
  std::vector<QString> seen;
  Subscription subscription = holder.listen([&](const QString& state) { seen.push_back(state); });

  holder.emit(QStringLiteral("loading"));
  holder.emit(QStringLiteral("ready"));
  holder.emit(QStringLiteral("ready"));
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("ready")}));
  EXPECT_EQ(holder.state(), QStringLiteral("ready"));

  subscription.cancel();
  holder.emit(QStringLiteral("failed"));
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(holder.state(), QStringLiteral("failed"));
}

TEST(StateHolder, AListenerThatSetsAFurtherValueDoesNotChangeWhatOthersAreGiven) {
  StateHolder<int> holder(0);
  std::vector<int> second;
  Subscription a = holder.listen([&](int state) {
    if (state == 1) holder.emit(2);
  });
  Subscription b = holder.listen([&](int state) { second.push_back(state); });
  holder.emit(1);
  EXPECT_EQ(holder.state(), 2);
  EXPECT_EQ(second, (std::vector<int>{2, 1}));
}
