#include "ui/main_app/audio_boot.h"

#include <exception>
#include <stdexcept>

#include "audio/sdl_audio_engine.h"
#include "common/error_text.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("audio.soloud");

}  // namespace

bool disablesAudio(const QString& value) {
  return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0 ||
         value.compare(u"yes", Qt::CaseInsensitive) == 0;
}

namespace {

bool audioDisabledByEnvironment() {
  return disablesAudio(qEnvironmentVariable("VOXTRAIL_DISABLE_AUDIO"));
}

// Opens the device; SDL's reason when it cannot.
std::optional<QString> openDevice() {
  try {
    SdlAudioEngine::init();
    log().info(QStringLiteral("SoLoud initialized"), kTag);
    return std::nullopt;
  } catch (const std::exception& error) {
    const QString reason = errorText(error);
    log().error(QStringLiteral("SoLoud init failed, audio disabled"), kTag, reason);
    return reason;
  }
}

}  // namespace

QCoro::Task<> initAudio() {
  if (audioDisabledByEnvironment()) {
    log().warn(QStringLiteral("SoLoud init skipped by environment"), kTag, std::nullopt,
               {{QStringLiteral("env"), QStringLiteral("VOXTRAIL_DISABLE_AUDIO")}});
    co_return;
  }
  if (const std::optional<QString> reason = openDevice())
    throw std::runtime_error(reason->toStdString());
}

std::optional<QString> reopenAudio() {
  if (audioDisabledByEnvironment() || SdlAudioEngine::deviceOpen()) return std::nullopt;
  return openDevice();
}

QCoro::Task<> deinitAudio() {
  if (SdlAudioEngine::deviceOpen()) SdlAudioEngine::deinit();
  co_return;
}
