#pragma once

#include <chrono>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "widgets/rounded_box.h"

class ContestManager;
class ContestTimer;
class QLabel;

// The elapsed time of the current or last run, as the run clock announces it,
// with the time it has left at the right and, during a replay, "REPLAY" at
// the left.
class TimeArea : public RoundedBox {
 public:
  explicit TimeArea(ContestManager& manager, QWidget* parent = nullptr);

  QString text() const;
  QString remainingText() const;
  bool showsReplay() const;

 private:
  void showRemaining(std::chrono::seconds elapsed);

  ContestTimer& timer_;
  StateHolder<std::chrono::seconds> elapsed_{std::chrono::seconds(0)};
  QLabel* label_;
  QLabel* remaining_;
  QLabel* replay_;
  Subscription running_;
  Subscription ticks_;
  Subscription shown_;
};
