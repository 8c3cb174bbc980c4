#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "contest_run/session/run_clips.h"
#include "contest_run/transmission/transmission.h"
#include "settings/app_settings.h"

class AudioLoader;
class AudioPlayer;
class DxccManager;

// Turns a run's transmissions into sound: the one place that picks a
// speaker's voice set, gives a caller his own voice and mixes a pile-up. Both
// the reactions to state changes and the operator's keys speak through it.
class TransmissionRenderer {
 public:
  TransmissionRenderer(AudioLoader& loader, AudioPlayer& player, const DxccManager& dxccManager,
                       AppSettings settings);

  // `transmission` as its speaker says it, before the player's effects;
  // empty when it says nothing.
  QCoro::Task<QByteArray> render(Transmission transmission);
  // Renders `transmission` and queues it on the player, cutting off what is
  // queued or playing when it says so.
  QCoro::Task<> play(Transmission transmission);

 private:
  QCoro::Task<QByteArray> partsIn(QString voiceSet, QList<SpokenPart> parts);
  // `clip` as `caller` says it: his own voice, given on the worker pool.
  QCoro::Task<QByteArray> inVoiceOf(QString caller, QByteArray clip);
  QCoro::Task<QByteArray> pileup(QStringList callers);

  RunClips clips_;
  AudioPlayer& player_;
  const DxccManager& dxccManager_;
  AppSettings settings_;
};
