#include "bottom_panel/run_button/run_button_cubit.h"

#include "async/fire_and_forget.h"
#include "contest_run/session/contest_manager.h"
#include "contest_type/contest_registry.h"
#include "contest_type/station_exchange_config.h"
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
  const QString stationCallsign = settings_.stationCallsign().get();
  if (stationCallsign.isEmpty()) {
    return RunRefusal{QStringLiteral("Please set station callsign"),
                      RunRefusal::Input::stationCallsign, QString(), QString()};
  }
  if (settings_.contestDuration().get() < 1) {
    return RunRefusal{QStringLiteral("Duration must be set and greater than 0"),
                      RunRefusal::Input::duration, QString(), QString()};
  }
  const ContestDefinition& contest = ContestRegistry::byId(settings_.contestId().get());
  const MyExchangePlan plan = contest.myExchangePlan(dxccManager_, stationCallsign);
  std::optional<StationExchangeProblem> exchangeProblem = findStationExchangeProblem(
      settings_.stationExchange(contest.id()).get(), dxccManager_, plan, stationCallsign);
  if (!exchangeProblem) return std::nullopt;
  return RunRefusal{std::move(exchangeProblem->message), RunRefusal::Input::stationExchange,
                    std::move(exchangeProblem->fieldId), QString()};
}
