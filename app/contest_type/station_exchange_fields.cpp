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

}  // namespace

StationExchangeField cqZoneField() {
  StationExchangeField field;
  field.id = QStringLiteral("cqZone");
  field.label = QStringLiteral("CQ Zone");
  field.numeric = true;
  field.min = 1;
  field.max = 40;
  field.padWidth = 2;
  field.defaultValue = [](const QString& stationCallsign, const DxccManager& dxccManager) {
    return decimal(dxccManager.findCallsignCqZone(stationCallsign));
  };
  return field;
}

StationExchangeField ituZoneField() {
  StationExchangeField field;
  field.id = QStringLiteral("ituZone");
  field.label = QStringLiteral("ITU Zone");
  field.numeric = true;
  field.min = 1;
  field.max = 90;
  field.padWidth = 2;
  field.defaultValue = [](const QString& stationCallsign, const DxccManager& dxccManager) {
    return decimal(dxccManager.findCallsignItuZone(stationCallsign));
  };
  return field;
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
