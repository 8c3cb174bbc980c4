#include "training/run_progress.h"

#include <QHash>

QList<RunProgressPoint> runProgress(const QList<TrainingRunReview>& history) {
  QList<RunProgressPoint> points;
  QHash<QString, qsizetype> bestOfContest;
  for (auto review = history.crbegin(); review != history.crend(); ++review) {
    const TrainingRunMetadata& run = review->metadata();
    RunProgressPoint point;
    point.runNumber = static_cast<int>(points.size()) + 1;
    point.contestId = run.contestId();
    point.contestName = run.contestName();
    point.qsosPerHour = review->qsosPerHour();
    point.accuracyPercent = review->accuracyPercent();
    point.rankingScore = review->verifiedScore().value_or(review->score());
    const auto best = bestOfContest.constFind(point.contestId);
    if (best == bestOfContest.constEnd() || point.rankingScore > points[*best].rankingScore) {
      bestOfContest.insert(point.contestId, points.size());
    }
    points.append(point);
  }
  for (const qsizetype index : bestOfContest) points[index].bestOfContest = true;
  return points;
}
