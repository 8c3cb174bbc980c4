#include "random/seeded_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace {

TEST(SeededRandom, SameSeedGivesSameSequence) {
  SeededRandom first(42);
  SeededRandom second(42);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(first.nextInt(INT_MAX), second.nextInt(INT_MAX));
    ASSERT_EQ(first.nextDouble(), second.nextDouble());
  }
}

TEST(SeededRandom, IntegerDrawsStayBelowTheBoundAndReachEveryValue) {
  SeededRandom random(7);
  for (const int max : {1, 2, 3, 7, 1000}) {
    std::vector<int> hits(max, 0);
    for (int i = 0; i < 50 * max; ++i) {
      const int value = random.nextInt(max);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, max);
      ++hits[value];
    }
    for (int value = 0; value < max; ++value) {
      EXPECT_GT(hits[value], 0) << "max " << max << " never drew " << value;
    }
  }
  for (int i = 0; i < 1000; ++i) {
    const int value = random.nextInt(INT_MAX);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, INT_MAX);
  }
}

TEST(SeededRandom, RealDrawsLieInTheUnitInterval) {
  SeededRandom random(7);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double value = random.nextDouble();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    sum += value;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(SeededRandom, RefusesABoundBelowOne) {
  SeededRandom random(1);
  EXPECT_THROW(random.nextInt(0), std::invalid_argument);
  EXPECT_THROW(random.nextInt(-5), std::invalid_argument);
}

TEST(SeededRandom, UnseededGeneratorsDiffer) {
  SeededRandom first = SeededRandom::unseeded();
  SeededRandom second = SeededRandom::unseeded();
  std::vector<int> firstDraws;
  std::vector<int> secondDraws;
  for (int i = 0; i < 4; ++i) {
    firstDraws.push_back(first.nextInt(INT_MAX));
    secondDraws.push_back(second.nextInt(INT_MAX));
  }
  EXPECT_NE(firstDraws, secondDraws);
}

}  // namespace
