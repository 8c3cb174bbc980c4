#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DxccManager;
class SessionRandom;

// The exchanges simulated callers send, plausible for where each caller is:
// taken from the caller's callsign and the DXCC table where they tell, drawn
// from the run's exchange stream where they do not. How many draws each rule
// makes is fixed, so that a seeded run sends the same exchanges again.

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
// A state of the call area (US), a province (Canada; fixed by some prefixes
// without a draw) or a power (elsewhere); one draw unless the prefix decides.
QString receivedArrlDx(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager);
// A prefecture of the call area in Japan, the one of his island group for a
// JD1 island's entity (one draw either way); elsewhere the CQ zone.
QString receivedJidx(SessionRandom& random, const QString& callerCallsign,
                     const DxccManager& dxccManager);

// The prefecture numbers of the callsign's Japanese call area (7K to 7N calls
// are all in area 1; a JD1 call, or one under a JD1 designator, is on one of
// the islands 48 to 50); 1 to 50 when the callsign names no area.
QList<int> jidxPrefecturesFor(const QString& callsign);

// The 49 US and 14 Canadian codes of ARRL DX, in that order.
const QStringList& arrlStateProvinceCodes();
// Whether `value`, trimmed and in upper case, is one of arrlStateProvinceCodes().
bool isValidArrlStateProvince(const QString& value);

// United States or Canada.
bool isWveDxcc(int dxccId);
