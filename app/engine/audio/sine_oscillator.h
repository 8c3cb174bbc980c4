#pragma once

#include <QtGlobal>
#include <array>

// The values sin(phase + k·step) for k = 0, 1, 2, … without a sine per value:
// every 256 values the angle is set from one sine and one cosine, and the
// values after it come from the angle-sum formula over tables of sin(j·step)
// and cos(j·step) made once. The values agree with the sine to about 1e-15,
// and the loop over a table vectorises.
class SineOscillator {
 public:
  SineOscillator(double phase, double step);

  // Starts again at k = 0 with another phase; the step and its tables stay.
  void restart(double phase);

  // Writes the next `count` values to `out`.
  void fill(double* out, qsizetype count);

 private:
  static constexpr qsizetype kAnchorEvery = 256;

  double phase_;
  double step_;
  qsizetype next_ = 0;
  std::array<double, kAnchorEvery> sinOfSteps_;
  std::array<double, kAnchorEvery> cosOfSteps_;
};
