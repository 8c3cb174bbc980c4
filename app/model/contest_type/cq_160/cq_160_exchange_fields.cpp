#include "contest_type/cq_160/cq_160_exchange_fields.h"

#include "dxcc/dxcc_manager.h"

StationExchangeField dxPrefixField() {
  StationExchangeField field;
  field.id = QStringLiteral("dxPrefix");
  field.label = QStringLiteral("Prefix");
  field.defaultValue = [](const QString& stationCallsign,
                          const DxccManager& dxccManager) -> std::optional<QString> {
    const QString prefix = dxccManager.findCallsignDxccPrefix(stationCallsign);
    if (prefix.isEmpty()) return std::nullopt;
    return prefix;
  };
  return field;
}
