#include "contest_run/run_log.h"

#include <algorithm>

#include "run_data/qso_duplicates.h"

void RunLog::append(const QsoTableData& contact) {
  contacts_.append(contact);
  contactChannel_.publish(contact);
}

QList<qint64> RunLog::recentUniqueTimes(qsizetype count) const {
  // Logged in the order of the run's clock.
  QList<qint64> times;
  for (const QsoTableData& contact : uniqueQsos(contacts_)) times.append(contact.utcInSeconds);
  return times.mid(std::max<qsizetype>(0, times.size() - count));
}
