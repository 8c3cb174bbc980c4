#include "audio/soft_limiter.h"

#include <array>

namespace {

constexpr int kStepsPerUnit = 256;
constexpr double kEnd = 8;
constexpr int kSteps = static_cast<int>(kEnd) * kStepsPerUnit;

// Filled before main, so that no caller (the audio thread least of all) waits
// on a first use.
const std::array<double, kSteps + 2> kTanh = [] {
  std::array<double, kSteps + 2> table{};
  for (int i = 0; i < kSteps + 2; ++i) table[i] = std::tanh(static_cast<double>(i) / kStepsPerUnit);
  return table;
}();

}  // namespace

double softLimitCurve(double c) {
  const double magnitude = std::abs(c);
  if (!(magnitude < kEnd)) return std::isnan(c) ? c : std::copysign(1.0, c);
  const double position = magnitude * kStepsPerUnit;
  const auto index = static_cast<int>(position);
  const double fraction = position - index;
  const double value = kTanh[index] + (kTanh[index + 1] - kTanh[index]) * fraction;
  return c < 0 ? -value : value;
}
