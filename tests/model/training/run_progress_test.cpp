#include "training/run_progress.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// A run of `contestId` that started at 14:00 UTC and lasted half an hour.
TrainingRunReview runOf(const QString& contestId, qint64 qsoCount, qint64 correctCount,
                        qint64 score, std::optional<qint64> verifiedScore) {
  using namespace std::chrono;
  const UtcTime start(sys_days(year(2025) / March / 1) + hours(14));
  return TrainingRunReview(
      TrainingRunMetadata("run-" + QString::number(qsoCount), contestId, contestId + " name", "run",
                          "standard", 1, 2, "", start),
      start + minutes(30), qsoCount, correctCount, qsoCount - correctCount, 0, score, 0,
      "duration_elapsed", verifiedScore);
}

TEST(RunProgress, ListsTheRunsOldestFirstWithTheBestOfEachContestMarked) {
  // As stored: newest first.
  const QList<TrainingRunReview> history = {
      runOf("CQ-WW", 40, 20, 900, std::nullopt),  // older review: its raw score ranks it
      runOf("CQ-WPX", 30, 30, 500, 400),          // as good as the earlier best: not the best
      runOf("CQ-WPX", 20, 15, 800, 400),          // the best of CQ-WPX
      runOf("CQ-WW", 10, 10, 300, 300),          runOf("CQ-WPX", 0, 0, 0, 0),
  };
  const QList<RunProgressPoint> points = runProgress(history);
  ASSERT_EQ(points.size(), 5);
  struct Expected {
    const char* contest;
    double rate;
    double accuracy;
    qint64 ranking;
    bool best;
  };
  const Expected expected[] = {
      {"CQ-WPX", 0.0, 0.0, 0, false},    {"CQ-WW", 20.0, 100.0, 300, false},
      {"CQ-WPX", 40.0, 75.0, 400, true}, {"CQ-WPX", 60.0, 100.0, 400, false},
      {"CQ-WW", 80.0, 50.0, 900, true},
  };
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    const RunProgressPoint& point = points[index];
    EXPECT_EQ(point.runNumber, index + 1);
    EXPECT_EQ(point.contestId, expected[index].contest);
    EXPECT_EQ(point.contestName, QString(expected[index].contest) + " name");
    EXPECT_DOUBLE_EQ(point.qsosPerHour, expected[index].rate);
    EXPECT_DOUBLE_EQ(point.accuracyPercent, expected[index].accuracy);
    EXPECT_EQ(point.rankingScore, expected[index].ranking);
    EXPECT_EQ(point.bestOfContest, expected[index].best);
  }
  EXPECT_TRUE(runProgress({}).isEmpty());
}

}  // namespace
