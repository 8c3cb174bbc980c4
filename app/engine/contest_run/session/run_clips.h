#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include "settings/app_settings.h"

class AudioLoader;
class AudioPlayer;
class Scheduler;

// The voice set of the operator's own transmissions.
inline const QString kOperatorVoiceSet = QStringLiteral("Global");

// The clips of a run's transmissions, from the voice recordings.
class RunClips {
 public:
  RunClips(AudioLoader& loader, AppSettings settings) : loader_(loader), settings_(settings) {}

  // `text` spelled in `voiceSet`, in the phonetic alphabet the settings hold now.
  QCoro::Task<QByteArray> spelled(QString voiceSet, QString text);
  // A recorded phrase ("TU_QRZ.wav") of `voiceSet`.
  QCoro::Task<QByteArray> phrase(QString voiceSet, QString fileName);

 private:
  AudioLoader& loader_;
  AppSettings settings_;
};

// Several clips as one.
QByteArray joinedClips(const QList<QByteArray>& clips);

// Returns once the player has nothing playing or queued, looking every 100 ms,
// or as soon as `*abandoned` is true (when given). There is no time limit.
QCoro::Task<> waitAudioNotPlaying(AudioPlayer& player, Scheduler& scheduler,
                                  const bool* abandoned = nullptr);
