#pragma once

#include "common/state_holder.h"
#include "common/subscription.h"

class ContestManager;

// Whether a run is in progress, which locks the settings column.
class MainSettingsCubit : public StateHolder<bool> {
 public:
  explicit MainSettingsCubit(ContestManager& manager);

 private:
  Subscription running_;
};
