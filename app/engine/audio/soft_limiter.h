#pragma once

#include <cmath>

// The soft limiter's curve: tanh of a sample given as a fraction of full
// scale. Overlapping voices bend towards full scale instead of wrapping. It is
// read from a table by linear interpolation, within 2e-6 of tanh (a tenth of
// a 16-bit step), so the audio thread and every mix pay no exponential per
// sample; beyond 8 the curve is 1 to the 16-bit grid.
double softLimitCurve(double c);

// Leaves a sample up to `knee` of full scale as it is and bends what lies
// above along the same curve, so that the output stays below `ceiling`. The
// slope is 1 on both sides of the knee: normal speech passes untouched and
// peaks are rounded off without a kink.
inline double softLimitAbove(double c, double knee = 0.75, double ceiling = 0.98) {
  const double magnitude = std::abs(c);
  if (magnitude <= knee) return c;
  const double room = ceiling - knee;
  const double bent = knee + room * softLimitCurve((magnitude - knee) / room);
  return c < 0 ? -bent : bent;
}
