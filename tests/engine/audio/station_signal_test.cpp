#include "audio/station_signal.h"

#include <gtest/gtest.h>

#include "engine/audio/pcm_spectrum.h"
#include "engine/audio/pcm_test_signals.h"

namespace {

CallerSignal steady(double mistuneHz) {
  CallerSignal signal;
  signal.mistuneHz = mistuneHz;
  signal.fadingDepth = 0;
  return signal;
}

// The frequency of the strongest 5 Hz band between 200 and 3000 Hz.
double strongestHz(const QByteArray& pcm) {
  const PcmSpectrum spectrum(pcm);
  double best = 0;
  double bestHz = 0;
  for (double hz = 200; hz < 3000; hz += 5) {
    const double energy = spectrum.energy(hz, hz + 5);
    if (energy > best) {
      best = energy;
      bestHz = hz;
    }
  }
  return bestHz;
}

}  // namespace

TEST(StationSignal, MistuningMovesEveryComponentByTheSameHertz) {
  // Two tones a fifth apart: a pitch change would move them by different
  // amounts, a mistuned receiver by the same.
  for (const double mistune : {-50.0, 35.0}) {
    SCOPED_TRACE(mistune);
    const QByteArray low = sinePcm(24000, 700, 8000);
    const QByteArray high = sinePcm(24000, 1050, 8000);
    EXPECT_NEAR(strongestHz(receivedSignal(low, steady(mistune), 0)), 700 + mistune, 8);
    EXPECT_NEAR(strongestHz(receivedSignal(high, steady(mistune), 0)), 1050 + mistune, 8);
  }
}

TEST(StationSignal, LevelAndFadingOnlyEverTakeAway) {
  const QByteArray tone = sinePcm(48000, 1000, 10000);
  const QByteArray halved = receivedSignal(tone, steady(0), -6.0206);
  EXPECT_NEAR(pcmRms(halved) / pcmRms(tone), 0.5, 0.01);
  EXPECT_NEAR(pcmRms(receivedSignal(tone, steady(0), 3)), pcmRms(tone), pcmRms(tone) * 0.01)
      << "a level above 0 dB is taken as 0 dB";

  CallerSignal fading = steady(0);
  fading.fadingDepth = 0.6;
  fading.fadingHz = 0.5;
  const QByteArray faded = receivedSignal(tone, fading, 0);
  EXPECT_LT(pcmRms(faded), pcmRms(tone) * 0.85);
  EXPECT_GT(pcmRms(faded), pcmRms(tone) * 0.4);
  EXPECT_TRUE(receivedSignal({}, fading, 0).isEmpty());
}
