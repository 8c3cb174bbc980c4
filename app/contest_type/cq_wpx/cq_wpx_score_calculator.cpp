#include "contest_type/cq_wpx/cq_wpx_score_calculator.h"

#include <QSet>

#include "common/extract_prefix.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"
#include "run_data/qso_duplicates.h"

WpxScoreCalculator::WpxScoreCalculator(const DxccManager& dxccManager,
                                       const QString& stationCallsign)
    : dxccManager_(dxccManager), myContinent_(dxccManager.findCallSignContinent(stationCallsign)) {}

ScoreData WpxScoreCalculator::calculateScore(const QList<QsoTableData>& qsos) const {
  const QList<QsoTableData> unique = uniqueQsos(qsos);
  // A callsign without a prefix adds the empty prefix, which counts like any other.
  QSet<QString> prefixes;
  int points = 0;
  for (const QsoTableData& qso : unique) {
    prefixes.insert(extractPrefix(qso.callsign));
    const QString continent = dxccManager_.findCallSignContinent(qso.callsign);
    points += continent.isEmpty() || continent == myContinent_ ? 1 : 3;
  }
  const int multipliers = static_cast<int>(prefixes.size());
  return {static_cast<int>(unique.size()), multipliers, multipliers * points};
}

CorrectnessType WpxScoreCalculator::calculateCorrectness(const QsoTableData& qso) const {
  if (qso.callsign != qso.callsignCorrect) {
    return Penalty{};
  }
  if (qso.exchange != qso.exchangeCorrect) {
    return Incorrect{};
  }
  return Correct{};
}
