#pragma once

#include <QList>
#include <QString>

// One caller as he is heard in one call: who he is, what he would send, when
// he starts after the operator stops transmitting and how strong he comes in.
struct PileCall {
  QString callsign;
  QString exchange;
  // After the end of the operator's transmission.
  int startMs = 0;
  // Against the strongest signal the band brings: 0 dB is the loudest.
  double levelDb = 0;
  // He gives his callsign twice this time.
  bool twice = false;
  // False for a caller heard only as part of a pile who never answers: the
  // companions of a pile-up recorded before every caller was a station.
  bool answers = true;

  friend bool operator==(const PileCall&, const PileCall&) = default;
};

// The callers heard together, in the order they start; one entry when a
// caller calls alone.
using Pile = QList<PileCall>;

// The callsigns of `pile`, in the order they start.
QStringList callsignsOf(const Pile& pile);
// The caller of `pile` with `callsign`, or null.
const PileCall* findCaller(const Pile& pile, const QString& callsign);
// "K1ABC 0ms 0dB, W9XYZ 300ms -6dB x2": for the log.
QString describePile(const Pile& pile);
