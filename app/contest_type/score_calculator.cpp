#include "contest_type/score_calculator.h"

#include <QSet>
#include <algorithm>

#include "db/table/qso_table.h"
#include "run_data/qso_duplicates.h"

namespace {

ScoreData scoreOf(int qsoCount, const QSet<QString>& multipliers, int points) {
  const int multiplierCount = static_cast<int>(multipliers.size());
  return {qsoCount, multiplierCount, multiplierCount * points};
}

}  // namespace

QList<QsoTableData> ScoreCalculator::countedQsos(const QList<QsoTableData>& qsos) const {
  QList<QsoTableData> counted = uniqueQsos(qsos);
  counted.removeIf([this](const QsoTableData& qso) { return !allowsContactWith(qso.callsign); });
  return counted;
}

ScoreData ScoreCalculator::calculateScore(const QList<QsoTableData>& qsos) const {
  const QList<QsoTableData> counted = countedQsos(qsos);
  int points = 0;
  QSet<QString> multipliers;
  for (const QsoTableData& qso : counted) {
    const ContactValue value = valueOf(qso);
    points += value.points;
    for (const QString& multiplier : value.multipliers) multipliers.insert(multiplier);
  }
  return scoreOf(static_cast<int>(counted.size()), multipliers, points);
}

ScoreData ScoreCalculator::calculateVerifiedScore(const QList<QsoTableData>& qsos) const {
  int qsoCount = 0;
  int points = 0;
  int penalties = 0;
  QSet<QString> multipliers;
  for (const QsoTableData& qso : uniqueQsos(qsos)) {
    const CorrectnessType verdict = calculateCorrectness(qso);
    const bool allowed = allowsContactWith(qso.callsign);
    if (const auto* penalty = std::get_if<Penalty>(&verdict)) {
      if (allowed) penalties += penalty->weight * valueOf(qso).points;
    } else if (std::holds_alternative<Correct>(verdict) && allowed) {
      const ContactValue value = valueOf(qso);
      ++qsoCount;
      points += value.points;
      for (const QString& multiplier : value.multipliers) multipliers.insert(multiplier);
    }
  }
  return scoreOf(qsoCount, multipliers, std::max(0, points - penalties));
}
