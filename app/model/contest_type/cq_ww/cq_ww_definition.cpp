#include "contest_type/cq_ww/cq_ww_definition.h"

#include "contest_type/cq_ww/cq_ww_country.h"
#include "contest_type/multiplier_keys.h"
#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"

MyExchangePlan CqWwSsbDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                 const QString& /*stationCallsign*/) const {
  return singleFieldPlan(cqZoneField());
}

LogCheckPenalties CqWwSsbDefinition::logCheckPenalties() const {
  // CQ WW rules, Log Checking (cqww.com): an incorrectly logged callsign is
  // removed and penalised two more QSOs of its point value; "contacts with an
  // incorrectly received exchange are removed with no additional penalty".
  return {.wrongCallsign = 2, .wrongExchange = 0};
}

int CqWwSsbDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                 const QString& stationCallsign,
                                 const QString& /*myExchange*/) const {
  // Unmatched callsigns compare as they are looked up: no country, no continent.
  if (cqWwCountryOf(dxccManager, qso.callsign) == cqWwCountryOf(dxccManager, stationCallsign)) {
    return 0;
  }
  return cqPointsBetweenCountries(placeOf(dxccManager, stationCallsign),
                                  placeOf(dxccManager, qso.callsign));
}

QStringList CqWwSsbDefinition::multipliersFor(const QsoTableData& qso,
                                              const DxccManager& dxccManager,
                                              const QString& /*stationCallsign*/) const {
  return MultiplierKeys()
      .add(QStringLiteral("zone-"), qso.exchange)
      .add(QString(), cqWwCountryOf(dxccManager, qso.callsign))
      .keys();
}
