#include "bottom_panel/qso_speed_area/qso_rate.h"

namespace {

constexpr int kRateWindowContacts = 6;

}  // namespace

QString noQsoRateText() {
  return QStringLiteral("--- QSOs/h");
}

std::optional<QString> qsoRateText(std::chrono::seconds elapsed, const QList<qint64>& recentTimes) {
  if (elapsed.count() == 0 || recentTimes.isEmpty()) return noQsoRateText();
  qint64 window = elapsed.count();
  qsizetype count = recentTimes.size();
  if (count >= kRateWindowContacts) {
    window = recentTimes.back() - recentTimes.front();
    count = kRateWindowContacts - 1;
  }
  if (window < 1) return std::nullopt;
  const double perHour = static_cast<double>(count) / static_cast<double>(window) * 3600.0;
  return QStringLiteral("%1 QSOs/h").arg(perHour, 0, 'f', 1);
}
