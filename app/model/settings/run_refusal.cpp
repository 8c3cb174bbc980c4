#include "settings/run_refusal.h"

#include "contest_type/contest_registry.h"
#include "contest_type/station_exchange_config.h"

std::optional<RunRefusal> runSettingsRefusal(const QString& stationCallsign, int durationMinutes,
                                             const ContestDefinition& contest,
                                             const StationExchangeConfig& exchangeConfig,
                                             const DxccManager& dxccManager) {
  if (stationCallsign.isEmpty()) {
    return RunRefusal{QStringLiteral("Please set station callsign"),
                      RunRefusal::Input::stationCallsign, QString(), QString()};
  }
  if (durationMinutes < 1) {
    return RunRefusal{QStringLiteral("Duration must be set and greater than 0"),
                      RunRefusal::Input::duration, QString(), QString()};
  }
  const MyExchangePlan plan = contest.myExchangePlan(dxccManager, stationCallsign);
  std::optional<StationExchangeProblem> exchangeProblem =
      findStationExchangeProblem(exchangeConfig, dxccManager, plan, stationCallsign);
  if (!exchangeProblem) return std::nullopt;
  return RunRefusal{std::move(exchangeProblem->message), RunRefusal::Input::stationExchange,
                    std::move(exchangeProblem->fieldId), QString()};
}

std::optional<RunRefusal> runSettingsRefusal(const AppSettings& settings,
                                             const DxccManager& dxccManager) {
  const ContestDefinition& contest = ContestRegistry::byId(settings.contestId().get());
  return runSettingsRefusal(settings.stationCallsign().get(), settings.contestDuration().get(),
                            contest, settings.stationExchange(contest.id()).get(), dxccManager);
}
