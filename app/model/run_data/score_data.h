#pragma once

#include <optional>

// A score at one moment of a run: the contacts counted, the multipliers, the
// resulting score and the QSO points it multiplies. A value; a changed score is
// a new one.
struct ScoreData {
  int qsoCount = 0;
  int multiplierCount = 0;
  int score = 0;
  // The QSO points the multipliers multiply: after penalties in a verified
  // score, never below 0.
  int points = 0;

  // A copy with the given members replaced.
  ScoreData copyWith(std::optional<int> newQsoCount = std::nullopt,
                     std::optional<int> newMultiplierCount = std::nullopt,
                     std::optional<int> newScore = std::nullopt,
                     std::optional<int> newPoints = std::nullopt) const {
    return {newQsoCount.value_or(qsoCount), newMultiplierCount.value_or(multiplierCount),
            newScore.value_or(score), newPoints.value_or(points)};
  }

  friend bool operator==(const ScoreData&, const ScoreData&) = default;
};
