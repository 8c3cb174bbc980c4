#include <gtest/gtest.h>

#include "contest_type/all_asian/all_asian_definition.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(AllAsianContest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // Outside Asia: Asians only, 1 point each, their WPX prefixes multiply.
      {"AA-SSB", "DL1ABC", "JA1ABC", "45", kAllowed, 1, {"prefix-JA1"}},
      {"AA-SSB", "W1AW", "UA9ABC", "60", kAllowed, 1, {"prefix-UA9"}},
      {"AA-SSB", "W1AW", "4X4AA", "0", kAllowed, 1, {"prefix-4X4"}},
      {"AA-SSB", "DL1ABC", "W1AW", "50", kNotAllowed, 1, {"prefix-W1"}},
      {"AA-SSB", "DL1ABC", "UA3ABC", "50", kNotAllowed, 1, {"prefix-UA3"}},
      // Minami Torishima lies in Oceania.
      {"AA-SSB", "DL1ABC", "JD1BCK", "50", kNotAllowed, 1, {"prefix-JD1"}},
      // In Asia: the whole world but the own entity, 1 with Asia and 3
      // beyond; entities multiply.
      {"AA-SSB", "JA1ABC", "DL1ABC", "50", kAllowed, 3, {"dxcc-230"}},
      {"AA-SSB", "JA1ABC", "HL1AB", "40", kAllowed, 1, {"dxcc-137"}},
      {"AA-SSB", "JA1ABC", "JA2XYZ", "40", kNotAllowed, 1, {"dxcc-339"}},
      {"AA-SSB", "JA1ABC", "7N4AAA", "40", kNotAllowed, 1, {"dxcc-339"}},
      {"AA-SSB", "JA1ABC", "Q1ABC", "40", kAllowed, 3, {}},
  };
  expectContactValues(cases);
}

TEST(AllAsianContest, PointsForAContactComeFromBothCallsignsPlaces) {
  const PointsCase cases[] = {
      {QStringLiteral("BY1AA"), QStringLiteral("JA1ABC"), 1},
      {QStringLiteral("BY1AA"), QStringLiteral("VK2AB"), 3},
      {QStringLiteral("VK2AB"), QStringLiteral("BY1AA"), 1},
  };
  expectPointsFromPlaces(AllAsianPhoneDefinition(), cases);
}

}  // namespace
