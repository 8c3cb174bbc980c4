#include "training_review/session_replay.h"

#include <algorithm>
#include <chrono>

#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"
#include "training/session_review.h"
#include "widgets/toast.h"

namespace {

constexpr Milliseconds kConfirmationTime{4000};

}  // namespace

void chooseReplay(AppSettings settings, const TrainingRunReview& review) {
  const TrainingRunMetadata& run = review.metadata();
  settings.pendingQuestionSeed().set(run.questionSeed());
  settings.pendingAudioSeed().set(run.audioSeed());
  settings.pendingReplayRunId().set(run.runId());
  settings.contestId().set(run.contestId());
  settings.trainingMode().set(TrainingMode::fromId(run.modeId()));
  settings.difficulty().set(TrainingDifficulty::fromId(run.difficultyId()));
  // As long as the run lasted, in whole minutes begun: a run cut short by
  // STOP is replayed as far as it went.
  const qint64 seconds =
      std::chrono::duration_cast<std::chrono::seconds>(review.duration()).count();
  settings.contestDuration().set(static_cast<int>(
      std::clamp<qint64>((seconds + 59) / 60, 1, AppSettings::kMaxContestDuration)));
}

QString replayChosenMessage(const TrainingRunReview& review) {
  return QStringLiteral("Next session will replay practice seed %1.")
      .arg(review.metadata().questionSeed());
}

void confirmReplay(QWidget* anchor, const TrainingRunReview& review, Scheduler& scheduler) {
  showSnackBar(anchor, replayChosenMessage(review), kConfirmationTime, scheduler);
}
