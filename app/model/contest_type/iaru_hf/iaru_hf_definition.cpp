#include "contest_type/iaru_hf/iaru_hf_definition.h"

#include <algorithm>

#include "contest_type/iaru_hf/iaru_exchange_manager.h"
#include "contest_type/multiplier_keys.h"
#include "contest_type/station_exchange_fields.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

// Zones are numbers; HQ and official stations send letters.
bool isAllDigits(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

MyExchangePlan IaruHfDefinition::myExchangePlan(const DxccManager& /*dxccManager*/,
                                                const QString& /*stationCallsign*/) const {
  return singleFieldPlan(ituZoneField());
}

LogCheckPenalties IaruHfDefinition::logCheckPenalties() const {
  // IARU HF Championship rules, Penalties (arrl.org): "for electronic logs, a
  // one-QSO penalty will be assessed for a miscopied callsign"; a wrong
  // exchange only loses the contact.
  return {.wrongCallsign = 1, .wrongExchange = 0};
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

QStringList IaruHfDefinition::multipliersFor(const QsoTableData& qso,
                                             const DxccManager& /*dxccManager*/,
                                             const QString& /*stationCallsign*/) const {
  const QString kind = isAllDigits(qso.exchange) ? QStringLiteral("zone-") : QStringLiteral("hq-");
  return MultiplierKeys().add(kind, qso.exchange).keys();
}

std::shared_ptr<const ExchangeManager> IaruHfDefinition::createExchangeManager(
    const DxccManager& dxccManager) const {
  return std::make_shared<IaruExchangeManager>(dxccManager);
}
