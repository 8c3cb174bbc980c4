#include "contest_run/transmission/transmission_renderer.h"

#include <cmath>

#include "audio/audio_loader.h"
#include "audio/audio_player.h"
#include "audio/caller_voice.h"
#include "audio/mix_pileup.h"
#include "audio/pcm_samples.h"
#include "audio/station_signal.h"
#include "caller/caller_station.h"
#include "common/worker_pool.h"

namespace {

constexpr int kSamplesPerMs = kPcmSampleRate / 1000;

QByteArray sentByStation(CallerVoice voice, CallerSignal signal, double levelDb, QByteArray clip) {
  return receivedSignal(voice.speak(clip), signal, levelDb);
}

}  // namespace

TransmissionRenderer::TransmissionRenderer(AudioLoader& loader, AudioPlayer& player,
                                           const DxccManager& dxccManager, AppSettings settings,
                                           SpokenExchange spokenExchange, bool sendsReport)
    : clips_(loader, settings),
      player_(player),
      dxccManager_(dxccManager),
      settings_(settings),
      spokenExchange_(std::move(spokenExchange)),
      sendsReport_(sendsReport) {}

QCoro::Task<QByteArray> TransmissionRenderer::render(Transmission transmission) {
  switch (transmission.speaker) {
    case Transmission::Speaker::operatorStation:
      co_return co_await partsIn(kOperatorVoiceSet, settings_.stationCallsign().get(),
                                 transmission.parts);
    case Transmission::Speaker::caller: {
      const QString& caller = transmission.caller;
      const QByteArray clip =
          co_await partsIn(callerVoiceSet(caller, dxccManager_), caller, transmission.parts);
      co_return co_await fromStation(caller, std::nullopt, clip);
    }
    case Transmission::Speaker::pileup:
      co_return co_await pileup(transmission.pile);
  }
  co_return QByteArray();
}

QCoro::Task<> TransmissionRenderer::play(Transmission transmission) {
  const bool isMyAudio = transmission.isMine();
  const bool cutsOff = transmission.cutsOff;
  const QByteArray clip = co_await render(std::move(transmission));
  player_.addAudioData(clip, {.isMyAudio = isMyAudio, .isResetCurrentStream = cutsOff});
}

QCoro::Task<QByteArray> TransmissionRenderer::partsIn(QString voiceSet, QString sender,
                                                      QList<SpokenPart> parts) {
  QList<QByteArray> clips;
  for (const SpokenPart& part : parts) {
    switch (part.kind) {
      case SpokenPart::Kind::spelled: {
        QByteArray clip = co_await clips_.spelled(voiceSet, part.text);
        clips.append(std::move(clip));
        break;
      }
      case SpokenPart::Kind::exchange: {
        QByteArray clip = co_await clips_.spelled(voiceSet, spokenExchange_(part.text, sender));
        clips.append(std::move(clip));
        break;
      }
      case SpokenPart::Kind::report:
        if (!sendsReport_) break;
        [[fallthrough]];
      case SpokenPart::Kind::phrase: {
        QByteArray clip = co_await clips_.phrase(voiceSet, part.text);
        clips.append(std::move(clip));
        break;
      }
    }
  }
  co_return joinedClips(clips);
}

QCoro::Task<QByteArray> TransmissionRenderer::fromStation(QString caller,
                                                          std::optional<double> levelDb,
                                                          QByteArray clip) {
  const std::optional<AudioTrainingProfile>& profile = player_.trainingProfile();
  if (!profile || clip.isEmpty()) co_return clip;
  const CallerVoice voice = CallerVoice::of(profile->audioSeed, caller);
  if (!player_.needsSamples()) {
    co_return silentPcm(voice.spokenSampleCount(pcmSampleCount(clip)));
  }
  const CallerSignal signal = CallerSignal::of(profile->audioSeed, caller);
  const double level = levelDb.value_or(signal.levelDb * kAloneLevelShare);
  QByteArray sent = co_await runOnWorkerPool(sentByStation, voice, signal, level, std::move(clip));
  co_return sent;
}

QCoro::Task<QByteArray> TransmissionRenderer::pileup(Pile pile) {
  QList<PileVoice> voices;
  for (const PileCall& caller : pile) {
    const QString voiceSet = callerVoiceSet(caller.callsign, dxccManager_);
    QByteArray clip = co_await clips_.spelled(voiceSet, caller.callsign);
    if (caller.twice) clip = joinedClips({clip, clip});
    QByteArray sent = co_await fromStation(caller.callsign, caller.levelDb, clip);
    voices.append({std::move(sent), static_cast<qsizetype>(caller.startMs) * kSamplesPerMs, 1.0});
  }
  co_return mixPileup(voices);
}
