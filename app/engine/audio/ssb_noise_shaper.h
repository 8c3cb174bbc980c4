#pragma once

#include <QtGlobal>
#include <array>

// Shapes white noise into the 300 to 2,700 Hz passband of an SSB receiver: a
// second-order Butterworth high-pass at 300 Hz and a fourth-order Butterworth
// low-pass at 2,700 Hz. Every shaper is calibrated alike, so all have the same
// gain and start from the same filter state.
//
// The three sections are worked as one filter, zeros first and poles after:
// the zeros of all three are one short filter with whole-number taps that
// works a block at a time and vectorises, and the poles are three
// recursions of two terms each that keep their state in registers. The
// sections' numerator gains are in gain().
class SsbNoiseShaper {
 public:
  SsbNoiseShaper();

  // Filters `count` samples from `in` to `out`, which may be `in`; the caller
  // multiplies by gain().
  void filter(const double* in, double* out, qsizetype count);

  // Brings uniform noise in [-1, 1) to an RMS of 1/sqrt(15) after the filter.
  double gain() const { return gain_; }

 private:
  static constexpr qsizetype kBlock = 256;
  // The order of the zeros' filter: the inputs it remembers.
  static constexpr qsizetype kZeros = 6;

  struct Poles {
    double a1, a2;
    double y1 = 0, y2 = 0;
  };

  double calibrate();

  // The last kZeros inputs, then room for a block.
  std::array<double, kZeros + kBlock> inputs_{};
  std::array<Poles, 3> poles_;
  double gain_;
};
