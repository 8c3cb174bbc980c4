#include "common/kept_aside.h"

QString keptAsidePath(const QString& filePath, const QDateTime& movedAtUtc) {
  return filePath + QStringLiteral(".corrupt-") +
         movedAtUtc.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}
