#include "training_review/review_figures.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"
#include "run_data/training_run_metadata.h"
#include "training/session_review.h"

QString accuracyText(const TrainingRunReview& review) {
  return QString::number(review.accuracyPercent(), 'f', 1);
}

QString rateText(const TrainingRunReview& review) {
  return QString::number(review.qsosPerHour(), 'f', 1);
}

QString runSettingsText(const TrainingRunMetadata& run) {
  return QStringList{run.contestName(), TrainingMode::fromId(run.modeId()).label(),
                     TrainingDifficulty::fromId(run.difficultyId()).label()}
      .join(QStringLiteral(" · "));
}

QString runStartText(const TrainingRunMetadata& run) {
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(run.startedAt().time_since_epoch());
  return QDateTime::fromMSecsSinceEpoch(since.count(), QTimeZone::utc())
      .toLocalTime()
      .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
