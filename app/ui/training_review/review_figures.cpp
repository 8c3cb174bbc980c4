#include "ui/training_review/review_figures.h"

#include "training/session_review.h"

QString accuracyText(const TrainingRunReview& review) {
  const double accuracy = review.qsoCount() == 0
                              ? 0.0
                              : double(review.correctCount()) * 100.0 / double(review.qsoCount());
  return QString::number(accuracy, 'f', 1);
}

QString rateText(const TrainingRunReview& review) {
  return QString::number(review.qsosPerHour(), 'f', 1);
}
