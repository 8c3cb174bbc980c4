#include "contest_type/numeric_contest_definition.h"

#include "contest_type/leading_zeros.h"
#include "contest_type/numeric_contest_type.h"
#include "contest_type/numeric_exchange_manager.h"

std::shared_ptr<const ExchangeManager> NumericContestDefinition::createExchangeManager(
    const DxccManager& dxccManager) const {
  return std::make_shared<NumericExchangeManager>(receivedExchange(), dxccManager,
                                                  exchangeProcessor());
}

ExchangeProcessor NumericContestDefinition::exchangeProcessor() const {
  return removeLeadingZeros;
}

std::shared_ptr<const ContestType> NumericContestDefinition::createContestType(
    const DxccManager& dxccManager, const QString& stationCallsign,
    const StationExchangeConfig& stationExchangeConfig) const {
  return createNumericContestType(*this, dxccManager, stationCallsign, stationExchangeConfig);
}
