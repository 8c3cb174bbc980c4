#include "callsign/callsign_similarity.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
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

struct AlignmentCase {
  const char* correct;
  const char* copied;
  const char* steps;  // each step heard then typed, "-" for none
};

QString stepsOf(const QList<AlignedCharacter>& alignment) {
  QStringList steps;
  for (const AlignedCharacter& step : alignment) {
    steps.append(QString(step.heard.value_or(u'-')) + step.typed.value_or(u'-'));
  }
  return steps.join(u' ');
}

// Common characters pair up; those left between two of them pair in order.
TEST(AlignCopy, PairsTheCharactersAlongTheCommonSubsequence) {
  const std::vector<AlignmentCase> cases = {
      {"", "", ""},
      {"K1", "", "K- 1-"},
      {"", "AB", "-A -B"},
      {"K1ABC", "K1ABC", "KK 11 AA BB CC"},
      {"DL1ABC", "DL1ABD", "DD LL 11 AA BB CD"},  // changed
      {"K1ABC", "K1AC", "KK 11 AA B- CC"},        // dropped
      {"K1ABC", "K1ABCD", "KK 11 AA BB CC -D"},   // added
      {"K1ABC", "K1BAC", "KK 11 -B AA B- CC"},    // swapped: one extra, one dropped
      {"AB", "WXYZ", "AW BX -Y -Z"},              // nothing in common
      {"VE3ABC", "VE3XYC", "VV EE 33 AX BY CC"},  // two changed side by side
      {"59 005", "59 5", "55 99    0- 0- 55"},    // the zeros dropped
      {"W1AW", "W1WAW", "WW 11 -W AA WW"},        // a doubled character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.correct) + " / " + c.copied);
    const QString correct = QString::fromUtf8(c.correct);
    const QString copied = QString::fromUtf8(c.copied);
    const QList<AlignedCharacter> alignment = alignCopy(correct, copied);
    EXPECT_EQ(stepsOf(alignment), QString::fromUtf8(c.steps));

    // The alignment keeps both texts whole and agrees with the mismatch.
    QString heard;
    QString typed;
    qsizetype common = 0;
    for (const AlignedCharacter& step : alignment) {
      if (step.heard) heard += *step.heard;
      if (step.typed) typed += *step.typed;
      if (step.heard && step.heard == step.typed) ++common;
    }
    EXPECT_EQ(heard, correct);
    EXPECT_EQ(typed, copied);
    EXPECT_EQ(std::max(correct.size(), copied.size()) - common, calculateMismatch(correct, copied));
  }
}

}  // namespace
