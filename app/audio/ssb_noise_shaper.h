#pragma once

#include "audio/biquad.h"

// Shapes white noise into the 300 to 2,700 Hz passband of an SSB receiver.
// Every shaper is calibrated alike, so all have the same gain and start from
// the same filter state.
class SsbNoiseShaper {
 public:
  SsbNoiseShaper();

  // One sample through the high-pass and both low-pass sections; the caller
  // multiplies by gain().
  double filter(double x) { return lowPass2_.process(lowPass1_.process(highPass_.process(x))); }

  // Brings uniform noise in [-1, 1) to an RMS of 1/sqrt(15) after the filter.
  double gain() const { return gain_; }

 private:
  double calibrate();

  Biquad highPass_ = Biquad::highPass();
  // Together a fourth-order Butterworth low-pass.
  Biquad lowPass1_ = Biquad::lowPass(0.5411961);
  Biquad lowPass2_ = Biquad::lowPass(1.30656296);
  double gain_;
};
