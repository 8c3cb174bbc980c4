#pragma once

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "audio/pcm_samples.h"

// The power spectrum of a PCM buffer, summed over Hann-windowed frames of
// 4,096 samples at half overlap (a shorter buffer is one zero-padded frame).
class PcmSpectrum {
 public:
  static constexpr int kFrame = 4096;

  explicit PcmSpectrum(const QByteArray& pcm) : power_(kFrame / 2 + 1, 0.0) {
    const qsizetype count = pcmSampleCount(pcm);
    for (qsizetype start = 0; start == 0 || start + kFrame <= count; start += kFrame / 2) {
      std::vector<std::complex<double>> frame(kFrame);
      for (int i = 0; i < kFrame && start + i < count; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kFrame);
        frame[static_cast<std::size_t>(i)] = window * pcmSampleAt(pcm, start + i);
      }
      transform(frame);
      for (std::size_t bin = 0; bin < power_.size(); ++bin) power_[bin] += std::norm(frame[bin]);
    }
  }

  // The power of the bins whose centre lies from `lowHz` up to `highHz`.
  double energy(double lowHz, double highHz) const {
    double sum = 0;
    for (std::size_t bin = 0; bin < power_.size(); ++bin) {
      const double hz = static_cast<double>(bin) * kPcmSampleRate / kFrame;
      if (hz >= lowHz && hz <= highHz) sum += power_[bin];
    }
    return sum;
  }

  // The centre of the strongest bin from `lowHz` up to `highHz`.
  double peakHz(double lowHz, double highHz) const {
    double peak = -1;
    double at = 0;
    for (std::size_t bin = 0; bin < power_.size(); ++bin) {
      const double hz = static_cast<double>(bin) * kPcmSampleRate / kFrame;
      if (hz >= lowHz && hz <= highHz && power_[bin] > peak) {
        peak = power_[bin];
        at = hz;
      }
    }
    return at;
  }

  // How far the energy between `lowHz` and `highHz` lies below the energy of
  // the 300 to 2,700 Hz voice channel, in decibels.
  double decibelsUnderTheVoiceChannel(double lowHz, double highHz) const {
    return 10 * std::log10(energy(300, 2700) / std::max(energy(lowHz, highHz), 1e-300));
  }

 private:
  // In-place radix-2 FFT.
  static void transform(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
      std::size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
      const double angle = -2 * std::numbers::pi / static_cast<double>(length);
      const std::complex<double> step(std::cos(angle), std::sin(angle));
      for (std::size_t i = 0; i < n; i += length) {
        std::complex<double> w(1);
        for (std::size_t k = 0; k < length / 2; ++k) {
          const std::complex<double> u = a[i + k];
          const std::complex<double> v = a[i + k + length / 2] * w;
          a[i + k] = u + v;
          a[i + k + length / 2] = u - v;
          w *= step;
        }
      }
    }
  }

  std::vector<double> power_;
};

// The fundamental of the voiced part of `pcm`, in hertz: the median over
// frames of 1,024 samples, among those at least a third as loud as the
// loudest, of the autocorrelation peak between 60 and 400 Hz.
inline double medianPitchHz(const QByteArray& pcm) {
  constexpr int kFrame = 1024;
  constexpr int kMinLag = kPcmSampleRate / 400;
  constexpr int kMaxLag = kPcmSampleRate / 60;
  const qsizetype count = pcmSampleCount(pcm);
  std::vector<std::vector<double>> frames;
  std::vector<double> loudness;
  for (qsizetype start = 0; start + kFrame + kMaxLag <= count; start += kFrame / 2) {
    std::vector<double> frame(kFrame + kMaxLag);
    double sum = 0;
    for (int i = 0; i < kFrame + kMaxLag; ++i) {
      frame[static_cast<std::size_t>(i)] = pcmSampleAt(pcm, start + i);
      if (i < kFrame)
        sum += frame[static_cast<std::size_t>(i)] * frame[static_cast<std::size_t>(i)];
    }
    frames.push_back(std::move(frame));
    loudness.push_back(sum);
  }
  if (frames.empty()) return 0;
  const double loudest = *std::max_element(loudness.begin(), loudness.end());
  std::vector<double> pitches;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    if (loudness[f] < loudest / 3) continue;
    const std::vector<double>& x = frames[f];
    std::vector<double> similarity(kMaxLag + 2, 0.0);
    for (int lag = kMinLag; lag <= kMaxLag + 1; ++lag) {
      double c = 0;
      double e = 0;
      for (int i = 0; i < kFrame; ++i) {
        const double shifted =
            lag + i < static_cast<int>(x.size()) ? x[static_cast<std::size_t>(i + lag)] : 0;
        c += x[static_cast<std::size_t>(i)] * shifted;
        e += shifted * shifted;
      }
      similarity[static_cast<std::size_t>(lag)] = e > 0 ? c / std::sqrt(e) : 0;
    }
    const double best = *std::max_element(similarity.begin() + kMinLag, similarity.end());
    // The shortest lag that comes close to the best, so that a period is not
    // mistaken for its double.
    int bestLag = kMinLag;
    for (int lag = kMinLag + 1; lag <= kMaxLag; ++lag) {
      const double here = similarity[static_cast<std::size_t>(lag)];
      if (here >= 0.9 * best && here >= similarity[static_cast<std::size_t>(lag - 1)] &&
          here >= similarity[static_cast<std::size_t>(lag + 1)]) {
        bestLag = lag;
        break;
      }
    }
    pitches.push_back(static_cast<double>(kPcmSampleRate) / bestLag);
  }
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return pitches[pitches.size() / 2];
}
