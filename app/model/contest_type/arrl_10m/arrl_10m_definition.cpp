#include "contest_type/arrl_10m/arrl_10m_definition.h"

#include "contest_type/multiplier_keys.h"
#include "contest_type/station_exchange_fields.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

StationExchangeField placeField(const DxccManager& dxccManager, const QString& stationCallsign) {
  StationExchangeField field;
  field.id = QStringLiteral("place");
  field.label = QStringLiteral("State/Province");
  field.validator = isArrl10mPlace;
  if (arrl10mPlaceFromCallsign(stationCallsign, dxccManager)) {
    field.defaultValue = arrl10mPlaceFromCallsign;
  } else {
    field.hint = QStringLiteral("State, province or Mexican state code");
  }
  return field;
}

}  // namespace

MyExchangePlan Arrl10mDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                 const QString& stationCallsign) const {
  if (sendsArrl10mPlace(stationCallsign, dxccManager)) {
    return singleFieldPlan(placeField(dxccManager, stationCallsign));
  }
  return serialNumberPlan();
}

LogCheckPenalties Arrl10mDefinition::logCheckPenalties() const {
  // ARRL Log Checking Reports (arrl.org, as the contest branch explains them
  // for all ARRL contests): "QSOs with busted callsigns are removed with
  // additional penalty of one equivalent QSO", "QSOs with busted exchanges
  // are removed with no penalties".
  return {.wrongCallsign = 1, .wrongExchange = 0};
}

int Arrl10mDefinition::pointsFor(const QsoTableData& /*qso*/, const DxccManager& /*dxccManager*/,
                                 const QString& /*stationCallsign*/,
                                 const QString& /*myExchange*/) const {
  // ARRL 10 Meter Contest rules, Scoring: two points for each phone contact.
  return 2;
}

QStringList Arrl10mDefinition::multipliersFor(const QsoTableData& qso,
                                              const DxccManager& dxccManager,
                                              const QString& /*stationCallsign*/) const {
  // ARRL 10 Meter Contest rules, Multipliers (per mode): the 50 states and
  // DC, the Canadian areas, the 32 Mexican states and the DXCC entities other
  // than the US, Canada and Mexico.
  if (isArrl10mPlace(qso.exchange)) {
    return {QStringLiteral("state-") + qso.exchange.trimmed().toUpper()};
  }
  if (sendsArrl10mPlace(qso.callsign, dxccManager)) return {};
  return MultiplierKeys().addEntity(dxccManager, qso.callsign).keys();
}
