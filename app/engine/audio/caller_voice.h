#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// How one caller's voice differs from the recordings he is spelled with: his
// pitch, his speaking speed and his loudness. Drawn once per caller from the
// run's audio seed, so every clip of his sounds like the same person, two
// callers of one country sound like two people, and a replay sounds the same.
struct CallerVoice {
  // Semitones up (or down, when negative): one of nine steps 0.6 apart,
  // -2.4 ... 2.4, so that two callers with different steps differ audibly.
  double pitchSemitones = 0;
  // Speaking speed against the recording, 0.94 ... 1.06.
  double tempo = 1;
  // Amplitude factor, 0 to -3 dB.
  double level = 1;

  // The voice of `callsign` in the run with `audioSeed`: the run's audio
  // stream seed, derived once more by the callsign.
  static CallerVoice of(qint64 audioSeed, const QString& callsign);

  // `pcm` spoken in this voice: its pitch periods moved closer together or
  // further apart and its grains taken faster or slower for the tempo
  // (pitch-synchronous overlap-add, which keeps the formants, and so the
  // vowels, where the speaker has them), then scaled by its level. Never
  // louder than `pcm`.
  QByteArray speak(const QByteArray& pcm) const;
  // The number of samples `speak` makes of `samples`.
  qsizetype spokenSampleCount(qsizetype samples) const;

  friend bool operator==(const CallerVoice&, const CallerVoice&) = default;
};

// `voice.speak(pcm)`, on the worker pool.
QCoro::Task<QByteArray> speakOnWorkerPool(CallerVoice voice, QByteArray pcm);
