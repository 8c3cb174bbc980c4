#include "run_data/qso_rate.h"

double qsosPerHour(qint64 contacts, qint64 seconds) {
  if (seconds < 1) return 0.0;
  return double(contacts) * 3600.0 / double(seconds);
}
