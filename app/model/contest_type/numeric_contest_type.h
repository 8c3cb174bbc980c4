#pragma once

#include <QString>
#include <memory>

#include "contest_type/contest_type.h"

class DxccManager;
class NumericContestDefinition;
class StationExchangeConfig;

// The contest type of a contest whose exchange is one value after the report:
// callers send what the definition's generator makes, contacts score the
// definition's points times entity and exchange multipliers.
std::shared_ptr<const ContestType> createNumericContestType(
    const NumericContestDefinition& definition, const DxccManager& dxccManager,
    const QString& stationCallsign, const StationExchangeConfig& stationExchangeConfig);
