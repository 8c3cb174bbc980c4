#include <gtest/gtest.h>

#include "contest_type/russian_dx/russian_dx_definition.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(RussianDxContest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // Outside Russia: 10 with Russia, 2 at home, 3 on the continent, 5
      // beyond. Entities and oblasts are multipliers.
      {"RDXC", "DL1ABC", "UA3ABC", "MA", kAllowed, 10, {"dxcc-54", "oblast-MA"}},
      {"RDXC", "DL1ABC", "UA9WXX", "BA", kAllowed, 10, {"dxcc-15", "oblast-BA"}},
      {"RDXC", "DL1ABC", "UA2FAA", "KA", kAllowed, 10, {"dxcc-126", "oblast-KA"}},
      {"RDXC", "DL1ABC", "DK2XY", "123", kAllowed, 2, {"dxcc-230"}},
      {"RDXC", "DL1ABC", "F5ABC", "5", kAllowed, 3, {"dxcc-227"}},
      {"RDXC", "DL1ABC", "W1AW", "77", kAllowed, 5, {"dxcc-291"}},
      {"RDXC", "DL1ABC", "DL2ABC/MM", "3", kAllowed, 5, {}},
      // Russian stations: 2 with Russia on their continent, 5 with Russia
      // on the other, 3 and 5 with other countries.
      {"RDXC", "UA3ABC", "UA3DEF", "MO", kAllowed, 2, {"dxcc-54", "oblast-MO"}},
      {"RDXC", "UA3ABC", "UA2FAA", "KA", kAllowed, 2, {"dxcc-126", "oblast-KA"}},
      {"RDXC", "UA3ABC", "UA9ABC", "CB", kAllowed, 5, {"dxcc-15", "oblast-CB"}},
      {"RDXC", "UA3ABC", "DL1ABC", "15", kAllowed, 3, {"dxcc-230"}},
      {"RDXC", "UA9ABC", "JA1ABC", "15", kAllowed, 3, {"dxcc-339"}},
      {"RDXC", "UA3ABC", "W1AW", "9", kAllowed, 5, {"dxcc-291"}},
      // An oblast logged that is none brings no oblast.
      {"RDXC", "DL1ABC", "UA3ABC", "XX", kAllowed, 10, {"dxcc-54"}},
  };
  expectContactValues(cases);
}

TEST(RussianDxContest, RussiansSendTheirOblastOthersTheSerialNumber) {
  const RussianDxDefinition rdxc;
  const struct {
    QString station;
    bool serialNumber;
    std::optional<QString> oblast;  // the default of the oblast field
  } cases[] = {
      {QStringLiteral("DL1ABC"), true, std::nullopt},
      {QStringLiteral("W1AW"), true, std::nullopt},
      {QStringLiteral("UA3ABC"), false, QStringLiteral("MA")},
      {QStringLiteral("RA9WXX"), false, QStringLiteral("BA")},
      {QStringLiteral("UA2FAA"), false, QStringLiteral("KA")},
      // A letter the plan leaves unused tells no oblast.
      {QStringLiteral("UA3JAB"), false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station.toStdString());
    const MyExchangePlan plan = rdxc.myExchangePlan(builtInDxcc(), c.station);
    EXPECT_EQ(plan.serialNumber, c.serialNumber);
    if (c.serialNumber) {
      EXPECT_TRUE(plan.fields.isEmpty());
      continue;
    }
    ASSERT_EQ(plan.fields.size(), 1);
    EXPECT_EQ(plan.fields[0].id, QStringLiteral("oblast"));
    EXPECT_EQ(
        resolveExchangeValue(plan.fields[0], StationExchangeConfig(), c.station, builtInDxcc()),
        c.oblast);
  }
  const MyExchangePlan russian = rdxc.myExchangePlan(builtInDxcc(), QStringLiteral("UA3JAB"));
  EXPECT_EQ(validateStationExchange(StationExchangeConfig(), builtInDxcc(), russian, "UA3JAB"),
            QStringLiteral("Please set Oblast"));
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("oblast", "XX"),
                                    builtInDxcc(), russian, "UA3JAB"),
            QStringLiteral("Please enter a valid Oblast"));
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("oblast", "mo"),
                                    builtInDxcc(), russian, "UA3JAB"),
            std::nullopt);
}

}  // namespace
