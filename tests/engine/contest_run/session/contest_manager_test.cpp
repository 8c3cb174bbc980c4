#include "contest_run/session/contest_manager.h"

#include <QFile>

#include "contest_run/score_manager.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_type/contest_type.h"
#include "engine/contest_run/support/run_fixture.h"
#include "model/db/sqlite_file.h"

namespace {

using namespace std::chrono_literals;

class ContestManagerTest : public RunFixture {
 protected:
  TrainingRunReview workRun(int minutes) {
    settings().contestDuration().set(minutes);
    return RunFixture::workRun();
  }

  // The virtual clock's start as a time-derived seed.
  static qint64 clockSeed() {
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() * 1000 &
           2147483647;
  }
};

struct SeedCase {
  const char* name;
  std::optional<qint64> pendingQuestion;
  std::optional<qint64> pendingAudio;
  bool lockQuestion;
  std::optional<qint64> storedQuestion;
  bool lockAudio;
  std::optional<qint64> storedAudio;
  std::optional<qint64> expectedQuestion;  // absent: derived from the clock
  std::optional<qint64> expectedAudio;     // absent: the question seed
};

}  // namespace

TEST_F(ContestManagerTest, SeedsComeFromPendingThenLockedThenTheClock) {
  const SeedCase cases[] = {
      {"nothing stored", {}, {}, false, 11, false, 12, {}, {}},
      {"pending wins", 5, 6, true, 11, true, 12, 5, 6},
      {"locked and stored", {}, {}, true, 11, true, 12, 11, 12},
      {"locked audio without a stored one", {}, {}, true, 11, true, {}, 11, {}},
      {"stored but not locked", {}, {}, false, 11, false, 12, {}, {}},
      {"pending question only", 5, {}, false, {}, false, {}, 5, {}},
  };
  for (const SeedCase& seedCase : cases) {
    SCOPED_TRACE(seedCase.name);
    AppSettings stored = settings();
    stored.pendingQuestionSeed().set(seedCase.pendingQuestion);
    stored.pendingAudioSeed().set(seedCase.pendingAudio);
    stored.lockQuestionSeed().set(seedCase.lockQuestion);
    stored.questionSeed().set(seedCase.storedQuestion);
    stored.lockAudioSeed().set(seedCase.lockAudio);
    stored.audioSeed().set(seedCase.storedAudio);

    start();
    ASSERT_TRUE(manager().isContestRunning());
    const qint64 question = seedCase.expectedQuestion.value_or(clockSeed());
    const qint64 audio = seedCase.expectedAudio.value_or(question);
    EXPECT_EQ(manager().metadata()->questionSeed(), question);
    EXPECT_EQ(manager().metadata()->audioSeed(), audio);
    EXPECT_EQ(manager().metadata()->appVersion(), VOXTRAIL_VERSION) << "stored with the review";
    EXPECT_EQ(stored.questionSeed().get(), question);
    EXPECT_EQ(stored.audioSeed().get(), audio);
    EXPECT_FALSE(stored.pendingQuestionSeed().get());
    EXPECT_FALSE(stored.pendingAudioSeed().get());
    manager().stopContest();
    station().settle();
  }
}

TEST_F(ContestManagerTest, TwoRunsWithTheSameLockedSeedServeTheSameCallers) {
  settings().questionSeed().set(2024);
  settings().lockQuestionSeed().set(true);
  settings().pendingQuestionSeed().set(std::nullopt);
  const QString first = workRun(2).metadata().runId();
  const QString second = workRun(2).metadata().runId();
  ASSERT_NE(first, second);
  const QList<TrainingRunEvent> firstEvents = storedEvents(first);
  EXPECT_GT(firstEvents.size(), 3);
  EXPECT_EQ(firstEvents, storedEvents(second));
}

TEST_F(ContestManagerTest, AReplayWithoutARecordedLogFallsBackToTheSeed) {
  const TrainingRunReview original = workRun(1);
  const QList<TrainingRunEvent> recorded = storedEvents(original.metadata().runId());
  ASSERT_FALSE(recorded.isEmpty());

  settings().pendingReplayRunId().set(QStringLiteral("a-run-without-events"));
  settings().pendingQuestionSeed().set(original.metadata().questionSeed());
  start();
  EXPECT_EQ(manager().answerSource(), "seed-replay");
  EXPECT_FALSE(settings().pendingReplayRunId().get());
  EXPECT_EQ(
      log_.linesWithMessage("No recorded answers available; starting practice from seed").size(),
      1);
  ASSERT_EQ(manager().events().size(), 1);
  EXPECT_EQ(manager().events().first().callsign, recorded.first().callsign);
  EXPECT_EQ(manager().events().first().exchange, recorded.first().exchange);
}

TEST_F(ContestManagerTest, AnUnreadableReplayLogFallsBackWithAWarningAndAnError) {
  EventLogTableCompanion broken;
  broken.runId = QStringLiteral("broken-run");
  broken.elapsedMs = 0;
  broken.eventType = TrainingRunEvent::kAnswerType;
  broken.payload = QStringLiteral("not json");
  broken.createdAtUtc = 0;
  awaitTask(station().database().insertEvents({broken}));
  settings().pendingReplayRunId().set(QStringLiteral("broken-run"));

  start();
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_EQ(manager().answerSource(), "seed-replay");
  EXPECT_EQ(log_.linesWithMessage("replay log unavailable, falling back to practice seeds").size(),
            1);
  EXPECT_EQ(log_.linesWithMessage("failed to load replay log").size(), 1);
}

TEST_F(ContestManagerTest, ARecordedReplayServesTheRecordedCallersInOrder) {
  replay({{"K1ABC", "1", {"K1ABC"}, TrainingMode::run},
          {"JA1XYZ", "2", {"JA1XYZ"}, TrainingMode::run}});
  start();
  EXPECT_EQ(manager().answerSource(), "recorded-replay");
  const QStringList trainingStarted = log_.linesWithMessage("Training started");
  ASSERT_EQ(trainingStarted.size(), 1);
  EXPECT_TRUE(trainingStarted.first().contains("replayRunId=\"recorded-run\""))
      << trainingStarted.first().toStdString();
  EXPECT_TRUE(trainingStarted.first().contains("recordedAnswerCount=2"))
      << trainingStarted.first().toStdString();
  ASSERT_TRUE(state<WaitingSubmitCall>());
  EXPECT_EQ(state<WaitingSubmitCall>()->pile.first().callsign, "K1ABC");
}

TEST_F(ContestManagerTest, StartPublishesTypeThenRunIdThenRunningAndStopPublishesOnce) {
  QStringList published;
  const Subscription types = manager().contestTypeStream().subscribe(
      [&](const std::shared_ptr<const ContestType>&) { published.append("type"); });
  const Subscription ids = manager().contestRunIdStream().subscribe(
      [&](const QString& runId) { published.append("id " + runId); });
  const Subscription running = manager().isContestRunningStream().subscribe(
      [&](bool isRunning) { published.append(isRunning ? "running" : "stopped"); });
  const Subscription reviews = manager().reviewStream().subscribe(
      [&](const TrainingRunReview& review) { published.append("review " + review.endReason()); });

  start();
  manager().stopContest();
  manager().stopContest(QStringLiteral("duration_elapsed"));
  // The review follows the read of the run's rows.
  station().settleUntil([&] { return published.size() >= 5; });
  EXPECT_EQ(published, (QStringList{"type", "id " + manager().runId(), "running", "stopped",
                                    "review stopped"}));
  EXPECT_EQ(log_.linesWithMessage("Training stopped").size(), 1);
  EXPECT_EQ(settings().sessionHistory().size(), 1);
}

TEST_F(ContestManagerTest, StoppingForTheExitCompletesOnceTheReviewIsSaved) {
  start();
  std::optional<qsizetype> savedWhenDone;
  fireAndForget([](ContestManager& manager, AppSettings settings,
                   std::optional<qsizetype>& saved) -> QCoro::Task<> {
    co_await manager.stopContestAndSaveReview();
    saved = settings.sessionHistory().size();
  }(manager(), settings(), savedWhenDone));
  EXPECT_FALSE(manager().isContestRunning());
  station().settleUntil([&] { return savedWhenDone.has_value(); });
  EXPECT_EQ(savedWhenDone, 1) << "the review is saved when the stop completes";
  const TrainingRunReview review = settings().sessionHistory().first();
  EXPECT_EQ(review.endReason(), "stopped");
  // The database keeps the run too, with the station as it sent.
  const std::optional<RunTableData> stored =
      awaitTask(station().database().selectRun(review.metadata().runId()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, (RunTableData{review.metadata().runId(), review.encode(),
                                   settings().stationCallsign().get(),
                                   settings().stationExchange("CQ-WPX").get().toJsonText()}));
  EXPECT_EQ(awaitTask(station().database().selectLatestRun()), stored);
  awaitTask(manager().stopContestAndSaveReview());  // no run: completes at once
}

TEST_F(ContestManagerTest, AOneMinuteRunEndsWithItsSixtiethSecond) {
  settings().contestDuration().set(1);
  start();
  advance(59s);
  EXPECT_TRUE(manager().isContestRunning());
  advance(1s);
  EXPECT_FALSE(manager().isContestRunning());
  station().settle();
  ASSERT_EQ(settings().sessionHistory().size(), 1);
  EXPECT_EQ(settings().sessionHistory().first().endReason(), "duration_elapsed");
  EXPECT_EQ(settings().sessionHistory().first().duration(), std::chrono::minutes(1));
}

TEST_F(ContestManagerTest, TheEventLogIsWrittenAsTheRunGoesWithOneCreationStamp) {
  start();
  ASSERT_TRUE(manager().isContestRunning());
  EXPECT_EQ(storedEvents(manager().runId()).size(), 1) << "stored before the run ends";
  manager().stopContest();

  const TrainingRunReview review = workRun(2);
  const QList<EventLogTableData> rows =
      awaitTask(station().database().selectRunEvents(review.metadata().runId()));
  ASSERT_GT(rows.size(), 2);
  qsizetype answers = 0;
  qsizetype worked = 0;
  for (const EventLogTableData& row : rows) {
    const TrainingRunEvent event = TrainingRunEvent::fromJson(row.payload);
    EXPECT_EQ(row.eventType, event.type);
    answers += event.type == TrainingRunEvent::kAnswerType;
    worked += event.type == TrainingRunEvent::kWorkedType;
    EXPECT_EQ(row.createdAtUtc, rows.first().createdAtUtc);
    EXPECT_EQ(row.elapsedMs, event.elapsedMs);
    EXPECT_EQ(row.elapsedMs % 1000, 0);
  }
  EXPECT_EQ(rows.first().eventType, "answer");
  EXPECT_EQ(rows.first().elapsedMs, 0);
  EXPECT_EQ(log_.linesWithMessage("Answer served").size(), answers + 1);
  EXPECT_EQ(worked, answers - 1) << "every station but the one calling at the end was worked";
  EXPECT_TRUE(manager().events().isEmpty());
  EXPECT_FALSE(settings().unfinishedRun().get()) << "an ended run is not left unfinished";
}

TEST_F(ContestManagerTest, EventsThatCannotBeWrittenAreWrittenWithTheNextBatch) {
  replay({{"K1ABC", "1", {"K1ABC"}, TrainingMode::run},
          {"W9XYZ", "2", {"W9XYZ"}, TrainingMode::run},
          {"JA1XYZ", "3", {"JA1XYZ"}, TrainingMode::run}});
  start();
  const QString runId = manager().runId();
  SqliteFile file(folder_.filePath("voxtrail.db"));
  // The table disappears under the running program, then comes back.
  file.exec("ALTER TABLE event_log_table RENAME TO event_log_away");
  work("K1ABC", "1");
  EXPECT_GT(station().database().unsavedStatus().events, 0) << "kept in memory";
  file.exec("ALTER TABLE event_log_away RENAME TO event_log_table");
  work("W9XYZ", "2");
  manager().stopContest();
  station().settle();

  QStringList calls;
  for (const TrainingRunEvent& event : storedEvents(runId)) {
    calls.append(event.type + QLatin1Char(' ') + event.callsign);
  }
  EXPECT_EQ(calls, (QStringList{"answer K1ABC", "worked K1ABC", "answer W9XYZ", "worked W9XYZ",
                                "answer JA1XYZ"}));
  EXPECT_EQ(settings().sessionHistory().size(), 1);
}

TEST_F(ContestManagerTest, AReviewWhoseQsosCannotBeReadIsStillShownAndSaved) {
  std::optional<TrainingRunReview> shown;
  const Subscription reviews =
      manager().reviewStream().subscribe([&](const TrainingRunReview& review) { shown = review; });
  start();
  SqliteFile(folder_.filePath("voxtrail.db")).exec("ALTER TABLE qso_table RENAME TO qso_away");
  manager().stopContest();
  station().settleUntil([&] { return shown.has_value(); });

  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->endReason(), "stopped");
  ASSERT_EQ(settings().sessionHistory().size(), 1);
  EXPECT_EQ(settings().sessionHistory().first(), *shown);
  EXPECT_EQ(log_.linesWithMessage("cannot read the run's QSOs for its review").size(), 1);
  EXPECT_TRUE(log_.linesWithMessage("Uncaught asynchronous error").isEmpty());
}

namespace {

class EmptyPoolTest : public RunFixture {
 protected:
  EmptyPoolTest() : RunFixture(emptyPoolData()) {}

  // A data folder whose callsign list holds only blank lines.
  static QString emptyPoolData() {
    static QTemporaryDir data;
    QDir(data.path()).mkpath("assets/callsign");
    QFile pool(data.filePath("assets/callsign/callsigns.txt"));
    EXPECT_TRUE(pool.open(QIODevice::WriteOnly));
    pool.write("\n   \n\t\n");
    return data.path();
  }
};

}  // namespace

TEST_F(EmptyPoolTest, AnEmptyCallsignPoolRefusesToStart) {
  QStringList published;
  const Subscription running = manager().isContestRunningStream().subscribe(
      [&](bool isRunning) { published.append(isRunning ? "running" : "stopped"); });
  start();
  station().settle();
  EXPECT_FALSE(manager().isContestRunning());
  EXPECT_TRUE(published.isEmpty());
  EXPECT_EQ(log_.linesWithMessage("Cannot start training with an empty callsign pool").size(), 1);
  EXPECT_TRUE(log_.linesWithMessage("Training started").isEmpty());
  EXPECT_EQ(settings().questionSeed().get(), 42) << "the pending seed is consumed all the same";
  EXPECT_FALSE(settings().pendingQuestionSeed().get());
}

namespace {

// ARRL DX from a pool of two W/VE stations and two DX stations.
class FilteredPoolTest : public RunFixture {
 protected:
  FilteredPoolTest() : RunFixture(poolData()) {
    settings().contestId().set("ARRL-DX");
    settings().setStationExchangeValue("ARRL-DX", "power", "100");
    settings().setStationExchangeValue("ARRL-DX", "stateProvince", "CT");
  }

  static QString poolData() {
    static QTemporaryDir data;
    QDir(data.path()).mkpath("assets/callsign");
    QFile pool(data.filePath("assets/callsign/callsigns.txt"));
    EXPECT_TRUE(pool.open(QIODevice::WriteOnly));
    pool.write("W1AW\nF5ABC\nVE3ABC\nG4XYZ\n");
    return data.path();
  }

  QStringList workedCallers() {
    QStringList worked;
    for (const QsoTableData& row : qsos()) worked.append(row.callsignCorrect);
    worked.sort();
    return worked;
  }
};

}  // namespace

TEST_F(FilteredPoolTest, EachSideWorksTheOtherSidesCallersUntilTheyAreUsed) {
  const TrainingRunReview dx = workRun();
  EXPECT_EQ(dx.endReason(), "callsign_pool_exhausted");
  EXPECT_EQ(workedCallers(), QStringList({"VE3ABC", "W1AW"}));

  settings().stationCallsign().set("K1ABC");
  const TrainingRunReview wve = workRun();
  EXPECT_EQ(wve.endReason(), "callsign_pool_exhausted");
  EXPECT_EQ(wve.qsoCount(), 2);
}

TEST_F(FilteredPoolTest, AStationTheRulesLeaveNoCallerEndsItsRunAtOnce) {
  settings().contestId().set("JIDX-SSB");
  std::optional<TrainingRunReview> review;
  const Subscription reviews = manager().reviewStream().subscribe(
      [&review](const TrainingRunReview& shown) { review = shown; });
  start();
  station().settleUntil([&review] { return review.has_value(); });
  ASSERT_TRUE(review.has_value());
  EXPECT_EQ(review->endReason(), "callsign_pool_exhausted");
  EXPECT_EQ(review->qsoCount(), 0);
  EXPECT_FALSE(manager().isContestRunning());
  EXPECT_EQ(settings().sessionHistory().first(), *review);
  EXPECT_TRUE(log_.linesWithMessage("Uncaught asynchronous error").isEmpty());
}
