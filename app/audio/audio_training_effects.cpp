#include "audio/audio_training_effects.h"

#include <algorithm>
#include <cmath>

#include "audio/linear_resample.h"
#include "audio/pcm_samples.h"
#include "audio/sine_oscillator.h"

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
  return pcmFromDoubles(linearResample(pcmToDoubles(pcm), factor, resampledCount(n, factor)));
}

qsizetype AudioTrainingEffects::outputSampleCount(qsizetype inputSamples) const {
  return resampledCount(inputSamples, profile_.difficulty.playbackRate());
}

// Speed, then fading, then noise, then volume, then limiting. Worked in
// blocks: the fading gains and the noise of a block are made first, in loops
// that keep the oscillator and the filters in registers.
QByteArray AudioTrainingEffects::apply(const QByteArray& pcm) {
  if (pcm.isEmpty()) return pcm;
  const TrainingDifficulty difficulty = profile_.difficulty;
  QByteArray out = resampleLinear(pcm, difficulty.playbackRate());
  const double omega = difficulty.qsbRateHz() * kTwoPi;
  const double depth = difficulty.qsbDepth();
  const double noiseLevel = difficulty.signalNoiseLevel();
  const double volume = profile_.volume;
  SeededRandom& noiseRandom = random_.audioRandom();
  SineOscillator fading(qsbPhase_, omega / kPcmSampleRate);

  PcmBlock fade{};
  PcmBlock noise{};
  PcmBlock signal;
  const qsizetype count = pcmSampleCount(out);
  char* const samples = out.data();
  for (qsizetype start = 0; start < count; start += kPcmBlock) {
    const qsizetype block = std::min(kPcmBlock, count - start);
    fading.fill(fade.data(), block);
    if (noiseLevel != 0) {
      const double gain = shaper_->gain();
      for (qsizetype j = 0; j < block; ++j) {
        const double w = noiseRandom.nextDouble() * 2 - 1;
        noise[j] = shaper_->filter(w) * gain * 32767 * noiseLevel;
      }
    }
    pcmSamplesToDoubles(samples, start, block, signal);
    for (qsizetype j = 0; j < kPcmBlock; ++j) {
      signal[j] = (signal[j] * (1 - (fade[j] * 0.5 + 0.5) * depth) + noise[j]) * volume;
    }
    roundToPcmSamples(signal, block, samples, start);
  }

  if (difficulty.qsbRateHz() > 0) {
    const double advanced = qsbPhase_ + static_cast<double>(count) / kPcmSampleRate * omega;
    qsbPhase_ = std::fmod(advanced, kTwoPi);
    if (qsbPhase_ < 0) qsbPhase_ += kTwoPi;
  }
  return out;
}
