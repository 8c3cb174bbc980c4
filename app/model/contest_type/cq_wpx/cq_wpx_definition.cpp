#include "contest_type/cq_wpx/cq_wpx_definition.h"

#include "contest_type/cq_wpx/cq_wpx.h"
#include "contest_type/station_exchange_fields.h"

MyExchangePlan CqWpxDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                               const QString& /*stationCallsign*/) const {
  return serialNumberPlan();
}

LogCheckPenalties CqWpxDefinition::logCheckPenalties() const {
  // CQ WPX rules FAQ, "scoring penalties for errors detected during the log
  // checking" (cqwpx.com): incorrect callsign, "loss of that QSO plus an
  // additional penalty of the point value of the QSO"; incorrect serial
  // number, "loss of that QSO".
  return {.wrongCallsign = 1, .wrongExchange = 0};
}

std::shared_ptr<const ContestType> CqWpxDefinition::createContestType(
    const DxccManager& dxccManager, const QString& stationCallsign,
    const StationExchangeConfig& stationExchangeConfig) const {
  constexpr int kSerialNumberSpeechWidth = 3;
  return std::make_shared<CqWpxContestType>(
      std::make_shared<WpxScoreCalculator>(dxccManager, stationCallsign, logCheckPenalties()),
      StationExchangeBuilder(serialNumberPlan(), stationExchangeConfig, stationCallsign,
                             dxccManager, kSerialNumberSpeechWidth));
}
