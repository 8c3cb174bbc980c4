#include "contest_run/run_log.h"

void RunLog::append(const QsoTableData& contact) {
  contacts_.append(contact);
  contactChannel_.publish(contact);
}
