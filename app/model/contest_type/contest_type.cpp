#include "contest_type/contest_type.h"

#include "contest_type/contest_definition.h"
#include "contest_type/cq_wpx/cq_wpx.h"
#include "contest_type/numeric_contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "contest_type/station_exchange_fields.h"

std::shared_ptr<const ContestType> createContestType(
    const ContestDefinition& definition, const DxccManager& dxccManager,
    const QString& stationCallsign, const StationExchangeConfig& stationExchangeConfig) {
  if (const auto* numeric = dynamic_cast<const NumericContestDefinition*>(&definition)) {
    return createNumericContestType(*numeric, dxccManager, stationCallsign, stationExchangeConfig);
  }
  constexpr int kSerialNumberSpeechWidth = 3;
  return std::make_shared<CqWpxContestType>(
      std::make_shared<WpxScoreCalculator>(dxccManager, stationCallsign,
                                           logCheckPenaltiesOf(definition.id())),
      StationExchangeBuilder(serialNumberPlan(), stationExchangeConfig, stationCallsign,
                             dxccManager, kSerialNumberSpeechWidth));
}
