#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <memory>

#include "common/state_holder.h"
#include "common/subscription.h"

class ContestManager;

// The rate text, recomputed at every tick of the run clock from the current
// run's last contacts.
class QsoRecordSpeedCubit : public StateHolder<QString> {
 public:
  explicit QsoRecordSpeedCubit(ContestManager& manager);
  ~QsoRecordSpeedCubit() override;

 private:
  QCoro::Task<> updateQsoSpeed(std::chrono::seconds elapsed, std::shared_ptr<bool> alive);

  ContestManager& manager_;
  Subscription ticks_;
  // Lets a computation that outlives the holder find out.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
