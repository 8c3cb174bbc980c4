#include "contest_type/contest_definition.h"

#include "contest_type/station_exchange_fields.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

MyExchangePlan CqWpxDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                               const QString& /*stationCallsign*/) const {
  return serialNumberPlan();
}

MyExchangePlan CqWwSsbDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                 const QString& /*stationCallsign*/) const {
  return singleFieldPlan(cqZoneField());
}

int CqWwSsbDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                 const QString& stationCallsign) const {
  // Unmatched callsigns compare as they are looked up: entity -1, no continent.
  if (dxccManager.findCallsignDxccId(qso.callsign) ==
      dxccManager.findCallsignDxccId(stationCallsign)) {
    return 0;
  }
  if (dxccManager.findCallSignContinent(qso.callsign) ==
      dxccManager.findCallSignContinent(stationCallsign)) {
    return 1;
  }
  return 3;
}

MyExchangePlan ArrlDxDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                const QString& stationCallsign) const {
  if (isWveDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(stateProvinceField());
  }
  return singleFieldPlan(powerField());
}

int ArrlDxDefinition::pointsFor(const QsoTableData& /*qso*/, const DxccManager& /*dxccManager*/,
                                const QString& /*stationCallsign*/) const {
  return 3;
}

MyExchangePlan IaruHfDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                const QString& /*stationCallsign*/) const {
  return singleFieldPlan(ituZoneField());
}

int IaruHfDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                const QString& stationCallsign) const {
  return dxccManager.findCallSignContinent(qso.callsign) ==
                 dxccManager.findCallSignContinent(stationCallsign)
             ? 1
             : 3;
}

MyExchangePlan JidxSsbDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                 const QString& stationCallsign) const {
  if (isJapanDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(prefectureField(stationCallsign));
  }
  return singleFieldPlan(cqZoneField());
}

int JidxSsbDefinition::pointsFor(const QsoTableData& /*qso*/, const DxccManager& /*dxccManager*/,
                                 const QString& /*stationCallsign*/) const {
  return 1;
}
