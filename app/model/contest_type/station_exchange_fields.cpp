#include "contest_type/station_exchange_fields.h"

#include "dxcc/dxcc_manager.h"

namespace {

std::optional<QString> decimal(const std::optional<int>& number) {
  if (!number) {
    return std::nullopt;
  }
  return QString::number(*number);
}

// A zone number from 1 to `max`, two digits when spoken, defaulting to the
// station's zone in the DXCC table.
StationExchangeField zoneField(const QString& id, const QString& label, int max,
                               StationExchangeField::DefaultValue stationZone) {
  StationExchangeField field;
  field.id = id;
  field.label = label;
  field.numeric = true;
  field.min = 1;
  field.max = max;
  field.padWidth = 2;
  field.defaultValue = stationZone;
  return field;
}

}  // namespace

StationExchangeField cqZoneField() {
  return zoneField(QStringLiteral("cqZone"), QStringLiteral("CQ Zone"), 40,
                   [](const QString& stationCallsign, const DxccManager& dxccManager) {
                     return decimal(dxccManager.findCallsignCqZone(stationCallsign));
                   });
}

StationExchangeField ituZoneField() {
  return zoneField(QStringLiteral("ituZone"), QStringLiteral("ITU Zone"), 90,
                   [](const QString& stationCallsign, const DxccManager& dxccManager) {
                     return decimal(dxccManager.findCallsignItuZone(stationCallsign));
                   });
}

MyExchangePlan serialNumberPlan() {
  MyExchangePlan plan;
  plan.serialNumber = true;
  return plan;
}

MyExchangePlan singleFieldPlan(StationExchangeField field) {
  MyExchangePlan plan;
  plan.fields.append(std::move(field));
  return plan;
}
