#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

#include "clock/utc_time.h"
#include "db/table/qso_table.h"
#include "run_data/training_run_metadata.h"

class Scheduler;
class ScoreCalculator;

// A text that is not a review: not a JSON object, a required member missing, or
// a member of the wrong type.
class TrainingRunReviewDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The summary of one finished run, shown when it ends and kept in the session
// history as JSON.
class TrainingRunReview {
 public:
  TrainingRunReview(TrainingRunMetadata metadata, UtcTime endedAt, qint64 qsoCount,
                    qint64 correctCount, qint64 callsignErrors, qint64 exchangeErrors, qint64 score,
                    qint64 duplicateCount, QString endReason, std::optional<qint64> verifiedScore);

  // Sums up a run from all its logged rows by the run's scoring rules: the
  // score is the one they give, the verified score the one a log checker
  // finds, the contacts counted are the ones they count
  // (every station once, only those the rules allow); `endedAt` is the
  // clock's current time.
  static TrainingRunReview fromQsos(QString endReason, TrainingRunMetadata metadata,
                                    const QList<QsoTableData>& qsos, const ScoreCalculator& scoring,
                                    const Scheduler& clock);
  static TrainingRunReview fromQsos(QString endReason, TrainingRunMetadata metadata,
                                    const QList<QsoTableData>& qsos, const ScoreCalculator& scoring,
                                    UtcTime endedAt);

  // Reads the text `encode` writes, and the older form with one "seed" for both
  // streams. Throws TrainingRunReviewDecodeError.
  static TrainingRunReview decode(const QString& text);

  // The members of the stored form, in their fixed order; "verifiedScore"
  // last, and only when the review has one.
  nlohmann::ordered_json toJson() const;
  // The compact JSON text of `toJson`.
  QString encode() const;

  const TrainingRunMetadata& metadata() const { return metadata_; }
  UtcTime endedAt() const { return endedAt_; }
  // Contacts counted: one per run and normalised callsign, of the stations the
  // contest's rules allow.
  qint64 qsoCount() const { return qsoCount_; }
  // Counted contacts with callsign and exchange both right.
  qint64 correctCount() const { return correctCount_; }
  qint64 callsignErrors() const { return callsignErrors_; }
  qint64 exchangeErrors() const { return exchangeErrors_; }
  qint64 score() const { return score_; }
  // Logged rows beyond the counted ones: repeats, and contacts the rules do
  // not allow.
  qint64 duplicateCount() const { return duplicateCount_; }
  // "stopped", "duration_elapsed", "callsign_pool_exhausted" or "replay_completed".
  const QString& endReason() const { return endReason_; }
  // The score as a log checker finds it; absent in reviews stored before it
  // was kept.
  std::optional<qint64> verifiedScore() const { return verifiedScore_; }

  std::chrono::microseconds duration() const { return endedAt_ - metadata_.startedAt(); }
  // Counted contacts per hour over the run's whole seconds; 0 for a run shorter than a second.
  double qsosPerHour() const;
  // Counted contacts with callsign and exchange both right, in percent of the
  // counted ones; 0 without any.
  double accuracyPercent() const;

  friend bool operator==(const TrainingRunReview&, const TrainingRunReview&) = default;

 private:
  TrainingRunMetadata metadata_;
  UtcTime endedAt_;
  qint64 qsoCount_;
  qint64 correctCount_;
  qint64 callsignErrors_;
  qint64 exchangeErrors_;
  qint64 score_;
  qint64 duplicateCount_;
  QString endReason_;
  std::optional<qint64> verifiedScore_;
};
