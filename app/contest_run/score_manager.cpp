#include "contest_run/score_manager.h"

#include <algorithm>

#include "contest_type/score_calculator.h"
#include "db/table/qso_table.h"
#include "run_data/qso_duplicates.h"

ScoreManager::ScoreManager(std::shared_ptr<const ScoreCalculator> calculator)
    : calculator_(std::move(calculator)) {}

void ScoreManager::addQso(const QList<QsoTableData>& runQsos, const QsoTableData& newQso) {
  const ScoreData newRaw = calculator_->calculateScore(uniqueQsos(runQsos));
  const int multiplierGain = newRaw.multiplierCount - raw_.multiplierCount;
  const int scoreGain = newRaw.score - raw_.score;
  const CorrectnessType verdict = calculator_->calculateCorrectness(newQso);
  raw_ = newRaw;

  if (!isDuplicateQso(runQsos, newQso)) {
    if (std::holds_alternative<Correct>(verdict)) {
      verified_ =
          verified_.copyWith(verified_.qsoCount + 1, verified_.multiplierCount + multiplierGain,
                             verified_.score + scoreGain);
    } else if (const auto* penalty = std::get_if<Penalty>(&verdict)) {
      // Twice what the contact would have been worth, never below zero.
      verified_ = verified_.copyWith(std::nullopt, std::nullopt,
                                     std::max(0, verified_.score - penalty->weight * scoreGain));
    }
  }
  rawChannel_.publish(raw_);
  verifiedChannel_.publish(verified_);
}
