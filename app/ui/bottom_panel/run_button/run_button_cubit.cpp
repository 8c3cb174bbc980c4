#include "bottom_panel/run_button/run_button_cubit.h"

#include "async/fire_and_forget.h"
#include "contest_run/session/contest_manager.h"
#include "widgets/sound_device_text.h"

RunButtonCubit::RunButtonCubit(AppSettings settings, ContestManager& manager,
                               DxccManager& dxccManager, OpenSoundDevice openSoundDevice)
    : StateHolder(manager.isContestRunning()),
      settings_(settings),
      manager_(manager),
      dxccManager_(dxccManager),
      openSoundDevice_(std::move(openSoundDevice)) {
  running_ = manager.isContestRunningStream().subscribe([this](bool running) { emit(running); });
}

std::optional<RunRefusal> RunButtonCubit::toggleContestRunning() {
  if (std::optional<RunRefusal> refusal = checkSettingComplete()) return refusal;
  if (state()) {
    manager_.stopContest();
    return std::nullopt;
  }
  // A headset plugged in after the start is found here.
  if (openSoundDevice_) {
    if (std::optional<QString> reason = openSoundDevice_()) {
      return RunRefusal{kNoSoundDevice, RunRefusal::Input::soundDevice, QString(),
                        std::move(*reason)};
    }
  }
  fireAndForget(manager_.startContest());
  return std::nullopt;
}

std::optional<RunRefusal> RunButtonCubit::checkSettingComplete() const {
  return runSettingsRefusal(settings_, dxccManager_);
}
