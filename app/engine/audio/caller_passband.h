#pragma once

#include <QByteArray>
#include <array>
#include <vector>

#include "audio/biquad.h"

// The SSB passband a caller is heard through, and the operator's monitor:
// 300 to 2,700 Hz like the band noise's shaper, but with the steep skirts of
// a transmitter's filter (Butterworth high-pass of the twelfth order,
// low-pass of the eighth), flat in between.
// The voice's fundamental and hum below 250 Hz and sibilants above 3.2 kHz,
// which a voice channel does not carry, end up 20 dB and more under the
// speech inside it.
class CallerPassband {
 public:
  CallerPassband();

  double filter(double x) {
    for (Biquad& section : sections_) x = section.process(x);
    return x;
  }

  // Every sample of `pcm` through a fresh passband, as values in 16-bit
  // units, not yet rounded or limited.
  static std::vector<double> filtered(const QByteArray& pcm);
  // `pcm` through a fresh passband, rounded and limited to 16 bits: how the
  // operator hears himself on the monitor, which has the transmitter's filter.
  static QByteArray bandLimited(const QByteArray& pcm);

 private:
  std::array<Biquad, 10> sections_;
};
