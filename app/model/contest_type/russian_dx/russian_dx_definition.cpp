#include "contest_type/russian_dx/russian_dx_definition.h"

#include "contest_type/multiplier_keys.h"
#include "contest_type/russian_dx/russian_dx_exchange_fields.h"
#include "contest_type/russian_dx/russian_oblasts.h"
#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

MyExchangePlan RussianDxDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                   const QString& stationCallsign) const {
  if (isRussiaDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(oblastField());
  }
  return serialNumberPlan();
}

LogCheckPenalties RussianDxDefinition::logCheckPenalties() const {
  // Russian DX Contest rules, rule 16 (rdxc.org/rules_eng): "Penalties are
  // counted as tripled good QSO points"; a QSO is penalised for an
  // incorrectly logged call and for an incorrectly logged exchange number.
  return {.wrongCallsign = 3, .wrongExchange = 3};
}

int RussianDxDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                   const QString& stationCallsign,
                                   const QString& /*myExchange*/) const {
  // Russian DX Contest rules, QSO points (rdxc.org/rules_eng): with a
  // maritime mobile 5; for Russian entrants 2 with Russia on their own
  // continent and 5 on the other, 3 with another country of their continent
  // and 5 with another continent; for everyone else 10 with a Russian
  // station, 2 within their own country, 3 within their own continent and 5
  // with another continent.
  if (isAtSeaOrInTheAir(qso.callsign)) return 5;
  const StationPlace mine = placeOf(dxccManager, stationCallsign);
  const StationPlace worked = placeOf(dxccManager, qso.callsign);
  const bool sameContinent = mine.continent == worked.continent;
  if (isRussiaDxcc(mine.entity)) {
    if (isRussiaDxcc(worked.entity)) return sameContinent ? 2 : 5;
    return sameContinent ? 3 : 5;
  }
  if (isRussiaDxcc(worked.entity)) return 10;
  if (mine.entity == worked.entity) return 2;
  return sameContinent ? 3 : 5;
}

QStringList RussianDxDefinition::multipliersFor(const QsoTableData& qso,
                                                const DxccManager& dxccManager,
                                                const QString& /*stationCallsign*/) const {
  // Russian DX Contest rules, Multipliers: each DXCC entity and each Russian
  // oblast (a Russian station brings both).
  MultiplierKeys keys;
  keys.addEntity(dxccManager, qso.callsign);
  if (isValidRussianOblast(qso.exchange)) {
    keys.add(QStringLiteral("oblast-"), qso.exchange.trimmed().toUpper());
  }
  return keys.keys();
}
