#include "audio/audio_training_effects.h"

#include <algorithm>
#include <cmath>

#include "audio/pcm_samples.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

bool resamples(double factor) {
  return factor > 1.001;
}

qsizetype resampledCount(qsizetype samples, double factor) {
  if (!resamples(factor) || samples == 0) return samples;
  return std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(samples / factor)));
}

}  // namespace

AudioTrainingEffects::AudioTrainingEffects(const AudioTrainingProfile& profile)
    : profile_(profile), random_(profile.audioSeed) {
  if (profile.difficulty.signalNoiseLevel() != 0) shaper_.emplace();
}

QByteArray AudioTrainingEffects::resampleLinear(const QByteArray& pcm, double factor) {
  if (!resamples(factor)) return QByteArray(pcm.constData(), pcm.size());
  const qsizetype n = pcmSampleCount(pcm);
  if (n == 0) return {};
  const qsizetype count = resampledCount(n, factor);
  QByteArray out(count * 2, Qt::Uninitialized);
  char* const samples = out.data();
  const char* const input = pcm.constData();
  for (qsizetype i = 0; i < count; ++i) {
    const double position = static_cast<double>(i) * factor;
    const qsizetype before = std::min(static_cast<qsizetype>(std::floor(position)), n - 1);
    const qsizetype after = std::min(before + 1, n - 1);
    const int s0 = pcmSampleAt(input, before);
    const int s1 = pcmSampleAt(input, after);
    const double value = s0 + (s1 - s0) * (position - static_cast<double>(before));
    setPcmSampleAt(samples, i, roundToPcmSample(value));
  }
  return out;
}

qsizetype AudioTrainingEffects::outputSampleCount(qsizetype inputSamples) const {
  return resampledCount(inputSamples, profile_.difficulty.playbackRate());
}

// Speed, then fading, then noise, then volume, then limiting.
QByteArray AudioTrainingEffects::apply(const QByteArray& pcm) {
  if (pcm.isEmpty()) return pcm;
  const TrainingDifficulty difficulty = profile_.difficulty;
  QByteArray out = resampleLinear(pcm, difficulty.playbackRate());
  const double omega = difficulty.qsbRateHz() * kTwoPi;
  const double depth = difficulty.qsbDepth();
  const double noiseLevel = difficulty.signalNoiseLevel();
  SeededRandom& noiseRandom = random_.audioRandom();

  const qsizetype count = pcmSampleCount(out);
  char* const samples = out.data();
  for (qsizetype k = 0; k < count; ++k) {
    const double fade = std::sin(static_cast<double>(k) / kPcmSampleRate * omega + qsbPhase_);
    double noise = 0;
    if (noiseLevel != 0) {
      const double w = noiseRandom.nextDouble() * 2 - 1;
      noise = shaper_->filter(w) * shaper_->gain() * 32767 * noiseLevel;
    }
    const double s = pcmSampleAt(samples, k);
    const double v = (s * (1 - (fade * 0.5 + 0.5) * depth) + noise) * profile_.volume;
    setPcmSampleAt(samples, k, roundToPcmSample(v));
  }

  if (difficulty.qsbRateHz() > 0) {
    const double advanced = qsbPhase_ + static_cast<double>(count) / kPcmSampleRate * omega;
    qsbPhase_ = std::fmod(advanced, kTwoPi);
    if (qsbPhase_ < 0) qsbPhase_ += kTwoPi;
  }
  return out;
}
