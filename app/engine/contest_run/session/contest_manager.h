#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "common/channel.h"
#include "contest_run/session/contest_timer.h"
#include "contest_run/session/run_services.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "db/table/event_log_table.h"
#include "run_data/operation_event.h"
#include "run_data/training_run_metadata.h"
#include "training/session_review.h"
#include "training/training_run_event.h"

class ContestRunningManager;
class ContestType;
class ReplayAnswerSource;
class RunLog;
class ScoreManager;
struct ContestAnswer;

// Starts and stops training runs, one at a time: gives each run its id and
// seeds, picks where its callers come from (live, replay from seeds, or the
// recorded answers of an earlier run), assembles it, records every answer it
// serves in its event log as the run goes, and when it stops writes its
// review. Lives as long as the home page; the screens follow it through four
// channels.
class ContestManager {
 public:
  static inline const QString kStopped = QStringLiteral("stopped");
  static inline const QString kDurationElapsed = QStringLiteral("duration_elapsed");
  // The sound device went away during the run and no other could be opened.
  static inline const QString kSoundDeviceLost = QStringLiteral("sound_device_lost");
  // The end reason of a run that a crash or a kill cut short.
  static inline const QString kInterrupted = QStringLiteral("interrupted");

  explicit ContestManager(RunServices services);
  ~ContestManager();
  ContestManager(const ContestManager&) = delete;
  ContestManager& operator=(const ContestManager&) = delete;

  // Starts a run with the stored settings, unless the callsign pool is empty.
  QCoro::Task<> startContest();
  // Ends the run in progress, if any; the first call wins.
  void stopContest(const QString& reason = kStopped);
  // Ends the run in progress, if any, and completes once its review is saved.
  QCoro::Task<> stopContestAndSaveReview(QString reason = kStopped);

  Channel<QString>& contestRunIdStream() { return runIdChannel_; }
  Channel<bool>& isContestRunningStream() { return runningChannel_; }
  Channel<std::shared_ptr<const ContestType>>& contestTypeStream() { return contestTypeChannel_; }
  Channel<TrainingRunReview>& reviewStream() { return reviewChannel_; }

  // The one way in for what the operator does during a run, from the
  // keyboard or the screen's buttons; nothing happens between runs.
  void operate(Operation operation);

  bool isContestRunning() const { return isContestRunning_; }
  ContestTimer& contestTimer() { return contestTimer_; }
  // The current or last run's QSO machine state and score, still there after
  // it stops; null before the first run. These and the next ones keep
  // describing the last run after it stops.
  SingleCallRunStatePtr currentState() const;
  ScoreManager* runScores() const;
  // The current or last run's contacts; null before the first run.
  RunLog* runLog() const;
  const QString& runId() const { return runId_; }
  const std::optional<TrainingRunMetadata>& metadata() const { return metadata_; }
  std::shared_ptr<const ContestType> contestType() const { return contestType_; }
  // The events recorded so far in the run in progress: the stations served,
  // the piles heard and the callers worked.
  const QList<TrainingRunEvent>& events() const { return events_; }
  // "live", "seed-replay" or "recorded-replay".
  const QString& answerSource() const { return answerSource_; }

 private:
  QCoro::Task<QList<TrainingRunEvent>> loadEvents(QString runId);
  QCoro::Task<std::unique_ptr<ReplayAnswerSource>> loadReplaySource(
      std::optional<QString> replayRunId);
  bool callsignPoolIsEmpty() const;
  // Ends the run in progress; the saving of its review, when there is one.
  std::optional<QCoro::Task<>> stopRun(const QString& reason);
  void recordAnswer(const ContestAnswer& answer);
  // A pile heard or a caller worked, at the run's time now.
  void recordBandEvent(TrainingRunEvent event);
  void record(const TrainingRunEvent& event);
  qsizetype answerCount() const;
  QCoro::Task<> saveReview(TrainingRunMetadata metadata,
                           std::shared_ptr<const ContestType> contestType, QString reason);
  // Event rows are written in batches on the database's thread: one batch at
  // a time, the next with whatever was served meanwhile. A batch that fails is
  // tried again with the next one.
  void writeEventsInBatches();
  QCoro::Task<> writeEventBatch(QList<EventLogTableCompanion> batch);
  qint64 elapsedMs() const;

  RunServices services_;
  ContestTimer contestTimer_;
  QString runId_;
  std::unique_ptr<ContestRunningManager> runningManager_;
  bool isContestRunning_ = false;
  std::optional<TrainingRunMetadata> metadata_;
  std::shared_ptr<const ContestType> contestType_;
  QList<TrainingRunEvent> events_;
  QList<EventLogTableCompanion> unwrittenEvents_;
  bool eventBatchInFlight_ = false;
  // Wall-clock milliseconds of the run's first event row, shared by all its rows.
  std::optional<qint64> eventsCreatedAt_;
  QString answerSource_ = QStringLiteral("live");
  Channel<QString> runIdChannel_;
  Channel<bool> runningChannel_;
  Channel<std::shared_ptr<const ContestType>> contestTypeChannel_;
  Channel<TrainingRunReview> reviewChannel_;
  // Lets background writes that outlive the manager find out.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
