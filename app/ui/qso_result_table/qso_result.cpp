#include "qso_result_table/qso_result.h"

#include <QSet>
#include <chrono>

#include "common/time_format.h"
#include "run_data/qso_duplicates.h"

QList<QsoResult> qsoResultsFromRecords(const QList<QsoTableData>& records) {
  QSet<qint64> counted;
  for (const QsoTableData& unique : uniqueQsos(records)) counted.insert(unique.id);

  QList<QsoResult> results;
  results.reserve(records.size());
  for (const QsoTableData& record : records) {
    QsoResult result;
    result.callResult = {record.callsign, record.callsign == record.callsignCorrect};
    result.exchangeResult = {record.exchange, record.exchange == record.exchangeCorrect};
    result.utcText = formatDuration(std::chrono::seconds(record.utcInSeconds));
    QStringList corrections;
    if (!counted.contains(record.id)) corrections.append(QStringLiteral("DUPE"));
    if (!result.callResult.isCorrect) corrections.append(record.callsignCorrect);
    if (!result.exchangeResult.isCorrect) corrections.append(record.exchangeCorrect);
    result.correctionsText = corrections.join(u' ');
    result.rstText = QStringLiteral("59");
    results.append(std::move(result));
  }
  return results;
}
