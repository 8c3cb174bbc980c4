#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "audio/audio_engine.h"
#include "audio/audio_training_profile.h"
#include "audio/caller_signal_chain.h"
#include "common/listener_list.h"
#include "common/scheduler.h"
#include "common/subscription.h"

// How the player takes one utterance.
struct AudioClipOptions {
  // The operator's own voice: played without the training effects, through
  // the monitor's passband.
  bool isMyAudio = false;
  // Everything queued or playing is dropped first.
  bool isResetCurrentStream = false;
};

// Plays the utterances of a training run strictly one after another over a
// looping band-noise bed, which it lowers while anyone speaks: to 45 % of its
// level under a caller, to silence under the operator. Callers' audio goes
// through the run's training effects and the receiver's passband; the
// operator's own audio, which he hears on his monitor, only through the
// passband of his transmitter.
// Everything runs on the UI thread.
class AudioPlayer {
 public:
  using Microseconds = std::chrono::microseconds;

  // An utterance as it was offered, before any effects.
  struct OfferedClip {
    QByteArray pcm;
    bool isMyAudio = false;
    bool isResetCurrentStream = false;
  };
  using ClipListener = std::function<void(const OfferedClip&)>;

  // The SDL engine on the real scheduler.
  AudioPlayer();
  AudioPlayer(std::unique_ptr<AudioEngine> engine, Scheduler& scheduler);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Offers an utterance. Ignored while stopped or when empty.
  void addAudioData(const QByteArray& pcm, AudioClipOptions options = {});
  // Cuts off what is playing and drops everything queued; playback goes on.
  void silence() { reset(); }
  // Calls `listener` with every utterance the player accepts, as it was
  // offered, once it has been processed and is about to be queued.
  Subscription subscribeClipOffered(ClipListener listener) {
    return clipListeners_.add(std::move(listener));
  }
  // Begins a run's playback (and its noise bed, when a profile is installed).
  QCoro::Task<> startPlay();
  // Ends playback: drops everything and stops the bed.
  void stopPlay();
  // Installs the run's effects and noise bed, or removes them.
  void setTrainingProfile(const std::optional<AudioTrainingProfile>& profile);
  const std::optional<AudioTrainingProfile>& trainingProfile() const { return profile_; }
  // Whether the engine needs the values of the samples it is given; when it
  // does not, only the length of an utterance matters.
  bool needsSamples() const { return engine_->needsSamples(); }
  // Whether an utterance is playing or waiting.
  bool isPlaying() const { return active_ != nullptr || !pending_.empty(); }

  // Playing time of a PCM buffer: whole samples at 24,000 Hz.
  static Microseconds playingTime(qint64 byteCount);
  // How long past its playing time an utterance may take before it counts as
  // finished anyway.
  static constexpr Microseconds kWatchdogMargin = std::chrono::seconds(3);

 private:
  struct PendingSegment {
    QByteArray pcm;
    bool isMyAudio = false;
  };
  struct ActiveSegment {
    std::unique_ptr<AudioSegment> segment;
    ScheduledTimer watchdog;
    Subscription finishedSubscription;
  };

  // The caller's utterance through his signal chain, or just its length in
  // silence for an engine that does not play samples.
  QByteArray asHeard(const QByteArray& pcm);
  // The operator's own audio as his monitor plays it.
  QByteArray onMonitor(const QByteArray& pcm) const;
  void pump();
  void startSegment(PendingSegment pending);
  void onSegmentFinished(qint64 token);
  void reset();
  void duckBedFor(bool isMyAudio);
  void releaseBed();
  void ensureNoiseBed();
  QCoro::Task<> startNoiseBed();
  double bedLevel() const;

  std::unique_ptr<AudioEngine> engine_;
  Scheduler& scheduler_;
  ListenerList<OfferedClip> clipListeners_;
  std::deque<PendingSegment> pending_;
  std::unique_ptr<ActiveSegment> active_;
  qint64 generation_ = 0;
  bool stopped_ = true;
  std::optional<AudioTrainingProfile> profile_;
  std::optional<CallerSignalChain> callerChain_;
  std::optional<QByteArray> bedPcm_;
  bool bedStartPending_ = false;
  bool bedStarting_ = false;
  // Lets a bed start that outlives the player find out.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
