#include "audio/sine_oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Phasors side by side: each is turned by kLanes steps, so their chains of
// multiplications do not wait on one another.
constexpr int kLanes = 4;

}  // namespace

SineOscillator::SineOscillator(double phase, double step)
    : phase_(phase),
      step_(step),
      cosStep_(std::cos(kLanes * step)),
      sinStep_(std::sin(kLanes * step)) {}

void SineOscillator::fill(double* out, qsizetype count) {
  std::array<double, kExactEvery> values;
  for (qsizetype done = 0; done < count;) {
    std::array<double, kLanes> s;
    std::array<double, kLanes> c;
    for (int lane = 0; lane < kLanes; ++lane) {
      const double angle = phase_ + static_cast<double>(next_ + lane) * step_;
      s[lane] = std::sin(angle);
      c[lane] = std::cos(angle);
    }
    for (qsizetype j = 0; j < kExactEvery; j += kLanes) {
      for (int lane = 0; lane < kLanes; ++lane) {
        values[j + lane] = s[lane];
        const double turned = s[lane] * cosStep_ + c[lane] * sinStep_;
        c[lane] = c[lane] * cosStep_ - s[lane] * sinStep_;
        s[lane] = turned;
      }
    }
    const qsizetype run = std::min(count - done, kExactEvery);
    std::copy_n(values.begin(), run, out + done);
    done += run;
    next_ += run;
  }
}
