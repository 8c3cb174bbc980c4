#include "audio/biquad.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kSampleRate = 24000;

}  // namespace

Biquad Biquad::lowPass(double q) {
  const double omega = 2 * std::numbers::pi * 2700 / kSampleRate;
  const double c = std::cos(omega);
  const double alpha = std::sin(omega) / (2 * q);
  const double a0 = 1 + alpha;
  return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
}

Biquad Biquad::highPass(double q) {
  const double omega = 2 * std::numbers::pi * 300 / kSampleRate;
  const double c = std::cos(omega);
  const double alpha = std::sin(omega) / (2 * q);
  const double a0 = 1 + alpha;
  return Biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
}
