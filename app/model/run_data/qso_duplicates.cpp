#include "run_data/qso_duplicates.h"

#include <QSet>
#include <algorithm>

#include "callsign/normalize_callsign.h"

QString qsoDuplicateKey(const QsoTableData& row) {
  return row.runId + QChar(u'\0') + normalizeCallsign(row.callsign);
}

QList<QsoTableData> uniqueQsos(const QList<QsoTableData>& rows) {
  QList<QsoTableData> sorted = rows;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QsoTableData& a, const QsoTableData& b) { return a.id < b.id; });
  QSet<QString> seen;
  QList<QsoTableData> unique;
  for (const QsoTableData& row : sorted) {
    const QString key = qsoDuplicateKey(row);
    if (!seen.contains(key)) {
      seen.insert(key);
      unique.append(row);
    }
  }
  return unique;
}

bool isDuplicateQso(const QList<QsoTableData>& rows, const QsoTableData& row) {
  const QString key = qsoDuplicateKey(row);
  return std::any_of(rows.begin(), rows.end(), [&](const QsoTableData& other) {
    return other.id < row.id && qsoDuplicateKey(other) == key;
  });
}
