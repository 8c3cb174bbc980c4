#pragma once

#include <QString>
#include <chrono>

#include "common/state_holder.h"
#include "common/subscription.h"

class ContestManager;

// The rate text, recomputed at every tick of the run clock from the contacts
// the current run's score counts.
class QsoRecordSpeedCubit : public StateHolder<QString> {
 public:
  explicit QsoRecordSpeedCubit(ContestManager& manager);

 private:
  void updateQsoSpeed(std::chrono::seconds elapsed);

  ContestManager& manager_;
  Subscription ticks_;
};
