#include "contest_type/log_station_categories.h"

namespace {

// The ARRL's (DX contest since 2020, and its other HF contests) and CQ's
// limits of the low-power and QRP categories, in watts of output.
constexpr int kQrpMaxWatts = 5;
constexpr int kLowPowerMaxWatts = 100;

}  // namespace

QString powerCategoryOfWatts(const std::optional<QString>& watts) {
  bool isNumber = false;
  const int output = watts ? watts->trimmed().toInt(&isNumber) : 0;
  if (!isNumber || output < 1) return QStringLiteral("HIGH");
  if (output <= kQrpMaxWatts) return QStringLiteral("QRP");
  if (output <= kLowPowerMaxWatts) return QStringLiteral("LOW");
  return QStringLiteral("HIGH");
}
