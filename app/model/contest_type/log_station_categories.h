#pragma once

#include <QString>
#include <optional>

// What a contest log's header says of the station, as the sponsor's log robot
// sorts entries by it.
struct LogStationCategories {
  // HIGH, LOW or QRP.
  QString power = QStringLiteral("HIGH");
  // Where the station is, for a contest that asks for it (its state or
  // province, or "DX"); absent for the others.
  std::optional<QString> location;

  friend bool operator==(const LogStationCategories&, const LogStationCategories&) = default;
};

// The power category of a transmitter output of `watts` by the sponsors'
// common limits: QRP up to 5 W, LOW up to 100 W, HIGH above; HIGH when
// `watts` is absent or not a whole number.
QString powerCategoryOfWatts(const std::optional<QString>& watts);
