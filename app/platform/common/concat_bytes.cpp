#include "common/concat_bytes.h"

QByteArray concatBytes(const QList<QByteArray>& parts) {
  qsizetype total = 0;
  for (const QByteArray& part : parts) total += part.size();
  QByteArray joined;
  joined.reserve(total);
  for (const QByteArray& part : parts) joined.append(part);
  return joined;
}
