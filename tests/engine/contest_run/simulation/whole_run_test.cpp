#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <tuple>

#include "common/worker_pool.h"
#include "contest_run/score_manager.h"
#include "contest_type/contest_type.h"
#include "engine/contest_run/support/run_fixture.h"

namespace {

struct WholeRun {
  const char* contestId;
  const char* modeId;
  AutomatedOperator::Work work = AutomatedOperator::Work::loudest;
};

// A log checker written apart from the program's scoring: the first contact
// with each station counts if the contest allows it; each counted contact
// claims what the rules give its logged callsign and exchange; the checker
// credits it only when both were logged exactly as sent, and takes its points
// off again as many times as the contest's published checking rules say.
struct IndependentCheck {
  ScoreData claimed;
  ScoreData verified;
  int creditedPoints = 0;
  int bustedCallsignPoints = 0;
  int wrongContacts = 0;
};

IndependentCheck checkLog(QList<QsoTableData> rows, const ScoreCalculator& rules,
                          const char* contestId) {
  // Extra times a contact's points come off: wrong callsign, wrong exchange.
  const QHash<QString, std::pair<int, int>> published = {
      {"CQ-WPX", {1, 0}},      {"CQ-WW-SSB", {2, 0}},  {"ARRL-DX", {1, 0}},  {"IARU-HF", {1, 0}},
      {"JIDX-SSB", {0, 0}},    {"CQ-160-SSB", {2, 0}}, {"RDXC", {3, 3}},     {"AA-SSB", {0, 0}},
      {"ARRL-SS-SSB", {1, 0}}, {"ARRL-FD", {0, 0}},    {"NAQP-SSB", {0, 0}}, {"ARRL-10", {1, 0}},
  };
  const auto [callsignPenalty, exchangePenalty] = published.value(contestId);
  std::sort(rows.begin(), rows.end(),
            [](const QsoTableData& a, const QsoTableData& b) { return a.id < b.id; });
  IndependentCheck check;
  QSet<QString> worked;
  QSet<QString> claimedMultipliers;
  QSet<QString> creditedMultipliers;
  int penalties = 0;
  for (const QsoTableData& row : rows) {
    const QString station = row.callsign.trimmed().toUpper();
    if (worked.contains(station)) continue;
    worked.insert(station);
    if (!rules.allowsContactWith(row.callsign)) continue;
    const ContactValue value = rules.valueOf(row);
    ++check.claimed.qsoCount;
    check.claimed.points += value.points;
    for (const QString& key : value.multipliers) claimedMultipliers.insert(key);
    if (row.callsign != row.callsignCorrect) {
      ++check.wrongContacts;
      check.bustedCallsignPoints += value.points;
      penalties += callsignPenalty * value.points;
    } else if (row.exchange != row.exchangeCorrect) {
      ++check.wrongContacts;
      penalties += exchangePenalty * value.points;
    } else {
      ++check.verified.qsoCount;
      check.creditedPoints += value.points;
      for (const QString& key : value.multipliers) creditedMultipliers.insert(key);
    }
  }
  check.claimed.multiplierCount = static_cast<int>(claimedMultipliers.size());
  check.claimed.score = check.claimed.multiplierCount * check.claimed.points;
  check.verified.points = std::max(0, check.creditedPoints - penalties);
  check.verified.multiplierCount = static_cast<int>(creditedMultipliers.size());
  check.verified.score = check.verified.multiplierCount * check.verified.points;
  return check;
}

class WholeRunTest : public RunFixture, public ::testing::WithParamInterface<WholeRun> {
 protected:
  WholeRunTest() : RunFixture(shippedDataDirectory(), nullptr, SilentSamples::lengthOnly) {}

  // The values of DL1ABC's exchange that no callsign tells.
  void setStationExchange() {
    settings().setStationExchangeValue("ARRL-DX", "power", "100");
    settings().setStationExchangeValue("ARRL-SS-SSB", "precedence", "A");
    settings().setStationExchangeValue("ARRL-SS-SSB", "check", "99");
    settings().setStationExchangeValue("ARRL-SS-SSB", "section", "CT");
    settings().setStationExchangeValue("ARRL-FD", "fdClass", "1D");
    settings().setStationExchangeValue("NAQP-SSB", "name", "HANS");
    settings().setStationExchangeValue("AA-SSB", "age", "45");
  }
};

}  // namespace

TEST_P(WholeRunTest, AFlawlessOperatorsRunAddsUpAndReplaysTheSameCallers) {
  settings().contestId().set(GetParam().contestId);
  settings().trainingMode().set(TrainingMode::fromId(QString::fromLatin1(GetParam().modeId)));
  setStationExchange();
  settings().contestDuration().set(3);
  settings().pendingQuestionSeed().set(20261215);

  const TrainingRunReview review = workRun(1.0, 9, GetParam().work);
  const QString runId = review.metadata().runId();
  const QList<QsoTableData> rows = qsos();
  const QList<TrainingRunEvent> events = storedEvents(runId);
  const QList<TrainingRunEvent> worked = ofType(events, TrainingRunEvent::kWorkedType);

  // Every contact is with the caller who answered, a station the band had
  // brought with that exchange, and is logged as he sent it.
  ASSERT_GE(rows.size(), 5);
  ASSERT_EQ(worked.size(), rows.size());
  QHash<QString, QString> served;
  for (const TrainingRunEvent& answer : ofType(events, TrainingRunEvent::kAnswerType)) {
    served.insert(answer.callsign, answer.exchange);
  }
  const ExchangeManager& exchanges = *manager().contestType()->exchangeManager();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].callsignCorrect, worked[i].callsign);
    EXPECT_EQ(rows[i].exchangeCorrect, worked[i].exchange);
    EXPECT_EQ(served.value(worked[i].callsign), worked[i].exchange);
    EXPECT_EQ(rows[i].callsign, rows[i].callsignCorrect);
    EXPECT_EQ(rows[i].exchange, exchanges.processExchange(worked[i].exchange));
    EXPECT_EQ(rows[i].stationCallsign, "DL1ABC");
    EXPECT_EQ(worked[i].modeId, GetParam().modeId);
    if (i > 0) {
      EXPECT_GE(rows[i].utcInSeconds, rows[i - 1].utcInSeconds);
    }
  }
  EXPECT_LE(rows.last().utcInSeconds, 180);

  // The review, the history and both running scores agree with the log.
  const int score = manager().contestType()->scoreCalculator()->calculateScore(rows).score;
  const ScoreManager& scores = *manager().runScores();
  EXPECT_EQ(review.endReason(), "duration_elapsed");
  EXPECT_EQ(review.metadata().contestId(), GetParam().contestId);
  EXPECT_EQ(review.metadata().modeId(), GetParam().modeId);
  EXPECT_EQ(review.qsoCount(), rows.size());
  EXPECT_EQ(review.correctCount(), rows.size());
  EXPECT_EQ(review.callsignErrors() + review.exchangeErrors() + review.duplicateCount(), 0);
  EXPECT_EQ(review.score(), score);
  EXPECT_GT(score, 0);
  EXPECT_EQ(scores.rawScore().score, score);
  EXPECT_EQ(scores.verifiedScore(), scores.rawScore());
  EXPECT_EQ(scores.rawScore().qsoCount, rows.size());
  ASSERT_FALSE(settings().sessionHistory().isEmpty());
  EXPECT_EQ(settings().sessionHistory().first(), review);
  EXPECT_EQ(log_.linesWithMessage("QSO logged").size(), rows.size());
  EXPECT_TRUE(log_.linesContaining(" ERROR ").isEmpty())
      << log_.linesContaining(" ERROR ").join('\n').toStdString();

  // A replay of the run, started as the review starts one (its seeds pending
  // with its id), serves the same callers in the same order and sounds the
  // same, so the same operator works as many of them.
  settings().pendingReplayRunId().set(runId);
  settings().pendingQuestionSeed().set(review.metadata().questionSeed());
  settings().pendingAudioSeed().set(review.metadata().audioSeed());
  const TrainingRunReview replayed = workRun(1.0, 9, GetParam().work);
  EXPECT_EQ(manager().answerSource(), "recorded-replay");
  const QList<TrainingRunEvent> replayedEvents = storedEvents(replayed.metadata().runId());
  EXPECT_EQ(replayedEvents, events) << "the same piles, callers and contacts at the same times";
  const auto contacts = [](const QList<QsoTableData>& logged) {
    QStringList lines;
    for (const QsoTableData& row : logged) {
      lines.append(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(row.utcInSeconds)
                       .arg(row.callsign, row.exchange, row.callsignCorrect, row.exchangeCorrect));
    }
    return lines;
  };
  EXPECT_EQ(contacts(awaitTask(station().database().selectRunQsos(replayed.metadata().runId()))),
            contacts(rows));
  EXPECT_EQ(replayed.qsoCount(), review.qsoCount());
}

// An operator who miscopies one contact in five: the raw score is the log as
// typed, the verified score what a log checker makes of it, and the review
// counts what the rules count.
TEST_P(WholeRunTest, AnErringOperatorsScoresAreWhatALogCheckerMakesOfTheLog) {
  settings().contestId().set(GetParam().contestId);
  settings().trainingMode().set(TrainingMode::fromId(QString::fromLatin1(GetParam().modeId)));
  setStationExchange();
  settings().contestDuration().set(5);
  settings().pendingQuestionSeed().set(7);

  const TrainingRunReview review = workRun(0.8, 11, GetParam().work);
  const QList<QsoTableData> rows = qsos();
  const ScoreManager& scores = *manager().runScores();
  const IndependentCheck check =
      checkLog(rows, *manager().contestType()->scoreCalculator(), GetParam().contestId);
  ASSERT_GE(rows.size(), 5);
  EXPECT_GT(check.wrongContacts, 0) << "the operator made no mistake to check";
  EXPECT_EQ(scores.rawScore(), check.claimed);
  EXPECT_EQ(scores.verifiedScore(), check.verified);
  EXPECT_LE(scores.verifiedScore().score, scores.rawScore().score);
  EXPECT_EQ(review.score(), scores.rawScore().score);
  EXPECT_EQ(review.qsoCount(), scores.rawScore().qsoCount);
  EXPECT_EQ(review.qsoCount() + review.duplicateCount(), rows.size());
  EXPECT_EQ(settings().sessionHistory().first(), review);
  if (QString::fromLatin1(GetParam().contestId) == "CQ-WW-SSB") {
    // Each busted call costs twice its points below what the credited contacts give.
    EXPECT_GT(check.bustedCallsignPoints, 0);
    EXPECT_EQ(scores.verifiedScore().points,
              std::max(0, check.creditedPoints - 2 * check.bustedCallsignPoints));
  }
}

// The simulator runs background work inline; a run must not notice.
TEST_P(WholeRunTest, BackgroundWorkDoneInlineGivesTheSameRun) {
  settings().contestId().set(GetParam().contestId);
  settings().trainingMode().set(TrainingMode::fromId(QString::fromLatin1(GetParam().modeId)));
  setStationExchange();
  settings().contestDuration().set(3);
  const auto work = [this] {
    settings().pendingQuestionSeed().set(7);
    const TrainingRunReview review = workRun(0.8, 3, GetParam().work);
    QStringList rows;
    for (const QsoTableData& row : qsos()) {
      rows.append(QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(row.utcInSeconds)
                      .arg(row.callsign, row.exchange, row.callsignCorrect, row.exchangeCorrect));
    }
    return std::tuple(review.qsoCount(), review.correctCount(), review.score(), rows,
                      storedEvents(review.metadata().runId()));
  };

  const auto onThePool = work();
  const WorkerPoolMode::Inline inlineWork;
  const auto inlined = work();
  EXPECT_GE(std::get<0>(onThePool), 5);
  EXPECT_LT(std::get<1>(onThePool), std::get<0>(onThePool));
  EXPECT_EQ(inlined, onThePool);
}

INSTANTIATE_TEST_SUITE_P(
    ContestsAndModes, WholeRunTest,
    ::testing::Values(WholeRun{"CQ-WPX", "run"}, WholeRun{"CQ-WPX", "pileup"},
                      WholeRun{"CQ-WPX", "pileup", AutomatedOperator::Work::any},
                      WholeRun{"CQ-WPX", "search-and-pounce"}, WholeRun{"CQ-WW-SSB", "run"},
                      WholeRun{"CQ-WW-SSB", "pileup", AutomatedOperator::Work::any},
                      WholeRun{"CQ-WW-SSB", "search-and-pounce"}, WholeRun{"ARRL-DX", "run"},
                      WholeRun{"IARU-HF", "run"},
                      WholeRun{"JIDX-SSB", "pileup", AutomatedOperator::Work::first},
                      WholeRun{"ARRL-SS-SSB", "run"}, WholeRun{"ARRL-SS-SSB", "search-and-pounce"},
                      WholeRun{"ARRL-FD", "run"}, WholeRun{"NAQP-SSB", "search-and-pounce"},
                      WholeRun{"ARRL-10", "run"}, WholeRun{"CQ-160-SSB", "run"},
                      WholeRun{"CQ-160-SSB", "search-and-pounce"}, WholeRun{"RDXC", "run"},
                      WholeRun{"RDXC", "pileup", AutomatedOperator::Work::any},
                      WholeRun{"AA-SSB", "run"}, WholeRun{"AA-SSB", "search-and-pounce"}));
