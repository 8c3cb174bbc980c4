#pragma once

#include <QByteArray>
#include <optional>

#include "audio/audio_training_profile.h"
#include "audio/sine_oscillator.h"
#include "audio/ssb_noise_shaper.h"
#include "random/session_random.h"

// What the difficulty does to every caller's utterance: faster speech (at
// the speaker's own pitch), fading, band noise in the signal, and the operator's volume. One
// object serves a whole run: its noise and fading run on from one utterance to
// the next, so the same run sounds the same when replayed.
class AudioTrainingEffects {
 public:
  explicit AudioTrainingEffects(const AudioTrainingProfile& profile);

  // A processed copy of `pcm`; an empty buffer is returned as it is and moves
  // nothing on.
  QByteArray apply(const QByteArray& pcm);

  // The number of samples `apply` makes of `inputSamples`.
  qsizetype outputSampleCount(qsizetype inputSamples) const;

  const AudioTrainingProfile& profile() const { return profile_; }
  // Radians in [0, 2π).
  double qsbPhase() const { return qsbPhase_; }

 private:
  AudioTrainingProfile profile_;
  SessionRandom random_;
  std::optional<SsbNoiseShaper> shaper_;
  SineOscillator fading_;
  double qsbPhase_ = 0;
};
