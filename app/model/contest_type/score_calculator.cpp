#include "contest_type/score_calculator.h"

#include <QSet>
#include <algorithm>

#include "db/table/qso_table.h"
#include "run_data/qso_duplicates.h"

namespace {

// QSO points and multipliers as contacts are added.
struct Tally {
  int qsoCount = 0;
  int points = 0;
  QSet<QString> multipliers;

  void add(const ContactValue& value) {
    ++qsoCount;
    points += value.points;
    for (const QString& multiplier : value.multipliers) multipliers.insert(multiplier);
  }

  // Penalties come off the QSO points, which never drop below 0.
  ScoreData score(int penalties = 0) const {
    const int multiplierCount = static_cast<int>(multipliers.size());
    const int scoredPoints = std::max(0, points - penalties);
    return {qsoCount, multiplierCount, multiplierCount * scoredPoints, scoredPoints};
  }
};

}  // namespace

CorrectnessType ScoreCalculator::calculateCorrectness(const QsoTableData& qso) const {
  const auto fault = [](int penalty) -> CorrectnessType {
    if (penalty > 0) return Penalty{penalty};
    return Incorrect{};
  };
  if (qso.callsign != qso.callsignCorrect) return fault(penalties_.wrongCallsign);
  if (qso.exchange != qso.exchangeCorrect) return fault(penalties_.wrongExchange);
  return Correct{};
}

QList<QsoTableData> ScoreCalculator::countedQsos(const QList<QsoTableData>& qsos) const {
  QList<QsoTableData> counted = uniqueQsos(qsos);
  counted.removeIf([this](const QsoTableData& qso) { return !allowsContactWith(qso.callsign); });
  return counted;
}

ScoreData ScoreCalculator::calculateScore(const QList<QsoTableData>& qsos) const {
  Tally tally;
  for (const QsoTableData& qso : countedQsos(qsos)) tally.add(valueOf(qso));
  return tally.score();
}

ScoreData ScoreCalculator::calculateVerifiedScore(const QList<QsoTableData>& qsos) const {
  Tally tally;
  int penalties = 0;
  for (const QsoTableData& qso : countedQsos(qsos)) {
    const CorrectnessType verdict = calculateCorrectness(qso);
    if (const auto* penalty = std::get_if<Penalty>(&verdict)) {
      penalties += penalty->weight * valueOf(qso).points;
    } else if (std::holds_alternative<Correct>(verdict)) {
      tally.add(valueOf(qso));
    }
  }
  return tally.score(penalties);
}

VerifiedLosses ScoreCalculator::verifiedLosses(const QList<QsoTableData>& qsos) const {
  VerifiedLosses losses;
  for (const QsoTableData& qso : countedQsos(qsos)) {
    const CorrectnessType verdict = calculateCorrectness(qso);
    if (std::holds_alternative<Correct>(verdict)) continue;
    const int points = valueOf(qso).points;
    const auto* penalty = std::get_if<Penalty>(&verdict);
    const int penaltyPoints = penalty ? penalty->weight * points : 0;
    losses.lostPoints += points;
    if (qso.callsign != qso.callsignCorrect) {
      ++losses.wrongCallsigns;
      losses.callsignPenalty += penaltyPoints;
    } else {
      ++losses.wrongExchanges;
      losses.exchangePenalty += penaltyPoints;
    }
  }
  return losses;
}
