#include <gtest/gtest.h>

#include "contest_type/arrl_dx/arrl_dx_definition.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(ArrlDxContest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // ARRL DX: W/VE works DX only and DX works W/VE only, 3 points; a DX
      // station multiplies states and provinces, a W/VE station entities.
      {"ARRL-DX", "DL1ABC", "W1AW", "MA", kAllowed, 3, {"state-MA"}},
      {"ARRL-DX", "DL1ABC", "VE3ABC", "ON", kAllowed, 3, {"state-ON"}},
      {"ARRL-DX", "DL1ABC", "F5ABC", "100", kNotAllowed, 3, {}},
      {"ARRL-DX", "DL1ABC", "KH6ABC", "100", kNotAllowed, 3, {}},
      {"ARRL-DX", "DL1ABC", "KL7ABC", "100", kNotAllowed, 3, {}},
      {"ARRL-DX", "W1AW", "DL1ABC", "100", kAllowed, 3, {"dxcc-230"}},
      {"ARRL-DX", "W1AW", "KH6ABC", "100", kAllowed, 3, {"dxcc-110"}},
      {"ARRL-DX", "W1AW", "VE3ABC", "ON", kNotAllowed, 3, {"dxcc-1"}},
      {"ARRL-DX", "VE3ABC", "K6ABC", "CA", kNotAllowed, 3, {"dxcc-291"}},
      {"ARRL-DX", "W1AW", "DL1ABC/MM", "100", kAllowed, 3, {}},
      {"ARRL-DX", "DL1ABC", "W1AW", "ma", kAllowed, 3, {"state-MA"}},
  };
  expectContactValues(cases);
}

TEST(ArrlDxContest, PointsForAContactComeFromBothCallsignsPlaces) {
  const PointsCase cases[] = {
      {QStringLiteral("W1AW"), QStringLiteral("K6ABC"), 3},
      {QStringLiteral("DL1ABC"), QStringLiteral("Q1ABC"), 3},
  };
  expectPointsFromPlaces(ArrlDxDefinition(), cases);
}

}  // namespace
