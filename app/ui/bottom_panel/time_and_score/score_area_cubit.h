#pragma once

#include "bottom_panel/time_and_score/score_area_data.h"
#include "common/state_holder.h"
#include "common/subscription.h"

class ContestManager;

// The score panel's figures: zeros from each run's start, then every score the
// run announces. They stay after the run stops.
class ScoreAreaCubit : public StateHolder<ScoreAreaData> {
 public:
  explicit ScoreAreaCubit(ContestManager& manager);

 private:
  void followRun();

  ContestManager& manager_;
  Subscription runIds_;
  Subscription rawScores_;
  Subscription verifiedScores_;
};
