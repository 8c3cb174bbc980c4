#include "main_app/audio_boot.h"

#include <stdexcept>

#include "audio/sdl_audio_engine.h"
#include "audio/sdl_sound_device.h"
#include "audio/sound_output.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("audio.soloud");

bool audioDisabledByEnvironment() {
  return disablesAudio(qEnvironmentVariable("VOXTRAIL_DISABLE_AUDIO"));
}

}  // namespace

SoundOutput& soundOutput() {
  // Never destroyed, like the device it drives: its watch is a timer of the
  // event loop, which is gone at exit.
  static SdlSoundDevice* device = new SdlSoundDevice();
  static SoundOutput* output = new SoundOutput(*device, Scheduler::real());
  return *output;
}

bool disablesAudio(const QString& value) {
  return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0 ||
         value.compare(u"yes", Qt::CaseInsensitive) == 0;
}

QCoro::Task<> initAudio() {
  if (audioDisabledByEnvironment()) {
    log().warn(QStringLiteral("SoLoud init skipped by environment"), kTag, std::nullopt,
               {{QStringLiteral("env"), QStringLiteral("VOXTRAIL_DISABLE_AUDIO")}});
    co_return;
  }
  if (const std::optional<QString> reason = soundOutput().open())
    throw std::runtime_error(reason->toStdString());
}

std::optional<QString> reopenAudio() {
  if (audioDisabledByEnvironment()) return std::nullopt;
  return soundOutput().open();
}

QCoro::Task<> deinitAudio() {
  if (SdlAudioEngine::deviceOpen()) SdlAudioEngine::deinit();
  co_return;
}
