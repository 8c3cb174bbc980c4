#include "ui/bottom_panel/run_button/run_button_cubit.h"

#include "common/fire_and_forget.h"
#include "contest_run/session/contest_manager.h"
#include "contest_type/contest_registry.h"
#include "contest_type/station_exchange_config.h"

RunButtonCubit::RunButtonCubit(AppSettings settings, ContestManager& manager,
                               DxccManager& dxccManager)
    : StateHolder(manager.isContestRunning()),
      settings_(settings),
      manager_(manager),
      dxccManager_(dxccManager) {
  running_ = manager.isContestRunningStream().subscribe([this](bool running) { emit(running); });
}

std::optional<QString> RunButtonCubit::toggleContestRunning() {
  const QString problem = checkSettingComplete();
  if (!problem.isEmpty()) return problem;
  if (state()) {
    manager_.stopContest();
  } else {
    fireAndForget(manager_.startContest());
  }
  return std::nullopt;
}

QString RunButtonCubit::checkSettingComplete() const {
  const QString stationCallsign = settings_.stationCallsign().get();
  if (stationCallsign.isEmpty()) return QStringLiteral("Please set station callsign");
  if (settings_.contestDuration().get() < 1) {
    return QStringLiteral("Duration must be set and greater than 0");
  }
  const ContestDefinition& contest = ContestRegistry::byId(settings_.contestId().get());
  const MyExchangePlan plan = contest.myExchangePlan(dxccManager_, stationCallsign);
  const std::optional<QString> exchangeProblem = validateStationExchange(
      settings_.stationExchange(contest.id()).get(), dxccManager_, plan, stationCallsign);
  return exchangeProblem.value_or(QString());
}
