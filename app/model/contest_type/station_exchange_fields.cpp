#include "contest_type/station_exchange_fields.h"

#include <algorithm>

#include "contest_type/received_exchange.h"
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

StationExchangeField stateProvinceField() {
  StationExchangeField field;
  field.id = QStringLiteral("stateProvince");
  field.label = QStringLiteral("State/Province");
  field.hint = QStringLiteral("Two-letter state or province code");
  field.validator = isValidArrlStateProvince;
  return field;
}

StationExchangeField powerField() {
  StationExchangeField field;
  field.id = QStringLiteral("power");
  field.label = QStringLiteral("Power");
  field.numeric = true;
  field.min = 1;
  field.max = 1500;
  field.hint = QStringLiteral("Transmitter output in watts");
  return field;
}

StationExchangeField prefectureField(const QString& stationCallsign) {
  const QList<int> prefectures = jidxPrefecturesFor(stationCallsign);
  StationExchangeField field;
  field.id = QStringLiteral("prefecture");
  field.label = QStringLiteral("Prefecture");
  field.numeric = true;
  field.min = *std::min_element(prefectures.cbegin(), prefectures.cend());
  field.max = *std::max_element(prefectures.cbegin(), prefectures.cend());
  field.padWidth = 2;
  field.hint = QStringLiteral("Prefecture number for your call area");
  return field;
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
