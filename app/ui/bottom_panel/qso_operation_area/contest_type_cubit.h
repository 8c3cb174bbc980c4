#pragma once

#include <QString>
#include <optional>

#include "common/state_holder.h"
#include "common/subscription.h"

class ContestManager;

// The pattern an exchange character must match in the contest of the run that
// started last; none before the first run.
class ContestTypeCubit : public StateHolder<std::optional<QString>> {
 public:
  explicit ContestTypeCubit(ContestManager& manager);
  void dispose() { contestTypes_.cancel(); }

 private:
  Subscription contestTypes_;
};
