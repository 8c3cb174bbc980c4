#include "contest_type/cq_160/cq_160_definition.h"

#include "contest_type/arrl_dx/arrl_dx_exchange_fields.h"
#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/cq_160/cq_160_exchange_fields.h"
#include "contest_type/cq_ww/cq_ww_country.h"
#include "contest_type/multiplier_keys.h"
#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

MyExchangePlan Cq160SsbDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                  const QString& stationCallsign) const {
  if (isWveDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(stateProvinceField());
  }
  return singleFieldPlan(dxPrefixField());
}

LogCheckPenalties Cq160SsbDefinition::logCheckPenalties() const {
  // CQ 160-Meter Contest rules, Log Checking (cq160.com/rules.htm), checked
  // by CQ's log checker as CQ WW is: a busted call is removed and costs two
  // more QSOs of its point value; a contact with a wrongly copied exchange is
  // removed without further penalty.
  return {.wrongCallsign = 2, .wrongExchange = 0};
}

int Cq160SsbDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                  const QString& stationCallsign,
                                  const QString& /*myExchange*/) const {
  // CQ 160-Meter Contest rules, Scoring (cq160.com/rules.htm): "Contacts with
  // stations in own country, 2 points. Contacts with other countries on same
  // continent, 5 points. Contacts with other continents, 10 points. Maritime
  // mobile contacts count 5 points." Countries are the DXCC and WAE lists.
  if (isAtSeaOrInTheAir(qso.callsign)) return 5;
  if (cqWwCountryOf(dxccManager, qso.callsign) == cqWwCountryOf(dxccManager, stationCallsign)) {
    return 2;
  }
  return dxccManager.findCallSignContinent(qso.callsign) ==
                 dxccManager.findCallSignContinent(stationCallsign)
             ? 5
             : 10;
}

QStringList Cq160SsbDefinition::multipliersFor(const QsoTableData& qso,
                                               const DxccManager& dxccManager,
                                               const QString& /*stationCallsign*/) const {
  // CQ 160-Meter Contest rules, Multipliers: each US state (48), DC, Canadian
  // area and DX country (DXCC and WAE); KL7 and KH6 count as DX countries;
  // the US and Canada are no countries of their own; maritime mobiles bring
  // none.
  if (isWveDxcc(dxccManager.findCallsignDxccId(qso.callsign))) {
    if (!isValidArrlStateProvince(qso.exchange)) return {};
    return {QStringLiteral("state-") + qso.exchange.trimmed().toUpper()};
  }
  return MultiplierKeys().add(QString(), cqWwCountryOf(dxccManager, qso.callsign)).keys();
}
