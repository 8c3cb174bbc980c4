#include "audio/noise_bed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/pcm_samples.h"
#include "audio/ssb_noise_shaper.h"
#include "training/seeded_random.h"

namespace {

constexpr int kLoopSamples = 192000;
// Generated past the loop end and cross-faded into its start.
constexpr int kSeamSamples = 4800;
constexpr int kGeneratedSamples = kLoopSamples + kSeamSamples;
constexpr double kTargetRms = 0.12;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Uniform noise in [-1, 1) with decaying crackle bursts added. The order of
// the draws decides which noise a seed gives.
std::vector<double> rawNoise(qint64 seed, double burstRate) {
  SeededRandom random(static_cast<std::uint64_t>(seed));
  std::vector<double> raw(kGeneratedSamples);
  int burstLeft = 0;
  double decay = 0;
  double amplitude = 0;
  for (double& sample : raw) {
    const double u = random.nextDouble();
    if (burstLeft < 1) {
      const double gate = random.nextDouble();
      if (gate < burstRate / kPcmSampleRate) {
        const int length =
            static_cast<int>(std::round((random.nextDouble() * 16 + 4) * 24000 / 1000));
        amplitude = random.nextDouble() * 5 + 3;
        burstLeft = length;
        decay = std::exp(-3.0 / length);
      }
    }
    double v = u * 2 - 1;
    if (burstLeft > 0) {
      const double r = random.nextDouble();
      --burstLeft;
      v += (r * 2 - 1) * amplitude;
      amplitude *= decay;
    }
    sample = v;
  }
  return raw;
}

// Shaped into the passband, with a swell whose two terms complete whole cycles
// over the loop.
std::vector<double> shapedWithSwell(const std::vector<double>& raw) {
  SsbNoiseShaper shaper;
  std::vector<double> shaped(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const double t = static_cast<double>(i) / kPcmSampleRate * kTwoPi / 8;
    const double swell = 1 + 0.12 * std::sin(3 * t + 0.6) + 0.06 * std::sin(7 * t + 2.4);
    shaped[i] = shaper.filter(raw[i]) * shaper.gain() * swell;
  }
  return shaped;
}

}  // namespace

QByteArray generateNoiseBedPcm(qint64 seed, double burstRate) {
  const std::vector<double> shaped = shapedWithSwell(rawNoise(seed, burstRate));

  // At the loop point the noise goes on as generated, then fades over to the
  // start of the loop.
  std::vector<double> looped(shaped.begin(), shaped.begin() + kLoopSamples);
  for (int j = 0; j < kSeamSamples; ++j) {
    const double e = j * (std::numbers::pi / 2) / kSeamSamples;
    looped[j] = shaped[j] * std::sin(e) + shaped[j + kLoopSamples] * std::cos(e);
  }

  double sumOfSquares = 0;
  for (const double sample : looped) sumOfSquares += sample * sample;
  const double rms = std::sqrt(sumOfSquares / kLoopSamples);
  const double scale = rms == 0 ? 0 : kTargetRms / rms;

  QByteArray pcm(kLoopSamples * 2, Qt::Uninitialized);
  for (int j = 0; j < kLoopSamples; ++j) {
    const double s = std::clamp(looped[j] * scale, -1.0, 1.0);
    setPcmSampleAt(pcm, j, roundToPcmSample(s * 32767));
  }
  return pcm;
}
