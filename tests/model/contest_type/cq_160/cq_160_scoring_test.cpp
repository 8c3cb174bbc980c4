#include <gtest/gtest.h>

#include "contest_type/cq_160/cq_160_definition.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(Cq160Contest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // Everyone works everyone: 2 in the own country, 5 on the own
      // continent, 10 between continents. W/VE stations bring their state
      // or province, everyone else his country.
      {"CQ-160-SSB", "W1AW", "K6ABC", "CA", kAllowed, 2, {"state-CA"}},
      {"CQ-160-SSB", "W1AW", "VE3ABC", "ON", kAllowed, 5, {"state-ON"}},
      {"CQ-160-SSB", "W1AW", "N4ABC", "DC", kAllowed, 2, {"state-DC"}},
      // KL7 and KH6 are DX countries, not states.
      {"CQ-160-SSB", "W1AW", "KL7ABC", "KL", kAllowed, 5, {"dxcc-6"}},
      {"CQ-160-SSB", "W1AW", "KH6ABC", "KH6", kAllowed, 10, {"dxcc-110"}},
      {"CQ-160-SSB", "W1AW", "DL1ABC", "DL", kAllowed, 10, {"dxcc-230"}},
      {"CQ-160-SSB", "DL1ABC", "W1AW", "MA", kAllowed, 10, {"state-MA"}},
      {"CQ-160-SSB", "DL1ABC", "DK2XY", "DL", kAllowed, 2, {"dxcc-230"}},
      {"CQ-160-SSB", "DL1ABC", "JA1ABC", "JA", kAllowed, 10, {"dxcc-339"}},
      // Countries are the DXCC and WAE lists: Sicily is one of its own.
      {"CQ-160-SSB", "I2ABC", "IT9ABC", "I", kAllowed, 5, {"wae-IT9"}},
      // A maritime mobile counts 5 and brings no multiplier.
      {"CQ-160-SSB", "DL1ABC", "DL2ABC/MM", "DL2", kAllowed, 5, {}},
      // A state logged that is none brings nothing.
      {"CQ-160-SSB", "W1AW", "K1ABC", "XX", kAllowed, 2, {}},
  };
  expectContactValues(cases);
}

TEST(Cq160Contest, PointsForAContactComeFromBothCallsignsPlaces) {
  const PointsCase cases[] = {
      {QStringLiteral("W1AW"), QStringLiteral("K6ABC"), 2},
      {QStringLiteral("VE3ABC"), QStringLiteral("W1AW"), 5},
      {QStringLiteral("G4ABC"), QStringLiteral("F5ABC"), 5},
      {QStringLiteral("G4ABC"), QStringLiteral("VK2AB"), 10},
      {QStringLiteral("G4ABC"), QStringLiteral("G3XYZ/AM"), 5},
  };
  expectPointsFromPlaces(Cq160SsbDefinition(), cases);
}

TEST(Cq160Contest, TheOperatorsPrefixDefaultsToHisCountrysMainPrefix) {
  const Cq160SsbDefinition cq160;
  const struct {
    QString station;
    std::optional<QString> prefix;
  } cases[] = {
      {QStringLiteral("DK2XY"), QStringLiteral("DL")},
      {QStringLiteral("RA9ABC"), QStringLiteral("UA9")},
      {QStringLiteral("KH6XX"), QStringLiteral("KH6")},
      {QStringLiteral("Q1ABC"), std::nullopt},
  };
  for (const auto& c : cases) {
    const MyExchangePlan plan = cq160.myExchangePlan(builtInDxcc(), c.station);
    ASSERT_EQ(plan.fields.size(), 1);
    EXPECT_EQ(plan.fields[0].id, QStringLiteral("dxPrefix"));
    EXPECT_EQ(
        resolveExchangeValue(plan.fields[0], StationExchangeConfig(), c.station, builtInDxcc()),
        c.prefix)
        << c.station.toStdString();
  }
}

}  // namespace
