#include "bottom_panel/qso_speed_area/qso_rate.h"

#include "run_data/qso_rate.h"

QString noQsoRateText() {
  return QStringLiteral("--- QSOs/h");
}

QString qsoRateText(std::chrono::seconds elapsed, qint64 contacts) {
  if (elapsed.count() == 0 || contacts == 0) return noQsoRateText();
  return QStringLiteral("%1 QSOs/h").arg(qsosPerHour(contacts, elapsed.count()), 0, 'f', 1);
}
