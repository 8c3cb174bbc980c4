#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One piece of a transmission: a text spelled in the phonetic alphabet, or a
// recorded phrase.
struct SpokenPart {
  enum class Kind { spelled, phrase };
  Kind kind = Kind::spelled;
  // The text to spell, or the phrase's file name ("TU_QRZ.wav").
  QString text;

  friend bool operator==(const SpokenPart&, const SpokenPart&) = default;
};

SpokenPart spelledPart(QString text);
SpokenPart phrasePart(QString fileName);

// What one side says in one go: who speaks, what, and whether it cuts off
// what is still queued or playing.
struct Transmission {
  enum class Speaker {
    // The operator: the operator's voice set, his own voice, no training effects.
    operatorStation,
    // One station on the other side: the voice set of his entity, his own
    // voice, the training effects.
    caller,
    // Several callers at once: each spells his own callsign in the voice set
    // of his entity and his own voice, staggered.
    pileup,
  };
  Speaker speaker = Speaker::operatorStation;
  // The station speaking (caller) or every caller (pileup); empty for the operator.
  QStringList callers;
  // In order; empty for a pile-up, and for a transmission of nothing.
  QList<SpokenPart> parts;
  bool cutsOff = false;

  friend bool operator==(const Transmission&, const Transmission&) = default;
};

Transmission operatorSays(QList<SpokenPart> parts, bool cutsOff);
Transmission callerSays(QString caller, QList<SpokenPart> parts, bool cutsOff);
