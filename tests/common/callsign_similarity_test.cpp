#include "common/callsign_similarity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MismatchCase {
  const char* a;
  const char* b;
  int expected;
};

TEST(CalculateMismatch, IsTheLongerLengthMinusTheCommonSubsequence) {
  const std::vector<MismatchCase> cases = {
      {"", "", 0},
      {"", "K1ABC", 5},
      {"K1ABC", "", 5},
      {"K1ABC", "K1ABC", 0},
      {"DL1ABC", "DL1ABD", 1},  // changed
      {"K1ABC", "K1ABCD", 1},   // added
      {"K1ABC", "K1AC", 1},     // dropped
      {"K1ABC", "K1BAC", 1},    // swapped neighbours
      {"AXBXC", "ABC", 2},      // a subsequence, not a substring
      {"ABCDEF", "GHIJKL", 6},  // nothing in common
      {"AB", "WXYZ", 4},        // nothing in common, different lengths
      {"K1ABC", "k1abc", 4},    // case-sensitive: only the digit is shared
      {"K1ABC", "K1ABCXYZ", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(calculateMismatch(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected);
    EXPECT_EQ(calculateMismatch(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.expected);
  }
}

TEST(CalculateMismatch, CountsUtf16CodeUnits) {
  // U+1F600 is two code units; each half is a character of its own here.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(calculateMismatch(emoji, QString()), 2);
  EXPECT_EQ(calculateMismatch(emoji, emoji.left(1)), 1);
}

struct RepeatCase {
  const char* correct;
  const char* submitted;
  bool expected;
};

// Up to a third of the longer call may differ (at least one character).
TEST(ShouldRepeatCallsign, FollowsTheClosenessRules) {
  const std::vector<RepeatCase> cases = {
      {"K1ABC", "", false},                  // nothing submitted
      {"K1ABC", "K1ABC", false},             // exact copy needs no repeat
      {"K1ABC", "K1", true},                 // the beginning of the correct call
      {"VE3ABCDEFG", "V", true},             // a prefix is close however short
      {"K1ABC", "K1ABD", true},              // mismatch 1 of 5
      {"K1ABC", "ABC", false},               // mismatch 2 of 5
      {"DL1ABC", "DL1XBD", true},            // mismatch 2 of 6
      {"DL1ABC", "DK1XBD", false},           // mismatch 3 of 6
      {"K1ABC", "K1ABCX", true},             // mismatch 1 of 6
      {"K1ABC", "K1ABCXYZ", false},          // mismatch 3 of 8
      {"W1AW", "K2AX", false},               // mismatch 3 of 4
      {"W1AW", "W1AX", true},                // mismatch 1 of 4
      {"N5T", "K5X", false},                 // mismatch 2 of 3
      {"N5T", "N5X", true},                  // mismatch 1 of 3
      {"K1ABC", "W9XYZ", false},             // mismatch 5
      {"K1ABC", "k1abc", false},             // case-sensitive: mismatch 4, no prefix
      {"VP2EAA/W1AW", "VP2EAB/W1AX", true},  // mismatch 2 of 11
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.correct) + " / " + c.submitted);
    EXPECT_EQ(shouldRepeatCallsign(QString::fromUtf8(c.correct), QString::fromUtf8(c.submitted)),
              c.expected);
  }
}

}  // namespace
