#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "training/session_review.h"

// One stored run as the progress over time shows it.
struct RunProgressPoint {
  int runNumber = 0;  // 1 for the oldest stored run
  QString contestId;
  QString contestName;
  double qsosPerHour = 0.0;
  double accuracyPercent = 0.0;
  // The score the best run of a contest is chosen by: the verified score, or
  // the raw score of a review stored before verified scores were kept.
  qint64 rankingScore = 0;
  bool bestOfContest = false;

  friend bool operator==(const RunProgressPoint&, const RunProgressPoint&) = default;
};

// The runs of `history` (newest first, as the settings keep it), oldest first.
// The best run of each contest is the one with the highest verified score, as
// a log checker would find it: the score that stands for the whole of a run,
// its pace and its copying. Of equal scores the earliest run is the best: it
// got there first.
QList<RunProgressPoint> runProgress(const QList<TrainingRunReview>& history);
