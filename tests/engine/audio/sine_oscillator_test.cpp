#include "audio/sine_oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct OscillatorCase {
  double phase;
  double step;
  std::vector<qsizetype> fills;
};

}  // namespace

// Fills of every size, across the points where the angle is set again,
// at the fading's slow steps and at a fast one, agree with the sine.
TEST(SineOscillator, FollowsTheSineAcrossFillsOfAnySize) {
  const double slow = 2 * std::numbers::pi * 0.5 / 24000;
  const OscillatorCase cases[] = {
      {0, slow, {1, 255, 256, 257, 3, 100000}},
      {5.9, 2 * std::numbers::pi * 1.0 / 24000, {240000}},
      {-1.2, 0.7, {4, 4, 4, 1000, 1, 1, 7777}},
      {2.4, 0, {10, 600}},
  };
  for (const OscillatorCase& c : cases) {
    SineOscillator oscillator(c.phase, c.step);
    qsizetype k = 0;
    double worst = 0;
    for (const qsizetype count : c.fills) {
      std::vector<double> values(static_cast<std::size_t>(count));
      oscillator.fill(values.data(), count);
      for (const double value : values) {
        worst =
            std::max(worst, std::abs(value - std::sin(c.phase + static_cast<double>(k) * c.step)));
        ++k;
      }
    }
    EXPECT_LT(worst, 1e-12) << "phase " << c.phase << " step " << c.step;
  }
}
