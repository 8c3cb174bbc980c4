/*
 * Merges two separate score streams of the current run into one state and starts over at each
 * announced run id.
 */
#include "bottom_panel/time_and_score/score_area_cubit.h"

#include "contest_run/score_manager.h"
#include "contest_run/session/contest_manager.h"

ScoreAreaCubit::ScoreAreaCubit(ContestManager& manager) : StateHolder({}), manager_(manager) {
  runIds_ = manager.contestRunIdStream().subscribe([this](const QString&) { followRun(); });
}

void ScoreAreaCubit::followRun() {
  // The old run's streams are dropped before the reset, so a late score from them cannot replace
  // the zeros.
  rawScores_.cancel();
  verifiedScores_.cancel();
  emit({});
  ScoreManager* run = manager_.runScores();
  if (run == nullptr) return;
  ScoreManager& scores = *run;
  rawScores_ = scores.rawScoreStream().subscribe(
      [this](const ScoreData& raw) { emit(state().copyWith(raw)); });
  verifiedScores_ = scores.verifiedScoreStream().subscribe(
      [this](const ScoreData& verified) { emit(state().copyWith(std::nullopt, verified)); });
}
