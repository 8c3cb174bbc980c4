#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "callsign/portable_callsign.h"

class DxccManager;
class SessionRandom;

// The exchanges simulated callers send, plausible for where each caller is:
// taken from the caller's callsign and the DXCC table where they tell, drawn
// from the run's exchange stream where they do not. How many draws each rule
// makes is fixed, so that a seeded run sends the same exchanges again. Each
// contest's own rule lives in its folder; the zones and the pieces the rules
// share are here.

// A generator of the exchange a caller sends in one contest.
using ReceivedExchangeGenerator = QString (*)(SessionRandom& random, const QString& callerCallsign,
                                              const DxccManager& dxccManager);

// The call area below is the one the caller is in: a digit after the call
// (KI6Y/7) or a designator (W6/DL1ABC) moves him out of his home call's.

// CQ zone: by US call area, else from the table, else one draw of 1 to 40.
QString receivedCqZone(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager);
// ITU zone: by US call area, else from the table, else one draw of 1 to 90.
QString receivedItuZone(SessionRandom& random, const QString& callerCallsign,
                        const DxccManager& dxccManager);

// A serial number as far into a weekend contest as a caller may be: most are
// heard with a few dozen to a few hundred contacts, the big stations with
// over a thousand. Exactly two draws.
int receivedSerialNumber(SessionRandom& random);

// An index below `count`: exactly one draw, also when `count` is 1.
int pickIndex(SessionRandom& random, qsizetype count);

// An index into `weights` drawn in proportion to its weight: exactly one draw
// below the weights' sum.
int pickWeighted(SessionRandom& random, const QList<int>& weights);

// The caller's callsign, normalised and taken apart at its slashes.
PortableCallsign callerPortable(const QString& callerCallsign);

// The call area the caller is in: a digit after the call or a designator
// moves him out of his home call's area.
std::optional<QChar> callerCallArea(const QString& callerCallsign);

// The list of the call area `digit`, or `all` when there is no digit or the
// area has no list.
template <typename T>
const QList<T>& listOrAll(const QHash<QChar, QList<T>>& byCallArea,
                          const std::optional<QChar>& digit, const QList<T>& all) {
  if (digit) {
    const auto it = byCallArea.constFind(*digit);
    if (it != byCallArea.cend()) {
      return *it;
    }
  }
  return all;
}
