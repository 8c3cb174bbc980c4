// Scores over several contacts of one run, by the rules of the registered
// contests; each contest's own contacts are in its folder's scoring test.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/contest_type/scoring_cases.h"

namespace {

TEST(ContestScoring, ScoreIsPointsTimesDistinctMultipliersOverCountedContacts) {
  // Operator W1AW in CQ WW. The repeat of K6ABC does not count; Q1ABC is
  // unknown to the table and brings no country. Zones count as logged: DL1ABC
  // sent 14, the operator typed 15, and the log claims zone 15.
  const QList<QsoTableData> qsos = {
      loggedQso(1, QStringLiteral("K6ABC"), QStringLiteral("3")),
      loggedQso(2, QStringLiteral("DL1ABC"), QStringLiteral("15"), QString(), QStringLiteral("14")),
      loggedQso(3, QStringLiteral("VE3ABC"), QStringLiteral("4")),
      loggedQso(4, QStringLiteral("k6abc"), QStringLiteral("9")),
      loggedQso(5, QStringLiteral("Q1ABC"), QStringLiteral("7")),
      loggedQso(6, QStringLiteral("W9XYZ"), QStringLiteral("4")),
  };
  // dxcc-291, -230, -1 and zone-3, -15, -4, -7: 7 multipliers.
  EXPECT_EQ(rulesOf("CQ-WW-SSB", "W1AW")->calculateScore(qsos),
            (ScoreData{5, 7, 7 * (0 + 3 + 2 + 3 + 0), 0 + 3 + 2 + 3 + 0}));
  EXPECT_EQ(rulesOf("CQ-WW-SSB", "W1AW")->calculateScore({}), ScoreData{});

  // CQ WPX, operator in Europe: W1, K1 and DL1 give 3 multipliers, 3 + 3 + 1 points.
  EXPECT_EQ(rulesOf("CQ-WPX", "G4ABC")
                ->calculateScore({loggedQso(1, QStringLiteral("W1AW"), QStringLiteral("1")),
                                  loggedQso(2, QStringLiteral("K1ABC"), QStringLiteral("2")),
                                  loggedQso(3, QStringLiteral("DL1ABC"), QStringLiteral("3"))}),
            (ScoreData{3, 3, 21, 7}));
}

TEST(ContestScoring, ContactsTheRulesDoNotAllowCountForNothing) {
  // A DX station in ARRL DX: only the two W/VE contacts count.
  const QList<QsoTableData> qsos = {
      loggedQso(1, QStringLiteral("W1AW"), QStringLiteral("MA")),
      loggedQso(2, QStringLiteral("F5ABC"), QStringLiteral("100")),
      loggedQso(3, QStringLiteral("VE3ABC"), QStringLiteral("ON")),
      loggedQso(4, QStringLiteral("KH6ABC"), QStringLiteral("100")),
  };
  const auto rules = rulesOf("ARRL-DX", "DL1ABC");
  EXPECT_EQ(rules->calculateScore(qsos), (ScoreData{2, 2, 2 * 6, 6}));
  EXPECT_EQ(rules->calculateVerifiedScore(qsos), (ScoreData{2, 2, 2 * 6, 6}));
  const QList<QsoTableData> counted = rules->countedQsos(qsos);
  ASSERT_EQ(counted.size(), 2);
  EXPECT_EQ(counted[0].id, 1);
  EXPECT_EQ(counted[1].id, 3);
}

}  // namespace

TEST(ContestScoring, VerifiedLossesSayWhichContactsWereLostAndWhatThePenaltiesTook) {
  // Operator W1AW in CQ WW: K6ABC right (2 points), DL1ABC busted (3 points,
  // and twice its points as the penalty), VE3ABC with a wrong zone (2 points,
  // no penalty), and a repeat of the busted call, which does not count.
  const QList<QsoTableData> qsos = {
      loggedQso(1, QStringLiteral("K6ABC"), QStringLiteral("3")),
      loggedQso(2, QStringLiteral("DL1ABX"), QStringLiteral("14"), QStringLiteral("DL1ABC")),
      loggedQso(3, QStringLiteral("VE3ABC"), QStringLiteral("5"), QString(), QStringLiteral("4")),
      loggedQso(4, QStringLiteral("DL1ABX"), QStringLiteral("14"), QStringLiteral("DL1ABC")),
  };
  const auto rules = rulesOf("CQ-WW-SSB", "W1AW");
  EXPECT_EQ(rules->verifiedLosses(qsos), (VerifiedLosses{.wrongCallsigns = 1,
                                                         .wrongExchanges = 1,
                                                         .lostPoints = 3 + 2,
                                                         .callsignPenalty = 2 * 3,
                                                         .exchangePenalty = 0}));
  EXPECT_EQ(std::max(0, rules->calculateScore(qsos).points - (3 + 2) - 2 * 3),
            rules->calculateVerifiedScore(qsos).points)
      << "the raw points less what was lost and the penalty, never below 0, are the verified";
  EXPECT_EQ(rules->verifiedLosses({qsos[0]}), VerifiedLosses{});
}
