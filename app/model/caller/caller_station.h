#pragma once

#include <QString>
#include <QtGlobal>

// How a caller behaves on the band. Drawn once per callsign from the run's
// question seed, so a replay brings the same stations behaving the same way
// whatever order they come in.
struct CallerBehaviour {
  // How soon he usually starts after the operator stops transmitting, 0 to 900 ms.
  int startDelayMs = 0;
  // How many times he calls without being worked before he gives up, 3 to 8.
  int patience = 3;
  // The chance that he gives his callsign twice in one call, 0 to 0.35.
  double twiceChance = 0;
  // He calls right after a contact ends, over the operator's thank-you and
  // the next CQ, instead of waiting for it (one caller in six).
  bool tailEnder = false;

  static CallerBehaviour of(qint64 questionSeed, const QString& callsign);

  friend bool operator==(const CallerBehaviour&, const CallerBehaviour&) = default;
};

// How a caller's signal arrives. Drawn once per callsign from the run's audio
// seed, so he sounds the same in every clip of the run and in its replay.
struct CallerSignal {
  // His strength against the strongest signal the band brings, 0 to -15 dB.
  double levelDb = 0;
  // Slow fading of his signal: the share of amplitude it takes away at its
  // deepest (0 to 0.6), its rate in cycles a second (0.1 to 0.6) and where in
  // its cycle he starts (0 to 1).
  double fadingDepth = 0;
  double fadingHz = 0.1;
  double fadingPhase = 0;
  // How far off the operator's receiver is tuned from his carrier, which
  // moves every frequency of his voice by the same amount: -60 to 60 Hz.
  double mistuneHz = 0;

  static CallerSignal of(qint64 audioSeed, const QString& callsign);

  friend bool operator==(const CallerSignal&, const CallerSignal&) = default;
};
