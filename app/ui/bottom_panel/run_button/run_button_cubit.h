#pragma once

#include <QString>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class DxccManager;

// Whether a run is in progress, as the run controller announces it, and the
// press of RUN/STOP.
class RunButtonCubit : public StateHolder<bool> {
 public:
  RunButtonCubit(AppSettings settings, ContestManager& manager, DxccManager& dxccManager);

  // Starts a run, or stops the one in progress, when the settings allow a
  // run; otherwise returns why not and changes nothing.
  std::optional<QString> toggleContestRunning();

  // Empty when the stored settings allow a run; otherwise the first problem.
  QString checkSettingComplete() const;

 private:
  AppSettings settings_;
  ContestManager& manager_;
  DxccManager& dxccManager_;
  Subscription running_;
};
