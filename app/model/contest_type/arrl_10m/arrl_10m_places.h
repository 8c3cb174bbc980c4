#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class DxccManager;
class SessionRandom;

// The places of the ARRL 10 Meter Contest: the 50 states and DC, the 14
// Canadian areas of ARRL DX and the 32 Mexican states.

// The 32 Mexican state codes of the contest.
const QStringList& mexicanStates();
// Whether `value`, trimmed and in upper case, is a state, province or Mexican state.
bool isArrl10mPlace(const QString& value);

// Whether the station sends its place (the US with Alaska and Hawaii,
// Canada, Mexico) rather than a serial number.
bool sendsArrl10mPlace(const QString& callsign, const DxccManager& dxccManager);

// The place the callsign tells on its own (AK, HI, a province), else absent.
std::optional<QString> arrl10mPlaceFromCallsign(const QString& callsign,
                                                const DxccManager& dxccManager);

// What a 10 Meter caller sends: the place of his call area (one draw unless
// the call tells it), else a serial number (two draws).
QString receivedArrl10m(SessionRandom& random, const QString& callerCallsign,
                        const DxccManager& dxccManager);
