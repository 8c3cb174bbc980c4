#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "settings/app_settings.h"
#include "settings/run_refusal.h"

class ContestManager;
class DxccManager;

// Whether a run is in progress, as the run controller announces it, and the
// press of RUN/STOP.
class RunButtonCubit : public StateHolder<bool> {
 public:
  // Opens the sound device if it is closed; why it cannot be opened.
  using OpenSoundDevice = std::function<std::optional<QString>()>;

  RunButtonCubit(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
                 OpenSoundDevice openSoundDevice);

  // Starts a run, or stops the one in progress, when the settings allow a
  // run and, to start, a sound device is open or opens now; otherwise
  // returns why not and changes nothing.
  std::optional<RunRefusal> toggleContestRunning();

  // Absent when the stored settings allow a run; otherwise the first problem.
  std::optional<RunRefusal> checkSettingComplete() const;

 private:
  AppSettings settings_;
  ContestManager& manager_;
  DxccManager& dxccManager_;
  OpenSoundDevice openSoundDevice_;
  Subscription running_;
};
