#include "contest_type/station_exchange_config.h"

#include <nlohmann/json.hpp>

StationExchangeConfig StationExchangeConfig::fromJson(const nlohmann::json& json) {
  if (!json.is_object()) {
    return {};
  }
  const auto values = json.find("values");
  if (values == json.end() || !values->is_object()) {
    return {};
  }
  QMap<QString, QString> copied;
  for (const auto& [fieldId, value] : values->items()) {
    if (value.is_string()) {
      copied.insert(QString::fromStdString(fieldId),
                    QString::fromStdString(value.get<std::string>()));
    }
  }
  return StationExchangeConfig(std::move(copied));
}

StationExchangeConfig StationExchangeConfig::fromJsonText(const QString& text) {
  if (text.isEmpty()) {
    return {};
  }
  const nlohmann::json json =
      nlohmann::json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    return {};
  }
  return fromJson(json);
}

nlohmann::ordered_json StationExchangeConfig::toJson() const {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
    values[it.key().toStdString()] = it.value().toStdString();
  }
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["values"] = std::move(values);
  return json;
}

QString StationExchangeConfig::toJsonText() const {
  return QString::fromStdString(toJson().dump());
}

std::optional<QString> StationExchangeConfig::value(const QString& fieldId) const {
  const auto it = values_.constFind(fieldId);
  if (it == values_.cend()) {
    return std::nullopt;
  }
  return *it;
}

StationExchangeConfig StationExchangeConfig::withValue(const QString& fieldId,
                                                       const QString& value) const {
  QMap<QString, QString> changed = values_;
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) {
    changed.remove(fieldId);
  } else {
    changed.insert(fieldId, trimmed);
  }
  return StationExchangeConfig(std::move(changed));
}
