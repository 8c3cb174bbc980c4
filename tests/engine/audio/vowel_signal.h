#pragma once

#include <QByteArray>
#include <cmath>
#include <numbers>

#include "engine/audio/pcm_spectrum.h"
#include "engine/audio/pcm_test_signals.h"

// One second of a 120 Hz voice whose one formant sits at 1 kHz: a pulse
// train through a resonator, as a vowel is the voice's buzz through the
// shape of the mouth.
inline QByteArray vowel() {
  const double radius = 0.97;
  const double angle = 2 * std::numbers::pi * 1000 / kPcmSampleRate;
  double y1 = 0;
  double y2 = 0;
  return pcmOf(kPcmSampleRate, [&](qsizetype i) {
    const double pulse = i % (kPcmSampleRate / 120) == 0 ? 1.0 : 0.0;
    const double y = pulse + 2 * radius * std::cos(angle) * y1 - radius * radius * y2;
    y2 = y1;
    y1 = y;
    return roundToPcmSample(y * 600);
  });
}

// The frequency around which the energy between 500 Hz and 2 kHz centres.
inline double formantHz(const QByteArray& pcm) {
  const PcmSpectrum spectrum(pcm);
  double weighted = 0;
  double total = 0;
  for (double low = 500; low < 2000; low += 50) {
    const double energy = spectrum.energy(low, low + 50);
    weighted += energy * (low + 25);
    total += energy;
  }
  return weighted / total;
}
