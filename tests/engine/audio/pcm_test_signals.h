#pragma once

#include <QByteArray>
#include <cmath>
#include <functional>
#include <numbers>

#include "audio/pcm_samples.h"

// A buffer of `count` samples given by `sampleAt(index)`.
inline QByteArray pcmOf(qsizetype count, const std::function<int(qsizetype)>& sampleAt) {
  QByteArray pcm(count * 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < count; ++i) setPcmSampleAt(pcm.data(), i, sampleAt(i));
  return pcm;
}

inline QByteArray constantPcm(qsizetype count, int value) {
  return pcmOf(count, [value](qsizetype) { return value; });
}

inline QByteArray sinePcm(qsizetype count, double frequency, double amplitude) {
  return pcmOf(count, [=](qsizetype i) {
    return roundToPcmSample(amplitude *
                            std::sin(2 * std::numbers::pi * frequency * i / kPcmSampleRate));
  });
}

inline double pcmRms(const QByteArray& pcm) {
  double sum = 0;
  for (qsizetype i = 0; i < pcmSampleCount(pcm); ++i) {
    const double s = pcmSampleAt(pcm, i);
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(pcmSampleCount(pcm)));
}
