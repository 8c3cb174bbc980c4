#include "audio/noise_bed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/caller_passband.h"
#include "audio/pcm_samples.h"
#include "audio/sine_oscillator.h"
#include "audio/ssb_noise_shaper.h"
#include "random/seeded_random.h"

namespace {

constexpr int kLoopSamples = 192000;
// Generated past the loop end and cross-faded into its start.
constexpr int kSeamSamples = 4800;
constexpr int kGeneratedSamples = kLoopSamples + kSeamSamples;
constexpr double kTargetRms = 0.12;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Uniform noise in [-1, 1) with decaying crackle bursts added, shaped into
// the passband and through the receiver's filter, with a swell whose two terms complete whole
// cycles over the loop. The order of the draws decides which noise a seed gives.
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
    shaped[i] = v;
  }
  // The shaper's gain is left out: the bed's level is set from its RMS.
  shaper.filter(shaped.get(), shaped.get(), kGeneratedSamples);
  // Then through the steep skirts the callers are heard through: what comes
  // out of an SSB receiver carries nothing outside its passband, noise
  // included (the shaper's gentle slopes alone leave a tenth of the energy
  // above 2.7 kHz).
  CallerPassband passband;
  for (int i = 0; i < kGeneratedSamples; ++i) shaped[i] = passband.filter(shaped[i]);
  // The swell, 1 + 0.12 sin(3t + 0.6) + 0.06 sin(7t + 2.4) with t = 2π/8 per second.
  constexpr double kSwellStep = kTwoPi / 8 / kPcmSampleRate;
  SineOscillator slow(0.6, 3 * kSwellStep);
  SineOscillator fast(2.4, 7 * kSwellStep);
  PcmBlock slowTerm;
  PcmBlock fastTerm;
  for (qsizetype start = 0; start < kGeneratedSamples; start += kPcmBlock) {
    const qsizetype block = std::min<qsizetype>(kPcmBlock, kGeneratedSamples - start);
    slow.fill(slowTerm.data(), block);
    fast.fill(fastTerm.data(), block);
    for (qsizetype j = 0; j < block; ++j)
      shaped[start + j] *= 1 + 0.12 * slowTerm[j] + 0.06 * fastTerm[j];
  }
  return shaped;
}

}  // namespace

QByteArray generateNoiseBedPcm(qint64 seed, double burstRate) {
  const std::unique_ptr<double[]> noise = shapedNoise(seed, burstRate);

  // At the loop point the noise goes on as generated, then fades over to the
  // start of the loop. Only the first kLoopSamples are kept.
  double* const looped = noise.get();
  constexpr double kSeamStep = (std::numbers::pi / 2) / kSeamSamples;
  std::vector<double> fadeIn(kSeamSamples);
  std::vector<double> fadeOut(kSeamSamples);
  SineOscillator(0, kSeamStep).fill(fadeIn.data(), kSeamSamples);
  SineOscillator(std::numbers::pi / 2, kSeamStep).fill(fadeOut.data(), kSeamSamples);
  for (int j = 0; j < kSeamSamples; ++j) {
    looped[j] = looped[j] * fadeIn[j] + looped[j + kLoopSamples] * fadeOut[j];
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
