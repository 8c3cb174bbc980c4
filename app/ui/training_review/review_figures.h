#pragma once

#include <QString>

class TrainingRunMetadata;
class TrainingRunReview;

// The figures both the review and the history show of a run, as they show them.

// Counted contacts with callsign and exchange both right, in percent of the
// counted ones (0 without any), with one decimal: "80.0".
QString accuracyText(const TrainingRunReview& review);

// Counted contacts per hour of the run, with one decimal: "60.0".
QString rateText(const TrainingRunReview& review);

// The run's contest, mode and difficulty as the settings column names them:
// "CQ WW · S&P · Standard".
QString runSettingsText(const TrainingRunMetadata& run);

// When the run started, in the operator's local time: "2027-01-04 21:05".
QString runStartText(const TrainingRunMetadata& run);
