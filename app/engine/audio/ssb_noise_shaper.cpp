#include "audio/ssb_noise_shaper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/biquad.h"
#include "random/seeded_random.h"

namespace {

const Biquad::Coefficients kHighPass = Biquad::highPass().coefficients();
// Together a fourth-order Butterworth low-pass.
const Biquad::Coefficients kLowPass1 = Biquad::lowPass(0.5411961).coefficients();
const Biquad::Coefficients kLowPass2 = Biquad::lowPass(1.30656296).coefficients();

}  // namespace

SsbNoiseShaper::SsbNoiseShaper()
    : poles_{{{kHighPass.a1, kHighPass.a2},
              {kLowPass1.a1, kLowPass1.a2},
              {kLowPass2.a1, kLowPass2.a2}}},
      gain_(calibrate()) {}

// The high-pass numerator is b0·(1 − z⁻¹)², each low-pass one b0·(1 + z⁻¹)²;
// their product without the b0s is 1 + 2z⁻¹ − z⁻² − 4z⁻³ − z⁻⁴ + 2z⁻⁵ + z⁻⁶.
void SsbNoiseShaper::filter(const double* in, double* out, qsizetype count) {
  std::array<double, kBlock> zeros;
  for (qsizetype done = 0; done < count; done += kBlock) {
    const qsizetype n = std::min(kBlock, count - done);
    std::copy_n(in + done, n, inputs_.begin() + kZeros);
    const double* const x = inputs_.data();
    // Over the whole block, so that the loop vectorises; past `n` it works
    // inputs of earlier blocks, and those results are not used.
    for (qsizetype j = 0; j < kBlock; ++j) {
      // x[j + 6] is the newest input, x[j] the one six samples before it.
      zeros[j] =
          ((x[j + 6] + x[j]) - (x[j + 4] + x[j + 2])) + 2 * (x[j + 5] + x[j + 1]) - 4 * x[j + 3];
    }
    std::copy_n(inputs_.begin() + n, kZeros, inputs_.begin());

    Poles first = poles_[0];
    Poles second = poles_[1];
    Poles third = poles_[2];
    const auto step = [](Poles& p, double v) {
      const double y = (v - p.a2 * p.y2) - p.a1 * p.y1;
      p.y2 = p.y1;
      p.y1 = y;
      return y;
    };
    for (qsizetype j = 0; j < n; ++j)
      out[done + j] = step(third, step(second, step(first, zeros[j])));
    poles_ = {first, second, third};
  }
}

// The filter state is deliberately left where the calibration noise put it.
double SsbNoiseShaper::calibrate() {
  constexpr int kWarmUpSamples = 2048;
  constexpr int kMeasuredSamples = 24000;
  SeededRandom random(23899);
  std::vector<double> noise(kWarmUpSamples + kMeasuredSamples);
  for (double& x : noise) x = random.nextDouble() * 2 - 1;
  filter(noise.data(), noise.data(), static_cast<qsizetype>(noise.size()));
  double sum = 0;
  for (int i = kWarmUpSamples; i < kWarmUpSamples + kMeasuredSamples; ++i)
    sum += noise[i] * noise[i];
  const double rms = std::sqrt(sum / kMeasuredSamples);
  if (rms == 0) return 1;
  return 0.25819888974716115 / rms;
}
