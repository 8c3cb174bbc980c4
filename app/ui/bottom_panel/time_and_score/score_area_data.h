#pragma once

#include <optional>

#include "run_data/score_data.h"

// What the score panel shows: the current run's last raw and verified scores.
struct ScoreAreaData {
  ScoreData rawScore;
  ScoreData verifiedScore;

  ScoreAreaData copyWith(std::optional<ScoreData> newRawScore = std::nullopt,
                         std::optional<ScoreData> newVerifiedScore = std::nullopt) const {
    return {newRawScore.value_or(rawScore), newVerifiedScore.value_or(verifiedScore)};
  }

  friend bool operator==(const ScoreAreaData&, const ScoreAreaData&) = default;
};
