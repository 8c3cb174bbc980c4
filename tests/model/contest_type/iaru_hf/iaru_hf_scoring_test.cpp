#include <gtest/gtest.h>

#include "contest_type/iaru_hf/iaru_hf_definition.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(IaruHfContest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // IARU HF: 1 within one's ITU zone or with an HQ station, 3 within the
      // continent, 5 between continents; ITU zones and HQ stations multiply.
      {"IARU-HF", "DL1ABC", "DK2XY", "28", kAllowed, 1, {"zone-28"}},
      {"IARU-HF", "DL1ABC", "F5ABC", "27", kAllowed, 3, {"zone-27"}},
      {"IARU-HF", "DL1ABC", "W1AW", "8", kAllowed, 5, {"zone-8"}},
      {"IARU-HF", "DL1ABC", "W1AW", "ARRL", kAllowed, 1, {"hq-ARRL"}},
      {"IARU-HF", "DL1ABC", "DA0HQ", "DARC", kAllowed, 1, {"hq-DARC"}},
      {"IARU-HF", "W1AW", "JA1ABC", "45", kAllowed, 5, {"zone-45"}},
      {"IARU-HF", "DL1ABC", "K1ZZ", "AC", kAllowed, 1, {"hq-AC"}},
      {"IARU-HF", "DL1ABC", "OE1ABC", "R1", kAllowed, 1, {"hq-R1"}},
  };
  expectContactValues(cases);
}

TEST(IaruHfContest, PointsForAContactComeFromBothCallsignsPlaces) {
  const PointsCase cases[] = {
      {QStringLiteral("DL1ABC"), QStringLiteral("DL2XYZ"), 3},
      {QStringLiteral("DL1ABC"), QStringLiteral("G4ABC"), 3},
      {QStringLiteral("DL1ABC"), QStringLiteral("W1AW"), 5},
      {QStringLiteral("DL1ABC"), QStringLiteral("Q1ABC"), 5},
      {QStringLiteral("Q1ABC"), QStringLiteral("Q2XYZ"), 3},
  };
  expectPointsFromPlaces(IaruHfDefinition(), cases);
}

// IARU HF's own zone is the one the operator sends, as he set it or as his
// callsign gives it, not the table's zone of his callsign.
TEST(IaruHfContest, OwnZoneIsTheZoneTheOperatorSends) {
  const auto rules = ContestRegistry::byId(QStringLiteral("IARU-HF"))
                         .createContestType(builtInDxcc(), QStringLiteral("W1AW"),
                                            StationExchangeConfig().withValue(
                                                QStringLiteral("ituZone"), QStringLiteral("07")))
                         ->scoreCalculator();
  EXPECT_EQ(rules->valueOf(loggedQso(1, QStringLiteral("W5ABC"), QStringLiteral("7"))).points, 1);
  EXPECT_EQ(rules->valueOf(loggedQso(1, QStringLiteral("W1XYZ"), QStringLiteral("8"))).points, 3);
  const auto defaulted = rulesOf("IARU-HF", "W1AW");
  EXPECT_EQ(defaulted->valueOf(loggedQso(1, QStringLiteral("W1XYZ"), QStringLiteral("8"))).points,
            1);
}

}  // namespace
