#pragma once

#include <chrono>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "widgets/rounded_box.h"

class ContestTimer;
class QLabel;

// The elapsed time of the current or last run, as the run clock announces it.
class TimeArea : public RoundedBox {
 public:
  explicit TimeArea(ContestTimer& timer, QWidget* parent = nullptr);

  QString text() const;

 private:
  StateHolder<std::chrono::seconds> elapsed_{std::chrono::seconds(0)};
  QLabel* label_;
  Subscription ticks_;
  Subscription shown_;
};
