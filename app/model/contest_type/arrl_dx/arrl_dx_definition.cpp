#include "contest_type/arrl_dx/arrl_dx_definition.h"

#include "contest_type/arrl_dx/arrl_dx_exchange_fields.h"
#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/multiplier_keys.h"
#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

MyExchangePlan ArrlDxDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                const QString& stationCallsign) const {
  if (isWveDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(stateProvinceField());
  }
  return singleFieldPlan(powerField());
}

LogCheckPenalties ArrlDxDefinition::logCheckPenalties() const {
  // ARRL Log Checking Reports (arrl.org, as the contest branch explains them):
  // "QSOs with busted callsigns are removed with additional penalty of one
  // equivalent QSO", "QSOs with busted exchanges are removed with no
  // penalties". The older General Rules text also penalised a busted
  // exchange; the log checker does not.
  return {.wrongCallsign = 1, .wrongExchange = 0};
}

LogStationCategories ArrlDxDefinition::logStationCategories(
    const DxccManager& dxccManager, const QString& stationCallsign,
    const StationExchangeConfig& stationExchangeConfig) const {
  if (isWveDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    const std::optional<QString> place = resolveExchangeValue(
        stateProvinceField(), stationExchangeConfig, stationCallsign, dxccManager);
    return {.location = place ? std::optional(place->trimmed().toUpper()) : std::nullopt};
  }
  return {.power = powerCategoryOfWatts(resolveExchangeValue(powerField(), stationExchangeConfig,
                                                             stationCallsign, dxccManager)),
          .location = QStringLiteral("DX")};
}

int ArrlDxDefinition::pointsFor(const QsoTableData& /*qso*/, const DxccManager& /*dxccManager*/,
                                const QString& /*stationCallsign*/,
                                const QString& /*myExchange*/) const {
  return 3;
}

QStringList ArrlDxDefinition::multipliersFor(const QsoTableData& qso,
                                             const DxccManager& dxccManager,
                                             const QString& stationCallsign) const {
  if (isWveDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return MultiplierKeys().addEntity(dxccManager, qso.callsign).keys();
  }
  if (isValidArrlStateProvince(qso.exchange)) {
    return {QStringLiteral("state-") + qso.exchange.trimmed().toUpper()};
  }
  return {};
}

bool ArrlDxDefinition::allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                                     const QString& stationCallsign) const {
  return onOppositeSides(isWveDxcc, dxccManager, workedCallsign, stationCallsign);
}
