#pragma once

#include <QDateTime>
#include <QString>

// Where a file that could not be read is kept instead of being overwritten:
// beside it, its name followed by ".corrupt-" and the UTC time it was moved.
QString keptAsidePath(const QString& filePath, const QDateTime& movedAtUtc);
