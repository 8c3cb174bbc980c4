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
    scores_.addQso(rows_);
    VirtualScheduler::deliverPostedEvents();
  }

  ScoreManager scores_{ContestRegistry::byId("CQ-WPX")
                           .createContestType(builtInDxcc(), "DL1ABC", StationExchangeConfig())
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

// Operator DL1ABC: K1ABC 3 points, DL2XYZ 1, JA1AAA 3; three prefixes.
TEST_F(ScoreManagerTest, AWrongCallsignCostsItsOwnQsoPointsOnceMoreBeforeMultiplying) {
  log("K1ABC", "K1ABC");
  log("DL2XYZ", "DL2XYZ");
  log("JA1AAA", "JA1AAA");
  EXPECT_EQ(scores_.verifiedScore(), (ScoreData{3, 3, 3 * 7, 7}));
  // VK2ABD would be worth 3 points: it earns none, 3 more are taken off the
  // QSO points, and its prefix VK2 is no multiplier.
  log("VK2ABD", "VK2ABC");
  EXPECT_EQ(scores_.verifiedScore(), (ScoreData{3, 3, 3 * (7 - 3), 7 - 3}));
  EXPECT_EQ(scores_.rawScore(), (ScoreData{4, 4, 4 * 10, 10}));
}

TEST_F(ScoreManagerTest, TheVerifiedScoreDoesNotDependOnWhenTheMistakeWasMade) {
  log("VK2ABD", "VK2ABC");
  log("K1ABC", "K1ABC");
  log("JA1AAA", "JA1AAA");
  log("DL2XYZ", "DL2XYZ");
  EXPECT_EQ(scores_.verifiedScore(), (ScoreData{3, 3, 3 * (7 - 3), 7 - 3}));
}

TEST_F(ScoreManagerTest, PenaltiesNeverTakeTheQsoPointsBelowZero) {
  log("K1ABD", "K1ABC");
  EXPECT_GT(scores_.rawScore().score, 0);
  EXPECT_EQ(scores_.verifiedScore(), ScoreData());
  log("DL2XYZ", "DL2XYZ");
  EXPECT_EQ(scores_.verifiedScore(), (ScoreData{1, 1, 0}));
}

// A late miscopy in a long run costs one more contact's points times the
// multipliers, not twice what it added to the raw score with its new prefix.
TEST_F(ScoreManagerTest, ALateMiscopyCostsItsPenaltyNotTheRawGainTwice) {
  for (int n = 0; n < 60; ++n) {
    const QString call = QStringLiteral("K%1A%2").arg(n % 10).arg(QChar(u'A' + n / 10));
    log(call, call);
  }
  const ScoreData before = scores_.verifiedScore();
  log("VK2ABD", "VK2ABC");
  EXPECT_EQ(scores_.verifiedScore(),
            before.copyWith(std::nullopt, std::nullopt,
                            before.multiplierCount * (before.points - 3), before.points - 3));
}
