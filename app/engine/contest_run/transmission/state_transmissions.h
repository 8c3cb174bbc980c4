#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "contest_run/state_machine/single_call/audio_play_type.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "contest_run/transmission/transmission.h"

// What the run knows beside the state to say what is heard.
struct TransmissionFacts {
  // The operator's own callsign.
  QString stationCallsign;
  // An exchange as the contest speaks it when `sender` sends it.
  std::function<QString(const QString& exchange, const QString& sender)> spokenExchange;
  // Whether a report ("five nine") comes before every exchange.
  bool sendsReport = true;
};

// What is heard, in order, when the run's machine enters `state` by `event`
// (null for the run's first state). Every state is named here; the silent
// ones give nothing.
QList<Transmission> transmissionsFor(const SingleCallRunStatePtr& state,
                                     const SingleCallRunEventPtr& event,
                                     const TransmissionFacts& facts);

// What `play` sends, with `caller` the station on the other side.
Transmission transmissionOf(const AudioPlayType& play, const QString& caller,
                            const TransmissionFacts& facts, bool cutsOff);
