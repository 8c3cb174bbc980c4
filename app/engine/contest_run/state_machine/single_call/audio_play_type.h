#pragma once

#include <QString>
#include <QStringList>
#include <variant>

// A description of one transmission, rendered into audio when a state is
// entered. `isMyAudio` is true for the operator's own transmission (his voice,
// no training effects) and false for the other station's.

// Nothing is transmitted.
struct NoPlay {};

// A callsign, spelled.
struct PlayCall {
  QString call;
  bool isMyAudio = false;
};

// An exchange report.
struct PlayExchange {
  QString exchange;
  bool isMyAudio = false;
};

// A callsign followed by an exchange report.
struct PlayCallExchange {
  QString call;
  QString exchange;
  bool isMyAudio = false;
};

// Several callers calling at once.
struct PlayPileup {
  QStringList pileupCallsigns;
};

// A station calling CQ.
struct PlaySearchAndPounce {
  QString call;
};

// Handled with std::visit, so that every place that renders or describes a
// transmission names every kind.
using AudioPlayType =
    std::variant<NoPlay, PlayCall, PlayExchange, PlayCallExchange, PlayPileup, PlaySearchAndPounce>;

// The kind and fields, for the log.
QString toString(const AudioPlayType& playType);

// Whether it is the operator's own transmission.
bool isMyAudio(const AudioPlayType& playType);
