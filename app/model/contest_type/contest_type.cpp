#include "contest_type/contest_type.h"

#include "contest_type/contest_definition.h"

std::shared_ptr<const ContestType> createContestType(
    const ContestDefinition& definition, const DxccManager& dxccManager,
    const QString& stationCallsign, const StationExchangeConfig& stationExchangeConfig) {
  return definition.createContestType(dxccManager, stationCallsign, stationExchangeConfig);
}
