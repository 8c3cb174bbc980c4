#include "audio/station_signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio/pcm_samples.h"

namespace {

// A Hilbert transformer of this many taps (odd), Blackman-windowed: flat
// within a fraction of a decibel from about 300 Hz up at 24 kHz, where the
// SSB passband begins.
constexpr int kHilbertTaps = 95;
constexpr int kHilbertDelay = kHilbertTaps / 2;

std::array<double, kHilbertTaps> hilbertTaps() {
  std::array<double, kHilbertTaps> taps{};
  for (int k = 0; k < kHilbertTaps; ++k) {
    const int n = k - kHilbertDelay;
    if (n % 2 == 0) continue;
    const double window = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * k / (kHilbertTaps - 1)) +
                          0.08 * std::cos(4 * std::numbers::pi * k / (kHilbertTaps - 1));
    taps[static_cast<std::size_t>(k)] = 2 / (std::numbers::pi * n) * window;
  }
  return taps;
}

// Every component of `x` moved up by `hz` (down when negative): the real part
// of its analytic signal turned by the shift's phase.
std::vector<double> frequencyShifted(const std::vector<double>& x, double hz) {
  static const std::array<double, kHilbertTaps> taps = hilbertTaps();
  const auto n = static_cast<qsizetype>(x.size());
  std::vector<double> shifted(x.size(), 0.0);
  const double step = 2 * std::numbers::pi * hz / kPcmSampleRate;
  for (qsizetype t = 0; t < n; ++t) {
    double quadrature = 0;
    // Only the taps at an odd distance from the centre are not zero.
    for (int k = (kHilbertDelay + 1) % 2; k < kHilbertTaps; k += 2) {
      const qsizetype from = t + kHilbertDelay - k;
      if (from >= 0 && from < n) {
        quadrature += taps[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(from)];
      }
    }
    const double phase = step * static_cast<double>(t);
    shifted[static_cast<std::size_t>(t)] =
        x[static_cast<std::size_t>(t)] * std::cos(phase) - quadrature * std::sin(phase);
  }
  return shifted;
}

}  // namespace

QByteArray receivedSignal(const QByteArray& pcm, const CallerSignal& signal, double levelDb) {
  if (pcm.isEmpty()) return pcm;
  std::vector<double> samples = frequencyShifted(pcmToDoubles(pcm), signal.mistuneHz);
  const double gain = std::pow(10, std::min(0.0, levelDb) / 20);
  const double radiansPerSample = 2 * std::numbers::pi * signal.fadingHz / kPcmSampleRate;
  const double startPhase = 2 * std::numbers::pi * signal.fadingPhase;
  for (std::size_t t = 0; t < samples.size(); ++t) {
    const double fade =
        1 - signal.fadingDepth *
                (0.5 + 0.5 * std::sin(startPhase + radiansPerSample * static_cast<double>(t)));
    samples[t] *= gain * fade;
  }
  return pcmFromDoubles(samples);
}
