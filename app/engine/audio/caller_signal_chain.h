#pragma once

#include <QByteArray>

#include "audio/audio_training_effects.h"
#include "audio/audio_training_profile.h"

// What a caller's utterance goes through before it is queued: the run's
// training effects, the SSB passband the operator's receiver hears him
// through, the operator's volume and a soft limiter. The effects run at unit
// volume and the volume follows the passband: both are linear, so the order
// changes nothing but where the limiting happens, which is last, after every
// gain, so that no sample clips at any volume the settings allow.
class CallerSignalChain {
 public:
  explicit CallerSignalChain(const AudioTrainingProfile& profile);

  // A processed copy of `pcm`; an empty buffer is returned as it is and moves
  // the effects on by nothing.
  QByteArray process(const QByteArray& pcm);

  const AudioTrainingEffects& effects() const { return effects_; }

 private:
  AudioTrainingEffects effects_;
  double volume_;
};
