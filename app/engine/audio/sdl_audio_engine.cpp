#include "audio/sdl_audio_engine.h"

#include <SDL.h>

#include <QString>
#include <atomic>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "audio/audio_recorder.h"
#include "common/channel.h"
#include "common/listener_list.h"
#include "common/scheduler.h"

namespace {

using namespace std::chrono_literals;
using VoiceId = VoiceMixer::VoiceId;

// How often the UI thread collects the voices the audio thread has finished.
constexpr Milliseconds kCollectInterval = 10ms;
// 256 frames are 10.7 ms: from Enter to the first sample of the operator's
// clip leaving the device stays under 30 ms, this buffer included.
constexpr Uint16 kBufferFrames = 256;

// The one audio device of the process. Everything here but the mixer's mixing
// side belongs to the UI thread.
struct Device {
  SDL_AudioDeviceID id = 0;
  // Sample frames per buffer, as the device granted them.
  int bufferFrames = 0;
  std::unique_ptr<VoiceMixer> mixer;
  ScheduledTimer collector;
  std::unordered_map<VoiceId, std::function<void()>> endHandlers;
  // The engines whose beds play again when a device is opened.
  ListenerList<bool> opened;
};

// Buffers the audio thread has mixed; a relaxed count that never blocks it.
std::atomic<std::uint64_t> mixedBuffers{0};
// Where the audio thread copies what it has mixed, if anywhere. Stored with
// release by the UI thread and loaded with acquire by the audio thread, which
// thus sees the recorder whole.
std::atomic<AudioRecorder*> recorder{nullptr};

Device& device() {
  // Never destroyed: it may hold timers of the event loop, which is gone at exit.
  static Device* instance = new Device();
  return *instance;
}

void SDLCALL fillAudio(void* userdata, Uint8* stream, int length) {
  auto* samples = reinterpret_cast<qint16*>(stream);
  static_cast<VoiceMixer*>(userdata)->mix(samples, length / 2);
  if (AudioRecorder* tap = recorder.load(std::memory_order_acquire))
    tap->capture(samples, length / 2);
  mixedBuffers.fetch_add(1, std::memory_order_relaxed);
}

void reportEnded(const std::vector<VoiceId>& ids) {
  for (VoiceId id : ids) {
    auto& handlers = device().endHandlers;
    auto found = handlers.find(id);
    if (found == handlers.end()) continue;
    auto handler = std::move(found->second);
    handlers.erase(found);
    handler();
  }
}

void collect() {
  Device& d = device();
  if (!d.mixer) return;
  reportEnded(d.mixer->collectEnded());
  if (d.mixer && d.mixer->liveCount() == 0) d.collector.cancel();
}

void watchVoice(VoiceId id, std::function<void()> onEnded) {
  Device& d = device();
  if (onEnded) d.endHandlers[id] = std::move(onEnded);
  if (!d.collector.isActive()) d.collector = Scheduler::real().periodic(kCollectInterval, collect);
}

VoiceMixer* openMixer() {
  return device().mixer.get();
}

class SdlAudioSegment : public AudioSegment {
 public:
  explicit SdlAudioSegment(QByteArray pcm) : pcm_(std::move(pcm)) {}
  ~SdlAudioSegment() override { stopVoice(); }

  void start() override {
    VoiceMixer* mixer = openMixer();
    if (!mixer) throw std::runtime_error("audio device is not open");
    if (state_->voice) throw std::logic_error("audio segment already started");
    state_->voice = mixer->play(pcm_, 1.0f, false);
    if (!state_->voice) return;
    std::weak_ptr<State> weakState = state_;
    watchVoice(*state_->voice, [weakState] {
      auto state = weakState.lock();
      if (!state) return;
      ListenerList<bool>::deliver(state->listeners.snapshot(), true);
    });
  }

  QCoro::Task<> stop() override {
    stopVoice();
    co_return;
  }

  QCoro::Task<> dispose() override {
    stopVoice();
    pcm_.clear();
    co_return;
  }

  bool hasVoice() const override {
    VoiceMixer* mixer = openMixer();
    return mixer && state_->voice && mixer->isLive(*state_->voice);
  }

  Subscription subscribeFinished(std::function<void()> listener) override {
    return state_->listeners.add([listener = std::move(listener)](const bool&) { listener(); });
  }

 private:
  struct State {
    std::optional<VoiceId> voice;
    ListenerList<bool> listeners;
  };

  void stopVoice() {
    VoiceMixer* mixer = openMixer();
    if (mixer && state_->voice) mixer->stop(*state_->voice);
  }

  QByteArray pcm_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

SdlAudioEngine::SdlAudioEngine()
    : reopened_(device().opened.add([this](const bool&) {
        bedVoice_.reset();
        if (!bedPcm_.isEmpty()) playBed();
      })) {}

SdlAudioEngine::~SdlAudioEngine() {
  VoiceMixer* mixer = openMixer();
  if (mixer && bedVoice_) mixer->stop(*bedVoice_);
}

void SdlAudioEngine::init(const QString& deviceName) {
  Device& d = device();
  if (d.id != 0) return;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw std::runtime_error(std::string("SDL audio init failed: ") + SDL_GetError());
  }
  auto mixer = std::make_unique<VoiceMixer>();
  SDL_AudioSpec wanted{};
  wanted.freq = VoiceMixer::kSampleRate;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = fillAudio;
  wanted.userdata = mixer.get();
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  const QByteArray name = deviceName.toUtf8();
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(name.isEmpty() ? nullptr : name.constData(), 0, &wanted, &obtained, 0);
  if (id == 0) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("no audio device could be opened: " + reason);
  }
  d.id = id;
  d.bufferFrames = obtained.samples;
  d.mixer = std::move(mixer);
  mixedBuffers.store(0, std::memory_order_relaxed);
  SDL_PauseAudioDevice(id, 0);
  ListenerList<bool>::deliver(d.opened.snapshot(), true);
}

void SdlAudioEngine::deinit() {
  Device& d = device();
  if (d.id == 0) return;
  // Closing waits for the audio thread, so the mixer is ours alone afterwards.
  SDL_CloseAudioDevice(d.id);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.id = 0;
  std::vector<std::function<void()>> endHandlers;
  for (VoiceId id : d.mixer->releaseAll()) {
    auto found = d.endHandlers.find(id);
    if (found == d.endHandlers.end()) continue;
    endHandlers.push_back(std::move(found->second));
    d.endHandlers.erase(found);
  }
  d.mixer.reset();
  d.collector.cancel();
  // The voices' ends are reported like any other, from the event loop. Their
  // handlers leave the table now: a reopened device numbers its voices afresh.
  postToEventLoop([endHandlers = std::move(endHandlers)] {
    for (const auto& handler : endHandlers) handler();
  });
}

void SdlAudioEngine::setRecorder(AudioRecorder* next) {
  recorder.store(next, std::memory_order_release);
  // SDL runs the callback under the device's lock: once we have held it, a
  // callback that was still using the previous recorder has returned.
  if (const SDL_AudioDeviceID id = device().id; id != 0) {
    SDL_LockAudioDevice(id);
    SDL_UnlockAudioDevice(id);
  }
}

bool SdlAudioEngine::deviceOpen() {
  return device().id != 0;
}

bool SdlAudioEngine::deviceRemoved() {
  const Device& d = device();
  return d.id != 0 && SDL_GetAudioDeviceStatus(d.id) == SDL_AUDIO_STOPPED;
}

std::uint64_t SdlAudioEngine::bufferRequests() {
  return deviceOpen() ? mixedBuffers.load(std::memory_order_relaxed) : 0;
}

QStringList SdlAudioEngine::playbackDeviceNames() {
  QStringList names;
  // Counted, so that this keeps an open device's subsystem up.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
  const int count = SDL_GetNumAudioDevices(0);
  for (int index = 0; index < count; ++index) {
    if (const char* name = SDL_GetAudioDeviceName(index, 0)) names.append(QString::fromUtf8(name));
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return names;
}

std::size_t SdlAudioEngine::liveVoiceCount() {
  VoiceMixer* mixer = openMixer();
  return mixer ? mixer->liveCount() : 0;
}

std::uint64_t SdlAudioEngine::voicesStarted() {
  VoiceMixer* mixer = openMixer();
  return mixer ? mixer->voicesStarted() : 0;
}

std::chrono::microseconds SdlAudioEngine::bufferDuration() {
  const Device& d = device();
  if (d.id == 0) return {};
  return std::chrono::microseconds(std::int64_t{d.bufferFrames} * 1'000'000 /
                                   VoiceMixer::kSampleRate);
}

std::unique_ptr<AudioSegment> SdlAudioEngine::createSegment(const QByteArray& pcm) {
  return std::make_unique<SdlAudioSegment>(pcm);
}

QCoro::Task<bool> SdlAudioEngine::startNoiseBed(QByteArray pcm, double volume) {
  co_await stopNoiseBed();
  if (!openMixer() || pcm.isEmpty()) co_return false;
  // The mixer plays straight from memory, so there is no load to wait for and
  // nothing can supersede this start before it plays.
  bedPcm_ = std::move(pcm);
  bedVolume_ = static_cast<float>(volume);
  playBed();
  if (!bedVoice_) bedPcm_.clear();
  co_return bedVoice_.has_value();
}

void SdlAudioEngine::playBed() {
  VoiceMixer* mixer = openMixer();
  if (!mixer) return;
  bedVoice_ = mixer->play(bedPcm_, bedVolume_, true);
  if (bedVoice_) watchVoice(*bedVoice_, nullptr);
}

QCoro::Task<> SdlAudioEngine::stopNoiseBed() {
  bedPcm_.clear();
  const std::optional<VoiceId> voice = std::exchange(bedVoice_, std::nullopt);
  VoiceMixer* mixer = openMixer();
  if (mixer && voice) mixer->stop(*voice);
  co_return;
}

void SdlAudioEngine::fadeNoiseBedVolume(std::chrono::milliseconds duration, double volume) {
  VoiceMixer* mixer = openMixer();
  if (!mixer || !bedVoice_) return;
  const qint64 samples = duration.count() * VoiceMixer::kSampleRate / 1000;
  bedVolume_ = static_cast<float>(volume);
  mixer->fade(*bedVoice_, bedVolume_, samples);
}
