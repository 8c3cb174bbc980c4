#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <chrono>
#include <functional>
#include <memory>

#include "common/subscription.h"

// One utterance prepared for playing once. All audio is PCM: 16-bit signed
// little-endian mono at 24,000 Hz.
class AudioSegment {
 public:
  virtual ~AudioSegment() = default;

  // Plays the segment once at full volume.
  virtual void start() = 0;
  // Stops the voice; completes at once when it was never started.
  virtual QCoro::Task<> stop() = 0;
  // Frees the segment and any voice still playing it.
  virtual QCoro::Task<> dispose() = 0;
  // Whether a voice is playing the segment.
  virtual bool hasVoice() const = 0;
  // Calls `listener` from the event loop once playback has ended.
  virtual Subscription subscribeFinished(std::function<void()> listener) = 0;
};

// The sound output the player drives: one-shot segments and a looping noise bed.
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // Whether an audio device is open.
  virtual bool isInitialized() const = 0;
  // Whether the values of the samples given to it matter. An engine that only
  // keeps time needs their number, so the player and the run spare themselves
  // the work of computing them.
  virtual bool needsSamples() const { return true; }
  // Prepares `pcm` for playing once; throws when it cannot.
  virtual std::unique_ptr<AudioSegment> createSegment(const QByteArray& pcm) = 0;
  // Replaces any running bed with `pcm` looped at `volume`. False when the bed
  // could not be started or a newer start or stop superseded this one.
  virtual QCoro::Task<bool> startNoiseBed(QByteArray pcm, double volume) = 0;
  // Stops and frees the bed, if any.
  virtual QCoro::Task<> stopNoiseBed() = 0;
  // Moves the bed's volume linearly to `volume` over `duration`; nothing when
  // no bed is playing. Never throws.
  virtual void fadeNoiseBedVolume(std::chrono::milliseconds duration, double volume) = 0;
};
