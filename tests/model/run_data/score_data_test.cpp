#include "run_data/score_data.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreData, CopyWithReplacesOnlyTheGivenMembers) {
  const ScoreData score{3, 2, 12, 6};
  EXPECT_EQ(score.copyWith(), score);
  EXPECT_EQ(score.copyWith(4), (ScoreData{4, 2, 12, 6}));
  EXPECT_EQ(score.copyWith(std::nullopt, 5), (ScoreData{3, 5, 12, 6}));
  EXPECT_EQ(score.copyWith(std::nullopt, std::nullopt, 0), (ScoreData{3, 2, 0, 6}));
  EXPECT_EQ(score.copyWith(std::nullopt, std::nullopt, std::nullopt, 1), (ScoreData{3, 2, 12, 1}));
  EXPECT_EQ(score, (ScoreData{3, 2, 12, 6}));
}

}  // namespace
