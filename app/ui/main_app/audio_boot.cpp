#include "ui/main_app/audio_boot.h"

#include <exception>

#include "audio/sdl_audio_engine.h"
#include "common/error_text.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("audio.soloud");

}  // namespace

QCoro::Task<> initAudio() {
  if (qgetenv("VOXTRAIL_DISABLE_AUDIO") == "1") {
    log().warn(QStringLiteral("SoLoud init skipped by environment"), kTag, std::nullopt,
               {{QStringLiteral("env"), QStringLiteral("VOXTRAIL_DISABLE_AUDIO")}});
    co_return;
  }
  try {
    SdlAudioEngine::init();
    log().info(QStringLiteral("SoLoud initialized"), kTag);
  } catch (const std::exception& error) {
    log().error(QStringLiteral("SoLoud init failed, audio disabled"), kTag, errorText(error));
  }
}

QCoro::Task<> deinitAudio() {
  if (SdlAudioEngine::deviceOpen()) SdlAudioEngine::deinit();
  co_return;
}
