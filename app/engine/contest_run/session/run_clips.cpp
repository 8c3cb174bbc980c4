#include "contest_run/session/run_clips.h"

#include <chrono>

#include "audio/audio_loader.h"
#include "audio/audio_player.h"
#include "common/concat_bytes.h"
#include "common/scheduler.h"
#include "run_data/phonic_type.h"

QCoro::Task<QByteArray> RunClips::spelled(QString voiceSet, QString text) {
  const CallsignPayload payload(std::move(text), settings_.phonicType().get());
  std::optional<QByteArray> clip = co_await loader_.loadAudio(voiceSet, payload);
  co_return clip.value_or(QByteArray());
}

QCoro::Task<QByteArray> RunClips::phrase(QString voiceSet, QString fileName) {
  const CommonPayload payload(std::move(fileName));
  std::optional<QByteArray> clip = co_await loader_.loadAudio(voiceSet, payload);
  co_return clip.value_or(QByteArray());
}

QByteArray joinedClips(const QList<QByteArray>& clips) {
  return concatBytes(clips);
}

QCoro::Task<> waitAudioNotPlaying(AudioPlayer& player, Scheduler& scheduler,
                                  const bool* abandoned) {
  using namespace std::chrono_literals;
  while (abandoned == nullptr || !*abandoned) {
    if (!player.isPlaying()) co_return;
    co_await scheduler.sleep(100ms);
  }
}
