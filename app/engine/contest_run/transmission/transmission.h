#pragma once

#include <QList>
#include <QString>

#include "caller/pile_call.h"

// One piece of a transmission: a callsign spelled in the phonetic alphabet,
// an exchange as the contest speaks it, a recorded phrase, or the phrase of
// a report ("five nine"), which is left out where the contest sends none.
struct SpokenPart {
  enum class Kind { spelled, exchange, phrase, report };
  Kind kind = Kind::spelled;
  // The text to spell, the exchange as sent, or the phrase's file name.
  QString text;

  friend bool operator==(const SpokenPart&, const SpokenPart&) = default;
};

SpokenPart spelledPart(QString text);
SpokenPart exchangePart(QString exchange);
SpokenPart phrasePart(QString fileName);
SpokenPart reportPart(QString fileName);

// What one side says in one go: who speaks, what, and whether it cuts off
// what is still queued or playing. The one description of what is heard,
// held by the states and rendered by the run's renderer.
struct Transmission {
  enum class Speaker {
    // The operator: the operator's voice set, his own voice, no training effects.
    operatorStation,
    // One station on the other side: the voice set of his entity, his own
    // voice and signal, the training effects.
    caller,
    // Several callers at once: each spells his own callsign (twice when he
    // does so this time) in his own voice, at his own start and strength.
    pileup,
  };
  Speaker speaker = Speaker::operatorStation;
  // The station speaking; empty for the operator and a pile-up.
  QString caller;
  // A pile-up's callers, in the order they start.
  Pile pile;
  // In order; empty for a pile-up, and for a transmission of nothing.
  QList<SpokenPart> parts;
  bool cutsOff = false;

  bool isMine() const { return speaker == Speaker::operatorStation; }
  // "caller K1ABC: K1ABC, phrase 5_9.wav, exchange 5NN 05": for the log.
  QString toString() const;

  friend bool operator==(const Transmission&, const Transmission&) = default;
};

Transmission operatorSays(QList<SpokenPart> parts, bool cutsOff);
Transmission callerSays(QString caller, QList<SpokenPart> parts, bool cutsOff);
// `pile` calling: a caller alone says his call (twice when he does), several
// are mixed as a pile-up.
Transmission pileCalls(const Pile& pile, bool cutsOff);
