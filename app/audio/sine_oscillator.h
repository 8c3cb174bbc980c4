#pragma once

#include <QtGlobal>

// The values sin(phase + k·step) for k = 0, 1, 2, … without a sine per value:
// phasors are turned from one value to the next and set again from sin and
// cos at the start of every call and every 256 values, so that rounding
// cannot build up. The values agree with the sine to about 1e-13.
class SineOscillator {
 public:
  SineOscillator(double phase, double step);

  // Writes the next `count` values to `out`.
  void fill(double* out, qsizetype count);

 private:
  static constexpr qsizetype kExactEvery = 256;

  double phase_;
  double step_;
  double cosStep_;
  double sinStep_;
  qsizetype next_ = 0;
};
