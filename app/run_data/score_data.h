#pragma once

#include <optional>

// A score at one moment of a run: the contacts counted, the multipliers and
// the resulting score. A value; a changed score is a new one.
struct ScoreData {
  int qsoCount = 0;
  int multiplierCount = 0;
  int score = 0;

  // A copy with the given members replaced.
  ScoreData copyWith(std::optional<int> newQsoCount = std::nullopt,
                     std::optional<int> newMultiplierCount = std::nullopt,
                     std::optional<int> newScore = std::nullopt) const {
    return {newQsoCount.value_or(qsoCount), newMultiplierCount.value_or(multiplierCount),
            newScore.value_or(score)};
  }

  friend bool operator==(const ScoreData&, const ScoreData&) = default;
};
