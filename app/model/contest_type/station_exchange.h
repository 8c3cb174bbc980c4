#pragma once

#include <QList>
#include <QString>
#include <optional>

class DxccManager;
class StationExchangeConfig;

// One value of the operator's own exchange (a zone, a state, the power, ...).
struct StationExchangeField {
  using DefaultValue = std::optional<QString> (*)(const QString& stationCallsign,
                                                  const DxccManager& dxccManager);
  using Validator = bool (*)(const QString& value);

  QString id;  // key of the operator's value in the StationExchangeConfig
  QString label;
  bool numeric = false;
  std::optional<qint64> min;  // inclusive bounds of a numeric value
  std::optional<qint64> max;
  int padWidth = 0;  // zero-pad width when the exchange is built; 0 for none
  std::optional<QString> hint;
  DefaultValue defaultValue = nullptr;  // value used when none is stored
  Validator validator = nullptr;        // extra check of a non-numeric value
};

// Which values a contest asks of the operator, in the order they are sent, and
// whether the contact's serial number is sent before them (alone when there
// are no fields).
struct MyExchangePlan {
  QList<StationExchangeField> fields;
  bool serialNumber = false;
  int serialNumberWidth = 3;
};

// The field's value for this station: the stored value, trimmed, unless that is
// empty; then the field's default for the station callsign, if it has one.
std::optional<QString> resolveExchangeValue(const StationExchangeField& field,
                                            const StationExchangeConfig& config,
                                            const QString& stationCallsign,
                                            const DxccManager& dxccManager);

// Why an exchange cannot be sent: the field without a valid value and what
// the operator is told about it.
struct StationExchangeProblem {
  QString fieldId;
  QString message;
  friend bool operator==(const StationExchangeProblem&, const StationExchangeProblem&) = default;
};

// Absent when every field of `plan` has a valid value for this station;
// otherwise the first field, in plan order, that has none.
std::optional<StationExchangeProblem> findStationExchangeProblem(
    const StationExchangeConfig& config, const DxccManager& dxccManager, const MyExchangePlan& plan,
    const QString& stationCallsign);

// The message of findStationExchangeProblem, or absent.
std::optional<QString> validateStationExchange(const StationExchangeConfig& config,
                                               const DxccManager& dxccManager,
                                               const MyExchangePlan& plan,
                                               const QString& stationCallsign);

// `value` trimmed, without leading zeros (the last character always stays),
// zero-padded on the left to `width` when shorter. An empty value stays empty.
QString formatExchangeNumber(const QString& value, int width);
