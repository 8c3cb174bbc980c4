#pragma once

#include <QStringList>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "audio/audio_engine.h"
#include "audio/voice_mixer.h"
#include "common/subscription.h"

class AudioRecorder;

// The engine over the process's one SDL audio device, which `init` opens at
// 24,000 Hz mono 16-bit (SDL converts when the hardware differs) and `deinit`
// closes. Any number of engine objects may share the device; without it they
// report not initialised and start nothing. An engine's noise bed outlives the
// device: when the device is opened again, the bed plays on at its level.
class SdlAudioEngine : public AudioEngine {
 public:
  SdlAudioEngine();
  ~SdlAudioEngine() override;

  // Opens the playback device of that name, or the system's default when the
  // name is empty, and starts mixing; throws std::runtime_error with SDL's
  // reason when it cannot be opened. Does nothing when a device is open.
  static void init(const QString& deviceName = QString());
  // Closes the device; voices still playing end and report it.
  static void deinit();
  static bool deviceOpen();
  // Whether the system took the open device away (unplugged, or its sound
  // server went away): it is still open but plays nothing.
  static bool deviceRemoved();
  // How many buffers the open device has asked the mixer for.
  static std::uint64_t bufferRequests();
  // The names of the system's playback devices now; none when the driver
  // cannot be started.
  static QStringList playbackDeviceNames();
  // How many voices the device is playing (segments and beds).
  static std::size_t liveVoiceCount();
  // How many voices the device has begun to play (their first sample mixed).
  static std::uint64_t voicesStarted();
  // How long one of the device's buffers plays: a mixed sample is heard at
  // most this long after it was mixed. Zero while the device is closed.
  static std::chrono::microseconds bufferDuration();

  // Hands every buffer the device plays, as it was given to the device, to
  // `recorder` from now on; none stops that. Once this returns, the audio
  // thread no longer uses the previous recorder. Recording goes on across a
  // reopened device.
  static void setRecorder(AudioRecorder* recorder);

  bool isInitialized() const override { return deviceOpen(); }
  std::unique_ptr<AudioSegment> createSegment(const QByteArray& pcm) override;
  QCoro::Task<bool> startNoiseBed(QByteArray pcm, double volume) override;
  QCoro::Task<> stopNoiseBed() override;
  void fadeNoiseBedVolume(std::chrono::milliseconds duration, double volume) override;

 private:
  void playBed();

  std::optional<VoiceMixer::VoiceId> bedVoice_;
  // The bed to play again on a reopened device, and the level it was last
  // given; empty when no bed is on.
  QByteArray bedPcm_;
  float bedVolume_ = 0.0f;
  Subscription reopened_;
};
