#include "contest_run/session/interrupted_run.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <optional>

#include "async/fire_and_forget.h"
#include "common/await_task.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/simulation/automated_operator.h"
#include "contest_run/simulation/simulated_station.h"
#include "engine/contest_run/support/run_fixture.h"
#include "support/log_capture.h"

namespace {

using namespace std::chrono_literals;

const char* const kFolderVariable = "VOXTRAIL_TEST_KILLED_RUN_FOLDER";

std::unique_ptr<SimulatedStation> stationIn(const QString& folder) {
  auto station = std::make_unique<SimulatedStation>(RunFixture::shippedDataDirectory(),
                                                    folder + QStringLiteral("/voxtrail.db"),
                                                    folder + QStringLiteral("/settings.json"));
  awaitTask(station->open());
  return station;
}

// Works a run until `qsoCount` QSOs are logged and everything stored so far
// has reached the disk, then the process is killed.
[[noreturn]] void workUntilKilled(const QString& folder, qsizetype qsoCount) {
  const std::unique_ptr<SimulatedStation> station = stationIn(folder);
  RunFixture::chooseStandardRun(station->settings());
  AutomatedOperator automatedOperator(station->manager(), station->typist(), station->audioPlayer(),
                                      station->scheduler(), 1.0, 5);
  fireAndForget(station->manager().startContest());
  station->settle();
  automatedOperator.start();
  const QString runId = station->manager().runId();
  while (awaitTask(station->database().selectRunQsos(runId)).size() < qsoCount) {
    station->advance(1s);
  }
  awaitTask(station->store().flush());
  std::raise(SIGKILL);
  std::abort();
}

}  // namespace

TEST(InterruptedRunTest, AKilledRunIsInTheHistoryAsInterruptedWithItsQsosAndCanBeReplayed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The killed process runs this test again from its start; it finds the
  // folder to work in through the environment.
  std::optional<QTemporaryDir> created;
  QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    created.emplace();
    folder = created->path();
    qputenv(kFolderVariable, folder.toUtf8());
  }
  EXPECT_EXIT(workUntilKilled(folder, 3), ::testing::KilledBySignal(SIGKILL), "");
  qunsetenv(kFolderVariable);

  LogCapture log;
  const std::unique_ptr<SimulatedStation> station = stationIn(folder);
  const QList<TrainingRunReview> history = station->settings().sessionHistory();
  ASSERT_EQ(history.size(), 1);
  const TrainingRunReview& review = history.first();
  EXPECT_EQ(review.endReason(), "interrupted");
  EXPECT_EQ(review.qsoCount(), 3);
  EXPECT_EQ(review.correctCount(), 3);
  EXPECT_GT(review.score(), 0);
  EXPECT_GT(review.duration(), 0s);
  EXPECT_LT(review.duration(), 10min);
  EXPECT_EQ(log.linesWithMessage("interrupted run recovered").size(), 1);
  EXPECT_FALSE(station->settings().unfinishedRun().get());

  const QString runId = review.metadata().runId();
  const QList<EventLogTableData> events = awaitTask(station->database().selectRunEvents(runId));
  ASSERT_GE(events.size(), 4) << "three QSOs and the caller after them";
  const QList<QsoTableData> qsos = awaitTask(station->database().selectRunQsos(runId));
  ASSERT_EQ(qsos.size(), 3);
  QStringList answered;
  for (const EventLogTableData& row : events) {
    const TrainingRunEvent event = TrainingRunEvent::fromJson(row.payload);
    if (event.type == TrainingRunEvent::kAnswerType) answered.append(event.callsign);
  }
  for (qsizetype index = 0; index < qsos.size(); ++index) {
    EXPECT_EQ(answered.value(index), qsos[index].callsignCorrect);
  }

  station->settings().pendingReplayRunId().set(runId);
  fireAndForget(station->manager().startContest());
  station->settle();
  EXPECT_EQ(station->manager().answerSource(), "recorded-replay");
  ASSERT_FALSE(station->manager().events().isEmpty());
  EXPECT_EQ(station->manager().events().first().callsign,
            TrainingRunEvent::fromJson(events.first().payload).callsign);
  station->manager().stopContest();
  station->settle();
}
