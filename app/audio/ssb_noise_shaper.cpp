#include "audio/ssb_noise_shaper.h"

#include <cmath>

#include "training/seeded_random.h"

SsbNoiseShaper::SsbNoiseShaper() : gain_(calibrate()) {}

// The filter state is deliberately left where the calibration noise put it.
double SsbNoiseShaper::calibrate() {
  constexpr int kWarmUpSamples = 2048;
  constexpr int kMeasuredSamples = 24000;
  SeededRandom random(23899);
  for (int i = 0; i < kWarmUpSamples; ++i) filter(random.nextDouble() * 2 - 1);
  double sum = 0;
  for (int i = 0; i < kMeasuredSamples; ++i) {
    const double y = filter(random.nextDouble() * 2 - 1);
    sum += y * y;
  }
  const double rms = std::sqrt(sum / kMeasuredSamples);
  if (rms == 0) return 1;
  return 0.25819888974716115 / rms;
}
