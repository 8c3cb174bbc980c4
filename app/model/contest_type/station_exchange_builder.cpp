#include "contest_type/station_exchange_builder.h"

#include <QStringList>
#include <algorithm>

StationExchangeBuilder::StationExchangeBuilder(MyExchangePlan plan, StationExchangeConfig config,
                                               QString stationCallsign,
                                               const DxccManager& dxccManager, int speechWidth)
    : plan_(std::move(plan)),
      config_(std::move(config)),
      stationCallsign_(std::move(stationCallsign)),
      dxccManager_(dxccManager),
      speechWidth_(speechWidth) {}

QString StationExchangeBuilder::buildMyExchange(int serialNumber) const {
  QStringList values;
  if (plan_.serialNumber) {
    values.append(formatExchangeNumber(QString::number(serialNumber), plan_.serialNumberWidth));
  }
  for (const StationExchangeField& field : plan_.fields) {
    const std::optional<QString> value =
        resolveExchangeValue(field, config_, stationCallsign_, dxccManager_);
    if (!value || value->isEmpty()) {
      continue;
    }
    values.append(field.numeric ? formatExchangeNumber(*value, field.padWidth) : *value);
  }
  return values.join(u' ');
}

QString StationExchangeBuilder::formatExchangeForAudio(const QString& exchange) const {
  const QString trimmed = exchange.trimmed();
  if (trimmed.isEmpty()) {
    return trimmed;
  }
  const bool allDigits =
      std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  return allDigits ? formatExchangeNumber(trimmed, speechWidth_) : trimmed;
}
