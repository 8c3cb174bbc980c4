#include "audio/audio_training_effects.h"

#include <algorithm>
#include <cmath>

#include "audio/overlap_add.h"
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
    : profile_(profile),
      random_(profile.audioSeed),
      fading_(0, profile.difficulty.qsbRateHz() * kTwoPi / kPcmSampleRate) {
  if (profile.difficulty.signalNoiseLevel() != 0) shaper_.emplace();
}

qsizetype AudioTrainingEffects::outputSampleCount(qsizetype inputSamples) const {
  return resampledCount(inputSamples, profile_.difficulty.playbackRate());
}

// Speed, then fading, then noise, then volume, then limiting. The speech is
// sped up by waveform-similarity overlap-add, which shortens it and leaves its
// pitch and formants as they were; then, a block at a time, the fading gains and the noise of a
// block are made, each in a loop of its own that keeps its state in
// registers, and written straight to the output.
QByteArray AudioTrainingEffects::apply(const QByteArray& pcm) {
  if (pcm.isEmpty()) return pcm;
  const TrainingDifficulty difficulty = profile_.difficulty;
  const double factor = difficulty.playbackRate();
  const double omega = difficulty.qsbRateHz() * kTwoPi;
  const double depth = difficulty.qsbDepth();
  const double noiseScale = shaper_ ? shaper_->gain() * 32767 * difficulty.signalNoiseLevel() : 0;
  const double volume = profile_.volume;
  SeededRandom& noiseRandom = random_.audioRandom();
  fading_.restart(qsbPhase_);

  const qsizetype inputCount = pcmSampleCount(pcm);
  const bool speeds = resamples(factor);
  const qsizetype count = outputSampleCount(inputCount);
  // Without a change of speed the output is the input worked in place (an odd
  // last byte stays as it is).
  QByteArray out =
      speeds ? QByteArray(count * 2, Qt::Uninitialized) : QByteArray(pcm.constData(), pcm.size());
  const std::vector<double> faster =
      speeds ? tempoChanged(pcmToDoubles(pcm), count) : std::vector<double>();
  char* const samples = out.data();
  PcmBlock fade{};
  PcmBlock noise{};
  PcmBlock signal;
  for (qsizetype start = 0; start < count; start += kPcmBlock) {
    const qsizetype block = std::min(kPcmBlock, count - start);
    if (speeds) {
      std::copy_n(faster.begin() + start, block, signal.begin());
      std::fill(signal.begin() + block, signal.end(), 0.0);
    } else {
      pcmSamplesToDoubles(samples, start, block, signal);
    }
    fading_.fill(fade.data(), block);
    if (shaper_) {
      for (qsizetype j = 0; j < block; ++j) noise[j] = noiseRandom.nextDouble() * 2 - 1;
      shaper_->filter(noise.data(), noise.data(), block);
    }
    for (qsizetype j = 0; j < kPcmBlock; ++j) {
      signal[j] =
          (signal[j] * (1 - (fade[j] * 0.5 + 0.5) * depth) + noise[j] * noiseScale) * volume;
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
