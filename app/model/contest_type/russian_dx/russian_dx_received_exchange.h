#pragma once

#include <QString>

class DxccManager;
class SessionRandom;

// What a Russian DX Contest caller sends: a Russian station its oblast, from
// its callsign without a draw where the callsign tells it, else one draw
// among the oblasts it can be in; anyone else a serial number from 1 to 2000
// (one draw).
QString receivedRussianDx(SessionRandom& random, const QString& callerCallsign,
                          const DxccManager& dxccManager);
