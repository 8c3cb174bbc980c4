#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>

#include "clock/utc_time.h"

// The identity of one training run: what was trained, with which seeds, and
// when it started. Enough to replay the run.
class TrainingRunMetadata {
 public:
  TrainingRunMetadata(QString runId, QString contestId, QString contestName, QString modeId,
                      QString difficultyId, qint64 questionSeed, qint64 audioSeed,
                      QString appVersion, UtcTime startedAt)
      : runId_(std::move(runId)),
        contestId_(std::move(contestId)),
        contestName_(std::move(contestName)),
        modeId_(std::move(modeId)),
        difficultyId_(std::move(difficultyId)),
        questionSeed_(questionSeed),
        audioSeed_(audioSeed),
        appVersion_(std::move(appVersion)),
        startedAt_(startedAt) {}

  // A version-4 UUID in its 36-character text form.
  const QString& runId() const { return runId_; }
  const QString& contestId() const { return contestId_; }
  const QString& contestName() const { return contestName_; }
  // "run", "search-and-pounce" or "pileup".
  const QString& modeId() const { return modeId_; }
  // "beginner", "standard" or "advanced".
  const QString& difficultyId() const { return difficultyId_; }
  qint64 questionSeed() const { return questionSeed_; }
  qint64 audioSeed() const { return audioSeed_; }
  // Always empty in runs this program makes; kept for histories that carry one.
  const QString& appVersion() const { return appVersion_; }
  UtcTime startedAt() const { return startedAt_; }

  friend bool operator==(const TrainingRunMetadata&, const TrainingRunMetadata&) = default;

 private:
  QString runId_;
  QString contestId_;
  QString contestName_;
  QString modeId_;
  QString difficultyId_;
  qint64 questionSeed_;
  qint64 audioSeed_;
  QString appVersion_;
  UtcTime startedAt_;
};
