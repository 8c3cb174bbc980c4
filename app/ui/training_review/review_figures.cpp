#include "training_review/review_figures.h"

#include "training/session_review.h"

QString accuracyText(const TrainingRunReview& review) {
  return QString::number(review.accuracyPercent(), 'f', 1);
}

QString rateText(const TrainingRunReview& review) {
  return QString::number(review.qsosPerHour(), 'f', 1);
}
