#include "audio/audio_player.h"

#include <exception>
#include <utility>

#include "async/fire_and_forget.h"
#include "audio/caller_passband.h"
#include "audio/noise_bed.h"
#include "audio/pcm_samples.h"
#include "audio/sdl_audio_engine.h"
#include "common/error_text.h"
#include "logging/app_logger.h"

namespace {

using namespace std::chrono_literals;

constexpr Milliseconds kDuckFade = 30ms;
constexpr Milliseconds kReleaseFade = 350ms;
constexpr double kCallerDuck = 0.45;

QString tag() {
  return QStringLiteral("audio.player");
}

// Disposal of a segment that has ended or been dropped; audio trouble stays here.
QCoro::Task<> disposeSegment(std::unique_ptr<AudioSegment> segment, bool stopVoice) {
  if (stopVoice) {
    try {
      QCoro::Task<> stopping = segment->stop();
      co_await std::move(stopping);
    } catch (...) {
    }
  }
  try {
    QCoro::Task<> disposing = segment->dispose();
    co_await std::move(disposing);
  } catch (...) {
  }
}

QCoro::Task<> stopBedQuietly(AudioEngine& engine) {
  try {
    QCoro::Task<> stopping = engine.stopNoiseBed();
    co_await std::move(stopping);
  } catch (...) {
  }
}

}  // namespace

AudioPlayer::AudioPlayer() : AudioPlayer(std::make_unique<SdlAudioEngine>(), Scheduler::real()) {}

AudioPlayer::AudioPlayer(std::unique_ptr<AudioEngine> engine, Scheduler& scheduler)
    : engine_(std::move(engine)), scheduler_(scheduler) {}

AudioPlayer::~AudioPlayer() {
  if (active_) {
    active_->watchdog.cancel();
    active_->finishedSubscription.cancel();
  }
}

AudioPlayer::Microseconds AudioPlayer::playingTime(qint64 byteCount) {
  return Microseconds(byteCount / 2 * 1'000'000 / 24'000);
}

void AudioPlayer::addAudioData(const QByteArray& pcm, AudioClipOptions options) {
  if (stopped_ || pcm.isEmpty()) return;
  ensureNoiseBed();
  if (options.isResetCurrentStream) reset();
  QByteArray processed = options.isMyAudio ? onMonitor(pcm) : callerChain_ ? asHeard(pcm) : pcm;
  ListenerList<OfferedClip>::deliver(
      clipListeners_.snapshot(), OfferedClip{pcm, options.isMyAudio, options.isResetCurrentStream});
  pending_.push_back(PendingSegment{std::move(processed), options.isMyAudio});
  pump();
}

QByteArray AudioPlayer::asHeard(const QByteArray& pcm) {
  if (engine_->needsSamples()) return callerChain_->process(pcm);
  return silentPcm(callerChain_->effects().outputSampleCount(pcmSampleCount(pcm)));
}

QByteArray AudioPlayer::onMonitor(const QByteArray& pcm) const {
  if (engine_->needsSamples()) return CallerPassband::bandLimited(pcm);
  return silentPcm(pcmSampleCount(pcm));
}

void AudioPlayer::pump() {
  ensureNoiseBed();
  if (stopped_ || active_ || pending_.empty()) return;
  PendingSegment next = std::move(pending_.front());
  pending_.pop_front();
  startSegment(std::move(next));
}

void AudioPlayer::startSegment(PendingSegment pending) {
  if (!engine_->isInitialized()) {
    log().warn(QStringLiteral("audio engine not initialized, dropping segment"), tag());
    return;
  }
  std::unique_ptr<AudioSegment> segment;
  try {
    segment = engine_->createSegment(pending.pcm);
  } catch (...) {
    log().error(QStringLiteral("failed to queue audio segment"), tag(),
                errorText(std::current_exception()));
    pump();
    if (!active_) releaseBed();
    return;
  }

  const qint64 token = ++generation_;
  active_ = std::make_unique<ActiveSegment>();
  active_->segment = std::move(segment);
  AudioSegment& started = *active_->segment;
  duckBedFor(pending.isMyAudio);
  active_->finishedSubscription =
      started.subscribeFinished([this, token] { onSegmentFinished(token); });
  const auto watchdogDelay =
      std::chrono::ceil<Milliseconds>(playingTime(pending.pcm.size()) + kWatchdogMargin);
  active_->watchdog =
      scheduler_.singleShot(watchdogDelay, [this, token] { onSegmentFinished(token); });

  try {
    started.start();
  } catch (...) {
    log().error(QStringLiteral("failed to play audio segment"), tag(),
                errorText(std::current_exception()));
    onSegmentFinished(token);
    return;
  }
  if (!started.hasVoice()) {
    log().warn(QStringLiteral("audio voice could not be allocated, skipping segment"), tag());
    onSegmentFinished(token);
  }
}

void AudioPlayer::onSegmentFinished(qint64 token) {
  if (token != generation_) return;
  if (std::unique_ptr<ActiveSegment> finished = std::exchange(active_, nullptr)) {
    finished->watchdog.cancel();
    finished->finishedSubscription.cancel();
    fireAndForget(disposeSegment(std::move(finished->segment), false));
  }
  pump();
  if (!active_) releaseBed();
}

void AudioPlayer::reset() {
  ++generation_;
  pending_.clear();
  if (std::unique_ptr<ActiveSegment> dropped = std::exchange(active_, nullptr)) {
    dropped->watchdog.cancel();
    dropped->finishedSubscription.cancel();
    fireAndForget(disposeSegment(std::move(dropped->segment), true));
  }
  if (!stopped_) releaseBed();
}

double AudioPlayer::bedLevel() const {
  return profile_ ? profile_->difficulty.noiseBedLevel() : 0.0;
}

void AudioPlayer::duckBedFor(bool isMyAudio) {
  if (profile_)
    engine_->fadeNoiseBedVolume(kDuckFade, bedLevel() * (isMyAudio ? 0.0 : kCallerDuck));
}

void AudioPlayer::releaseBed() {
  if (profile_) engine_->fadeNoiseBedVolume(kReleaseFade, bedLevel());
}

void AudioPlayer::ensureNoiseBed() {
  if (bedStartPending_ && !bedStarting_ && engine_->isInitialized()) {
    fireAndForget(startNoiseBed());
  }
}

QCoro::Task<> AudioPlayer::startNoiseBed() {
  if (!bedPcm_ || !profile_) {
    bedStartPending_ = false;
    co_return;
  }
  bedStarting_ = true;
  std::weak_ptr<bool> alive = alive_;
  bool ok = false;
  try {
    QCoro::Task<bool> starting = engine_->startNoiseBed(*bedPcm_, bedLevel());
    ok = co_await std::move(starting);
  } catch (...) {
    ok = false;
  }
  if (alive.expired()) co_return;
  bedStarting_ = false;
  if (bedStartPending_) bedStartPending_ = !ok;
}

QCoro::Task<> AudioPlayer::startPlay() {
  reset();
  stopped_ = false;
  if (profile_) {
    bedStartPending_ = true;
    ensureNoiseBed();
  }
  co_return;
}

void AudioPlayer::stopPlay() {
  reset();
  stopped_ = true;
  bedStartPending_ = false;
  fireAndForget(stopBedQuietly(*engine_));
}

void AudioPlayer::setTrainingProfile(const std::optional<AudioTrainingProfile>& profile) {
  profile_ = profile;
  callerChain_.reset();
  if (profile) callerChain_.emplace(*profile);
  bedPcm_ = std::nullopt;
  if (profile) {
    bedPcm_ = engine_->needsSamples()
                  ? generateNoiseBedPcm(profile->audioSeed, profile->difficulty.noiseBurstRate())
                  : QByteArray();
  }
  if (stopped_) {
    bedStartPending_ = false;
  } else if (!profile) {
    bedStartPending_ = false;
    fireAndForget(stopBedQuietly(*engine_));
  } else {
    bedStartPending_ = true;
    ensureNoiseBed();
  }
}
