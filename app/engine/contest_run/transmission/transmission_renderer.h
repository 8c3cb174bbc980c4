#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "caller/pile_call.h"
#include "contest_run/session/run_clips.h"
#include "contest_run/transmission/transmission.h"
#include "settings/app_settings.h"

class AudioLoader;
class AudioPlayer;
class DxccManager;

// Turns a run's transmissions into sound: the one place that picks a
// speaker's voice set, gives a caller his own voice and signal, speaks an
// exchange as the contest says it and mixes a pile-up. Both the reactions to
// state changes and the operator's keys speak through it.
class TransmissionRenderer {
 public:
  // An exchange as the run's contest speaks it when `sender` sends it.
  using SpokenExchange = std::function<QString(const QString& exchange, const QString& sender)>;

  // `sendsReport` tells whether the run's contest has a report before its
  // exchange; where it has none, report parts are left out.
  TransmissionRenderer(AudioLoader& loader, AudioPlayer& player, const DxccManager& dxccManager,
                       AppSettings settings, SpokenExchange spokenExchange, bool sendsReport);

  // `transmission` as its speaker says it, before the player's effects;
  // empty when it says nothing.
  QCoro::Task<QByteArray> render(Transmission transmission);
  // Renders `transmission` and queues it on the player, cutting off what is
  // queued or playing when it says so.
  QCoro::Task<> play(Transmission transmission);

  // A caller alone is heard at this share of his level in decibels: the
  // strength of a pile-up's callers differs more than that of callers heard
  // one at a time.
  static constexpr double kAloneLevelShare = 0.4;

 private:
  // `parts` spoken by `sender` in `voiceSet`.
  QCoro::Task<QByteArray> partsIn(QString voiceSet, QString sender, QList<SpokenPart> parts);
  // `clip` as `caller` sends it: his own voice and his signal at `levelDb`
  // (in a pile), or at his level as a caller alone, given on the worker pool.
  QCoro::Task<QByteArray> fromStation(QString caller, std::optional<double> levelDb,
                                      QByteArray clip);
  QCoro::Task<QByteArray> pileup(Pile pile);

  RunClips clips_;
  AudioPlayer& player_;
  const DxccManager& dxccManager_;
  AppSettings settings_;
  SpokenExchange spokenExchange_;
  bool sendsReport_;
};
