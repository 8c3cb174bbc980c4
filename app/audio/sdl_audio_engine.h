#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "audio/audio_engine.h"
#include "audio/voice_mixer.h"

// The engine over the process's one SDL audio device, which `init` opens at
// 24,000 Hz mono 16-bit (SDL converts when the hardware differs) and `deinit`
// closes. Any number of engine objects may share the device; without it they
// report not initialised and start nothing.
class SdlAudioEngine : public AudioEngine {
 public:
  SdlAudioEngine() = default;
  ~SdlAudioEngine() override;

  // Opens the default output device and starts mixing; throws std::runtime_error
  // with SDL's reason when no device can be opened. Does nothing when open.
  static void init();
  // Closes the device; voices still playing end and report it.
  static void deinit();
  static bool deviceOpen();
  // How many voices the device is playing (segments and beds).
  static std::size_t liveVoiceCount();
  // How many voices the device has begun to play (their first sample mixed).
  static std::uint64_t voicesStarted();
  // How long one of the device's buffers plays: a mixed sample is heard at
  // most this long after it was mixed. Zero while the device is closed.
  static std::chrono::microseconds bufferDuration();

  bool isInitialized() const override { return deviceOpen(); }
  std::unique_ptr<AudioSegment> createSegment(const QByteArray& pcm) override;
  QCoro::Task<bool> startNoiseBed(QByteArray pcm, double volume) override;
  QCoro::Task<> stopNoiseBed() override;
  void fadeNoiseBedVolume(std::chrono::milliseconds duration, double volume) override;

 private:
  std::optional<VoiceMixer::VoiceId> bedVoice_;
};
