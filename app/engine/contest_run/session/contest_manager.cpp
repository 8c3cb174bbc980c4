#include "contest_run/session/contest_manager.h"

#include <QUuid>
#include <algorithm>
#include <exception>

#include "async/fire_and_forget.h"
#include "audio/audio_player.h"
#include "audio/audio_training_profile.h"
#include "callsign/callsign_loader.h"
#include "callsign/normalize_callsign.h"
#include "common/error_text.h"
#include "common/scheduler.h"
#include "contest_run/run_log.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_running_manager.h"
#include "contest_type/contest_definition.h"
#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "db/app_database.h"
#include "logging/app_logger.h"
#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"
#include "training/answer_source.h"
#include "training/replay_answer_source.h"

namespace {

const QString kContestTag = QStringLiteral("contest");
constexpr qint64 kSeedMask = 2147483647;

}  // namespace

ContestManager::ContestManager(RunServices services)
    : services_(services),
      contestTimer_([this] { stopContest(kDurationElapsed); }, services.scheduler) {}

ContestManager::~ContestManager() {
  *alive_ = false;
  if (isContestRunning_) {
    contestTimer_.stop();
    runningManager_->stop();
  }
}

qint64 ContestManager::elapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(contestTimer_.elapsed()).count();
}

void ContestManager::operate(Operation operation) {
  // A stopped run ignores it.
  if (runningManager_) runningManager_->operate(std::move(operation));
}

SingleCallRunStatePtr ContestManager::currentState() const {
  return runningManager_ ? runningManager_->currentState() : nullptr;
}

ScoreManager* ContestManager::runScores() const {
  return runningManager_ ? &runningManager_->scoreManager() : nullptr;
}

QCoro::Task<> ContestManager::startContest() {
  AppSettings& settings = services_.appSettings;
  runId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
  services_.inputHandler.clear();
  events_.clear();
  eventsCreatedAt_.reset();

  const std::optional<QString> replayRunId = settings.pendingReplayRunId().get();
  settings.pendingReplayRunId().set(std::nullopt);
  std::unique_ptr<ReplayAnswerSource> replaySource = co_await loadReplaySource(replayRunId);

  const ContestDefinition& definition = ContestRegistry::byId(settings.contestId().get());
  const TrainingMode mode = settings.trainingMode().get();
  const TrainingDifficulty difficulty = settings.difficulty().get();

  const QDateTime now = services_.scheduler.currentDateTimeUtc();
  qint64 questionSeed = (now.toMSecsSinceEpoch() * 1000) & kSeedMask;
  if (const auto pending = settings.pendingQuestionSeed().get()) {
    questionSeed = *pending;
  } else if (const auto stored = settings.questionSeed().get();
             settings.lockQuestionSeed().get() && stored) {
    questionSeed = *stored;
  }
  qint64 audioSeed = questionSeed;
  if (const auto pending = settings.pendingAudioSeed().get()) {
    audioSeed = *pending;
  } else if (const auto stored = settings.audioSeed().get();
             settings.lockAudioSeed().get() && stored) {
    audioSeed = *stored;
  }
  settings.pendingQuestionSeed().set(std::nullopt);
  settings.pendingAudioSeed().set(std::nullopt);
  settings.questionSeed().set(questionSeed);
  settings.audioSeed().set(audioSeed);

  const std::shared_ptr<const ContestType> contestType =
      definition.createContestType(services_.dxccManager, settings.stationCallsign().get(),
                                   settings.stationExchange(definition.id()).get());
  metadata_.emplace(runId_, definition.id(), definition.name(), mode.id(), difficulty.id(),
                    questionSeed, audioSeed, QStringLiteral(VOXTRAIL_VERSION), toUtcTime(now));
  contestType_ = contestType;

  const qsizetype recordedAnswerCount = replaySource ? replaySource->answerCount() : 0;
  if (recordedAnswerCount == 0) replaySource.reset();
  if (replaySource) {
    answerSource_ = QStringLiteral("recorded-replay");
  } else if (replayRunId) {
    answerSource_ = QStringLiteral("seed-replay");
    log().warn(QStringLiteral("No recorded answers available; starting practice from seed"),
               kContestTag, std::nullopt,
               {{QStringLiteral("runId"), runId_}, {QStringLiteral("replayRunId"), *replayRunId}});
  } else {
    answerSource_ = QStringLiteral("live");
  }

  if (!replaySource && callsignPoolIsEmpty()) {
    log().warn(QStringLiteral("Cannot start training with an empty callsign pool"), kContestTag);
    co_return;
  }

  log().info(QStringLiteral("Training started"), kContestTag,
             {{QStringLiteral("runId"), runId_},
              {QStringLiteral("contestId"), definition.id()},
              {QStringLiteral("mode"), mode.id()},
              {QStringLiteral("difficulty"), difficulty.id()},
              {QStringLiteral("questionSeed"), questionSeed},
              {QStringLiteral("audioSeed"), audioSeed},
              {QStringLiteral("replayRunId"), replayRunId},
              {QStringLiteral("answerSource"), answerSource_},
              {QStringLiteral("recordedAnswerCount"), recordedAnswerCount}});

  services_.audioPlayer.setTrainingProfile(
      AudioTrainingProfile::fromDifficulty(difficulty, settings.audioVolume().get(), audioSeed));
  co_await services_.audioPlayer.startPlay();
  contestTimer_.start(settings.contestDuration().get());
  contestTypeChannel_.publish(contestType);

  try {
    runningManager_ = std::make_unique<ContestRunningManager>(
        std::move(replaySource), services_, contestTimer_, contestType, difficulty, mode,
        ContestRunningManager::Recorders{
            [this](const ContestAnswer& answer) { recordAnswer(answer); },
            [this](const TrainingRunEvent& event) { recordBandEvent(event); }},
        [this](const QString& reason) { stopContest(reason); }, runId_,
        contestType->scoreCalculator(), ContestRunningManager::Seeds{questionSeed, audioSeed});
  } catch (const AnswerSourceExhausted& exhausted) {
    // The contest's rules leave this station no caller in the pool: the run
    // ends at once, as it would after its last caller.
    isContestRunning_ = true;
    stopContest(exhausted.reason());
    co_return;
  }

  settings.unfinishedRun().set(TrainingRunReview::fromQsos(
      kInterrupted, *metadata_, {}, *contestType->scoreCalculator(), metadata_->startedAt()));
  runIdChannel_.publish(runId_);
  isContestRunning_ = true;
  runningChannel_.publish(true);
}

QCoro::Task<std::unique_ptr<ReplayAnswerSource>> ContestManager::loadReplaySource(
    std::optional<QString> replayRunId) {
  if (!replayRunId) co_return std::unique_ptr<ReplayAnswerSource>();
  QList<TrainingRunEvent> events;
  std::optional<QString> failure;
  try {
    events = co_await loadEvents(*replayRunId);
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (failure) {
    log().warn(QStringLiteral("replay log unavailable, falling back to practice seeds"),
               kContestTag);
    log().error(QStringLiteral("failed to load replay log"), kContestTag, failure);
  }
  co_return std::make_unique<ReplayAnswerSource>(ReplayAnswerSource::fromEvents(events));
}

QCoro::Task<QList<TrainingRunEvent>> ContestManager::loadEvents(QString runId) {
  const QList<EventLogTableData> rows = co_await services_.appDatabase.selectRunEvents(runId);
  QList<TrainingRunEvent> events;
  for (const EventLogTableData& row : rows) events.append(TrainingRunEvent::fromJson(row.payload));
  co_return events;
}

bool ContestManager::callsignPoolIsEmpty() const {
  const QStringList& pool = services_.callsignLoader.callsigns();
  return std::none_of(pool.begin(), pool.end(),
                      [](const QString& entry) { return !normalizeCallsign(entry).isEmpty(); });
}

void ContestManager::recordAnswer(const ContestAnswer& answer) {
  const qint64 elapsed = elapsedMs();
  log().info(QStringLiteral("Answer served"), QStringLiteral("contest.answer"),
             {{QStringLiteral("runId"), runId_},
              {QStringLiteral("questionIndex"), answerCount() + 1},
              {QStringLiteral("answerSource"), answerSource_},
              {QStringLiteral("elapsedMs"), elapsed},
              {QStringLiteral("call"), answer.call},
              {QStringLiteral("exchange"), answer.exchange},
              {QStringLiteral("pileupCallsigns"),
               LogValue::list(
                   LogValue::List(answer.pileupCallsigns.begin(), answer.pileupCallsigns.end()))}});
  record(TrainingRunEvent::answer(elapsed, answer));
}

qsizetype ContestManager::answerCount() const {
  return std::count_if(events_.begin(), events_.end(), [](const TrainingRunEvent& event) {
    return event.type == TrainingRunEvent::kAnswerType;
  });
}

void ContestManager::recordBandEvent(TrainingRunEvent event) {
  event.elapsedMs = elapsedMs();
  if (event.type == TrainingRunEvent::kPileType) {
    log().info(QStringLiteral("Pile heard"), QStringLiteral("contest.answer"),
               {{QStringLiteral("runId"), runId_},
                {QStringLiteral("elapsedMs"), event.elapsedMs},
                {QStringLiteral("callsigns"),
                 LogValue::list(
                     LogValue::List(event.pileupCallsigns.begin(), event.pileupCallsigns.end()))}});
  } else {
    log().info(QStringLiteral("Caller worked"), QStringLiteral("contest.answer"),
               {{QStringLiteral("runId"), runId_},
                {QStringLiteral("elapsedMs"), event.elapsedMs},
                {QStringLiteral("call"), event.callsign},
                {QStringLiteral("pilePosition"), event.pilePosition.value_or(0)}});
  }
  record(event);
}

void ContestManager::record(const TrainingRunEvent& event) {
  events_.append(event);
  if (!eventsCreatedAt_) {
    eventsCreatedAt_ = services_.scheduler.currentDateTimeUtc().toMSecsSinceEpoch();
  }
  EventLogTableCompanion row;
  row.runId = runId_;
  row.elapsedMs = event.elapsedMs;
  row.eventType = event.type;
  row.payload = event.toJson();
  row.createdAtUtc = *eventsCreatedAt_;
  unwrittenEvents_.append(row);
  writeEventsInBatches();
}

void ContestManager::writeEventsInBatches() {
  if (eventBatchInFlight_ || unwrittenEvents_.isEmpty()) return;
  eventBatchInFlight_ = true;
  fireAndForget(writeEventBatch(std::exchange(unwrittenEvents_, {})));
}

QCoro::Task<> ContestManager::writeEventBatch(QList<EventLogTableCompanion> batch) {
  const std::weak_ptr<bool> alive = alive_;
  std::optional<QString> failure;
  try {
    co_await services_.appDatabase.insertEvents(batch);
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (failure) {
    log().error(QStringLiteral("failed to persist training event log"), kContestTag, failure,
                {{QStringLiteral("events"), batch.size()}});
  }
  if (alive.expired()) co_return;
  if (failure) unwrittenEvents_ = batch + unwrittenEvents_;
  eventBatchInFlight_ = false;
  if (!failure) writeEventsInBatches();
}

void ContestManager::stopContest(const QString& reason) {
  if (std::optional<QCoro::Task<>> saving = stopRun(reason)) fireAndForget(std::move(*saving));
}

QCoro::Task<> ContestManager::stopContestAndSaveReview(QString reason) {
  if (std::optional<QCoro::Task<>> saving = stopRun(reason)) co_await std::move(*saving);
}

std::optional<QCoro::Task<>> ContestManager::stopRun(const QString& reason) {
  if (!isContestRunning_) return std::nullopt;
  log().info(QStringLiteral("Training stopped"), kContestTag,
             {{QStringLiteral("runId"), runId_},
              {QStringLiteral("elapsedMs"), elapsedMs()},
              {QStringLiteral("answerCount"), answerCount()},
              {QStringLiteral("reason"), reason}});
  contestTimer_.stop();
  if (runningManager_) runningManager_->stop();
  services_.audioPlayer.setTrainingProfile(std::nullopt);
  services_.audioPlayer.stopPlay();

  isContestRunning_ = false;
  runningChannel_.publish(false);

  if (!metadata_ || !contestType_) return std::nullopt;
  writeEventsInBatches();
  events_.clear();
  return saveReview(*metadata_, contestType_, reason);
}

QCoro::Task<> ContestManager::saveReview(TrainingRunMetadata metadata,
                                         std::shared_ptr<const ContestType> contestType,
                                         QString reason) {
  const std::weak_ptr<bool> alive = alive_;
  AppSettings settings = services_.appSettings;
  Scheduler& scheduler = services_.scheduler;
  AppDatabase& database = services_.appDatabase;
  const QString runId = metadata.runId();
  QList<QsoTableData> rows;
  std::optional<QString> failure;
  try {
    rows = co_await database.selectRunQsos(runId);
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (failure) {
    log().error(QStringLiteral("cannot read the run's QSOs for its review"), kContestTag, failure,
                {{QStringLiteral("runId"), runId}});
  }
  const TrainingRunReview review = TrainingRunReview::fromQsos(
      reason, metadata, rows, *contestType->scoreCalculator(), scheduler);
  settings.saveSessionReview(review);
  if (const auto unfinished = settings.unfinishedRun().get();
      unfinished && unfinished->metadata().runId() == runId) {
    settings.unfinishedRun().set(std::nullopt);
  }
  // The database keeps the run too, with the station as it sent, so that its
  // log can be written from the database alone. Named, not a braced temporary
  // in the awaited call, which GCC 12 destroys twice.
  RunTableData stored{runId, review.encode(), settings.stationCallsign().get(),
                      settings.stationExchange(metadata.contestId()).get().toJsonText()};
  try {
    co_await database.saveRun(std::move(stored));
  } catch (...) {
    log().error(QStringLiteral("cannot store the run's record"), kContestTag,
                errorText(std::current_exception()), {{QStringLiteral("runId"), runId}});
  }
  if (!alive.expired()) reviewChannel_.publish(review);
}

RunLog* ContestManager::runLog() const {
  return runningManager_ ? &runningManager_->runLog() : nullptr;
}
