#include "contest_run/transmission/transmission_renderer.h"

#include "audio/audio_loader.h"
#include "audio/audio_player.h"
#include "audio/caller_voice.h"
#include "audio/mix_pileup.h"
#include "audio/pcm_samples.h"
#include "run_data/training_difficulty.h"

TransmissionRenderer::TransmissionRenderer(AudioLoader& loader, AudioPlayer& player,
                                           const DxccManager& dxccManager, AppSettings settings)
    : clips_(loader, settings), player_(player), dxccManager_(dxccManager), settings_(settings) {}

QCoro::Task<QByteArray> TransmissionRenderer::render(Transmission transmission) {
  switch (transmission.speaker) {
    case Transmission::Speaker::operatorStation:
      co_return co_await partsIn(kOperatorVoiceSet, transmission.parts);
    case Transmission::Speaker::caller: {
      const QString caller = transmission.callers.value(0);
      const QString voiceSet = callerVoiceSet(caller, dxccManager_);
      const QByteArray clip = co_await partsIn(voiceSet, transmission.parts);
      co_return co_await inVoiceOf(caller, clip);
    }
    case Transmission::Speaker::pileup:
      co_return co_await pileup(transmission.callers);
  }
  co_return QByteArray();
}

QCoro::Task<> TransmissionRenderer::play(Transmission transmission) {
  const bool isMyAudio = transmission.speaker == Transmission::Speaker::operatorStation;
  const bool cutsOff = transmission.cutsOff;
  const QByteArray clip = co_await render(std::move(transmission));
  player_.addAudioData(clip, {.isMyAudio = isMyAudio, .isResetCurrentStream = cutsOff});
}

QCoro::Task<QByteArray> TransmissionRenderer::partsIn(QString voiceSet, QList<SpokenPart> parts) {
  QList<QByteArray> clips;
  for (const SpokenPart& part : parts) {
    if (part.kind == SpokenPart::Kind::spelled) {
      QByteArray clip = co_await clips_.spelled(voiceSet, part.text);
      clips.append(std::move(clip));
    } else {
      QByteArray clip = co_await clips_.phrase(voiceSet, part.text);
      clips.append(std::move(clip));
    }
  }
  co_return joinedClips(clips);
}

QCoro::Task<QByteArray> TransmissionRenderer::inVoiceOf(QString caller, QByteArray clip) {
  const std::optional<AudioTrainingProfile>& profile = player_.trainingProfile();
  if (!profile || clip.isEmpty()) co_return clip;
  const CallerVoice voice = CallerVoice::of(profile->audioSeed, caller);
  if (!player_.needsSamples()) {
    co_return silentPcm(voice.spokenSampleCount(pcmSampleCount(clip)));
  }
  QByteArray voiced = co_await speakOnWorkerPool(voice, std::move(clip));
  co_return voiced;
}

QCoro::Task<QByteArray> TransmissionRenderer::pileup(QStringList callers) {
  QList<QByteArray> clips;
  for (const QString& callsign : callers) {
    const QString voiceSet = callerVoiceSet(callsign, dxccManager_);
    const QByteArray clip = co_await clips_.spelled(voiceSet, callsign);
    const QByteArray voiced = co_await inVoiceOf(callsign, clip);
    clips.append(voiced);
  }
  if (clips.isEmpty()) co_return QByteArray();
  if (clips.size() == 1) co_return clips.first();
  const int stagger = settings_.difficulty().get().pileupStaggerSamples();
  const QByteArray first = clips.takeFirst();
  co_return mixPileup(first, clips, stagger);
}
