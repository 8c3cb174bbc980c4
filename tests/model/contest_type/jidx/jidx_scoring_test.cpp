#include <gtest/gtest.h>

#include "contest_type/jidx/jidx_definition.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(JidxContest, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // JIDX: Japan works DX only and DX works Japan only; a DX station
      // multiplies prefectures, a Japanese one entities and CQ zones.
      {"JIDX-SSB", "DL1ABC", "JA1ABC", "10", kAllowed, 1, {"prefecture-10"}},
      {"JIDX-SSB", "W1AW", "JD1ABC", "48", kAllowed, 1, {"prefecture-48"}},
      {"JIDX-SSB", "DL1ABC", "W1AW", "5", kNotAllowed, 1, {"prefecture-5"}},
      {"JIDX-SSB", "JA1ABC", "DL1ABC", "14", kAllowed, 1, {"dxcc-230", "zone-14"}},
      {"JIDX-SSB", "JA1ABC", "Q1ABC", "7", kAllowed, 1, {"zone-7"}},
      {"JIDX-SSB", "JA1ABC", "JA2XYZ", "18", kNotAllowed, 1, {"dxcc-339", "zone-18"}},
      {"JIDX-SSB", "JA1ABC", "JD1ABC", "48", kNotAllowed, 1, {"dxcc-192", "zone-48"}},
  };
  expectContactValues(cases);
}

TEST(JidxContest, PointsForAContactComeFromBothCallsignsPlaces) {
  const PointsCase cases[] = {
      {QStringLiteral("JA1ABC"), QStringLiteral("W1AW"), 1},
      {QStringLiteral("W1AW"), QStringLiteral("JA1ABC"), 1},
  };
  expectPointsFromPlaces(JidxSsbDefinition(), cases);
}

}  // namespace
