#include "ui/main_app/audio_boot.h"

#include <exception>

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

QCoro::Task<> initAudio() {
  if (disablesAudio(qEnvironmentVariable("VOXTRAIL_DISABLE_AUDIO"))) {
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
