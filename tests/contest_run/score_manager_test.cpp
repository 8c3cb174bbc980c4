#include "contest_run/score_manager.h"

#include <gtest/gtest.h>

#include "common/virtual_scheduler.h"
#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "db/table/qso_table.h"
#include "dxcc/built_in_dxcc.h"

namespace {

// CQ WPX: a wrong callsign is a penalty, a wrong exchange only loses the contact.
class ScoreManagerTest : public ::testing::Test {
 protected:
  ScoreManagerTest() {
    rawSubscription_ =
        scores_.rawScoreStream().subscribe([this](const ScoreData& s) { published_.append(s); });
    verifiedSubscription_ = scores_.verifiedScoreStream().subscribe(
        [this](const ScoreData& s) { publishedVerified_.append(s); });
  }

  void log(const QString& logged, const QString& truth, const QString& exchange = "001",
           const QString& exchangeTruth = "001") {
    QsoTableData row;
    row.id = rows_.size() + 1;
    row.runId = "run";
    row.stationCallsign = "DL1ABC";
    row.callsign = logged;
    row.callsignCorrect = truth;
    row.exchange = exchange;
    row.exchangeCorrect = exchangeTruth;
    rows_.append(row);
    scores_.addQso(rows_, row);
    VirtualScheduler::deliverPostedEvents();
  }

  ScoreManager scores_{createContestType(ContestRegistry::byId("CQ-WPX"), builtInDxcc(), "DL1ABC",
                                         StationExchangeConfig())
                           ->scoreCalculator()};
  QList<QsoTableData> rows_;
  QList<ScoreData> published_;
  QList<ScoreData> publishedVerified_;
  Subscription rawSubscription_;
  Subscription verifiedSubscription_;
};

}  // namespace

TEST_F(ScoreManagerTest, AWrongExchangeCountsRawButNotVerified) {
  log("K1ABC", "K1ABC", "001", "002");
  EXPECT_GT(scores_.rawScore().score, 0);
  EXPECT_EQ(scores_.rawScore().qsoCount, 1);
  EXPECT_EQ(scores_.verifiedScore(), ScoreData());
  EXPECT_EQ(published_, QList<ScoreData>{scores_.rawScore()});
  EXPECT_EQ(publishedVerified_, QList<ScoreData>{ScoreData()});
}

TEST_F(ScoreManagerTest, CorrectContactsAddWhatTheyAddedToTheRawScore) {
  log("K1ABC", "K1ABC");
  log("DL2XYZ", "DL2XYZ", "002", "002");
  EXPECT_EQ(scores_.verifiedScore(), scores_.rawScore());
  EXPECT_EQ(scores_.verifiedScore().qsoCount, 2);
}

TEST_F(ScoreManagerTest, ADuplicateChangesNothingButIsStillPublished) {
  log("K1ABC", "K1ABC");
  const ScoreData raw = scores_.rawScore();
  const ScoreData verified = scores_.verifiedScore();
  log("k1abc ", "K1ABC");
  EXPECT_EQ(scores_.rawScore(), raw);
  EXPECT_EQ(scores_.verifiedScore(), verified);
  EXPECT_EQ(published_.size(), 2);
  EXPECT_EQ(publishedVerified_.size(), 2);
}

TEST_F(ScoreManagerTest, AWrongCallsignCostsTwiceItsWorthButNeverBelowZero) {
  log("K1ABC", "K1ABC");
  log("DL2XYZ", "DL2XYZ");
  log("JA1AAA", "JA1AAA");
  const ScoreData before = scores_.verifiedScore();
  const int rawBefore = scores_.rawScore().score;
  log("VK2ABD", "VK2ABC");
  const int gain = scores_.rawScore().score - rawBefore;
  ASSERT_GT(gain, 0);
  EXPECT_EQ(scores_.verifiedScore(),
            before.copyWith(std::nullopt, std::nullopt, std::max(0, before.score - 2 * gain)));
  EXPECT_EQ(scores_.verifiedScore().qsoCount, 3);
}

TEST_F(ScoreManagerTest, APenaltyOnAnEmptyScoreStaysAtZero) {
  log("K1ABD", "K1ABC");
  EXPECT_GT(scores_.rawScore().score, 0);
  EXPECT_EQ(scores_.verifiedScore(), ScoreData());
}
