#include "qso_result_table/qso_result.h"

#include <QHash>
#include <QSet>
#include <chrono>

#include "common/time_format.h"
#include "contest_type/score_calculator.h"
#include "run_data/qso_duplicates.h"

namespace {

struct ClaimedValue {
  int points = 0;
  int newMultipliers = 0;
};

// What each counted contact claims, by id, in the order they were logged.
QHash<qint64, ClaimedValue> claimedValues(const QList<QsoTableData>& records,
                                          const ScoreCalculator& scoring) {
  QHash<qint64, ClaimedValue> values;
  QSet<QString> worked;
  for (const QsoTableData& qso : scoring.countedQsos(records)) {
    const ContactValue value = scoring.valueOf(qso);
    ClaimedValue claimed{value.points, 0};
    for (const QString& multiplier : value.multipliers) {
      if (!worked.contains(multiplier)) {
        worked.insert(multiplier);
        ++claimed.newMultipliers;
      }
    }
    values.insert(qso.id, claimed);
  }
  return values;
}

}  // namespace

QList<QsoResult> qsoResultsFromRecords(const QList<QsoTableData>& records,
                                       const ScoreCalculator* scoring) {
  QSet<qint64> counted;
  for (const QsoTableData& unique : uniqueQsos(records)) counted.insert(unique.id);
  const QHash<qint64, ClaimedValue> claimed =
      scoring ? claimedValues(records, *scoring) : QHash<qint64, ClaimedValue>();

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
    if (scoring) {
      const ClaimedValue value = claimed.value(record.id);
      result.pointsText = QString::number(value.points);
      if (value.newMultipliers > 0) {
        result.newMultipliersText = u'+' + QString::number(value.newMultipliers);
      }
    }
    results.append(std::move(result));
  }
  return results;
}
