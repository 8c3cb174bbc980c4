#pragma once

#include <QString>

class TrainingRunReview;

// The figures both the review and the history show of a run, as they show them.

// Counted contacts with callsign and exchange both right, in percent of the
// counted ones (0 without any), with one decimal: "80.0".
QString accuracyText(const TrainingRunReview& review);

// Counted contacts per hour of the run, with one decimal: "60.0".
QString rateText(const TrainingRunReview& review);
