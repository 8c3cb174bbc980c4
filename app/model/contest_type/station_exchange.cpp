#include "contest_type/station_exchange.h"

#include "contest_type/leading_zeros.h"
#include "contest_type/station_exchange_config.h"

namespace {

// A decimal integer with an optional sign that fits in 64 bits.
std::optional<qint64> parseDecimalInteger(const QString& text) {
  bool ok = false;
  const qint64 number = text.toLongLong(&ok, 10);
  if (!ok) {
    return std::nullopt;
  }
  return number;
}

QString boundText(const std::optional<qint64>& bound) {
  return bound ? QString::number(*bound) : QString();
}

// The problem with `value` for `field`, or absent when it is acceptable.
std::optional<QString> checkValue(const StationExchangeField& field,
                                  const std::optional<QString>& value) {
  if (!value || value->isEmpty()) {
    return QStringLiteral("Please set ") + field.label;
  }
  const QString invalid = QStringLiteral("Please enter a valid ") + field.label;
  if (!field.numeric) {
    if (field.validator && !field.validator(*value)) {
      return invalid;
    }
    return std::nullopt;
  }
  const std::optional<qint64> number = parseDecimalInteger(*value);
  if (!number) {
    return invalid;
  }
  if ((field.min && *number < *field.min) || (field.max && *number > *field.max)) {
    return field.label + QStringLiteral(" must be between ") + boundText(field.min) +
           QStringLiteral(" and ") + boundText(field.max);
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> resolveExchangeValue(const StationExchangeField& field,
                                            const StationExchangeConfig& config,
                                            const QString& stationCallsign,
                                            const DxccManager& dxccManager) {
  const std::optional<QString> stored = config.value(field.id);
  if (stored) {
    const QString trimmed = stored->trimmed();
    if (!trimmed.isEmpty()) {
      return trimmed;
    }
  }
  if (field.defaultValue) {
    return field.defaultValue(stationCallsign, dxccManager);
  }
  return std::nullopt;
}

std::optional<StationExchangeProblem> findStationExchangeProblem(
    const StationExchangeConfig& config, const DxccManager& dxccManager, const MyExchangePlan& plan,
    const QString& stationCallsign) {
  for (const StationExchangeField& field : plan.fields) {
    std::optional<QString> message =
        checkValue(field, resolveExchangeValue(field, config, stationCallsign, dxccManager));
    if (message) {
      return StationExchangeProblem{field.id, std::move(*message)};
    }
  }
  return std::nullopt;
}

std::optional<QString> validateStationExchange(const StationExchangeConfig& config,
                                               const DxccManager& dxccManager,
                                               const MyExchangePlan& plan,
                                               const QString& stationCallsign) {
  std::optional<StationExchangeProblem> problem =
      findStationExchangeProblem(config, dxccManager, plan, stationCallsign);
  if (!problem) {
    return std::nullopt;
  }
  return std::move(problem->message);
}

QString formatExchangeNumber(const QString& value, int width) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) {
    return trimmed;
  }
  const QString number = removeLeadingZeros(trimmed);
  if (width > 0 && number.size() < width) {
    return number.rightJustified(width, u'0');
  }
  return number;
}
