#include "audio/noise_bed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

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

// Uniform noise in [-1, 1) with decaying crackle bursts added, shaped into
// the passband, with a swell whose two terms complete whole cycles over the
// loop. The order of the draws decides which noise a seed gives.
std::unique_ptr<double[]> shapedNoise(qint64 seed, double burstRate) {
  SeededRandom random(static_cast<std::uint64_t>(seed));
  SsbNoiseShaper shaper;
  auto shaped = std::make_unique_for_overwrite<double[]>(kGeneratedSamples);
  int burstLeft = 0;
  double decay = 0;
  double amplitude = 0;
  for (int i = 0; i < kGeneratedSamples; ++i) {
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
    const double t = static_cast<double>(i) / kPcmSampleRate * kTwoPi / 8;
    const double swell = 1 + 0.12 * std::sin(3 * t + 0.6) + 0.06 * std::sin(7 * t + 2.4);
    shaped[i] = shaper.filter(v) * shaper.gain() * swell;
  }
  return shaped;
}

}  // namespace

QByteArray generateNoiseBedPcm(qint64 seed, double burstRate) {
  const std::unique_ptr<double[]> noise = shapedNoise(seed, burstRate);

  // At the loop point the noise goes on as generated, then fades over to the
  // start of the loop. Only the first kLoopSamples are kept.
  double* const looped = noise.get();
  for (int j = 0; j < kSeamSamples; ++j) {
    const double e = j * (std::numbers::pi / 2) / kSeamSamples;
    looped[j] = looped[j] * std::sin(e) + looped[j + kLoopSamples] * std::cos(e);
  }

  double sumOfSquares = 0;
  for (int j = 0; j < kLoopSamples; ++j) sumOfSquares += looped[j] * looped[j];
  const double rms = std::sqrt(sumOfSquares / kLoopSamples);
  const double scale = rms == 0 ? 0 : kTargetRms / rms;

  QByteArray pcm(kLoopSamples * 2, Qt::Uninitialized);
  char* const samples = pcm.data();
  for (int j = 0; j < kLoopSamples; ++j) {
    const double s = std::clamp(looped[j] * scale, -1.0, 1.0);
    setPcmSampleAt(samples, j, roundToPcmSample(s * 32767));
  }
  return pcm;
}
