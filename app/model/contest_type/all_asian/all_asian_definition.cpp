#include "contest_type/all_asian/all_asian_definition.h"

#include "contest_type/cq_wpx/wpx_prefix.h"
#include "contest_type/multiplier_keys.h"
#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

// Asia as the DXCC table places the callsign.
bool isAsian(const StationPlace& place) {
  return place.continent == u"AS";
}

}  // namespace

MyExchangePlan AllAsianPhoneDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                       const QString& /*stationCallsign*/) const {
  return singleFieldPlan(ageField());
}

LogCheckPenalties AllAsianPhoneDefinition::logCheckPenalties() const {
  // All Asian DX Contest rules (jarl.org, aadx_eng): points and multipliers
  // are for completed contacts; a contact that does not check is not
  // counted, and the rules name no penalty beyond that.
  return {.wrongCallsign = 0, .wrongExchange = 0};
}

int AllAsianPhoneDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                       const QString& stationCallsign,
                                       const QString& /*myExchange*/) const {
  // All Asian DX Contest rules, Points (jarl.org, aadx_eng): for Asian
  // stations 1 point per Asian and 3 per non-Asian contact on 40, 20 and
  // 15 m (3 and 9 on 160 m, 2 and 6 on 80 and 10 m); for non-Asian stations
  // 1 point per Asian contact on those bands (3 on 160 m, 2 on 80 and 10 m).
  const bool asianStation = isAsian(placeOf(dxccManager, stationCallsign));
  const bool asianWorked = isAsian(placeOf(dxccManager, qso.callsign));
  return asianStation && !asianWorked ? 3 : 1;
}

QStringList AllAsianPhoneDefinition::multipliersFor(const QsoTableData& qso,
                                                    const DxccManager& dxccManager,
                                                    const QString& stationCallsign) const {
  // All Asian DX Contest rules, Multipliers: for Asian stations the DXCC
  // entities, for non-Asian stations the Asian prefixes (the CQ WPX way).
  if (isAsian(placeOf(dxccManager, stationCallsign))) {
    return MultiplierKeys().addEntity(dxccManager, qso.callsign).keys();
  }
  return MultiplierKeys().add(QStringLiteral("prefix-"), wpxPrefix(qso.callsign)).keys();
}

bool AllAsianPhoneDefinition::allowsContact(const QString& workedCallsign,
                                            const DxccManager& dxccManager,
                                            const QString& stationCallsign) const {
  // All Asian DX Contest rules, Points: Asian stations work everyone but
  // their own entity ("contact among same entities will neither count as a
  // point nor a multiplier"); non-Asian stations work Asian stations only.
  const StationPlace mine = placeOf(dxccManager, stationCallsign);
  const StationPlace worked = placeOf(dxccManager, workedCallsign);
  if (isAsian(mine)) return worked.entity != mine.entity;
  return isAsian(worked);
}
