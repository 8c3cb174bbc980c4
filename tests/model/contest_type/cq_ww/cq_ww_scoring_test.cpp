#include <gtest/gtest.h>

#include "contest_type/cq_ww/cq_ww_definition.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(CqWwContest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // CQ WW: 0 within the country; zones and countries are multipliers.
      {"CQ-WW-SSB", "W1AW", "K6ABC", "3", kAllowed, 0, {"zone-3", "dxcc-291"}},
      {"CQ-WW-SSB", "W1AW", "VE3ABC", "4", kAllowed, 2, {"zone-4", "dxcc-1"}},
      {"CQ-WW-SSB", "W1AW", "KL7ABC", "1", kAllowed, 2, {"zone-1", "dxcc-6"}},
      {"CQ-WW-SSB", "W1AW", "DL1ABC", "14", kAllowed, 3, {"zone-14", "dxcc-230"}},
      {"CQ-WW-SSB", "DL1ABC", "F5ABC", "14", kAllowed, 1, {"zone-14", "dxcc-227"}},
      {"CQ-WW-SSB", "DL1ABC", "DK2XY", "14", kAllowed, 0, {"zone-14", "dxcc-230"}},
      // CQ WW countries are the DXCC entities and the WAE countries: Italy and
      // Sicily are two countries, as are Turkey and European Turkey.
      {"CQ-WW-SSB", "I2ABC", "IT9ABC", "15", kAllowed, 1, {"zone-15", "wae-IT9"}},
      {"CQ-WW-SSB", "IT9ABC", "IW9XYZ/P", "15", kAllowed, 0, {"zone-15", "wae-IT9"}},
      {"CQ-WW-SSB", "IT9ABC", "I2ABC", "15", kAllowed, 1, {"zone-15", "dxcc-248"}},
      {"CQ-WW-SSB", "DL1ABC", "IH9ABC", "33", kAllowed, 3, {"zone-33", "wae-IG9"}},
      {"CQ-WW-SSB", "DL1ABC", "TA1ABC", "20", kAllowed, 1, {"zone-20", "wae-TA1"}},
      {"CQ-WW-SSB", "TA1ABC", "TA2ABC", "20", kAllowed, 3, {"zone-20", "dxcc-390"}},
      {"CQ-WW-SSB", "GM4ABC", "GM3ZET", "14", kAllowed, 1, {"zone-14", "wae-GM/s"}},
      {"CQ-WW-SSB", "DL1ABC", "JW0BEA", "40", kAllowed, 1, {"zone-40", "wae-JW/b"}},
      {"CQ-WW-SSB", "DL1ABC", "JW5XYZ", "40", kAllowed, 1, {"zone-40", "dxcc-259"}},
      {"CQ-WW-SSB", "OE1ABC", "4U1VIC", "15", kAllowed, 1, {"zone-15", "wae-4U1V"}},
      // A callsign in no country, unknown or at sea, brings its zone only.
      {"CQ-WW-SSB", "DL1ABC", "Q1ABC", "7", kAllowed, 3, {"zone-7"}},
      {"CQ-WW-SSB", "DL1ABC", "DL2ABC/MM", "14", kAllowed, 3, {"zone-14"}},
  };
  expectContactValues(cases);
}

TEST(CqWwContest, PointsForAContactComeFromBothCallsignsPlaces) {
  const PointsCase cases[] = {
      {QStringLiteral("W1AW"), QStringLiteral("K6ABC"), 0},
      {QStringLiteral("W1AW"), QStringLiteral("VE3ABC"), 2},
      {QStringLiteral("W1AW"), QStringLiteral("DL1ABC"), 3},
      {QStringLiteral("W1AW"), QStringLiteral("Q1ABC"), 3},
      {QStringLiteral("Q1ABC"), QStringLiteral("Q2XYZ"), 0},
      {QStringLiteral("UA9ABC"), QStringLiteral("UA3ABC"), 3},
  };
  expectPointsFromPlaces(CqWwSsbDefinition(), cases);
}

}  // namespace
