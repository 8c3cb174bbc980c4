#include "bottom_panel/qso_speed_area/qso_record_speed_cubit.h"

#include "bottom_panel/qso_speed_area/qso_rate.h"
#include "contest_run/score_manager.h"
#include "contest_run/session/contest_manager.h"

QsoRecordSpeedCubit::QsoRecordSpeedCubit(ContestManager& manager)
    : StateHolder(noQsoRateText()), manager_(manager) {
  ticks_ = manager.contestTimer().elapseTimeStream().subscribe(
      [this](const std::chrono::seconds& elapsed) { updateQsoSpeed(elapsed); });
}

// The contacts the run's score counts, over the run so far: the rate its
// review will show.
void QsoRecordSpeedCubit::updateQsoSpeed(std::chrono::seconds elapsed) {
  const ScoreManager* scores = manager_.runScores();
  emit(qsoRateText(elapsed, scores ? scores->rawScore().qsoCount : 0));
}
