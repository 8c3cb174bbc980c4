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

TEST(ShouldRepeatCallsign, FollowsTheClosenessRules) {
  const std::vector<RepeatCase> cases = {
      {"K1ABC", "", false},           // nothing submitted
      {"K1ABC", "K1ABC", false},      // exact copy needs no repeat
      {"K1ABC", "K1", true},          // the beginning of the correct call
      {"VE3ABCDEFG", "V", true},      // a prefix is close however short
      {"K1ABC", "K1ABD", true},       // mismatch 1
      {"K1ABC", "ABC", true},         // mismatch 2, not a prefix
      {"K1ABC", "K1ABCXYZ", true},    // mismatch 3
      {"K1ABC", "K1ABCWXYZ", false},  // mismatch 4
      {"K1ABC", "W9XYZ", false},      // mismatch 5
      {"K1ABC", "k1abc", false},      // case-sensitive: mismatch 4, no prefix
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.correct) + " / " + c.submitted);
    EXPECT_EQ(shouldRepeatCallsign(QString::fromUtf8(c.correct), QString::fromUtf8(c.submitted)),
              c.expected);
  }
}

}  // namespace
