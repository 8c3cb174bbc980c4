#include "contest_type/contest_definition.h"

#include <algorithm>

#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

QString entityKey(const DxccManager& dxccManager, const QString& callsign) {
  return QStringLiteral("dxcc-") + QString::number(dxccManager.findCallsignDxccId(callsign));
}

QString zoneKey(const QString& zone) {
  return QStringLiteral("zone-") + zone;
}

bool isAllDigits(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether exactly one of the two stations is of the side `isOnSide` names.
bool onOppositeSides(bool (*isOnSide)(int entity), const DxccManager& dxccManager,
                     const QString& workedCallsign, const QString& stationCallsign) {
  return isOnSide(dxccManager.findCallsignDxccId(workedCallsign)) !=
         isOnSide(dxccManager.findCallsignDxccId(stationCallsign));
}

}  // namespace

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
  const StationPlace mine = placeOf(dxccManager, stationCallsign);
  const StationPlace worked = placeOf(dxccManager, qso.callsign);
  return worked.entity == mine.entity ? 0 : cqPointsBetweenCountries(mine, worked);
}

QStringList CqWwSsbDefinition::multipliersFor(const QsoTableData& qso,
                                              const DxccManager& dxccManager,
                                              const QString& /*stationCallsign*/) const {
  return {zoneKey(qso.exchangeCorrect), entityKey(dxccManager, qso.callsign)};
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

QStringList ArrlDxDefinition::multipliersFor(const QsoTableData& qso,
                                             const DxccManager& dxccManager,
                                             const QString& stationCallsign) const {
  if (isWveDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return {entityKey(dxccManager, qso.callsign)};
  }
  if (isValidArrlStateProvince(qso.exchangeCorrect)) {
    return {QStringLiteral("state-") + qso.exchangeCorrect};
  }
  return {};
}

bool ArrlDxDefinition::allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                                     const QString& stationCallsign) const {
  return onOppositeSides(isWveDxcc, dxccManager, workedCallsign, stationCallsign);
}

MyExchangePlan IaruHfDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                const QString& /*stationCallsign*/) const {
  return singleFieldPlan(ituZoneField());
}

int IaruHfDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                const QString& stationCallsign) const {
  const bool headquarters = !isAllDigits(qso.exchangeCorrect);
  const std::optional<int> myZone = dxccManager.findCallsignItuZone(stationCallsign);
  if (headquarters || (myZone && QString::number(*myZone) == qso.exchangeCorrect)) return 1;
  return dxccManager.findCallSignContinent(qso.callsign) ==
                 dxccManager.findCallSignContinent(stationCallsign)
             ? 3
             : 5;
}

QStringList IaruHfDefinition::multipliersFor(const QsoTableData& qso,
                                             const DxccManager& /*dxccManager*/,
                                             const QString& /*stationCallsign*/) const {
  if (isAllDigits(qso.exchangeCorrect)) return {zoneKey(qso.exchangeCorrect)};
  return {QStringLiteral("hq-") + qso.exchangeCorrect};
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

QStringList JidxSsbDefinition::multipliersFor(const QsoTableData& qso,
                                              const DxccManager& dxccManager,
                                              const QString& stationCallsign) const {
  if (isJapanDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return {entityKey(dxccManager, qso.callsign), zoneKey(qso.exchangeCorrect)};
  }
  return {QStringLiteral("prefecture-") + qso.exchangeCorrect};
}

bool JidxSsbDefinition::allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                                      const QString& stationCallsign) const {
  return onOppositeSides(isJapanDxcc, dxccManager, workedCallsign, stationCallsign);
}
