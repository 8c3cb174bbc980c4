#include "audio/noise_bed.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "audio/biquad.h"
#include "audio/ssb_noise_shaper.h"
#include "engine/audio/pcm_spectrum.h"
#include "engine/audio/pcm_test_signals.h"

namespace {

// Steady-state gain of `filter` for a sine of `frequency` (whole hertz, so
// the measured second holds whole cycles), in decibels.
template <typename Filter>
double gainDb(Filter filter, double frequency) {
  const double step = 2 * std::numbers::pi * frequency / kPcmSampleRate;
  double inputPower = 0;
  double outputPower = 0;
  for (int i = 0; i < 2 * kPcmSampleRate; ++i) {
    const double x = std::sin(step * i);
    const double y = filter(x);
    if (i < kPcmSampleRate) continue;
    inputPower += x * x;
    outputPower += y * y;
  }
  return 10 * std::log10(outputPower / inputPower);
}

double lowPassGainDb(double frequency) {
  Biquad first = Biquad::lowPass(0.5411961);
  Biquad second = Biquad::lowPass(1.30656296);
  return gainDb([&](double x) { return second.process(first.process(x)); }, frequency);
}

double highPassGainDb(double frequency) {
  Biquad highPass = Biquad::highPass();
  return gainDb([&](double x) { return highPass.process(x); }, frequency);
}

// Mean power of `pcm` in DFT bins 20 Hz apart between `from` and `to` Hz, over
// the first two one-second blocks.
double bandPower(const QByteArray& pcm, double from, double to) {
  double power = 0;
  int bins = 0;
  for (qsizetype block = 0; block < 2 * kPcmSampleRate; block += kPcmSampleRate) {
    for (double frequency = from; frequency <= to; frequency += 20) {
      const double step = 2 * std::numbers::pi * frequency / kPcmSampleRate;
      double re = 0;
      double im = 0;
      for (int i = 0; i < kPcmSampleRate; ++i) {
        const double s = pcmSampleAt(pcm, block + i);
        re += s * std::cos(step * i);
        im -= s * std::sin(step * i);
      }
      power += re * re + im * im;
      ++bins;
    }
  }
  return power / bins;
}

}  // namespace

TEST(SsbPassband, CornersAreThreeDecibelsDownWithSteepSkirts) {
  EXPECT_NEAR(lowPassGainDb(2700), -3.01, 0.05);
  EXPECT_NEAR(lowPassGainDb(1000), 0.0, 0.05);
  EXPECT_LT(lowPassGainDb(5400), -24.0) << "fourth-order roll-off";
  EXPECT_NEAR(highPassGainDb(300), -3.01, 0.05);
  EXPECT_NEAR(highPassGainDb(1500), 0.0, 0.05);
  EXPECT_LT(highPassGainDb(75), -23.0) << "second-order roll-off";
}

TEST(SsbNoiseShaper, EveryShaperIsCalibratedAlike) {
  SsbNoiseShaper first;
  SsbNoiseShaper second;
  EXPECT_EQ(first.gain(), second.gain());
  EXPECT_GT(first.gain(), 0);
  std::array<double, 5> a = {0.5, -0.25, 1.0, 0.0, -1.0};
  std::array<double, 5> b = a;
  first.filter(a.data(), a.data(), 5);
  second.filter(b.data(), b.data(), 5);
  EXPECT_EQ(a, b);
}

// The shaper works the sections in another order and in blocks; it must still
// be the high-pass and the two low-pass sections one after the other.
TEST(SsbNoiseShaper, HasTheResponseOfTheSectionsInCascade) {
  const auto cascadeDb = [](double frequency) {
    Biquad highPass = Biquad::highPass();
    Biquad first = Biquad::lowPass(0.5411961);
    Biquad second = Biquad::lowPass(1.30656296);
    return gainDb([&](double x) { return second.process(first.process(highPass.process(x))); },
                  frequency);
  };
  const auto shaperDb = [](double frequency) {
    SsbNoiseShaper shaper;
    return gainDb(
        [&](double x) {
          shaper.filter(&x, &x, 1);
          return x;
        },
        frequency);
  };
  const double cascadeReference = cascadeDb(1500);
  const double shaperReference = shaperDb(1500);
  for (const double frequency : {50.0, 300.0, 700.0, 2700.0, 3500.0, 6000.0, 11000.0}) {
    EXPECT_NEAR(shaperDb(frequency) - shaperReference, cascadeDb(frequency) - cascadeReference,
                1e-6)
        << frequency << " Hz";
  }
}

TEST(NoiseBed, IsEightSecondsAtTwelvePercentRmsForAnySeedAndRate) {
  for (const qint64 seed : {0LL, 5LL, 2147483647LL}) {
    for (const double rate : {0.0, 0.3, 0.7, 24000.0}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " rate " << rate);
      const QByteArray bed = generateNoiseBedPcm(seed, rate);
      ASSERT_EQ(bed.size(), 384000);
      if (rate < 1) {
        EXPECT_NEAR(pcmRms(bed) / 32767, 0.12, 0.0005);
      }
      EXPECT_LE(pcmRms(bed) / 32767, 0.1201) << "limiting only ever lowers the level";
    }
  }
}

TEST(NoiseBed, TheSameSeedGivesTheSameBed) {
  const QByteArray bed = generateNoiseBedPcm(5, 0.3);
  EXPECT_EQ(generateNoiseBedPcm(5, 0.3), bed);
  EXPECT_NE(generateNoiseBedPcm(6, 0.3), bed);
  EXPECT_NE(generateNoiseBedPcm(5, 30.0), generateNoiseBedPcm(5, 0.0)) << "bursts";
}

TEST(NoiseBed, ConstantBurstsAreClippedNotWrapped) {
  const QByteArray bed = generateNoiseBedPcm(9, 24000);
  int loudest = 0;
  bool clipped = false;
  for (qsizetype i = 0; i < pcmSampleCount(bed); ++i) {
    const int sample = pcmSampleAt(bed, i);
    loudest = std::max(loudest, std::abs(sample));
    clipped = clipped || sample == 32767 || sample == -32767;
  }
  EXPECT_LE(loudest, 32767);
  EXPECT_TRUE(clipped);
}

TEST(NoiseBed, StaysInsideTheVoicePassband) {
  const QByteArray bed = generateNoiseBedPcm(5, 0.3);
  const double voice = bandPower(bed, 800, 2000);
  EXPECT_LT(bandPower(bed, 20, 100) / voice, 0.01) << "well below 200 Hz";
  EXPECT_LT(bandPower(bed, 100, 200) / voice, 0.1) << "below 200 Hz";
  EXPECT_LT(bandPower(bed, 3500, 4500) / voice, 0.05) << "above 3.5 kHz";
  EXPECT_LT(bandPower(bed, 4500, 8000) / voice, 0.002) << "well above 3.5 kHz";
  // What a receiver's filter lets through: next to nothing above 3 kHz, at
  // every difficulty's crackle.
  for (const double burstRate : {0.0, 0.3, 0.7}) {
    const PcmSpectrum spectrum(generateNoiseBedPcm(5, burstRate));
    EXPECT_LT(spectrum.energy(3000, 12000) / spectrum.energy(0, 12000), 0.01) << burstRate;
  }
}

TEST(NoiseBed, LoopsWithoutAStep) {
  const QByteArray bed = generateNoiseBedPcm(5, 0.0);
  const qsizetype last = pcmSampleCount(bed) - 1;
  const int acrossLoop = std::abs(pcmSampleAt(bed, 0) - pcmSampleAt(bed, last));
  int largestStep = 0;
  for (qsizetype i = 1; i <= last; ++i) {
    largestStep = std::max(largestStep, std::abs(pcmSampleAt(bed, i) - pcmSampleAt(bed, i - 1)));
  }
  EXPECT_LE(acrossLoop, largestStep);
}
