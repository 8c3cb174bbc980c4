/*
 * Splits a count of seconds into zero-padded fields: 3725 seconds give "01:02:05".
 */
#include "common/time_format.h"

QString formatDuration(std::chrono::seconds duration) {
  const qint64 total = duration.count();
  const QChar zero(u'0');
  return QStringLiteral("%1:%2:%3")
      .arg(total / 3600, 2, 10, zero)
      .arg(total / 60 % 60, 2, 10, zero)
      .arg(total % 60, 2, 10, zero);
}
