#include "contest_type/contest_definition.h"

#include <algorithm>

#include "contest_type/cq_ww_country.h"
#include "contest_type/iaru_exchange_manager.h"
#include "contest_type/numeric_exchange_manager.h"
#include "contest_type/station_exchange_fields.h"
#include "contest_type/station_place.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

// Multiplier keys of one contact; a key without a value (a callsign in no
// country, an exchange not logged) is no multiplier.
class MultiplierKeys {
 public:
  MultiplierKeys& add(const QString& kind, const QString& value) {
    if (!value.isEmpty()) keys_.append(kind + value);
    return *this;
  }
  MultiplierKeys& addEntity(const DxccManager& dxccManager, const QString& callsign) {
    const int entity = dxccManager.findCallsignDxccId(callsign);
    return add(QStringLiteral("dxcc-"), entity < 0 ? QString() : QString::number(entity));
  }
  QStringList keys() const { return keys_; }

 private:
  QStringList keys_;
};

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

std::shared_ptr<const ExchangeManager> NumericContestDefinition::createExchangeManager(
    const DxccManager& dxccManager) const {
  return std::make_shared<NumericExchangeManager>(receivedExchange(), dxccManager);
}

MyExchangePlan CqWpxDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                               const QString& /*stationCallsign*/) const {
  return serialNumberPlan();
}

MyExchangePlan CqWwSsbDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                 const QString& /*stationCallsign*/) const {
  return singleFieldPlan(cqZoneField());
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

MyExchangePlan ArrlDxDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                const QString& stationCallsign) const {
  if (isWveDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(stateProvinceField());
  }
  return singleFieldPlan(powerField());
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

MyExchangePlan IaruHfDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                const QString& /*stationCallsign*/) const {
  return singleFieldPlan(ituZoneField());
}

int IaruHfDefinition::pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                const QString& stationCallsign, const QString& myExchange) const {
  const bool headquarters = !isAllDigits(qso.exchange);
  if (headquarters || qso.exchange == myExchange) return 1;
  return dxccManager.findCallSignContinent(qso.callsign) ==
                 dxccManager.findCallSignContinent(stationCallsign)
             ? 3
             : 5;
}

std::shared_ptr<const ExchangeManager> IaruHfDefinition::createExchangeManager(
    const DxccManager& dxccManager) const {
  return std::make_shared<IaruExchangeManager>(dxccManager);
}

QStringList IaruHfDefinition::multipliersFor(const QsoTableData& qso,
                                             const DxccManager& /*dxccManager*/,
                                             const QString& /*stationCallsign*/) const {
  const QString kind = isAllDigits(qso.exchange) ? QStringLiteral("zone-") : QStringLiteral("hq-");
  return MultiplierKeys().add(kind, qso.exchange).keys();
}

MyExchangePlan JidxSsbDefinition::myExchangePlan(const DxccManager& dxccManager,
                                                 const QString& stationCallsign) const {
  if (isJapanDxcc(dxccManager.findCallsignDxccId(stationCallsign))) {
    return singleFieldPlan(prefectureField(stationCallsign));
  }
  return singleFieldPlan(cqZoneField());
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
