#include "contest_type/jidx/jidx_definition.h"

#include "contest_type/jidx/jidx_exchange_fields.h"
#include "contest_type/jidx/jidx_prefectures.h"
#include "contest_type/multiplier_keys.h"
#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

MyExchangePlan JidxSsbDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                 const QString& stationCallsign) const {
  if (isJapanDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(prefectureField(stationCallsign));
  }
  return singleFieldPlan(cqZoneField());
}

LogCheckPenalties JidxSsbDefinition::logCheckPenalties() const {
  // JIDX rules and log submission guide (jidx.org): no penalty beyond the
  // removal of a contact that does not check.
  return {.wrongCallsign = 0, .wrongExchange = 0};
}

int JidxSsbDefinition::pointsFor(const QsoTableData& /*qso*/, const DxccManager& /*dxccManager*/,
                                 const QString& /*stationCallsign*/,
                                 const QString& /*myExchange*/) const {
  return 1;
}

QStringList JidxSsbDefinition::multipliersFor(const QsoTableData& qso,
                                              const DxccManager& dxccManager,
                                              const QString& stationCallsign) const {
  if (isJapanDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return MultiplierKeys()
        .addEntity(dxccManager, qso.callsign)
        .add(QStringLiteral("zone-"), qso.exchange)
        .keys();
  }
  return MultiplierKeys().add(QStringLiteral("prefecture-"), qso.exchange).keys();
}

bool JidxSsbDefinition::allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                                      const QString& stationCallsign) const {
  return onOppositeSides(isJapanDxcc, dxccManager, workedCallsign, stationCallsign);
}
