#pragma once

#include <QMap>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

// The values the operator typed for his own exchange in one contest, by field
// id. Values are kept trimmed; an empty value is not kept at all.
class StationExchangeConfig {
 public:
  StationExchangeConfig() = default;

  // From {"values": {fieldId: text, ...}}: members whose value is not a text
  // are dropped; anything without an object "values" is the empty
  // configuration.
  static StationExchangeConfig fromJson(const nlohmann::json& json);
  // As fromJson, from the stored text; an empty text, or one that is not a
  // JSON object, is the empty configuration.
  static StationExchangeConfig fromJsonText(const QString& text);

  nlohmann::ordered_json toJson() const;
  // The compact JSON text of toJson(), as it is stored.
  QString toJsonText() const;

  // The stored value, or absent.
  std::optional<QString> value(const QString& fieldId) const;
  const QMap<QString, QString>& values() const { return values_; }

  // A new configuration with `value`, trimmed, under `fieldId`; a value that
  // trims to nothing removes the entry instead.
  StationExchangeConfig withValue(const QString& fieldId, const QString& value) const;

  friend bool operator==(const StationExchangeConfig&, const StationExchangeConfig&) = default;

 private:
  explicit StationExchangeConfig(QMap<QString, QString> values) : values_(std::move(values)) {}

  QMap<QString, QString> values_;
};
