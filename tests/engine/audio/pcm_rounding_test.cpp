#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/pcm_samples.h"
#include "audio/soft_limiter.h"
#include "random/seeded_random.h"

// The values where rounding halves away from zero goes wrong when done as
// floor(x + 0.5), and the ends of the 16-bit range.
TEST(PcmRounding, RoundsAsStdRoundWithinTheRangeAndClampsOutside) {
  const struct {
    double value;
    int expected;
  } cases[] = {
      {0.49999999999999994, 0},
      {-0.49999999999999994, 0},
      {0.5, 1},
      {-0.5, -1},
      {1.5, 2},
      {2.5, 3},
      {-2.5, -3},
      {-0.0, 0},
      {4503599627370495.5, 32767},
      {32766.49999999999, 32766},
      {32766.5, 32767},
      {32767.4, 32767},
      {40000, 32767},
      {-32767.5, -32768},
      {-32768.7, -32768},
      {-1e9, -32768},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToPcmSample(c.value), c.expected) << c.value;
}

// A block written at once holds what the sample-by-sample rounding gives, and
// only the samples asked for are written.
TEST(PcmRounding, ABlockRoundsAsEverySampleAlone) {
  SeededRandom random(3);
  PcmBlock values;
  for (double& value : values) {
    const double whole = std::floor(random.nextDouble() * 80000 - 40000);
    const int kind = random.nextInt(3);
    value = kind == 0   ? whole + 0.5
            : kind == 1 ? std::nextafter(whole + 0.5, 0.0)
                        : whole + random.nextDouble();
  }
  QByteArray pcm(2 * (kPcmBlock + 2), '\x11');
  roundToPcmSamples(values, kPcmBlock - 1, pcm.data(), 1);
  EXPECT_EQ(pcmSampleAt(pcm, 0), 0x1111);
  for (qsizetype i = 0; i < kPcmBlock - 1; ++i) {
    ASSERT_EQ(pcmSampleAt(pcm, i + 1),
              static_cast<int>(std::clamp(std::round(values[i]), -32768.0, 32767.0)))
        << values[i];
  }
  EXPECT_EQ(pcmSampleAt(pcm, kPcmBlock), 0x1111);

  PcmBlock back;
  pcmSamplesToDoubles(pcm.constData(), 1, 3, back);
  EXPECT_EQ(back[0], pcmSampleAt(pcm, 1));
  EXPECT_EQ(back[2], pcmSampleAt(pcm, 3));
  EXPECT_EQ(back[3], 0) << "the rest of the block is silence";
}

// The table holds the curve to a tenth of a 16-bit step everywhere, keeps its
// symmetry and is 1 at the ends.
TEST(SoftLimitCurve, IsTanhToATenthOfASampleStep) {
  double worst = 0;
  for (double c = -12; c <= 12; c += 0.000731) {
    worst = std::max(worst, std::abs(softLimitCurve(c) - std::tanh(c)));
    ASSERT_EQ(softLimitCurve(-c), -softLimitCurve(c)) << c;
  }
  EXPECT_LT(worst, 2e-6);
  EXPECT_EQ(softLimitCurve(0), 0);
  EXPECT_EQ(softLimitCurve(8), 1);
  EXPECT_EQ(softLimitCurve(-1e300), -1);
  EXPECT_TRUE(std::isnan(softLimitCurve(std::numeric_limits<double>::quiet_NaN())));
}
