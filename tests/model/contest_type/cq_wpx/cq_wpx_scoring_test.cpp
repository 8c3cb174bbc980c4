#include <gtest/gtest.h>

#include "model/contest_type/scoring_cases.h"

namespace {

TEST(CqWpxContest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // CQ WPX: 3 between continents, 2 between North American countries, 1
      // within a continent or a country; the prefix by the WPX rules.
      {"CQ-WPX", "DL1ABC", "W1AW", "1", kAllowed, 3, {"W1"}},
      {"CQ-WPX", "DL1ABC", "F5ABC", "1", kAllowed, 1, {"F5"}},
      {"CQ-WPX", "DL1ABC", "DK2XY", "1", kAllowed, 1, {"DK2"}},
      {"CQ-WPX", "W1AW", "VE3ABC", "1", kAllowed, 2, {"VE3"}},
      {"CQ-WPX", "W1AW", "K6ABC", "1", kAllowed, 1, {"K6"}},
      {"CQ-WPX", "DL1ABC", "W1AW/KH6", "1", kAllowed, 3, {"KH6"}},
      {"CQ-WPX", "DL1ABC", "PA/N8BJQ", "1", kAllowed, 1, {"PA0"}},
      {"CQ-WPX", "DL1ABC", "N8BJQ/4", "1", kAllowed, 3, {"N4"}},
      {"CQ-WPX", "DL1ABC", "W1AW/P", "1", kAllowed, 3, {"W1"}},
      {"CQ-WPX", "DL1ABC", "W1AW/QRP", "1", kAllowed, 3, {"W1"}},
      {"CQ-WPX", "DL1ABC", "RAEM", "1", kAllowed, 3, {"RA0"}},  // Asiatic Russia
      {"CQ-WPX", "DL1ABC", "4U1ITU", "1", kAllowed, 1, {"4U1"}},
      {"CQ-WPX", "DL1ABC", "3DA0RU", "1", kAllowed, 3, {"3DA0"}},
      {"CQ-WPX", "DL1ABC", "Q1ABC", "1", kAllowed, 1, {"Q1"}},
  };
  expectContactValues(cases);
}

}  // namespace
